// The stand-in procedures of the work-time reports on the demo database: the
// rows the report forms read, the filters and the restricted login.
#include "core/tests/demo_server_fixture.h"
#include "platform/data/dataset.h"
#include "reports/tests/procedure_rows.h"

#include <QtTest/QtTest>

namespace {

// Identifiers of demo persons passed as @UIDp. The counts, codes and hours expected below depend
// on the demo rows noted beside each constant, so any change to those rows means changing the
// expectations too.
const QString Zielinski = QStringLiteral("{B566DDFB-DE46-58A9-BAF9-A8273BA8B72D}");   // unit 1, sick 13-19 Jan 2025
const QString Galazka = QStringLiteral("{3D72446E-0D3E-5C72-9A7D-9266E70FB7B9}");     // unit 1, 4 h on childcare day
const QString Zmuda = QStringLiteral("{A5F72B1B-986C-5C60-84A5-B8FE83DA1548}");       // unit 1, absent 12 Feb 2025
const QString Kaczmarczyk = QStringLiteral("{B2AE168E-9E5C-541A-B382-61FE8D01AAD1}"); // unit 2, leave 27 Jan - 7 Feb

// A person appears on several rows, for example 16 per person on the monthly card, so persons are
// counted as distinct UIDx values: 24 persons give 384 rows but a count of 24.
int personCount(data::DataSet& rows)
{
    const QStringList persons = column(rows, QStringLiteral("UIDx"));
    return int(QSet<QString>(persons.cbegin(), persons.cend()).size());
}

// The first row where the field has the value.
bool moveTo(data::DataSet& rows, const QString& field, const QVariant& value)
{
    // The callers wrap this in QVERIFY, so a missing row fails the test at that point instead of
    // letting the field reads that follow run on an unintended row.
    return rows.locate(field, value);
}

// Date parameters are sent as midnight datetimes, so an end date built as a month later minus one
// day is still midnight of that last day.
QDateTime day(int year, int month, int dayOfMonth)
{
    return QDateTime(QDate(year, month, dayOfMonth), QTime(0, 0));
}

} // namespace

// The demo database is opened once in initTestCase and closed in cleanupTestCase, so every test
// runs its procedure against the same shared data and must not depend on test order.
class TestCzasProcedury : public QObject {
    Q_OBJECT
    DemoDatabase demo;

private Q_SLOTS:
    void initTestCase() { demo.open(); }
    void cleanupTestCase() { demo.close(); }

    void monthlyCardOpensWithWeekdaysAndDayTypes()
    {
        auto rows = run(QStringLiteral("plr_CzasMies"),
                        {{"@JK", 1}, {"@Rok", 2025}, {"@Mies", 1}, {"@UIDp", Zielinski}, {"@Uz", QString()}});
        // A single person yields 16 rows for a month. The filter tests rely on the same figure
        // through persons * 16.
        QCOMPARE(rows->recordCount(), 16);
        rows->first();
        QCOMPARE(rows->field(QStringLiteral("Lp")).asInteger(), 1);
        // The first row is the calendar header: dd is the number of days in the month, 31 for
        // January, and x1 to x31 hold the weekday abbreviations.
        QCOMPARE(rows->field(QStringLiteral("dd")).asInteger(), 31);
        // 1 January 2025 is a Wednesday, a holiday; the 4th a Saturday.
        QCOMPARE(rows->field(QStringLiteral("x1")).asString(), QStringLiteral("śr"));
        QCOMPARE(rows->field(QStringLiteral("x4")).asString(), QStringLiteral("so"));
        // 1 January 2025 is a Wednesday, so the 5th is a Sunday.
        QCOMPARE(rows->field(QStringLiteral("x5")).asString(), QStringLiteral("ni"));
        rows->next();
        // The second row holds the day types: S on the holidays of 1 and 6 January, R on a working
        // day, W on Saturday the 4th.
        QCOMPARE(rows->field(QStringLiteral("x1")).asString(), QStringLiteral("S"));
        QCOMPARE(rows->field(QStringLiteral("x2")).asString(), QStringLiteral("R"));
        QCOMPARE(rows->field(QStringLiteral("x4")).asString(), QStringLiteral("W"));
        QCOMPARE(rows->field(QStringLiteral("x6")).asString(), QStringLiteral("S"));
        QCOMPARE(rows->field(QStringLiteral("Osoba")).asString(), QStringLiteral("Zieliński Marek (3)"));
    }

    void monthlyCardShowsTheAbsenceAndItsSums()
    {
        auto rows = run(QStringLiteral("plr_CzasMies"),
                        {{"@JK", 1}, {"@Rok", 2025}, {"@Mies", 1}, {"@UIDp", Zielinski}, {"@Uz", QString()}});
        // The absence line marks the sick days 13 to 19 January with CH and leaves the 20th empty,
        // so the absence does not run past its last day.
        QVERIFY(moveTo(*rows, QStringLiteral("Opis"), QStringLiteral("absencja")));
        QCOMPARE(rows->field(QStringLiteral("x13")).asString(), QStringLiteral("CH"));
        QCOMPARE(rows->field(QStringLiteral("x19")).asString(), QStringLiteral("CH"));
        QVERIFY(rows->field(QStringLiteral("x20")).isNull());
        QVERIFY(moveTo(*rows, QStringLiteral("Opis"), QStringLiteral("czas absencji")));
        // 13 January 2025 is a Monday, so the sick spell covers five working days, 13 to 17, and
        // the weekend of 18 and 19 adds no hours: 5 × 8 h = 40:00.
        QCOMPARE(rows->field(QStringLiteral("xx")).asString(), QStringLiteral("40:00"));
        QVERIFY(moveTo(*rows, QStringLiteral("Opis1"), QStringLiteral("dni robocze:")));
        QCOMPARE(rows->field(QStringLiteral("Typ")).asInteger(), 5);
        // January 2025 has 23 weekdays. Less the holidays of 1 and 6 January that leaves 21
        // working days and 21 × 8 h = 168:00. Less the 5 sick days that leaves the 16 days worked
        // checked below. The summary lines have Typ 5.
        QCOMPARE(rows->field(QStringLiteral("d1")).asString(), QStringLiteral("21"));
        QCOMPARE(rows->field(QStringLiteral("d2")).asString(), QStringLiteral("168:00"));
        QVERIFY(moveTo(*rows, QStringLiteral("Opis1"), QStringLiteral("dni przepracowane:")));
        QCOMPARE(rows->field(QStringLiteral("d1")).asString(), QStringLiteral("16"));
        QVERIFY(moveTo(*rows, QStringLiteral("Opis1"), QStringLiteral("dni absencji:")));
        QCOMPARE(rows->field(QStringLiteral("d1")).asString(), QStringLiteral("5"));
    }

    void monthlyCardFilters_data()
    {
        QTest::addColumn<Params>("filters");
        QTest::addColumn<int>("persons");
        const Params unit1{{"@JK", 1}, {"@Rok", 2025}, {"@Mies", 2}, {"@Uz", QString()}};
        auto with = [](Params params, const char* name, const QVariant& value) {
            params.insert(QString::fromLatin1(name), value);
            return params;
        };
        // The whole of unit 1 in February has 24 persons. List 2 alone gives none, while lists 1
        // and 2 together give all 24, so every person of that month is on list 1. @Jedn takes a
        // mask with % as sent.
        QTest::newRow("whole unit") << unit1 << 24;
        QTest::newRow("unit mask") << with(unit1, "@Jedn", QStringLiteral("PRO%")) << 11;
        QTest::newRow("cost centre") << with(unit1, "@Komorka", QStringLiteral("550")) << 6;
        QTest::newRow("list of the contractors") << with(unit1, "@Listy", QStringLiteral("2")) << 0;
        QTest::newRow("both lists") << with(unit1, "@Listy", QStringLiteral("1, 2")) << 24;
        QTest::newRow("one person") << with(unit1, "@UIDp", Zmuda) << 1;
        // This case uses unit 2 with the KADRY login, so its 6 persons are counted in another unit
        // than the rows above.
        QTest::newRow("restricted login sees the shops")
            << Params{{"@JK", 2}, {"@Rok", 2025}, {"@Mies", 2}, {"@Uz", QStringLiteral("KADRY")}} << 6;
        // September 2025 has no calendars in the demo data, so the card has no persons and, by
        // persons * 16, no rows.
        QTest::newRow("month without calendars")
            << Params{{"@JK", 1}, {"@Rok", 2025}, {"@Mies", 9}, {"@Uz", QString()}} << 0;
    }

    void monthlyCardFilters()
    {
        QFETCH(Params, filters);
        QFETCH(int, persons);
        auto rows = run(QStringLiteral("plr_CzasMies"), filters);
        QCOMPARE(personCount(*rows), persons);
        // Because each person has exactly 16 rows, the row total must equal persons * 16; a person
        // with a missing or extra line breaks this even when the person count matches.
        QCOMPARE(rows->recordCount(), persons * 16);
    }

    void yearlyCardLinesPerMonth_data()
    {
        QTest::addColumn<QString>("procedure");
        QTest::addColumn<int>("components");
        QTest::addColumn<bool>("arrival");
        QTest::addColumn<QStringList>("labels");
        const QString rok = QStringLiteral("plr_CzasRok");
        const QString rokA = QStringLiteral("plr_CzasRokA");
        // Each label is one line per month, and the empty label is the month's closing line. @Typ
        // 0 gives hours only, 1 adds all components including night time, and 2 sums them without
        // the night line. @CzWeWy puts arrival and departure lines in front, and the procedure
        // with the A suffix adds the absence lines.
        QTest::newRow("hours only") << rok << 0 << false << QStringList{"nom", "pr.", ""};
        QTest::newRow("arrival and departure") << rok << 0 << true << QStringList{"we", "wy", "nom", "pr.", ""};
        QTest::newRow("all components") << rok << 1 << false << QStringList{"nom", "pr.", "n.50%", "n.100%", "noc", ""};
        QTest::newRow("summed components") << rok << 2 << false << QStringList{"nom", "pr.", "n.50%", "n.100%", ""};
        QTest::newRow("absences") << rokA << 0 << false << QStringList{"nom", "pr.", "abs", "g.abs", ""};
    }

    void yearlyCardLinesPerMonth()
    {
        QFETCH(QString, procedure);
        QFETCH(int, components);
        QFETCH(bool, arrival);
        QFETCH(QStringList, labels);
        auto rows = run(procedure, {{"@JK", 1}, {"@Rok", 2025}, {"@UIDp", Zielinski}, {"@Uz", QString()},
                                    {"@Typ", components}, {"@CzWeWy", arrival}});
        // The card covers six months, so with three labels, for example, there are 18 rows.
        QCOMPARE(rows->recordCount(), 6 * int(labels.size()));
        QCOMPARE(column(*rows, QStringLiteral("Opis2")).mid(0, labels.size()), labels);
        rows->first();
        QCOMPARE(rows->field(QStringLiteral("Opis")).asString(), QStringLiteral("Styczeń"));
        QCOMPARE(rows->field(QStringLiteral("DataZatrudnienia")).asString(), QStringLiteral("01-01-2019"));
        // Moving labels.size() - 1 rows from the first lands on January's closing line; with three
        // labels it moves 2 rows to the third. That line must have Typ 2 and MM 1.
        rows->moveBy(int(labels.size()) - 1);
        QCOMPARE(rows->field(QStringLiteral("Typ")).asInteger(), 2);
        QCOMPARE(rows->field(QStringLiteral("MM")).asInteger(), 1);
    }

    void yearlyCardWithAbsencesSumsThem()
    {
        auto rows = run(QStringLiteral("plr_CzasRokA"),
                        {{"@JK", 1}, {"@Rok", 2025}, {"@UIDp", Zielinski}, {"@Uz", QString()}});
        // The Typ 2 closing line of the yearly card with absences carries the same January absence
        // totals as the monthly card, 5 days and 40:00, and the same 16 days worked.
        QVERIFY(moveTo(*rows, QStringLiteral("Typ"), 2));
        QCOMPARE(rows->field(QStringLiteral("xd2")).asString(), QStringLiteral("absencje: dni 5, godz. 40:00"));
        QCOMPARE(rows->field(QStringLiteral("d1")).asString(), QStringLiteral("16"));
    }

    void periodSettlementClosesWithTheSumsOfTheMonths()
    {
        auto rows = run(QStringLiteral("plr_CzasOkr"),
                        {{"@JK", 1}, {"@RokOd", 2025}, {"@MiesOd", 1}, {"@RokDo", 2025}, {"@MiesDo", 3},
                         {"@UIDp", Galazka}, {"@Uz", QString()}, {"@Typ", 1}});
        QStringList blocks = column(*rows, QStringLiteral("RokM"));
        // removeDuplicates keeps the first occurrence of each value, so the list shows the blocks
        // in row order, and the settlement block must come after the three months.
        blocks.removeDuplicates();
        QCOMPARE(blocks, (QStringList{"Styczeń 2025", "Luty 2025", "Marzec 2025", "Rozliczenie okresu"}));
        int monthsNominalDays = 0;
        int closingNominalDays = 0;
        // The nominal-time lines of the closing block have Mies 13. The ternary picks which sum
        // the d2 value goes into, so the month lines and the closing lines are added separately.
        for (rows->first(); !rows->eof(); rows->next()) {
            if (rows->field(QStringLiteral("Opis2")).asString() != QStringLiteral("czas nominalny"))
                continue;
            (rows->field(QStringLiteral("Mies")).asInteger() == 13 ? closingNominalDays : monthsNominalDays)
                += rows->field(QStringLiteral("d2")).asInteger();
        }
        // January, February and March 2025 have 21, 20 and 21 working days, 62 in all. The closing
        // block must repeat that total.
        QCOMPARE(monthsNominalDays, 21 + 20 + 21);
        QCOMPARE(closingNominalDays, monthsNominalDays);
        // The overtime over the average weekly norm is shown only in the closing block, Mies 13,
        // not in any month.
        QVERIFY(moveTo(*rows, QStringLiteral("Opis2"), QStringLiteral("nadgodziny ponad normę średniotygodniową")));
        QCOMPARE(rows->field(QStringLiteral("Mies")).asInteger(), 13);
    }

    void periodSettlementWithoutOvertimeVersion_data()
    {
        QTest::addColumn<int>("version");
        QTest::addColumn<bool>("overtime");
        // @Typ 0 is the version without overtime lines, and 1 is "Wersja B", which adds the 50%
        // overtime line to both description columns.
        QTest::newRow("Brak") << 0 << false;
        QTest::newRow("Wersja B") << 1 << true;
    }

    void periodSettlementWithoutOvertimeVersion()
    {
        QFETCH(int, version);
        QFETCH(bool, overtime);
        auto rows = run(QStringLiteral("plr_CzasOkr"),
                        {{"@JK", 1}, {"@RokOd", 2025}, {"@MiesOd", 2}, {"@RokDo", 2025}, {"@MiesDo", 2},
                         {"@UIDp", Galazka}, {"@Uz", QString()}, {"@Typ", version}});
        QCOMPARE(column(*rows, QStringLiteral("Opis")).contains(QStringLiteral("nadgodziny 50%")), overtime);
        QCOMPARE(column(*rows, QStringLiteral("Opis2")).contains(QStringLiteral("nadgodziny 50%")), overtime);
    }

    void summaryByPersonSplitsTheTimeNotWorked_data()
    {
        QTest::addColumn<QString>("person");
        QTest::addColumn<QDateTime>("from");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("value");
        // Each case takes one month from its first day and reads one field of the first row. The
        // expected values come from the demo days noted at the top: the childcare day, the sick
        // spell and the day absent.
        QTest::newRow("worked on an absence day") << Galazka << day(2025, 3, 1) << "dPA" << "1";
        QTest::newRow("absence with hours worked") << Galazka << day(2025, 3, 1) << "xA2" << "4:00";
        QTest::newRow("absence without hours") << Zielinski << day(2025, 1, 1) << "xAr" << "40:00";
        QTest::newRow("no absence, no work") << Zmuda << day(2025, 2, 1) << "dA1" << "1";
        QTest::newRow("worked on a Saturday") << Galazka << day(2025, 3, 1) << "xPw" << "6:00";
    }

    void summaryByPersonSplitsTheTimeNotWorked()
    {
        QFETCH(QString, person);
        QFETCH(QDateTime, from);
        QFETCH(QString, field);
        QFETCH(QString, value);
        auto rows = run(QStringLiteral("plr_CzasSumaP"),
                        {{"@JK", 1}, {"@DataOd", from}, {"@DataDo", from.addMonths(1).addDays(-1)}, {"@UIDp", person},
                         {"@Uz", QString()}, {"@Plec", QString()}});
        // Checking for an empty result first makes a missing person fail here rather than on a
        // read from an empty set.
        QVERIFY(!rows->isEmpty());
        rows->first();
        QCOMPARE(rows->field(field).asString(), value);
    }

    // The summary of all persons adds up what the summary by person shows.
    void summaryOfAllAddsUpThePersons()
    {
        const Params params{{"@JK", 2}, {"@DataOd", day(2025, 1, 1)}, {"@DataDo", day(2025, 3, 31)},
                            {"@Uz", QString()}, {"@Plec", QString()}};
        auto persons = run(QStringLiteral("plr_CzasSumaP"), params);
        int nominalDays = 0;
        QString person;
        // A person has several rows, and dN is taken only from the first row of each person, so it
        // is counted once. This requires a person's rows to be adjacent; interleaved rows would
        // add the same person twice.
        for (persons->first(); !persons->eof(); persons->next()) {
            if (persons->field(QStringLiteral("UIDx")).asString() == person)
                continue;
            person = persons->field(QStringLiteral("UIDx")).asString();
            nominalDays += persons->field(QStringLiteral("dN")).asInteger();
        }
        auto all = run(QStringLiteral("plr_CzasSuma"), params);
        QVERIFY(moveTo(*all, QStringLiteral("Opis"), QStringLiteral("Czas nominalny")));
        // The nominal days of all persons over January to March must equal the sum built above.
        // The annual leave line is a Typ 4 line.
        QCOMPARE(all->field(QStringLiteral("d")).asInteger(), nominalDays);
        QVERIFY(moveTo(*all, QStringLiteral("Opis"), QStringLiteral("UW - Urlop wypoczynkowy")));
        QCOMPARE(all->field(QStringLiteral("Typ")).asInteger(), 4);
    }

    void summariesTellOfPersonsLeftOut_data()
    {
        QTest::addColumn<QString>("procedure");
        QTest::addColumn<QString>("login");
        QTest::addColumn<int>("tak");
        // A restricted login, KADRY, must set Tak on the last row to 1, which tells that some
        // persons were left out. An empty login must set it to 0, for both the summary by person
        // and the summary of all.
        QTest::newRow("by person, restricted") << "plr_CzasSumaP" << "KADRY" << 1;
        QTest::newRow("by person, free") << "plr_CzasSumaP" << "" << 0;
        QTest::newRow("all, restricted") << "plr_CzasSuma" << "KADRY" << 1;
        QTest::newRow("all, free") << "plr_CzasSuma" << "" << 0;
    }

    void summariesTellOfPersonsLeftOut()
    {
        QFETCH(QString, procedure);
        QFETCH(QString, login);
        QFETCH(int, tak);
        auto rows = run(procedure, {{"@JK", 2}, {"@DataOd", day(2025, 2, 1)}, {"@DataDo", day(2025, 2, 28)},
                                    {"@Uz", login}, {"@Plec", QString()}});
        // The flag is read from the last row only.
        rows->last();
        QCOMPARE(rows->field(QStringLiteral("Tak")).asInteger(), tak);
    }

    void summaryWithoutDatesTakesEveryDay()
    {
        // Without @DataOd and @DataDo the summary must count the same nominal days as a range from
        // 1990 to 2100, so an absent range means every day.
        auto rows = run(QStringLiteral("plr_CzasSumaP"),
                        {{"@JK", 1}, {"@UIDp", Zielinski}, {"@Uz", QString()}, {"@Plec", QString()}});
        auto everyDay = run(QStringLiteral("plr_CzasSumaP"),
                            {{"@JK", 1}, {"@UIDp", Zielinski}, {"@DataOd", day(1990, 1, 1)}, {"@DataDo", day(2100, 12, 31)},
                             {"@Uz", QString()}, {"@Plec", QString()}});
        rows->first();
        everyDay->first();
        // Work time of 2024 and January to June 2025: far more than half a year's working days.
        QVERIFY(rows->field(QStringLiteral("dN")).asInteger() > 123);
        QCOMPARE(rows->field(QStringLiteral("dN")).asInteger(), everyDay->field(QStringLiteral("dN")).asInteger());
    }

    void summaryBySex_data()
    {
        QTest::addColumn<QString>("sex");
        QTest::addColumn<int>("persons");
        // 10 women and 14 men make up the 24 persons of unit 1 in February, and the empty @Plec
        // gives all of them.
        QTest::newRow("women") << "K" << 10;
        QTest::newRow("men") << "M" << 14;
        QTest::newRow("everybody") << "" << 24;
    }

    void summaryBySex()
    {
        QFETCH(QString, sex);
        QFETCH(int, persons);
        auto rows = run(QStringLiteral("plr_CzasSumaP"), {{"@JK", 1}, {"@DataOd", day(2025, 2, 1)},
                                                         {"@DataDo", day(2025, 2, 28)}, {"@Uz", QString()},
                                                         {"@Plec", sex}});
        QCOMPARE(personCount(*rows), persons);
    }

    void attendanceListHasADayPerLine_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("persons");
        // @Kto1 0 gives all persons, 1 the employees and 2 the others, and 15 + 3 = 18. January
        // gives 31 rows per person, one per calendar day.
        QTest::newRow("everybody") << 0 << 18;
        QTest::newRow("employees") << 1 << 15;
        QTest::newRow("other persons") << 2 << 3;
    }

    void attendanceListHasADayPerLine()
    {
        QFETCH(int, kind);
        QFETCH(int, persons);
        auto rows = run(QStringLiteral("plr_ListaObecn"), {{"@JK", 2}, {"@Rok", 2025}, {"@Mies", 1}, {"@Kto1", kind}});
        QCOMPARE(personCount(*rows), persons);
        QCOMPARE(rows->recordCount(), persons * 31);
    }

    void attendanceListMarksAbsencesAndDaysOff()
    {
        auto rows = run(QStringLiteral("plr_ListaObecn"),
                        {{"@JK", 2}, {"@Rok", 2025}, {"@Mies", 1}, {"@UIDp", Kaczmarczyk}});
        // The list is one day per row, so index i is day i + 1. Index 0 is the holiday of 1
        // January, index 1 is an ordinary working day left blank, index 3 is Saturday the 4th and
        // index 26 is the 27th, the first day of leave.
        const QStringList entries = column(*rows, QStringLiteral("x"));
        QCOMPARE(entries.size(), 31);
        QCOMPARE(entries[0], QStringLiteral("święto"));
        QCOMPARE(entries[1], QString());
        QCOMPARE(entries[3], QStringLiteral("wolne"));
        QCOMPARE(entries[26], QStringLiteral("UW"));
        QCOMPARE(column(*rows, QStringLiteral("Dzien")).last(), QStringLiteral("31"));
    }
};

QTEST_MAIN(TestCzasProcedury)
#include "tst_czas_procedury.moc"
