// The payroll-lists window on the demo database: its lists with the panels that
// follow the pay date, approval, deletion and search, the persons added through the
// pickers, the header entry of a new list, and the side windows that follow the
// current person.
#include "contracts/tests/listy_fixture.h"

#include "contracts/f_AbsWypl.h"
#include "contracts/f_AktStawki.h"
#include "contracts/f_SrUrlopowe.h"
#include "contracts/f_nLista.h"
#include "contracts/list_header_entry.h"
#include "core/R27_ImprovedControls.h"
#include "core/f_dialog.h"
#include "core/f_glowny.h"
#include "core/person_pickers.h"
#include "core/subsystem_hooks.h"
#include "core/tests/snapshot.h"

#include <QtCore/QRegularExpression>
#include <algorithm>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLayout>
#include <QtWidgets/QMdiSubWindow>
#include <QtWidgets/QTabBar>
#include <QtWidgets/QPushButton>

using namespace listy_test;

namespace {

// The UID of the person that the amounts-page tests open on, passed as the third argument of
// f.openOn. The absences window is expected to show this person with at least three rows.
const QString Zielinski = QStringLiteral("{B566DDFB-DE46-58A9-BAF9-A8273BA8B72D}");
// A second person with no absences in the demo data, which
// absenceRefusesNumbersItsColumnsCannotHold checks before adding. The picker tests add this person
// to list 12/3, and GoToPerson moves the lists window onto them.
const QString Wojcik = QStringLiteral("{A938B7BF-4350-5635-905D-FAAFCE885AC8}");
// Mateusz Kaczmarczyk, unit 2, in the bakery: locked for the restricted login KADRY.
const QString Kaczmarczyk = QStringLiteral("{B2AE168E-9E5C-541A-B382-61FE8D01AAD1}");

} // namespace

// The slots share one ListyFixture: init starts it before each slot and cleanup stops it after.
// Slots that raise the aListy action's Tag or set RestrictedLogin put them back at their own end.
class TestListy : public QObject {
    Q_OBJECT

    ListyFixture f;

    // Counts every list header in kdtListy_wykaz, whatever its unit. The first cell comes back as
    // text and toInt turns it into a number. Tests take this count before and after an action to
    // prove that a refused create or delete stored no list.
    int listCount() const { return f.demo.value(QStringLiteral("SELECT count(*) FROM kdtListy_wykaz")).toInt(); }

    // The rows a side window's grid shows (its first grid, or the one of the index).
    static int rowsShown(QWidget* side, int grid = 0) { return user::find<QTableView>(side, grid)->model()->rowCount(); }
    // Whether a click on the absences' add button starts a new absence (the
    // edit panel, enabled only while editing).
    static bool addsAbsence()
    {
        // Clicks the Add button of the first navigator in the absences window with the mouse, as a
        // user does, so whatever the button's handler checks runs.
        QTest::mouseClick(user::find<TR27_DBNav>(FindForm<TfAbsWypl>())->Frame()->Button(navbADD), Qt::LeftButton);
        // The Rok edit is enabled only while a row is being edited, so its state after the click
        // tells whether Add started a new absence. Tests expect false when no person, or a locked
        // one, is current.
        return user::labelled(FindForm<TfAbsWypl>(), QStringLiteral("Rok"))->isEnabled();
    }
    // The name shown at the top of a side window.
    static QString sideWindowName(QWidget* side) { return user::find<QLabel>(side)->text(); }
    // Whether the amounts page shows the line with the caption.
    static bool lineShown(QWidget* w, const QString& caption)
    {
        // Only visible labels count, because the page hides the lines that do not apply to the pay
        // date. The caption must match whole, leading space included, e.g. " Skł.zdrowotna
        // odliczona".
        for (const QLabel* label : w->findChildren<QLabel*>())
            if (label->isVisible() && label->text() == caption)
                return true;
        // No visible label carries the caption.
        return false;
    }

    // The new-list window opened with the lists' Add, and its header fields by their captions.
    static TfnLista* addList(TfListy* w)
    {
        // Add on the lists page's navigator opens the new-list form rather than a new grid row.
        // FindForm then returns that form, or null when none opened.
        QTest::mouseClick(shownNavigator(w)->Frame()->Button(navbADD), Qt::LeftButton);
        return FindForm<TfnLista>();
    }
    static QLineEdit* headerField(QWidget* form, const char* caption)
    {
        // The captions are given as UTF-8 char literals because they hold Polish letters; fromUtf8
        // turns them into the label text to look up.
        return user::labelled<QLineEdit>(form, QString::fromUtf8(caption));
    }
    // The pay-component box of the header. Tests choose index 0; leaving it unchosen draws the
    // "Wybierz składnik płac" refusal.
    static QComboBox* payComponent(QWidget* form) { return user::labelled<QComboBox>(form, QStringLiteral("Składnik płac")); }

    static bool groupShown(QWidget* w, const QString& title)
    {
        // Titles are compared trimmed, so padding around a group's title does not matter; a hidden
        // group never counts as shown.
        for (const QGroupBox* group : w->findChildren<QGroupBox*>())
            if (group->isVisible() && group->title().trimmed() == title)
                return true;
        return false;
    }
    // The shown edit nearest the window's bottom.
    static QLineEdit* lowestEdit(QWidget* w)
    {
        // Keeps the visible edit with the greatest y in the window's coordinates. For edits at
        // y=40 and y=600 it returns the second; on equal y the first one found stays.
        QLineEdit* lowest = nullptr;
        for (QLineEdit* edit : w->findChildren<QLineEdit*>())
            if (edit->isVisible() && (!lowest || edit->mapTo(w, QPoint()).y() > lowest->mapTo(w, QPoint()).y()))
                lowest = edit;
        return lowest;
    }

    void activate(QWidget* form)
    {
        // Makes the form the active MDI subwindow.
        f.demo.mainWindow->mdiArea()->setActiveSubWindow(ChildFrame(form));
        // Lets the activation handlers run before the test checks anything.
        // reloadFlagsAreHonouredOnce depends on the reload happening here.
        QCoreApplication::processEvents();
    }

private Q_SLOTS:
    // Registration happens once for the whole run, before any slot opens a window.
    void initTestCase() { RegisterListy(); }
    // Each slot starts from a freshly started fixture.
    void init() { f.start(); }
    void cleanup()
    {
        // Stops the fixture, which must close the lists window. The averages window goes with it,
        // as closingTheListsClosesTheAveragesOnly shows; the other side windows are not checked
        // here.
        f.stop();
        QVERIFY(!FindForm<TfListy>());
        QVERIFY(!FindForm<TfSrUrlopowe>());
    }

    // --- lists ---

    void panelsFollowThePayDate_data()
    {
        QTest::addColumn<QString>("payDate");
        QTest::addColumn<QString>("shown"); // health deducted, advance of 2021, difference, middle-class relief
        // Each letter stands for one line expected visible, in the order H, A, D, U. The last day
        // of 2021 shows only the deducted health line; 2022-01-01 through 2022-06-30 show the 2021
        // advance, the difference and the middle-class relief; from 2022-07-01 none is shown.
        QTest::newRow("2021-12-31") << "2021-12-31" << "H";
        QTest::newRow("2022-01-01") << "2022-01-01" << "ADU";
        QTest::newRow("2022-06-30") << "2022-06-30" << "ADU";
        QTest::newRow("2022-07-01") << "2022-07-01" << "";
    }
    void panelsFollowThePayDate()
    {
        QFETCH(QString, payDate);
        QFETCH(QString, shown);
        const QString list = f.list(12, 1);
        // The pay date is written straight into the table before the window opens, so the amounts
        // page is built from it. The time part follows the stored format.
        f.demo.run(QStringLiteral("UPDATE kdtListy_wykaz SET DataWyplaty='%1 00:00:00.000' WHERE UID='%2'").arg(payDate, list));
        TfListy* w = f.openOn(list, TfListy::PageAmounts, Zielinski);
        QCOMPARE(shownPage(w), int(TfListy::PageAmounts));
        // Letters are appended in the fixed order H, A, D, U, so one QCOMPARE checks shown and
        // hidden lines together. For 2022-03 with only A, D and U visible the string is "ADU".
        QString visible;
        if (lineShown(w, QStringLiteral(" Skł.zdrowotna odliczona")))
            visible += u'H';
        if (lineShown(w, QStringLiteral(" Zaliczka na pod wg 2021")))
            visible += u'A';
        if (lineShown(w, QStringLiteral("Różnica w zaliczce")))
            visible += u'D';
        // The relief counts as shown only when all three of its captions are visible.
        if (lineShown(w, QStringLiteral("- podstawa")) && lineShown(w, QStringLiteral("- ulga"))
            && lineShown(w, QStringLiteral("Ulga klasy średniej")))
            visible += u'U';
        QCOMPARE(visible, shown);
    }

    void listsOfTheUnitNewestFirst()
    {
        // With no list named, the window opens on the unit's newest list: year 2024, month 12,
        // first row "Płace - grudzień 2024".
        TfListy* w = f.open();
        QCOMPARE(w->windowTitle(), QStringLiteral("Listy płac"));
        QVERIFY(shownGrid(w)->model()->rowCount() > 30);
        QCOMPARE(w->ListYear(), 2024);
        QCOMPARE(w->ListMonth(), 12);
        QCOMPARE(user::cell(shownGrid(w), 0, QStringLiteral("Nazwa")), QStringLiteral("Płace - grudzień 2024"));
    }

    // The list's own pay date takes a date as every date field does, digits
    // alone too; typing into it replaces the date shown; a refusal names it.
    void payDateOfTheListAsTyped_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored"); // empty: refused
        QTest::newRow("digits alone") << "30122026" << "30-12-2026";
        QTest::newRow("dots") << "30.12.2026" << "30-12-2026";
        QTest::newRow("a day the month has not") << "31022026" << "";
    }
    void payDateOfTheListAsTyped()
    {
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        const QString list = f.list(12, 1);
        const QString where = QStringLiteral(" FROM kdtListy_wykaz WHERE UID='%1'").arg(list);
        // The stored date is kept so that a refusal can be shown to leave it unchanged.
        const QString before = f.demo.value(QStringLiteral("SELECT DataWyplaty") + where);
        TfListy* w = f.openOn(list, TfListy::PageLists);
        // Edit puts the navigator into editing; only then is the pay-date field enabled.
        QTest::mouseClick(shownNavigator(w)->Frame()->Button(navbEDIT), Qt::LeftButton);
        auto* payDate = user::labelled<QLineEdit>(w, QStringLiteral("Data wypłaty"));
        QVERIFY(payDate && payDate->isEnabled());
        payDate->setFocus();
        // The cursor sits inside the shown date, yet the field must end up holding exactly what
        // was typed. For example, "30122026" typed at position 4 leaves "30122026", not a mix with
        // the old date.
        payDate->setCursorPosition(4);
        QTest::keyClicks(payDate, typed);
        QCOMPARE(payDate->text(), typed);
        // Update posts the row; this is when the typed text is parsed as a date.
        QTest::mouseClick(shownNavigator(w)->Frame()->Button(navbUPDATE), Qt::LeftButton);
        // An empty expected value means refusal: the first error names the field and quotes the
        // typed text, and the stored date stays as it was.
        if (stored.isEmpty()) {
            QVERIFY(!f.demo.errors.isEmpty());
            QVERIFY2(f.demo.errors.first().startsWith(QStringLiteral("Data wypłaty: \u201e%1\u201d nie jest datą.").arg(typed)),
                     qPrintable(f.demo.errors.join(u';')));
            QCOMPARE(f.demo.value(QStringLiteral("SELECT DataWyplaty") + where), before);
        } else {
            QVERIFY2(f.demo.errors.isEmpty(), qPrintable(f.demo.errors.join(u';')));
            // Only the first ten characters are compared, because the stored value carries a time
            // as well, e.g. "30-12-2026" for the digits "30122026".
            QCOMPARE(f.demo.value(QStringLiteral("SELECT DataWyplaty") + where).left(10), stored);
        }
    }

    void approvalStampsTodayOnce()
    {
        const QString list = f.list(12, 1);
        TfListy* w = f.openOn(list, TfListy::PageLists);
        QVERIFY(!w->ListApproved());
        // Clicks the button by its caption, as a user does. The caption is used exactly as the
        // window shows it.
        QVERIFY(user::click(w, QStringLiteral("Zatwierdż")));
        QVERIFY2(f.demo.errors.isEmpty(), qPrintable(f.demo.errors.join(u';')));
        QCOMPARE(w->ListUID(), list);
        QVERIFY(w->ListApproved());
        // The first approval stamps today's date into DataZatw, in dd-MM-yyyy form.
        QCOMPARE(f.demo.value(QStringLiteral("SELECT DataZatw FROM kdtListy_wykaz WHERE UID='%1'").arg(list)).left(10),
                 QDate::currentDate().toString(QStringLiteral("dd-MM-yyyy")));
        // The stamp is overwritten with a known past date, so that a second approval stamping
        // today would show.
        f.demo.run(QStringLiteral("UPDATE kdtListy_wykaz SET DataZatw='2024-01-01 00:00:00.000' WHERE UID='%1'").arg(list));
        QVERIFY(user::click(w, QStringLiteral("Zatwierdż")));
        // The second approval must leave 01-01-2024, so an approved list is stamped only once.
        QCOMPARE(f.demo.value(QStringLiteral("SELECT DataZatw FROM kdtListy_wykaz WHERE UID='%1'").arg(list)).left(10),
                 QStringLiteral("01-01-2024"));
    }

    void approvalAtReadOnlyLevelDoesNothing()
    {
        // Tag 2 on the aListy action is the level at which this test expects approval to do
        // nothing. It is set back to 1 at the end of the test.
        f.demo.mainWindow->Action("aListy")->Tag = 2;
        const QString list = f.list(12, 1);
        TfListy* w = f.openOn(list, TfListy::PageLists);
        QVERIFY(user::click(w, QStringLiteral("Zatwierdż")));
        // "<null>" is the text value() gives for the unset approval date.
        QCOMPARE(f.demo.value(QStringLiteral("SELECT DataZatw FROM kdtListy_wykaz WHERE UID='%1'").arg(list)),
                 QStringLiteral("<null>"));
        // Checks every page's navigator, since each page has its own.
        for (TfListy::Page page : {TfListy::PageLists, TfListy::PagePersons, TfListy::PageAmounts}) {
            w->ShowPage(page);
            TR27_DBNav* nav = shownNavigator(w);
            // Every button is expected hidden except Edit on the persons page. For PagePersons
            // with navbEDIT the expression is false (shown); for PageLists with navbEDIT it is
            // true (hidden).
            for (TR27NavBtn button : {navbADD, navbDELETE, navbEDIT})
                QVERIFY2(nav->Frame()->Button(button)->isHidden() == (page != TfListy::PagePersons || button != navbEDIT),
                         qPrintable(QString::number(int(page)) + u' ' + QString::number(int(button))));
        }
        f.demo.mainWindow->Action("aListy")->Tag = 1;
    }

    // A deleted list takes its persons and components with it and gives its bills
    // back; the grid goes on to the next list (the last of December: November's first).
    void deletingAListMovesToTheNext()
    {
        // List 3 of December 2024, the last one of that month.
        const QString list = f.list(12, 3);
        // Every bill is tied to this list, so the delete must free all of them.
        f.demo.run(QStringLiteral("UPDATE kdtRachunki SET UID_kdtListy_wykaz='%1'").arg(list));
        TfListy* w = f.openOn(list, TfListy::PageLists);
        // The UID of the following row is found by stepping down one row and back up, so the
        // window ends where it started.
        const int row = shownGrid(w)->currentIndex().row();
        QVERIFY(user::chooseRow(shownGrid(w), row + 1));
        const QString next = w->ListUID();
        QVERIFY(user::chooseRow(shownGrid(w), row));
        QVERIFY(!next.isEmpty() && next != list);
        // One scripted answer is queued for the single confirmation the delete asks.
        DialogScript script({6});
        QTest::mouseClick(shownNavigator(w)->Frame()->Button(navbDELETE), Qt::LeftButton);
        QVERIFY2(f.demo.errors.isEmpty(), qPrintable(f.demo.errors.join(u';')));
        QCOMPARE(script.requests().size(), 1);
        // The question names the list as number/month/year.
        QCOMPARE(script.requests()[0].text, QStringLiteral("\r\nCzy usunąć liste płac:  3/12/2024"));
        QCOMPARE(f.demo.value(QStringLiteral("SELECT count(*) FROM kdtListy_wykaz WHERE UID='%1'").arg(list)), QStringLiteral("0"));
        QCOMPARE(f.demo.value(QStringLiteral("SELECT count(*) FROM kdtListy_pozycje WHERE UID_kdtListy_wykaz='%1'").arg(list)),
                 QStringLiteral("0"));
        // Counts amounts whose position row no longer exists; zero means the list's amounts went
        // with its persons.
        QCOMPARE(f.demo.value(QStringLiteral("SELECT count(*) FROM kdtListy_kwoty k LEFT JOIN kdtListy_pozycje p "
                                             "ON p.UID = k.UID_kdtListy_pozycje WHERE p.UID IS NULL")),
                 QStringLiteral("0"));
        QCOMPARE(f.demo.value(QStringLiteral("SELECT count(*) FROM kdtRachunki WHERE UID_kdtListy_wykaz IS NOT NULL")),
                 QStringLiteral("0"));
        // After the delete the window moves to the row that followed, which for the last December
        // list is November's first.
        QCOMPARE(w->ListUID(), next);
    }

    void failedDeleteIsReportedAndStays()
    {
        const QString list = f.list(12, 1);
        // A temporary trigger aborts every delete of a list header, so the delete fails inside the
        // database.
        f.exec("CREATE TEMP TRIGGER refuse BEFORE DELETE ON kdtListy_wykaz BEGIN SELECT RAISE(ABORT, 'zablokowane'); END");
        TfListy* w = f.openOn(list, TfListy::PageLists);
        const int before = listCount();
        DialogScript script({6});
        QTest::mouseClick(shownNavigator(w)->Frame()->Button(navbDELETE), Qt::LeftButton);
        // Exactly one error is reported. It is then cleared, having been counted.
        QCOMPARE(f.demo.errors.size(), 1);
        f.demo.errors.clear();
        QCOMPARE(listCount(), before);
        // The window stays on the list it could not delete.
        QCOMPARE(w->ListUID(), list);
    }

    void approvedListIsNotDeleted()
    {
        // List 11/1 is the approved one. Deleting it must ask nothing, so the scripted answer is
        // never used.
        const QString list = f.list(11, 1);
        TfListy* w = f.openOn(list, TfListy::PageLists);
        DialogScript script({6});
        QTest::mouseClick(shownNavigator(w)->Frame()->Button(navbDELETE), Qt::LeftButton);
        QCOMPARE(script.requests().size(), 0);
        QCOMPARE(w->ListUID(), list);
    }

    void search_data()
    {
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("month");
        QTest::addColumn<QString>("year");
        QTest::addColumn<bool>("found");
        // Number 2 of June 2024 exists. "2 OR 1=1" is not a number and must find nothing, like an
        // absent or an empty number.
        QTest::newRow("existing") << "2" << "6" << "2024" << true;
        QTest::newRow("no such list") << "7" << "6" << "2024" << false;
        QTest::newRow("not a number") << "2 OR 1=1" << "6" << "2024" << false;
        QTest::newRow("empty") << "" << "6" << "2024" << false;
    }
    void search()
    {
        QFETCH(QString, number);
        QFETCH(QString, month);
        QFETCH(QString, year);
        QFETCH(bool, found);
        const QString start = f.list(12, 1);
        TfListy* w = f.openOn(start, TfListy::PageLists);
        QVERIFY(user::type(user::labelled(w, QStringLiteral("Numer")), number));
        QVERIFY(user::type(user::labelled(w, QStringLiteral("Miesiąc")), month));
        QVERIFY(user::type(user::labelled(w, QStringLiteral("Rok")), year));
        QVERIFY(user::click(w, QStringLiteral("Szukaj")));
        QVERIFY2(f.demo.errors.isEmpty(), qPrintable(f.demo.errors.join(u';')));
        // A found list becomes current; otherwise the window stays on the list it started from,
        // with no error reported.
        QCOMPARE(w->ListUID(), found ? f.list(6, 2) : start);
    }

    // --- persons ---

    void pickedPersonJoinsTheList()
    {
        const QString list = f.list(12, 3);
        TfListy* w = f.openOn(list, TfListy::PagePersons);
        const int before = shownGrid(w)->model()->rowCount();
        // Add on the persons page opens the person picker. It records which window called it and
        // which list the chosen person is meant for.
        QTest::mouseClick(shownNavigator(w)->Frame()->Button(navbADD), Qt::LeftButton);
        QCOMPARE(PickerCaller, QStringLiteral("fListy"));
        QCOMPARE(w->PickerListUID, list);
        PickedPerson person;
        person.UID = Wojcik;
        // Stands in for the picker returning a person. The window adds them to the list it
        // recorded.
        QVERIFY(HandPersonBack(nullptr, person));
        QVERIFY2(f.demo.errors.isEmpty(), qPrintable(f.demo.errors.join(u';')));
        QCOMPARE(shownGrid(w)->model()->rowCount(), before + 1);
        // The new person becomes current, and the window stays on the persons page.
        QCOMPARE(w->CurrentPerson()->UID_tblPracownicy, Wojcik);
        QCOMPARE(shownPage(w), int(TfListy::PagePersons));
    }

    void handBackForAnotherListIsIgnored()
    {
        const QString list = f.list(12, 3);
        TfListy* w = f.openOn(list, TfListy::PagePersons);
        QTest::mouseClick(shownNavigator(w)->Frame()->Button(navbADD), Qt::LeftButton);
        // The test moves to another list before the picker answers. The window compares the
        // answer's list with the one now current.
        w->ShowPage(TfListy::PageLists);
        QVERIFY(chooseList(w, 1, 12, 2024));
        const QString before = f.demo.value(QStringLiteral("SELECT count(*) FROM kdtListy_pozycje"));
        PickedPerson person;
        person.UID = Wojcik;
        HandPersonBack(nullptr, person);
        // The caller is cleared even though the answer was ignored, and no position is added.
        QCOMPARE(PickerCaller, QString());
        QCOMPARE(f.demo.value(QStringLiteral("SELECT count(*) FROM kdtListy_pozycje")), before);
    }

    void personWithoutPositionIsRefused()
    {
        const QString list = f.list(12, 3);
        TfListy* w = f.openOn(list, TfListy::PagePersons);
        QTest::mouseClick(shownNavigator(w)->Frame()->Button(navbADD), Qt::LeftButton);
        DialogScript script;
        PickedPerson person;
        person.UID = QStringLiteral("{A1AE4169-859D-52E6-9553-E05BC409EA2D}"); // Sławomir Olszewski, a contractor
        // The person's positions on all lists are removed, so the count taken next measures only
        // this hand-back.
        f.demo.run(QStringLiteral("DELETE FROM kdtListy_pozycje WHERE UID_tblPracownicy='%1'").arg(person.UID));
        const QString positions = f.demo.value(QStringLiteral("SELECT count(*) FROM kdtListy_pozycje"));
        HandPersonBack(nullptr, person);
        QCOMPARE(script.requests().size(), 1);
        // The one message sends the user to the person's positions in the personnel records.
        QCOMPARE(script.requests()[0].text,
                 QStringLiteral("Uzupełnij dane -> Kadry\\Pracownicy\\4.Stanowiska \r\n(system płac, rodzaj zatr. ...) !!!"));
        // after the message nothing was added, and the list takes the next person
        QCOMPARE(f.demo.value(QStringLiteral("SELECT count(*) FROM kdtListy_pozycje")), positions);
        // After the refusal the picker is no longer tied to the window, yet the window stays on
        // its list.
        QCOMPARE(PickerCaller, QString());
        QCOMPARE(w->ListUID(), list);
        // A new Add must open the picker again, and a person with a position then joins without a
        // second message.
        QTest::mouseClick(shownNavigator(w)->Frame()->Button(navbADD), Qt::LeftButton);
        QCOMPARE(PickerCaller, QStringLiteral("fListy"));
        PickedPerson other;
        other.UID = Wojcik;
        HandPersonBack(nullptr, other);
        QCOMPARE(script.requests().size(), 1);
        QCOMPARE(f.demo.value(QStringLiteral("SELECT count(*) FROM kdtListy_pozycje WHERE UID_kdtListy_wykaz='%1' AND UID_tblPracownicy='%2'")
                                  .arg(list, Wojcik)),
                 QStringLiteral("1"));
    }

    void failedPersonDeleteIsReportedAndStays()
    {
        const QString list = f.list(12, 1);
        TfListy* w = f.openOn(list, TfListy::PagePersons, Zielinski);
        // The trigger refuses every delete of a list's person, so the person delete fails in the
        // database.
        f.exec("CREATE TEMP TRIGGER refuse BEFORE DELETE ON kdtListy_pozycje BEGIN SELECT RAISE(ABORT, 'zablokowane'); END");
        DialogScript script({6});
        QTest::mouseClick(shownNavigator(w)->Frame()->Button(navbDELETE), Qt::LeftButton);
        QCOMPARE(f.demo.errors.size(), 1);
        f.demo.errors.clear();
        // The person whose delete failed stays current.
        QCOMPARE(w->CurrentPerson()->UID_tblPracownicy, Zielinski);
    }

    // The reload flags are honoured once, when the window is next activated.
    void reloadFlagsAreHonouredOnce()
    {
        TfListy* w = f.openOn(f.list(12, 1), TfListy::PageLists);
        const int shown = shownGrid(w)->model()->rowCount();
        // The persons page is shown, so the reload must also switch back to the lists page.
        w->ShowPage(TfListy::PagePersons);
        // The new-list window takes the activation, so that activating the lists window afterwards
        // is a real change.
        TfnLista* newList = OpenChildWindow<TfnLista>();
        f.demo.run(QStringLiteral("INSERT INTO kdtListy_wykaz (UID, JK, Rok, Miesiac, Numer, Nazwa, DataWyplaty) VALUES "
                                  "('{00000000-0000-4000-8000-000000000001}', 1, 2025, 1, 1, 'Nowa', '2025-02-10 00:00:00.000')"));
        // The flag is set by hand after the row has been inserted directly, as a window that made
        // a new list would do.
        w->ListsChanged = true;
        activate(w);
        QCOMPARE(shownPage(w), int(TfListy::PageLists));
        // The grid is re-read on activation: one row more, and the flag is cleared, so the next
        // activation does not reload again.
        QCOMPARE(shownGrid(w)->model()->rowCount(), shown + 1);
        QVERIFY(!w->ListsChanged);
        CloseChildWindow(newList);
    }

    // --- the header entry of a new list ---

    void headerEntryRefusesBadFields_data()
    {
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("month");
        QTest::addColumn<QString>("year");
        QTest::addColumn<bool>("component");
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("focus"); // the label of the control refused
        QTest::addColumn<QString>("message");
        // A number that is zero, not a number, or missing is refused silently, with focus put back
        // on the field.
        QTest::newRow("number 0") << "0" << "1" << "2025" << true << "10-02-2025" << "Numer" << "";
        QTest::newRow("number x") << "x" << "1" << "2025" << true << "10-02-2025" << "Numer" << "";
        QTest::newRow("no number") << "" << "1" << "2025" << true << "10-02-2025" << "Numer" << "";
        QTest::newRow("month 0") << "5" << "0" << "2025" << true << "10-02-2025" << "Miesiąc księgowy" << "";
        QTest::newRow("month 13") << "5" << "13" << "2025" << true << "10-02-2025" << "Miesiąc księgowy" << "";
        // A three-digit year is refused like a month outside 1 to 12.
        QTest::newRow("year 999") << "5" << "1" << "999" << true << "10-02-2025" << "Rok księgowy" << "";
        QTest::newRow("no component") << "5" << "1" << "2025" << false << "10-02-2025" << "Składnik płac"
                                      << "\r\nWybierz składnik płac, z którym lista ma być utworzona !!!";
        QTest::newRow("bad date") << "5" << "1" << "2025" << true << "31-02-2025" << "Data wypłaty"
                                  << "\r\n" + TypedDateRefusal(QStringLiteral("Data wypłaty"), QStringLiteral("31-02-2025"));
        QTest::newRow("bad date in digits") << "5" << "1" << "2025" << true << "31022025" << "Data wypłaty"
                                            << "\r\n" + TypedDateRefusal(QStringLiteral("Data wypłaty"), QStringLiteral("31022025"));
        // Number 1 of December 2024 already exists, so the header is refused as a duplicate.
        QTest::newRow("duplicate") << "1" << "12" << "2024" << true << "10-02-2025" << "Numer"
                                   << "\r\nTaka list już jest !!!";
    }
    void headerEntryRefusesBadFields()
    {
        QFETCH(QString, number);
        QFETCH(QString, month);
        QFETCH(QString, year);
        QFETCH(bool, component);
        QFETCH(QString, date);
        QFETCH(QString, focus);
        QFETCH(QString, message);
        TfnLista* form = addList(f.open());
        QVERIFY(form);
        const int before = listCount();
        QLineEdit* name = headerField(form, "Nazwa");
        TypeInto(headerField(form, "Numer"), number, name);
        TypeInto(headerField(form, "Miesiąc księgowy"), month, name);
        TypeInto(headerField(form, "Rok księgowy"), year, name);
        TypeInto(headerField(form, "Data wypłaty"), date, name);
        if (component)
            payComponent(form)->setCurrentIndex(0);
        // Errors reported while the fields were typed are dropped; this test judges only focus,
        // dialogs and the count of lists.
        f.demo.errors.clear();
        DialogScript script;
        QVERIFY(user::click(form, QStringLiteral("Utwórz")));
        QWidget* refused = user::labelled(form, focus);
        QVERIFY(refused);
        // The refused control holds focus, no list was stored, and the form stays open.
        QCOMPARE(QApplication::focusWidget(), refused);
        QCOMPARE(listCount(), before);
        QCOMPARE(script.requests().size(), message.isEmpty() ? 0 : 1);
        if (!message.isEmpty())
            QCOMPARE(script.requests()[0].text, message);
        QVERIFY(FindForm<TfnLista>());
    }

    // The pay date is typed as every date of the program: digits alone or with
    // separators; the list is made with that day.
    void headerEntryTakesThePayDateAsTyped_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QDate>("stored");
        QTest::newRow("digits") << "30122026" << QDate(2026, 12, 30);
        QTest::newRow("dashes") << "30-12-2026" << QDate(2026, 12, 30);
        QTest::newRow("dots") << "1.2.2027" << QDate(2027, 2, 1);
    }
    void headerEntryTakesThePayDateAsTyped()
    {
        QFETCH(QString, typed);
        QFETCH(QDate, stored);
        TfnLista* form = addList(f.open());
        QVERIFY(form);
        QLineEdit* name = headerField(form, "Nazwa");
        TypeInto(headerField(form, "Numer"), QStringLiteral("7"), name);
        TypeInto(headerField(form, "Miesiąc księgowy"), QStringLiteral("12"), name);
        TypeInto(headerField(form, "Rok księgowy"), QStringLiteral("2026"), name);
        TypeInto(headerField(form, "Data wypłaty"), typed, name);
        QVERIFY2(f.demo.errors.isEmpty(), qPrintable(f.demo.errors.join(u';')));
        payComponent(form)->setCurrentIndex(0);
        DialogScript script;
        QVERIFY(user::click(form, QStringLiteral("Utwórz")));
        QVERIFY2(f.demo.errors.isEmpty(), qPrintable(f.demo.errors.join(u';')));
        QCOMPARE(script.requests().size(), 0);
        // The form is expected to close after a successful create; QTRY waits for that.
        QTRY_VERIFY(!FindForm<TfnLista>());
        const QString where = QStringLiteral(" FROM kdtListy_wykaz WHERE JK=1 AND Rok=2026 AND Miesiac=12 AND Numer=7");
        QCOMPARE(f.demo.value(QStringLiteral("SELECT DataWyplaty") + where).left(10), stored.toString(QStringLiteral("dd-MM-yyyy")));
        // Removes the created list so that later tests see the usual data.
        f.demo.run(QStringLiteral("DELETE") + where);
    }

    void headerEntryCreatesAnEmptyList()
    {
        TfListy* w = f.open();
        TfnLista* form = addList(w);
        QVERIFY(form);
        QLineEdit* name = headerField(form, "Nazwa");
        QLineEdit* month = headerField(form, "Miesiąc księgowy");
        TypeInto(headerField(form, "Numer"), QStringLiteral("4"), name);
        TypeInto(name, QStringLiteral("Premia roczna"), month);
        TypeInto(month, QStringLiteral("12"), name);
        TypeInto(headerField(form, "Rok księgowy"), QStringLiteral("2024"), name);
        // The date is typed with dashes, and the stored date must give back the same day.
        TypeInto(headerField(form, "Data wypłaty"), QStringLiteral("20-12-2024"), name);
        payComponent(form)->setCurrentIndex(0);
        SaveSnapshot(ChildFrame(form), QStringLiteral("fnLista"));
        QVERIFY(user::click(form, QStringLiteral("Utwórz")));
        QVERIFY2(f.demo.errors.isEmpty(), qPrintable(f.demo.errors.join(u';')));
        QTRY_VERIFY(!FindForm<TfnLista>());
        const QString where = QStringLiteral(" FROM kdtListy_wykaz WHERE JK=1 AND Rok=2024 AND Miesiac=12 AND Numer=4");
        QCOMPARE(f.demo.value(QStringLiteral("SELECT Nazwa") + where), QStringLiteral("Premia roczna"));
        QCOMPARE(f.demo.value(QStringLiteral("SELECT DataWyplaty") + where).left(10), QStringLiteral("20-12-2024"));
        // The new list records the login that made it.
        QCOMPARE(f.demo.value(QStringLiteral("SELECT Uzytkownik") + where), QStringLiteral("KADRY"));
        activate(w);
        // Back in the lists window, the new list 4/12/2024 can be chosen.
        QVERIFY(chooseList(w, 4, 12, 2024));
    }

    // The amount of the current component shows as the grid shows it, with its
    // grosze, also while it cannot be edited.
    void amountEditorShowsTheGrosze()
    {
        TfListy* w = f.openOn(f.list(12, 1), TfListy::PageAmounts, Zielinski);
        // The amount editor is the visible edit lowest in the window.
        QLineEdit* amount = lowestEdit(w); // under the components grid, beside the component's box
        QVERIFY(amount);
        // It must be disabled, either itself or through its parent.
        QVERIFY(!amount->isEnabled() || !amount->parentWidget()->isEnabled());
        // Digits grouped by threes with spaces, a comma and two decimals. "12 345,60" matches;
        // "12345.6" does not.
        QVERIFY2(QRegularExpression(QStringLiteral("^-?\\d{1,3}( \\d{3})*,\\d\\d$")).match(amount->text()).hasMatch(),
                 qPrintable(amount->text()));
    }

    // A caption of the amounts that takes two lines has the height of both, at the
    // window's usual sizes: the accents of its first line are not cut.
    void twoLineCaptionsShowWhole_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::newRow("1280x1024") << QSize(1280, 1024);
        QTest::newRow("1024x768") << QSize(1024, 768);
    }
    void twoLineCaptionsShowWhole()
    {
        QFETCH(QSize, size);
        f.demo.mainWindow->resize(size);
        TfListy* w = f.openOn(f.list(12, 1), TfListy::PageAmounts, Zielinski);
        // Maximized in the resized main window, so the captions are laid out at that size.
        ChildFrame(w)->showMaximized();
        QCoreApplication::processEvents();
        SaveSnapshot(ChildFrame(w), QStringLiteral("fListy_amounts_%1x%2").arg(size.width()).arg(size.height()));
        int wrapped = 0;
        for (QLabel* label : w->findChildren<QLabel*>()) {
            if (!label->wordWrap() || !label->isVisibleTo(w))
                continue;
            ++wrapped;
            // A wrapping label must be at least as tall as the height its text needs at its
            // present width.
            QVERIFY2(label->height() >= label->heightForWidth(label->width()),
                     qPrintable(QStringLiteral("%1: %2 high, needs %3").arg(label->text()).arg(label->height()).arg(label->heightForWidth(label->width()))));
        }
        // At least one amounts caption must wrap; otherwise the loop above proves nothing.
        QVERIFY2(wrapped > 0, "no caption of the amounts takes two lines");
    }

    // --- side windows ---

    void sideWindowsFollowThePerson()
    {
        TfListy* w = f.openOn(f.list(12, 1), TfListy::PageAmounts, Zielinski);
        auto* absences = OpenChildWindow<TfAbsWypl>();
        QCOMPARE(sideWindowName(absences), QStringLiteral(" 3 - Zieliński Marek"));
        // The absences window opens on the current person.
        QVERIFY(rowsShown(absences) >= 3);
        activate(w);
        // The person is changed in the lists window; the absences window takes the change when it
        // is activated.
        QVERIFY(w->GoToPerson(Wojcik));
        activate(absences);
        QCOMPARE(sideWindowName(absences), QStringLiteral(" 1 - Wójcik Jarosław Rafał"));
        QCOMPARE(rowsShown(absences), 0);
        QVERIFY(user::click(absences, QStringLiteral("Dodaj")));
        // A new absence starts with the list's year and month, 2024 and 12.
        QCOMPARE(user::labelled<QLineEdit>(absences, QStringLiteral("Rok"))->text(), QStringLiteral("2024"));
        QCOMPARE(user::labelled<QLineEdit>(absences, QStringLiteral("Miesiąc"))->text(), QStringLiteral("12"));
        QVERIFY(user::click(absences, QStringLiteral("Zapisz")));
        QVERIFY2(f.demo.errors.isEmpty(), qPrintable(f.demo.errors.join(u';')));
        // The saved row ends today: DataDo is compared in ISO form against the stored datetime.
        QCOMPARE(f.demo.value(QStringLiteral("SELECT count(*) FROM kdtAbsencjeWypl WHERE UID_tblPracownicy='%1' AND Rok=2024 "
                                             "AND Miesiac=12 AND DataDo='%2 00:00:00.000'")
                                  .arg(Wojcik, QDate::currentDate().toString(Qt::ISODate))),
                 QStringLiteral("1"));
        QCOMPARE(rowsShown(absences), 1);
    }

    // A number that the absence's column cannot hold, typed and saved as users do:
    // refused, named by the edit's caption, and no row is stored.
    void absenceRefusesNumbersItsColumnsCannotHold_data()
    {
        QTest::addColumn<int>("onLine"); // the edit's place on the line of its caption: hours, minutes, days
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("range");
        // The expected ranges use no-break spaces as thousands separators. 40000 is above the
        // SMALLINT upper bound and -32769 below its lower bound.
        QTest::newRow("SMALLINT calendar days") << 0 << "40000" << "Kalendarzowe" << QStringLiteral("od -32\u00a0768 do 32\u00a0767");
        QTest::newRow("SMALLINT working days") << 2 << "-32769" << "Robocze" << QStringLiteral("od -32\u00a0768 do 32\u00a0767");
        // 3000000000 is above the INT upper bound of 2 147 483 647.
        QTest::newRow("INT working hours") << 0 << "3000000000" << "Robocze"
                                           << QStringLiteral("od -2\u00a0147\u00a0483\u00a0648 do 2\u00a0147\u00a0483\u00a0647");
    }
    void absenceRefusesNumbersItsColumnsCannotHold()
    {
        QFETCH(int, onLine);
        QFETCH(QString, typed);
        QFETCH(QString, caption);
        QFETCH(QString, range);
        const QString stored = QStringLiteral("SELECT count(*) FROM kdtAbsencjeWypl WHERE UID_tblPracownicy='%1'").arg(Wojcik);
        f.openOn(f.list(12, 1), TfListy::PageAmounts, Wojcik);
        OpenChildWindow<TfAbsWypl>();
        QCOMPARE(f.demo.value(stored), QStringLiteral("0"));
        QVERIFY(user::click(FindForm<TfAbsWypl>(), QStringLiteral("Dodaj")));
        // Takes the edit at index onLine on the caption's line, e.g. index 2 on the "Robocze" line
        // for working days.
        auto* field = qobject_cast<QLineEdit*>(user::onLineOf(FindForm<TfAbsWypl>(), caption, onLine));
        QVERIFY(field);
        QTest::mouseClick(field, Qt::LeftButton);
        // The old text is selected, so the typed number replaces it.
        field->selectAll();
        QTest::keyClicks(field, typed);
        QVERIFY(user::click(FindForm<TfAbsWypl>(), QStringLiteral("Zapisz")));
        QVERIFY(!f.demo.errors.isEmpty());
        // Every error must name the caption, say it is a number, and give the column's range.
        for (const QString& error : std::as_const(f.demo.errors))
            QVERIFY2(error.startsWith(caption + QStringLiteral(": liczba ")) && error.contains(range), qPrintable(error));
        QCOMPARE(f.demo.value(stored), QStringLiteral("0"));
        // The row is still being edited after the refusal.
        QVERIFY(field->isEnabled()); // still editing the new row
        SaveSnapshot(ChildFrame(FindForm<TfAbsWypl>()), QStringLiteral("fAbsWypl_refused_%1_%2").arg(caption).arg(onLine));
        // Porzuć discards the new row.
        QVERIFY(user::click(FindForm<TfAbsWypl>(), QStringLiteral("Porzuć")));
    }

    void absenceTimeIsShownAsText()
    {
        CurrentJK = 2;
        f.openOn(f.list(3, 1, 2), TfListy::PageAmounts, QStringLiteral("{52F7D554-927A-5C4A-9613-FD11A0B03F83}"));
        auto* absences = user::find<QTableView>(OpenChildWindow<TfAbsWypl>());
        int march = 0;
        // Finds the first row whose "Miesic" column reads 3.
        while (march < absences->model()->rowCount() && user::cell(absences, march, QStringLiteral("Miesic")) != QLatin1String("3"))
            ++march;
        // The absence time is shown as hours and minutes, not as a number.
        QCOMPARE(user::cell(absences, march, QStringLiteral("Czas absencji (dni rob)")), QStringLiteral("22:30"));
    }

    void amountsPageOfAPersonAsTheRestrictedLoginSeesIt_data()
    {
        QTest::addColumn<bool>("locked");
        QTest::newRow("locked person: nothing to edit") << true;
        QTest::newRow("person of the login's shops: editable") << false;
    }

    void amountsPageOfAPersonAsTheRestrictedLoginSeesIt()
    {
        QFETCH(bool, locked);
        CurrentJK = 2;
        // The login name set here makes the window apply the per-person locks.
        RestrictedLogin = QStringLiteral("KADRY");
        const QString list = f.list(12, 1, 2);
        TfListy* w = f.openOn(list, TfListy::PagePersons);
        QVERIFY(w);
        // The person's row, clicked with the mouse in the persons grid.
        const QString mark = locked ? QStringLiteral("V") : QString();
        // A "V" in the Ogr column picks a locked person; an empty mark picks one that is not
        // locked.
        clickPerson(w, mark);
        QCOMPARE(w->PersonLocked(), locked);
        const QString where = QStringLiteral(" FROM kdtListy_pozycje WHERE UID = '%1'").arg(w->PositionUID());
        // Reads the four classification columns of the current position straight from the table.
        const auto classification = [&] {
            QStringList values;
            for (const char* field : {"Jedn", "Komorka", "RodzajZatrudnienia", "SystemPlac"})
                values << f.demo.value(QStringLiteral("SELECT ") + QLatin1String(field) + where);
            return values;
        };
        const QStringList stored = classification();

        clickTab(w, TfListy::PageAmounts);
        SaveSnapshot(ChildFrame(w), locked ? QStringLiteral("fListy_kwoty_zablokowana") : QStringLiteral("fListy_kwoty"));
        // The contribution, insurance and tax groups show only for a person who is not locked.
        for (const char* title : {"Podstawy składek", "UBEZPIECZONY", "PRACODAWCA", "Podatek"})
            QCOMPARE(groupShown(w, QString::fromUtf8(title)), !locked);
        const QList<QTableView*> grids = w->findChildren<QTableView*>();
        // The amounts page shows no grid at all for a locked person.
        QCOMPARE(std::any_of(grids.begin(), grids.end(), [](const QTableView* grid) { return grid->isVisible(); }), !locked);
        for (const char* caption : {"Składniki", "Podatki"})
            QCOMPARE(user::buttonCaptions(w).contains(QString::fromUtf8(caption)), !locked);
        for (const char* caption : {"Jedn.", "Komórka", "RZ", "SP"}) {
            auto* box = user::labelled<QComboBox>(w, QString::fromUtf8(caption));
            QVERIFY(box);
            // The classification boxes are enabled only when the person is not locked.
            QCOMPARE(box->isEnabled(), !locked);
            if (locked) {
                // A user's click, arrow key and Enter are tried on the disabled box; the stored
                // classification must not change.
                QTest::mouseClick(box, Qt::LeftButton);
                QTest::keyClick(box, Qt::Key_Down);
                QTest::keyClick(box, Qt::Key_Return);
            }
        }
        QCOMPARE(classification(), stored);
        // The login is cleared again, so later slots see every person.
        RestrictedLogin.clear();
    }

    // Clicks the page's tab, as the user changes pages.
    static void clickTab(TfListy* w, TfListy::Page page)
    {
        QTabBar* tabs = user::find<QTabBar>(w);
        // The Page value is used as the tab index, and the click lands on the centre of that tab.
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(page).center());
        QCOMPARE(shownPage(w), int(page));
    }
    // Clicks the first person of the persons page whose lock mark is `mark`.
    static void clickPerson(TfListy* w, const QString& mark)
    {
        QTableView* persons = shownGrid(w);
        int row = -1;
        // Scans rows until the first whose trimmed Ogr cell equals the mark.
        for (int r = 0; r < persons->model()->rowCount() && row < 0; ++r)
            if (user::cell(persons, r, QStringLiteral("Ogr")).trimmed() == mark)
                row = r;
        // A failed check here returns from this helper only; the test has already been marked
        // failed.
        QVERIFY2(row >= 0, qPrintable(QStringLiteral("no person marked \"%1\"").arg(mark)));
        QVERIFY(user::chooseRow(persons, row));
    }
    // Where the tab bar and the person bar sit on each page of the list's person:
    // "page: tab bar top / person bar below the page's top or hidden".
    QStringList placesOfThePages(TfListy* w, const QString& list, const QString& mark)
    {
        // QVERIFY needs a function that returns void, and this one returns a list, so the check
        // runs inside a lambda called at once.
        [&] { QVERIFY(w->GoToList(list)); }();
        QStringList places;
        const auto note = [&](const char* page) {
            QWidget* shown = user::find<QTabWidget>(w)->currentWidget();
            // Lets the page's layout settle before positions are read.
            QCoreApplication::processEvents();
            const int tabBar = user::find<QTabBar>(w)->mapTo(w, QPoint()).y();
            const int top = shown->layout()->contentsMargins().top(); // 0: the bar is the page's first row
            QAbstractButton* previous =
                user::buttonCaptions(w).contains(QStringLiteral("<")) ? user::button(w, QStringLiteral("<")) : nullptr;
            // Where the "<" button sits below the page's first row; "hidden" when no such button
            // exists. A button at y=6 with a top margin of 6 gives "0", so an entry reads
            // "amounts: 52 / 0".
            const QString bar = previous ? QString::number(previous->mapTo(shown, QPoint()).y() - top) : QStringLiteral("hidden");
            places << QStringLiteral("%1: %2 / %3").arg(QLatin1String(page)).arg(tabBar).arg(bar);
        };
        clickTab(w, TfListy::PageLists);
        note("lists");
        clickTab(w, TfListy::PagePersons);
        clickPerson(w, mark);
        note("persons");
        clickTab(w, TfListy::PageAmounts);
        note("amounts");
        return places;
    }

    // The tab bar keeps its place on every page; the person bar of the amounts
    // page sits at the top, for a locked person as for the others, and the window
    // opened again from the menu shows the same.
    void pagesKeepTheirPlaces_data()
    {
        QTest::addColumn<QString>("mark");
        QTest::newRow("person locked for the login") << "V";
        QTest::newRow("person of the login's shops") << "";
    }
    void pagesKeepTheirPlaces()
    {
        QFETCH(QString, mark);
        CurrentJK = 2;
        RestrictedLogin = QStringLiteral("KADRY");
        f.demo.mainWindow->resize(1280, 800);
        const QString list = f.list(12, 1, 2);
        const QStringList first = placesOfThePages(f.open(), list, mark);
        // The tab-bar part of an entry is the text between ':' and '/', e.g. " 52 " in "lists: 52
        // / 0".
        const QString tabBar = first.first().section(u':', 1).section(u'/', 0, 0);
        for (const QString& page : first)
            QVERIFY2(page.section(u':', 1).section(u'/', 0, 0) == tabBar, qPrintable(first.join(u'|')));
        // On the amounts page, the last entry, the person bar must be the page's first row.
        QVERIFY2(first.last().endsWith(QStringLiteral("/ 0")), qPrintable(first.join(u'|')));
        SaveSnapshot(ChildFrame(FindForm<TfListy>()), QStringLiteral("fListy_kwoty_") + (mark.isEmpty() ? QStringLiteral("osoba") : QStringLiteral("zablokowana")));
        QVERIFY(ListyFixture::closeLists());
        // The window is opened again from the menu, and it must place everything as before.
        QVERIFY(user::chooseMenuItem(f.demo.mainWindow.get(), {QStringLiteral("Płace"), QStringLiteral("Listy płac")}));
        QTRY_VERIFY(FindForm<TfListy>());
        QCOMPARE(placesOfThePages(FindForm<TfListy>(), list, mark), first);
        SaveSnapshot(ChildFrame(FindForm<TfListy>()), QStringLiteral("fListy_kwoty_ponownie_") + (mark.isEmpty() ? QStringLiteral("osoba") : QStringLiteral("zablokowana")));
        RestrictedLogin.clear();
    }

    void lockedPersonShowsTheNameOnly()
    {
        CurrentJK = 2;
        RestrictedLogin = QStringLiteral("KADRY");
        TfListy* w = f.openOn(f.list(12, 1, 2), TfListy::PagePersons, Kaczmarczyk);
        QVERIFY(w->PersonLocked());
        OpenChildWindow<TfAktStawki>();
        OpenChildWindow<TfSrUrlopowe>();
        OpenChildWindow<TfAbsWypl>();
        for (TListSideWindow* side : std::initializer_list<TListSideWindow*>{FindForm<TfAktStawki>(), FindForm<TfSrUrlopowe>(), FindForm<TfAbsWypl>()})
            QCOMPARE(sideWindowName(side), QStringLiteral(" 3 - Kaczmarczyk Mateusz"));
        // nothing of the person is read: not even the position he holds
        QVERIFY(f.demo.value(QStringLiteral("SELECT count(*) FROM kdtStanowiska WHERE UID_tblPracownicy='%1'").arg(Kaczmarczyk))
                != QLatin1String("0"));
        // Both grids of the rates window are empty.
        QCOMPARE(rowsShown(FindForm<TfAktStawki>(), 0), 0);
        QCOMPARE(rowsShown(FindForm<TfAktStawki>(), 1), 0);
        QCOMPARE(rowsShown(FindForm<TfSrUrlopowe>()), 0);
        QCOMPARE(rowsShown(FindForm<TfAbsWypl>()), 0);
        // Add on the absences window must not start a new row for a locked person.
        QVERIFY(!addsAbsence());
    }

    void absencesAtReadOnlyLevelHaveNoEditing()
    {
        // At Tag 2 the absences navigator offers no adding, editing or deleting; the level is set
        // back to 1 at the end.
        f.demo.mainWindow->Action("aListy")->Tag = 2;
        f.openOn(f.list(12, 1), TfListy::PagePersons, Zielinski);
        OpenChildWindow<TfAbsWypl>();
        auto* absences = user::find<TR27_DBNav>(FindForm<TfAbsWypl>());
        const TR27NavButtons buttons = absences->Buttons();
        QVERIFY(!buttons.contains(navbADD) && !buttons.contains(navbEDIT) && !buttons.contains(navbDELETE));
        for (TR27NavBtn button : {navbADD, navbEDIT, navbDELETE})
            QVERIFY(absences->Frame()->Button(button)->isHidden());
        // Exit remains available.
        QVERIFY(buttons.contains(navbEXIT));
        f.demo.mainWindow->Action("aListy")->Tag = 1;
    }

    void closingTheListsClosesTheAveragesOnly()
    {
        f.openOn(f.list(12, 1), TfListy::PageAmounts, Zielinski);
        OpenChildWindow<TfSrUrlopowe>();
        OpenChildWindow<TfAktStawki>();
        OpenChildWindow<TfAbsWypl>();
        // The averages window shows four rows for this person.
        QCOMPARE(rowsShown(FindForm<TfSrUrlopowe>()), 4);
        // The rates show two decimals, as amounts do.
        for (const char* average : {"Średnia z aktualnego miesiąca", "Średnia z 3 poprzednich miesięcy"})
            for (const char* rate : {"Stawka za dzień", "Stawka za godzinę"}) {
                const QString shown =
                    user::shownAt(FindForm<TfSrUrlopowe>(), QString::fromUtf8(average), QString::fromUtf8(rate));
                // Digits with optional spaces, a comma and exactly two decimals, e.g. "1 234,50".
                QVERIFY2(QRegularExpression(QStringLiteral("^[0-9 ]*[0-9],[0-9]{2}$")).match(shown).hasMatch(),
                         qPrintable(shown));
            }
        QVERIFY(rowsShown(FindForm<TfAktStawki>()) >= 1);
        // Closing the lists window closes the averages window, but the rates and absences windows
        // stay open.
        QVERIFY(ListyFixture::closeLists());
        QTRY_VERIFY(!FindForm<TfSrUrlopowe>());
        QVERIFY(FindForm<TfAktStawki>() && FindForm<TfAbsWypl>());
        activate(FindForm<TfAktStawki>());
        activate(FindForm<TfAbsWypl>());
        // With no lists window left, the absences window shows nothing and will not start a new
        // row.
        QCOMPARE(rowsShown(FindForm<TfAbsWypl>()), 0);
        QVERIFY(!addsAbsence());
        QCOMPARE(rowsShown(FindForm<TfAbsWypl>()), 0);
    }

    // The holiday-pay averages window speaks with its Polish letters.
    void averagesWindowTexts()
    {
        f.openOn(f.list(12, 1), TfListy::PageAmounts, Zielinski);
        OpenChildWindow<TfSrUrlopowe>();
        QCOMPARE(FindForm<TfSrUrlopowe>()->windowTitle(), QStringLiteral("Średnie urlopowe"));
        QStringList texts;
        for (const QLabel* label : FindForm<TfSrUrlopowe>()->findChildren<QLabel*>())
            texts << label->text();
        for (const QString& caption : {QStringLiteral(" Średnia z aktualnego miesiąca"), QStringLiteral(" Średnia z 3 poprzednich miesięcy"),
                                       QStringLiteral(" Średnia z 3 poprz.miesięcy wg stawki z akt.mies."),
                                       QStringLiteral("Stawka za dzień "), QStringLiteral("Stawka za godzinę")})
            QVERIFY2(texts.contains(caption), qPrintable(caption));
        // No caption may spell "Sredni" without its accent.
        QVERIFY2(!texts.join(u'|').contains(QStringLiteral("Sredni")), qPrintable(texts.join(u'|')));
        SaveSnapshot(ChildFrame(FindForm<TfSrUrlopowe>()), QStringLiteral("fSrUrlopowe"));
    }

    void sideWindowsWithoutTheListsAreEmpty()
    {
        OpenChildWindow<TfSrUrlopowe>();
        OpenChildWindow<TfAktStawki>();
        OpenChildWindow<TfAbsWypl>();
        QVERIFY2(f.demo.errors.isEmpty(), qPrintable(f.demo.errors.join(u';')));
        // With no lists window, the name label shows a single space.
        QCOMPARE(sideWindowName(FindForm<TfAktStawki>()), QStringLiteral(" "));
        QCOMPARE(rowsShown(FindForm<TfSrUrlopowe>()), 0);
        QCOMPARE(rowsShown(FindForm<TfAktStawki>()), 0);
        QCOMPARE(rowsShown(FindForm<TfAbsWypl>()), 0);
        QVERIFY(!addsAbsence());
    }

    // --- pictures ---

    void snapshots_data()
    {
        QTest::addColumn<int>("jk");
        QTest::addColumn<int>("year");
        QTest::addColumn<int>("month");
        QTest::addColumn<QString>("name");
        // Unit 1's list of February 2022 is paid in March; unit 2's list of December 2021 is paid
        // in December.
        QTest::newRow("paid 2022-03") << 1 << 2022 << 2 << "2022-03";
        QTest::newRow("paid 2021-12") << 2 << 2021 << 12 << "2021-12";
    }
    void snapshots()
    {
        QFETCH(int, jk);
        QFETCH(int, year);
        QFETCH(int, month);
        QFETCH(QString, name);
        CurrentJK = jk;
        f.demo.mainWindow->resize(1280, 900);
        // The list's UID is read from the table by unit, year, month and number 1.
        const QString list = f.demo.value(
            QStringLiteral("SELECT UID FROM kdtListy_wykaz WHERE JK=%1 AND Rok=%2 AND Miesiac=%3 AND Numer=1").arg(jk).arg(year).arg(month));
        TfListy* w = f.openOn(list, TfListy::PageLists);
        ChildFrame(w)->showMaximized();
        QCoreApplication::processEvents();
        SaveSnapshot(ChildFrame(w), QStringLiteral("fListy_lists_") + name);
        w->ShowPage(TfListy::PagePersons);
        SaveSnapshot(ChildFrame(w), QStringLiteral("fListy_persons_") + name);
        // Moves on to the next person row, so the amounts page shows a different person from the
        // first.
        QVERIFY(user::chooseRow(shownGrid(w), shownGrid(w)->currentIndex().row() + 1));
        w->ShowPage(TfListy::PageAmounts);
        SaveSnapshot(ChildFrame(w), QStringLiteral("fListy_amounts_") + name);
        // Each captureless lambda has its own type; unary + turns each into a plain function
        // pointer, so the braced list has a single element type.
        for (auto open : {+[] { OpenChildWindow<TfSrUrlopowe>(); }, +[] { OpenChildWindow<TfAktStawki>(); },
                          +[] { OpenChildWindow<TfAbsWypl>(); }})
            open();
        SaveSnapshot(ChildFrame(FindForm<TfSrUrlopowe>()), QStringLiteral("fSrUrlopowe_") + name);
        SaveSnapshot(ChildFrame(FindForm<TfAktStawki>()), QStringLiteral("fAktStawki_") + name);
        SaveSnapshot(ChildFrame(FindForm<TfAbsWypl>()), QStringLiteral("fAbsWypl_") + name);
        QVERIFY2(f.demo.errors.isEmpty(), qPrintable(f.demo.errors.join(u';')));
    }
};

// Builds the application object for the test and runs the private slots in declaration order, each
// _data slot feeding its test.
QTEST_MAIN(TestListy)
#include "tst_listy.moc"
