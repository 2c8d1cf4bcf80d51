#pragma once
// Text conversions shared by the windows: tax and personal numbers, dates in SQL
// texts and CSV files, Polish month names and the letters of XML files.

#include <QtCore/QByteArray>
#include <QtCore/QDate>
#include <QtCore/QString>

// A mask as the user types it, in LIKE form: "*" becomes "%" and "?" becomes "_".
QString LikePatternOfMask(const QString& mask);

// The text trimmed, without any "-" or blank: "  123-456 78 90 " gives "1234567890".
QString StripDashesAndSpaces(const QString& text);

// Year, two-digit month and two-digit day without separators, for a date
// literal that the caller puts between quotes: 5 March 2021 gives "20210305".
// Empty for a date that is not valid.
QString DateToSqlText(const QDate& date);

// Two-digit day, "-", two-digit month, "-", the year: "05-03-2021".
// Empty for a date that is not valid.
QString DateToDmyText(const QDate& date);

// Windows-1250 text with its Polish (and German umlaut) letters turned into
// UTF-8; every other byte is copied as it is.
QByteArray Cp1250ToUtf8(const QByteArray& text);

// "styczeń" .. "grudzień" for 1 .. 12; empty for any other number.
QString MonthName(unsigned month);
