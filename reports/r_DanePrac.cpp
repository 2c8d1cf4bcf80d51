/*
 * Prints a data sheet for each person. The heading shows the name, address, education and
 * employment date, plus child bands for completed and ongoing schooling that print only when
 * filled. A second group, keyed on UID and Typ, opens sections for positions, rates, rewards and
 * previous employers. Each section is a heading band and a row band, chained as children, and
 * PrintsFor lets only the bands for the row's Typ print. Prepare sends @Osoby and only the
 * non-empty filters.
 */
#include "reports/r_DanePrac.h"

#include "core/report_params.h"

namespace {

constexpr qreal LineHeight = 15;
constexpr qreal DateWidth = 80;
const QString RateMask = QStringLiteral("### ##0.00");
const QString RiseMask = QStringLiteral("### ##0.00;; ");

}  // namespace

TrDanePrac::TrDanePrac() : TReportForm(QStringLiteral("rDanePrac"))
{
    qRep.title = QStringLiteral("DanePrac");
    report::Band& header = qRep.pageHeader();
    header.height = 20;
    Label(header, QStringLiteral("LNazwaFirmy"), {0, 0, PageWidth(), 16}, {});
    BuildPersonHeader();
    BuildSections();
    BuildRows();
    BuildPageFooter();
    DeclareProcedure(QStringLiteral("plr_ZestInfPrac;1"),
                     {{"@JK", data::FieldType::SmallInt}, {"@Osoby", data::FieldType::TinyInt},
                      {"@Nagroda", data::FieldType::Text, 100}, {"@UIDp", data::FieldType::Guid},
                      {"@Listy", data::FieldType::Text, 50}, {"@Jedn", data::FieldType::Text, 300},
                      {"@Komorka", data::FieldType::Text, 200}, {"@Uz", data::FieldType::Text, 20}});
}

// Every field item made here uses the field name as its item name, wraps, and stretches, so long
// values take extra lines.
report::Item& TrDanePrac::Text(report::Band& band, const QString& field, const QRectF& rect, Qt::Alignment alignment)
{
    report::Item& item = Value(band, field, rect, field, {}, alignment);
    item.wordWrap = true;
    item.autoStretch = true;
    return item;
}

void TrDanePrac::BuildPersonHeader()
{
    // Each person starts on a new page, and the heading reprints on every continuation page.
    report::Group& person = qRep.addGroup(QStringLiteral("QRGroup1"), {QStringLiteral("UID")}, 100);
    person.forceNewPage = true;
    person.reprintOnNewPage = true;
    report::Band& band = person.header();
    const qreal width = PageWidth();
    Text(band, QStringLiteral("Osoba"), {0, 4, width, LineHeight}).font.setPointSize(10);
    band.item(QStringLiteral("Osoba"))->setBold(true);
    Label(band, QStringLiteral("labAdres"), {0, 24, 200, LineHeight}, QStringLiteral("Adres zamieszkania:"));
    Text(band, QStringLiteral("Adres"), {20, 40, width - 20, LineHeight});
    Label(band, QStringLiteral("labWyksztalcenie"), {0, 60, 110, LineHeight}, QStringLiteral("Wykształcenie:"));
    Text(band, QStringLiteral("TypWyksztalcenia"), {110, 60, 250, LineHeight});
    Label(band, QStringLiteral("labDataZatrudnienia"), {380, 60, 120, LineHeight}, QStringLiteral("Data zatrudnienia"));
    Text(band, QStringLiteral("DataZatrudnienia"), {500, 60, DateWidth, LineHeight});
    Rule(band, QStringLiteral("RulePerson"), 82);

    // Fills a child band with a school's name, field of study, date and a closing rule at 38. The
    // band prints only when the row's school field is non-empty; this test replaces any earlier
    // print decision.
    auto school = [&](report::Band& child, const QString& title, const QString& school, const QString& field,
                      const QString& dateTitle, const QString& date) {
        Label(child, QStringLiteral("lab") + school, {0, 2, 150, LineHeight}, title);
        Text(child, school, {150, 2, width - 150, LineHeight});
        Label(child, QStringLiteral("lab") + field, {0, 20, 150, LineHeight}, QStringLiteral("Kierunek"));
        Text(child, field, {150, 20, 300, LineHeight});
        Label(child, QStringLiteral("lab") + date, {460, 20, 160, LineHeight}, dateTitle);
        Text(child, date, {620, 20, DateWidth, LineHeight});
        Rule(child, QStringLiteral("Rule") + school, 38);
        child.beforePrint = [this, school](report::Band&, bool& print) { print = !Row().asString(school).isEmpty(); };
    };
    // ChildBand3 hangs under ChildBand2, so ongoing schooling follows completed schooling.
    report::Band& completed = band.addChild(QStringLiteral("ChildBand2"), 40);
    school(completed, QStringLiteral("Szkoła ukończona:"), QStringLiteral("WyksztalcenieZ"), QStringLiteral("KierunekZ"),
           QStringLiteral("Data ukończenia"), QStringLiteral("DataZ"));
    school(completed.addChild(QStringLiteral("ChildBand3"), 40), QStringLiteral("Wyksztalcenie w toku"),
           QStringLiteral("WyksztalcenieWT"), QStringLiteral("KierunekWT"), QStringLiteral("Planowana data ukończenia"),
           QStringLiteral("DataZWT"));
}

// Replaces the band's beforePrint so that the band prints only when the row's Typ equals typ.
void TrDanePrac::PrintsFor(report::Band& band, int typ)
{
    band.beforePrint = [this, typ](report::Band&, bool& print) { print = Row().asInteger(QStringLiteral("Typ")) == typ; };
}

// Each heading has an underlined title at 4, column labels at 22 with the given x positions, and a
// rule at 39. Item names start with the band's name, so they stay unique across sections.
void TrDanePrac::SectionHeading(report::Band& band, const QString& title,
                                const std::vector<std::pair<QString, qreal>>& columns)
{
    Label(band, band.name() + QStringLiteral("Tytul"), {0, 4, PageWidth(), LineHeight}, title).setUnderline(true);
    for (std::size_t i = 0; i < columns.size(); ++i)
        Label(band, band.name() + QStringLiteral("Kol%1").arg(i), {columns[i].second, 22, 200, LineHeight}, columns[i].first);
    Rule(band, band.name() + QStringLiteral("Rule"), 39);
}

void TrDanePrac::BuildSections()
{
    // The key joins UID and Typ as strings, so the section heading prints again whenever either
    // one changes.
    report::Group& section = qRep.addGroup(QStringLiteral("QRGroup2"), {}, 42);
    section.keyExpression = [](const report::RowSource& rows) {
        return QVariant(rows.asString(QStringLiteral("UID")) + rows.asString(QStringLiteral("Typ")));
    };
    Rule(section.addFooter(QStringLiteral("kTyp"), 6), QStringLiteral("RuleTyp"), 2);

    // The four section headings are the group header and its chained children; only the one
    // matching the row's Typ prints.
    report::Band& positions = section.header();
    SectionHeading(positions, QStringLiteral("Stanowiska w zakładzie"),
                   {{QStringLiteral("Od dnia"), 0}, {QStringLiteral("Do dnia"), 90}, {QStringLiteral("Stanowisko"), 180},
                    {QStringLiteral("Umowa"), 420}});
    PrintsFor(positions, Stanowisko);
    report::Band& rates = positions.addChild(QStringLiteral("ChildBand1"), 42);
    SectionHeading(rates, QStringLiteral("Stawki wynagodzenia"),
                   {{QStringLiteral("Od dnia"), 0}, {QStringLiteral("Do dnia"), 90}, {QStringLiteral("Stawka"), 230},
                    {QStringLiteral("% wzrostu wynagrodzenia"), 470}});
    PrintsFor(rates, Stawka);
    report::Band& rewards = rates.addChild(QStringLiteral("ChildBand5"), 42);
    SectionHeading(rewards, QStringLiteral("Wypłacone nagrody"),
                   {{QStringLiteral("Data wypłaty"), 0}, {QStringLiteral("Kwota"), 150}});
    PrintsFor(rewards, Nagroda);
    report::Band& employers = rewards.addChild(QStringLiteral("ChildBand7"), 42);
    SectionHeading(employers, QStringLiteral("Poprzednie zakłady pracy"),
                   {{QStringLiteral("Od dnia"), 0}, {QStringLiteral("Do dnia"), 90}, {QStringLiteral("Nazwa zakładu"), 180},
                    {QStringLiteral("Stanowisko"), 470}});
    PrintsFor(employers, PoprzedniZaklad);
}

void TrDanePrac::BuildRows()
{
    // Every row band gets DataOd at x 0; DataDo at x 90 is added only when `to` is set.
    auto dates = [this](report::Band& band, bool to) {
        Text(band, QStringLiteral("DataOd"), {0, 1, DateWidth, LineHeight}, Qt::AlignHCenter);
        if (to)
            Text(band, QStringLiteral("DataDo"), {90, 1, DateWidth, LineHeight}, Qt::AlignHCenter);
    };
    // The detail and its three chained child bands each hold one section's row layout, selected by
    // Typ like the headings.
    report::Band& position = qRep.detail();
    position.height = LineHeight + 2;
    dates(position, true);
    Text(position, QStringLiteral("Stanowisko"), {180, 1, 230, LineHeight});
    Text(position, QStringLiteral("Umowa"), {420, 1, PageWidth() - 420, LineHeight});
    PrintsFor(position, Stanowisko);

    report::Band& rate = position.addChild(QStringLiteral("ChildBand4"), LineHeight + 2);
    dates(rate, true);
    Value(rate, QStringLiteral("Stawka"), {180, 1, 110, LineHeight}, QStringLiteral("Stawka"), RateMask);
    Text(rate, QStringLiteral("TypStawki"), {300, 1, 160, LineHeight});
    Value(rate, QStringLiteral("ProcWzr"), {470, 1, 100, LineHeight}, QStringLiteral("ProcWzr"), RiseMask);
    PrintsFor(rate, Stawka);

    report::Band& reward = rate.addChild(QStringLiteral("ChildBand6"), LineHeight + 2);
    dates(reward, false);
    // A reward's amount comes from the Stawka field and is shown under the Kwota heading at x 150.
    Value(reward, QStringLiteral("Stawka"), {150, 1, 110, LineHeight}, QStringLiteral("Stawka"), RateMask);
    PrintsFor(reward, Nagroda);

    report::Band& employer = reward.addChild(QStringLiteral("ChildBand8"), LineHeight + 2);
    dates(employer, true);
    Text(employer, QStringLiteral("Nazwa1"), {180, 1, 280, LineHeight});
    Text(employer, QStringLiteral("Nazwa2"), {470, 1, PageWidth() - 470, LineHeight});
    PrintsFor(employer, PoprzedniZaklad);
}

void TrDanePrac::Prepare()
{
    const TReportParams& p = ReportParams;
    SetParam(QStringLiteral("@Osoby"), p.Choice1);
    // @Osoby is always set from Choice1. The five filters below are set only when they are
    // non-empty.
    const std::pair<const char*, QString> given[] = {
        {"@Nagroda", p.Text5}, {"@UIDp", p.UIDp}, {"@Listy", p.Listy}, {"@Jedn", p.Jedn}, {"@Komorka", p.Komorka}};
    for (const auto& [param, value] : given)
        if (!value.isEmpty())
            SetParam(QString::fromLatin1(param), value);
}
