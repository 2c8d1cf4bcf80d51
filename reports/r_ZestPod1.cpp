/*
 * Lays out the landscape tax summary. It has a column header of ten amount headings, a tax-office
 * group with a sum footer, and an inner group on office, symbol and tax type. Each detail row has
 * two child bands, one for the up-to-26 part and one for the others, and a report total closes the
 * list. AmountLeft gives headings, values and sums one shared column geometry. The detail band
 * raises m_reportRows and m_officeRows, and the office footer and summary read them so sums over a
 * single row are skipped; DataOpened zeroes both counters. Prepare adapts the layout to
 * ReportParams.Option and then runs the base preparation.
 */
#include "reports/r_ZestPod1.h"

#include "core/report_params.h"

namespace {

constexpr qreal LineHeight = 15;
constexpr qreal NameWidth = 190;
constexpr qreal TypeWidth = 40;
// The ten amount columns share the page width left after the name and type columns.
constexpr int AmountCount = 10;

// The order of these fields fixes the column order; the headings in BuildColumnHeader follow the
// same order.
const QStringList TotalFields{"Przychod", "Zwoln26", "Podstawa", "Koszt", "Dochod",
                              "PodstawaZus", "UbezpSpol", "Ulga", "UbezpZdr_p", "Zaliczka"};

// The fields of a part, in the columns of their totals (an empty name leaves
// the column empty).
QStringList PartFields(const QString& suffix) {
    // Przychod, Zwoln26 and Ulga have no part fields, so columns 0, 1 and 7 stay empty; the list
    // keeps ten entries so each index still matches its total column.
    return {{}, {}, "Podstawa" + suffix, "Koszt" + suffix, "Dochod" + suffix, "PodstawaZus" + suffix,
            "UbezpSpol" + suffix, {}, "UbezpZdr_p" + suffix, "Zaliczka" + suffix};
}

// The amounts that decide whether a part's line prints.
QStringList DecidingFields(const QString& suffix) {
    return {"Podstawa" + suffix, "Koszt" + suffix, "UbezpSpol" + suffix, "UbezpZdr_p" + suffix, "Zaliczka" + suffix};
}

}  // namespace

TrZestPod1::TrZestPod1()
    : TPaySummaryForm(QStringLiteral("rZestPod1"), Kind::Taxes, QStringLiteral("plr_ZestPodatkow;1"),
                      report::Orientation::Landscape) {
    qRep.title = QStringLiteral("Zestawienie podatków");
    BuildPageHeader(QStringLiteral("Zestawienie podatków"));
    AddDescriptionLabels(qRep.titleBand(), {0, 0, PageWidth(), DescriptionLineHeight}, 10);
    BuildColumnHeader();
    BuildGroups();
    BuildRows();
    BuildSummary();
    BuildPageFooter();
}

qreal TrZestPod1::AmountLeft(int column) const {
    // Example: with a page width of 830, each column is (830 - 230) / 10 = 60 wide, and column 2
    // starts at 230 + 2 * 60 = 350.
    const qreal width = (PageWidth() - NameWidth - TypeWidth) / AmountCount;
    return NameWidth + TypeWidth + column * width;
}

std::vector<report::Item*> TrZestPod1::AmountColumns(report::Band& band, const QStringList& fields, bool sums) {
    std::vector<report::Item*> items;
    // The width is the step between two columns; each item is made 2 narrower to leave a gap.
    const qreal width = AmountLeft(1) - AmountLeft(0);
    for (int column = 0; column < fields.size(); ++column) {
        // An empty field skips its item but keeps its place, because the column index still
        // advances.
        if (fields[column].isEmpty())
            continue;
        const QRectF rect{AmountLeft(column), 2, width - 2, LineHeight};
        // Prefixing the band name keeps items of the same field distinct across detail, part,
        // footer and summary bands.
        const QString name = band.name() + fields[column];
        // Footers and the summary get summing items; the detail and part bands get plain values.
        items.push_back(sums ? &Total(band, name, rect, fields[column]) : &Value(band, name, rect, fields[column]));
    }
    return items;
}

void TrZestPod1::BuildColumnHeader() {
    report::Band& header = qRep.columnHeader();
    header.height = 24;
    Rule(header, QStringLiteral("RuleTop"), 1);
    Label(header, QStringLiteral("labNazwa"), {0, 5, NameWidth, LineHeight}, QStringLiteral("Nazwisko i imię"));
    Label(header, QStringLiteral("labTyp"), {NameWidth, 5, TypeWidth, LineHeight}, QStringLiteral("Typ"));
    const QStringList headings{"Przychód", "Zwoln.do 26 lat", "Podstawa pod.", "Koszt", "Dochód",
                               "Podst.ZUS", "Ubezp.społ.", "Ulga", "Ubezp.zdr.odl.", "Podatki(zaliczka)"};
    const qreal width = AmountLeft(1) - AmountLeft(0);
    for (int column = 0; column < AmountCount; ++column)
        Label(header, QStringLiteral("lab") + TotalFields[column], {AmountLeft(column), 5, width - 2, LineHeight},
              headings[column], Qt::AlignRight);
    Rule(header, QStringLiteral("RuleBottom"), 22);
}

void TrZestPod1::BuildGroups() {
    report::Group& office = qRep.addGroup(QStringLiteral("UrzHeader"), {QStringLiteral("Urz")}, 22);
    Value(office.header(), QStringLiteral("NazwaU"), {0, 2, PageWidth(), LineHeight}, QStringLiteral("NazwaU"), {},
          Qt::AlignLeft)
        .setBold(true);
    Rule(office.header(), QStringLiteral("RuleUrz"), 19);

    report::Band& footer = office.addFooter(QStringLiteral("UrzSum"), 22);
    Rule(footer, QStringLiteral("RuleUrzSum"), 1, AmountLeft(0));
    std::vector<report::Item*> sums = AmountColumns(footer, TotalFields, true);
    // The office footer prints only in the tax-office layout and only after two or more rows in
    // the office. When it is skipped, its sums are reset so they do not run on into the next
    // office.
    footer.beforePrint = [this, sums](report::Band&, bool& print) {
        print = m_taxOffices && m_officeRows >= 2;
        if (!print)
            for (report::Item* sum : sums)
                sum->resetSum();
    };
    // Clearing the count after the footer starts the next office at zero rows.
    footer.afterPrint = [this](report::Band&, bool) { m_officeRows = 0; };

    // The inner group has no items and a height of 2; it only adds a break on office, symbol and
    // tax type.
    qRep.addGroup(QStringLiteral("TypHeader"),
                  {QStringLiteral("Urz"), QStringLiteral("Symbol"), QStringLiteral("TypPodatku")}, 2);
}

void TrZestPod1::BuildRows() {
    report::Band& detail = qRep.detail();
    detail.height = 19;
    Rule(detail, QStringLiteral("RuleRow"), 0);
    Value(detail, QStringLiteral("NazwaS"), {0, 2, NameWidth, LineHeight}, QStringLiteral("NazwaS"), {}, Qt::AlignLeft);
    Value(detail, QStringLiteral("TypPodatku"), {NameWidth, 2, TypeWidth, LineHeight}, QStringLiteral("TypPodatku"), {},
          Qt::AlignLeft);
    AmountColumns(detail, TotalFields, false);
    // Counts each detail row for the office footer and the summary; it never suppresses the row.
    detail.beforePrint = [this](report::Band&, bool&) {
        ++m_reportRows;
        ++m_officeRows;
    };

    // A part band gets an italic caption across the first two columns and the part's amounts. It
    // prints only when at least one deciding amount with its suffix is above zero.
    auto part = [this](report::Band& band, const QString& caption, const QString& suffix) {
        Label(band, band.name() + QStringLiteral("Opis"), {0, 2, AmountLeft(2), LineHeight}, caption).font.setItalic(true);
        AmountColumns(band, PartFields(suffix), false);
        band.beforePrint = [this, suffix](report::Band&, bool& print) {
            const QStringList deciding = DecidingFields(suffix);
            print = std::any_of(deciding.begin(), deciding.end(),
                                [this](const QString& field) { return Row().asCurrency(field) > Currency{}; });
        };
    };
    // The others' band is a child of the up-to-26 band, so the two follow the detail row in that
    // order.
    report::Band& young = detail.addChild(QStringLiteral("Child26"), 18);
    part(young, QStringLiteral("w tym: dla osób do 26 roku życia"), QStringLiteral("26"));
    part(young.addChild(QStringLiteral("ChildP"), 18), QStringLiteral("            dla pozostałych"), QStringLiteral("P"));
}

void TrZestPod1::BuildSummary() {
    report::Band& summary = qRep.summary();
    summary.height = 22;
    Rule(summary, QStringLiteral("RuleRazem"), 1);
    Label(summary, QStringLiteral("labRazem"), {0, 4, NameWidth, LineHeight}, QStringLiteral("Razem")).setBold(true);
    for (report::Item* sum : AmountColumns(summary, TotalFields, true))
        sum->geometry.moveTop(4);
    // The total prints only when there is more than one row, since with one row it would repeat
    // that row.
    summary.beforePrint = [this](report::Band&, bool& print) { print = m_reportRows > 1; };
    summary.afterPrint = [this](report::Band&, bool) { m_reportRows = 0; };
    AddRestrictedNote(summary.addChild(QStringLiteral("ChildNote"), 20));
}

void TrZestPod1::Prepare() {
    const int32_t kind = ReportParams.Option;
    // Options 1 and 2 replace the name heading with the tax type and blank the type heading; only
    // option 2 keeps the tax offices.
    if (kind == 1 || kind == 2) {
        qRep.findItem(QStringLiteral("labNazwa"))->caption = QStringLiteral("Typ podatku");
        qRep.findItem(QStringLiteral("labTyp"))->caption.clear();
    }
    m_taxOffices = kind == 2;
    // The office group is the first group added, so front() is that group. Its header and footer
    // shrink to zero height when offices are off, and the footer's print test also fails then.
    if (!m_taxOffices) {
        report::Group& office = *qRep.groups().front();
        office.header().height = 0;
        office.footer()->height = 0;
    }
    // The base preparation runs after the layout changes.
    TPaySummaryForm::Prepare();
}

void TrZestPod1::DataOpened() {
    // Both counters restart whenever new data is opened.
    m_reportRows = 0;
    m_officeRows = 0;
}
