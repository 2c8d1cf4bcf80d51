#pragma once
// Texts of a page document that print cut: a line wider than the box that
// clips it. Measured as the layouts measure, on a device of 96 dots per inch.

#include "platform/report/page_document.h"
#include "platform/report/report_model.h"

#include <QtGui/QFontMetricsF>
#include <QtGui/QImage>
#include <QtCore/QStringList>

namespace report_test {

inline QStringList cutTexts(const report::PageDocument& document)
{
    QImage device(1, 1, QImage::Format_ARGB32);
    const int dotsPerMeter = qRound(report::UnitsPerInch / 0.0254);
    device.setDotsPerMeterX(dotsPerMeter);
    device.setDotsPerMeterY(dotsPerMeter);
    QStringList cut;
    for (std::size_t page = 0; page < document.pages.size(); ++page)
        for (const report::Primitive& p : document.pages[page].primitives) {
            if (p.kind != report::PrimitiveKind::Text)
                continue;
            const QFontMetricsF metrics(document.font(p.font).toFont(), &device);
            for (const QString& line : p.text.split(u'\n'))
                if (metrics.horizontalAdvance(line) > p.rect.width() + 0.5)
                    cut << QStringLiteral("page %1: \"%2\" (%3 wide in %4)")
                               .arg(page + 1)
                               .arg(line)
                               .arg(metrics.horizontalAdvance(line), 0, 'f', 1)
                               .arg(p.rect.width(), 0, 'f', 1);
        }
    cut.removeDuplicates();
    return cut;
}

} // namespace report_test
