// The parser's queries: SELECT with its select list, FROM clause and set operators.

#include "platform/embedded/tsql/tsql_parsing.h"

namespace data::sqlite::tsql::parsing {

// A whole SELECT statement: query with ORDER BY, SELECT ... INTO #X made a CREATE.
// `columns` gets what is known of its result columns.
TranslatedStatement Parser::parseSelectStatement(ResultColumns* columns)
{
    QString into;
    ResultColumns result;
    const QString query = parseQuery(&into, &result);
    if (!into.isEmpty()) {
        TranslatedStatement statement = sql(u"CREATE TEMP TABLE " + into + u" AS " + query);
        statement.intoTable = into;
        statement.intoQuery = query;
        statement.intoTypes = result.expressionTypes;
        return statement;
    }
    TranslatedStatement statement = sql(query);
    statement.computedColumns = {result.dateTimeColumns, result.floatColumns};
    if (columns)
        *columns = std::move(result);
    return statement;
}

// `columns` gets what is known of the result columns of the first SELECT.
QString Parser::parseQuery(QString* into, ResultColumns* columns)
{
    const DepthGuard guard(m_depth);
    QList<QueryTerm> terms{parseQueryTerm(into, columns)};
    QStringList operators;
    while (true) {
        if (acceptWord(u"UNION"))
            operators.append(acceptWord(u"ALL") ? u"UNION ALL"_qs : u"UNION"_qs);
        else if (acceptWord(u"EXCEPT"))
            operators.append(u"EXCEPT"_qs);
        else if (acceptWord(u"INTERSECT"))
            operators.append(u"INTERSECT"_qs);
        else
            break;
        terms.append(parseQueryTerm(nullptr, nullptr));
    }
    if (terms.size() > 1)
        giveUnionOneType(terms, columns);
    QString orderBy;
    if (acceptWord(u"ORDER")) {
        // a single SELECT's ORDER BY names the columns of its tables
        const QList<TableRef> outerScope = std::exchange(m_scope, terms.size() == 1 ? terms.constFirst().tables : QList<TableRef>());
        const QueryTerm& first = terms.constFirst();
        orderBy = parseOrderBy(terms.size() == 1 && first.distinct ? &first.columns : nullptr);
        m_scope = outerScope;
    }
    if (terms.size() == 1) {
        const QueryTerm& term = terms.constFirst();
        QString text = term.sql + orderBy;
        if (!term.limit.isEmpty())
            text += u" LIMIT " + term.limit;
        return text;
    }
    QString text;
    for (qsizetype i = 0; i < terms.size(); ++i) {
        const QueryTerm& term = terms.at(i);
        if (i > 0)
            text += u' ' + operators.at(i - 1) + u' ';
        if (term.needsWrapping || !term.limit.isEmpty())
            text += u"SELECT * FROM (" + term.sql + (term.limit.isEmpty() ? QString() : u" LIMIT " + term.limit) + u')';
        else
            text += term.sql;
    }
    return text + orderBy;
}

// A column of a UNION (EXCEPT, INTERSECT) has one type over its members, the one of
// highest precedence, to which each member's value is converted (as CASE's branches).
void Parser::giveUnionOneType(QList<QueryTerm>& terms, ResultColumns* columns)
{
    const qsizetype count = terms.constFirst().columns.items.size();
    for (const QueryTerm& term : terms) {
        if (term.listStart < 0 || term.columns.starred || term.columns.items.size() != count)
            return;
    }
    QList<bool> retyped(terms.size(), false);
    for (qsizetype c = 0; c < count; ++c) {
        QList<Expr> branches;
        for (const QueryTerm& term : terms)
            branches.append(term.columns.items.at(c).expression);
        QString highest;
        const QStringList typed = ofOneType(branches, highest);
        bool converted = false;
        for (qsizetype t = 0; t < terms.size(); ++t) {
            if (typed.at(t) == branches.at(t).sql)
                continue;
            terms[t].columns.items[c].expression.sql = typed.at(t);
            retyped[t] = converted = true;
        }
        if (columns && converted && !highest.isEmpty()) {
            const QString& name = terms.constFirst().columns.items.at(c).name;
            columns->expressionTypes.insert(name, highest);
            if (isFloatType(highest))
                columns->floatColumns.append(name);
        }
    }
    for (qsizetype t = 0; t < terms.size(); ++t) {
        if (!retyped.at(t))
            continue;
        QueryTerm& term = terms[t];
        QStringList items;
        for (const SelectItem& item : term.columns.items)
            items.append(item.expression.sql + item.alias);
        term.sql = term.sql.left(term.listStart) + items.join(u", ") + term.sql.mid(term.listEnd);
    }
}

// Whether an ORDER BY item names an item of the select list: by its position, its
// name, or as the same expression.
bool Parser::inSelectList(const Expr& e, const ResultColumns& columns)
{
    if (e.kind == ExprKind::Number || columns.starred)
        return true;
    return std::any_of(columns.items.begin(), columns.items.end(), [&](const SelectItem& item) {
        return (e.kind == ExprKind::Column && item.name.compare(e.column, Qt::CaseInsensitive) == 0)
            || item.expression.sql == e.sql;
    });
}

// `distinct`: the select list of a SELECT DISTINCT, outside which no item may order it.
QString Parser::parseOrderBy(const ResultColumns* distinct)
{
    expectWord(u"BY");
    QStringList items;
    do {
        const Expr e = parseExpression();
        if (distinct && !inSelectList(e, *distinct))
            throw TsqlSyntaxError(145, QStringLiteral("ORDER BY items must appear in the select list if SELECT DISTINCT is specified."));
        // uniqueidentifiers by SQL Server's order of their bytes, the rest by the collation
        QString item = baseType(staticType(e)) == u"uniqueidentifier" ? QString(u"tsql_guid_order(" + e.sql + u')')
                                                                       : QString(wrap(e, PrecPrimary) + collate);
        if (acceptWord(u"DESC"))
            item += u" DESC";
        else
            acceptWord(u"ASC");
        items.append(item);
    } while (acceptSymbol(u","));
    return u" ORDER BY " + items.join(u", ");
}

QueryTerm Parser::parseQueryTerm(QString* into, ResultColumns* columns)
{
    QueryTerm term;
    if (acceptSymbol(u"(")) {
        term.sql = parseQuery();
        term.needsWrapping = true;
        expectSymbol(u")");
        return term;
    }
    expectWord(u"SELECT");
    const QList<TableRef> outerScope = std::exchange(m_scope, {});
    QString text = u"SELECT "_qs;
    term.distinct = acceptWord(u"DISTINCT");
    if (term.distinct)
        text += u"DISTINCT "_qs;
    else
        acceptWord(u"ALL");
    if (acceptWord(u"TOP")) {
        term.limit = acceptSymbol(u"(") ? parseParenthesisedRest() : topCount();
        if (peek().isWord(u"PERCENT") || (peek().isWord(u"WITH") && peek(1).isWord(u"TIES")))
            syntaxError(peek());
    }
    // The select list names the columns of the FROM clause that follows it: that
    // clause is read first, so that the list's columns are known by their tables.
    std::optional<FromAhead> ahead = readFromAhead();
    if (ahead)
        m_scope = ahead->clause.tables;
    term.listStart = text.size();
    const int outerAggregates = std::exchange(m_aggregates, 0);
    text += selectList(&term.columns);
    const bool aggregated = m_aggregates > 0;
    m_aggregates = outerAggregates;
    term.listEnd = text.size();
    if (columns)
        *columns = term.columns;
    if (acceptWord(u"INTO")) {
        if (!into)
            syntaxError(peek(-1));
        const QStringList parts = takeMultipartName();
        if (!parts.constLast().startsWith(u'#'))
            syntaxError(peek(-1));
        *into = tableName(parts);
        m_selectedIntoTables.insert(parts.constLast().toLower());
    }
    if (std::optional<FromClause> from = takeFrom(ahead)) {
        text += u" FROM " + from->sql;
        m_scope = std::move(from->tables);
    }
    if (acceptWord(u"WHERE"))
        text += u" WHERE " + parseExpression().sql;
    QList<Expr> groups;
    if (acceptWord(u"GROUP")) {
        expectWord(u"BY");
        QStringList items;
        do {
            const Expr e = parseExpression();
            groups.append(e);
            items.append(e.kind == ExprKind::Column || e.kind == ExprKind::Number ? e.sql : wrap(e, PrecPrimary) + collate);
        } while (acceptSymbol(u","));
        text += u" GROUP BY " + items.join(u", ");
    }
    refuseUngroupedColumns(term.columns, groups, aggregated);
    if (acceptWord(u"HAVING"))
        text += u" HAVING " + parseExpression().sql;
    term.tables = std::exchange(m_scope, outerScope);
    term.sql = text;
    return term;
}

// A query that groups its rows (GROUP BY, or an aggregate in its select list) selects
// no column of its tables as it is that it does not group by (8120). A column whose
// table is not known (of a derived table, or of an outer query) is left to the server.
void Parser::refuseUngroupedColumns(const ResultColumns& columns, const QList<Expr>& groups, bool aggregated)
{
    if (groups.isEmpty() && !aggregated)
        return;
    for (const SelectItem& item : columns.items) {
        const Expr& e = item.expression;
        if (e.kind != ExprKind::Column || e.table.isEmpty())
            continue;
        const bool grouped = std::any_of(groups.begin(), groups.end(), [&](const Expr& group) {
            return group.sql == e.sql
                || (group.kind == ExprKind::Column && group.column.compare(e.column, Qt::CaseInsensitive) == 0
                    && (group.table.isEmpty() || e.table.isEmpty() || group.table.compare(e.table, Qt::CaseInsensitive) == 0));
        });
        if (!grouped)
            throw TsqlSyntaxError(8120, QStringLiteral("Column '%1.%2' is invalid in the select list because it is not contained "
                                                       "in either an aggregate function or the GROUP BY clause.")
                                            .arg(e.table, e.column));
    }
}

QString Parser::topCount()
{
    const Token& token = take();
    if (token.type == Type::Number || token.type == Type::Parameter)
        return token.type == Type::Parameter ? u':' + token.text : token.text;
    syntaxError(token);
}

// The rest of "( expression )" after its opening parenthesis.
QString Parser::parseParenthesisedRest()
{
    const Expr e = parseExpression();
    expectSymbol(u")");
    return u'(' + e.sql + u')';
}

QString Parser::selectList(ResultColumns* columns)
{
    QStringList items;
    ResultColumns result;
    do
        items.append(selectItem(result));
    while (acceptSymbol(u","));
    result.count = int(items.size());
    if (columns)
        *columns = std::move(result);
    return items.join(u", ");
}

// One item of a select list; the name of its result column goes to the date-time
// columns when it is a date-time expression (SQLite names an unnamed one by its text).
QString Parser::selectItem(ResultColumns& columns)
{
    if (acceptSymbol(u"*")) {
        columns.starred = true;
        return u"*"_qs;
    }
    // table.* (also written "p. *")
    if (atName() && peek(1).isSymbol(u".") && peek(2).isSymbol(u"*")) {
        const QString table = sqliteIdentifier(take().text);
        m_pos += 2;
        columns.starred = true;
        return table + u".*";
    }
    if (peek().type == Type::Variable && peek(1).isSymbol(u"="))
        undeclaredVariable(peek());
    const auto named = [&](const Expr& e, const QString& expressionText, const QString& alias, const QString& name) {
        Expr written = e;
        written.sql = expressionText;
        columns.items.append({written, alias, name});
        if (e.kind == ExprKind::DateTime) {
            columns.dateTimeColumns.append(name);
            columns.expressionTypes.insert(name, u"datetime"_qs);
        } else if (e.kind != ExprKind::Column && !e.sqlType.isEmpty()) {
            columns.expressionTypes.insert(name, e.sqlType);
            if (isFloatType(e.sqlType))
                columns.floatColumns.append(name);
        }
        else if (e.kind == ExprKind::Column && !e.table.isEmpty())
            columns.tableColumns.append({name, e.table, e.column});
        else if (e.kind == ExprKind::Column && !e.sqlType.isEmpty())
            columns.expressionTypes.insert(name, e.sqlType);
        else if (e.whole)
            columns.expressionTypes.insert(name, u"int"_qs);
        return expressionText + alias;
    };
    // Alias = expression
    const bool aliasFirst = (atName() || peek().type == Type::String) && peek(1).isSymbol(u"=");
    if (aliasFirst) {
        const QString alias = take().text;
        ++m_pos;
        const Expr e = parseExpression();
        return named(e, wrap(e, PrecOr), u" AS " + sqliteIdentifier(alias), alias);
    }
    const Expr e = parseExpression();
    if (acceptWord(u"AS") || atName() || peek().type == Type::String) {
        const Token& alias = take();
        if (alias.type != Type::String && !(alias.type == Type::QuotedIdentifier || (alias.isWord() && !isReservedKeyword(alias.upper))))
            syntaxError(alias);
        return named(e, e.sql, u" AS " + sqliteIdentifier(alias.text), alias.text);
    }
    return named(e, e.sql, QString(), e.kind == ExprKind::Column ? e.column : e.sql);
}

// The FROM clause of the statement or query read now, read before the list that
// precedes it (a select list, an UPDATE's assignments); the position stays where it
// is. Nothing when the list reaches its end without one.
std::optional<Parser::FromAhead> Parser::readFromAhead()
{
    static const QSet<QString> listEnds = {
        u"WHERE"_qs, u"GROUP"_qs, u"HAVING"_qs, u"ORDER"_qs, u"UNION"_qs, u"EXCEPT"_qs, u"INTERSECT"_qs,
        u"SELECT"_qs, u"INSERT"_qs, u"UPDATE"_qs, u"DELETE"_qs, u"IF"_qs, u"ELSE"_qs, u"END"_qs, u"EXEC"_qs,
        u"EXECUTE"_qs, u"SET"_qs, u"BEGIN"_qs, u"COMMIT"_qs, u"ROLLBACK"_qs, u"SAVE"_qs, u"CREATE"_qs,
        u"DROP"_qs, u"TRUNCATE"_qs, u"USE"_qs, u"OPTION"_qs};
    int parentheses = 0;
    int cases = 0;
    for (qsizetype at = m_pos; at < m_tokens.size(); ++at) {
        const Token& token = m_tokens.at(at);
        if (token.type == Type::End || (parentheses == 0 && token.isSymbol(u";")))
            return std::nullopt;
        if (token.isSymbol(u"("))
            ++parentheses;
        else if (token.isSymbol(u")") && --parentheses < 0)
            return std::nullopt;
        if (parentheses > 0 || !token.isWord())
            continue;
        if (token.upper == u"CASE")
            ++cases;
        else if (token.upper == u"END" && cases > 0)
            --cases;
        else if (token.upper == u"FROM" && cases == 0)
            return readFromAt(at);
        else if (cases == 0 && listEnds.contains(token.upper))
            return std::nullopt;
    }
    return std::nullopt;
}

Parser::FromAhead Parser::readFromAt(qsizetype fromKeyword)
{
    const qsizetype resume = m_pos;
    m_pos = fromKeyword + 1;
    FromAhead ahead{parseFrom(), fromKeyword, 0};
    ahead.end = m_pos;
    m_pos = resume;
    return ahead;
}

// FROM ...: the clause read ahead when there is one, else read now.
std::optional<FromClause> Parser::takeFrom(std::optional<FromAhead>& ahead)
{
    if (!acceptWord(u"FROM"))
        return std::nullopt;
    if (!ahead || ahead->keyword != m_pos - 1)
        return parseFrom();
    m_pos = ahead->end;
    return std::move(ahead->clause);
}

FromClause Parser::parseFrom()
{
    FromClause from;
    from.sql = tableSource(from);
    while (true) {
        if (acceptSymbol(u",")) {
            from.sql += u", " + tableSource(from);
            continue;
        }
        QString join;
        bool needsOn = true;
        if (acceptWord(u"INNER")) {
            join = u"INNER JOIN"_qs;
        } else if (acceptWord(u"LEFT")) {
            acceptWord(u"OUTER");
            join = u"LEFT JOIN"_qs;
        } else if (acceptWord(u"RIGHT")) {
            acceptWord(u"OUTER");
            join = u"RIGHT JOIN"_qs;
        } else if (acceptWord(u"FULL")) {
            acceptWord(u"OUTER");
            join = u"FULL JOIN"_qs;
        } else if (acceptWord(u"CROSS")) {
            join = u"CROSS JOIN"_qs;
            needsOn = false;
        } else if (peek().isWord(u"JOIN")) {
            join = u"JOIN"_qs;
        } else {
            return from;
        }
        expectWord(u"JOIN");
        from.sql += u' ' + join + u' ' + tableSource(from);
        if (needsOn) {
            expectWord(u"ON");
            from.sql += u" ON " + parseExpression().sql;
        }
    }
}

QString Parser::tableSource(FromClause& from)
{
    const DepthGuard guard(m_depth);
    TableRef table;
    if (acceptSymbol(u"(")) {
        if (peek().isWord(u"SELECT") || peek().isSymbol(u"(")) {
            table.sql = u'(' + parseQuery(nullptr, &table.derivedColumns) + u')';
            expectSymbol(u")");
        } else {
            FromClause inner = parseFrom();
            expectSymbol(u")");
            from.tables.append(inner.tables);
            return u'(' + inner.sql + u')';
        }
    } else {
        const QStringList parts = takeMultipartName();
        table.sql = tableName(parts);
        table.name = parts.constLast();
    }
    skipTableHints();
    if (acceptWord(u"AS") || atName())
        table.alias = takeName();
    skipTableHints();
    from.tables.append(table);
    return table.alias.isEmpty() ? table.sql : table.sql + u' ' + sqliteIdentifier(table.alias);
}

} // namespace data::sqlite::tsql::parsing
