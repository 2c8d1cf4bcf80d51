#include "reports/absence_form.h"

#include "core/report_params.h"

namespace {

constexpr qreal HeadingLine = 13;

} // namespace

TAbsenceForm::TAbsenceForm(const QString& name, const QString& reportTitle, const QString& fixedTitle)
    : TReportForm(name)
{
    qRep.title = reportTitle;
    report::Band& header = qRep.pageHeader();
    header.height = 58;
    Label(header, QStringLiteral("LNazwaFirmy"), {0, 0, PageWidth(), 16}, {});
    report::Item& fixed = Label(header, QStringLiteral("lTy1"), {0, 18, PageWidth(), 20}, fixedTitle, Qt::AlignHCenter);
    fixed.font.setPointSize(12);
    fixed.setBold(true);
    Label(header, QStringLiteral("lTyt"), {0, 40, PageWidth(), 16}, {}, Qt::AlignHCenter).setBold(true);
    AddDescriptionLabels(qRep.titleBand(), {0, 0, PageWidth(), DescriptionLineHeight}, DescriptionLines);
    BuildPageFooter();
    m_closesWaitWindow = true;
}

void TAbsenceForm::BuildColumns(const std::vector<Column>& columns, bool personGroup)
{
    report::Band& header = qRep.columnHeader();
    header.height = 2 * HeadingLine + 10;
    Rule(header, QStringLiteral("RuleHeaderTop"), 1);
    qreal left = 0;
    if (personGroup) {
        Label(header, QStringLiteral("labLp"), {0, 4, 25, HeadingLine}, QStringLiteral("Lp"), Qt::AlignRight);
        Label(header, QStringLiteral("labOsoba"), {30, 4, PersonWidth - 30, HeadingLine},
              QStringLiteral("Nazwisko i imię (nr ETO)"));
        left = PersonWidth;
    }
    report::Band& detail = qRep.detail();
    detail.height = RowHeight + 1;
    for (std::size_t i = 0; i < columns.size(); ++i) {
        const Column& column = columns[i];
        const bool text = column.field == QStringLiteral("Osoba");
        const Qt::Alignment alignment = text ? Qt::AlignLeft : Qt::AlignHCenter;
        Label(header, QStringLiteral("labG%1").arg(i), {left, 4, column.width - 4, HeadingLine}, column.top, alignment);
        Label(header, QStringLiteral("labD%1").arg(i), {left, 4 + HeadingLine, column.width - 4, HeadingLine},
              column.bottom, alignment);
        Value(detail, column.field, {left, 0, column.width - 4, RowHeight}, column.field, column.mask,
              text ? Qt::AlignLeft : Qt::AlignHCenter);
        left += column.width;
    }
    Rule(header, QStringLiteral("RuleHeaderBottom"), header.height - 3);
}

report::Group& TAbsenceForm::AddPersonGroup()
{
    report::Group& group = qRep.addGroup(QStringLiteral("QRGroup1"), {QStringLiteral("UIDx")}, RowHeight + 3);
    report::Band& header = group.header();
    report::Item& lp = RowNumberLabel(header, {0, 2, 25, RowHeight});
    Value(header, QStringLiteral("Osoba"), {30, 2, 400, RowHeight}, QStringLiteral("Osoba"), {}, Qt::AlignLeft)
        .setBold(true);
    header.beforePrint = [this, &lp](report::Band&, bool&) { lp.caption = QString::number(++m_lp); };
    return group;
}

report::Item& TAbsenceForm::ColumnTotal(report::Band& band, const QString& field, const QString& mask)
{
    const report::Item* column = qRep.detail().item(field);
    Q_ASSERT(column);
    report::Item& total = Total(band, band.name() + field, column->geometry.translated(0, 2), field, mask);
    total.alignment = Qt::AlignHCenter | Qt::AlignTop;
    total.setBold(true);
    return total;
}

void TAbsenceForm::BuildSummary(const QStringList& totals, const QString& mask)
{
    report::Band& summary = qRep.summary();
    summary.height = RowHeight + 6;
    Rule(summary, QStringLiteral("RuleSummary"), 0);
    Label(summary, QStringLiteral("labRazem"), {30, 2, 200, RowHeight}, QStringLiteral("Razem")).setBold(true);
    for (const QString& field : totals)
        ColumnTotal(summary, field, mask);
    summary.beforePrint = [this](report::Band&, bool& print) {
        m_lp = 0;
        print = print && m_summaryAllowed;
    };
    AddRestrictedNote(summary.addChild(QStringLiteral("ChildBand1"), 18), 2, true);
}

void TAbsenceForm::SetSecondTitle(const QString& text)
{
    qRep.findItem(QStringLiteral("lTyt"))->caption = text;
}

void TAbsenceForm::SetFixedTitle(const QString& text)
{
    qRep.findItem(QStringLiteral("lTy1"))->caption = text;
}

void TAbsenceForm::PersonFilterLine()
{
    m_summaryAllowed = ReportParams.UIDp.isEmpty();
    PersonLine(ReportParams.UIDp);
}

void TAbsenceForm::AbsenceTypeLine(const QString& text, bool several)
{
    ListOrDictionaryLine(text, several, QStringLiteral("@TypAbsencji"), QStringLiteral("typ absencji: "),
                         QStringLiteral("typy absencji: "), QStringLiteral("kdsTypyAbsencji"));
}

void TAbsenceForm::ZusCodeLine(const QString& text, bool several)
{
    ListOrDictionaryLine(text, several, QStringLiteral("@KodZus"), QStringLiteral("kod absencji wg ZUS: "),
                         QStringLiteral("kody absencji wg ZUS: "), QStringLiteral("kdsKodyAbsencjiZUS"));
}

void TAbsenceForm::ListOrDictionaryLine(const QString& text, bool several, const QString& param, const QString& one,
                                        const QString& many, const QString& table)
{
    if (!several || !text.contains(u',')) {
        DictionaryLine(text, param, one, table);
        return;
    }
    SetParam(param, text);
    AddFilterLine(many + text);
}
