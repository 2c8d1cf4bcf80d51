#include "core/menu_rights.h"

#include "core/f_dane.h"
#include "core/f_glowny.h"

#include <QtWidgets/QMenu>
#include <QtWidgets/QMenuBar>

namespace {

constexpr int NoAccess = 0;
constexpr int FullAccess = 1;
constexpr int ReadOnly = 2;

// The items of one level: a match ends the search of that level.
QAction* findInLevel(const QList<QAction*>& items, const QString& upperCaseName)
{
    for (QAction* item : items) {
        if (item->objectName().toUpper() == upperCaseName)
            return item;
        if (QMenu* group = item->menu())
            if (QAction* found = findInLevel(group->actions(), upperCaseName))
                return found;
    }
    return nullptr;
}

int levelOf(bool allowed, int type)
{
    if (!allowed)
        return NoAccess;
    return type == ReadOnly ? ReadOnly : FullAccess;
}

} // namespace

QAction* FindMenuItem(QMenuBar* menu, const QString& upperCaseName)
{
    for (QAction* topLevel : menu->actions())
        if (QMenu* items = topLevel->menu())
            if (QAction* found = findInLevel(items->actions(), upperCaseName))
                return found;
    return nullptr;
}

void ResetAccessLevels(TfGlowny& mainWindow)
{
    for (TAction* action : mainWindow.Actions())
        action->Tag = FullAccess;
}

void ApplyMenuRights(TfGlowny& mainWindow, int moduleId, const QString& login)
{
    SetStatusText(QStringLiteral("Ustawianie praw dostępu w programie..."));
    data::DataSet SP_Menu(CheckedForm<TBazaDanych>()->SERWER);
    SP_Menu.setObjectName(QStringLiteral("SP_Menu"));
    SP_Menu.setProcedure(QStringLiteral("wi_MenuUz;1"));
    SP_Menu.parameters().add(QStringLiteral("@W_IDMod"), data::FieldType::Integer);
    SP_Menu.parameters().add(QStringLiteral("@W_Login"), data::FieldType::Text, 20);
    SP_Menu.param(QStringLiteral("@W_IDMod")).setValue(moduleId);
    SP_Menu.param(QStringLiteral("@W_Login")).setValue(login);
    SP_Menu.open();
    for (SP_Menu.first(); !SP_Menu.eof(); SP_Menu.next()) {
        const bool allowed = !SP_Menu.field(QStringLiteral("Login")).isNull()
                             && SP_Menu.field(QStringLiteral("Typ")).asInteger() != NoAccess;
        const QString name = SP_Menu.field(QStringLiteral("Name")).asString().toUpper().trimmed();
        const QAction* item = FindMenuItem(mainWindow.menuBar(), name);
        if (!item)
            continue;
        if (TAction* action = mainWindow.Action(item->property("action").toString()))
            action->Tag = levelOf(allowed, SP_Menu.field(QStringLiteral("Typ")).asInteger());
    }
    SP_Menu.close();
    SetStatusText(QStringLiteral("OK"));
}
