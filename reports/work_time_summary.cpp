#include "reports/work_time_summary.h"

#include "core/report_params.h"

QString WorkTimeSummaryTitle(const QString& firstDate, const QString& lastDate)
{
    // Distinct dates, or an empty first date, give the period form; equal non-empty dates give the
    // one-day form. For example, "x" and "x" gives "...w dniu: x", while two empty dates give
    // "...w okresie:  - ".
    if (firstDate != lastDate || firstDate.isEmpty())
        return QStringLiteral("Zestawienie czasu pracy w okresie: ") + firstDate + QStringLiteral(" - ") + lastDate;
    return QStringLiteral("Zestawienie czasu pracy w dniu: ") + firstDate;
}

TWorkTimeSummaryForm::TWorkTimeSummaryForm(const QString& name, report::Orientation orientation,
                                           const QString& procedure)
    : TWorkTimeForm(name, orientation)
{
    // The report title is fixed; only the `lTyt` caption varies from run to run.
    qRep.title = QStringLiteral("Zestawienie czasu pracy");
    DeclareProcedure(procedure, {{"@JK", data::FieldType::SmallInt},
                                 {"@DataOd", data::FieldType::DateTime},
                                 {"@DataDo", data::FieldType::DateTime},
                                 {"@UIDp", data::FieldType::Guid},
                                 {"@Listy", data::FieldType::Text, 50},
                                 {"@Jedn", data::FieldType::Text, 15},
                                 {"@Komorka", data::FieldType::Text, 10},
                                 {"@Uz", data::FieldType::Text, 20},
                                 {"@RZ", data::FieldType::Text, 3},
                                 {"@Plec", data::FieldType::Text, 1}});
    m_closesWaitWindow = true;
}

void TWorkTimeSummaryForm::Prepare()
{
    // This dereferences the result of findItem directly, so the report must hold an item named
    // `lTyt`.
    qRep.findItem(QStringLiteral("lTyt"))->caption =
        WorkTimeSummaryTitle(ReportParams.DataOdText, ReportParams.DataDoText);
    // An editor that shows no date sends none.
    if (!ReportParams.DataOdText.isEmpty())
        SetParam(QStringLiteral("@DataOd"), ReportParams.DataOd);
    if (!ReportParams.DataDoText.isEmpty())
        SetParam(QStringLiteral("@DataDo"), ReportParams.DataDo);
    // `@Plec` is always sent. An empty Text1 sends an empty string, and anything else sends the
    // typed letter.
    SetParam(QStringLiteral("@Plec"), ReportParams.Text1.isEmpty() ? QStringLiteral("") : ReportParams.Text1);
    if (!ReportParams.UIDp.isEmpty()) {
        PersonLine(ReportParams.UIDp);
        SetParam(QStringLiteral("@UIDp"), ReportParams.UIDp);
    }
    SetNextFilterLine(2);
    PayrollListsLine(ReportParams.Listy);
    UnitLine(ReportParams.Jedn);
    CostCentreLine(ReportParams.Komorka);
    // The parameter name is passed explicitly because this procedure declares `@RZ`, not `@Rz`.
    EmploymentKindLine(ReportParams.RZ, QStringLiteral("@RZ"), QStringLiteral("rodzaj zatrudnienia: "));
    // "K" selects "Kobiety" and any other non-empty value selects "Mężczyźni", so the sex line is
    // written only when Text1 is set.
    if (!ReportParams.Text1.isEmpty())
        AddFilterLine(ReportParams.Text1 == QStringLiteral("K") ? QStringLiteral("Kobiety") : QStringLiteral("Mężczyźni"));
}
