// The stand-in procedures of the payroll-list reports on the demo database: the
// rows the report forms read, their filters and the restricted login.
#include "core/tests/demo_server_fixture.h"
#include "platform/data/dataset.h"
#include "reports/tests/procedure_rows.h"

#include <QtTest/QtTest>

namespace {

const QString MayPayList = QStringLiteral("{E1DC7CDA-4882-5B8B-8F72-159229F42353}");  // unit 1, list 1 of May 2024
const QString Pajak = QStringLiteral("Pająk Jarosław (25)");                          // unit 1, paid in cash
const QString Swiatek = QStringLiteral("Świątek Kacper (10)");                        // repays a loan through P002
// Rafał Dąbrowski, paid 5 200,00 a month (a whole amount).
const QString MonthlyPaid = QStringLiteral("{EA748443-93B7-5681-A45E-6F35109BB58D}");
// Krzysztof Nowak, paid his rate of 6 600,00: his fixed-term post and the post
// that follows it.
const QString Nowak = QStringLiteral("Nowak Krzysztof (18)");
// payBelowTheRateOfThePostsHeld rewrites the dates of these two posts and sets them back
// afterwards.
const QString NowakFixedTermPost = QStringLiteral("{CB297352-9120-511B-9D91-860CAAED96FA}");
const QString NowakNextPost = QStringLiteral("{5D0C6A41-8E0F-5B7A-9A55-0C3E2B7D9411}");
// A position of a person in PPK at 2 % and the employer's 1,5 %.
const QString PpkPosition = QStringLiteral("{3C0A1B2D-4E5F-5A6B-9C7D-220240110002}");

// Parses a literal written with a dot and no grouping, such as "8937.42", into Currency.
Currency money(const char* amount)
{
    return *Currency::parse(QString::fromLatin1(amount));
}

}  // namespace

// The demo database is opened once for the whole class and is not reset between tests. Tests that
// write to it either restore what they change or write in a way that can be repeated.
class TestPayrollProcedures : public QObject {
    Q_OBJECT
    DemoDatabase demo;

private Q_SLOTS:
    void initTestCase() { demo.open(); }
    void cleanupTestCase() { demo.close(); }

    // The denominations add up to the cash of every person paid in cash.
    void cashBreakdownAddsUp_data()
    {
        // Columns: unit is the @JK, lists is the @Listy value (empty sends no @Listy), and amount
        // is the expected total cash. "contracts only" expects 0.
        QTest::addColumn<int>("unit");
        QTest::addColumn<QString>("lists");
        QTest::addColumn<QString>("amount");
        QTest::newRow("unit 1, all lists") << 1 << QString() << "8937.42";
        QTest::newRow("unit 2, pay list") << 2 << QStringLiteral("1") << "7436.34";
        QTest::newRow("unit 2, contracts only") << 2 << QStringLiteral("3") << "0";
    }
    // Expects one summary row whose Kwota equals the row's amount, and whose denomination counts,
    // weighted by their values in grosze, add up to that same Kwota.
    void cashBreakdownAddsUp()
    {
        QFETCH(int, unit);
        QFETCH(QString, lists);
        QFETCH(QString, amount);
        Params params{{"@JK", unit}, {"@Rok", 2024}, {"@Mies", 5}, {"@TylkoZatw", 1}};
        if (!lists.isEmpty())
            params.insert(QStringLiteral("@Listy"), lists);
        auto rows = run(QStringLiteral("plr_ZestGot"), params);
        QCOMPARE(rows->recordCount(), 1);
        const Currency kwota = rows->field(QStringLiteral("Kwota")).asCurrency();
        QCOMPARE(kwota, money(amount.toLatin1().constData()));
        // Each field holds a count of that denomination; the number beside it is one piece's value
        // in grosze.
        const std::pair<const char*, qint64> grosze[] = {{"B200", 20000}, {"B100", 10000}, {"B50", 5000}, {"B20", 2000},
                                                         {"B10", 1000},   {"Z5", 500},     {"Z2", 200},   {"Z1", 100},
                                                         {"G50", 50},     {"G20", 20},     {"G10", 10},   {"G5", 5},
                                                         {"G2", 2},       {"G1", 1}};
        qint64 total = 0;
        for (const auto& [field, value] : grosze)
            total += rows->field(QString::fromLatin1(field)).asInteger() * value;
        // For example, 8937.42 is 893742 grosze, and scaled() holds 89374200.
        QCOMPARE(total * 100, kwota.scaled());  // four decimals: grosze times 100
    }

    // May 2023 has no lists on unit 1, so there is no summary row at all rather than a row of
    // zeros.
    void cashBreakdownOfAMonthWithoutLists()
    {
        auto rows = run(QStringLiteral("plr_ZestGot"), {{"@JK", 1}, {"@Rok", 2023}, {"@Mies", 5}});
        QCOMPARE(rows->recordCount(), 0);
    }

    // A person's lines, the total section and the totals in words.
    void detailedPayList()
    {
        auto rows = run(QStringLiteral("plr_ListaSzcz"),
                        {{"@JK", 1}, {"@UIDl", MayPayList}, {"@Uz", QString()}, {"@Pracodawca", 0}});
        QCOMPARE(rows->field(QStringLiteral("Lista")).asString(), QStringLiteral("1/05/2024"));
        QCOMPARE(rows->field(QStringLiteral("Nazwal")).asString(), QStringLiteral("Płace - maj 2024"));
        QCOMPARE(rows->field(QStringLiteral("SKasa")).asCurrency(), money("8937.42"));
        QCOMPARE(rows->field(QStringLiteral("SlownieK")).asString(),
                 QStringLiteral("słownie: osiem tysięcy dziewięćset trzydzieści siedem złotych 42/100"));
        // locate makes Pająk's first line current. Two next() calls reach his third line, where
        // the fourth column pair reads Kasa with his cash.
        QVERIFY(rows->locate(QStringLiteral("Osoba"), Pajak));
        QCOMPARE(rows->field(QStringLiteral("Nazwa1")).asString(), QStringLiteral("Wynagrodzenie zasadnicze"));
        QCOMPARE(rows->field(QStringLiteral("Nazwa4")).asString(), QStringLiteral("Brutto"));
        rows->next();
        rows->next();
        QCOMPARE(rows->field(QStringLiteral("Nazwa4")).asString(), QStringLiteral("Kasa"));
        QCOMPARE(rows->field(QStringLiteral("Kwota4")).asCurrency(), money("8937.42"));
        QCOMPARE(rows->field(QStringLiteral("Typ1")).asInteger(), 1);  // "Wynagrodzenia"
        // The last row is the total section "Razem", which belongs to no person and so has a null
        // UIDp.
        rows->last();
        QCOMPARE(rows->field(QStringLiteral("Osoba")).asString(), QStringLiteral("Razem"));
        QVERIFY(rows->field(QStringLiteral("UIDp")).isNull());
        QVERIFY(rows->locate(QStringLiteral("Nazwa4"), QStringLiteral("Kasa")));
    }

    // The unit and cost centre at the right of a person's name, each only when
    // the person's position has it: a contractor's bill carries neither.
    void personsUnitAndCostCentre_data()
    {
        QTest::addColumn<QString>("position");
        QTest::addColumn<bool>("described");
        QTest::newRow("employee") << "isnull(p.Jedn, '') <> '' AND isnull(p.Komorka, '') <> ''" << true;
        QTest::newRow("contractor") << "isnull(p.Jedn, '') = '' AND isnull(p.Komorka, '') = ''" << false;
    }
    // Picks the earliest position by year, month and list number that matches the row's condition.
    // It runs that position's list and checks Opis on every line of that person. For example, Jedn
    // "PROD" and Komorka "550" give "jedn.: PROD   komórka: 550".
    void personsUnitAndCostCentre()
    {
        QFETCH(QString, position);
        QFETCH(bool, described);
        data::DataSet found(CheckedForm<TBazaDanych>()->SERWER);
        found.setCommandText(QStringLiteral(
            "SELECT w.UID, w.JK, p.Jedn, p.Komorka, o.NrEto FROM kdtListy_pozycje p "
            "JOIN kdtListy_wykaz w ON w.UID = p.UID_kdtListy_wykaz JOIN tblPracownicy o ON o.UID = p.UID_tblPracownicy "
            "WHERE %1 ORDER BY w.Rok, w.Miesiac, w.Numer").arg(position));
        found.open();
        QVERIFY2(!found.isEmpty(), "the demo holds no such position");
        auto rows = run(QStringLiteral("plr_ListaSzcz"), {{"@JK", found.field(QStringLiteral("JK")).asInteger()},
                                                          {"@UIDl", found.field(QStringLiteral("UID")).asString()},
                                                          {"@Uz", QString()}, {"@Pracodawca", 0}});
        // A person's lines are recognised by the NrEto in parentheses that ends Osoba, as in
        // "Pająk Jarosław (25)".
        const QString person = QStringLiteral("(%1)").arg(found.field(QStringLiteral("NrEto")).asString());
        bool seen = false;
        for (rows->first(); !rows->eof(); rows->next()) {
            if (!rows->field(QStringLiteral("Osoba")).asString().endsWith(person))
                continue;
            seen = true;
            const QString description = QStringLiteral("jedn.: ") + found.field(QStringLiteral("Jedn")).asString() +
                                        QStringLiteral("   komórka: ") + found.field(QStringLiteral("Komorka")).asString();
            QCOMPARE(rows->field(QStringLiteral("Opis")).asString(), described ? description : QString());
        }
        // Fails if the person never appeared, so that the loop cannot pass without checking
        // anything.
        QVERIFY2(seen, qPrintable(person));
    }

    void employerContributionsOnRequest_data()
    {
        QTest::addColumn<int>("employer");
        QTest::addColumn<bool>("shown");
        QTest::newRow("without") << 0 << false;
        QTest::newRow("with") << 1 << true;
    }
    // The "Składki pracodawcy" heading must appear in column Nazwa2 only when @Pracodawca is 1.
    void employerContributionsOnRequest()
    {
        QFETCH(int, employer);
        QFETCH(bool, shown);
        auto rows = run(QStringLiteral("plr_ListaSzcz"),
                        {{"@JK", 1}, {"@UIDl", MayPayList}, {"@Uz", QString()}, {"@Pracodawca", employer}});
        QCOMPARE(column(*rows, QStringLiteral("Nazwa2")).contains(QStringLiteral("Składki pracodawcy")), shown);
    }

    void restrictedLoginLeavesPersonsOut_data()
    {
        QTest::addColumn<QString>("procedure");
        QTest::addColumn<Params>("params");
        QTest::addColumn<QString>("locked");
        const QString bakerWithLoan = QStringLiteral("Tokarz Bartłomiej (8)");
        QTest::newRow("loans") << "plr_WykazPozyczek" << Params{{"@JK", 2}} << bakerWithLoan;
        QTest::newRow("components") << "plr_ZestDod" << Params{{"@JK", 2}} << QStringLiteral("Kaczmarczyk Mateusz (3)");
        QTest::newRow("without contributions")
            << "plr_ZestBezZus" << Params{{"@JK", 2}, {"@Rok", 2024}, {"@Mies", 5}, {"@Skl", QStringLiteral("SklFP")}}
            << QStringLiteral("Kaczmarczyk Mateusz (3)");
    }
    // Runs the same procedure twice: with an empty @Uz the locked person is listed, and with KADRY
    // that person is gone. For every procedure except plr_WykazPozyczek, a non-empty restricted
    // result must also carry Tak 1.
    void restrictedLoginLeavesPersonsOut()
    {
        QFETCH(QString, procedure);
        QFETCH(Params, params);
        QFETCH(QString, locked);
        params.insert(QStringLiteral("@Uz"), QString());
        QVERIFY(column(*run(procedure, params), QStringLiteral("Osoba")).contains(locked));
        // Sets @Uz anew, replacing the empty login used for the first run.
        params.insert(QStringLiteral("@Uz"), QStringLiteral("KADRY"));
        auto restricted = run(procedure, params);
        QVERIFY(!column(*restricted, QStringLiteral("Osoba")).contains(locked));
        if (procedure != QStringLiteral("plr_WykazPozyczek") && !restricted->isEmpty())
            QCOMPARE(restricted->field(QStringLiteral("Tak")).asInteger(), 1);
    }

    // The expected lists are in the order the rows return. The default order is by loan date, and
    // @Sortowanie 1 orders by name; @Typ 1 keeps unpaid loans and @Typ 2 keeps repaid ones.
    void loans_data()
    {
        QTest::addColumn<Params>("filters");
        QTest::addColumn<QStringList>("persons");
        QTest::newRow("all, by date") << Params{} << QStringList{"Gałązka Halina (9)", "Kowalczyk Agnieszka (2)", Swiatek,
                                                                "Dąbrowski Mateusz (11)"};
        QTest::newRow("unpaid") << Params{{"@Typ", 1}}
                                << QStringList{"Kowalczyk Agnieszka (2)", Swiatek, "Dąbrowski Mateusz (11)"};
        QTest::newRow("repaid") << Params{{"@Typ", 2}} << QStringList{"Gałązka Halina (9)"};
        QTest::newRow("by name") << Params{{"@Sortowanie", 1}}
                                 << QStringList{"Dąbrowski Mateusz (11)", "Gałązka Halina (9)", "Kowalczyk Agnieszka (2)",
                                                Swiatek};
        QTest::newRow("loan dates") << Params{{"@DataOd", QDateTime(QDate(2024, 1, 1), QTime())},
                                              {"@DataDo", QDateTime(QDate(2025, 12, 31), QTime())}}
                                    << QStringList{Swiatek, "Dąbrowski Mateusz (11)"};
        QTest::newRow("repayment starts in 2025") << Params{{"@DataPOd", QDateTime(QDate(2025, 1, 1), QTime())}}
                                                  << QStringList{"Dąbrowski Mateusz (11)"};
        QTest::newRow("repayment ends by 2024") << Params{{"@DataKDo", QDateTime(QDate(2024, 12, 31), QTime())}}
                                                << QStringList{"Gałązka Halina (9)"};
        QTest::newRow("unit") << Params{{"@Jedn", QStringLiteral("PROD")}}
                              << QStringList{"Gałązka Halina (9)", Swiatek};
    }
    // Unit 1 and an empty login are added to every row. The comparison covers the whole list,
    // order included.
    void loans()
    {
        QFETCH(Params, filters);
        QFETCH(QStringList, persons);
        filters.insert(QStringLiteral("@JK"), 1);
        filters.insert(QStringLiteral("@Uz"), QString());
        QCOMPARE(column(*run(QStringLiteral("plr_WykazPozyczek"), filters), QStringLiteral("Osoba")), persons);
    }

    // Świątek repays 250 a month on the lists from March 2024: ten months.
    void loanRepaidOnThePayrollLists()
    {
        auto rows = run(QStringLiteral("plr_WykazPozyczek"), {{"@JK", 1}, {"@Uz", QString()}});
        QVERIFY(rows->locate(QStringLiteral("Osoba"), Swiatek));
        // Kw 5000 less Spl 2500 leaves Saldo 2500. Ten months of 250 from March cover March to
        // December 2024.
        QCOMPARE(rows->field(QStringLiteral("Kw")).asCurrency(), money("5000"));
        QCOMPARE(rows->field(QStringLiteral("Spl")).asCurrency(), money("2500"));
        QCOMPARE(rows->field(QStringLiteral("Saldo")).asCurrency(), money("2500"));
        QCOMPARE(rows->field(QStringLiteral("Stanowisko")).asString(), QStringLiteral("(1) Stolarz"));
        QVERIFY(rows->locate(QStringLiteral("Osoba"), QStringLiteral("Gałązka Halina (9)")));
        QCOMPARE(rows->field(QStringLiteral("Ogr")).asString(), QStringLiteral("spłacona"));
    }

    // Columns: filters to add to unit 1 and an empty login, the expected row count, and the first
    // row's SymbolN, which is empty unless @Sort groups by unit.
    void componentHolders_data()
    {
        QTest::addColumn<Params>("filters");
        QTest::addColumn<int>("rows");
        QTest::addColumn<QString>("firstSymbolName");
        QTest::newRow("seniority and bonus") << Params{{"@Skladniki", QStringLiteral("W002, W003")}} << 33 << "";
        QTest::newRow("loan repayment") << Params{{"@Skladniki", QStringLiteral("P002")}} << 1 << "";
        QTest::newRow("granted in 2024") << Params{{"@Co", 1}, {"@DataOd", QDateTime(QDate(2024, 1, 1), QTime())},
                                                   {"@DataDo", QDateTime(QDate(2024, 12, 31), QTime())}}
                                         << 4 << "";
        QTest::newRow("by unit") << Params{{"@Sort", 1}, {"@Skladniki", QStringLiteral("W002")}} << 20
                                 << "ADM - Administracja";
    }
    void componentHolders()
    {
        QFETCH(Params, filters);
        QFETCH(int, rows);
        QFETCH(QString, firstSymbolName);
        filters.insert(QStringLiteral("@JK"), 1);
        filters.insert(QStringLiteral("@Uz"), QString());
        auto result = run(QStringLiteral("plr_ZestDod"), filters);
        // Checks the row count before reading the first row's SymbolN.
        QCOMPARE(result->recordCount(), rows);
        result->first();
        QCOMPARE(result->field(QStringLiteral("SymbolN")).asString(), firstSymbolName);
    }

    void thresholds_data()
    {
        QTest::addColumn<QString>("procedure");
        QTest::addColumn<QStringList>("persons");
        QTest::newRow("first tax threshold")
            << "plr_ZestPod_PP1"
            << QStringList{"Kowalczyk Agnieszka (2)", Pajak, "Wójcik Jarosław Rafał (1)"};
        QTest::newRow("ZUS limit") << "plr_ZestZus_PP" << QStringList{};
    }
    // Unit 1, 2024, no restricted login. When persons are expected, the first row's income and
    // excess are checked too.
    void thresholds()
    {
        QFETCH(QString, procedure);
        QFETCH(QStringList, persons);
        auto rows = run(procedure, {{"@JK", 1}, {"@Rok", 2024}, {"@Uz", QString()}});
        QCOMPARE(column(*rows, QStringLiteral("Osoba")), persons);
        if (!persons.isEmpty()) {
            rows->first();
            // Compared as text with two decimals so that the grosze are checked exactly. 136848.00
            // less the excess 16848 leaves 120000.
            QCOMPARE(rows->field(QStringLiteral("Dochod")).asCurrency().toPlainString(2), QStringLiteral("136848.00"));
            QCOMPARE(rows->field(QStringLiteral("Przekroczenie")).asCurrency(), money("16848"));
        }
    }

    void payBelowTheRate_data()
    {
        QTest::addColumn<int>("pay");
        QTest::addColumn<int>("benefits");
        QTest::addColumn<QStringList>("persons");
        QTest::addColumn<QString>("paid");
        // 14 days of sickness in January, within the employer's 33 days of the year (Labour
        // Code art. 92 § 1): paid as sick pay W007, a pay component, 1 900,64, with the
        // allowance cut for the sick days; no benefit is paid, so the benefits add nothing.
        QTest::newRow("pay only: the sick leave") << 1 << 0 << QStringList{"Mączyński Przemysław Łukasz (5)"} << "5361.98";
        QTest::newRow("with the sickness benefit") << 1 << 1 << QStringList{"Mączyński Przemysław Łukasz (5)"} << "5361.98";
    }
    // Unit 1, January 2024. @W and @S come from the row and @N is 0; the person, amount paid, rate
    // and list number are checked.
    void payBelowTheRate()
    {
        QFETCH(int, pay);
        QFETCH(int, benefits);
        QFETCH(QStringList, persons);
        QFETCH(QString, paid);
        auto rows = run(QStringLiteral("plr_ZestPonStawki"), {{"@JK", 1}, {"@Rok", 2024}, {"@Mies", 1}, {"@W", pay},
                                                              {"@S", benefits}, {"@N", 0}, {"@Uz", QString()}});
        QCOMPARE(column(*rows, QStringLiteral("Osoba")), persons);
        if (!persons.isEmpty()) {
            QCOMPARE(rows->field(QStringLiteral("Kwota")).asCurrency().toPlainString(2), paid);
            QCOMPARE(rows->field(QStringLiteral("Stawka")).asCurrency(), money("5900"));
            QCOMPARE(rows->field(QStringLiteral("Lista")).asString(), QStringLiteral("1"));
        }
    }

    // The rate is that of the posts held at the month's end: a post that follows
    // another within the month replaces it, posts held side by side add up.
    void payBelowTheRateOfThePostsHeld_data()
    {
        // firstUntil ends Nowak's fixed-term post and secondFrom starts the next one. If the
        // second starts before the first ends, both are held at the end of January and their rates
        // add up, so his pay falls below their sum. Otherwise only one post counts and he is paid
        // its rate.
        QTest::addColumn<QString>("firstUntil");
        QTest::addColumn<QString>("secondFrom");
        QTest::addColumn<QStringList>("persons");
        QTest::newRow("the next post from the day after")
            << "2024-01-15 00:00:00.000" << "2024-01-16 00:00:00.000" << QStringList{};
        QTest::newRow("a second post beside the first")
            << "2024-01-31 00:00:00.000" << "2024-01-10 00:00:00.000" << QStringList{Nowak};
        QTest::newRow("the next post from the next month")
            << "2024-01-31 00:00:00.000" << "2024-02-01 00:00:00.000" << QStringList{};
    }
    void payBelowTheRateOfThePostsHeld()
    {
        QFETCH(QString, firstUntil);
        QFETCH(QString, secondFrom);
        QFETCH(QStringList, persons);
        // Two statements in one batch; arg fills %1 to %4 in order with the two dates and the two
        // post UIDs.
        const QString posts = QStringLiteral("UPDATE kdtStanowiska SET DataDo = '%1' WHERE UID = '%2'; "
                                             "UPDATE kdtStanowiska SET DataOd = '%3' WHERE UID = '%4'");
        demo.execute(posts.arg(firstUntil, NowakFixedTermPost, secondFrom, NowakNextPost));
        auto rows = run(QStringLiteral("plr_ZestPonStawki"),
                        {{"@JK", 1}, {"@Rok", 2024}, {"@Mies", 1}, {"@W", 1}, {"@S", 1}, {"@N", 1}, {"@Uz", QString()}});
        const QStringList found = column(*rows, QStringLiteral("Osoba")).filter(Nowak); // others are below theirs too
        // The dates are restored before QCOMPARE, which returns on failure, so a failing row
        // cannot leave altered posts for later tests.
        demo.execute(posts.arg(QStringLiteral("2024-12-31 00:00:00.000"), NowakFixedTermPost,
                               QStringLiteral("2025-01-01 00:00:00.000"), NowakNextPost));
        QCOMPARE(found, persons);
    }

    // With @Skl SklFP, persons without that contribution are listed; without @Skl, the result is
    // empty.
    void withoutContribution()
    {
        auto rows = run(QStringLiteral("plr_ZestBezZus"),
                        {{"@JK", 1}, {"@Rok", 2024}, {"@Mies", 5}, {"@Skl", QStringLiteral("SklFP")}, {"@Uz", QString()}});
        QVERIFY(column(*rows, QStringLiteral("Osoba")).contains(QStringLiteral("Jędrzejczak Żaneta (7)")));
        auto none = run(QStringLiteral("plr_ZestBezZus"), {{"@JK", 1}, {"@Rok", 2024}, {"@Mies", 5}, {"@Uz", QString()}});
        QCOMPARE(none->recordCount(), 0);
    }

    // Whole amounts reckon as amounts: a whole monthly rate over 168 hours and a whole
    // contribution base at a percentage keep their grosze.
    void wholeAmountsKeepTheirGrosze_data()
    {
        QTest::addColumn<QString>("setup");     // a batch run first, which may call a procedure that writes
        QTest::addColumn<QString>("procedure"); // the procedure whose rows are read; empty: the query's
        QTest::addColumn<Params>("params");
        QTest::addColumn<QString>("query");
        QTest::addColumn<QStringList>("fields");
        QTest::addColumn<QStringList>("expected");
        // 5200 over 168 hours gives 30.952…, shown as 30.9500. 92.86 is three times the unrounded
        // rate, not three times 30.95 (92.85).
        QTest::newRow("overtime: hourly rate of a monthly pay")
            << QStringLiteral("DELETE FROM kdtCzasPracy WHERE UID_tblPracownicy = '%1' AND Data = '20240312' "
                              "INSERT INTO kdtCzasPracy (UID_tblPracownicy, Data, CzasPracy, Nadg50) VALUES ('%1', '20240312', 480, 120)")
                   .arg(MonthlyPaid)
            << QStringLiteral("plr_NadgRozlS")
            << Params{{"@JK", demo.value(QStringLiteral("SELECT JK FROM tblPracownicy WHERE UID = '%1'").arg(MonthlyPaid))},
                      {"@DataOd", QDateTime(QDate(2024, 3, 12), QTime())}, {"@DataDo", QDateTime(QDate(2024, 3, 12), QTime())},
                      {"@UIDp", MonthlyPaid}}
            << QString() << QStringList{"stawka", "kwota"} << QStringList{"30.9500", "92.8600"};
        // A base of 4242 gives 84.84 at 2 % and 63.63 at 1,5 %.
        QTest::newRow("PPK of a whole base")
            << QStringLiteral("UPDATE kdtListy_pozycje SET PodstawaZUS = 4242 WHERE UID = '%1' EXEC pl_PPK @UID = '%1'").arg(PpkPosition)
            << QString() << Params()
            << QStringLiteral("SELECT PPK, PPKz FROM kdtListy_pozycje WHERE UID = '%1'").arg(PpkPosition)
            << QStringList{"PPK", "PPKz"} << QStringList{"84.8400", "63.6300"};
    }
    void wholeAmountsKeepTheirGrosze()
    {
        QFETCH(QString, setup);
        QFETCH(QString, procedure);
        QFETCH(Params, params);
        QFETCH(QString, query);
        QFETCH(QStringList, fields);
        QFETCH(QStringList, expected);
        // The setup runs first. An empty procedure means the row's query is opened directly
        // instead.
        demo.execute(setup);
        std::unique_ptr<data::DataSet> rows;
        if (procedure.isEmpty()) {
            rows = std::make_unique<data::DataSet>(CheckedForm<TBazaDanych>()->SERWER);
            rows->setCommandText(query);
            rows->open();
        } else {
            rows = run(procedure, params);
        }
        QVERIFY(!rows->isEmpty());
        QStringList values;
        for (const QString& field : fields)
            values << rows->field(field).asCurrency().toPlainString();
        QCOMPARE(values, expected);
    }

    void missingPit11Data()
    {
        // Only one person of unit 1 in 2024 lacks PIT-11 data. The tax office reads "brak" while
        // the city is still filled in.
        auto rows = run(QStringLiteral("pl_Pit11_brak"), {{"@Rok", 2024}, {"@JK", 1}});
        QCOMPARE(column(*rows, QStringLiteral("Osoba")), QStringList{"Olszewski Sławomir Mateusz (30)"});
        QCOMPARE(rows->field(QStringLiteral("Urz")).asString(), QStringLiteral("brak"));
        QCOMPARE(rows->field(QStringLiteral("Miasto")).asString().isEmpty(), false);
    }
};

QTEST_MAIN(TestPayrollProcedures)
#include "tst_payroll_procedures.moc"
