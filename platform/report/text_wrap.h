#pragma once
// Wrapping of report texts to the width of their box: lines break between words
// only, so that no word prints split over two lines.

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtGui/QFontMetricsF>
#include <functional>

namespace report {

// The advance of a text (a word or a line) in the font being wrapped to.
using Advance = std::function<qreal(const QString& text)>;

// The paragraph's lines in the width, broken at spaces; a word wider than the
// width keeps a line of its own.
QStringList wrapBetweenWords(const QString& paragraph, const QFontMetricsF& metrics, qreal width);
QStringList wrapBetweenWords(const QString& paragraph, const Advance& advance, qreal width);

// The width of the text's widest word.
qreal widestWord(const QString& text, const Advance& advance);

// The point size at which the text's widest word fits the width: the font's own
// when it fits, else smaller, in half points, but never below the smallest that
// still reads (a word still wider is clipped). `metricsAt` measures the font at a
// point size; `widestWordAt` answers the width of the text's widest word at one.
qreal wordFittingPointSize(const QString& text, qreal pointSize, qreal width,
                           const std::function<QFontMetricsF(qreal pointSize)>& metricsAt);
qreal wordFittingPointSize(qreal pointSize, qreal width, const std::function<qreal(qreal pointSize)>& widestWordAt);

} // namespace report
