/*
 * Splits a T-SQL text into tokens in a single pass, with `m_pos` as the only cursor. `run`
 * alternates between skipping blanks and comments and reading one token, and stops after appending
 * the `End` token, so every list ends with exactly one `End`. `next` picks the kind of token from
 * its first one or two characters and hands off to the quoted, number, identifier, variable,
 * parameter or symbol readers. Newlines are counted in blanks, comments and quoted texts alike, so
 * each token carries the line it starts on. Only Word tokens get an upper-case form, which
 * `isReservedKeyword` and `Token::isWord` compare against.
 */
#include "platform/embedded/tsql/tsql_lexer.h"

#include "platform/embedded/tsql/tsql_translator.h"

#include <QtCore/QSet>

#include <array>

namespace data::sqlite::tsql {

namespace {

// '#' may start a name (temporary tables), but '@' and '$' may only follow, so a leading '@' falls
// through to the variable branch of `next`.
bool isIdentifierStart(QChar c)
{
    return c.isLetter() || c == u'_' || c == u'#';
}

bool isIdentifierPart(QChar c)
{
    return c.isLetterOrNumber() || c == u'_' || c == u'#' || c == u'@' || c == u'$';
}

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// Texts of the one-character symbols, shared by their tokens rather than made for each.
const std::array<QString, 128>& asciiSymbols()
{
    static const std::array<QString, 128> symbols = [] {
        std::array<QString, 128> texts;
        for (char16_t c = 0; c < 128; ++c)
            texts[c] = QString(QChar(c));
        return texts;
    }();
    return symbols;
}

// The message quotes everything from just after the opening quote to the end of the text, since no
// closing quote was found.
[[noreturn]] void unclosedQuote(const QString& rest)
{
    throw TsqlSyntaxError(105, QStringLiteral("Unclosed quotation mark after the character string '%1'.").arg(rest));
}

class Lexer {
public:
    // `m_text` is held by reference, so the text must outlive the Lexer; `tokenize` keeps its
    // argument alive for the whole of `run`.
    explicit Lexer(const QString& text) : m_text(text) {}

    QList<Token> run()
    {
        QList<Token> tokens;
        tokens.reserve(m_text.size() / 4 + 1); // the program's texts hold a token per four characters or so
        while (true) {
            skipBlanksAndComments();
            Token token = next();
            const bool end = token.type == Token::Type::End;
            tokens.append(std::move(token));
            if (end)
                return tokens;
        }
    }

private:
    // Past the end this yields a null QChar, which matches no quote, digit or symbol, so
    // lookaheads such as `at(m_pos + 1)` need no bounds check of their own.
    QChar at(qsizetype i) const { return i < m_text.size() ? m_text.at(i) : QChar(); }

    void skipBlanksAndComments()
    {
        while (m_pos < m_text.size()) {
            const QChar c = m_text.at(m_pos);
            // Only '\n' advances the line count here; a "--" comment stops before its newline, so
            // the next turn of this loop counts that newline.
            if (c == u'\n') {
                ++m_line;
                ++m_pos;
            } else if (c.isSpace()) {
                ++m_pos;
            } else if (c == u'-' && at(m_pos + 1) == u'-') {
                while (m_pos < m_text.size() && m_text.at(m_pos) != u'\n')
                    ++m_pos;
            } else if (c == u'/' && at(m_pos + 1) == u'*') {
                skipBlockComment();
            } else {
                return;
            }
        }
    }

    // Block comments nest in T-SQL.
    void skipBlockComment()
    {
        int depth = 0;
        do {
            if (m_pos >= m_text.size())
                throw TsqlSyntaxError(113, QStringLiteral("Missing end comment mark '*/'."));
            const QChar c = m_text.at(m_pos);
            if (c == u'/' && at(m_pos + 1) == u'*') {
                ++depth;
                m_pos += 2;
            } else if (c == u'*' && at(m_pos + 1) == u'/') {
                --depth;
                m_pos += 2;
            } else {
                if (c == u'\n')
                    ++m_line;
                ++m_pos;
            }
        } while (depth > 0);
    }

    Token make(Token::Type type, QString text) const
    {
        Token token;
        token.type = type;
        token.text = std::move(text);
        token.line = m_tokenLine;
        return token;
    }

    Token next()
    {
        // Set before anything is consumed, so a string or identifier that spans lines keeps the
        // line it starts on.
        m_tokenLine = m_line;
        if (m_pos >= m_text.size())
            return make(Token::Type::End, QString());
        const QChar c = m_text.at(m_pos);
        // Only the N is skipped here and `quoted` reads the rest; an N without a quote after it,
        // as in NULL, stays a word.
        if ((c == u'N' || c == u'n') && at(m_pos + 1) == u'\'') {
            ++m_pos;
            return quoted(u'\'', Token::Type::String);
        }
        if (c == u'\'')
            return quoted(u'\'', Token::Type::String);
        if (c == u'[')
            return quoted(u']', Token::Type::QuotedIdentifier);
        if (c == u'"')
            return quoted(u'"', Token::Type::QuotedIdentifier);
        // ".5" is a number, while a '.' followed by anything else becomes a symbol, which keeps
        // dotted names as separate parts.
        if (isDigit(c) || (c == u'.' && isDigit(at(m_pos + 1))))
            return number();
        if (isIdentifierStart(c)) {
            Token token = make(Token::Type::Word, takeIdentifier());
            token.upper = upperCase(token.text);
            return token;
        }
        // Since '@' is itself an identifier part, "@@ROWCOUNT" comes out as one Variable token; a
        // lone '@' falls through to `symbol`.
        if (c == u'@' && (isIdentifierPart(at(m_pos + 1)))) {
            const qsizetype start = m_pos;
            ++m_pos;
            takeIdentifier();
            return make(Token::Type::Variable, m_text.mid(start, m_pos - start));
        }
        if (c == u':' && (at(m_pos + 1).isLetter() || at(m_pos + 1) == u'_')) {
            // :name as the client's parameter parser reads it, letters, digits and "_"
            const qsizetype start = ++m_pos;
            while (m_pos < m_text.size() && (m_text.at(m_pos).isLetterOrNumber() || m_text.at(m_pos) == u'_'))
                ++m_pos;
            return make(Token::Type::Parameter, m_text.mid(start, m_pos - start));
        }
        return symbol();
    }

    QString takeIdentifier()
    {
        const qsizetype start = m_pos;
        while (m_pos < m_text.size() && isIdentifierPart(m_text.at(m_pos)))
            ++m_pos;
        return m_text.mid(start, m_pos - start);
    }

    // A doubled closing character stands for one: 'it''s' gives it's and [a]]b] gives a]b. `start`
    // sits on the opening quote, so the error text begins just after it.
    Token quoted(QChar close, Token::Type type)
    {
        const qsizetype start = m_pos;
        ++m_pos;
        QString value;
        while (true) {
            if (m_pos >= m_text.size())
                unclosedQuote(m_text.mid(start + 1));
            const QChar c = m_text.at(m_pos);
            if (c == close) {
                // Only a doubled closing character is undone; an opening '[' inside brackets is
                // kept as it is.
                if (at(m_pos + 1) == close) {
                    value += close;
                    m_pos += 2;
                    continue;
                }
                ++m_pos;
                break;
            }
            if (c == u'\n')
                ++m_line;
            value += c;
            ++m_pos;
        }
        return make(type, value);
    }

    // The reading stops at the first character that is not a digit and does not depend on what
    // follows, so "3AND" yields "3" and then the word "AND", and "12." keeps its trailing point.
    Token number()
    {
        const qsizetype start = m_pos;
        while (isDigit(at(m_pos)))
            ++m_pos;
        if (at(m_pos) == u'.') {
            ++m_pos;
            while (isDigit(at(m_pos)))
                ++m_pos;
        }
        const QChar e = at(m_pos);
        // The exponent is taken only when digits follow it (after an optional sign): for "1e" or
        // "1e+" the token is "1", and the "e" is then read as a word.
        if (e == u'e' || e == u'E') {
            qsizetype p = m_pos + 1;
            if (at(p) == u'+' || at(p) == u'-')
                ++p;
            if (isDigit(at(p))) {
                while (isDigit(at(p)))
                    ++p;
                m_pos = p;
            }
        }
        return make(Token::Type::Number, m_text.mid(start, m_pos - start));
    }

    Token symbol()
    {
        // The two-character operators are tried before any single character, so "<>" never splits
        // into "<" and ">".
        static const QStringView twoChar[] = {u"<>", u"<=", u">=", u"!=", u"!<", u"!>"};
        const QStringView rest = QStringView(m_text).mid(m_pos, 2);
        for (QStringView op : twoChar) {
            if (rest == op) {
                m_pos += 2;
                return make(Token::Type::Symbol, op.toString());
            }
        }
        const QChar c = m_text.at(m_pos++);
        // Characters from 128 up get a fresh text for each token; the others share their text from
        // `asciiSymbols`.
        return make(Token::Type::Symbol, c.unicode() < 128 ? asciiSymbols().at(c.unicode()) : QString(c));
    }

    const QString& m_text;
    qsizetype m_pos = 0;
    int m_line = 1;
    int m_tokenLine = 1;
};

} // namespace

QList<Token> tokenize(const QString& text)
{
    return Lexer(text).run();
}

QString upperCase(const QString& text)
{
    // When a text holds only ASCII and has no lower-case letter, it is returned as is, so the
    // result shares the text's data. Any character from 128 up sends the whole text to `toUpper`.
    // Otherwise only a to z are shifted: "Select" becomes "SELECT".
    bool lower = false;
    for (const QChar c : text) {
        if (c.unicode() >= 128)
            return text.toUpper();
        lower = lower || (c >= u'a' && c <= u'z');
    }
    if (!lower)
        return text;
    QString upper(text.size(), Qt::Uninitialized);
    QChar* out = upper.data();
    for (const QChar c : text)
        *out++ = c >= u'a' && c <= u'z' ? QChar(c.unicode() - (u'a' - u'A')) : c;
    return upper;
}

bool isReservedKeyword(const QString& upper)
{
    // The set is built once and expects text that is already upper case, as `upperCase` gives it.
    static const QSet<QString> keywords = {
        u"ADD"_qs, u"ALL"_qs, u"ALTER"_qs, u"AND"_qs, u"ANY"_qs, u"AS"_qs, u"ASC"_qs,
        u"AUTHORIZATION"_qs, u"BACKUP"_qs, u"BEGIN"_qs, u"BETWEEN"_qs, u"BREAK"_qs,
        u"BROWSE"_qs, u"BULK"_qs, u"BY"_qs, u"CASCADE"_qs, u"CASE"_qs, u"CHECK"_qs,
        u"CHECKPOINT"_qs, u"CLOSE"_qs, u"CLUSTERED"_qs, u"COALESCE"_qs, u"COLLATE"_qs,
        u"COLUMN"_qs, u"COMMIT"_qs, u"COMPUTE"_qs, u"CONSTRAINT"_qs, u"CONTAINS"_qs,
        u"CONTAINSTABLE"_qs, u"CONTINUE"_qs, u"CONVERT"_qs, u"CREATE"_qs, u"CROSS"_qs,
        u"CURRENT"_qs, u"CURRENT_DATE"_qs, u"CURRENT_TIME"_qs, u"CURRENT_TIMESTAMP"_qs,
        u"CURRENT_USER"_qs, u"CURSOR"_qs, u"DATABASE"_qs, u"DBCC"_qs, u"DEALLOCATE"_qs,
        u"DECLARE"_qs, u"DEFAULT"_qs, u"DELETE"_qs, u"DENY"_qs, u"DESC"_qs, u"DISK"_qs,
        u"DISTINCT"_qs, u"DISTRIBUTED"_qs, u"DOUBLE"_qs, u"DROP"_qs, u"DUMP"_qs, u"ELSE"_qs,
        u"END"_qs, u"ERRLVL"_qs, u"ESCAPE"_qs, u"EXCEPT"_qs, u"EXEC"_qs, u"EXECUTE"_qs,
        u"EXISTS"_qs, u"EXIT"_qs, u"EXTERNAL"_qs, u"FETCH"_qs, u"FILE"_qs, u"FILLFACTOR"_qs,
        u"FOR"_qs, u"FOREIGN"_qs, u"FREETEXT"_qs, u"FREETEXTTABLE"_qs, u"FROM"_qs, u"FULL"_qs,
        u"FUNCTION"_qs, u"GOTO"_qs, u"GRANT"_qs, u"GROUP"_qs, u"HAVING"_qs, u"HOLDLOCK"_qs,
        u"IDENTITY"_qs, u"IDENTITY_INSERT"_qs, u"IDENTITYCOL"_qs, u"IF"_qs, u"IN"_qs,
        u"INDEX"_qs, u"INNER"_qs, u"INSERT"_qs, u"INTERSECT"_qs, u"INTO"_qs, u"IS"_qs,
        u"JOIN"_qs, u"KEY"_qs, u"KILL"_qs, u"LEFT"_qs, u"LIKE"_qs, u"LINENO"_qs, u"LOAD"_qs,
        u"MERGE"_qs, u"NATIONAL"_qs, u"NOCHECK"_qs, u"NONCLUSTERED"_qs, u"NOT"_qs, u"NULL"_qs,
        u"NULLIF"_qs, u"OF"_qs, u"OFF"_qs, u"OFFSETS"_qs, u"ON"_qs, u"OPEN"_qs,
        u"OPENDATASOURCE"_qs, u"OPENQUERY"_qs, u"OPENROWSET"_qs, u"OPENXML"_qs, u"OPTION"_qs,
        u"OR"_qs, u"ORDER"_qs, u"OUTER"_qs, u"OVER"_qs, u"PERCENT"_qs, u"PIVOT"_qs, u"PLAN"_qs,
        u"PRECISION"_qs, u"PRIMARY"_qs, u"PRINT"_qs, u"PROC"_qs, u"PROCEDURE"_qs, u"PUBLIC"_qs,
        u"RAISERROR"_qs, u"READ"_qs, u"READTEXT"_qs, u"RECONFIGURE"_qs, u"REFERENCES"_qs,
        u"REPLICATION"_qs, u"RESTORE"_qs, u"RESTRICT"_qs, u"RETURN"_qs, u"REVERT"_qs,
        u"REVOKE"_qs, u"RIGHT"_qs, u"ROLLBACK"_qs, u"ROWCOUNT"_qs, u"ROWGUIDCOL"_qs,
        u"RULE"_qs, u"SAVE"_qs, u"SCHEMA"_qs, u"SELECT"_qs, u"SESSION_USER"_qs, u"SET"_qs,
        u"SETUSER"_qs, u"SHUTDOWN"_qs, u"SOME"_qs, u"STATISTICS"_qs, u"SYSTEM_USER"_qs,
        u"TABLE"_qs, u"TABLESAMPLE"_qs, u"TEXTSIZE"_qs, u"THEN"_qs, u"TO"_qs, u"TOP"_qs,
        u"TRAN"_qs, u"TRANSACTION"_qs, u"TRIGGER"_qs, u"TRUNCATE"_qs, u"TSEQUAL"_qs,
        u"UNION"_qs, u"UNIQUE"_qs, u"UNPIVOT"_qs, u"UPDATE"_qs, u"UPDATETEXT"_qs, u"USE"_qs,
        u"USER"_qs, u"VALUES"_qs, u"VARYING"_qs, u"VIEW"_qs, u"WAITFOR"_qs, u"WHEN"_qs,
        u"WHERE"_qs, u"WHILE"_qs, u"WITH"_qs, u"WRITETEXT"_qs,
    };
    return keywords.contains(upper);
}

} // namespace data::sqlite::tsql
