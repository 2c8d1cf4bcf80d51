#pragma once
// Money as the payroll office counts it: a signed fixed-point amount with four
// decimal places, held as a 64-bit count of ten-thousandths. Amounts never pass
// through binary floating point on their way between the database and a window.

#include <QtCore/QMetaType>
#include <QtCore/QString>
#include <compare>
#include <cstdint>
#include <optional>

class Currency {
public:
    static constexpr std::int64_t Scale = 10000;

    constexpr Currency() = default;
    static constexpr Currency fromScaled(std::int64_t tenThousandths) { Currency c; c.m_scaled = tenThousandths; return c; }
    static constexpr Currency fromUnits(std::int64_t units) { return fromScaled(units * Scale); }

    // Parses "1234", "-1234,5", "1 234.5678", "+0.01"; blanks between groups are
    // allowed and either "," or "." may be the decimal separator. More than four
    // decimals, other characters or a value beyond the range give nothing.
    static std::optional<Currency> parse(const QString& text);

    constexpr std::int64_t scaled() const { return m_scaled; }
    constexpr std::int64_t truncatedUnits() const { return m_scaled / Scale; }
    constexpr bool isZero() const { return m_scaled == 0; }
    constexpr bool isNegative() const { return m_scaled < 0; }
    // The digits from its first to its last that is not zero, to four decimals
    // (5 for 1 234,5; 1 for 1 000 000); 0 for zero.
    int significantDigits() const;

    // Cut toward zero to the given number of decimals (0..4): 12.3456 -> 12.34 for 2.
    Currency truncatedTo(int decimals) const;

    // Plain text with "." and exactly the given decimals, rounded half away from
    // zero: what SQL texts and files use ("-1234.50").
    QString toPlainString(int decimals = 4) const;
    // The program's display form: thousands separated by " ", decimal ",".
    QString toDisplayString(int decimals = 2) const;

    Currency operator-() const;
    Currency operator+(Currency other) const;
    Currency operator-(Currency other) const;
    // Products and quotients are rounded to four decimals, half to even, so that
    // they agree with the amounts the work database already holds.
    Currency operator*(Currency other) const;
    Currency operator*(std::int64_t factor) const;
    Currency operator/(Currency other) const;
    // a × b / c computed exactly in 128 bits and rounded once to four decimals,
    // half to even; a zero divisor raises std::domain_error.
    static Currency mulDiv(Currency a, Currency b, Currency c);
    Currency& operator+=(Currency other) { return *this = *this + other; }
    Currency& operator-=(Currency other) { return *this = *this - other; }

    constexpr auto operator<=>(const Currency&) const = default;

private:
    std::int64_t m_scaled = 0;
};

Q_DECLARE_METATYPE(Currency)
