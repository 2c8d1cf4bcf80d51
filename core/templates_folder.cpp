/*
 * Chooses the report templates folder and fills it from the program's resources, copying only the
 * files the folder lacks.
 */
#include "core/templates_folder.h"

#include "core/globals.h"
#include "platform/settings/settings.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>

namespace {

const QString ShippedFolder = QStringLiteral(":/templates/");
const QString Subfolder = QStringLiteral("Wzorce/Movit/");

QString withSlash(const QString& folder) { return folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/'); }

// Whether the folder can be written, or created where it is missing.
bool canWrite(const QString& folder)
{
    QFileInfo info(QDir::cleanPath(folder));
    // Climbs to the nearest existing ancestor, since a missing folder can be created only under a
    // writable directory. At the root the parent equals the path itself, and the search gives up.
    while (!info.exists()) {
        const QString parent = info.absolutePath();
        if (parent == info.absoluteFilePath())
            return false;
        info = QFileInfo(parent);
    }
    return info.isDir() && info.isWritable();
}

} // namespace

QString UserTemplatesFolder()
{
    QString base = qEnvironmentVariable("XDG_DATA_HOME");
    // Falls back to ~/.local/share, the XDG default, when the variable is unset or empty.
    if (base.isEmpty())
        base = QDir::home().filePath(QStringLiteral(".local/share"));
    return withSlash(QDir(base).filePath(QStringLiteral("R27-Movitz/"))) + Subfolder;
}

QString DefaultTemplatesFolder()
{
    const QString beside = ProgramFolder() + Subfolder;
    return canWrite(beside) ? beside : UserTemplatesFolder();
}

QString ConfiguredTemplatesFolder()
{
    const QString configured = ReadSetting(TemplatesFolderSection, TemplatesFolderSetting);
    return configured == SettingMissing ? DefaultTemplatesFolder() : withSlash(configured);
}

QStringList ShippedTemplateNames() { return QDir(ShippedFolder).entryList(QDir::Files, QDir::Name); }

QStringList InstallShippedTemplates(const QString& folder)
{
    QStringList installed;
    // A folder that cannot be created answers an empty list and nothing is copied.
    if (!QDir().mkpath(folder))
        return installed;
    for (const QString& name : ShippedTemplateNames()) {
        const QString target = QDir(folder).filePath(name);
        // An existing file is never overwritten; a copy that fails is skipped and left out of the
        // answer.
        if (QFileInfo::exists(target) || !QFile::copy(ShippedFolder + name, target))
            continue;
        // A copy of a resource is read-only; the user's copy is theirs to edit.
        QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
        installed.append(name);
    }
    return installed;
}
