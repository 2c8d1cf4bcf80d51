#include "declarations/pit40_tax.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

namespace {

using Int128 = __int128;
constexpr Int128 CurrencyScale = Currency::Scale;

enum class Halves { ToEven, Up };

// numerator / denominator to the nearest integer; a tie goes to the even
// neighbour or away from zero. The denominator is positive.
Int128 divideRounded(Int128 numerator, Int128 denominator, Halves halves)
{
    Int128 quotient = numerator / denominator;
    const Int128 remainder = numerator % denominator;
    const Int128 twice = (remainder < 0 ? -remainder : remainder) * 2;
    const bool tie = twice == denominator;
    const bool roundAway = twice > denominator || (tie && (halves == Halves::Up || quotient % 2 != 0));
    if (roundAway)
        quotient += numerator < 0 ? -1 : 1;
    return quotient;
}

Currency fromScaled128(Int128 scaled)
{
    if (scaled > std::numeric_limits<std::int64_t>::max() || scaled < std::numeric_limits<std::int64_t>::min())
        throw std::overflow_error("Currency value out of range");
    return Currency::fromScaled(static_cast<std::int64_t>(scaled));
}

// amount × percent / 100, rounded to the grosz, halves to even.
Currency percentToGrosz(Currency amount, Currency percent)
{
    const Int128 product = Int128(amount.scaled()) * percent.scaled(); // scale 10^8, still per cent
    const Int128 grosze = divideRounded(product, CurrencyScale * CurrencyScale, Halves::ToEven); // /10^8 *100 /100
    return fromScaled128(grosze * (CurrencyScale / 100));
}

// start − (base − from) × step / span, the difference rounded to four decimals.
Currency taperedAmount(Currency start, Currency base, Currency from, Currency step, Currency span)
{
    const Int128 numerator = Int128((base - from).scaled()) * step.scaled();
    const Int128 reduction = divideRounded(numerator, span.scaled(), Halves::ToEven);
    return start - fromScaled128(reduction);
}

Currency units(std::int64_t zloty) { return Currency::fromUnits(zloty); }
Currency amount(const char* text) { return *Currency::parse(QString::fromLatin1(text)); }

Currency maxZero(Currency value) { return value.isNegative() ? Currency() : value; }

Currency reducingAmount2017(Currency base)
{
    if (base <= units(6600))
        return amount("1188");
    if (base <= units(11000))
        return taperedAmount(amount("1188"), base, units(6600), amount("631.98"), units(4400));
    if (base <= units(85528))
        return amount("556.02");
    if (base < units(127000))
        return taperedAmount(amount("556.02"), base, units(85528), amount("556.02"), units(41472));
    return Currency();
}

// From 2018 the first threshold moved: 1440.00 up to 8000 tapering to 556.02 at 13000.
Currency reducingAmountFrom2018(Currency base)
{
    if (base <= units(8000))
        return amount("1440");
    if (base <= units(13000))
        return taperedAmount(amount("1440"), base, units(8000), amount("883.98"), units(5000));
    return reducingAmount2017(base);
}

void computeIncomeTotals(Pit40Return& r)
{
    r.P8 = r.P1 + r.P1a + r.P2 + r.P3 + r.P4 + r.P5 + r.P6 + r.P6b + r.P10;
    r.K8 = r.K1 + r.K1a + r.K5 + r.K6 + r.K7;
    r.Pz8 = r.Pz1 + r.Pz3 + r.Pz7;
}

void computeAdvances(Pit40Return& r) { r.Z8 = r.Z1 + r.Z2 + r.Z3 + r.Z4 + r.Z5 + r.Z6 + r.Z7; }

void computeBaseAndTax(Pit40Return& r, int year, const Pit40TaxScale& scale)
{
    const Currency base = r.P8 - r.K8 - r.odlD1 - r.odlD2 - r.SklSpol;
    r.dochPoOdl = base.isNegative() ? Currency() : RoundToWholeZlotyByTaxOrdinance(base);
    const Currency tax = Pit40BracketTax(r.dochPoOdl, scale);
    r.pod = maxZero(tax - Pit40ReducingAmount(year, r.dochPoOdl, scale.reliefBefore2017));
}

void computeHealthAndDue(Pit40Return& r)
{
    const Currency taxWithAdditions = r.pod + r.dolP;
    r.SklZdr_odl = std::min(r.SklZdr, taxWithAdditions);
    r.podN = RoundToWholeZlotyByTaxOrdinance(maxZero(taxWithAdditions - r.SklZdr_odl - r.odlP));
}

void computeResult(Pit40Return& r)
{
    const bool toPay = r.podN >= r.Z8;
    r.DoZaplaty = toPay ? r.podN - r.Z8 : Currency();
    r.Nadplata = toPay ? Currency() : r.Z8 - r.podN;
}

} // namespace

Currency RoundToWholeZlotyByTaxOrdinance(Currency value)
{
    return fromScaled128(divideRounded(value.scaled(), CurrencyScale, Halves::Up) * CurrencyScale);
}

Currency Pit40BracketTax(Currency base, const Pit40TaxScale& scale)
{
    Currency remaining = base;
    Currency tax;
    for (int bracket = qBound(1, scale.bracketCount, 5); bracket > 1; --bracket) {
        const Currency lowerLimit = scale.upperLimits[bracket - 2];
        if (remaining > lowerLimit) {
            tax += percentToGrosz(remaining - lowerLimit, scale.ratesPercent[bracket - 1]);
            remaining = lowerLimit;
        }
    }
    return tax + percentToGrosz(remaining, scale.ratesPercent[0]);
}

Currency Pit40ReducingAmount(int year, Currency base, Currency reliefBefore2017)
{
    if (year <= 2016)
        return reliefBefore2017;
    return year == 2017 ? reducingAmount2017(base) : reducingAmountFrom2018(base);
}

Currency Pit40RowIncome(const Pit40Return& r, int sourceRow)
{
    switch (sourceRow) {
    case 1: return r.P1 + r.P1a - r.K1 - r.K1a;
    case 2: return r.P2;
    case 3: return r.P3;
    case 4: return r.P4;
    case 5: return r.P5 - r.K5;
    case 6: return r.P6 + r.P6b - r.K6;
    case 7: return r.P10 - r.K7;
    case 8: {
        Currency total;
        for (int row = 1; row <= 7; ++row)
            total += Pit40RowIncome(r, row);
        return total;
    }
    default: return Currency();
    }
}

QString ComputePit40Tax(Pit40Return& row, int year, const std::optional<Pit40TaxScale>& scale, Pit40Stage stage)
{
    if (!scale)
        return QStringLiteral("\r\nBrak tabeli podatkowej za rok %1. Podatku nie obliczono  !!!").arg(year);
    switch (stage) {
    case Pit40Stage::Full:
        computeIncomeTotals(row);
        computeAdvances(row);
        computeBaseAndTax(row, year, *scale);
        computeHealthAndDue(row);
        break;
    case Pit40Stage::BaseAndTax:
        computeBaseAndTax(row, year, *scale);
        computeHealthAndDue(row);
        break;
    case Pit40Stage::HealthAndDue:
    case Pit40Stage::HealthAndDueAfterDeduction:
        computeHealthAndDue(row);
        break;
    case Pit40Stage::Advances:
        computeAdvances(row);
        break;
    }
    computeResult(row);
    return QString();
}
