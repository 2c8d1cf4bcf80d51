/*
 * Calls a handler each time a form's MDI frame becomes active. The watcher is a child of the form,
 * so it is deleted with it; it waits for a Show event, when the frame has an area, connects once
 * to subWindowActivated, and runs the handler at once if the frame is already active.
 */
#include "contracts/child_activation.h"

#include "core/child_windows.h"
#include "core/u_SysExceptions.h"

#include <QtCore/QEvent>
#include <QtCore/QPointer>
#include <QtWidgets/QMdiArea>
#include <QtWidgets/QMdiSubWindow>

namespace {

// Waits for the form's first showing, when its frame sits in the MDI area, and
// then follows the area's activations.
class ActivationWatch : public QObject {
public:
    ActivationWatch(QWidget* form, std::function<void()> handler)
        : QObject(form), m_form(form), m_handler(std::move(handler))
    {
        form->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // A Show before the frame has an area leaves m_connected false, so the next Show tries
        // again.
        if (event->type() == QEvent::Show && !m_connected)
            connectToArea();
        return QObject::eventFilter(watched, event);
    }

private:
    void connectToArea()
    {
        QMdiSubWindow* frame = ChildFrame(m_form);
        QMdiArea* area = frame ? frame->mdiArea() : nullptr;
        if (!area)
            return;
        m_connected = true;
        connectGuarded(area, &QMdiArea::subWindowActivated, this, m_form, [this, frame](QMdiSubWindow* active) {
            if (active == frame)
                m_handler();
        });
        // The activation may have come before the connection, so it is caught here.
        if (area->activeSubWindow() == frame)
            RunGuarded(m_form, m_handler);
    }

    QPointer<QWidget> m_form;
    std::function<void()> m_handler;
    bool m_connected = false;
};

} // namespace

void OnChildActivated(QWidget* form, std::function<void()> handler)
{
    new ActivationWatch(form, std::move(handler));
}
