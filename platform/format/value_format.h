#pragma once
// Texts of values as reports print them: number masks in the classic
// "positive;negative;zero" float-format style and the default forms of numbers,
// amounts and dates when a column has no mask.

#include <QtCore/QString>
#include <QtCore/QVariant>

namespace formats {

// Formats a number with a mask such as "### ### ##0.00;;-   ".
// "0" is a digit that always prints, "#" one that prints when significant, the
// first "." the decimal point (printed ","), a "," anywhere in the integer part
// groups thousands with " ", quoted text and any other character print as they
// stand (blanks between digit places print only between printed digits).
// Sections: positive;negative;zero. An empty negative section prints negatives
// with the positive one and a leading "-"; the zero section is used when the
// value rounds to zero at the positive section's decimals. Rounding is half away
// from zero. Digits beyond the places of the mask print at the first place.
QString formatNumber(const QVariant& number, const QString& mask);

// Default text of a value: null -> "", numbers with "," as the decimal
// separator and no grouping, dates "dd-MM-yyyy", date-times with " HH:mm:ss"
// unless the time is midnight, booleans "True"/"False", anything else as text.
QString formatValue(const QVariant& value);

// A value with an optional mask: numbers take number masks, dates take date
// masks ("dd-mm-yyyy hh:nn:ss" style); an empty mask gives formatValue().
QString formatValue(const QVariant& value, const QString& mask);

// True for the kinds of value that formatNumber() accepts (integers, floating
// point numbers and Currency amounts).
bool isNumeric(const QVariant& value);

// The value as a double for exports that carry numbers as numbers.
double toDouble(const QVariant& number);

// A number's text as a CSV file holds it, so that a Polish spreadsheet reads a
// number: without the blanks that group its thousands ("5 657,82" is text to a
// spreadsheet, "5657,82" a number), its decimal comma a point when the file's
// separator is a comma. Other characters stay as they are.
QString csvNumber(const QString& shown, QStringView separator);

}  // namespace formats
