#include "user_actions.h"

#include <QtTest/QtTest>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QAbstractScrollArea>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMainWindow>
#include <QtWidgets/QMdiSubWindow>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMenuBar>
#include <QtWidgets/QTabBar>
#include <QtWidgets/QTableView>
#include <QtWidgets/QTabWidget>

#include <algorithm>

namespace user {

namespace {

// A null widget counts as not shown, so callers can pass a lookup result straight in without
// checking it first.
bool shown(const QWidget* widget) { return widget && widget->isVisible(); }

// Logs the message and returns false, so a bool function can end with `return failed(...)` and
// others can call it for the warning alone.
bool failed(const QString& what)
{
    // noquote keeps the message from being wrapped in quotes and escaped in the log.
    qWarning().noquote() << what;
    return false;
}

// The visible widgets of the class under the window, top to bottom, then left
// to right, as the user reads the window.
QList<QWidget*> inReadingOrder(QWidget* window, const QMetaObject& kind)
{
    // findChildren searches the whole subtree, so widgets inside group boxes, tabs and scroll
    // areas are all included; invisible ones are dropped here.
    QList<QWidget*> found;
    for (QWidget* widget : window->findChildren<QWidget*>())
        if (shown(widget) && kind.cast(widget))
            found << widget;
    // The sort is stable, so widgets at the same point keep their findChildren order. The
    // comparison uses the exact y value: a field whose top is at y=10 comes before its label at
    // y=12, even though the two sit on one visual line.
    std::stable_sort(found.begin(), found.end(), [window](const QWidget* a, const QWidget* b) {
        const QPoint pa = a->mapTo(window, QPoint(0, 0));
        const QPoint pb = b->mapTo(window, QPoint(0, 0));
        return pa.y() != pb.y() ? pa.y() < pb.y() : pa.x() < pb.x();
    });
    return found;
}

QRect rectIn(const QWidget* window, const QWidget* widget)
{
    // Both rectangles are in the window's coordinates, so widgets with different parents can be
    // compared directly.
    return QRect(widget->mapTo(window, QPoint(0, 0)), widget->size());
}

// The scroll area whose scrolled panel holds the widget, or nullptr: a label
// there names a control of that panel, not one that only lies beside its place
// outside the area's view.
const QWidget* scrolledPanelOf(const QWidget* widget)
{
    // Walks upward until it finds an ancestor whose parent is a scroll area's viewport; the area
    // itself, two levels above that ancestor, is returned.
    for (const QWidget* up = widget; up && up->parentWidget(); up = up->parentWidget())
        if (auto* area = qobject_cast<const QAbstractScrollArea*>(up->parentWidget()->parentWidget());
            area && area->viewport() == up->parentWidget())
            return area;
    return nullptr;
}
bool onPanelOf(const QWidget* label, const QWidget* widget)
{
    const QWidget* panel = scrolledPanelOf(label);
    // A label outside any scrolled panel accepts a widget anywhere; a label inside one accepts
    // only widgets in that same area.
    return !panel || panel->isAncestorOf(widget);
}

// The control nearest to the label (or a check box) on its right, on the same
// line; else the nearest below it. A value shown for reading is a label too.
enum class Beside { Control, Value };
// Value looks for labels; Control looks for non-label widgets that take focus. Ancestors of the
// label, such as the group box around it, are skipped. Same-line candidates score their horizontal
// gap. Candidates below score 10000 plus their vertical gap, so a same-line control 40 px away
// (40) beats one 5 px below (10005). A widget that starts inside the label's span gets a negative
// gap and wins over both.
QWidget* controlBeside(QWidget* window, const QWidget* label, Beside wanted = Beside::Control)
{
    const QRect at = rectIn(window, label);
    QWidget* best = nullptr;
    int bestDistance = INT_MAX;
    for (QWidget* widget : window->findChildren<QWidget*>()) {
        const bool isLabel = qobject_cast<QLabel*>(widget) != nullptr;
        const bool wantedKind = wanted == Beside::Value ? isLabel : !isLabel && widget->focusPolicy() != Qt::NoFocus;
        if (!shown(widget) || widget == label || !wantedKind || widget->isAncestorOf(label) || !onPanelOf(label, widget))
            continue;
        const QRect r = rectIn(window, widget);
        const bool sameLine = r.top() < at.bottom() && r.bottom() > at.top() && r.left() >= at.left();
        // The 2 px slack still counts a widget that overlaps the bottom of the label slightly as
        // lying below it.
        const bool below = r.top() >= at.bottom() - 2 && r.left() < at.right() && r.right() > at.left();
        if (!sameLine && !below)
            continue;
        const int distance = sameLine ? r.left() - at.right() : 10000 + r.top() - at.bottom();
        if (distance < bestDistance) {
            bestDistance = distance;
            best = widget;
        }
    }
    return best;
}

// An explicit buddy wins. Otherwise each ancestor's QFormLayout is searched for the row that holds
// this label, and that row's field widget is returned. A row whose field is a nested layout has no
// widget, so the search moves on to outer ancestors.
QWidget* fieldOf(const QLabel* label)
{
    if (label->buddy())
        return label->buddy();
    for (QWidget* up = label->parentWidget(); up; up = up->parentWidget())
        if (auto* form = qobject_cast<QFormLayout*>(up->layout()))
            for (int row = 0; row < form->rowCount(); ++row)
                if (QLayoutItem* item = form->itemAt(row, QFormLayout::LabelRole); item && item->widget() == label)
                    if (QLayoutItem* field = form->itemAt(row, QFormLayout::FieldRole); field && field->widget())
                        return field->widget();
    return nullptr;
}

// A button without a text (a tool button with an icon) is known by its hint.
QString captionOf(const QAbstractButton* button) { return button->text().isEmpty() ? button->toolTip() : button->text(); }

// Only the shown text is normalised; the caption must already be plain text. For example, "&Name:"
// becomes "Name:", which matches "Name" through the colon rule.
bool sameCaption(const QString& shownText, const QString& caption)
{
    const QString text = readable(shownText).trimmed();
    return text == caption || (text.endsWith(u':') && text.chopped(1).trimmed() == caption);
}

// Finds a menu that holds the action and whose own entry sits in a menu bar. It looks one level
// deep only, so an item in a submenu of a bar menu is not found. *top is written only when a bar
// is returned.
QMenuBar* menuBarOf(QAction* action, QAction** top)
{
    for (QObject* object : action->associatedObjects()) {
        auto* menu = qobject_cast<QMenu*>(object);
        if (!menu)
            continue;
        QAction* menuAction = menu->menuAction();
        for (QObject* holder : menuAction->associatedObjects()) {
            if (auto* bar = qobject_cast<QMenuBar*>(holder)) {
                *top = menuAction;
                return bar;
            }
        }
    }
    return nullptr;
}

// Clicks the centre of the item's rectangle, so the menu must already be open and laid out.
bool clickInMenu(QMenu* menu, QAction* item)
{
    if (!item->isEnabled())
        return failed(QStringLiteral("menu item \"%1\" is disabled").arg(readable(item->text())));
    QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, menu->actionGeometry(item).center());
    return true;
}

// The first visible button or menu carrying the action is clicked. Failing that, its menu bar
// entry is clicked and the menu is awaited with qWaitFor's default timeout before the item is
// clicked.
bool trigger(QAction* act)
{
    for (QObject* object : act->associatedObjects()) {
        if (auto* button = qobject_cast<QAbstractButton*>(object); shown(button))
            return click(button);
        if (auto* menu = qobject_cast<QMenu*>(object); shown(menu))
            return clickInMenu(menu, act);
    }
    QAction* top = nullptr;
    if (QMenuBar* bar = menuBarOf(act, &top)) {
        QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->actionGeometry(top).center());
        if (!QTest::qWaitFor([&] { return shown(top->menu()); }))
            return failed(QStringLiteral("the menu \"%1\" did not open").arg(readable(top->text())));
        return clickInMenu(top->menu(), act);
    }
    return failed(QStringLiteral("the action \"%1\" is on nothing the user can click").arg(readable(act->text())));
}

// The first column of the view that is not hidden.
int firstShownColumn(const QAbstractItemView* view)
{
    // Only table views can hide columns here, so other views always get 0. The loop stops at the
    // last column even if it is hidden. Example: with three columns and columns 0 and 1 hidden,
    // the result is 2.
    int column = 0;
    if (auto* table = qobject_cast<const QTableView*>(view))
        while (column < view->model()->columnCount() - 1 && table->isColumnHidden(column))
            ++column;
    return column;
}

// A right click at the point of the widget, then a click on the pop-up menu's item.
bool rightClickAndChoose(QWidget* target, QPoint point, const QString& caption)
{
    QWidget* top = target->window();
    const QPoint at = target->mapTo(top, point);
    // The click goes to the top-level QWindow at the mapped point, so it is routed to whichever
    // widget lies there.
    QTest::mouseClick(top->windowHandle(), Qt::RightButton, Qt::NoModifier, at);
    // The popup is read right after the click, with no wait, so only a menu already active once
    // the click has been handled is found.
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (!menu)
        return failed(QStringLiteral("no pop-up menu opened on %1").arg(target->objectName()));
    for (QAction* act : menu->actions())
        if (!act->isSeparator() && sameCaption(act->text(), caption))
            return clickInMenu(menu, act);
    const QString there = captions(menu).join(QStringLiteral(", "));
    // The menu is closed before reporting, so it does not stay open and swallow later input.
    menu->close();
    return failed(QStringLiteral("no item \"%1\" in the pop-up menu; there are: %2").arg(caption, there));
}

// The `index`-th (0 the first) of the visible controls, labels aside, that
// `placed` keeps for the first label with the text that has so many, in the
// order `before` gives their places.
template <class Placed, class Before>
QWidget* nthControlBy(QWidget* window, const QString& labelText, int index, Placed placed, Before before)
{
    // Labels with the text are tried in reading order. The first one with more than `index` kept
    // controls decides. Example: for index 1, if the first "Size" label has one control and the
    // second has three, the second label's second control is returned.
    for (QWidget* widget : inReadingOrder(window, QLabel::staticMetaObject)) {
        if (!sameCaption(static_cast<QLabel*>(widget)->text(), labelText))
            continue;
        const QRect label = rectIn(window, widget);
        QList<QWidget*> kept;
        for (QWidget* control : inReadingOrder(window, QWidget::staticMetaObject))
            if (!qobject_cast<QLabel*>(control) && control->focusPolicy() != Qt::NoFocus && onPanelOf(widget, control)
                && placed(label, rectIn(window, control)))
                kept << control;
        // The stable sort leaves controls that tie under `before` in reading order.
        std::stable_sort(kept.begin(), kept.end(),
                         [&](const QWidget* a, const QWidget* b) { return before(rectIn(window, a), rectIn(window, b)); });
        if (index < kept.size())
            return kept[index];
    }
    return nullptr;
}

} // namespace

// "&&" stands for a literal ampersand, so it is parked as \x01 while single mnemonic ampersands
// are removed, then restored. For example, "Save && &Close" becomes "Save & Close".
QString readable(const QString& caption)
{
    QString text = caption;
    text.replace(QLatin1String("&&"), QStringLiteral("\x01"));
    text.remove(u'&');
    text.replace(u'\x01', u'&');
    return text;
}

// Builds the list shown in failure messages. Buttons whose caption and tooltip are both empty are
// left out.
QStringList buttonCaptions(QWidget* window)
{
    QStringList list;
    for (QWidget* widget : inReadingOrder(window, QAbstractButton::staticMetaObject))
        if (const QString text = readable(captionOf(static_cast<QAbstractButton*>(widget))); !text.isEmpty())
            list << text;
    return list;
}

// Gives the readable captions of a menu's items, without separators, for failure messages.
QStringList captions(const QMenu* menu)
{
    QStringList list;
    for (const QAction* act : menu->actions())
        if (!act->isSeparator())
            list << readable(act->text());
    return list;
}

// Returns the first matching button in reading order, so with duplicate captions the upper, then
// leftmost, one wins.
QAbstractButton* button(QWidget* window, const QString& caption)
{
    for (QWidget* widget : inReadingOrder(window, QAbstractButton::staticMetaObject))
        if (auto* b = static_cast<QAbstractButton*>(widget); sameCaption(captionOf(b), caption))
            return b;
    failed(QStringLiteral("no button \"%1\" in %2; there are: %3")
               .arg(caption, window->objectName(), buttonCaptions(window).join(QStringLiteral(", "))));
    return nullptr;
}

QAction* action(QWidget* window, const QString& caption)
{
    // Collects the window's own actions, every QAction below it and the actions of every menu
    // below it. The first match in that order wins, even if an action appears more than once.
    QList<QAction*> actions = window->actions() + window->findChildren<QAction*>();
    for (QMenu* menu : window->findChildren<QMenu*>())
        actions += menu->actions();
    for (QAction* act : actions)
        if (!act->isSeparator() && sameCaption(act->text(), caption))
            return act;
    failed(QStringLiteral("no action \"%1\" in %2").arg(caption, window->objectName()));
    return nullptr;
}

// Each label with the text is tried in turn; one with neither a form field nor a control beside it
// passes the turn to the next such label.
QWidget* labelled(QWidget* window, const QString& labelText)
{
    for (QWidget* widget : inReadingOrder(window, QLabel::staticMetaObject)) {
        auto* label = static_cast<QLabel*>(widget);
        if (!sameCaption(label->text(), labelText))
            continue;
        if (QWidget* field = fieldOf(label))
            return field;
        if (QWidget* beside = controlBeside(window, label))
            return beside;
    }
    failed(QStringLiteral("no control labelled \"%1\" in %2").arg(labelText, window->objectName()));
    return nullptr;
}

// occurrence counts matching labels from 0. With occurrence 1, the first match moves seen from 0
// to 1 and is skipped; the second match is used. Unlike the other overload, this one never goes on
// to a later label. The warning reports occurrence + 1 and how many matches there were.
QWidget* labelled(QWidget* window, const QString& labelText, int occurrence)
{
    int seen = 0;
    for (QWidget* widget : inReadingOrder(window, QLabel::staticMetaObject)) {
        auto* label = static_cast<QLabel*>(widget);
        if (!sameCaption(label->text(), labelText) || seen++ < occurrence)
            continue;
        if (QWidget* field = fieldOf(label))
            return field;
        return controlBeside(window, label);
    }
    failed(QStringLiteral("no label \"%1\" no. %2 in %3 (%4 there)")
               .arg(labelText)
               .arg(occurrence + 1)
               .arg(window->objectName())
               .arg(seen));
    return nullptr;
}

// A control is on the line when it starts at or right of the label's right edge and overlaps it
// vertically; index counts from 0.
QWidget* onLineOf(QWidget* window, const QString& labelText, int index)
{
    const auto onLine = [](QRect label, QRect r) {
        return r.left() >= label.right() && r.top() < label.bottom() && r.bottom() > label.top();
    };
    const auto leftToRight = [](QRect a, QRect b) { return a.left() < b.left(); };
    if (QWidget* found = nthControlBy(window, labelText, index, onLine, leftToRight))
        return found;
    failed(QStringLiteral("no control %1 on the line of \"%2\" in %3").arg(index + 1).arg(labelText, window->objectName()));
    return nullptr;
}

// Uses the same "below" test as controlBeside: the widget starts no higher than 2 px above the
// label's bottom and overlaps it horizontally. row counts from 0, top to bottom.
QWidget* underHeading(QWidget* window, const QString& heading, int row)
{
    const auto below = [](QRect label, QRect r) {
        return r.top() >= label.bottom() - 2 && r.left() < label.right() && r.right() > label.left();
    };
    const auto topToBottom = [](QRect a, QRect b) { return a.top() < b.top(); };
    if (QWidget* found = nthControlBy(window, heading, row, below, topToBottom))
        return found;
    failed(QStringLiteral("no control %1 under \"%2\" in %3").arg(row + 1).arg(heading, window->objectName()));
    return nullptr;
}

// The button, usually a check box, stands in for a label. button already warns when it is missing,
// so a warning here means only that nothing lies beside it.
QWidget* besideButton(QWidget* window, const QString& caption)
{
    QAbstractButton* box = button(window, caption);
    QWidget* beside = box ? controlBeside(window, box) : nullptr;
    if (box && !beside)
        failed(QStringLiteral("no control beside \"%1\" in %2").arg(caption, window->objectName()));
    return beside;
}

// Group boxes are matched on their title, not on a label, and the first in reading order wins.
QWidget* titled(QWidget* window, const QString& title)
{
    for (QWidget* widget : inReadingOrder(window, QGroupBox::staticMetaObject))
        if (sameCaption(static_cast<QGroupBox*>(widget)->title(), title))
            return widget;
    failed(QStringLiteral("no group titled \"%1\" in %2").arg(title, window->objectName()));
    return nullptr;
}

// Returns the raw text of the nearest label to the right or below, ampersands included; later
// labels with the same text are tried when one has no value.
QString shownBeside(QWidget* window, const QString& labelText)
{
    for (QWidget* widget : inReadingOrder(window, QLabel::staticMetaObject)) {
        auto* label = static_cast<QLabel*>(widget);
        if (!sameCaption(label->text(), labelText))
            continue;
        if (auto* value = qobject_cast<QLabel*>(controlBeside(window, label, Beside::Value)))
            return value->text();
    }
    failed(QStringLiteral("no value shown beside \"%1\" in %2").arg(labelText, window->objectName()));
    return QStringLiteral("<none>");
}

namespace {

// The first visible widget of the kind (a label aside, but for a value asked
// for) where the line of the label with `rowText` meets the column of the
// label with `columnText`.
QWidget* whereLineMeetsColumn(QWidget* window, const QString& rowText, const QString& columnText, Beside wanted)
{
    // The label list serves twice: to find both headings and, when a value is wanted, as the
    // candidates.
    const QList<QWidget*> labels = inReadingOrder(window, QLabel::staticMetaObject);
    const auto titled = [&](const QString& text) -> QWidget* {
        for (QWidget* label : labels)
            if (sameCaption(static_cast<QLabel*>(label)->text(), text))
                return label;
        return nullptr;
    };
    QWidget* rowLabel = titled(rowText);
    QWidget* columnLabel = titled(columnText);
    if (!rowLabel || !columnLabel)
        return nullptr;
    const QRect line = rectIn(window, rowLabel);
    const QRect column = rectIn(window, columnLabel);
    // A candidate matches when it overlaps the row label's vertical span and the column label's
    // horizontal span. The first one in reading order wins. In value mode any label counts, and
    // focus is not checked.
    const QList<QWidget*> candidates = wanted == Beside::Value ? labels : inReadingOrder(window, QWidget::staticMetaObject);
    for (QWidget* widget : candidates) {
        const bool isLabel = qobject_cast<QLabel*>(widget) != nullptr;
        const bool wantedKind = wanted == Beside::Value || (!isLabel && widget->focusPolicy() != Qt::NoFocus);
        if (widget == rowLabel || !wantedKind || widget->isAncestorOf(rowLabel) || !onPanelOf(rowLabel, widget))
            continue;
        const QRect r = rectIn(window, widget);
        if (r.top() < line.bottom() && r.bottom() > line.top() && r.left() < column.right() && r.right() > column.left())
            return widget;
    }
    return nullptr;
}

} // namespace

QString shownAt(QWidget* window, const QString& rowText, const QString& columnText)
{
    // In value mode the search only returns labels, so the static cast holds.
    if (auto* value = static_cast<QLabel*>(whereLineMeetsColumn(window, rowText, columnText, Beside::Value)))
        return value->text();
    failed(QStringLiteral("no value shown at \"%1\" under \"%2\" in %3").arg(rowText, columnText, window->objectName()));
    return QStringLiteral("<none>");
}

// Returns the first focusable non-label widget lying where the row label's line crosses the column
// label's span.
QWidget* at(QWidget* window, const QString& rowText, const QString& columnText)
{
    if (QWidget* control = whereLineMeetsColumn(window, rowText, columnText, Beside::Control))
        return control;
    failed(QStringLiteral("no control at \"%1\" under \"%2\" in %3").arg(rowText, columnText, window->objectName()));
    return nullptr;
}

// Returns raw label texts in reading order, mnemonics included, for use in diagnostics.
QStringList labelTexts(QWidget* window)
{
    QStringList texts;
    for (QWidget* label : inReadingOrder(window, QLabel::staticMetaObject))
        texts << static_cast<QLabel*>(label)->text();
    return texts;
}

// index counts from 0 among the visible widgets of that class, in reading order.
QWidget* find(QWidget* window, const QMetaObject& kind, int index)
{
    const QList<QWidget*> found = inReadingOrder(window, kind);
    if (index < found.size())
        return found[index];
    failed(QStringLiteral("no visible %1 no. %2 in %3 (%4 there)")
               .arg(QLatin1String(kind.className()))
               .arg(index)
               .arg(window->objectName())
               .arg(found.size()));
    return nullptr;
}

// Hidden columns still count, because the model's headers are checked, not the view's.
QAbstractItemView* gridWithColumn(QWidget* window, const QString& columnTitle)
{
    for (QWidget* widget : inReadingOrder(window, QAbstractItemView::staticMetaObject)) {
        auto* view = static_cast<QAbstractItemView*>(widget);
        if (const QAbstractItemModel* model = view->model())
            for (int column = 0; column < model->columnCount(); ++column)
                if (sameCaption(model->headerData(column, Qt::Horizontal).toString(), columnTitle))
                    return view;
    }
    failed(QStringLiteral("no grid with the column \"%1\" in %2").arg(columnTitle, window->objectName()));
    return nullptr;
}

// The row is checked against the model, and the column is found by its horizontal header title.
// The cell's display data is returned as a string.
QString cell(const QAbstractItemView* view, int row, const QString& columnTitle)
{
    const QString none = QStringLiteral("<none>");
    const QAbstractItemModel* model = view ? view->model() : nullptr;
    if (!model || row < 0 || row >= model->rowCount()) {
        failed(QStringLiteral("no row %1 to read").arg(row));
        return none;
    }
    for (int column = 0; column < model->columnCount(); ++column)
        if (sameCaption(model->headerData(column, Qt::Horizontal).toString(), columnTitle))
            return model->index(row, column).data().toString();
    failed(QStringLiteral("no column \"%1\"").arg(columnTitle));
    return none;
}

// Buttons are tried before actions. Actions are taken from the window and its descendants only,
// not from menus' item lists as in action(), and trigger then finds something visible to click.
bool click(QWidget* window, const QString& caption)
{
    for (QWidget* widget : inReadingOrder(window, QAbstractButton::staticMetaObject))
        if (auto* b = static_cast<QAbstractButton*>(widget); sameCaption(captionOf(b), caption))
            return click(b);
    QList<QAction*> actions = window->actions() + window->findChildren<QAction*>();
    for (QAction* act : actions)
        if (!act->isSeparator() && sameCaption(act->text(), caption))
            return trigger(act);
    return failed(QStringLiteral("nothing to click called \"%1\" in %2; buttons: %3")
                      .arg(caption, window->objectName(), buttonCaptions(window).join(QStringLiteral(", "))));
}

// Clicks half the box's height in from its left edge rather than at its centre. For a box 20 px
// high, the click lands at (10, 10).
bool tick(QWidget* window, const QString& caption)
{
    QAbstractButton* box = button(window, caption);
    if (!box)
        return false;
    if (!box->isEnabled())
        return failed(QStringLiteral("\"%1\" is disabled").arg(caption));
    QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, QPoint(box->height() / 2, box->height() / 2));
    return true;
}

// With no point given, QTest clicks the centre of the control.
bool click(QWidget* control)
{
    if (!shown(control))
        return failed(QStringLiteral("%1 is not shown").arg(control ? control->objectName() : QStringLiteral("<none>")));
    if (!control->isEnabled())
        return failed(QStringLiteral("%1 is disabled").arg(control->objectName()));
    QTest::mouseClick(control, Qt::LeftButton);
    return true;
}

// Only visibility is checked, not whether the control is enabled.
bool doubleClick(QWidget* control, QPoint at)
{
    if (!shown(control))
        return failed(QStringLiteral("nothing shown to double-click"));
    // As the desktop delivers it: press, release, press, double click, release.
    QTest::mousePress(control, Qt::LeftButton, {}, at);
    QTest::mouseRelease(control, Qt::LeftButton, {}, at);
    QTest::mousePress(control, Qt::LeftButton, {}, at);
    QTest::mouseDClick(control, Qt::LeftButton, {}, at);
    QTest::mouseRelease(control, Qt::LeftButton, {}, at);
    return true;
}

// Keys go to the focus proxy when there is one, since that widget receives the keyboard. Ctrl+A
// comes first so that, in a control that selects all on it, the typed text replaces what was
// there.
bool type(QWidget* control, const QString& text)
{
    if (!shown(control) || !control->isEnabled())
        return failed(QStringLiteral("no enabled control shown to type \"%1\" into").arg(text));
    QWidget* target = control->focusProxy() ? control->focusProxy() : control;
    target->setFocus(Qt::TabFocusReason);
    QTest::keyClick(target, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(target, text);
    return true;
}

// Unlike type, this does not require the control to be enabled.
bool press(QWidget* control, Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    if (!shown(control))
        return failed(QStringLiteral("no control shown to press a key on"));
    QWidget* target = control->focusProxy() ? control->focusProxy() : control;
    target->setFocus(Qt::TabFocusReason);
    QTest::keyClick(target, key, modifiers);
    return true;
}

// True when any visible label matches; no warning is logged when none does.
bool shows(QWidget* window, const QString& text)
{
    const QList<QWidget*> labels = inReadingOrder(window, QLabel::staticMetaObject);
    return std::any_of(labels.begin(), labels.end(),
                       [&](const QWidget* label) { return sameCaption(static_cast<const QLabel*>(label)->text(), text); });
}

// Nothing is bounds-checked. An out-of-range row or column gives an invalid index, whose data
// converts to an empty string.
QString cell(const QAbstractItemView* view, int row, int column)
{
    return view->model()->index(row, column).data().toString();
}

// Compares the display text exactly, with no mnemonic or colon handling, and returns -1 when no
// row shows it.
int rowShowing(const QAbstractItemView* view, int column, const QString& text)
{
    for (int row = 0; row < view->model()->rowCount(); ++row)
        if (cell(view, row, column) == text)
            return row;
    return -1;
}

// With no current index the row is -1, so this overload yields an empty string, while the title
// overload warns about row -1.
QString currentCell(const QAbstractItemView* view, int column) { return cell(view, view->currentIndex().row(), column); }

QString currentCell(const QAbstractItemView* view, const QString& columnTitle)
{
    return cell(view, view->currentIndex().row(), columnTitle);
}

// The click targets the first visible column so it lands on a shown cell. scrollTo comes first
// because visualRect of an off-screen row lies outside the viewport. Success means the view's
// current row is now the requested row.
bool chooseRow(QAbstractItemView* view, int row)
{
    if (!shown(view) || !view->model() || row < 0 || row >= view->model()->rowCount())
        return failed(QStringLiteral("no row %1 to choose").arg(row));
    const QModelIndex index = view->model()->index(row, firstShownColumn(view));
    view->scrollTo(index);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, view->visualRect(index).center());
    return view->currentIndex().row() == row || failed(QStringLiteral("the click did not choose row %1").arg(row));
}

bool choose(QComboBox* combo, const QString& text)
{
    // findText uses its default flags, so the item text must match exactly.
    const int row = combo ? combo->findText(text) : -1;
    if (row < 0)
        return failed(QStringLiteral("no \"%1\" in the list").arg(text));
    // The click opens the popup list, which must be visible before the item is set current. Return
    // then commits it the way the keyboard would, and the result is whether the list closed in
    // time.
    QTest::mouseClick(combo, Qt::LeftButton);
    QAbstractItemView* list = combo->view();
    if (!QTest::qWaitFor([list] { return list->isVisible(); }))
        return failed(QStringLiteral("the list did not open"));
    list->setCurrentIndex(combo->model()->index(row, combo->modelColumn()));
    QTest::keyClick(list, Qt::Key_Return);
    return QTest::qWaitFor([list] { return !list->isVisible(); });
}

// Every tab bar is searched in reading order, and the first tab with the caption is clicked.
// Success means the bar's current tab is now that tab.
bool showTab(QWidget* window, const QString& caption)
{
    for (QWidget* widget : inReadingOrder(window, QTabBar::staticMetaObject)) {
        auto* bar = static_cast<QTabBar*>(widget);
        for (int tab = 0; tab < bar->count(); ++tab) {
            if (!sameCaption(bar->tabText(tab), caption))
                continue;
            if (!bar->isTabEnabled(tab))
                return failed(QStringLiteral("the tab \"%1\" is disabled").arg(caption));
            QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->tabRect(tab).center());
            return bar->currentIndex() == tab;
        }
    }
    return failed(QStringLiteral("no tab \"%1\" in %2").arg(caption, window->objectName()));
}

// Reads only the first QTabWidget in reading order; a bare QTabBar is not consulted.
QString shownTab(QWidget* window)
{
    const QList<QWidget*> tabs = inReadingOrder(window, QTabWidget::staticMetaObject);
    if (tabs.isEmpty()) {
        failed(QStringLiteral("no tab control in %1").arg(window->objectName()));
        return QStringLiteral("<none>");
    }
    const auto* pages = static_cast<const QTabWidget*>(tabs.first());
    return readable(pages->tabText(pages->currentIndex()));
}

bool chooseFromPopup(QWidget* control, const QString& caption)
{
    if (!shown(control))
        return failed(QStringLiteral("no control shown for a pop-up menu"));
    auto* area = qobject_cast<QAbstractScrollArea*>(control);
    QWidget* target = area ? area->viewport() : control;
    // Scroll areas take the click on their viewport. The point sits no more than 10 px down, so it
    // stays near the top: a viewport 300 px high gets y = 10, one 12 px high gets y = 6.
    return rightClickAndChoose(target, QPoint(target->width() / 2, qMin(target->height() / 2, 10)), caption);
}

bool chooseFromPopup(QAbstractItemView* view, int row, const QString& caption)
{
    if (!shown(view) || !view->model() || row < 0 || row >= view->model()->rowCount())
        return failed(QStringLiteral("no row %1 for a pop-up menu").arg(row));
    // As in chooseRow, the row is scrolled into view and clicked in its first visible column.
    const QModelIndex index = view->model()->index(row, firstShownColumn(view));
    view->scrollTo(index);
    return rightClickAndChoose(view->viewport(), view->visualRect(index).center(), caption);
}

// Walks the menu bar and its submenus by caption without opening anything, and returns the last
// step's action. An empty path runs no step and reaches the warning.
QAction* menuItem(QMainWindow* main, const QStringList& path)
{
    QList<QAction*> level = main->menuBar()->actions();
    for (qsizetype step = 0; step < path.size(); ++step) {
        const auto found = std::find_if(level.begin(), level.end(),
                                        [&](QAction* a) { return !a->isSeparator() && sameCaption(a->text(), path[step]); });
        if (found == level.end())
            break;
        if (step + 1 == path.size())
            return *found;
        if (!(*found)->menu())
            break;
        level = (*found)->menu()->actions();
    }
    failed(QStringLiteral("no menu item \"%1\"").arg(path.join(QStringLiteral(" > "))));
    return nullptr;
}

// Each step clicks its item in the currently open bar or menu, then waits for that item's submenu
// to show before the next step. Positions come from the bar for the first step and from the open
// menu after that. An empty path reaches the final failure.
bool chooseMenuItem(QMainWindow* main, const QStringList& path)
{
    QMenuBar* bar = main->menuBar();
    QList<QAction*> level = bar->actions();
    QWidget* opened = bar;
    for (qsizetype step = 0; step < path.size(); ++step) {
        const auto found = std::find_if(level.begin(), level.end(),
                                        [&](QAction* a) { return !a->isSeparator() && sameCaption(a->text(), path[step]); });
        if (found == level.end())
            return failed(QStringLiteral("no menu item \"%1\"").arg(path.mid(0, step + 1).join(QStringLiteral(" > "))));
        QAction* item = *found;
        const QPoint at = opened == bar ? bar->actionGeometry(item).center()
                                        : static_cast<QMenu*>(opened)->actionGeometry(item).center();
        if (!item->isEnabled())
            return failed(QStringLiteral("the menu item \"%1\" is disabled").arg(path[step]));
        QTest::mouseClick(opened, Qt::LeftButton, Qt::NoModifier, at);
        if (step + 1 == path.size())
            return true;
        if (!item->menu() || !QTest::qWaitFor([item] { return shown(item->menu()); }))
            return failed(QStringLiteral("the menu \"%1\" did not open").arg(path[step]));
        opened = item->menu();
        level = item->menu()->actions();
    }
    return failed(QStringLiteral("no menu item named"));
}

// For a widget shown in an MDI area, its QMdiSubWindow frame is closed, so the whole subwindow
// goes rather than only its content widget.
bool close(QWidget* window)
{
    if (!window)
        return failed(QStringLiteral("no window to close"));
    auto* frame = qobject_cast<QMdiSubWindow*>(window->parentWidget());
    return frame ? frame->close() : window->close();
}

} // namespace user
