#pragma once
// Rounding of money to whole units, halves away from zero. Callers that need whole
// grosze pass the amount multiplied by 100 and divide the result by 100.

#include "platform/data/currency.h"

#include <QtCore/QtGlobal>

// 2.5 -> 3, 2.4999 -> 2, -2.5 -> -3. Raises EIntOverflow when the result does
// not fit in 32 bits.
qint32 RoundCurrency(const Currency& value);
// The same rounding to a 64-bit count, for amounts in grosze (or tenths) whose
// count goes past 32 bits; every Currency value fits.
qint64 RoundCurrency64(const Currency& value);
