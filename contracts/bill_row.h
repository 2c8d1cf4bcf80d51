#pragma once
// A bill row (kdtRachunki) as the bill computation reads and writes it, and the
// check boxes an insurance record row (kdtUbezpieczenia) gives a bill: shared by the
// contracts window and every other place that computes bills.

#include "contracts/bill_computation.h"

namespace data {
class DataSet;
}

namespace bill {

// The current row's key, date and amounts; an empty optional amount stays empty.
BillRecord ReadBillRow(data::DataSet& row);
// Writes the amounts into the current row, which is being edited.
void WriteBillRow(const BillRecord& bill, data::DataSet& row);
// The flags of the current row of an insurance record; a row whose flags are
// empty ticks nothing.
ContributionBoxes InsuranceRecordBoxes(data::DataSet& record);

} // namespace bill
