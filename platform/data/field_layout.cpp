/*
 * Builds the field list of a result from its columns, lets each declared field override the type,
 * size and flags of its column, and indexes the fields by case-folded name. A second index, keyed
 * by each column's exact spelling, answers lookups without folding.
 */
#include "platform/data/field_layout.h"

namespace data {

namespace {
QString foldedName(const QString& name) { return name.trimmed().toCaseFolded(); }
} // namespace

FieldLayout::FieldLayout(const QList<ColumnInfo>& columns, const QList<DeclaredField>& declared, QString* missing)
{
    for (const ColumnInfo& column : columns)
        fields.push_back(FieldDef{column, 0});
    for (int i = int(fields.size()) - 1; i >= 0; --i) // of equal names the first wins
        m_folded.insert(foldedName(fields[std::size_t(i)].info.name), i);
    for (const DeclaredField& field : declared) {
        auto it = m_folded.constFind(foldedName(field.name));
        if (it == m_folded.constEnd()) {
            *missing = field.name;
            clear();
            return;
        }
        FieldDef& def = fields[std::size_t(*it)];
        if (field.type != FieldType::Unknown)
            def.info.type = field.type;
        if (field.size > 0)
            def.info.size = field.size;
        def.flags = field.flags;
    }
    for (const FieldDef& def : fields)
        m_exact.insert(def.info.name, m_folded.value(foldedName(def.info.name)));
}

int FieldLayout::indexOf(const QString& name) const
{
    const auto exact = m_exact.constFind(name);
    // An exact hit is used first; otherwise the name is folded and looked up, giving -1 when it is
    // absent.
    return exact != m_exact.constEnd() ? *exact : m_folded.value(foldedName(name), -1);
}

void FieldLayout::clear()
{
    fields.clear();
    m_folded.clear();
    m_exact.clear();
}

} // namespace data
