// The contract and certificate windows at the read-only access level, on the demo
// database: the add, edit and delete buttons are taken off their navigators, not
// merely disabled; at full access they are there. The certificates' person list
// never has them.
#include "contracts/f_ParZlecen.h"
#include "contracts/f_Zlecenia.h"
#include "contracts/f_ZusERP7.h"
#include "contracts/f_ZusRp7.h"
#include "contracts/f_ZusZ3.h"
#include "contracts/fs_TypyZlecen.h"
#include "contracts/contracts_registry.h"
#include "core/f_glowny.h"
#include "contracts/tests/contracts_demo_fixture.h"
#include "contracts/tests/zus_window_test.h"
#include "core/tests/snapshot.h"
#include "platform/widgets/tests/user_actions.h"

#include <QtWidgets/QMdiSubWindow>
#include <QtWidgets/QPushButton>

class TestReadOnlyWindows : public QObject {
    Q_OBJECT

    ContractsDemoFixture demo;

    static TChildForm* open(const QString& window)
    {
        CurrentJK = 1;
        if (window == QLatin1String("contracts"))
            return OpenChildWindow<TfZlecenia>();
        if (window == QLatin1String("contract types"))
            return OpenChildWindow<TfsTypyZlecen>();
        if (window == QLatin1String("contract parameters"))
            return OpenChildWindow<TfParZlecen>();
        if (window == QLatin1String("Z-3"))
            return OpenChildWindow<TfZusZ3>();
        if (window == QLatin1String("Rp-7"))
            return OpenChildWindow<TfZusRp7>();
        return OpenChildWindow<TfZusERP7>();
    }

    // The navigator of the page, after a click on its tab (none for a window of
    // one page): each page shows its own.
    static TR27_DBNav* navigatorOfPage(QWidget* w, const QString& page)
    {
        if (!page.isEmpty() && !user::showTab(w, page))
            return nullptr;
        return user::find<TR27_DBNav>(w);
    }

private Q_SLOTS:
    void initTestCase() { RegisterContracts(); }
    void init() { demo.start(); }
    void cleanup() { demo.stop(); }

    void editingButtonsAreTakenOff_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("action");
        QTest::addColumn<QStringList>("pages"); // the tabs of the pages that edit; "" the window's only page
        QTest::addColumn<int>("level");
        QTest::addColumn<int>("person"); // one with a certificate, whose rows' pages show; 0 none chosen
        const std::tuple<const char*, const char*, QStringList, int> windows[] = {
            {"contracts", "Zlecenia", {"Wykaz zleceń", "Rachunki zlecenia"}, 0},
            {"contract types", "sTypZlec", {""}, 0},
            {"contract parameters", "ZlecPar", {""}, 0},
            {"Z-3", "ZusZ3", {"Zaswiadczenia"}, 0},
            {"Rp-7", "ZusRp7", {"Zaświadczenia", "3.Wynagrodzenia", "Załączniki"}, 11},
            {"ERP-7", "ZusERP7", {"Zaświadczenia", "Wynagrodzenia", "Załącznik"}, 7},
        };
        for (const auto& [window, action, pages, person] : windows) {
            QTest::addRow("%s, full access", window) << window << action << pages << 1 << person;
            QTest::addRow("%s, read-only", window) << window << action << pages << 2 << person;
        }
    }
    void editingButtonsAreTakenOff()
    {
        QFETCH(QString, window);
        QFETCH(QString, action);
        QFETCH(QStringList, pages);
        QFETCH(int, level);
        QFETCH(int, person);
        demo.mainWindow->Action(action)->Tag = level;
        TChildForm* w = open(window);
        QVERIFY(w);
        if (person)
            ChoosePerson(w, person);
        for (const QString& name : pages) {
            TR27_DBNav* nav = navigatorOfPage(w, name);
            QVERIFY2(nav, qPrintable(name));
            for (TR27NavBtn button : {navbADD, navbEDIT, navbDELETE}) {
                QPushButton* shown = nav->Frame()->Button(button);
                const QString which = name + QStringLiteral(" button ") + QString::number(int(button));
                QVERIFY2(shown->isHidden() == (level == 2), qPrintable(which));
                QVERIFY2(nav->Buttons().contains(button) == (level == 1), qPrintable(which));
            }
            QVERIFY(!nav->Frame()->Button(navbEXIT)->isHidden());
        }
        if (level == 2)
            SaveSnapshot(ChildFrame(w), QStringLiteral("tylko_odczyt_") + action);
        demo.mainWindow->Action(action)->Tag = 1;
    }

    // The certificates' person list only moves and closes: at any access level its
    // navigator has no editing buttons at all, as read-only navigators have none.
    void personNavigatorOnlyBrowses_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("action");
        for (const auto& [window, action] : {std::pair{"Z-3", "ZusZ3"}, {"Rp-7", "ZusRp7"}, {"ERP-7", "ZusERP7"}})
            QTest::addRow("%s", window) << window << action;
    }
    void personNavigatorOnlyBrowses()
    {
        QFETCH(QString, window);
        QFETCH(QString, action);
        demo.mainWindow->Action(action)->Tag = 1;
        TChildForm* w = open(window);
        QVERIFY(w);
        TR27_DBNav* nav = navigatorOfPage(w, QStringLiteral("Wykaz osób"));
        QVERIFY(nav);
        for (TR27NavBtn button : {navbADD, navbEDIT, navbDELETE, navbUPDATE, navbCANCEL})
            QVERIFY2(nav->Frame()->Button(button)->isHidden(), qPrintable(QString::number(int(button))));
        for (TR27NavBtn button : {navbEXIT, navbFIRST, navbPREV, navbNEXT, navbLAST})
            QVERIFY2(!nav->Frame()->Button(button)->isHidden(), qPrintable(QString::number(int(button))));
        SaveSnapshot(ChildFrame(w), QStringLiteral("osoby_zaswiadczen_") + action);
    }
};

QTEST_MAIN(TestReadOnlyWindows)
#include "tst_read_only_windows.moc"
