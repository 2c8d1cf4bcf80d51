// The windows keep their insides private. This test reads the program's
// headers and sources and fails on a public widget or data-set member of a
// window class, on a global form pointer outside the child-window registry and
// on a control looked up by a string at run time.
//
// The windows not yet moved to private members and typed references are listed
// in the ledger below with what they still hold: the counts may only fall. A
// class or file not listed fails on its first finding; a listed one that holds
// less than its count fails too, so that the ledger is lowered with the work.
#include "platform/widgets/tests/source_scan.h"

#include <QtCore/QMap>
#include <QtCore/QRegularExpression>
#include <QtTest/QtTest>

namespace {

// --- the ledger ----------------------------------------------------------------------

// Public pointer members (widgets, data sets, commands) by window class.
const QMap<QString, int> PublicMembersLeft = {
};
// Global form pointers by source file.
const QMap<QString, int> FormPointersLeft = {
};
// Controls looked up by a string by source file.
const QMap<QString, int> NamedLookupsLeft = {
};

// --- reading classes -------------------------------------------------------------------

struct ClassDecl {
    QString name;
    QString base;
    QString body; // between its braces, as code only
    bool isStruct = false;
    QString file;
};

// The position after the brace that closes the one at `open`.
qsizetype closingBrace(const QString& code, qsizetype open)
{
    int depth = 0;
    for (qsizetype i = open; i < code.size(); ++i) {
        if (code[i] == u'{')
            ++depth;
        else if (code[i] == u'}' && --depth == 0)
            return i + 1;
    }
    return code.size();
}

QList<ClassDecl> classesOf(const QString& code, const QString& file)
{
    static const QRegularExpression head(
        QStringLiteral(R"((?m)^(class|struct)\s+(\w+)(?:\s+final)?\s*:\s*public\s+([\w:]+)[^;{]*\{)"));
    QList<ClassDecl> classes;
    for (const QRegularExpressionMatch& m : head.globalMatch(code)) {
        const qsizetype open = m.capturedEnd() - 1;
        const qsizetype end = closingBrace(code, open);
        classes.push_back({m.captured(2), m.captured(3), code.mid(open + 1, end - open - 2),
                           m.captured(1) == u"struct", file});
    }
    return classes;
}

// The classes' statements at their own level (not inside a nested class or a
// function body) with the access each stands under.
struct Statement {
    QString access;
    QString text;
};
QList<Statement> statementsOf(const ClassDecl& decl)
{
    // A label ends what came before it (Q_OBJECT has no semicolon).
    static const QRegularExpression accessLabel(QStringLiteral(R"((?:^|\s)(public|protected|private)(\s+Q_SLOTS)?\s*:$)"));
    static const QRegularExpression signalsLabel(QStringLiteral(R"((?:^|\s)Q_SIGNALS\s*:$)"));
    QList<Statement> statements;
    QString access = decl.isStruct ? QStringLiteral("public") : QStringLiteral("private");
    QString current;
    int depth = 0;
    for (const QChar c : decl.body) {
        if (c == u'{') {
            ++depth;
            continue;
        }
        if (c == u'}') {
            if (--depth == 0)
                current.clear(); // a function body or nested class: no member of ours
            continue;
        }
        if (depth > 0)
            continue;
        current += c;
        const QString trimmed = current.trimmed();
        if (const auto label = accessLabel.match(trimmed); label.hasMatch()) {
            access = label.captured(1);
            current.clear();
        } else if (signalsLabel.match(trimmed).hasMatch()) {
            access = QStringLiteral("public");
            current.clear();
        } else if (c == u';') {
            statements.push_back({access, trimmed.chopped(1).simplified()});
            current.clear();
        }
    }
    return statements;
}

// The names of the pointer members a data-member statement declares ("T* a",
// "T *a, *b", "QPointer<T> a", "std::unique_ptr<T> a", "T* const a = ...").
QStringList pointerMembers(const QString& statement)
{
    static const QRegularExpression skipped(QStringLiteral(R"(^(using|friend|static|enum|typedef|Q_\w+)\b|\()"));
    static const QRegularExpression declaration(
        QStringLiteral(R"(^(?:const\s+|mutable\s+)?([\w:]+(?:<[^;]*>)?)\s*((?:\*\s*(?:const\s*)?)?)(\w+)\s*(?:[={].*)?$)"));
    static const QRegularExpression smartPointer(QStringLiteral(R"(^(QPointer|std::unique_ptr|std::shared_ptr)<)"));
    QStringList names;
    if (skipped.match(statement).hasMatch())
        return names;
    const QStringList parts = statement.split(u',');
    const QRegularExpressionMatch first = declaration.match(parts.first().trimmed());
    if (!first.hasMatch() || first.captured(1) == u"return")
        return names;
    const bool smart = smartPointer.match(first.captured(1)).hasMatch();
    if (smart || !first.captured(2).isEmpty())
        names << first.captured(3);
    for (const QString& more : parts.mid(1)) { // "T *a, *b"
        const QString name = more.trimmed();
        if (name.startsWith(u'*'))
            names << name.mid(1).trimmed().section(u' ', 0, 0);
    }
    return names;
}

// Whether the class is a window: it derives, through the program's own
// classes, from one of Qt's windows or from the report-form base.
bool isWindow(const QString& name, const QMap<QString, ClassDecl>& classes)
{
    static const QStringList roots = {QStringLiteral("QWidget"), QStringLiteral("QMainWindow"),
                                      QStringLiteral("QDialog"), QStringLiteral("QFrame"),
                                      QStringLiteral("TReportForm")};
    QString at = name;
    for (int step = 0; step < 20; ++step) {
        if (roots.contains(at))
            return true;
        const auto found = classes.find(at);
        if (found == classes.end())
            return false;
        at = found->base.section(QStringLiteral("::"), -1);
    }
    return false;
}

// --- the three findings ------------------------------------------------------------------

QMap<QString, QStringList> publicMembersByWindow(const QList<source_scan::SourceFile>& sources)
{
    QMap<QString, ClassDecl> classes;
    for (const source_scan::SourceFile& source : sources)
        if (source.relativePath.endsWith(u".h") && !source.relativePath.startsWith(u"platform/"))
            for (const ClassDecl& decl : classesOf(source_scan::codeOnly(source.text), source.relativePath))
                classes.insert(decl.name, decl);
    QMap<QString, QStringList> found;
    for (const ClassDecl& decl : std::as_const(classes)) {
        if (!isWindow(decl.name, classes) || decl.name == u"TReportForm")
            continue;
        for (const Statement& statement : statementsOf(decl))
            if (statement.access == u"public")
                found[decl.name] += pointerMembers(statement.text);
        if (found.value(decl.name).isEmpty())
            found.remove(decl.name);
    }
    return found;
}

QMap<QString, int> formPointersByFile(const QList<source_scan::SourceFile>& sources)
{
    static const QRegularExpression pointer(QStringLiteral(R"((?m)^(?:extern\s+)?QPointer<\w+>\s+\w+\s*[;={])"));
    QMap<QString, int> found;
    for (const source_scan::SourceFile& source : sources) {
        if (source.relativePath.startsWith(u"core/child_windows."))
            continue;
        if (const auto n = source_scan::codeOnly(source.text).count(pointer); n > 0)
            found[source.relativePath] = int(n);
    }
    return found;
}

QMap<QString, int> namedLookupsByFile(const QList<source_scan::SourceFile>& sources)
{
    // findChild of a control with a name (not only options; a translator is no
    // control), and the summaries window's Ctl<T>(name).
    static const QRegularExpression lookup(QStringLiteral(
        R"((?<![\w])(findChild\s*<(?!\s*QTranslator)[^>]*>\s*\(\s*(?!\)|Qt::)|Ctl\s*<[^>]*>\s*\())"));
    QMap<QString, int> found;
    for (const source_scan::SourceFile& source : sources) {
        if (source.relativePath.startsWith(u"platform/"))
            continue;
        if (const auto n = source_scan::codeOnly(source.text).count(lookup); n > 0)
            found[source.relativePath] = int(n);
    }
    return found;
}

// Whether what is found keeps to the ledger; each excess (not listed, or above
// its count) and each count the work has lowered is named in a warning.
bool withinLedger(const QMap<QString, int>& found, const QMap<QString, int>& ledger, const QString& what)
{
    bool within = true;
    for (auto it = found.begin(); it != found.end(); ++it) {
        if (it.value() > ledger.value(it.key())) {
            qWarning().noquote() << QStringLiteral("%1: %2 %3, allowed %4").arg(it.key()).arg(it.value()).arg(what).arg(ledger.value(it.key()));
            within = false;
        }
    }
    for (auto it = ledger.begin(); it != ledger.end(); ++it) {
        if (found.value(it.key()) < it.value()) {
            qWarning().noquote() << QStringLiteral("%1: %2 %3 now, the ledger says %4: lower the ledger")
                                        .arg(it.key())
                                        .arg(found.value(it.key()))
                                        .arg(what)
                                        .arg(it.value());
            within = false;
        }
    }
    return within;
}

QMap<QString, int> counted(const QMap<QString, QStringList>& lists)
{
    QMap<QString, int> counts;
    for (auto it = lists.begin(); it != lists.end(); ++it)
        counts[it.key()] = int(it.value().size());
    return counts;
}

source_scan::SourceFile header(const char* path, const char* text) { return {QLatin1String(path), QString::fromUtf8(text)}; }

} // namespace

class TestWindowPrivacy : public QObject {
    Q_OBJECT

    QList<source_scan::SourceFile> m_sources;

private Q_SLOTS:
    void initTestCase()
    {
        m_sources = source_scan::programSources();
        QVERIFY2(m_sources.size() > 200, "R27_TEST_SOURCE_DIR must name the source tree");
    }

    // The reading itself, on small headers.
    void findsPublicMembersOfWindows_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("members");
        const auto row = [](const char* name, const char* text, QStringList members) {
            QTest::newRow(name) << QString::fromUtf8(text) << members;
        };
        row("public widget", "class TfA : public TChildForm {\npublic:\n    QLabel* lA;\n};", {"lA"});
        row("several at once", "class TfA : public TChildForm {\npublic:\n    QLabel *lA, *lB;\n};", {"lA", "lB"});
        row("data set with a value", "class TfA : public TChildForm {\npublic:\n    data::DataSet* qA = nullptr;\n};", {"qA"});
        row("const pointer", "class TfA : public TChildForm {\npublic:\n    data::DataSet* const qA;\n};", {"qA"});
        row("guarded pointer", "class TfA : public TChildForm {\npublic:\n    QPointer<QLabel> lA;\n};", {"lA"});
        row("private", "class TfA : public TChildForm {\n    QLabel* lA;\npublic:\n    int n = 0;\n};", {});
        row("struct is public", "struct TfA : public QWidget {\n    QLabel* lA;\n};", {"lA"});
        row("private after public", "class TfA : public TChildForm {\npublic:\n    TfA();\nprivate:\n    QLabel* lA;\n};", {});
        row("functions and inline bodies",
            "class TfA : public TChildForm {\npublic:\n    QLabel* label() const { return m_l; }\n    void f(QLabel* l);\n"
            "    static TfA* make();\n};",
            {});
        row("nested struct", "class TfA : public TChildForm {\npublic:\n    struct P {\n        QLabel* l;\n    };\n};", {});
        row("after Q_OBJECT", "class TfA : public TChildForm {\n    Q_OBJECT\npublic:\n    QLabel* lA;\n};", {"lA"});
        row("signals", "class TfA : public TChildForm {\nQ_SIGNALS:\n    void changed(QLabel* l);\n};", {});
        row("through the program's base", "class TfB : public TfA {\npublic:\n    QLabel* lB;\n};", {"lB"});
        row("not a window", "class TAbc : public QObject {\npublic:\n    QLabel* lA;\n};", {});
    }
    void findsPublicMembersOfWindows()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, members);
        const QList<source_scan::SourceFile> sources = {
            header("core/base.h", "class TfA : public TChildForm {\n};\nclass TChildForm : public QWidget {\n};"),
            {QStringLiteral("core/a.h"), text}};
        QStringList found;
        for (const QStringList& list : publicMembersByWindow(sources))
            found += list;
        QCOMPARE(found, members);
    }

    void findsFormPointersAndNamedLookups()
    {
        const QList<source_scan::SourceFile> sources = {
            header("core/child_windows.h", "extern QPointer<QWidget> fRegistry;"),
            header("core/f_a.h", "extern QPointer<TfA> fA;\nvoid f(QPointer<TfA> p);"),
            header("core/f_a.cpp", "QPointer<TfA> fA;\nvoid g() {\n    QPointer<TfA> local = x;\n}"),
            header("core/f_b.cpp", "auto* a = findChild<QLabel*>(QStringLiteral(\"lA\"));\n"
                                   "auto all = findChildren<QWidget*>(Qt::FindDirectChildrenOnly);\n"
                                   "auto one = findChild<QMenu*>();\nauto d = findChild<QWidget*>(Qt::FindDirectChildrenOnly);\n"
                                   "auto* e = Ctl<QLineEdit>(name);\n// findChild<QLabel*>(\"in a comment\")\n"
                                   "auto* t = app.findChild<QTranslator*>(name);"),
            header("platform/widgets/x.cpp", "auto* a = findChild<QLabel*>(name);")};
        QCOMPARE(formPointersByFile(sources), (QMap<QString, int>{{"core/f_a.h", 1}, {"core/f_a.cpp", 1}}));
        QCOMPARE(namedLookupsByFile(sources), (QMap<QString, int>{{"core/f_b.cpp", 2}}));
    }

    // --- the program --------------------------------------------------------------------

    void noPublicWidgetOrDataSetInAnyWindow()
    {
        const QMap<QString, QStringList> found = publicMembersByWindow(m_sources);
        for (auto it = found.begin(); it != found.end(); ++it)
            if (!PublicMembersLeft.contains(it.key()))
                qWarning().noquote() << it.key() << "public:" << it.value().join(QStringLiteral(", "));
        QVERIFY(withinLedger(counted(found), PublicMembersLeft, QStringLiteral("public members")));
    }

    void noGlobalFormPointerOutsideTheRegistry()
    {
        QVERIFY(withinLedger(formPointersByFile(m_sources), FormPointersLeft, QStringLiteral("form pointers")));
    }

    void noControlLookedUpByName()
    {
        QVERIFY(withinLedger(namedLookupsByFile(m_sources), NamedLookupsLeft, QStringLiteral("named look-ups")));
    }
};

QTEST_GUILESS_MAIN(TestWindowPrivacy)
#include "tst_window_privacy.moc"
