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
    bool is(Type t, QStringView s) const { return type == t && text == s; }
    bool isSymbol(QStringView s) const { return type == Type::Symbol && text == s; }
    bool isWord(QStringView upperName) const { return type == Type::Word && upper == upperName; }
};

// Throws TsqlSyntaxError for an unclosed string, identifier or comment.
QList<Token> tokenize(const QString& text);

// T-SQL reserved keywords (upper case): these can start a statement or a clause and
// never serve as an alias without brackets.
bool isReservedKeyword(const QString& upper);

} // namespace data::sqlite::tsql
