// The work-time report forms: the monthly and yearly cards, the periodic
// settlement, the summaries and the attendance list, on rows of their own (the
// page documents' texts) and once each on the demo database to a PDF.
#include "reportkit/tests/report_fixture.h"

#include "core/text_routines.h"
#include "core/tests/snapshot.h"
#include "platform/report/page_renderer.h"
#include "reportkit/f_MojePreview.h"
#include "reports/r_CzasMies.h"
#include "reports/r_CzasOkr.h"
#include "reports/r_CzasRok.h"
#include "reports/r_CzasRokA.h"
#include "reports/r_CzasSuma.h"
#include "reports/r_CzasSumaP.h"
#include "reports/r_ListaObecn.h"
#include "reportkit/report_dispatcher.h"
#include "reports/reports_registry.h"

#include <QtCore/QProcess>
#include <QtCore/QStandardPaths>
#include <QtTest/QtTest>

using data::FieldType;
using Columns = QList<std::pair<const char*, FieldType>>;

namespace {

// Fixed UIDx values that tell persons apart in the fake procedure rows. The tests expect one page
// per distinct UIDx.
const QString PersonA = QStringLiteral("{00000000-0000-4000-8000-00000000000A}");
const QString PersonB = QStringLiteral("{00000000-0000-4000-8000-00000000000B}");
const QString PersonC = QStringLiteral("{00000000-0000-4000-8000-00000000000C}");

// "x1" to "x31", kept for the column lists.
const char* DayField(int day)
{
    // Built once on first use and kept for the whole program. The Columns lists store the raw
    // const char* from constData, so the byte arrays must outlive every list.
    static const QList<QByteArray> names = [] {
        QList<QByteArray> list;
        for (int d = 1; d <= 31; ++d)
            list << "x" + QByteArray::number(d);
        return list;
    }();
    // day must be 1..31. For example, DayField(1) is names[0], "x1".
    return names[day - 1].constData();
}

// Puts x1..x31 and then xx between the given columns. For the monthly card: 5 before + 31 + 1 + 8
// after = 45 columns.
Columns GridColumns(const Columns& before, const Columns& after)
{
    Columns columns = before;
    for (int day = 1; day <= 31; ++day)
        columns.append({DayField(day), FieldType::Text});
    columns.append({"xx", FieldType::Text});
    return columns + after;
}

// The days of a month as the procedures give them: a value for each day of the
// month, nothing after its end.
QVariantList DayValues(int year, int month, const std::function<QString(const QDate&)>& value)
{
    // Gives exactly 31 values. A day that does not exist in the month gives a null QVariant, and
    // the callback is only called for real dates. February 2025 gives 28 values and 3 nulls.
    // DayValues(0, 13, {}) gives 31 nulls and never calls the empty function, because month 13
    // makes every QDate invalid.
    QVariantList values;
    for (int day = 1; day <= 31; ++day) {
        const QDate date(year, month, day);
        values << (date.isValid() && date.month() == month ? QVariant(value(date)) : QVariant());
    }
    return values;
}

// Qt numbers weekdays 1 (Monday) to 7 (Sunday), so the index is dayOfWeek−1. For example, 4
// January 2025 is a Saturday and gives "so".
QString Weekday(const QDate& date)
{
    static const QStringList names{"pn", "wt", "śr", "cz", "pt", "so", "ni"};
    return names[date.dayOfWeek() - 1];
}

// ---- the monthly card ----------------------------------------------------------------

const Columns MonthlyColumns = GridColumns(
    {{"UIDx", FieldType::Text}, {"Typ", FieldType::Integer}, {"Lp", FieldType::Integer}, {"dd", FieldType::Integer},
     {"Opis", FieldType::Text}},
    {{"Opis1", FieldType::Text}, {"d1", FieldType::Text}, {"Opis2", FieldType::Text}, {"d2", FieldType::Text},
     {"xd2", FieldType::Text}, {"Osoba", FieldType::Text}, {"Stanowisko", FieldType::Text},
     {"Jednostka", FieldType::Text}});

} // namespace

// The fake procedure rows for one person on the monthly card. dayTypes overrides single days of
// the month. Any other day is "W" on a weekend and "R" otherwise.
struct MonthlyPerson {
    QString uid;
    QString name;
    QMap<int, QString> dayTypes;  // days other than the calendar's
    int rows = 4;                 // 1: the weekdays only
};
// Registering the list type lets it be used as a QTest data column.
Q_DECLARE_METATYPE(QList<MonthlyPerson>)

namespace {

// Lays out the values in MonthlyColumns order: UIDx, Typ, Lp, dd, Opis, the 31 days, a null xx,
// the five summary fields (Opis1, d1, Opis2, d2, xd2), then the name, position and unit. That
// makes 5 + 31 + 1 + 5 + 3 = 45 values, one per column.
QVariantList MonthlyRow(const MonthlyPerson& person, int year, int month, int typ, int lp, const QString& label,
                        const QVariantList& days, const QVariantList& summary = {})
{
    // dd is the real length of the month. February 2025 gives 28.
    const int dd = QDate(year, month, 1).daysInMonth();
    QVariantList row{person.uid, typ, lp, dd, label};
    row += days;
    row << QVariant();  // xx
    // QList::value returns a null QVariant past the end. A short or empty summary therefore still
    // fills all five summary columns.
    for (int i = 0; i < 5; ++i)
        row << summary.value(i);
    row << person.name << QStringLiteral("Stolarz") << QStringLiteral("Produkcja");
    return row;
}

// For each person: a weekday-name row, then (unless rows is 1) a day-type row, a nominal-time row
// and a summary row with Typ 5. The nominal row puts "8:00" on each "R" day only. February 2025
// has 20 weekdays, which gives the 20 "8:00" cells another test counts.
QList<QVariantList> MonthlyRows(int year, int month, const QList<MonthlyPerson>& persons)
{
    QList<QVariantList> rows;
    for (const MonthlyPerson& person : persons) {
        // Captures the person by reference and is used right away, inside the same loop pass. A
        // day found in dayTypes wins over the weekend rule.
        const auto dayType = [&](const QDate& date) {
            if (person.dayTypes.contains(date.day()))
                return person.dayTypes[date.day()];
            return date.dayOfWeek() >= 6 ? QStringLiteral("W") : QStringLiteral("R");
        };
        rows << MonthlyRow(person, year, month, 1, 1, QStringLiteral("dzień tygodnia"), DayValues(year, month, Weekday));
        // A one-row person gets only the weekday row. This is the case the day-type tests use to
        // check that a person's types are not taken from a neighbouring person.
        if (person.rows == 1)
            continue;
        rows << MonthlyRow(person, year, month, 1, 2, QStringLiteral("typ dnia"), DayValues(year, month, dayType));
        rows << MonthlyRow(person, year, month, 2, 3, QStringLiteral("czas nominalny"),
                           DayValues(year, month, [&](const QDate& date) {
                               return dayType(date) == QStringLiteral("R") ? QStringLiteral("8:00") : QString();
                           }));
        // All 31 day cells are blank here. The summary texts are fixed ("20", "160:00") whatever
        // month is asked for.
        rows << MonthlyRow(person, year, month, 5, 4, QString(), DayValues(0, 13, {}),
                           {QStringLiteral("dni robocze:"), QStringLiteral("20"), QStringLiteral("czas nominalny:"),
                            QStringLiteral("160:00"), QString()});
    }
    return rows;
}

// The texts of a page.
QStringList Texts(const report::PageDocument& doc, int page)
{
    return doc.texts(page);
}

// The first text on the page that reads `text` (day labels come before the rows).
const report::Primitive* FirstText(const report::PageDocument& doc, int page, const QString& text)
{
    for (const report::Primitive& primitive : doc.pages[std::size_t(page)].primitives)
        if (primitive.kind == report::PrimitiveKind::Text && primitive.text == text)
            return &primitive;
    // No text on the page matches.
    return nullptr;
}

// The three traits the monthly card's day labels are checked for.
struct LabelLook {
    bool bold;
    bool underline;
    bool red;
};

// A label that is not found reads as all false. Red is compared as a whole RGB colour, not by hue.
LabelLook DayLabelLook(const report::PageDocument& doc, int page, int day)
{
    const report::Primitive* label = FirstText(doc, page, QString::number(day));
    if (!label)
        return {};
    const report::FontSpec font = doc.font(label->font);
    return {font.bold, font.underline, QColor::fromRgba(label->color) == QColor(Qt::red)};
}

// Sets only the start year and month. MiesOd is 16-bit unsigned, hence the cast.
void SetMonth(int year, int month)
{
    ReportParams.RokOd = year;
    ReportParams.MiesOd = uint16_t(month);
}

// Writes the document as a PDF and then reads it back with pdftotext. -layout keeps columns on
// shared lines, and "-" sends the text to stdout. If the tool cannot start, the result is empty
// and every expected-line check fails instead of crashing.
QString PdfText(const report::PageDocument& doc, const QString& path)
{
    report::writePdf(doc, path);
    QProcess pdftotext;
    pdftotext.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    pdftotext.waitForFinished();
    return QString::fromUtf8(pdftotext.readAllStandardOutput());
}

// The report in the program's preview window, grabbed to $R27_SNAP_DIR.
void SavePreview(const report::PageDocument& doc, const QString& name)
{
    // The printer is declared before the preview, so it is destroyed after the window that points
    // to it.
    report::ReportPrinter printer;
    printer.setDocument(doc);
    TfMojePreview preview(nullptr, &printer);
    preview.resize(1280, 900);
    preview.show();
    // Handles pending events so the shown window has laid out and painted before it is grabbed.
    QCoreApplication::processEvents();
    SaveSnapshot(&preview, name);
}

} // namespace

// Covers the work-time forms. Most tests give the fixture a procedure's columns and rows, set
// ReportParams, generate the form, and then check the page texts, the layout items and the
// parameters the form sent.
class TestCzasForms : public QObject {
    Q_OBJECT
    ReportFixture m_fx;
    // Receives the PDF of each end-to-end row. Every row writes the same file name, so each row
    // overwrites the previous one.
    QTemporaryDir m_dir;

    // Gives the fixture its plr_CzasMies answer before the form is generated, so the generation
    // reads the rows built for these persons.
    report::PageDocument MonthlyCard(int year, int month, const QList<MonthlyPerson>& persons)
    {
        m_fx.answer(QStringLiteral("plr_CzasMies"), MonthlyColumns, MonthlyRows(year, month, persons));
        SetMonth(year, month);
        TrCzasMies form;
        return m_fx.generate(form);
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_fx.open();
        RegisterReportForms();
    }
    void cleanupTestCase() { m_fx.close(); }
    // Clearing RestrictedLogin before each test means no test inherits a restricted login from an
    // earlier one.
    void init()
    {
        m_fx.reset();
        CurrentJK = 1;
        RestrictedLogin.clear();
    }

    // ---- the monthly card -------------------------------------------------------------

    void monthlyCardShowsTheDaysOfTheMonth_data()
    {
        // Covers the four possible month lengths, including a leap-year February.
        QTest::addColumn<int>("year");
        QTest::addColumn<int>("month");
        QTest::addColumn<int>("days");
        QTest::newRow("February of a leap year") << 2024 << 2 << 29;
        QTest::newRow("February") << 2025 << 2 << 28;
        QTest::newRow("30 days") << 2025 << 4 << 30;
        QTest::newRow("31 days") << 2025 << 1 << 31;
    }

    // The day labels 28..31 may appear only up to the month's length. For April, 28–30 are present
    // and 31 is missing. The last real day cell keeps the normal grid height, and d31 shrinks to
    // zero in shorter months.
    void monthlyCardShowsTheDaysOfTheMonth()
    {
        QFETCH(int, year);
        QFETCH(int, month);
        QFETCH(int, days);
        m_fx.answer(QStringLiteral("plr_CzasMies"), MonthlyColumns,
                    MonthlyRows(year, month, {{PersonA, QStringLiteral("Kowalski Jan (1)"), {}}}));
        SetMonth(year, month);
        TrCzasMies form;
        const report::PageDocument doc = m_fx.generate(form);
        QCOMPARE(form.DayCount(), days);
        const QStringList texts = Texts(doc, 0);
        for (int day = 28; day <= 31; ++day)
            QCOMPARE(texts.contains(QString::number(day)), day <= days);
        QVERIFY(texts.contains(QStringLiteral("Razem")));
        QVERIFY(texts.contains(QStringLiteral("Miesięczna karta pracy pracownika - ") + MonthName(unsigned(month)) +
                               QStringLiteral(" ") + QString::number(year) + QStringLiteral(" r.")));
        QCOMPARE(form.qRep.findItem(QStringLiteral("d%1").arg(days))->geometry.height(), daygrid::CellHeight);
        if (days < 31)
            QCOMPARE(form.qRep.findItem(QStringLiteral("d31"))->geometry.height(), 0.);
    }

    // The assertions encode these rules: underline marks a calendar weekend; bold marks any day
    // typed other than "R"; red marks an "S" or "P" day or a Sunday not worked. Person A's 6th,
    // typed "S", is bold and red. Person B works the Sunday (typed "R"), so it keeps only the
    // underline.
    void monthlyCardEmphasisesTheCalendarAndThePersonsDays()
    {
        // January 2025: the 4th a Saturday, the 5th a Sunday, the 6th a holiday.
        const report::PageDocument doc = MonthlyCard(
            2025, 1,
            {{PersonA, QStringLiteral("Kowalski Jan (1)"), {{1, QStringLiteral("S")}, {6, QStringLiteral("S")}}},
             {PersonB, QStringLiteral("Nowak Anna (2)"), {{1, QStringLiteral("S")}, {6, QStringLiteral("R")},
                                                          {5, QStringLiteral("R")}, {7, QStringLiteral("P")}}}});
        // One page per person, so person B's labels are read from page 1.
        QCOMPARE(doc.pageCount(), 2);
        const LabelLook saturday = DayLabelLook(doc, 0, 4);
        QVERIFY(saturday.underline && saturday.bold && !saturday.red);
        const LabelLook sunday = DayLabelLook(doc, 0, 5);
        QVERIFY(sunday.underline && sunday.bold && sunday.red);
        const LabelLook holiday = DayLabelLook(doc, 0, 6);
        QVERIFY(holiday.bold && holiday.red && !holiday.underline);
        const LabelLook workday = DayLabelLook(doc, 0, 7);
        QVERIFY(!workday.bold && !workday.red);
        // The next person works on the 6th and on the Sunday, and the 7th is a working holiday.
        QVERIFY(!DayLabelLook(doc, 1, 6).bold);
        QVERIFY(!DayLabelLook(doc, 1, 6).red);
        const LabelLook workedSunday = DayLabelLook(doc, 1, 5);
        QVERIFY(workedSunday.underline && !workedSunday.bold && !workedSunday.red);
        QVERIFY(DayLabelLook(doc, 1, 7).bold && DayLabelLook(doc, 1, 7).red);
        QVERIFY(Texts(doc, 1).contains(QStringLiteral("Nowak Anna (2)")));
    }

    // A person whose first row is the last row of the data, and a one-row person
    // followed by another: neither takes another person's day types, and each
    // row prints once.
    void monthlyCardReadsOnlyThePersonsOwnDayTypes_data()
    {
        QTest::addColumn<QList<MonthlyPerson>>("persons");
        QTest::addColumn<int>("onePersonPage");
        // onePersonPage is the page index where the one-row person (Nowak) prints: after a full
        // person it is 1, and alone it is 0.
        const MonthlyPerson full{PersonA, QStringLiteral("Kowalski Jan (1)"), {{6, QStringLiteral("S")}}};
        const MonthlyPerson oneRow{PersonB, QStringLiteral("Nowak Anna (2)"), {}, 1};
        const MonthlyPerson next{PersonC, QStringLiteral("Zając Ewa (3)"), {{6, QStringLiteral("S")}}};
        QTest::newRow("first row is the last row") << QList<MonthlyPerson>{full, oneRow} << 1;
        QTest::newRow("one-row person before another") << QList<MonthlyPerson>{full, oneRow, next} << 1;
        QTest::newRow("one-row person alone") << QList<MonthlyPerson>{oneRow} << 0;
    }

    // The one-row person has no day-type row. Its 6th must stay plain even though the persons
    // around it type the 6th "S". Its Sunday is underlined and red but not bold. Only one "dzień
    // tygodnia" appears on its page, and no error may be handled while the card is generated.
    void monthlyCardReadsOnlyThePersonsOwnDayTypes()
    {
        QFETCH(QList<MonthlyPerson>, persons);
        QFETCH(int, onePersonPage);
        const report::PageDocument doc = MonthlyCard(2025, 1, persons);
        QCOMPARE(doc.pageCount(), persons.size());
        const QStringList texts = Texts(doc, onePersonPage);
        QCOMPARE(texts.count(QStringLiteral("dzień tygodnia")), 1);
        QVERIFY(texts.contains(QStringLiteral("Nowak Anna (2)")));
        const LabelLook holiday = DayLabelLook(doc, onePersonPage, 6);
        QVERIFY(!holiday.bold && !holiday.red);
        const LabelLook sunday = DayLabelLook(doc, onePersonPage, 5);
        QVERIFY(sunday.underline && sunday.red && !sunday.bold);
        QVERIFY(m_fx.handledErrors.isEmpty());
    }

    // February 2025: one summary row's texts, one "typ dnia" row, and an "8:00" on each of the 20
    // weekdays.
    void monthlyCardPrintsSummaryRowsAsSummaryLines()
    {
        const report::PageDocument doc = MonthlyCard(2025, 2, {{PersonA, QStringLiteral("Kowalski Jan (1)"), {}}});
        const QStringList texts = Texts(doc, 0);
        QVERIFY(texts.contains(QStringLiteral("dni robocze:")));
        QVERIFY(texts.contains(QStringLiteral("160:00")));
        QCOMPARE(texts.count(QStringLiteral("typ dnia")), 1);
        QCOMPARE(texts.count(QStringLiteral("8:00")), 20);
    }

    void monthlyCardLegend_data()
    {
        QTest::addColumn<int>("option");
        QTest::addColumn<bool>("shown");
        QTest::newRow("asked for") << 1 << true;
        QTest::newRow("not asked for") << 0 << false;
    }

    // Option 1 asks for the day-code legend: both lines print and the OpisKodDnia band has a
    // height. Option 0 drops both lines and leaves the band at zero height.
    void monthlyCardLegend()
    {
        QFETCH(int, option);
        QFETCH(bool, shown);
        ReportParams.Option = option;
        m_fx.answer(QStringLiteral("plr_CzasMies"), MonthlyColumns,
                    MonthlyRows(2025, 2, {{PersonA, QStringLiteral("Kowalski Jan (1)"), {}}}));
        SetMonth(2025, 2);
        TrCzasMies form;
        const QStringList texts = m_fx.pageTexts(form);
        QCOMPARE(texts.contains(QStringLiteral("Kod dnia -> pierwszy znak:  R - dzień roboczy, W - dzień wolny, "
                                               "P - pracujące święto, S - wolne święto")),
                 shown);
        QCOMPARE(texts.contains(QStringLiteral("  drugi znak:  1 - pierwsza zmiana, 2 - druga zmiana, "
                                               "3 - trzecia zmiana, D - dyżur, N - zmiana nocna")),
                 shown);
        QCOMPARE(form.qRep.findBand(QStringLiteral("OpisKodDnia"))->height > 0, shown);
    }

    // The wildcards are translated for the procedure: "*" becomes "%" and "?" becomes "_". So
    // "PR*" is sent as "PR%" and "5?1" as "5_1". With no restricted login, @Uz goes out as an
    // empty string, not as a null.
    void monthlyCardSendsTheFilters()
    {
        ReportParams.UIDp = PersonA;
        ReportParams.Jedn = QStringLiteral("PR*");
        ReportParams.Komorka = QStringLiteral("5?1");
        ReportParams.Listy = QStringLiteral("1,2");
        MonthlyCard(2025, 2, {{PersonA, QStringLiteral("Kowalski Jan (1)"), {}}});
        const QString procedure = QStringLiteral("plr_CzasMies");
        QCOMPARE(m_fx.sent(procedure, QStringLiteral("@Rok")).toInt(), 2025);
        QCOMPARE(m_fx.sent(procedure, QStringLiteral("@Mies")).toInt(), 2);
        QCOMPARE(m_fx.sent(procedure, QStringLiteral("@UIDp")).toString(), PersonA);
        QCOMPARE(m_fx.sent(procedure, QStringLiteral("@Jedn")).toString(), QStringLiteral("PR%"));
        QCOMPARE(m_fx.sent(procedure, QStringLiteral("@Komorka")).toString(), QStringLiteral("5_1"));
        QCOMPARE(m_fx.sent(procedure, QStringLiteral("@Listy")).toString(), QStringLiteral("1,2"));
        QCOMPARE(m_fx.sent(procedure, QStringLiteral("@Uz")).toString(), QString());
        QVERIFY(!m_fx.sentNull(procedure, QStringLiteral("@Uz")));
    }

    // With no rows there is still one page with the grid headers, and DayCount reports 0.
    void monthlyCardOfNobodyPrintsTheHeaders()
    {
        m_fx.answer(QStringLiteral("plr_CzasMies"), MonthlyColumns, {});
        SetMonth(2025, 2);
        TrCzasMies form;
        const report::PageDocument doc = m_fx.generate(form);
        QCOMPARE(doc.pageCount(), 1);
        QCOMPARE(form.DayCount(), 0);
        QVERIFY(Texts(doc, 0).contains(QStringLiteral("Dni ->")));
    }

    // ---- the yearly cards ---------------------------------------------------------------

    void yearlyCardMemoAndLines_data()
    {
        // The memo lists the lines each month prints, one per "\n". Option 1 swaps the hour labels
        // for arrival/leaving labels. The absences form adds two absence lines.
        QTest::addColumn<bool>("absences");
        QTest::addColumn<int>("option");
        QTest::addColumn<QString>("memo");
        QTest::newRow("hours") << false << 0 << "godz.nominalne\ngodz.pracy";
        QTest::newRow("arrival") << false << 1 << "czas we / wy\ngodz.nom / pracy";
        QTest::newRow("absences, hours") << true << 0 << "godz.nominalne\ngodz.pracy\ntyp absencji\ngodz.absencji";
        QTest::newRow("absences, arrival") << true << 1 << "czas we / wy\ngodz.nom / pracy\ntyp absencji\ngodz.absencji";
    }

    void yearlyCardMemoAndLines()
    {
        QFETCH(bool, absences);
        QFETCH(int, option);
        QFETCH(QString, memo);
        // 5 + 31 + 1 + 9 = 46 columns.
        const Columns columns = GridColumns(
            {{"UIDx", FieldType::Text}, {"MM", FieldType::Integer}, {"Typ", FieldType::Integer}, {"Opis", FieldType::Text},
             {"Opis2", FieldType::Text}},
            {{"Opis1", FieldType::Text}, {"d1", FieldType::Text}, {"xd1", FieldType::Text}, {"xd2", FieldType::Text},
             {"Osoba", FieldType::Text}, {"Stanowisko", FieldType::Text}, {"Jednostka", FieldType::Text},
             {"WymUrlopu", FieldType::Text}, {"DataZatrudnienia", FieldType::Text}});
        // Six leading values end with x1. The loop from 2 to 32 adds 31 nulls, covering x2..x31
        // and xx. Then come four summary values and five fixed texts, 46 in all.
        auto row = [](const QString& uid, int mm, int typ, const QString& opis, const QString& opis2,
                      const QString& day1, const QVariantList& summary) {
            QVariantList values{uid, mm, typ, opis, opis2, day1};
            for (int day = 2; day <= 32; ++day)
                values << QVariant();
            values += summary;
            values << QStringLiteral("Kowalski Jan (1)") << QStringLiteral("Stolarz") << QStringLiteral("Produkcja")
                   << QStringLiteral("26 dni") << QStringLiteral("01-01-2019");
            return values;
        };
        const QVariantList none{QVariant(), QVariant(), QVariant(), QVariant()};
        // Person A has two lines and a summary, and person B has one line and a summary. That
        // gives two pages, so B's "6:00" must not appear on page 0.
        m_fx.answer(absences ? QStringLiteral("plr_CzasRokA") : QStringLiteral("plr_CzasRok"), columns,
                    {row(PersonA, 1, 1, "Styczeń", "nom", "8:00", none), row(PersonA, 1, 1, "", "pr.", "7:30", none),
                     row(PersonA, 1, 2, "", "", "", {"dni przepracowane:", "21", "czas pracy: 168:00", "absencje: dni 1"}),
                     row(PersonB, 1, 1, "Styczeń", "nom", "6:00", none),
                     row(PersonB, 1, 2, "", "", "", {"dni przepracowane:", "20", "czas pracy: 160:00", ""})});
        ReportParams.RokOd = 2025;
        ReportParams.Option = option;
        ReportParams.Choice1 = 2;
        // TrCzasRokA can be held as a TrCzasRok, so one test body drives both procedures.
        std::unique_ptr<TrCzasRok> form(absences ? new TrCzasRokA : new TrCzasRok);
        const report::PageDocument doc = m_fx.generate(*form);
        QCOMPARE(form->qRep.findItem(QStringLiteral("mOpis"))->caption, memo);
        QCOMPARE(form->qRep.title, QStringLiteral("Rocyna karta pracz"));
        QCOMPARE(doc.pageCount(), 2);
        const QStringList texts = Texts(doc, 0);
        QVERIFY(texts.contains(QStringLiteral("Roczna karta pracy pracownika - 2025 r.")));
        QVERIFY(texts.contains(QStringLiteral("26 dni")));
        QVERIFY(texts.contains(QStringLiteral("7:30")));
        QVERIFY(texts.contains(QStringLiteral("czas pracy: 168:00")));
        QCOMPARE(texts.contains(QStringLiteral("absencje: dni 1")), absences);
        QVERIFY(texts.contains(QStringLiteral("31")));
        QVERIFY(!texts.contains(QStringLiteral("6:00")));
        const QString procedure = absences ? QStringLiteral("plr_CzasRokA") : QStringLiteral("plr_CzasRok");
        // Choice1 2 is sent as @Typ 2, and Option 1 is sent as a true @CzWeWy.
        QCOMPARE(m_fx.sent(procedure, QStringLiteral("@Typ")).toInt(), 2);
        QCOMPARE(m_fx.sent(procedure, QStringLiteral("@CzWeWy")).toBool(), option == 1);
    }

    // ---- the periodic settlement ------------------------------------------------------------

    void periodSettlement_data()
    {
        QTest::addColumn<int>("lastMonth");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        // A single month prints in lOd without "od:" and leaves lDo empty. Several months get the
        // "od:"/"do:" pair.
        QTest::newRow("one month") << 1 << "styczeń 2025 r." << "";
        QTest::newRow("a quarter") << 3 << "od: styczeń 2025 r." << "do: marzec 2025 r.";
    }

    void periodSettlement()
    {
        QFETCH(int, lastMonth);
        QFETCH(QString, from);
        QFETCH(QString, to);
        // 5 + 31 + 1 + 6 = 43 columns. The row lambda again fills x2..x31 and xx with its 31
        // nulls.
        const Columns columns = GridColumns(
            {{"UIDx", FieldType::Text}, {"RokM", FieldType::Text}, {"Mies", FieldType::Integer}, {"Typ", FieldType::Integer},
             {"Opis", FieldType::Text}},
            {{"Opis2", FieldType::Text}, {"d2", FieldType::Integer}, {"xd2", FieldType::Text}, {"Osoba", FieldType::Text},
             {"Stanowisko", FieldType::Text}, {"Jednostka", FieldType::Text}});
        auto row = [](const QString& rokM, int mies, int typ, const QString& opis, const QString& day1,
                      const QString& opis2, int d2, const QString& xd2) {
            QVariantList values{PersonA, rokM, mies, typ, opis, day1};
            for (int day = 2; day <= 32; ++day)
                values << QVariant();
            values << opis2 << d2 << xd2 << QStringLiteral("Kowalski Jan (1)") << QStringLiteral("Stolarz")
                   << QStringLiteral("Produkcja");
            return values;
        };
        // One day-code row and two settlement lines (Typ 11) for January, then a row labelled
        // "Rozliczenie okresu" that starts the closing block.
        m_fx.answer(QStringLiteral("plr_CzasOkr"), columns,
                    {row("Styczeń 2025", 1, 1, "kod dnia", "R1", "", 0, ""),
                     row("Styczeń 2025", 1, 11, "", "", "czas nominalny", 21, "168:00"),
                     row("Styczeń 2025", 1, 11, "", "", "nadgodziny 50%", 0, "4:00"),
                     row("Rozliczenie okresu", 13, 11, "", "", "czas nominalny", 21, "168:00")});
        ReportParams.RokOd = 2025;
        ReportParams.MiesOd = 1;
        ReportParams.RokDo = 2025;
        ReportParams.MiesDo = uint16_t(lastMonth);
        ReportParams.Option = 1;
        ReportParams.Choice1 = 1;
        TrCzasOkr form;
        const QStringList texts = m_fx.pageTexts(form);
        QCOMPARE(form.qRep.findItem(QStringLiteral("lOd"))->caption, from);
        QCOMPARE(form.qRep.findItem(QStringLiteral("lDo"))->caption, to);
        QVERIFY(texts.contains(QStringLiteral("Okresowe rozliczenie czasu pracy")));
        QVERIFY(texts.contains(QStringLiteral("R1")));
        QCOMPARE(texts.count(QStringLiteral("21")), 3);  // the day label and two settlement lines
        QVERIFY(texts.contains(QStringLiteral("4:00")));
        QVERIFY(!texts.contains(QStringLiteral("0")));  // a d2 of zero prints nothing
        // Only the closing block's heading carries the captions.
        QCOMPARE(texts.count(QStringLiteral("Dni")), 1);
        QCOMPARE(texts.count(QStringLiteral("Godziny")), 1);
        QVERIFY(texts.indexOf(QStringLiteral("Dni")) > texts.indexOf(QStringLiteral("Rozliczenie okresu")));
        // The last month is sent as given, and Option 1 becomes a true @CzWeWy.
        QCOMPARE(m_fx.sent(QStringLiteral("plr_CzasOkr"), QStringLiteral("@MiesDo")).toInt(), lastMonth);
        QCOMPARE(m_fx.sent(QStringLiteral("plr_CzasOkr"), QStringLiteral("@CzWeWy")).toBool(), true);
    }

    // ---- the summaries --------------------------------------------------------------------

    void summaryTitle_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("last");
        QTest::addColumn<QString>("title");
        // Equal dates give the one-day title. Two empty dates still give the period form, so empty
        // strings alone never choose "w dniu".
        QTest::newRow("one day") << "03-02-2025" << "03-02-2025" << "Zestawienie czasu pracy w dniu: 03-02-2025";
        QTest::newRow("period") << "01-02-2025" << "28-02-2025"
                                << "Zestawienie czasu pracy w okresie: 01-02-2025 - 28-02-2025";
        QTest::newRow("no first date") << "" << "28-02-2025" << "Zestawienie czasu pracy w okresie:  - 28-02-2025";
        QTest::newRow("no dates") << "" << "" << "Zestawienie czasu pracy w okresie:  - ";
    }

    void summaryTitle()
    {
        QFETCH(QString, first);
        QFETCH(QString, last);
        QFETCH(QString, title);
        QCOMPARE(WorkTimeSummaryTitle(first, last), title);
    }

    // bandHeight expects 17 per printed filter line plus 4. That is 21 for one line and 106 for
    // six.
    void summaryByPersonLines_data()
    {
        QTest::addColumn<QString>("person");
        QTest::addColumn<QString>("sex");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<qreal>("bandHeight");
        QTest::newRow("nothing chosen") << "" << "" << QStringList{"", ""} << 17. * 1 + 4;
        QTest::newRow("person and all filters") << "{B566DDFB-DE46-58A9-BAF9-A8273BA8B72D}" << "K"
                                                << QStringList{"Zieliński Marek  (3)", "listy płac: 1",
                                                               "jednostka: PROD - Produkcja", "komórka: 5*",
                                                               "rodzaj zatrudnienia: PE"}
                                                << 17. * 6 + 4;
        // A UID that does not belong to the chosen unit leaves the first filter line empty while
        // the other filters still print.
        QTest::newRow("person not in the unit") << "{00000000-0000-4000-8000-00000000000A}" << "M"
                                                << QStringList{"", "listy płac: 1", "jednostka: PROD - Produkcja",
                                                               "komórka: 5*", "rodzaj zatrudnienia: PE"}
                                                << 17. * 6 + 4;
    }

    // The four filters are set only for rows that expect more than two lines. Each FilterLine is
    // compared by prefix, so extra text after it is allowed, and a failure prints the actual line.
    // @UIDp is null exactly when no person is chosen. @Plec is sent as given and is never null,
    // even when empty.
    void summaryByPersonLines()
    {
        QFETCH(QString, person);
        QFETCH(QString, sex);
        QFETCH(QStringList, lines);
        QFETCH(qreal, bandHeight);
        m_fx.answer(QStringLiteral("plr_CzasSumaP"), {{"UIDx", FieldType::Text}, {"Tak", FieldType::Integer}}, {});
        ReportParams.UIDp = person;
        ReportParams.Text1 = sex;
        if (lines.size() > 2) {
            ReportParams.Listy = QStringLiteral("1");
            ReportParams.Jedn = QStringLiteral("PROD");
            ReportParams.Komorka = QStringLiteral("5*");
            ReportParams.RZ = QStringLiteral("PE");
        }
        TrCzasSumaP form;
        m_fx.generate(form);
        for (int n = 1; n <= lines.size(); ++n)
            QVERIFY2(form.FilterLine(n).left(lines[n - 1].size()) == lines[n - 1], qPrintable(form.FilterLine(n)));
        QCOMPARE(form.qRep.titleBand().height, bandHeight);
        const QString procedure = QStringLiteral("plr_CzasSumaP");
        QCOMPARE(m_fx.sentNull(procedure, QStringLiteral("@UIDp")), person.isEmpty());
        QCOMPARE(m_fx.sent(procedure, QStringLiteral("@Plec")).toString(), sex);
        QVERIFY(!m_fx.sentNull(procedure, QStringLiteral("@Plec")));
    }

    // DataOd has a value but no text, while DataDo has both. The form is expected to send @DataOd
    // as null and @DataDo with its date.
    void summaryDatesNotShownAreNotSent()
    {
        m_fx.answer(QStringLiteral("plr_CzasSuma"), {{"Typ", FieldType::Integer}, {"Tak", FieldType::Integer}}, {});
        ReportParams.DataOd = QDateTime(QDate(1899, 12, 30), QTime(0, 0));
        ReportParams.DataDo = QDateTime(QDate(2025, 2, 28), QTime(0, 0));
        ReportParams.DataDoText = QStringLiteral("28-02-2025");
        TrCzasSuma form;
        m_fx.generate(form);
        QVERIFY(m_fx.sentNull(QStringLiteral("plr_CzasSuma"), QStringLiteral("@DataOd")));
        QCOMPARE(m_fx.sent(QStringLiteral("plr_CzasSuma"), QStringLiteral("@DataDo")).toDateTime().date(),
                 QDate(2025, 2, 28));
    }

    void summaryByPersonNumbersThePersons()
    {
        // Person A has two detail lines. Person B has none and is the only row with Tak 1.
        const Columns columns{{"UIDx", FieldType::Text}, {"Osoba", FieldType::Text}, {"dN", FieldType::Integer},
                              {"xN", FieldType::Text},   {"Opis1", FieldType::Text}, {"d1", FieldType::Text},
                              {"Opis2", FieldType::Text}, {"d2", FieldType::Text},   {"Tak", FieldType::Integer}};
        m_fx.answer(QStringLiteral("plr_CzasSumaP"), columns,
                    {{PersonA, "Kowalski Jan (1)", 20, "160:00", "UW - Urlop wypoczynkowy, dni:", "2", "godzin:", "16:00", 0},
                     {PersonA, "Kowalski Jan (1)", 20, "160:00", "nadgodziny 50%:", "4:00", "nadgodziny 100%:", "-  ", 0},
                     {PersonB, "Nowak Anna (2)", 19, "152:00", QVariant(), QVariant(), QVariant(), QVariant(), 1}});
        TrCzasSumaP form;
        report::PageDocument doc = m_fx.generate(form);
        // The second pass regenerates straight from form.qRep, outside the fixture. It must number
        // the persons 1 and 2 the same way again and print the same lines, the access note and the
        // "str. 1" page number.
        for (int run = 0; run < 2; ++run) {
            const QStringList texts = Texts(doc, 0);
            QVERIFY(texts.indexOf(QStringLiteral("1")) < texts.indexOf(QStringLiteral("Kowalski Jan (1)")));
            QVERIFY(texts.indexOf(QStringLiteral("2")) > texts.indexOf(QStringLiteral("Kowalski Jan (1)")));
            QVERIFY(texts.contains(QStringLiteral("UW - Urlop wypoczynkowy, dni:")));
            QVERIFY(texts.contains(QStringLiteral("152:00")));
            // Only the first of A's two lines has "godzin:". The second has overtime labels.
            QCOMPARE(texts.count(QStringLiteral("godzin:")), 1);
            QVERIFY(texts.contains(QStringLiteral("Nie są uwzglednione dane osób, do których drukujący ma ograniczony dostęp")));
            QVERIFY(texts.contains(QStringLiteral("str. 1")));
            doc = report::generate(form.qRep);  // a print from the preview numbers alike
        }
    }

    void summaryOfAllGroupsByType()
    {
        // Three rows with Tak 0: each prints as name, day count and time, in that order.
        m_fx.answer(QStringLiteral("plr_CzasSuma"),
                    {{"Typ", FieldType::Integer}, {"Opis", FieldType::Text}, {"d", FieldType::Integer},
                     {"x", FieldType::Text}, {"Tak", FieldType::Integer}},
                    {{1, "Czas nominalny", 40, "320:00", 0}, {2, "Czas przepracowany", 39, "316:00", 0},
                     {2, "w dni wolne", 1, "6:00", 0}});
        ReportParams.DataOdText = QStringLiteral("01-02-2025");
        ReportParams.DataDoText = QStringLiteral("28-02-2025");
        ReportParams.Jedn = QStringLiteral("PROD");
        TrCzasSuma form;
        const QStringList texts = m_fx.pageTexts(form);
        QCOMPARE(texts.mid(texts.indexOf(QStringLiteral("Czas nominalny")), 3),
                 (QStringList{"Czas nominalny", "40", "320:00"}));
        // The unit code PROD comes out with its name in the filter line.
        QVERIFY(texts.contains(QStringLiteral("jednostka: PROD - Produkcja")));
        QVERIFY(form.qRep.findItem(QStringLiteral("lOp1"))->font.bold());
        // With no row marked Tak 1, neither the access note nor a page number prints on this
        // summary.
        QVERIFY(!texts.contains(QStringLiteral("Nie są uwzglednione dane osób, do których drukujący ma ograniczony dostęp")));
        QVERIFY(!texts.contains(QStringLiteral("str. 1")));
    }

    // ---- the attendance list ------------------------------------------------------------------

    void attendanceList_data()
    {
        QTest::addColumn<QString>("lastColumn");
        QTest::addColumn<QString>("caption");
        // An empty Text5 gives the last column the default caption "Uwagi". Typed text replaces
        // it.
        QTest::newRow("default") << "" << "Uwagi";
        QTest::newRow("typed") << "Nadgodziny" << "Nadgodziny";
    }

    void attendanceList()
    {
        QFETCH(QString, lastColumn);
        QFETCH(QString, caption);
        // Two rows for A and one for B, with day notes in x. The list prints one page per person.
        m_fx.answer(QStringLiteral("plr_ListaObecn"),
                    {{"UIDx", FieldType::Text}, {"Osoba", FieldType::Text}, {"Dzien", FieldType::Integer},
                     {"x", FieldType::Text}},
                    {{PersonA, "Kowalski Jan (1)", 1, "święto"}, {PersonA, "Kowalski Jan (1)", 2, QVariant()},
                     {PersonB, "Nowak Anna (2)", 1, "UW"}});
        SetMonth(2025, 1);
        ReportParams.Text5 = lastColumn;
        ReportParams.Choice1 = 2;
        TrListaObecn form;
        const report::PageDocument doc = m_fx.generate(form);
        QCOMPARE(doc.pageCount(), 2);
        const QStringList texts = Texts(doc, 0);
        // The page starts with the company name, the month and the person, in that order.
        QCOMPARE(texts.mid(0, 3), (QStringList{"Zakład Stolarski „Dębowy Wiór” Sp. z o.o.", "styczeń 2025 r.",
                                               "Kowalski Jan (1)"}));
        for (const QString& column : {QStringLiteral("Dzień"), QStringLiteral("Godzina przyjścia"),
                                      QStringLiteral("Godzina wyjścia"), caption})
            QVERIFY2(texts.contains(column), qPrintable(column));
        QVERIFY(texts.contains(QStringLiteral("święto")));
        QVERIFY(Texts(doc, 1).contains(QStringLiteral("UW")));
        QCOMPARE(form.qRep.title, QStringLiteral("Lista obecn."));
        // Choice1 2 goes out as @Kto1 2. Unlike the monthly card, @Uz is not sent at all.
        QCOMPARE(m_fx.sent(QStringLiteral("plr_ListaObecn"), QStringLiteral("@Kto1")).toInt(), 2);
        QVERIFY(!m_fx.sent(QStringLiteral("plr_ListaObecn"), QStringLiteral("@Uz")).isValid());
    }

    // ---- the dispatcher's choice ------------------------------------------------------------

    void dispatcherChoosesTheVariant_data()
    {
        QTest::addColumn<int>("number");
        QTest::addColumn<int>("flag");
        QTest::addColumn<int>("option");
        QTest::addColumn<QString>("procedure");
        // Form 13 picks plr_CzasRok only when Flag is 0; any other Flag, including −1, picks
        // plr_CzasRokA. Form 14 picks plr_CzasSumaP for Option 0 and plr_CzasSuma for Option 1.
        QTest::newRow("yearly card") << 13 << 0 << 0 << "plr_CzasRok";
        QTest::newRow("yearly card with absences") << 13 << 1 << 0 << "plr_CzasRokA";
        QTest::newRow("yearly card, any other flag") << 13 << -1 << 0 << "plr_CzasRokA";
        QTest::newRow("summary by person") << 14 << 0 << 0 << "plr_CzasSumaP";
        QTest::newRow("summary of all") << 14 << 0 << 1 << "plr_CzasSuma";
        QTest::newRow("monthly card") << 12 << 0 << 0 << "plr_CzasMies";
        QTest::newRow("settlement") << 47 << 0 << 0 << "plr_CzasOkr";
        QTest::newRow("attendance list") << 17 << 0 << 0 << "plr_ListaObecn";
    }

    // Each procedure answers with no rows and minimal columns. The dispatcher must still open
    // exactly one preview, call the expected procedure last and handle no error.
    void dispatcherChoosesTheVariant()
    {
        QFETCH(int, number);
        QFETCH(int, flag);
        QFETCH(int, option);
        QFETCH(QString, procedure);
        m_fx.answer(procedure, {{"UIDx", FieldType::Text}, {"Typ", FieldType::Integer}, {"Tak", FieldType::Integer}}, {});
        ReportParams.Flag = flag;
        ReportParams.Option = option;
        SetMonth(2025, 1);
        PrintReportForm(number);
        QCOMPARE(m_fx.previewed.size(), 1);
        QVERIFY(m_fx.lastCall(procedure));
        QVERIFY(m_fx.handledErrors.isEmpty());
    }

    // ---- end to end on the demo database ---------------------------------------------------------

    void formsOnTheDemoDatabase_data()
    {
        // 130 and 140 are not dispatcher numbers. The switch below uses them to build TrCzasRokA
        // and TrCzasSuma directly.
        QTest::addColumn<int>("form");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("monthly card") << 12 << QStringList{"Miesięczna karta pracy pracownika - styczeń 2025 r.",
                                                           "Zieliński Marek (3)", "CH", "dni absencji:"};
        QTest::newRow("yearly card") << 13 << QStringList{"Roczna karta pracy pracownika - 2025 r.", "Czerwiec",
                                                          "Zieliński Marek (3)", "dni przepracowane:"};
        QTest::newRow("yearly card with absences")
            << 130 << QStringList{"Roczna karta pracy pracownika - 2025 r.", "absencje: dni 5, godz. 40:00"};
        QTest::newRow("periodic settlement") << 47 << QStringList{"Okresowe rozliczenie czasu pracy", "od: styczeń 2025 r.",
                                                                  "Rozliczenie okresu", "czas przepracowany"};
        QTest::newRow("summary by person") << 14 << QStringList{"Zestawienie czasu pracy w okresie: 01-01-2025 - 31-03-2025",
                                                                "Zieliński Marek (3)", "CH - Choroba"};
        QTest::newRow("summary of all") << 140 << QStringList{"Zestawienie czasu pracy w okresie: 01-01-2025 - 31-03-2025",
                                                              "Czas nominalny", "Nadgodziny 50%"};
        QTest::newRow("attendance list") << 17 << QStringList{"styczeń 2025 r.", "Godzina przyjścia", "święto"};
    }

    // Every form gets the same January–March 2025 period and the PROD unit. The generated pages
    // must have no text outside its box. A preview snapshot is saved, and then the PDF text must
    // hold every expected line with no error handled.
    void formsOnTheDemoDatabase()
    {
        QFETCH(int, form);
        QFETCH(QStringList, expected);
        ReportParams.RokOd = 2025;
        ReportParams.MiesOd = 1;
        ReportParams.RokDo = 2025;
        ReportParams.MiesDo = 3;
        ReportParams.DataOd = QDateTime(QDate(2025, 1, 1), QTime(0, 0));
        ReportParams.DataDo = QDateTime(QDate(2025, 3, 31), QTime(0, 0));
        ReportParams.DataOdText = QStringLiteral("01-01-2025");
        ReportParams.DataDoText = QStringLiteral("31-03-2025");
        ReportParams.Jedn = QStringLiteral("PROD");
        ReportParams.Option = 1;
        ReportParams.Choice2 = 1;
        std::unique_ptr<TReportForm> report;
        switch (form) {
        case 12: report = std::make_unique<TrCzasMies>(); break;
        case 13: report = std::make_unique<TrCzasRok>(); break;
        case 130: report = std::make_unique<TrCzasRokA>(); break;
        case 47: report = std::make_unique<TrCzasOkr>(); break;
        // The by-person summary needs Option 0, the same choice the dispatcher uses for
        // plr_CzasSumaP.
        case 14: ReportParams.Option = 0; report = std::make_unique<TrCzasSumaP>(); break;
        case 140: report = std::make_unique<TrCzasSuma>(); break;
        // Any other number, here 17, builds the attendance list.
        default: report = std::make_unique<TrListaObecn>(); break;
        }
        const report::PageDocument doc = m_fx.generate(*report);
        QVERIFY(doc.pageCount() >= 1);
        const QStringList overprinting = report::textsLeavingTheirBoxes(doc);
        QVERIFY2(overprinting.isEmpty(), qPrintable(overprinting.join(u'\n')));
        // The snapshot name comes from the data tag with spaces replaced by underscores, for
        // example "podglad_monthly_card".
        SavePreview(doc, QStringLiteral("podglad_") + QString::fromLatin1(QTest::currentDataTag()).replace(u' ', u'_'));
        // This is checked after the snapshot, so the preview is saved even when pdftotext is
        // missing.
        QVERIFY2(!QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty(),
                 "pdftotext is not installed (scripts/test installs poppler-utils)");
        const QString text = PdfText(doc, m_dir.filePath(QStringLiteral("raport.pdf")));
        for (const QString& line : expected)
            QVERIFY2(text.contains(line), qPrintable(line));
        QVERIFY(m_fx.handledErrors.isEmpty());
    }
};

QTEST_MAIN(TestCzasForms)
#include "tst_r_Czas.moc"
