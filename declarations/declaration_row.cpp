/*
 * Reads one declaration row's columns through a lookup function, caching each value by a
 * process-wide column number, and turns them into the texts the documents need: money, upper-case
 * text, digits and rounded amounts. Each DeclarationColumn gets its number once from columnNumber,
 * and every row indexes its cache vector by that number. A row made before a column was numbered
 * grows its vector on that column's first read. A missing column raises runtime_error, an unusable
 * value raises InvalidDeclarationData, and described() shows the field's caption instead of the
 * column name.
 */
#include "declarations/declaration_row.h"

#include "core/text_routines.h"

#include <QtCore/QHash>
#include <QtCore/QMutex>
#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>

namespace {

// Counts the distinct column names numbered so far; a new row's cache starts at this size.
std::atomic<int> columnsNumbered{0};

struct FieldCaption {
    const char* column;
    const char* caption;
};

const FieldCaption FieldCaptions[] = {
    {"DataUr", "Data urodzenia"},
    {"Imie", "Imię"},
    {"Pesel", "PESEL"},
    {"KodU", "Urząd skarbowy"},
    {"ZNIP", "Numer identyfikacyjny za granicą"},
    {"ZDok", "Rodzaj dokumentu tożsamości"},
    {"ZIDKraju", "Kraj wydania dokumentu"},
    {"IDKraju", "Kraj"},
    {"Wojewodztwo", "Województwo"},
    {"NrDomu", "Nr domu"},
    {"NrLokalu", "Nr lokalu"},
    {"Miasto", "Miejscowość"},
    {"Kod", "Kod pocztowy"},
    {"NazwaFirmy", "Nazwa firmy"},
    {"Regon", "REGON"},
    {"RodzajPl1", "Rodzaj płatnika"},
    {"Koszt", "Koszty uzyskania przychodu"},
    {"NrEto", "Nr ewid."},
};

// Names are numbered in first-use order under the mutex, so one name always gets one number: first
// "Pesel" gives 0, then "Imie" gives 1, and "Pesel" again gives 0. Matching is case-sensitive.
int columnNumber(const QString& name)
{
    static QMutex guard;
    static QHash<QString, int> numbers;
    const QMutexLocker locker(&guard);
    const auto found = numbers.constFind(name);
    if (found != numbers.constEnd())
        return *found;
    const int number = columnsNumbered++;
    numbers.insert(name, number);
    return number;
}

} // namespace

DeclarationColumn::DeclarationColumn(const QString& name) : m_name(name), m_number(columnNumber(name)) {}

// The read cache is held through a shared_ptr and sized to the columns numbered so far.
DeclarationRow::DeclarationRow(Lookup lookup)
    : m_lookup(std::move(lookup)), m_read(std::make_shared<std::vector<ReadColumn>>(columnsNumbered.load()))
{
}

DeclarationRow DeclarationRow::fromHash(const QVariantHash& values)
{
    // Column names match case-insensitively by a linear scan. If two keys differ only in case, the
    // first in hash order wins.
    return DeclarationRow([values](const DeclarationColumn& column) -> std::optional<QVariant> {
        for (auto it = values.begin(); it != values.end(); ++it)
            if (it.key().compare(column.name(), Qt::CaseInsensitive) == 0)
                return it.value();
        return std::nullopt;
    });
}

DeclarationRow::ReadColumn& DeclarationRow::readColumn(const DeclarationColumn& column) const
{
    std::vector<ReadColumn>& read = *m_read;
    // A column numbered after this row was made lies past the vector's end; resizing keeps the
    // cells already read.
    if (static_cast<std::size_t>(column.number()) >= read.size())
        read.resize(column.number() + 1);
    ReadColumn& cell = read[column.number()];
    // Each column is looked up at most once. A lookup returning nullopt throws, and the next read
    // tries again.
    if (!cell.value) {
        cell.value = m_lookup(column);
        if (!cell.value)
            throw std::runtime_error(QString(QStringLiteral("Brak kolumny ") + column.name()).toStdString());
    }
    return cell;
}

QVariant DeclarationRow::value(const DeclarationColumn& column) const { return *readColumn(column).value; }

Currency DeclarationRow::money(const DeclarationColumn& column) const
{
    ReadColumn& cell = readColumn(column);
    // The converted amount is cached beside the raw value.
    if (cell.money)
        return *cell.money;
    const QVariant& v = *cell.value;
    // Null reads as zero. Text that Currency::parse refuses raises InvalidDeclarationData naming
    // the column.
    if (v.isNull())
        cell.money = Currency();
    else if (v.metaType() == QMetaType::fromType<Currency>())
        cell.money = v.value<Currency>();
    // A figure computed by the server may arrive as a binary float: take the
    // amount it stands for, to four decimals.
    else if (v.metaType() == QMetaType::fromType<double>())
        cell.money = Currency::fromScaled(std::llround(v.toDouble() * Currency::Scale));
    else if (const std::optional<Currency> parsed = Currency::parse(v.toString()))
        cell.money = *parsed;
    else
        throw InvalidDeclarationData(column.name());
    return *cell.money;
}

QString DeclarationRow::trimmedUpper(const DeclarationColumn& column) const
{
    QString value = text(column).trimmed();
    // Names and addresses in plain ASCII, most of them, need no Unicode tables.
    const auto isAscii = [](QChar c) { return c.unicode() < 0x80; };
    // Any non-ASCII character sends the value through Qt's full upper-casing. Otherwise only a to
    // z are shifted, and text without them is returned unchanged.
    if (!std::all_of(value.cbegin(), value.cend(), isAscii))
        return std::move(value).toUpper();
    const auto isLower = [](QChar c) { return c >= u'a' && c <= u'z'; };
    if (std::any_of(value.cbegin(), value.cend(), isLower))
        std::transform(value.begin(), value.end(), value.begin(), [&](QChar c) { return isLower(c) ? QChar(c.unicode() - 32) : c; });
    return value;
}

QString DeclarationRow::digits(const DeclarationColumn& column) const { return StripDashesAndSpaces(text(column)); }

QString DeclarationRow::nonNegativeAmount(const DeclarationColumn& column) const
{
    const Currency value = money(column);
    if (value.isNegative())
        throw InvalidDeclarationData(column.name());
    return AmountText(value);
}

// A negative value that rounds to 0 is written as 0.
QString DeclarationRow::nonNegativeWhole(const DeclarationColumn& column) const
{
    const Currency value = money(column);
    const std::int64_t units = WholeUnits(value);
    // Rounding comes first, so -0.40 passes as 0 while -0.60 rounds to -1 and is refused.
    if (value.isNegative() && units != 0)
        throw InvalidDeclarationData(column.name());
    return QString::number(units);
}

QString DeclarationRow::AmountText(Currency value)
{
    static_assert(Currency::Scale == 10000, "an amount's cents are its scaled value's hundreds");
    const bool negative = value.isNegative();
    // The magnitude is taken as unsigned, so negating the most negative scaled value cannot
    // overflow.
    const std::uint64_t magnitude = negative ? 0 - static_cast<std::uint64_t>(value.scaled()) : value.scaled();
    // Rounds half up to cents on the magnitude: 12.3456 is 123456 scaled, which gives 1235 cents
    // and prints as 12.35. -0.0049 gives 0 cents, and its minus is dropped.
    std::uint64_t cents = (magnitude + 50) / 100;
    const bool minus = negative && cents != 0;
    std::array<char, 24> text{};
    auto first = text.end();
    // Digits are written backward, at least three of them, so 5 cents prints as "0.05".
    for (int digit = 0; digit < 3 || cents != 0; ++digit) {
        if (digit == 2)
            *--first = '.';
        *--first = static_cast<char>('0' + cents % 10);
        cents /= 10;
    }
    if (minus)
        *--first = '-';
    return QString::fromLatin1(first, text.end() - first);
}

std::int64_t DeclarationRow::WholeUnits(Currency value)
{
    // Rounds half to even: 2.5 gives 2 and 3.5 gives 4. Division truncates toward zero, so a
    // negative value steps further from zero: -2.6 gives -3.
    std::int64_t units = value.scaled() / Currency::Scale;
    const std::int64_t remainder = value.scaled() % Currency::Scale;
    const std::int64_t twice = (remainder < 0 ? -remainder : remainder) * 2;
    if (twice > Currency::Scale || (twice == Currency::Scale && units % 2 != 0))
        units += value.isNegative() ? -1 : 1;
    return units;
}

QString DeclarationFieldCaption(const QString& column)
{
    // An unknown column shows its own name.
    for (const FieldCaption& field : FieldCaptions)
        if (column == QLatin1String(field.column))
            return QString::fromUtf8(field.caption);
    return column;
}

QString InvalidDeclarationData::described() const
{
    const QString field = DeclarationFieldCaption(m_column);
    // A reason, when given, follows the caption in parentheses.
    return m_reason.isEmpty() ? field : field + QStringLiteral(" (") + m_reason + u')';
}
