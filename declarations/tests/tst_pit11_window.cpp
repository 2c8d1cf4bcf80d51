// The PIT-11 window on the demo database, driven as the user drives it: the
// year, the marks and the marked-only filter, adding persons through the picker,
// deleting, the server computation, read-only access and the amounts' edit tab.

#include "declarations/tests/pit_window_test.h"
#include "platform/embedded/embedded_server.h"

#include <QtWidgets/QLabel>
#include <QtWidgets/QMdiSubWindow>
#include <QtWidgets/QMenu>
#include <sqlite3.h>

namespace {

// Counts the year's rows of kdtPity for JK=1 and the given type, by default '11'. The year and
// type are pasted into the SQL text as they stand, so RowsOfYear(demo, 2023) runs "...Rok=2023 AND
// Typ='11'". Tests compare the window's grid against this count.
int RowsOfYear(const DemoWindowFixture& demo, int year, const char* type = "11")
{
    return demo.value(QStringLiteral("SELECT COUNT(*) FROM kdtPity WHERE JK=1 AND Rok=%1 AND Typ='%2'").arg(year).arg(QLatin1String(type)))
        .toInt();
}

// The popup item that clears every mark. Tests choose it first so that only the rows they mark
// themselves count as marked.
const QString UnmarkAll = QStringLiteral("Cofnij zaznaczenie wszystkim");
// Row 5 of the forms from 2019: the commission contracts.
const QString CommissionRow = QStringLiteral("5. Nalezności z tytułu umowy zlecenia...");

} // namespace

// Each slot drives one PIT-11 window the way a user would. The PitWindowTest member t holds the
// demo database and the record of server computation calls, and it is reset around every test by
// the three forwarding slots below.
class TstPit11Window : public QObject {
    Q_OBJECT
    PitWindowTest t;

private Q_SLOTS:
    void initTestCase() { t.initTestCase(); }
    void init() { t.init(); }
    void cleanup() { t.cleanup(); }

    // Passing 0 opens the window on the calendar year before the current one. Later tests open
    // with no argument and expect 2023.
    void opensOnThePreviousYear()
    {
        TfPit11* w = OpenPitWindow<TfPit11>(0);
        QCOMPARE(w->windowTitle(), QStringLiteral("PIT - 11"));
        const int lastYear = QDate::currentDate().year() - 1;
        QCOMPARE(YearField(w)->text(), QString::number(lastYear));
        // Once the window is open, the shared PickerCaller value must read "fPit11".
        QCOMPARE(PickerCaller, QStringLiteral("fPit11"));
        // the demo database holds last year's returns
        QVERIFY(Rows(w) > 5);
        // The grid must list exactly the year's PIT-11 rows of JK=1, no more and no fewer.
        QCOMPARE(Rows(w), RowsOfYear(t.demo, lastYear));
        SaveSnapshot(w, QStringLiteral("pit11_window_last_year"));
        TypeYear(w, QStringLiteral("2023"));
        QCOMPARE(Rows(w), RowsOfYear(t.demo, 2023));
        QVERIFY(RowsOfYear(t.demo, 2023) > 5);
        // The XML version caption is checked verbatim, including the two spaces on each side of
        // the arrow.
        QVERIFY(user::shows(w, QStringLiteral("wersja XML  ->  27")));
        SaveSnapshot(w, QStringLiteral("pit11_window"));
        ChooseTab(w, PrintTab);
        SaveSnapshot(w, QStringLiteral("pit11_print_tab"));
        ChooseTab(w, RulesTab);
        // Rows counts the grid that is shown now, which here is the rules tab's grid.
        QVERIFY(Rows(w) > 0);
        SaveSnapshot(w, QStringLiteral("pit11_rules_tab"));
    }

    // The print tab names the XML folder with its whole caption, not cut.
    void xmlFolderCaptionShowsWhole()
    {
        TfPit11* w = OpenPitWindow<TfPit11>(0);
        ChooseTab(w, PrintTab);
        const QLabel* caption = nullptr;
        // The caption is looked up by its trimmed text among the labels visible in the window. If
        // more than one matches, the last one found is checked.
        for (const QLabel* label : w->findChildren<QLabel*>())
            if (label->isVisibleTo(w) && label->text().trimmed() == QStringLiteral("Katalog plików XML"))
                caption = label;
        QVERIFY2(caption, "no label \"Katalog plików XML\" on the print tab");
        // The label's inner width must be at least the width its text needs in its own font. A
        // label 120 wide whose text needs 130 fails with "120 wide, the caption needs 130".
        QVERIFY2(caption->contentsRect().width() >= caption->fontMetrics().horizontalAdvance(caption->text()),
                 qPrintable(QStringLiteral("%1 wide, the caption needs %2").arg(caption->contentsRect().width())
                                .arg(caption->fontMetrics().horizontalAdvance(caption->text()))));
    }

    // Three rejected inputs: too short to be a year, above 3000, and not a number at all.
    void yearOutsideItsRangeFallsBack_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::newRow("two digits") << QStringLiteral("99");
        QTest::newRow("after 3000") << QStringLiteral("3001");
        QTest::newRow("no number") << QStringLiteral("20a3");
    }
    void yearOutsideItsRangeFallsBack()
    {
        QFETCH(QString, typed);
        TfPit11* w = OpenPitWindow<TfPit11>();
        TypeYear(w, typed);
        // The rejected text does not stay in the field: the field goes back to 2023, the year the
        // window opened on, and the grid still lists 2023.
        QCOMPARE(YearField(w)->text(), QStringLiteral("2023"));
        QCOMPARE(Rows(w), RowsOfYear(t.demo, 2023));
    }

    // Rows start marked, so the mark column shows "tak", and an unmarked row shows an empty cell.
    // Each double click flips the mark, and the current person must stay the same after each flip.
    void doubleClickTogglesTheMarkAndKeepsTheRow()
    {
        TfPit11* w = OpenPitWindow<TfPit11>();
        ChooseRow(w, 2);
        const QString person = CurrentPerson(w);
        QCOMPARE(CurrentMark(w), QStringLiteral("tak"));
        DoubleClickCurrentRow(w);
        QCOMPARE(CurrentPerson(w), person);
        QCOMPARE(CurrentMark(w), QString());
        DoubleClickCurrentRow(w);
        QCOMPARE(CurrentMark(w), QStringLiteral("tak"));
        QCOMPARE(CurrentPerson(w), person);
    }

    // Clears all marks, then marks rows 1 and 3; second is the person on row 3. Turning the filter
    // on must show just those 2 rows and keep row 3's person current.
    void markedOnlyFilterHidesUnmarkedPersons()
    {
        TfPit11* w = OpenPitWindow<TfPit11>();
        const int all = Rows(w);
        ChooseFromPopup(w, UnmarkAll);
        ChooseRow(w, 1);
        DoubleClickCurrentRow(w);
        ChooseRow(w, 3);
        DoubleClickCurrentRow(w);
        const QString second = CurrentPerson(w);
        ChooseFromPopup(w, QStringLiteral("Pokaż tylko zaznaczone"));
        QCOMPARE(Rows(w), 2);
        QCOMPARE(CurrentPerson(w), second);
        // unmarking a person in the filtered list hides it; the list returns to its first row
        DoubleClickCurrentRow(w);
        QCOMPARE(Rows(w), 1);
        QCOMPARE(CurrentRow(w), 0);
        ChooseFromPopup(w, QStringLiteral("Pokaż wszystkie"));
        QCOMPARE(Rows(w), all);
    }

    // The demo database has no 2024 rows. Picking NrEto 2 must insert exactly one row and start
    // exactly one computation. That call is recorded as "pl_Pit11_nalP 0 " followed by the
    // person's uid. The new row is shown marked, with P1 filled from the person's pay.
    void addingAPersonWithoutARowCreatesAndComputesOnlyThem()
    {
        TfPit11* w = OpenPitWindow<TfPit11>(2024);
        QCOMPARE(Rows(w), 0);
        Pick(w, 2);
        QCOMPARE(RowsOfYear(t.demo, 2024), 1);
        QCOMPARE(t.computations(), QStringList{QStringLiteral("pl_Pit11_nalP 0 ") + t.uidOf(2)});
        QCOMPARE(Rows(w), 1);
        QCOMPARE(CurrentMark(w), QStringLiteral("tak"));
        QVERIFY(ShownAmount(Current(w, QStringLiteral("P1"))) > 0); // from the person's 2024 pay
    }

    // With every mark cleared and the filter on, the grid is empty. Picking NrEto 3, who already
    // has a 2023 PIT-11 row, must turn the filter off, move to that row and run no computation.
    void addingAPersonWithAPit11RowOnlyMovesToThem()
    {
        TfPit11* w = OpenPitWindow<TfPit11>();
        ChooseFromPopup(w, UnmarkAll);
        ChooseFromPopup(w, QStringLiteral("Pokaż tylko zaznaczone"));
        QCOMPARE(Rows(w), 0);
        Pick(w, 3);
        QCOMPARE(Rows(w), RowsOfYear(t.demo, 2023)); // the whole list again
        QCOMPARE(CurrentNrEto(w), 3);
        QVERIFY(t.computations().isEmpty());
    }

    // The "Tak" row answers 6 and the "Nie" row answers 7 to the one question the window asks.
    void addingAPersonWithAPit40RowAsksFirst_data()
    {
        QTest::addColumn<int>("answer");
        QTest::newRow("Tak") << 6;
        QTest::newRow("Nie") << 7;
    }
    // A PIT-40 window is opened first to count its persons, and stays open. Picking NrEto 5, who
    // has a 2023 PIT-40 row, must ask exactly one question with the quoted ending.
    void addingAPersonWithAPit40RowAsksFirst()
    {
        QFETCH(int, answer);
        TfPit40* other = OpenPitWindow<TfPit40>();
        const int pit40Persons = Rows(other);
        TfPit11* w = OpenPitWindow<TfPit11>();
        DialogScript script({answer});
        Pick(w, 5);
        QCOMPARE(script.requests().size(), 1);
        QVERIFY(script.requests().first().text.endsWith(QStringLiteral(" ma Pit-40 \r\nCzy zmienić na Pit-11 ?")));
        const QString type = t.demo.value(QStringLiteral("SELECT Typ FROM kdtPity WHERE JK=1 AND Rok=2023 AND UID_tblPracownicy='%1'")
                                              .arg(t.uidOf(5)));
        // Answering 7 leaves Typ at '40', runs no computation, and leaves the PIT-40 list as it
        // was.
        if (answer == 7) {
            QCOMPARE(type, QStringLiteral("40"));
            QVERIFY(t.computations().isEmpty());
            QCOMPARE(Rows(other), pit40Persons);
            return;
        }
        // Answering 6 changes the row's Typ to '11' and computes it once. The still-open PIT-40
        // window must then show one person fewer.
        QCOMPARE(type, QStringLiteral("11"));
        QCOMPARE(t.computations(), QStringList{QStringLiteral("pl_Pit11_nalP 0 ") + t.uidOf(5)});
        QCOMPARE(CurrentNrEto(w), 5);
        QCOMPARE(CurrentMark(w), QStringLiteral("tak"));
        QCOMPARE(Rows(other), pit40Persons - 1);
    }

    void deletingReturnsToTheNeighbour_data()
    {
        QTest::addColumn<bool>("last");
        QTest::newRow("a middle row: the next one") << false;
        QTest::newRow("the last row: the one before") << true;
    }
    // The expected neighbour is chosen before the row to delete. With 10 rows, the last case
    // deletes row 9 and expects row 8 to be current. The middle case deletes row 1 and expects row
    // 2, the row after it.
    void deletingReturnsToTheNeighbour()
    {
        QFETCH(bool, last);
        TfPit11* w = OpenPitWindow<TfPit11>();
        const int count = Rows(w);
        ChooseRow(w, last ? count - 2 : 2);
        const QString neighbour = CurrentPerson(w);
        ChooseRow(w, last ? count - 1 : 1);
        // The row's ID is taken before deleting, so the database can be checked for it afterwards.
        // The script answers the confirmation with 6, the same answer the "Tak" row uses above.
        const int id = t.idOf(CurrentNrEto(w));
        DialogScript script({6});
        ClickNav(w, navbDELETE);
        QVERIFY(script.requests().first().text.startsWith(QStringLiteral("Czy usunąć osobę:  ")));
        QCOMPARE(Rows(w), count - 1);
        QCOMPARE(CurrentPerson(w), neighbour);
        QCOMPARE(t.demo.value(QStringLiteral("SELECT COUNT(*) FROM kdtPity WHERE ID=%1").arg(id)), QStringLiteral("0"));
    }

    void computingFrom2019_data()
    {
        QTest::addColumn<bool>("addingMissing");
        QTest::newRow("Nalicz : the marked persons") << false;
        QTest::newRow("Nalicz i dopisz: adds, then every PIT-11 person") << true;
    }
    // The window opens on 2023, so the computation goes through pl_Pit11_nalP, one call per
    // person.
    void computingFrom2019()
    {
        QFETCH(bool, addingMissing);
        TfPit11* w = OpenPitWindow<TfPit11>();
        ChooseFromPopup(w, UnmarkAll);
        ChooseRow(w, 1);
        DoubleClickCurrentRow(w);
        const QString marked = t.uidOf(CurrentNrEto(w));
        // With no answers given, the script only records the message boxes the window raises; the
        // test expects exactly one.
        DialogScript script;
        Press(w, addingMissing ? QStringLiteral("Nalicz i dopisz") : QStringLiteral("Nalicz"));
        const QStringList calls = t.computations();
        // Without adding, only the one marked person is computed.
        if (!addingMissing) {
            QCOMPARE(calls, QStringList{QStringLiteral("pl_Pit11_nalP 0 ") + marked});
        } else {
            // With adding, a single "pl_Pit11_nalP 2 -" call comes first, then one call per PIT-11
            // row of 2023. The rows are counted after the adding, so 20 rows mean 21 calls. Person
            // 1, marked or not, must be among them.
            QCOMPARE(calls.first(), QStringLiteral("pl_Pit11_nalP 2 -"));
            QCOMPARE(calls.size(), 1 + RowsOfYear(t.demo, 2023));
            QVERIFY(calls.contains(QStringLiteral("pl_Pit11_nalP 0 ") + t.uidOf(1)));
        }
        QCOMPARE(user::shownTab(w), PersonsTab);
        // The final message reports how many persons were computed: the marked one, or every
        // PIT-11 row of the year.
        QCOMPARE(script.requests().size(), 1);
        QCOMPARE(script.requests()[0].text,
                 QStringLiteral("\r\nNaliczono PIT-11, osób: %1  !!!").arg(addingMissing ? RowsOfYear(t.demo, 2023) : 1));
    }

    // With nobody marked, no server call is made, and the single message says that nobody was
    // computed.
    void computingWithNobodyMarkedSaysSo()
    {
        TfPit11* w = OpenPitWindow<TfPit11>();
        ChooseFromPopup(w, UnmarkAll);
        DialogScript script;
        Press(w, QStringLiteral("Nalicz"));
        QCOMPARE(t.computations(), QStringList());
        QCOMPARE(script.requests().size(), 1);
        QCOMPARE(script.requests()[0].text, QStringLiteral("\r\nNikogo nie naliczono - brak osób do naliczenia  !!!"));
    }

    // The progress tab names each person while the computation runs, and the
    // window refuses to close until it ends.
    void theComputationShowsItsPersonAndHoldsTheWindowOpen()
    {
        TfPit11* w = OpenPitWindow<TfPit11>();
        ChooseFromPopup(w, UnmarkAll);
        GoToPerson(w, 2);
        DoubleClickCurrentRow(w);
        // Builds the text the progress tab should show for person 2: NrEto, " - ", then first name
        // and surname.
        const QString person = t.demo.value(QStringLiteral("SELECT Convert(varchar(10),NrEto)+' - '+Imie+' '+Nazwisko "
                                                           "FROM tblPracownicy WHERE JK=1 AND NrEto=2"));
        QString shownPerson;
        bool stayedOpen = false;
        // Runs when the computation lets pending events through (timers are not
        // held back like the user's input); until then it waits for the next turn.
        std::function<void()> duringTheComputation = [&] {
            if (user::shownTab(w) != ProgressTab) {
                QTimer::singleShot(0, w, duringTheComputation);
                return;
            }
            shownPerson = user::shownBeside(w, QStringLiteral("Prosze czekać - naliczam"));
            ChildFrame(w)->close();
            stayedOpen = FindForm<TfPit11>() && ChildFrame(w)->isVisible();
        };
        QTimer::singleShot(0, w, duringTheComputation);
        DialogScript script;
        Press(w, QStringLiteral("Nalicz"));
        QCOMPARE(shownPerson, person);
        QVERIFY(stayedOpen);
        // The attempted close must not stop the computation: the one call still ran, and the
        // window went back to the persons tab.
        QCOMPARE(t.computations().size(), 1);
        QCOMPARE(user::shownTab(w), PersonsTab);
        ChildFrame(w)->close();
        // Once the computation has ended, closing is allowed. QTRY_VERIFY keeps processing events
        // until the form is gone.
        QTRY_VERIFY(!FindForm<TfPit11>());
    }

    void computingUpTo2018IsOneCall_data()
    {
        QTest::addColumn<bool>("addingMissing");
        QTest::newRow("Nalicz ") << false;
        QTest::newRow("Nalicz i dopisz") << true;
    }
    // For 2018 the window makes one call to pl_Pit11_nal instead of one per person. The call
    // passes 0 when adding missing persons and 1 otherwise. The message then carries no person
    // count.
    void computingUpTo2018IsOneCall()
    {
        QFETCH(bool, addingMissing);
        TfPit11* w = OpenPitWindow<TfPit11>(2018);
        DialogScript script;
        Press(w, addingMissing ? QStringLiteral("Nalicz i dopisz") : QStringLiteral("Nalicz"));
        QCOMPARE(t.computations(), QStringList{QStringLiteral("pl_Pit11_nal %1 -").arg(addingMissing ? 0 : 1)});
        QCOMPARE(script.requests().size(), 1);
        QCOMPARE(script.requests()[0].text, QStringLiteral("\r\nNaliczono PIT-11  !!!"));
    }

    // 2024 starts empty, so "Nalicz i dopisz" has to create the year's rows itself. It must create
    // more than 5, with P1 and Z1 of person 2 filled from the 2024 pay.
    void addingAndComputingTheYearFromThePay()
    {
        TfPit11* w = OpenPitWindow<TfPit11>(2024);
        DialogScript script;
        Press(w, QStringLiteral("Nalicz i dopisz"));
        QVERIFY(Rows(w) > 5);
        GoToPerson(w, 2);
        QVERIFY(ShownAmount(Current(w, QStringLiteral("P1"))) > 0);
        QVERIFY(ShownAmount(Current(w, QStringLiteral("Z1"))) > 0);
        SaveSnapshot(w, QStringLiteral("pit11_window_2024"));
    }

    // A person with a row of the year whom the year paid nothing (dismissed before it)
    // is computed too: nothing of the figures the row held before stays to be declared.
    void addingAndComputingClearsAPersonPaidNothing()
    {
        // Inserts NrEto 983 with a 2024 PIT-11 row whose figures are all nonzero. The test expects
        // P1 and Z1 to compute to 0 for this person, because the year paid them nothing.
        const QString person = QStringLiteral("{0A1E0000-0000-0000-0000-00000000F183}");
        t.demo.run(QStringLiteral("INSERT INTO tblPracownicy (UID, JK, NrEto, Nazwisko, Imie, DataUrodzenia, Pracownik) "
                                  "VALUES ('%1', 1, 983, 'Zwolniony', 'Adam', '1980-05-05 00:00:00.000', 1)").arg(person));
        t.demo.run(QStringLiteral("INSERT INTO kdtPity (JK, Rok, Typ, UID_tblPracownicy, Koszt, P1, K1, Z1, SklSpol, SklZdr) "
                                  "VALUES (1, 2024, '11', '%1', 1, 66448.05, 3000, 5961, 9110.02, 5160.27)").arg(person));
        TfPit11* w = OpenPitWindow<TfPit11>(2024);
        DialogScript script;
        Press(w, QStringLiteral("Nalicz i dopisz"));
        // Even though the year paid this person nothing, their existing row must still be passed
        // to the per-person computation.
        QVERIFY(t.computations().contains(QStringLiteral("pl_Pit11_nalP 0 ") + person));
        GoToPerson(w, 983);
        QCOMPARE(CurrentNrEto(w), 983);
        for (const char* column : {"P1", "Z1"})
            QCOMPARE(ShownAmount(Current(w, QLatin1String(column))), 0.0);
        // Checks the stored row, not only the grid: the sum of the five amount columns must be 0.
        // Any figure the computation left behind would make the sum nonzero.
        QCOMPARE(t.number(QStringLiteral("SELECT P1 + K1 + Z1 + SklSpol + SklZdr FROM kdtPity WHERE JK=1 AND Rok=2024 AND "
                                         "UID_tblPracownicy='%1'").arg(person)),
                 0.0);
    }

    void readOnlyAccessOffersNoWriting()
    {
        // Tag 2 on the "Pit11" action is set only while the window opens, then set back to 1. The
        // window must keep the read-only state it took at opening.
        t.demo.mainWindow->Action(QStringLiteral("Pit11"))->Tag = 2;
        TfPit11* w = OpenPitWindow<TfPit11>();
        t.demo.mainWindow->Action(QStringLiteral("Pit11"))->Tag = 1;
        QVERIFY(Rows(w) > 0);
        // Each write button must be both missing from the navigator's button list and hidden in
        // its frame.
        for (TR27NavBtn button : {navbEDIT, navbADD, navbDELETE})
            QVERIFY(!ShownNav(w)->Buttons().contains(button) && ShownNav(w)->Frame()->Button(button)->isHidden());
        VerifyDisabled(w, {QStringLiteral("Nalicz"), QStringLiteral("Nalicz i dopisz")});
        VerifyItemsDisabled(w, {QStringLiteral("Przelicz  osobę"), QStringLiteral("Kasowanie informacji o pliku")});
        // Filtering changes no data, so "Pokaż tylko zaznaczone" stays enabled in read-only mode.
        QVERIFY(user::action(w, QStringLiteral("Pokaż tylko zaznaczone"))->isEnabled());
        ChooseTab(w, PrintTab);
        VerifyDisabled(w, {QStringLiteral("Wydruk"), QStringLiteral("Wydruk+XML"), QStringLiteral("XML"), QStringLiteral("Edycja wydruku")});
        ChooseTab(w, RulesTab);
        QVERIFY(!ShownNav(w)->Buttons().contains(navbEDIT) && ShownNav(w)->Frame()->Button(navbEDIT)->isHidden());
    }

    // The server refuses the delete: the error is reported and the person stays,
    // current, in the list and in the database.
    void aRefusedDeleteKeepsThePerson()
    {
        TfPit11* w = OpenPitWindow<TfPit11>();
        const int count = Rows(w);
        ChooseRow(w, 1);
        const QString person = CurrentPerson(w);
        const int id = t.idOf(CurrentNrEto(w));
        // A temporary trigger on the server's SQLite connection aborts every delete from kdtPity
        // with "zablokowane". That makes the server refuse the delete.
        sqlite3_exec(data::sqlite::nativeHandle(t.demo.module->SERWER->backend()),
                     "CREATE TEMP TRIGGER refuse BEFORE DELETE ON kdtPity BEGIN SELECT RAISE(ABORT, 'zablokowane'); END",
                     nullptr, nullptr, nullptr);
        DialogScript script({6});
        ClickNav(w, navbDELETE);
        // Exactly one error must be reported. The list is then cleared, so that only that one
        // error was expected.
        QCOMPARE(t.demo.errors.size(), 1);
        t.demo.errors.clear();
        QCOMPARE(t.demo.value(QStringLiteral("SELECT COUNT(*) FROM kdtPity WHERE ID=%1").arg(id)), QStringLiteral("1"));
        // The person must also still be in #Osoby11, as well as in kdtPity and in the grid.
        QCOMPARE(t.demo.value(QStringLiteral("SELECT COUNT(*) FROM #Osoby11 WHERE ID=%1").arg(id)), QStringLiteral("1"));
        QCOMPARE(Rows(w), count);
        QCOMPARE(CurrentPerson(w), person);
    }

    void editTabFollowsTheYear_data()
    {
        QTest::addColumn<int>("year");
        QTest::addColumn<QString>("tab");
        QTest::addColumn<QString>("lastRow");
        // noRow is the caption prefix that must not appear on the edit tab. For 2020, whose last
        // row is 8, that prefix is "9.".
        QTest::addColumn<QString>("noRow"); // the number no row's caption begins with
        QTest::newRow("2018") << 2018 << QStringLiteral("Ts5") << QStringLiteral("10. Inne zródla") << QStringLiteral("11.");
        QTest::newRow("2020") << 2020 << QStringLiteral("Ts6") << QStringLiteral("8. Inne zródla") << QStringLiteral("9.");
        QTest::newRow("2021") << 2021 << QStringLiteral("Ts7") << QStringLiteral("10. Inne zródla") << QStringLiteral("11.");
    }
    void editTabFollowsTheYear()
    {
        QFETCH(int, year);
        QFETCH(QString, tab);
        QFETCH(QString, lastRow);
        QFETCH(QString, noRow);
        // Gives person 1 a row in the tested year with P1 5000 and K1 250. The edit tab should
        // then show a gain of 5000 − 250 = "4 750,00".
        t.demo.run(QStringLiteral("INSERT INTO kdtPity (JK,Rok,Typ,UID_tblPracownicy,P1,K1) VALUES (1,%1,'11','%2',5000,250)")
                       .arg(year)
                       .arg(t.uidOf(1)));
        TfPit11* w = OpenPitWindow<TfPit11>(year);
        // the grid of 2021 has no columns of rows 9 and 10
        const bool from2019 = year >= 2019;
        QTableView* grid = ShownGrid(w);
        for (int c = 0; c < grid->model()->columnCount(); ++c)
            if (grid->model()->headerData(c, Qt::Horizontal).toString() == QLatin1String("P10"))
                QCOMPARE(grid->isColumnHidden(c), from2019);
        ClickNav(w, navbEDIT);
        QCOMPARE(user::shownTab(w), tab);
        QCOMPARE(user::shownAt(w, EmploymentRow, GainColumn), QStringLiteral("4 750,00"));
        QVERIFY(user::shownAt(w, lastRow, GainColumn) != QLatin1String("<none>"));
        for (const QString& text : user::labelTexts(w))
            QVERIFY2(!text.trimmed().startsWith(noRow), qPrintable(text));
        // While a row is being edited, switching to the persons tab is refused, and the edit tab
        // stays shown.
        QVERIFY(!user::showTab(w, PersonsTab)); // the row is being edited
        QCOMPARE(user::shownTab(w), tab);
    }

    void amountsAreCutToTheGrosz_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");
        // The value is cut, not rounded: 1234,567 is stored as 1234.56, not 1234.57. Negative and
        // empty input are both stored as 0.00.
        QTest::newRow("three decimals") << QStringLiteral("1234,567") << QStringLiteral("1234.56");
        QTest::newRow("negative") << QStringLiteral("-5") << QStringLiteral("0.00");
        QTest::newRow("cleared") << QString() << QStringLiteral("0.00");
    }
    void amountsAreCutToTheGrosz()
    {
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        TfPit11* w = OpenPitWindow<TfPit11>();
        GoToPerson(w, 1);
        ClickNav(w, navbEDIT);
        TypeAndLeave(user::at<QLineEdit>(w, CommissionRow, CostsColumn), typed);
        Press(w, QStringLiteral("Zapisz"));
        QCOMPARE(user::shownTab(w), PersonsTab);
        // K5 is read from kdtPity for person 1's row after saving. Saving also returns to the
        // persons tab on the same person.
        QCOMPARE(t.number(QStringLiteral("SELECT K5 FROM kdtPity WHERE ID=%1").arg(t.idOf(1))), stored.toDouble());
        QCOMPARE(CurrentNrEto(w), 1);
    }

    void aRowIncomeOfZeroShowsAnEmptyPanel()
    {
        TfPit11* w = OpenPitWindow<TfPit11>();
        GoToPerson(w, 1);
        ClickNav(w, navbEDIT);
        // With income 800 and no costs, the gain shows "800,00". With costs of 800 too, the gain
        // panel shows nothing rather than "0,00".
        TypeAndLeave(user::at<QLineEdit>(w, CommissionRow, IncomeColumn), QStringLiteral("800"));
        QCOMPARE(user::shownAt(w, CommissionRow, GainColumn), QStringLiteral("800,00"));
        TypeAndLeave(user::at<QLineEdit>(w, CommissionRow, CostsColumn), QStringLiteral("800"));
        QCOMPARE(user::shownAt(w, CommissionRow, GainColumn), QString());
        SaveSnapshot(w, QStringLiteral("pit11_edit_tab"));
    }

    void aFailedSaveKeepsTheEditTab()
    {
        TfPit11* w = OpenPitWindow<TfPit11>();
        GoToPerson(w, 1);
        ClickNav(w, navbEDIT);
        TypeAndLeave(user::at<QLineEdit>(w, CommissionRow, IncomeColumn), QStringLiteral("800"));
        // Deletes the edited row behind the window's back, so that saving fails.
        t.demo.run(QStringLiteral("DELETE FROM kdtPity WHERE ID=%1").arg(t.idOf(1)));
        Press(w, QStringLiteral("Zapisz"));
        QCOMPARE(t.demo.errors.size(), 1);
        // After the failed save the window stays on Ts7, the 2023 edit tab, and the typed value
        // can still be saved again or dropped.
        QCOMPARE(user::shownTab(w), QStringLiteral("Ts7"));
        // still being edited: what was typed is there to save again or to drop
        QVERIFY(user::at<QLineEdit>(w, CommissionRow, IncomeColumn)->text().startsWith(QStringLiteral("800")));
    }
};

// QTEST_MAIN supplies main(). The included .moc file carries the meta-object code for the Q_OBJECT
// class defined in this .cpp file.
QTEST_MAIN(TstPit11Window)
#include "tst_pit11_window.moc"
