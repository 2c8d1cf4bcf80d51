/*
 * Turns report values into text: numbers through masks of up to three ';'-separated sections,
 * default forms for numbers, Currency amounts, dates, date-times and booleans, and the CSV form of
 * a shown number. A number first becomes a Decimal, its digits as text without sign, taken from
 * Currency ten-thousandths or the shortest decimal text of a double, so rounding works on decimal
 * digits rather than binary fractions. formatNumber gets the parsed mask from a per-thread cache,
 * picks the zero, positive or negative section and hands the magnitude to applySection, which
 * rounds it and walks the section's tokens.
 */
#include "platform/format/value_format.h"

#include "platform/data/currency.h"
#include "platform/data/field_type.h"

#include <QtCore/QDateTime>
#include <QtCore/QVarLengthArray>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace formats {
namespace {

// A decimal number held as its ASCII digits: "123456" with integerDigits 3 is
// 123.456. Plain chars, as numbers are formatted for every printed row.
struct Decimal {
    bool negative = false;
    std::string digits;
    int integerDigits = 0;

    // Digits before the point without leading zeros, so a zero integer part is empty and the
    // section decides whether a 0 prints.
    std::string_view integerPart() const {
        std::string_view part(digits.data(), std::size_t(integerDigits));
        while (!part.empty() && part.front() == '0')
            part.remove_prefix(1);
        return part;
    }
    std::string_view fractionPart() const { return std::string_view(digits).substr(std::size_t(integerDigits)); }
    bool isZero() const { return digits.find_first_not_of('0') == std::string::npos; }
};

// Reads the text std::to_chars writes: an optional '-', digits and at most one '.'; "-12.345"
// gives negative, digits 12345 and integerDigits 2.
Decimal decimalFromText(std::string_view text) {
    Decimal d;
    if (!text.empty() && text.front() == '-') {
        d.negative = true;
        text.remove_prefix(1);
    }
    const std::size_t point = text.find('.');
    if (point == std::string_view::npos) {
        d.digits = text;
        d.integerDigits = int(text.size());
    } else {
        d.digits.reserve(text.size());
        d.digits.append(text.substr(0, point)).append(text.substr(point + 1));
        d.integerDigits = int(point);
    }
    return d;
}

template <typename Number, typename... Format>
Decimal decimalFromNumber(Number value, Format... format) {
    // The fixed form of a large double runs to hundreds of characters (1e300 prints 301 digits).
    char buffer[400];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, format...);
    return decimalFromText(std::string_view(buffer, std::size_t(result.ptr - buffer)));
}

// An amount by its ten-thousandths, with all four decimals.
Decimal decimalFromCurrency(Currency amount) {
    const std::int64_t scaled = amount.scaled();
    // Negated as unsigned, so the lowest int64 value still gets its magnitude without overflow.
    const std::uint64_t magnitude = scaled < 0 ? 0 - std::uint64_t(scaled) : std::uint64_t(scaled);
    constexpr int Decimals = 4;
    Decimal d = decimalFromNumber(magnitude);
    // Pads to at least five digits so one integer digit remains: scaled 50 becomes 00050, that is
    // 0.0050.
    if (d.digits.size() <= Decimals)
        d.digits.insert(0, Decimals + 1 - d.digits.size(), '0');
    d.integerDigits = int(d.digits.size()) - Decimals;
    d.negative = scaled < 0;
    return d;
}

Decimal toDecimal(const QVariant& number) {
    // Currency is matched by meta type first, as it has none of the built-in ids below.
    if (number.metaType() == QMetaType::fromType<Currency>())
        return decimalFromCurrency(number.value<Currency>());
    switch (number.metaType().id()) {
    case QMetaType::Double:
    case QMetaType::Float:
        // Fixed format keeps an exponent out of the text; with no precision it is the shortest
        // text that reads back as the same double.
        return decimalFromNumber(number.toDouble(), std::chars_format::fixed);
    case QMetaType::ULongLong:
    case QMetaType::ULong:
    case QMetaType::UInt:
    case QMetaType::UShort:
    case QMetaType::UChar:
        // Unsigned types go through toULongLong so values above the signed range keep their
        // digits.
        return decimalFromNumber(number.toULongLong());
    default:
        return decimalFromNumber(number.toLongLong());
    }
}

// Rounds half away from zero to the given number of decimals.
Decimal rounded(const Decimal& value, int decimals) {
    Decimal d = value;
    const std::size_t wanted = std::size_t(d.integerDigits + decimals);
    if (d.digits.size() < wanted) {
        // Too few digits: zeros are added and nothing rounds, so 12.5 at two decimals becomes
        // 12.50.
        d.digits.append(wanted - d.digits.size(), '0');
        return d;
    }
    // Only the first dropped digit decides, and as the sign is kept apart, rounding the magnitude
    // up at 5 is half away from zero.
    const bool roundUp = d.digits.size() > wanted && d.digits[wanted] >= '5';
    d.digits.resize(wanted);
    if (!roundUp)
        return d;
    // Carries from the last kept digit: 9.995 at two decimals keeps 999, every digit turns to 0
    // and the loop ends with i at 0.
    std::size_t i = wanted;
    for (; i > 0; --i) {
        char& digit = d.digits[i - 1];
        if (digit == '9') {
            digit = '0';
        } else {
            ++digit;
            break;
        }
    }
    // A carry past the first digit adds a leading 1 and an integer digit, giving 1000 with two
    // integer digits, 10.00.
    if (i == 0) {
        d.digits.insert(d.digits.begin(), '1');
        ++d.integerDigits;
    }
    return d;
}

enum class TokenKind { Zero, Hash, Point, Comma, Literal };
struct Token {
    TokenKind kind;
    QString text;
};

struct Section {
    std::vector<Token> tokens;
    int integerPlaces = 0;
    int fractionPlaces = 0;
    // Integer digits that print even as zeros: the places from the first 0 to the point, 1 for ###
    // ##0 and 3 for 000.
    int forcedIntegerDigits = 0;
    // Set by a ',' before the point; commas make no token.
    bool groupThousands = false;

    bool hasDigitPlaces() const { return integerPlaces + fractionPlaces > 0; }
};

// Only the first '.' is the point; a later one prints as text and a ',' after the point is
// dropped.
Section parseSection(const QString& text) {
    Section s;
    bool afterPoint = false;
    int firstZero = -1;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == u'"' || c == u'\'') {
            // A quote with no closing mate takes the rest of the section as text.
            const qsizetype end = text.indexOf(c, i + 1);
            const qsizetype stop = end < 0 ? text.size() : end;
            s.tokens.push_back({TokenKind::Literal, text.mid(i + 1, stop - i - 1)});
            i = stop;
        } else if (c == u'0' || c == u'#') {
            s.tokens.push_back({c == u'0' ? TokenKind::Zero : TokenKind::Hash, {}});
            if (afterPoint) {
                ++s.fractionPlaces;
            } else {
                if (c == u'0' && firstZero < 0)
                    firstZero = s.integerPlaces;
                ++s.integerPlaces;
            }
        } else if (c == u'.' && !afterPoint) {
            afterPoint = true;
            s.tokens.push_back({TokenKind::Point, {}});
        } else if (c == u',') {
            if (!afterPoint)
                s.groupThousands = true;
        } else {
            s.tokens.push_back({TokenKind::Literal, QString(c)});
        }
    }
    s.forcedIntegerDigits = firstZero < 0 ? 0 : s.integerPlaces - firstZero;
    return s;
}

// Splits at ';' outside quotes and keeps the quote characters for parseSection; there is always at
// least one section, and "a;;" gives a and two empty ones.
QStringList splitSections(const QString& mask) {
    QStringList sections;
    QString current;
    QChar quote;
    for (QChar c : mask) {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == u'"' || c == u'\'') {
            quote = c;
        } else if (c == u';') {
            sections << current;
            current.clear();
            continue;
        }
        current += c;
    }
    sections << current;
    return sections;
}

// Texts are built on the stack and made a QString once.
class TextBuffer {
public:
    void add(QChar c) { m_chars.append(c); }
    void add(char c) { m_chars.append(QLatin1Char(c)); }
    void add(std::string_view digits) {
        for (char c : digits)
            add(c);
    }
    void add(const QString& text) { m_chars.append(text.constData(), text.size()); }
    void add(const TextBuffer& other) { m_chars.append(other.m_chars.constData(), other.m_chars.size()); }
    // Used on the fraction text to decide whether the decimal comma prints.
    bool hasDigit() const {
        return std::any_of(m_chars.cbegin(), m_chars.cend(), [](QChar c) { return c.isDigit(); });
    }
    QString text() const { return QString(m_chars.constData(), m_chars.size()); }

private:
    QVarLengthArray<QChar, 64> m_chars;
};

// Puts a blank before each digit with a multiple of three digits from it to the end: 1234567
// becomes 1 234 567.
void addGrouped(TextBuffer& out, std::string_view digits) {
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0)
            out.add(QChar(u' '));
        out.add(digits[i]);
    }
}

// Formats a non-negative value (already chosen for this section) by the section.
QString applySection(const Section& s, const Decimal& value) {
    TextBuffer out;
    // A section with no digit places, such as a zero section "-   ", prints its literals alone.
    if (!s.hasDigitPlaces()) {
        for (const Token& t : s.tokens)
            out.add(t.text);
        return out.text();
    }
    // Rounding leaves exactly fractionPlaces fraction digits, so every fraction place below has a
    // digit to index.
    const Decimal r = rounded(value, s.fractionPlaces);
    std::string integer(r.integerPart());
    // Pads up to the forced digits, so 0.5 under 0.00 gets its 0 while under .00 it gets none.
    if (int(integer.size()) < s.forcedIntegerDigits)
        integer.insert(0, std::size_t(s.forcedIntegerDigits) - integer.size(), '0');
    const std::string_view fraction = r.fractionPart();
    const qsizetype lastSignificant = qsizetype(fraction.find_last_not_of('0'));  // -1 when all zeros

    // With integer 12 and six places, missing is 4: places 0 to 3 print nothing and place 4 prints
    // integer[0].
    const qsizetype missing = s.integerPlaces - qsizetype(integer.size());  // < 0: extra digits
    int place = 0;
    int fractionPlace = 0;
    bool digitPrinted = false;
    bool pointSeen = false;
    TextBuffer fractionText;
    for (const Token& t : s.tokens) {
        switch (t.kind) {
        case TokenKind::Zero:
        case TokenKind::Hash:
            if (pointSeen) {
                // A 0 always prints its digit, a # only up to the last nonzero one, so 0.## with
                // 1.5 prints 5 and drops the trailing 0.
                if (t.kind == TokenKind::Zero || fractionPlace <= lastSignificant)
                    fractionText.add(fraction[std::size_t(fractionPlace)]);
                ++fractionPlace;
            } else if (s.groupThousands) {
                // With grouping the whole integer goes out at the first place, blanks included,
                // and later places print nothing.
                if (place == 0 && !integer.empty()) {
                    addGrouped(out, integer);
                    digitPrinted = true;
                }
                ++place;
            } else {
                // More digits than places: the first place prints 1 - missing digits, 12 for
                // 1234567 in six places.
                if (place == 0 && missing < 0) {
                    out.add(std::string_view(integer).substr(0, std::size_t(1 - missing)));
                    digitPrinted = true;
                } else if (place >= missing) {
                    out.add(integer[std::size_t(place - missing)]);
                    digitPrinted = true;
                }
                ++place;
            }
            break;
        case TokenKind::Point:
            // A mask without integer places still prints the integer digits,
            // before the decimal point.
            if (s.integerPlaces == 0 && !integer.empty()) {
                if (s.groupThousands)
                    addGrouped(out, integer);
                else
                    out.add(std::string_view(integer));
            }
            pointSeen = true;
            break;
        case TokenKind::Literal:
            if (pointSeen) {
                fractionText.add(t.text);
            } else {
                // A literal between two integer places, like a group blank, prints only once a
                // digit has; before the first place or after the last it always prints.
                const bool betweenPlaces = place > 0 && place < s.integerPlaces;
                if (!betweenPlaces || digitPrinted)
                    out.add(t.text);
            }
            break;
        case TokenKind::Comma:
            break;
        }
    }
    // The comma goes before all fraction text and only when it holds a digit, so 0.## with 2
    // prints just 2.
    if (fractionText.hasDigit())
        out.add(QChar(u','));
    out.add(fractionText);
    return out.text();
}

}  // namespace

bool isNumeric(const QVariant& value) {
    return data::convert::isNumber(data::convert::typeKind(value.typeId()));
}

double toDouble(const QVariant& number) {
    if (number.metaType() == QMetaType::fromType<Currency>())
        return double(number.value<Currency>().scaled()) / Currency::Scale;
    return number.toDouble();
}

namespace {

struct ParsedMask {
    Section positive;
    std::optional<Section> negative;
    std::optional<Section> zero;
};

// Masks are few and used for every row: parse each once. Masks made from data
// can be countless, so the cache starts again when it holds MaskCacheLimit.
constexpr qsizetype MaskCacheLimit = 256;

// Parses each mask at most once per thread, with no lock as the cache is thread_local. Inserting
// or clearing can invalidate the returned reference, so it must be used before parsedMask runs
// again.
const ParsedMask& parsedMask(const QString& mask) {
    thread_local QHash<QString, ParsedMask> cache;
    auto it = cache.find(mask);
    if (it == cache.end()) {
        // Clearing all at the limit bounds memory while masks made from data keep coming.
        if (cache.size() >= MaskCacheLimit)
            cache.clear();
        const QStringList sections = splitSections(mask);
        ParsedMask parsed{parseSection(sections.value(0)), {}, {}};
        // An empty negative or zero section counts as absent, so 0.00;;- has a zero section but no
        // negative one.
        if (sections.size() >= 2 && !sections.at(1).isEmpty())
            parsed.negative = parseSection(sections.at(1));
        if (sections.size() >= 3 && !sections.at(2).isEmpty())
            parsed.zero = parseSection(sections.at(2));
        it = cache.insert(mask, std::move(parsed));
    }
    return *it;
}

}  // namespace

QString formatNumber(const QVariant& number, const QString& mask) {
    if (number.isNull())
        return {};
    const ParsedMask& parsed = parsedMask(mask);
    Decimal value = toDecimal(number);
    const bool negative = value.negative;
    // Sections get the magnitude; the sign only picks the section or the leading minus.
    value.negative = false;
    // The zero test uses the positive section's decimals and comes before the sign, so -0.001
    // under 0.00;;- takes the zero section, and with no zero section prints 0,00 without a minus.
    if (rounded(value, parsed.positive.fractionPlaces).isZero())
        return applySection(parsed.zero ? *parsed.zero : parsed.positive, value);
    if (!negative)
        return applySection(parsed.positive, value);
    // A negative section carries its own sign text, such as parentheses.
    if (parsed.negative)
        return applySection(*parsed.negative, value);
    return u'-' + applySection(parsed.positive, value);
}

namespace {

// "dd-mm-yyyy hh:nn:ss" (minutes "nn", months "mm") to Qt's date-time format.
QString qtDateFormat(const QString& mask) {
    QString out;
    for (qsizetype i = 0; i < mask.size(); ++i) {
        const QChar c = mask.at(i);
        const QChar lower = c.toLower();
        // Letters match in either case; m is the month (Qt's M) and n the minutes (Qt's m), and h
        // becomes H, the 24-hour hour.
        if (lower == u'm') {
            out += u'M';
        } else if (lower == u'n') {
            out += u'm';
        } else if (lower == u'h') {
            out += u'H';
        } else if (lower == u'd' || lower == u'y' || lower == u's') {
            out += lower;
        } else if (lower == u'z') {
            out += u'z';
        } else {
            // Every other character is quoted alone so Qt prints it as it stands.
            out += u'\'' + QString(c) + u'\'';
        }
    }
    return out;
}

QString defaultNumberText(const QVariant& value) {
    if (value.metaType() == QMetaType::fromType<Currency>()) {
        // Four decimals, then trailing zeros and a bare point are cut: 12.5000 gives 12,5 and
        // 3.0000 gives 3.
        QString text = value.value<Currency>().toPlainString(4);
        while (text.endsWith(u'0'))
            text.chop(1);
        if (text.endsWith(u'.'))
            text.chop(1);
        return text.replace(u'.', u',');
    }
    if (value.metaType().id() == QMetaType::Int)
        return QString::number(value.value<int>());
    if (value.metaType().id() == QMetaType::LongLong)
        return QString::number(value.value<qlonglong>());
    if (value.metaType().id() == QMetaType::Double || value.metaType().id() == QMetaType::Float) {
        const double d = value.toDouble();
        if (!std::isfinite(d))
            return QString::number(d);
        char buffer[64];
        // The shortest text that reads back as the same double, its point made a comma: 1234.5
        // gives 1234,5.
        const auto result = std::to_chars(buffer, buffer + sizeof buffer, d);
        return QString::fromLatin1(buffer, result.ptr - buffer).replace(u'.', u',');
    }
    // Other types, unsigned integers among them, take QVariant's text.
    return value.toString();
}

}  // namespace

QString formatValue(const QVariant& value) {
    // Text is returned as it is, before the null and validity checks.
    if (value.metaType().id() == QMetaType::QString)
        return value.value<QString>();
    if (value.isNull() || !value.isValid())
        return {};
    if (isNumeric(value))
        return defaultNumberText(value);
    switch (value.metaType().id()) {
    case QMetaType::QDate:
        return value.toDate().toString(QStringLiteral("dd-MM-yyyy"));
    case QMetaType::QDateTime: {
        const QDateTime dt = value.toDateTime();
        if (dt.time() == QTime(0, 0))
            return dt.toString(QStringLiteral("dd-MM-yyyy"));
        return dt.toString(QStringLiteral("dd-MM-yyyy HH:mm:ss"));
    }
    case QMetaType::QTime:
        return value.toTime().toString(QStringLiteral("HH:mm:ss"));
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    default:
        return value.toString();
    }
}

QString formatValue(const QVariant& value, const QString& mask) {
    // An empty mask or a null value takes the default text.
    if (mask.isEmpty() || value.isNull())
        return formatValue(value);
    if (isNumeric(value))
        return formatNumber(value, mask);
    switch (value.metaType().id()) {
    case QMetaType::QDate:
        return value.toDate().toString(qtDateFormat(mask));
    case QMetaType::QDateTime:
        return value.toDateTime().toString(qtDateFormat(mask));
    // Other types, QTime among them, ignore the mask.
    default:
        return formatValue(value);
    }
}

QString csvNumber(const QString& shown, QStringView separator) {
    const auto isDigitAt = [&shown](qsizetype i) { return i >= 0 && i < shown.size() && shown.at(i).isDigit(); };
    QString number;
    number.reserve(shown.size());
    for (qsizetype i = 0; i < shown.size(); ++i) {
        const QChar c = shown.at(i);
        // A blank or no-break space counts as a group blank only with a digit on each side, so 1
        // 234,50 zł keeps the blank before the unit.
        const bool groupBlank = (c == u' ' || c == QChar(0x00A0)) && isDigitAt(i - 1) && isDigitAt(i + 1);
        if (!groupBlank)
            number += c;
    }
    // With a comma as the field separator the decimal comma must become a point, or it would split
    // the number into two fields.
    return separator == u"," ? number.replace(u',', u'.') : number;
}

}  // namespace formats
