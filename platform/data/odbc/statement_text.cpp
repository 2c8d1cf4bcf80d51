/*
 * Rewrites SQL text for an ODBC driver. withOdbcMarkers walks the text once, copying literals,
 * quoted identifiers and comments whole (skipQuoted finds their ends) and turning recognised
 * ":name" and "@name" markers into "?". procedureCall instead builds an "EXEC" statement from a
 * checked procedure name and passes each parameter by name with its own "?". Both fill the same
 * PreparedText, whose markers list says, in "?" order, which request parameter to bind.
 */
#include "platform/data/odbc/statement_text.h"

#include <QtCore/QRegularExpression>

namespace data::odbc {

namespace {

// Characters that may continue a marker name after its first letter. They also tell that a ":" or
// "@" directly follows a word, as in "a@b", so that sign is not taken as a marker.
bool isNameChar(QChar c) { return c.isLetterOrNumber() || c == u'_' || c == u'#' || c == u'$'; }

QString bareName(const QString& name)
{
    // Strips one leading sign, so a parameter declared as "@Id", ":Id" or "Id" matches the marker
    // name "Id".
    return name.startsWith(u'@') || name.startsWith(u':') ? name.mid(1) : name;
}

int parameterIndex(const QList<Parameter>& parameters, const QString& name)
{
    // Linear search that returns the first match, so with duplicate names the earlier parameter
    // wins.
    for (int i = 0; i < parameters.size(); ++i) {
        if (bareName(parameters[i].name).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

// The end of the literal, identifier or comment that starts at `i`, or -1 when
// none starts there.
qsizetype skipQuoted(const QString& sql, qsizetype i)
{
    const qsizetype n = sql.size();
    const QChar c = sql[i];
    // A quoted run ends at the first closing character that is not doubled: in 'it''s' the inner
    // "''" is skipped as text, and the end is just past the last quote. An unclosed quote runs to
    // the end, so nothing after it is rewritten.
    if (c == u'\'' || c == u'"' || c == u'[') {
        const QChar close = c == u'[' ? QChar(u']') : c;
        for (qsizetype j = i + 1; j < n; ++j) {
            if (sql[j] != close)
                continue;
            if (j + 1 < n && sql[j + 1] == close) { // doubled: part of the text
                ++j;
                continue;
            }
            return j + 1;
        }
        return n;
    }
    if (c == u'-' && i + 1 < n && sql[i + 1] == u'-') {
        const qsizetype eol = sql.indexOf(u'\n', i);
        // A line comment ends before its newline, so the caller copies the newline as an ordinary
        // character.
        return eol < 0 ? n : eol;
    }
    if (c == u'/' && i + 1 < n && sql[i + 1] == u'*') { // T-SQL block comments nest
        int depth = 0;
        for (qsizetype j = i; j + 1 < n; ++j) {
            if (sql[j] == u'/' && sql[j + 1] == u'*') {
                ++depth;
                ++j;
            } else if (sql[j] == u'*' && sql[j + 1] == u'/') {
                ++j;
                if (--depth == 0)
                    return j + 1;
            }
        }
        return n;
    }
    return -1;
}

} // namespace

PreparedText withOdbcMarkers(const QString& sql, const QList<Parameter>& parameters)
{
    PreparedText out;
    out.sql.reserve(sql.size());
    const qsizetype n = sql.size();
    qsizetype i = 0;
    while (i < n) {
        // Whatever skipQuoted claims is copied unchanged, which keeps a ':x' inside a string or
        // comment from becoming a marker.
        if (const qsizetype end = skipQuoted(sql, i); end >= 0) {
            out.sql += QStringView(sql).mid(i, end - i);
            i = end;
            continue;
        }
        const QChar c = sql[i];
        const bool markerChar = c == u':' || c == u'@';
        // Both neighbours are checked, so each character of "::" and "@@" is copied as it is.
        const bool doubled = (i > 0 && sql[i - 1] == c) || (i + 1 < n && sql[i + 1] == c);
        const bool afterName = i > 0 && isNameChar(sql[i - 1]);
        // A marker needs a letter or "_" right after the sign, so ":1", "@ " and a sign at the
        // very end stay literal.
        if (!markerChar || doubled || afterName || i + 1 >= n || !(sql[i + 1].isLetter() || sql[i + 1] == u'_')) {
            out.sql += c;
            ++i;
            continue;
        }
        qsizetype end = i + 1;
        while (end < n && isNameChar(sql[end]))
            ++end;
        const QString name = sql.mid(i + 1, end - i - 1);
        const int index = parameterIndex(parameters, name);
        // An unknown "@name" is the batch's own variable and stays verbatim, but an unknown
        // ":name" still becomes "?" with index -1. With parameters {"@id"}, "a=@id AND b=:x AND
        // c=@v" becomes "a=? AND b=? AND c=@v" with markers [0, -1].
        if (c == u'@' && index < 0) {
            out.sql += QStringView(sql).mid(i, end - i);
        } else {
            out.sql += u'?';
            out.markers.append(index);
        }
        i = end;
    }
    return out;
}

std::optional<PreparedText> procedureCall(const QString& procedure, const QList<Parameter>& parameters)
{
    // Up to two qualifiers are allowed, each part bracketed or made of word characters, "#" and
    // "$", plus an optional ";number". Text with blanks outside brackets or a second statement
    // fails, and no call is built.
    static const QRegularExpression procedureName(
        QStringLiteral(R"(^\s*((?:(?:\[[^\]]+\]|[\w#$]+)\.){0,2}(?:\[[^\]]+\]|[\w#$]+))(?:;(\d+))?\s*$)"),
        QRegularExpression::UseUnicodePropertiesOption);
    // One leading "@" or ":" is dropped; the rest must start with a non-digit word character.
    static const QRegularExpression parameterName(QStringLiteral(R"(^[@:]?([^\W\d][\w#$@]*)$)"),
                                                  QRegularExpression::UseUnicodePropertiesOption);
    const auto match = procedureName.match(procedure);
    if (!match.hasMatch())
        return std::nullopt;
    PreparedText out;
    out.sql = QStringLiteral("EXEC ") + match.captured(1);
    // Group number 1 is left out, so "proc;1" is sent as "EXEC proc", while "proc;2" keeps its
    // suffix.
    if (const QString number = match.captured(2); !number.isEmpty() && number != u"1")
        out.sql += u';' + number;
    for (int i = 0; i < parameters.size(); ++i) {
        const auto name = parameterName.match(parameters[i].name);
        if (!name.hasMatch())
            return std::nullopt;
        // Procedure "dbo.Add" with parameters "@a" and "b" gives "EXEC dbo.Add @a=?,@b=?" and
        // markers [0, 1]. One bad parameter name discards the whole call.
        out.sql += (i == 0 ? QStringLiteral(" @") : QStringLiteral(",@")) + name.captured(1) + QStringLiteral("=?");
        out.markers.append(i);
    }
    return out;
}

} // namespace data::odbc
