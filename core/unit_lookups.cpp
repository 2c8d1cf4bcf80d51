/*
 * Builds a unit look-up query: the table comes from the list kind, and the columns are either all
 * of them or all preceded by a Napis caption.
 */
#include "core/unit_lookups.h"

QString UnitListSql(UnitList list, UnitCaption caption)
{
    const QString table = list == UnitList::Units ? QStringLiteral("kdsJednostki") : QStringLiteral("kdsKomorkiKosztow");
    // Isnull keeps a unit with no name from turning the whole caption NULL.
    const QString columns = caption == UnitCaption::With ? QStringLiteral("Napis=Symbol+' - '+Isnull(Nazwa,''),*") : QStringLiteral("*");
    return QStringLiteral("SELECT ") + columns + QStringLiteral(" FROM ") + table
        + QStringLiteral("\r\nWHERE JK=:wJK \r\nORDER BY Symbol\r\n");
}
