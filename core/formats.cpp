#include "core/formats.h"

#include "core/text_routines.h"

#include <QtCore/QLocale>
#include <optional>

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

// Patterns of numbers and separators only ("dd-MM-yyyy", "HH:mm:ss") written
// without the locale's formatter, which is slow when a writer formats a column of
// 100,000 dates; any other pattern, or a year outside 1000 to 9999, gets nothing.
std::optional<QString> numericDateTimeText(const QString& pattern, const QDate& date, const QTime& time)
{
    int year = 0, month = 0, day = 0;
    date.getDate(&year, &month, &day);
    if (year < 1000 || year > 9999)
        return std::nullopt;
    QString text(pattern.size() * 2, Qt::Uninitialized); // a one-letter token writes two digits at most
    QChar* out = text.data();
    auto number = [&out](int n, qsizetype width) {
        char digits[4];
        int count = 0;
        do {
            digits[count++] = char('0' + n % 10);
            n /= 10;
        } while (n > 0);
        if (width == 2 && count == 1)
            *out++ = u'0';
        while (count > 0)
            *out++ = QLatin1Char(digits[--count]);
    };
    for (qsizetype i = 0; i < pattern.size();) {
        const QChar c = pattern[i];
        qsizetype run = 1;
        while (i + run < pattern.size() && pattern[i + run] == c)
            ++run;
        if (c == u'\'' || (c.isLetter() && run > 2 && !(c == u'y' && run == 4)))
            return std::nullopt;
        switch (c.unicode()) {
        case u'd': number(day, run); break;
        case u'M': number(month, run); break;
        case u'y':
            if (run == 1)
                return std::nullopt;
            number(run == 4 ? year : year % 100, 2);
            break;
        case u'H': case u'h': number(time.hour(), run); break;
        case u'm': number(time.minute(), run); break;
        case u's': number(time.second(), run); break;
        default:
            if (c.isLetter())
                return std::nullopt;
            out = std::copy(pattern.constData() + i, pattern.constData() + i + run, out);
        }
        i += run;
    }
    text.truncate(out - text.constData());
    return text;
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
    if (std::optional<QString> numeric = numericDateTimeText(pattern, value.date(), value.time()))
        return *std::move(numeric);
    QString qtPattern = pattern;
    qtPattern.replace(QStringLiteral("MMMM"), QLatin1Char('\'') + MonthName(value.date().month()) + QLatin1Char('\''));
    return QLocale::c().toString(value, qtPattern);
}

QString FormatDate(const QDate& date)
{
    if (!date.isValid())
        return QString();
    if (std::optional<QString> numeric = numericDateTimeText(ProcessFormats().shortDateFormat, date, QTime(0, 0)))
        return *std::move(numeric);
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
