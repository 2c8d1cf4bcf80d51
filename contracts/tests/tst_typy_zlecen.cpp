// The contract types dictionary on the demo database, driven as a user does.
#include "contracts/fs_TypyZlecen.h"
#include "platform/widgets/bound_controls.h"
#include "platform/widgets/data_grid.h"
#include "platform/widgets/message_box.h"
#include "contracts/tests/contracts_demo_fixture.h"

#include <QtWidgets/QMdiSubWindow>
#include <QtWidgets/QPushButton>

class TestTypyZlecen : public QObject {
    Q_OBJECT

    ContractsDemoFixture demo;

    TfsTypyZlecen* open()
    {
        CurrentJK = 1;
        OpenChildWindow(fsTypyZlecen);
        return fsTypyZlecen.data();
    }
    static void clickNav(TR27_DBNav* nav, TR27NavBtn button) { nav->Frame()->Button(button)->click(); }
    static QString current(TfsTypyZlecen* w) { return w->qZb->field(QStringLiteral("Symbol")).asString(); }

private Q_SLOTS:
    void init() { demo.start(); }
    void cleanup()
    {
        widgets::setConfirmResponder({});
        demo.stop();
        QVERIFY(!fsTypyZlecen);
    }

    void showsTheTypes()
    {
        TfsTypyZlecen* w = open();
        QCOMPARE(w->windowTitle(), QStringLiteral("Typy zleceń"));
        QCOMPARE(w->qZb->recordCount(), 6);
        QCOMPARE(w->DBs->model()->index(0, 0).data().toString(), QStringLiteral("D"));
        QCOMPARE(w->DBs->model()->index(0, 2).data().toString(), QStringLiteral("A"));
        QCOMPARE(w->qKod->recordCount(), 5);
        QVERIFY(!w->panEdit->isEnabled());
        demo.mainWindow->resize(760, 560);
        ChildFrame(w)->resize(600, 420);
        SaveSnapshot(demo.mainWindow.get(), QStringLiteral("typy_zlecen"));
    }

    void keepsItsPlace_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<int>("rows");
        QTest::newRow("saved new type") << "P" << "add-save" << "B" << "B" << 7;
        QTest::newRow("cancelled new type") << "P" << "add-cancel" << "B" << "P" << 6;
        QTest::newRow("saved edit") << "P" << "edit-save" << "" << "P" << 6;
        QTest::newRow("cancelled edit") << "R" << "edit-cancel" << "" << "R" << 6;
        QTest::newRow("deleted middle type") << "P" << "delete" << "" << "R" << 5;
        QTest::newRow("deleted last type") << "Z" << "delete" << "" << "D" << 5;
        QTest::newRow("delete declined") << "P" << "delete-declined" << "" << "P" << 6;
        QTest::newRow("saved type with a quote") << "P" << "add-save" << "'" << "'" << 7;
    }
    void keepsItsPlace()
    {
        QFETCH(QString, start);
        QFETCH(QString, action);
        QFETCH(QString, typed);
        QFETCH(QString, expected);
        QFETCH(int, rows);
        TfsTypyZlecen* w = open();
        QVERIFY(w->qZb->locate(QStringLiteral("Symbol"), start));
        widgets::setConfirmResponder([&](const widgets::ConfirmRequest&) { return action != "delete-declined"; });
        if (action.startsWith("add")) {
            clickNav(w->Nav0, navbADD);
            QVERIFY(w->wSymbol->hasFocus());
            QTest::keyClicks(w->wSymbol, typed);
            w->wNazwa->setFocus();
            QTest::keyClicks(w->wNazwa, QStringLiteral("Umowa testowa"));
            w->wKodZUS->setFocus();
            QTest::keyClick(w->wKodZUS, Qt::Key_Down);
            w->wProcent->setFocus();
            QTest::keyClicks(w->wProcent, QStringLiteral("20"));
        } else if (action.startsWith("edit")) {
            clickNav(w->Nav0, navbEDIT);
            w->wNazwa->setFocus();
            QTest::keyClicks(w->wNazwa, QStringLiteral(" (zmiana)"));
        }
        if (action.endsWith("save"))
            clickNav(w->Nav0, navbUPDATE);
        else if (action.endsWith("cancel"))
            clickNav(w->Nav0, navbCANCEL);
        else
            clickNav(w->Nav0, navbDELETE);
        QVERIFY2(demo.errors.isEmpty(), qPrintable(demo.errors.join("; ")));
        QCOMPARE(w->qZb->state(), data::DataSet::State::Browse);
        QCOMPARE(current(w), expected);
        QCOMPARE(w->qZb->recordCount(), rows);
        QCOMPARE(demo.value("SELECT count(*) FROM kdsTypyZlecen"), QString::number(rows));
        if (action == "add-save") {
            QVERIFY(w->qZb->locate(QStringLiteral("Symbol"), typed));
            QCOMPARE(w->qZb->field(QStringLiteral("TypPodatku")).asString(), QStringLiteral("1"));
            QCOMPARE(w->qZb->field(QStringLiteral("PrKosztu")).asCurrency(), Currency::fromUnits(20));
        }
    }

    // The type after a deleted one is looked up with the symbol as a parameter.
    void deletesTheTypeWithAQuote()
    {
        demo.run("INSERT INTO kdsTypyZlecen (Symbol, Nazwa, TypPodatku) VALUES ('''', 'Apostrof', 'S')");
        TfsTypyZlecen* w = open();
        QCOMPARE(current(w), QStringLiteral("'"));
        widgets::setConfirmResponder([](const widgets::ConfirmRequest&) { return true; });
        clickNav(w->Nav0, navbDELETE);
        QVERIFY2(demo.errors.isEmpty(), qPrintable(demo.errors.join("; ")));
        QCOMPARE(current(w), QStringLiteral("D"));
        QCOMPARE(demo.value("SELECT count(*) FROM kdsTypyZlecen WHERE Symbol = ''''"), QStringLiteral("0"));
    }

    void readOnlyLevelShowsButCannotChange()
    {
        demo.mainWindow->Action("sTypZlec")->Tag = 2;
        TfsTypyZlecen* w = open();
        for (TR27NavBtn button : {navbADD, navbEDIT, navbDELETE}) {
            QVERIFY(!w->Nav0->Buttons().contains(button));
            QVERIFY(!w->Nav0->Frame()->Button(button)->isEnabled());
        }
        QCOMPARE(w->qZb->recordCount(), 6);
    }

    void exitClosesTheWindow()
    {
        TfsTypyZlecen* w = open();
        clickNav(w->Nav0, navbEXIT);
        QTRY_VERIFY(!fsTypyZlecen);
        QCOMPARE(StatusText(), QStringLiteral("Okno 'Typy zleceń' zostało zamknięte"));
    }
};

QTEST_MAIN(TestTypyZlecen)
#include "tst_typy_zlecen.moc"
