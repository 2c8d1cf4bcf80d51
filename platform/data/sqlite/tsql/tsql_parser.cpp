// The parser's batches: statements, IF ... ELSE and BEGIN ... END, transactions, EXEC
// and settings, and the names of tables.

#include "platform/data/sqlite/tsql/tsql_parsing.h"

#include <sqlite3.h>

namespace data::sqlite::tsql {

namespace parsing {

TranslatedBatch Parser::run()
{
    TranslatedBatch batch;
    bool first = true;
    while (!atEnd()) {
        if (acceptSymbol(u";"))
            continue;
        parseStatementInto(batch, first);
        first = false;
    }
    return batch;
}

// At the end of the text the server names the last token.
void Parser::syntaxError(const Token& token) const
{
    const Token& shown = token.type == Type::End && m_tokens.size() > 1 ? m_tokens.at(m_tokens.size() - 2) : token;
    if (shown.isWord() && isReservedKeyword(shown.upper))
        throw TsqlSyntaxError(156, QStringLiteral("Incorrect syntax near the keyword '%1'.").arg(shown.text));
    QString text = shown.text;
    if (shown.type == Type::String)
        text = u'\'' + text + u'\'';
    else if (shown.type == Type::Parameter)
        text = u':' + text;
    throw TsqlSyntaxError(170, QStringLiteral("Line %1: Incorrect syntax near '%2'.").arg(shown.line).arg(text));
}

QString Parser::takeName()
{
    if (!atName())
        syntaxError(peek());
    return take().text;
}

// a.b.c, a..c: the parts, an omitted one empty.
QStringList Parser::takeMultipartName()
{
    QStringList parts{takeName()};
    while (peek().isSymbol(u".") && (atName(1) || peek(1).isSymbol(u"."))) {
        ++m_pos;
        parts.append(peek().isSymbol(u".") ? QString() : takeName());
    }
    return parts;
}

// A statement, an IF with its branches or a BEGIN ... END block.
void Parser::parseStatementInto(TranslatedBatch& batch, bool firstInBatch)
{
    const DepthGuard guard(m_depth);
    if (acceptWord(u"IF"))
        return parseIf(batch);
    if (peek().isWord(u"BEGIN") && !peek(1).isWord(u"TRAN") && !peek(1).isWord(u"TRANSACTION")) {
        ++m_pos;
        while (!acceptWord(u"END")) {
            if (atEnd())
                syntaxError(peek());
            if (!acceptSymbol(u";"))
                parseStatementInto(batch, false);
        }
        return;
    }
    if (auto statement = parseStatement(firstInBatch))
        batch.append(std::move(*statement));
}

// IF condition statement [ELSE statement]: the test jumps past the first branch
// when the condition is not true, and the end of that branch past the second.
// The conditions the program writes to drop or create a temporary table stay one
// statement each.
void Parser::parseIf(TranslatedBatch& batch)
{
    const qsizetype start = m_pos;
    try {
        batch.append(sql(parseIfObjectId()));
        return;
    } catch (const TsqlSyntaxError&) {
        m_pos = start;
    }
    TranslatedStatement test;
    test.kind = TranslatedStatement::Kind::If;
    test.sql = parseExpression().sql;
    const qsizetype testAt = batch.size();
    batch.append(test);
    parseBranch(batch);
    if (!acceptWord(u"ELSE")) {
        batch[testAt].jump = batch.size();
        return;
    }
    TranslatedStatement jump;
    jump.kind = TranslatedStatement::Kind::Jump;
    const qsizetype jumpAt = batch.size();
    batch.append(jump);
    batch[testAt].jump = batch.size();
    parseBranch(batch);
    batch[jumpAt].jump = batch.size();
}

void Parser::parseBranch(TranslatedBatch& batch)
{
    if (atEnd() || peek().isSymbol(u";") || peek().isWord(u"ELSE") || peek().isWord(u"END"))
        syntaxError(peek());
    parseStatementInto(batch, false);
}

std::optional<TranslatedStatement> Parser::parseStatement(bool firstInBatch)
{
    const Token& first = peek();
    if (first.isWord(u"SELECT"))
        return parseSelectStatement();
    if (acceptWord(u"INSERT"))
        return parseInsert();
    if (acceptWord(u"UPDATE"))
        return sql(parseUpdate());
    if (acceptWord(u"DELETE"))
        return sql(parseDelete());
    if (acceptWord(u"EXEC") || acceptWord(u"EXECUTE"))
        return parseExec();
    if (acceptWord(u"USE")) {
        TranslatedStatement statement;
        statement.kind = TranslatedStatement::Kind::Use;
        statement.name = takeName();
        return statement;
    }
    if (acceptWord(u"SET"))
        return parseSetOption();
    if (acceptWord(u"CREATE"))
        return sql(parseCreateTable(false));
    if (acceptWord(u"DROP"))
        return sql(parseDropTable(false));
    if (acceptWord(u"BEGIN"))
        return parseTransaction(u"BEGIN"_qs);
    if (acceptWord(u"COMMIT"))
        return parseTransaction(u"COMMIT"_qs);
    if (acceptWord(u"ROLLBACK"))
        return parseTransaction(u"ROLLBACK"_qs);
    if (acceptWord(u"SAVE"))
        return parseTransaction(u"SAVE"_qs);
    if (acceptWord(u"TRUNCATE")) {
        expectWord(u"TABLE");
        return sql(truncateTable(takeMultipartName()));
    }
    if (firstInBatch && atName())
        return parseExec();
    syntaxError(first);
}

// BEGIN TRAN[SACTION] [name], COMMIT [TRAN[SACTION] [name] | WORK],
// ROLLBACK [TRAN[SACTION] [name] | WORK], SAVE TRAN[SACTION] name.
TranslatedStatement Parser::parseTransaction(const QString& verb)
{
    const bool keyword = acceptWord(u"TRAN") || acceptWord(u"TRANSACTION");
    const bool needsKeyword = verb == u"BEGIN" || verb == u"SAVE";
    if (needsKeyword && !keyword)
        syntaxError(peek());
    TranslatedStatement statement;
    statement.kind = TranslatedStatement::Kind::Transaction;
    statement.name = verb;
    if (!keyword)
        acceptWord(u"WORK");
    else if (atName())
        statement.value = take().text;
    else if (peek().type == Type::Variable)
        undeclaredVariable(peek());
    if (verb == u"SAVE" && statement.value.isEmpty())
        syntaxError(peek());
    return statement;
}

TranslatedStatement Parser::parseExec()
{
    TranslatedStatement statement;
    statement.kind = TranslatedStatement::Kind::Exec;
    if (peek().type == Type::Variable)
        syntaxError(peek());
    statement.name = takeMultipartName().constLast();
    if (peek().isSymbol(u";") && peek(1).type == Type::Number)
        m_pos += 2;
    if (atStatementEnd())
        return statement;
    do {
        ExecArgument argument;
        if (peek().type == Type::Variable && peek(1).isSymbol(u"=")) {
            argument.name = take().text.mid(1);
            ++m_pos;
        }
        argument.expression = execValue();
        acceptWord(u"OUTPUT") || acceptWord(u"OUT");
        statement.arguments.append(argument);
    } while (acceptSymbol(u","));
    return statement;
}

bool Parser::atStatementEnd() const
{
    const Token& token = peek();
    return token.type == Type::End || token.isSymbol(u";") || (token.isWord() && isReservedKeyword(token.upper));
}

QString Parser::execValue()
{
    QString sign;
    if (peek().isSymbol(u"-") || peek().isSymbol(u"+"))
        sign = take().text;
    const Token& token = take();
    if (token.type == Type::Number)
        return sign + token.text;
    if (sign.isEmpty()) {
        if (token.type == Type::String)
            return stringLiteral(token.text).sql;
        if (token.type == Type::Parameter)
            return u':' + token.text;
        if (token.isWord(u"NULL") || token.isWord(u"DEFAULT"))
            return token.upper;
        if (token.isWord() && !isReservedKeyword(token.upper))
            return sqliteString(token.text); // an unquoted word passed as a string
        if (token.type == Type::Variable)
            undeclaredVariable(token);
    }
    syntaxError(token);
}

void Parser::undeclaredVariable(const Token& token)
{
    throw TsqlSyntaxError(137, QStringLiteral("Must declare the scalar variable \"%1\".").arg(token.text));
}

std::optional<TranslatedStatement> Parser::parseSetOption()
{
    if (peek().type == Type::Variable)
        undeclaredVariable(peek());
    const Token& option = take();
    if (!option.isWord())
        syntaxError(option);
    const Token& value = take();
    const bool plainValue = value.type == Type::Word || value.type == Type::Number || value.type == Type::String
        || value.type == Type::QuotedIdentifier;
    if (!plainValue)
        syntaxError(value);
    // Settings the session records; those whose default (ON) is how the translations
    // behave anyway; anything else would change the meaning of later statements.
    static const QSet<QString> recorded = {u"DATEFORMAT"_qs, u"LANGUAGE"_qs, u"DATEFIRST"_qs};
    static const QSet<QString> standing = {u"ANSI_NULLS"_qs, u"ANSI_PADDING"_qs, u"ANSI_WARNINGS"_qs,
                                           u"ARITHABORT"_qs, u"CONCAT_NULL_YIELDS_NULL"_qs, u"QUOTED_IDENTIFIER"_qs};
    if (option.upper == u"NOCOUNT" || (standing.contains(option.upper) && value.isWord(u"ON")))
        return std::nullopt;
    if (!recorded.contains(option.upper))
        syntaxError(option);
    TranslatedStatement statement;
    statement.kind = TranslatedStatement::Kind::SetOption;
    statement.name = option.upper;
    statement.value = value.text;
    return statement;
}

void Parser::skipTableHints()
{
    if (peek().isWord(u"WITH") && peek(1).isSymbol(u"("))
        ++m_pos;
    else if (!peek().isSymbol(u"("))
        return;
    expectSymbol(u"(");
    do
        takeName();
    while (acceptSymbol(u","));
    expectSymbol(u")");
}

// The schema SQLite keeps a table in: temp for #names, the database's for another
// database's tables, else main.
QString Parser::schemaOf(const QStringList& parts)
{
    if (parts.constLast().startsWith(u'#'))
        return u"temp"_qs;
    const QString database = otherDatabase(parts);
    return database.isEmpty() ? u"main"_qs : database;
}

// The database a [db.][owner.]name names, unless it is the work database, master or
// tempdb (whose objects go by their bare names).
QString Parser::otherDatabase(const QStringList& parts)
{
    const QString database = parts.size() >= 3 ? parts.at(parts.size() - 3) : QString();
    const QString upper = database.toUpper();
    return upper == u"MASTER" || upper == u"TEMPDB" ? QString() : database;
}

// [db.][owner.]name: owner dropped, #temp names kept (they live in the temp schema),
// master's and tempdb's objects by their bare name, other databases by schema.
QString Parser::tableName(const QStringList& parts)
{
    const QString& name = parts.constLast();
    const QString database = otherDatabase(parts);
    if (database.isEmpty() || name.startsWith(u'#'))
        return sqliteIdentifier(name);
    return sqliteIdentifier(database) + u'.' + sqliteIdentifier(name);
}

} // namespace parsing

QString sqliteIdentifier(const QString& name)
{
    if (name.isEmpty() || name.contains(QChar(0)))
        throw TsqlSyntaxError(1038, QStringLiteral("An object or column name is missing or empty."));
    bool plain = !name.isEmpty() && !name.at(0).isDigit();
    for (QChar c : name) {
        if (!plain)
            break;
        plain = c.unicode() < 128 && (c.isLetterOrNumber() || c == u'_');
    }
    if (plain) {
        const QByteArray latin = name.toLatin1();
        plain = sqlite3_keyword_check(latin.constData(), int(latin.size())) == 0 && !isReservedKeyword(name.toUpper());
    }
    if (plain)
        return name;
    QString escaped = name;
    escaped.replace(u'"', u"\"\""_qs);
    return u'"' + escaped + u'"';
}

QString sqliteString(const QString& value)
{
    QString escaped = value;
    escaped.replace(u'\'', u"''"_qs);
    // SQL text ends at a NUL character: one inside a string is spelled char(0).
    if (escaped.contains(QChar(0)))
        return u"('" + escaped.replace(QChar(0), u"' || char(0) || '"_qs) + u"')";
    return u'\'' + escaped + u'\'';
}

TranslatedBatch translateBatch(const QString& text, const TypeLookup* types, QList<TypeAnswer>& answers)
{
    return parsing::Parser(text, types, answers).run();
}

} // namespace data::sqlite::tsql
