#pragma once
// Rounding of money to whole units, halves away from zero. Callers that need whole
// grosze pass the amount multiplied by 100 and divide the result by 100.

#include "platform/data/currency.h"

#include <QtCore/QtGlobal>

// 2.5 -> 3, 2.4999 -> 2, -2.5 -> -3. Raises EIntOverflow when the result does
// not fit in 32 bits.
qint32 RoundCurrency(const Currency& value);
