#pragma once
// The fields of a result as a data set or a forward reader presents them: the
// result's columns, with the type, size and flags of the fields the program
// declared, found by name without regard to case.

#include "platform/data/backend.h"

#include <QtCore/QHash>
#include <vector>

namespace data {

struct FieldDef {
    ColumnInfo info;
    unsigned flags = 0;
};

struct DeclaredField {
    QString name;
    FieldType type = FieldType::Unknown; // Unknown keeps the column's own
    int size = 0;
    unsigned flags = 0;
};

class FieldLayout {
public:
    FieldLayout() = default;
    // Every declared name must be a column of the result: the first that is not
    // goes to `missing` and the layout is left empty.
    FieldLayout(const QList<ColumnInfo>& columns, const QList<DeclaredField>& declared, QString* missing);

    int count() const { return int(fields.size()); }
    // -1 when missing; a name spelled as the result spells it is found without folding.
    int indexOf(const QString& name) const;
    void clear();

    std::vector<FieldDef> fields;

private:
    QHash<QString, int> m_folded;
    QHash<QString, int> m_exact; // each column's own name -> its column by m_folded
};

} // namespace data
