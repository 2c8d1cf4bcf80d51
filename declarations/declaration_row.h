#pragma once
// A row of the payer or person data that the declaration documents read by column
// name, and the value forms the documents write: amounts with two decimals, whole
// numbers, trimmed upper-case texts, digits of tax numbers.

#include "platform/data/currency.h"

#include <QtCore/QString>
#include <QtCore/QVariant>
#include <functional>
#include <optional>
#include <stdexcept>

// A value that cannot go into a valid document; names the column and, where
// the column alone does not say it, why.
class InvalidDeclarationData : public std::runtime_error {
public:
    explicit InvalidDeclarationData(const QString& column, const QString& reason = QString())
        : std::runtime_error(column.toStdString()), m_column(column), m_reason(reason) {}
    const QString& column() const { return m_column; }
    // "Nazwisko" or "Nazwisko (najwyżej 81 znaków)".
    QString described() const { return m_reason.isEmpty() ? m_column : m_column + QStringLiteral(" (") + m_reason + u')'; }

private:
    QString m_column;
    QString m_reason;
};

class DeclarationRow {
public:
    // Answers a column's value, or nothing when the row has no such column.
    using Lookup = std::function<std::optional<QVariant>(const QString& column)>;
    explicit DeclarationRow(Lookup lookup) : m_lookup(std::move(lookup)) {}
    static DeclarationRow fromHash(const QVariantHash& values);

    // A column the row lacks raises an error (the procedure answered other columns).
    QVariant value(const QString& column) const;
    bool isNull(const QString& column) const { return value(column).isNull(); }
    // Null counts as 0.
    Currency money(const QString& column) const;
    // Null counts as an empty text.
    QString text(const QString& column) const { return value(column).toString(); }

    // The value forms of the documents.
    QString amount(const QString& column) const { return AmountText(money(column)); }
    QString whole(const QString& column) const { return WholeText(money(column)); }
    QString trimmedUpper(const QString& column) const { return text(column).trimmed().toUpper(); }
    QString digits(const QString& column) const;

    // The tests of the documents.
    bool nonZero(const QString& column) const { return !money(column).isZero(); }
    bool wholeNonZero(const QString& column) const { return WholeText(money(column)) != QLatin1String("0"); }
    bool above0(const QString& column) const { return money(column) > Currency(); }

    // A money value written as a non-negative amount; a negative one cannot be.
    QString nonNegativeAmount(const QString& column) const;
    QString nonNegativeWhole(const QString& column) const;

    static QString AmountText(Currency value) { return value.toPlainString(2); }
    // Rounded to the nearest whole number, halves to even.
    static QString WholeText(Currency value);

private:
    Lookup m_lookup;
};
