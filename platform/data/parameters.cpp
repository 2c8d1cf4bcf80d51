/*
 * Keeps a command's parameters in declaration order and finds them by name, ignoring case and one
 * leading "@" or ":". Lookups try an exact string match before the folded comparison. parseFromSql
 * replaces the list with the ":name" markers of a statement, carrying over the type and value of
 * names already declared, and toSend filters out RETURN_VALUE before values are bound.
 */
#include "platform/data/parameters.h"

namespace data {

namespace {
// Trims, then strips only one prefix character, so "@@x" becomes "@x".
QStringView bareName(const QString& name)
{
    QStringView view(name);
    view = view.trimmed();
    if (!view.isEmpty() && (view.front() == u'@' || view.front() == u':'))
        view = view.mid(1);
    return view;
}

QLatin1StringView bareName(QLatin1StringView name)
{
    name = name.trimmed();
    if (!name.isEmpty() && (name.front() == '@' || name.front() == ':'))
        name = name.mid(1);
    return name;
}

bool isReturnValue(const QString& name)
{
    return bareName(name).compare(u"RETURN_VALUE", Qt::CaseInsensitive) == 0;
}
} // namespace

bool Parameters::sameName(const QString& a, const QString& b)
{
    const QStringView x = bareName(a);
    const QStringView y = bareName(b);
    return x.size() == y.size() && x.compare(y, Qt::CaseInsensitive) == 0; // case folds one letter to one
}

bool Parameters::sameName(const QString& a, QLatin1StringView asciiName)
{
    const QStringView x = bareName(a);
    const QLatin1StringView y = bareName(asciiName);
    // An exact match is checked first, and the case-insensitive compare only runs when that fails.
    return x.size() == y.size() && (x == y || x.compare(y, Qt::CaseInsensitive) == 0);
}

// Redeclaring an existing name overwrites its spelling, type and size but keeps its value. The
// returned reference lives in a QList, so a later add that grows the list can move it.
Parameter& Parameters::add(const QString& name, FieldType type, int size)
{
    Parameter* existing = find(name);
    Parameter& p = existing ? *existing : m_items.emplace_back();
    p.name = name;
    p.type = type;
    p.size = size;
    return p;
}

Parameter* Parameters::find(const QString& name)
{
    // Callers mostly give a parameter's name as it was parsed: those are found
    // without trimming and folding every name on the way.
    for (Parameter& p : m_items) {
        if (p.name == name)
            return &p;
    }
    for (Parameter& p : m_items) {
        if (sameName(p.name, name))
            return &p;
    }
    return nullptr;
}

const Parameter* Parameters::find(const QString& name) const
{
    return const_cast<Parameters*>(this)->find(name);
}

Parameter& Parameters::byName(const QString& name)
{
    if (Parameter* p = find(name))
        return *p;
    // An unknown name is an error here; find is the variant that returns null instead.
    throw DataSetError(QStringLiteral("Parameter '%1' not found").arg(name));
}

const Parameter& Parameters::byName(const QString& name) const
{
    return const_cast<Parameters*>(this)->byName(name);
}

void Parameters::clearValues()
{
    for (Parameter& p : m_items)
        p.clear();
}

void Parameters::parseFromSql(const QString& sql)
{
    QList<Parameter> parsed;
    const int n = sql.size();
    for (int i = 0; i < n; ++i) {
        const QChar c = sql[i];
        if (c == u'\'' || c == u'"' || c == u'[') {
            const QChar close = c == u'[' ? u']' : c;
            for (++i; i < n && sql[i] != close; ++i) {}
        } else if (c == u'-' && i + 1 < n && sql[i + 1] == u'-') {
            while (i < n && sql[i] != u'\n')
                ++i;
        } else if (c == u'/' && i + 1 < n && sql[i + 1] == u'*') {
            int end = sql.indexOf(QLatin1String("*/"), i + 2);
            i = end < 0 ? n : end + 1;
        } else if (c == u':' && i + 1 < n && (sql[i + 1].isLetter() || sql[i + 1] == u'_')
                   && (i == 0 || sql[i - 1] != u':')) {
            int start = ++i;
            while (i < n && (sql[i].isLetterOrNumber() || sql[i] == u'_'))
                ++i;
            QString name = sql.mid(start, i - start);
            --i;
            // Repeated markers yield one parameter, spelled as they first appear.
            bool seen = false;
            for (const Parameter& p : parsed)
                seen = seen || sameName(p.name, name);
            if (seen)
                continue;
            Parameter p;
            if (const Parameter* old = find(name))
                p = *old;
            p.name = name;
            parsed.append(p);
        }
    }
    // Declared names that the statement no longer uses are dropped.
    m_items = parsed;
}

QList<Parameter> Parameters::toSend() const
{
    QList<Parameter> list;
    list.reserve(m_items.size());
    for (const Parameter& p : m_items) {
        if (!isReturnValue(p.name))
            list.append(p);
    }
    return list;
}

} // namespace data
