#include "core/formats.h"

#include "core/text_routines.h"

#include <QtCore/QLocale>

namespace {

// "1234567" -> "1 234 567"; the text holds digits only.
QString groupThousands(QStringView digits)
{
    const QChar separator = ProcessFormats().thousandSeparator;
    QString grouped;
    grouped.reserve(digits.size() + digits.size() / 3);
    for (qsizetype i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0)
            grouped += separator;
        grouped += digits[i];
    }
    return grouped;
}

// Groups the whole part of a plain "-1234.50" text and puts the decimal separator in.
QString displayNumber(const QString& plain)
{
    QStringView text(plain);
    QString sign;
    if (text.startsWith(u'-')) {
        sign = QStringLiteral("-");
        text = text.mid(1);
    }
    const qsizetype point = text.indexOf(u'.');
    if (point < 0)
        return sign + groupThousands(text);
    return sign + groupThousands(text.left(point)) + ProcessFormats().decimalSeparator + text.mid(point + 1);
}

} // namespace

const FormatSettings& ProcessFormats()
{
    static const FormatSettings settings;
    return settings;
}

void FixProcessFormats()
{
    QLocale::setDefault(QLocale(QLocale::Polish, QLocale::Poland));
}

QString FormatDateTimeText(const QString& pattern, const QDateTime& value)
{
    if (!value.isValid())
        return QString();
    QString qtPattern = pattern;
    qtPattern.replace(QStringLiteral("MMMM"), QLatin1Char('\'') + MonthName(value.date().month()) + QLatin1Char('\''));
    return QLocale::c().toString(value, qtPattern);
}

QString FormatDate(const QDate& date)
{
    return FormatDateTimeText(ProcessFormats().shortDateFormat, QDateTime(date, QTime(0, 0), Qt::UTC));
}

QString FormatLongDate(const QDate& date)
{
    return FormatDateTimeText(ProcessFormats().longDateFormat, QDateTime(date, QTime(0, 0), Qt::UTC));
}

QString FormatTime(const QTime& time)
{
    if (!time.isValid())
        return QString();
    return FormatDateTimeText(ProcessFormats().shortTimeFormat, QDateTime(QDate(2000, 1, 1), time, Qt::UTC));
}

QString FormatDateTime(const QDateTime& value)
{
    const FormatSettings& formats = ProcessFormats();
    return FormatDateTimeText(formats.shortDateFormat + QLatin1Char(' ') + formats.shortTimeFormat, value);
}

QString FormatInteger(qint64 value)
{
    return displayNumber(QString::number(value));
}

QString FormatCurrency(const Currency& value, int decimals)
{
    return displayNumber(value.toPlainString(decimals));
}
