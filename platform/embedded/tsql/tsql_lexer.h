#pragma once
// Splits a T-SQL text into tokens: identifiers ([bracketed], "quoted", #temp, dotted
// parts come as separate tokens), N'..' strings, numbers (also glued to the next
// word, as in "<3AND"), @variables, :parameters, operators; comments are dropped.

#include <QtCore/QList>
#include <QtCore/QString>

namespace data::sqlite::tsql {

struct Token {
    enum class Type {
        Word,             // a regular identifier or keyword, as written (may start with '#')
        QuotedIdentifier, // [name] or "name", `text` holds the name without quotes
        String,           // 'text' or N'text', `text` holds the value with quotes undone
        Number,           // 12, 1.5, .5, 1e3
        Variable,         // @name or @@name, as written
        Parameter,        // :name, `text` holds the name without the colon
        Symbol,           // operators and punctuation: ( ) , . ; = <> <= >= != !< !> + - * / % & | ^ ~
        End,
    };
    Type type = Type::End;
    QString text;
    QString upper; // upper-case text of a Word, for keyword tests
    int line = 1;

    bool isWord() const { return type == Type::Word; }
    // (the sizes first: the parser tries many words and symbols on each token)
    bool is(Type t, QStringView s) const { return type == t && text.size() == s.size() && text == s; }
    bool isSymbol(QStringView s) const { return is(Type::Symbol, s); }
    bool isWord(QStringView upperName) const
    {
        return type == Type::Word && upper.size() == upperName.size() && upper == upperName;
    }
};

// Throws TsqlSyntaxError for an unclosed string, identifier or comment.
QList<Token> tokenize(const QString& text);

// The text in upper case; a text of ASCII letters is shared, or made without the
// Unicode tables (names and keywords are nearly all such).
QString upperCase(const QString& text);

// T-SQL reserved keywords (upper case): these can start a statement or a clause and
// never serve as an alias without brackets.
bool isReservedKeyword(const QString& upper);

} // namespace data::sqlite::tsql
