#include "core/child_windows.h"

#include "core/f_glowny.h"
#include "core/u_SysExceptions.h"
#include "platform/settings/settings.h"

#include <QtGui/QCloseEvent>
#include <QtCore/QHash>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QMdiArea>
#include <QtWidgets/QLayout>
#include <QtWidgets/QMdiSubWindow>
#include <optional>

namespace {

const QString windowState = QStringLiteral("WindowState");
const QString positionTop = QStringLiteral("Position.Top");
const QString positionLeft = QStringLiteral("Position.Left");
const QString positionWidth = QStringLiteral("Position.Width");
const QString positionHeight = QStringLiteral("Position.Height");
const QString maximized = QStringLiteral("wsMaximized");
const QString normal = QStringLiteral("wsNormal");
const int edgeDistance = 8;

QString prefsSection(const QWidget* form)
{
    return QStringLiteral("WinPrefs\\") + form->objectName();
}

QMdiArea* mdiArea()
{
    const TfGlowny* main = FindForm<TfGlowny>();
    return main ? main->mdiArea() : nullptr;
}

QList<QMdiSubWindow*> childFrames()
{
    const QMdiArea* area = mdiArea();
    return area ? area->subWindowList() : QList<QMdiSubWindow*>{};
}

void setContextChoiceEnabled(bool enabled)
{
    TfGlowny* main = FindForm<TfGlowny>();
    if (!main)
        return;
    main->EnableContextChoice(enabled);
}

// A saved value that is missing or not a number counts as missing.
std::optional<int> savedNumber(const QString& section, const QString& name)
{
    QString text;
    ReadSetting(section, name, text);
    bool ok = false;
    const int value = text.toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

QPoint initialPosition(const TChildForm* form, const QMdiSubWindow* frame)
{
    if (!form->CentredInMainWindow())
        return {edgeDistance, edgeDistance};
    const auto centred = [](int outer, int own) { return std::max(edgeDistance, qRound((outer - own) / 2.0)); };
    const TfGlowny* main = CheckedForm<TfGlowny>();
    return {centred(main->width(), frame->width()), centred(main->height(), frame->height())};
}

// What the create handler changed (a box widened for the items of its opened
// list) counts when the frame is sized: the layouts measured the form before.
void forgetCachedSizes(QWidget* frame)
{
    for (QWidget* child : frame->findChildren<QWidget*>())
        child->updateGeometry();
    for (QLayout* layout : frame->findChildren<QLayout*>())
        layout->invalidate();
}

// Sizes the frame so that the form inside it gets the given size: the frame's
// title bar and borders are what its size hint adds to the form's.
void fitFrameToForm(QMdiSubWindow* frame, const QWidget* form, const QSize& size)
{
    frame->resize(size + (frame->sizeHint() - form->sizeHint()));
}

void placeBySavedState(TChildForm* form, QMdiSubWindow* frame)
{
    const QString section = prefsSection(form);
    QString state;
    ReadSetting(section, windowState, state);
    if (state == maximized) {
        frame->showMaximized();
        return;
    }
    QRect bounds(initialPosition(form, frame), frame->size());
    if (const auto top = savedNumber(section, positionTop))
        bounds.moveTop(*top);
    if (const auto left = savedNumber(section, positionLeft))
        bounds.moveLeft(*left);
    if (const auto width = savedNumber(section, positionWidth))
        bounds.setWidth(*width);
    if (const auto height = savedNumber(section, positionHeight))
        bounds.setHeight(*height);
    // Never smaller than the form's layout needs (a saved size too): nothing is cut.
    bounds.setSize(bounds.size().expandedTo(frame->minimumSizeHint()));
    frame->setGeometry(bounds);
    frame->showNormal();
}

} // namespace

QMdiSubWindow* ChildFrame(const QWidget* form)
{
    for (QMdiSubWindow* frame : childFrames())
        if (frame->widget() == form)
            return frame;
    return nullptr;
}

bool IsChildWindowOpen(const char* className)
{
    for (const QMdiSubWindow* frame : childFrames())
        if (const QWidget* form = frame->widget(); form && qstrcmp(form->metaObject()->className(), className) == 0)
            return true;
    return false;
}

void ChildWindowClosing(QWidget* form)
{
    QMdiSubWindow* frame = ChildFrame(form);
    if (!frame)
        return;
    const QString section = prefsSection(form);
    const QRect bounds = frame->geometry();
    WriteSetting(section, positionTop, QString::number(bounds.top() < 0 ? edgeDistance : bounds.top()));
    WriteSetting(section, positionLeft, QString::number(bounds.left() < 0 ? edgeDistance : bounds.left()));
    WriteSetting(section, positionWidth, QString::number(bounds.width()));
    WriteSetting(section, positionHeight, QString::number(bounds.height()));
    WriteSetting(section, windowState, frame->isMaximized() ? maximized : normal);
    SetStatusTextWhenIdle(QStringLiteral("Okno '") + form->windowTitle() + QStringLiteral("' zostało zamknięte"));
    if (childFrames() == QList<QMdiSubWindow*>{frame})
        setContextChoiceEnabled(true);
}

void CloseChildWindow(QWidget* form)
{
    if (QMdiSubWindow* frame = ChildFrame(form))
        frame->close();
    else
        form->close();
}

void TChildForm::closeEvent(QCloseEvent* event)
{
    // A window whose closing fails stays open; the error handler shows why.
    bool closing = false;
    RunGuarded(this, [&] {
        if (!CanClose())
            return;
        if (!m_closed) {
            FormClose();
            ChildWindowClosing(this);
            m_closed = true;
        }
        closing = true;
    });
    event->setAccepted(closing);
}

void EnableContextChoice()
{
    if (childFrames().isEmpty())
        setContextChoiceEnabled(true);
}

namespace form_registry_detail {

namespace {
QHash<const QMetaObject*, QPointer<QObject>>& forms()
{
    static QHash<const QMetaObject*, QPointer<QObject>> registry;
    return registry;
}
} // namespace

void Remember(const QMetaObject& kind, QObject* form)
{
    forms().insert(&kind, form);
}

QObject* Find(const QMetaObject& kind)
{
    return forms().value(&kind).data();
}

void NotOpen(const QMetaObject& kind)
{
    throw EAccessViolation(QStringLiteral("Access violation: %1 is not open").arg(QLatin1String(kind.className())));
}

} // namespace form_registry_detail

namespace child_windows_detail {

void BringToFront(const char* className)
{
    for (QMdiSubWindow* frame : childFrames())
        if (qstrcmp(frame->widget()->metaObject()->className(), className) == 0) {
            frame->show();
            mdiArea()->setActiveSubWindow(frame);
            return;
        }
}

void DisableContextChoice()
{
    setContextChoiceEnabled(false);
}

void HostAndShow(TChildForm* form)
{
    QMdiSubWindow* frame = nullptr;
    try {
        if (!mdiArea())
            throw EAccessViolation(QStringLiteral("Access violation: no main window"));
        frame = mdiArea()->addSubWindow(form, form->FrameFlags());
        // Closing either the frame or the form itself frees both.
        frame->setAttribute(Qt::WA_DeleteOnClose);
        form->setAttribute(Qt::WA_DeleteOnClose);
        QObject::connect(form, &QObject::destroyed, frame, &QObject::deleteLater);
        form->FormCreate();
        forgetCachedSizes(frame);
        // A form that sets its own size (in its constructor or its create handler)
        // keeps it; the others take their layout's.
        const QSize designed = form->testAttribute(Qt::WA_Resized) ? form->size() : QSize();
        frame->adjustSize();
        if (designed.isValid())
            fitFrameToForm(frame, form, designed);
        placeBySavedState(form, frame);
        // The new window takes the focus however it was asked for (a menu
        // chosen by the mouse gives the focus back to where it was).
        mdiArea()->setActiveSubWindow(frame);
    } catch (...) {
        if (frame)
            delete frame; // frees the form with it
        else
            delete form;
        EnableContextChoice();
        throw;
    }
    SetStatusTextWhenIdle(QStringLiteral("OK"));
}

} // namespace child_windows_detail
