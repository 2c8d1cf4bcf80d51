#pragma once
// The person pickers as their user meets them: the list by its rows and column
// titles (a person is known by the list's hidden "UID" column too), the search
// field by its label, the filters and buttons by their captions.
//
//   QVERIFY(picker_steps::standOn(picker, QStringLiteral("UID"), uid));
//   QVERIFY(picker_steps::search(picker, QStringLiteral("Kowal*")));
//   QCOMPARE(picker_steps::current(picker, QStringLiteral("Nr Eto")), QStringLiteral("2"));

#include "platform/widgets/data_grid.h"
#include "platform/widgets/radio_group.h"
#include "platform/widgets/tests/user_actions.h"

#include <QtTest/QTest>
#include <QtWidgets/QLineEdit>

namespace picker_steps {

// The list of persons (found on the picker whether it is on screen or not).
inline widgets::DataGrid* list(QWidget* picker) { return picker->findChild<widgets::DataGrid*>(); }

// The list's column with the title, shown or hidden; -1 when there is none.
inline int column(const QAbstractItemView* view, const QString& title)
{
    for (int c = 0; c < view->model()->columnCount(); ++c)
        if (view->model()->headerData(c, Qt::Horizontal).toString() == title)
            return c;
    qWarning().noquote() << "no column" << title << "in the list";
    return -1;
}

// The row that shows the text under the column title; -1 when none does.
inline int rowOf(QWidget* picker, const QString& title, const QString& text)
{
    const widgets::DataGrid* view = list(picker);
    const int at = view ? column(view, title) : -1;
    if (at < 0)
        return -1;
    for (int row = 0; row < view->model()->rowCount(); ++row)
        if (view->model()->index(row, at).data().toString() == text)
            return row;
    return -1;
}

// The text of the current person's cell under the column title.
inline QString current(QWidget* picker, const QString& title)
{
    const widgets::DataGrid* view = list(picker);
    const int at = view ? column(view, title) : -1;
    return at < 0 ? QString() : view->model()->index(view->currentIndex().row(), at).data().toString();
}

// Makes the person whose cell shows the text current, as the arrow keys move
// the list to the row; false when nobody in the list shows the text.
[[nodiscard]] inline bool standOn(QWidget* picker, const QString& title, const QString& text)
{
    widgets::DataGrid* view = list(picker);
    const int row = rowOf(picker, title, text);
    if (row < 0)
        return false;
    int shown = 0;
    while (shown < view->model()->columnCount() - 1 && view->isColumnHidden(shown))
        ++shown;
    view->setCurrentIndex(view->model()->index(row, shown));
    return view->currentIndex().row() == row;
}

// The filters of the list, left to right.
enum Filter { Kind = 0, Employment = 1, Order = 2 };
// A click on the filter's item with the caption ("Wszyscy", "Nazwisko").
[[nodiscard]] inline bool chooseFilter(QWidget* picker, Filter filter, const QString& caption)
{
    auto* group = user::find<widgets::RadioGroup>(picker, filter);
    return group && user::tick(group, caption);
}
// Everybody, employed or not.
[[nodiscard]] inline bool showEverybody(QWidget* picker)
{
    return chooseFilter(picker, Kind, QStringLiteral("Wszyscy")) && chooseFilter(picker, Employment, QStringLiteral("Wszyscy"));
}

// The search field.
inline QLineEdit* searchField(QWidget* picker) { return user::labelled<QLineEdit>(picker, QStringLiteral("Szukaj")); }

// Types the text into the search field and leaves it with Enter, which searches.
[[nodiscard]] inline bool search(QWidget* picker, const QString& text)
{
    QLineEdit* field = searchField(picker);
    return user::type(field, text) && user::press(field, Qt::Key_Return);
}

} // namespace picker_steps
