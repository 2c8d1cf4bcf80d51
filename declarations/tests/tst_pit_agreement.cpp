// What the work database and the client agree on. One PIT-40 computation: the
// work database's "pl_Pit40_nal;1" and the PIT-40 window's recomputation give the
// same return for every year from 2016 and every income around the limits of the
// reducing amount and of the brackets; the client's rules are the work
// database's rows; the demo returns are computed by the same rule. And one tax
// number: a person whom the report of persons per XML file names by the NIP is
// named by the NIP in the declarations' rows, from which the XML documents take it.

#include "declarations/f_Pit40.h"
#include "declarations/pit40_tax.h"

#include "core/tests/demo_server_fixture.h"
#include "platform/data/command.h"
#include "platform/data/dataset.h"
#include "platform/data/provider_error.h"

#include <QtTest/QtTest>

namespace {

constexpr int TestUnit = 9; // a unit without pay, so the typed amounts stay

data::Connection* connection() { return CheckedForm<TBazaDanych>()->SERWER; }

void run(const QString& sql, const QVariantMap& values = {})
{
    data::Command command(connection());
    command.setCommandText(sql);
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        command.parameters().setValue(it.key(), it.value());
    command.execute();
}

std::optional<Pit40TaxScale> scaleOf(int year)
{
    data::DataSet row(connection());
    row.setCommandText(QStringLiteral("SELECT * FROM kdsTabelaPodatkowa WHERE Rok=:Rok"));
    row.parameters().setValue(QStringLiteral("Rok"), year);
    row.open();
    return ReadPit40TaxScale(row);
}

// The incomes at each limit of the reducing amounts and of the year's brackets,
// a grosz and half a złoty (where the base rounds the other way) and a złoty
// either side.
QList<Currency> incomesAcrossTheLimits(const Pit40TaxScale& scale)
{
    QList<Currency> limits{Currency(), Currency::fromUnits(1), Currency::fromUnits(300000), *Currency::parse(QStringLiteral("50000.37"))};
    for (const Pit40ReducingRule& rule : Pit40ReducingRules())
        limits << rule.highestUpTo << rule.middleFrom << rule.middleUpTo << rule.zeroFrom;
    for (const Currency limit : scale.upperLimits)
        limits << limit;
    limits << Currency::fromUnits(6633)   // the reducing amount's fall ends in half a ten-thousandth
           << Currency::fromUnits(22006); // at a quarter rate the tax ends in half a grosz
    QList<Currency> incomes;
    for (const Currency limit : limits)
        for (const char* offset : {"-1", "-0.51", "-0.50", "-0.49", "-0.01", "0", "0.01", "0.49", "0.50", "1", "5"})
            if (const Currency income = limit + *Currency::parse(QLatin1String(offset)); !income.isNegative() && !incomes.contains(income))
                incomes << income;
    return incomes;
}

// A return of the income with the other amounts that the computation reads.
void insertReturn(int year, int number, Currency income)
{
    run(QStringLiteral("INSERT INTO kdtPity (JK, Rok, Typ, UID_tblPracownicy, P1, K1, SklSpol, SklZdr, dolP, odlP, Z1, Z6) "
                       "VALUES (:JK, :Rok, '40', :UID, :P1, 250, 1371.15, 1234.56, 10.25, 3.1, 5000.37, 120)"),
        {{QStringLiteral("JK"), TestUnit},
         {QStringLiteral("Rok"), year},
         {QStringLiteral("UID"), QStringLiteral("{00000000-0000-0000-0000-%1}").arg(number, 12, 10, QLatin1Char('0'))},
         {QStringLiteral("P1"), QVariant::fromValue(income + Currency::fromUnits(250) + *Currency::parse(QStringLiteral("1371.15")))}});
}

QString computedText(Pit40Return& values)
{
    QStringList texts;
    for (const Pit40ReturnField& field : Pit40ReturnFields())
        if (field.computed)
            texts << QLatin1String(field.name) + QLatin1Char('=') + (values.*field.member).toPlainString();
    return texts.join(u' ');
}

// Each row's computed amounts as the server stored them, and as the client
// recomputes them from the row's typed amounts; the rows where they differ.
QStringList differences(const QString& where, const std::function<std::optional<Pit40TaxScale>(int)>& scale)
{
    data::DataSet rows(connection());
    rows.setCommandText(QStringLiteral("SELECT * FROM kdtPity WHERE ") + where + QStringLiteral(" ORDER BY ID"));
    rows.open();
    QStringList differing;
    for (rows.first(); !rows.eof(); rows.next()) {
        const int year = rows.field(QStringLiteral("Rok")).asInteger();
        Pit40Return stored = ReadPit40Return(rows);
        Pit40Return recomputed = stored;
        ComputePit40Tax(recomputed, year, scale(year), Pit40Stage::Full);
        if (computedText(stored) != computedText(recomputed))
            differing << QStringLiteral("%1 P1=%2\n  server %3\n  client %4")
                             .arg(year)
                             .arg(stored.P1.toPlainString(2), computedText(stored), computedText(recomputed));
    }
    return differing;
}

Currency amountOf(const QString& sql)
{
    data::DataSet row(connection());
    row.setCommandText(sql);
    row.open();
    return row.isEmpty() ? Currency() : row.field(0).asCurrency();
}

// "pl_Pit40_nal;1" for the test unit's year: the text of the server's refusal, or
// empty when it computed.
QString computeOnTheServer(int year)
{
    data::Command computation(connection());
    computation.setCommandType(data::CommandType::StoredProcedure);
    computation.setCommandText(QStringLiteral("pl_Pit40_nal;1"));
    computation.parameters().add(QStringLiteral("@JK"), data::FieldType::SmallInt).setValue(TestUnit);
    computation.parameters().add(QStringLiteral("@Rok"), data::FieldType::SmallInt).setValue(year);
    computation.parameters().add(QStringLiteral("@Co"), data::FieldType::TinyInt).setValue(0);
    computation.parameters().add(QStringLiteral("@UIDp"), data::FieldType::Guid);
    try {
        computation.execute();
    } catch (const data::DatabaseError& error) {
        return error.records().isEmpty() ? QStringLiteral("?") : error.records().first().description;
    }
    return QString();
}

} // namespace

class TestPitAgreement : public QObject {
    Q_OBJECT
    DemoDatabase demo;

private Q_SLOTS:
    void initTestCase() { demo.open(); }
    void cleanupTestCase() { demo.close(); }

    // Both sides on the same returns: equal figures for a year with its scale (2019's
    // annual tax at 17,75 % in the first bracket, 2020 at the scale's 17 %), the same
    // refusal and nothing stored for a year without one.
    void serverAndClientComputeTheSameReturn_data()
    {
        QTest::addColumn<int>("year");
        QTest::addColumn<QString>("scaleRow");
        QTest::addColumn<QString>("taxOf50000"); // `pod` at a base of 50 000, when the row checks it
        for (int year = 2016; year <= 2025; ++year) {
            const QString tax = year == 2019 ? QStringLiteral("8326.70") : year == 2020 ? QStringLiteral("7974.88") : QString();
            QTest::newRow(qPrintable(QString::number(year))) << year << QString() << tax;
        }
        QTest::newRow("three brackets at quarter rates")
            << 2031
            << "INSERT INTO kdsTabelaPodatkowa (Rok, UlgaR, IlPr, Kw1, Kw2, Pr1, Pr2, Pr3) "
               "VALUES (2031, 3600, 3, 30000.50, 120000, 17.75, 18.25, 32)"
            << QString();
        QTest::newRow("2015 without its scale") << 2015 << QString() << QString();
        QTest::newRow("a year after the last scale") << 2099 << QString() << QString();
    }
    void serverAndClientComputeTheSameReturn()
    {
        QFETCH(int, year);
        QFETCH(QString, scaleRow);
        QFETCH(QString, taxOf50000);
        if (!scaleRow.isEmpty())
            run(scaleRow);
        const std::optional<Pit40TaxScale> scale = scaleOf(year);
        const QList<Currency> incomes = incomesAcrossTheLimits(scale.value_or(Pit40TaxScale{}));
        for (qsizetype i = 0; i < incomes.size(); ++i)
            insertReturn(year, int(i), incomes[i]);

        const QString rowsOfTheYear = QStringLiteral("JK = %1 AND Rok = %2").arg(TestUnit).arg(year);
        const QString refusal = computeOnTheServer(year);
        if (!scale) {
            Pit40Return row;
            QCOMPARE(refusal, ComputePit40Tax(row, year, scale, Pit40Stage::Full).trimmed());
            QVERIFY(refusal.startsWith(QStringLiteral("Brak tabeli podatkowej za rok %1.").arg(year)));
            QCOMPARE(demo.value(QStringLiteral("SELECT COUNT(*) FROM kdtPity WHERE ") + rowsOfTheYear
                                + QStringLiteral(" AND (ISNULL(P8, 0) <> 0 OR ISNULL(Z8, 0) <> 0 OR ISNULL(dochPoOdl, 0) <> 0 "
                                                 "OR ISNULL(Nadplata, 0) <> 0 OR ISNULL(DoZaplaty, 0) <> 0)"))
                         .toInt(),
                     0);
            return;
        }
        QCOMPARE(refusal, QString());
        QCOMPARE(demo.value(QStringLiteral("SELECT COUNT(*) FROM kdtPity WHERE ") + rowsOfTheYear + QStringLiteral(" AND podN > 0")).toInt() > 0,
                 true);
        QCOMPARE(differences(rowsOfTheYear, scaleOf).join(u'\n'), QString());
        if (!taxOf50000.isEmpty())
            QCOMPARE(amountOf(QStringLiteral("SELECT pod FROM kdtPity WHERE ") + rowsOfTheYear + QStringLiteral(" AND dochPoOdl = 50000"))
                         .toPlainString(2),
                     taxOf50000);
    }

    void theDemoReturnsAreComputedByTheSameRule()
    {
        const QString demoReturns = QStringLiteral("Typ = '40' AND JK <> %1").arg(TestUnit);
        QVERIFY(demo.value(QStringLiteral("SELECT COUNT(*) FROM kdtPity WHERE ") + demoReturns).toInt() > 0);
        QCOMPARE(differences(demoReturns, scaleOf).join(u'\n'), QString());
    }

    void theClientsRulesAreTheWorkDatabaseRows()
    {
        data::DataSet rows(connection());
        rows.setCommandText(QStringLiteral("SELECT * FROM kdsKwotaZmniejszajaca ORDER BY RokOd"));
        rows.open();
        QStringList database;
        for (rows.first(); !rows.eof(); rows.next()) {
            QStringList values{rows.field(QStringLiteral("RokOd")).asString(),
                               rows.field(QStringLiteral("Kwota1")).isNull() ? QStringLiteral("flat") : QStringLiteral("tapers")};
            for (const char* column : {"Kwota1", "Dochod1", "Dochod2", "Kwota2", "Dochod3", "Dochod4"})
                values << rows.field(QLatin1String(column)).asCurrency().toPlainString();
            values << (rows.field(QStringLiteral("OdlZdr")).asBoolean() ? QStringLiteral("health") : QStringLiteral("no health"));
            values << rows.field(QStringLiteral("Pr1")).asCurrency().toPlainString();
            database << values.join(u' ');
        }
        QStringList client;
        for (const Pit40ReducingRule& rule : Pit40ReducingRules()) {
            QStringList values{QString::number(rule.firstYear), rule.tapers ? QStringLiteral("tapers") : QStringLiteral("flat")};
            for (const Currency amount : {rule.highest, rule.highestUpTo, rule.middleFrom, rule.middle, rule.middleUpTo, rule.zeroFrom})
                values << amount.toPlainString();
            values << (rule.healthDeducted ? QStringLiteral("health") : QStringLiteral("no health"));
            values << rule.annualFirstRate.toPlainString();
            client << values.join(u' ');
        }
        QCOMPARE(client, database);
    }

    void thePrintRowsNameTheTaxNumberAsTheReportOfFilesDoes_data()
    {
        QTest::addColumn<QString>("procedure");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("type");
        QTest::addColumn<int>("typUS");
        QTest::addColumn<QString>("expected");
        QTest::newRow("PIT-11 with the PESEL") << "pl_Pit11_Wydr;1" << "#Osoby11" << "11" << 0 << "Numer PESEL";
        QTest::newRow("PIT-11 filing with the NIP") << "pl_Pit11_Wydr;1" << "#Osoby11" << "11" << 1 << "NIP";
        QTest::newRow("PIT-40 with the PESEL") << "pl_Pit40_wydr;1" << "#Osoby40" << "40" << 0 << "Numer PESEL";
        QTest::newRow("PIT-40 filing with the NIP") << "pl_Pit40_wydr;1" << "#Osoby40" << "40" << 1 << "NIP";
    }
    void thePrintRowsNameTheTaxNumberAsTheReportOfFilesDoes()
    {
        QFETCH(QString, procedure);
        QFETCH(QString, table);
        QFETCH(QString, type);
        QFETCH(int, typUS);
        QFETCH(QString, expected);
        run("CREATE TABLE " + table + " (UID uniqueidentifier, ID int, Osoba nvarchar(200), NrEto int, Jedn varchar(15), "
            "Komorka varchar(10), NrListy int, DataZw datetime, tak varchar(3), BB varchar(1))");
        const QString person = demo.value("SELECT TOP 1 UID_tblPracownicy FROM kdtPity k JOIN tblPracownicy p ON p.UID = k.UID_tblPracownicy "
                                          "WHERE k.JK = 1 AND k.Rok = 2023 AND k.Typ = '" + type + "' AND p.Pesel <> '' ORDER BY p.NrEto")
                                   .toString();
        QVERIFY(!person.isEmpty());
        run("UPDATE tblPracownicy SET TypUS = :TypUS, NIP = ISNULL(NIP, '6762345018') WHERE UID = :UID",
            {{QStringLiteral("TypUS"), typUS}, {QStringLiteral("UID"), person}});
        run("INSERT INTO " + table + " (UID, ID, tak) SELECT UID_tblPracownicy, ID, 'tak' FROM kdtPity "
            "WHERE JK = 1 AND Rok = 2023 AND UID_tblPracownicy = :UID", {{QStringLiteral("UID"), person}});
        data::DataSet rows(connection());
        rows.setProcedure(procedure);
        rows.open();
        run("DROP TABLE " + table);
        QCOMPARE(rows.recordCount(), 1);
        QCOMPARE(rows.field(QStringLiteral("NazwaPeselNIP")).asString(), expected);
    }
};

QTEST_MAIN(TestPitAgreement)
#include "tst_pit_agreement.moc"
