#pragma once
// Exact decimal reckoning for amounts (MONEY, DECIMAL) on the embedded server.
//
// SQLite keeps an amount as its REAL: the double nearest to the decimal value. Up to
// 15 significant digits a double holds a decimal without loss (12.34 reads back as
// 12.34), so storage and comparisons are exact; only arithmetic on doubles is not
// (0.1 + 0.2 is 0.30000000000000004). The runtime therefore reads every REAL operand
// back as its decimal, reckons on the decimals exactly and hands back the double
// nearest to the decimal result. The rounding rules, one per operation:
//
//   + - and SUM   exact
//   *             exact
//   /             exact when the quotient ends, else rounded to 15 significant digits
//   AVG           the exact sum divided by the count, rounded to max(6, the largest
//                 scale of the values) decimals, as SQL Server's decimal AVG
//   ROUND, CONVERT/CAST to MONEY or DECIMAL(p,s): to the given decimals
//
// All roundings are half away from zero (SQL Server's). A result with more than 15
// significant digits (beyond what a double keeps) is rounded to 15 when its amount,
// to four decimals, keeps within them, and refused otherwise (keptAsAmount): an
// amount of up to 99 999 999 999,9999 stays exact. Integers stay integers.

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace data::sqlite::tsql {

class Decimal {
public:
    using Int128 = __int128;
    // Significant digits a double keeps without loss.
    static constexpr int Digits = 15;

    Decimal() = default;
    static Decimal fromInteger(std::int64_t value) { return Decimal(value, 0); }
    // mantissa / 10^scale: an amount of the program (ten-thousandths, scale 4).
    static Decimal fromScaled(std::int64_t mantissa, int scale) { return Decimal(mantissa, scale); }
    // The decimal that a double stands for: its reading to 15 significant digits;
    // nullopt for infinities, NaN and magnitudes beyond 38 digits.
    static std::optional<Decimal> fromDouble(double value);
    // "12.34", "-0.5", " 7 ", "1e3"; nullopt for anything else.
    static std::optional<Decimal> fromText(std::string_view text);

    // The double nearest to the value (rounded to 15 significant digits first).
    double toDouble() const;
    // "-1234.5", with at least `minimumDecimals` decimals ("12.50" for 2).
    std::string toText(int minimumDecimals = 0) const;
    // The value when it is a whole number a 64-bit integer holds.
    std::optional<std::int64_t> toInteger() const;

    int scale() const { return m_scale; }
    // The digits before the decimal point (none for 0.5).
    int integerDigits() const
    {
        const Decimal value = normalized();
        return std::max(0, value.significantDigits() - value.m_scale);
    }
    // At most 15 significant digits: the double nearest to it gives it back.
    bool keptByDouble() const { return digits() <= Digits; }
    // Its significant digits, without the zero decimals at its end.
    int digits() const { return normalized().significantDigits(); }
    // Its value to an amount's four decimals, which the program reads, is given back
    // by the nearest double: at most 15 digits between the first and last that are
    // not zero.
    bool keptAsAmount() const;
    bool isZero() const { return m_mantissa == 0; }

    // Half away from zero to `decimals` (may be negative: tens, hundreds ...).
    Decimal roundedTo(int decimals) const;
    Decimal truncatedTo(int decimals) const;

    // Exact, unless the result has more digits than 38: nullopt then.
    static std::optional<Decimal> sum(const Decimal& a, const Decimal& b);
    static std::optional<Decimal> product(const Decimal& a, const Decimal& b);
    // Rounded to `decimals` (half away from zero); nullopt when b is zero or too large.
    static std::optional<Decimal> quotient(const Decimal& a, const Decimal& b, int decimals);
    // Rounded to 15 significant digits.
    static std::optional<Decimal> quotient(const Decimal& a, const Decimal& b);
    // The remainder of a / b, with a's sign, exact; nullopt when b is zero or too large.
    static std::optional<Decimal> remainder(const Decimal& a, const Decimal& b);

    Decimal negated() const { return Decimal(-m_mantissa, m_scale); }

private:
    Decimal(Int128 mantissa, int scale) : m_mantissa(mantissa), m_scale(scale) {}
    int significantDigits() const;
    Decimal normalized() const; // without trailing zero decimals
    static std::optional<Decimal> aligned(const Decimal& value, int scale);

    Int128 m_mantissa = 0; // value = m_mantissa / 10^m_scale
    int m_scale = 0;
};

} // namespace data::sqlite::tsql
