/*
 * Checks through the public translate() call that a batch with no semicolons splits into a setting
 * and a query, that EXEC keeps positional and named arguments, and that an unclosed string throws
 * TsqlSyntaxError. Each case builds its own translator, so its cache starts empty.
 */
#include "platform/data/sqlite/tsql/tsql_translator.h"

#include <QtTest/QtTest>

using data::sqlite::TranslatedStatement;
using data::sqlite::TsqlSyntaxError;
using data::sqlite::TsqlTranslator;
using Kind = TranslatedStatement::Kind;

class TstTsqlTranslator : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void batchIsSplitIntoStatements()
    {
        TsqlTranslator translator;
        // The returned reference stays valid only until the next translate() call on this
        // translator.
        const auto& batch = translator.translate(u"SET DATEFORMAT dmy SELECT CURRENT_TIMESTAMP AS DataSQL"_qs);
        QCOMPARE(batch.size(), 2);
        QCOMPARE(batch.at(0).kind, Kind::SetOption);
        QCOMPARE(batch.at(0).name, u"DATEFORMAT"_qs);
        QCOMPARE(batch.at(0).value, u"dmy"_qs);
        QCOMPARE(batch.at(1).kind, Kind::Sql);
    }

    void execArguments()
    {
        TsqlTranslator translator;
        const auto& batch = translator.translate(u"EXEC dbo.pl_X 1, 'a', @Rok=:wRok"_qs);
        QCOMPARE(batch.size(), 1);
        QCOMPARE(batch.at(0).kind, Kind::Exec);
        // The "dbo." owner is dropped, leaving the bare procedure name.
        QCOMPARE(batch.at(0).name, u"pl_X"_qs);
        QCOMPARE(batch.at(0).arguments.size(), 3);
        // A named argument loses its "@"; ":wRok" stays a bound parameter.
        QCOMPARE(batch.at(0).arguments.at(2).name, u"Rok"_qs);
        QCOMPARE(batch.at(0).arguments.at(2).expression, u":wRok"_qs);
    }

    void unclosedStringRaises()
    {
        TsqlTranslator translator;
        QVERIFY_THROWS_EXCEPTION(TsqlSyntaxError, translator.translate(u"SELECT 'abc"_qs));
    }
};

QTEST_GUILESS_MAIN(TstTsqlTranslator)
#include "tst_tsql_translator.moc"
