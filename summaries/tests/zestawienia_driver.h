#pragma once
// Drives the summaries window as a user does, and reads what it shows and what
// it collected in the short forms the test tables write:
//   an edit: its text; a radio group or combo box: "#n" (the chosen item), a combo
//   box also "#n:text"; a check box: "[x]" or "[ ]"; a date editor: its date as
//   "dd-MM-yyyy", "(dd-MM-yyyy)" when only preset, "" when empty; any control or
//   panel: "hidden" when it is not shown.
#include "core/R27_ImprovedControls.h"
#include "core/f_glowny.h"
#include "core/globals.h"
#include "core/report_params.h"
#include "platform/settings/settings.h"
#include "platform/widgets/bound_controls.h"
#include "platform/widgets/radio_group.h"
#include "platform/widgets/tests/user_actions.h"
#include "summaries/f_Zestawienia.h"
#include "summaries/parameter_pool.h"

#include <QtCore/QSettings>
#include <QtTest/QTest>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QLayout>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMenuBar>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QScrollArea>
#include <algorithm>

namespace zestawienia_test {

inline const QString Section = QStringLiteral("WinPrefs\\fZestawienia");

// The open summaries window, or nullptr.
inline TfZestawienia* window()
{
    return FindForm<TfZestawienia>();
}

inline TfZestawienia* open(int number)
{
    CheckedForm<TfGlowny>()->OpenSummaries(number);
    QCoreApplication::processEvents();
    return window();
}

// Forgets every choice the windows saved in the settings: the summaries window
// opens as on a first start.
inline void forgetSavedChoices()
{
    QSettings saved(SettingsFilePath(), QSettings::IniFormat);
    saved.clear();
    saved.sync();
}

inline void closeWindow()
{
    if (window())
        CloseChildWindow(window());
    QCoreApplication::processEvents();
}

// Unticks "zamknij", so that the window stays open after the run, and clicks "Tak".
[[nodiscard]] inline bool runKeepingTheWindow()
{
    QAbstractButton* keepOpen = user::button(window(), QStringLiteral("zamknij"));
    if (!keepOpen || (keepOpen->isChecked() && !user::click(keepOpen)))
        return false;
    return user::click(window(), QStringLiteral("Tak"));
}

// A parameter control of the open window by its name, as the report forms read it.
template <class Control = QWidget>
Control* control(const QString& name)
{
    const std::optional<ParameterName> listed = ParameterName::Listed(name.toStdString());
    if (!listed)
        throw AppError(QStringLiteral("No parameter control is named %1").arg(name));
    return window()->Controls().Get<Control>(*listed);
}

inline QString dateState(TR27_DateTime* dates)
{
    const QString text = dates->Date().toString(QStringLiteral("dd-MM-yyyy"));
    return dates->HasValue() ? text : QStringLiteral("(%1)").arg(text);
}

inline QString state(const QString& name)
{
    QWidget* widget = control(name);
    if (!widget->isVisibleTo(window()))
        return QStringLiteral("hidden");
    if (auto* dates = qobject_cast<TR27_DateTime*>(widget))
        return dateState(dates);
    if (auto* group = qobject_cast<widgets::RadioGroup*>(widget))
        return QStringLiteral("#%1").arg(group->itemIndex());
    if (auto* combo = qobject_cast<QComboBox*>(widget))
        return QStringLiteral("#%1:%2").arg(combo->currentIndex()).arg(combo->currentText());
    if (auto* box = qobject_cast<QCheckBox*>(widget))
        return box->isChecked() ? QStringLiteral("[x]") : QStringLiteral("[ ]");
    if (auto* edit = qobject_cast<QLineEdit*>(widget))
        return edit->text();
    if (auto* memo = qobject_cast<QPlainTextEdit*>(widget))
        return memo->toPlainText();
    return QStringLiteral("shown");
}

// The caption of a panel, or of a check box or radio group.
inline QString captionOf(const QString& name)
{
    QWidget* widget = control(name);
    if (auto* group = qobject_cast<widgets::RadioGroup*>(widget))
        return group->title();
    if (auto* box = qobject_cast<QCheckBox*>(widget))
        return box->text();
    return PanelCaption(widget)->text();
}

inline QStringList itemsOf(const QString& name)
{
    QStringList items;
    if (auto* group = qobject_cast<widgets::RadioGroup*>(control(name))) {
        for (int i = 0; i < group->itemCount(); ++i)
            items << group->item(i)->text();
    } else {
        auto* combo = qobject_cast<QComboBox*>(control(name));
        for (int i = 0; i < combo->count(); ++i)
            items << combo->itemText(i);
    }
    return items;
}

// The shown panels, top to bottom.
inline QString shownPanels()
{
    QList<ParameterPanel*> panels;
    for (ParameterPanel* panel : window()->findChildren<ParameterPanel*>())
        if (panel->isVisibleTo(window()))
            panels << panel;
    std::stable_sort(panels.begin(), panels.end(), [](const QWidget* a, const QWidget* b) {
        return a->mapTo(window(), QPoint(0, 0)).y() < b->mapTo(window(), QPoint(0, 0)).y();
    });
    QStringList names;
    for (const ParameterPanel* panel : std::as_const(panels))
        names << panel->objectName();
    return names.join(u',');
}

// Sets a control as a user would: "#n" chooses an item, "[x]" and "[ ]" tick and
// untick, a date gives the editor that date ("" empties it), anything else is typed
// into the edit.
inline void set(const QString& name, const QString& value)
{
    QWidget* widget = control(name);
    if (auto* dates = qobject_cast<TR27_DateTime*>(widget)) {
        dates->SetHasValue(!value.isEmpty());
        if (!value.isEmpty())
            dates->SetDate(QDate::fromString(value, QStringLiteral("dd-MM-yyyy")));
    } else if (auto* group = qobject_cast<widgets::RadioGroup*>(widget)) {
        group->item(value.mid(1).toInt())->click();
    } else if (auto* combo = qobject_cast<QComboBox*>(widget)) {
        const int index = value.mid(1).toInt();
        combo->setCurrentIndex(index);
        Q_EMIT combo->activated(index);
    } else if (auto* box = qobject_cast<QCheckBox*>(widget)) {
        if (box->isChecked() != (value == QLatin1String("[x]")))
            box->click();
    } else {
        auto* edit = qobject_cast<QLineEdit*>(widget);
        edit->clear();
        edit->insert(value);
    }
}

// Chooses the item of the look-up that shows the key, alone or before " - ".
inline void chooseByKey(const QString& lookup, const QString& key)
{
    auto* combo = control<QComboBox>(lookup);
    int index = combo->findText(key + QStringLiteral(" - "), Qt::MatchStartsWith);
    if (index < 0)
        index = combo->findText(key, Qt::MatchExactly);
    QVERIFY2(index >= 0, qPrintable(lookup + QStringLiteral(" offers no ") + key));
    set(lookup, QStringLiteral("#%1").arg(index));
}

// A field of ReportParams as text (Kwota with two decimals).
inline QString field(const QString& name)
{
    const TReportParams& p = ReportParams;
    const QHash<QString, QString> fields = {
        {QStringLiteral("RokOd"), QString::number(p.RokOd)},     {QStringLiteral("MiesOd"), QString::number(p.MiesOd)},
        {QStringLiteral("RokDo"), QString::number(p.RokDo)},     {QStringLiteral("MiesDo"), QString::number(p.MiesDo)},
        {QStringLiteral("Flag"), QString::number(p.Flag)},       {QStringLiteral("Option"), QString::number(p.Option)},
        {QStringLiteral("Choice1"), QString::number(p.Choice1)}, {QStringLiteral("Choice2"), QString::number(p.Choice2)},
        {QStringLiteral("Choice3"), QString::number(p.Choice3)}, {QStringLiteral("Choice4"), QString::number(p.Choice4)},
        {QStringLiteral("Sortowanie"), QString::number(p.Sortowanie)},
        {QStringLiteral("Kwota"), p.Kwota.toPlainString(2)},     {QStringLiteral("RZ"), p.RZ},
        {QStringLiteral("SP"), p.SP},                            {QStringLiteral("Text1"), p.Text1},
        {QStringLiteral("Text2"), p.Text2},                      {QStringLiteral("Text3"), p.Text3},
        {QStringLiteral("Text4"), p.Text4},                      {QStringLiteral("Text5"), p.Text5},
        {QStringLiteral("Text6"), p.Text6},                      {QStringLiteral("UIDs"), p.UIDs},
        {QStringLiteral("UIDl"), p.UIDl},                        {QStringLiteral("DataOdText"), p.DataOdText},
        {QStringLiteral("DataDoText"), p.DataDoText},            {QStringLiteral("Jedn"), p.Jedn},
    };
    return fields.value(name, QStringLiteral("<no field %1>").arg(name));
}

// Saves a choice of the current unit as the window's close would; an empty value
// deletes it.
inline void save(const QString& name, const QString& value)
{
    const QString key = QStringLiteral("%1_%2").arg(CurrentJK).arg(name);
    value.isEmpty() ? DeleteSetting(Section, key) : WriteSetting(Section, key, value);
}

// The menu item of the main window that carries the action, searched through
// the menu bar and its submenus as a user finds it.
inline QAction* menuItemOf(QMenu* menu, const QString& action)
{
    for (QAction* item : menu->actions()) {
        if (item->property("action").toString() == action)
            return item;
        if (item->menu())
            if (QAction* found = menuItemOf(item->menu(), action))
                return found;
    }
    return nullptr;
}

inline QAction* menuItemOf(const QString& action)
{
    for (QAction* top : CheckedForm<TfGlowny>()->menuBar()->actions())
        if (top->menu())
            if (QAction* found = menuItemOf(top->menu(), action))
                return found;
    return nullptr;
}

// Puts the focus into the control, as a click or Tab does.
inline void enter(const QString& name)
{
    QApplication::setActiveWindow(window()->window());
    control(name)->setFocus(Qt::TabFocusReason);
}

// Types the text into the person field and leaves it with Tab, as a user does.
inline void typePerson(const QString& text)
{
    enter(QStringLiteral("xPracownik"));
    auto* person = control<QLineEdit>(QStringLiteral("xPracownik"));
    set(QStringLiteral("xPracownik"), text);
    QTest::keyClick(person, Qt::Key_Tab);
    QVERIFY(!person->hasFocus());
}

// Types a personal number into the person field and leaves it, as a user does.
inline void choosePerson(QWidget* mainWindow, int nrEto)
{
    QApplication::setActiveWindow(mainWindow);
    typePerson(QString::number(nrEto));
    QVERIFY(!ReportParams.UIDp.isEmpty());
}

} // namespace zestawienia_test
