/*
 * Builds and runs the main window: an area for module windows above a status panel, a toolbar with
 * the exit button and the database and unit choice boxes, and a menu bar built row by row from the
 * main menu catalogue. Each catalogue row with an action makes a TAction. Its menu item mirrors
 * the action's text, enabled and visible state, and triggering either one ends in runAction, which
 * looks up a handler by the action's name. EnableActions decides which actions are usable from the
 * chosen database, the chosen unit and each action's Tag. Every way of ending the program asks
 * ConfirmExit, and a confirmed answer is not asked again on close.
 */
#include "core/f_glowny.h"

#include "core/child_windows.h"
#include "core/f_OProgramie.h"
#include "core/f_dialog.h"
#include "core/globals.h"
#include "core/menu_catalogue.h"
#include "core/session.h"
#include "core/subsystem_hooks.h"
#include "core/u_SysExceptions.h"
#include "platform/settings/settings.h"

#include <QtGui/QCloseEvent>
#include <QtGui/QStandardItemModel>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMdiArea>
#include <QtWidgets/QMenuBar>
#include <QtWidgets/QStyle>
#include <QtWidgets/QTableView>
#include <QtWidgets/QToolBar>
#include <QtWidgets/QVBoxLayout>

namespace {

const QColor teal(0, 128, 128);
constexpr int UnitListRows = 20;

// The unit list shows JK and Nazwa, the box Nazwa.
void setUpUnitChoice(QComboBox* combo)
{
    // Column 0 holds JK and column 1 holds Nazwa. setModelColumn(1) makes the closed box show the
    // name, while the table pop-up shows both columns. ShowUnits casts the model back to
    // QStandardItemModel, so it must stay one.
    auto* model = new QStandardItemModel(0, 2, combo);
    model->setHorizontalHeaderLabels({QStringLiteral("JK"), QStringLiteral("Nazwa")});
    combo->setModel(model);
    combo->setModelColumn(1);
    combo->setMaxVisibleItems(UnitListRows);
    auto* view = new QTableView(combo);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->horizontalHeader()->hide();
    view->verticalHeader()->hide();
    view->setShowGrid(false);
    combo->setView(view);
    // This is set after setView, which gives the view the combo's model, so the header has both
    // sections to size.
    view->horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    view->horizontalHeader()->setStretchLastSection(true);
}

// The menu item of a catalogue row: it shows its action's state and runs it.
QAction* menuItemFor(const MenuRow& row, TAction* action, QObject* parent)
{
    auto* item = new QAction(parent);
    item->setObjectName(QLatin1String(row.name));
    item->setMenuRole(QAction::NoRole);
    // An item whose row has no action keeps its fixed caption and stays enabled. Pro_Zak and
    // Inn_OProg are wired up by buildMenuAndActions.
    item->setProperty("action", action ? action->objectName() : QString());
    if (!action) {
        item->setText(QString::fromUtf8(row.caption));
        return item;
    }
    const QString ownCaption = row.caption ? QString::fromUtf8(row.caption) : QString();
    // This runs once now and again on every changed signal. The setEnabled and setVisible calls
    // that EnableActions makes on the TAction therefore show up in the menu item, and a row
    // without its own caption follows the action's text.
    const auto follow = [item, action, ownCaption] {
        item->setText(ownCaption.isNull() ? action->text() : ownCaption);
        item->setEnabled(action->isEnabled());
        item->setVisible(action->isVisible());
    };
    follow();
    connectGuarded(action, &QAction::changed, item, follow);
    // Triggering the item triggers the action, whose own connection calls runAction.
    connectGuarded(item, &QAction::triggered, action, [action] { action->trigger(); });
    return item;
}

} // namespace

TAction::TAction(const QString& name, const QString& caption, const QString& category, QObject* parent)
    : QAction(caption, parent), Category(category)
{
    setObjectName(name);
    // Every action starts unusable until EnableActions turns it on.
    setEnabled(false);
}

TfGlowny::TfGlowny(QWidget* parent) : QMainWindow(parent)
{
    // This is remembered first, so the status functions and FindForm already find the window while
    // the rest of the constructor runs.
    RememberForm<TfGlowny>(this);
    setObjectName(QStringLiteral("fGlowny"));
    setEnabled(false);

    m_mdiArea = new QMdiArea;
    m_mdiArea->setObjectName(QStringLiteral("RysujNapis"));
    m_mdiArea->setBackground(teal);
    // A closing window hands the front back to the one active before it.
    m_mdiArea->setActivationOrder(QMdiArea::ActivationHistoryOrder);
    PanelGlowny = new QLabel;
    PanelGlowny->setObjectName(QStringLiteral("PanelGlowny"));
    PanelGlowny->setFixedHeight(25);
    PanelGlowny->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    PanelGlowny->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    auto* client = new QWidget;
    auto* layout = new QVBoxLayout(client);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_mdiArea, 1);
    layout->addWidget(PanelGlowny);
    setCentralWidget(client);

    buildToolBars();
    buildMenuAndActions();
    m_statements.insert(QStringLiteral("SetPolski"), QStringLiteral("Set LANGUAGE polski\r\n"));
    m_statements.insert(QStringLiteral("SetData"),
                        QStringLiteral("SET DATEFORMAT dmy SELECT CURRENT_TIMESTAMP AS DataSQL\r\n"));

    m_sysExceptions = std::make_unique<TSysExceptions>();
    // The destructor uninstalls this handler before m_sysExceptions is destroyed with the object,
    // so the handler is never left pointing at a dead object.
    InstallErrorHandler(m_sysExceptions.get());
    InstallPreviewInterface();
    QString menuVisible;
    ReadSetting(QStringLiteral("Config"), QStringLiteral("MenuZawszeWidoczne"), menuVisible);
    // Only the text "0" turns this off; any other value counts as on.
    MenuAlwaysVisible = menuVisible != QLatin1String("0");
}

TfGlowny::~TfGlowny()
{
    m_sysExceptions->LogInfo(QStringLiteral("Program STOP."));
    InstallErrorHandler(nullptr);
}

void TfGlowny::buildToolBars()
{
    ToolBAR = addToolBar(QString());
    ToolBAR->setObjectName(QStringLiteral("ToolBAR"));
    QAction* exit = ToolBAR->addAction(style()->standardIcon(QStyle::SP_DialogCloseButton), QString());
    exit->setObjectName(QStringLiteral("btnEXIT"));
    exit->setToolTip(QStringLiteral("Zakończ"));
    // The toolbar button takes the same confirmed exit path as the Pro_Zak menu item.
    connectGuarded(exit, &QAction::triggered, this, [this] { endProgram(); });
    QAction* allRecords = ToolBAR->addAction(style()->standardIcon(QStyle::SP_BrowserReload), QString());
    allRecords->setObjectName(QStringLiteral("btnGetAllRecords"));
    allRecords->setToolTip(QStringLiteral("Pobierz wszystkie pozycje"));

    ToolBar1 = addToolBar(QString());
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    const auto addChoice = [this](const QString& caption, const QString& name, int width) {
        auto* label = new QLabel(caption);
        label->setContentsMargins(6, 0, 4, 0);
        ToolBar1->addWidget(label);
        auto* combo = new QComboBox;
        combo->setObjectName(name);
        combo->setMinimumWidth(width);
        ToolBar1->addWidget(combo);
        return combo;
    };
    WybrBaza = addChoice(QStringLiteral("Baza"), QStringLiteral("WybrBaza"), 160);
    WybrBaza->setToolTip(QStringLiteral("Wybierz bieżącą bazę"));
    WybrJK = addChoice(QStringLiteral("Jednostka"), QStringLiteral("WybrJK"), 220);
    setUpUnitChoice(WybrJK);
}

void TfGlowny::EnableContextChoice(bool enabled)
{
    WybrBaza->setEnabled(enabled);
    WybrJK->setEnabled(enabled);
}

void TfGlowny::OnContextChosen(std::function<void()> databaseChosen, std::function<void()> unitChosen)
{
    // activated fires only on the user's choice, so refilling or setting the boxes in code never
    // runs these callbacks.
    connectGuarded(WybrBaza, &QComboBox::activated, this, [chosen = std::move(databaseChosen)] { chosen(); });
    connectGuarded(WybrJK, &QComboBox::activated, this, [chosen = std::move(unitChosen)] { chosen(); });
}

void TfGlowny::ShowDatabases(const QStringList& names)
{
    WybrBaza->clear();
    WybrBaza->addItems(names);
    // After a refill, no database is chosen until the user or ChooseDatabase picks one.
    WybrBaza->setCurrentIndex(-1);
}

bool TfGlowny::OffersDatabase(const QString& name) const
{
    // The match is exact and case-sensitive. ChooseDatabase, below, matches ignoring case; a name
    // it cannot find leaves no database chosen.
    return WybrBaza->findText(name, Qt::MatchExactly | Qt::MatchCaseSensitive) >= 0;
}

void TfGlowny::ChooseDatabase(const QString& name)
{
    WybrBaza->setCurrentIndex(WybrBaza->findText(name, Qt::MatchFixedString));
}

QString TfGlowny::ChosenDatabase() const
{
    return WybrBaza->currentText();
}

void TfGlowny::FocusDatabaseChoice()
{
    WybrBaza->setFocus();
}

void TfGlowny::ShowUnits(const QList<Unit>& units)
{
    auto* model = static_cast<QStandardItemModel*>(WybrJK->model());
    model->removeRows(0, model->rowCount());
    for (const Unit& unit : units) {
        // The box shows the name column, so the unit's number rides on it.
        auto* name = new QStandardItem(unit.name);
        // The unit number sits on the name item because the box reads column 1. For example, unit
        // 12 named "Biuro" becomes the row ["12", "Biuro"], and ChooseUnit(12) and ChosenUnit both
        // go through the 12 stored on "Biuro".
        name->setData(unit.jk, Qt::UserRole);
        model->appendRow({new QStandardItem(QString::number(unit.jk)), name});
    }
    WybrJK->setCurrentIndex(-1);
}

void TfGlowny::ChooseUnit(int jk)
{
    // A negative number, or one not in the list, leaves no unit chosen.
    WybrJK->setCurrentIndex(jk < 0 ? -1 : WybrJK->findData(jk, Qt::UserRole));
}

bool TfGlowny::UnitChosen() const
{
    return WybrJK->currentIndex() >= 0;
}

int TfGlowny::ChosenUnit() const
{
    // With no unit chosen, this returns 0, so callers check UnitChosen first.
    return WybrJK->currentData(Qt::UserRole).toInt();
}

void TfGlowny::FocusUnitChoice()
{
    WybrJK->setFocus();
}

void TfGlowny::buildMenuAndActions()
{
    QMenuBar* bar = menuBar();
    bar->setObjectName(QStringLiteral("MenuGlowne"));
    auto* actionList = new QObject(this);
    actionList->setObjectName(QStringLiteral("WykazAkcji"));

    QMenu* menu = nullptr;
    QMenu* group = nullptr;
    // The two items the main window handles itself, taken as they are made.
    QAction* exit = nullptr;
    QAction* about = nullptr;
    const auto itemOf = [&exit, &about](const MenuRow& row, QAction* item) {
        const QLatin1String name(row.name);
        if (name == QLatin1String("Pro_Zak"))
            exit = item;
        else if (name == QLatin1String("Inn_OProg"))
            about = item;
        return item;
    };
    // Rows are taken in order. Item and Separator rows go into the last Menu row's menu, and
    // SubItem and SubSeparator rows into the last Group row's submenu, so those rows need such a
    // row before them.
    for (const MenuRow& row : MainMenuCatalogue()) {
        TAction* action = nullptr;
        // An Unlisted row still gets its TAction, so Action, ExecuteActionByName and EnableActions
        // can reach an action that has no menu item.
        if (row.action) {
            action = new TAction(QLatin1String(row.action), QString::fromUtf8(row.actionCaption),
                                 QLatin1String(row.category), actionList);
            connectGuarded(action, &QAction::triggered, this, [this, action] { runAction(action->objectName()); });
            m_actions.append(action);
        }
        switch (row.kind) {
        case MenuRow::Kind::Menu:
            menu = bar->addMenu(QString::fromUtf8(row.caption));
            menu->setObjectName(QLatin1String(row.name));
            break;
        case MenuRow::Kind::Item:
            menu->addAction(itemOf(row, menuItemFor(row, action, menu)));
            break;
        case MenuRow::Kind::Group:
            group = menu->addMenu(QString::fromUtf8(row.caption));
            group->setObjectName(QLatin1String(row.name));
            // The submenu's entry in its parent menu carries the same name, so it can be found by
            // name too.
            group->menuAction()->setObjectName(QLatin1String(row.name));
            break;
        case MenuRow::Kind::SubItem:
            group->addAction(itemOf(row, menuItemFor(row, action, group)));
            break;
        case MenuRow::Kind::Separator:
            menu->addSeparator()->setObjectName(QLatin1String(row.name));
            break;
        case MenuRow::Kind::SubSeparator:
            group->addSeparator()->setObjectName(QLatin1String(row.name));
            break;
        case MenuRow::Kind::Unlisted:
            break;
        }
    }
    // Without both items, exiting and the about window would have no menu entry, so the window
    // refuses to build.
    if (!exit || !about)
        throw AppError(QStringLiteral("The menu catalogue lacks Pro_Zak or Inn_OProg"));
    connectGuarded(exit, &QAction::triggered, this, [this] { endProgram(); });
    // Ctrl+F4 closes the active module window as its own close box does.
    auto* closeWindow = new QAction(this);
    closeWindow->setObjectName(QStringLiteral("ZamknijOkno"));
    closeWindow->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F4));
    // The shortcut works only while the main window is the active window.
    closeWindow->setShortcutContext(Qt::WindowShortcut);
    addAction(closeWindow);
    connectGuarded(closeWindow, &QAction::triggered, this, [this] { m_mdiArea->closeActiveSubWindow(); });
    connectGuarded(about, &QAction::triggered, this, [] { OpenChildWindow<TfOProgramie>(); });
}

void TfGlowny::runAction(const QString& name)
{
    // The handler is looked up at trigger time; a name with no handler does nothing.
    if (const ActionHandler* handler = FindActionHandler(name))
        (*handler)();
}

TAction* TfGlowny::Action(const QString& name) const
{
    for (TAction* action : m_actions)
        if (action->objectName() == name)
            return action;
    return nullptr;
}

int TfGlowny::GetActionAccess(const QString& name) const
{
    const TAction* action = Action(name);
    // An unknown name counts as access 1. Tag 2 is the value IsReadOnlyAction treats as read-only.
    return action ? action->Tag : 1;
}

bool IsReadOnlyAction(const QString& name)
{
    const TfGlowny* main = FindForm<TfGlowny>();
    return main && main->GetActionAccess(name) == 2;
}

void TfGlowny::ExecuteActionByName(const QString& name)
{
    // A disabled action is not triggered, so calls by name respect EnableActions.
    if (TAction* action = Action(name); action && action->isEnabled())
        action->trigger();
}

void TfGlowny::OpenSummaries(int number)
{
    // The number is stored before the opener runs. With no opener registered, only the number
    // changes.
    ReportNumber = number;
    if (const SummariesOpener& open = SummariesWindowOpener())
        open();
}

void TfGlowny::EnableActions(bool on)
{
    // With a database and unit chosen, every action whose Tag is not 0 is enabled, whatever on
    // says. Without them, only JednKalk can be enabled, and only when on is true. For example,
    // with no unit chosen and on set to true, JednKalk with Tag 1 is enabled, and the rest are
    // disabled and hidden unless MenuAlwaysVisible is set.
    const bool contextChosen = !CurrentDatabase.isEmpty() && CurrentJK != -1;
    for (TAction* action : m_actions) {
        const bool allowed = contextChosen ? action->Tag != 0
                                           : on && action->Tag != 0 && action->objectName() == QLatin1String("JednKalk");
        action->setEnabled(allowed);
        action->setVisible(allowed || MenuAlwaysVisible);
    }
}

bool TfGlowny::ConfirmExit()
{
    // Open module windows block the exit with a notice showing only "&Zamknij".
    if (!m_mdiArea->subWindowList().isEmpty()) {
        ShowDialog(QStringLiteral(" U W A G A !!!"), QStringLiteral("\r\nZamknij wszystkie okna"), 2, true);
        return false;
    }
    // Mask 12 shows "&Tak" and "&Nie". Only "&Tak" (result 6) confirms; Esc answers "&Nie".
    if (ShowDialog(QStringLiteral("U W A G A !!!"), QStringLiteral("\r\nCzy chcesz zakończyć pracę ?"), 12, true) != 6)
        return false;
    SetStatusText(QStringLiteral("Zamykanie programu"));
    return true;
}

void TfGlowny::UserLoggedIN()
{
    SetStatusText(QStringLiteral("Konfiguracja programu..."));
    // The repaint shows the status before the blocking session setup that follows.
    repaint();
    SetSessionLanguage();
    ReadServerTime();
    m_sysExceptions->LogInfo(QStringLiteral("Program START. Version:%1. User:%2").arg(ProgramFileVersion(), LoginName));
}

void TfGlowny::endProgram()
{
    if (!ConfirmExit())
        return;
    // Ending the message loop closes the windows; the answer already given holds.
    m_exitConfirmed = true;
    QCoreApplication::quit();
}

void TfGlowny::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    // Only the first show sets the version fields and the title.
    if (m_shown)
        return;
    m_shown = true;
    ProgramVersion = ProgramFileVersion();
    DatabaseVersion.clear();
    setWindowTitle(QStringLiteral("R27-Movitz. v%1 (Client/Server for MS-SQL 2000). ").arg(ProgramVersion));
}

void TfGlowny::closeEvent(QCloseEvent* event)
{
    // The window's close box asks the same question unless endProgram already had the answer.
    if (m_exitConfirmed || ConfirmExit())
        event->accept();
    else
        event->ignore();
}

void TfGlowny::ShowStatus(const QString& text, bool paintNow)
{
    PanelGlowny->setText(text);
    // A true paintNow repaints the panel at once, so the text shows during work that blocks the
    // event loop. A false one leaves the text for the next paint, as showLockWait does when it
    // restores the status.
    if (paintNow)
        PanelGlowny->repaint();
}

QString TfGlowny::Status() const
{
    return PanelGlowny->text();
}

void SetStatusText(const QString& text)
{
    // Without a main window, the status functions do nothing and return an empty text.
    if (auto* main = FindForm<TfGlowny>())
        main->ShowStatus(text, true);
}

QString StatusText()
{
    const TfGlowny* main = FindForm<TfGlowny>();
    return main ? main->Status() : QString();
}

void SetStatusTextWhenIdle(const QString& text)
{
    if (auto* main = FindForm<TfGlowny>())
        main->ShowStatus(text, false);
}

QString VersionText()
{
    const TfGlowny* main = FindForm<TfGlowny>();
    return main ? QStringLiteral("R27-Movitz v.%1 / DB v.%2").arg(main->ProgramVersion, main->DatabaseVersion)
                   : QString();
}
