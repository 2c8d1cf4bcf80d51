#pragma once
// Report 20, "Zestawienie pożyczek": the loans of the persons with the amount
// lent, the part repaid and the balance, two lines a loan.

#include "core/summaries_controls.h"
#include "reportkit/report_form.h"

class TrPozyczki : public TReportForm {
    Q_OBJECT
public:
    TrPozyczki();

    // The texts of a date range's line: one day, a period, only the first or
    // only the last day, each followed by the date(s).
    struct RangeCaptions {
        QString oneDay;
        QString period;
        QString fromOnly;
        QString toOnly;
    };

protected:
    void Prepare() override;

private:
    void BuildColumns();
    void BuildSummary();
    // A date range of two of the summaries window's date editors: sends the dates
    // given to the two parameters and answers the dates' texts.
    struct Range {
        QString from;
        QString to;
    };
    Range DateRange(SummariesControlName<TR27_DateTime> fromEditor, SummariesControlName<TR27_DateTime> toEditor,
                    const QString& fromParam, const QString& toParam);
    // The line of a range: one day, a period, only its first or only its last day.
    void RangeLine(const Range& range, const RangeCaptions& captions);
    void ComponentLine(const QString& symbol);
};
