/*
 * Computes the annual PIT-40 tax in staged passes over a Pit40Return. Each pass reads the totals
 * the earlier ones left in the row. The section F amounts are summed, and the base (income less
 * costs and deductions, rounded to whole złoty) is taxed by brackets less the reducing amount to
 * give pod. pod plus dolP, less the deductible health contribution and odlP, gives podN, which is
 * weighed against the advances Z8. Amounts stay in Currency's scaled integers: a product of two
 * amounts is widened to 128 bits, rounded by divideRounded, and fromScaled128 throws
 * std::overflow_error when the result leaves the 64-bit range.
 */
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
    // Integer division truncates toward zero, so the remainder carries the numerator's sign.
    // Rounding away then moves the quotient one more step from zero. For example, −7 / 2 gives
    // quotient −3 and remainder −1; twice 1 equals 2, a tie, and −3 is odd, so both modes answer
    // −4. For 5 / 2 the tie leaves 2 under ToEven and gives 3 under Up.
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
    // Out-of-range results throw instead of being truncated to 64 bits.
    if (scaled > std::numeric_limits<std::int64_t>::max() || scaled < std::numeric_limits<std::int64_t>::min())
        throw std::overflow_error("Currency value out of range");
    return Currency::fromScaled(static_cast<std::int64_t>(scaled));
}

// amount × percent / 100, rounded to the grosz, halves to even.
Currency percentToGrosz(Currency amount, Currency percent)
{
    // Both factors carry the Currency scale, so dividing by the scale squared leaves amount ×
    // percent, which is the tax counted in grosze. For example, 1000 zł at 18 % gives 18000
    // grosze, which is 180 zł.
    const Int128 product = Int128(amount.scaled()) * percent.scaled(); // scale 10^8, still per cent
    const Int128 grosze = divideRounded(product, CurrencyScale * CurrencyScale, Halves::ToEven); // /10^8 *100 /100
    return fromScaled128(grosze * (CurrencyScale / 100));
}

// start − (base − from) × step / span, the difference rounded to four decimals.
Currency taperedAmount(Currency start, Currency base, Currency from, Currency step, Currency span)
{
    // Two scaled factors divided by one scaled span leave the reduction at the Currency scale.
    // With the 2018 rule and a base of 10500: 2500 × 883,98 / 5000 = 441,99, so the amount is 1440
    // − 441,99 = 998,01.
    const Int128 numerator = Int128((base - from).scaled()) * step.scaled();
    const Int128 reduction = divideRounded(numerator, span.scaled(), Halves::ToEven);
    return start - fromScaled128(reduction);
}

// For example, zloty(556, 2) is 556,02 zł.
constexpr Currency zloty(std::int64_t units, std::int64_t grosze = 0)
{
    return Currency::fromScaled(units * Currency::Scale + grosze * (Currency::Scale / 100));
}

Currency maxZero(Currency value) { return value.isNegative() ? Currency() : value; }

// The statutory reducing amounts; 2017 to 2021 fall to the middle amount and then
// to 0, from 2022 the scale's relief holds at every base and the health
// contribution is no longer deducted from the tax. 2019's annual tax takes 17,75 %
// in the first bracket (the advances of that year kept the scale row's rates).
constexpr Pit40ReducingRule ReducingRules[] = {
    {2017, true, zloty(1188), zloty(6600), zloty(11000), zloty(556, 2), zloty(85528), zloty(127000), true, {}},
    {2018, true, zloty(1440), zloty(8000), zloty(13000), zloty(556, 2), zloty(85528), zloty(127000), true, {}},
    {2019, true, zloty(1420), zloty(8000), zloty(13000), zloty(548, 30), zloty(85528), zloty(127000), true, zloty(17, 75)},
    {2020, true, zloty(1360), zloty(8000), zloty(13000), zloty(525, 12), zloty(85528), zloty(127000), true, {}},
    {2022, false, {}, {}, {}, {}, {}, {}, false, {}},
};

// The flag marks the ten entries that the stages write. All other entries are only read.
constexpr bool Typed = false;
constexpr bool Computed = true;
constexpr Pit40ReturnField ReturnFields[] = {
    {"P1", &Pit40Return::P1, Typed},           {"P1a", &Pit40Return::P1a, Typed},       {"K1", &Pit40Return::K1, Typed},
    {"K1a", &Pit40Return::K1a, Typed},         {"Pz1", &Pit40Return::Pz1, Typed},       {"Z1", &Pit40Return::Z1, Typed},
    {"P2", &Pit40Return::P2, Typed},           {"Z2", &Pit40Return::Z2, Typed},         {"P3", &Pit40Return::P3, Typed},
    {"Pz3", &Pit40Return::Pz3, Typed},         {"Z3", &Pit40Return::Z3, Typed},         {"P4", &Pit40Return::P4, Typed},
    {"Z4", &Pit40Return::Z4, Typed},           {"P5", &Pit40Return::P5, Typed},         {"K5", &Pit40Return::K5, Typed},
    {"Z5", &Pit40Return::Z5, Typed},           {"P6", &Pit40Return::P6, Typed},         {"P6b", &Pit40Return::P6b, Typed},
    {"K6", &Pit40Return::K6, Typed},           {"Z6", &Pit40Return::Z6, Typed},         {"P10", &Pit40Return::P10, Typed},
    {"K7", &Pit40Return::K7, Typed},           {"Pz7", &Pit40Return::Pz7, Typed},       {"Z7", &Pit40Return::Z7, Typed},
    {"SklSpol", &Pit40Return::SklSpol, Typed}, {"SklSpol_z", &Pit40Return::SklSpol_z, Typed},
    {"odlD1", &Pit40Return::odlD1, Typed},     {"odlD2", &Pit40Return::odlD2, Typed},   {"dolP", &Pit40Return::dolP, Typed},
    {"SklZdr", &Pit40Return::SklZdr, Typed},   {"SklZdr_z", &Pit40Return::SklZdr_z, Typed},
    {"odlP", &Pit40Return::odlP, Typed},       {"P8", &Pit40Return::P8, Computed},      {"K8", &Pit40Return::K8, Computed},
    {"Pz8", &Pit40Return::Pz8, Computed},      {"Z8", &Pit40Return::Z8, Computed},
    {"dochPoOdl", &Pit40Return::dochPoOdl, Computed}, {"pod", &Pit40Return::pod, Computed},
    {"SklZdr_odl", &Pit40Return::SklZdr_odl, Computed}, {"podN", &Pit40Return::podN, Computed},
    {"DoZaplaty", &Pit40Return::DoZaplaty, Computed}, {"Nadplata", &Pit40Return::Nadplata, Computed}};

void computeIncomeTotals(Pit40Return& r)
{
    // The exempt income Pz8 is totalled but does not enter the base.
    r.P8 = r.P1 + r.P1a + r.P2 + r.P3 + r.P4 + r.P5 + r.P6 + r.P6b + r.P10;
    r.K8 = r.K1 + r.K1a + r.K5 + r.K6 + r.K7;
    r.Pz8 = r.Pz1 + r.Pz3 + r.Pz7;
}

// computeResult compares this total of advances with podN.
void computeAdvances(Pit40Return& r) { r.Z8 = r.Z1 + r.Z2 + r.Z3 + r.Z4 + r.Z5 + r.Z6 + r.Z7; }

// The year's scale as the annual tax reads it.
Pit40TaxScale annualScale(int year, Pit40TaxScale scale)
{
    // A zero annualFirstRate keeps the scale row's rate. Because the scale is taken by value, the
    // caller's scale stays unchanged.
    if (const Currency rate = Pit40ReducingRuleOf(year).annualFirstRate; !rate.isZero())
        scale.ratesPercent[0] = rate;
    return scale;
}

void computeBaseAndTax(Pit40Return& r, int year, const Pit40TaxScale& scale)
{
    // A negative base becomes 0 instead of being rounded. The reducing amount is looked up with
    // the rounded base and the scale's own yearlyRelief. When the reducing amount exceeds the
    // bracket tax, pod is 0.
    const Currency base = r.P8 - r.K8 - r.odlD1 - r.odlD2 - r.SklSpol;
    r.dochPoOdl = base.isNegative() ? Currency() : RoundToWholeZlotyByTaxOrdinance(base);
    const Currency tax = Pit40BracketTax(r.dochPoOdl, annualScale(year, scale));
    r.pod = maxZero(tax - Pit40ReducingAmount(year, r.dochPoOdl, scale.yearlyRelief));
}

void computeHealthAndDue(Pit40Return& r, int year)
{
    // The deduction never exceeds pod + dolP, and it is 0 in years whose rule has healthDeducted
    // false. Rounding to whole złoty happens only after both subtractions.
    const Currency taxWithAdditions = r.pod + r.dolP;
    r.SklZdr_odl = Pit40ReducingRuleOf(year).healthDeducted ? std::min(r.SklZdr, taxWithAdditions) : Currency();
    r.podN = RoundToWholeZlotyByTaxOrdinance(maxZero(taxWithAdditions - r.SklZdr_odl - r.odlP));
}

void computeResult(Pit40Return& r)
{
    // When podN equals Z8, both DoZaplaty and Nadplata are 0.
    const bool toPay = r.podN >= r.Z8;
    r.DoZaplaty = toPay ? r.podN - r.Z8 : Currency();
    r.Nadplata = toPay ? Currency() : r.Z8 - r.podN;
}

} // namespace

Currency RoundToWholeZlotyByTaxOrdinance(Currency value)
{
    // With Halves::Up, 12,50 rounds to 13 and −12,50 to −13, while 12,49 rounds to 12.
    return fromScaled128(divideRounded(value.scaled(), CurrencyScale, Halves::Up) * CurrencyScale);
}

Currency Pit40BracketTax(Currency base, const Pit40TaxScale& scale)
{
    Currency remaining = base;
    Currency tax;
    // The loop walks down from the top bracket, and each bracket's rate applies only to the part
    // above the limit below it. bracketCount is clamped to 1 to 5. For example, with limit 100,
    // rates 10 and 20, and a base of 150: 50 × 20 % = 10, then 100 × 10 % = 10, giving 20.
    for (int bracket = qBound(1, scale.bracketCount, 5); bracket > 1; --bracket) {
        const Currency lowerLimit = scale.upperLimits[bracket - 2];
        if (remaining > lowerLimit) {
            tax += percentToGrosz(remaining - lowerLimit, scale.ratesPercent[bracket - 1]);
            remaining = lowerLimit;
        }
    }
    return tax + percentToGrosz(remaining, scale.ratesPercent[0]);
}

std::span<const Pit40ReducingRule> Pit40ReducingRules() { return ReducingRules; }

std::span<const Pit40ReturnField> Pit40ReturnFields() { return ReturnFields; }

Pit40ReducingRule Pit40ReducingRuleOf(int year)
{
    // Because the rules are in year order, the last rule not after the year wins, so 2021 takes
    // the 2020 rule. A year before every rule gets the default rule, which does not taper, deducts
    // health, and keeps the scale's first rate.
    Pit40ReducingRule inForce;
    for (const Pit40ReducingRule& rule : ReducingRules)
        if (rule.firstYear <= year)
            inForce = rule;
    return inForce;
}

Currency Pit40ReducingAmount(int year, Currency base, Currency yearlyRelief)
{
    const Pit40ReducingRule rule = Pit40ReducingRuleOf(year);
    if (!rule.tapers)
        return yearlyRelief;
    // The bands are checked in rising order of base, each bound inclusive except zeroFrom. At
    // zeroFrom the taper would already reach 0.
    if (base <= rule.highestUpTo)
        return rule.highest;
    if (base <= rule.middleFrom)
        return taperedAmount(rule.highest, base, rule.highestUpTo, rule.highest - rule.middle, rule.middleFrom - rule.highestUpTo);
    if (base <= rule.middleUpTo)
        return rule.middle;
    if (base < rule.zeroFrom)
        return taperedAmount(rule.middle, base, rule.middleUpTo, rule.middle, rule.zeroFrom - rule.middleUpTo);
    return Currency();
}

Currency Pit40RowIncome(const Pit40Return& r, int sourceRow)
{
    // Row 8 adds rows 1 to 7. Any other row answers 0.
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
    // Without a scale, no field is touched, not even DoZaplaty and Nadplata.
    if (!scale)
        return QStringLiteral("\r\nBrak tabeli podatkowej za rok %1. Podatku nie obliczono  !!!").arg(year);
    switch (stage) {
    case Pit40Stage::Full:
        computeIncomeTotals(row);
        computeAdvances(row);
        computeBaseAndTax(row, year, *scale);
        computeHealthAndDue(row, year);
        break;
    case Pit40Stage::BaseAndTax:
        computeBaseAndTax(row, year, *scale);
        computeHealthAndDue(row, year);
        break;
    case Pit40Stage::HealthAndDue:
    // Here this stage runs the same pass as HealthAndDue.
    case Pit40Stage::HealthAndDueAfterDeduction:
        computeHealthAndDue(row, year);
        break;
    case Pit40Stage::Advances:
        computeAdvances(row);
        break;
    }
    // Every stage ends with the result. The Advances stage therefore relies on the podN already in
    // the row.
    computeResult(row);
    return QString();
}
