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
    return wrapBetweenWords(paragraph, [&](const QString& text) { return metrics.horizontalAdvance(text); }, width);
}

QStringList wrapBetweenWords(const QString& paragraph, const Advance& advance, qreal width)
{
    QStringList lines;
    qsizetype start = nextWordStart(paragraph, 0);
    qsizetype fitsUpTo = -1; // the end of the last word that still fits on the line
    qsizetype from = start;
    while (from < paragraph.size()) {
        const qsizetype space = paragraph.indexOf(u' ', from);
        const qsizetype wordEnd = space < 0 ? paragraph.size() : space;
        if (fitsUpTo < 0 || advance(paragraph.mid(start, wordEnd - start)) <= width) {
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

// Words are what lies between blanks and line ends; each is measured where it
// stands in the text, without a copy.
qreal widestWord(const QString& text, const Advance& advance)
{
    qreal widest = 0;
    const QChar* const characters = text.constData();
    qsizetype start = 0;
    for (qsizetype i = 0; i <= text.size(); ++i) {
        if (i < text.size() && characters[i] != u' ' && characters[i] != u'\n')
            continue;
        if (i > start)
            widest = std::max(widest, advance(QString::fromRawData(characters + start, i - start)));
        start = i + 1;
    }
    return widest;
}

qreal wordFittingPointSize(const QString& text, qreal pointSize, qreal width,
                           const std::function<QFontMetricsF(qreal pointSize)>& metricsAt)
{
    return wordFittingPointSize(pointSize, width, [&](qreal size) {
        const QFontMetricsF metrics = metricsAt(size);
        return widestWord(text, [&](const QString& word) { return metrics.horizontalAdvance(word); });
    });
}

qreal wordFittingPointSize(qreal pointSize, qreal width, const std::function<qreal(qreal pointSize)>& widestWordAt)
{
    const qreal widest = widestWordAt(pointSize);
    if (widest <= width || width <= 0)
        return pointSize;
    const qreal smallest = pointSize * SmallestFontFactor;
    qreal size = std::max(smallest, std::floor(pointSize * width / widest * 2) / 2);
    while (size - HalfPoint >= smallest && widestWordAt(size) > width)
        size -= HalfPoint;
    return size;
}

} // namespace report
