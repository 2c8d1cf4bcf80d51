#include "platform/embedded/tsql/tsql_decimal.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>

namespace data::sqlite::tsql {

namespace {

using Int128 = Decimal::Int128;

constexpr int MaxDigits = 38; // what a 128-bit mantissa always holds

constexpr auto powersOf10 = [] {
    std::array<Int128, MaxDigits + 1> powers{};
    powers[0] = 1;
    for (std::size_t i = 1; i < powers.size(); ++i)
        powers[i] = powers[i - 1] * 10;
    return powers;
}();

// 10^exponent for 0 <= exponent <= 38.
Int128 power10(int exponent) { return powersOf10[std::size_t(exponent)]; }

Int128 magnitude(Int128 value) { return value < 0 ? -value : value; }

// Digits of the value (1 for zero); 128-bit division is slow, comparisons are not.
int digitCount(Int128 value)
{
    value = magnitude(value);
    int digits = 1;
    while (digits <= MaxDigits && value >= powersOf10[std::size_t(digits)])
        ++digits;
    return digits;
}

// numerator / denominator (denominator > 0), rounded half away from zero.
Int128 roundedQuotient(Int128 numerator, Int128 denominator)
{
    Int128 quotient = numerator / denominator;
    const Int128 remainder = magnitude(numerator % denominator);
    if (remainder >= denominator - remainder)
        quotient += numerator < 0 ? -1 : 1;
    return quotient;
}

// Exact powers of ten as doubles.
constexpr double exactPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                  1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

} // namespace

std::optional<Decimal> Decimal::fromDouble(double value)
{
    if (!std::isfinite(value))
        return std::nullopt;
    if (value == 0)
        return Decimal();
    // Amounts have few decimals: the first scale at which the value is a whole number
    // of at most 15 digits that reads back as the same double is its decimal (two
    // decimals of 15 digits never share a double).
    for (int scale = 0; scale <= 6; ++scale) {
        const double scaled = value * exactPowers[scale];
        if (std::fabs(scaled) >= 1e15)
            break;
        const double whole = std::nearbyint(scaled);
        if (whole / exactPowers[scale] == value)
            return Decimal(Int128(whole), scale).normalized();
    }
    char text[32];
    const auto written = std::to_chars(text, text + sizeof text, value, std::chars_format::scientific, Digits - 1);
    *written.ptr = 0;
    return fromText(std::string_view(text, std::size_t(written.ptr - text)));
}

std::optional<Decimal> Decimal::fromText(std::string_view text)
{
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    std::size_t at = 0;
    const bool negative = at < text.size() && text[at] == '-';
    if (at < text.size() && (text[at] == '-' || text[at] == '+'))
        ++at;
    Int128 mantissa = 0;
    int digits = 0, fraction = 0;
    bool anyDigit = false, inFraction = false;
    for (; at < text.size(); ++at) {
        const char c = text[at];
        if (c == '.' && !inFraction) {
            inFraction = true;
            continue;
        }
        if (c < '0' || c > '9')
            break;
        anyDigit = true;
        if (mantissa == 0 && c == '0') {
            fraction += inFraction;
            continue;
        }
        if (++digits > MaxDigits)
            return std::nullopt;
        mantissa = mantissa * 10 + (c - '0');
        fraction += inFraction;
    }
    int exponent = 0;
    if (anyDigit && at + 1 < text.size() && (text[at] == 'e' || text[at] == 'E')) {
        const auto parsed = std::from_chars(text.data() + at + 1 + (text[at + 1] == '+'), text.data() + text.size(), exponent);
        if (parsed.ec != std::errc() || exponent > 1000 || exponent < -1000)
            return std::nullopt;
        at = std::size_t(parsed.ptr - text.data());
    }
    if (!anyDigit || at != text.size())
        return std::nullopt;
    int scale = fraction - exponent;
    while (scale > 0 && mantissa != 0 && mantissa % 10 == 0) {
        mantissa /= 10;
        --scale;
    }
    if (mantissa == 0)
        return Decimal();
    if (scale < 0) {
        if (digits - scale > MaxDigits)
            return std::nullopt;
        mantissa *= power10(-scale);
        scale = 0;
    }
    if (scale > MaxDigits)
        return std::nullopt; // far below the smallest amount
    return Decimal(negative ? -mantissa : mantissa, scale);
}

int Decimal::significantDigits() const { return digitCount(m_mantissa); }

bool Decimal::keptAsAmount() const
{
    constexpr int AmountDecimals = 4;
    if (significantDigits() <= Digits)
        return true;
    Int128 digits = roundedTo(AmountDecimals).m_mantissa;
    while (digits != 0 && digits % 10 == 0)
        digits /= 10;
    return digitCount(digits) <= Digits;
}

double Decimal::toDouble() const
{
    const int excess = significantDigits() - Digits;
    const Decimal kept = excess > 0 ? roundedTo(m_scale - excess) : *this;
    if (kept.m_scale <= 22 && magnitude(kept.m_mantissa) < (Int128(1) << 53))
        return double(kept.m_mantissa) / exactPowers[kept.m_scale]; // one rounding: the nearest double
    return std::strtod(kept.toText().c_str(), nullptr);
}

std::string Decimal::toText(int minimumDecimals) const
{
    std::string digits;
    for (Int128 rest = magnitude(m_mantissa); rest != 0 || digits.empty(); rest /= 10)
        digits.insert(digits.begin(), char('0' + int(rest % 10)));
    const int decimals = std::max(m_scale, minimumDecimals);
    digits.append(std::size_t(decimals - m_scale), '0');
    if (int(digits.size()) <= decimals)
        digits.insert(0, std::size_t(decimals + 1 - int(digits.size())), '0');
    if (decimals > 0)
        digits.insert(digits.size() - std::size_t(decimals), 1, '.');
    return m_mantissa < 0 ? '-' + digits : digits;
}

std::optional<std::int64_t> Decimal::toInteger() const
{
    const Decimal whole = normalized();
    if (whole.m_scale != 0 || whole.m_mantissa > INT64_MAX || whole.m_mantissa < INT64_MIN)
        return std::nullopt;
    return std::int64_t(whole.m_mantissa);
}

Decimal Decimal::roundedTo(int decimals) const
{
    if (decimals >= m_scale)
        return *this;
    const int drop = m_scale - decimals;
    if (drop > MaxDigits)
        return Decimal();
    const Int128 kept = roundedQuotient(m_mantissa, power10(drop));
    if (decimals >= 0)
        return Decimal(kept, decimals);
    // ROUND(x, -2): whole hundreds
    if (-decimals > MaxDigits || digitCount(kept) - decimals > MaxDigits)
        return Decimal();
    return Decimal(kept * power10(-decimals), 0);
}

Decimal Decimal::truncatedTo(int decimals) const
{
    if (decimals >= m_scale)
        return *this;
    const int drop = m_scale - decimals;
    if (drop > MaxDigits)
        return Decimal();
    const Int128 kept = m_mantissa / power10(drop);
    if (decimals >= 0)
        return Decimal(kept, decimals);
    if (-decimals > MaxDigits || digitCount(kept) - decimals > MaxDigits)
        return Decimal();
    return Decimal(kept * power10(-decimals), 0);
}

std::optional<Decimal> Decimal::remainder(const Decimal& a, const Decimal& b)
{
    const int scale = std::max(a.m_scale, b.m_scale);
    const auto x = aligned(a, scale);
    const auto y = aligned(b, scale);
    if (!x || !y || y->m_mantissa == 0)
        return std::nullopt;
    return Decimal(x->m_mantissa % y->m_mantissa, scale);
}

std::optional<Decimal> Decimal::aligned(const Decimal& value, int scale)
{
    const int shift = scale - value.m_scale;
    if (value.m_mantissa == 0)
        return Decimal(0, scale);
    if (value.significantDigits() + shift > MaxDigits)
        return std::nullopt;
    return Decimal(value.m_mantissa * power10(shift), scale);
}

std::optional<Decimal> Decimal::sum(const Decimal& a, const Decimal& b)
{
    const int scale = std::max(a.m_scale, b.m_scale);
    const auto x = aligned(a, scale);
    const auto y = aligned(b, scale);
    Int128 result;
    if (!x || !y || __builtin_add_overflow(x->m_mantissa, y->m_mantissa, &result) || digitCount(result) > MaxDigits)
        return std::nullopt;
    return Decimal(result, scale);
}

std::optional<Decimal> Decimal::product(const Decimal& a, const Decimal& b)
{
    if (a.isZero() || b.isZero())
        return Decimal();
    if (a.significantDigits() + b.significantDigits() > MaxDigits || a.m_scale + b.m_scale > MaxDigits)
        return std::nullopt;
    return Decimal(a.m_mantissa * b.m_mantissa, a.m_scale + b.m_scale);
}

std::optional<Decimal> Decimal::quotient(const Decimal& a, const Decimal& b, int decimals)
{
    if (b.isZero())
        return std::nullopt;
    // a / b = (ma * 10^shift) / mb / 10^decimals
    const int shift = decimals + b.m_scale - a.m_scale;
    Int128 numerator = a.m_mantissa;
    Int128 denominator = b.m_mantissa;
    if (shift >= 0) {
        if (a.significantDigits() + shift > MaxDigits)
            return std::nullopt;
        numerator *= power10(shift);
    } else {
        if (b.significantDigits() - shift > MaxDigits)
            return Decimal();
        denominator *= power10(-shift);
    }
    if (denominator < 0) {
        numerator = -numerator;
        denominator = -denominator;
    }
    const Int128 result = roundedQuotient(numerator, denominator);
    if (decimals >= 0)
        return Decimal(result, decimals).normalized();
    if (digitCount(result) - decimals > MaxDigits)
        return std::nullopt;
    return Decimal(result * power10(-decimals), 0);
}

std::optional<Decimal> Decimal::quotient(const Decimal& a, const Decimal& b)
{
    if (b.isZero())
        return std::nullopt;
    if (a.isZero())
        return Decimal();
    // The quotient has `whole` or `whole - 1` digits before the decimal point.
    const int whole = (a.significantDigits() - a.m_scale) - (b.significantDigits() - b.m_scale) + 1;
    auto result = quotient(a, b, Digits - whole + 1);
    if (result && result->significantDigits() > Digits)
        result = quotient(a, b, Digits - whole);
    return result;
}

Decimal Decimal::normalized() const
{
    Decimal result = *this;
    while (result.m_scale > 0 && result.m_mantissa % 10 == 0) {
        result.m_mantissa /= 10;
        --result.m_scale;
    }
    return result;
}

} // namespace data::sqlite::tsql
