#pragma once
// What the certificate windows' tests share: opening a window of the demo unit,
// choosing tabs and persons as a user does, pressing navigator buttons.

#include "contracts/zus_frame.h"
#include "core/subsystem_hooks.h"
#include "contracts/tests/contracts_demo_fixture.h"
#include "platform/widgets/data_grid.h"
#include "platform/widgets/radio_group.h"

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

inline void ChooseTab(TZusCertificateForm* w, QWidget* tab)
{
    QTabBar* bar = w->PC->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(w->PC->indexOf(tab)).center());
}

// Types the text key by key, Polish letters too.
inline void TypeText(QWidget* widget, const QString& text)
{
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

inline void ClickNav(TR27_DBNav* nav, TR27NavBtn button)
{
    nav->Frame()->Button(button)->click();
}

inline void ClickItem(widgets::RadioGroup* group, int index)
{
    group->item(index)->click();
}

// Makes the person of the personal number current in the list, as a user does
// by typing the number into the search field.
inline void ChoosePerson(TZusCertificateForm* w, int nrEto)
{
    w->xSzukaj->setFocus();
    w->xSzukaj->setText(QString::number(nrEto));
    QTest::keyClick(w->xSzukaj, Qt::Key_Return);
}

inline int CurrentNrEto(TZusCertificateForm* w)
{
    return w->qWykaz->field(QStringLiteral("NrEto")).asInteger();
}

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
