#pragma once
// The child-window protocol: every module window is a TChildForm hosted as an
// MDI child of the main window, opened with OpenChildWindow; its closing runs
// ChildWindowClosing by itself.
// The program holds at most one form of each window class (the main window,
// the module windows, the pickers and the wait window); the form registry below
// is the one place that knows them: a form is remembered as it is made and
// forgotten by itself when it is freed.

#include "core/errors.h"

#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

class QMdiSubWindow;

// Base of the module windows. The constructor builds the components; FormCreate
// is the window's create handler and runs once the form variable holds the
// window, before it is placed and shown. Closing a module window, whichever way
// (its frame's close box, a close button, the navigator's Exit), runs the
// window's own FormClose and then the protocol's ChildWindowClosing, once; a
// window keeps itself open by answering false from CanClose.
class TChildForm : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;

    virtual void FormCreate() {}
    // The one window that opens centred in the main window (the wait window).
    virtual bool CentredInMainWindow() const { return false; }
    // Flags of the MDI frame (title bar buttons); empty gives the usual ones.
    virtual Qt::WindowFlags FrameFlags() const { return {}; }

protected:
    // The window's own close rule: false refuses the closing.
    virtual bool CanClose() { return true; }
    // What the window does as it closes, before its position is saved.
    virtual void FormClose() {}

    void closeEvent(QCloseEvent* event) final;

private:
    bool m_closed = false;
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
// it is the last module window. TChildForm's close handler runs it.
void ChildWindowClosing(QWidget* form);
// Closes the window through its frame, so that its close handler runs as usual.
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

namespace form_registry_detail {
void Remember(const QMetaObject& kind, QObject* form);
QObject* Find(const QMetaObject& kind);
[[noreturn]] void NotOpen(const QMetaObject& kind);
} // namespace form_registry_detail

// Makes the form the one of its class that FindForm answers with.
template <class Form>
void RememberForm(Form* form)
{
    form_registry_detail::Remember(Form::staticMetaObject, form);
}
// The form of the class, or nullptr when none is there.
template <class Form>
Form* FindForm()
{
    return static_cast<Form*>(form_registry_detail::Find(Form::staticMetaObject));
}
// The form of the class; when it has gone, an access violation, which the
// error handler neither logs nor shows.
template <class Form>
Form* CheckedForm()
{
    if (Form* form = FindForm<Form>())
        return form;
    form_registry_detail::NotOpen(Form::staticMetaObject);
}

// Shows the open window of the class, or creates, places and shows a new one,
// remembered as its class's form; answers the window.
template <class Form>
Form* OpenChildWindow()
{
    if (IsChildWindowOpen<Form>()) {
        child_windows_detail::BringToFront(Form::staticMetaObject.className());
        return FindForm<Form>();
    }
    child_windows_detail::DisableContextChoice();
    auto* form = new Form();
    RememberForm(form);
    child_windows_detail::HostAndShow(form);
    return FindForm<Form>();
}
