// The report data sets of the data module: the declarations, and opening them
// on the demo database with their parameters bound.
#include "core/tests/demo_server_fixture.h"
#include "platform/data/sqlite/procedures.h"
#include "summaries/report_datasets.h"

#include <QtCore/QSet>
#include <QtCore/QTemporaryDir>

using namespace reportdata;

class TestReportDataSets : public QObject {
    Q_OBJECT

    QTemporaryDir serverDir;
    std::unique_ptr<TBazaDanych> module;

    QString demoPerson() const
    {
        data::DataSet q(module->SERWER);
        q.setCommandText(QStringLiteral("SELECT UID_tblPracownicy FROM kdtBadania ORDER BY DataBadania"));
        q.open();
        return q.field(0).asString();
    }

private Q_SLOTS:
    void initTestCase()
    {
        QCOMPARE(MakeDemoServer(serverDir.path()), workdb::DemoServerOutcome::Created);
        RegisterEmbeddedServerOnce();
        module = std::make_unique<TBazaDanych>();
        ConnectToDemoServer(*module->SERWER, serverDir.path(), QStringLiteral("KADRY_DEMO"));
    }
    void cleanupTestCase() { module.reset(); }

    void everyDataSetIsDeclaredOnce()
    {
        QSet<QString> names;
        for (const DataSetDef& def : DataSetDefs()) {
            names.insert(QString::fromLatin1(def.name).toLower());
            if (def.kind == CommandKind::Procedure) {
                QVERIFY2(QString::fromLatin1(def.command).endsWith(QLatin1String(";1")), def.name);
            }
            for (const ParamDef& param : def.params)
                QCOMPARE(param.name[0] == '@', def.kind == CommandKind::Procedure);
        }
        QCOMPARE(DataSetDefs().size(), size_t(85));
        QCOMPARE(names.size(), 85);
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, DataSetDefOf(QStringLiteral("qNieMa")));
    }

    void procedureDataSetsDeclareTheReturnValueFirst()
    {
        data::DataSet& q = ReportDataSet(QStringLiteral("qZusZ3"));
        QCOMPARE(q.commandText(), QStringLiteral("plr_ZusZ3;1"));
        QCOMPARE(q.commandTimeout(), 600);
        QCOMPARE(q.parameters().count(), 9);
        QCOMPARE(q.parameters().at(0).name, QStringLiteral("@RETURN_VALUE"));
        QCOMPARE(q.parameters().at(4).name, QStringLiteral("@Regon"));
        QCOMPARE(q.parameters().at(4).size, 14);
        QCOMPARE(q.parameters().at(7).type, data::FieldType::Word);
        QCOMPARE(&ReportDataSet(QStringLiteral("QZUSZ3")), &q);
    }

    void openBindsTheValuesAndNullsTheRest()
    {
        const QString person = demoPerson();
        QVERIFY(!person.isEmpty());
        data::DataSet& q = OpenReportDataSet(QStringLiteral("qOsobaBadania"), {{QStringLiteral("wUID"), person}});
        QVERIFY(q.active());
        QVERIFY(!q.isEmpty());
        QCOMPARE(q.param(QStringLiteral("wUID")).value.toString(), person);

        // A later run that names no value sends Null, never the earlier value.
        OpenReportDataSet(QStringLiteral("qOsobaBadania"), {});
        QVERIFY(q.param(QStringLiteral("wUID")).value.isNull());
        QVERIFY(q.isEmpty());
    }

    // The person's data sheet reads the notes and entitlements of the demo persons.
    void personSheetReadsNotesAndEntitlements_data()
    {
        QTest::addColumn<QString>("dataSet");
        QTest::addColumn<QString>("person");
        QTest::addColumn<QStringList>("fields");
        QTest::addColumn<QStringList>("rows");
        QTest::newRow("notes, newest first") << "qOsobaUwagi" << "{A938B7BF-4350-5635-905D-FAAFCE885AC8}"
                                             << QStringList{"Data", "Kto", "Uwagi"}
                                             << QStringList{"20-11-2023 13:40:00|KADRY|Prosi o przelew wynagrodzenia na nowe konto od stycznia.",
                                                            "02-05-2018 09:15:00|ADMIN|Dostarczył świadectwo pracy z poprzedniego zakładu."};
        QTest::newRow("entitlements, newest first") << "qOsobaUprawn" << "{B566DDFB-DE46-58A9-BAF9-A8273BA8B72D}"
                                                    << QStringList{"TypUprawnienia", "NazwaTypuUprawnienia", "NrDokumentu", "DataWaznosciS"}
                                                    << QStringList{"BHP|Szkolenie okresowe BHP|BHP-118/2024|05-03-2027",
                                                                   "SEP|Uprawnienia elektryczne SEP do 1 kV|E/1/0457/22|11-04-2027"};
        QTest::newRow("entitlement without an end") << "qOsobaUprawn" << "{A938B7BF-4350-5635-905D-FAAFCE885AC8}"
                                                    << QStringList{"TypUprawnienia", "DataWaznosciS", "Uwagi"}
                                                    << QStringList{"PJB||Samochód służbowy"};
    }
    void personSheetReadsNotesAndEntitlements()
    {
        QFETCH(QString, dataSet);
        QFETCH(QString, person);
        QFETCH(QStringList, fields);
        QFETCH(QStringList, rows);
        data::DataSet& q = OpenReportDataSet(dataSet, {{QStringLiteral("wUID"), person}});
        QStringList read;
        for (q.first(); !q.eof(); q.next()) {
            QStringList values;
            for (const QString& field : fields)
                values << q.field(field).asString();
            read << values.join(u'|');
        }
        QCOMPARE(read, rows);
    }

    void aParameterTheDataSetDoesNotDeclareIsRefused()
    {
        QVERIFY_THROWS_EXCEPTION(data::DataSetError,
                                 OpenReportDataSet(QStringLiteral("qOsobaBadania"), {{QStringLiteral("wNieMa"), 1}}));
        QVERIFY(!ReportDataSet(QStringLiteral("qOsobaBadania")).active());
    }

    void standInsTakeTheDeclaredParameters_data()
    {
        QTest::addColumn<QString>("dataSet");
        for (const DataSetDef& def : DataSetDefs()) {
            if (def.kind == CommandKind::Procedure)
                QTest::newRow(def.name) << QString::fromLatin1(def.name);
        }
    }
    // The client sends what the work database's procedure declares: names in order
    // and types (a 16-bit unsigned value goes to a small or tiny integer).
    void standInsTakeTheDeclaredParameters()
    {
        QFETCH(QString, dataSet);
        const DataSetDef& def = DataSetDefOf(dataSet);
        const std::optional<QString> text = data::sqlite::findProcedureText(def.procedureName());
        QVERIFY2(text, qPrintable(def.procedureName()));
        const data::sqlite::Procedure procedure = data::sqlite::parseProcedure(def.procedureName(), *text);
        QStringList declared, standIn;
        for (const ParamDef& param : def.params)
            declared << QString::fromLatin1(param.name).mid(1).toLower();
        for (const auto& param : procedure.parameters)
            standIn << param.name.toLower();
        // A report form that runs the same procedure may send further parameters;
        // those have defaults, so the data set can leave them out.
        for (qsizetype i = declared.size(); i < procedure.parameters.size(); ++i)
            QVERIFY2(procedure.parameters[i].defaultExpression, qPrintable(procedure.parameters[i].name));
        QCOMPARE(standIn.mid(0, declared.size()), declared);
        for (qsizetype i = 0; i < declared.size(); ++i) {
            const data::FieldType expected = FieldTypeOf(def.params[size_t(i)].type);
            const data::FieldType actual = procedure.parameters[i].type;
            const bool wordFits = expected == data::FieldType::Word
                                  && (actual == data::FieldType::SmallInt || actual == data::FieldType::TinyInt);
            QVERIFY2(actual == expected || wordFits, def.params[size_t(i)].name);
        }
    }

    void theCashListKeepsItsDeclaredColumns()
    {
        const DataSetDef& def = DataSetDefOf(QStringLiteral("qListaK"));
        QCOMPARE(def.columns.size(), size_t(16));
        QCOMPARE(QString::fromLatin1(def.columns.back().name), QStringLiteral("Slownie"));
        QCOMPARE(QString::fromLatin1(def.columns[14].displayFormat), QStringLiteral("### ### ##0.00;;  "));
    }
};

QTEST_MAIN(TestReportDataSets)
#include "tst_report_datasets.moc"
