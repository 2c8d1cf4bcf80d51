#pragma once
// The 31-day grid that the work-time cards share: a label column, one column per
// day of the month (1 to 31) and the "Razem" column, on an A4 landscape page; the
// column header with the day numbers, the detail cells of x1 to x31 and xx, and
// the legend of the day codes under the page header.

#include "platform/report/report_model.h"

#include <QtCore/QString>
#include <array>

namespace data {
class DataSet;
}

namespace daygrid {

inline constexpr int Days = 31;
inline constexpr qreal LabelWidth = 110;  // "Dni ->" and the lines' labels
inline constexpr qreal DayWidth = 28;
inline constexpr qreal TotalLeft = LabelWidth + Days * DayWidth;
inline constexpr qreal TotalWidth = 55;
inline constexpr qreal Width = TotalLeft + TotalWidth;
inline constexpr qreal CellHeight = 13;
inline constexpr qreal HeaderHeight = 20;
inline constexpr qreal LegendHeight = 28;
inline constexpr qreal SmallPoints = 7;

// Column of day 1 to 31.
QRectF dayColumn(int day, qreal top, qreal height);

// The column header of the given height between two rules: the day labels l1
// to l31 (the captions "1" to "31", right-aligned) and "Razem"; the label column
// is the form's. Returns the day labels.
std::array<report::Item*, Days> addDayHeader(report::Band& columnHeader, qreal height = HeaderHeight);

// The cells of one line: d1 to d31 on x1 to x31 and the total xx, right-aligned
// in small type; the label column is the form's. Returns the day cells.
std::array<report::Item*, Days> addDayCells(report::Band& band);

// Small type for the grid's texts.
QFont smallFont();

// The legend of the day codes as a child band of the page header: the fixed line
// of the first characters and the label lKodDnia1.
report::Band& addDayCodeLegend(report::Band& pageHeader);

// The second legend line from the day-code dictionary ("SELECT * FROM
// kdsKodDnia1 ..." on the scratch data set): "  drugi znak: " and the codes with
// their names joined by ", "; empty when the dictionary is empty.
QString secondCharacterLegend(data::DataSet& qPom);

// The legend filled when wanted, else shrunk to nothing.
void prepareDayCodeLegend(report::Report& report, bool wanted, data::DataSet& qPom);

// The day labels of the monthly card: their calendar emphasis (Saturdays and
// Sundays underlined, Sundays red) and the kind of each day of the person on
// the page (any day but an ordinary working day bold, holidays red).
class DayLabels {
public:
    DayLabels() = default;
    explicit DayLabels(const std::array<report::Item*, Days>& labels) : m_labels(labels) {}

    // From the weekday abbreviations of the month's first days ("so", "ni");
    // the days after the month's last one show no number.
    void setCalendar(const std::array<QString, Days>& weekdays, int dayCount);
    // From a person's day types: "R" working day, "S" holiday, "P" working
    // holiday; any other value (a day off) is bold in its calendar colour.
    void showDayTypes(const std::array<QString, Days>& types);
    // Back to the calendar alone: nothing bold, Sundays red.
    void showCalendar();

private:
    std::array<report::Item*, Days> m_labels{};
    std::array<QColor, Days> m_calendarColours{};
    int m_dayCount = 0;
};

// The values of x1 to x31 of a row, read by `value` for each day's field name.
template <typename Read>
std::array<QString, Days> dayValues(Read&& value)
{
    std::array<QString, Days> values;
    for (int day = 1; day <= Days; ++day)
        values[std::size_t(day - 1)] = value(QStringLiteral("x%1").arg(day));
    return values;
}

} // namespace daygrid
