#pragma once
// Saves a picture of a window to $R27_SNAP_DIR/<name>.png when that variable is set.

#include <QtCore/QDir>
#include <QtWidgets/QWidget>

inline void SaveSnapshot(QWidget* window, const QString& name)
{
    const QString folder = qEnvironmentVariable("R27_SNAP_DIR");
    if (folder.isEmpty())
        return;
    QDir().mkpath(folder);
    window->grab().save(QDir(folder).filePath(name + QStringLiteral(".png")));
}
