/*
 * Builds and drives the 31-day grid. Free functions add the column header, the detail cells and
 * the day-code legend to bands they are given, and place every day column with dayColumn so the
 * headings and cells line up. The legend's second line is read from the day-code dictionary
 * through a scratch data set when it is wanted. DayLabels holds the header's day labels.
 * setCalendar must run first, because it fixes the month's day count and stores each day's
 * calendar colour; showDayTypes and showCalendar work only up to that count and fall back to those
 * colours.
 */
#include "reports/day_grid.h"

#include "platform/data/dataset.h"

namespace daygrid {

QFont smallFont()
{
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(SmallPoints);
    return font;
}

QRectF dayColumn(int day, qreal top, qreal height)
{
    // Day 1 starts at 110, day 2 at 138 and day 31 at 110 + 30 × 28 = 950, followed by "Razem" at
    // 978. The width of 26 leaves a 2-point gap before the next column.
    return {LabelWidth + (day - 1) * DayWidth, top, DayWidth - 2, height};
}

std::array<report::Item*, Days> addDayHeader(report::Band& columnHeader, qreal height)
{
    columnHeader.height = height;
    columnHeader.addHorizontalLine(QStringLiteral("QRShape1"), {0, 0, Width, 2});
    // Labels sit 17 above the band's bottom, so at the default height of 20 they run from 3 to 17,
    // just above the lower rule at 18.
    const qreal labelTop = height - 17;
    std::array<report::Item*, Days> labels{};
    for (int day = 1; day <= Days; ++day) {
        report::Item& label = columnHeader.addLabel(QStringLiteral("l%1").arg(day), dayColumn(day, labelTop, 14),
                                                   QString::number(day));
        label.font = QFont(QStringLiteral("Arial"), 8);
        label.alignment = Qt::AlignRight | Qt::AlignTop;
        labels[std::size_t(day - 1)] = &label;
    }
    report::Item& total =
        columnHeader.addLabel(QStringLiteral("QRLabel2"), {TotalLeft, labelTop, TotalWidth, 14}, QStringLiteral("Razem"));
    total.font = QFont(QStringLiteral("Arial"), 8);
    total.alignment = Qt::AlignRight | Qt::AlignTop;
    columnHeader.addHorizontalLine(QStringLiteral("QRShape2"), {0, height - 2, Width, 2});
    return labels;
}

std::array<report::Item*, Days> addDayCells(report::Band& band)
{
    band.height = CellHeight;
    std::array<report::Item*, Days> cells{};
    for (int day = 1; day <= Days; ++day) {
        report::Item& cell = band.addField(QStringLiteral("d%1").arg(day), dayColumn(day, 0, CellHeight),
                                           QStringLiteral("x%1").arg(day));
        cell.font = smallFont();
        cell.alignment = Qt::AlignRight | Qt::AlignTop;
        cells[std::size_t(day - 1)] = &cell;
    }
    report::Item& total = band.addField(QStringLiteral("xx"), {TotalLeft, 0, TotalWidth, CellHeight}, QStringLiteral("xx"));
    total.font = smallFont();
    total.alignment = Qt::AlignRight | Qt::AlignTop;
    return cells;
}

report::Band& addDayCodeLegend(report::Band& pageHeader)
{
    report::Band& legend = pageHeader.addChild(QStringLiteral("OpisKodDnia"), LegendHeight);
    legend.addLabel(QStringLiteral("lKodDnia"), {0, 0, Width, 13},
                    QStringLiteral("Kod dnia -> pierwszy znak:  R - dzień roboczy, W - dzień wolny, "
                                   "P - pracujące święto, S - wolne święto"))
        .font = smallFont();
    legend.addLabel(QStringLiteral("lKodDnia1"), {0, 13, Width, 13}, QString()).font = smallFont();
    return legend;
}

QString secondCharacterLegend(data::DataSet& qPom)
{
    // Closing first lets the scratch set be reused whatever query it held; it is closed again once
    // read.
    qPom.close();
    qPom.setCommandText(QStringLiteral("SELECT * FROM kdsKodDnia1 oRDER BY KodDnia1"));
    qPom.open();
    QString codes;
    for (qPom.first(); !qPom.eof(); qPom.next())
        codes += QStringLiteral(", ") + qPom.field(QStringLiteral("KodDnia1")).asString() + QStringLiteral(" - ") +
                 qPom.field(QStringLiteral("NazwaDnia1")).asString().trimmed();
    qPom.close();
    // Each entry adds a leading ", ", and mid(1) drops only the first comma, keeping its space.
    // For example ", A - x, B - y" becomes " A - x, B - y" after "  drugi znak: ".
    return codes.isEmpty() ? QString() : QStringLiteral("  drugi znak: ") + codes.mid(1);
}

void prepareDayCodeLegend(report::Report& report, bool wanted, data::DataSet& qPom)
{
    report::Band* legend = report.findBand(QStringLiteral("OpisKodDnia"));
    // When the legend is not wanted, the band stays but its height is 0, so it takes no space.
    // When it is wanted, only lKodDnia1 is filled, because the first line is fixed text.
    if (wanted)
        report.findItem(QStringLiteral("lKodDnia1"))->caption = secondCharacterLegend(qPom);
    else
        legend->height = 0;
}

void DayLabels::setCalendar(const std::array<QString, Days>& weekdays, int dayCount)
{
    // The count is clamped to 0..31: 28 leaves labels 29 to 31 empty, 40 acts as 31 and a negative
    // count as 0.
    m_dayCount = std::clamp(dayCount, 0, Days);
    for (int day = 1; day <= Days; ++day) {
        report::Item& label = *m_labels[std::size_t(day - 1)];
        if (day > m_dayCount) {
            label.caption.clear();
            continue;
        }
        const QString& weekday = weekdays[std::size_t(day - 1)];
        // The font is rebuilt from the label's family and size so that only the underline is
        // added. Saturday and Sunday are underlined, and only Sunday is also red.
        if (weekday == QStringLiteral("so") || weekday == QStringLiteral("ni")) {
            QFont underlined(label.font.family());
            underlined.setPointSizeF(label.font.pointSizeF());
            underlined.setUnderline(true);
            label.font = underlined;
        }
        if (weekday == QStringLiteral("ni"))
            label.color = Qt::red;
        // The colour saved for each shown day (red for Sunday, otherwise the label's current
        // colour) is what showDayTypes and showCalendar restore.
        m_calendarColours[std::size_t(day - 1)] = label.color;
    }
}

void DayLabels::showDayTypes(const std::array<QString, Days>& types)
{
    // Only days up to the stored count are touched, so days past the month's end keep their empty
    // captions.
    for (int day = 1; day <= m_dayCount; ++day) {
        const QString& type = types[std::size_t(day - 1)];
        report::Item& label = *m_labels[std::size_t(day - 1)];
        // Every type but R is bold. For example, a day off on a Sunday stays bold and red, while
        // one on a weekday is bold in its saved colour.
        label.setBold(type != QStringLiteral("R"));
        if (type == QStringLiteral("R"))
            label.color = Qt::black;
        else if (type == QStringLiteral("S") || type == QStringLiteral("P"))
            label.color = Qt::red;
        else
            label.color = m_calendarColours[std::size_t(day - 1)];
    }
}

void DayLabels::showCalendar()
{
    for (int day = 1; day <= m_dayCount; ++day) {
        report::Item& label = *m_labels[std::size_t(day - 1)];
        label.setBold(false);
        label.color = m_calendarColours[std::size_t(day - 1)];
    }
}

} // namespace daygrid
