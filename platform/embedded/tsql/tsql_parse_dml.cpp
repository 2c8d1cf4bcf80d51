// The parser's writes: INSERT, UPDATE and DELETE.

#include "platform/embedded/tsql/tsql_parsing.h"

namespace data::sqlite::tsql::parsing {

namespace {

QString assignedToColumn(const QString& value, const QString& table, const QString& column)
{
    return u"tsql_assigned(" + sqliteString(table) + u", " + column + u", " + value + u')';
}

// A value written into a column: anything but NULL, 0, 1 and braced GUIDs checked
// against the column (text lengths, numbers written as text, integers beyond the
// column's type, dates), rounded to its scale when the column holds amounts and
// stored in the stored form of a date when it holds dates (its numeric affinity would
// turn a date text into a number).
QString assignedValue(const Expr& value, const QString& table, const QString& column)
{
    const bool flag = isIntegerLiteral(value) && value.whole && (*value.whole == 0 || *value.whole == 1);
    const bool needsNoCheck = value.kind == ExprKind::Null || flag
        || (value.kind == ExprKind::String && isGuidLiteral(value.literal));
    return needsNoCheck ? value.sql : assignedToColumn(value.sql, table, column);
}

} // namespace

// INSERT [INTO] t [(columns)] VALUES (...)[, (...)] | SELECT ... | EXEC ... | DEFAULT VALUES
TranslatedStatement Parser::parseInsert()
{
    acceptWord(u"INTO");
    const QStringList targetParts = takeMultipartName();
    QString target = tableName(targetParts);
    QStringList columns;
    if (peek().isSymbol(u"(") && !peek(1).isWord(u"SELECT")) {
        ++m_pos;
        do
            columns.append(takeName());
        while (acceptSymbol(u","));
        expectSymbol(u")");
        QStringList quoted;
        for (const QString& column : columns)
            quoted.append(sqliteIdentifier(column));
        target += u" (" + quoted.join(u", ") + u')';
    }
    if (acceptWord(u"EXEC") || acceptWord(u"EXECUTE")) {
        TranslatedStatement statement = parseExec();
        statement.insertTarget = target;
        return statement;
    }
    const bool defaultValues = peek().isWord(u"DEFAULT");
    qsizetype valuesGiven = -1;
    TranslatedStatement statement = sql(insertText(target, targetParts.constLast(), columns, valuesGiven));
    statement.insertedSchema = schemaOf(targetParts);
    statement.insertedTable = targetParts.constLast();
    statement.insertedColumns = columns;
    if (columns.isEmpty() && !defaultValues) {
        statement.positionalTarget = target;
        statement.positionalValues = valuesGiven;
    }
    return statement;
}

// The target's column a value of an INSERT goes to: by its name when the INSERT
// lists the columns, else by its position.
QString Parser::insertedColumn(const QStringList& columns, qsizetype i)
{
    return i < columns.size() ? sqliteString(columns.at(i)) : QString::number(i);
}

// The value an INSERT writes into column `i` of its list: into the identity column
// only while the session has IDENTITY_INSERT on for the table (544 otherwise). The
// columns of a table that a SELECT ... INTO of the batch makes are known once it ran.
QString Parser::insertedValue(const QString& value, const QString& table, const QStringList& columns, qsizetype i)
{
    if (i >= columns.size())
        return value;
    if (m_selectedIntoTables.contains(table.toLower()))
        return u"tsql_identity_inserted(" + sqliteString(table) + u", " + value + u", " + sqliteString(columns.at(i)) + u')';
    if (!isIdentityColumn(table, columns.at(i)))
        return value;
    return u"tsql_identity_inserted(" + sqliteString(table) + u", " + value + u')';
}

// The values of a row of an INSERT against its column list, as SQL Server counts them.
void Parser::checkValueCount(const QStringList& columns, qsizetype values, bool query)
{
    if (columns.isEmpty() || values == columns.size())
        return;
    if (query && values < columns.size())
        throw TsqlSyntaxError(120, QStringLiteral("The select list for the INSERT statement contains fewer items than the insert "
                                                  "list. The number of SELECT values must match the number of INSERT columns."));
    if (query)
        throw TsqlSyntaxError(121, QStringLiteral("The select list for the INSERT statement contains more items than the insert "
                                                  "list. The number of SELECT values must match the number of INSERT columns."));
    if (values < columns.size())
        throw TsqlSyntaxError(109, QStringLiteral("There are more columns in the INSERT statement than values specified in the "
                                                  "VALUES clause. The number of values in the VALUES clause must match the "
                                                  "number of columns specified in the INSERT statement."));
    throw TsqlSyntaxError(110, QStringLiteral("There are fewer columns in the INSERT statement than values specified in the "
                                              "VALUES clause. The number of values in the VALUES clause must match the number "
                                              "of columns specified in the INSERT statement."));
}

// INSERT INTO target [(columns)] with what follows: DEFAULT VALUES, VALUES rows or
// a query, their values checked as written into the columns of `table`. The number
// of values a row gives goes to `valuesGiven` (-1 when not known).
QString Parser::insertText(const QString& target, const QString& table, const QStringList& columns, qsizetype& valuesGiven)
{
    const QString insert = u"INSERT INTO " + target + u' ';
    if (acceptWord(u"DEFAULT")) {
        expectWord(u"VALUES");
        return insert + u"DEFAULT VALUES";
    }
    if (acceptWord(u"VALUES")) {
        QStringList rows;
        do {
            expectSymbol(u"(");
            QStringList values;
            do
                values.append(insertedValue(assignedValue(parseExpression(), table, insertedColumn(columns, values.size())),
                                            table, columns, values.size()));
            while (acceptSymbol(u","));
            // rows of different lengths are refused as such, whatever the column list
            if (!rows.isEmpty() && values.size() != valuesGiven)
                throw TsqlSyntaxError(10709, QStringLiteral("The number of columns for each row in a table value constructor "
                                                            "must be the same."));
            checkValueCount(columns, values.size(), false);
            valuesGiven = values.size();
            rows.append(u'(' + values.join(u", ") + u')');
            expectSymbol(u")");
        } while (acceptSymbol(u","));
        return insert + u"VALUES " + rows.join(u", ");
    }
    if (!peek().isWord(u"SELECT") && !peek().isSymbol(u"("))
        syntaxError(peek());
    ResultColumns selected;
    const QString rows = parseSelectStatement(&selected).sql;
    if (!selected.starred) {
        checkValueCount(columns, selected.count, true);
        valuesGiven = selected.count;
    }
    const qsizetype count = columns.isEmpty() ? (selected.starred ? 0 : selected.count) : columns.size();
    if (count == 0)
        return insert + rows;
    // the selected values are checked as written ones: through a CTE naming them
    QStringList names;
    QStringList values;
    for (qsizetype i = 0; i < count; ++i) {
        names.append(u"_c" + QString::number(i));
        values.append(insertedValue(assignedToColumn(names.constLast(), table, insertedColumn(columns, i)), table, columns, i));
    }
    return u"WITH _sel(" + names.join(u", ") + u") AS (" + rows + u") " + insert + u"SELECT " + values.join(u", ")
        + u" FROM _sel";
}

// UPDATE target SET col = expr, ... [FROM ...] [WHERE ...]. A FROM that names the
// target (by alias, or the one instance of its table) updates those rows only.
QString Parser::parseUpdate()
{
    if (peek().isWord(u"TOP"))
        syntaxError(peek());
    const QStringList targetParts = takeMultipartName();
    skipTableHints();
    expectWord(u"SET");
    std::optional<FromAhead> ahead = readFromAhead();
    const QList<TableRef> outerScope =
        std::exchange(m_scope, statementScope(targetParts, ahead ? &ahead->clause : nullptr));
    QStringList columnNames;
    QList<Expr> valueExprs;
    do {
        if (peek().type == Type::Variable)
            undeclaredVariable(peek());
        columnNames.append(takeMultipartName().constLast());
        expectSymbol(u"=");
        valueExprs.append(parseExpression());
    } while (acceptSymbol(u","));
    const std::optional<FromClause> from = takeFrom(ahead);
    const QString where = acceptWord(u"WHERE") ? parseExpression().sql : QString();
    m_scope = outerScope;

    const QString target = tableName(targetParts);
    const TableRef* instance = from ? targetInstance(targetParts, *from) : nullptr;
    const QString targetTable = instance ? instance->name : targetParts.constLast();
    QStringList columns;
    QStringList values;
    for (qsizetype i = 0; i < columnNames.size(); ++i) {
        if (isIdentityColumn(targetTable, columnNames.at(i)))
            throw TsqlSyntaxError(8102, QStringLiteral("Cannot update identity column '%1'.").arg(columnNames.at(i)));
        columns.append(sqliteIdentifier(columnNames.at(i)));
        values.append(assignedValue(valueExprs.at(i), targetTable, sqliteString(columnNames.at(i))));
    }
    if (!instance) {
        QStringList assignments;
        for (qsizetype i = 0; i < columns.size(); ++i)
            assignments.append(columns.at(i) + u" = " + values.at(i));
        QString text = u"UPDATE " + target + u" SET " + assignments.join(u", ");
        if (from)
            text += u" FROM " + from->sql;
        if (!where.isEmpty())
            text += u" WHERE " + where;
        return text;
    }
    QStringList assignments;
    QStringList selected{rowidOf(*instance) + u" AS _rid"};
    for (qsizetype i = 0; i < columns.size(); ++i) {
        assignments.append(columns.at(i) + u" = _src._v" + QString::number(i));
        selected.append(values.at(i) + u" AS _v" + QString::number(i));
    }
    QString source = u"SELECT " + selected.join(u", ") + u" FROM " + from->sql;
    if (!where.isEmpty())
        source += u" WHERE " + where;
    return u"UPDATE " + instance->sql + u" AS _tgt SET " + assignments.join(u", ") + u" FROM (" + source
        + u") AS _src WHERE _tgt.rowid = _src._rid";
}

// The tables whose columns an UPDATE or DELETE names: those of its FROM clause, and
// the target when it is a table of its own.
QList<TableRef> Parser::statementScope(const QStringList& targetParts, const FromClause* from) const
{
    QList<TableRef> tables = from ? from->tables : QList<TableRef>();
    if (!from || !targetInstance(targetParts, *from))
        tables.append({tableName(targetParts), targetParts.constLast(), {}, {}});
    return tables;
}

QString Parser::rowidOf(const TableRef& table)
{
    return (table.alias.isEmpty() ? table.sql : sqliteIdentifier(table.alias)) + u".rowid";
}

// The instance of the FROM clause that an UPDATE or DELETE target names, or null when
// the target is a table of its own (joined to the FROM clause as SQL Server does).
const TableRef* Parser::targetInstance(const QStringList& targetParts, const FromClause& from) const
{
    const QString& name = targetParts.constLast();
    if (targetParts.size() == 1) {
        for (const TableRef& table : from.tables) {
            if (table.alias.compare(name, Qt::CaseInsensitive) == 0)
                return &table;
        }
    }
    const TableRef* found = nullptr;
    for (const TableRef& table : from.tables) {
        if (table.name.compare(name, Qt::CaseInsensitive) != 0)
            continue;
        if (found)
            throw TsqlSyntaxError(8154, QStringLiteral("The table '%1' is ambiguous.").arg(targetParts.constLast()));
        found = &table;
    }
    return found;
}

// DELETE [FROM] target [FROM ...] [WHERE ...]
QString Parser::parseDelete()
{
    if (peek().isWord(u"TOP"))
        syntaxError(peek());
    acceptWord(u"FROM");
    const QStringList targetParts = takeMultipartName();
    skipTableHints();
    std::optional<FromClause> from;
    if (acceptWord(u"FROM"))
        from = parseFrom();
    const QList<TableRef> outerScope = std::exchange(m_scope, statementScope(targetParts, from ? &*from : nullptr));
    const QString where = acceptWord(u"WHERE") ? parseExpression().sql : QString();
    m_scope = outerScope;
    const QString target = tableName(targetParts);
    if (!from)
        return u"DELETE FROM " + target + (where.isEmpty() ? QString() : u" WHERE " + where);
    QString source = u" FROM " + from->sql + (where.isEmpty() ? QString() : u" WHERE " + where);
    if (const TableRef* instance = targetInstance(targetParts, *from))
        return u"DELETE FROM " + instance->sql + u" WHERE rowid IN (SELECT " + rowidOf(*instance) + source + u')';
    return u"DELETE FROM " + target + u" WHERE EXISTS (SELECT 1" + source + u')';
}

} // namespace data::sqlite::tsql::parsing
