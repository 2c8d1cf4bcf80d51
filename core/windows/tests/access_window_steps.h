#pragma once
// The access restrictions window as its user meets it: three pages chosen by
// their tabs, the switch by its items' captions, the edits by their labels, and
// on the users' and the blocks' page one grid under one navigator.

#include "core/R27_DBNav.h"
#include "platform/widgets/data_grid.h"
#include "platform/widgets/tests/user_actions.h"

#include <QtTest/QTest>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QTabWidget>

namespace access_steps {

inline const QString SwitchPage = QStringLiteral("Jaki dostęp");
inline const QString UsersPage = QStringLiteral("Opis dostęp do danych pracowników");
inline const QString BlocksPage = QStringLiteral("Blokada dostępu do zakładek formularzy");
inline const QString FullAccess = QStringLiteral("0 - pełny dostęp do danych pracowników");
inline const QString RestrictedAccess = QStringLiteral("1 - ograniczony dostęp do danych pracowników");

// The caption of the page shown.
inline QString shownPage(QWidget* w)
{
    const auto* pages = user::find<QTabWidget>(w);
    return pages ? pages->tabText(pages->currentIndex()) : QString();
}

// The switch's item with the caption (on the switch's page).
inline bool checked(QWidget* w, const QString& item)
{
    const QAbstractButton* button = user::button(w, item);
    return button && button->isChecked();
}

// The grid and the navigator of the page shown.
inline widgets::DataGrid* grid(QWidget* w) { return user::find<widgets::DataGrid>(w); }
inline TR27_DBNav* navigator(QWidget* w) { return user::find<TR27_DBNav>(w); }
// The navigator's button, shown and enabled or not.
inline void clickNav(QWidget* w, TR27NavBtn button)
{
    TR27_DBNav* nav = navigator(w);
    QVERIFY(nav);
    nav->Frame()->Button(button)->click();
}

// The edit beside the label ("Login użytkownika", "Jednostka (maska)").
inline QLineEdit* field(QWidget* w, const QString& label) { return user::labelled<QLineEdit>(w, label); }
// The unit list beside the unit mask on the users' page.
inline QComboBox* unitList(QWidget* w) { return user::find<QComboBox>(w); }
// The form whose tabs the blocks' page blocks.
inline QComboBox* formChoice(QWidget* w) { return user::labelled<QComboBox>(w, QStringLiteral("Formularz")); }

// The captions of the check boxes shown, in the order of the tabs they block.
inline QStringList shownBoxes(QWidget* w)
{
    QStringList captions;
    for (const QCheckBox* box : w->findChildren<QCheckBox*>())
        if (box->isVisible())
            captions << user::readable(box->text());
    return captions;
}

} // namespace access_steps
