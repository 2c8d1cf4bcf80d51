#pragma once
// The program's MDI main window: the frame of every module window, with the
// main menu and its action list, the tool bar with the exit button and the
// database and calculation-unit choices, and the status panel. It owns the
// error handler and the version texts and answers the windows' questions about
// their access level.

#include "core/child_windows.h"

#include <QtCore/QMap>
#include <QtGui/QAction>
#include <QtWidgets/QMainWindow>
#include <functional>
#include <memory>

class QComboBox;
class QLabel;
class QMdiArea;
class QToolBar;
class TSysExceptions;

// An action of the list `WykazAkcji`: its access level `Tag` (0 forbidden,
// 1 full access, 2 read-only) and the category of the action list.
class TAction : public QAction {
    Q_OBJECT
public:
    TAction(const QString& name, const QString& caption, const QString& category, QObject* parent);

    int Tag = 1;
    const QString Category;
};

// Whether the login may only look at what the action of that name opens (its
// access level 2); false while there is no main window.
bool IsReadOnlyAction(const QString& name);

class TfGlowny : public QMainWindow {
    Q_OBJECT
public:
    explicit TfGlowny(QWidget* parent = nullptr);
    ~TfGlowny() override;

    QMdiArea* mdiArea() const { return m_mdiArea; }
    TSysExceptions* SysExceptions() const { return m_sysExceptions.get(); }

    // Access level of the first action of that name; 1 when no action has it.
    int GetActionAccess(const QString& name) const;
    // Runs the action of that name when it is enabled; nothing when none has it.
    void ExecuteActionByName(const QString& name);
    // Opens the summaries window for a report number (an open one only comes forward).
    void OpenSummaries(int number);
    // Enables, disables and hides the actions by their levels.
    void EnableActions(bool on);
    // Whether the program may end: refused while module windows are open, else asked.
    bool ConfirmExit();
    // After the login: the session's settings and the start line of the log.
    void UserLoggedIN();

    TAction* Action(const QString& name) const;
    const QList<TAction*>& Actions() const { return m_actions; }
    // A named SQL statement of `ListaSQL`; empty when there is none.
    QString Statement(const QString& name) const { return m_statements.value(name); }
    void SetStatement(const QString& name, const QString& text) { m_statements.insert(name, text); }
    // The status panel's text; SetStatusText and StatusText reach it.
    void ShowStatus(const QString& text, bool paintNow);
    QString Status() const;

    // --- the tool bar's choices of the work database and the unit ---------------
    // Both choices enabled or not (they are not while module windows are open).
    void EnableContextChoice(bool enabled);
    // What runs when the user chooses a database and a unit.
    void OnContextChosen(std::function<void()> databaseChosen, std::function<void()> unitChosen);
    // Offers the databases, none of them chosen.
    void ShowDatabases(const QStringList& names);
    // Whether a database of exactly that name is offered.
    bool OffersDatabase(const QString& name) const;
    // Chooses the offered database of the name in any case; none when it is not offered.
    void ChooseDatabase(const QString& name);
    // The chosen database's name; empty when none is chosen.
    QString ChosenDatabase() const;
    void FocusDatabaseChoice();
    // A unit offered: its number and its name (what the choice shows).
    struct Unit {
        int jk = 0;
        QString name;
    };
    // Offers the units, none of them chosen.
    void ShowUnits(const QList<Unit>& units);
    // Chooses the offered unit of the number; none when it is not offered or below 0.
    void ChooseUnit(int jk);
    bool UnitChosen() const;
    // The chosen unit's number; 0 when none is chosen.
    int ChosenUnit() const;
    void FocusUnitChoice();

    QString ProgramVersion;
    QString DatabaseVersion;
    bool MenuAlwaysVisible = true;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildToolBars();
    void buildMenuAndActions();
    void runAction(const QString& name);
    void endProgram();

    QMdiArea* m_mdiArea = nullptr;
    std::unique_ptr<TSysExceptions> m_sysExceptions;
    QList<TAction*> m_actions;
    QMap<QString, QString> m_statements;
    bool m_shown = false;
    bool m_exitConfirmed = false;

    QLabel* PanelGlowny = nullptr;
    QToolBar* ToolBAR = nullptr;
    QToolBar* ToolBar1 = nullptr;
    QComboBox* WybrBaza = nullptr;
    QComboBox* WybrJK = nullptr;
};

// Shows a text in the status panel at once, even while the program is busy.
void SetStatusText(const QString& text);
// What the status panel shows.
QString StatusText();
// A text that ends a piece of work ("OK"): it shows with the main window's next
// paint. Painting the panel at once would paint every other part of the window
// waiting to be painted too, which the event loop does anyway.
void SetStatusTextWhenIdle(const QString& text);
// "R27-Movitz v.%s / DB v.%s" with the program's and the database's versions.
QString VersionText();
