#include "core/formats.h"

#include "core/text_routines.h"

#include <QtCore/QLocale>
#include <algorithm>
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
// 100,000 dates: into [out, end) as `Char`s, answering the end of the text; any
// other pattern, a year outside 1000 to 9999, a separator above `highest` or a
// text longer than the room gets nullptr.
template <typename Char>
Char* writeNumericDateTime(const QString& pattern, const QDate& date, const QTime& time, Char* out, Char* end,
                           char16_t highest)
{
    int year = 0, month = 0, day = 0;
    date.getDate(&year, &month, &day);
    if (year < 1000 || year > 9999)
        return nullptr;
    auto number = [&out, end](int n, qsizetype width) {
        char digits[4];
        int count = 0;
        do {
            digits[count++] = char('0' + n % 10);
            n /= 10;
        } while (n > 0);
        if (end - out < std::max<qsizetype>(count, width))
            return false;
        if (width == 2 && count == 1)
            *out++ = Char(u'0');
        while (count > 0)
            *out++ = Char(char16_t(digits[--count]));
        return true;
    };
    for (qsizetype i = 0; i < pattern.size();) {
        const QChar c = pattern[i];
        qsizetype run = 1;
        while (i + run < pattern.size() && pattern[i + run] == c)
            ++run;
        if (c == u'\'' || (c.isLetter() && run > 2 && !(c == u'y' && run == 4)))
            return nullptr;
        bool written = true;
        switch (c.unicode()) {
        case u'd': written = number(day, run); break;
        case u'M': written = number(month, run); break;
        case u'y':
            if (run == 1)
                return nullptr;
            written = number(run == 4 ? year : year % 100, 2);
            break;
        case u'H': case u'h': written = number(time.hour(), run); break;
        case u'm': written = number(time.minute(), run); break;
        case u's': written = number(time.second(), run); break;
        default:
            if (c.isLetter() || c.unicode() > highest || end - out < run)
                return nullptr;
            out = std::transform(pattern.constData() + i, pattern.constData() + i + run, out,
                                 [](QChar separator) { return Char(separator.unicode()); });
        }
        if (!written)
            return nullptr;
        i += run;
    }
    return out;
}

std::optional<QString> numericDateTimeText(const QString& pattern, const QDate& date, const QTime& time)
{
    QString text(pattern.size() * 2, Qt::Uninitialized); // a one-letter token writes two digits at most
    const QChar* end = writeNumericDateTime(pattern, date, time, text.data(), text.data() + text.size(), u'\uFFFF');
    if (!end)
        return std::nullopt;
    text.truncate(end - text.constData());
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

char* FormatDateAsAscii(const QDate& date, char* out, char* end)
{
    if (!date.isValid())
        return nullptr;
    return writeNumericDateTime(ProcessFormats().shortDateFormat, date, QTime(0, 0), out, end, u'\x7F');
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
