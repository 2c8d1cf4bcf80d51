#pragma once
// Every contract bill of a work database computed again as "Przelicz" of the
// contracts window computes it: the bill's contract, contract type and unit
// settings, the boxes of its insurance record, then its amount left as typed.

namespace data {
class Connection;
}

namespace bill {

// Computes every bill in the order of their dates (on one day, in key order), so
// that each reads the earlier ones (the year's exempt income and author's costs,
// the month's sickness base) as already computed, and stores what the computation
// gives. A bill whose rates or tax tables are missing keeps its figures, as the
// window leaves it.
void RecomputeEveryBill(data::Connection& connection);

} // namespace bill
