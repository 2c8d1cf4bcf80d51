#pragma once
// Where the tests find the real templates of other projects (read-only), and
// pictures of windows for looking at.

#include <QtCore/QDir>
#include <QtCore/QStringList>
#include <QtTest/QTest>
#include <QtWidgets/QWidget>

inline QString realTemplatesFolder()
{
    const QString configured = qEnvironmentVariable("R27_FR3_DIR");
    if (!configured.isEmpty())
        return configured;
    return QDir(qEnvironmentVariable("R27_TEST_SOURCE_DIR", QStringLiteral("."))).absoluteFilePath(QStringLiteral("../shared/testdata/fr3"));
}

inline QStringList realTemplates()
{
    return QDir(realTemplatesFolder()).entryList({QStringLiteral("*.fr3")}, QDir::Files, QDir::Name);
}

inline QString realTemplate(const QString& prefix)
{
    for (const QString& name : realTemplates())
        if (name.startsWith(prefix))
            return QDir(realTemplatesFolder()).filePath(name);
    return {};
}

// The real templates are shared test material beside the project. On a
// developer's machine without that folder the tests that read them skip (CTest
// shows the suite skipped); under CI (CI=true) the folder must be there, and a
// template missing from a folder that is there is always a failure.
inline bool realTemplatesMayBeAbsent()
{
    return !QDir(realTemplatesFolder()).exists() && qEnvironmentVariable("CI") != u"true";
}

#define REQUIRE_REAL_TEMPLATES(found)                                                                          \
    do {                                                                                                       \
        if (!(found)) {                                                                                        \
            if (realTemplatesMayBeAbsent())                                                                    \
                QSKIP("the real templates are not on this machine (R27_FR3_DIR or ../shared/testdata/fr3)");  \
            QFAIL(qPrintable(QStringLiteral("real templates missing from ") + realTemplatesFolder()            \
                             + QStringLiteral(" (none there, or none this test reads)")));                     \
        }                                                                                                      \
    } while (false)

// The "path" column of a data-driven test and a row for every real template
// that keep(name) accepts. With no such template (none in the folder, or none
// that keep accepts) there is one row with an empty path, which the test
// function turns into its failure (or its skip) by
// REQUIRE_REAL_TEMPLATES(!path.isEmpty()): a _data() function cannot fail
// without stopping the whole run, nor add no row without aborting it.
template <class Keep>
void addRealTemplateRows(Keep keep)
{
    QTest::addColumn<QString>("path");
    bool kept = false;
    for (const QString& name : realTemplates())
        if (keep(name)) {
            QTest::newRow(qPrintable(name)) << QDir(realTemplatesFolder()).filePath(name);
            kept = true;
        }
    if (!kept)
        QTest::newRow("real templates") << QString();
}

inline void addRealTemplateRows()
{
    addRealTemplateRows([](const QString&) { return true; });
}

// Saves a picture of a window to $R27_SNAP_DIR/<name>.png when that variable is set.
inline void saveSnapshot(QWidget* window, const QString& name)
{
    const QString folder = qEnvironmentVariable("R27_SNAP_DIR");
    if (folder.isEmpty())
        return;
    QDir().mkpath(folder);
    window->grab().save(QDir(folder).filePath(name + QStringLiteral(".png")));
}
