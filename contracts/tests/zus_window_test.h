#pragma once
// What the certificate windows' tests share: opening a window of the demo unit,
// choosing tabs and persons as a user does, pressing navigator buttons.

#include "contracts/zus_frame.h"
#include "core/subsystem_hooks.h"
#include "contracts/tests/contracts_demo_fixture.h"
#include "platform/widgets/bound_controls.h"
#include "platform/widgets/data_grid.h"
#include "platform/widgets/radio_group.h"
#include "platform/widgets/tests/user_actions.h"

#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QTabBar>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QTableView>

template <class Form>
Form* OpenZusWindow(int unit = 1)
{
    CurrentJK = unit;
    return OpenChildWindow<Form>();
}

// A click on the window's tab with the caption; the window may refuse to show it.
inline void ChooseTab(QWidget* w, const QString& caption)
{
    auto* tabs = user::find<QTabWidget>(w);
    QVERIFY(tabs);
    for (int tab = 0; tab < tabs->count(); ++tab)
        if (tabs->tabText(tab) == caption)
            return QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(tab).center());
    QFAIL(qPrintable(QStringLiteral("no tab ") + caption));
}
inline void ChooseCertificates(TZusCertificateForm* w) { ChooseTab(w, w->Kind().certificatesCaption); }
inline void ChoosePersons(QWidget* w) { ChooseTab(w, QStringLiteral("Wykaz osób")); }
// The caption of the tab shown.
inline QString ShownTab(QWidget* w)
{
    const auto* tabs = user::find<QTabWidget>(w);
    return tabs->tabText(tabs->currentIndex());
}

// Types the text key by key, Polish letters too.
inline void TypeText(QWidget* widget, const QString& text)
{
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

// The button of the navigator shown (each tab has its own).
inline void ClickNav(QWidget* w, TR27NavBtn button)
{
    auto* nav = user::find<TR27_DBNav>(w);
    QVERIFY(nav);
    nav->Frame()->Button(button)->click();
}
// A click on the visible button with the caption, enabled or not.
inline void Press(QWidget* w, const QString& caption)
{
    QAbstractButton* button = user::button(w, caption);
    QVERIFY2(button, qPrintable(caption));
    QTest::mouseClick(button, Qt::LeftButton);
}

inline void ClickItem(widgets::RadioGroup* group, int index)
{
    group->item(index)->click();
}

// Makes the person of the personal number current in the list, as a user does
// by typing the number into the search field.
inline QLineEdit* SearchField(QWidget* w) { return user::labelled<QLineEdit>(w, QStringLiteral("Szukaj")); }
inline void ChoosePerson(QWidget* w, int nrEto)
{
    QLineEdit* search = SearchField(w);
    QVERIFY(search);
    search->setFocus();
    search->setText(QString::number(nrEto));
    QTest::keyClick(search, Qt::Key_Return);
}

// The personal number of the current person: in the persons' grid, or in the
// header above the certificate's tabs.
inline int CurrentNrEto(QWidget* w)
{
    if (ShownTab(w) == QStringLiteral("Wykaz osób"))
        return user::currentCell(user::find<QTableView>(w), QStringLiteral("Nr Eto")).trimmed().toInt();
    return user::find<widgets::BoundLabel>(w)->text().trimmed().toInt();
}
// What the persons' grid shows of the current person under the column title
// (its hidden columns too).
inline QString PersonShown(QWidget* w, const QString& columnTitle)
{
    ChoosePersons(w);
    return user::currentCell(user::find<QTableView>(w), columnTitle);
}
// The rows the grid of the tab shown holds (the persons, the certificates).
inline int RowsShown(QWidget* w) { return user::find<QTableView>(w)->model()->rowCount(); }

// Counts how often the persons' grid is filled anew (the person list read
// again), on the persons' tab shown or not.
struct PersonListReads {
    int count = 0;
    QObject counting; // the connection ends with the counter
    explicit PersonListReads(QWidget* w)
    {
        for (QTableView* grid : w->findChildren<QTableView*>()) {
            QAbstractItemModel* rows = grid->model();
            if (rows->columnCount() < 3 || rows->headerData(2, Qt::Horizontal).toString() != QLatin1String("Nr Eto"))
                continue;
            QObject::connect(rows, &QAbstractItemModel::modelReset, &counting, [this, rows] {
                if (rows->rowCount() > 0)
                    ++count;
            });
        }
    }
};
// The person list's filters, left to right: who, employed or not, certificates;
// then the order.
inline widgets::RadioGroup* PersonFilter(QWidget* w, int index) { return user::find<widgets::RadioGroup>(w, index); }
inline widgets::RadioGroup* PersonOrder(QWidget* w) { return user::titled<widgets::RadioGroup>(w, QStringLiteral("Kolejność")); }

// The first column of every row of a query, joined by commas.
inline QString ColumnOf(const DemoWindowFixture& demo, const QString& sql)
{
    data::DataSet q(demo.module->SERWER);
    q.setCommandText(sql);
    q.open();
    QStringList values;
    for (q.first(); !q.eof(); q.next())
        values << q.field(0).asString();
    return values.join(u',');
}

// Records the report numbers that the windows ask the summaries window for.
struct SummariesRequests {
    QList<int> numbers;
    SummariesRequests()
    {
        RegisterSummariesWindow([this] { numbers.append(ReportNumber); });
    }
    ~SummariesRequests() { RegisterSummariesWindow({}); }
};
