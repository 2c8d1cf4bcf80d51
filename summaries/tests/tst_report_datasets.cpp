// The report data sets of the data module: the declarations, and opening them
// on the demo database with their parameters bound.
#include "core/tests/demo_server_fixture.h"
#include "platform/embedded/procedures.h"
#include "platform/data/currency.h"
#include "summaries/report_datasets.h"

#include <QtCore/QSet>
#include <QtCore/QTemporaryDir>

using namespace reportdata;

// Lets ParamValues be a QTest data column and pass through QFETCH.
Q_DECLARE_METATYPE(ParamValues)

namespace {

// A value as the comparison reads it: amounts to the grosz, whatever their form.
QString comparable(const QString& text)
{
    // Text that Currency::parse accepts is rewritten with two decimals, so the server's form of an
    // amount and the data set's form of the same amount compare equal. Text it does not accept
    // passes through unchanged.
    const std::optional<Currency> amount = Currency::parse(text);
    return amount ? amount->toPlainString(2) : text;
}

// The rows of an open data set, the fields joined by "|", in sorted order.
QStringList sortedRows(data::DataSet& rows, const QStringList& fields)
{
    QStringList read;
    // Fields are read by name in the order given, each through comparable, so the demo query's
    // columns must come in the same order as the list.
    for (rows.first(); !rows.eof(); rows.next()) {
        QStringList values;
        for (const QString& field : fields)
            values << comparable(rows.field(field).asString());
        read << values.join(u'|');
    }
    // Sorting makes the comparison independent of the order the data set returns its rows in.
    // Tests where order matters, such as the newest-first notes, read the rows without this
    // helper.
    read.sort();
    return read;
}

ParamValues payPeriod(int monthFrom, int monthTo)
{
    // Unit 1 and the months monthFrom to monthTo of 2024. For example, payPeriod(4, 6) is the
    // second quarter, and payPeriod(1, 12) is the whole year.
    return {{QStringLiteral("@JK"), 1}, {QStringLiteral("@RokOd"), 2024}, {QStringLiteral("@MiesOd"), monthFrom},
            {QStringLiteral("@RokDo"), 2024}, {QStringLiteral("@MiesDO"), monthTo}};
}

// Demo payroll lists of unit 1: the pay of January and of February 2024.
const QString JanuaryPay = QStringLiteral("{CA52F3B8-B87E-5F44-B31C-2C33A49C1BE6}");
const QString FebruaryPay = QStringLiteral("{EC02A5A3-DD29-5BA2-877B-F18F7B0CB1CA}");

// Demo persons of the employment documents and their positions: a clerk of the
// bakery who left in 2018 and a warehouseman of the joinery who left in 2013 (both
// with the absences their certificates print), a painter who also works part-time
// as a joiner, a sales representative whose contract was renewed at a higher rate,
// a machine operator with two fixed-term contracts in a row and a shop assistant
// taken on in December 2023.
const QString Clerk = QStringLiteral("{1178AACA-2019-5A8F-9D2D-762F2E3A6E77}");
const QString ClerkPosition = QStringLiteral("{F3C32C96-E244-53DD-B738-919AA1B1F9D1}");
const QString Warehouseman = QStringLiteral("{3CB0B2FB-A30D-5E12-B359-3005270223ED}");
const QString WarehousemanPosition = QStringLiteral("{C04E1727-E15C-506A-9E46-A8F00AED0AC5}");
const QString Painter = QStringLiteral("{B566DDFB-DE46-58A9-BAF9-A8273BA8B72D}");
const QString PainterJoinerPosition = QStringLiteral("{5D0C6A41-8E0F-5B7A-9A55-0C3E2B7D9101}");
const QString Representative = QStringLiteral("{2F14AED7-BC52-5D46-BA89-E74B268CD18B}");
const QString RepresentativeFirstContract = QStringLiteral("{C113DB9D-D838-532C-B0CB-988A25C8EE58}");
// The first contract and the renewal are two positions of the same representative, so switching
// @UIDs between them in parametersChangeTheRows changes the start date and rate qUmowaS returns.
const QString RepresentativeRenewal = QStringLiteral("{5D0C6A41-8E0F-5B7A-9A55-0C3E2B7D9401}");
const QString Operator = QStringLiteral("{43D6DFB6-06C7-5A9C-AE7B-0452261CC6C2}");
const QString OperatorSecondContract = QStringLiteral("{5D0C6A41-8E0F-5B7A-9A55-0C3E2B7D9402}");
const QString ShopAssistant = QStringLiteral("{3359CF59-D836-5334-BC55-50345012040A}");
const QString ShopAssistantPosition = QStringLiteral("{01C85EDB-F029-598E-8EFA-80C977AFDAB3}");

ParamValues payrollList(const QString& list)
{
    // Chooses one payroll list of unit 1 by its identifier, for instance JanuaryPay or
    // FebruaryPay.
    return {{QStringLiteral("@JK"), 1}, {QStringLiteral("@UIDl"), list}};
}

// Report 424's month (March 2024), gross checked, persons summed.
ParamValues belowAmount(int amount)
{
    // @Kwota is the threshold. The expected query in figuresSumTheDemoRows keeps only persons
    // whose summed gross is below it, so belowAmount(20000) admits at least as many persons as
    // belowAmount(5000).
    return {{QStringLiteral("@JK"), 1}, {QStringLiteral("@Rok"), 2024}, {QStringLiteral("@Mies"), 3},
            {QStringLiteral("@Kwota"), amount}, {QStringLiteral("@Co"), 1}, {QStringLiteral("@Co1"), 1}};
}

} // namespace

// Runs the report data sets against an embedded demo server built in a temporary directory.
// initTestCase creates the server and connects the data module's SERWER connection. The tests then
// open data sets by name through OpenReportDataSet and compare their rows with queries written
// here against the same tables.
class TestReportDataSets : public QObject {
    Q_OBJECT

    QTemporaryDir serverDir;
    // The module is released in cleanupTestCase, while serverDir and its files remain until the
    // test object itself is destroyed.
    std::unique_ptr<TBazaDanych> module;

    // The first value of a query on the demo database.
    QString firstValue(const QString& sql) const
    {
        // Opens a one-off query on the module's connection and returns column 0 of its first row.
        // The person-picking helpers below use it so the data rows need not hard-code identifiers.
        data::DataSet q(module->SERWER);
        q.setCommandText(sql);
        q.open();
        return q.field(0).asString();
    }
    // A person of unit 1 with a sickness absence, whose benefit base has months of pay.
    QString sickPerson() const
    {
        // Takes the person of the most recent sickness absence with ZUS code 331 or 313 in unit 1,
        // because the query orders by start date descending and keeps the top row.
        return firstValue(QStringLiteral("SELECT TOP 1 a.UID_tblPracownicy FROM kdtAbsencje a JOIN kdsTypyAbsencji t ON t.Symbol = a.TypAbsencji"
                                         " JOIN tblPracownicy o ON o.UID = a.UID_tblPracownicy"
                                         " WHERE o.JK = 1 AND t.KodZUS IN ('331', '313') ORDER BY a.DataOd DESC"));
    }
    // A person of unit 1 with leave entitlements and leave taken: the first ("MIN") or the last ("MAX").
    QString personOnLeave(const char* which) const
    {
        // The argument is spliced into the SQL as the aggregate name. MIN and MAX give two
        // different persons whenever more than one person qualifies, which the leave card row
        // relies on to see the rows change.
        return firstValue(QStringLiteral("SELECT %1(w.UID_tblPracownicy) FROM kdtWymiaryAbsencji w JOIN tblPracownicy o ON o.UID = w.UID_tblPracownicy"
                                         " WHERE o.JK = 1 AND EXISTS (SELECT 1 FROM kdtAbsencje a WHERE a.UID_tblPracownicy = w.UID_tblPracownicy"
                                         " AND a.TypAbsencji = w.TypAbsencji)").arg(QLatin1String(which)));
    }
    // A person of unit 1 paid in the first quarter of 2024.
    QString paidPerson() const
    {
        // Ordering by the person's identifier makes the same paid person come back on every run.
        // Miesiac <= 3 limits the search to the first quarter.
        return firstValue(QStringLiteral("SELECT TOP 1 p.UID_tblPracownicy FROM kdtListy_pozycje p JOIN kdtListy_wykaz w ON w.UID = p.UID_kdtListy_wykaz"
                                         " WHERE w.JK = 1 AND w.Rok = 2024 AND w.Miesiac <= 3 ORDER BY p.UID_tblPracownicy"));
    }

    QString demoPerson() const
    {
        data::DataSet q(module->SERWER);
        // Takes the person of the earliest examination in kdtBadania, with no unit filter.
        q.setCommandText(QStringLiteral("SELECT UID_tblPracownicy FROM kdtBadania ORDER BY DataBadania"));
        q.open();
        return q.field(0).asString();
    }

private Q_SLOTS:
    void initTestCase()
    {
        // The temporary directory starts empty, so the demo server must be created now rather than
        // found already there.
        QCOMPARE(MakeDemoServer(serverDir.path()), workdb::DemoServerOutcome::Created);
        RegisterEmbeddedServerOnce();
        module = std::make_unique<TBazaDanych>();
        // Every data set of the module reads through this connection, and each test after this one
        // depends on it.
        ConnectToDemoServer(*module->SERWER, serverDir.path(), QStringLiteral("KADRY_DEMO"));
    }
    void cleanupTestCase() { module.reset(); }

    void everyDataSetIsDeclaredOnce()
    {
        QSet<QString> names;
        for (const DataSetDef& def : DataSetDefs()) {
            // Names are lowercased before they go into the set, so two definitions that differ
            // only in case count once and make the size check below fail.
            names.insert(QString::fromLatin1(def.name).toLower());
            if (def.kind == CommandKind::Procedure) {
                // A procedure's command must end in ";1", the same form as the command text qZusZ3
                // shows in the next test.
                QVERIFY2(QString::fromLatin1(def.command).endsWith(QLatin1String(";1")), def.name);
            }
            for (const ParamDef& param : def.params)
                QCOMPARE(param.name[0] == '@', def.kind == CommandKind::Procedure);
        }
        // 85 definitions and 85 distinct names together mean that no two definitions share a name,
        // ignoring case.
        QCOMPARE(DataSetDefs().size(), size_t(85));
        QCOMPARE(names.size(), 85);
        // DataSetDefOf throws std::out_of_range for a name that has no definition, rather than
        // returning an empty one.
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, DataSetDefOf(QStringLiteral("qNieMa")));
    }

    void procedureDataSetsDeclareTheReturnValueFirst()
    {
        data::DataSet& q = ReportDataSet(QStringLiteral("qZusZ3"));
        QCOMPARE(q.commandText(), QStringLiteral("plr_ZusZ3;1"));
        QCOMPARE(q.commandTimeout(), 600);
        // Index 0 is the return value, so @Regon at index 4 is the fourth parameter the definition
        // declares.
        QCOMPARE(q.parameters().count(), 9);
        QCOMPARE(q.parameters().at(0).name, QStringLiteral("@RETURN_VALUE"));
        QCOMPARE(q.parameters().at(4).name, QStringLiteral("@Regon"));
        QCOMPARE(q.parameters().at(4).size, 14);
        QCOMPARE(q.parameters().at(7).type, data::FieldType::Word);
        // The lookup ignores case and returns the same object every time, so state such as bound
        // values carries from one use of a data set to the next.
        QCOMPARE(&ReportDataSet(QStringLiteral("QZUSZ3")), &q);
    }

    void openBindsTheValuesAndNullsTheRest()
    {
        const QString person = demoPerson();
        // An empty person would bind an empty wUID, and a row set could then be empty for the
        // wrong reason.
        QVERIFY(!person.isEmpty());
        data::DataSet& q = OpenReportDataSet(QStringLiteral("qOsobaBadania"), {{QStringLiteral("wUID"), person}});
        QVERIFY(q.active());
        QVERIFY(!q.isEmpty());
        // The bound value can be read back from the data set after the open.
        QCOMPARE(q.param(QStringLiteral("wUID")).value.toString(), person);

        // A later run that names no value sends Null, never the earlier value.
        OpenReportDataSet(QStringLiteral("qOsobaBadania"), {});
        // With wUID bound to Null, the query matches no person, which is why the data set is empty
        // below.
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
        // Rows are compared in the order the data set returns them, so newest first is part of
        // what each row checks. Fields are read as plain text here, not through comparable.
        QTest::newRow("notes, newest first") << "qOsobaUwagi" << "{A938B7BF-4350-5635-905D-FAAFCE885AC8}"
                                             << QStringList{"Data", "Kto", "Uwagi"}
                                             << QStringList{"20-11-2023 13:40:00|KADRY|Prosi o przelew wynagrodzenia na nowe konto od stycznia.",
                                                            "02-05-2018 09:15:00|ADMIN|Dostarczył świadectwo pracy z poprzedniego zakładu."};
        QTest::newRow("entitlements, newest first") << "qOsobaUprawn" << "{B566DDFB-DE46-58A9-BAF9-A8273BA8B72D}"
                                                    << QStringList{"TypUprawnienia", "NazwaTypuUprawnienia", "NrDokumentu", "DataWaznosciS"}
                                                    << QStringList{"BHP|Szkolenie okresowe BHP|BHP-118/2024|05-03-2027",
                                                                   "SEP|Uprawnienia elektryczne SEP do 1 kV|E/1/0457/22|11-04-2027"};
        // The empty middle field expects an entitlement with no end date to read as empty text.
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
        // Unlike sortedRows, this keeps the data set's own order, so swapping two notes fails the
        // row.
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
        // A parameter name the definition does not declare throws data::DataSetError. The refused
        // open leaves the data set inactive, even though the previous test left it open.
        QVERIFY_THROWS_EXCEPTION(data::DataSetError,
                                 OpenReportDataSet(QStringLiteral("qOsobaBadania"), {{QStringLiteral("wNieMa"), 1}}));
        QVERIFY(!ReportDataSet(QStringLiteral("qOsobaBadania")).active());
    }

    // One row per procedure data set, named after it, so a newly declared procedure is checked
    // without editing this test.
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
        // findProcedureText returns the text of the work database's procedure, and parseProcedure
        // gives its parameter list. A data set whose procedure has no text there fails with the
        // procedure's name.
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
        // Only the leading part of the procedure's list is compared. The declared names must be
        // the procedure's first parameters, in the same order.
        QCOMPARE(standIn.mid(0, declared.size()), declared);
        for (qsizetype i = 0; i < declared.size(); ++i) {
            const data::FieldType expected = FieldTypeOf(def.params[size_t(i)].type);
            const data::FieldType actual = procedure.parameters[i].type;
            // Word is the one type allowed to differ. A parameter declared Word passes when the
            // procedure takes SmallInt or TinyInt, while an Integer against SmallInt fails with
            // the parameter's name.
            const bool wordFits = expected == data::FieldType::Word
                                  && (actual == data::FieldType::SmallInt || actual == data::FieldType::TinyInt);
            QVERIFY2(actual == expected || wordFits, def.params[size_t(i)].name);
        }
    }

    // The figures of the pay, contribution and absence data sets equal the demo
    // rows they sum, computed here straight from the payroll and absence tables.
    void figuresSumTheDemoRows_data()
    {
        QTest::addColumn<QString>("dataSet");
        QTest::addColumn<ParamValues>("values");
        QTest::addColumn<QStringList>("fields");
        QTest::addColumn<QString>("demoRows");
        // %1 and %2 are the month range, and %3 is an extra filter. W001 and W002 are summed per
        // person into two columns that match Kwota1 and Kwota2 by position. For example,
        // arg(1).arg(3).arg("") gives months 1 to 3 with no filter.
        const QString components = QStringLiteral(
            "SELECT o.NrEto, SUM(CASE WHEN k.SkladnikPlac = 'W001' THEN k.Kwota ELSE 0 END),"
            " SUM(CASE WHEN k.SkladnikPlac = 'W002' THEN k.Kwota ELSE 0 END)"
            " FROM kdtListy_kwoty k JOIN kdtListy_pozycje p ON p.UID = k.UID_kdtListy_pozycje"
            " JOIN kdtListy_wykaz w ON w.UID = p.UID_kdtListy_wykaz JOIN tblPracownicy o ON o.UID = p.UID_tblPracownicy"
            " WHERE w.JK = 1 AND w.Rok = 2024 AND w.Miesiac BETWEEN %1 AND %2 %3 GROUP BY o.NrEto");
        const ParamValues twoComponents = {{QStringLiteral("@Skl1"), QStringLiteral("W001")},
                                           {QStringLiteral("@Skl2"), QStringLiteral("W002")}};
        const QStringList componentFields = {"NrEto", "Kwota1", "Kwota2"};
        // ParamValues join with +, so a period and the chosen components make one set of bound
        // values.
        QTest::newRow("chosen components, first quarter") << "qWybrSkl" << payPeriod(1, 3) + twoComponents
                                                          << componentFields << components.arg(1).arg(3).arg("");
        // @Jedn is a LIKE pattern, and the expected query applies the same pattern to the
        // position's unit.
        QTest::newRow("chosen components, June, unit PROD")
            << "qWybrSkl" << payPeriod(6, 6) + twoComponents + ParamValues{{QStringLiteral("@Jedn"), QStringLiteral("PROD%")}}
            << componentFields << components.arg(6).arg(6).arg("AND p.Jedn LIKE 'PROD%'");
        // For each list, the expected query gives the number of positions, the gross as the sum of
        // components whose symbol starts with W, S or N, and the summed ZalPod.
        const QString lists = QStringLiteral(
            "SELECT w.Numer, w.Miesiac, (SELECT COUNT(*) FROM kdtListy_pozycje p WHERE p.UID_kdtListy_wykaz = w.UID),"
            " (SELECT SUM(k.Kwota) FROM kdtListy_kwoty k JOIN kdtListy_pozycje p ON p.UID = k.UID_kdtListy_pozycje"
            "  WHERE p.UID_kdtListy_wykaz = w.UID AND LEFT(k.SkladnikPlac, 1) IN ('W', 'S', 'N')),"
            " (SELECT SUM(p.ZalPod) FROM kdtListy_pozycje p WHERE p.UID_kdtListy_wykaz = w.UID)"
            " FROM kdtListy_wykaz w WHERE w.JK = 1 AND w.Rok = 2024 AND w.Miesiac BETWEEN %1 AND %2 %3");
        const QStringList listFields = {"Numer", "Miesiac", "Osob", "Brutto", "ZalPod"};
        QTest::newRow("payroll lists, spring") << "qZestList" << payPeriod(4, 6) << listFields << lists.arg(4).arg(6).arg("");
        // The list numbers are sent as one text, "1, 2", and the expected query turns it into IN
        // (1, 2).
        QTest::newRow("payroll lists 1 and 2 of the year")
            << "qZestList" << payPeriod(1, 12) + ParamValues{{QStringLiteral("@Listy"), QStringLiteral("1, 2")}}
            << listFields << lists.arg(1).arg(12).arg("AND w.Numer IN (1, 2)");
        // %1 is the grouping columns, used in both the select and the GROUP BY, and %2 is the row
        // condition. The LEFT JOIN with ISNULL counts a position without gross components as 0
        // instead of dropping it.
        const QString payRecord = QStringLiteral(
            "SELECT %1, SUM(ISNULL(b.Brutto, 0)), SUM(p.ZalPod) FROM kdtListy_pozycje p"
            " JOIN kdtListy_wykaz w ON w.UID = p.UID_kdtListy_wykaz JOIN tblPracownicy o ON o.UID = p.UID_tblPracownicy"
            " LEFT JOIN (SELECT UID_kdtListy_pozycje AS UIDpoz, SUM(Kwota) AS Brutto FROM kdtListy_kwoty"
            "  WHERE LEFT(SkladnikPlac, 1) IN ('W', 'S', 'N') GROUP BY UID_kdtListy_pozycje) b ON b.UIDpoz = p.UID"
            " WHERE w.JK = 1 AND %2 GROUP BY %1");
        // @Typ 0 with @Suma 1 is checked against rows per person and list month.
        QTest::newRow("pay record by persons, accounting months")
            << "qKartWypl" << payPeriod(1, 6) + ParamValues{{QStringLiteral("@Typ"), 0}, {QStringLiteral("@Suma"), 1}}
            << QStringList{"NrEto", "Miesiac", "Brutto", "ZalPod"}
            << payRecord.arg("o.NrEto, w.Miesiac", "w.Rok = 2024 AND w.Miesiac <= 6");
        // @Typ 1 with @Suma 0 is checked against rows per year and month of the payment date, with
        // no person column.
        QTest::newRow("pay record summed, tax months")
            << "qKartWypl" << payPeriod(1, 12) + ParamValues{{QStringLiteral("@Typ"), 1}, {QStringLiteral("@Suma"), 0}}
            << QStringList{"Rok", "Miesiac", "Brutto", "ZalPod"}
            << payRecord.arg("YEAR(w.DataWyplaty), MONTH(w.DataWyplaty)", "YEAR(w.DataWyplaty) = 2024");
        QTest::newRow("components by months, summed, unit PROD")
            << "qZestPlacO"
            << ParamValues{{QStringLiteral("@JK"), 1}, {QStringLiteral("@Rok"), 2024}, {QStringLiteral("@MM"), 3},
                           {QStringLiteral("@Rok1"), 2024}, {QStringLiteral("@MM1"), 5}, {QStringLiteral("@Osoby"), 1},
                           {QStringLiteral("@Jedn"), QStringLiteral("PROD%")}}
            << QStringList{"Skladnik", "Miesiac", "Kwota"}
            << QStringLiteral("SELECT k.SkladnikPlac, w.Miesiac, SUM(k.Kwota) FROM kdtListy_kwoty k"
                              " JOIN kdtListy_pozycje p ON p.UID = k.UID_kdtListy_pozycje JOIN kdtListy_wykaz w ON w.UID = p.UID_kdtListy_wykaz"
                              " WHERE w.JK = 1 AND w.Rok = 2024 AND w.Miesiac BETWEEN 3 AND 5 AND p.Jedn LIKE 'PROD%'"
                              " GROUP BY k.SkladnikPlac, w.Miesiac");
        // HAVING keeps only the persons whose summed March gross is under the 5000 threshold that
        // belowAmount binds.
        QTest::newRow("paid below 5 000 gross in March, summed")
            << "qPonKw" << belowAmount(5000) << QStringList{"NrEto", "Brutto"}
            << payRecord.arg("o.NrEto", "w.Rok = 2024 AND w.Miesiac = 3") + QStringLiteral(" HAVING SUM(ISNULL(b.Brutto, 0)) < 5000");
        // The day count is inclusive, so an absence from 3 to 5 March counts 3 days. Only absences
        // that both start and end in 2025 are counted.
        QTest::newRow("absences of the year by type")
            << "qWykAbs" << ParamValues{{QStringLiteral("@JK"), 1}, {QStringLiteral("@Rok"), 2025}}
            << QStringList{"NrEto", "TypAbsencji", "Razem"}
            << QStringLiteral("SELECT o.NrEto, a.TypAbsencji, SUM(DATEDIFF(day, a.DataOd, a.DataDo) + 1)"
                              " FROM kdtAbsencje a JOIN tblPracownicy o ON o.UID = a.UID_tblPracownicy"
                              " WHERE o.JK = 1 AND YEAR(a.DataOd) = 2025 AND YEAR(a.DataDo) = 2025 GROUP BY o.NrEto, a.TypAbsencji");
        QTest::newRow("detailed payroll list") << "qListaSzczD" << payrollList(JanuaryPay) << QStringList{"NrEto", "Brutto", "ZalPod"}
            << payRecord.arg("o.NrEto", QStringLiteral("w.UID = '%1'").arg(JanuaryPay));
        // @Plec "K" is checked against the same filter on the person's sex, summed per component
        // over April to June.
        QTest::newRow("components summed, women of the second quarter")
            << "qZestPlacS"
            << ParamValues{{QStringLiteral("@JK"), 1}, {QStringLiteral("@RokOd"), 2024}, {QStringLiteral("@MiesOd"), 4},
                           {QStringLiteral("@RokDo"), 2024}, {QStringLiteral("@MiesDo"), 6}, {QStringLiteral("@Plec"), QStringLiteral("K")}}
            << QStringList{"Skladnik", "Kwota"}
            << QStringLiteral("SELECT k.SkladnikPlac, SUM(k.Kwota) FROM kdtListy_kwoty k"
                              " JOIN kdtListy_pozycje p ON p.UID = k.UID_kdtListy_pozycje JOIN kdtListy_wykaz w ON w.UID = p.UID_kdtListy_wykaz"
                              " JOIN tblPracownicy o ON o.UID = p.UID_tblPracownicy"
                              " WHERE w.JK = 1 AND w.Rok = 2024 AND w.Miesiac BETWEEN 4 AND 6 AND o.Plec = 'K'"
                              " GROUP BY k.SkladnikPlac");
        // @Zatw 1 is checked against lists whose approval date is set.
        const ParamValues approvedOfUnitOne = {{QStringLiteral("@JK"), 1}, {QStringLiteral("@Zatw"), 1}};
        // @Typ 1 groups the contributions by the month of the payment date.
        QTest::newRow("insured person's report, contributions by month of payment")
            << "qZusM" << approvedOfUnitOne + ParamValues{{QStringLiteral("@Rok"), 2024}, {QStringLiteral("@Typ"), 1}}
            << QStringList{"NrEto", "Miesiac", "PodstawaER", "SklEm", "SklWy", "SklZdr"}
            << QStringLiteral("SELECT o.NrEto, MONTH(w.DataWyplaty), SUM(p.PodstawaER), SUM(p.SklEm), SUM(p.SklWy), SUM(p.SklZdr)"
                              " FROM kdtListy_pozycje p JOIN kdtListy_wykaz w ON w.UID = p.UID_kdtListy_wykaz"
                              " JOIN tblPracownicy o ON o.UID = p.UID_tblPracownicy"
                              " WHERE w.JK = 1 AND YEAR(w.DataWyplaty) = 2024 AND w.DataZatw IS NOT NULL"
                              " GROUP BY o.NrEto, MONTH(w.DataWyplaty)");
        // @Typ 2 gives the absences, one row per absence and not summed.
        QTest::newRow("insured person's report, absences")
            << "qZusM" << approvedOfUnitOne + ParamValues{{QStringLiteral("@Rok"), 2025}, {QStringLiteral("@Typ"), 2}}
            << QStringList{"NrEto", "TypAbsencji", "Dni"}
            << QStringLiteral("SELECT o.NrEto, a.TypAbsencji, DATEDIFF(day, a.DataOd, a.DataDo) + 1"
                              " FROM kdtAbsencje a JOIN tblPracownicy o ON o.UID = a.UID_tblPracownicy"
                              " WHERE o.JK = 1 AND YEAR(a.DataOd) = 2025 AND YEAR(a.DataDo) = 2025");
        // Each component row carries its position's gross, repeated on every row of that position.
        const QString slips = QStringLiteral(
            "SELECT o.NrEto, k.SkladnikPlac, k.Kwota, (SELECT SUM(b.Kwota) FROM kdtListy_kwoty b WHERE b.UID_kdtListy_pozycje = p.UID"
            " AND LEFT(b.SkladnikPlac, 1) IN ('W', 'S', 'N')) FROM kdtListy_kwoty k JOIN kdtListy_pozycje p ON p.UID = k.UID_kdtListy_pozycje"
            " JOIN tblPracownicy o ON o.UID = p.UID_tblPracownicy WHERE p.UID_kdtListy_wykaz = '%1'");
        QTest::newRow("pay slips of a list") << "qPaski" << payrollList(JanuaryPay) << QStringList{"NrEto", "Skladnik", "Kwota", "Brutto"}
                                             << slips.arg(JanuaryPay);
        // Only positions in force on 30 June 2024 count, and only for persons who are not
        // employees or who were employed on that day. @Godz changes none of the compared columns;
        // the hourly figure is checked in parametersChangeTheRows.
        QTest::newRow("nominal pay at the end of June")
            << "qZestWynNom"
            << ParamValues{{QStringLiteral("@JK"), 1}, {QStringLiteral("@Dzien"), QDateTime(QDate(2024, 6, 30), QTime())},
                           {QStringLiteral("@Godz"), 168}}
            << QStringList{"NrEto", "Nr", "Stawka"}
            << QStringLiteral("SELECT o.NrEto, s.Nr, ISNULL(s.Stawka, 0) FROM kdtStanowiska s JOIN tblPracownicy o ON o.UID = s.UID_tblPracownicy"
                              " WHERE o.JK = 1 AND s.DataOd <= '2024-06-30' AND (s.DataDo IS NULL OR s.DataDo >= '2024-06-30')"
                              " AND (o.Pracownik = 0 OR (o.DataZatrudnienia <= '2024-06-30'"
                              " AND (o.DataZwolnienia IS NULL OR o.DataZwolnienia >= '2024-06-30')))");
        // Only persons with some overtime in the period appear. Their summed 50% and 100% hours
        // pass through dbo.pl_czasM on both sides.
        QTest::newRow("overtime of the first half of 2025")
            << "qPrzekrNadg"
            << ParamValues{{QStringLiteral("@JK"), 1}, {QStringLiteral("@DataOd"), QDateTime(QDate(2025, 1, 1), QTime())},
                           {QStringLiteral("@DataDo"), QDateTime(QDate(2025, 6, 30), QTime())}}
            << QStringList{"NrEto", "NadgOkres"}
            << QStringLiteral("SELECT o.NrEto, dbo.pl_czasM(SUM(c.Nadg50 + c.Nadg100)) FROM kdtCzasPracy c"
                              " JOIN tblPracownicy o ON o.UID = c.UID_tblPracownicy"
                              " WHERE o.JK = 1 AND c.Data BETWEEN '2025-01-01' AND '2025-06-30'"
                              " GROUP BY o.NrEto HAVING SUM(c.Nadg50 + c.Nadg100) > 0");
        // Chosen once, so the three earnings certificate rows below ask about the same person.
        const QString person = paidPerson();
        const ParamValues firstQuarter = {{QStringLiteral("@JK"), 1}, {QStringLiteral("@UID"), person},
                                          {QStringLiteral("@RokOd"), 2024}, {QStringLiteral("@MiesOd"), 1},
                                          {QStringLiteral("@RokDo"), 2024}, {QStringLiteral("@MiesDo"), 3}};
        // %1 is the select list, %2 the person and %3 the grouping. Only components starting with
        // W or S count here, unlike the gross of the lists, which also takes N.
        const QString quarterPay = QStringLiteral(
            "SELECT %1 FROM kdtListy_kwoty k JOIN kdtListy_pozycje p ON p.UID = k.UID_kdtListy_pozycje"
            " JOIN kdtListy_wykaz w ON w.UID = p.UID_kdtListy_wykaz WHERE w.JK = 1 AND w.Rok = 2024 AND w.Miesiac <= 3"
            " AND p.UID_tblPracownicy = '%2' AND LEFT(k.SkladnikPlac, 1) IN ('W', 'S') GROUP BY %3");
        QTest::newRow("earnings certificate by months") << "qZaswZar" << firstQuarter + ParamValues{{QStringLiteral("@Jak"), 1}}
            << QStringList{"Miesiac", "Brutto"} << quarterPay.arg("w.Miesiac, SUM(k.Kwota)", person, "w.Miesiac");
        // The gross is summed per month and then divided by the number of months that had pay,
        // rounded to two decimals. For example, 4000, 4200 and 4400 give 4200.00.
        QTest::newRow("earnings certificate, monthly average")
            << "qZaswZar" << firstQuarter + ParamValues{{QStringLiteral("@JakS"), 1}} << QStringList{"Brutto"}
            << QStringLiteral("SELECT ROUND(SUM(m.Kwota) / COUNT(*), 2) FROM (%1) m")
                   .arg(quarterPay.arg("SUM(k.Kwota) AS Kwota", person, "w.Miesiac"));
        QTest::newRow("earnings certificate by components") << "qZaswZar1" << firstQuarter << QStringList{"Skladnik", "Kwota"}
            << quarterPay.arg("k.SkladnikPlac, SUM(k.Kwota)", person, "k.SkladnikPlac");
        // October's lists are joined with the public works persons whose works period overlaps
        // October 2024, grouped by list number.
        const QString publicWorksPay = QStringLiteral(
            "SELECT w.Numer, COUNT(*), SUM(o.Godziny), SUM((SELECT SUM(k.Kwota) FROM kdtListy_kwoty k WHERE k.UID_kdtListy_pozycje = p.UID"
            " AND LEFT(k.SkladnikPlac, 1) IN ('W', 'S', 'N'))) FROM kdtPraceS l JOIN kdtPraceS1 o ON o.UID_kdtPraceS = l.UID"
            " JOIN kdtListy_pozycje p ON p.UID_tblPracownicy = o.UID_tblPracownicy JOIN kdtListy_wykaz w ON w.UID = p.UID_kdtListy_wykaz"
            " WHERE l.JK = 1 AND w.JK = 1 AND w.Rok = 2024 AND w.Miesiac = 10 AND l.DataOd <= '2024-10-31' AND l.DataDo >= '2024-10-01'"
            " GROUP BY w.Numer");
        QTest::newRow("public works refund, October")
            << "qPraceSR" << ParamValues{{QStringLiteral("@JK"), 1}, {QStringLiteral("@Rok"), 2024}, {QStringLiteral("@Miesiac"), 10}}
            << QStringList{"Numer", "Osob", "Godziny", "Brutto"} << publicWorksPay;
        QTest::newRow("awards and penalties of 2024")
            << "qNK"
            << ParamValues{{QStringLiteral("@JK"), 1}, {QStringLiteral("@DataOd"), QDateTime(QDate(2024, 1, 1), QTime())},
                           {QStringLiteral("@DataDo"), QDateTime(QDate(2024, 12, 31), QTime())}}
            << QStringList{"NrEto", "Symbol", "Opis"}
            << QStringLiteral("SELECT o.NrEto, n.Symbol, n.Opis FROM kdtNK n JOIN tblPracownicy o ON o.UID = n.UID_tblPracownicy"
                              " WHERE o.JK = 1 AND YEAR(n.Data) = 2024");
        // Each day of the individual calendar in March is joined with the time recorded for it. A
        // day without a record counts 0 worked hours and 0 overtime.
        QTest::newRow("work time of March 2025 summed by persons")
            << "qCzasP"
            << ParamValues{{QStringLiteral("@JK"), 1}, {QStringLiteral("@DataOd"), QDateTime(QDate(2025, 3, 1), QTime())},
                           {QStringLiteral("@DataDo"), QDateTime(QDate(2025, 3, 31), QTime())}, {QStringLiteral("@Typ"), 1}}
            << QStringList{"NrEto", "mNom", "mPracy", "mN50"}
            << QStringLiteral("SELECT o.NrEto, SUM(k.CzasNom), SUM(ISNULL(c.CzasPracy, 0)), SUM(ISNULL(c.Nadg50, 0))"
                              " FROM kdtKalendarzIndywidualny k JOIN tblPracownicy o ON o.UID = k.UID_tblPracownicy"
                              " LEFT JOIN kdtCzasPracy c ON c.UID_tblPracownicy = k.UID_tblPracownicy AND c.Data = k.Data"
                              " WHERE o.JK = 1 AND k.Data BETWEEN '2025-03-01' AND '2025-03-31' GROUP BY o.NrEto");
        // The work certificates: the days of the year of leaving and of the whole
        // employment, summed here from the absences of the calendars and the lists.
        const QString certificateDays = QStringLiteral(
            "SELECT SUM(CASE WHEN YEAR(a.DataOd) = YEAR(s.DataDo) AND t.PodlegaWymiarowaniu IN (3, 4) THEN a.DniRob ELSE 0 END),"
            " SUM(CASE WHEN YEAR(a.DataOd) = YEAR(s.DataDo) AND t.PodlegaWymiarowaniu = 2 THEN a.DniRob ELSE 0 END),"
            " SUM(CASE WHEN YEAR(a.DataOd) = YEAR(s.DataDo) AND t.KodZUS IN ('331', '332', '313', '314', '350') THEN a.DniKal ELSE 0 END),"
            " CASE WHEN SUM(CASE WHEN YEAR(a.DataOd) = YEAR(s.DataDo) AND t.KodZUS IN ('331', '332') THEN a.DniKal ELSE 0 END) > %2 THEN %2"
            " ELSE SUM(CASE WHEN YEAR(a.DataOd) = YEAR(s.DataDo) AND t.KodZUS IN ('331', '332') THEN a.DniKal ELSE 0 END) END,"
            " SUM(CASE WHEN t.KodZUS = '121' THEN a.DniKal ELSE 0 END), SUM(CASE WHEN t.KodZUS = '111' THEN a.DniKal ELSE 0 END)"
            " FROM kdtStanowiska s JOIN (SELECT UID_tblPracownicy, TypAbsencji, DataOd, DniKal, DniRob FROM kdtAbsencjeWypl"
            " UNION ALL SELECT c.UID_tblPracownicy, c.TypAbsencji, c.DataOd, DATEDIFF(day, c.DataOd, c.DataDo) + 1,"
            " (SELECT COUNT(*) FROM kdsKalendarz k WHERE k.TypDnia = 'R' AND k.Data BETWEEN c.DataOd AND c.DataDo) FROM kdtAbsencje c) a"
            " ON a.UID_tblPracownicy = s.UID_tblPracownicy AND a.DataOd BETWEEN s.DataOd AND s.DataDo"
            " JOIN kdsTypyAbsencji t ON t.Symbol = a.TypAbsencji WHERE s.UID = '%1'");
        // The fields match the six sums by position. The first four count only absences of the
        // year the position ended: leave days, days of kind 2, sickness calendar days, and
        // employer's sickness days capped at %2. The last two, unpaid leave (121) and childcare
        // (111), cover the whole employment. With a cap of 14, 20 sickness days give 14 and 10
        // give 10.
        const QStringList certificateFields = {"UrlopDni", "Art188Dni", "ChorobaDni", "Art92Dni", "UrlopBezplDni", "UrlopWychDni"};
        QTest::newRow("work certificate, employer's sickness pay up to 14 days")
            << "qSwiadectwo"
            << ParamValues{{QStringLiteral("@UID"), Clerk}, {QStringLiteral("@UIDs"), ClerkPosition}, {QStringLiteral("@ChP"), 14}}
            << certificateFields << certificateDays.arg(ClerkPosition).arg(14);
        // Without @UID, the certificate is checked against the position alone, with a cap of 33
        // days.
        QTest::newRow("work certificate of the position alone")
            << "qSwiadectwo" << ParamValues{{QStringLiteral("@UIDs"), WarehousemanPosition}, {QStringLiteral("@ChP"), 33}}
            << certificateFields << certificateDays.arg(WarehousemanPosition).arg(33);
        QTest::newRow("newer work certificate")
            << "qSW" << ParamValues{{QStringLiteral("@UID"), Clerk}, {QStringLiteral("@UIDs"), ClerkPosition}, {QStringLiteral("@ChP"), 33}}
            << certificateFields << certificateDays.arg(ClerkPosition).arg(33);
        // The clerk left in 2018, so the expected rows are that year's paid absences with the
        // incapacity codes.
        QTest::newRow("work certificate, incapacity of the year of leaving")
            << "qSwiadectwoAbs" << ParamValues{{QStringLiteral("@UID"), Clerk}, {QStringLiteral("@UIDs"), ClerkPosition}}
            << QStringList{"TypAbsencji", "DniK", "DniR"}
            << QStringLiteral("SELECT a.TypAbsencji, a.DniKal, a.DniRob FROM kdtAbsencjeWypl a JOIN kdsTypyAbsencji t ON t.Symbol = a.TypAbsencji"
                              " WHERE a.UID_tblPracownicy = '%1' AND YEAR(a.DataOd) = 2018"
                              " AND t.KodZUS IN ('331', '332', '313', '314', '350')").arg(Clerk);
        // @Podzial 1 is checked against every employment position of the painter in force on the
        // day the joiner's position starts.
        QTest::newRow("employment contract, the post split between positions")
            << "qUmowaS"
            << ParamValues{{QStringLiteral("@JK"), 1}, {QStringLiteral("@UID"), Painter}, {QStringLiteral("@UIDs"), PainterJoinerPosition},
                           {QStringLiteral("@Podzial"), 1}}
            << QStringList{"Nr", "Stawka"}
            << QStringLiteral("SELECT q.Nr, q.Stawka FROM kdtStanowiska c JOIN kdtStanowiska q ON q.UID_tblPracownicy = c.UID_tblPracownicy"
                              " AND q.Zatrudnienie = 1 AND q.DataOd <= c.DataOd AND (q.DataDo IS NULL OR q.DataDo >= c.DataOd)"
                              " WHERE c.UID = '%1'").arg(PainterJoinerPosition);
        // @Typ 2 is checked against the W allowances whose dates overlap the position's period.
        QTest::newRow("employment contract, the pay allowances")
            << "qUmowaD"
            << ParamValues{{QStringLiteral("@JK"), 1}, {QStringLiteral("@UID"), Painter}, {QStringLiteral("@UIDs"), PainterJoinerPosition},
                           {QStringLiteral("@Typ"), 2}}
            << QStringList{"SkladnikPlac", "Kwota"}
            << QStringLiteral("SELECT d.SkladnikPlac, d.Kwota FROM kdtDodatki d JOIN kdtStanowiska s ON s.UID = '%2'"
                              " WHERE d.UID_tblPracownicy = '%1' AND LEFT(d.SkladnikPlac, 1) = 'W'"
                              " AND (s.DataDo IS NULL OR d.DataOd <= s.DataDo) AND (d.DataDo IS NULL OR d.DataDo >= s.DataOd)")
                   .arg(Painter, PainterJoinerPosition);
        QTest::newRow("person sheet, the positions of the unit")
            << "qOsobaStanowiska" << ParamValues{{QStringLiteral("@JK"), 1}} << QStringList{"NrEto", "Nr", "Stawka"}
            << QStringLiteral("SELECT o.NrEto, s.Nr, ISNULL(s.Stawka, 0) FROM kdtStanowiska s JOIN tblPracownicy o ON o.UID = s.UID_tblPracownicy"
                              " WHERE o.JK = 1");
        QTest::newRow("person sheet, the allowances")
            << "qOsobaDodatki" << ParamValues{{QStringLiteral("@JK"), 1}, {QStringLiteral("@UID"), Painter}}
            << QStringList{"SkladnikPlac", "Typ", "Kwota"}
            << QStringLiteral("SELECT SkladnikPlac, Typ, Kwota FROM kdtDodatki WHERE UID_tblPracownicy = '%1'").arg(Painter);
    }
    void figuresSumTheDemoRows()
    {
        QFETCH(QString, dataSet);
        QFETCH(ParamValues, values);
        QFETCH(QStringList, fields);
        QFETCH(QString, demoRows);
        // The demo query's columns are read by index, so its select list must follow the order of
        // fields.
        data::DataSet demo(module->SERWER);
        demo.setCommandText(demoRows);
        demo.open();
        QStringList expected;
        for (demo.first(); !demo.eof(); demo.next()) {
            QStringList row;
            for (int i = 0; i < fields.size(); ++i)
                row << comparable(demo.field(i).asString());
            expected << row.join(u'|');
        }
        expected.sort();
        // Without this check, a demo query that matches nothing would let an empty data set pass.
        QVERIFY(!expected.isEmpty());
        QCOMPARE(sortedRows(OpenReportDataSet(dataSet, values), fields), expected);
    }

    // A parameter of a data set changes its rows (the second value may leave none).
    void parametersChangeTheRows_data()
    {
        QTest::addColumn<QString>("dataSet");
        QTest::addColumn<ParamValues>("first");
        QTest::addColumn<ParamValues>("second");
        QTest::addColumn<QStringList>("fields");
        // Binds only the first component, so the rows differ just by the period or by the
        // component being swapped.
        const ParamValues basicPay = {{QStringLiteral("@Skl1"), QStringLiteral("W001")}};
        QTest::newRow("components: the period") << "qWybrSkl" << payPeriod(1, 1) + basicPay << payPeriod(2, 2) + basicPay
                                                << QStringList{"NrEto", "Kwota1"};
        QTest::newRow("components: the component")
            << "qWybrSkl" << payPeriod(1, 12) + basicPay
            << payPeriod(1, 12) + ParamValues{{QStringLiteral("@Skl1"), QStringLiteral("W002")}} << QStringList{"NrEto", "Opis1", "Kwota1"};
        // Lists 1 and 3 of the year give different rows.
        QTest::newRow("lists: the list numbers")
            << "qZestList" << payPeriod(1, 12) + ParamValues{{QStringLiteral("@Listy"), QStringLiteral("1")}}
            << payPeriod(1, 12) + ParamValues{{QStringLiteral("@Listy"), QStringLiteral("3")}} << QStringList{"Lista", "Brutto"};
        QTest::newRow("lists: the unit")
            << "qZestList" << payPeriod(1, 12) + ParamValues{{QStringLiteral("@Jedn"), QStringLiteral("PROD%")}}
            << payPeriod(1, 12) << QStringList{"Lista", "Osob", "Brutto"};
        // The same three months read by list month and by payment month must differ in month or
        // gross.
        QTest::newRow("pay record: accounting or tax months")
            << "qKartWypl" << payPeriod(1, 3) + ParamValues{{QStringLiteral("@Typ"), 0}}
            << payPeriod(1, 3) + ParamValues{{QStringLiteral("@Typ"), 1}} << QStringList{"Miesiac", "Brutto"};
        QTest::newRow("pay record: summed or by persons")
            << "qKartWypl" << payPeriod(1, 1) + ParamValues{{QStringLiteral("@Suma"), 1}}
            << payPeriod(1, 1) + ParamValues{{QStringLiteral("@Suma"), 0}} << QStringList{"NrEto", "Brutto"};
        const ParamValues componentYear = {{QStringLiteral("@JK"), 1}, {QStringLiteral("@Rok"), 2024}, {QStringLiteral("@MM"), 1},
                                           {QStringLiteral("@Rok1"), 2024}, {QStringLiteral("@MM1"), 12}};
        QTest::newRow("components by months: by persons or summed")
            << "qZestPlacO" << componentYear + ParamValues{{QStringLiteral("@Osoby"), 0}}
            << componentYear + ParamValues{{QStringLiteral("@Osoby"), 1}} << QStringList{"NrEto", "Skladnik", "Kwota"};
        QTest::newRow("components by months: accounting or tax months")
            << "qZestPlacO" << componentYear + ParamValues{{QStringLiteral("@Osoby"), 1}, {QStringLiteral("@Typ"), 0}}
            << componentYear + ParamValues{{QStringLiteral("@Osoby"), 1}, {QStringLiteral("@Typ"), 1}}
            << QStringList{"Skladnik", "Rok", "Miesiac", "Kwota"};
        // The first value must leave some persons, and the lower threshold must leave a different
        // set.
        QTest::newRow("paid below: the amount") << "qPonKw" << belowAmount(20000) << belowAmount(5000)
                                                << QStringList{"NrEto", "Brutto"};
        const ParamValues absenceYear = {{QStringLiteral("@JK"), 1}, {QStringLiteral("@Rok"), 2025}};
        // Without @TypAbsencji, every type counts; "UW" narrows the rows to that one type.
        QTest::newRow("absences of the year: the type") << "qWykAbs" << absenceYear
            << absenceYear + ParamValues{{QStringLiteral("@TypAbsencji"), QStringLiteral("UW")}}
            << QStringList{"NrEto", "TypAbsencji", "Razem"};
        QTest::newRow("detailed payroll list: the list") << "qListaSzczD" << payrollList(JanuaryPay) << payrollList(FebruaryPay)
                                                         << QStringList{"NrEto", "Brutto"};
        const ParamValues summedYear = {{QStringLiteral("@JK"), 1}, {QStringLiteral("@RokOd"), 2024}, {QStringLiteral("@MiesOd"), 1},
                                        {QStringLiteral("@RokDo"), 2024}, {QStringLiteral("@MiesDo"), 12}};
        QTest::newRow("components summed: employees or the others")
            << "qZestPlacS" << summedYear + ParamValues{{QStringLiteral("@Osoby"), 1}}
            << summedYear + ParamValues{{QStringLiteral("@Osoby"), 2}} << QStringList{"Skladnik", "Kwota"};
        QTest::newRow("components summed: by cost centres") << "qZestPlacS" << summedYear + ParamValues{{QStringLiteral("@TakSta"), 1}}
                                                            << summedYear << QStringList{"Komorka", "Skladnik", "Kwota"};
        QTest::newRow("insured person's report: the year")
            << "qZusM" << ParamValues{{QStringLiteral("@JK"), 1}, {QStringLiteral("@Rok"), 2024}}
            << ParamValues{{QStringLiteral("@JK"), 1}, {QStringLiteral("@Rok"), 2025}} << QStringList{"NrEto", "Rodzaj", "Miesiac"};
        QTest::newRow("insured person's report: contributions or absences")
            << "qZusM" << ParamValues{{QStringLiteral("@JK"), 1}, {QStringLiteral("@Rok"), 2025}, {QStringLiteral("@Typ"), 2}}
            << ParamValues{{QStringLiteral("@JK"), 1}, {QStringLiteral("@Rok"), 2025}, {QStringLiteral("@Typ"), 1}}
            << QStringList{"NrEto", "Rodzaj", "Miesiac"};
        const QDateTime endOfJune(QDate(2024, 6, 30), QTime());
        const ParamValues payDay = {{QStringLiteral("@JK"), 1}, {QStringLiteral("@Dzien"), endOfJune}};
        // @UIDp narrows the slips to one paid person's position on the list.
        QTest::newRow("pay slips: one position of the list")
            << "qPaski" << payrollList(JanuaryPay)
            << payrollList(JanuaryPay) + ParamValues{{QStringLiteral("@UIDp"), paidPerson()}} << QStringList{"Osoba", "Skladnik"};
        QTest::newRow("pay slips: hours of the month") << "qPaski" << payrollList(JanuaryPay)
            << payrollList(JanuaryPay) + ParamValues{{QStringLiteral("@Czas"), 1}} << QStringList{"Osoba", "CzasPracy"};
        QTest::newRow("nominal pay: the hours of the month")
            << "qZestWynNom" << payDay + ParamValues{{QStringLiteral("@Godz"), 168}}
            << payDay + ParamValues{{QStringLiteral("@Godz"), 160}} << QStringList{"Osoba", "Miesiecznie", "Godzinowo"};
        QTest::newRow("pay statement: seniority counted or not")
            << "qZestWynagr" << payDay + ParamValues{{QStringLiteral("@S"), 0}}
            << payDay + ParamValues{{QStringLiteral("@S"), 2}} << QStringList{"Osoba", "StazLat"};
        QTest::newRow("pay statement: average of components")
            << "qZestWynagr"
            << payDay + ParamValues{{QStringLiteral("@Skl"), QStringLiteral("W001")}, {QStringLiteral("@Rod"), 2024},
                                    {QStringLiteral("@Mod"), 1}, {QStringLiteral("@Rdo"), 2024}, {QStringLiteral("@Mdo"), 6}}
            << payDay << QStringList{"Osoba", "Srednia"};
        const ParamValues march = {{QStringLiteral("@JK"), 1}, {QStringLiteral("@Rok"), 2025}, {QStringLiteral("@Mies"), 3}};
        // Three persons a page and two a page put the same persons on different page numbers.
        QTest::newRow("attendance by pages: persons to a page")
            << "qListaObecn3" << march + ParamValues{{QStringLiteral("@Ile"), 3}}
            << march + ParamValues{{QStringLiteral("@Ile"), 2}} << QStringList{"Osoba", "Strona", "Dzien"};
        QTest::newRow("shortened attendance: the month")
            << "qListaObecnW" << march << ParamValues{{QStringLiteral("@JK"), 1}, {QStringLiteral("@Rok"), 2025}, {QStringLiteral("@Mies"), 4}}
            << QStringList{"Osoba", "Dzien", "x"};
        // @IleX 2 changes the x marks of the days compared with the list without it.
        QTest::newRow("empty time list: days marked") << "qListaObecnCz" << march + ParamValues{{QStringLiteral("@IleX"), 2}}
            << march << QStringList{"Osoba", "Dzien", "x"};
        const ParamValues halfYear = {{QStringLiteral("@JK"), 1}, {QStringLiteral("@DataOd"), QDateTime(QDate(2025, 1, 1), QTime())},
                                      {QStringLiteral("@DataDo"), QDateTime(QDate(2025, 6, 30), QTime())}};
        // @Typ 3 keeps only those above the year's limit, so the second set may be empty.
        QTest::newRow("overtime: every person or those above the year's limit")
            << "qPrzekrNadg" << halfYear << halfYear + ParamValues{{QStringLiteral("@Typ"), 3}} << QStringList{"Osoba", "NadgOkres"};
        QTest::newRow("sickness benefit base: the person")
            << "qPodstChor" << ParamValues{{QStringLiteral("@UID"), sickPerson()}} << ParamValues{{QStringLiteral("@UID"), paidPerson()}}
            << QStringList{"Osoba", "Rok", "Miesiac", "Podstawa"};
        // MIN and MAX give two persons with leave, whose leave cards differ.
        QTest::newRow("leave card: the person") << "qKartaUrl" << ParamValues{{QStringLiteral("@UID"), personOnLeave("MIN")}}
            << ParamValues{{QStringLiteral("@UID"), personOnLeave("MAX")}} << QStringList{"Osoba", "DataOd", "Wykorzystane"};
        const ParamValues certificate = {{QStringLiteral("@JK"), 1}, {QStringLiteral("@UID"), paidPerson()},
                                         {QStringLiteral("@RokOd"), 2024}, {QStringLiteral("@MiesOd"), 1},
                                         {QStringLiteral("@RokDo"), 2024}, {QStringLiteral("@MiesDo"), 3}};
        QTest::newRow("earnings certificate: gross or net") << "qZaswZar" << certificate + ParamValues{{QStringLiteral("@Co"), 2}}
            << certificate + ParamValues{{QStringLiteral("@Co"), 3}} << QStringList{"Brutto", "Netto"};
        QTest::newRow("earnings certificate: tax months") << "qZaswZar1" << certificate + ParamValues{{QStringLiteral("@Jak"), 1}}
            << certificate + ParamValues{{QStringLiteral("@Jak"), 1}, {QStringLiteral("@Typ"), 1}} << QStringList{"Miesiac", "Kwota"};
        // day builds a midnight QDateTime, and with builds a one-entry ParamValues. Together they
        // shorten the remaining rows.
        auto day = [](int year, int month, int dayOfMonth) { return QDateTime(QDate(year, month, dayOfMonth), QTime()); };
        auto with = [](const char* name, const QVariant& value) { return ParamValues{{QString::fromLatin1(name), value}}; };
        const ParamValues unitOne = with("@JK", 1);
        QTest::newRow("bank accounts: employed or dismissed") << "qBankiP" << unitOne + with("@Kto", 1) << unitOne + with("@Kto", 2)
                                                              << QStringList{"Osoba", "KontoBankowe"};
        QTest::newRow("entered by: with or without the dismissed") << "qInfUz" << unitOne << unitOne + with("@Co", 1)
                                                                   << QStringList{"Osoba", "Kto"};
        QTest::newRow("job cards: the day") << "qKartaStanowisk" << unitOne + with("@Dzien", day(2024, 6, 30))
                                            << unitOne + with("@Dzien", day(2025, 10, 15)) << QStringList{"Osoba", "Stawka"};
        const ParamValues year2024 = unitOne + with("@DataOd", day(2024, 1, 1)) + with("@DataDo", day(2024, 12, 31));
        QTest::newRow("awards and penalties: awards or penalties") << "qNK" << year2024 + with("@Typ", 0) << year2024 + with("@Typ", 1)
                                                                   << QStringList{"Osoba", "Nazwa"};
        const ParamValues october = unitOne + with("@Rok", 2024) + with("@Miesiac", 10);
        QTest::newRow("public works list: the payroll list") << "qPraceSL" << october + with("@Numer", 3) << october + with("@Numer", 1)
                                                             << QStringList{"Osoba", "Brutto"};
        QTest::newRow("public works refund: the month") << "qPraceSR" << october
                                                        << unitOne + with("@Rok", 2024) + with("@Miesiac", 9) << QStringList{"Brutto"};
        QTest::newRow("public works certificates: the payroll list") << "qPraceSZ" << october + with("@Numer", 3)
                                                                     << october + with("@Numer", 1) << QStringList{"Osoba", "Brutto"};
        // This person is the public works worker whose October and November certificates differ.
        const ParamValues worker = unitOne + with("@UID", QStringLiteral("{B4E3A22C-FC56-54CC-8BE7-A8E1BADDB543}"));
        QTest::newRow("public works certificate: the period")
            << "qPraceSZ1" << worker + with("@DataOd", day(2024, 10, 1)) + with("@DataDo", day(2024, 10, 31))
            << worker + with("@DataOd", day(2024, 11, 1)) + with("@DataDo", day(2024, 11, 30)) << QStringList{"Nazwa", "Godziny"};
        const ParamValues march2025 = unitOne + with("@DataOd", day(2025, 3, 1)) + with("@DataDo", day(2025, 3, 31));
        QTest::newRow("work time: by days or summed") << "qCzasP" << march2025 << march2025 + with("@Typ", 1)
                                                      << QStringList{"Osoba", "Data", "Pracy"};
        QTest::newRow("individual calendars: the period") << "qZestKalInd" << march2025
                                                          << unitOne + with("@DataOd", day(2025, 4, 1)) + with("@DataDo", day(2025, 4, 30))
                                                          << QStringList{"Osoba", "Data", "KodDnia"};
        QTest::newRow("group pay change: with the allowances") << "qUmowaSS" << unitOne + with("@Data", day(2025, 10, 1)) + with("@Dodatki", 1)
                                                               << unitOne + with("@Data", day(2025, 10, 1)) << QStringList{"Osoba", "Dodatki"};
        QTest::newRow("group pay change: the day") << "qUmowaSS" << unitOne + with("@Data", day(2025, 10, 1))
                                                   << unitOne + with("@Data", day(2025, 1, 1)) << QStringList{"Osoba", "Stawka", "StawkaPoprz"};
        // Unit 2 for one week of June 2025. @Typ 1 leaves out the days with no reading.
        const ParamValues readings = with("@JK", 2) + with("@DataOd", day(2025, 6, 1)) + with("@DataDo", day(2025, 6, 8));
        QTest::newRow("time cards: every day or the days read") << "qRcpKartyCzas" << readings << readings + with("@Typ", 1)
                                                                << QStringList{"NrPrzepustki", "Data", "Czas"};
        // The anniversaries are sent as one comma-separated text of years.
        const ParamValues anniversaries = unitOne + with("@Rok", 2025) + with("@Lata", QStringLiteral("5,10,15,18,20,21,25,28,30"));
        QTest::newRow("seniority anniversaries: at the employer or in total") << "qStazPrR" << anniversaries + with("@Typ", 1)
            << anniversaries + with("@Typ", 0) << QStringList{"Osoba", "Lata", "DataRocznicy"};
        const ParamValues ages = unitOne + with("@DataOd", day(2024, 1, 1)) + with("@DataDo", day(2026, 12, 31));
        QTest::newRow("ages reached: the age") << "qWiekOkr" << ages + with("@Wiek", 50) << ages + with("@Wiek", 40)
                                               << QStringList{"Osoba", "DataWieku"};
        const ParamValues onTuesday = unitOne + with("@Dzien", day(2025, 6, 3));
        QTest::newRow("education: with the entitlements") << "qWyksztalcenie" << onTuesday + with("@Uprawnienia", 1) << onTuesday
                                                          << QStringList{"Osoba", "Typ", "Nazwa"};
        const ParamValues fourYears = unitOne + with("@DataOd", day(2022, 1, 1)) + with("@DataDo", day(2025, 12, 31));
        // The painter's part-time post of a joiner, taken on in March 2021 beside his
        // painter's post, is an engagement that continues an employment.
        const ParamValues fromPaintersSecondPost = unitOne + with("@DataOd", day(2021, 1, 1)) + with("@DataDo", day(2025, 12, 31));
        // With @ZatrPierwsze 1, only the first employment counts, so the painter's second post,
        // taken on in 2021, drops out.
        QTest::newRow("taken on: every employment or the first")
            << "qZatr" << fromPaintersSecondPost << fromPaintersSecondPost + with("@ZatrPierwsze", 1)
            << QStringList{"Osoba", "DataZatrudnienia"};
        QTest::newRow("rate changes: from the day") << "qZestZmianaStawek" << unitOne + with("@DataOd", day(2025, 1, 1))
                                                    << unitOne + with("@DataOd", day(2025, 6, 1)) << QStringList{"Osoba", "Stawka"};
        // Binds a unit and a person, and the rows below add a position identifier to that.
        auto person = [&](int unit, const QString& uid) { return with("@JK", unit) + with("@UID", uid); };
        const ParamValues joiner = person(1, Painter) + with("@UIDs", PainterJoinerPosition);
        QTest::newRow("employment contract: the post split or not") << "qUmowaS" << joiner + with("@Podzial", 1) << joiner
                                                                   << QStringList{"Nr", "Stanowisko"};
        QTest::newRow("employment contract: the position") << "qUmowaS" << person(1, Representative) + with("@UIDs", RepresentativeFirstContract)
            << person(1, Representative) + with("@UIDs", RepresentativeRenewal) << QStringList{"DataOd", "Stawka"};
        const ParamValues renewal = person(1, Representative) + with("@UIDs", RepresentativeRenewal);
        QTest::newRow("change of post: the post and rate before") << "qUmowaS" << renewal + with("@Typ", 1) << renewal + with("@Typ", 0)
                                                                  << QStringList{"StanowiskoPoprz", "StawkaPoprz"};
        // The place of work is typed text and comes back in MiejscePracy as sent.
        QTest::newRow("employment contract: the place of work")
            << "qUmowaS" << renewal + with("@MiejscePracy", QStringLiteral("Kraków, ul. Półłanki 64"))
            << renewal + with("@MiejscePracy", QStringLiteral("teren województwa małopolskiego")) << QStringList{"MiejscePracy"};
        QTest::newRow("contract allowances: pay or other payments") << "qUmowaD" << joiner + with("@Typ", 2) << joiner + with("@Typ", 3)
                                                                    << QStringList{"SkladnikPlac", "KwotaMies"};
        QTest::newRow("employment information: the settlement period")
            << "qInfZatr" << renewal + with("@OkrRozl", QStringLiteral("1 miesiąc")) << renewal + with("@OkrRozl", QStringLiteral("4 miesiące"))
            << QStringList{"OkresRozliczeniowy", "Stawka", "NormaDobowa"};
        QTest::newRow("notice: the day of notice") << "qWypowiedzenie" << joiner + with("@TerminWyp", day(2024, 5, 15))
                                                   << joiner + with("@TerminWyp", day(2024, 6, 15)) << QStringList{"DataRozwiazania"};
        QTest::newRow("notice of new terms: the new terms")
            << "qWypowiedzenieWar" << joiner + with("@TerminWyp", day(2024, 5, 15)) + with("@WarNowe", QStringLiteral("3/4 etatu"))
            << joiner + with("@TerminWyp", day(2024, 5, 15)) + with("@WarNowe", QStringLiteral("pełny etat"))
            << QStringList{"WarunkiNowe", "OkresUstawowy"};
        const ParamValues clerk = with("@UID", Clerk) + with("@UIDs", ClerkPosition);
        // A cap of 10 instead of 14 must change the employer's sickness days of the clerk.
        QTest::newRow("work certificate: the employer's sickness days") << "qSwiadectwo" << clerk + with("@ChP", 14)
                                                                        << clerk + with("@ChP", 10) << QStringList{"Art92Dni"};
        QTest::newRow("work certificate: the leave type") << "qSwiadectwo" << clerk << clerk + with("@UrZ", QStringLiteral("UŻ"))
                                                          << QStringList{"UrlopDni", "UrlopGodz"};
        QTest::newRow("work certificate: from the first day of employment") << "qSwiadectwo" << clerk
            << clerk + with("@DataZa", day(2017, 9, 1)) << QStringList{"DataOd", "UrlopWychDni"};
        // The typed text of @DniZW comes back in DniZW, whether a number or "-nie-".
        QTest::newRow("work certificate: the typed texts") << "qSwiadectwo" << clerk + with("@DniZW", QStringLiteral("2"))
            << clerk + with("@DniZW", QStringLiteral("-nie-")) << QStringList{"DniZW"};
        const ParamValues secondContract = with("@UID", Operator) + with("@UIDs", OperatorSecondContract);
        // @TylkoOst 1 keeps only the last post of the operator's second contract.
        QTest::newRow("certificate posts: every one or the last") << "qSwiadectwoSta" << secondContract + with("@DataZa", day(2022, 8, 1))
            << secondContract + with("@DataZa", day(2022, 8, 1)) + with("@TylkoOst", 1) << QStringList{"DataOd", "Stanowisko"};
        const ParamValues warehouseman = with("@UID", Warehouseman) + with("@UIDs", WarehousemanPosition);
        // The clerk and the warehouseman both have the absences their certificates print, so
        // swapping the person changes the rows.
        QTest::newRow("certificate unpaid leave: the person") << "qSwiadectwoUrlB" << clerk << warehouseman << QStringList{"Osoba", "Dni"};
        QTest::newRow("certificate childcare leave: the person") << "qSwiadectwoWych" << clerk << warehouseman << QStringList{"Osoba", "Dni"};
        QTest::newRow("certificate incapacity: the person") << "qSwiadectwoAbs" << clerk << warehouseman << QStringList{"Osoba", "DniK"};
        QTest::newRow("person sheet: the person") << "qOsoba" << person(1, Painter) << person(1, Representative)
                                                  << QStringList{"Osoba", "Pesel", "Adres", "DataZatrudnienia"};
        QTest::newRow("person sheet addresses: the person") << "qOsobaAdresy" << with("@UID", Painter) << with("@UID", Clerk)
                                                            << QStringList{"Adres", "Gmina"};
        QTest::newRow("person sheet last position: the person") << "qOsobaOstStanowisko" << person(1, Painter) << person(1, Representative)
                                                                << QStringList{"Stanowisko", "Stawka"};
    }
    // Both opens go through the same data set object. The second open must bind only its own
    // values, and the comparison is made on sorted rows.
    void parametersChangeTheRows()
    {
        QFETCH(QString, dataSet);
        QFETCH(ParamValues, first);
        QFETCH(ParamValues, second);
        QFETCH(QStringList, fields);
        const QStringList firstRows = sortedRows(OpenReportDataSet(dataSet, first), fields);
        const QStringList secondRows = sortedRows(OpenReportDataSet(dataSet, second), fields);
        QVERIFY(!firstRows.isEmpty());
        // Only the first set must be non-empty. The second may be empty, and it still differs.
        QVERIFY(firstRows != secondRows);
    }

    // The notice ends after the statutory period that the seniority at the day of
    // notice gives, or with the fixed-term contract when that comes first.
    void noticeEndsAfterTheStatutoryPeriod_data()
    {
        QTest::addColumn<int>("unit");
        QTest::addColumn<QString>("person");
        QTest::addColumn<QString>("position");
        QTest::addColumn<QDate>("noticeDay");
        QTest::addColumn<QString>("period");
        QTest::addColumn<QDate>("end");
        // Notice on Wednesday 13 March and on Saturday 16 March 2024 both end on 30 March, a
        // Saturday. A period in weeks therefore ends on a Saturday, not fourteen days after the
        // notice.
        QTest::newRow("three months employed, notice on a Wednesday") << 2 << ShopAssistant << ShopAssistantPosition << QDate(2024, 3, 13)
                                                                      << "2 tygodnie" << QDate(2024, 3, 30);
        QTest::newRow("three months employed, notice on a Saturday") << 2 << ShopAssistant << ShopAssistantPosition << QDate(2024, 3, 16)
                                                                     << "2 tygodnie" << QDate(2024, 3, 30);
        // Monthly periods end on the last day of a month. Notice on 3 June with one month ends on
        // 31 July, and notice on 15 May with three months ends on 31 August.
        QTest::newRow("six months employed") << 2 << ShopAssistant << ShopAssistantPosition << QDate(2024, 6, 3) << "1 miesiąc"
                                             << QDate(2024, 7, 31);
        QTest::newRow("a year and a half employed") << 1 << Representative << RepresentativeFirstContract << QDate(2024, 5, 15)
                                                    << "1 miesiąc" << QDate(2024, 6, 30);
        QTest::newRow("five years employed") << 1 << Painter << PainterJoinerPosition << QDate(2024, 5, 15) << "3 miesiące"
                                             << QDate(2024, 8, 31);
        // One month from 10 September 2025 would end on 31 October, but the expected end is 30
        // September. The fixed-term contract's end comes first and wins.
        QTest::newRow("the fixed-term contract ends first") << 1 << Representative << RepresentativeFirstContract << QDate(2025, 9, 10)
                                                            << "1 miesiąc" << QDate(2025, 9, 30);
    }
    void noticeEndsAfterTheStatutoryPeriod()
    {
        QFETCH(int, unit);
        QFETCH(QString, person);
        QFETCH(QString, position);
        QFETCH(QDate, noticeDay);
        QFETCH(QString, period);
        QFETCH(QDate, end);
        // Both notice data sets must give exactly one row, with the same statutory period and end
        // date for the same values.
        for (const char* dataSet : {"qWypowiedzenie", "qWypowiedzenieWar"}) {
            data::DataSet& q = OpenReportDataSet(QString::fromLatin1(dataSet),
                                                 {{QStringLiteral("@JK"), unit}, {QStringLiteral("@UID"), person},
                                                  {QStringLiteral("@UIDs"), position},
                                                  {QStringLiteral("@TerminWyp"), QDateTime(noticeDay, QTime())}});
            QCOMPARE(q.recordCount(), 1);
            QCOMPARE(q.field(QStringLiteral("OkresUstawowy")).asString(), period);
            QCOMPARE(q.field(QStringLiteral("DataRozwiazania")).asDate(), end);
        }
    }

    // The newer certificate leaves its childcare leave and incapacity in the
    // connection's tables, which the report's next data sets read.
    void newerCertificateFillsItsTables()
    {
        // qSW has to be opened first. The data sets after it take no parameters and read what it
        // left in the connection's tables, so reordering these opens changes what they find.
        OpenReportDataSet(QStringLiteral("qSW"), {{QStringLiteral("@UID"), Clerk}, {QStringLiteral("@UIDs"), ClerkPosition}});
        data::DataSet& childcare = OpenReportDataSet(QStringLiteral("qSW_W"), {});
        QCOMPARE(childcare.recordCount(), 1);
        // One childcare period, from 1 September 2016 to 31 August 2017, which is 365 days
        // counting both ends.
        QCOMPARE(childcare.field(QStringLiteral("Wymiar")).asInteger(), 365);
        QCOMPARE(childcare.field(QStringLiteral("Okresy")).asString(), QStringLiteral("01.09.2016 - 31.08.2017"));
        // The days pass through comparable, so the expected figure is written with two decimals.
        QCOMPARE(sortedRows(OpenReportDataSet(QStringLiteral("qSW_A"), {}), {"TypAbsencji", "DniK"}),
                 (QStringList{"Choroba - wynagrodzenie chorobowe|14.00"}));
        QCOMPARE(sortedRows(OpenReportDataSet(QStringLiteral("qSW_O"), {}), {"Wymiar", "Czesci"}), QStringList{"2.00|1.00"});
        // qSW_st1 with @Pierwsza 1 fills what qSW_st2 reads next, in the same way qSW does for the
        // tables above.
        OpenReportDataSet(QStringLiteral("qSW_st1"), {{QStringLiteral("@UID"), Operator}, {QStringLiteral("@UIDs"), OperatorSecondContract},
                                                      {QStringLiteral("@Pierwsza"), 1}});
        // The operator's periods (rises, then a second contract from the day after the
        // first) hold one post without a break: it is named once.
        QCOMPARE(sortedRows(OpenReportDataSet(QStringLiteral("qSW_st2"), {}), {"Stanowisko"}),
                 QStringList{"Operator maszyn CNC"});
    }

    void theCashListKeepsItsDeclaredColumns()
    {
        const DataSetDef& def = DataSetDefOf(QStringLiteral("qListaK"));
        // The cash list keeps exactly 16 declared columns, with Slownie last. Adding or reordering
        // columns fails here.
        QCOMPARE(def.columns.size(), size_t(16));
        QCOMPARE(QString::fromLatin1(def.columns.back().name), QStringLiteral("Slownie"));
        QCOMPARE(QString::fromLatin1(def.columns[14].displayFormat), QStringLiteral("### ### ##0.00;;  "));
    }
};

// Creates the application object and runs the private slots in the order they are declared, which
// the bindings left by earlier slots depend on.
QTEST_MAIN(TestReportDataSets)
#include "tst_report_datasets.moc"
