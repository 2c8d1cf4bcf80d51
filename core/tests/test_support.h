#pragma once
// Shared by the main-window tests: a private settings and program folder per run.

#include "snapshot.h"

#include <QtCore/QDir>
#include <QtCore/QTemporaryDir>
#include <QtTest/QtTest>
#include <filesystem>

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

inline void CopyFolder(const QString& from, const QString& to)
{
    std::filesystem::create_directories(QFile::encodeName(to).constData());
    std::filesystem::copy(QFile::encodeName(from).constData(), QFile::encodeName(to).constData(),
                          std::filesystem::copy_options::recursive);
}
