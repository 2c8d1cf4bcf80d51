#include "core/round_currency.h"

#include "core/errors.h"

#include <limits>

qint64 RoundCurrency64(const Currency& value)
{
    // Exact on the fixed-point count: a fraction of half a unit or more goes away
    // from zero, anything less toward it.
    const qint64 scaled = value.scaled();
    qint64 units = scaled / Currency::Scale;
    const qint64 fraction = scaled % Currency::Scale;
    if (fraction >= Currency::Scale / 2)
        ++units;
    else if (fraction <= -Currency::Scale / 2)
        --units;
    return units;
}

qint32 RoundCurrency(const Currency& value)
{
    const qint64 units = RoundCurrency64(value);
    if (units < std::numeric_limits<qint32>::min() || units > std::numeric_limits<qint32>::max())
        throw EIntOverflow(QStringLiteral("Integer overflow"));
    return qint32(units);
}
