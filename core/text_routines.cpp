/*
 * Small text helpers: turning a typed mask into a LIKE pattern, stripping separators from numbers,
 * formatting dates (empty text for dates that cannot be used), converting Windows-1250 bytes to
 * UTF-8 through a letter table, and giving Polish month names.
 */
#include "core/text_routines.h"

#include <array>

namespace {

bool decodable(const QDate& date)
{
    // Dates before year 1 count as unusable, just like invalid ones, so both date formats return
    // empty text for them.
    return date.isValid() && date.year() >= 1;
}

QString twoDigits(int number)
{
    // Pads to at least two digits with zeros: 5 gives "05" and 12 stays "12". Larger numbers are
    // not cut.
    return QStringLiteral("%1").arg(number, 2, 10, QLatin1Char('0'));
}

struct LetterCode {
    unsigned char cp1250;
    const char* utf8;
};

constexpr std::array<LetterCode, 22> PolishLetters{{
    {0xA5, "Ą"}, {0xC6, "Ć"}, {0xCA, "Ę"}, {0xA3, "Ł"}, {0xD1, "Ń"}, {0xD3, "Ó"},
    {0x8C, "Ś"}, {0x8F, "Ź"}, {0xAF, "Ż"}, {0xB9, "ą"}, {0xE6, "ć"}, {0xEA, "ę"},
    {0xB3, "ł"}, {0xF1, "ń"}, {0xF3, "ó"}, {0x9C, "ś"}, {0x9F, "ź"}, {0xBF, "ż"},
    {0xC4, "Ä"}, {0xE4, "ä"}, {0xDC, "Ü"}, {0xFC, "ü"},
}};

// Searches the table from start to end. A null result tells Cp1250ToUtf8 to copy the byte
// unchanged, which is what happens to every unlisted byte, ASCII included.
const char* utf8Letter(unsigned char byte)
{
    for (const LetterCode& letter : PolishLetters) {
        if (letter.cp1250 == byte)
            return letter.utf8;
    }
    return nullptr;
}

} // namespace

QString LikePatternOfMask(const QString& mask)
{
    QString pattern = mask;
    pattern.replace(QLatin1Char('*'), QLatin1Char('%'));
    pattern.replace(QLatin1Char('?'), QLatin1Char('_'));
    return pattern;
}

QString StripDashesAndSpaces(const QString& text)
{
    QString digits = text.trimmed();
    digits.remove(QLatin1Char('-'));
    digits.remove(QLatin1Char(' '));
    return digits;
}

QString DateToSqlText(const QDate& date)
{
    if (!decodable(date))
        return QString();
    // The year is not zero-padded: 5 March of year 999 gives "999" + "03" + "05" = "9990305".
    return QString::number(date.year()) + twoDigits(date.month()) + twoDigits(date.day());
}

QString DateToDmyText(const QDate& date)
{
    if (!decodable(date))
        return QString();
    return twoDigits(date.day()) % QLatin1Char('-') % twoDigits(date.month()) % QLatin1Char('-')
        % QString::number(date.year());
}

QByteArray Cp1250ToUtf8(const QByteArray& text)
{
    QByteArray converted;
    converted.reserve(text.size() * 2);
    for (const char byte : text) {
        if (const char* letter = utf8Letter(static_cast<unsigned char>(byte)))
            converted.append(letter);
        else
            converted.append(byte);
    }
    return converted;
}

QString MonthName(unsigned month)
{
    static const std::array<const char*, 12> names{
        "styczeń", "luty", "marzec", "kwiecień", "maj", "czerwiec",
        "lipiec", "sierpień", "wrzesień", "październik", "listopad", "grudzień"};
    // Because month is unsigned, 0 fails the lower test. 3 passes and gives names[2], "marzec".
    if (month < 1 || month > names.size())
        return QString();
    return QString::fromUtf8(names[month - 1]);
}
