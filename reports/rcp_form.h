#pragma once
// The time-clock lists (reports 49 to 53): one design over the clocks' readings
// of a day or a period, grouped by `Symbol`, every row numbered; each report
// adds its own columns after "Lp", "Nr przepustki" and the person.

#include "reports/person_list_form.h"

class TRcpForm : public TPersonListForm {
protected:
    enum class Period { Day, Range };

    // caption: the title's designed text, followed by the report's date part.
    TRcpForm(const QString& name, const QString& caption, const QString& procedure, Period period,
             const std::vector<Column>& ownColumns);

    // The title's date part: " " and the day, unless a report says otherwise.
    virtual QString DatePart() const;

    void Prepare() override;
    void DataOpened() override { m_lp = 0; }

private:
    QString m_caption;
    Period m_period;
};
