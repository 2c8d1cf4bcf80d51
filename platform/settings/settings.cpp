/*
 * Keeps per-user text settings in one INI file through QSettings, opening the file anew for each
 * call. Section names become QSettings group paths with "/" separators. Each public function
 * builds a SettingsFile, checks that it is readable or writable, acts, and for changes syncs
 * before answering. A missing file is first created with owner-only permissions so later rewrites
 * keep them.
 */
#include "platform/settings/settings.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QSettings>
#include <QtCore/QStandardPaths>

namespace {

// Backslashes become slashes and leading and trailing slashes are dropped, so
// "\WinPrefs\fZlecenia\" gives "WinPrefs/fZlecenia" and an empty or all-slash section gives the
// top level.
QString groupPath(const QString& section)
{
    QString path = section;
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    while (path.startsWith(QLatin1Char('/')))
        path.remove(0, 1);
    while (path.endsWith(QLatin1Char('/')))
        path.chop(1);
    return path;
}

QString keyPath(const QString& section, const QString& name)
{
    const QString group = groupPath(section);
    // With an empty group the name stands at the top level rather than behind a leading slash.
    return group.isEmpty() ? name : group % QLatin1Char('/') % name;
}

// A fresh view of the file: QSettings re-reads it when another process changed it.
class SettingsFile {
public:
    SettingsFile() : m_settings(SettingsFilePath(), QSettings::IniFormat) {}

    // The folder check is separate from status(), and both must pass.
    bool readable() const { return m_settings.status() == QSettings::NoError && !isDirectory(); }
    bool writable() const { return readable() && m_settings.isWritable(); }
    QSettings& settings() { return m_settings; }

    // sync writes pending changes and also reloads what another process changed meanwhile; the
    // answer is whether that worked.
    bool commit()
    {
        m_settings.sync();
        return m_settings.status() == QSettings::NoError;
    }

private:
    bool isDirectory() const { return QFileInfo(m_settings.fileName()).isDir(); }
    QSettings m_settings;
};

// A settings file that does not exist yet is made readable by its owner only
// (it names servers and logins); QSettings keeps the permissions of the file it
// rewrites.
void createPrivately(const QString& path)
{
    // An existing file is left alone, so its permissions stay as they are.
    if (QFileInfo::exists(path))
        return;
    // Neither mkpath nor open reports failure here; the later writable() check decides the
    // caller's answer.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    file.open(QIODevice::WriteOnly | QIODevice::NewOnly, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

QString valueText(const QVariant& value)
{
    // A hand-edited value with an unquoted comma reads back as a list.
    if (value.typeId() == QMetaType::QStringList)
        return value.toStringList().join(QLatin1Char(','));
    return value.toString();
}

} // namespace

QString SettingsFilePath()
{
    // A set, non-empty R27_CONFIG_DIR overrides the generic config folder; the file is the
    // application name plus ".ini".
    QString folder = qEnvironmentVariable("R27_CONFIG_DIR");
    if (folder.isEmpty())
        folder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return QDir(folder).filePath(QCoreApplication::applicationName() + QStringLiteral(".ini"));
}

bool WriteSetting(const QString& section, const QString& name, const QString& value)
{
    // Created before QSettings opens the path, so a new file starts with owner-only permissions.
    createPrivately(SettingsFilePath());
    SettingsFile file;
    if (!file.writable())
        return false;
    file.settings().setValue(keyPath(section, name), value);
    return file.commit();
}

QString ReadSetting(const QString& section, const QString& name)
{
    SettingsFile file;
    if (!file.readable())
        return SettingMissing;
    const QString value = valueText(file.settings().value(keyPath(section, name)));
    // An empty stored value reads the same as a missing one.
    return value.isEmpty() ? SettingMissing : value;
}

void ReadSetting(const QString& section, const QString& name, QString& value)
{
    value = ReadSetting(section, name);
}

QStringList SettingNames(const QString& section)
{
    SettingsFile file;
    if (!file.readable())
        return {};
    QSettings& settings = file.settings();
    // childKeys lists only the keys directly in the group, not those of its sub-groups.
    settings.beginGroup(groupPath(section));
    const QStringList names = settings.childKeys();
    settings.endGroup();
    return names;
}

bool DeleteSetting(const QString& section, const QString& name)
{
    SettingsFile file;
    if (!file.writable())
        return false;
    QSettings& settings = file.settings();
    if (name.isEmpty()) {
        const QString group = groupPath(section);
        settings.beginGroup(group);
        // allKeys inside the group counts sub-group keys too, so a section that holds only
        // sub-sections still counts as present.
        const bool present = !settings.allKeys().isEmpty();
        settings.endGroup();
        if (!present)
            return false;
        // Removing a group removes it with every sub-group.
        settings.remove(group);
    } else {
        const QString key = keyPath(section, name);
        if (!settings.contains(key))
            return false;
        settings.remove(key);
    }
    return file.commit();
}
