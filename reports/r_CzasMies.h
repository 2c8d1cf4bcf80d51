#pragma once
// Report 12, the monthly work-time card: for each person a page (or more) with
// the day grid of the month, the rows as the server lays them out, and the
// person's summary lines. The day numbers show the calendar (weekends
// underlined, Sundays red) and, per person, the kind of each day (any day but an
// ordinary working day bold, holidays red); days after the month's end have no
// column. The legend of the day codes prints when asked for.

#include "reports/day_grid.h"
#include "reports/work_time_form.h"

class TrCzasMies : public TWorkTimeForm {
    Q_OBJECT
public:
    TrCzasMies();

    // The days of the chosen month, from the data (0 when it is empty).
    int DayCount() const { return m_dayCount; }

protected:
    void Prepare() override;
    void DataOpened() override;

private:
    void ShowDayTypesOfPerson();

    daygrid::DayLabels m_dayLabels;
    std::array<report::Item*, daygrid::Days> m_dayCells{};
    int m_dayCount = 0;
};
