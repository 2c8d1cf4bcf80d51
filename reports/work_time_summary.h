#pragma once
// What the two forms of report 14 (work-time summaries by person and of all)
// share: the title by the dates, the procedure with its parameters and the five
// description lines, the first kept for the chosen person.

#include "reports/work_time_form.h"

class TWorkTimeSummaryForm : public TWorkTimeForm {
    Q_OBJECT
public:
    static constexpr int DescriptionLines = 5;

protected:
    TWorkTimeSummaryForm(const QString& name, report::Orientation orientation, const QString& procedure);

    // The title, the dates, the person (line 1, sent whether found or not), the
    // payroll lists, unit, cost centre, employment kind and sex (lines 2 to 5).
    void Prepare() override;
    // The lines counted, the person's line and the filters given, whether or not
    // they had a label to show them.
    int LinesCounted() const { return NextFilterLine() - 1; }
};

// "Zestawienie czasu pracy w okresie: " with both dates as typed, or "... w
// dniu: " with the one day.
QString WorkTimeSummaryTitle(const QString& firstDate, const QString& lastDate);
