/*
 * Turns source texts into searchable code and lists the program's files for the tests that check
 * the whole tree. codeOnly walks the text once with a small state machine and blanks comments and
 * literals with spaces while keeping line breaks. Positions and lineAt line numbers found in the
 * result therefore match the original text.
 */
#include "source_scan.h"

#include <QtCore/QDir>
#include <QtCore/QDirIterator>
#include <QtCore/QFile>
#include <QtCore/QRegularExpression>

namespace source_scan {

namespace {

// Blanks the raw string literal whose opening quote is at `quote`; answers the
// position of its closing quote.
qsizetype blankRawString(QString& code, qsizetype quote)
{
    const qsizetype open = code.indexOf(u'(', quote);
    // The delimiter is whatever stands between the quote and the parenthesis. For R"x(a )" b)x" it
    // is "x", so the literal ends only at )x" and not at the )" inside.
    const QString closing = u')' + code.mid(quote + 1, open - quote - 1) + u'"';
    qsizetype end = code.indexOf(closing, open);
    // An unterminated raw string blanks everything to the end of the text.
    end = end < 0 ? code.size() - 1 : end + closing.size() - 1;
    for (qsizetype i = quote; i <= end; ++i)
        if (code[i] != u'\n')
            code[i] = u' ';
    return end;
}

} // namespace

// The text with comments, string and character literals blanked out (line
// breaks kept), so that only code is searched.
QString codeOnly(const QString& text)
{
    QString code = text;
    enum class In { Code, LineComment, BlockComment, String, Char } in = In::Code;
    for (qsizetype i = 0; i < code.size(); ++i) {
        const QChar c = code[i];
        const QChar next = i + 1 < code.size() ? code[i + 1] : QChar();
        switch (in) {
        case In::Code:
            if (c == u'/' && next == u'/')
                in = In::LineComment;
            else if (c == u'/' && next == u'*')
                in = In::BlockComment;
            else if (c == u'"' && i > 0 && code[i - 1] == u'R') {
                // Only the character before the quote is checked, so u8R"..." and LR"..." are
                // caught too. The loop's increment then steps past the returned closing quote.
                i = blankRawString(code, i);
                continue;
            } else if (c == u'"')
                in = In::String;
            else if (c == u'\'')
                in = In::Char;
            else
                continue;
            // Reached only by the first character of a comment or literal; ordinary code leaves
            // the switch through the continue above.
            code[i] = u' ';
            break;
        case In::LineComment:
            if (c == u'\n')
                in = In::Code;
            else
                code[i] = u' ';
            break;
        case In::BlockComment:
            if (c == u'*' && next == u'/') {
                code[i + 1] = u' ';
                in = In::Code;
            }
            if (c != u'\n')
                code[i] = u' ';
            break;
        case In::String:
        case In::Char:
            // An escaped character is skipped together with its backslash, so \" or \' does not
            // end the literal. A line break after a backslash is kept.
            if (c == u'\\') {
                code[i] = u' ';
                if (i + 1 < code.size() && code[i + 1] != u'\n')
                    code[++i] = u' ';
                break;
            }
            if ((in == In::String && c == u'"') || (in == In::Char && c == u'\''))
                in = In::Code;
            if (c != u'\n')
                code[i] = u' ';
            break;
        }
    }
    return code;
}

// The arguments of the call whose opening parenthesis is at `open`, split at
// the commas outside any brackets.
QStringList callArguments(const QString& code, qsizetype open)
{
    // Starts with one empty argument, so f() gives one empty string. Brackets inside the call are
    // copied; only the call's own parentheses are not. For f(a, g(b, c), {d, e}) the result is
    // "a", " g(b, c)" and " {d, e}".
    QStringList arguments{QString()};
    int depth = 0;
    for (qsizetype i = open; i < code.size(); ++i) {
        const QChar c = code[i];
        if (c == u'(' || c == u'[' || c == u'{') {
            if (depth++ == 0)
                continue;
        } else if (c == u')' || c == u']' || c == u'}') {
            if (--depth == 0)
                break;
        } else if (c == u',' && depth == 1) {
            arguments << QString();
            continue;
        }
        arguments.last() += c;
    }
    return arguments;
}

int lineAt(const QString& code, qsizetype position) { return int(code.first(position).count(u'\n')) + 1; }

QList<SourceFile> programSources()
{
    // Drops any path with a folder named tests, .git, or build or a name starting with build, at
    // any depth.
    static const QRegularExpression excluded(QStringLiteral(R"((^|/)(tests|build[^/]*|\.git)/)"));
    const QString root = qEnvironmentVariable("R27_TEST_SOURCE_DIR");
    QList<SourceFile> sources;
    // The marker file confirms that the variable names this program's tree and not some other
    // folder.
    if (root.isEmpty() || !QDir(root).exists(QStringLiteral("platform/widgets/error_sink.h")))
        return sources;
    QDirIterator it(root, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString relative = QDir(root).relativeFilePath(path);
        if (!(relative.endsWith(u".cpp") || relative.endsWith(u".h")) || excluded.match(relative).hasMatch())
            continue;
        QFile file(path);
        if (file.open(QIODevice::ReadOnly))
            sources.push_back({relative, QString::fromUtf8(file.readAll())});
    }
    return sources;
}

} // namespace source_scan
