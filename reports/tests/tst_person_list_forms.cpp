// The person-list report forms on rows of their own: the layout the rows give,
// the parameters the forms send and the lines that describe them.
#include "core/R27_ImprovedControls.h"
#include "reports/r_Dzieci.h"
#include "reportkit/report_dispatcher.h"
#include "reports/reports_registry.h"
#include "reports/tests/page_rows.h"
#include "reportkit/tests/report_fixture.h"

using data::FieldType;

namespace {

// Serves as the first day of every list. A row whose last day equals it, or is empty, expects a
// one-day title ("w dniu") rather than a period.
const QString Day = QStringLiteral("03-06-2025");
// Sent unchanged as @UIDp in relativesFilters. The fixture's person with this UID supplies the
// first description line.
const QString Wojcik = QStringLiteral("{A938B7BF-4350-5635-905D-FAAFCE885AC8}");

// The columns every person list reads, then the report's own.
QList<std::pair<const char*, FieldType>> Columns(std::initializer_list<std::pair<const char*, FieldType>> own)
{
    // Every data row in these tests lists its values in this column order. The first six values of
    // a row are therefore Symbol, SymbolN, NazwaS, UID, Osoba and Tak, followed by the report's
    // own columns in the order given.
    QList<std::pair<const char*, FieldType>> columns{{"Symbol", FieldType::Text}, {"SymbolN", FieldType::Text},
                                                     {"NazwaS", FieldType::Text}, {"UID", FieldType::Text},
                                                     {"Osoba", FieldType::Text}, {"Tak", FieldType::Integer}};
    columns.append(QList<std::pair<const char*, FieldType>>(own));
    return columns;
}

}  // namespace

class TestPersonListForms : public QObject {
    Q_OBJECT

    ReportFixture fx;

    // Builds a fresh form on each call. The factory can pick a different form class from the
    // current ReportParams, as personListFormByOptions shows for report 26, so parameters must be
    // set before this call.
    std::unique_ptr<TReportForm> formOf(int number) { return (*FindReportForm(number))(); }

    // The day of the list as the summaries window hands it over.
    static void AsOf(const QString& text)
    {
        // Sets the parsed date at midnight together with the text exactly as given, so a title
        // showing the text and a parameter sent from the date describe the same day.
        ReportParams.DataOd = QDateTime(QDate::fromString(text, QStringLiteral("dd-MM-yyyy")), QTime());
        ReportParams.DataOdText = text;
    }

private Q_SLOTS:
    void initTestCase()
    {
        fx.open();
        RegisterReportForms();
    }
    void cleanupTestCase() { fx.close(); }
    // Runs before every data row, so each row starts from a reset fixture with CurrentJK set to 1.
    void init()
    {
        fx.reset();
        CurrentJK = 1;
    }

    // ---- time clocks -----------------------------------------------------------

    void timeClockListsNumberEveryRowAcrossGroups_data()
    {
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("procedure");
        QTest::addColumn<QString>("lastDay");
        QTest::addColumn<QString>("title");
        // The double spaces in these titles are part of the expected text, and the comparison is
        // exact.
        QTest::newRow("49") << 49 << "plr_RcpObecni" << "" << "Wykaz  osób obecnych w dniu  03-06-2025";
        QTest::newRow("50") << 50 << "plr_RcpNieobecni" << "" << "Wykaz  osób nieobecnych w dniu  03-06-2025";
        QTest::newRow("51") << 51 << "plr_RcpSpoznieni" << "" << "Wykaz  osób spóźnionych w dniu  03-06-2025";
        // For report 52, a last day equal to the first day gives the one-day title, while a later
        // last day gives "w okresie od ... do ...".
        QTest::newRow("52 one day") << 52 << "plr_RcpKartyB" << Day << "Wykaz kart błędnych  w dniu: 03-06-2025";
        QTest::newRow("52 period") << 52 << "plr_RcpKartyB" << "06-06-2025"
                                   << "Wykaz kart błędnych  w okresie od: 03-06-2025 do: 06-06-2025";
        QTest::newRow("53") << 53 << "plr_RcpInnyZegar" << "" << "Wykaz osób odczytanych na innym zegarze  w dniu: 03-06-2025";
    }
    void timeClockListsNumberEveryRowAcrossGroups()
    {
        QFETCH(int, number);
        QFETCH(QString, procedure);
        QFETCH(QString, lastDay);
        QFETCH(QString, title);
        // Provides three people in two groups: two under ADM and one under PROD. The checks below
        // show that the running number does not restart at a group change, so "D103" is numbered 3
        // and not 1.
        fx.answer(procedure, Columns({{"NrPrzepustki", FieldType::Text}}),
                  {{"ADM", "ADM - Administracja", {}, "{1}", "Nowak Jan (1)", 0, "D101"},
                   {"ADM", "ADM - Administracja", {}, "{2}", "Kowal Ewa (2)", 0, "D102"},
                   {"PROD", "PROD - Produkcja", {}, "{3}", "Lis Olga (3)", 2, "D103"}});
        AsOf(Day);
        ReportParams.DataDoText = lastDay;
        // When lastDay is empty, QDate::fromString yields an invalid date, so DataDo holds an
        // invalid QDateTime for those rows.
        ReportParams.DataDo = QDateTime(QDate::fromString(lastDay, QStringLiteral("dd-MM-yyyy")), QTime());
        ReportParams.Sortowanie = 1;
        std::unique_ptr<TReportForm> form = formOf(number);
        const report::PageDocument doc = fx.generate(*form);

        QVERIFY(doc.texts(0).contains(title));
        // RowWith returns the cells of the printed row holding the given text. Here they are the
        // running number, the pass number and the person.
        QCOMPARE(RowWith(doc, "D101").mid(0, 3), (QStringList{"1", "D101", "Nowak Jan (1)"}));
        QCOMPARE(RowWith(doc, "D103").first(), QStringLiteral("3"));
        QVERIFY(doc.texts(0).contains("PROD - Produkcja"));
        QVERIFY(doc.texts(0).contains("Nie są uwzglednione dane osób, do których drukujący ma ograniczony dostęp"));
        // With no unit, cost centre or lists set, no description line is written and the title
        // band keeps a height of 1. This matches the 17-per-line-plus-1 rule checked in
        // timeClockDescriptionLines.
        QCOMPARE(form->DescriptionLinesWritten(), 0);
        QCOMPARE(form->qRep.titleBand().height, 1.0);
        QCOMPARE(fx.sent(procedure, "@Sort").toInt(), 1);
        // An empty Listy reaches the procedure as a null @Listy, while @Uz compares equal to an
        // empty string.
        QVERIFY(fx.sentNull(procedure, "@Listy"));
        QCOMPARE(fx.sent(procedure, "@Uz").toString(), QString());

        // Printed again from the preview, the numbers start again at 1.
        QCOMPARE(RowWith(report::generate(form->qRep), "D101").first(), QStringLiteral("1"));
    }

    void timeClockDescriptionLines_data()
    {
        QTest::addColumn<QString>("unit");
        QTest::addColumn<QString>("costCentre");
        QTest::addColumn<QString>("lists");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QString>("sentUnit");
        // Each row gives the unit, cost centre and lists filters, the description lines expected
        // in order, and the @Jedn value the procedure must receive. A '*' in the unit prints with
        // no name and is sent as '%', so "AD*" is sent as "AD%".
        QTest::newRow("lists only: line 1") << "" << "" << "1,2" << QStringList{"listy płac: 1,2"} << QString();
        QTest::newRow("unit with a wildcard: no name")
            << "AD*" << "550" << "" << QStringList{"jednostka: AD*", "komórka: 550 - Koszty zarządu"} << "AD%";
        QTest::newRow("unit without wildcards: its name")
            << "MAG" << "" << "2" << QStringList{"jednostka: MAG - Magazyn", "listy płac: 2"} << "MAG";
        // A unit with no name in the fixture prints as the bare value and is sent unchanged.
        QTest::newRow("unknown unit: the value alone") << "XYZ" << "" << "" << QStringList{"jednostka: XYZ"} << "XYZ";
    }
    void timeClockDescriptionLines()
    {
        QFETCH(QString, unit);
        QFETCH(QString, costCentre);
        QFETCH(QString, lists);
        QFETCH(QStringList, lines);
        QFETCH(QString, sentUnit);
        fx.answer("plr_RcpObecni", Columns({}), {});
        AsOf(Day);
        ReportParams.Jedn = unit;
        ReportParams.Komorka = costCentre;
        ReportParams.Listy = lists;
        std::unique_ptr<TReportForm> form = formOf(49);
        fx.generate(*form);
        QCOMPARE(form->DescriptionLinesWritten(), int(lines.size()));
        for (int n = 1; n <= lines.size(); ++n)
            QCOMPARE(form->FilterLine(n), lines[n - 1]);
        // The title band grows by 17 for each description line on top of a base of 1. Two lines
        // give 35, one line gives 18 and none gives 1.
        QCOMPARE(form->qRep.titleBand().height, 17.0 * lines.size() + 1);
        QCOMPARE(fx.sent("plr_RcpObecni", "@Jedn").toString(), sentUnit);
    }

    // ---- report 26 -------------------------------------------------------------

    void personListFormByOptions_data()
    {
        QTest::addColumn<int>("option");
        QTest::addColumn<int>("seniority");
        QTest::addColumn<int>("rates");
        QTest::addColumn<QString>("form");
        // Option wins whatever Choice2 and Choice4 hold. Without it, seniority (Choice2) and rates
        // (Choice4) each select a form, both together select a fourth form, and neither selects
        // the plain list.
        QTest::newRow("sickness wins") << 1 << 1 << 1 << "rWykazOsobCh";
        QTest::newRow("seniority and rates") << 0 << 1 << 1 << "rWykazOsobSS";
        QTest::newRow("seniority") << 0 << 1 << 0 << "rWykazOsobStaz";
        QTest::newRow("rates") << 0 << 0 << 1 << "rWykazOsobStawki";
        QTest::newRow("nothing") << 0 << 0 << 0 << "rWykazOsob";
    }
    void personListFormByOptions()
    {
        QFETCH(int, option);
        QFETCH(int, seniority);
        QFETCH(int, rates);
        QFETCH(QString, form);
        ReportParams.Option = option;
        ReportParams.Choice2 = seniority;
        ReportParams.Choice4 = rates;
        // Only the factory's choice is checked, so the form is never generated and the temporary
        // is destroyed right after the comparison.
        QCOMPARE(formOf(26)->objectName(), form);
    }

    void personListPrintsAPersonOnItsFirstRow()
    {
        // Gives two rows with the same UID "{1}" and a third for another person. The second row
        // has zero amounts, an empty pay type and a null date.
        fx.answer("plr_ZestPracown",
                  Columns({{"Stanowisko", FieldType::Text}, {"StazL", FieldType::Integer}, {"StazM", FieldType::Integer},
                           {"StazD", FieldType::Integer}, {"Stawka", FieldType::Currency}, {"TypOblN", FieldType::Text},
                           {"DataOd", FieldType::DateTime}, {"Brutto", FieldType::Currency}, {"Netto", FieldType::Currency},
                           {"KosztP", FieldType::Currency}}),
                  {{"", "", {}, "{1}", "Nowak Jan (1)", 0, "Stolarz", 5, 3, 12, Money("6500"), "miesięczna",
                    QDateTime(QDate(2020, 2, 1), QTime()), Money("6500"), Money("4711.25"), Money("7928.70")},
                   {"", "", {}, "{1}", "Nowak Jan (1)", 0, "Lakiernik", 5, 3, 12, Money("0"), "", QVariant(), Money("0"),
                    Money("0"), Money("0")},
                   {"", "", {}, "{2}", "Lis Olga (2)", 0, "Magazynier", 1, 0, 0, Money("38.5"), "godzinowa",
                    QDateTime(QDate(2024, 1, 1), QTime()), Money("6468"), Money("4690.10"), Money("7890.30")}});
        AsOf(Day);
        ReportParams.Choice1 = 1;
        ReportParams.Choice2 = 1;
        ReportParams.Choice3 = 1;
        ReportParams.Choice4 = 1;
        ReportParams.Flag = 1;
        std::unique_ptr<TReportForm> form = formOf(26);
        const report::PageDocument doc = fx.generate(*form);

        // Prints amounts with a thousands space and a decimal comma, and dates as dd-MM-yyyy, so
        // QDate(2020, 2, 1) appears as "01-02-2020".
        QCOMPARE(RowWith(doc, "Stolarz"),
                 (QStringList{"1", "Nowak Jan (1)", "Stolarz", "5", "3", "12", "6 500,00", "miesięczna", "01-02-2020",
                              "6 500,00", "4 711,25", "7 928,70"}));
        // A person's second row also repeats neither the number, the name nor the seniority values
        // 5, 3 and 12, so only the position is left.
        QCOMPARE(RowWith(doc, "Lakiernik"), QStringList{"Lakiernik"});  // zero amounts print as blanks
        // The next person is numbered 2 after three rows, so the number counts people, not rows.
        QCOMPARE(RowWith(doc, "Magazynier").mid(0, 4), (QStringList{"2", "Lis Olga (2)", "Magazynier", "1"}));
        QVERIFY(doc.texts(0).contains("Wykaz pracowników"));
        QVERIFY(doc.texts(0).contains("stan na dzień  03-06-2025"));
        QVERIFY(doc.texts(0).contains("Staż pracy w zakładzie"));
        // These are the values the form sends for the options set above. @Chor stays null because
        // Option is not set in this test.
        QCOMPARE(fx.sent("plr_ZestPracown", "@Godz").value<Currency>(), Currency{});
        QCOMPARE(fx.sent("plr_ZestPracown", "@BezPPK").toInt(), 1);
        QVERIFY(fx.sentNull("plr_ZestPracown", "@Chor"));
        QCOMPARE(fx.sent("plr_ZestPracown", "@Wz").toBool(), true);
    }

    void personListTitles_data()
    {
        QTest::addColumn<int>("persons");
        QTest::addColumn<QString>("title");
        // Choice1 selects the title: 0 all persons, 1 employees, 2 the others.
        QTest::newRow("all") << 0 << "Zestawienie osób";
        QTest::newRow("employees") << 1 << "Wykaz pracowników";
        QTest::newRow("others") << 2 << "Wykaz osób (pozostali)";
    }
    void personListTitles()
    {
        QFETCH(int, persons);
        QFETCH(QString, title);
        fx.answer("plr_ZestPracown", Columns({}), {});
        AsOf(Day);
        ReportParams.Choice1 = persons;
        ReportParams.Choice2 = 1;
        std::unique_ptr<TReportForm> form = formOf(26);
        const QStringList texts = fx.pageTexts(*form);
        QVERIFY(texts.contains(title));
        // The match is exact, so the trailing spaces in this header text must be kept.
        QVERIFY(texts.contains("Staż pracy     "));
        // With Option 0, Choice2 1 and Choice4 unset, the factory picks rWykazOsobStaz. An invalid
        // variant means no @BezPPK was recorded for the call at all.
        QVERIFY(!fx.sent("plr_ZestPracown", "@BezPPK").isValid());  // not a parameter of this form
    }

    // ---- report 33 -------------------------------------------------------------

    void positionsDescribeAllSixFilters()
    {
        fx.answer("plr_ZestTypUmowy", Columns({}), {});
        AsOf(Day);
        // Sets all six filters, which print in a fixed order: contract type, unit, cost centre,
        // lists, position and sex. The title band is then 17 × 6 + 1 = 103 high.
        ReportParams.Text3 = "UN";
        ReportParams.Jedn = "ADM";
        ReportParams.Komorka = "550";
        ReportParams.Listy = "1";
        ReportParams.Text1 = "Dyr*";
        ReportParams.Choice2 = 1;
        std::unique_ptr<TReportForm> form = formOf(33);
        fx.generate(*form);
        QCOMPARE(form->objectName(), QStringLiteral("rOsobyStanowiska"));
        QCOMPARE(form->FilterLine(1), QStringLiteral("typ umowy: UN - Umowa o pracę na czas nieokreślony"));
        QCOMPARE(form->FilterLine(2), QStringLiteral("jednostka: ADM - Administracja"));
        QCOMPARE(form->FilterLine(3), QStringLiteral("komórka: 550 - Koszty zarządu"));
        QCOMPARE(form->FilterLine(4), QStringLiteral("listy płac: 1"));
        QCOMPARE(form->FilterLine(5), QStringLiteral("stanowisko: Dyr*"));
        QCOMPARE(form->FilterLine(6), QStringLiteral("płeć: kobiety"));
        QCOMPARE(form->qRep.titleBand().height, 103.0);
        // The '*' of the position mask is sent as '%', while the description line keeps the mask
        // as typed.
        QCOMPARE(fx.sent("plr_ZestTypUmowy", "@Stanowisko").toString(), QStringLiteral("Dyr%"));
        QCOMPARE(fx.sent("plr_ZestTypUmowy", "@Plec").toInt(), 1);
    }

    // Option = 1 selects the rOsobyStanowiska1 variant, which prints the contract dates and type
    // for each row.
    void positionsWithAContractTypeMask()
    {
        fx.answer("plr_ZestTypUmowy", Columns({{"Stanowisko", FieldType::Text}, {"DataOd", FieldType::DateTime},
                                               {"DataDo", FieldType::DateTime}, {"TypUmowy", FieldType::Text},
                                               {"NazwaT", FieldType::Text}}),
                  {{"", "", "", "{1}", "Nowak Jan (1)", 0, "Stolarz", QDateTime(QDate(2020, 1, 1), QTime()), QVariant(), "UN",
                    "Umowa na czas nieokreślony"},
                   {"", "", "", "{1}", "Nowak Jan (1)", 0, "Lakiernik", QDateTime(QDate(2021, 3, 1), QTime()),
                    QDateTime(QDate(2025, 6, 30), QTime()), "UO", "Umowa na czas określony"}});
        AsOf(Day);
        ReportParams.Text3 = "U*";
        ReportParams.Option = 1;
        std::unique_ptr<TReportForm> form = formOf(33);
        const report::PageDocument doc = fx.generate(*form);
        QCOMPARE(form->objectName(), QStringLiteral("rOsobyStanowiska1"));
        // A contract-type mask with a '*' prints as typed, with no name looked up, and is sent
        // with '%', so "U*" is sent as "U%".
        QCOMPARE(form->FilterLine(1), QStringLiteral("typ umowy: U*"));
        QCOMPARE(fx.sent("plr_ZestTypUmowy", "@TypUmowy").toString(), QStringLiteral("U%"));
        // With Choice2 unset, @Plec is sent as 0, while Choice2 = 1 sends 1 and prints "płeć:
        // kobiety".
        QCOMPARE(fx.sent("plr_ZestTypUmowy", "@Plec").toInt(), 0);
        // The first row's DataDo is null, so its row has no end-date cell and holds only six
        // values.
        QCOMPARE(RowWith(doc, "Stolarz"),
                 (QStringList{"1", "Nowak Jan (1)", "Stolarz", "01-01-2020", "UN", "Umowa na czas nieokreślony"}));
        // The same person's second row drops the number and the name but keeps both dates, the
        // type and its name.
        QCOMPARE(RowWith(doc, "Lakiernik"),
                 (QStringList{"Lakiernik", "01-03-2021", "30-06-2025", "UO", "Umowa na czas określony"}));
        QVERIFY(doc.texts(0).contains("Wykaz osób  - stanowiska"));
    }

    // ---- report 32 -------------------------------------------------------------

    void examinationsPrintEachPersonOnce()
    {
        // Two of the three rows belong to UID "{1}" with different positions. Only the first of
        // them is printed, so "Księgowy" must not appear anywhere, and the next person is numbered
        // 2.
        fx.answer("plr_BadaniaOkrBez", Columns({{"Stanowisko", FieldType::Text}, {"TypB", FieldType::Text}}),
                  {{"ADM", "", "ADM - Administracja", "{1}", "Nowak Jan (1)", 0, "Dyrektor", "badania: OKR - Okresowe"},
                   {"ADM", "", "ADM - Administracja", "{1}", "Nowak Jan (1)", 0, "Księgowy", "badania: OKR - Okresowe"},
                   {"ADM", "", "ADM - Administracja", "{2}", "Lis Olga (2)", 0, "Kadrowa", "badania: OKR - Okresowe"}});
        ReportParams.Text3 = "OKR";
        std::unique_ptr<TReportForm> form = formOf(32);
        const report::PageDocument doc = fx.generate(*form);
        // The TypB text of the rows is printed as given.
        QVERIFY(doc.texts(0).contains("badania: OKR - Okresowe"));
        QCOMPARE(RowWith(doc, "Nowak Jan (1)"), (QStringList{"1", "Nowak Jan (1)", "Dyrektor"}));
        QVERIFY(!doc.texts(0).contains("Księgowy"));
        QCOMPARE(RowWith(doc, "Lis Olga (2)"), (QStringList{"2", "Lis Olga (2)", "Kadrowa"}));
        QCOMPARE(fx.sent("plr_BadaniaOkrBez", "@TypBadania").toString(), QStringLiteral("OKR"));
    }

    void examinationsWithoutRows()
    {
        // An empty answer still prints the title and the column header. With Text3 unset,
        // @TypBadania is sent as null rather than as an empty string.
        fx.answer("plr_BadaniaOkrBez", Columns({{"Stanowisko", FieldType::Text}, {"TypB", FieldType::Text}}), {});
        std::unique_ptr<TReportForm> form = formOf(32);
        const QStringList texts = fx.pageTexts(*form);
        QVERIFY(texts.contains("Wykaz osób bez żadnych badań okresowych"));
        QVERIFY(texts.contains("Nazwisko i imię (nr ETO)"));
        QVERIFY(fx.sentNull("plr_BadaniaOkrBez", "@TypBadania"));
    }

    // ---- report 38 -------------------------------------------------------------

    void relativesUnderTheirEmployee_data()
    {
        QTest::addColumn<int>("order");
        QTest::addColumn<bool>("headings");
        // Sortowanie 1 prints a heading per unit, while 0 sorts by name and prints no group
        // heading.
        QTest::newRow("by name: no headings") << 0 << false;
        QTest::newRow("by unit: a heading per unit") << 1 << true;
    }
    void relativesUnderTheirEmployee()
    {
        QFETCH(int, order);
        QFETCH(bool, headings);
        fx.answer("plr_WykazDzieci",
                  Columns({{"Dziecko", FieldType::Text}, {"NazwaPokrew", FieldType::Text},
                           {"DataUrodzenia", FieldType::DateTime}, {"Wiek", FieldType::Integer}}),
                  {{"ADM", "", "ADM - Administracja", "{1}", "Nowak Jan (1)", 0, "Nowak Ala", "Córka",
                    QDateTime(QDate(2010, 5, 1), QTime()), 15},
                   {"ADM", "", "ADM - Administracja", "{1}", "Nowak Jan (1)", 0, "Nowak Ola", "Żona",
                    QDateTime(QDate(1980, 1, 2), QTime()), 45},
                   {"ADM", "", "ADM - Administracja", "{2}", "Lis Olga (2)", 0, "Lis Piotr", "Syn",
                    QDateTime(QDate(2015, 7, 8), QTime()), 9}});
        ReportParams.Sortowanie = order;
        // Creates the form directly rather than by number, so its today callback can be replaced.
        // The fixed date 2025-06-03 is then what the procedure receives as @Dzien.
        auto form = std::make_unique<TrDzieci>();
        form->today = [] { return QDate(2025, 6, 3); };
        const report::PageDocument doc = fx.generate(*form);
        QCOMPARE(doc.texts(0).contains("ADM - Administracja"), headings);
        // An employee's row holds only the number and the name. Each relative then gets a row with
        // name, relation, birth date and the age taken from the Wiek column.
        QCOMPARE(RowWith(doc, "Nowak Jan (1)"), (QStringList{"1", "Nowak Jan (1)"}));
        QCOMPARE(RowWith(doc, "Nowak Ala"), (QStringList{"Nowak Ala", "Córka", "01-05-2010", "15"}));
        QCOMPARE(RowWith(doc, "Lis Olga (2)"), (QStringList{"2", "Lis Olga (2)"}));
        // The total counts the relative rows, three here, not the two employees.
        QCOMPARE(RowWith(doc, "Ogółem liczba osób spokrewnionych"),
                 (QStringList{"Ogółem liczba osób spokrewnionych", "3"}));
        QCOMPARE(fx.sent("plr_WykazDzieci", "@Dzien").toDate(), QDate(2025, 6, 3));
    }

    void relativesFilters()
    {
        fx.answer("plr_WykazDzieci", Columns({}), {});
        // Puts a date control into the summaries window. @DataDo is sent from its date, while the
        // fourth description line shows DataDoText with a leading space.
        auto* to = PlaceSummariesControl(fx.summaries, summaries_controls::xDaty1Do, new TR27_DateTime);
        to->SetDate(QDate(2010, 12, 31));
        ReportParams.DataDoText = "31-12-2010";
        ReportParams.Text3 = "CO";
        ReportParams.Choice1 = 2;
        ReportParams.UIDp = Wojcik;
        TrDzieci form;
        fx.generate(form);
        // Each filter produces its own line, in this order: the person looked up by UIDp, the
        // relation code with its name from Text3, the insurance choice (Choice1 = 2, also sent as
        // @Ubezp), and the birth-date limit.
        QCOMPARE(form.FilterLine(1), QStringLiteral("Wójcik Jarosław Rafał (1)"));
        QCOMPARE(form.FilterLine(2), QStringLiteral("stopień pokrewieństwa: CO - Córka"));
        QCOMPARE(form.FilterLine(3), QStringLiteral("tylko osoby nie podlegające ubezpieczeniu wraz z pracownikiem"));
        QCOMPARE(form.FilterLine(4), QStringLiteral(" data urodzenia do 31-12-2010"));
        QCOMPARE(fx.sent("plr_WykazDzieci", "@UIDp").toString(), Wojcik);
        // No start date is set, so @DataOd is sent as null.
        QVERIFY(fx.sentNull("plr_WykazDzieci", "@DataOd"));
        QCOMPARE(fx.sent("plr_WykazDzieci", "@DataDo").toDate(), QDate(2010, 12, 31));
        QCOMPARE(fx.sent("plr_WykazDzieci", "@Ubezp").toInt(), 2);
    }

    // ---- report 40 -------------------------------------------------------------

    void contractEndsTitleAndOptions_data()
    {
        QTest::addColumn<QString>("lastDay");
        QTest::addColumn<int>("persons");
        QTest::addColumn<int>("withoutLeavers");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("line");
        QTest::newRow("one day, all, without leavers")
            << Day << 0 << 1 << "Umowy kończące się  w dniu 03-06-2025" << "bez zwolnionych";
        QTest::newRow("period, employees, without leavers")
            << "30-06-2025" << 1 << 1 << "Umowy kończące się  od 03-06-2025  do 30-06-2025"
            << "tylko pracownicy, bez zwolnionych";
        QTest::newRow("others") << Day << 2 << 0 << "Umowy kończące się  w dniu 03-06-2025"
                                << "tylko pozostali (bez pracowników)";
        QTest::newRow("nothing chosen") << Day << 0 << 0 << "Umowy kończące się  w dniu 03-06-2025" << "";
    }
    void contractEndsTitleAndOptions()
    {
        QFETCH(QString, lastDay);
        QFETCH(int, persons);
        QFETCH(int, withoutLeavers);
        QFETCH(QString, title);
        QFETCH(QString, line);
        fx.answer("plr_ZestKoncaUmow", Columns({}), {});
        AsOf(Day);
        ReportParams.DataDoText = lastDay;
        ReportParams.Choice1 = persons;
        ReportParams.Flag = withoutLeavers;
        ReportParams.Text3 = "UO";
        std::unique_ptr<TReportForm> form = formOf(40);
        QVERIFY(fx.pageTexts(*form).contains(title));
        // Places the contract-type line at 2 when an option line comes first, and at 1 otherwise.
        const int typeLine = line.isEmpty() ? 1 : 2;
        if (!line.isEmpty())
            QCOMPARE(form->FilterLine(1), line);
        QCOMPARE(form->FilterLine(typeLine), QStringLiteral("typ umowy: UO - Umowa o pracę na czas określony"));
        // @BezZw is true only for Flag = 1.
        QCOMPARE(fx.sent("plr_ZestKoncaUmow", "@BezZw").toBool(), withoutLeavers == 1);
    }

    void contractEndsGroupHeadings_data()
    {
        QTest::addColumn<int>("order");
        QTest::addColumn<bool>("headings");
        // Only ordering 1 (by unit) prints the unit name as a group heading; orders 0 and 4 print
        // no group heading.
        QTest::newRow("name") << 0 << false;
        QTest::newRow("unit") << 1 << true;
        QTest::newRow("end date") << 4 << false;
    }
    void contractEndsGroupHeadings()
    {
        QFETCH(int, order);
        QFETCH(bool, headings);
        fx.answer("plr_ZestKoncaUmow",
                  Columns({{"Stanowisko", FieldType::Text}, {"NazwaT", FieldType::Text}, {"DataDo", FieldType::DateTime}}),
                  {{"ADM", "ADM - Administracja", "", "{1}", "Nowak Jan (1)", 0, "Stolarz", "Na czas określony",
                    QDateTime(QDate(2025, 6, 30), QTime())},
                   {"ADM", "ADM - Administracja", "", "{1}", "Nowak Jan (1)", 0, "Lakiernik", "Na czas określony",
                    QDateTime(QDate(2025, 7, 31), QTime())}});
        AsOf(Day);
        ReportParams.Sortowanie = order;
        std::unique_ptr<TReportForm> form = formOf(40);
        const report::PageDocument doc = fx.generate(*form);
        QCOMPARE(doc.texts(0).contains("ADM - Administracja"), headings);
        // Both contracts belong to UID "{1}", so the second row drops the number and the name.
        QCOMPARE(RowWith(doc, "Stolarz"), (QStringList{"1", "Nowak Jan (1)", "Stolarz", "Na czas określony", "30-06-2025"}));
        QCOMPARE(RowWith(doc, "Lakiernik"), (QStringList{"Lakiernik", "Na czas określony", "31-07-2025"}));
    }

    // ---- report 39 -------------------------------------------------------------

    void averageEmployment_data()
    {
        QTest::addColumn<QString>("lastDay");
        QTest::addColumn<int>("grouping");
        QTest::addColumn<int>("persons");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("one day by unit")
            << Day << 0 << 0 << QStringList{"Średnia ilość etatów", "w dniu  03-06-2025", "Jednostka organizacyjna"};
        QTest::newRow("period by position, employees")
            << "30-06-2025" << 2 << 1
            << QStringList{"Średnia ilość etatów (pracownicy)", "w okresie od  03-06-2025  do 30-06-2025", "Stanowisko"};
        QTest::newRow("by cost centre, others")
            << Day << 1 << 2 << QStringList{"Średnia ilość etatów (pozostali)", "Komórka kosztów"};
    }
    void averageEmployment()
    {
        QFETCH(QString, lastDay);
        QFETCH(int, grouping);
        QFETCH(int, persons);
        QFETCH(QStringList, expected);
        // Answers without Columns because report 39's rows are groups, not people. PracO and
        // EtatyO carry the totals and repeat on each row, yet the total row shows 24 and 23,25
        // only once.
        fx.answer("plr_SrednieEtaty",
                  {{"Symbol", FieldType::Text}, {"Nazwa", FieldType::Text}, {"Prac", FieldType::Integer},
                   {"Etaty", FieldType::Float}, {"PracO", FieldType::Integer}, {"EtatyO", FieldType::Float}},
                  {{"ADM", "Administracja", 6, 5.75, 24, 23.25}, {"PROD", "Produkcja", 18, 17.5, 24, 23.25}});
        AsOf(Day);
        ReportParams.DataDoText = lastDay;
        ReportParams.Sortowanie = grouping;
        ReportParams.Choice1 = persons;
        std::unique_ptr<TReportForm> form = formOf(39);
        const report::PageDocument doc = fx.generate(*form);
        for (const QString& text : expected)
            QVERIFY2(doc.texts(0).contains(text), qPrintable(text));
        // Prints the Float 5.75 with a decimal comma as "5,75".
        QCOMPARE(RowWith(doc, "Administracja"), (QStringList{"ADM", "Administracja", "6", "5,75"}));
        QCOMPARE(RowWith(doc, "Ogółem"), (QStringList{"Ogółem", "24", "23,25"}));
        // Sends the grouping and the persons choice to the procedure exactly as they were set.
        QCOMPARE(fx.sent("plr_SrednieEtaty", "@Uklad").toInt(), grouping);
        QCOMPARE(fx.sent("plr_SrednieEtaty", "@Osoby").toInt(), persons);
    }
};

QTEST_MAIN(TestPersonListForms)
#include "tst_person_list_forms.moc"
