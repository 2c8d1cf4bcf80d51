#include "declarations/declaration_row.h"

#include "core/text_routines.h"

DeclarationRow DeclarationRow::fromHash(const QVariantHash& values)
{
    return DeclarationRow([values](const QString& column) -> std::optional<QVariant> {
        for (auto it = values.begin(); it != values.end(); ++it)
            if (it.key().compare(column, Qt::CaseInsensitive) == 0)
                return it.value();
        return std::nullopt;
    });
}

QVariant DeclarationRow::value(const QString& column) const
{
    const std::optional<QVariant> found = m_lookup(column);
    if (!found)
        throw std::runtime_error(QString(QStringLiteral("Brak kolumny ") + column).toStdString());
    return *found;
}

Currency DeclarationRow::money(const QString& column) const
{
    const QVariant v = value(column);
    if (v.isNull())
        return Currency();
    if (v.metaType() == QMetaType::fromType<Currency>())
        return v.value<Currency>();
    const std::optional<Currency> parsed = Currency::parse(v.toString());
    if (!parsed)
        throw InvalidDeclarationData(column);
    return *parsed;
}

QString DeclarationRow::digits(const QString& column) const { return StripDashesAndSpaces(text(column)); }

QString DeclarationRow::nonNegativeAmount(const QString& column) const
{
    if (money(column).isNegative())
        throw InvalidDeclarationData(column);
    return amount(column);
}

QString DeclarationRow::nonNegativeWhole(const QString& column) const
{
    if (money(column).isNegative() && WholeText(money(column)) != QLatin1String("0"))
        throw InvalidDeclarationData(column);
    return WholeText(money(column)).remove(QLatin1Char('-'));
}

QString DeclarationRow::WholeText(Currency value)
{
    std::int64_t units = value.scaled() / Currency::Scale;
    const std::int64_t remainder = value.scaled() % Currency::Scale;
    const std::int64_t twice = (remainder < 0 ? -remainder : remainder) * 2;
    if (twice > Currency::Scale || (twice == Currency::Scale && units % 2 != 0))
        units += value.isNegative() ? -1 : 1;
    return QString::number(units);
}
