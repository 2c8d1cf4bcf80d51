#include "contracts/bill_arithmetic.h"

#include "core/round_currency.h"

namespace bill {

namespace {

constexpr std::int64_t ScaledPerGrosz = Currency::Scale / 100;

Currency fromGrosze(qint64 grosze) { return Currency::fromScaled(grosze * ScaledPerGrosz); }

} // namespace

Currency Trunc2(Currency amount) { return amount.truncatedTo(2); }

Currency Whole(Currency amount) { return Currency::fromUnits(RoundCurrency64(amount)); }

// The product of an amount and a percentage is the amount in grosze.
Currency Pct(Currency amount, Currency ratePercent) { return fromGrosze(RoundCurrency64(amount * ratePercent)); }

Currency Tenth(Currency amount)
{
    return Currency::fromScaled(RoundCurrency64(amount * 10) * (Currency::Scale / 10));
}

Currency LessShare(Currency a, Currency b, Currency c)
{
    if (c.isZero())
        return a;
    return a - Currency::mulDiv(a, b, c);
}

} // namespace bill
