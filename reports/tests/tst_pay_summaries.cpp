// The pay summaries (reports 1, 4, 5, 6) on fixture rows: their description
// lines and parameters, and the texts of the pages they print.

#include "reportkit/tests/report_fixture.h"

#include "platform/format/value_format.h"
#include "reportkit/report_dispatcher.h"
#include "reports/r_ZestPod1.h"
#include "reports/r_ZestPod2.h"
#include "reports/r_ZestSkl.h"
#include "reports/r_ZestSklM.h"
#include "reports/r_ZestUbezp1.h"
#include "reports/r_ZestUbezp2.h"
#include "reports/reports_registry.h"

using ParamsSetter = std::function<void(TReportParams&)>;
// Registers the setter type with Qt's meta-type system, which QTest::addColumn<ParamsSetter> and
// QFETCH need in order to carry a lambda through a data table.
Q_DECLARE_METATYPE(ParamsSetter)

namespace {

using data::FieldType;
using Columns = QList<std::pair<const char*, FieldType>>;

// The tests expect this note on pages whose rows include one with Tak set to 1, and never on pages
// where every row has Tak 0.
const QString Note = QStringLiteral("Nie są uwzglednione dane osób, do których drukujący ma ograniczony dostęp");

// The expected texts appear in this order (others may come between them).
bool InOrder(const QStringList& texts, const QStringList& expected, QString* missing) {
    // Search position. After each match it moves one past that match, so each expected text must
    // come strictly after the previous one, and a text listed twice needs two occurrences: for
    // texts a, b, a and expected a, a, the matches are at 0 and 2.
    qsizetype at = 0;
    for (const QString& text : expected) {
        // indexOf returns -1 when the text does not occur at or after `at`, including the case
        // where the previous match was the last element.
        at = texts.indexOf(text, at);
        // Reports the first expected text that could not be placed; every text before it was found
        // in order.
        if (at < 0) {
            *missing = text;
            return false;
        }
        ++at;
    }
    // An empty expected list passes without searching.
    return true;
}

// The do/while(false) wrapper lets the macro act as a single statement after an if. QFAIL returns
// from the calling test slot, and its message names the missing text and joins every page text
// with " | " to show where the order broke.
#define COMPARE_IN_ORDER(texts, expected)                                                        \
    do {                                                                                         \
        QString missing;                                                                         \
        if (!InOrder(texts, expected, &missing))                                                 \
            QFAIL(qPrintable(QStringLiteral("missing or out of order: \"%1\" in\n%2")            \
                                 .arg(missing, (texts).join(QStringLiteral(" | ")))));           \
    } while (false)

// The text primitives that show exactly this text.
std::vector<const report::Primitive*> Find(const report::PageDocument& document, const QString& text, int page = 0) {
    // Returns pointers into the document's primitives, so they stay valid only while that document
    // lives. An empty vector means nothing matched, and callers that call front() need at least
    // one match.
    std::vector<const report::Primitive*> found;
    // Compares only text primitives, and by the whole string, so a text that merely contains the
    // searched one does not count.
    for (const report::Primitive& p : document.pages.at(std::size_t(page)).primitives)
        if (p.kind == report::PrimitiveKind::Text && p.text == text)
            found.push_back(&p);
    return found;
}

// Looks only at the first page for a line whose top lies between one unit above and eight units
// below the text's bottom and whose horizontal extent overlaps the text. For a text with bottom
// 100 spanning 50 to 120, a line with top 104 spanning 0 to 60 counts, but one with top 109 does
// not.
bool HasLineBelow(const report::PageDocument& document, const report::Primitive& text) {
    for (const report::Primitive& p : document.pages.front().primitives)
        if (p.kind == report::PrimitiveKind::Line && p.rect.top() >= text.rect.bottom() - 1 &&
            p.rect.top() <= text.rect.bottom() + 8 && p.rect.left() <= text.rect.right() &&
            p.rect.right() >= text.rect.left())
            return true;
    return false;
}

// Column layout of the plr_ZestPlac answer: name, amount and kind of a component, 27 currency
// totals from PodstawaER to PPKz, then Tak. PlacRow must append its values in exactly this order.
const Columns PlacColumns{
    {"NazwaS", FieldType::Text},        {"KwotaS", FieldType::Currency},    {"Skladnik", FieldType::Text},
    {"PodstawaER", FieldType::Currency}, {"PodstawaCh", FieldType::Currency}, {"PodstawaZdr", FieldType::Currency},
    {"KwotaOB", FieldType::Currency},    {"Ubezpieczenia", FieldType::Currency}, {"SklEm", FieldType::Currency},
    {"SklRe", FieldType::Currency},      {"SklCh", FieldType::Currency},      {"SklZdr", FieldType::Currency},
    {"UbezpPrac", FieldType::Currency},  {"SklEm1", FieldType::Currency},     {"SklRe1", FieldType::Currency},
    {"SklWy", FieldType::Currency},      {"UbezpPrac1", FieldType::Currency}, {"SklFp", FieldType::Currency},
    {"SklFG", FieldType::Currency},      {"SklFEP", FieldType::Currency},     {"UbezpPrac2", FieldType::Currency},
    {"PodstawaPod", FieldType::Currency}, {"Koszt", FieldType::Currency},     {"Ulga", FieldType::Currency},
    {"UlgaUKS", FieldType::Currency},    {"SklZdr_p", FieldType::Currency},   {"ZalPod", FieldType::Currency},
    {"NadwZal", FieldType::Currency},    {"PPK", FieldType::Currency},        {"PPKz", FieldType::Currency},
    {"Tak", FieldType::Integer}};

// A component row of report 1 carrying the totals every row carries.
QVariantList PlacRow(const QString& name, const char* amount, const QString& kind, int tak = 0) {
    // The first three values fill NazwaS, KwotaS and Skladnik.
    QVariantList row{name, Money(amount), kind};
    // Listed in PlacColumns order: PodstawaER and PodstawaCh are 10000, PodstawaZdr 8629, KwotaOB
    // 0, Ubezpieczenia 1371, UbezpPrac 1725.4, SklWy 99.6, PodstawaPod 8383, ZalPod 526 and PPKz
    // 150. These are the header figures componentsPage expects.
    const char* totals[] = {"10000", "10000", "8629", "0", "1371", "976", "150", "245", "776.61",
                            "1725.4", "976", "650", "99.6", "1726.6", "245", "10", "10", "2000",
                            "8383", "250", "300", "0", "0", "526", "0", "200", "150"};
    for (const char* total : totals)
        row << Money(total);
    // Tak goes after all 27 totals to match the final column.
    row << tak;
    return row;
}

// Layout of the plr_ZestPlacM answer: group number and name, component name, Lp, the whole-year
// KwotaS, twelve monthly amounts and Tak, 18 columns in all.
const Columns PlacMColumns{{"Grupa", FieldType::Integer}, {"NazwaG", FieldType::Text}, {"NazwaS", FieldType::Text},
                           {"Lp", FieldType::Integer},    {"KwotaS", FieldType::Currency},
                           {"Kwota1", FieldType::Currency}, {"Kwota2", FieldType::Currency},
                           {"Kwota3", FieldType::Currency}, {"Kwota4", FieldType::Currency},
                           {"Kwota5", FieldType::Currency}, {"Kwota6", FieldType::Currency},
                           {"Kwota7", FieldType::Currency}, {"Kwota8", FieldType::Currency},
                           {"Kwota9", FieldType::Currency}, {"Kwota10", FieldType::Currency},
                           {"Kwota11", FieldType::Currency}, {"Kwota12", FieldType::Currency},
                           {"Tak", FieldType::Integer}};

QVariantList PlacMRow(int group, const QString& groupName, const QString& name, int lp, int monthly, int tak = 0) {
    // The year column is twelve times the monthly figure. A monthly 700 gives KwotaS 8400, which
    // componentsByMonthFonts expects as 8 400,00 followed by 700,00.
    QVariantList row{group, groupName, name, lp, QVariant::fromValue(Currency::fromUnits(12 * monthly))};
    // Fills Kwota1 to Kwota12 with the same monthly value.
    for (int m = 1; m <= 12; ++m)
        row << QVariant::fromValue(Currency::fromUnits(monthly));
    row << tak;
    return row;
}

// The 24 currency columns of plr_ZestPodatkow, in order. Indices 0 to 9 are the totals, 10 to 16
// the under-26 part and 17 to 23 the others' part, which is why a person with only the others'
// part shows one amount 10 + 7 times.
const QStringList PodFields{"Przychod", "Zwoln26", "Podstawa", "Koszt", "Dochod", "PodstawaZus", "UbezpSpol",
                            "Ulga", "UbezpZdr_p", "Zaliczka", "Podstawa26", "Koszt26", "Dochod26", "PodstawaZus26",
                            "UbezpSpol26", "UbezpZdr_p26", "Zaliczka26", "PodstawaP", "KosztP", "DochodP",
                            "PodstawaZusP", "UbezpSpolP", "UbezpZdr_pP", "ZaliczkaP"};

// A row of report 5: the totals are `total` each, the under-26 part `young`,
// the others' part `others` (0 leaves a part empty).
QVariantList PodRow(const QString& office, const QString& officeName, const QString& name, int total, int young,
                    int others, int tak = 0) {
    // Five text columns come before the amounts (office code, office name, person, then TypPodatku
    // and Symbol, both S), so amount i sits at row index 5 + i.
    QVariantList row{office, officeName, name, QStringLiteral("S"), QStringLiteral("S")};
    for (int i = 0; i < PodFields.size(); ++i)
        row << QVariant::fromValue(Currency::fromUnits(i < 10 ? total : i < 17 ? young : others));
    row << tak;
    return row;
}

Columns PodColumns() {
    // Columns stores const char* names, so the Latin-1 byte arrays they point into must outlive
    // every returned list. A function-local static, built once on the first call, keeps them alive
    // for the whole run.
    static const QList<QByteArray> names = [] {
        QList<QByteArray> list;
        for (const QString& field : PodFields)
            list << field.toLatin1();
        return list;
    }();
    // The text columns come first, in the order PodRow fills them; the PodFields amounts follow,
    // and Tak comes last.
    Columns columns{{"Urz", FieldType::Text}, {"NazwaU", FieldType::Text}, {"NazwaS", FieldType::Text},
                    {"TypPodatku", FieldType::Text}, {"Symbol", FieldType::Text}};
    for (const QByteArray& name : names)
        columns.append({name.constData(), FieldType::Currency});
    columns.append({"Tak", FieldType::Integer});
    return columns;
}

// The 24 currency columns of plr_ZestUbezp. UbezpRow multiplies by position i + 1 in this list, so
// with base 1 KwotaOB is 1, SklCh 9, Ubezp 10, SklWy 15, UbezpS1 20 and Sp 24.
const char* const UbezpFields[] = {"KwotaOB", "PodstawaER", "PodstawaCh", "PodstawaCh1", "PodstawaWy1", "PodstawaZdr",
                                   "SklEm", "SklRe", "SklCh", "Ubezp", "SklZdr", "UbezpS",
                                   "SklEm1", "SklRe1", "SklWy", "Ubezp1", "SklFP", "SklFG", "SklFEP", "UbezpS1",
                                   "SEm", "SRe", "Ss", "Sp"};

Columns UbezpColumns() {
    // Osoba comes first, then every UbezpFields name as a currency column, then Tak, matching
    // UbezpRow's order.
    Columns columns{{"Osoba", FieldType::Text}};
    for (const char* field : UbezpFields)
        columns.append({field, FieldType::Currency});
    columns.append({"Tak", FieldType::Integer});
    return columns;
}

// Amount i of a person is base * (i + 1).
QVariantList UbezpRow(const QString& person, int base, int tak = 0) {
    QVariantList row{person};
    for (int i = 0; i < int(std::size(UbezpFields)); ++i)
        row << QVariant::fromValue(Currency::fromUnits(qint64(base) * (i + 1)));
    row << tak;
    return row;
}

// Formats whole units with the Money mask, so the tests write expected amounts as numbers instead
// of as formatted text.
QString Amount(qint64 units) {
    return formats::formatNumber(QVariant::fromValue(Currency::fromUnits(units)), masks::Money);
}

}  // namespace

// Qt Test runs these private slots in declaration order, and each *_data slot feeds the slot of
// the same name without the suffix. init runs before every test function and every data row, while
// the fixture is opened once and closed once.
class TestPaySummaries : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { m_fx.open(); }
    void cleanupTestCase() { m_fx.close(); }
    void init();

    void descriptionLines_data();
    void descriptionLines();
    void componentsPage();
    void componentsWithoutRows();
    void componentsByMonthTitle_data();
    void componentsByMonthTitle();
    void componentsByMonthFonts();
    void componentsByMonthLines();
    void dispatcherChoosesTheVariant_data();
    void dispatcherChoosesTheVariant();
    void taxesByOffice();
    void taxesByPersonHasNoOffices();
    void taxesOneRow();
    void taxesParts();
    void taxesSummary();
    void insuranceByPerson_data();
    void insuranceByPerson();
    void insuranceSummary();

private:
    // Shared by every test: initTestCase opens it, init resets it and installs the default answer,
    // and cleanupTestCase closes it.
    ReportFixture m_fx;
};

void TestPaySummaries::init() {
    m_fx.reset();
    // CurrentJK and RestrictedLogin are globals; setting them here gives every test the same
    // starting values.
    CurrentJK = 1;
    RestrictedLogin.clear();
    // Default plr_ZestPlac answer: two component rows of kinds 001 and 002, a K total row and a
    // row with an empty kind, each carrying the PlacRow totals. Tests that need other rows call
    // answer again for this procedure.
    m_fx.answer(QStringLiteral("plr_ZestPlac"), PlacColumns,
                {PlacRow(QStringLiteral("Wynagrodzenie zasadnicze"), "8000", QStringLiteral("001")),
                 PlacRow(QStringLiteral("Premia regulaminowa"), "2000", QStringLiteral("002")),
                 PlacRow(QStringLiteral("Razem przychód"), "10000", QStringLiteral("K")),
                 PlacRow(QStringLiteral("Potrącenia"), "0", QString())});
}

// ---- description lines and parameters (shared by the four reports) ---------------------

void TestPaySummaries::descriptionLines_data() {
    // Each row's setter edits the global ReportParams before the form is created.
    QTest::addColumn<ParamsSetter>("given");
    QTest::addColumn<QStringList>("lines");  // l1 .. l10 of report 1
    QTest::addColumn<QVariantMap>("sent");   // parameter -> value; a null QVariant: sent as NULL

    // Midnight timestamps, so the values sent for the date parameters can be compared with these
    // as QDateTime.
    const QDateTime first(QDate(2024, 2, 9), QTime());
    const QDateTime last(QDate(2024, 2, 28), QTime());
    // A default QVariant is null; in the sent map it means the parameter must reach the procedure
    // as NULL.
    const QVariant null;
    // An empty line list means all ten filter lines must be empty. The map lists the values sent
    // when no filter is set.
    QTest::newRow("nothing given: line 1 stays the person's")
        << ParamsSetter([](TReportParams&) {}) << QStringList{}
        << QVariantMap{{"@RokOd", null}, {"@DataWyplOd", null}, {"@Zatw", 0}, {"@Osoby", 0}, {"@Plec", ""},
                       {"@Uz", ""}, {"@UIDp", null}, {"@TypyPod", null}};
    QTest::newRow("only a first payment date")
        << ParamsSetter([first](TReportParams& p) {
               p.DataOd = first;
               p.DataOdText = QStringLiteral("09-02-2024");
           })
        << QStringList{{}, "daty wypłaty: 09-02-2024"}
        << QVariantMap{{"@DataWyplOd", first}, {"@DataWyplDo", null}};
    // Equal start and end dates collapse into the singular label with one date.
    QTest::newRow("the same payment date twice")
        << ParamsSetter([first](TReportParams& p) {
               p.DataOd = p.DataDo = first;
               p.DataOdText = p.DataDoText = QStringLiteral("09-02-2024");
           })
        << QStringList{{}, "data wypłaty: 09-02-2024"}
        << QVariantMap{{"@DataWyplOd", first}, {"@DataWyplDo", first}};
    // Distinct dates print both, joined by two spaces, a dash and two spaces.
    QTest::newRow("two payment dates")
        << ParamsSetter([first, last](TReportParams& p) {
               p.DataOd = first;
               p.DataDo = last;
               p.DataOdText = QStringLiteral("09-02-2024");
               p.DataDoText = QStringLiteral("28-02-2024");
           })
        << QStringList{{}, "daty wypłat: 09-02-2024  -  28-02-2024"}
        << QVariantMap{{"@DataWyplOd", first}, {"@DataWyplDo", last}};
    // A one-month period prints only that month and year.
    QTest::newRow("one month of a period")
        << ParamsSetter([](TReportParams& p) {
               p.RokOd = p.RokDo = 2024;
               p.MiesOd = p.MiesDo = 1;
           })
        << QStringList{{}, "styczeń 2024"}
        << QVariantMap{{"@RokOd", 2024}, {"@MiesOd", 1}, {"@RokDo", 2024}, {"@MiesDo", 1}};
    // A period across years prints both month-and-year pairs; only @MiesDo is checked among the
    // parameters.
    QTest::newRow("a period across years")
        << ParamsSetter([](TReportParams& p) {
               p.RokOd = 2023;
               p.MiesOd = 11;
               p.RokDo = 2024;
               p.MiesDo = 2;
           })
        << QStringList{{}, "listopad 2023  -  luty 2024"} << QVariantMap{{"@MiesDo", 2}};
    // An end month without a start month prints no line and sends all four period parameters as
    // NULL.
    QTest::newRow("a last month without a first one is left out")
        << ParamsSetter([](TReportParams& p) {
               p.RokDo = 2024;
               p.MiesDo = 3;
           })
        << QStringList{}
        << QVariantMap{{"@RokOd", null}, {"@MiesOd", null}, {"@RokDo", null}, {"@MiesDo", null}};
    // A single blank as the tax type prints the ustawowe(spacja) label and is sent as a blank
    // followed by a comma.
    QTest::newRow("tax types as a blank: statutory")
        << ParamsSetter([](TReportParams& p) { p.Text2 = QStringLiteral(" "); })
        << QStringList{{}, "Typ podatku: ustawowe(spacja)"} << QVariantMap{{"@TypyPod", " ,"}};
    // A single tax type prints its code together with its name.
    QTest::newRow("one tax type with its name")
        << ParamsSetter([](TReportParams& p) { p.Text2 = QStringLiteral("U"); })
        << QStringList{{}, "Typ podatku: U - Zaliczka wg skali z ulgą (PIT-2)"} << QVariantMap{{"@TypyPod", "U"}};
    // Several types print exactly as typed, under the plural label.
    QTest::newRow("two tax types as typed")
        << ParamsSetter([](TReportParams& p) { p.Text2 = QStringLiteral("S,U"); })
        << QStringList{{}, "Typy podatków: S,U"} << QVariantMap{{"@TypyPod", "S,U"}};
    QTest::newRow("men only")
        << ParamsSetter([](TReportParams& p) { p.Text1 = QStringLiteral("M"); })
        << QStringList{{}, "Mężczyźni"} << QVariantMap{{"@Plec", "M"}};
    QTest::newRow("others only")
        << ParamsSetter([](TReportParams& p) { p.Choice1 = 2; })
        << QStringList{{}, "tylko pozostali (osoby nie będące pracownikami)"} << QVariantMap{{"@Osoby", 2}};
    QTest::newRow("every filter, in order")
        << ParamsSetter([first](TReportParams& p) {
               p.RokOd = 2024;
               p.MiesOd = 1;
               p.RokDo = 2024;
               p.MiesDo = 6;
               p.DataOd = first;
               p.DataOdText = QStringLiteral("09-02-2024");
               p.Flag = 1;
               p.Choice1 = 1;
               p.Jedn = QStringLiteral("PROD");
               p.Komorka = QStringLiteral("5*");
               p.RZ = QStringLiteral("Q9");
               p.SP = QStringLiteral("97");
               p.Listy = QStringLiteral("1,2");
               p.Text2 = QStringLiteral("S");
               p.Text1 = QStringLiteral("K");
           })
        << QStringList{{}, "styczeń 2024  -  czerwiec 2024", "daty wypłaty: 09-02-2024", "tylko listy zatwierdzone",
                       "tylko pracownicy", "jednostka: PROD - Produkcja", "komórka: 5*",
                       "rodzaj zatr.: Q9 - Rodzaj testowy", "system płac: 97 - System testowy", "listy płac: 1,2"}
        << QVariantMap{{"@Zatw", 1}, {"@Osoby", 1}, {"@Komorka", "5%"}, {"@Sp", 97}, {"@Listy", "1,2"},
                       {"@TypyPod", "S"}, {"@Plec", "K"}};
}

void TestPaySummaries::descriptionLines() {
    QFETCH(ParamsSetter, given);
    QFETCH(QStringList, lines);
    QFETCH(QVariantMap, sent);
    given(ReportParams);
    TrZestSkl form;
    // Create alone must produce the filter lines and send plr_ZestPlac's parameters, because no
    // page is generated in this test.
    form.Create();
    // Create must not have raised any error that the fixture handled.
    QVERIFY(m_fx.handledErrors.isEmpty());
    // value returns an empty string past the end of the list, so every line that is not listed
    // must be empty.
    for (int n = 1; n <= 10; ++n)
        QCOMPARE(form.FilterLine(n), lines.value(n - 1));
    for (auto it = sent.cbegin(); it != sent.cend(); ++it) {
        const QVariant value = m_fx.sent(QStringLiteral("plr_ZestPlac"), it.key());
        // An invalid value means the parameter was never sent, which fails even when NULL is
        // expected.
        QVERIFY2(value.isValid(), qPrintable(it.key()));
        // NULL expectations are checked through sentNull and date-times as QDateTime. Everything
        // else is compared as text, so an int and its digits match.
        if (it.value().isNull())
            QVERIFY2(m_fx.sentNull(QStringLiteral("plr_ZestPlac"), it.key()), qPrintable(it.key()));
        else if (it.value().metaType() == QMetaType::fromType<QDateTime>())
            QCOMPARE(value.toDateTime(), it.value().toDateTime());
        else
            QCOMPARE(value.toString(), it.value().toString());
    }
}

// ---- report 1 ----------------------------------------------------------------------------

void TestPaySummaries::componentsPage() {
    // Produces the "listy płac: 3" filter line that the test expects after the header titles.
    ReportParams.Listy = QStringLiteral("3");
    TrZestSkl form;
    const report::PageDocument document = m_fx.generate(form);
    // With only four rows, the whole report must fit on one page.
    QCOMPARE(document.pageCount(), 1);
    const QStringList texts = document.texts(0);
    // The header figures come from the PlacRow totals, and a zero such as KwotaOB is printed as a
    // dash. The component rows follow in answer order, and the Potrącenia row's zero amount also
    // prints as a dash.
    COMPARE_IN_ORDER(texts, (QStringList{"Zakład Stolarski „Dębowy Wiór” Sp. z o.o.", "Zestawienie płac składnikami",
                                         "Ubezpieczenia społeczne i zdrowotne", "listy płac: 3",
                                         "Ubezpieczenie emerytalne i rentowe", "10 000,00",
                                         "Ubezpieczenie zdrowotne", "8 629,00", "Kwota obniżenia (III filar)", "-   ",
                                         "Składki finansowane przez ubezpieczonego", "1 371,00",
                                         "Składki finansowane przez płatnika", "1 725,40",
                                         "Przychód do opodatkowania", "8 383,00", "Ubezpieczenie wypadkowe", "99,60",
                                         "Zaliczka na podatek", "526,00", "PPK / PPE",
                                         "Składki finansowane przez pracodawcę", "150,00",
                                         "Wyszczególnienie składników płac",
                                         "Wynagrodzenie zasadnicze", "8 000,00", "Premia regulaminowa", "2 000,00",
                                         "Razem przychód", "10 000,00", "Potrącenia", "-   "}));
    // All default rows have Tak 0, so the note must be absent.
    QVERIFY(!texts.contains(Note));
    // "K" rows: bold 10 with a rule under the amount; empty kind: bold 8, no rule.
    const auto total = Find(document, QStringLiteral("Razem przychód"));
    QCOMPARE(total.size(), std::size_t(1));
    QCOMPARE(document.font(total.front()->font).pointSize, 10.0);
    QVERIFY(document.font(total.front()->font).bold);
    // 10 000,00 appears several times (the header bases and the K row's amount), so the one whose
    // top is within one unit of the label's top is taken as the K row's amount. When more than one
    // qualifies, the last one wins.
    const report::Primitive* totalAmount = nullptr;
    for (const report::Primitive* p : Find(document, QStringLiteral("10 000,00")))
        if (qAbs(p->rect.top() - total.front()->rect.top()) < 1)
            totalAmount = p;
    QVERIFY(totalAmount);
    QVERIFY(HasLineBelow(document, *totalAmount));
    // A row with an empty kind is bold at size 8, while ordinary component rows are not bold.
    const auto deductions = Find(document, QStringLiteral("Potrącenia"));
    QCOMPARE(document.font(deductions.front()->font).pointSize, 8.0);
    QVERIFY(document.font(deductions.front()->font).bold);
    const auto component = Find(document, QStringLiteral("Premia regulaminowa"));
    QVERIFY(!document.font(component.front()->font).bold);
}

void TestPaySummaries::componentsWithoutRows() {
    // With an empty answer, only the fixed headings and the printed-on footer remain.
    m_fx.answer(QStringLiteral("plr_ZestPlac"), PlacColumns, {});
    TrZestSkl form;
    const QStringList texts = m_fx.pageTexts(form);
    COMPARE_IN_ORDER(texts, (QStringList{"Zestawienie płac składnikami", "Ubezpieczenie emerytalne i rentowe",
                                         "Ubezpieczenie chorobowe i wypadkowe", "PPK / PPE",
                                         "Wyszczególnienie składników płac", "drukowano dn: 06-05-2024"}));
    // No header amounts appear without rows, since those figures are read from the rows.
    QVERIFY(!texts.contains(QStringLiteral("10 000,00")));
    // With no rows, no row carries Tak, so no note is printed.
    QVERIFY(!texts.contains(Note));
}

// ---- report 4 ----------------------------------------------------------------------------

void TestPaySummaries::componentsByMonthTitle_data() {
    QTest::addColumn<int>("option");
    QTest::addColumn<QString>("title");
    QTest::newRow("tax months") << 1 << "Zestawienie płac składnikami - 2024r. - miesiące podatkowe";
    QTest::newRow("accounting months") << 0 << "Zestawienie płac składnikami - 2024r. - miesiące księgowe";
}

void TestPaySummaries::componentsByMonthTitle() {
    QFETCH(int, option);
    QFETCH(QString, title);
    // An empty answer is enough here, because only the title and the parameters are checked.
    m_fx.answer(QStringLiteral("plr_ZestPlacM"), PlacMColumns, {});
    ReportParams.RokOd = 2024;
    ReportParams.Option = option;
    TrZestSklM form;
    const QStringList texts = m_fx.pageTexts(form);
    QVERIFY(texts.contains(title));
    // The year goes out as @Rok, taken from RokOd, and @Typ is true only for option 1. @RokOd is
    // not sent at all, which isValid tells apart from a NULL.
    QCOMPARE(m_fx.sent(QStringLiteral("plr_ZestPlacM"), QStringLiteral("@Rok")).toInt(), 2024);
    QCOMPARE(m_fx.sent(QStringLiteral("plr_ZestPlacM"), QStringLiteral("@Typ")).toBool(), option == 1);
    QVERIFY(!m_fx.sent(QStringLiteral("plr_ZestPlacM"), QStringLiteral("@RokOd")).isValid());
}

void TestPaySummaries::componentsByMonthFonts() {
    // An Lp 11 row (Razem przychody), an ordinary Lp 5 row, and an Lp 10 row with Tak 1 in a
    // second group. Their year amounts are 12 000, 8 400 and 3 600.
    m_fx.answer(QStringLiteral("plr_ZestPlacM"), PlacMColumns,
                {PlacMRow(1, QStringLiteral("Przychody"), QStringLiteral("Razem przychody"), 11, 1000),
                 PlacMRow(1, QStringLiteral("Przychody"), QStringLiteral("Wynagrodzenie"), 5, 700),
                 PlacMRow(2, QStringLiteral("Składki"), QStringLiteral("Składki razem"), 10, 300, 1)});
    ReportParams.RokOd = 2024;
    TrZestSklM form;
    const report::PageDocument document = m_fx.generate(form);
    const QStringList texts = document.texts(0);
    // The Nazwa and CAŁY ROK headings come before the month names, each group name comes before
    // its rows, and the note comes last because one row has Tak 1.
    COMPARE_IN_ORDER(texts, (QStringList{"Nazwa", "CAŁY ROK", "styczeń", "czerwiec", "lipiec", "grudzień",
                                         "Przychody", "Razem przychody", "12 000,00", "1 000,00", "Wynagrodzenie",
                                         "8 400,00", "700,00", "Składki", "Składki razem", "3 600,00", Note}));
    // Uses the first primitive with that text. 1 000,00 and 300,00 occur only as month cells, so
    // they test the fonts of the month columns.
    auto bold = [&](const QString& text) { return document.font(Find(document, text).front()->font).bold; };
    QVERIFY(bold(QStringLiteral("Razem przychody")));
    QVERIFY(bold(QStringLiteral("1 000,00")));  // every month of an Lp 11 row
    // Lp 11 rows are also printed at size 10.
    QCOMPARE(document.font(Find(document, QStringLiteral("Razem przychody")).front()->font).pointSize, 10.0);
    QVERIFY(!bold(QStringLiteral("Wynagrodzenie")));
    QVERIFY(!bold(QStringLiteral("8 400,00")));
    QVERIFY(bold(QStringLiteral("Składki razem")));
    QVERIFY(bold(QStringLiteral("3 600,00")));
    QVERIFY(!bold(QStringLiteral("300,00")));  // an Lp 10 row: months regular
    QVERIFY(bold(QStringLiteral("Przychody")));
}

void TestPaySummaries::componentsByMonthLines() {
    // An empty answer is enough, because only the filter lines, the band height and the parameters
    // are checked.
    m_fx.answer(QStringLiteral("plr_ZestPlacM"), PlacMColumns, {});
    // Reads the UID of the tblPracownicy row with JK 1 and NrEto 1, so that UIDp names a stored
    // person.
    data::DataSet person(CheckedForm<TBazaDanych>()->SERWER);
    person.setCommandText(QStringLiteral("SELECT UID FROM tblPracownicy WHERE JK=1 AND NrEto=1"));
    person.open();
    ReportParams.RokOd = 2024;
    ReportParams.UIDp = person.field(0).asString();
    ReportParams.Flag = 1;
    {
        TrZestSklM form;
        m_fx.generate(form);
        QVERIFY(form.FilterLine(1).endsWith(QStringLiteral("(1)")));
        QCOMPARE(form.FilterLine(2), QStringLiteral("tylko listy zatwierdzone"));
        // Two filter lines give the title band TB1 a height of 35.
        QCOMPARE(form.qRep.findBand(QStringLiteral("TB1"))->height, 35.0);
        QVERIFY(form.qRep.findItem(QStringLiteral("l1"))->font.bold());
    }
    // Six more filters bring the lines to eight, with the tax type last.
    ReportParams.Jedn = QStringLiteral("ADM");
    ReportParams.Komorka = QStringLiteral("550");
    ReportParams.RZ = QStringLiteral("Q9");
    ReportParams.SP = QStringLiteral("97");
    ReportParams.Listy = QStringLiteral("1");
    ReportParams.Text2 = QStringLiteral("S");
    TrZestSklM form;
    m_fx.generate(form);
    QCOMPARE(form.FilterLine(8), QStringLiteral("Typ podatku: S - Zaliczka wg skali"));
    // Eight lines raise TB1 to 137, which is 102 more than with two.
    QCOMPARE(form.qRep.findBand(QStringLiteral("TB1"))->height, 137.0);
    // UIDp is sent unchanged as text.
    QCOMPARE(m_fx.sent(QStringLiteral("plr_ZestPlacM"), QStringLiteral("@UIDp")).toString(), ReportParams.UIDp);
}

void TestPaySummaries::dispatcherChoosesTheVariant_data() {
    QTest::addColumn<int>("number");
    QTest::addColumn<int>("option");
    QTest::addColumn<int>("layout");
    QTest::addColumn<bool>("landscape");
    QTest::addColumn<QString>("expected");
    // Report 4 follows the xJak1 layout index: 0 gives portrait and 1 landscape. Report 5 follows
    // Option: 0 by names and 2 by offices in landscape, 3 summary in portrait. Report 6: 0 by
    // person in landscape, 1 summary in portrait.
    QTest::newRow("4 pionowa") << 4 << 0 << 0 << false << "Nazwa";
    QTest::newRow("4 pozioma") << 4 << 0 << 1 << true << "Nazwa";
    QTest::newRow("5 Nazwiskami") << 5 << 0 << 0 << true << "Nazwisko i imię";
    QTest::newRow("5 Urzędami skarbowymi") << 5 << 2 << 0 << true << "Typ podatku";
    QTest::newRow("5 Sumarycznie") << 5 << 3 << 0 << false << "OGÓŁEM";
    QTest::newRow("6 Nazwiskami") << 6 << 0 << 0 << true << "Kw.ob.(III filar)";
    QTest::newRow("6 Sumarycznie") << 6 << 1 << 0 << false << "Fundusz Pracy";
}

void TestPaySummaries::dispatcherChoosesTheVariant() {
    QFETCH(int, number);
    QFETCH(int, option);
    QFETCH(int, layout);
    QFETCH(bool, landscape);
    QFETCH(QString, expected);
    // All three procedures are answered, so whichever form is printed has data.
    m_fx.answer(QStringLiteral("plr_ZestPlacM"), PlacMColumns, {});
    m_fx.answer(QStringLiteral("plr_ZestPodatkow"), PodColumns(), {PodRow("1", "US", "Nowak Jan", 100, 0, 100)});
    m_fx.answer(QStringLiteral("plr_ZestUbezp"), UbezpColumns(), {UbezpRow(QStringLiteral("Nowak Jan"), 10)});
    // RegisterReportForms runs first; PrintReportForm then gets only the report number, and the
    // variant must follow from Option and the layout index.
    RegisterReportForms();
    ReportParams.RokOd = 2024;
    ReportParams.Option = option;
    m_fx.summaries->xJak1->setItemIndex(layout);
    m_fx.summaries->kZamknij->setChecked(false);
    PrintReportForm(number);
    // One print call must produce exactly one preview.
    QCOMPARE(m_fx.previewed.size(), 1);
    const report::PageDocument& document = m_fx.previewed.front();
    // A page wider than it is tall counts as landscape.
    QCOMPARE(document.pageSize.width() > document.pageSize.height(), landscape);
    QVERIFY2(document.texts(0).contains(expected), qPrintable(document.texts(0).join(u'|')));
    // The procedure checked depends on the report: plr_ZestPodatkow for 5, plr_ZestUbezp for 6,
    // plr_ZestPlacM otherwise. Each must receive Option as @Typ.
    QCOMPARE(m_fx.sent(number == 5 ? QStringLiteral("plr_ZestPodatkow")
                                   : number == 6 ? QStringLiteral("plr_ZestUbezp") : QStringLiteral("plr_ZestPlacM"),
                       QStringLiteral("@Typ"))
                 .toInt(),
             option);
}

// ---- report 5 ----------------------------------------------------------------------------

void TestPaySummaries::taxesByOffice() {
    // Office 1208 has one person with 1000; office 1224 has three, with 10, 20 and 30.
    m_fx.answer(QStringLiteral("plr_ZestPodatkow"), PodColumns(),
                {PodRow("1208", "Urząd Skarbowy Kraków-Podgórze", "Sam Jeden", 1000, 0, 1000),
                 PodRow("1224", "Urząd Skarbowy Wieliczka", "Abacki Adam", 10, 0, 10),
                 PodRow("1224", "Urząd Skarbowy Wieliczka", "Babacki Bartosz", 20, 0, 20),
                 PodRow("1224", "Urząd Skarbowy Wieliczka", "Cabacki Cezary", 30, 0, 30)});
    // Option 2 groups the rows by tax office.
    ReportParams.Option = 2;
    TrZestPod1 form;
    const QStringList texts = m_fx.pageTexts(form);
    // Office 1224's sum, 10 + 20 + 30 = 60, follows Cabacki's row, and Razem is 1000 + 60 = 1060.
    COMPARE_IN_ORDER(texts, (QStringList{"Typ podatku", "Przychód", "Podatki(zaliczka)",
                                         "Urząd Skarbowy Kraków-Podgórze", "Sam Jeden", "1 000,00",
                                         "Urząd Skarbowy Wieliczka", "Abacki Adam", "Cabacki Cezary", "30,00",
                                         Amount(60), "Razem", Amount(1060)}));
    // No sum band for the one-person office, and its person is not in the next office's sums.
    QCOMPARE(texts.count(Amount(1000)), 10 + 7);  // his row and the others' part
    // Sixty appears ten times, once for each total column of office 1224's sum band.
    QCOMPARE(texts.count(Amount(60)), 10);
    // Grouping by office drops the per-name column heading.
    QVERIFY(!texts.contains(QStringLiteral("Nazwisko i imię")));
}

void TestPaySummaries::taxesByPersonHasNoOffices() {
    // Two persons in office 1208 and one in 1224, with totals 10, 20 and 30.
    m_fx.answer(QStringLiteral("plr_ZestPodatkow"), PodColumns(),
                {PodRow("1208", "Urząd Skarbowy Kraków-Podgórze", "Abacki Adam", 10, 0, 10),
                 PodRow("1208", "Urząd Skarbowy Kraków-Podgórze", "Babacki Bartosz", 20, 0, 20),
                 PodRow("1224", "Urząd Skarbowy Wieliczka", "Cabacki Cezary", 30, 0, 30)});
    TrZestPod1 form;
    const QStringList texts = m_fx.pageTexts(form);
    // Listing by names prints no office names.
    QVERIFY(!texts.contains(QStringLiteral("Urząd Skarbowy Kraków-Podgórze")));
    // Cabacki's 30 fills his ten totals and seven others' amounts. An office sum for 1208 would
    // also be 10 + 20 = 30 and raise this count, so 17 shows that no office sums are printed.
    QCOMPARE(texts.count(Amount(30)), 10 + 7);
    QCOMPARE(texts.count(Amount(60)), 10);  // only the total
    COMPARE_IN_ORDER(texts, (QStringList{"Nazwisko i imię", "Typ", "Abacki Adam", "Babacki Bartosz",
                                         "Cabacki Cezary", "Razem", Amount(60)}));
}

void TestPaySummaries::taxesOneRow() {
    m_fx.answer(QStringLiteral("plr_ZestPodatkow"), PodColumns(),
                {PodRow("1208", "US", "Abacki Adam", 10, 0, 10, 1)});
    TrZestPod1 form;
    const QStringList texts = m_fx.pageTexts(form);
    // A single row gets no Razem band.
    QVERIFY(!texts.contains(QStringLiteral("Razem")));
    // The row's Tak 1 brings the note.
    QVERIFY(texts.contains(Note));
}

void TestPaySummaries::taxesParts() {
    // Młody has only the under-26 part and Stary only the others' part; their totals add up to 500
    // + 700 = 1200.
    m_fx.answer(QStringLiteral("plr_ZestPodatkow"), PodColumns(),
                {PodRow("1208", "US", "Młody Marek", 500, 500, 0), PodRow("1208", "US", "Stary Stefan", 700, 0, 700)});
    TrZestPod1 form;
    const QStringList texts = m_fx.pageTexts(form);
    COMPARE_IN_ORDER(texts, (QStringList{"Młody Marek", "w tym: dla osób do 26 roku życia", "Stary Stefan",
                                         "            dla pozostałych", "Razem", Amount(1200)}));
    // Each part label appears once, after the row that has that part.
    QCOMPARE(texts.count(QStringLiteral("w tym: dla osób do 26 roku życia")), 1);
    QCOMPARE(texts.count(QStringLiteral("            dla pozostałych")), 1);

    // Only Dochod26 among the under-26 amounts: no line.
    QVariantList row = PodRow("1208", "US", "Dochodowy Damian", 100, 0, 0);
    // Dochod26 is PodFields index 12, so it lands at row index 17, past the five text columns.
    row[5 + PodFields.indexOf(QStringLiteral("Dochod26"))] = QVariant::fromValue(Currency::fromUnits(100));
    m_fx.answer(QStringLiteral("plr_ZestPodatkow"), PodColumns(), {row});
    TrZestPod1 second;
    // Dochod26 alone, with the other under-26 amounts at zero, prints no under-26 line.
    QVERIFY(!m_fx.pageTexts(second).contains(QStringLiteral("w tym: dla osób do 26 roku życia")));
}

void TestPaySummaries::taxesSummary() {
    // One summary row with blank texts: total 900, under-26 part 300, others' part 600, and Tak 1.
    m_fx.answer(QStringLiteral("plr_ZestPodatkow"), PodColumns(), {PodRow("", "", "", 900, 300, 600, 1)});
    ReportParams.Option = 3;
    TrZestPod2 form;
    const QStringList texts = m_fx.pageTexts(form);
    // The columns are OGÓŁEM, pozostali and dla osób do 26 lat. Podstawa opodatkowania and
    // Podatki(zaliczka) must show 900, 600 and 300 in that order, while Przychód, the exemption
    // and Ulga are checked only for the 900 total.
    COMPARE_IN_ORDER(texts, (QStringList{"Zestawienie podatków", "w tym:", "OGÓŁEM", "pozostali",
                                         "dla osób do 26 lat", "Przychód", Amount(900),
                                         "Zwolnienie dla osób do 26 roku ", Amount(900), "Podstawa opodatkowania",
                                         Amount(900), Amount(600), Amount(300), "Ulga", Amount(900),
                                         "Podatki(zaliczka)", Amount(900), Amount(600), Amount(300), Note}));
    // Option 3 is sent as @Typ.
    QCOMPARE(m_fx.sent(QStringLiteral("plr_ZestPodatkow"), QStringLiteral("@Typ")).toInt(), 3);
}

// ---- report 6 ----------------------------------------------------------------------------

void TestPaySummaries::insuranceByPerson_data() {
    QTest::addColumn<int>("persons");
    // razem says whether a Razem band is expected.
    QTest::addColumn<bool>("razem");
    QTest::newRow("no rows") << 0 << false;
    QTest::newRow("one person") << 1 << false;
    QTest::newRow("two persons") << 2 << true;
}

void TestPaySummaries::insuranceByPerson() {
    QFETCH(int, persons);
    QFETCH(bool, razem);
    QList<QVariantList> rows;
    if (persons >= 1)
        rows << UbezpRow(QStringLiteral("Abacki Adam (1)"), 10);
    if (persons >= 2)
        rows << UbezpRow(QStringLiteral("Babacki Bartosz (2)"), 100);
    m_fx.answer(QStringLiteral("plr_ZestUbezp"), UbezpColumns(), rows);
    TrZestUbezp1 form;
    const QStringList texts = m_fx.pageTexts(form);
    // The column headings print even when there are no rows.
    COMPARE_IN_ORDER(texts, (QStringList{"Nazwisko i imię", "Kw.ob.(III filar)", "Podst.zdrow.",
                                         "składki finansowane przez ubezpieczonego ->", "Suma składek",
                                         "składki finansowane przez płatnika ->", "FGŚP", "Suma składek"}));
    // Of these cases, Razem appears only with two persons.
    QCOMPARE(texts.contains(QStringLiteral("Razem")), razem);
    if (razem)  // KwotaOB of both (10 + 100), then UbezpS1, the 20th amount: 20 * 110
        COMPARE_IN_ORDER(texts, (QStringList{"Babacki Bartosz (2)", "Razem", Amount(110), Amount(2200)}));
    // Every row has Tak 0, so no note appears.
    QVERIFY(!texts.contains(Note));
    // isNull holds both when @TypyPod is sent as NULL and when it is not sent at all.
    QVERIFY(m_fx.sent(QStringLiteral("plr_ZestUbezp"), QStringLiteral("@TypyPod")).isNull());
}

void TestPaySummaries::insuranceSummary() {
    // Base 1 makes every amount equal to its one-based position in UbezpFields.
    m_fx.answer(QStringLiteral("plr_ZestUbezp"), UbezpColumns(), {UbezpRow(QString(), 1)});
    ReportParams.Option = 1;
    TrZestUbezp2 form;
    // In the emerytalne line, SklEm is 7, SklEm1 13 and SEm 21. Ubezp 10, SklFP 17, Sp 24 and
    // UbezpS1 20 follow under their labels.
    const QStringList texts = m_fx.pageTexts(form);
    // SklCh (the 9th amount) in the insured person's and the sum column; SklWy (15th) in the payer's and the sum.
    COMPARE_IN_ORDER(texts, (QStringList{"Kwota obniżenia podstawy składek (III filar)", Amount(1),
                                         "Składki finansowane przez", "Suma", "ubezpieczonego", "płatnika", "składek",
                                         "Składki na ubezpieczenia emerytalne", Amount(7), Amount(13), Amount(21),
                                         "Składki na ubezpieczenia chorobowe", Amount(9), Amount(9),
                                         "Składki na ubezpieczenia wypadkowe", Amount(15), Amount(15),
                                         "w tym suma ubezpieczeń ZUS", Amount(10), "Fundusz Pracy", Amount(17),
                                         "razem", Amount(24), "Suma składek płaconych przez płatnika", Amount(20)}));
}

// Generates main for this test class. The .moc include after it supplies the meta-object code for
// a Q_OBJECT class that is defined in this .cpp file.
QTEST_MAIN(TestPaySummaries)
#include "tst_pay_summaries.moc"
