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
#include "core/tests/snapshot.h"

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

private Q_SLOTS:
    void initTestCase() { RegisterContracts(); }
    void init() { demo.start(); }
    void cleanup() { demo.stop(); }

    void editingButtonsAreTakenOff_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("action");
        QTest::addColumn<QStringList>("navigators");
        QTest::addColumn<int>("level");
        const QStringList certificate{"Nav1"};
        const QStringList certificateWithRows{"Nav1", "Nav2", "Nav3"};
        const std::tuple<const char*, const char*, QStringList> windows[] = {
            {"contracts", "Zlecenia", {"Nav0", "Nav1"}},
            {"contract types", "sTypZlec", {"Nav0"}},
            {"contract parameters", "ZlecPar", {"Nav0"}},
            {"Z-3", "ZusZ3", certificate},
            {"Rp-7", "ZusRp7", certificateWithRows},
            {"ERP-7", "ZusERP7", certificateWithRows},
        };
        for (const auto& [window, action, navigators] : windows) {
            QTest::addRow("%s, full access", window) << window << action << navigators << 1;
            QTest::addRow("%s, read-only", window) << window << action << navigators << 2;
        }
    }
    void editingButtonsAreTakenOff()
    {
        QFETCH(QString, window);
        QFETCH(QString, action);
        QFETCH(QStringList, navigators);
        QFETCH(int, level);
        demo.mainWindow->Action(action)->Tag = level;
        TChildForm* w = open(window);
        QVERIFY(w);
        for (const QString& name : navigators) {
            auto* nav = w->findChild<TR27_DBNav*>(name);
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
        auto* nav = w->findChild<TR27_DBNav*>(QStringLiteral("Nav0"));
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
