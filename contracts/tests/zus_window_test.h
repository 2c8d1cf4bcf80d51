#pragma once
// What the certificate windows' tests share: opening a window of the demo unit,
// choosing tabs and persons as a user does, pressing navigator buttons.

#include "contracts/zus_frame.h"
#include "core/subsystem_hooks.h"
#include "contracts/tests/contracts_demo_fixture.h"
#include "platform/widgets/data_grid.h"
#include "platform/widgets/radio_group.h"
#include "platform/widgets/tests/user_actions.h"

#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QTabBar>
#include <QtWidgets/QTabWidget>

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

inline int CurrentNrEto(TZusCertificateForm* w)
{
    return w->qWykaz->field(QStringLiteral("NrEto")).asInteger();
}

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
