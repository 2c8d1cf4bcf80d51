/*
 * Implements Currency's arithmetic and text forms on its count of ten-thousandths. Every
 * intermediate is widened to 128 bits, so sums and products cannot overflow before checkedNarrow
 * decides whether the result fits in 64 bits. Products and quotients of two amounts are rescaled
 * by Scale and rounded once, half to even. parse builds the count from whole digits plus up to
 * four decimals; toPlainString rounds half away from zero, and toDisplayString regroups that plain
 * text.
 */
#include "platform/data/currency.h"

#include <limits>
#include <stdexcept>

namespace {

using Int128 = __int128;

std::int64_t checkedNarrow(Int128 value)
{
    if (value > std::numeric_limits<std::int64_t>::max() || value < std::numeric_limits<std::int64_t>::min())
        throw std::overflow_error("Currency value out of range");
    return static_cast<std::int64_t>(value);
}

// numerator / denominator rounded to the nearest integer, ties to even.
Int128 divideRoundHalfEven(Int128 numerator, Int128 denominator)
{
    // The sign is moved onto the numerator so the denominator is positive; ties then go to the
    // even quotient: 25/10 gives 2, 35/10 gives 4 and -25/10 gives -2.
    if (denominator == 0)
        throw std::domain_error("Currency division by zero");
    if (denominator < 0) {
        numerator = -numerator;
        denominator = -denominator;
    }
    Int128 quotient = numerator / denominator;
    Int128 remainder = numerator % denominator;
    Int128 twice = (remainder < 0 ? -remainder : remainder) * 2;
    if (twice > denominator || (twice == denominator && (quotient % 2 != 0)))
        quotient += numerator < 0 ? -1 : 1;
    return quotient;
}

std::int64_t power10(int exponent)
{
    std::int64_t result = 1;
    for (int i = 0; i < exponent; ++i)
        result *= 10;
    return result;
}

} // namespace

std::optional<Currency> Currency::parse(const QString& text)
{
    QString s = text.trimmed();
    bool negative = false;
    // Only one leading sign is taken; a second one fails later as a character that is not a digit.
    if (s.startsWith(QLatin1Char('-')) || s.startsWith(QLatin1Char('+'))) {
        negative = s.front() == QLatin1Char('-');
        s.remove(0, 1);
    }
    Int128 units = 0;
    Int128 fraction = 0;
    int fractionDigits = 0;
    bool inFraction = false;
    bool anyDigit = false;
    for (QChar ch : s) {
        // Blanks and no-break spaces are skipped only in the whole part, so "1 234,5" reads but
        // "1,2 3" gives nothing.
        if (ch == QLatin1Char(' ') || ch == QChar(0x00A0)) {
            if (inFraction)
                return std::nullopt;
            continue;
        }
        if (ch == QLatin1Char(',') || ch == QLatin1Char('.')) {
            if (inFraction)
                return std::nullopt;
            inFraction = true;
            continue;
        }
        // isDigit also accepts digits of other scripts, and all of them lie above '9', so the
        // bound keeps ASCII '0' to '9' only.
        if (!ch.isDigit() || ch.unicode() > '9')
            return std::nullopt;
        anyDigit = true;
        int digit = ch.unicode() - '0';
        if (inFraction) {
            if (++fractionDigits > 4)
                return std::nullopt;
            fraction = fraction * 10 + digit;
        } else {
            units = units * 10 + digit;
            // Checked after each digit, so the whole part can always be scaled into 64 bits and a
            // long input cannot overflow the 128-bit accumulator.
            if (units > std::numeric_limits<std::int64_t>::max() / Scale)
                return std::nullopt;
        }
    }
    if (!anyDigit)
        return std::nullopt;
    // A short fraction is padded to four places: "1,5" gives units 1, fraction 5 with one digit,
    // so 10000 + 5 × 1000 = 15000.
    const Int128 magnitude = units * Scale + fraction * power10(4 - fractionDigits);
    const Int128 scaled = negative ? -magnitude : magnitude;
    // The sign is applied before the range check, so the most negative value is accepted even
    // though its magnitude exceeds the positive maximum.
    if (scaled > std::numeric_limits<std::int64_t>::max() || scaled < std::numeric_limits<std::int64_t>::min())
        return std::nullopt;
    return fromScaled(static_cast<std::int64_t>(scaled));
}

Currency Currency::truncatedTo(int decimals) const
{
    // Integer division truncates toward zero: -12.3456 at 2 decimals has step 100, and -123456 /
    // 100 × 100 = -123400, which is -12.34.
    const std::int64_t step = power10(4 - qBound(0, decimals, 4));
    return fromScaled(m_scaled / step * step);
}

QString Currency::toPlainString(int decimals) const
{
    decimals = qBound(0, decimals, 4);
    const std::int64_t step = power10(4 - decimals);
    Int128 magnitude = m_scaled < 0 ? -Int128(m_scaled) : Int128(m_scaled);
    // Rounding works on the magnitude: 1.235 at 2 decimals is 12350 with step 100, and (12350 +
    // 50) / 100 = 124 gives "1.24". The sign returns only when the result is not zero, so -0.0004
    // prints "0.00".
    const Int128 rounded = (magnitude + step / 2) / step; // half away from zero
    const Int128 unitDivisor = power10(decimals);
    const auto whole = static_cast<unsigned long long>(rounded / unitDivisor);
    const auto part = static_cast<unsigned long long>(rounded % unitDivisor);
    QString result = (m_scaled < 0 && rounded != 0) ? QStringLiteral("-") : QString();
    result += QString::number(whole);
    if (decimals > 0)
        result += QLatin1Char('.') + QString::number(part).rightJustified(decimals, QLatin1Char('0'));
    return result;
}

int Currency::significantDigits() const
{
    // Negated in unsigned arithmetic, so the most negative value still yields its magnitude.
    std::uint64_t digits = m_scaled < 0 ? 0 - std::uint64_t(m_scaled) : std::uint64_t(m_scaled);
    // Trailing zeros of the ten-thousandths are dropped first: 1 234,5 is 12345000, which reduces
    // to 12345 and counts five digits.
    while (digits != 0 && digits % 10 == 0)
        digits /= 10;
    int count = 0;
    for (; digits != 0; digits /= 10)
        ++count;
    return count;
}

QString Currency::toDisplayString(int decimals) const
{
    QString plain = toPlainString(decimals);
    const bool negative = plain.startsWith(QLatin1Char('-'));
    if (negative)
        plain.remove(0, 1);
    const qsizetype dot = plain.indexOf(QLatin1Char('.'));
    QString whole = dot < 0 ? plain : plain.left(dot);
    const QString part = dot < 0 ? QString() : plain.mid(dot + 1);
    // Spaces go in every three digits from the right: "1234567" becomes "1 234 567", while "123"
    // gets none.
    for (qsizetype pos = whole.size() - 3; pos > 0; pos -= 3)
        whole.insert(pos, QLatin1Char(' '));
    QString result = (negative ? QStringLiteral("-") : QString()) + whole;
    if (!part.isEmpty())
        result += QLatin1Char(',') + part;
    return result;
}

Currency Currency::operator-() const { return fromScaled(checkedNarrow(-Int128(m_scaled))); }
Currency Currency::operator+(Currency other) const { return fromScaled(checkedNarrow(Int128(m_scaled) + other.m_scaled)); }
Currency Currency::operator-(Currency other) const { return fromScaled(checkedNarrow(Int128(m_scaled) - other.m_scaled)); }
Currency Currency::operator*(std::int64_t factor) const { return fromScaled(checkedNarrow(Int128(m_scaled) * factor)); }

Currency Currency::operator*(Currency other) const
{
    // The product of two scaled values carries Scale twice, so it is divided by Scale once: 1.5 ×
    // 2.25 is 15000 × 22500 = 337500000, and / 10000 = 33750, which is 3.375.
    return fromScaled(checkedNarrow(divideRoundHalfEven(Int128(m_scaled) * other.m_scaled, Scale)));
}

Currency Currency::operator/(Currency other) const
{
    // The dividend is scaled up first so the quotient keeps four decimals: 1 / 3 is 10000 × 10000
    // / 30000 = 3333.33…, rounded to 3333, which is 0.3333.
    return fromScaled(checkedNarrow(divideRoundHalfEven(Int128(m_scaled) * Scale, other.m_scaled)));
}

Currency Currency::mulDiv(Currency a, Currency b, Currency c)
{
    // The product a × b carries Scale twice and dividing by c's count removes one, so the result
    // is already in ten-thousandths after a single rounding.
    return fromScaled(checkedNarrow(divideRoundHalfEven(Int128(a.m_scaled) * b.m_scaled, c.m_scaled)));
}
