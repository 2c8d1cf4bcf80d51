#include "platform/data/sqlite/tsql/tsql_translator.h"

#include "platform/data/sqlite/tsql/tsql_lexer.h"

namespace data::sqlite {

using namespace tsql;

namespace {

bool needsQuoting(const QString& name)
{
    if (name.isEmpty() || isReservedKeyword(name.toUpper()))
        return true;
    for (QChar c : name) {
        if (!(c.isLetterOrNumber() && c.unicode() < 128) && c != u'_')
            return true;
    }
    return name.at(0).isDigit();
}

QString quoteIdentifier(const QString& name)
{
    if (!needsQuoting(name))
        return name;
    QString escaped = name;
    escaped.replace(u'"', u"\"\""_qs);
    return u'"' + escaped + u'"';
}

QString quoteString(const QString& value)
{
    QString escaped = value;
    escaped.replace(u'\'', u"''"_qs);
    return u'\'' + escaped + u'\'';
}

class Parser {
public:
    explicit Parser(const QString& text) : m_tokens(tokenize(text)) {}

    TranslatedBatch run()
    {
        TranslatedBatch batch;
        while (!atEnd()) {
            if (peek().isSymbol(u";")) {
                ++m_pos;
                continue;
            }
            if (auto statement = parseStatement())
                batch.append(std::move(*statement));
        }
        return batch;
    }

private:
    const Token& peek(int ahead = 0) const
    {
        const qsizetype i = std::min<qsizetype>(m_pos + ahead, m_tokens.size() - 1);
        return m_tokens.at(i);
    }
    bool atEnd() const { return peek().type == Token::Type::End; }
    const Token& take() { return m_tokens.at(m_pos < m_tokens.size() - 1 ? m_pos++ : m_pos); }

    [[noreturn]] void syntaxError(const Token& token) const
    {
        if (token.isWord() && isReservedKeyword(token.upper))
            throw TsqlSyntaxError(156, QStringLiteral("Incorrect syntax near the keyword '%1'.").arg(token.text));
        const Token& shown = token.type == Token::Type::End && m_pos > 0 ? m_tokens.at(m_pos - 1) : token;
        throw TsqlSyntaxError(170, QStringLiteral("Line %1: Incorrect syntax near '%2'.").arg(shown.line).arg(shown.text));
    }

    QString takeName()
    {
        const Token& token = take();
        if (token.type == Token::Type::QuotedIdentifier || (token.isWord() && !isReservedKeyword(token.upper)))
            return token.text;
        syntaxError(token);
    }

    // [db.][owner.]name: returns the last part.
    QString takeObjectName()
    {
        QString name = takeName();
        while (peek().isSymbol(u".")) {
            ++m_pos;
            if (peek().isSymbol(u"."))
                continue;
            name = takeName();
        }
        return name;
    }

    std::optional<TranslatedStatement> parseStatement()
    {
        const Token& first = peek();
        if (first.isWord(u"EXEC") || first.isWord(u"EXECUTE")) {
            ++m_pos;
            return parseExec();
        }
        if (first.isWord(u"USE")) {
            ++m_pos;
            TranslatedStatement statement;
            statement.kind = TranslatedStatement::Kind::Use;
            statement.name = takeName();
            return statement;
        }
        if (first.isWord(u"SET") && peek(1).isWord())
            return parseSetOption();
        return passThrough();
    }

    TranslatedStatement parseExec()
    {
        TranslatedStatement statement;
        statement.kind = TranslatedStatement::Kind::Exec;
        statement.name = takeObjectName();
        if (peek().isSymbol(u";") && peek(1).type == Token::Type::Number)
            m_pos += 2;
        while (!atEnd() && !startsStatement(peek()) && !peek().isSymbol(u";")) {
            ExecArgument argument;
            if (peek().type == Token::Type::Variable && peek(1).isSymbol(u"=")) {
                argument.name = take().text.mid(1);
                ++m_pos;
            }
            argument.expression = execValue();
            statement.arguments.append(argument);
            if (!peek().isSymbol(u","))
                break;
            ++m_pos;
        }
        return statement;
    }

    QString execValue()
    {
        QString sign;
        if (peek().isSymbol(u"-") || peek().isSymbol(u"+"))
            sign = take().text;
        const Token& token = take();
        switch (token.type) {
        case Token::Type::Number:
            return sign + token.text;
        case Token::Type::String:
            if (sign.isEmpty())
                return quoteString(token.text);
            break;
        case Token::Type::Parameter:
            if (sign.isEmpty())
                return u':' + token.text;
            break;
        case Token::Type::Word:
            if (sign.isEmpty() && (token.upper == u"NULL" || token.upper == u"DEFAULT"))
                return token.upper;
            break;
        default:
            break;
        }
        syntaxError(token);
    }

    std::optional<TranslatedStatement> parseSetOption()
    {
        ++m_pos;
        const Token& option = take();
        if (!option.isWord())
            syntaxError(option);
        const Token& value = take();
        if (value.type != Token::Type::Word && value.type != Token::Type::Number && value.type != Token::Type::String
            && value.type != Token::Type::QuotedIdentifier)
            syntaxError(value);
        if (option.upper == u"NOCOUNT")
            return std::nullopt;
        TranslatedStatement statement;
        statement.kind = TranslatedStatement::Kind::SetOption;
        statement.name = option.upper;
        statement.value = value.text;
        return statement;
    }

    static bool startsStatement(const Token& token)
    {
        static const QStringView starts[] = {u"SELECT", u"INSERT", u"UPDATE", u"DELETE", u"EXEC", u"EXECUTE",
                                             u"USE", u"SET", u"CREATE", u"DROP", u"IF", u"TRUNCATE"};
        if (!token.isWord())
            return false;
        for (QStringView s : starts) {
            if (token.upper == s)
                return true;
        }
        return false;
    }

    // First version: copies the tokens of a statement, renaming what SQLite spells
    // differently; the statement ends at a keyword that starts the next one.
    TranslatedStatement passThrough()
    {
        const QString head = peek().upper;
        QStringList parts;
        int depth = 0;
        bool setSeen = false;
        bool selectSeen = head == u"SELECT";
        QString previous;
        parts.append(take().text);
        while (!atEnd()) {
            const Token& token = peek();
            if (depth == 0 && token.isSymbol(u";"))
                break;
            if (depth == 0 && startsStatement(token)) {
                const bool continues = (token.upper == u"SELECT" && (previous == u"UNION" || previous == u"ALL"
                                                                     || previous == u"EXCEPT" || previous == u"INTERSECT"
                                                                     || (head == u"INSERT" && !selectSeen)))
                    || (token.upper == u"SET" && head == u"UPDATE" && !setSeen);
                if (!continues)
                    break;
                setSeen = setSeen || token.upper == u"SET";
                selectSeen = selectSeen || token.upper == u"SELECT";
            }
            if (token.isSymbol(u"("))
                ++depth;
            if (token.isSymbol(u")"))
                --depth;
            previous = token.upper;
            parts.append(emitToken());
        }
        TranslatedStatement statement;
        statement.sql = parts.join(u' ');
        return statement;
    }

    QString emitToken()
    {
        const Token& token = take();
        switch (token.type) {
        case Token::Type::Word:
            if (token.upper == u"DBO" && peek().isSymbol(u".")) {
                ++m_pos;
                return emitToken();
            }
            if (isReservedKeyword(token.upper))
                return token.text;
            return quoteIdentifier(token.text);
        case Token::Type::QuotedIdentifier:
            return quoteIdentifier(token.text);
        case Token::Type::String:
            return quoteString(token.text);
        case Token::Type::Parameter:
            return u':' + token.text;
        case Token::Type::Variable:
            if (token.text.toUpper() == u"@@IDENTITY")
                return u"last_insert_rowid()"_qs;
            throw TsqlSyntaxError(137, QStringLiteral("Must declare the scalar variable \"%1\".").arg(token.text));
        default:
            return token.text;
        }
    }

    QList<Token> m_tokens;
    qsizetype m_pos = 0;
};

} // namespace

const TranslatedBatch& TsqlTranslator::translate(const QString& tsql)
{
    auto found = m_cache.constFind(tsql);
    if (found != m_cache.constEnd())
        return *found;
    return *m_cache.insert(tsql, Parser(tsql).run());
}

void registerTsqlRuntime(sqlite3*)
{
}

} // namespace data::sqlite
