#include "declarations/xml_schema_limits.h"

#include "declarations/declaration_row.h"

#include <QtCore/QDate>
#include <QtCore/QHash>
#include <QtCore/QStringList>
#include <QtCore/QRegularExpression>
#include <limits>
#include <vector>

namespace {

// How the schema's type treats blanks: a token type collapses runs of them and
// drops them at the ends; a string type with "replace" counts every one.
enum class Blanks { Collapsed, Counted };

// An element by its local name, the column it is written from, and its limit:
// the longest text, or 0 for a date.
struct ValueRule {
    const char* element;
    const char* column;
    int maxLength;
    Blanks blanks = Blanks::Collapsed;
};

constexpr int DateValue = 0;

// The person and address types of the PIT-11 types namespace (2020/07/06),
// shared by the variants 25, 26 and 27.
const std::vector<ValueRule> Pit11TypeRules = {
    {"ImiePierwsze", "Imie", 30},  {"Nazwisko", "Nazwisko", 81}, {"DataUrodzenia", "DataUr", DateValue},
    {"NrId", "ZNIP", 50, Blanks::Counted}, {"PelnaNazwa", "NazwaFirmy", 240},
    {"Wojewodztwo", "Wojewodztwo", 36}, {"Powiat", "Powiat", 36}, {"Gmina", "Gmina", 36},
    {"Ulica", "Ulica", 65},        {"NrDomu", "NrDomu", 9},      {"NrLokalu", "NrLokalu", 10},
    {"Miejscowosc", "Miasto", 56}, {"KodPocztowy", "Kod", 8},
};
// The names of the payer's deductions, each a position of its variant.
const std::vector<ValueRule> Pit11Variant27Rules = {{"P_82", "Pi_N1", 240}, {"P_84", "Pi_N2", 240}, {"P_86", "Pi_N3", 240}};
const std::vector<ValueRule> Pit11Variant25And26Rules = {{"P_76", "Pi_N1", 240}, {"P_78", "Pi_N2", 240}, {"P_80", "Pi_N3", 240}};
// The PIT-40 schema's lengths are not known: its names are only never empty.
constexpr int NoKnownLimit = std::numeric_limits<int>::max();
const std::vector<ValueRule> Pit40Rules = {
    {"DataUrodzenia", "DataUr", DateValue}, {"ImiePierwsze", "Imie", NoKnownLimit}, {"Nazwisko", "Nazwisko", NoKnownLimit}};

// The rules of a set of tables by their elements' local names; an element
// named in two tables takes the first table's rule.
class RuleIndex {
public:
    explicit RuleIndex(std::initializer_list<const std::vector<ValueRule>*> tables)
    {
        for (const auto* table : tables)
            for (const ValueRule& rule : *table)
                m_names.append(QString::fromLatin1(rule.element));
        qsizetype name = 0;
        for (const auto* table : tables)
            for (const ValueRule& rule : *table) {
                const QStringView key(m_names[name++]);
                if (!m_rules.contains(key))
                    m_rules.insert(key, &rule);
            }
    }

    const ValueRule* ruleFor(QStringView element) const
    {
        const QStringView localName = element.mid(element.indexOf(QLatin1Char(':')) + 1);
        return m_rules.value(localName, nullptr);
    }

private:
    QStringList m_names; // the keys' texts
    QHash<QStringView, const ValueRule*> m_rules;
};

const RuleIndex& rulesOf(DeclarationForm form, int variant)
{
    static const RuleIndex pit40{&Pit40Rules};
    static const RuleIndex pit11Variant27{&Pit11TypeRules, &Pit11Variant27Rules};
    static const RuleIndex pit11Variants25And26{&Pit11TypeRules, &Pit11Variant25And26Rules};
    if (form == DeclarationForm::Pit40)
        return pit40;
    return variant == 27 ? pit11Variant27 : pit11Variants25And26;
}

// A schema date: "YYYY-MM-DD" of a real day within the years every published
// set of the common types allows.
// "YYYY-MM-DD" in ASCII digits, as nearly every date is written: the pattern
// need not be asked.
bool hasAsciiDateForm(QStringView value)
{
    if (value.size() != 10)
        return false;
    for (qsizetype i = 0; i < value.size(); ++i) {
        const char16_t c = value[i].unicode();
        if (i == 4 || i == 7 ? c != u'-' : (c < u'0' || c > u'9'))
            return false;
    }
    return true;
}

bool isSchemaDate(const QString& value)
{
    static const QRegularExpression form(QStringLiteral("^\\d{4}-\\d{2}-\\d{2}$"));
    const QDate date = QDate::fromString(value, Qt::ISODate);
    return (hasAsciiDateForm(value) || form.match(value).hasMatch()) && date.isValid() && date >= QDate(1900, 1, 1) && date <= QDate(2030, 12, 31);
}

// The value as the schema reads the document: without the control characters
// the document leaves out, blanks as its type treats them.
QString schemaValue(const QString& value, Blanks blanks)
{
    QString text;
    text.reserve(value.size());
    for (const QChar c : value) {
        const char16_t u = c.unicode();
        if (u == u'\t' || u == u'\n' || u == u'\r')
            text += u' ';
        else if (u >= 0x20 && u != 0xFFFE && u != 0xFFFF)
            text += c;
    }
    if (blanks == Blanks::Counted)
        return text;
    static const QRegularExpression runs(QStringLiteral(" {2,}"));
    if (text.contains(QLatin1String("  ")))
        text.replace(runs, QStringLiteral(" "));
    return text.trimmed();
}

// Whether the schema reads the value as it stands: no character it drops or
// changes, no pair of surrogates counted as one character, and for a type that
// collapses blanks no blank at the ends or beside another.
bool readAsItStands(const QString& value, Blanks blanks)
{
    if (value.isEmpty())
        return false;
    char16_t previous = 0;
    for (const QChar c : value) {
        const char16_t u = c.unicode();
        if (u < 0x20 || QChar::isSurrogate(u) || u >= 0xFFFE || (blanks == Blanks::Collapsed && u == u' ' && previous == u' '))
            return false;
        previous = u;
    }
    return blanks == Blanks::Counted || (!value.front().isSpace() && !value.back().isSpace());
}

// The number of characters the schema counts in the value.
qsizetype schemaLength(const QString& value, Blanks blanks)
{
    return readAsItStands(value, blanks) ? value.size() : schemaValue(value, blanks).toUcs4().size();
}

void checkText(const ValueRule& rule, const QString& value)
{
    const qsizetype length = schemaLength(value, rule.blanks);
    if (length == 0)
        throw InvalidDeclarationData(QLatin1String(rule.column), QStringLiteral("brak treści poza znakami sterującymi"));
    if (length > rule.maxLength)
        throw InvalidDeclarationData(QLatin1String(rule.column), QStringLiteral("najwyżej %1 znaków").arg(rule.maxLength));
}

void check(const XmlElement& element, const RuleIndex& rules)
{
    if (const ValueRule* rule = rules.ruleFor(element.name())) {
        if (rule->maxLength != DateValue)
            checkText(*rule, element.value());
        else if (!isSchemaDate(element.value()))
            throw InvalidDeclarationData(QLatin1String(rule->column), QStringLiteral("to nie jest data"));
    }
    for (const XmlElement& child : element.children())
        check(child, rules);
}

} // namespace

void CheckSchemaLimits(const XmlElement& element, DeclarationForm form, int variant)
{
    check(element, rulesOf(form, variant));
}
