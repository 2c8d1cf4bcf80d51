#pragma once
// The child-window protocol: every module window is an MDI child of the main
// window, opened with OpenChildWindow and closed through ChildWindowClosing.
// Each window class keeps one global QPointer form variable (`fZlecenia`),
// which OpenChildWindow fills and which clears itself when the window is freed.

#include "core/errors.h"

#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

class QMdiSubWindow;

// Base of the module windows. The constructor builds the components; FormCreate
// is the window's create handler and runs once the form variable holds the
// window, before it is placed and shown.
class TChildForm : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;

    virtual void FormCreate() {}
    // The one window that opens centred in the main window (the wait window).
    virtual bool CentredInMainWindow() const { return false; }
    // Flags of the MDI frame (title bar buttons); empty gives the usual ones.
    virtual Qt::WindowFlags FrameFlags() const { return {}; }
};

// True when an MDI child of exactly this class name is open.
bool IsChildWindowOpen(const char* className);
template <class Form>
bool IsChildWindowOpen()
{
    return IsChildWindowOpen(Form::staticMetaObject.className());
}

// Saves the window's position and state under "WinPrefs\" + its name, shows the
// closing in the status panel and re-enables the database and unit choices when
// it is the last module window. Called by the close handler of the window.
void ChildWindowClosing(QWidget* form);
// ChildWindowClosing, then closes the window (its own close handler runs).
void CloseChildWindow(QWidget* form);
// Enables the database and unit choices when no module window is open.
void EnableContextChoice();

// The MDI frame of a module window, or nullptr.
QMdiSubWindow* ChildFrame(const QWidget* form);

namespace child_windows_detail {
void BringToFront(const char* className);
void DisableContextChoice();
// Hosts the created form in the main window, runs its create handler, places
// it by its saved state and shows it. The form is freed when this throws.
void HostAndShow(TChildForm* form);
} // namespace child_windows_detail

// Shows the open window of the class, or creates, places and shows a new one
// into the form variable.
template <class Form>
void OpenChildWindow(QPointer<Form>& form)
{
    if (IsChildWindowOpen<Form>()) {
        child_windows_detail::BringToFront(Form::staticMetaObject.className());
        return;
    }
    child_windows_detail::DisableContextChoice();
    form = new Form();
    child_windows_detail::HostAndShow(form.data());
}

// A window reached through its form variable after it has gone: the original's
// access violation, which the error handler neither logs nor shows.
template <class Form>
Form* Checked(const QPointer<Form>& form)
{
    if (!form)
        throw EAccessViolation(QStringLiteral("Access violation: %1 is not open")
                                   .arg(QLatin1String(Form::staticMetaObject.className())));
    return form.data();
}
