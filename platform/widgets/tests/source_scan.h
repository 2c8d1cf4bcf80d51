#pragma once
// Reading the program's own sources as code, for the tests that check rules
// over the whole tree (guarded connects, private windows): comments and
// literals blanked out, a call's arguments split, and the program's sources
// listed from the source root the test environment names.

#include <QtCore/QString>
#include <QtCore/QStringList>

namespace source_scan {

// The text with comments, string and character literals blanked out (line
// breaks kept), so that only code is searched.
QString codeOnly(const QString& text);
// The arguments of the call whose opening parenthesis is at `open`, split at
// the commas outside any brackets.
QStringList callArguments(const QString& code, qsizetype open);
// The line (from 1) of the position in the text.
int lineAt(const QString& code, qsizetype position);

struct SourceFile {
    QString relativePath;
    QString text;
};
// The program's own .cpp and .h files below R27_TEST_SOURCE_DIR, less the
// tests and the build folders; empty when the variable does
// not name the tree.
QList<SourceFile> programSources();

} // namespace source_scan
