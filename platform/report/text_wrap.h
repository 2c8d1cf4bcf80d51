#pragma once
// Wrapping of report texts to the width of their box: lines break between words
// only, so that no word prints split over two lines.

#include <QtCore/QString>
#include <QtCore/QStringList>

class QFontMetricsF;

namespace report {

// The paragraph's lines in the width, broken at spaces; a word wider than the
// width keeps a line of its own.
QStringList wrapBetweenWords(const QString& paragraph, const QFontMetricsF& metrics, qreal width);

// The width of the text's widest word.
qreal widestWord(const QString& text, const QFontMetricsF& metrics);

// The factor a font's size is multiplied by so that the text's widest word fits
// the width: 1 when it fits, never below the smallest that still reads.
qreal wordFitFactor(const QString& text, const QFontMetricsF& metrics, qreal width);

} // namespace report
