#pragma once
// The per-user settings store: text values grouped in sections, kept in one INI
// file named after the application title in the user's config folder
// ($XDG_CONFIG_HOME, or the folder named by R27_CONFIG_DIR). A section name may
// hold "\" to name a sub-section ("LoginPrefs\ServerList", "WinPrefs\fZlecenia").
// Every call opens the file afresh and writes it back before returning, so two
// running copies of the program share their settings and the last writer wins.

#include <QtCore/QString>
#include <QtCore/QStringList>

// What ReadSetting answers for a value that is missing or empty.
inline const QString SettingMissing = QStringLiteral("PREFIKS_OPERACJA_ERROR");

// Stores the value, creating the section (and those above it) when missing.
// False when the settings file cannot be written.
bool WriteSetting(const QString& section, const QString& name, const QString& value);

// The stored value; SettingMissing when the value, its section or the whole file
// is missing, the value is empty, or the file cannot be read.
QString ReadSetting(const QString& section, const QString& name);
void ReadSetting(const QString& section, const QString& name, QString& value);

// With a name: removes that value, answering whether it existed and was removed.
// With an empty name: removes the whole section with its sub-sections, answering
// whether there was anything to remove and it was removed.
bool DeleteSetting(const QString& section, const QString& name);

// The names of the values stored directly in the section (not in its sub-sections).
QStringList SettingNames(const QString& section);

// The settings file of the running program.
QString SettingsFilePath();
