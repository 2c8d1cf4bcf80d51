/*
 * Moves a bill between a kdtRachunki data-set row and the BillRecord the computation works on, and
 * reads the contribution check boxes from an insurance record row. The fixed amounts go through
 * one table of field names and member pointers, so reading and writing always cover the same
 * fields. Three amounts (Zwoln26, PrKosztu, Koszt) are optional and keep a null field apart from
 * zero both ways.
 */
#include "contracts/bill_row.h"

#include "platform/data/dataset.h"

namespace bill {

namespace {

// A null field becomes an empty optional rather than zero, so a later write can put the null back.
std::optional<Currency> optionalAmount(data::DataSet& ds, const char* name)
{
    data::Field field = ds.field(QLatin1String(name));
    return field.isNull() ? std::nullopt : std::optional<Currency>(field.asCurrency());
}

// An empty optional clears the field to null; a set one is stored, zero included.
void setOptionalAmount(data::DataSet& ds, const char* name, const std::optional<Currency>& value)
{
    data::Field field = ds.field(QLatin1String(name));
    value ? field.setValue(*value) : field.clear();
}

// The amounts of the bill row that the computation reads and writes, by field name.
struct AmountField {
    const char* name;
    Currency BillRecord::*member;
};
// Each name must be a field of the row's data set and each member a Currency member of BillRecord;
// an entry added here is both read and written.
const AmountField AmountFields[] = {
    {"Kwota", &BillRecord::Kwota},       {"Ulga", &BillRecord::Ulga},
    {"SklEm", &BillRecord::SklEm},       {"SklRe", &BillRecord::SklRe},
    {"SklCh", &BillRecord::SklCh},       {"SklEm1", &BillRecord::SklEm1},
    {"SklRe1", &BillRecord::SklRe1},     {"SklZdr", &BillRecord::SklZdr},
    {"SklZdr_p", &BillRecord::SklZdr_p}, {"ZalPod", &BillRecord::ZalPod},
    {"SklWy", &BillRecord::SklWy},       {"SklFP", &BillRecord::SklFP},
    {"SklFG", &BillRecord::SklFG},       {"SklFEP", &BillRecord::SklFEP},
    {"PPK", &BillRecord::PPK},           {"PPKz", &BillRecord::PPKz},
    {"ZalPod2021", &BillRecord::ZalPod2021}, {"NadwZal", &BillRecord::NadwZal},
};

} // namespace

BillRecord ReadBillRow(data::DataSet& row)
{
    BillRecord record;
    record.UID = row.field(QStringLiteral("UID")).asString();
    record.DataRach = row.field(QStringLiteral("DataRach")).asDate();
    for (const AmountField& amount : AmountFields)
        record.*amount.member = row.field(QLatin1String(amount.name)).asCurrency();
    record.Zwoln26 = optionalAmount(row, "Zwoln26");
    record.PrKosztu = optionalAmount(row, "PrKosztu");
    record.Koszt = optionalAmount(row, "Koszt");
    return record;
}

void WriteBillRow(const BillRecord& bill, data::DataSet& row)
{
    // Writes the same fields ReadBillRow reads; the row must already be in edit state, as
    // recompute calls edit before this and post after.
    for (const AmountField& amount : AmountFields)
        row.field(QLatin1String(amount.name)).setValue(bill.*amount.member);
    setOptionalAmount(row, "Zwoln26", bill.Zwoln26);
    setOptionalAmount(row, "PrKosztu", bill.PrKosztu);
    setOptionalAmount(row, "Koszt", bill.Koszt);
}

ContributionBoxes InsuranceRecordBoxes(data::DataSet& record)
{
    // In the bill recomputation these fields come from a LEFT OUTER JOIN, so a bill whose
    // insurance record is not found has them all null.
    auto flag = [&](const char* name) { return record.field(QLatin1String(name)).asBoolean(); };
    ContributionBoxes boxes;
    boxes.tEm = flag("UbezpEmerytalne");
    boxes.tRe = flag("UbezpRentowe");
    boxes.tCH = flag("UbezpChorobowe");
    boxes.tWyp = flag("UbezpWypadkowe");
    boxes.tZdr = flag("UbezpZdrowotne");
    boxes.tFP = flag("FP");
    boxes.tFG = flag("FG");
    boxes.tFEP = flag("FEP");
    return boxes;
}

} // namespace bill
