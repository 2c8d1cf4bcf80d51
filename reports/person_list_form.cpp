/*
 * Builds the shared layout of the person lists. The constructor lays out the title, page header
 * and footer, and derived forms then call BuildColumns and, as needed, AddHeadingGroup,
 * AddPersonGroup or NumberEachRow, and BuildSummary. The running-number label lLp and the
 * first-row items are changed at print time by band handlers, so the items that Find looks up must
 * exist by the time printing starts. m_lp carries the number across bands and is reset after the
 * summary.
 */
#include "reports/person_list_form.h"

#include "core/report_params.h"
#include "core/text_routines.h"

namespace {

constexpr qreal HeadingLine = 14;

}  // namespace

QString ByPersons(int choice, const QString& all, const QString& employees, const QString& others)
{
    // Any choice other than 1 or 2, 0 included, gives the text for all persons.
    return choice == 1 ? employees : choice == 2 ? others : all;
}

QString AsOfDayLine(const QString& dayText)
{
    return QStringLiteral("stan na dzień  ") + dayText;
}

TPersonListForm::TPersonListForm(const QString& name, report::Orientation orientation, const QString& reportTitle,
                                 const QString& title)
    : TReportForm(name, orientation)
{
    qRep.title = reportTitle;
    BuildPageHeader(title);
    BuildPageFooter();
}

report::Item& TPersonListForm::AddDataLine()
{
    report::Band& header = qRep.pageHeader();
    // The label sits at the header's current bottom. The header grows by 20, the label's 18 plus a
    // 2-point gap, so further items go below it.
    report::Item& data = Label(header, QStringLiteral("lData"), {0, header.height, PageWidth(), 18}, {}, Qt::AlignRight);
    data.setBold(true);
    header.height += 20;
    return data;
}

void TPersonListForm::AddDescriptionBand(int count)
{
    report::Band& band = qRep.titleBand();
    AddDescriptionLabels(band, {0, 0, PageWidth(), DescriptionLineHeight}, count);
}

void TPersonListForm::BuildColumns(const std::vector<Column>& columns)
{
    report::Band& header = qRep.columnHeader();
    report::Band& detail = qRep.detail();
    // A second heading line is needed when any column has a top caption or a block. Then the
    // bottom headings drop to 18 and the header is 36 high; otherwise they sit at 4 and the header
    // is 22 high.
    const bool twoLines = std::any_of(columns.begin(), columns.end(),
                                      [](const Column& c) { return !c.top.isEmpty() || !c.block.isEmpty(); });
    const qreal bottomLine = twoLines ? 4 + HeadingLine : 4;
    header.height = bottomLine + HeadingLine + 4;
    detail.height = RowHeight + 1;
    Rule(header, QStringLiteral("RuleHeaderTop"), 1);
    qreal left = 0;
    for (std::size_t i = 0; i < columns.size(); ++i) {
        const Column& column = columns[i];
        // Headings of right-aligned columns are right-aligned, and other headings follow the
        // column's alignment.
        const Qt::Alignment headingAlignment = column.alignment & Qt::AlignRight ? Qt::AlignRight : column.alignment;
        // A block caption is drawn once, at the first column of a run of neighbours with the same
        // block, and spans their summed widths. For example, widths 60 and 40 give a caption 96
        // wide.
        if (!column.block.isEmpty() && (i == 0 || columns[i - 1].block != column.block)) {
            qreal blockWidth = 0;
            for (std::size_t j = i; j < columns.size() && columns[j].block == column.block; ++j)
                blockWidth += columns[j].width;
            const QString name = column.blockItem.isEmpty() ? QStringLiteral("labBlok%1").arg(i) : column.blockItem;
            Label(header, name, {left, 4, blockWidth - 4, HeadingLine}, column.block, Qt::AlignHCenter);
        }
        if (!column.top.isEmpty())
            Label(header, QStringLiteral("labG%1").arg(i), {left, 4, column.width - 4, HeadingLine}, column.top,
                  headingAlignment);
        const QString heading = column.headingItem.isEmpty() ? QStringLiteral("labD%1").arg(i) : column.headingItem;
        Label(header, heading, {left, bottomLine, column.width - 4, HeadingLine}, column.bottom, headingAlignment);
        const QRectF rect{left, 0, column.width - 4, RowHeight};
        // A column without a field becomes the running-number label.
        report::Item& item = column.field.isEmpty()
                                 ? RowNumberLabel(detail, rect)
                                 : Value(detail, column.field, rect, column.field, column.mask, column.alignment);
        if (column.firstRowOnly)
            m_firstRowItems.push_back(&item);
        left += column.width;
    }
    Rule(header, QStringLiteral("RuleHeaderBottom"), header.height - 2);
}

report::Group& TPersonListForm::AddHeadingGroup(const QString& headingField)
{
    report::Group& group = qRep.addGroup(QStringLiteral("QRGroup1"), {QStringLiteral("Symbol")}, 18);
    Value(group.header(), headingField, {0, 2, PageWidth(), RowHeight}, headingField, {}, Qt::AlignLeft)
        .setUnderline(true);
    return group;
}

report::Group& TPersonListForm::AddPersonGroup()
{
    report::Group& group = qRep.addGroup(QStringLiteral("QRGroup2"), {QStringLiteral("UID")}, 1);
    // A new person raises the number and shows the first-row items. After every detail row the
    // number is cleared and those items shrink to height 0, so later rows of the same person print
    // them blank.
    group.header().beforePrint = [this](report::Band&, bool&) {
        Find(QStringLiteral("lLp")).caption = QString::number(++m_lp);
        ShowFirstRowItems(true);
    };
    qRep.detail().afterPrint = [this](report::Band&, bool) {
        Find(QStringLiteral("lLp")).caption.clear();
        ShowFirstRowItems(false);
    };
    return group;
}

void TPersonListForm::NumberEachRow()
{
    // This is the alternative to AddPersonGroup: each row, not each person, gets the next number.
    qRep.detail().beforePrint = [this](report::Band&, bool&) {
        Find(QStringLiteral("lLp")).caption = QString::number(++m_lp);
    };
}

report::Band& TPersonListForm::BuildSummary()
{
    report::Band& summary = qRep.summary();
    summary.height = 18;
    AddRestrictedNote(summary, 2, true);
    // The reset lets a second print run number again from 1.
    summary.afterPrint = [this](report::Band&, bool) { m_lp = 0; };
    return summary;
}

void TPersonListForm::UnitCostCentreListsLines()
{
    UnitLine(ReportParams.Jedn);
    CostCentreLine(ReportParams.Komorka);
    PayrollListsLine(ReportParams.Listy);
}

void TPersonListForm::ContractTypeLine(const QString& mask, const QString& param)
{
    // An empty mask sets neither the parameter nor a line.
    if (mask.isEmpty())
        return;
    const QString pattern = LikePatternOfMask(mask);
    SetParam(param, pattern);
    QString line = QStringLiteral("typ umowy: ") + mask;
    // The name is looked up only when the LIKE pattern equals the mask as typed, that is, when
    // converting it changed nothing.
    if (pattern == mask)
        if (const QString name = LookUpName(QStringLiteral("kdsTypyUmow"), mask, false); !name.isEmpty())
            line += QStringLiteral(" - ") + name;
    AddFilterLine(line);
}

void TPersonListForm::SetTitle(const QString& text)
{
    Find(QStringLiteral("lTyt")).caption = text;
}

void TPersonListForm::SetDataLine(const QString& text)
{
    Find(QStringLiteral("lData")).caption = text;
}

report::Item& TPersonListForm::Find(const QString& name) const
{
    report::Item* item = qRep.findItem(name);
    Q_ASSERT(item);
    return *item;
}

void TPersonListForm::ShowFirstRowItems(bool show)
{
    for (report::Item* item : m_firstRowItems) {
        // Height 0 without auto-stretch hides the item's text. Word wrap stays on in both states.
        item->setHeight(show ? RowHeight : 0);
        item->autoStretch = show;
        item->wordWrap = true;
    }
}
