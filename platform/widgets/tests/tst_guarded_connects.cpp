// Every handler of a widget's signal must run through the guard. This test reads
// the program's sources and fails on each plain connect( whose signal is not
// one of the few known to come from no widget; such handlers are connected
// through widgets::connectGuarded instead.
#include "source_scan.h"

#include <QtCore/QRegularExpression>
#include <QtTest/QtTest>

namespace {

// Classes whose signals no widget emits: their handlers follow data, not the
// user, and run inside the step that changed the data (already guarded).
const QStringList NonWidgetSignalSources = {
    QStringLiteral("QObject"),            // destroyed
    QStringLiteral("QThread"),            // finished
    QStringLiteral("QAbstractItemModel"), // a model's reset
    QStringLiteral("DataSet"),            // the data layer's data sets
    QStringLiteral("DataSource"),         // the data-aware controls' source
    QStringLiteral("ReportPrinter"),      // the report engine's pages
};

struct Finding {
    int line;
    QString call;
};

// The plain connects of the code that are not known to carry a signal that no
// widget emits; `connects` counts every connect found, guarded or not.
QList<Finding> unguardedConnects(const QString& text, int* connects = nullptr)
{
    static const QRegularExpression call(QStringLiteral(R"((?<![\w:])(?:QObject::|widgets::)?(connect|connectGuarded)\s*\()"));
    static const QRegularExpression signal(QStringLiteral(R"(&\s*(?:\w+::)*(\w+)::\w+)"));
    const QString code = source_scan::codeOnly(text);
    QList<Finding> findings;
    for (const QRegularExpressionMatch& m : call.globalMatch(code)) {
        if (connects)
            ++*connects;
        if (m.captured(1) == u"connectGuarded")
            continue;
        const QStringList arguments = source_scan::callArguments(code, m.capturedEnd() - 1);
        const QRegularExpressionMatch named = arguments.size() > 1 ? signal.match(arguments[1]) : QRegularExpressionMatch();
        if (named.hasMatch() && NonWidgetSignalSources.contains(named.captured(1)))
            continue;
        const int line = source_scan::lineAt(code, m.capturedStart());
        findings.push_back({line, arguments.join(u',').simplified().left(100)});
    }
    return findings;
}

// The guard's home, where connectGuarded makes its connections.
bool isCheckedSource(const QString& relativePath) { return relativePath != u"platform/widgets/error_sink.h"; }

} // namespace

class TestGuardedConnects : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void findsUnguardedWidgetSignals_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QList<int>>("flaggedLines");

        const auto row = [](const char* name, const char* code, QList<int> flaggedLines) {
            QTest::newRow(name) << QString::fromUtf8(code) << flaggedLines;
        };
        row("button clicked", "connect(ok, &QPushButton::clicked, this, [this] { save(); });", {1});
        row("QObject::connect over lines", "int x;\nQObject::connect(edit,\n  &QLineEdit::editingFinished, this,\n  &F::a);",
            {2});
        row("own widget signal", "connect(box, &widgets::LookupCombo::keyChosen, this, &F::chosen);", {1});
        row("overload chosen", "connect(c, qOverload<int>(&QComboBox::activated), this, &F::a);", {1});
        row("signal not named", "connect(c, SIGNAL(clicked()), this, SLOT(a()));", {1});
        row("through a pointer", "this->connect(ok, &QPushButton::clicked, this, &F::a);", {1});
        row("guarded", "connectGuarded(ok, &QPushButton::clicked, this, [this] { save(); });", {});
        row("guarded through the namespace", "widgets::connectGuarded(ok, &QPushButton::clicked, this, &F::a);", {});
        row("data set signal", "m_c << connect(ds, &data::DataSet::rowsReset, this, &L::reset);", {});
        row("destroyed", "connect(w, &QObject::destroyed, &loop, &QEventLoop::quit);", {});
        row("disconnect", "disconnect(connection);", {});
        row("in comments and texts",
            "// connect(ok, &QPushButton::clicked, this, f);\n/* connect(a, &QAction::triggered, b, f); */\n"
            "auto s = \"connect(a, &QAction::triggered, b, f)\"; auto c = '\"';",
            {});
        row("after a raw text", "auto sql = R\"x(SELECT \"a\" -- )\" )x\";\nconnect(b, &QAction::triggered, this, f);", {2});
        row("after guarded ones",
            "connectGuarded(a, &QAction::triggered, this, [this] { f(\"(\"); });\n"
            "connect(b, &QAction::triggered, this, [this] { g(); });",
            {2});
    }

    void findsUnguardedWidgetSignals()
    {
        QFETCH(QString, code);
        QFETCH(QList<int>, flaggedLines);
        QList<int> lines;
        for (const Finding& finding : unguardedConnects(code))
            lines << finding.line;
        QCOMPARE(lines, flaggedLines);
    }

    void everyWidgetSignalOfTheProgramIsGuarded()
    {
        const QList<source_scan::SourceFile> sources = source_scan::programSources();
        QVERIFY2(!sources.isEmpty(), "R27_TEST_SOURCE_DIR must name the source tree");
        int files = 0;
        int connects = 0;
        QStringList unguarded;
        for (const source_scan::SourceFile& source : sources) {
            if (!isCheckedSource(source.relativePath))
                continue;
            ++files;
            for (const Finding& finding : unguardedConnects(source.text, &connects)) {
                unguarded << source.relativePath;
                qWarning().noquote() << QStringLiteral("%1:%2: not guarded: %3").arg(source.relativePath).arg(finding.line).arg(finding.call);
            }
        }
        // The whole tree was read, not an empty or wrong folder.
        QVERIFY2(files > 200, qPrintable(QString::number(files)));
        QVERIFY2(connects > 150, qPrintable(QString::number(connects)));
        QVERIFY2(unguarded.isEmpty(),
                 qPrintable(QStringLiteral("widget signals connected without the guard in ") + unguarded.join(u", ")
                            + QStringLiteral(" (connect them through widgets::connectGuarded)")));
    }
};

QTEST_GUILESS_MAIN(TestGuardedConnects)
#include "tst_guarded_connects.moc"
