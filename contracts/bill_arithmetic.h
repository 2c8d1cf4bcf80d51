#pragma once
// The arithmetic of a bill. Amounts and rates are Currency values (four
// decimals); sums and differences are exact, every product or quotient is
// rounded to four decimals (half to even) once, at the end of its expression,
// and results in grosze go through RoundCurrency64 (halves away from zero).

#include "platform/data/currency.h"

namespace bill {

// Cut to 0.01 toward zero: what an amount the user types keeps.
Currency Trunc2(Currency amount);
// Whole złoty, halves away from zero.
Currency Whole(Currency amount);
// The amount times the rate in percent, in whole grosze: Pct(1000.00, 9.76) = 97.60.
Currency Pct(Currency amount, Currency ratePercent);
// To 0.10: 123.45 gives 123.50.
Currency Tenth(Currency amount);
// a − a × b / c, the product and quotient computed exactly and rounded once;
// 0 when c is 0 (nothing to share).
Currency LessShare(Currency a, Currency b, Currency c);

} // namespace bill
