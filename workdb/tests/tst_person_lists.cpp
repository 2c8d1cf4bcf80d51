// The stand-in procedures of the person lists on the demo server's personnel data:
// each call as the report forms send it, with the rows it must answer.
#include "platform/data/command.h"
#include "platform/data/connection.h"
#include "platform/data/dataset.h"
#include "platform/embedded/embedded_server.h"
#include "workdb/demo_server.h"
#include "workdb/procedures.h"
#include "workdb/tests/demo_login.h"

#include <QtCore/QTemporaryDir>
#include <QtTest/QtTest>

namespace {

// Every day parameter below is Tuesday or a fixed offset from it: five days later is the Sunday of
// the same week, and one to three days either side gives the leave ranges in
// absentForARecordedAbsence.
const QDate Tuesday(2025, 6, 3); // the demo week of time-clock readings is 2 to 6 June 2025
// Person UIDs in their braced text form. They are passed as the UIDp parameter or inserted into
// kdtStanowiska, so they must match rows of the demo data exactly, braces included.
const QString Nowak = QStringLiteral("{FEE2EBFF-C355-5EAF-B48E-81E4FF927996}");
const QString Krawczyk = QStringLiteral("{2F14AED7-BC52-5D46-BA89-E74B268CD18B}");
const QString Wojcik = QStringLiteral("{A938B7BF-4350-5635-905D-FAAFCE885AC8}");

// A field as the report prints it: dates as yyyy-MM-dd, everything else as text.
QString text(const data::Field& field)
{
    // Only a QDateTime value is reformatted. Its time of day is dropped, so readings at any hour
    // of one day print the same date. Every other type, including a QDate, goes through asString.
    const QVariant value = field.value();
    if (value.metaType().id() == QMetaType::QDateTime)
        return value.toDateTime().date().toString(Qt::ISODate);
    // An empty value prints as nothing between the separators in the rows built from it. For
    // example, "K103/14:10/" is a row whose DataWy field has no value.
    return field.asString();
}

} // namespace

// Holds one temporary directory and one logged-in connection that all slots share. initTestCase
// builds the demo server in the directory and logs in before any test runs. Slots that change data
// undo their change before they assert, so later slots still read the unchanged demo data. dir is
// declared before connection, so the connection is destroyed first and the directory is removed
// after it.
class TestPersonLists : public QObject {
    Q_OBJECT

    QTemporaryDir dir;
    // Opened by LogInToDemo in initTestCase. run, value and rows each bind a short-lived command
    // or dataset to it.
    data::Connection connection;

    // Executes a statement and reads no result. Callers check its effect through a later value or
    // rows call.
    void run(const QString& sql)
    {
        data::Command command(&connection);
        command.setCommandText(sql);
        command.execute();
    }
    // Returns the first column of the first row as text, or a null QString when the query returns
    // no rows. absentForARecordedAbsence relies on this to tell that a pass number was found.
    QString value(const QString& sql)
    {
        data::DataSet query(&connection);
        query.setCommandText(sql);
        query.open();
        // Checking isEmpty first avoids reading a field of an empty set. An empty set gives
        // QString(), whose isEmpty() is true.
        return query.isEmpty() ? QString() : query.field(0).asString();
    }

    // The named columns of every row: fields joined by "/", rows by "|".
    QString rows(const QString& procedure, const QVariantMap& params, const QStringList& columns)
    {
        data::DataSet query(&connection);
        query.setProcedure(procedure + QStringLiteral(";1"));
        // QVariantMap keeps its keys sorted, so the parameters are added in alphabetical key
        // order, not in the order a data row writes them. Each key gets an "@" in front, so "JK"
        // is added as "@JK". Binding can therefore go only by name.
        for (auto it = params.begin(); it != params.end(); ++it)
            query.parameters().add(QLatin1Char('@') + it.key()).setValue(it.value());
        query.open();
        QStringList result;
        // Walks every row from the first. A procedure that returns no rows leaves result empty,
        // and the joined string is then "", as several data rows expect.
        for (query.first(); !query.eof(); query.next()) {
            QStringList fields;
            // Columns are read by name in the order of the columns list. The expected strings
            // therefore follow that list, not the order of columns in the result set.
            for (const QString& column : columns)
                fields << text(query.field(column));
            result << fields.join(u'/');
        }
        return result.join(u'|');
    }

private Q_SLOTS:
    // A failed QCOMPARE in initTestCase stops QTest from running any of the test slots, so a demo
    // server that is not reported as Created ends the run here.
    void initTestCase()
    {
        workdb::registerStandInProcedures();
        QCOMPARE(workdb::prepareDemoServer(dir.path(), workdb::demoLogins(), {data::sqlite::PasswordCost::Minimal}),
                 workdb::DemoServerOutcome::Created);
        // Logs in with the first of the demo logins. Rows that test a restricted view pass Uz as a
        // procedure parameter and keep this same login.
        workdb_test::LogInToDemo(connection, dir.path(), workdb::demoLogins().first());
    }

    // Each row gives the procedure, its parameters, the columns to print and the whole expected
    // string that rows must return.
    void answersFromThePersonnelRecords_data()
    {
        QTest::addColumn<QString>("procedure");
        QTest::addColumn<QVariantMap>("params");
        QTest::addColumn<QStringList>("columns");
        QTest::addColumn<QString>("expected");

        // Shared bases for many rows: JK 1 or JK 2, with Dzien set to Tuesday.
        const QVariantMap tuesday1{{"JK", 1}, {"Dzien", Tuesday}};
        const QVariantMap tuesday2{{"JK", 2}, {"Dzien", Tuesday}};
        // params is taken by value, so each call changes a copy and leaves the shared bases
        // untouched for later rows. QMap::insert with a map overwrites keys that are present in
        // both maps, so a caller can also replace a base value.
        auto with = [](QVariantMap params, const QVariantMap& more) {
            params.insert(more);
            return params;
        };

        // Osoba prints the name followed by a number in parentheses. WeCzas and WyCzas print as
        // hh:mm.
        QTest::newRow("present: first entry of the day")
            << "plr_RcpObecni" << with(tuesday1, {{"Jedn", "MAG"}}) << QStringList{"Osoba", "WeCzas", "WyCzas"}
            << "Dąbrowski Mateusz (11)/05:51/14:07|Łuczak Katarzyna (17)/05:47/14:14";
        // DataWy is empty for exits on Tuesday itself and holds the next day, as dd-MM-yyyy text,
        // for the two readings that leave after midnight.
        QTest::newRow("present: a night shift leaves the next day")
            << "plr_RcpObecni" << with(tuesday2, {{"Jedn", "PIEK"}}) << QStringList{"NrPrzepustki", "WyCzas", "DataWy"}
            << "K115/06:00/04-06-2025|K103/14:10/|K114/14:10/|K108/06:19/04-06-2025";
        // All five rows carry Tak 1 and only the symbols SKL1 and SKL2. The row title's "told so"
        // refers to the Tak column.
        QTest::newRow("present: a restricted login sees the shops only, and is told so")
            << "plr_RcpObecni" << with(tuesday2, {{"Sort", 1}, {"Uz", "KADRY"}}) << QStringList{"Symbol", "NrPrzepustki", "Tak"}
            << "SKL1/K116/1|SKL1/K110/1|SKL1/K104/1|SKL2/K111/1|SKL2/K105/1";
        // Listy is passed as the typed text "2, 3", space included. Nobody present on Tuesday
        // matches those lists, so the answer is empty.
        QTest::newRow("present: payroll lists")
            << "plr_RcpObecni" << with(tuesday1, {{"Listy", "2, 3"}}) << QStringList{"Osoba"} << "";
        // Four absentees, each with a reason. D124 has none recorded and gets "brak
        // usprawiedliwienia"; the slots at the end change exactly these two cases, D124 and D110.
        QTest::newRow("absent: no entry on a working day, with the absence recorded")
            << "plr_RcpNieobecni" << tuesday1 << QStringList{"NrPrzepustki", "Powod"}
            << "D105/Urlop wypoczynkowy (UW)|D121/Urlop na żądanie (UŻ)|D110/Choroba - wynagrodzenie chorobowe (CH)|"
               "D124/brak usprawiedliwienia";
        // Tuesday plus five days is the Sunday of the demo week, so an empty answer shows that no
        // one is expected that day.
        QTest::newRow("absent: nobody is due at work on a Sunday")
            << "plr_RcpNieobecni" << QVariantMap{{"JK", 1}, {"Dzien", Tuesday.addDays(5)}} << QStringList{"NrPrzepustki"} << "";
        // A day the row names as a public holiday, outside the demo week. The answer is empty as
        // for the Sunday.
        QTest::newRow("absent: nobody is due at work on a public holiday")
            << "plr_RcpNieobecni" << QVariantMap{{"JK", 1}, {"Dzien", QDate(2025, 5, 1)}} << QStringList{"NrPrzepustki"} << "";
        // Sp prints as h:mm and Termin as hh:mm. All three persons have Termin 06:00, with delays
        // from 0:03 to 0:25, so a delay of three minutes is already listed.
        QTest::newRow("late: after the arrival time and the tolerance")
            << "plr_RcpSpoznieni" << tuesday1 << QStringList{"Osoba", "Sp", "Termin"}
            << "Bąk Łukasz (20)/0:03/06:00|Szczęsny Wojciech (16)/0:25/06:00|Zieliński Marek (3)/0:12/06:00";
        // Termin differs per person here, 07:00 for one and 06:00 for the other, so each delay is
        // measured from that person's own time, not from one time for the unit.
        QTest::newRow("late: the person's own arrival time")
            << "plr_RcpSpoznieni" << tuesday2 << QStringList{"Osoba", "Sp", "Termin"}
            << "Maślanka Grzegorz (5)/0:18/07:00|Sękowska Grażyna (14)/0:07/06:00";
        // D999 has only an entry, and D112 also only an entry. D124 has only an exit, so its
        // WeCzas is empty. The range runs from Monday to Friday of the demo week.
        QTest::newRow("faulty: unpaired readings and an unknown card")
            << "plr_RcpKartyB" << QVariantMap{{"JK", 1}, {"DataOd", QDate(2025, 6, 2)}, {"DataDo", QDate(2025, 6, 6)}}
            << QStringList{"NrPrzepustki", "WeCzas", "WyCzas"} << "D999/06:41/|D112/05:49/|D124//14:15";
        // A range of a single day. WeD prints the day of the reading as dd-MM-yyyy text.
        QTest::newRow("faulty: a second exit on one day")
            << "plr_RcpKartyB" << QVariantMap{{"JK", 2}, {"DataOd", QDate(2025, 6, 5)}, {"DataDo", QDate(2025, 6, 5)}}
            << QStringList{"NrPrzepustki", "WeD", "WyCzas"} << "K117/05-06-2025/15:03";
        // NrZe, WeNrZe and WyNrZe print clock numbers. D111's NrZe is 2 while its entry was read
        // on clock 1, so the entry is on another clock than the declared one. D118 declares clock
        // 1 and left on clock 2.
        QTest::newRow("another clock than the declared one")
            << "plr_RcpInnyZegar" << tuesday1 << QStringList{"NrPrzepustki", "NrZe", "WeNrZe", "WyNrZe"}
            << "D111/2/1/2|D118/1/1/2";

        // The contract's dates run through its rate periods and its renewal without
        // a recorded end.
        QTest::newRow("positions: contract type, position name and sex")
            << "plr_ZestTypUmowy" << with(tuesday1, {{"TypUmowy", "UO"}, {"Stanowisko", "O%"}, {"Plec", 2}})
            << QStringList{"Osoba", "DataOd", "DataDo", "NazwaT"}
            << "Szczęsny Wojciech (16)/2022-08-01/2026-08-31/Umowa o pracę na czas określony";
        // One person with two positions in the unit gives two rows, one per position, in this
        // order.
        QTest::newRow("positions: two positions of one person")
            << "plr_ZestTypUmowy" << with(tuesday2, {{"Jedn", "SKL1"}, {"Plec", 1}}) << QStringList{"Osoba", "Stanowisko"}
            << "Ściegienna Jadwiga (4)/Sprzedawca|Ściegienna Jadwiga (4)/Pracownik gospodarczy";

        // Every row has Lp1 1, followed by a years/months/days triple for the employer and one for
        // the total, as the row title names them. For example, "1/10/5/3/23/10/8" is 10 years 5
        // months 3 days and 23 years 10 months 8 days.
        QTest::newRow("seniority: at the employer and in total with schooling")
            << "plr_StazPracy" << with(tuesday1, {{"Jedn", "ADM"}, {"Osoby", 1}})
            << QStringList{"Lp1", "StazAL", "StazAM", "StazAD", "StazL", "StazM", "StazD"}
            << "1/10/5/3/23/10/8|1/17/3/3/27/6/25|1/9/6/3/21/10/4|1/8/1/3/17/6/18|1/14/3/3/23/4/1|1/7/1/3/18/6/23";
        // JSt 1 selects seniority at the employer. Lod 15 with Ldo 16 and Mdo 6 bound it from 15
        // years to 16 years 6 months.
        QTest::newRow("seniority: at the employer from 15 years to 16 years 6 months")
            << "plr_StazPracy" << with(tuesday1, {{"JSt", 1}, {"Lod", 15}, {"Ldo", 16}, {"Mdo", 6}})
            << QStringList{"Osoba"} << "Dąbrowski Mateusz (11)|Żmuda Grzegorz (15)";
        // JSt 2 switches to the total with schooling. DataZatrudnienia prints as an ISO date
        // because the field is a QDateTime.
        QTest::newRow("seniority: 20 years in total with schooling")
            << "plr_StazPracy" << with(tuesday1, {{"Jedn", "ADM"}, {"JSt", 2}, {"Lod", 20}})
            << QStringList{"Osoba", "DataZatrudnienia"}
            << "Ćwik Beata Grażyna (19)/2015-01-01|Jędrzejczak Żaneta (7)/2008-03-01|Kowalczyk Agnieszka (2)/2015-12-01|"
               "Pietrzak Marek (13)/2011-03-01";
        // The same 20-year bound as the previous row, but BezWykszt 1 leaves the schooling out,
        // and then no one reaches it.
        QTest::newRow("seniority: 20 years in total without schooling")
            << "plr_StazPracy" << with(tuesday1, {{"JSt", 2}, {"Lod", 20}, {"BezWykszt", 1}}) << QStringList{"Osoba"} << "";

        // Age brackets P1 to P3 at 30, 40 and 50, shared by the four age rows that follow.
        const QVariantMap ages = with(tuesday1, {{"Jedn", "ADM"}, {"Osoby", 1}, {"P1", 30}, {"P2", 40}, {"P3", 50}});
        // Each RMD field holds its own years/months/days text, so a person row has more "/" than
        // there are columns. "1//39/3/0///" reads as Lp1 1, RMD1 empty, RMD2 "39/3/0", and RMD3 to
        // RMD5 empty. The Lp1 2 rows carry the counts 1, 3 and 2, which add up to the six persons,
        // and then the averages, printed with a decimal comma.
        QTest::newRow("age: each in its bracket, then the count and the average")
            << "plr_Wiek" << ages << QStringList{"Lp1", "RMD1", "RMD2", "RMD3", "RMD4", "RMD5"}
            << "1//39/3/0///|1////57/11/27/|1///47/2/14//|1////51/0/17/|1///41/10/20//|1///45/2/0//|"
               "2//1/3/2/|2//39,0/44,3/54,0/";
        // With Jak and JakSr set, only the two summary rows come back. Osoba carries their label,
        // and the average prints in RMD2 as years/months/days.
        QTest::newRow("age: summaries only, average as years/months/days")
            << "plr_Wiek" << with(ages, {{"Jak", 1}, {"JakSr", 1}}) << QStringList{"Osoba", "RMD2"}
            << "Liczba osób/1|Średni wiek/39/3/0";
        // Five birth dates and then two empty fields, which are the two summary rows that have no
        // DataUr.
        QTest::newRow("age: 39 to 51 inclusive")
            << "plr_Wiek" << with(ages, {{"OdW", 39}, {"DoW", 51}}) << QStringList{"DataUr"}
            << "1986-03-03|1978-03-20|1974-05-17|1983-07-14|1980-04-03||";
        // JakW 1 drops the two persons aged 39 years 3 months and 51 years 0 months 17 days. A
        // person whose full years equal a bound is excluded even when months or days go past it.
        QTest::newRow("age: 39 to 51 exclusive")
            << "plr_Wiek" << with(ages, {{"OdW", 39}, {"DoW", 51}, {"JakW", 1}}) << QStringList{"DataUr"}
            << "1978-03-20|1983-07-14|1980-04-03||";

        // TypBadania is a comma list that may hold a mask, here "SA*". The answer lists the
        // persons with none of those kinds of examination.
        QTest::newRow("examinations: none of the kinds typed")
            << "plr_BadaniaOkrBez" << QVariantMap{{"JK", 1}, {"TypBadania", "OKR,SA*"}} << QStringList{"Osoba"}
            << "Bąk Łukasz (20)|Ćwik Beata Grażyna (19)|Jędrzejczak Żaneta (7)|Mączyński Przemysław Łukasz (5)|"
               "Szczęsny Wojciech (16)|Wójcik Jarosław Rafał (1)";

        // A two-year range in JK 2, used as it stands and as the base of the next row.
        const QVariantMap ends2{{"JK", 2}, {"DataOd", QDate(2025, 1, 1)}, {"DataDo", QDate(2026, 12, 31)}};
        QTest::newRow("contract ends: a new contract type is an end")
            << "plr_ZestKoncaUmow" << ends2 << QStringList{"Osoba", "DataDo"}
            << "Nawrocka Magdalena (12)/2025-09-30|Rogalski Bartłomiej Jarosław (1)/2025-11-30|"
               "Sękowska Grażyna (14)/2026-06-30|Tokarz Bartłomiej (8)/2026-11-30";
        // With BezT set, periods in one position do not end at a change of contract type, so two
        // of the four ends above remain. Sort 4 orders them.
        QTest::newRow("contract ends: periods in one position run on whatever the type")
            << "plr_ZestKoncaUmow" << QVariantMap(with(ends2, {{"BezT", 1}, {"Sort", 4}})) << QStringList{"Osoba", "DataDo"}
            << "Sękowska Grażyna (14)/2026-06-30|Tokarz Bartłomiej (8)/2026-11-30";
        // BezZw removes the two persons who left within the year, which leaves one of the three
        // listed in the next row.
        QTest::newRow("contract ends: without the persons who have left")
            << "plr_ZestKoncaUmow" << QVariantMap{{"JK", 1}, {"DataOd", QDate(2024, 1, 1)}, {"DataDo", QDate(2024, 12, 31)}, {"BezZw", 1}}
            << QStringList{"Osoba"} << "Nowak Krzysztof (18)";
        QTest::newRow("contract ends: the persons who have left")
            << "plr_ZestKoncaUmow" << QVariantMap{{"JK", 1}, {"DataOd", QDate(2024, 1, 1)}, {"DataDo", QDate(2024, 12, 31)}}
            << QStringList{"Osoba"} << "Górski Łukasz (8)|Nowak Krzysztof (18)|Wróbel Aleksandra Agnieszka (14)";

        // The report always has nine rows, numbered 1 to 9. NN repeats the same summary value on
        // each of them, 1 here.
        QTest::newRow("Z-05: the employees with a degree of disability, on every row for the summary")
            << "pl_Z05" << QVariantMap{{"JK", 1}, {"Data", Tuesday}} << QStringList{"Lp", "NN"}
            << "1/1|2/1|3/1|4/1|5/1|6/1|7/1|8/1|9/1";
        // JK 2 still gives the nine rows, now with NN 0.
        QTest::newRow("Z-05: none in the bakery")
            << "pl_Z05" << QVariantMap{{"JK", 2}, {"Data", Tuesday}} << QStringList{"Lp", "NN"}
            << "1/0|2/0|3/0|4/0|5/0|6/0|7/0|8/0|9/0";

        // PracO and EtatyO repeat the totals over all units on each row. Persons 6+4+3+11 give 24,
        // and full-time equivalents 6+4+3+11,25 give 24,25.
        QTest::newRow("full-time equivalents by unit on one day")
            << "plr_SrednieEtaty" << QVariantMap{{"JK", 1}, {"DataOd", Tuesday}, {"DataDo", Tuesday}}
            << QStringList{"Symbol", "Prac", "Etaty", "PracO", "EtatyO"}
            << "ADM/6/6/24/24,25|HAND/4/4/24/24,25|MAG/3/3/24/24,25|PROD/11/11,25/24/24,25";
        // Uklad 2 groups by position. A position's full-time equivalents can fall below its head
        // count, as PIEK with 3 persons and 2,5.
        QTest::newRow("full-time equivalents by position over half a year")
            << "plr_SrednieEtaty" << QVariantMap{{"JK", 2}, {"DataOd", QDate(2025, 1, 1)}, {"DataDo", QDate(2025, 6, 30)}, {"Uklad", 2}}
            << QStringList{"Symbol", "Prac", "Etaty"} << "CUK/3/3|DYR/2/2|KIER/2/2|PIEK/3/2,5|SPRZ/6/6|SPRZAT/1/0,25";

        // Rows come grouped by Typ 3, then 1, then 2. ProcWzr is the rise over the previous rate:
        // 6336/5808 gives 9,09, 6600/6336 gives 4,17 and 6930/6600 gives 5. The first rate has
        // none. The Typ 2 rows print the reward amount, 990, in Stawka.
        QTest::newRow("data sheet: rates with their rise, rewards paid")
            << "plr_ZestInfPrac" << QVariantMap{{"JK", 1}, {"UIDp", Krawczyk}, {"Nagroda", "W009, W003"}}
            << QStringList{"Typ", "DataOd", "Stawka", "TypStawki", "ProcWzr"}
            << "3/2022-10-01///|3/2023-01-01///|3/2024-01-01///|3/2025-10-01///|1/2022-10-01/5808/miesięczna/|"
               "1/2023-01-01/6336/miesięczna/9,09|1/2024-01-01/6600/miesięczna/4,17|1/2025-10-01/6930/miesięczna/5|"
               "2/2024-04-10/990//|2/2024-07-10/990//|2/2024-10-10/990//|2/2024-12-30/990//";
        // Wiek is the full years on Dzien. A birth date in mid-July gives 45 on Tuesday because
        // the birthday has not yet come, while one in February gives 47.
        QTest::newRow("relatives: one kinship, insured")
            << "plr_WykazDzieci" << QVariantMap{{"JK", 1}, {"Dzien", Tuesday}, {"Pokrew", "ŻO"}, {"Ubezp", 1}}
            << QStringList{"Osoba", "Dziecko", "NazwaPokrew", "DataUrodzenia", "Wiek"}
            << "Śliwa Stanisław (6)/Śliwa Zuzanna/Żona/1979-07-12/45|"
               "Ślusarczyk Przemysław Kacper (23)/Ślusarczyk Anna/Żona/1978-02-21/47";
        // UIDp restricts the list to one person, and DataOd and DataDo bound the relatives' birth
        // dates. Wiek is counted on Tuesday.
        QTest::newRow("relatives: born in a range, of one person")
            << "plr_WykazDzieci"
            << QVariantMap{{"JK", 1}, {"Dzien", Tuesday}, {"UIDp", Wojcik}, {"DataOd", QDate(2010, 1, 1)}, {"DataDo", QDate(2012, 12, 31)}}
            << QStringList{"Dziecko", "NazwaPokrew", "Wiek"} << "Wójcik Filip/Syn/14|Wójcik Piotr/Syn/13";
        // NettoG is Netto spread over Godz hours: 4697,58 / 160 = 29,359875, printed as 29,36.
        QTest::newRow("person list: positions and their pay")
            << "plr_ZestPracown" << with(tuesday1, {{"S", 1}, {"Jedn", "HAND"}, {"Godz", 160}})
            << QStringList{"Osoba", "Stawka", "TypOblN", "DataOd", "Brutto", "Netto", "NettoG", "KosztP"}
            << "Krawczyk Aleksandra Zofia (12)/6600/miesięczna/2024-01-01/6600/4697,58/29,36/8050,68|"
               "Nowak Krzysztof (18)/6600/miesięczna/2025-01-01/6600/4697,58/29,36/8050,68|"
               "Śliwa Stanisław (6)/6600/miesięczna/2024-01-01/6600/4697,58/29,36/8050,68|"
               "Źrebiec Zofia Łucja (24)/6600/miesięczna/2024-01-01/6600/4697,58/29,36/8050,68";
        // StazL, StazM and StazD print the seniority as years, months and days. A person can
        // appear on more than one row.
        QTest::newRow("person list: seniority and sickness days")
            << "plr_ZestPracown" << with(tuesday1, {{"W", 1}, {"Wz", 0}, {"Chor", 1}, {"Jedn", "PROD"}, {"Osoby", 1}})
            << QStringList{"Osoba", "StazL", "StazM", "StazD", "ChorP", "ChorA"}
            << "Bąk Łukasz (20)/24/3/13/0/12|Gałązka Halina (9)/14/3/1/0/0|Grabowska Łucja (27)/8/8/6/0/0|"
               "Kłosowska Elżbieta Monika (22)/10/10/3/0/0|Kołodziej Bożena (4)/8/1/3/0/0|Michalski Kacper (26)/20/4/3/0/0|"
               "Sołtys Michał (21)/23/6/11/0/0|Szczęsny Wojciech (16)/7/10/3/0/0|Świątek Kacper (10)/13/1/3/0/1|"
               "Zieliński Marek (3)/10/9/3/4/5|Zieliński Marek (3)/10/9/3/4/5|Żmuda Grzegorz (15)/18/11/28/0/0";
        // Sort 4 orders by net pay ascending: 4181,6, then 4224,28, then 4283,39. A person with
        // two positions appears once per position.
        QTest::newRow("person list: a person with two positions, by net pay")
            << "plr_ZestPracown" << with(tuesday2, {{"S", 1}, {"Sort", 4}, {"Jedn", "PIEK"}, {"BezPPK", 1}})
            << QStringList{"Osoba", "Stanowisko", "Brutto", "Netto"}
            << "Dudek Jarosław (15)/Cukiernik/5650/4181,6|Tokarz Bartłomiej (8)/Cukiernik/5650/4181,6|"
               "Kaczmarczyk Mateusz (3)/Cukiernik/5650/4181,6|Kaczmarczyk Mateusz (3)/Piekarz/5712/4224,28|"
               "Sękowska Grażyna (14)/Piekarz/5800/4283,39|Wiśniewska Joanna (9)/Piekarz/5800/4283,39";
        // Each of the five periods of the post comes once under Typ 3 and once under Typ 1.
        // DataZatrudnienia stays the same while DataOd follows the periods. The education still in
        // progress prints its expected end date.
        QTest::newRow("data sheet: positions and previous employers, education in progress")
            << "plr_ZestInfPrac" << QVariantMap{{"JK", 1}, {"UIDp", Nowak}} << QStringList{"Typ", "Stanowisko", "WyksztalcenieWT", "DataZWT", "DataOd", "DataZatrudnienia"}
            << "3/Przedstawiciel handlowy/Akademia Górniczo-Hutnicza w Krakowie/2027-06-30/2021-10-01/2021-10-01|"
               "3/Przedstawiciel handlowy/Akademia Górniczo-Hutnicza w Krakowie/2027-06-30/2022-01-01/2021-10-01|"
               "3/Przedstawiciel handlowy/Akademia Górniczo-Hutnicza w Krakowie/2027-06-30/2023-01-01/2021-10-01|"
               "3/Przedstawiciel handlowy/Akademia Górniczo-Hutnicza w Krakowie/2027-06-30/2024-01-01/2021-10-01|"
               "3/Przedstawiciel handlowy/Akademia Górniczo-Hutnicza w Krakowie/2027-06-30/2025-01-01/2021-10-01|"
               "1//Akademia Górniczo-Hutnicza w Krakowie/2027-06-30/2021-10-01/2021-10-01|"
               "1//Akademia Górniczo-Hutnicza w Krakowie/2027-06-30/2022-01-01/2021-10-01|"
               "1//Akademia Górniczo-Hutnicza w Krakowie/2027-06-30/2023-01-01/2021-10-01|"
               "1//Akademia Górniczo-Hutnicza w Krakowie/2027-06-30/2024-01-01/2021-10-01|"
               "1//Akademia Górniczo-Hutnicza w Krakowie/2027-06-30/2025-01-01/2021-10-01";
        // Jedn holds masks passed as typed, with "*" and "?" left as they are. For example, "M?G"
        // matches MAG, the unit of the first present row. Each person's rows follow Typ 3, then 1.
        QTest::newRow("data sheet: units as a list of masks, sent unconverted")
            << "plr_ZestInfPrac" << QVariantMap{{"JK", 1}, {"Jedn", "X*,M?G"}, {"Osoby", 1}} << QStringList{"Osoba", "Typ"}
            << "Dąbrowski Mateusz (11)/3|Dąbrowski Mateusz (11)/3|Dąbrowski Mateusz (11)/3|Dąbrowski Mateusz (11)/3|"
               "Dąbrowski Mateusz (11)/1|Dąbrowski Mateusz (11)/1|Dąbrowski Mateusz (11)/1|Dąbrowski Mateusz (11)/1|"
               "Łuczak Katarzyna (17)/3|Łuczak Katarzyna (17)/3|Łuczak Katarzyna (17)/3|Łuczak Katarzyna (17)/3|"
               "Łuczak Katarzyna (17)/1|Łuczak Katarzyna (17)/1|Łuczak Katarzyna (17)/1|Łuczak Katarzyna (17)/1|"
               "Mączyński Przemysław Łukasz (5)/3|Mączyński Przemysław Łukasz (5)/3|Mączyński Przemysław Łukasz (5)/3|Mączyński Przemysław Łukasz (5)/3|"
               "Mączyński Przemysław Łukasz (5)/1|Mączyński Przemysław Łukasz (5)/1|Mączyński Przemysław Łukasz (5)/1|Mączyński Przemysław Łukasz (5)/1|"
               "Ślusarczyk Przemysław Kacper (23)/3|Ślusarczyk Przemysław Kacper (23)/1|Ślusarczyk Przemysław Kacper (23)/4";

        // The 2024 range, used as the base of the two award-and-penalty rows.
        const QVariantMap year2024{{"JK", 1}, {"DataOd", QDate(2024, 1, 1)}, {"DataDo", QDate(2024, 12, 31)}};
        // Kto 2 selects the dismissed. NrBanku is the eight digits that follow the first two of
        // the account number, with the spaces dropped.
        QTest::newRow("bank accounts: the persons dismissed, with the bank's sort code")
            << "plr_BankiP" << QVariantMap{{"JK", 1}, {"Kto", 2}} << QStringList{"Osoba", "KontoBankowe", "NrBanku"}
            << "Górski Łukasz (8)/47 2490 1044 5974 4571 4142 9709/24901044|"
               "Ślusarczyk Przemysław Kacper (23)/05 1140 2004 4482 6549 8612 7940/11402004|"
               "Wróbel Aleksandra Agnieszka (14)/10 2490 1044 7606 0049 2125 3586/24901044";
        // Osoby 2 gives only the others. Sort 1 puts the rows with an empty Symbol first, and a
        // person without an account prints an empty NrBanku.
        QTest::newRow("bank accounts: a unit, only the others")
            << "plr_BankiP" << QVariantMap{{"JK", 1}, {"Osoby", 2}, {"Sort", 1}} << QStringList{"Symbol", "Osoba", "NrBanku"}
            << "/Olszewski Sławomir Mateusz (30)/10205011|/Urbańczyk Stanisław Bartłomiej (28)/12404722|"
               "/Żak Magdalena Halina (29)/10205011|ADM/D'Amico Paweł (32)/";
        // Kolejnosc 3 orders by DataWprowadzenia, and two entries on the same day keep the order
        // shown. Osoba prints here without a number in parentheses.
        QTest::newRow("entered by: one login, by date of entry")
            << "plr_InfUz" << QVariantMap{{"JK", 1}, {"Uz", "ADMIN"}, {"Kolejnosc", 3}}
            << QStringList{"Osoba", "Kto", "DataWprowadzenia"}
            << "Jędrzejczak Żaneta/ADMIN/2008-02-23|Bąk Łukasz/ADMIN/2008-07-25|"
               "Dąbrowski Mateusz/ADMIN/2008-11-24|Żmuda Grzegorz/ADMIN/2009-08-25|"
               "Pietrzak Marek/ADMIN/2011-02-22|Ślusarczyk Przemysław Kacper/ADMIN/2011-07-25|"
               "Sołtys Michał/ADMIN/2012-03-25|Michalski Kacper/ADMIN/2012-06-24|"
               "Mączyński Przemysław Łukasz/ADMIN/2014-03-25|Ćwik Beata Grażyna/ADMIN/2014-12-25|"
               "Kowalczyk Agnieszka/ADMIN/2015-11-24|Pająk Jarosław/ADMIN/2017-04-24|"
               "Świątek Kacper/ADMIN/2017-04-24|Śliwa Stanisław/ADMIN/2017-08-25|"
               "Grabowska Łucja/ADMIN/2017-11-24";
        // Etat is a fraction printed with its own "/", so "1/1" and "1/4" each take two fields.
        // The second position of one person comes as Nr 2. Dodatki shows the allowances of the
        // first position only.
        QTest::newRow("job cards: two positions and the allowances of the first")
            << "plr_KartyStanowisk" << with(tuesday2, {{"Jedn", "SKL1,X*"}})
            << QStringList{"Osoba", "Nr", "NazwaStanowiska", "Etat", "Stawka", "Dodatki"}
            << "Łabędź Michał/1/Sprzedawca/1/1/4650/0|Pawłowski Łukasz/1/Sprzedawca/1/1/4650/511,5|"
               "Ściegienna Jadwiga/1/Sprzedawca/1/1/4650/0|"
               "Ściegienna Jadwiga/2/Pracownik gospodarczy/1/4/27,7/0";
        // Typ 1 gives the penalties. Rodzaj and Nazwa print as text.
        QTest::newRow("awards and penalties: the penalties of the year")
            << "plr_NK" << with(year2024, {{"Typ", 1}}) << QStringList{"Osoba", "Data", "Rodzaj", "Nazwa"}
            << "Szczęsny Wojciech/2024-05-08/Kara/Upomnienie|Szczęsny Wojciech/2024-10-02/Kara/Nagana";
        // Typ 2 with Symbol NP gives one kind. Sortowanie 2 orders the rows by Data.
        QTest::newRow("awards and penalties: one kind by date")
            << "plr_NK" << with(year2024, {{"Typ", 2}, {"Symbol", "NP"}, {"Sortowanie", 2}}) << QStringList{"Osoba", "Data"}
            << "Świątek Kacper/2024-09-20|Śliwa Stanisław/2024-11-12|Nowak Krzysztof/2024-12-20";
        // Rok and Miesiac as numbers, shared by the four public-works rows.
        const QVariantMap october{{"JK", 1}, {"Rok", 2024}, {"Miesiac", 10}};
        QTest::newRow("public works: the list paid by list 3")
            << "plr_PraceS_lista" << with(october, {{"Numer", 3}}) << QStringList{"Lp", "Osoba", "Godziny", "Brutto", "DoWyplaty"}
            << "1/Olszewski Sławomir Mateusz/32/3100/2177,24|2/Urbańczyk Stanisław Bartłomiej/40/2400/1633,57";
        // List 1 still prints both persons, with Brutto 0, instead of leaving them out.
        QTest::newRow("public works: list 1 paid none of them")
            << "plr_PraceS_lista" << with(october, {{"Numer", 1}}) << QStringList{"Osoba", "Brutto"}
            << "Olszewski Sławomir Mateusz/0|Urbańczyk Stanisław Bartłomiej/0";
        // One row per list, summing its persons. Osob 2 and Godziny 32+40=72, Brutto
        // 3100+2400=5500 and DoWyplaty 2177,24+1633,57=3810,81 all match the two rows of list 3.
        QTest::newRow("public works: the refund of every list")
            << "plr_PraceS_kwR" << october << QStringList{"Numer", "Osob", "Godziny", "Brutto", "SkladkiPracodawcy", "DoWyplaty"}
            << "3/2/72/5500/1126,4/3810,81";
        // Each certificate spans the whole month of the list.
        QTest::newRow("public works: certificates")
            << "plr_PraceS_zasw" << with(october, {{"Numer", 3}}) << QStringList{"Osoba", "DataOd", "DataDo", "Godziny", "Brutto"}
            << "Olszewski Sławomir Mateusz/2024-10-01/2024-10-31/32/3100|"
               "Urbańczyk Stanisław Bartłomiej/2024-10-01/2024-10-31/40/2400";
        // The first period starts at DataOd, not at the start of its month. A later period within
        // the range follows, and Cel is echoed on each row.
        QTest::newRow("public works: one person's certificate")
            << "plr_PraceS_zaswS"
            << QVariantMap{{"JK", 1}, {"UID", "{B4E3A22C-FC56-54CC-8BE7-A8E1BADDB543}"}, {"DataOd", QDate(2024, 10, 15)},
                           {"DataDo", QDate(2024, 12, 31)}, {"Cel", "do urzędu pracy"}}
            << QStringList{"Osoba", "DataOd", "DataDo", "Godziny", "Brutto", "Cel"}
            << "Urbańczyk Stanisław Bartłomiej/2024-10-15/2024-10-31/40/2400/do urzędu pracy|"
               "Urbańczyk Stanisław Bartłomiej/2024-12-02/2024-12-20/24/2400/do urzędu pracy";
        // Uz KADRY keeps the shops' cards. A card without readings prints empty times and Czas as
        // "-  ", a dash and two spaces. Czas is the exit minus the entry: 06:55 to 15:09 is 8:14.
        QTest::newRow("time cards: the shops' readings of a day")
            << "plr_RcpKartyCzas" << QVariantMap{{"JK", 2}, {"DataOd", Tuesday}, {"DataDo", Tuesday}, {"Uz", "KADRY"}}
            << QStringList{"NrPrzepustki", "WeCzas", "WyCzas", "Czas", "Nom", "TypAbsencji"}
            << "K111/06:55/15:09/8:14/8:00/|K117///-  /8:00/|K116/06:52/15:00/8:08/8:00/|"
               "K105/07:18/15:01/7:43/8:00/|K110/06:46/15:16/8:30/8:00/|K104/06:46/15:17/8:31/8:00/";
        // Typ 1 keeps only cards with readings. A shift across midnight still gives its length:
        // 21:47 to 06:00 is 8:13.
        QTest::newRow("time cards: only days with readings, a night shift")
            << "plr_RcpKartyCzas" << QVariantMap{{"JK", 2}, {"DataOd", Tuesday}, {"DataDo", Tuesday}, {"Typ", 1}}
            << QStringList{"NrPrzepustki", "WeCzas", "WyCzas", "Czas"}
            << "K106/05:49/14:15/8:26|K102/07:55/16:11/8:16|K111/06:55/15:09/8:14|K115/21:47/06:00/8:13|"
               "K103/05:57/14:10/8:13|K116/06:52/15:00/8:08|K105/07:18/15:01/7:43|K112/05:48/14:09/8:21|"
               "K110/06:46/15:16/8:30|K101/07:47/16:07/8:20|K114/06:07/14:10/8:03|K104/06:46/15:17/8:31|"
               "K108/21:58/06:19/8:21";
        // Typ 0 counts at the employer. Lata is a comma list of years, and the anniversary date
        // falls in Rok.
        QTest::newRow("seniority anniversaries: at the employer")
            << "plr_StazPracyRok" << QVariantMap{{"JK", 1}, {"Rok", 2025}, {"Lata", "5,10,15,20"}, {"Typ", 0}, {"Sort", 4}}
            << QStringList{"Osoba", "Lata", "DataRocznicy"}
            << "Ćwik Beata Grażyna (19)/10/2025-01-01|Kołodziej Bożena (4)/5/2025-05-01|Łuczak Katarzyna (17)/5/2025-09-01|"
               "Kowalczyk Agnieszka (2)/10/2025-12-01";
        // Lata may carry spaces after the commas. Typ 1 counts the total seniority.
        QTest::newRow("seniority anniversaries: in total")
            << "plr_StazPracyRok" << QVariantMap{{"JK", 1}, {"Rok", 2025}, {"Lata", "18, 21, 28"}, {"Typ", 1}, {"Jedn", "ADM"}}
            << QStringList{"Osoba", "Lata", "DataRocznicy"}
            << "Jędrzejczak Żaneta (7)/28/2025-11-09|Pająk Jarosław (25)/18/2025-11-16";
        // Stawka 6930 replaces StawkaPoprz 6600 on the Data given. Uwagi is echoed as passed, and
        // Dodatki prints 0.
        QTest::newRow("group change of pay: the rise of the day, rates before and after")
            << "plr_UmowaSS" << QVariantMap{{"JK", 1}, {"Data", QDate(2025, 10, 1)}, {"Jedn", "HAND"}, {"Dodatki", 1}, {"Uwagi", "Podwyżka"}}
            << QStringList{"Osoba", "Stanowisko", "Stawka", "StanowiskoPoprz", "StawkaPoprz", "Dodatki", "Uwagi"}
            << "Krawczyk Aleksandra Zofia/Przedstawiciel handlowy/6930/Przedstawiciel handlowy/6600/0/Podwyżka";
        // A new contract type on the day counts as a change even when the rate stays the same,
        // 6600 before and after.
        QTest::newRow("group change of pay: a contract for an indefinite period after a fixed-term one")
            << "plr_UmowaSS" << QVariantMap{{"JK", 1}, {"Data", QDate(2025, 1, 1)}, {"Jedn", "HAND"}}
            << QStringList{"Osoba", "DataOd", "Stawka", "StawkaPoprz"} << "Nowak Krzysztof/2025-01-01/6600/6600";
        // No post in HAND starts a new period on Tuesday, so the answer is empty.
        QTest::newRow("group change of pay: nobody's terms change on the day")
            << "plr_UmowaSS" << QVariantMap{{"JK", 1}, {"Data", Tuesday}, {"Jedn", "HAND"}} << QStringList{"Osoba"} << "";
        // DataWieku is the birth date moved on by Wiek years, for example a birth in January 1976
        // reaches 50 in January 2026. A person is listed when that day falls between DataOd and
        // DataDo.
        QTest::newRow("age reached in a period")
            << "plr_WiekOkr" << QVariantMap{{"JK", 1}, {"Wiek", 50}, {"DataOd", QDate(2024, 1, 1)}, {"DataDo", QDate(2026, 12, 31)}}
            << QStringList{"Osoba", "DataUrodzenia", "DataWieku"}
            << "Olszewski Sławomir Mateusz (30)/1976-01-12/2026-01-12|"
               "Pająk Jarosław (25)/1974-05-17/2024-05-17|Sołtys Michał (21)/1976-05-28/2026-05-28";
        // The mask "?A*" is passed as typed, as in the data-sheet row with masks.
        QTest::newRow("age reached: a unit mask as typed")
            << "plr_WiekOkr"
            << QVariantMap{{"JK", 1}, {"Wiek", 45}, {"DataOd", QDate(2020, 1, 1)}, {"DataDo", QDate(2026, 12, 31)}, {"Jedn", "?A*"}}
            << QStringList{"Osoba", "DataWieku"} << "Śliwa Stanisław (6)/2024-01-22";
        // Typ 1 rows carry a school name and date. The row with Typ 0 leaves both empty. WToku 1
        // marks the education in progress, whose date lies ahead.
        QTest::newRow("education with entitlements")
            << "plr_Wyksztalcenie" << with(tuesday1, {{"Uprawnienia", 1}, {"Jedn", "HAND"}})
            << QStringList{"Osoba", "Poziom", "Typ", "Nazwa", "Data", "WToku"}
            << "Krawczyk Aleksandra Zofia (12)/wyższe/1/Politechnika Krakowska/2017-06-30/0|"
               "Nowak Krzysztof (18)/wyższe/1/Akademia Górniczo-Hutnicza w Krakowie/2027-06-30/1|"
               "Śliwa Stanisław (6)/średnie ogólnokształcące/0///0|"
               "Źrebiec Zofia Łucja (24)/wyższe/1/Akademia Górniczo-Hutnicza w Krakowie/2018-06-30/0";
        // Weekend days are coded W and print "-  " for the norm and the time worked.
        QTest::newRow("work time: a person's days")
            << "plr_ZestCzasuP" << QVariantMap{{"JK", 1}, {"UIDp", Nowak}, {"DataOd", QDate(2025, 3, 3)}, {"DataDo", QDate(2025, 3, 9)}}
            << QStringList{"Data", "KodDnia", "Nom", "Pracy", "N50", "TypAbsencji"}
            << "2025-03-03/R1/8:00/8:00/-  /|2025-03-04/R1/8:00/8:00/-  /|2025-03-05/R1/8:00/8:00/-  /|"
               "2025-03-06/R1/8:00/8:00/-  /|2025-03-07/R1/8:00/8:00/-  /|2025-03-08/W/-  /-  /-  /|"
               "2025-03-09/W/-  /-  /-  /";
        // Typ 1 sums each person's month. N50 is the hours worked beyond the norm: 172:00 - 168:00
        // = 4:00, and 170:00 - 168:00 = 2:00.
        QTest::newRow("work time: summed by persons")
            << "plr_ZestCzasuP"
            << QVariantMap{{"JK", 1}, {"Jedn", "H*"}, {"DataOd", QDate(2025, 3, 1)}, {"DataDo", QDate(2025, 3, 31)}, {"Typ", 1}}
            << QStringList{"Osoba", "Nom", "Pracy", "N50", "N100"}
            << "Krawczyk Aleksandra Zofia (12)/168:00/172:00/4:00/-  |"
               "Nowak Krzysztof (18)/168:00/172:00/4:00/-  |Śliwa Stanisław (6)/168:00/172:00/4:00/-  |"
               "Źrebiec Zofia Łucja (24)/168:00/170:00/2:00/-  ";
        // Sort 3 orders by day first, then by the person's number, 3, 8, 9, 14, 15, within each
        // day.
        QTest::newRow("individual calendars: by day")
            << "plr_ZestKalInd"
            << QVariantMap{{"JK", 2}, {"Jedn", "PIEK"}, {"DataOd", QDate(2025, 6, 1)}, {"DataDo", QDate(2025, 6, 2)}, {"Sort", 3}}
            << QStringList{"Data", "Osoba", "KodDnia", "NazwaDnia", "NumerZmiany", "Nom"}
            << "2025-06-01/Kaczmarczyk Mateusz (3)/W/Dzień wolny od pracy//-  |"
               "2025-06-01/Tokarz Bartłomiej (8)/W/Dzień wolny od pracy//-  |"
               "2025-06-01/Wiśniewska Joanna (9)/W/Dzień wolny od pracy//-  |"
               "2025-06-01/Sękowska Grażyna (14)/W/Dzień wolny od pracy//-  |"
               "2025-06-01/Dudek Jarosław (15)/W/Dzień wolny od pracy//-  |"
               "2025-06-02/Kaczmarczyk Mateusz (3)/RN/Dzień roboczy/3/8:00|"
               "2025-06-02/Tokarz Bartłomiej (8)/RN/Dzień roboczy/3/8:00|"
               "2025-06-02/Wiśniewska Joanna (9)/RN/Dzień roboczy/3/8:00|"
               "2025-06-02/Sękowska Grażyna (14)/RN/Dzień roboczy/3/8:00|"
               "2025-06-02/Dudek Jarosław (15)/RN/Dzień roboczy/3/8:00";
        // Krawczyk's rise and new contract of 2025-10-01, Nowak's contract for an
        // indefinite period of 2025-01-01 and Szczęsny's rise of 2025-09-01 are new
        // periods of their posts, which the group change of pay prints: no engagement.
        QTest::newRow("taken on: every engagement, not a new period of a post")
            << "plr_ZestZatr" << QVariantMap{{"JK", 1}, {"DataOd", QDate(2022, 1, 1)}, {"DataDo", QDate(2025, 12, 31)}}
            << QStringList{"Osoba", "DataZatrudnienia", "TypUmowy"}
            << "Górski Łukasz (8)/2023-06-01/Umowa o pracę na czas nieokreślony|"
               "Krawczyk Aleksandra Zofia (12)/2022-10-01/Umowa o pracę na czas określony|"
               "Szczęsny Wojciech (16)/2022-08-01/Umowa o pracę na czas określony|"
               "Wróbel Aleksandra Agnieszka (14)/2023-01-01/Umowa o pracę na czas nieokreślony";
        // A rise on the day is only a new period of a post, so the day gives no engagement.
        QTest::newRow("taken on: the day of a rise")
            << "plr_ZestZatr" << QVariantMap{{"JK", 1}, {"DataOd", QDate(2025, 10, 1)}, {"DataDo", QDate(2025, 10, 1)}}
            << QStringList{"Osoba"} << "";
        // ZatrPierwsze keeps the first engagement of a continuous employment. Over this range it
        // gives the same four persons as the row before.
        QTest::newRow("taken on: only the first of a continuous employment")
            << "plr_ZestZatr"
            << QVariantMap{{"JK", 1}, {"DataOd", QDate(2022, 1, 1)}, {"DataDo", QDate(2025, 12, 31)}, {"ZatrPierwsze", 1}}
            << QStringList{"Osoba", "DataZatrudnienia"}
            << "Górski Łukasz (8)/2023-06-01|Krawczyk Aleksandra Zofia (12)/2022-10-01|"
               "Szczęsny Wojciech (16)/2022-08-01|Wróbel Aleksandra Agnieszka (14)/2023-01-01";
        // Krawczyk's, Nowak's and Szczęsny's new contracts the day after record no
        // way of termination: they go on, no end.
        QTest::newRow("dismissed: every end of employment with its way recorded")
            << "plr_ZestZwoln" << QVariantMap{{"JK", 1}, {"DataOd", QDate(2024, 1, 1)}, {"DataDo", QDate(2025, 12, 31)}}
            << QStringList{"Osoba", "DataOd", "DataZwolnienia", "SposobZwolnieniaN"}
            << "Górski Łukasz (8)/2023-06-01/2024-05-01/rozwiązanie umowy na mocy porozumienia stron|"
               "Wróbel Aleksandra Agnieszka (14)/2023-01-01/2024-06-30/rozwiązanie umowy za wypowiedzeniem przez pracownika";
        // BezZ leaves out those still employed. The two dismissed persons remain.
        QTest::newRow("dismissed: without those still employed")
            << "plr_ZestZwoln" << QVariantMap{{"JK", 1}, {"DataOd", QDate(2024, 1, 1)}, {"DataDo", QDate(2025, 12, 31)}, {"BezZ", 1}}
            << QStringList{"Osoba", "DataZwolnienia"}
            << "Górski Łukasz (8)/2024-05-01|Wróbel Aleksandra Agnieszka (14)/2024-06-30";
        // ProcZmiany is the change against the previous rate: 6930/6600 and 7140/6800 both give 5,
        // and an unchanged 6600 gives 0.
        QTest::newRow("rate changes from a day")
            << "plr_ZestZmianaStawek" << QVariantMap{{"JK", 1}, {"DataOd", QDate(2025, 1, 1)}}
            << QStringList{"Osoba", "DataOd", "StawkaPoprz", "Stawka", "ProcZmiany"}
            << "Krawczyk Aleksandra Zofia (12)/2025-10-01/6600/6930/5|"
               "Nowak Krzysztof (18)/2025-01-01/6600/6600/0|Szczęsny Wojciech (16)/2025-09-01/6800/7140/5";
    }
    // The whole joined string is compared, so any change of row order, row count or formatting
    // fails the row, and QCOMPARE then prints both strings.
    void answersFromThePersonnelRecords()
    {
        QFETCH(QString, procedure);
        QFETCH(QVariantMap, params);
        QFETCH(QStringList, columns);
        QFETCH(QString, expected);
        QCOMPARE(rows(procedure, params, columns), expected);
    }

    // The change of position for a group prints the positions whose new period
    // starts that day after an earlier one, with the earlier post and rate; a
    // position whose terms stay, and a position's first period, print nothing.
    void groupChangePrintsThePositionsChangedThatDay()
    {
        // The person and one of that person's posts, both in the demo data.
        const QString sliwa = QStringLiteral("{5739A78B-A016-58A5-A95F-B7582FB85B23}");
        const QString sliwasPost = QStringLiteral("{41B708DC-AC41-570B-A292-D2D7D3F6AF2B}");
        // Precondition: the post is open, with a null DataDo. The UPDATE at the end reopens it,
        // and that only restores the demo data if it was open before.
        QCOMPARE(value(QStringLiteral("SELECT count(*) FROM kdtStanowiska WHERE UID = '%1' AND DataDo IS NULL").arg(sliwasPost)),
                 QStringLiteral("1"));
        // On Tuesday Śliwa becomes a driver at 7 000.00 and Nowak takes on a
        // quarter-time second post; Źrebiec's and Krawczyk's terms stay.
        run(QStringLiteral("UPDATE kdtStanowiska SET DataDo = '2025-06-02 00:00:00.000' WHERE UID = '%1'").arg(sliwasPost));
        // A shared column list for the two inserts. Each insert appends its VALUES tuple to it.
        const QString columns = QStringLiteral(
            "INSERT INTO kdtStanowiska (UID, UID_tblPracownicy, Nr, Stanowisko, TypUmowy, Zatrudnienie, LicznikE, MianownikE, DataOd, "
            "RodzajZatrudnienia, SystemPlac, Stawka) VALUES ");
        // A new period for the same person as post 1, from Tuesday on, after the old period was
        // closed on the day before Tuesday. It is a change after an earlier period, so it prints
        // with the earlier post and rate.
        run(columns + QStringLiteral("('{0C1A2B3C-0000-5000-8000-000000000001}', '%1', 1, 'KIER', 'UN', 1, 1, 1, "
                                     "'2025-06-03 00:00:00.000', 'PE', 'M', 7000)").arg(sliwa));
        // A second post, Nr 2, of a quarter time (LicznikE 1, MianownikE 4). It is the post's
        // first period, so it prints nothing.
        run(columns + QStringLiteral("('{0C1A2B3C-0000-5000-8000-000000000002}', '%1', 2, 'SPRZAT', 'UO', 1, 1, 4, "
                                     "'2025-06-03 00:00:00.000', 'PE', 'M', 1200)").arg(Nowak));
        // The answer is read before the clean-up, and the assertion comes last. A failed QCOMPARE
        // returns from the slot, so asserting earlier would leave the inserted rows and the closed
        // post behind for later tests.
        const QString answer = rows("plr_UmowaSS", {{"JK", 1}, {"Data", Tuesday}, {"Jedn", "HAND"}, {"Dodatki", 1}},
                                    {"Osoba", "DataOd", "Stanowisko", "Stawka", "StanowiskoPoprz", "StawkaPoprz"});
        // Both inserted rows share this UID prefix, so one LIKE removes them.
        run(QStringLiteral("DELETE FROM kdtStanowiska WHERE UID LIKE '{0C1A2B3C-0000-5000-8000-%'"));
        run(QStringLiteral("UPDATE kdtStanowiska SET DataDo = NULL WHERE UID = '%1'").arg(sliwasPost));
        // Exactly one row. The terms that stay, and the first period of the second post, add
        // nothing.
        QCOMPARE(answer, QStringLiteral("Śliwa Stanisław/2025-06-03/Kierowca/7000/Przedstawiciel handlowy/6600"));
    }

    // An absence entered in the records (kdtAbsencje) is the reason of being away,
    // whether or not a list has paid it; a record goes before a list's absence.
    void absentForARecordedAbsence_data()
    {
        // The type of absence written into kdtAbsencje for D124.
        QTest::addColumn<QString>("recordedType");
        QTest::addColumn<QDate>("from");
        QTest::addColumn<QDate>("to");
        QTest::addColumn<QString>("reason");
        // Runs from the day before Tuesday to two days after, so Tuesday lies inside the range.
        QTest::newRow("annual leave over the day") << "UW" << Tuesday.addDays(-1) << Tuesday.addDays(2) << "Urlop wypoczynkowy (UW)";
        QTest::newRow("leave on demand of the day alone") << "UŻ" << Tuesday << Tuesday << "Urlop na żądanie (UŻ)";
        // Runs from Saturday to Monday and stops one day short of Tuesday, so D124 stays
        // unexcused.
        QTest::newRow("leave that ended the day before") << "UW" << Tuesday.addDays(-3) << Tuesday.addDays(-1)
                                                         << "brak usprawiedliwienia";
        // Starts on Wednesday, the day after Tuesday, so it does not cover Tuesday either.
        QTest::newRow("leave that starts the day after") << "UW" << Tuesday.addDays(1) << Tuesday.addDays(4)
                                                         << "brak usprawiedliwienia";
    }
    // Follows a fixed order: check the starting state, insert the record, query, delete, and only
    // then assert, so a failure leaves no record behind.
    void absentForARecordedAbsence()
    {
        QFETCH(QString, recordedType);
        QFETCH(QDate, from);
        QFETCH(QDate, to);
        QFETCH(QString, reason);
        const QVariantMap tuesday{{"JK", 1}, {"Dzien", Tuesday}};
        // D124 is away on Tuesday with no absence paid on a list.
        QVERIFY(rows("plr_RcpNieobecni", tuesday, {"NrPrzepustki", "Powod"}).contains("D124/brak usprawiedliwienia"));
        // Finds D124's person through the time-clock cards. An empty result would mean the pass
        // number is missing from the demo data, and the next line stops the test there.
        const QString person = value("SELECT UID_tblPracownicy FROM kdtRcpKarty WHERE NrPrzepustki = 'D124'");
        QVERIFY(!person.isEmpty());
        // The dates are written in ISO form, the same form the DELETE uses to match DataOd.
        run(QStringLiteral("INSERT INTO kdtAbsencje (UID_tblPracownicy, TypAbsencji, DataOd, DataDo) VALUES ('%1', '%2', '%3', '%4')")
                .arg(person, recordedType, from.toString(Qt::ISODate), to.toString(Qt::ISODate)));
        const QString answer = rows("plr_RcpNieobecni", tuesday, {"NrPrzepustki", "Powod"});
        run(QStringLiteral("DELETE FROM kdtAbsencje WHERE UID_tblPracownicy = '%1' AND DataOd = '%2'").arg(person, from.toString(Qt::ISODate)));
        // Only D124's part is checked, so the other absentees do not affect the result. QVERIFY2
        // prints the whole answer on failure.
        QVERIFY2(answer.contains(QStringLiteral("D124/") + reason), qPrintable(answer));
    }

    // D110 already has a paid absence on a list. A record in kdtAbsencje for the same day must set
    // the reason instead.
    void aRecordGoesBeforeTheListsAbsence()
    {
        const QVariantMap tuesday{{"JK", 1}, {"Dzien", Tuesday}};
        // D110 is paid sickness over Tuesday on a list; the records say leave on demand.
        QVERIFY(rows("plr_RcpNieobecni", tuesday, {"NrPrzepustki", "Powod"}).contains("D110/Choroba - wynagrodzenie chorobowe (CH)"));
        const QString person = value("SELECT UID_tblPracownicy FROM kdtRcpKarty WHERE NrPrzepustki = 'D110'");
        // A record of leave on demand for Tuesday alone.
        run(QStringLiteral("INSERT INTO kdtAbsencje (UID_tblPracownicy, TypAbsencji, DataOd, DataDo) VALUES ('%1', 'UŻ', '2025-06-03', '2025-06-03')")
                .arg(person));
        const QString answer = rows("plr_RcpNieobecni", tuesday, {"NrPrzepustki", "Powod"});
        // Removed before the assertion, as in absentForARecordedAbsence, so a failure leaves the
        // records unchanged.
        run(QStringLiteral("DELETE FROM kdtAbsencje WHERE UID_tblPracownicy = '%1' AND DataOd = '2025-06-03'").arg(person));
        QVERIFY2(answer.contains("D110/Urlop na żądanie (UŻ)"), qPrintable(answer));
    }
};

// Creates a QCoreApplication without a GUI and runs the private slots in declaration order,
// initTestCase first. The moc include is needed because the Q_OBJECT class is declared in this
// .cpp file.
QTEST_GUILESS_MAIN(TestPersonLists)
#include "tst_person_lists.moc"
