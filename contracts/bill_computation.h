#pragma once
// The computation of a contract bill: the contributions of the person and of the
// employer, PPK, the health contribution and its deducted part, the costs with the
// yearly cap of author's costs, the income exempt for persons under 26, the relief,
// the tax advance, the advance by the 2021 rules with the difference paid out in
// the first half of 2022, and the amount to pay. The contracts window keeps one
// BillComputation per open contract, copies the edited bill row into `Bill`, runs
// the routine of the user's step and writes `Bill` back.

#include "contracts/bill_rates.h"
#include "core/errors.h"

#include <QtCore/QDate>
#include <QtCore/QString>
#include <optional>

namespace bill {

// The bill row's values that the computation reads and writes; the row may hold
// the optional ones empty.
struct BillRecord {
    QString UID;
    QDate DataRach;
    Currency Kwota;
    std::optional<Currency> Zwoln26;
    std::optional<Currency> PrKosztu;
    std::optional<Currency> Koszt;
    Currency Ulga, SklEm, SklRe, SklCh, SklEm1, SklRe1, SklZdr, SklZdr_p, ZalPod;
    Currency SklWy, SklFP, SklFG, SklFEP, PPK, PPKz, ZalPod2021, NadwZal;
};

// The bill's check boxes: which contributions apply.
enum class Box { Em, Re, CH, Wyp, Zdr, FP, FG, FEP, PPK };

struct ContributionBoxes {
    bool tEm = false, tRe = false, tCH = false, tWyp = false, tZdr = false;
    bool tFP = false, tFG = false, tFEP = false, tPPK = false;

    bool& operator[](Box box);
    bool operator[](Box box) const { return const_cast<ContributionBoxes&>(*this)[box]; }
};

// How a unit without settings rounds the advances: to whole złoty.
inline constexpr int UnitDefaultAdvanceRounding = 2;

// What the contract, its type and the unit's settings give the computation.
struct BillContext {
    int jk = -1;
    QString person;                           // the contractor's UID
    QString contractType;                     // `TypZlecenia`
    QString kindOfWork;                       // the contract's `RodzajZatrudnienia`
    QString taxType;                          // `Podatek` of the type's tax type
    std::optional<Currency> typeCostPercent;  // `PrKosztu` of the contract type
    bool healthCapOn = false;                 // `ZmZdr` of the unit
    int advanceRounding = 0;                  // `ZaokrPod` of the unit
};

// A rate, table or date the bill needs is missing: nothing is computed and the
// bill cannot be saved until it is mended.
class EBillDataMissing : public AppError {
public:
    using AppError::AppError;
    const char* className() const override { return "EBillDataMissing"; }
};

enum class AdvanceMode { Amounts = 0, PersonContributions = 1, TypedDeductedHealth = 2 };

class BillComputation {
public:
    BillComputation(BillRateSource& rates, BillContext context);

    BillRecord Bill;
    ContributionBoxes Boxes;
    bool Editing = false; // the bill is being edited or inserted

    // A new tax type forgets a relief the user typed.
    void SetTaxType(const QString& taxType);

    // --- the steps of the bill editor ----------------------------------------------
    // Another bill row is current (also a new bill); the boxes come from its insurance record.
    void RowChanged(const ContributionBoxes& insuranceRecord);
    // Leaving the bill date: the bill-date routine when the date changed.
    void DateLeft();
    // Leaving the amount, or "Przelicz".
    void AmountLeft();
    // Leaving the exempt income; `empty` when its edit holds no text.
    void ExemptLeft(bool empty);
    // Leaving the relief: the typed relief is used until the tax type or the date changes.
    void ReliefLeft(bool exemptEmpty);
    // The user clicked a box (its state is already in `Boxes`).
    void BoxClicked(Box box);
    // The insurance record of the bill was changed while editing.
    void InsuranceRecordChanged(const ContributionBoxes& insuranceRecord);
    void PersonContributionLeft();  // sEm, sRe, sCh
    void CostPercentLeft();         // prKoszt
    void CostOrEmployerPpkLeft();   // sKoszt, sPPKz
    void DeductedHealthLeft();      // sZdr_p

    // --- the routines -----------------------------------------------------------------
    void BillDateRoutine();
    void ComputeZwoln26(const QDate& date);
    void ComputeContributions();
    void CostRoutine();
    void LimitAuthorCosts();
    void ComputeTaxAdvance(AdvanceMode mode);

    // --- the labels and panels ---------------------------------------------------------
    Currency AmountToPay() const;
    Currency EmployerContributions() const;
    static bool DeductedHealthShown(const LawOfDay& law);
    static bool Advance2021Shown(const LawOfDay& law);

    // Raises EBillDataMissing with what is missing; nothing when the bill can be saved.
    void CheckCanSave() const;
    const QString& MissingData() const { return m_missing; }

    Currency PpkRate() const { return m_ppkRate; }
    Currency PpkEmployerRate() const { return m_ppkEmployerRate; }
    bool AuthorCostsApply() const { return m_authorCostsApply; }
    bool AuthorLimitReached() const { return m_authorLimitReached; }
    Currency HealthDeduction2021() const { return m_healthDeduction2021; }

private:
    bool rulesFrom2022() const;
    void loadRates();
    std::optional<TaxTable> scaleOfDay(const QDate& date);
    void loadPpkRates();
    void loadAuthorFlags();
    void setBoxesFrom(const ContributionBoxes& insuranceRecord);
    void setBox(Box box, bool on);
    Currency healthBase() const;
    Currency sicknessBase() const;
    Currency pensionBase() const;
    Currency taxedIncome() const;
    Currency costsOfWholeBill() const;
    bool reliefBarred() const;
    bool exemptKindOfWork() const;
    bool specificTask() const;
    bool uninsuredSpecificTask();
    void computeHealth(bool setDeduction2021);
    void computeCosts();
    Currency rateOf(const QString& text) const;

    // What the bill's advance is computed from and comes to.
    struct AdvanceFigures {
        Currency rate;
        Currency relief;
        // the rate the rules of 31 December 2021 take; they gave a contract no reducing amount
        Currency rate2021;
        Currency advance;
        Currency advance2021;
        bool noSurplus = false; // no surplus over the 2021 advance is kept
        Currency monthSurplus;
        Currency earlierSurplus;
    };
    AdvanceFigures surplusFigures() const;
    Currency taxBase(AdvanceFigures& figures, const Currency& exempt);
    void deductHealth(AdvanceFigures& figures, const Currency& exempt, const Currency& incomeAll);
    void capHealth(const AdvanceFigures& figures, const Currency& exempt, const Currency& incomeAll);
    void roundAdvances(AdvanceFigures& figures) const;
    bool taxExempt() const;
    Currency advanceSurplus(const AdvanceFigures& figures) const;

    BillRateSource& m_rates;
    BillContext m_context;
    std::optional<TaxTable> m_taxTable; // with the rate and relief in force on the bill date
    LawOfDay m_law;
    std::optional<TaxTable> m_rules2021; // the scale of 31 December 2021
    Currency m_healthDeductible2021;     // the deductible health rate of 31 December 2021
    std::optional<InsuranceRates> m_insurance;
    QString m_missing;
    QDate m_ratesDate;
    Currency m_ppkRate;
    Currency m_ppkEmployerRate;
    bool m_authorCostsApply = false;
    bool m_authorLimitReached = false;
    Currency m_healthDeduction2021;
    bool m_reliefTyped = false;
    ContributionBoxes m_recordBoxes; // the boxes of the bill's insurance record
};

} // namespace bill
