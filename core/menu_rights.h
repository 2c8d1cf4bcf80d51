#pragma once
// The user's menu rights: the rows of "wi_MenuUz;1" name menu items by their
// component names; the action behind each named item gets the access level of
// the row (0 forbidden, 1 full access, 2 read-only).

#include <QtCore/QString>

class QAction;
class QMenuBar;
class TfGlowny;

// The menu item of that component name (compared in upper case): searched
// depth first in every top-level menu, whose own names are never matched.
QAction* FindMenuItem(QMenuBar* menu, const QString& upperCaseName);

// Every action back to full access (1), before another database's rights apply.
void ResetAccessLevels(TfGlowny& mainWindow);

// Sets the access levels from the rights of the login in the module.
void ApplyMenuRights(TfGlowny& mainWindow, int moduleId, const QString& login);
