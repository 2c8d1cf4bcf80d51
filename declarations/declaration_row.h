#pragma once
// A row of the payer or person data that the declaration documents read by column
// name, and the value forms the documents write: amounts with two decimals, whole
// numbers, trimmed upper-case texts, digits of tax numbers.

#include "platform/data/currency.h"

#include <QtCore/QString>
#include <QtCore/QVariant>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

// A value that cannot go into a valid document; names the column and, where
// the column alone does not say it, why.
class InvalidDeclarationData : public std::runtime_error {
public:
    explicit InvalidDeclarationData(const QString& column, const QString& reason = QString())
        : std::runtime_error(column.toStdString()), m_column(column), m_reason(reason) {}
    const QString& column() const { return m_column; }
    // What the user is told: the field as the user knows it, and why where the
    // field alone does not say it: "Data urodzenia", "Nazwisko (najwyżej 81 znaków)".
    QString described() const;

private:
    QString m_column;
    QString m_reason;
};

// The field of a column as the user knows it from the person's and the payer's
// data ("KodU": "Urząd skarbowy"); a column named as the user reads it, or an
// amount named as the declaration windows show it, answers its own name.
QString DeclarationFieldCaption(const QString& column);

// A column name with the number the program gives each distinct name once: rows
// keep the values they have read, and runs the places of their columns, by it.
// The documents' columns are made once; a name made on the spot costs a look-up.
class DeclarationColumn {
public:
    DeclarationColumn(const QString& name);
    DeclarationColumn(QLatin1String name) : DeclarationColumn(QString(name)) {}
    DeclarationColumn(const char* name) : DeclarationColumn(QLatin1String(name)) {}

    const QString& name() const { return m_name; }
    // 0, 1, 2 ... in the order the names were first made.
    int number() const { return m_number; }
    friend bool operator==(const DeclarationColumn& a, const DeclarationColumn& b) { return a.m_number == b.m_number; }

private:
    QString m_name;
    int m_number;
};

class DeclarationRow {
public:
    // Answers a column's value, or nothing when the row has no such column; asked
    // once for each column the row's readers read.
    using Lookup = std::function<std::optional<QVariant>(const DeclarationColumn& column)>;
    explicit DeclarationRow(Lookup lookup);
    static DeclarationRow fromHash(const QVariantHash& values);

    // A column the row lacks raises an error (the procedure answered other columns).
    QVariant value(const DeclarationColumn& column) const;
    bool isNull(const DeclarationColumn& column) const { return value(column).isNull(); }
    // Null counts as 0.
    Currency money(const DeclarationColumn& column) const;
    // Null counts as an empty text.
    QString text(const DeclarationColumn& column) const { return value(column).toString(); }

    // The value forms of the documents.
    QString amount(const DeclarationColumn& column) const { return AmountText(money(column)); }
    QString whole(const DeclarationColumn& column) const { return WholeText(money(column)); }
    QString trimmedUpper(const DeclarationColumn& column) const;
    QString digits(const DeclarationColumn& column) const;

    // The tests of the documents.
    bool nonZero(const DeclarationColumn& column) const { return !money(column).isZero(); }
    bool wholeNonZero(const DeclarationColumn& column) const { return WholeUnits(money(column)) != 0; }
    bool above0(const DeclarationColumn& column) const { return money(column) > Currency(); }

    // A money value written as a non-negative amount; a negative one cannot be.
    QString nonNegativeAmount(const DeclarationColumn& column) const;
    QString nonNegativeWhole(const DeclarationColumn& column) const;

    // Two decimals, rounded half away from zero, as Currency::toPlainString(2).
    static QString AmountText(Currency value);
    // Rounded to the nearest whole number, halves to even.
    static std::int64_t WholeUnits(Currency value);
    static QString WholeText(Currency value) { return QString::number(WholeUnits(value)); }

private:
    // What the row's readers have read of it, by column number.
    struct ReadColumn {
        std::optional<QVariant> value;
        std::optional<Currency> money;
    };
    ReadColumn& readColumn(const DeclarationColumn& column) const;

    Lookup m_lookup;
    std::shared_ptr<std::vector<ReadColumn>> m_read;
};
