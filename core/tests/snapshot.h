#pragma once
// Grabs a widget to "<name>.png" in $R27_SNAP_DIR when that is set.

#include <QtCore/QDir>
#include <QtWidgets/QWidget>

inline void snapshot(QWidget* widget, const QString& name)
{
    const QString folder = qEnvironmentVariable("R27_SNAP_DIR");
    if (folder.isEmpty())
        return;
    QDir().mkpath(folder);
    widget->grab().save(QDir(folder).filePath(name + QStringLiteral(".png")));
}
