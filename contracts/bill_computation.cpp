#include "contracts/bill_computation.h"

#include "contracts/bill_arithmetic.h"
#include "core/text_routines.h"

#include <algorithm>

namespace bill {

namespace {

const Currency AuthorCostsFloor = Currency::fromUnits(1);
const QString CannotComputeLine = QStringLiteral("\r\nRachunku nie można wyliczyć ani zapisać.");

Currency nonNegative(Currency amount) { return amount.isNegative() ? Currency() : amount; }

} // namespace

bool& ContributionBoxes::operator[](Box box)
{
    switch (box) {
    case Box::Em: return tEm;
    case Box::Re: return tRe;
    case Box::CH: return tCH;
    case Box::Wyp: return tWyp;
    case Box::Zdr: return tZdr;
    case Box::FP: return tFP;
    case Box::FG: return tFG;
    case Box::FEP: return tFEP;
    case Box::PPK: break;
    }
    return tPPK;
}

BillComputation::BillComputation(BillRateSource& rates, BillContext context)
    : m_rates(rates), m_context(std::move(context))
{
    m_context.taxType = m_context.taxType.trimmed();
}

void BillComputation::SetTaxType(const QString& taxType)
{
    m_context.taxType = taxType.trimmed();
    m_reliefTyped = false;
}

// --- the steps of the bill editor ----------------------------------------------------

void BillComputation::RowChanged(const ContributionBoxes& insuranceRecord)
{
    m_reliefTyped = false;
    BillDateRoutine();
    setBoxesFrom(insuranceRecord);
    loadAuthorFlags();
}

void BillComputation::DateLeft()
{
    if (Bill.DataRach == m_ratesDate && m_missing.isEmpty())
        return;
    m_reliefTyped = false;
    BillDateRoutine();
    setBoxesFrom(m_recordBoxes);
}

void BillComputation::AmountLeft()
{
    if (!Editing)
        return;
    Bill.Kwota = Trunc2(Bill.Kwota);
    ComputeZwoln26(Bill.DataRach);
    ComputeContributions();
}

void BillComputation::ExemptLeft(bool empty)
{
    if (!Editing)
        return;
    Bill.Zwoln26 = empty ? Currency() : Trunc2(Bill.Zwoln26.value_or(Currency()));
    ComputeContributions();
}

void BillComputation::ReliefLeft(bool exemptEmpty)
{
    if (!Editing)
        return;
    m_reliefTyped = true;
    ExemptLeft(exemptEmpty);
}

void BillComputation::BoxClicked(Box box)
{
    if (!Editing)
        return;
    CheckCanSave();
    const bool on = Boxes[box];
    auto pct = [&](Currency rate) { return on ? Pct(Bill.Kwota, rate) : Currency(); };
    auto pensionPct = [&](Currency rate) { return on ? Pct(pensionBase(), rate) : Currency(); };
    const InsuranceRates& r = *m_insurance;
    switch (box) {
    case Box::Em:
        Bill.SklEm = pensionPct(r.SklEm);
        Bill.SklEm1 = pensionPct(r.SklEm1);
        break;
    case Box::Re:
        Bill.SklRe = pensionPct(r.SklRe);
        Bill.SklRe1 = pensionPct(r.SklRe1);
        break;
    case Box::CH: Bill.SklCh = on ? Pct(sicknessBase(), r.SklCh) : Currency(); break;
    case Box::Wyp: Bill.SklWy = pct(r.SklWy); return;
    case Box::FP: Bill.SklFP = pct(r.FP); return;
    case Box::FG: Bill.SklFG = pct(r.FG); return;
    case Box::FEP: Bill.SklFEP = pensionPct(r.FEP); return;
    case Box::Zdr: ComputeTaxAdvance(AdvanceMode::PersonContributions); return;
    case Box::PPK:
        Bill.PPK = pct(m_ppkRate);
        Bill.PPKz = pct(m_ppkEmployerRate);
        ComputeTaxAdvance(AdvanceMode::Amounts);
        return;
    }
    CostRoutine();
    ComputeTaxAdvance(AdvanceMode::PersonContributions);
}

void BillComputation::InsuranceRecordChanged(const ContributionBoxes& insuranceRecord)
{
    setBoxesFrom(insuranceRecord);
    if (Editing)
        ComputeContributions();
}

void BillComputation::PersonContributionLeft()
{
    if (!Editing)
        return;
    CostRoutine();
    ComputeTaxAdvance(AdvanceMode::PersonContributions);
}

void BillComputation::CostPercentLeft()
{
    if (Editing)
        CostRoutine();
}

void BillComputation::CostOrEmployerPpkLeft()
{
    if (Editing)
        ComputeTaxAdvance(AdvanceMode::Amounts);
}

void BillComputation::DeductedHealthLeft()
{
    if (Editing)
        ComputeTaxAdvance(AdvanceMode::TypedDeductedHealth);
}

// The boxes of an insurance record, none for a bill that is no insurance title;
// PPK follows the PPK rates instead.
void BillComputation::setBoxesFrom(const ContributionBoxes& insuranceRecord)
{
    m_recordBoxes = insuranceRecord;
    const bool insured = !uninsuredSpecificTask();
    for (Box box : {Box::Em, Box::Re, Box::CH, Box::Wyp, Box::Zdr, Box::FP, Box::FG, Box::FEP})
        setBox(box, insured && insuranceRecord[box]);
}

void BillComputation::setBox(Box box, bool on)
{
    if (Boxes[box] == on)
        return;
    Boxes[box] = on;
    BoxClicked(box);
}

// --- the rates --------------------------------------------------------------------------

// Rates of an earlier bill are never kept: what cannot be read stays missing
// and stops the computation with a message that names it.
void BillComputation::BillDateRoutine()
{
    m_ppkRate = m_ppkEmployerRate = Currency();
    loadRates();
    loadPpkRates();
    if (Editing) {
        ComputeZwoln26(Bill.DataRach);
        ComputeContributions();
    }
}

void BillComputation::loadRates()
{
    m_taxTable.reset();
    m_insurance.reset();
    m_ratesDate = Bill.DataRach;
    // Stays so when a look-up fails on its way.
    m_missing = QStringLiteral("\r\nNie wczytano stawek rachunku.") + CannotComputeLine;
    const QDate date = Bill.DataRach;
    if (!date.isValid()) {
        m_missing = QStringLiteral("\r\nNiepoprawna data rachunku.") + CannotComputeLine;
        return;
    }
    QString missing;
    m_law = m_rates.lawOfDay(date);
    m_taxTable = scaleOfDay(date);
    if (!m_taxTable)
        missing += QStringLiteral("\r\nBrak tabeli podatkowej na rok %1.").arg(date.year());
    m_rules2021.reset();
    m_healthDeductible2021 = Currency();
    const QDate lastDeductibleDay = m_law.healthDeductibleUntil;
    if (lastDeductibleDay.isValid()) {
        m_healthDeductible2021 = m_rates.lawOfDay(lastDeductibleDay).healthDeductible.value_or(Currency());
        m_rules2021 = scaleOfDay(lastDeductibleDay);
        if (!m_rules2021)
            missing += QStringLiteral("\r\nBrak tabeli podatkowej na rok %1.").arg(lastDeductibleDay.year());
    }
    m_insurance = m_rates.insuranceRates(m_context.jk, date.year(), date.month());
    if (!m_insurance)
        missing += QStringLiteral("\r\nBrak stawek składek ubezpieczeniowych na %1 %2.")
                       .arg(MonthName(unsigned(date.month())))
                       .arg(date.year());
    m_missing = missing.isEmpty() ? QString() : missing + CannotComputeLine;
}

// The year's scale with the first rate and the relief in force on the day.
std::optional<TaxTable> BillComputation::scaleOfDay(const QDate& date)
{
    std::optional<TaxTable> scale = m_rates.taxTable(date.year());
    if (!scale)
        return scale;
    const LawOfDay law = date == Bill.DataRach ? m_law : m_rates.lawOfDay(date);
    scale->Pr1 = law.Pr1.value_or(scale->Pr1);
    scale->Ulga = law.Ulga.value_or(scale->Ulga);
    return scale;
}

// The person's PPK row valid on the bill date decides; the unit's row fills
// only the rates that the person's row leaves empty.
void BillComputation::loadPpkRates()
{
    std::optional<PpkRow> person;
    if (m_missing.isEmpty())
        person = m_rates.personPpk(m_context.person, Bill.DataRach);
    std::optional<Currency> ppk, ppkz;
    if (person) {
        ppk = person->PPK;
        ppkz = person->PPKz;
        if (!ppk || !ppkz) {
            if (const std::optional<PpkRow> unit = m_rates.unitPpk(m_context.jk, Bill.DataRach)) {
                ppk = ppk ? ppk : unit->PPK;
                ppkz = ppkz ? ppkz : unit->PPKz;
            }
        }
    }
    m_ppkRate = ppk.value_or(Currency());
    m_ppkEmployerRate = ppkz.value_or(Currency());
    setBox(Box::PPK, ppk.has_value() || ppkz.has_value());
}

void BillComputation::loadAuthorFlags()
{
    m_authorCostsApply = false;
    m_authorLimitReached = false;
    if (!m_taxTable || m_taxTable->TypA.trimmed().isEmpty() || m_taxTable->KwotaA <= AuthorCostsFloor)
        return;
    const std::optional<QString> typeTax = m_rates.contractTypeTaxType(m_context.contractType);
    m_authorCostsApply = typeTax && typeTax->trimmed() == m_taxTable->TypA.trimmed();
    if (!m_authorCostsApply)
        return;
    bool isYear = false;
    const int limitYear = m_rates.authorLimitYear(m_context.person).trimmed().toInt(&isYear);
    m_authorLimitReached = isYear && limitYear == m_taxTable->Rok;
}

void BillComputation::CheckCanSave() const
{
    if (!m_missing.isEmpty())
        throw EBillDataMissing(m_missing);
}

// --- the routines -----------------------------------------------------------------------

void BillComputation::ComputeZwoln26(const QDate& date)
{
    CheckCanSave();
    if (m_context.taxType.contains(QLatin1Char('R')))
        return;
    Currency exempt;
    if (m_law.exemptionLimit26 && exemptKindOfWork() && m_rates.under26Eligible(m_context.person, date)) {
        const Currency used = m_rates.exemptionUsed(m_context.person, Bill.DataRach, Bill.UID);
        exempt = std::max(*m_law.exemptionLimit26 - used, Currency());
        if (Bill.Kwota <= exempt)
            exempt = Bill.Kwota;
    }
    if (exempt == Bill.Zwoln26.value_or(Currency()))
        return;
    if (exempt.isZero()) {
        Bill.Zwoln26.reset();
    } else {
        Bill.Zwoln26 = exempt;
        if (exempt == Bill.Kwota) { // no costs on a wholly exempt bill
            Bill.PrKosztu.reset();
            Bill.Koszt.reset();
        }
    }
    if (exempt != Bill.Kwota && !Bill.PrKosztu)
        Bill.PrKosztu = m_context.typeCostPercent;
    ComputeContributions();
}

void BillComputation::ComputeContributions()
{
    CheckCanSave();
    m_healthDeduction2021 = Currency();
    const InsuranceRates& r = *m_insurance;
    auto pct = [&](bool on, Currency rate) { return on ? Pct(Bill.Kwota, rate) : Currency(); };
    const Currency pension = pensionBase();
    auto pensionPct = [&](bool on, Currency rate) { return on ? Pct(pension, rate) : Currency(); };
    Bill.SklEm = pensionPct(Boxes.tEm, r.SklEm);
    Bill.SklEm1 = pensionPct(Boxes.tEm, r.SklEm1);
    Bill.SklRe = pensionPct(Boxes.tRe, r.SklRe);
    Bill.SklRe1 = pensionPct(Boxes.tRe, r.SklRe1);
    Bill.SklCh = Boxes.tCH ? Pct(sicknessBase(), r.SklCh) : Currency();
    Bill.SklWy = pct(Boxes.tWyp, r.SklWy);
    Bill.SklFP = pct(Boxes.tFP, r.FP);
    Bill.SklFG = pct(Boxes.tFG, r.FG);
    Bill.SklFEP = pensionPct(Boxes.tFEP, r.FEP);
    Bill.PPK = pct(Boxes.tPPK, m_ppkRate);
    Bill.PPKz = pct(Boxes.tPPK, m_ppkEmployerRate);
    computeHealth(true);
    computeCosts();
    ComputeTaxAdvance(AdvanceMode::Amounts);
}

Currency BillComputation::healthBase() const
{
    return Bill.Kwota - Bill.SklEm - Bill.SklRe - Bill.SklCh;
}

// The income of the taxed part of the bill: the amount less the exempt part and
// less the share of the social contributions that falls on it (those paid from
// exempt revenue are not deducted).
Currency BillComputation::taxedIncome() const
{
    const Currency exempt = Bill.Zwoln26.value_or(Currency());
    if (exempt.isZero())
        return healthBase();
    return nonNegative(LessShare(Bill.Kwota - exempt, Bill.SklEm + Bill.SklRe + Bill.SklCh, Bill.Kwota));
}

// The bill's amount up to what the month's cap leaves after the person's earlier
// bills of the month from this unit.
Currency BillComputation::sicknessBase() const
{
    if (!m_law.sicknessBaseCap)
        return Bill.Kwota;
    const Currency before = m_rates.sicknessBaseBefore(m_context.jk, m_context.person, Bill.DataRach, Bill.UID);
    return std::min(Bill.Kwota, nonNegative(*m_law.sicknessBaseCap - before));
}

// The bill's amount up to what the year's cap of the pension and disability base
// leaves after the person's list positions and other bills of the year.
Currency BillComputation::pensionBase() const
{
    const std::optional<Currency> limit = m_rates.pensionBaseLimit(Bill.DataRach.year());
    if (!limit)
        return Bill.Kwota;
    const Currency before = m_rates.pensionBaseBefore(m_context.person, Bill.DataRach, Bill.UID);
    return std::min(Bill.Kwota, nonNegative(*limit - before));
}

// The costs the whole bill would carry were none of it exempt: what the health
// contribution's cap is counted with.
Currency BillComputation::costsOfWholeBill() const
{
    if (Bill.Zwoln26.value_or(Currency()).isZero())
        return Bill.Koszt.value_or(Currency());
    const Currency percent = Bill.PrKosztu.value_or(m_context.typeCostPercent.value_or(Currency()));
    return nonNegative(Pct(healthBase(), percent));
}

// The monthly relief is no part of a contract's advance while the law of the bill
// date says so (art. 41 ust. 1 of the income-tax act before 2023) and is taken once
// in a calendar month of payment, over the person's lists and bills of the unit.
bool BillComputation::reliefBarred() const
{
    return m_law.contractReliefBarred
           || m_rates.reliefTakenBefore(m_context.jk, m_context.person, Bill.DataRach, Bill.UID);
}

// The exemption covers employment and contracts of mandate, not a specific work
// (of its own kind or of the contract types D and O) nor a board appointment.
bool BillComputation::exemptKindOfWork() const
{
    return !specificTask() && m_context.kindOfWork.trimmed().compare(QStringLiteral("CZ"), Qt::CaseInsensitive) != 0;
}

// A contract for a specific task, by its kind of work or by its contract type.
bool BillComputation::specificTask() const
{
    static const QStringList specificTaskTypes = {QStringLiteral("D"), QStringLiteral("O")};
    return m_context.kindOfWork.trimmed().compare(QStringLiteral("UD"), Qt::CaseInsensitive) == 0
           || specificTaskTypes.contains(m_context.contractType.trimmed(), Qt::CaseInsensitive);
}

// A specific task is no insurance title (social-insurance act art. 6 ust. 1)
// unless its contractor is in the payer's employment on the bill date, who is
// then insured on it as on the employment (art. 8 ust. 2a).
bool BillComputation::uninsuredSpecificTask()
{
    return specificTask() && Bill.DataRach.isValid() && !m_rates.employedOn(m_context.person, Bill.DataRach);
}

// The health contribution on the health base, its deducted part on the taxable
// part of that base (the exempt income carries its share of the contributions).
void BillComputation::computeHealth(bool setDeduction2021)
{
    const Currency base = healthBase();
    const Currency taxable = taxedIncome();
    if (!Boxes.tZdr) {
        Bill.SklZdr = Bill.SklZdr_p = Currency();
        return;
    }
    Bill.SklZdr = nonNegative(Pct(base, m_insurance->SklZdr));
    Bill.SklZdr_p = DeductedHealthShown(m_law) ? nonNegative(Pct(taxable, m_insurance->SklZdr_p)) : Currency();
    if (setDeduction2021 || rulesFrom2022())
        m_healthDeduction2021 = Pct(taxable, m_healthDeductible2021);
}

void BillComputation::CostRoutine()
{
    CheckCanSave();
    computeCosts();
    ComputeTaxAdvance(AdvanceMode::Amounts);
}

void BillComputation::computeCosts()
{
    const Currency percent = Bill.PrKosztu.value_or(Currency());
    if (m_authorCostsApply && m_authorLimitReached) {
        Bill.Koszt = Currency();
    } else if (percent > Currency()) {
        const Currency ceiling = Bill.Kwota - Bill.Zwoln26.value_or(Currency());
        Bill.Koszt = nonNegative(std::min(Pct(taxedIncome(), percent), ceiling));
        if (m_authorCostsApply)
            LimitAuthorCosts();
    } else {
        Bill.Koszt = Currency();
    }
}

void BillComputation::LimitAuthorCosts()
{
    CheckCanSave();
    const Currency used = m_rates.authorCostsUsed(Bill.DataRach, m_context.person, m_taxTable->SklA, m_taxTable->TypA);
    const Currency other = m_rates.authorCostsOther(m_context.person, Bill.DataRach.year());
    const Currency remaining = nonNegative(m_taxTable->KwotaA - (used + other));
    if (Bill.Koszt.value_or(Currency()) > remaining)
        Bill.Koszt = remaining;
}

Currency BillComputation::rateOf(const QString& text) const
{
    const std::optional<Currency> rate = Currency::parse(text);
    return rate ? *rate : m_taxTable->Pr1;
}

void BillComputation::ComputeTaxAdvance(AdvanceMode mode)
{
    CheckCanSave();
    AdvanceFigures figures = surplusFigures();
    if (mode == AdvanceMode::PersonContributions)
        computeHealth(false);

    const Currency exempt = Bill.Zwoln26.value_or(Currency());
    const Currency base = taxBase(figures, exempt);
    // A wholly exempt bill uses no relief of the month; the health cap still counts it.
    if (!exempt.isZero() && exempt >= Bill.Kwota)
        figures.relief = Currency();
    if (m_reliefTyped)
        figures.relief = Bill.Ulga;
    const Currency wholeBase = Whole(nonNegative(base));
    if (!figures.noSurplus)
        figures.advance2021 = Pct(wholeBase, figures.rate2021);
    figures.advance = Pct(wholeBase, figures.rate) - figures.relief;

    if (mode == AdvanceMode::TypedDeductedHealth)
        figures.advance = figures.advance < Bill.SklZdr_p ? Currency() : figures.advance - Bill.SklZdr_p;
    else
        deductHealth(figures, exempt, healthBase() + Bill.PPKz - costsOfWholeBill());
    roundAdvances(figures);
    if (taxExempt())
        figures.advance = figures.advance2021 = Currency();

    Bill.Ulga = figures.relief;
    Bill.ZalPod = figures.advance;
    Bill.ZalPod2021 = Advance2021Shown(m_law) ? figures.advance2021 : Currency();
    Bill.NadwZal = advanceSurplus(figures);
}

// Whether the bill may carry a surplus of the advance over the 2021 rules, and the
// surpluses already paid out in the month and before it.
BillComputation::AdvanceFigures BillComputation::surplusFigures() const
{
    AdvanceFigures figures;
    const QDate date = Bill.DataRach;
    figures.noSurplus = !rulesFrom2022() || m_rates.personParameterCovers(m_context.person, 12, date);
    if (!figures.noSurplus) {
        figures.earlierSurplus =
            m_rates.listTotalsBefore(m_context.jk, m_context.person, date.year(), date.month()).NadwZal;
        const ListTotals month = m_rates.listTotalsOfMonth(m_context.jk, m_context.person, date);
        figures.monthSurplus = month.NadwZal;
        figures.noSurplus = !m_law.surplusRevenueLimit || Bill.Kwota + month.PodstawaPod > *m_law.surplusRevenueLimit;
    }
    return figures;
}

// The taxable income before rounding; sets the rate, the relief and the 2021
// reduction of the bill's tax type.
Currency BillComputation::taxBase(AdvanceFigures& figures, const Currency& exempt)
{
    const QString& taxType = m_context.taxType;
    const QDate date = Bill.DataRach;
    const Currency base = Bill.Kwota - exempt + Bill.PPKz - Bill.Koszt.value_or(Currency());
    figures.rate = m_taxTable->Pr1;
    figures.rate2021 = m_rules2021 ? m_rules2021->Pr1 : figures.rate;
    if (taxType.startsWith(QLatin1Char('R'))) {
        // The flat rate follows the letter; no health deduction, no 2021 advance.
        figures.rate = figures.rate2021 = rateOf(taxType.mid(1));
        Bill.SklZdr_p = Currency();
        m_healthDeduction2021 = Currency();
        Bill.ZalPod2021 = Currency();
        figures.noSurplus = true;
        return base;
    }
    if (taxType == QLatin1String("UST")) {
        figures.relief = m_taxTable->Ulga;
    } else if (!taxType.isEmpty()) {
        if (rulesFrom2022() && m_rates.personParameterCovers(m_context.person, 10, date)) {
            figures.relief = m_taxTable->Ulga;
        }
        // The rules of 2021 keep their own rate whatever the type's.
        figures.rate = rateOf(taxType);
        if (!m_rules2021)
            figures.rate2021 = figures.rate;
    }
    if (!figures.relief.isZero() && reliefBarred())
        figures.relief = Currency();
    return taxedIncome() + Bill.PPKz - Bill.Koszt.value_or(Currency());
}

// The deducted health contributions come off the advances, as far as they reach.
void BillComputation::deductHealth(AdvanceFigures& figures, const Currency& exempt, const Currency& incomeAll)
{
    // From 2022 the law caps it whatever the unit's setting.
    if (m_context.healthCapOn || rulesFrom2022())
        capHealth(figures, exempt, incomeAll);
    if (figures.advance >= Bill.SklZdr_p) {
        figures.advance = figures.advance - Bill.SklZdr_p;
    } else {
        Bill.SklZdr_p = nonNegative(figures.advance);
        figures.advance = Currency();
    }
    if (figures.advance2021 >= m_healthDeduction2021) {
        figures.advance2021 = figures.advance2021 - m_healthDeduction2021;
    } else {
        m_healthDeduction2021 = nonNegative(figures.advance2021);
        figures.advance2021 = Currency();
    }
}

// Until 2021 the health contribution does not exceed the tax, counted with the
// exempt income when there is one; from 2022 it does not exceed the advance the
// rules of 31 December 2021 give on that income, before their health deduction.
// It is never negative.
void BillComputation::capHealth(const AdvanceFigures& figures, const Currency& exempt, const Currency& incomeAll)
{
    Currency cap;
    if (rulesFrom2022())
        cap = Pct(Whole(nonNegative(incomeAll)), figures.rate2021);
    else if (Bill.SklZdr <= figures.advance)
        return;
    else
        cap = exempt.isZero() ? figures.advance : Pct(Whole(incomeAll), figures.rate) - figures.relief;
    if (Bill.SklZdr > cap)
        Bill.SklZdr = nonNegative(cap);
}

void BillComputation::roundAdvances(AdvanceFigures& figures) const
{
    if (m_context.advanceRounding == 1) {
        figures.advance = Tenth(figures.advance);
        figures.advance2021 = Tenth(figures.advance2021);
    } else if (m_context.advanceRounding == 2) {
        figures.advance = Whole(figures.advance);
        figures.advance2021 = Whole(figures.advance2021);
    }
}

// The person is exempt from the tax on the bill's date.
bool BillComputation::taxExempt() const
{
    const QDate date = Bill.DataRach;
    const TaxExemption exemption = m_rates.taxExemption(m_context.person);
    return exemption.from.isValid() && exemption.from <= date && (!exemption.to.isValid() || exemption.to >= date);
}

// Where the 2021 advance is shown: the part of the advance above it, or, when it
// is higher, what of the surpluses paid out it takes back.
Currency BillComputation::advanceSurplus(const AdvanceFigures& figures) const
{
    if (!Advance2021Shown(m_law))
        return Currency();
    if (figures.advance - figures.advance2021 > Currency() && !figures.noSurplus)
        return figures.advance - figures.advance2021;
    const Currency paidOut = figures.monthSurplus + figures.earlierSurplus;
    if (figures.advance2021 > figures.advance && paidOut > Currency())
        return -std::min(figures.advance2021 - figures.advance, paidOut);
    return Currency();
}

// --- the labels and panels --------------------------------------------------------------

Currency BillComputation::AmountToPay() const
{
    return Bill.Kwota - Bill.SklEm - Bill.SklRe - Bill.SklCh - Bill.SklZdr - Bill.ZalPod + Bill.NadwZal - Bill.PPK;
}

Currency BillComputation::EmployerContributions() const
{
    return Bill.SklEm1 + Bill.SklRe1 + Bill.SklWy + Bill.SklFP + Bill.SklFG + Bill.SklFEP;
}

bool BillComputation::DeductedHealthShown(const LawOfDay& law) { return !law.healthDeductibleUntil.isValid(); }

bool BillComputation::Advance2021Shown(const LawOfDay& law) { return law.advanceCompared(); }

// The law of the bill's day no longer deducts the health contribution from the
// advance: the rules the reform of 2022 brought hold.
bool BillComputation::rulesFrom2022() const { return m_law.healthDeductibleUntil.isValid(); }

} // namespace bill
