/*
 * Declares the rate source that the bill computation uses against the work database. Each override
 * answers one of the computation's look-ups through the connection given at construction. The
 * private date helper is declared only for use by those overrides.
 */
#pragma once
// The rates of a bill from the work database: every look-up a bill needs, each a
// query with its values bound as parameters.

#include "contracts/bill_rates.h"

namespace data {
class Connection;
class DataSet;
} // namespace data

namespace bill {

// The implementation of every BillRateSource look-up, backed by the work database rather than by
// values held in memory.
class SqlBillRates : public BillRateSource {
public:
    // Stores the pointer as given. The implicit destructor does not delete it, so the connection
    // must outlive this object.
    explicit SqlBillRates(data::Connection* connection) : m_connection(connection) {}

    std::optional<TaxTable> taxTable(int year) override;
    LawOfDay lawOfDay(const QDate& date) override;
    std::optional<InsuranceRates> insuranceRates(int jk, int year, int month) override;
    std::optional<PpkRow> personPpk(const QString& person, const QDate& date) override;
    std::optional<PpkRow> unitPpk(int jk, const QDate& date) override;
    std::optional<QString> contractTypeTaxType(const QString& symbol) override;
    QString authorLimitYear(const QString& person) override;
    Currency authorCostsUsed(const QDate& date, const QString& person, const QString& sklA,
                             const QString& typA) override;
    Currency authorCostsOther(const QString& person, int year) override;
    bool under26Eligible(const QString& person, const QDate& date) override;
    Currency exemptionUsed(const QString& person, const QDate& date, const QString& bill) override;
    Currency sicknessBaseBefore(int jk, const QString& person, const QDate& date, const QString& bill) override;
    bool employedOn(const QString& person, const QDate& date) override;
    bool reliefTakenBefore(int jk, const QString& person, const QDate& date, const QString& bill) override;
    std::optional<Currency> pensionBaseLimit(int year) override;
    Currency pensionBaseBefore(const QString& person, const QDate& date, const QString& bill) override;
    bool personParameterCovers(const QString& person, int type, const QDate& date) override;
    ListTotals listTotalsBefore(int jk, const QString& person, int year, int month) override;
    ListTotals listTotalsOfMonth(int jk, const QString& person, const QDate& date) override;
    TaxExemption taxExemption(const QString& person) override;

private:
    QDate healthDeductibleUntil(const QDate& date);

    // The only state of the object: every query runs on this connection.
    data::Connection* m_connection;
};

} // namespace bill
