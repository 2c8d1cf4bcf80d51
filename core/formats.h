#pragma once
// The program's own number and date formats. They are fixed for the whole run and
// never follow the system's regional settings, so that every window, file and
// report shows "05-03-2021" and "1 234 567,50" wherever the program runs.

#include "platform/data/currency.h"

#include <QtCore/QDate>
#include <QtCore/QDateTime>
#include <QtCore/QString>
#include <QtCore/QTime>

struct FormatSettings {
    QChar thousandSeparator = u' ';
    QChar decimalSeparator = u',';
    int currencyDecimals = 4;
    QChar dateSeparator = u'-';
    QString shortDateFormat = QStringLiteral("dd-MM-yyyy");
    QString longDateFormat = QStringLiteral("d MMMM yyyy");
    QChar timeSeparator = u':';
    QString shortTimeFormat = QStringLiteral("HH:mm:ss");
};

const FormatSettings& ProcessFormats();

// Makes Qt's own controls and dialogs use Polish conventions (decimal comma)
// instead of the system's; called once by InitGlobals.
void FixProcessFormats();

// A date or time by a Qt pattern ("dd-MM-yyyy", "d MMMM yyyy", "HH:mm:ss");
// "MMMM" gives the Polish month name. Empty for an invalid value.
QString FormatDateTimeText(const QString& pattern, const QDateTime& value);

QString FormatDate(const QDate& date);             // "05-03-2021"
// FormatDate's text written into [out, end) when it is ASCII (as the program's own
// format is): answers the end of the text, or nullptr (FormatDate gives it then).
char* FormatDateAsAscii(const QDate& date, char* out, char* end);
QString FormatLongDate(const QDate& date);         // "5 marzec 2021"
QString FormatTime(const QTime& time);             // "14:03:09"
QString FormatDateTime(const QDateTime& value);    // "05-03-2021 14:03:09"
QString FormatInteger(qint64 value);               // "-1 234 567"
// Rounded half away from zero to the decimals: "1 234 567,50".
QString FormatCurrency(const Currency& value, int decimals = 2);
