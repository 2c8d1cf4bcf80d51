/*
 * Test double of BillRateSource: each case fills the public fields, and the overrides hand them
 * back. Only the tax table, law row, contract type's tax type, employment and person parameter
 * look-ups depend on their arguments. Every other look-up returns its field whatever it is asked.
 * The exemption look-up also notes the date it was asked for, so a case can check which day the
 * computation queried.
 */
#pragma once
// A rate source held in the test: tables and totals set by each case, and a
// note of what the computation asked.

#include "contracts/bill_rates.h"

#include <QtCore/QMap>
#include <QtCore/QSet>
#include <iterator>

struct FakeBillRates : bill::BillRateSource {
    // Keyed by year; a year with no entry makes taxTable report no table.
    QMap<int, bill::TaxTable> tables;
    QMap<QDate, bill::LawOfDay> law; // by the day each row applies from
    std::optional<bill::InsuranceRates> rates;
    std::optional<bill::PpkRow> personRow;
    std::optional<bill::PpkRow> unitRow;
    QMap<QString, QString> typeTaxTypes;
    QString limitYear;
    Currency costsUsed;
    Currency costsOther;
    bool eligible = false;
    Currency exemptUsed;
    Currency sicknessBefore;
    bool reliefTaken = false;
    std::optional<Currency> pensionLimit;
    Currency pensionBefore;
    // Only the type is matched; the person and the date are ignored.
    QSet<int> parameterTypes;
    QDate employedUntil; // a post of employment runs up to this day; invalid: none
    bill::ListTotals before;
    bill::ListTotals month;
    bill::TaxExemption exemption;
    // Stays invalid until exemptionUsed is called, and is overwritten on each call, so it holds
    // the last date asked.
    QDate exemptionDateAsked;

    std::optional<bill::TaxTable> taxTable(int year) override
    {
        // Returns nullopt for a year with no entry, so a case can exercise a missing tax table.
        return tables.contains(year) ? std::optional(tables.value(year)) : std::nullopt;
    }
    bill::LawOfDay lawOfDay(const QDate& date) override
    {
        // upperBound gives the first row starting after the date, so the row before it is the last
        // one starting on or before the date. Example: with rows from 2024-01-01 and 2024-07-01,
        // the date 2024-03-15 yields the January row, and 2024-07-01 yields the July row.
        const auto after = law.upperBound(date);
        // A date before every row, or an empty map, gives a default LawOfDay.
        return after == law.begin() ? bill::LawOfDay{} : std::prev(after).value();
    }
    std::optional<bill::InsuranceRates> insuranceRates(int, int, int) override { return rates; }
    std::optional<bill::PpkRow> personPpk(const QString&, const QDate&) override { return personRow; }
    std::optional<bill::PpkRow> unitPpk(int, const QDate&) override { return unitRow; }
    std::optional<QString> contractTypeTaxType(const QString& symbol) override
    {
        // An unknown symbol gives nullopt rather than an empty string.
        return typeTaxTypes.contains(symbol) ? std::optional(typeTaxTypes.value(symbol)) : std::nullopt;
    }
    QString authorLimitYear(const QString&) override { return limitYear; }
    Currency authorCostsUsed(const QDate&, const QString&, const QString&, const QString&) override { return costsUsed; }
    Currency authorCostsOther(const QString&, int) override { return costsOther; }
    bool under26Eligible(const QString&, const QDate&) override { return eligible; }
    Currency exemptionUsed(const QString&, const QDate& date, const QString&) override
    {
        exemptionDateAsked = date;
        return exemptUsed;
    }
    Currency sicknessBaseBefore(int, const QString&, const QDate&, const QString&) override { return sicknessBefore; }
    // An invalid employedUntil means never employed. Otherwise every date up to and including that
    // day counts as employed.
    bool employedOn(const QString&, const QDate& date) override { return employedUntil.isValid() && date <= employedUntil; }
    bool reliefTakenBefore(int, const QString&, const QDate&, const QString&) override { return reliefTaken; }
    std::optional<Currency> pensionBaseLimit(int) override { return pensionLimit; }
    Currency pensionBaseBefore(const QString&, const QDate&, const QString&) override { return pensionBefore; }
    bool personParameterCovers(const QString&, int type, const QDate&) override { return parameterTypes.contains(type); }
    bill::ListTotals listTotalsBefore(int, const QString&, int, int) override { return before; }
    bill::ListTotals listTotalsOfMonth(int, const QString&, const QDate&) override { return month; }
    bill::TaxExemption taxExemption(const QString&) override { return exemption; }
};
