#pragma once
// Where a bill's computation takes its rates, tables and earlier totals from.
// The computation asks only through this interface; SqlBillRates answers from
// the work database, the tests from a table of their own.

#include "platform/data/currency.h"

#include <QtCore/QDate>
#include <QtCore/QString>
#include <optional>

namespace bill {

// The tax table of a year (`kdsTabelaPodatkowa`), the columns the bill uses, as
// they stand on the year's 1 January.
struct TaxTable {
    int Rok = 0;
    Currency Pr1;     // first-bracket rate, percent
    Currency Ulga;    // monthly relief
    QString SklA;     // pay component of author's contracts
    QString TypA;     // tax type of author's contracts
    Currency KwotaA;  // yearly limit of author's costs
};

// The law's figures in force on a day (`kdsPrawoOdDnia`). An empty rate or relief
// is the scale row's of the day's year; an empty limit or cap is none.
struct LawOfDay {
    std::optional<Currency> Pr1;
    std::optional<Currency> Ulga;
    std::optional<Currency> exemptionLimit26; // yearly limit of the income exempt under 26
    std::optional<Currency> sicknessBaseCap;  // monthly cap of a contractor's sickness base
    // the month's revenue above which the 2022 advance difference is not held back
    std::optional<Currency> surplusRevenueLimit;
    // the percentage of the health base deductible from the tax (up to 2021)
    std::optional<Currency> healthDeductible;
    // a contract's advance takes no monthly relief, whatever the contractor states
    bool contractReliefBarred = false;
    // Once the health contribution is no longer deducted from the advance (the
    // reform of 2022), the last day it was: the law of that day caps the health
    // contribution and gives the advance compared with; invalid while it is deducted.
    QDate healthDeductibleUntil{};
    // The law of the day holds the advance by the rules of healthDeductibleUntil
    // beside the advance (a month's revenue limit of the difference held back).
    bool advanceCompared() const { return surplusRevenueLimit.has_value(); }
};

// Contribution rates of a month (`pl_ParUbezp`), each a percentage.
struct InsuranceRates {
    Currency SklEm, SklEm1, SklRe, SklRe1, SklCh, SklWy, FP, FG, FEP, SklZdr, SklZdr_p;
};

// A PPK row of a person or of the unit; a column may be empty.
struct PpkRow {
    std::optional<Currency> PPK;
    std::optional<Currency> PPKz;
};

// Sums of approved payroll lists.
struct ListTotals {
    Currency PodstawaPod; // taxable base
    Currency NadwZal;     // the 2022 advance difference paid out
};

// The period of a person's exemption from the tax; an invalid date is empty.
struct TaxExemption {
    QDate from;
    QDate to;
};

class BillRateSource {
public:
    virtual ~BillRateSource() = default;

    virtual std::optional<TaxTable> taxTable(int year) = 0;
    virtual LawOfDay lawOfDay(const QDate& date) = 0;
    virtual std::optional<InsuranceRates> insuranceRates(int jk, int year, int month) = 0;
    virtual std::optional<PpkRow> personPpk(const QString& person, const QDate& date) = 0;
    virtual std::optional<PpkRow> unitPpk(int jk, const QDate& date) = 0;
    // The tax type of a contract type, nothing when the type is not in the dictionary.
    virtual std::optional<QString> contractTypeTaxType(const QString& symbol) = 0;
    // The year in which the person passed the limit of author's costs (`PrzekrAut_Rok`), or empty.
    virtual QString authorLimitYear(const QString& person) = 0;
    // The author's costs the limit already carries for the person (`dbo.pl_KosztyA`).
    virtual Currency authorCostsUsed(const QDate& date, const QString& person, const QString& sklA,
                                     const QString& typA) = 0;
    // The person's own amount of type 3 for the year, 0 when none.
    virtual Currency authorCostsOther(const QString& person, int year) = 0;
    // Under 26 on the date, or a person parameter of type 7, 8 or 9 covers it.
    virtual bool under26Eligible(const QString& person, const QDate& date) = 0;
    // The age-26 exemption the person used in the date's year before the bill: on
    // approved payroll lists paid before the date, and on the person's other bills
    // that no list took over, dated before it (on the same day, those before it in
    // key order).
    virtual Currency exemptionUsed(const QString& person, const QDate& date, const QString& bill) = 0;
    // The amounts of the person's other bills of the unit in the date's month that
    // pay the sickness contribution, dated before the bill (on the same day, those
    // before it in key order), with the sickness bases of the person's mandate
    // positions on the unit's lists paid in that month before the date.
    virtual Currency sicknessBaseBefore(int jk, const QString& person, const QDate& date, const QString& bill) = 0;
    // A post of employment of the person (`Zatrudnienie` 1) runs on the date.
    virtual bool employedOn(const QString& person, const QDate& date) = 0;
    // The person's list positions of the unit paid in the date's month before the
    // date, or other bills of the unit dated in that month before the bill (on the
    // same day, those before it in key order), took the monthly relief.
    virtual bool reliefTakenBefore(int jk, const QString& person, const QDate& date, const QString& bill) = 0;
    // The yearly cap of the pension and disability base (`kdsLimitZus`), nothing when the year has none.
    virtual std::optional<Currency> pensionBaseLimit(int year) = 0;
    // The pension bases the person's list positions paid in the date's year before
    // the date carry, with the amounts of the person's other bills of that year
    // dated before the bill (on the same day, those before it in key order) that
    // pay the pension contribution.
    virtual Currency pensionBaseBefore(const QString& person, const QDate& date, const QString& bill) = 0;
    // A person parameter of the type covers the date.
    virtual bool personParameterCovers(const QString& person, int type, const QDate& date) = 0;
    // Approved lists of the unit for the person, accounted in the year before the month.
    virtual ListTotals listTotalsBefore(int jk, const QString& person, int year, int month) = 0;
    // Approved lists of the unit for the person, accounted in the month and paid by the date.
    virtual ListTotals listTotalsOfMonth(int jk, const QString& person, const QDate& date) = 0;
    virtual TaxExemption taxExemption(const QString& person) = 0;
};

} // namespace bill
