#pragma once
// The annual tax of a PIT-40 return, recomputed in the client as the user corrects
// the amounts: income totals, the base in whole złoty, the tax by the year's
// brackets, the tax-reducing amount, the deductible health contribution, the tax
// due and the amount to pay or the overpayment. Plain arithmetic on `Currency`;
// the window binds the fields and decides which stage to run. The work
// database's stand-in computes the same (its views kdvPit40*).

#include "platform/data/currency.h"

#include <QtCore/QString>
#include <array>
#include <optional>
#include <span>

// One row of `kdsTabelaPodatkowa`: the brackets of a tax year.
struct Pit40TaxScale {
    Currency yearlyRelief;              // `UlgaR`, the reducing amount of a year whose rule does not taper
    int bracketCount = 0;               // `IlPr`, 1 to 5
    std::array<Currency, 4> upperLimits; // `Kw1`..`Kw4`, in złoty
    std::array<Currency, 5> ratesPercent; // `Pr1`..`Pr5`
};

// The amounts of one `kdtPity` row that the computation reads and writes, under
// the names of the table's columns.
struct Pit40Return {
    // Section F: income P, costs K, exempt income Pz and advances Z by source row.
    Currency P1, P1a, K1, K1a, Pz1, Z1;
    Currency P2, Z2;
    Currency P3, Pz3, Z3;
    Currency P4, Z4;
    Currency P5, K5, Z5;
    Currency P6, P6b, K6, Z6;
    Currency P10, K7, Pz7, Z7; // row 7 "other sources": its income lives in `P10`
    // Section G and H: deductions and additions the user types.
    Currency SklSpol, SklSpol_z, odlD1, odlD2, dolP, SklZdr, SklZdr_z, odlP;
    // Computed.
    Currency P8, K8, Pz8, Z8;
    Currency dochPoOdl, pod, SklZdr_odl, podN, DoZaplaty, Nadplata;
};

// A column of `kdtPity` that the computation reads, and writes when `computed`.
struct Pit40ReturnField {
    const char* name;
    Currency Pit40Return::*member;
    bool computed;
};
std::span<const Pit40ReturnField> Pit40ReturnFields();

// The income of a source row of section F (1 to 7) and of row 8, the total.
Currency Pit40RowIncome(const Pit40Return& row, int sourceRow);

// What each stage recomputes:
//   Full             income totals, advances, base and tax, health part and tax due, result
//   BaseAndTax       base and tax, health part and tax due, result
//   HealthAndDue     health part and tax due, result (after `dolP`, `SklZdr`, `odlP`)
//   Advances         advances total, result
enum class Pit40Stage { Full = 0, BaseAndTax = 1, HealthAndDue = 2, HealthAndDueAfterDeduction = 3, Advances = 4 };

// Recomputes the fields of `row` that the stage names, in place, for the tax year.
// A year without a tax scale (`scale` empty) computes nothing and answers the
// message to show; otherwise answers an empty text.
QString ComputePit40Tax(Pit40Return& row, int year, const std::optional<Pit40TaxScale>& scale, Pit40Stage stage);

// The tax-reducing amount's rule from a tax year until the next rule's year: up to
// `highestUpTo` of the base `highest`, falling in a straight line to `middle` at
// `middleFrom`, `middle` up to `middleUpTo`, falling to 0 at `zeroFrom`. A rule
// that does not taper, and every year before the first rule, takes the scale's
// yearly relief at every base. A year whose annual tax the law taxes in the
// first bracket at a rate other than its scale row's (2019: 17,75 %, while the
// advances kept 18 %) carries that rate. The work database holds the same rules in
// kdsKwotaZmniejszajaca.
struct Pit40ReducingRule {
    int firstYear = 0;
    bool tapers = false;
    Currency highest, highestUpTo, middleFrom, middle, middleUpTo, zeroFrom;
    bool healthDeducted = true; // the health contribution is deducted from the tax
    Currency annualFirstRate;   // the first bracket's rate of the annual tax; 0: the scale's
};

// The rules in year order.
std::span<const Pit40ReducingRule> Pit40ReducingRules();

// The rule in force in a tax year.
Pit40ReducingRule Pit40ReducingRuleOf(int year);

// The tax-reducing amount of a year for the rounded base, four decimals.
Currency Pit40ReducingAmount(int year, Currency base, Currency yearlyRelief);

// The tax by the scale's brackets on a base in whole złoty; each bracket's part
// rounded to the grosz on its own.
Currency Pit40BracketTax(Currency base, const Pit40TaxScale& scale);

// Whole złoty as the Tax Ordinance rounds: below 50 grosze down, from 50 up.
Currency RoundToWholeZlotyByTaxOrdinance(Currency amount);
