/*
 * Shows the current module's stored rows of toolSysMenu as a tree and, on request, writes the main
 * window's menu bar into that table. LoadTree runs when the window is shown and finds the module
 * id, which SyncMenu needs; while the id is negative, SyncMenu throws. A sync sets every row of
 * the module to wsk = 0, writes each menu item back with wsk = 1 at its running position, runs
 * sp_MinusMenu for the module and reloads the tree. At read-only level both the reload button and
 * SyncMenu do nothing.
 */
#include "core/windows/FU_MenuPr.h"

#include "core/ado_factory.h"
#include "core/f_dane.h"
#include "core/f_glowny.h"
#include "core/subsystem_hooks.h"
#include "core/u_SysExceptions.h"
#include "core/work_database.h"

#include <QtGui/QShowEvent>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMenuBar>
#include <QtWidgets/QStatusBar>
#include <QtWidgets/QStyle>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QTreeWidget>
#include <QtWidgets/QVBoxLayout>

namespace {

constexpr int TreeIndent = 19;
constexpr int SysMenuTimeoutSeconds = 300;
const QString WindowMenuName = QStringLiteral("MENUOKNA");

// Removes every '&', the mnemonic marker of Qt captions, so "&Plik" is stored as "Plik"; names
// used as row keys are cleaned the same way.
QString withoutAmpersands(QString text) { return text.remove(u'&'); }

QToolButton* flatButton(const QString& name, const QString& hint, QStyle::StandardPixmap icon, QWidget* parent)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setToolTip(hint);
    button->setAutoRaise(true);
    button->setIcon(parent->style()->standardIcon(icon));
    return button;
}

// Writes the menu rows one by one, each at the next position.
class MenuWriter {
public:
    MenuWriter(data::DataSet& table, int moduleId) : m_table(table), m_moduleId(moduleId) {}

    // Depth-first: each item is written before the items of its submenu, one level deeper, so the
    // running position follows the menu's display order. A separator is stored under its
    // objectName with the caption "-".
    void writeLevel(const QList<QAction*>& items, int depth)
    {
        for (QAction* item : items) {
            const QString caption = item->isSeparator() ? QStringLiteral("-") : item->text();
            write(item->objectName(), caption, depth);
            if (QMenu* group = item->menu())
                writeLevel(group->actions(), depth + 1);
        }
    }

    void write(const QString& name, const QString& caption, int depth)
    {
        // Rows are matched by name with case ignored, so an item that is already stored is updated
        // in place and only a new name appends a row. When two items share a name, the second
        // overwrites the row the first one wrote.
        const QString key = withoutAmpersands(name);
        if (m_table.locate(QStringLiteral("Name"), key, unsigned(data::LocateOption::CaseInsensitive)))
            m_table.edit();
        else {
            m_table.append();
            m_table.field(QStringLiteral("Name")).setValue(key);
        }
        m_table.field(QStringLiteral("Nazwa")).setValue(withoutAmpersands(caption));
        m_table.field(QStringLiteral("Poziom")).setValue(depth);
        // One writer serves the whole sync, so Lp runs 1, 2, 3 across all top-level menus;
        // LoadTree reads the rows back ORDER BY Lp.
        m_table.field(QStringLiteral("Lp")).setValue(++m_position);
        // wsk = 1 marks the row as present in the current menu, against the 0 that SyncMenu set
        // beforehand.
        m_table.field(QStringLiteral("wsk")).setValue(1);
        m_table.field(QStringLiteral("IDMod")).setValue(m_moduleId);
        m_table.post();
    }

private:
    data::DataSet& m_table;
    int m_moduleId;
    int m_position = 0;
};

} // namespace

TF_MenuPr::TF_MenuPr()
{
    setObjectName(QStringLiteral("F_MenuPr"));
    setWindowTitle(QStringLiteral("Menu programu zapisane w bazie"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(2, 2, 2, 2);
    btnReload = flatButton(QStringLiteral("btnReload"), QStringLiteral("Zaktualizuj"), QStyle::SP_BrowserReload, this);
    btnClose = flatButton(QStringLiteral("btnClose"), QStringLiteral("Zamknij"), QStyle::SP_DialogCloseButton, this);
    buttons->addWidget(btnReload);
    buttons->addWidget(btnClose);
    buttons->addStretch(1);
    layout->addLayout(buttons);

    DMenu = new QTreeWidget(this);
    DMenu->setObjectName(QStringLiteral("DMenu"));
    DMenu->setHeaderHidden(true);
    DMenu->setIndentation(TreeIndent);
    layout->addWidget(DMenu, 1);

    SBar = new QStatusBar(this);
    SBar->setObjectName(QStringLiteral("SBar"));
    SBar->setSizeGripEnabled(false);
    SBar->showMessage(QStringLiteral("OK"));
    layout->addWidget(SBar);
    resize(360, 480);

    // Both clicks run through connectGuarded, so an error from a sync, such as the missing-module
    // AppError, goes to the application handler instead of unwinding through Qt's code.
    connectGuarded(btnReload, &QToolButton::clicked, this, [this] { btnReloadClick(); });
    connectGuarded(btnClose, &QToolButton::clicked, this, [this] { CloseChildWindow(this); });
}

void TF_MenuPr::FormCreate()
{
    m_moduleKey = ModuleKey;
    m_readOnly = IsReadOnlyAction(QStringLiteral("InfMenu"));
}

Qt::WindowFlags TF_MenuPr::FrameFlags() const
{
    return Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
}

void TF_MenuPr::showEvent(QShowEvent* event)
{
    TChildForm::showEvent(event);
    // Only a show that the program causes loads the tree, not one that comes from the window
    // system. The load is guarded because nothing may be thrown out of showEvent.
    if (!event->spontaneous())
        RunGuarded(this, [this] { LoadTree(); });
}

void TF_MenuPr::btnReloadClick()
{
    if (TfGlowny* main = FindForm<TfGlowny>(); main && !m_readOnly)
        SyncMenu(main->menuBar());
}

void TF_MenuPr::LoadTree()
{
    // If no module is found the id is negative: the tree is left as it was, because the return
    // comes before the clear, and SyncMenu will then refuse.
    m_moduleId = FindModuleId();
    if (m_moduleId < 0)
        return;
    std::unique_ptr<data::DataSet> Q_SysMenu;
    NewAdoDataSet(Q_SysMenu);
    Q_SysMenu->setObjectName(QStringLiteral("Q_SysMenu"));
    Q_SysMenu->setCommandText(QStringLiteral("SELECT * FROM toolSysMenu WHERE IDMod = :wIDMod ORDER BY Lp"));
    Q_SysMenu->param(QStringLiteral("wIDMod")).setValue(m_moduleId);
    Q_SysMenu->open();
    DMenu->clear();
    // lastAtDepth[d] holds the last node placed at level d, and a row of depth d hangs under
    // lastAtDepth[d-1]. Example: depths 0,1,2,1 give A, then B under A, then C under B; D (depth
    // 1) goes under lastAtDepth[0] = A, and the list is then cut back to A, D. A depth of 0 or
    // less, or more than one level below the previous row, becomes a top-level node.
    QList<QTreeWidgetItem*> lastAtDepth;
    for (Q_SysMenu->first(); !Q_SysMenu->eof(); Q_SysMenu->next()) {
        const int depth = Q_SysMenu->field(QStringLiteral("Poziom")).asInteger();
        const QString text = Q_SysMenu->field(QStringLiteral("Nazwa")).asString();
        QTreeWidgetItem* node = nullptr;
        if (depth <= 0 || depth > lastAtDepth.size())
            node = new QTreeWidgetItem(DMenu, {text});
        else
            node = new QTreeWidgetItem(lastAtDepth[depth - 1], {text});
        const int level = depth <= 0 || depth > lastAtDepth.size() ? 0 : depth;
        lastAtDepth.resize(level + 1);
        lastAtDepth[level] = node;
    }
    DMenu->expandAll();
    // Selection and focus go to the first top-level item, and only when the tree has rows.
    if (DMenu->topLevelItemCount() > 0) {
        DMenu->scrollToItem(DMenu->topLevelItem(0));
        DMenu->setCurrentItem(DMenu->topLevelItem(0));
        DMenu->setFocus();
    }
    Q_SysMenu->close();
}

void TF_MenuPr::SyncMenu(QMenuBar* menu)
{
    if (m_readOnly)
        return;
    SBar->showMessage(QStringLiteral("Aktualizacja informacji o menu..."));
    if (m_moduleId < 0)
        throw AppError(QStringLiteral("Brak modułu programu w bazie: menu nie może być zapisane"));
    std::unique_ptr<data::Command> reset;
    NewAdoCommand(reset);
    // Every row of the module first drops to wsk = 0. writeRows puts 1 back on each row whose item
    // is still in the menu, so afterwards 0 marks the rows whose item is gone.
    reset->setCommandText(QStringLiteral("UPDATE toolSysMenu SET wsk = 0 WHERE  IDMod = :wIDMod"));
    reset->param(QStringLiteral("wIDMod")).setValue(m_moduleId);
    reset->execute();
    writeRows(menu);

    // The procedure runs on the data module's connection SERWER with @IDMod declared as an
    // integer; ";1" is SQL Server's procedure-number suffix.
    data::Command SP_MinusMenu(CheckedForm<TBazaDanych>()->SERWER);
    SP_MinusMenu.setCommandType(data::CommandType::StoredProcedure);
    SP_MinusMenu.setCommandText(QStringLiteral("sp_MinusMenu;1"));
    SP_MinusMenu.parameters().add(QStringLiteral("@IDMod"), data::FieldType::Integer);
    SP_MinusMenu.param(QStringLiteral("@IDMod")).setValue(m_moduleId);
    SP_MinusMenu.execute();

    // Reloading shows the table as the procedure left it, not as the menu was written.
    LoadTree();
    SBar->showMessage(QStringLiteral("OK"));
}

void TF_MenuPr::writeRows(QMenuBar* menu)
{
    data::DataSet T_SysMenu(CheckedForm<TBazaDanych>()->SERWER);
    T_SysMenu.setObjectName(QStringLiteral("T_SysMenu"));
    // A sync posts one row per menu item through this set, so its commands get 300 seconds.
    T_SysMenu.setCommandTimeout(SysMenuTimeoutSeconds);
    T_SysMenu.setCommandText(QStringLiteral("SELECT * FROM toolSysMenu WHERE IDMod=:wIDMod"));
    T_SysMenu.setUpdateTable(QStringLiteral("toolSysMenu"));
    T_SysMenu.param(QStringLiteral("wIDMod")).setValue(m_moduleId);
    T_SysMenu.open();
    MenuWriter writer(T_SysMenu, m_moduleId);
    for (QAction* topLevel : menu->actions()) {
        QMenu* items = topLevel->menu();
        // Top-level actions that have no submenu are skipped, and so is the menu named MENUOKNA in
        // any letter case.
        if (!items || items->objectName().toUpper() == WindowMenuName)
            continue;
        // A top-level menu is stored at depth 0 under its menu's objectName and title, and its
        // items start at depth 1.
        writer.write(items->objectName(), items->title(), 0);
        writer.writeLevel(items->actions(), 1);
    }
    T_SysMenu.close();
}
