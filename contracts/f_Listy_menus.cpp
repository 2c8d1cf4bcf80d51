// The pop-up menus of the payroll-lists window (the lists, the persons and the
// Kwoty page) and the keys by which the user moves between its pages.
#include "contracts/f_Listy.h"

#include "contracts/f_AbsWypl.h"
#include "contracts/f_AktStawki.h"
#include "contracts/f_SrUrlopowe.h"
#include "contracts/f_eLista.h"
#include "core/globals.h"
#include "core/u_SysExceptions.h"
#include "platform/widgets/bound_controls.h"
#include "platform/widgets/data_grid.h"
#include "platform/widgets/popup_menu.h"

#include <QtGui/QKeyEvent>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabWidget>

void TfListy::buildMenus()
{
    auto item = [this](QMenu* menu, const char* name, const QString& caption, std::function<void()> run) {
        QAction* action = menu->addAction(caption);
        action->setObjectName(QLatin1String(name));
        connectGuarded(action, &QAction::triggered, this, std::move(run));
        return action;
    };
    PM = new QMenu(this);
    PM->setObjectName(QStringLiteral("PM"));
    item(PM, "PM_Search", QStringLiteral("Szukaj"), [this] { wNumer->setFocus(); });
    item(PM, "PM_AllLists", QStringLiteral("Wszystlie listy"), [this] {
        ReopenLists(QVariant());
        DBl->setToolTip(QString());
    });
    item(PM, "PM_MyLists", QStringLiteral("Tylko moje listy"), [this] {
        ReopenLists(LoginName);
        DBl->setToolTip(QStringLiteral("Filtr: tylko listy danego użytkownika"));
    });
    item(PM, "PM_Approve", QStringLiteral("Zatwierdź"), [this] { kZatwClick(); });
    item(PM, "PM_DowntimeList", QStringLiteral("Przestój  ekonomiczny / obniżenie czasu pracy"), [] { OpenChildWindow<TfeLista>(); });
    widgets::attachPopupMenu(DBl, PM);

    PM1 = new QMenu(this);
    PM1->setObjectName(QStringLiteral("PM1"));
    item(PM1, "PM1_AddPersons", QStringLiteral("Dopisz osoby na liste płac"), [this] { OpenPersonPicker(true); });
    widgets::attachPopupMenu(DBp, PM1);

    PM2 = new QMenu(this);
    PM2->setObjectName(QStringLiteral("PM2"));
    item(PM2, "PM2_HolidayAverages", QStringLiteral("Pokaż średnie urlopowe"), [] { OpenChildWindow<TfSrUrlopowe>(); });
    item(PM2, "PM2_RatesAndBonuses", QStringLiteral("Stawki płac / Dodatki"), [] { OpenChildWindow<TfAktStawki>(); });
    item(PM2, "PM2_Absences", QStringLiteral("Absencje do wypłaty (funkcja:Abs)"), [] { OpenChildWindow<TfAbsWypl>(); });
    item(PM2, "PM2_RecomputeComponents", QStringLiteral("Przelicz składniki płac"), [this] {
        if (kNalicz->isVisible())
            kNaliczClick();
    });
    item(PM2, "PM2_RecomputeTaxes", QStringLiteral("Przelicz podatki"), [this] {
        if (kPodatki->isVisible())
            kPodatkiClick();
    });
    item(PM2, "PM2_ExtraComputations", QStringLiteral("Dodatkowe naliczenia"), [this] { kNaliczClick(3); });
    widgets::attachPopupMenu(PC->widget(PageAmounts), PM2);
    widgets::attachPopupMenu(DBk, PM2);
}

bool TfListy::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn) {
        if (auto* edit = qobject_cast<QLineEdit*>(watched))
            EnteredText = edit->text();
        if (watched == wNazwa || watched == wDataWypl) {
            RunGuarded(watched, [this] {
                if (!HasList() || ListApproved())
                    DBl->setFocus();
            });
        }
    } else if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
        if (watched == DBl && (enter || key == Qt::Key_Escape)) {
            RunGuarded(DBl, [this, enter] {
                if (!enter)
                    CloseChildWindow(this);
                else if (HasList())
                    ShowPage(PagePersons);
            });
            return true;
        }
        if (watched == DBp && (enter || key == Qt::Key_Escape)) {
            RunGuarded(DBp, [this, enter] {
                if (enter && HasPerson())
                    ShowPage(PageAmounts);
                else if (!enter) {
                    PC->setCurrentIndex(PageLists);
                    PCChange();
                    DBl->setFocus();
                }
            });
            return true;
        }
        if (watched == DBk && key == Qt::Key_Escape) {
            RunGuarded(DBk, [this] {
                ShowPage(PagePersons);
                DBp->setFocus();
            });
            return true;
        }
    }
    return TChildForm::eventFilter(watched, event);
}
