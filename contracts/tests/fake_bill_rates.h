#pragma once
// A rate source held in the test: tables and totals set by each case, and a
// note of what the computation asked.

#include "contracts/bill_rates.h"

#include <QtCore/QMap>
#include <QtCore/QSet>

struct FakeBillRates : bill::BillRateSource {
    QMap<int, bill::TaxTable> tables;
    std::optional<bill::InsuranceRates> rates;
    std::optional<bill::PpkRow> personRow;
    std::optional<bill::PpkRow> unitRow;
    QMap<QString, QString> typeTaxTypes;
    QString limitYear;
    Currency costsUsed;
    Currency costsOther;
    bool eligible = false;
    Currency exemptUsed;
    QSet<int> parameterTypes;
    bill::ListTotals before;
    bill::ListTotals month;
    bill::TaxExemption exemption;
    int exemptionYearAsked = 0;

    std::optional<bill::TaxTable> taxTable(int year) override
    {
        return tables.contains(year) ? std::optional(tables.value(year)) : std::nullopt;
    }
    std::optional<bill::InsuranceRates> insuranceRates(int, int, int) override { return rates; }
    std::optional<bill::PpkRow> personPpk(const QString&, const QDate&) override { return personRow; }
    std::optional<bill::PpkRow> unitPpk(int, const QDate&) override { return unitRow; }
    std::optional<QString> contractTypeTaxType(const QString& symbol) override
    {
        return typeTaxTypes.contains(symbol) ? std::optional(typeTaxTypes.value(symbol)) : std::nullopt;
    }
    QString authorLimitYear(const QString&) override { return limitYear; }
    Currency authorCostsUsed(const QDate&, const QString&, const QString&, const QString&) override { return costsUsed; }
    Currency authorCostsOther(const QString&, int) override { return costsOther; }
    bool under26Eligible(const QString&, const QDate&) override { return eligible; }
    Currency exemptionUsed(const QString&, int year) override
    {
        exemptionYearAsked = year;
        return exemptUsed;
    }
    bool personParameterCovers(const QString&, int type, const QDate&) override { return parameterTypes.contains(type); }
    bill::ListTotals listTotalsBefore(int, const QString&, int, int) override { return before; }
    bill::ListTotals listTotalsOfMonth(int, const QString&, const QDate&) override { return month; }
    bill::TaxExemption taxExemption(const QString&) override { return exemption; }
};
