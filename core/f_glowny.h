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

    QString ProgramVersion;
    QString DatabaseVersion;
    bool MenuAlwaysVisible = true;

    QComboBox* WybrBaza = nullptr;
    QComboBox* WybrJK = nullptr;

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
