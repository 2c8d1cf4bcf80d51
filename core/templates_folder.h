#pragma once
// The folder of the report templates (`TemplatesFolder`): a setting whose default
// is "Wzorce/Movit/" beside the program, or the same folder under the user's data
// folder where the program's folder cannot be written. The templates that ship
// with the program are installed there on first use, never over a file the user
// already has.

#include <QtCore/QString>
#include <QtCore/QStringList>

// Section and name of the setting that names another templates folder.
inline const QString TemplatesFolderSection = QStringLiteral("Config");
inline const QString TemplatesFolderSetting = QStringLiteral("KatalogWzorcow");

// The setting when it is given, else DefaultTemplatesFolder(); with a trailing "/".
QString ConfiguredTemplatesFolder();
// "Wzorce/Movit/" beside the program when that can be written, else UserTemplatesFolder().
QString DefaultTemplatesFolder();
// "Wzorce/Movit/" in the user's data folder ($XDG_DATA_HOME/R27-Movitz): where
// templates go when the program's folder cannot take them.
QString UserTemplatesFolder();

// The names of the templates shipped with the program ("Zlecenie.fr3" ...).
QStringList ShippedTemplateNames();
// Copies every shipped template that the folder lacks into it (creating the
// folder); answers the names copied. A file already there is left as it is.
QStringList InstallShippedTemplates(const QString& folder);
