// The payroll-list report forms on rows of their own: the page texts the rows
// give, the parameters the forms send and the lines that describe them.
#include "core/R27_ImprovedControls.h"
#include "reports/component_holders_form.h"
#include "reportkit/report_dispatcher.h"
#include "reports/reports_registry.h"
#include "reports/tests/page_rows.h"
#include "reportkit/tests/report_fixture.h"

#include <QtWidgets/QCheckBox>

using data::FieldType;
using Columns = QList<std::pair<const char*, FieldType>>;

namespace {

// The dashed line the cash-desk form prints where a person paid in cash signs; the tests count how
// many times it appears to learn which rows are signed.
const QString Signature = QStringLiteral("_ _ _ _ _ _ _ _ _ _ _ _ _ _ _");
// Footnote expected on the threshold lists, the reduced-health list and the no-contribution list,
// and expected to be absent from the PIT-11 list; TextsOf and contains() compare whole strings, so
// it must match the printed text character for character.
const QString Note = QStringLiteral("Nie są uwzglednione dane osób, do których drukujący ma ograniczony dostęp");
// Text printed for an emphasised zero amount; its trailing spaces are part of the match, because
// every lookup compares whole strings.
const QString DashZero = QStringLiteral("-  ");

// Result-set layout that the fixture returns for plr_ListaSzcz: 21 columns, whose order must match
// the 21 values ListLine builds (six head values, nine item cells, then the fourth item, the cash
// and transfer sums and their two spelled-out lines).
const Columns ListColumns{{"UIDp", FieldType::Text},     {"Osoba", FieldType::Text},      {"Opis", FieldType::Text},
                          {"Lista", FieldType::Text},    {"Nazwal", FieldType::Text},     {"DataWypl", FieldType::DateTime},
                          {"Nazwa1", FieldType::Text},   {"Kwota1", FieldType::Currency}, {"Typ1", FieldType::Integer},
                          {"Nazwa2", FieldType::Text},   {"Kwota2", FieldType::Currency}, {"Typ2", FieldType::Integer},
                          {"Nazwa3", FieldType::Text},   {"Kwota3", FieldType::Currency}, {"Typ3", FieldType::Integer},
                          {"Nazwa4", FieldType::Text},   {"Kwota4", FieldType::Currency}, {"SKasa", FieldType::Currency},
                          {"SPrzelewy", FieldType::Currency}, {"SlownieK", FieldType::Text}, {"SlownieP", FieldType::Text}};

// A line of report 7: the person, then up to three items and the fourth amount.
QVariantList ListLine(const QVariant& uid, const QString& person, const QVariantList& items, const QString& kind4,
                      const QVariant& amount4)
{
    // The third column (Opis) holds the head count only on the Razem total row and the unit on
    // every person row; the test reads it back as the last cell of the person's row.
    QVariantList row{uid, person, person == QStringLiteral("Razem") ? QStringLiteral("osób: 2") : QStringLiteral("PROD"),
                     QStringLiteral("1/05/2024"), QStringLiteral("Płace - maj 2024"),
                     QDateTime(QDate(2024, 6, 10), QTime())};
    // value(i) yields a null QVariant past the end of items, so a row with three item values
    // leaves items two and three null, and the empty list used for the third person leaves all
    // nine cells null.
    for (int i = 0; i < 9; ++i)
        row << items.value(i);
    // The cash sum, the transfer sum and their spelled-out lines are the same on every row; the
    // cash-desk form prints them once, in its summary section.
    row << kind4 << amount4 << Money("3200.50") << Money("5000")
        << QStringLiteral("słownie: trzy tysiące dwieście złotych 50/100")
        << QStringLiteral("słownie: pięć tysięcy złotych 00/100");
    return row;
}

// Seven rows in page order: three lines for person {1}, two for {2}, a total row with a null UID,
// then one line for {3}; the second row pairs an emphasised zero (type 1) with an ordinary zero
// (type 0), and the person lines that print a cash amount show 3200.50 on {1}'s third line and 0
// on {2}'s last line.
const QList<QVariantList> ListRows{
    ListLine("{1}", "Nowak Jan (1)", {"Wynagrodzenie zasadnicze", Money("4200"), 0, "Emerytalne", Money("409.92"), 0},
             "Brutto", Money("4200")),
    ListLine("{1}", "Nowak Jan (1)", {"Potrącenia", Money("0"), 1, "Zasiłek", Money("0"), 0}, "Do wypłaty",
             Money("3200.50")),
    ListLine("{1}", "Nowak Jan (1)", {"Wynagrodzenia", Money("4200"), 1}, "Kasa", Money("3200.50")),
    ListLine("{2}", "Lis Ewa (2)", {"Wynagrodzenie zasadnicze", Money("5000"), 0}, "Brutto", Money("5000")),
    ListLine("{2}", "Lis Ewa (2)", {"Przelewy", Money("5000"), 1}, "Kasa", Money("0")),
    ListLine(QVariant(), "Razem", {"Wynagrodzenie zasadnicze", Money("9200"), 0}, "Kasa", Money("3200.50")),
    ListLine("{3}", "Kot Adam (3)", {}, "Brutto", Money("100")),
};

// Collects every text primitive on the first page whose text equals the given one exactly, in page
// order; callers that take front() or back() rely on at least one match and at least one page.
std::vector<const report::Primitive*> TextsOf(const report::PageDocument& doc, const QString& text)
{
    std::vector<const report::Primitive*> found;
    // Only page 0 is scanned, so each test's data must fit on one page.
    for (const report::Primitive& p : doc.pages.front().primitives)
        if (p.kind == report::PrimitiveKind::Text && p.text == text)
            found.push_back(&p);
    return found;
}

// Resolves the font index stored on a primitive through the document's font table; the primitive
// pointer must not be null.
report::FontSpec FontOf(const report::PageDocument& doc, const report::Primitive* text)
{
    return doc.font(text->font);
}

// Columns shared by reports 22, 23 and 29; each form prints its own subset, as the expected first
// rows show: 22 and 23 print the income and excess amounts, while 29 prints the list number, the
// rate and the amount paid.
const Columns ThresholdColumns{{"Osoba", FieldType::Text},         {"Dochod", FieldType::Currency},
                               {"Przekroczenie", FieldType::Currency}, {"Lista", FieldType::Text},
                               {"Stawka", FieldType::Currency},    {"Kwota", FieldType::Currency},
                               {"Tak", FieldType::Integer}};

}  // namespace

// Each private slot is one Qt test; the single fixture lives for the whole run, is opened once and
// is reset before every test, so data answered in one test never reaches the next.
class TestPayrollReportForms : public QObject {
    Q_OBJECT

    ReportFixture fx;

    // Looks up the factory registered for a report number and calls it at once; the number must
    // have been registered by RegisterReportForms, because the lookup result is dereferenced
    // directly.
    std::unique_ptr<TReportForm> formOf(int number) { return (*FindReportForm(number))(); }

    // Places three new checkboxes into the summaries window under the pay, benefits and
    // other-payments names and sets them; report 29 reads them both into its @W, @S and @N
    // parameters and into its "uwzględniono" description line.
    void tickPaymentKinds(bool pay, bool benefits, bool others)
    {
        PlaceSummariesControl(fx.summaries, summaries_controls::xW, new QCheckBox)->setChecked(pay);
        PlaceSummariesControl(fx.summaries, summaries_controls::xS, new QCheckBox)->setChecked(benefits);
        PlaceSummariesControl(fx.summaries, summaries_controls::xN, new QCheckBox)->setChecked(others);
    }
    // A date editor of the summaries window holding the date (none: empty).
    QString dateEditor(SummariesControlName<TR27_DateTime> name, const QDate& date)
    {
        // Puts a fresh date editor into the summaries window under the given name, so report 20
        // reads its dates from the window rather than from ReportParams.
        auto* editor = PlaceSummariesControl(fx.summaries, name, new TR27_DateTime);
        // An invalid QDate clears the editor; a valid date is written as dd-MM-yyyy, for example
        // 2024-02-20 becomes "20-02-2024".
        editor->SetValueAsString(date.isValid() ? date.toString(QStringLiteral("dd-MM-yyyy")) : QString());
        // Returns the editor's own text so that callers can compare the form's description lines
        // with exactly what the editor holds.
        return editor->ValueAsString();
    }

private Q_SLOTS:
    // Opens the fixture before registering the forms, so that every later formOf call finds its
    // report number.
    void initTestCase()
    {
        fx.open();
        RegisterReportForms();
    }
    // Closes the fixture once, after the last test.
    void cleanupTestCase() { fx.close(); }
    void init()
    {
        // Clears the answered procedures, the recorded calls and the state of the previous test.
        fx.reset();
        // Employer key 1 for every test: report 7 sends it as @Pracodawca, and the UPDATE in the
        // tax-office test edits the parameters row with JK = 1.
        CurrentJK = 1;
    }

    // ---- report 7 --------------------------------------------------------------

    void payListNumbersPersonsAndFormatsItems()
    {
        // Registers the rows that the fixture returns when the form calls plr_ListaSzcz.
        fx.answer("plr_ListaSzcz", ListColumns, ListRows);
        // Option 1 selects the portrait detailed list rListaSzcz; Option 0 (as in the next test)
        // selects the landscape cash-desk list rListaSzczK.
        ReportParams.Option = 1;
        ReportParams.UIDl = QStringLiteral("{E1DC7CDA-4882-5B8B-8F72-159229F42353}");
        ReportParams.Choice1 = 1;
        std::unique_ptr<TReportForm> form = formOf(7);
        QCOMPARE(form->objectName(), QStringLiteral("rListaSzcz"));
        QCOMPARE(form->qRep.page.orientation, report::Orientation::Portrait);
        // Generating through the fixture runs the procedure call, so the sent parameters can be
        // checked afterwards.
        const report::PageDocument doc = fx.generate(*form);

        // The title joins fixed text with the Lista value of the data, here "1/05/2024".
        QVERIFY(doc.texts(0).contains("Szczegółowa lista wypłat nr 1/05/2024"));
        // The header line prints the list name, a label and DataWypl formatted dd-MM-yyyy:
        // 2024-06-10 becomes "10-06-2024".
        QCOMPARE(RowWith(doc, "Płace - maj 2024"), (QStringList{"Płace - maj 2024", "data wypłaty:", "10-06-2024"}));
        // A person's first line carries a running number, the name and the Opis column; the number
        // counts persons, not lines, so the second person gets 2.
        QCOMPARE(RowWith(doc, "Nowak Jan (1)"), (QStringList{"1", "Nowak Jan (1)", "PROD"}));
        QCOMPARE(RowWith(doc, "Lis Ewa (2)").first(), QStringLiteral("2"));
        QCOMPARE(RowWith(doc, "Razem"), (QStringList{"Razem", "osób: 2"}));
        // The third person, who comes after the Razem total row, is numbered 1 again, so the count
        // starts afresh after a total.
        QCOMPARE(RowWith(doc, "Kot Adam (3)").first(), QStringLiteral("1"));
        // An item line prints the first and second name/amount pairs and then the fourth amount,
        // without its name; currency uses a space between thousands and a decimal comma, so 4200
        // becomes "4 200,00".
        QCOMPARE(RowWith(doc, "Wynagrodzenie zasadnicze"),
                 (QStringList{"Wynagrodzenie zasadnicze", "4 200,00", "Emerytalne", "409,92", "4 200,00"}));
        // An emphasised zero prints a bold dash, an ordinary zero nothing; the
        // amount to pay is named, so its column prints a dash for zero too.
        QCOMPARE(RowWith(doc, "Zasiłek"), (QStringList{"Potrącenia", DashZero, "Zasiłek", "3 200,50"}));
        // back() skips the column heading that also reads "Potrącenia".
        const auto potracenia = TextsOf(doc, "Potrącenia").back();  // the first is the column heading
        // An item of type 1 prints its name bold and underlined.
        QVERIFY(FontOf(doc, potracenia).bold && FontOf(doc, potracenia).underline);
        const auto dash = TextsOf(doc, DashZero).front();
        QVERIFY(FontOf(doc, dash).bold && !FontOf(doc, dash).underline);
        QVERIFY(!FontOf(doc, TextsOf(doc, "Zasiłek").front()).bold);
        // Ordinary item text is 7 point.
        QCOMPARE(FontOf(doc, TextsOf(doc, "Zasiłek").front()).pointSize, 7.0);
        QVERIFY(FontOf(doc, TextsOf(doc, "Wynagrodzenia").back()).underline);
        // The cash lines: bold and underlined when there is cash, a bold dash when not.
        const auto cash = TextsOf(doc, "3 200,50");
        // The amount 3 200,50 appears three times on the page: on the Do wypłaty line, on the
        // first person's cash line and on the total's cash line; the person with zero cash prints
        // a dash instead.
        QCOMPARE(cash.size(), std::size_t(3));
        // In page order the first occurrence is plain and the second, a cash line with money, is
        // bold and underlined.
        QVERIFY(!FontOf(doc, cash[0]).bold);
        QVERIFY(FontOf(doc, cash[1]).bold && FontOf(doc, cash[1]).underline);
        // The detailed form has no signature line and no signature block; both belong to the
        // cash-desk form.
        QVERIFY(!doc.texts(0).contains(Signature));
        QVERIFY(!doc.texts(0).contains("Sporządził(a)"));
        // @UIDl carries ReportParams.UIDl unchanged, @Pracodawca carries CurrentJK, and @Uz is
        // sent as an empty string.
        QCOMPARE(fx.sent("plr_ListaSzcz", "@UIDl").toString(), ReportParams.UIDl);
        QCOMPARE(fx.sent("plr_ListaSzcz", "@Pracodawca").toInt(), 1);
        QCOMPARE(fx.sent("plr_ListaSzcz", "@Uz").toString(), QString());

        // Generated again for the printer, the numbers start afresh.
        QCOMPARE(RowWith(report::generate(form->qRep), "Nowak Jan (1)").first(), QStringLiteral("1"));
    }

    // Same data, cash-desk layout: signatures, larger cash amounts and a summary with the sums
    // spelled out.
    void cashDeskListSignsCashAndSumsUp()
    {
        fx.answer("plr_ListaSzcz", ListColumns, ListRows);
        ReportParams.Option = 0;
        std::unique_ptr<TReportForm> form = formOf(7);
        QCOMPARE(form->objectName(), QStringLiteral("rListaSzczK"));
        QCOMPARE(form->qRep.page.orientation, report::Orientation::Landscape);
        const report::PageDocument doc = fx.generate(*form);

        // Only the person paid in cash signs: not a zero cash line, not the total section.
        QCOMPARE(TextsOf(doc, Signature).size(), std::size_t(1));
        // The signed row holds the item name, its amount, the cash amount and the dashed line.
        QCOMPARE(RowWith(doc, Signature), (QStringList{"Wynagrodzenia", "4 200,00", "3 200,50", Signature}));
        const auto cash = TextsOf(doc, "3 200,50");
        // On this form the signed cash amount is 10 point and the first occurrence 8 point.
        QCOMPARE(FontOf(doc, cash[1]).pointSize, 10.0);
        QCOMPARE(FontOf(doc, cash[0]).pointSize, 8.0);
        // back() picks the last dash on the page, the zero cash line of the second person, which
        // is still printed bold.
        QVERIFY(FontOf(doc, TextsOf(doc, DashZero).back()).bold);
        // The summary prints the cash sum beside its spelled-out line; the transfers line below
        // does the same for the transfer sum.
        QCOMPARE(RowWith(doc, "Do wypłaty w kasie:"),
                 (QStringList{"Do wypłaty w kasie:", "3 200,50", "słownie: trzy tysiące dwieście złotych 50/100"}));
        QCOMPARE(RowWith(doc, "słownie: pięć tysięcy złotych 00/100"),
                 (QStringList{"Przelewy", "5 000,00", "słownie: pięć tysięcy złotych 00/100"}));
        // All three approval headings sit in one row; "Sprawdził(a)" is underlined.
        QCOMPARE(RowWith(doc, "Sporządził(a)"), (QStringList{"Sporządził(a)", "Sprawdził(a)", "Zatwierdził(a)"}));
        QVERIFY(FontOf(doc, TextsOf(doc, "Sprawdził(a)").front()).underline);
    }

    // With no rows the title still prints, ending in "nr " because no row supplies a list number,
    // and the summary label prints as well.
    void emptyPayListPrintsTheTitleWithoutNumber()
    {
        fx.answer("plr_ListaSzcz", ListColumns, {});
        ReportParams.Option = 0;
        std::unique_ptr<TReportForm> form = formOf(7);
        const report::PageDocument doc = fx.generate(*form);
        QVERIFY(doc.texts(0).contains("Szczegółowa lista wypłat nr "));
        QVERIFY(doc.texts(0).contains("Do wypłaty w kasie:"));
    }

    // ---- reports 22, 23, 29 -------------------------------------------------------

    void thresholdListsNumberRowsAndPrintZeros_data()
    {
        // Each row gives the report number, its procedure, titles expected somewhere on the page
        // and the cells of the first person's row.
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("procedure");
        QTest::addColumn<QStringList>("titles");
        QTest::addColumn<QStringList>("firstRow");
        // The year titles end in a space and must match exactly; report 29 also prints its view
        // and month, taken from Option 1 and month 3 in the test body.
        QTest::newRow("22") << 22 << "plr_ZestPod_PP1"
                            << QStringList{"Wykaz osób z przekroczonym I progiem podatkowyn", "2024 r. ", "Dochód"}
                            << QStringList{"1", "Nowak Jan (1)", "125 000,50", "5 000,50"};
        QTest::newRow("23") << 23 << "plr_ZestZus_PP"
                            << QStringList{"Wykaz osób z przekroczoną podstawą do ZUS", "2024 r. ", "Podstawa"}
                            << QStringList{"1", "Nowak Jan (1)", "125 000,50", "5 000,50"};
        QTest::newRow("29") << 29 << "plr_ZestPonStawki"
                            << QStringList{"Wypłaty poniżej stawki (kadry)", "podatkowo:    marzec  2024 r. ", "Kwota wypł."}
                            << QStringList{"1", "Nowak Jan (1)", "3", "6 000,00", "4 800,00"};
    }
    void thresholdListsNumberRowsAndPrintZeros()
    {
        QFETCH(int, number);
        QFETCH(QString, procedure);
        QFETCH(QStringList, titles);
        QFETCH(QStringList, firstRow);
        // The second person has all zero amounts, to check how zeros print; the third changes the
        // list and the last column.
        fx.answer(procedure, ThresholdColumns,
                  {{"Nowak Jan (1)", Money("125000.50"), Money("5000.50"), "3", Money("6000"), Money("4800"), 0},
                   {"Lis Ewa (2)", Money("0"), Money("0"), "3", Money("0"), Money("0"), 0},
                   {"Kot Adam (3)", Money("1"), Money("1"), "4", Money("1"), Money("1"), 1}});
        ReportParams.RokOd = 2024;
        ReportParams.MiesOd = 3;
        // Option 1 makes report 29 use the "podatkowo" (tax) view; reports 22 and 23 print no such
        // view line.
        ReportParams.Option = 1;
        // All three payment kinds ticked: report 29 turns them into one description line, while
        // the other two reports ignore them.
        tickPaymentKinds(true, true, true);
        std::unique_ptr<TReportForm> form = formOf(number);
        const report::PageDocument doc = fx.generate(*form);
        for (const QString& title : titles)
            QVERIFY2(doc.texts(0).contains(title), qPrintable(title));
        QCOMPARE(RowWith(doc, "Nowak Jan (1)"), firstRow);
        // Zero amounts print as "0,00" on these lists rather than being blanked; for report 29 the
        // third cell is the list number "3".
        QCOMPARE(RowWith(doc, "Lis Ewa (2)").mid(0, 3), (QStringList{"2", "Lis Ewa (2)", number == 29 ? "3" : "0,00"}));
        QCOMPARE(RowWith(doc, "Kot Adam (3)").first(), QStringLiteral("3"));
        QVERIFY(doc.texts(0).contains(Note));
        // With no filters set, only report 29 writes a description line, its payment-kinds line.
        QCOMPARE(form->DescriptionLinesWritten(), number == 29 ? 1 : 0);
        QCOMPARE(fx.sent(procedure, "@Rok").toInt(), 2024);
        // Flag is left unset, so @Zatw is 0; with no unit given, @Jedn goes out as null.
        QCOMPARE(fx.sent(procedure, "@Zatw").toInt(), 0);
        QVERIFY(fx.sentNull(procedure, "@Jedn"));
        // Generating again straight from qRep restarts the running number at 1.
        QCOMPARE(RowWith(report::generate(form->qRep), "Nowak Jan (1)").first(), QStringLiteral("1"));
    }

    void thresholdListsDescribeEveryFilter_data()
    {
        QTest::addColumn<int>("number");
        QTest::addColumn<QStringList>("lines");
        // Every filter line, in the order the forms write them: approved lists only, unit with its
        // name, cell, employment type with name, pay system with name, and the list numbers.
        const QStringList filters{"tylko listy zatwierdzone", "jednostka: MAG - Magazyn", "komórka: 55* ",
                                  "rodzaj zatr.: Q9 - Rodzaj testowy", "system płac: 97 - System testowy",
                                  "listy płac: 1,3"};
        QTest::newRow("22") << 22 << filters;
        QStringList all = filters;
        // Report 29 writes its payment-kinds line first; with pay and other payments ticked and
        // benefits not, the benefits entry is left out.
        all.prepend("uwzględniono: płace(W), pozostałe(N)");
        QTest::newRow("29") << 29 << all;
    }
    void thresholdListsDescribeEveryFilter()
    {
        QFETCH(int, number);
        QFETCH(QStringList, lines);
        // An empty result is enough here, since only the description lines and the sent parameters
        // are checked.
        fx.answer(number == 22 ? "plr_ZestPod_PP1" : "plr_ZestPonStawki", ThresholdColumns, {});
        tickPaymentKinds(true, false, true);
        ReportParams.RokOd = 2024;
        ReportParams.MiesOd = 3;
        // Flag 1 produces the "tylko listy zatwierdzone" line and is sent as @Zatw = 1.
        ReportParams.Flag = 1;
        ReportParams.Jedn = "MAG";
        // The cell pattern prints as typed, but its '*' goes to the procedure as '%' with the
        // trailing space kept.
        ReportParams.Komorka = "55* ";
        ReportParams.RZ = "Q9";
        // The pay system code "97" is sent as the integer 97 in @Sp.
        ReportParams.SP = "97";
        ReportParams.Listy = "1,3";
        std::unique_ptr<TReportForm> form = formOf(number);
        fx.generate(*form);
        QCOMPARE(form->DescriptionLinesWritten(), int(lines.size()));
        for (int n = 1; n <= lines.size(); ++n)
            QCOMPARE(form->FilterLine(n), lines[n - 1]);
        // The title band grows by 17 per description line plus 1: six lines give 103 and seven
        // give 120.
        QCOMPARE(form->qRep.titleBand().height, 17.0 * lines.size() + 1);
        const QString procedure = number == 22 ? "plr_ZestPod_PP1" : "plr_ZestPonStawki";
        QCOMPARE(fx.sent(procedure, "@Komorka").toString(), QStringLiteral("55% "));
        QCOMPARE(fx.sent(procedure, "@Sp").toInt(), 97);
        QCOMPARE(fx.sent(procedure, "@Zatw").toInt(), 1);
        if (number == 29) {
            QCOMPARE(fx.sent(procedure, "@W").toInt(), 1);
            QCOMPARE(fx.sent(procedure, "@S").toInt(), 0);
            QCOMPARE(fx.sent(procedure, "@N").toInt(), 1);
        }
    }

    void payBelowRateViewsAndKinds_data()
    {
        QTest::addColumn<int>("option");
        QTest::addColumn<bool>("ticked");
        QTest::addColumn<QString>("secondTitle");
        QTest::addColumn<int>("lines");
        // Option 0 with nothing ticked gives the "księgowo" (accounting) title and no description
        // line; Option 1 with everything ticked gives the "podatkowo" title and one line naming
        // all three kinds.
        QTest::newRow("accounting, nothing ticked") << 0 << false << "księgowo:    marzec  2024 r. " << 0;
        QTest::newRow("tax, all ticked") << 1 << true << "podatkowo:    marzec  2024 r. " << 1;
    }
    void payBelowRateViewsAndKinds()
    {
        QFETCH(int, option);
        QFETCH(bool, ticked);
        QFETCH(QString, secondTitle);
        QFETCH(int, lines);
        fx.answer("plr_ZestPonStawki", ThresholdColumns, {});
        tickPaymentKinds(ticked, ticked, ticked);
        ReportParams.RokOd = 2024;
        ReportParams.MiesOd = 3;
        ReportParams.Option = option;
        std::unique_ptr<TReportForm> form = formOf(29);
        const QStringList texts = fx.pageTexts(*form);
        QVERIFY(texts.contains(secondTitle));
        QVERIFY(texts.contains("Wypłaty poniżej stawki (kadry)"));  // no amount after the title
        QCOMPARE(form->DescriptionLinesWritten(), lines);
        if (ticked)
            QCOMPARE(form->FilterLine(1), QStringLiteral("uwzględniono: płace(W), świadczenia(S), pozostałe(N)"));
        // @Podatkowo carries Option directly, and @S follows the benefits checkbox.
        QCOMPARE(fx.sent("plr_ZestPonStawki", "@Podatkowo").toInt(), option);
        QCOMPARE(fx.sent("plr_ZestPonStawki", "@S").toInt(), ticked ? 1 : 0);
        // With no lines the band is 1 high; with one line it is 18.
        QCOMPARE(form->qRep.titleBand().height, 17.0 * lines + 1);
    }

    // ---- report 25 -------------------------------------------------------------

    void componentHoldersFormBySymbols_data()
    {
        QTest::addColumn<QString>("components");
        QTest::addColumn<QString>("form");
        // Report 25 picks rZestDod1 when Text1 holds exactly one symbol, even after a leading
        // comma or when the symbol is short; two symbols or an empty text pick rZestDod.
        QTest::newRow("one symbol") << "W002" << "rZestDod1";
        QTest::newRow("one symbol picked after a comma") << ",W12" << "rZestDod1";
        QTest::newRow("a short symbol") << "P2" << "rZestDod1";
        QTest::newRow("two symbols") << "W002,W003" << "rZestDod";
        QTest::newRow("none") << "" << "rZestDod";
    }
    void componentHoldersFormBySymbols()
    {
        QFETCH(QString, components);
        QFETCH(QString, form);
        ReportParams.Text1 = components;
        // Only the chosen form is checked; nothing is answered, so no form is generated.
        QCOMPARE(formOf(25)->objectName(), form);
    }

    void componentHoldersGroupAndNumberPersons()
    {
        // Symbol and SymbolN group the persons into units; each person's components follow their
        // name.
        const Columns columns{{"Symbol", FieldType::Text},   {"SymbolN", FieldType::Text},    {"UIDp", FieldType::Text},
                              {"Osoba", FieldType::Text},    {"Skladnik", FieldType::Text},   {"DataOd", FieldType::DateTime},
                              {"DataDo", FieldType::DateTime}, {"Kwota", FieldType::Currency}, {"Typ", FieldType::Text},
                              {"Tak", FieldType::Integer}};
        const QDateTime from(QDate(2024, 1, 1), QTime());
        // Two persons in ADM, the first with two components, and one person in PROD; a null DataDo
        // marks a component without an end date.
        fx.answer("plr_ZestDod", columns,
                  {{"ADM", "ADM - Administracja", "{1}", "Nowak Jan (1)", "Dodatek stażowy", from, QVariant(), Money("6"), "%", 0},
                   {"ADM", "ADM - Administracja", "{1}", "Nowak Jan (1)", "Premia regulaminowa", from,
                    QDateTime(QDate(2024, 12, 31), QTime()), Money("10"), "%", 0},
                   {"ADM", "ADM - Administracja", "{2}", "Lis Ewa (2)", "Dodatek stażowy", from, QVariant(), Money("9"), "%", 0},
                   {"PROD", "PROD - Produkcja", "{3}", "Kot Adam (3)", "Ekwiwalent za pranie", from, QVariant(),
                    Money("45"), "zł", 0}});
        ReportParams.Text1 = "W002,W003";
        // Choice1 3 is sent as @Co, and with it the period title "Składniki obowiązujące w
        // okresie" is printed, while choice 0 in the next test prints no period title.
        ReportParams.Choice1 = 3;
        ReportParams.DataOd = from;
        ReportParams.DataOdText = "01-01-2024";
        // Sortowanie is sent as @Sort.
        ReportParams.Sortowanie = 1;
        std::unique_ptr<TReportForm> form = formOf(25);
        const report::PageDocument doc = fx.generate(*form);

        QVERIFY(doc.texts(0).contains("Osoby z przyznanymi składnikami płac"));
        QVERIFY(doc.texts(0).contains("Składniki obowiązujące w okresie  od 01-01-2024"));
        // With two symbols the form writes a description line listing them; with one symbol it
        // writes none and names the component in the header instead.
        QCOMPARE(form->FilterLine(1), QStringLiteral("Składniki płac: W002,W003"));
        // A component line prints its name, both dates as dd-MM-yyyy, the amount as "10" (not a
        // currency value) and its type.
        QCOMPARE(RowWith(doc, "Premia regulaminowa"),
                 (QStringList{"Premia regulaminowa", "01-01-2024", "31-12-2024", "10", "%"}));
        // A person's first line carries the running number, the name and the first component.
        QCOMPARE(RowWith(doc, "Nowak Jan (1)").mid(0, 3), (QStringList{"1", "Nowak Jan (1)", "Dodatek stażowy"}));
        QCOMPARE(RowWith(doc, "Lis Ewa (2)").first(), QStringLiteral("2"));
        QCOMPARE(RowWith(doc, "Kot Adam (3)").first(), QStringLiteral("3"));  // numbering runs on across groups
        const auto heading = TextsOf(doc, "PROD - Produkcja").front();
        // The unit heading prints SymbolN bold and underlined, and person names print bold.
        QVERIFY(FontOf(doc, heading).bold && FontOf(doc, heading).underline);
        QVERIFY(FontOf(doc, TextsOf(doc, "Lis Ewa (2)").front()).bold);
        QCOMPARE(fx.sent("plr_ZestDod", "@Skladniki").toString(), QStringLiteral("W002,W003"));
        QCOMPARE(fx.sent("plr_ZestDod", "@DataOd").toDateTime(), from);
        // With no DataDo set, @DataDo is sent as null.
        QVERIFY(fx.sentNull("plr_ZestDod", "@DataDo"));
        QCOMPARE(fx.sent("plr_ZestDod", "@Co").toInt(), 3);
        QCOMPARE(fx.sent("plr_ZestDod", "@Sort").toInt(), 1);
        QCOMPARE(RowWith(report::generate(form->qRep), "Nowak Jan (1)").first(), QStringLiteral("1"));
    }

    void oneComponentNamesItInTheHeader()
    {
        // Empty symbols: the one-component form prints these persons without a unit heading.
        fx.answer("plr_ZestDod",
                  {{"Symbol", FieldType::Text}, {"SymbolN", FieldType::Text}, {"UIDp", FieldType::Text},
                   {"Osoba", FieldType::Text}, {"Skladnik", FieldType::Text}, {"DataOd", FieldType::DateTime},
                   {"DataDo", FieldType::DateTime}, {"Kwota", FieldType::Currency}, {"Typ", FieldType::Text},
                   {"Tak", FieldType::Integer}},
                  {{"", "", "{1}", "Nowak Jan (1)", "Dodatek stażowy", QDateTime(QDate(2020, 1, 1), QTime()), QVariant(),
                    Money("6"), "%", 0},
                   {"", "", "{2}", "Lis Ewa (2)", "Dodatek stażowy", QDateTime(QDate(2021, 1, 1), QTime()), QVariant(),
                    Money("9"), "%", 0}});
        // A single symbol selects rZestDod1, which prints the component name once in the header
        // instead of on every line.
        ReportParams.Text1 = "W002";
        ReportParams.Choice1 = 0;
        ReportParams.DataOdText = "01-01-2024";
        ReportParams.DataOd = QDateTime(QDate(2024, 1, 1), QTime());
        ReportParams.DataDoText = "31-12-2024";
        ReportParams.DataDo = QDateTime(QDate(2024, 12, 31), QTime());
        std::unique_ptr<TReportForm> form = formOf(25);
        const report::PageDocument doc = fx.generate(*form);
        QVERIFY(doc.texts(0).contains("Dodatek stażowy"));
        // In this form a row holds the number, the person, the start date, the amount and the
        // type; the component name is left out and the missing end date prints nothing.
        QCOMPARE(RowWith(doc, "Lis Ewa (2)"), (QStringList{"2", "Lis Ewa (2)", "01-01-2021", "9", "%"}));
        QCOMPARE(form->DescriptionLinesWritten(), 0);  // no component line
        QCOMPARE(fx.sent("plr_ZestDod", "@Skladniki").toString(), QStringLiteral("W002"));
        // Choice 0: no period title, yet both dates are sent.
        QVERIFY(fx.sent("plr_ZestDod", "@DataDo").isValid() && !fx.sentNull("plr_ZestDod", "@DataDo"));
        QVERIFY(!doc.texts(0).contains("Składniki przyznane w okresie  od 01-01-2024  do 31-12-2024"));
    }

    // ---- report 20 -------------------------------------------------------------

    void loanLines_data()
    {
        // Each row gives the loan dates typed into the window, the unit, the expected description
        // lines and which of @DataOd and @DataDo are sent non-null.
        QTest::addColumn<QDate>("from");
        QTest::addColumn<QDate>("to");
        QTest::addColumn<QString>("unit");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QStringList>("sentDates");
        QTest::newRow("nothing given: the person's line stays empty")
            << QDate() << QDate() << "" << QStringList{""} << QStringList{};
        QTest::newRow("a unit, no dates") << QDate() << QDate() << "PROD" << QStringList{"", "jednostka: PROD - Produkcja"}
                                          << QStringList{};
        // Equal dates give the single "data pożyczki" line, two different dates a range joined by
        // "  -  ", and one date alone an "od dnia" or "do dnia" line.
        QTest::newRow("one day") << QDate(2024, 2, 20) << QDate(2024, 2, 20) << ""
                                 << QStringList{"", "data pożyczki: 20-02-2024"} << QStringList{"@DataOd", "@DataDo"};
        QTest::newRow("a period") << QDate(2024, 1, 1) << QDate(2024, 12, 31) << ""
                                  << QStringList{"", "daty pożyczek (od - do): 01-01-2024  -  31-12-2024"}
                                  << QStringList{"@DataOd", "@DataDo"};
        QTest::newRow("only the first") << QDate(2024, 1, 1) << QDate() << ""
                                        << QStringList{"", "pożyczki od dnia: 01-01-2024"} << QStringList{"@DataOd"};
        QTest::newRow("only the last") << QDate() << QDate(2024, 12, 31) << ""
                                       << QStringList{"", "pożyczki do dnia: 31-12-2024"} << QStringList{"@DataDo"};
    }
    void loanLines()
    {
        QFETCH(QDate, from);
        QFETCH(QDate, to);
        QFETCH(QString, unit);
        QFETCH(QStringList, lines);
        QFETCH(QStringList, sentDates);
        // A single column and no rows are enough to check the description lines and the
        // parameters.
        fx.answer("plr_WykazPozyczek", {{"Osoba", FieldType::Text}}, {});
        // The loan dates come from the summaries window editors xDaty1Od and xDaty1Do, not from
        // ReportParams.
        dateEditor(summaries_controls::xDaty1Od, from);
        dateEditor(summaries_controls::xDaty1Do, to);
        // A unit code is expanded to "code - name" on its own description line.
        ReportParams.Jedn = unit;
        std::unique_ptr<TReportForm> form = formOf(20);
        fx.generate(*form);
        QCOMPARE(form->DescriptionLinesWritten(), int(lines.size()));
        for (int n = 1; n <= lines.size(); ++n)
            QCOMPARE(form->FilterLine(n), lines[n - 1]);
        QCOMPARE(form->qRep.titleBand().height, 17.0 * lines.size() + 1);
        // Each date parameter must be non-null exactly when sentDates names it.
        for (const char* date : {"@DataOd", "@DataDo"})
            QCOMPARE(!fx.sentNull("plr_WykazPozyczek", date), sentDates.contains(QString::fromLatin1(date)));
    }

    void loansPrintTwoLinesAndTheirSums()
    {
        // Two loans: amounts 5000 + 3000 = 8000, repaid 2500 + 3000 = 5500, balance 2500 + 0 =
        // 2500, which the sums row prints.
        fx.answer("plr_WykazPozyczek",
                  {{"Osoba", FieldType::Text}, {"Stanowisko", FieldType::Text}, {"NazwaP", FieldType::Text},
                   {"DataP", FieldType::DateTime}, {"Ogr", FieldType::Text}, {"Kw", FieldType::Currency},
                   {"Spl", FieldType::Currency}, {"Saldo", FieldType::Currency}},
                  {{"Nowak Jan (1)", "(1) Stolarz", "Pożyczka z ZFŚS", QDateTime(QDate(2024, 2, 20), QTime()), "",
                    Money("5000"), Money("2500"), Money("2500")},
                   {"Lis Ewa (2)", "(1) Księgowa", "Pożyczka remontowa", QDateTime(QDate(2021, 9, 15), QTime()),
                    "spłacona", Money("3000"), Money("3000"), Money("0")}});
        ReportParams.UIDp = QStringLiteral("{A938B7BF-4350-5635-905D-FAAFCE885AC8}");
        ReportParams.Option = 1;
        ReportParams.Sortowanie = 1;
        ReportParams.Text1 = "P002";
        // Repayment start is taken from the xDaty2Od editor and sent as @DataPOd; repayment end
        // from xDaty3Do and sent as @DataKDo; the ends left untouched are sent as null.
        const QString start = dateEditor(summaries_controls::xDaty2Od, QDate(2024, 3, 1));
        const QString end = dateEditor(summaries_controls::xDaty3Do, QDate(2025, 12, 31));
        std::unique_ptr<TReportForm> form = formOf(20);
        const report::PageDocument doc = fx.generate(*form);

        // Each loan takes two lines: the person with number and position, then the loan name,
        // date, note, amount and amount repaid.
        QCOMPARE(RowWith(doc, "Nowak Jan (1)"), (QStringList{"1", "Nowak Jan (1)", "(1) Stolarz"}));
        QCOMPARE(RowWith(doc, "Pożyczka remontowa"),
                 (QStringList{"Pożyczka remontowa", "15-09-2021", "spłacona", "3 000,00", "3 000,00"}));
        QCOMPARE(RowWith(doc, "Lis Ewa (2)").first(), QStringLiteral("2"));
        QCOMPARE(RowWith(doc, "8 000,00"), (QStringList{"8 000,00", "5 500,00", "2 500,00"}));
        QCOMPARE(form->FilterLine(1), QStringLiteral("Wójcik Jarosław Rafał (1)"));
        // Compared against the editors' own text, so these checks do not depend on how the editor
        // formats its value.
        QCOMPARE(form->FilterLine(2), QStringLiteral("początek spłaty: od ") + start);
        QCOMPARE(form->FilterLine(3), QStringLiteral("koniec spłaty: do ") + end);
        // The wage component code is described with its name from the database and sent unchanged
        // as @SkladnikPlac.
        QCOMPARE(form->FilterLine(4), QStringLiteral("składnik płac: P002 - Spłata pożyczki z ZFŚS"));
        QCOMPARE(fx.sent("plr_WykazPozyczek", "@DataPOd").toDateTime(), QDateTime(QDate(2024, 3, 1), QTime()));
        QVERIFY(fx.sentNull("plr_WykazPozyczek", "@DataPDo"));
        QVERIFY(fx.sentNull("plr_WykazPozyczek", "@DataKOd"));
        QCOMPARE(fx.sent("plr_WykazPozyczek", "@DataKDo").toDateTime(), QDateTime(QDate(2025, 12, 31), QTime()));
        // Option is sent as @Typ, and Sortowanie as @Sortowanie.
        QCOMPARE(fx.sent("plr_WykazPozyczek", "@Typ").toInt(), 1);
        QCOMPARE(fx.sent("plr_WykazPozyczek", "@Sortowanie").toInt(), 1);
        QCOMPARE(fx.sent("plr_WykazPozyczek", "@SkladnikPlac").toString(), QStringLiteral("P002"));
        QCOMPARE(fx.sent("plr_WykazPozyczek", "@UIDp").toString(), ReportParams.UIDp);
        QVERIFY(FontOf(doc, TextsOf(doc, "Wójcik Jarosław Rafał (1)").front()).bold);
    }

    // ---- report 27 -------------------------------------------------------------

    void reducedHealthPeriods_data()
    {
        QTest::addColumn<int>("fromYear");
        QTest::addColumn<int>("fromMonth");
        QTest::addColumn<int>("toYear");
        QTest::addColumn<int>("toMonth");
        QTest::addColumn<QString>("period");
        // One year with several months prints "from - to" with the year once, a single month
        // prints alone, and a range across years gives each month its own year; the trailing
        // spaces are part of the match.
        QTest::newRow("months of one year") << 2024 << 3 << 2024 << 5 << "marzec - maj 2024 r. ";
        QTest::newRow("one month") << 2024 << 3 << 2024 << 3 << "marzec 2024 r. ";
        QTest::newRow("across a new year") << 2023 << 11 << 2024 << 2 << "listopad 2023 r.  - luty 2024 r. ";
    }
    void reducedHealthPeriods()
    {
        QFETCH(int, fromYear);
        QFETCH(int, fromMonth);
        QFETCH(int, toYear);
        QFETCH(int, toMonth);
        QFETCH(QString, period);
        fx.answer("plr_ZestObnZdr", {{"Osoba", FieldType::Text}, {"Tak", FieldType::Integer}}, {});
        ReportParams.RokOd = fromYear;
        ReportParams.MiesOd = uint16_t(fromMonth);
        ReportParams.RokDo = toYear;
        ReportParams.MiesDo = uint16_t(toMonth);
        std::unique_ptr<TReportForm> form = formOf(27);
        const QStringList texts = fx.pageTexts(*form);
        QVERIFY2(texts.contains(period), qPrintable(texts.join('|')));
        // The end month is sent as @MiesDO and the start year as @RokOd.
        QCOMPARE(fx.sent("plr_ZestObnZdr", "@MiesDO").toInt(), toMonth);
        QCOMPARE(fx.sent("plr_ZestObnZdr", "@RokOd").toInt(), fromYear);
    }

    void reducedHealthRowsAndHeader()
    {
        // Each row has the person, PESEL, address, the base and three contribution amounts.
        fx.answer("plr_ZestObnZdr",
                  {{"Osoba", FieldType::Text}, {"Pesel", FieldType::Text}, {"Adres", FieldType::Text},
                   {"Podstawa", FieldType::Currency}, {"SklWyl", FieldType::Currency}, {"SklObn", FieldType::Currency},
                   {"Roznica", FieldType::Currency}, {"Tak", FieldType::Integer}},
                  {{"Nowak Jan (1)", "80040310758", "ul. Długa 1, 31-100 Kraków", Money("3000"), Money("270"),
                    Money("200"), Money("70"), 0},
                   {"Lis Ewa (2)", "85010112345", "ul. Krótka 2/4, 32-020 Wieliczka", Money("2000"), Money("180"),
                    Money("0"), Money("180"), 1}});
        ReportParams.RokOd = 2024;
        ReportParams.MiesOd = 3;
        ReportParams.RokDo = 2024;
        ReportParams.MiesDo = 3;
        ReportParams.Flag = 1;
        ReportParams.SP = "06R";
        std::unique_ptr<TReportForm> form = formOf(27);
        const report::PageDocument doc = fx.generate(*form);
        QCOMPARE(RowWith(doc, "Nowak Jan (1)"), (QStringList{"1", "Nowak Jan (1)", "80040310758", "ul. Długa 1, 31-100 Kraków",
                                                             "3 000,00", "270,00", "200,00", "70,00"}));
        // mid(5) skips the number, name, PESEL, address and base; the second person's zero reduced
        // contribution prints as "0,00".
        QCOMPARE(RowWith(doc, "Lis Ewa (2)").mid(5), (QStringList{"180,00", "0,00", "180,00"}));
        QVERIFY(doc.texts(0).contains("Wykaz osób z obniżoną składką na ubezpieczenie zdrowotne"));
        // The employer's header block from the fixture database is printed on this report.
        QVERIFY(doc.texts(0).contains("ul. Półłanki 64"));
        QVERIFY(doc.texts(0).contains("30-740 Kraków"));
        QVERIFY(doc.texts(0).contains("NIP: 677-214-95-38"));
        QVERIFY(doc.texts(0).contains("Regin: 356941273"));
        QVERIFY(doc.texts(0).contains("Składka na ubezp."));
        QVERIFY(doc.texts(0).contains(Note));
        QCOMPARE(form->FilterLine(1), QStringLiteral("tylko listy zatwierdzone"));
        QCOMPARE(form->FilterLine(2), QStringLiteral("oddział NFZ: 06R - Małopolski Oddział Wojewódzki NFZ"));
        QCOMPARE(fx.sent("plr_ZestObnZdr", "@KodNFZ").toString(), QStringLiteral("06R"));
        QCOMPARE(fx.sent("plr_ZestObnZdr", "@Zatw").toInt(), 1);
    }

    // ---- report 54 -------------------------------------------------------------

    void withoutContributionTitleAndSums_data()
    {
        QTest::addColumn<int>("option");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("title");
        // Option chooses the contribution column sent as @Skl and the title suffix; option 11 has
        // no matching contribution, so @Skl is null and the title stays bare.
        QTest::newRow("FGŚP") << 7 << "SklFG" << "Wykaz osób bez składek na FGŚP";
        QTest::newRow("pension, employer") << 1 << "SklEm1" << "Wykaz osób bez składek na ubezp.emerytalne - pracodawca";
        QTest::newRow("health deducted") << 10 << "SklZdr_p" << "Wykaz osób bez składek na ubezp.zdrowotne - odliczone";
        QTest::newRow("no such item") << 11 << "" << "Wykaz osób bez składek";
    }
    void withoutContributionTitleAndSums()
    {
        QFETCH(int, option);
        QFETCH(QString, column);
        QFETCH(QString, title);
        fx.answer("plr_ZestBezZus",
                  {{"Osoba", FieldType::Text}, {"PodstawaZus", FieldType::Currency}, {"PodstawaSkl", FieldType::Currency},
                   {"Tak", FieldType::Integer}},
                  {{"Nowak Jan (1)", Money("4000"), Money("0"), 0}, {"Lis Ewa (2)", Money("1500.25"), Money("0"), 2}});
        ReportParams.Option = option;
        ReportParams.RokOd = 2024;
        ReportParams.MiesOd = 5;
        std::unique_ptr<TReportForm> form = formOf(54);
        const report::PageDocument doc = fx.generate(*form);
        QVERIFY(doc.texts(0).contains(title));
        // The period reads "month / year r.", here taken from month 5.
        QVERIFY(doc.texts(0).contains("maj / 2024 r."));
        QCOMPARE(RowWith(doc, "Nowak Jan (1)"), (QStringList{"1", "Nowak Jan (1)", "4 000,00"}));  // zero base blank
        QCOMPARE(RowWith(doc, "5 500,25"), QStringList{"5 500,25"});                             // zero sum blank
        QVERIFY(doc.texts(0).contains(Note));
        if (column.isEmpty())
            QVERIFY(fx.sentNull("plr_ZestBezZus", "@Skl"));
        else
            QCOMPARE(fx.sent("plr_ZestBezZus", "@Skl").toString(), column);
        QCOMPARE(fx.sent("plr_ZestBezZus", "@Mies").toInt(), 5);
    }

    // ---- report 59 -------------------------------------------------------------

    void taxOfficeWarning_data()
    {
        // Each row sets the employer's tax-office type and id, and whether the office row used in
        // setup loses its code, and gives whether the warning is expected.
        QTest::addColumn<QString>("employerType");
        QTest::addColumn<int>("employerOffice");
        QTest::addColumn<bool>("officeWithoutCode");
        QTest::addColumn<bool>("warning");
        // The warning appears for office id 0, for an empty type, or when the office code is NULL;
        // a type made of a single quote gives no warning, just like an ordinary type.
        QTest::newRow("no tax office") << "U" << 0 << false << true;
        QTest::newRow("no type") << "" << 1208 << false << true;
        QTest::newRow("every office coded") << "U" << 1208 << false << false;
        QTest::newRow("an office without code") << "U" << 1208 << true << true;
        QTest::newRow("a quote in the type is bound") << "'" << 1208 << false << false;
    }
    void taxOfficeWarning()
    {
        QFETCH(QString, employerType);
        QFETCH(int, employerOffice);
        QFETCH(bool, officeWithoutCode);
        QFETCH(bool, warning);
        // The type is put into the SQL literal with its quotes doubled; the office row's KodU is
        // set to NULL or to a code before the form runs.
        fx.execute(QStringLiteral("UPDATE kdsParametry SET UrzSkarbowyT = '%1', UrzSkarbowyID = %2 WHERE JK = 1;"
                                  "UPDATE fksUrzedyWykaz SET KodU = %3 WHERE ID = 1213;")
                       .arg(QString(employerType).replace('\'', QStringLiteral("''")))
                       .arg(employerOffice)
                       .arg(officeWithoutCode ? QStringLiteral("NULL") : QStringLiteral("'1213'")));
        fx.answer("pl_Pit11_brak",
                  {{"Osoba", FieldType::Text}, {"Urz", FieldType::Text}, {"Kraj", FieldType::Text}, {"Woj", FieldType::Text},
                   {"Pow", FieldType::Text}, {"Gm", FieldType::Text}, {"Dom", FieldType::Text}, {"Miasto", FieldType::Text},
                   {"Kod", FieldType::Text}, {"Poczta", FieldType::Text}},
                  {{"Nowak Jan (1)", "brak", "PL", "małopolskie", "Kraków", "Kraków", "1", "Kraków", "31-100", "brak"}});
        ReportParams.RokOd = 2024;
        std::unique_ptr<TReportForm> form = formOf(59);
        const report::PageDocument doc = fx.generate(*form);
        QCOMPARE(doc.texts(0).contains(" Sprawdź kody urzędów skarbowych -> ustawienia, słowniki"), warning);
        QVERIFY(doc.texts(0).contains("Wykaz osób z brakującymi danymi do PIT-11 (rok: 2024)"));
        QCOMPARE(RowWith(doc, "Nowak Jan (1)"), (QStringList{"1", "Nowak Jan (1)", "brak", "PL", "małopolskie", "Kraków",
                                                             "Kraków", "1", "Kraków", "31-100", "brak"}));
        QCOMPARE(fx.sent("pl_Pit11_brak", "@Rok").toInt(), 2024);
        // The call to pl_Pit11_brak carries at least the @Rok parameter.
        QVERIFY(!fx.lastCall("pl_Pit11_brak")->parameters.isEmpty());
        // The PIT-11 list prints no restricted-access footnote.
        QVERIFY(!doc.texts(0).contains(Note));
    }

    // ---- report 28 -------------------------------------------------------------

    void cashBreakdown()
    {
        // The amount column followed by fourteen counts: banknotes 200 to 10 zł, coins 5 to 1 zł,
        // then coins 50 to 1 grosz.
        QList<std::pair<const char*, FieldType>> columns{{"Kwota", FieldType::Currency}};
        const char* counts[] = {"B200", "B100", "B50", "B20", "B10", "Z5", "Z2", "Z1",
                                "G50",  "G20",  "G10", "G5",  "G2",  "G1"};
        for (const char* count : counts)
            columns.append({count, FieldType::Integer});
        // 3 288,88 = 16 x 200 + 50 + 20 + 10 + 5 + 2 + 1 + 0,50 + 0,20 + 0,10 + 0,05 + 0,02 + 0,01
        fx.answer("plr_ZestGot", columns, {{Money("3288.88"), 16, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}});
        ReportParams.RokOd = 2024;
        ReportParams.MiesOd = 5;
        ReportParams.Listy = "1,3";
        // Flag is sent as @TylkoZatw, yet this form prints no "tylko listy zatwierdzone" line.
        ReportParams.Flag = 1;
        std::unique_ptr<TReportForm> form = formOf(28);
        const report::PageDocument doc = fx.generate(*form);
        QVERIFY(doc.texts(0).contains("Specyfikacja gotówki do list płac"));
        QVERIFY(doc.texts(0).contains("maj 2024 r."));
        QVERIFY(doc.texts(0).contains("listy płac: 1,3"));
        QCOMPARE(RowWith(doc, "Kwota wypłaty "), (QStringList{"Kwota wypłaty ", "3 288,88"}));
        // Each row pairs a banknote with a coin: 200 × 16 beside 5 × 1; a zero count, here the 100
        // note, prints "-".
        QCOMPARE(RowWith(doc, "200  X"), (QStringList{"200  X", "16", "5  X", "1"}));
        QCOMPARE(RowWith(doc, "100  X"), (QStringList{"100  X", "-", "2  X", "1"}));
        QCOMPARE(RowWith(doc, "Banknoty (zł)"), (QStringList{"Banknoty (zł)", "Monety (zł)"}));
        QVERIFY(doc.texts(0).contains("Monety (grosze)"));
        QCOMPARE(fx.sent("plr_ZestGot", "@Listy").toString(), QStringLiteral("1,3"));
        QCOMPARE(fx.sent("plr_ZestGot", "@TylkoZatw").toInt(), 1);
        QCOMPARE(fx.sent("plr_ZestGot", "@Mies").toInt(), 5);
        QVERIFY(!doc.texts(0).contains("tylko listy zatwierdzone"));
    }

    // With no rows and no lists the month still prints, the amount line is left out and @Listy is
    // sent as null.
    void cashBreakdownWithoutRowsOrLists()
    {
        fx.answer("plr_ZestGot", {{"Kwota", FieldType::Currency}}, {});
        ReportParams.RokOd = 2024;
        ReportParams.MiesOd = 5;
        std::unique_ptr<TReportForm> form = formOf(28);
        const report::PageDocument doc = fx.generate(*form);
        QVERIFY(doc.texts(0).contains("maj 2024 r."));
        QVERIFY(!doc.texts(0).contains("listyPłac"));
        QVERIFY(!doc.texts(0).contains("Kwota wypłaty "));
        QVERIFY(fx.sentNull("plr_ZestGot", "@Listy"));
    }
};

// QTEST_MAIN supplies main(); the .moc include is needed because the Q_OBJECT class is declared in
// this .cpp file.
QTEST_MAIN(TestPayrollReportForms)
#include "tst_payroll_report_forms.moc"
