#include "contracts/bill_recomputation.h"

#include "contracts/bill_row.h"
#include "contracts/sql_bill_rates.h"
#include "platform/data/dataset.h"

namespace bill {

namespace {

// Each bill with what the contracts window gives its computation: the contract,
// the tax type and cost percentage of the contract type, the unit's settings
// (`Ustawienia` empty when the unit has none) and the flags of the insurance record
// the bill names.
const char* const EveryBill =
    "SELECT r.*, z.JK, z.UID_tblPracownicy AS Zleceniobiorca, z.TypZlecenia, z.RodzajZatrudnienia AS RodzajPracy, "
    "p.Podatek, t.PrKosztu AS PrKosztuTypu, s.JK AS Ustawienia, s.ZmZdr, s.ZaokrPod, "
    "u.UbezpEmerytalne, u.UbezpRentowe, u.UbezpChorobowe, u.UbezpWypadkowe, u.UbezpZdrowotne, u.FP, u.FG, u.FEP "
    "FROM kdtRachunki r "
    "INNER JOIN kdtZlecenia z ON z.UID=r.UID_kdtZlecenia "
    "LEFT OUTER JOIN kdsTypyZlecen t ON t.Symbol=z.TypZlecenia "
    "LEFT OUTER JOIN kdsTypyPodatkow p ON p.TypPodatku=t.TypPodatku "
    "LEFT OUTER JOIN kdsParametry s ON s.JK=z.JK "
    "LEFT OUTER JOIN kdtUbezpieczenia u ON u.UID_tblPracownicy=z.UID_tblPracownicy AND u.NrKolejny=r.Ubezpieczenie "
    "ORDER BY r.DataRach, r.UID";

BillContext contextOf(data::DataSet& bill)
{
    auto field = [&](const char* name) { return bill.field(QLatin1String(name)); };
    BillContext context;
    context.jk = field("JK").asInteger();
    context.person = field("Zleceniobiorca").asString();
    context.contractType = field("TypZlecenia").asString();
    context.kindOfWork = field("RodzajPracy").asString();
    context.taxType = field("Podatek").asString();
    if (!field("PrKosztuTypu").isNull())
        context.typeCostPercent = field("PrKosztuTypu").asCurrency();
    const bool unitSettings = !field("Ustawienia").isNull();
    context.healthCapOn = unitSettings && field("ZmZdr").asBoolean();
    context.advanceRounding = unitSettings ? field("ZaokrPod").asInteger() : UnitDefaultAdvanceRounding;
    return context;
}

// The window's steps: the bill becomes current, then its amount is left in editing.
void recompute(BillRateSource& rates, data::DataSet& bill)
{
    BillComputation computation(rates, contextOf(bill));
    computation.Bill = ReadBillRow(bill);
    computation.RowChanged(InsuranceRecordBoxes(bill));
    if (!computation.MissingData().isEmpty())
        return;
    computation.Editing = true;
    computation.AmountLeft();
    bill.edit();
    WriteBillRow(computation.Bill, bill);
    bill.post();
}

} // namespace

void RecomputeEveryBill(data::Connection& connection)
{
    SqlBillRates rates(&connection);
    data::DataSet bills(&connection);
    bills.setCommandText(QString::fromLatin1(EveryBill));
    bills.setUpdateTable(QStringLiteral("kdtRachunki"));
    bills.setKeyFields(QStringLiteral("UID"));
    bills.open();
    for (bills.first(); !bills.eof(); bills.next())
        recompute(rates, bills);
}

} // namespace bill
