#pragma once
// The parameter list of a command or data set: declared with a type, found by
// name without regard to case (and to a leading "@" or ":"), unset = NULL.

#include "platform/data/backend.h"

#include <QtCore/QList>
#include <QtCore/QString>

namespace data {

class Parameters {
public:
    // Declares a parameter ("@JK", FieldType::SmallInt); declaring a name again
    // redeclares it. "@RETURN_VALUE" is accepted and never sent.
    Parameter& add(const QString& name, FieldType type = FieldType::Unknown, int size = 0);
    // The parameter of that name; throws DataSetError "Parameter 'x' not found".
    Parameter& byName(const QString& name);
    const Parameter& byName(const QString& name) const;
    Parameter* find(const QString& name);
    const Parameter* find(const QString& name) const;
    // Sets the value of a declared parameter (null QVariant = NULL).
    void setValue(const QString& name, const QVariant& value) { byName(name).setValue(value); }
    void setValue(const QString& name, Currency value) { byName(name).setValue(QVariant::fromValue(value)); }
    void clearValues();
    void clear() { m_items.clear(); }

    int count() const { return int(m_items.size()); }
    Parameter& at(int index) { return m_items[index]; }
    const Parameter& at(int index) const { return m_items[index]; }

    // Rebuilds the list from the ":name" markers of an SQL text (outside quotes
    // and comments), keeping the types and values of names already present.
    void parseFromSql(const QString& sql);

    // What is sent: every parameter but "@RETURN_VALUE".
    QList<Parameter> toSend() const;

    static bool sameName(const QString& a, const QString& b);
    // The same, for a name in ASCII (as statements mostly give them), compared without a copy.
    static bool sameName(const QString& a, QLatin1StringView asciiName);

private:
    QList<Parameter> m_items;
};

} // namespace data
