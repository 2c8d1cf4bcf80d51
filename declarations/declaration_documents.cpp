/*
 * Builds the PIT-11 and PIT-40 declaration XML, either one document per person or one collective
 * document, from the declaration rows of a payer and its persons. Most numbered positions are
 * described by tables of groups. A group is written when its opening test passes or it has none,
 * and inside it each position is written when its own test passes, its value formatted by its Form
 * under the form's AmountRule. Shared builders add the header, the payer (Podmiot1) and the
 * taxpayer (Podmiot2) with identity and address; on input that is not given or malformed they
 * throw InvalidDeclarationData naming the column. The per-person builders put together header,
 * payer, taxpayer, positions and instruction in that order, then check the whole document against
 * the schema limits. CollectiveDeclaration writes the header and payer once, appends a checked
 * Pozycja per person, and adds the instruction only to the copy that document() returns.
 */
#include "declarations/declaration_documents.h"

#include "declarations/tax_codes.h"
#include "declarations/xml_schema_limits.h"

#include <QtCore/QRegularExpression>
#include <QtCore/QSet>
#include <algorithm>
#include <functional>

namespace {

// The columns the documents name outside their position tables.
namespace columns {
// Each column the code below names directly, built once with the file's statics; the position
// tables name their columns by string literal instead.
const DeclarationColumn DataUr("DataUr");
const DeclarationColumn DoZaplaty("DoZaplaty");
const DeclarationColumn Gmina("Gmina");
const DeclarationColumn IDKraju("IDKraju");
const DeclarationColumn Imie("Imie");
const DeclarationColumn Kod("Kod");
const DeclarationColumn KodU("KodU");
const DeclarationColumn Koszt("Koszt");
const DeclarationColumn Miasto("Miasto");
const DeclarationColumn NIP("NIP");
const DeclarationColumn Nadplata("Nadplata");
const DeclarationColumn NazwaFirmy("NazwaFirmy");
const DeclarationColumn NazwaPeselNIP("NazwaPeselNIP");
const DeclarationColumn Nazwisko("Nazwisko");
const DeclarationColumn NrDomu("NrDomu");
const DeclarationColumn NrLokalu("NrLokalu");
const DeclarationColumn Pesel("Pesel");
const DeclarationColumn Poczta("Poczta");
const DeclarationColumn Powiat("Powiat");
const DeclarationColumn RO2("RO2");
const DeclarationColumn Regon("Regon");
const DeclarationColumn RodzajPl1("RodzajPl1");
const DeclarationColumn Ulica("Ulica");
const DeclarationColumn Wojewodztwo("Wojewodztwo");
const DeclarationColumn ZDok("ZDok");
const DeclarationColumn ZIDKraju("ZIDKraju");
const DeclarationColumn ZNIP("ZNIP");
const DeclarationColumn P_zw0("P_zw0");
const DeclarationColumn dolP("dolP");
const DeclarationColumn pod("pod");
} // namespace columns

// Joins the schema server's address with a path; every root namespace is made this way.
QString ns(const char* path) { return QLatin1String(TaxSchemaServer) + QLatin1String(path); }

// One types namespace per form; the per-person and collective roots of a form declare the same
// one.
const char* const Pit11TypesPath = "/xml/schematy/dziedzinowe/mf/2020/07/06/eD/DefinicjeTypy/";
const char* const Pit40TypesPath = "/xml/schematy/dziedzinowe/mf/2011/06/21/eD/DefinicjeTypy/";

struct Pit11Header {
    const char* formPath;
    const char* systemCode;
    const char* schemaVersion;
};

// Picks the form namespace path, the system code and the schema version. Variants 25 and 26 match
// by number, and any other variant, 27 in practice, takes the last case; `collective` picks the
// PIT-11Z path and version. Example: variant 26, collective gives "PIT-11 (26)" and "2-0E".
Pit11Header pit11Header(int variant, bool collective)
{
    switch (variant) {
    case 25: return collective ? Pit11Header{"/wzor/2020/07/10/9719/", "PIT-11 (25)", "3-1E"}
                               : Pit11Header{"/wzor/2020/07/10/9720/", "PIT-11 (25)", "1-1E"};
    case 26: return collective ? Pit11Header{"/wzor/2020/11/13/10087/", "PIT-11 (26)", "2-0E"}
                               : Pit11Header{"/wzor/2020/11/13/10091/", "PIT-11 (26)", "1-0E"};
    default: return collective ? Pit11Header{"/wzor/2021/03/04/10478/", "PIT-11 (27)", "2-0E"}
                               : Pit11Header{"/wzor/2021/03/04/10477/", "PIT-11 (27)", "1-0E"};
    }
}

QString attribute(const char* name, const QString& value)
{
    // The result starts with a blank so that attributes can be appended one after another:
    // attribute("rola", "Płatnik") gives ` rola="Płatnik"`.
    return QLatin1Char(' ') + QLatin1String(name) + QStringLiteral("=\"") + value + QLatin1Char('"');
}

// The `poz` attribute that ties an element to its position, e.g. position("P_13") gives `
// poz="P_13"`.
QString position(const char* code) { return attribute("poz", QLatin1String(code)); }

// ---- positions described as data ----------------------------------------------

using Test = std::function<bool(const DeclarationRow&)>;
// How a position's value is written: Amount and Whole by the AmountRule, TrimmedText required
// non-empty after trimming, TextAsDelivered exactly as the column holds it, even when empty.
enum class Form { Amount, Whole, TrimmedText, TextAsDelivered };

// The tables are built once, so their columns are numbered once.
struct PositionSpec {
    // The XML element written, a P_ position name.
    QString element;
    DeclarationColumn column;
    Form form;
    Test when; // empty: written whenever its group is
};

// Positions written together: `opens` decides for the whole group, then each position's own `when`
// decides for that position alone.
struct GroupSpec {
    Test opens; // empty: always written
    QList<PositionSpec> positions;
};

// The PIT-11 schema takes no negative amount; the PIT-40 positions are written
// as the return holds them.
enum class AmountRule { NonNegative, AsHeld };

// The tests capture their columns by value, so the statically built tables keep working after the
// calls that built them return.
Test nonZero(const DeclarationColumn& column)
{
    return [column](const DeclarationRow& r) { return r.nonZero(column); };
}

// Used where only an amount above zero should be written; nonZero is used where any amount other
// than zero counts.
Test above0(const DeclarationColumn& column)
{
    return [column](const DeclarationRow& r) { return r.above0(column); };
}

using Columns = QList<DeclarationColumn>;

// True when any column of `amounts` passes nonZero or any of `wholeAmounts` passes wholeNonZero;
// two empty lists give false. The rows' advances (Z) and some exempt incomes (Pz) are tested in
// the whole list.
Test anyNonZero(const Columns& amounts, const Columns& wholeAmounts = {})
{
    return [amounts, wholeAmounts](const DeclarationRow& r) {
        return std::any_of(amounts.begin(), amounts.end(), [&r](const DeclarationColumn& c) { return r.nonZero(c); })
            || std::any_of(wholeAmounts.begin(), wholeAmounts.end(), [&r](const DeclarationColumn& c) { return r.wholeNonZero(c); });
    };
}

Test textGiven(const DeclarationColumn& column)
{
    return [column](const DeclarationRow& r) { return !r.text(column).isEmpty(); };
}

Test either(Test a, Test b)
{
    // `b` is run only when `a` fails.
    return [a, b](const DeclarationRow& r) { return a(r) || b(r); };
}

// Rows 1 to 7 of PIT-11, the same in every variant. Row 1's group always opens, so P_29, P_31 and
// P_33 are written even at zero. In the other rows the income, panel and advance are written
// whenever the group opens, while costs and exempt income are written only when non-zero. A
// second-line pair such as P1a/K1a is written together when either is non-zero. Example: a row 2
// holding only an advance Z2 of 150 opens its group and writes P_36, P_38 and P_40, skipping P_37,
// P_39, P_41 and P_42.
QList<GroupSpec> pit11IncomeRows1To7()
{
    return {
        {{}, {{"P_29", "P1", Form::Amount, {}},
              {"P_30", "K1", Form::Amount, nonZero("K1")},
              {"P_31", "D1", Form::Amount, {}},
              {"P_32", "Pz1", Form::Amount, nonZero("Pz1")},
              {"P_33", "Z1", Form::Whole, {}},
              {"P_34", "P1a", Form::Amount, anyNonZero({"P1a", "K1a"})},
              {"P_35", "K1a", Form::Amount, anyNonZero({"P1a", "K1a"})}}},
        {anyNonZero({"P2", "K2", "P2a", "K2a"}, {"Pz2", "Z2"}),
         {{"P_36", "P2", Form::Amount, {}},
          {"P_37", "K2", Form::Amount, nonZero("K2")},
          {"P_38", "D2", Form::Amount, {}},
          {"P_39", "Pz2", Form::Amount, nonZero("Pz2")},
          {"P_40", "Z2", Form::Whole, {}},
          {"P_41", "P2a", Form::Amount, anyNonZero({"P2a", "K2a"})},
          {"P_42", "K2a", Form::Amount, anyNonZero({"P2a", "K2a"})}}},
        {anyNonZero({"P3", "D3"}, {"Z3"}),
         {{"P_43", "P3", Form::Amount, {}},
          {"P_44", "D3", Form::Amount, {}},
          {"P_45", "Pz3", Form::Amount, nonZero("Pz3")},
          {"P_46", "Z3", Form::Whole, {}}}},
        {anyNonZero({"P4", "K4", "D4"}, {"Z4"}),
         {{"P_47", "P4", Form::Amount, {}},
          {"P_48", "K4", Form::Amount, nonZero("K4")},
          {"P_49", "D4", Form::Amount, {}},
          {"P_50", "Z4", Form::Whole, {}}}},
        {anyNonZero({"P5", "K5", "D5"}, {"Z5"}),
         {{"P_51", "P5", Form::Amount, {}},
          {"P_52", "K5", Form::Amount, nonZero("K5")},
          {"P_53", "D5", Form::Amount, {}},
          {"P_54", "Z5", Form::Whole, {}}}},
        {anyNonZero({"P6", "K6", "D6"}, {"Z6"}),
         {{"P_55", "P6", Form::Amount, {}},
          {"P_56", "K6", Form::Amount, nonZero("K6")},
          {"P_57", "D6", Form::Amount, {}},
          {"P_58", "Z6", Form::Whole, {}}}},
        {anyNonZero({"P7b", "D7", "P7", "K7"}, {"Z7"}),
         {{"P_59", "P7b", Form::Amount, {}},
          {"P_60", "D7", Form::Amount, {}},
          {"P_61", "Z7", Form::Whole, {}},
          {"P_62", "P7", Form::Amount, anyNonZero({"P7", "K7"})},
          {"P_63", "K7", Form::Amount, anyNonZero({"P7", "K7"})}}},
    };
}

// positionName(75) gives "P_75".
QString positionName(int number) { return QStringLiteral("P_%1").arg(number); }

// Contributions, the payer's deductions and the exemptions, numbered from `first`.
// A written exemption of the last kinds needs its leading position beside it.
QList<GroupSpec> pit11ClosingPositions(int first, bool withExemption8)
{
    // Numbers are taken in call order and for every position, written or not, so a position's
    // number never depends on the data. Starting from 75 (variant 27), the contributions get P_75
    // to P_80, the deductions P_81 to P_88 and the exemptions P_89 to P_95, which is why
    // pit11Positions closes with P_96. Starting from 69, the exemptions end at P_88 and the
    // closing position is P_89.
    int next = first;
    auto name = [&]() { return positionName(next++); };

    // The contributions group has no opening test; each contribution is written on its own when
    // non-zero.
    GroupSpec contributions;
    for (const char* column : {"SklSpol", "SklSpol26", "SklSpol26zw", "SklZdr", "SklZdr26", "SklZdr26zw"})
        contributions.positions.append({name(), column, Form::Amount, nonZero(column)});

    GroupSpec deductions;
    deductions.positions.append({name(), "Pi_K0", Form::Amount, nonZero("Pi_K0")});
    // Each named deduction writes its name and its amount only when the amount is non-zero. The
    // name is TrimmedText, so a non-zero amount with a blank name throws.
    const QList<QPair<DeclarationColumn, DeclarationColumn>> named = {{"Pi_N1", "Pi_K1"}, {"Pi_N2", "Pi_K2"}, {"Pi_N3", "Pi_K3"}};
    for (const auto& [text, amount] : named) {
        deductions.positions.append({name(), text, Form::TrimmedText, nonZero(amount)});
        deductions.positions.append({name(), amount, Form::Amount, nonZero(amount)});
    }
    // The deductions' total is written when any of the four deduction amounts is non-zero.
    deductions.positions.append({name(), "Pi_K", Form::Amount, anyNonZero({"Pi_K0", "Pi_K1", "Pi_K2", "Pi_K3"})});

    GroupSpec exemptions;
    Columns trailing{"P_zw4", "P_zw5"};
    // P_zw8 exists only in variant 27's table.
    if (withExemption8)
        trailing.append("P_zw8");
    for (const char* column : {"P_zw0", "P_zw1", "P_zw2"})
        exemptions.positions.append({name(), column, Form::Amount, nonZero(column)});
    // P_zw3 is written for its own amount or for any trailing exemption. Example: only P_zw5 = 200
    // writes both P_zw3 (at 0) and P_zw5.
    exemptions.positions.append({name(), "P_zw3", Form::Amount, either(nonZero("P_zw3"), anyNonZero(trailing))});
    for (const DeclarationColumn& column : trailing)
        exemptions.positions.append({name(), column, Form::Amount, nonZero(column)});
    return {contributions, deductions, exemptions};
}

// Variant 27 adds rows 8, 9 and 10; the earlier variants add a single row 8 with costs and exempt
// income. The closing numbers then follow the last income position: P_74 is followed by 75, and
// P_68 by 69.
QList<GroupSpec> pit11PositionGroups(int variant)
{
    QList<GroupSpec> groups = pit11IncomeRows1To7();
    if (variant == 27) {
        groups.append({anyNonZero({"P8", "D8"}, {"Z8"}),
                       {{"P_64", "P8", Form::Amount, {}}, {"P_65", "D8", Form::Amount, {}}, {"P_66", "Z8", Form::Whole, {}}}});
        groups.append({anyNonZero({"P9", "D9"}, {"Z9"}),
                       {{"P_67", "P9", Form::Amount, {}}, {"P_68", "D9", Form::Amount, {}}, {"P_69", "Z9", Form::Whole, {}}}});
        // The advance belongs to the group: a withheld advance is never dropped.
        groups.append({anyNonZero({"P10", "K10", "D10", "Pz10"}, {"Z10"}),
                       {{"P_70", "P10", Form::Amount, {}},
                        {"P_71", "K10", Form::Amount, nonZero("K10")},
                        {"P_72", "D10", Form::Amount, {}},
                        {"P_73", "Pz10", Form::Amount, nonZero("Pz10")},
                        {"P_74", "Z10", Form::Whole, {}}}});
        groups.append(pit11ClosingPositions(75, true));
    } else {
        groups.append({anyNonZero({"P8", "K8", "D8", "Pz8"}, {"Z8"}),
                       {{"P_64", "P8", Form::Amount, {}},
                        {"P_65", "K8", Form::Amount, nonZero("K8")},
                        {"P_66", "D8", Form::Amount, {}},
                        {"P_67", "Pz8", Form::Amount, nonZero("Pz8")},
                        {"P_68", "Z8", Form::Whole, {}}}});
        groups.append(pit11ClosingPositions(69, false));
    }
    return groups;
}

// Variants 25 and 26 share their positions; the tables are built once.
const QList<GroupSpec>& pit11PositionTable(int variant)
{
    // The function statics are built on the first call only; any variant other than 27 gets the
    // table built for 26.
    static const QList<GroupSpec> variant27 = pit11PositionGroups(27);
    static const QList<GroupSpec> earlier = pit11PositionGroups(26);
    return variant == 27 ? variant27 : earlier;
}

bool costCodeGiven(const DeclarationRow& row)
{
    // Reads the cost column as money, while costCode reads it as text. Only when this holds is
    // P_28 written, and in PIT-40 P_29, P_31 and P_32 are then written even at zero.
    return DeclarationRow::WholeUnits(row.money(columns::Koszt)) > 0;
}

// The PIT-40 positions up to P_68, written as held. Rows 1 and 8 and the tax group P_66 to P_68
// always open; rows 2 to 7 open only when their income, panel or advance is non-zero. In row 8 the
// costs and contributions are written only when above zero.
QList<GroupSpec> pit40PositionGroups()
{
    // Held as a Test so that it can be combined through either().
    const Test costGiven = costCodeGiven;
    return {
        {{}, {{"P_29", "P1", Form::Amount, either(nonZero("P1"), costGiven)},
              {"P_30", "K1", Form::Amount, nonZero("K1")},
              {"P_31", "D1", Form::Amount, either(nonZero("D1"), costGiven)},
              {"P_32", "Z1", Form::Whole, either(anyNonZero({}, {"Z1"}), costGiven)},
              {"P_33", "P1a", Form::Amount, nonZero("P1a")},
              {"P_34", "K1a", Form::Amount, nonZero("K1a")}}},
        {anyNonZero({"P2", "D2"}, {"Z2"}),
         {{"P_35", "P2", Form::Amount, {}}, {"P_36", "D2", Form::Amount, {}}, {"P_37", "Z2", Form::Whole, {}}}},
        {anyNonZero({"P3", "D3"}, {"Z3"}),
         {{"P_38", "P3", Form::Amount, {}}, {"P_39", "D3", Form::Amount, {}}, {"P_40", "Z3", Form::Whole, {}}}},
        {anyNonZero({"P4", "D4"}, {"Z4"}),
         {{"P_41", "P4", Form::Amount, {}}, {"P_42", "D4", Form::Amount, {}}, {"P_43", "Z4", Form::Whole, {}}}},
        {anyNonZero({"P5", "D5"}, {"Z5"}),
         {{"P_44", "P5", Form::Amount, {}},
          {"P_45", "K5", Form::Amount, nonZero("K5")},
          {"P_46", "D5", Form::Amount, {}},
          {"P_47", "Z5", Form::Whole, {}}}},
        {anyNonZero({"P6b", "D6", "P6", "K6"}, {"Z6"}),
         {{"P_48", "P6b", Form::Amount, {}},
          {"P_49", "D6", Form::Amount, {}},
          {"P_50", "Z6", Form::Whole, {}},
          {"P_51", "P6", Form::Amount, nonZero("P6")},
          {"P_52", "K6", Form::Amount, nonZero("K6")}}},
        {anyNonZero({"P7", "D7"}, {"Z7"}),
         {{"P_53", "P7", Form::Amount, {}},
          {"P_54", "K7", Form::Amount, nonZero("K7")},
          {"P_55", "D7", Form::Amount, {}},
          {"P_56", "Z7", Form::Whole, {}}}},
        {{}, {{"P_57", "P8", Form::Amount, {}},
              {"P_58", "K8", Form::Amount, above0("K8")},
              {"P_59", "D8", Form::Amount, {}},
              {"P_60", "Z8", Form::Whole, {}},
              {"P_61", "SklSpol", Form::Amount, above0("SklSpol")},
              {"P_62", "SklSpol_z", Form::Amount, above0("SklSpol_z")},
              {"P_63", "odlD1", Form::Amount, nonZero("odlD1")}}},
        // A deduction's name is left out when empty; its amount stays.
        {either(textGiven("nazD2"), nonZero("odlD2")),
         {{"P_64", "nazD2", Form::TextAsDelivered, textGiven("nazD2")}, {"P_65", "odlD2", Form::Amount, {}}}},
        {{}, {{"P_66", "dochPoOdl", Form::Whole, {}},
              {"P_67", "pod", Form::Amount, {}},
              {"P_68", "dolP", Form::Amount, nonZero("dolP")}}},
    };
}

// The positions after P_69, which pit40Positions writes after the first table. The health
// contribution and its parts are written when SklZdr is non-zero; a named deduction has its name
// dropped when empty, and P_75 is always written.
QList<GroupSpec> pit40ClosingGroups()
{
    return {
        {nonZero("SklZdr"),
         {{"P_70", "SklZdr", Form::Amount, {}},
          {"P_71", "SklZdr_z", Form::Amount, nonZero("SklZdr_z")},
          {"P_72", "SklZdr_odl", Form::Amount, {}}}},
        {either(textGiven("nazP"), nonZero("odlP")),
         {{"P_73", "nazP", Form::TextAsDelivered, textGiven("nazP")}, {"P_74", "odlP", Form::Amount, {}}}},
        {{}, {{"P_75", "podN", Form::Whole, {}}}},
    };
}

// In whole units; only PIT-11 checks P_zw0 against it.
constexpr int ScholarshipExemptionLimit = 3800;

// Formats one position's value, or throws InvalidDeclarationData naming the position's column.
QString positionValue(const DeclarationRow& row, const PositionSpec& position, AmountRule rule)
{
    const DeclarationColumn& column = position.column;
    switch (position.form) {
    // Whole positions go through nonNegativeWhole under NonNegative and through whole under
    // AsHeld.
    case Form::Whole: return rule == AmountRule::NonNegative ? row.nonNegativeWhole(column) : row.whole(column);
    case Form::TrimmedText: {
        // A TrimmedText position gets here only when its test passed, so a blank text is an error
        // rather than something to skip.
        const QString text = row.text(column).trimmed();
        if (text.isEmpty())
            throw InvalidDeclarationData(column.name());
        return text;
    }
    case Form::TextAsDelivered: return row.text(column);
    case Form::Amount:
        if (rule == AmountRule::AsHeld)
            return row.amount(column);
        // Only under NonNegative, that is PIT-11, is the scholarship exemption limited: a P_zw0
        // above 3800 whole units throws, and 3800.00 is written.
        if (column == columns::P_zw0 && row.money(column) > Currency::fromUnits(ScholarshipExemptionLimit))
            throw InvalidDeclarationData(column.name());
        return row.nonNegativeAmount(column);
    }
    return QString();
}

// Appends in table order, so the tables' order of groups and positions is the order of the
// elements in the document.
void addPositions(XmlElement& target, const DeclarationRow& row, const QList<GroupSpec>& groups, AmountRule rule)
{
    for (const GroupSpec& group : groups) {
        // A group without an opening test is always entered.
        if (group.opens && !group.opens(row))
            continue;
        for (const PositionSpec& position : group.positions)
            if (!position.when || position.when(row))
                target.add(XmlElement::leaf(position.element, positionValue(row, position, rule)));
    }
}

// ---- shared parts ---------------------------------------------------------------

QString costCode(const DeclarationRow& row)
{
    // The code is mapped, not copied: 2 becomes 3, 3 becomes 2, 1 and 4 stay the same, and
    // anything else throws, even after costCodeGiven has passed.
    const QString code = row.text(columns::Koszt).trimmed();
    if (code == QLatin1String("2"))
        return QStringLiteral("3");
    if (code == QLatin1String("3"))
        return QStringLiteral("2");
    if (code != QLatin1String("1") && code != QLatin1String("4"))
        throw InvalidDeclarationData(columns::Koszt.name());
    return code;
}

QString residentFlag(const DeclarationRow& row)
{
    // An "X" in RO2 writes 2; anything else, empty included, writes 1.
    return row.text(columns::RO2).trimmed() == QLatin1String("X") ? QStringLiteral("2") : QStringLiteral("1");
}

QString requiredText(const QString& value, const DeclarationColumn& column)
{
    // Only an empty value throws; blanks count as text, so callers trim first where that matters.
    if (value.isEmpty())
        throw InvalidDeclarationData(column.name());
    return value;
}

// A NIP as the authority's type takes it: ten digits, the first not 0, the
// second and third not both 0.
bool hasTaxNumberForm(const QString& digits)
{
    // Both branches apply the same rule, and the pattern is compiled once. Example: 1234567890
    // passes, 1004567890 fails because its second and third digits are both 0, and 0234567890
    // fails on its first digit.
    static const QRegularExpression form(QStringLiteral("^[1-9]((\\d[1-9])|([1-9]\\d))\\d{7}$"));
    const bool asciiDigits =
        digits.size() == 10 && std::all_of(digits.begin(), digits.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
    if (!asciiDigits) // other digits as the pattern takes them
        return form.match(digits).hasMatch();
    return digits[0] != u'0' && (digits[1] != u'0' || digits[2] != u'0');
}

QString taxNumber(const QString& digits, const DeclarationColumn& column)
{
    // An empty NIP throws the plain error for the column; a malformed one throws with the
    // not-a-NIP message.
    if (!hasTaxNumberForm(requiredText(digits, column)))
        throw InvalidDeclarationData(column.name(), QStringLiteral("to nie jest NIP"));
    return digits;
}

// The person's tax office: one of the list the declaration may be addressed to.
QString officeCode(const DeclarationRow& person)
{
    // The code is returned untrimmed when IsTaxOfficeCode accepts it. Otherwise the error says
    // either that no code was given (blank or 0000) or which code has no office.
    const QString code = person.text(columns::KodU);
    if (IsTaxOfficeCode(code))
        return code;
    const bool none = code.trimmed().isEmpty() || code.trimmed() == QLatin1String("0000");
    throw InvalidDeclarationData(columns::KodU.name(), none ? QStringLiteral("nie podano")
                                                              : QStringLiteral("nie ma urzędu o kodzie %1").arg(code));
}

// A country code of the list, as the column holds it.
QString countryCode(const QString& code, const DeclarationColumn& column)
{
    // The code is checked and returned as given; callers trim and upper-case it beforehand where
    // they need to.
    if (!IsCountryCode(requiredText(code, column)))
        throw InvalidDeclarationData(column.name(), QStringLiteral("nie ma kraju o kodzie %1").arg(code));
    return code;
}

// The country that issued a foreign identifier: one of the list, not Poland.
QString issuingCountry(const DeclarationRow& row)
{
    // Poland is refused before the list check so that the error names it; an empty code then
    // throws in countryCode as not given.
    const QString code = row.text(columns::ZIDKraju).trimmed();
    if (code == QLatin1String("PL"))
        throw InvalidDeclarationData(columns::ZIDKraju.name(), QStringLiteral("kraj wydania inny niż Polska"));
    return countryCode(code, columns::ZIDKraju);
}

XmlElement birthDate(const QString& element, const DeclarationRow& row)
{
    // The date is written as trimmed text; its form is not checked here.
    const QString date = row.text(columns::DataUr).trimmed();
    return XmlElement::leaf(element, requiredText(date, columns::DataUr));
}

// The payer, `prefix` the types namespace prefix of its natural-person elements.
XmlElement payer(const QString& role, const DeclarationRow& row, const QString& prefix, bool trimNames, bool withRegon)
{
    // A payer marked "X" in RodzajPl1 is written as an entity (OsobaNiefizyczna) with NIP and full
    // name, plus the REGON when withRegon holds and one is given; `prefix` is not applied to these
    // elements. Any other payer is written as a natural person with a prefixed NIP, first name,
    // surname and birth date. Names are always upper-cased, are trimmed only when trimNames holds,
    // and throw when empty.
    XmlElement podmiot = XmlElement::container(QStringLiteral("Podmiot1"), attribute("rola", role));
    auto name = [&](const DeclarationColumn& column) {
        const QString text = row.text(column);
        return requiredText((trimNames ? text.trimmed() : text).toUpper(), column);
    };
    // The marker is compared untrimmed.
    if (row.text(columns::RodzajPl1) == QLatin1String("X")) {
        XmlElement& entity = podmiot.add(XmlElement::container(QStringLiteral("OsobaNiefizyczna")));
        entity.add(XmlElement::leaf(QStringLiteral("NIP"), taxNumber(row.digits(columns::NIP), columns::NIP)));
        entity.add(XmlElement::leaf(QStringLiteral("PelnaNazwa"), name(columns::NazwaFirmy)));
        // When withRegon is false the REGON column is never read.
        const QString regon = withRegon ? row.text(columns::Regon).trimmed() : QString();
        if (!regon.isEmpty())
            entity.add(XmlElement::leaf(QStringLiteral("REGON"), regon));
        return podmiot;
    }
    XmlElement& person = podmiot.add(XmlElement::container(QStringLiteral("OsobaFizyczna")));
    person.add(XmlElement::leaf(prefix + QStringLiteral("NIP"), taxNumber(row.digits(columns::NIP), columns::NIP)));
    person.add(XmlElement::leaf(prefix + QStringLiteral("ImiePierwsze"), name(columns::Imie)));
    person.add(XmlElement::leaf(prefix + QStringLiteral("Nazwisko"), name(columns::Nazwisko)));
    person.add(birthDate(prefix + QStringLiteral("DataUrodzenia"), row));
    return podmiot;
}

// Everything that differs between the forms' taxpayer parts: element prefix, `poz` attributes and
// address layout.
struct TaxpayerForm {
    QString prefix;        // of the identity elements
    // The `poz` attributes of the foreign identifier's elements and of the
    // address lines: country, street, house, flat, town, postal code.
    QString idPositions[3];
    QString addressPositions[6];
    bool addressInAdresPol; // PIT-40: the address inside `AdresPol`, with its post office
};

// The accepted kinds of foreign identity document, compared with ZDok after trimming.
const QSet<QString> IdentityDocumentKinds = {"1", "2", "3", "4", "8", "9"};

void addTaxpayerIdentity(XmlElement& person, const DeclarationRow& row, const TaxpayerForm& form)
{
    // The PESEL only when the person files with it: the NIP in every other case.
    const bool pesel = !row.text(columns::Pesel).isEmpty()
        && row.text(columns::NazwaPeselNIP) == QLatin1String("Numer PESEL");
    // Example: a given PESEL with NazwaPeselNIP other than "Numer PESEL" files with the NIP, which
    // then must be given.
    const DeclarationColumn& idColumn = pesel ? columns::Pesel : columns::NIP;
    const QString id = requiredText(row.digits(idColumn), idColumn);
    // 11 digits for a PESEL and 10 for a NIP; a NIP must also pass the NIP form through taxNumber.
    const qsizetype idLength = pesel ? 11 : 10;
    if (id.size() != idLength || !std::all_of(id.begin(), id.end(), [](QChar c) { return c.isDigit(); }))
        throw InvalidDeclarationData(idColumn.name());
    if (!pesel)
        taxNumber(id, idColumn);
    person.add(XmlElement::leaf(form.prefix + (pesel ? QStringLiteral("PESEL") : QStringLiteral("NIP")), id));
    person.add(XmlElement::leaf(form.prefix + QStringLiteral("ImiePierwsze"), requiredText(row.trimmedUpper(columns::Imie), columns::Imie)));
    person.add(XmlElement::leaf(form.prefix + QStringLiteral("Nazwisko"), requiredText(row.trimmedUpper(columns::Nazwisko), columns::Nazwisko)));
    // A null birth date throws here; birthDate then throws for an empty one.
    if (row.isNull(columns::DataUr))
        throw InvalidDeclarationData(columns::DataUr.name());
    person.add(birthDate(form.prefix + QStringLiteral("DataUrodzenia"), row));

    // The foreign identifier is optional: without ZNIP none of its columns is read, and with it
    // the document kind and a non-Polish issuing country are both required.
    const QString foreignId = row.text(columns::ZNIP).trimmed();
    if (foreignId.isEmpty())
        return;
    const QString kind = row.text(columns::ZDok).trimmed();
    if (!IdentityDocumentKinds.contains(kind))
        throw InvalidDeclarationData(columns::ZDok.name());
    person.add(XmlElement::leaf(QStringLiteral("NrId"), foreignId, form.idPositions[0]));
    person.add(XmlElement::leaf(QStringLiteral("RodzajNrId"), kind, form.idPositions[1]));
    person.add(XmlElement::leaf(QStringLiteral("KodKrajuWydania"), issuingCountry(row), form.idPositions[2]));
}

// Writes nothing for an empty value.
void addOptional(XmlElement& target, const QString& element, const QString& value, const QString& attributes = QString())
{
    if (!value.isEmpty())
        target.add(XmlElement::leaf(element, value, attributes));
}

XmlElement taxpayerAddress(const DeclarationRow& row, const TaxpayerForm& form)
{
    // For PIT-40 the lines go into an AdresPol child, for PIT-11 straight into AdresZamieszkania;
    // `lines` refers to whichever the form picks, through the reference that add returns.
    XmlElement address = XmlElement::container(QStringLiteral("AdresZamieszkania"), QStringLiteral("  rodzajAdresu=\"RAD\""));
    XmlElement& lines = form.addressInAdresPol ? address.add(XmlElement::container(QStringLiteral("AdresPol"))) : address;
    const QString* pos = form.addressPositions;
    // Only the country and the town are required. The region, county and commune lines carry no
    // position; the others take theirs from the form, in the order country, street, house, flat,
    // town, postal code.
    lines.add(XmlElement::leaf(QStringLiteral("KodKraju"), countryCode(row.trimmedUpper(columns::IDKraju), columns::IDKraju), pos[0]));
    addOptional(lines, QStringLiteral("Wojewodztwo"), row.trimmedUpper(columns::Wojewodztwo));
    addOptional(lines, QStringLiteral("Powiat"), row.trimmedUpper(columns::Powiat));
    addOptional(lines, QStringLiteral("Gmina"), row.trimmedUpper(columns::Gmina));
    addOptional(lines, QStringLiteral("Ulica"), row.trimmedUpper(columns::Ulica), pos[1]);
    addOptional(lines, QStringLiteral("NrDomu"), row.trimmedUpper(columns::NrDomu), pos[2]);
    addOptional(lines, QStringLiteral("NrLokalu"), row.trimmedUpper(columns::NrLokalu), pos[3]);
    lines.add(XmlElement::leaf(QStringLiteral("Miejscowosc"), requiredText(row.trimmedUpper(columns::Miasto), columns::Miasto), pos[4]));
    // The postal code is trimmed but not upper-cased, unlike the other lines.
    addOptional(lines, QStringLiteral("KodPocztowy"), row.text(columns::Kod).trimmed(), pos[5]);
    // The post office line exists only in the AdresPol layout.
    if (form.addressInAdresPol)
        addOptional(lines, QStringLiteral("Poczta"), row.trimmedUpper(columns::Poczta), QStringLiteral(" "));
    return address;
}

XmlElement taxpayer(const DeclarationRow& row, const TaxpayerForm& form)
{
    // The taxpayer is always written as a natural person: identity first, then address.
    XmlElement podmiot = XmlElement::container(QStringLiteral("Podmiot2"), attribute("rola", QStringLiteral("Podatnik")));
    addTaxpayerIdentity(podmiot.add(XmlElement::container(QStringLiteral("OsobaFizyczna"))), row, form);
    podmiot.add(taxpayerAddress(row, form));
    return podmiot;
}

struct FormCode {
    QString attributes;
    QString value;
};

// Writes the header elements in a fixed order. The purpose is written as its enum's number at
// `purposePosition`, which callers pass as P_7 for PIT-11 and P_6 for PIT-40.
XmlElement header(const FormCode& formCode, int variant, const char* purposePosition, int purpose, int year, const QString& office)
{
    XmlElement naglowek = XmlElement::container(QStringLiteral("Naglowek"));
    naglowek.add(XmlElement::leaf(QStringLiteral("KodFormularza"), formCode.value, formCode.attributes));
    naglowek.add(XmlElement::leaf(QStringLiteral("WariantFormularza"), QString::number(variant)));
    naglowek.add(XmlElement::leaf(QStringLiteral("CelZlozenia"), QString::number(purpose), position(purposePosition)));
    naglowek.add(XmlElement::leaf(QStringLiteral("Rok"), QString::number(year)));
    naglowek.add(XmlElement::leaf(QStringLiteral("KodUrzedu"), office));
    return naglowek;
}

// ---- PIT-11 ---------------------------------------------------------------------

// The forms are made once, their attributes ready to write.
const TaxpayerForm& pit11Taxpayer(bool collective)
{
    // The two forms share their positions and differ only in the prefix, which matches the prefix
    // each root declares: etd for the per-person PIT-11, tns for PIT-11Z.
    auto form = [](const QString& prefix) {
        return TaxpayerForm{prefix,
                            {position("P_13"), position("P_14"), position("P_15A")},
                            {position("P_19A"), position("P_23"), position("P_24"), position("P_25"), position("P_26"), position("P_27")},
                            false};
    };
    static const TaxpayerForm perPerson = form(QStringLiteral("etd:"));
    static const TaxpayerForm collectiveItem = form(QStringLiteral("tns:"));
    return collective ? collectiveItem : perPerson;
}

// Looks only at the amount and whole positions of the variant's table, whatever their tests;
// texts, the resident flag and the cost code do not count.
bool pit11HoldsAmount(int variant, const DeclarationRow& person)
{
    for (const GroupSpec& group : pit11PositionTable(variant))
        for (const PositionSpec& p : group.positions)
            if ((p.form == Form::Amount || p.form == Form::Whole) && person.nonZero(p.column))
                return true;
    return false;
}

XmlElement pit11Positions(int variant, const DeclarationRow& person)
{
    XmlElement positions = XmlElement::container(QStringLiteral("PozycjeSzczegolowe"));
    // P_11 is always written first, P_28 only when a cost code is given, then the table, and last
    // the closing position with the fixed value 2.
    positions.add(XmlElement::leaf(QStringLiteral("P_11"), residentFlag(person)));
    if (costCodeGiven(person))
        positions.add(XmlElement::leaf(QStringLiteral("P_28"), costCode(person)));
    addPositions(positions, person, pit11PositionTable(variant), AmountRule::NonNegative);
    positions.add(XmlElement::leaf(variant == 27 ? QStringLiteral("P_96") : QStringLiteral("P_89"), QStringLiteral("2")));
    return positions;
}

FormCode pit11FormCode(int variant, bool collective)
{
    const Pit11Header h = pit11Header(variant, collective);
    // The two templates differ only in where a doubled blank falls; the text is written exactly as
    // given.
    const QString attributes = collective
        ? QStringLiteral(" kodSystemowy=\"%1\"  kodPodatku=\"PIT\" rodzajZobowiazania=\"Z\" wersjaSchemy=\"%2\"")
        : QStringLiteral(" kodSystemowy=\"%1\" kodPodatku=\"PIT\"  rodzajZobowiazania=\"Z\" wersjaSchemy=\"%2\"");
    return {attributes.arg(QLatin1String(h.systemCode), QLatin1String(h.schemaVersion)),
            collective ? QStringLiteral("PIT-11Z") : QStringLiteral("PIT-11")};
}

// The two namespace declarations of the root, `blanks` apart.
QString rootAttributes(const QString& formNamespace, const char* prefix, const QString& typesNamespace, int blanks)
{
    // Example: blanks 2 puts two spaces between `xmlns="…"` and `xmlns:etd="…"`; the per-person
    // PIT-40 root uses 2 and the other roots 1.
    return attribute("xmlns", formNamespace) + QString(blanks, QLatin1Char(' ')) + QStringLiteral("xmlns:")
        + QLatin1String(prefix) + QStringLiteral("=\"") + typesNamespace + QLatin1Char('"');
}

// What every per-person PIT-11 of a variant opens with, made once.
struct Pit11Opening {
    QString rootAttributes;
    FormCode formCode;
};

const Pit11Opening& pit11Opening(int variant)
{
    // All three openings are built on the first call; `variant - 25` indexes them, which stays in
    // range because Pit11VariantForYear returns only 25, 26 or 27.
    auto opening = [](int v) {
        return Pit11Opening{rootAttributes(ns(pit11Header(v, false).formPath), "etd", ns(Pit11TypesPath), 1),
                            pit11FormCode(v, false)};
    };
    static const Pit11Opening openings[] = {opening(25), opening(26), opening(27)};
    return openings[variant - 25];
}

// ---- PIT-40 ---------------------------------------------------------------------

const QString Pit40Instruction = QStringLiteral(
    "Za uchybienie obowiązkom płatnika grozi odpowiedzialność przewidziana w Kodeksie karnym skarbowym.");

const TaxpayerForm& pit40Taxpayer()
{
    // The PIT-40 taxpayer uses unprefixed elements and puts the address inside AdresPol with its
    // post office.
    static const TaxpayerForm form{QString(),
                                   {position("P_11"), position("P_12"), position("P_13A")},
                                   {position("P_17A"), position("P_21"), position("P_22"), position("P_23"), position("P_24"), position("P_25")},
                                   true};
    return form;
}

FormCode pit40FormCode(bool collective)
{
    // The per-person and collective codes differ only in schema version and form code; the variant
    // 22 is fixed by the callers.
    const QString attributes = QStringLiteral(
        " kodSystemowy=\"PIT-40 (22)\" kodPodatku=\"PIT\" rodzajZobowiazania=\"Z\" wersjaSchemy=\"%1\"");
    return collective ? FormCode{attributes.arg(QStringLiteral("2-1E")), QStringLiteral("PIT-40Z")}
                      : FormCode{attributes.arg(QStringLiteral("1-0E")), QStringLiteral("PIT-40")};
}

XmlElement pit40Positions(const DeclarationRow& r)
{
    // The order of the elements is fixed: P_9, P_28 when a cost code is given, the positions up to
    // P_68, the computed P_69, the closing groups, and last P_77 or P_76.
    XmlElement p = XmlElement::container(QStringLiteral("PozycjeSzczegolowe"));
    p.add(XmlElement::leaf(QStringLiteral("P_9"), residentFlag(r)));
    if (costCodeGiven(r))
        p.add(XmlElement::leaf(QStringLiteral("P_28"), costCode(r)));
    static const QList<GroupSpec> positions = pit40PositionGroups();
    static const QList<GroupSpec> closing = pit40ClosingGroups();
    addPositions(p, r, positions, AmountRule::AsHeld);
    // P_69 is always written as the tax plus its addition; e.g. pod 1200.00 and dolP 35.50 give
    // 1235.50.
    const Currency taxWithAdditions = r.money(columns::pod) + r.money(columns::dolP);
    p.add(XmlElement::leaf(QStringLiteral("P_69"), DeclarationRow::AmountText(taxWithAdditions)));
    addPositions(p, r, closing, AmountRule::AsHeld);
    // An overpayment of at least one whole unit writes P_77 with it; otherwise P_76 is written
    // with the amount to pay, even when both are zero.
    const bool overpaid = DeclarationRow::WholeUnits(r.money(columns::Nadplata)) >= 1;
    p.add(overpaid ? XmlElement::leaf(QStringLiteral("P_77"), r.whole(columns::Nadplata))
                   : XmlElement::leaf(QStringLiteral("P_76"), r.whole(columns::DoZaplaty)));
    return p;
}

} // namespace

// 2019 and earlier give 25, 2020 gives 26, every later year gives 27.
int Pit11VariantForYear(int year) { return year < 2020 ? 25 : year == 2020 ? 26 : 27; }

// Only a lower bound: every year from 2019 on maps to a variant.
bool Pit11YearSupported(int year) { return year >= 2019; }

bool Pit11ReportsNothing(int year, const DeclarationRow& person)
{
    // True when the person's PIT-11 would hold no non-zero amount in the variant's tables.
    return !pit11HoldsAmount(Pit11VariantForYear(year), person);
}

XmlElement BuildPit11Document(int year, DeclarationPurpose purpose, const DeclarationRow& payerRow,
                              const DeclarationRow& person)
{
    const int variant = Pit11VariantForYear(year);
    const Pit11Opening& opening = pit11Opening(variant);
    XmlElement doc = XmlElement::container(QStringLiteral("Deklaracja"), opening.rootAttributes);
    // The office is the person's, not the payer's; the payer's names are written untrimmed and its
    // REGON is left out.
    doc.add(header(opening.formCode, variant, "P_7", static_cast<int>(purpose), year, officeCode(person)));
    doc.add(payer(QStringLiteral("Płatnik/Składający"), payerRow, QStringLiteral("etd:"), false, false));
    doc.add(taxpayer(person, pit11Taxpayer(false)));
    doc.add(pit11Positions(variant, person));
    doc.add(XmlElement::leaf(QStringLiteral("Pouczenie"), QStringLiteral("1")));
    // The document is checked as a whole after it is put together, under the variant's limits.
    CheckSchemaLimits(doc, DeclarationForm::Pit11, variant);
    return doc;
}

XmlElement BuildPit40Document(int year, DeclarationPurpose purpose, const DeclarationRow& payerRow,
                              const DeclarationRow& person)
{
    // PIT-40 has the single variant 22. Its payer carries the REGON when one is given, and the
    // document closes with the instruction text and an empty Zalaczniki.
    XmlElement doc = XmlElement::container(
        QStringLiteral("Deklaracja"), rootAttributes(ns("/wzor/2016/01/07/3063/"), "etd", ns(Pit40TypesPath), 2));
    doc.add(header(pit40FormCode(false), 22, "P_6", static_cast<int>(purpose), year, officeCode(person)));
    doc.add(payer(QStringLiteral("Płatnik"), payerRow, QString(), false, true));
    doc.add(taxpayer(person, pit40Taxpayer()));
    doc.add(pit40Positions(person));
    doc.add(XmlElement::leaf(QStringLiteral("Pouczenie"), Pit40Instruction));
    doc.add(XmlElement::empty(QStringLiteral("Zalaczniki")));
    CheckSchemaLimits(doc, DeclarationForm::Pit40, 22);
    return doc;
}

void CheckDeclarationPayer(DeclarationForm form, int year, bool collective, const DeclarationRow& payerRow)
{
    const bool pit11 = form == DeclarationForm::Pit11;
    // Builds the payer exactly as the documents would, with the same prefix, trimming and REGON,
    // only to check it against the limits; the element is then dropped.
    const XmlElement element =
        pit11 ? payer(QStringLiteral("Płatnik/Składający"), payerRow, collective ? QStringLiteral("tns:") : QStringLiteral("etd:"),
                      collective, false)
              : payer(QStringLiteral("Płatnik"), payerRow, QString(), collective, true);
    CheckSchemaLimits(element, form, pit11 ? Pit11VariantForYear(year) : 22);
}

CollectiveDeclaration::CollectiveDeclaration(Form form, int year, const DeclarationRow& payerRow)
    : m_form(form), m_year(year)
{
    // The collective document is always a submission, and its header holds the fixed office 0000,
    // while each person's office goes into its own KodUrzeduP.
    const bool pit11 = form == Form::Pit11Z;
    const int variant = pit11 ? Pit11VariantForYear(year) : 22;
    m_document = XmlElement::container(
        QStringLiteral("Deklaracja"),
        pit11 ? rootAttributes(ns(pit11Header(variant, true).formPath), "tns", ns(Pit11TypesPath), 1)
              : rootAttributes(ns("/wzor/2016/01/14/3094/"), "ns2", ns(Pit40TypesPath), 1));
    m_document.add(header(pit11 ? pit11FormCode(variant, true) : pit40FormCode(true), variant, pit11 ? "P_7" : "P_6",
                          static_cast<int>(DeclarationPurpose::Submission), year, QStringLiteral("0000")));
    m_document.add(pit11 ? payer(QStringLiteral("Płatnik/Składający"), payerRow, QStringLiteral("tns:"), true, false)
                         : payer(QStringLiteral("Płatnik"), payerRow, QString(), true, true));
    // The header and payer are checked once here; persons are checked as they are added.
    CheckSchemaLimits(m_document, pit11 ? DeclarationForm::Pit11 : DeclarationForm::Pit40, variant);
}

void CollectiveDeclaration::addPerson(const DeclarationRow& person)
{
    const bool pit11 = m_form == Form::Pit11Z;
    // Every step that can throw runs before the item is appended, so a rejected person leaves
    // m_document and m_persons as they were.
    XmlElement item = XmlElement::container(QStringLiteral("Pozycja"), QStringLiteral(" typ=\"G\""));
    item.add(XmlElement::leaf(QStringLiteral("KodUrzeduP"), officeCode(person)));
    item.add(taxpayer(person, pit11 ? pit11Taxpayer(true) : pit40Taxpayer()));
    item.add(pit11 ? pit11Positions(Pit11VariantForYear(m_year), person) : pit40Positions(person));
    CheckSchemaLimits(item, pit11 ? DeclarationForm::Pit11 : DeclarationForm::Pit40,
                      pit11 ? Pit11VariantForYear(m_year) : 22);
    m_document.add(std::move(item));
    ++m_persons;
}

XmlElement CollectiveDeclaration::document() const
{
    // Works on a copy, so the instruction is added only to what is returned; the collective can
    // take more persons afterwards and be asked for its document again.
    XmlElement doc = m_document;
    doc.add(XmlElement::leaf(QStringLiteral("Pouczenie"), m_form == Form::Pit11Z ? QStringLiteral("1") : Pit40Instruction));
    return doc;
}
