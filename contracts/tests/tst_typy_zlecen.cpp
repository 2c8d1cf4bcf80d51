// The contract types dictionary on the demo database, driven as a user does.
#include "contracts/fs_TypyZlecen.h"
#include "platform/widgets/bound_controls.h"
#include "platform/widgets/data_grid.h"
#include "platform/widgets/message_box.h"
#include "contracts/tests/contracts_demo_fixture.h"
#include "platform/widgets/tests/user_actions.h"

#include <QtWidgets/QMdiSubWindow>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QComboBox>

// The expected counts in keepsItsPlace assume each data row starts from the six types that
// showsTheTypes counts: 7 after a saved add and 5 after a delete. QtTest runs init and cleanup
// around every data row, so each row gets its own start and stop of the demo.
class TestTypyZlecen : public QObject {
    Q_OBJECT

    ContractsDemoFixture demo;

    // CurrentJK is set to 1 before OpenChildWindow, so every test opens the dictionary on the same
    // unit.
    TfsTypyZlecen* open()
    {
        CurrentJK = 1;
        return OpenChildWindow<TfsTypyZlecen>();
    }
    static widgets::DataGrid* grid(TfsTypyZlecen* w) { return user::find<widgets::DataGrid>(w); }
    static int rowCount(TfsTypyZlecen* w) { return grid(w)->model()->rowCount(); }
    // Column 0 holds the symbol, so keepsItsPlace compares the symbol of the current row with its
    // expected value.
    static QString current(TfsTypyZlecen* w) { return user::currentCell(grid(w), 0); }
    static QWidget* field(TfsTypyZlecen* w, const QString& label) { return user::labelled(w, label); }
    // The navigator's button with the hint, enabled for the user.
    static bool offered(TfsTypyZlecen* w, const QString& hint)
    {
        // user::button may find nothing for the hint, and a missing button then counts as not
        // offered, the same as a disabled one.
        const QAbstractButton* button = user::button(w, hint);
        return button && button->isEnabled();
    }

private Q_SLOTS:
    void init() { demo.start(); }
    void cleanup()
    {
        // The responder set in keepsItsPlace captures that test's locals by reference. Resetting
        // it here keeps it from being called after they are gone.
        widgets::setConfirmResponder({});
        demo.stop();
        // Stopping the demo is expected to close the window as well, so a window still found here
        // fails the test.
        QVERIFY(!FindForm<TfsTypyZlecen>());
    }

    void showsTheTypes()
    {
        TfsTypyZlecen* w = open();
        QCOMPARE(w->windowTitle(), QStringLiteral("Typy zleceń"));
        // The demo holds six types. The first row shows D in column 0 and A in column 2, and the
        // tax-type combo offers five entries.
        QCOMPARE(rowCount(w), 6);
        QCOMPARE(user::cell(grid(w), 0, 0), QStringLiteral("D"));
        QCOMPARE(user::cell(grid(w), 0, 2), QStringLiteral("A"));
        QCOMPARE(user::labelled<QComboBox>(w, QStringLiteral("Typ podatku"))->count(), 5);
        QVERIFY(!field(w, QStringLiteral("Symbol"))->isEnabled());
        // Fixed sizes for the main window and the child frame give the saved snapshot the same
        // dimensions on each run.
        demo.mainWindow->resize(760, 560);
        ChildFrame(w)->resize(600, 420);
        SaveSnapshot(demo.mainWindow.get(), QStringLiteral("typy_zlecen"));
    }

    // Deleting P, which has rows on both sides, is expected to move to R. Deleting Z, the last
    // row, moves to D, which is row 0. A saved add leaves the new type current, and any cancel or
    // declined delete keeps the start symbol.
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
    // The action is read by its prefix and then by its suffix. The prefix, add or edit, decides
    // what is typed. The suffix, save or cancel, decides the button. Both delete and
    // delete-declined fall through to Usuń.
    void keepsItsPlace()
    {
        QFETCH(QString, start);
        QFETCH(QString, action);
        QFETCH(QString, typed);
        QFETCH(QString, expected);
        QFETCH(int, rows);
        TfsTypyZlecen* w = open();
        // rowShowing finds the row whose column 0 shows the start symbol. chooseRow must succeed,
        // so a symbol missing from the demo fails here.
        QVERIFY(user::chooseRow(grid(w), user::rowShowing(grid(w), 0, start)));
        // Every confirmation is answered yes except in the delete-declined row, where the refusal
        // must leave the row and the count as they were.
        widgets::setConfirmResponder([&](const widgets::ConfirmRequest&) { return action != "delete-declined"; });
        if (action.startsWith("add")) {
            QVERIFY(user::click(w, QStringLiteral("Dodaj")));
            // Dodaj is expected to put the focus in Symbol, where a user starts typing.
            QVERIFY(field(w, QStringLiteral("Symbol"))->hasFocus());
            QTest::keyClicks(field(w, QStringLiteral("Symbol")), typed);
            QVERIFY(user::type(field(w, QStringLiteral("Nazwa")), QStringLiteral("Umowa testowa")));
            // Key_Down moves the tax-type combo one entry on, which the saved row later shows as 1
            // in column 2.
            QVERIFY(user::press(field(w, QStringLiteral("Typ podatku")), Qt::Key_Down));
            QVERIFY(user::type(field(w, QStringLiteral("Procent kosztu")), QStringLiteral("20")));
        } else if (action.startsWith("edit")) {
            QVERIFY(user::click(w, QStringLiteral("Popraw")));
            QWidget* name = field(w, QStringLiteral("Nazwa"));
            name->setFocus();
            // End moves the cursor behind the stored name, so the suffix is appended instead of
            // typed over the name.
            QTest::keyClick(name, Qt::Key_End);
            QTest::keyClicks(name, QStringLiteral(" (zmiana)"));
        }
        if (action.endsWith("save"))
            QVERIFY(user::click(w, QStringLiteral("Zapisz")));
        else if (action.endsWith("cancel"))
            QVERIFY(user::click(w, QStringLiteral("Porzuć")));
        else
            QVERIFY(user::click(w, QStringLiteral("Usuń")));
        QVERIFY2(demo.errors.isEmpty(), qPrintable(demo.errors.join("; ")));
        // browsing again: the editor is closed, nothing is left to save
        QVERIFY(!field(w, QStringLiteral("Symbol"))->isEnabled());
        QVERIFY(!offered(w, QStringLiteral("Zapisz")));
        QCOMPARE(current(w), expected);
        QCOMPARE(rowCount(w), rows);
        // The grid's count is checked against the table's count, so a row that is shown but not
        // stored, or stored but not shown, fails.
        QCOMPARE(demo.value("SELECT count(*) FROM kdsTypyZlecen"), QString::number(rows));
        if (action == "add-save") {
            // The added row is looked up by its typed symbol, because its place in the grid is not
            // assumed.
            const int added = user::rowShowing(grid(w), 0, typed);
            QVERIFY(added >= 0);
            QCOMPARE(user::cell(grid(w), added, 1), QStringLiteral("Umowa testowa"));
            QCOMPARE(user::cell(grid(w), added, 2), QStringLiteral("1"));
            // The row is found by its name and not by its symbol, because the symbol may be an
            // apostrophe and would break the quoted SQL literal.
            QCOMPARE(demo.value("SELECT PrKosztu FROM kdsTypyZlecen WHERE Nazwa = 'Umowa testowa'"), QStringLiteral("20"));
        } else if (action == "edit-save") {
            // Only the name was changed, so the current row must still be the edited one, now
            // ending with the suffix.
            QVERIFY(user::currentCell(grid(w), 1).endsWith(QStringLiteral(" (zmiana)")));
        }
    }

    // The type after a deleted one is looked up with the symbol as a parameter.
    void deletesTheTypeWithAQuote()
    {
        // The doubled apostrophe in the SQL literal stores a symbol that is a single apostrophe.
        // The row is inserted before the window opens, so it is loaded with the others.
        demo.run("INSERT INTO kdsTypyZlecen (Symbol, Nazwa, TypPodatku) VALUES ('''', 'Apostrof', 'S')");
        TfsTypyZlecen* w = open();
        QCOMPARE(current(w), QStringLiteral("'"));
        widgets::setConfirmResponder([](const widgets::ConfirmRequest&) { return true; });
        QVERIFY(user::click(w, QStringLiteral("Usuń")));
        QVERIFY2(demo.errors.isEmpty(), qPrintable(demo.errors.join("; ")));
        // After the apostrophe row is deleted, D is expected current. Finding it requires the
        // lookup of the following type to cope with the quote.
        QCOMPARE(current(w), QStringLiteral("D"));
        QCOMPARE(demo.value("SELECT count(*) FROM kdsTypyZlecen WHERE Symbol = ''''"), QStringLiteral("0"));
    }

    void readOnlyLevelShowsButCannotChange()
    {
        // With the Tag of the sTypZlec action set to 2, the window must only browse. The data
        // buttons are not offered, the next-record button is, and all six rows are shown.
        demo.mainWindow->Action("sTypZlec")->Tag = 2;
        TfsTypyZlecen* w = open();
        for (const char* caption : {"Dodaj", "Popraw", "Usuń"})
            QVERIFY2(!offered(w, QString::fromUtf8(caption)), caption);
        QVERIFY(offered(w, QStringLiteral("Następna pozycja  (ALT + strzałka PRAWO)")));
        QCOMPARE(rowCount(w), 6);
    }

    void exitClosesTheWindow()
    {
        TfsTypyZlecen* w = open();
        QVERIFY(user::click(w, QStringLiteral("Zakończ")));
        // QTRY_VERIFY polls, because the window may close only after the event loop has run.
        QTRY_VERIFY(!FindForm<TfsTypyZlecen>());
        QCOMPARE(StatusText(), QStringLiteral("Okno 'Typy zleceń' zostało zamknięte"));
    }
};

QTEST_MAIN(TestTypyZlecen)
#include "tst_typy_zlecen.moc"
