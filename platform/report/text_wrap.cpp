#include "platform/report/text_wrap.h"

#include <QtGui/QFontMetricsF>
#include <algorithm>
#include <cmath>

namespace report {
namespace {

// A word narrower than its box by this factor or more is clipped, not shrunk further.
constexpr qreal SmallestFontFactor = 0.6;
constexpr qreal HalfPoint = 0.5;

qsizetype nextWordStart(const QString& text, qsizetype from)
{
    while (from < text.size() && text.at(from) == u' ')
        ++from;
    return from;
}

} // namespace

QStringList wrapBetweenWords(const QString& paragraph, const QFontMetricsF& metrics, qreal width)
{
    QStringList lines;
    qsizetype start = nextWordStart(paragraph, 0);
    qsizetype fitsUpTo = -1; // the end of the last word that still fits on the line
    qsizetype from = start;
    while (from < paragraph.size()) {
        const qsizetype space = paragraph.indexOf(u' ', from);
        const qsizetype wordEnd = space < 0 ? paragraph.size() : space;
        if (fitsUpTo < 0 || metrics.horizontalAdvance(paragraph.mid(start, wordEnd - start)) <= width) {
            fitsUpTo = wordEnd;
            from = nextWordStart(paragraph, wordEnd);
            continue;
        }
        lines << paragraph.mid(start, fitsUpTo - start);
        start = nextWordStart(paragraph, fitsUpTo);
        from = start;
        fitsUpTo = -1;
    }
    lines << paragraph.mid(start, std::max<qsizetype>(fitsUpTo, start) - start);
    return lines;
}

qreal widestWord(const QString& text, const QFontMetricsF& metrics)
{
    qreal widest = 0;
    for (const QString& line : text.split(u'\n'))
        for (const QString& word : line.split(u' ', Qt::SkipEmptyParts))
            widest = std::max(widest, metrics.horizontalAdvance(word));
    return widest;
}

qreal wordFittingPointSize(const QString& text, qreal pointSize, qreal width,
                           const std::function<QFontMetricsF(qreal pointSize)>& metricsAt)
{
    const qreal widest = widestWord(text, metricsAt(pointSize));
    if (widest <= width || width <= 0)
        return pointSize;
    const qreal smallest = pointSize * SmallestFontFactor;
    qreal size = std::max(smallest, std::floor(pointSize * width / widest * 2) / 2);
    while (size - HalfPoint >= smallest && widestWord(text, metricsAt(size)) > width)
        size -= HalfPoint;
    return size;
}

} // namespace report
