#pragma once
// Wrapping of report texts to the width of their box: lines break between words
// only, so that no word prints split over two lines.

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtGui/QFontMetricsF>
#include <functional>

namespace report {

// The paragraph's lines in the width, broken at spaces; a word wider than the
// width keeps a line of its own.
QStringList wrapBetweenWords(const QString& paragraph, const QFontMetricsF& metrics, qreal width);

// The width of the text's widest word.
qreal widestWord(const QString& text, const QFontMetricsF& metrics);

// The point size at which the text's widest word fits the width: the font's own
// when it fits, else smaller, in half points, but never below the smallest that
// still reads (a word still wider is clipped). `metricsAt` measures the font at a
// point size.
qreal wordFittingPointSize(const QString& text, qreal pointSize, qreal width,
                           const std::function<QFontMetricsF(qreal pointSize)>& metricsAt);

} // namespace report
