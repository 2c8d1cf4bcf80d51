/*
 * Sends the person, payroll-list, unit and cost-centre filters to a work-time procedure, and lays
 * out the person rows of a card's page header. Text items print procedure fields as they arrive.
 */
#include "reports/work_time_form.h"

#include "core/report_params.h"
#include "core/text_routines.h"

void TWorkTimeForm::SetPersonFilters()
{
    // Each filter is sent only when it is non-empty, so an unset filter sends no value at all
    // rather than an empty string.
    if (!ReportParams.UIDp.isEmpty())
        SetParam(QStringLiteral("@UIDp"), ReportParams.UIDp);
    if (!ReportParams.Listy.isEmpty())
        SetParam(QStringLiteral("@Listy"), ReportParams.Listy);
    if (!ReportParams.Jedn.isEmpty())
        SetParam(QStringLiteral("@Jedn"), LikePatternOfMask(ReportParams.Jedn));
    if (!ReportParams.Komorka.isEmpty())
        SetParam(QStringLiteral("@Komorka"), LikePatternOfMask(ReportParams.Komorka));
}

report::Band& TWorkTimeForm::BuildCardHeader()
{
    // The person, position and unit rows sit at 18, 38 and 53. The last row ends at 68, which is
    // inside the header height of 70. Each row takes only half the page width.
    report::Band& header = BuildPageHeader(QString());
    header.height = 70;
    Text(header, QStringLiteral("Osoba"), {0, 18, PageWidth() / 2, 20}).font.setBold(true);
    Text(header, QStringLiteral("Stanowisko"), {0, 38, PageWidth() / 2, 15});
    Text(header, QStringLiteral("Jednostka"), {0, 53, PageWidth() / 2, 15});
    return header;
}

report::Item& TWorkTimeForm::Text(report::Band& band, const QString& field, const QRectF& rect,
                                  Qt::Alignment alignment)
{
    // The field name is passed twice with an empty format, so the value prints unformatted.
    return Value(band, field, rect, field, QString(), alignment);
}
