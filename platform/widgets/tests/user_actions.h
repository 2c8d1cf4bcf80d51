#pragma once
// Driving a window as its user does: controls are found by what the user sees
// (a button's or a menu item's caption, the text of a control's label, a grid's
// row), never by the window's member names, and used through the mouse and the
// keyboard as the window system delivers them.
//
//   QVERIFY(user::type(user::labelled<QLineEdit>(window, u"Nazwisko"_s), u"Nowak"_s));
//   QVERIFY(user::click(window, u"Zapisz"_s));
//   QVERIFY(user::chooseRow(user::find<QTableView>(window), 2));
//   QVERIFY(user::chooseFromPopup(grid, u"Wydruk"_s));
//   QVERIFY(user::close(window));
//
// Every step answers whether it could be done; what it could not find it names
// in a warning, with what there was instead. Finders answer nullptr then.

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtWidgets/QWidget>

class QAbstractButton;
class QAbstractItemView;
class QAction;
class QComboBox;
class QMainWindow;
class QMenu;

namespace user {

// A caption as the user reads it: without the accelerator marks ("&Zapisz").
QString readable(const QString& caption);

// The visible button of the window (or any widget below it) with the caption;
// a button that shows only an icon is known by its hint.
QAbstractButton* button(QWidget* window, const QString& caption);
// The action of the window (a tool button's, a pop-up menu's, a menu bar's
// item) with the caption.
QAction* action(QWidget* window, const QString& caption);
// The control that a label with the text names: its buddy, its field in a
// form layout, or else the nearest control to its right (or below it).
QWidget* labelled(QWidget* window, const QString& labelText);
template <class Control>
Control* labelled(QWidget* window, const QString& labelText)
{
    return qobject_cast<Control*>(labelled(window, labelText));
}
// The same for the `occurrence`-th (0 the first, as the user reads the window)
// of the labels with the text, where a form repeats a caption on its lines
// ("od dnia", "do dnia").
QWidget* labelled(QWidget* window, const QString& labelText, int occurrence);
// The `index`-th control (0 the nearest) on the line of the label with the
// text, left to right (the hours, the minutes and the days after "Robocze").
QWidget* onLineOf(QWidget* window, const QString& labelText, int index);
// The `row`-th control (0 the first) of the column headed by the label with the
// text (a grid of edits under "Rok" and "Miesiąc"): the controls below the
// label that share its left to right span, top to bottom.
QWidget* underHeading(QWidget* window, const QString& heading, int row = 0);
// The control to the right of the button with the caption (the amount beside
// a check box).
QWidget* besideButton(QWidget* window, const QString& caption);
template <class Control>
Control* besideButton(QWidget* window, const QString& caption)
{
    return qobject_cast<Control*>(besideButton(window, caption));
}
// The visible framed group (a radio group, a panel) with the title.
QWidget* titled(QWidget* window, const QString& title);
template <class Group>
Group* titled(QWidget* window, const QString& title)
{
    return qobject_cast<Group*>(titled(window, title));
}
// Whether a visible label of the window shows the text (a panel's caption).
bool shows(QWidget* window, const QString& text);
// The text of the value shown for reading beside the label ("Wersja bazy").
QString shownBeside(QWidget* window, const QString& labelText);
// The text of the value shown for reading where the line of the label with
// `rowText` meets the column headed by `columnText` (a table of rates).
QString shownAt(QWidget* window, const QString& rowText, const QString& columnText);
// The control where the line of the label with `rowText` meets the column
// headed by `columnText` (the costs of a return's row 5).
QWidget* at(QWidget* window, const QString& rowText, const QString& columnText);
template <class Control>
Control* at(QWidget* window, const QString& rowText, const QString& columnText)
{
    return qobject_cast<Control*>(at(window, rowText, columnText));
}
// The texts of the visible labels of the window, as the user reads them.
QStringList labelTexts(QWidget* window);
// The `index`-th visible control of the class in the window, in the order the
// user meets them (top to bottom, then left to right): for a window with one
// grid, one tab bar.
QWidget* find(QWidget* window, const QMetaObject& kind, int index = 0);
template <class Control>
Control* find(QWidget* window, int index = 0)
{
    return static_cast<Control*>(find(window, Control::staticMetaObject, index));
}

// The visible grid of the window with a column of the title.
QAbstractItemView* gridWithColumn(QWidget* window, const QString& columnTitle);

// The text a grid or list shows in the cell.
QString cell(const QAbstractItemView* view, int row, int column);
// The first row whose cell in the column shows the text, or -1.
int rowShowing(const QAbstractItemView* view, int column, const QString& text);
// The text of the current row's cell in the column.
QString currentCell(const QAbstractItemView* view, int column);
// The text the grid shows in the row's cell under the column title; a warning
// and "<none>" when there is no such column or row.
QString cell(const QAbstractItemView* view, int row, const QString& columnTitle);
// The text the grid shows in the current row's cell under the column title.
QString currentCell(const QAbstractItemView* view, const QString& columnTitle);

// A left click on the visible, enabled button or action with the caption.
[[nodiscard]] bool click(QWidget* window, const QString& caption);
// A left click on the box of the visible, enabled check box or radio button
// with the caption (a click at its centre may land past its text, on nothing).
[[nodiscard]] bool tick(QWidget* window, const QString& caption);
// A left click on the control (at its centre, or at `at`).
[[nodiscard]] bool click(QWidget* control);
[[nodiscard]] bool doubleClick(QWidget* control, QPoint at);
// Focuses the control, selects what it holds and types the text, as keys.
[[nodiscard]] bool type(QWidget* control, const QString& text);
// A key (with modifiers) on the control, focused first.
[[nodiscard]] bool press(QWidget* control, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
// A click on the row of a grid or list (its first visible column).
[[nodiscard]] bool chooseRow(QAbstractItemView* view, int row);
// The row of a combo box's list with the text, chosen with a click and Enter.
[[nodiscard]] bool choose(QComboBox* combo, const QString& text);
// Shows the tab page with the caption, by a click on its tab.
[[nodiscard]] bool showTab(QWidget* window, const QString& caption);
// The caption of the page the window's first tab control shows ("<none>"
// without one).
QString shownTab(QWidget* window);
// A right click on the control, then a click on the pop-up menu's item.
[[nodiscard]] bool chooseFromPopup(QWidget* control, const QString& caption);
// A right click on the grid's row (which makes it current), then a click on
// the pop-up menu's item.
[[nodiscard]] bool chooseFromPopup(QAbstractItemView* view, int row, const QString& caption);
// The menu bar's item at the path of captions ({"Kadry", "Dane pracownika",
// "Wersja 1"}; a top-level menu's own item for a path of one), not opened: for
// reading what it shows.
QAction* menuItem(QMainWindow* main, const QStringList& path);
// The menu bar's menu, then its item (through sub-menus: {"Wydruki", "Lista"}).
[[nodiscard]] bool chooseMenuItem(QMainWindow* main, const QStringList& path);
// Closes the window as its close box does (the MDI frame's, for a child);
// answers whether it closed.
[[nodiscard]] bool close(QWidget* window);

// The captions of the visible buttons of the window (what a failing test shows).
QStringList buttonCaptions(QWidget* window);
// The captions of the items of a menu.
QStringList captions(const QMenu* menu);

} // namespace user
