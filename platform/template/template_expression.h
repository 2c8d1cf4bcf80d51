#pragma once
// The expression language of templates: literals ('text', 12, 1.5, True), data
// fields (DS."Field", <DS."Field">), variables (Name, <Name>, Page#, Date ...),
// + - * / div mod, comparisons, and/or/xor/not, and functions (IIF, FormatFloat,
// FormatDateTime, Trim, Copy, Length, UpperCase ..., and SUM, COUNT, MIN, MAX,
// AVG over a band). Values are null, Boolean, integer, float, Currency (amounts
// stay exact), text and date-time; null counts as 0 in arithmetic and prints
// empty. A function the engine does not know gives null.

#include "platform/data/currency.h"

#include <QtCore/QStringList>
#include <QtCore/QVariant>
#include <memory>
#include <stdexcept>
#include <vector>

namespace templates {

class ExpressionError : public std::runtime_error {
public:
    explicit ExpressionError(const QString& message) : std::runtime_error(message.toStdString()), m_message(message) {}
    const QString& message() const { return m_message; }

private:
    QString m_message;
};

// Where a field reference keeps the column it resolved to, so that a report
// over many rows looks each name up once per data source.
struct FieldSlot {
    const void* source = nullptr;
    int column = -1;
};

// What an expression reads while it is evaluated.
class EvaluationContext {
public:
    virtual ~EvaluationContext() = default;
    // A variable of the report or a system variable; null when unknown.
    virtual QVariant variable(const QString& name) = 0;
    virtual QVariant field(const QString& dataSet, const QString& field, FieldSlot& slot) = 0;
    // A value that cannot be computed (an amount beyond the range of amounts),
    // the expression named; the expression then answers an empty value.
    virtual void evaluationFailed(const QString& message) { Q_UNUSED(message); }
};

// One SUM/COUNT/MIN/MAX/AVG call: it adds up values while the band it runs
// over prints, and is read (and then reset) where the call stands.
class Aggregate {
public:
    enum class Function { Sum, Count, Min, Max, Avg };

    Function function = Function::Sum;
    QString bandName;     // the data band it runs over; empty: the engine decides
    bool running = false; // flag 2: never reset

    // An amount beyond the range of amounts is told to the context and not added.
    void add(EvaluationContext& context);
    QVariant value() const;
    void reset();

    std::unique_ptr<class ExprNode> argument;  // none for COUNT

private:
    void addValue(EvaluationContext& context);

    QVariant m_total;
    qint64 m_count = 0;
};

class Expression {
public:
    Expression();
    ~Expression();
    Expression(Expression&&) noexcept;
    Expression& operator=(Expression&&) noexcept;

    // Throws ExpressionError with the position of what cannot be read.
    static Expression parse(const QString& text);

    // An amount beyond the range of amounts is told to the context; the value is then empty.
    QVariant evaluate(EvaluationContext& context) const;
    // The aggregate calls inside, for the engine to feed and reset.
    std::vector<Aggregate*> aggregates() const;
    // Names of functions that the engine does not know.
    QStringList unknownFunctions() const;
    bool usesTotalPages() const;

private:
    struct Contents {
        std::vector<Aggregate*> aggregates;
        QStringList unknownFunctions;
        bool usesTotalPages = false;
    };
    Contents contents() const;

    std::unique_ptr<ExprNode> m_root;
    QString m_text;
};

// A memo's text: literal parts and expressions between the delimiters, each
// with an optional inline format ("#n%2.2n", "#ddd-mm-yyyy").
struct TextPart {
    QString literal;
    std::shared_ptr<Expression> expression;  // null for a literal part
    QString format;                          // after "#": 'n' or 'd' and the format
    QString source;                          // the expression as written
};
// Splits a text at its expressions. An expression that cannot be read stays
// in the text as it was written (its error in the optional list).
std::vector<TextPart> compileText(const QString& text, const QString& open = QStringLiteral("["),
                                  const QString& close = QStringLiteral("]"), QStringList* errors = nullptr);

// Texts of values as templates print them.
QString valueText(const QVariant& value);
// Number formats in the templates' own notation: "%2.2n" (groups), "%2.2f", "%g", "%d", "%2.2m", or
// a FormatFloat pattern ("#,##0.00"); decimal and thousands separators given.
QString formatNumberValue(const QVariant& value, const QString& format, QChar decimal = u',', QChar thousands = u' ');
// Date and time formats in the templates' own notation: "dd-mm-yyyy", "d mmmm yyyy", "hh:nn:ss".
QString formatDateTimeValue(const QVariant& value, const QString& format);

}  // namespace templates
