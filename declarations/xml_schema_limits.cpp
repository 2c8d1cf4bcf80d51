#include "declarations/xml_schema_limits.h"

#include "declarations/declaration_row.h"

#include <QtCore/QDate>
#include <QtCore/QRegularExpression>
#include <vector>

namespace {

// An element by its local name, the column it is written from, and its limit:
// the longest text, or 0 for a date.
struct ValueRule {
    const char* element;
    const char* column;
    int maxLength;
};

constexpr int DateValue = 0;

// The person and address types of the PIT-11 types namespace (2020/07/06),
// shared by the variants 25, 26 and 27.
const std::vector<ValueRule> Pit11TypeRules = {
    {"ImiePierwsze", "Imie", 30},  {"Nazwisko", "Nazwisko", 81}, {"DataUrodzenia", "DataUr", DateValue},
    {"NrId", "ZNIP", 50},          {"PelnaNazwa", "NazwaFirmy", 240},
    {"Wojewodztwo", "Wojewodztwo", 36}, {"Powiat", "Powiat", 36}, {"Gmina", "Gmina", 36},
    {"Ulica", "Ulica", 65},        {"NrDomu", "NrDomu", 9},      {"NrLokalu", "NrLokalu", 10},
    {"Miejscowosc", "Miasto", 56}, {"KodPocztowy", "Kod", 8},
};
// The names of the payer's deductions, each a position of its variant.
const std::vector<ValueRule> Pit11Variant27Rules = {{"P_82", "Pi_N1", 240}, {"P_84", "Pi_N2", 240}, {"P_86", "Pi_N3", 240}};
const std::vector<ValueRule> Pit11Variant25And26Rules = {{"P_76", "Pi_N1", 240}, {"P_78", "Pi_N2", 240}, {"P_80", "Pi_N3", 240}};
const std::vector<ValueRule> DateRules = {{"DataUrodzenia", "DataUr", DateValue}};

std::vector<const std::vector<ValueRule>*> rulesOf(DeclarationForm form, int variant)
{
    if (form == DeclarationForm::Pit40)
        return {&DateRules};
    return {&Pit11TypeRules, variant == 27 ? &Pit11Variant27Rules : &Pit11Variant25And26Rules};
}

const ValueRule* ruleFor(const std::vector<const std::vector<ValueRule>*>& tables, QStringView element)
{
    const QStringView localName = element.mid(element.indexOf(QLatin1Char(':')) + 1);
    for (const auto* table : tables)
        for (const ValueRule& rule : *table)
            if (localName == QLatin1String(rule.element))
                return &rule;
    return nullptr;
}

// A schema date: "YYYY-MM-DD" of a real day from 1900 on.
bool isSchemaDate(const QString& value)
{
    static const QRegularExpression form(QStringLiteral("^\\d{4}-\\d{2}-\\d{2}$"));
    const QDate date = QDate::fromString(value, Qt::ISODate);
    return form.match(value).hasMatch() && date.isValid() && date >= QDate(1900, 1, 1);
}

// The length the schema counts: characters, blanks collapsed.
qsizetype schemaLength(const QString& value) { return value.simplified().toUcs4().size(); }

void check(const XmlElement& element, const std::vector<const std::vector<ValueRule>*>& tables)
{
    if (const ValueRule* rule = ruleFor(tables, element.name())) {
        const QString& value = element.value();
        if (rule->maxLength == DateValue && !isSchemaDate(value))
            throw InvalidDeclarationData(QLatin1String(rule->column), QStringLiteral("to nie jest data"));
        if (rule->maxLength != DateValue && schemaLength(value) > rule->maxLength)
            throw InvalidDeclarationData(QLatin1String(rule->column),
                                         QStringLiteral("najwyżej %1 znaków").arg(rule->maxLength));
    }
    for (const XmlElement& child : element.children())
        check(child, tables);
}

} // namespace

void CheckSchemaLimits(const XmlElement& element, DeclarationForm form, int variant)
{
    check(element, rulesOf(form, variant));
}
