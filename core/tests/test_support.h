#pragma once
// Shared by the main-window tests: a private settings and program folder per run.

#include "snapshot.h"

#include <QtCore/QDir>
#include <QtCore/QTemporaryDir>
#include <QtTest/QtTest>

// Points the settings store and the program folder (error log) at a fresh
// folder; create it before the application object.
struct PrivateFolders {
    PrivateFolders()
    {
        qputenv("R27_CONFIG_DIR", QDir(dir.path()).filePath(QStringLiteral("config")).toLocal8Bit());
        qputenv("R27_PROGRAM_DIR", QDir(dir.path()).filePath(QStringLiteral("program")).toLocal8Bit());
    }
    QString logFolder() const { return QDir(dir.path()).filePath(QStringLiteral("program/Raporty")); }
    QTemporaryDir dir;
};
