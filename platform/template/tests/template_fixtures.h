#pragma once
// Where the tests find the real templates of other projects (read-only), and
// pictures of windows for looking at.

#include <QtCore/QDir>
#include <QtCore/QStringList>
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

// Saves a picture of a window to $R27_SNAP_DIR/<name>.png when that variable is set.
inline void saveSnapshot(QWidget* window, const QString& name)
{
    const QString folder = qEnvironmentVariable("R27_SNAP_DIR");
    if (folder.isEmpty())
        return;
    QDir().mkpath(folder);
    window->grab().save(QDir(folder).filePath(name + QStringLiteral(".png")));
}
