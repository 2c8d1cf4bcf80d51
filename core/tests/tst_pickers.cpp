// The person pickers on the demo database: search, choice, refusal of locked
// persons, the routing of hand-backs to recording callers, the closing paths,
// the position picker's day and positions, and the multi-person picker's marks.
#include "core/windows/f_Harmonogram.h"
#include "core/f_WyborOsob.h"
#include "core/f_WyborOsobSt.h"
#include "core/f_WyborOsobW.h"
#include "core/f_dialog.h"
#include "core/R27_DBNav.h"
#include "core/R27_ImprovedControls.h"
#include "core/u_Application.h"
#include "core/wheel_rule.h"
#include "demo_server_fixture.h"
#include "picker_steps.h"
#include "text_fit.h"
#include "platform/widgets/data_grid.h"
#include "platform/widgets/radio_group.h"
#include "platform/widgets/tests/user_actions.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QDateTimeEdit>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMdiSubWindow>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QTextEdit>

namespace {

const QString kowalczyk = QStringLiteral("{029ADAB5-F0E6-52F8-B959-8D4B5D587E76}");   // unit 1, no. 2
const QString nowak = QStringLiteral("{FEE2EBFF-C355-5EAF-B48E-81E4FF927996}");       // unit 1, no. 18
const QString zielinski = QStringLiteral("{B566DDFB-DE46-58A9-BAF9-A8273BA8B72D}");   // unit 1, no. 3, two positions
const QString apostrophe = QStringLiteral("{0B1C2D3E-4F50-4617-8293-A4B5C6D7E8F9}");  // unit 1, no. 31, test row
const QString kaczmarczyk = QStringLiteral("{B2AE168E-9E5C-541A-B382-61FE8D01AAD1}"); // unit 2, no. 3, locked for KADRY

// The picker's check box with the caption (the picker need not be on screen).
QCheckBox* checkBox(QWidget* picker, const QString& caption)
{
    for (QCheckBox* box : picker->findChildren<QCheckBox*>())
        if (box->text() == caption)
            return box;
    qWarning().noquote() << "no check box" << caption;
    return nullptr;
}

// Every caller name of the general picker's routing table.
const QStringList generalCallers{
    "fListy", "fZlecenia", "fParZlecen", "fZestawienia", "fPit11", "fPit40", "fPracownicy", "fPraceS",
    "fRcpPar", "fWKU", "fNK", "fsListy", "fUzupKalInd", "fPrzWymAbs", "fPrzWym", "fDelGodziny", "fZmWym",
    "fPrzelCzasPracy", "fRcpAktKal", "fRcpAktZeg", "fPozyczki", "fPit8C"};

struct RecordedHandBack {
    QString caller;
    PickedPerson person;
};

} // namespace

// Runs each private slot as a test against the demo database; init and cleanup put the shared
// globals back, so each test opens its own picker from a known state.
class TestPickers : public QObject {
    Q_OBJECT

    DemoDatabase demo;
    // Every person hand-back recorded by a route made through recordRoute, in call order; init
    // empties it before each test.
    QList<RecordedHandBack> handBacks;
    // Position hand-backs caught by the routes that the position picker tests register.
    QList<PickedPosition> positions;
    // The PickerCaller value seen inside the multi-person route, one entry per call.
    QStringList personsPicked;

    // The caller is captured by value, so each registered route tags its own records with its own
    // name. That lets routesEveryCallerName see which of the many registered routes fired.
    void recordRoute(const QString& caller)
    {
        RegisterPersonPickedRoute(caller, [this, caller](const PickedPerson& person) { handBacks << RecordedHandBack{caller, person}; });
    }
    // Reads the UID column of the picker's current row.
    static QString uidOf(QWidget* picker) { return picker_steps::current(picker, QStringLiteral("UID")); }
    static void moveTo(QWidget* picker, const QString& uid)
    {
        // QVERIFY returns from this helper only; the failure is still recorded against the running
        // test.
        QVERIFY(picker_steps::standOn(picker, QStringLiteral("UID"), uid));
    }
    QString markOf(const QString& uid) const
    {
        // The marks live in the #Osoby temporary table, so this only works after
        // createPersonsTable. A fresh row holds " " and a marked row holds "V".
        return demo.value(QStringLiteral("SELECT Tak FROM #Osoby WHERE UID='%1'").arg(uid)).toString();
    }
    // The navigator's Exit button.
    static void exitPicker(QWidget* picker) { QVERIFY(user::click(picker, QStringLiteral("Zakończ"))); }

private Q_SLOTS:
    void initTestCase()
    {
        // The apostrophe row is added once for the whole run; its surname is written with a
        // doubled quote inside the SQL literal.
        demo.open();
        demo.execute(QStringLiteral("INSERT INTO tblPracownicy (UID,JK,NrEto,Nazwisko,Imie,Pracownik) "
                                    "VALUES ('%1',1,31,'D''Arco','Anna',1)").arg(apostrophe));
    }
    void cleanupTestCase()
    {
        demo.close();
    }
    void init()
    {
        // The main window is shown before each test because the pickers open inside it.
        demo.main->show(); // the pickers on screen, as their users meet them
        // Every test starts in unit 1, with no restricted login and no recorded caller; tests that
        // need unit 2 or the KADRY login set them again.
        CurrentJK = 1;
        RestrictedLogin.clear();
        PickerCaller.clear();
        handBacks.clear();
        positions.clear();
        personsPicked.clear();
        // Errors from the previous test must not be counted against this one.
        demo.handledErrors.clear();
    }
    void cleanup()
    {
        // Each picker still open, or left open by a failed check, is deleted with its frame, so
        // the next test opens a fresh one. FindForm yields null for closed forms, which the loop
        // skips.
        for (QWidget* picker : {static_cast<QWidget*>(FindForm<TfWyborOsob>()), static_cast<QWidget*>(FindForm<TfWyborOsobSt>()),
                                static_cast<QWidget*>(FindForm<TfWyborOsobW>()), static_cast<QWidget*>(FindForm<TfHarmonogram>())})
            if (picker)
                delete ChildFrame(picker);
        // The extra names cover the schedule, arrival-time and unknown callers, which some tests
        // register routes or captions for.
        for (const QString& caller : generalCallers + QStringList{"fHarmonogram", "fParamPrac", "fNieznany"})
            UnregisterPickerRoutes(caller);
        // An error that was handled but not cleared fails the test here; tests that expect an
        // error clear the list themselves.
        QVERIFY2(demo.handledErrors.isEmpty(), qPrintable(demo.handledErrors.join(QStringLiteral("; "))));
    }

    // --- general picker: list and search ---------------------------------------

    void listShowsLocksOfRestrictedLogin_data()
    {
        QTest::addColumn<QString>("login");
        QTest::addColumn<QString>("lock");
        QTest::newRow("restricted login: a bakery worker is locked") << "KADRY" << "V";
        QTest::newRow("unrestricted: nobody is locked") << "" << " ";
    }
    void listShowsLocksOfRestrictedLogin()
    {
        QFETCH(QString, login);
        QFETCH(QString, lock);
        // Unit 2 is where the locked person is listed; the Ogr column shows "V" for a lock and " "
        // otherwise.
        CurrentJK = 2;
        RestrictedLogin = login;
        OpenPersonPicker<TfWyborOsob>(QStringLiteral("fListy"));
        moveTo(CheckedForm<TfWyborOsob>(), kaczmarczyk);
        QCOMPARE(picker_steps::current(CheckedForm<TfWyborOsob>(), QStringLiteral("Ogr")), lock);
    }

    void search_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("found");
        QTest::newRow("personal number") << "18" << nowak;
        QTest::newRow("surname alone: second try") << "Nowak" << nowak;
        QTest::newRow("star mask") << "Kowal*" << kowalczyk;
        QTest::newRow("question mark") << "?owak Krzysztof" << nowak;
        QTest::newRow("bracket class") << "Kowalczy[a-k]" << kowalczyk;
        QTest::newRow("apostrophe") << "D'Arco" << apostrophe;
        QTest::newRow("apostrophe with star") << "D'*Anna" << apostrophe;
        QTest::newRow("open bracket: nobody, no error") << "Now[" << QString();
        QTest::newRow("quote injection: nobody, no error") << "x') OR (1=1) --" << QString();
        QTest::newRow("number nobody has") << "999" << QString();
    }
    void search()
    {
        QFETCH(QString, text);
        QFETCH(QString, found);
        OpenPersonPicker<TfWyborOsob>(QStringLiteral("fListy"));
        // The search starts from a known row, so a search that finds nobody can be seen to leave
        // the current row in place: an empty found value means Zieliński is still current.
        moveTo(CheckedForm<TfWyborOsob>(), zielinski);
        QVERIFY(picker_steps::search(CheckedForm<TfWyborOsob>(), text));
        QCOMPARE(uidOf(CheckedForm<TfWyborOsob>()), found.isEmpty() ? zielinski : found);
    }

    void numberSearchIgnoresFiltersButNeedsTheListedPerson_data()
    {
        QTest::addColumn<QString>("who");
        QTest::addColumn<QString>("found");
        // Number 28 is a contractor, so it is listed under Wszyscy but not under Pracownicy. The
        // number search goes past the kind filter only as far as the rows the list actually holds.
        QTest::newRow("contractor no. 28 listed under everybody") << "Wszyscy" << "{B4E3A22C-FC56-54CC-8BE7-A8E1BADDB543}";
        QTest::newRow("not listed under employees: the row stays") << "Pracownicy" << zielinski;
    }
    void numberSearchIgnoresFiltersButNeedsTheListedPerson()
    {
        QFETCH(QString, who);
        QFETCH(QString, found);
        OpenPersonPicker<TfWyborOsob>(QStringLiteral("fListy"));
        QVERIFY(picker_steps::chooseFilter(CheckedForm<TfWyborOsob>(), picker_steps::Kind, who));
        moveTo(CheckedForm<TfWyborOsob>(), zielinski);
        QVERIFY(picker_steps::search(CheckedForm<TfWyborOsob>(), QStringLiteral("28")));
        QCOMPARE(uidOf(CheckedForm<TfWyborOsob>()), found);
    }

    void filterChangeKeepsCurrentPerson()
    {
        OpenPersonPicker<TfWyborOsob>(QStringLiteral("fListy"));
        TfWyborOsob* picker = CheckedForm<TfWyborOsob>();
        // The row count under the default filter, used as the baseline for the wider Wszyscy list.
        const int employees = picker_steps::list(picker)->model()->rowCount();
        moveTo(picker, nowak);
        QVERIFY(picker_steps::chooseFilter(picker, picker_steps::Kind, QStringLiteral("Wszyscy")));
        // Choosing Wszyscy sets Kto1 to 0.
        QCOMPARE(picker->Kto1, qint16(0));
        QVERIFY(picker_steps::list(picker)->model()->rowCount() > employees);
        QCOMPARE(uidOf(picker), nowak);
        // Reordering by personal number must keep the same person current (Nowak, no. 18), while
        // the first row becomes no. 1.
        QVERIFY(picker_steps::chooseFilter(picker, picker_steps::Order, QStringLiteral("Nr Eto")));
        QCOMPARE(picker_steps::current(picker, QStringLiteral("Nr Eto")), QStringLiteral("18"));
        QCOMPARE(user::cell(picker_steps::list(picker), 0, QStringLiteral("Nr Eto")), QStringLiteral("1"));
    }

    // --- general picker: choice and routing ------------------------------------

    void routesEveryCallerName_data()
    {
        QTest::addColumn<QString>("caller");
        for (const QString& caller : generalCallers)
            QTest::newRow(qPrintable(caller)) << caller;
    }
    void routesEveryCallerName()
    {
        QFETCH(QString, caller);
        // Routes are registered for every name, so the single hand-back proves that only the route
        // of the opening caller fired.
        for (const QString& name : generalCallers)
            recordRoute(name);
        OpenPersonPicker<TfWyborOsob>(caller);
        moveTo(CheckedForm<TfWyborOsob>(), nowak);
        QVERIFY(user::click(CheckedForm<TfWyborOsob>(), QStringLiteral("Wybierz")));
        QCOMPARE(handBacks.size(), 1);
        QCOMPARE(handBacks[0].caller, caller);
        QCOMPARE(handBacks[0].person.UID, nowak);
        // The hand-back carries the person's name, the number-and-name text, the unit symbol and
        // the position text as the list shows them.
        QCOMPARE(handBacks[0].person.Osoba, QStringLiteral("Nowak Krzysztof"));
        QCOMPARE(handBacks[0].person.PersonText(), QStringLiteral("18 - Nowak Krzysztof"));
        QCOMPARE(handBacks[0].person.Jedn, QStringLiteral("HAND"));
        QCOMPARE(handBacks[0].person.Stanowisko, QStringLiteral("(1) Przedstawiciel handlowy"));
        // The picker closes after the hand-back, and the caller is cleared only then; QTRY waits
        // for the window to go away.
        QTRY_VERIFY(!FindForm<TfWyborOsob>());
        QVERIFY(PickerCaller.isEmpty());
    }

    void callerNamesCompareExactly_data()
    {
        QTest::addColumn<QString>("caller");
        QTest::newRow("unknown name") << "fNieznany";
        QTest::newRow("other case") << "flisty";
        QTest::newRow("empty") << "";
    }
    void callerNamesCompareExactly()
    {
        QFETCH(QString, caller);
        recordRoute(QStringLiteral("fListy"));
        OpenPersonPicker<TfWyborOsob>(caller);
        // ChoosePerson is called directly. A caller name that matches no route exactly gets no
        // hand-back, yet the picker still closes and clears the caller.
        CheckedForm<TfWyborOsob>()->ChoosePerson();
        QVERIFY(handBacks.isEmpty());
        QTRY_VERIFY(!FindForm<TfWyborOsob>());
        QVERIFY(PickerCaller.isEmpty());
    }

    void chooseAfterLastRowTakesLastPerson()
    {
        recordRoute(QStringLiteral("fListy"));
        OpenPersonPicker<TfWyborOsob>(QStringLiteral("fListy"));
        TfWyborOsob* picker = CheckedForm<TfWyborOsob>();
        // The button captions carry their shortcut hints and must match exactly.
        QVERIFY(user::click(picker, QStringLiteral("Ostatnia pozycja  (ALT + strzałka DÓŁ)")));
        const QString last = uidOf(picker);
        const widgets::DataGrid* list = picker_steps::list(picker);
        QCOMPARE(last, user::cell(list, list->model()->rowCount() - 1, QStringLiteral("UID")));
        // Next on the last row moves nowhere, so the choice still takes the last person.
        QVERIFY(user::click(picker, QStringLiteral("Następna pozycja  (ALT + strzałka PRAWO)"))); // past the last row
        QVERIFY(user::click(picker, QStringLiteral("Wybierz")));
        QCOMPARE(handBacks.size(), 1);
        QCOMPARE(handBacks[0].person.UID, last);
    }

    void emptyListOnlyCloses()
    {
        recordRoute(QStringLiteral("fListy"));
        // Unit 9 has nobody in the demo data. Choosing from the empty list hands back nothing and
        // only closes.
        CurrentJK = 9;
        OpenPersonPicker<TfWyborOsob>(QStringLiteral("fListy"));
        QCOMPARE(picker_steps::list(CheckedForm<TfWyborOsob>())->model()->rowCount(), 0);
        QVERIFY(user::click(CheckedForm<TfWyborOsob>(), QStringLiteral("Wybierz")));
        QVERIFY(handBacks.isEmpty());
        QTRY_VERIFY(!FindForm<TfWyborOsob>());
        QVERIFY(PickerCaller.isEmpty());
    }

    void lockedPersonIsRefused()
    {
        recordRoute(QStringLiteral("fListy"));
        CurrentJK = 2;
        RestrictedLogin = QStringLiteral("KADRY");
        OpenPersonPicker<TfWyborOsob>(QStringLiteral("fListy"));
        moveTo(CheckedForm<TfWyborOsob>(), kaczmarczyk);
        // Snapshot of the list with the locked row current.
        SaveSnapshot(ChildFrame(FindForm<TfWyborOsob>()), QStringLiteral("pickers_general_locked_row"));
        // The script captures the dialog requests made while it lives, so the test can inspect the
        // refusal.
        DialogScript script;
        QVERIFY(user::click(CheckedForm<TfWyborOsob>(), QStringLiteral("Wybierz")));
        QCOMPARE(script.requests().size(), 1);
        QCOMPARE(script.requests()[0].caption, QStringLiteral("Uwaga!!!!"));
        QCOMPARE(script.requests()[0].text, QStringLiteral("\r\nMasz ograniczony dostęp do danego pracownika"));
        // The button set and the modal flag are compared as the dialog module receives them.
        QCOMPARE(script.requests()[0].buttons, quint8(2));
        QVERIFY(script.requests()[0].modal);
        QVERIFY(handBacks.isEmpty());
        // After a refusal the picker stays open and keeps its caller, so the user can pick someone
        // else.
        QVERIFY(FindForm<TfWyborOsob>());
        QCOMPARE(PickerCaller, QStringLiteral("fListy"));
    }

    void pickersShowTheirTextsWhole_data()
    {
        QTest::addColumn<QString>("picker");
        QTest::newRow("general") << "fWyborOsob";
        QTest::newRow("position") << "fWyborOsobSt";
        QTest::newRow("multi-person") << "fWyborOsobW";
    }
    void pickersShowTheirTextsWhole()
    {
        QFETCH(QString, picker);
        QWidget* form = nullptr;
        if (picker == QLatin1String("fWyborOsob")) {
            OpenPersonPicker<TfWyborOsob>(QStringLiteral("fListy"));
            form = FindForm<TfWyborOsob>();
        } else if (picker == QLatin1String("fWyborOsobSt")) {
            OpenPersonPicker<TfWyborOsobSt>(QStringLiteral("fZlecenia"));
            form = FindForm<TfWyborOsobSt>();
        } else {
            // The multi-person picker reads #Osoby, so the table must exist before it opens;
            // without it the open throws, as failedOpenLeavesNoCaller shows.
            createPersonsTable();
            OpenPersonPicker<TfWyborOsobW>(QStringLiteral("fListy"));
            form = FindForm<TfWyborOsobW>();
        }
        // A fixed, roomy main window makes the text-fit check independent of the screen the tests
        // run on.
        demo.main->resize(1200, 800);
        demo.main->show();
        // The texts the form shows cut; the list must come out empty.
        const QStringList cut = CutTexts(form);
        // A picker only reads: its navigator shows no editing button, not even a disabled one.
        auto* navigator = user::find<TR27_DBNav>(form);
        QStringList editing;
        // Each editing button is checked on its own, so a failure names every one left visible.
        for (TR27NavBtn button : {navbADD, navbUPDATE, navbEDIT, navbCANCEL, navbDELETE})
            if (navigator->Frame()->Button(button)->isVisible())
                editing << navigator->Frame()->Button(button)->objectName();
        const bool exitShown = navigator->Frame()->Button(navbEXIT)->isVisible();
        // The window is hidden before the checks, since a failing QVERIFY2 returns at once and
        // would leave it shown.
        demo.main->hide();
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QStringLiteral("; "))));
        QVERIFY2(editing.isEmpty(), qPrintable(editing.join(u',')));
        QVERIFY(exitShown);
    }

    // The refusal as the user sees it: its caption, its text and only "&Zamknij".
    void refusalDialogPicture()
    {
        // The dialog is remembered as a form, so the timer lambda can reach it through CheckedForm
        // and FindForm.
        RememberForm<TfDialog>(new TfDialog);
        QString caption;
        QString text;
        QStringList buttons;
        // A zero-delay timer fires only once control reaches an event loop. Here that is the loop
        // of the modal ShowDialog, so the lambda reads the dialog while it is open and then closes
        // it with Zamknij.
        QTimer::singleShot(0, [&] {
            caption = CheckedForm<TfDialog>()->windowTitle();
            text = CheckedForm<TfDialog>()->findChild<QTextEdit*>()->toPlainText();
            for (const QPushButton* button : CheckedForm<TfDialog>()->findChildren<QPushButton*>())
                if (button->isVisible())
                    buttons << button->text();
            SaveSnapshot(FindForm<TfDialog>(), QStringLiteral("pickers_general_refusal_dialog"));
            QVERIFY(user::click(FindForm<TfDialog>(), QStringLiteral("Zamknij")));
        });
        const int answer =
            ShowDialog(QStringLiteral("Uwaga!!!!"), QStringLiteral("\r\nMasz ograniczony dostęp do danego pracownika"), 2, true);
        // The remembered dialog is deleted here, because cleanup only deletes the pickers.
        delete FindForm<TfDialog>();
        QCOMPARE(answer, 3);
        QCOMPARE(caption, QStringLiteral("Uwaga!!!!"));
        QCOMPARE(text.trimmed(), QStringLiteral("Masz ograniczony dostęp do danego pracownika"));
        QCOMPARE(buttons, QStringList{QStringLiteral("&Zamknij")});
    }

    void closedCallerGetsNothingSilently()
    {
        QPointer<QWidget> gone;
        // gone is never set, so the route throws on every call, the way a hand-back to an already
        // closed caller fails. The picker must swallow this without reporting an error.
        RegisterPersonPickedRoute(QStringLiteral("fListy"), [&gone](const PickedPerson&) {
            if (!gone)
                throw EAccessViolation(QStringLiteral("Access violation"));
        });
        OpenPersonPicker<TfWyborOsob>(QStringLiteral("fListy"));
        QVERIFY(user::click(CheckedForm<TfWyborOsob>(), QStringLiteral("Wybierz")));
        QTRY_VERIFY(!FindForm<TfWyborOsob>());
        QVERIFY(demo.handledErrors.isEmpty());
        QVERIFY(PickerCaller.isEmpty());
    }

    void failedHandBackReachesErrorHandler()
    {
        RegisterPersonPickedRoute(QStringLiteral("fListy"), [](const PickedPerson&) {
            // The route runs a server statement that the test expects to fail. The failure must
            // reach the error handler exactly once, and the picker must still close and clear its
            // caller.
            CheckedForm<TBazaDanych>()->SERWER->executeText(QStringLiteral("INSERT INTO tblPracownicy (UID,JK,NrEto,Nazwisko) VALUES (NULL,1,1,'X')"));
        });
        OpenPersonPicker<TfWyborOsob>(QStringLiteral("fListy"));
        QVERIFY(user::click(CheckedForm<TfWyborOsob>(), QStringLiteral("Wybierz")));
        QCOMPARE(demo.handledErrors.size(), 1);
        // Cleared so that cleanup does not count the expected error.
        demo.handledErrors.clear();
        QTRY_VERIFY(!FindForm<TfWyborOsob>());
        QVERIFY(PickerCaller.isEmpty());
    }

    void everyClosePathEmptiesPickerCaller_data()
    {
        QTest::addColumn<QString>("path");
        QTest::newRow("navigator exit") << "exit";
        QTest::newRow("Esc in the grid") << "esc";
        QTest::newRow("Esc in the search field") << "esc in search";
        QTest::newRow("Enter in the grid") << "enter";
        QTest::newRow("double click") << "double";
    }
    void everyClosePathEmptiesPickerCaller()
    {
        QFETCH(QString, path);
        recordRoute(QStringLiteral("fZlecenia"));
        OpenPersonPicker<TfWyborOsob>(QStringLiteral("fZlecenia"));
        TfWyborOsob* picker = CheckedForm<TfWyborOsob>();
        widgets::DataGrid* list = picker_steps::list(picker);
        // Each path closes the picker. Only Enter and the double click also choose the current
        // person; Exit and Esc hand back nothing.
        if (path == QLatin1String("exit"))
            exitPicker(picker);
        else if (path == QLatin1String("esc"))
            QVERIFY(user::press(list, Qt::Key_Escape));
        else if (path == QLatin1String("esc in search"))
            QVERIFY(user::press(picker_steps::searchField(picker), Qt::Key_Escape));
        else if (path == QLatin1String("enter"))
            QVERIFY(user::press(list, Qt::Key_Return));
        else
            QVERIFY(user::doubleClick(list->viewport(), list->visualRect(list->model()->index(0, 2)).center()));
        QTRY_VERIFY(!FindForm<TfWyborOsob>());
        QVERIFY(PickerCaller.isEmpty());
        // A hand-back is expected only for the two choosing paths: 1 for enter and double, 0 for
        // the rest.
        QCOMPARE(handBacks.size(), path == QLatin1String("enter") || path == QLatin1String("double") ? 1 : 0);
    }

    void closingOnePickerLeavesAnothersCaller()
    {
        OpenPersonPicker<TfWyborOsob>(QStringLiteral("fZlecenia"));
        // The temporary table is made only if absent, because the multi-person picker needs it to
        // open.
        demo.execute(QStringLiteral("IF OBJECT_ID('tempdb..#Osoby') IS NULL CREATE TABLE #Osoby (UID uniqueidentifier,"
                                    "NrEto int,Jedn varchar(15),Komorka varchar(10),Nazwisko nvarchar(50),Imie nvarchar(50),"
                                    "ImieDrugie nvarchar(30),OgrDostep varchar(1),Pracownik bit,DataZwolnienia datetime,Tak varchar(1))"));
        // Opening the second picker makes fListy the recorded caller.
        OpenPersonPicker<TfWyborOsobW>(QStringLiteral("fListy"));
        // Closing the general picker must not clear the caller that the still open multi-person
        // picker recorded.
        exitPicker(CheckedForm<TfWyborOsob>());
        QTRY_VERIFY(!FindForm<TfWyborOsob>());
        QCOMPARE(PickerCaller, QStringLiteral("fListy"));
        exitPicker(CheckedForm<TfWyborOsobW>());
        QTRY_VERIFY(!FindForm<TfWyborOsobW>());
        QVERIFY(PickerCaller.isEmpty());
    }

    void pickerAskedAgainServesTheNewCaller()
    {
        recordRoute(QStringLiteral("fParZlecen"));
        OpenPersonPicker<TfWyborOsob>(QStringLiteral("fZlecenia"));
        // Opening the same picker again for another caller replaces the caller. Exiting then
        // clears it, and since only the new caller has a route, no hand-back arrives.
        OpenPersonPicker<TfWyborOsob>(QStringLiteral("fParZlecen"));
        exitPicker(CheckedForm<TfWyborOsob>());
        QTRY_VERIFY(!FindForm<TfWyborOsob>());
        QVERIFY(PickerCaller.isEmpty());
    }

    void failedOpenLeavesNoCaller()
    {
        // Without #Osoby the multi-person picker fails while opening. It must then leave neither a
        // form nor a recorded caller behind.
        demo.execute(QStringLiteral("IF OBJECT_ID('tempdb..#Osoby') IS NOT NULL DROP TABLE #Osoby"));
        QVERIFY_THROWS_EXCEPTION(data::DatabaseError, OpenPersonPicker<TfWyborOsobW>(QStringLiteral("fListy")));
        QVERIFY(!FindForm<TfWyborOsobW>());
        QVERIFY(PickerCaller.isEmpty());
    }

    void pickersCarryTheWheelRule()
    {
        // The count is taken relative to the starting value, since other windows may already carry
        // the rule.
        const int before = TWheelRule::carriers();
        OpenPersonPicker<TfWyborOsob>(QStringLiteral("fListy"));
        OpenPersonPicker<TfWyborOsobSt>(QStringLiteral("fZlecenia"));
        QCOMPARE(TWheelRule::carriers(), before + 2);
        exitPicker(CheckedForm<TfWyborOsob>());
        // Closing one picker drops exactly one carrier, after its window is gone.
        QTRY_COMPARE(TWheelRule::carriers(), before + 1);
    }

    void pickersOpenInTheirFormSizes_data()
    {
        // An int code picks the form: 0 general, 1 position, 2 multi-person.
        QTest::addColumn<int>("picker"); // 0 general, 1 position, 2 multi-person
        QTest::addColumn<QSize>("size");
        QTest::newRow("general") << 0 << QSize(603, 351);
        QTest::newRow("position") << 1 << QSize(909, 351);
        QTest::newRow("multi-person") << 2 << QSize(667, 438);
    }
    void pickersOpenInTheirFormSizes()
    {
        QFETCH(int, picker);
        QFETCH(QSize, size);
        QWidget* form = nullptr;
        if (picker == 0) {
            OpenPersonPicker<TfWyborOsob>(QStringLiteral("fListy"));
            form = FindForm<TfWyborOsob>();
        } else if (picker == 1) {
            OpenPersonPicker<TfWyborOsobSt>(QStringLiteral("fZlecenia"));
            form = FindForm<TfWyborOsobSt>();
        } else {
            createPersonsTable();
            OpenPersonPicker<TfWyborOsobW>(QStringLiteral("fListy"));
            form = FindForm<TfWyborOsobW>();
        }
        demo.main->resize(1200, 800);
        demo.main->show();
        // QTRY_COMPARE waits for the MDI layout to settle before the size is compared.
        QTRY_COMPARE(form->size(), size);
        demo.main->hide();
    }

    // --- position picker -----------------------------------------------------

    void positionPickerTakesCallersDay()
    {
        // The day route lets the position picker ask the caller for its day.
        RegisterPickerDayRoute(QStringLiteral("fZlecenia"), [] { return QDate(2022, 3, 15); });
        OpenPersonPicker<TfWyborOsobSt>(QStringLiteral("fZlecenia"));
        QCOMPARE(CheckedForm<TfWyborOsobSt>()->Day(), QDate(2022, 3, 15));
        QCOMPARE(FindForm<TfWyborOsobSt>()->findChild<TR27_DateTime*>(QStringLiteral("xData"))->Date(), QDate(2022, 3, 15));
        // a position from 2023 is not valid on that day
        const QString laterPosition = QStringLiteral("{AD55303A-593A-514D-9110-2DED9ACB8BAD}");
        // rowOf gives -1 for a UID that is not listed, so a position that starts after the day is
        // left out.
        QCOMPARE(picker_steps::rowOf(CheckedForm<TfWyborOsobSt>(), QStringLiteral("UID"), laterPosition), -1);
        QVERIFY(startsNoLaterThan(CheckedForm<TfWyborOsobSt>(), QDate(2022, 3, 15)));
    }

    void positionPickerDay_data()
    {
        QTest::addColumn<QString>("caller");
        QTest::addColumn<bool>("failing");
        QTest::newRow("caller without a day route: today") << "fListy" << false;
        QTest::newRow("unreadable contract date: today") << "fZlecenia" << true;
    }
    void positionPickerDay()
    {
        QFETCH(QString, caller);
        QFETCH(bool, failing);
        // The route is registered for fZlecenia in both rows, so the fListy row shows a caller
        // without a day route. For fZlecenia the throwing route is the failing case; both must
        // fall back to today.
        RegisterPickerDayRoute(QStringLiteral("fZlecenia"), [failing]() -> QDate {
            if (failing)
                throw EAccessViolation(QStringLiteral("Access violation"));
            return QDate(2022, 3, 15);
        });
        OpenPersonPicker<TfWyborOsobSt>(caller);
        QCOMPARE(CheckedForm<TfWyborOsobSt>()->Day(), QDate::currentDate());
    }

    void secondPositionHandsItsOwnNumber_data()
    {
        QTest::addColumn<int>("nr");
        QTest::addColumn<QString>("kind");
        QTest::newRow("first position") << 1 << "PE";
        QTest::newRow("second position") << 2 << "NE";
    }
    void secondPositionHandsItsOwnNumber()
    {
        QFETCH(int, nr);
        QFETCH(QString, kind);
        RegisterPositionPickedRoute(QStringLiteral("fZlecenia"), [this](const PickedPosition& p) { positions << p; });
        // A day on which the test expects both of Zieliński's positions to be listed.
        RegisterPickerDayRoute(QStringLiteral("fZlecenia"), [] { return QDate(2024, 1, 15); });
        OpenPersonPicker<TfWyborOsobSt>(QStringLiteral("fZlecenia"));
        TfWyborOsobSt* picker = CheckedForm<TfWyborOsobSt>();
        widgets::DataGrid* list = picker_steps::list(picker);
        int row = 0;
        // Searches for the row that has both the person and the employment kind asked for. If none
        // is found, row ends at rowCount and the choice below fails.
        while (row < list->model()->rowCount() && (user::cell(list, row, QStringLiteral("UID")) != zielinski
                                                   || user::cell(list, row, QStringLiteral("Rodzaj zatr.")) != kind))
            ++row;
        QVERIFY(user::chooseRow(list, row));
        // The search field holds a name that matches both rows, yet the hand-back must still carry
        // the number of the row chosen: 1 for PE, 2 for NE.
        picker_steps::searchField(picker)->setText(QStringLiteral("Zieliński"));
        if (nr == 2)
            SaveSnapshot(ChildFrame(picker), QStringLiteral("pickers_position_two_rows"));
        QVERIFY(user::click(picker, QStringLiteral("Wybierz")));
        QCOMPARE(positions.size(), 1);
        QCOMPARE(positions[0].UID, zielinski);
        QCOMPARE(positions[0].Nr, nr);
        QCOMPARE(positions[0].RodzajZatrudnienia, kind);
        QCOMPARE(positions[0].PersonText(), QStringLiteral("3 - Zieliński Marek"));
        QTRY_VERIFY(!FindForm<TfWyborOsobSt>());
        QVERIFY(PickerCaller.isEmpty());
    }

    void positionPickerServesOnlyCallersWithAPositionRoute()
    {
        QList<PickedPerson> persons;
        RegisterPersonPickedRoute(QStringLiteral("fListy"), [&persons](const PickedPerson& p) { persons << p; });
        // fListy has only a person route, no position route, so choosing in the position picker
        // hands back nothing of either kind and just closes.
        OpenPersonPicker<TfWyborOsobSt>(QStringLiteral("fListy"));
        QVERIFY(user::click(CheckedForm<TfWyborOsobSt>(), QStringLiteral("Wybierz")));
        QVERIFY(positions.isEmpty());
        QVERIFY(persons.isEmpty());
        QTRY_VERIFY(!FindForm<TfWyborOsobSt>());
    }

    void positionPickerRefusesLockedPerson()
    {
        RegisterPositionPickedRoute(QStringLiteral("fZlecenia"), [this](const PickedPosition& p) { positions << p; });
        CurrentJK = 2;
        RestrictedLogin = QStringLiteral("KADRY");
        OpenPersonPicker<TfWyborOsobSt>(QStringLiteral("fZlecenia"));
        moveTo(CheckedForm<TfWyborOsobSt>(), kaczmarczyk);
        DialogScript script;
        QVERIFY(user::click(CheckedForm<TfWyborOsobSt>(), QStringLiteral("Wybierz")));
        QCOMPARE(script.requests().size(), 1);
        // The position picker's refusal text differs from the general picker's by its trailing
        // "(stanowiska)".
        QCOMPARE(script.requests()[0].text, QStringLiteral("\r\nMasz ograniczony dostęp do danego pracownika (stanowiska)"));
        QVERIFY(positions.isEmpty());
        QVERIFY(FindForm<TfWyborOsobSt>());
    }

    // The day is typed as every date field takes one: digits alone or with
    // separators, the year whole; typing into the day shown starts a new one. A
    // typed text that is no such date is refused in words that name the field,
    // and the list stays on its day.
    void changingTheDayReloads_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QDate>("day");
        QTest::newRow("digits alone") << "01012010" << QDate(2010, 1, 1);
        QTest::newRow("dashes") << "1-1-2010" << QDate(2010, 1, 1);
        QTest::newRow("dots") << "15.03.2012" << QDate(2012, 3, 15);
        // A two-digit year is refused because the year must be typed whole; 31022010 is refused
        // because 31 February does not exist.
        QTest::newRow("two-digit year") << "010110" << QDate();
        QTest::newRow("no such day") << "31022010" << QDate();
    }
    void changingTheDayReloads()
    {
        QFETCH(QString, typed);
        QFETCH(QDate, day);
        OpenPersonPicker<TfWyborOsobSt>(QStringLiteral("fZlecenia"));
        TfWyborOsobSt* picker = CheckedForm<TfWyborOsobSt>();
        // Key clicks reach the focus widget only in the active window, so the main window is
        // activated and events are processed first.
        QApplication::setActiveWindow(demo.main.get());
        QCoreApplication::processEvents();
        const QDate before = picker->Day();
        auto* field = picker->findChild<TR27_DateTime*>(QStringLiteral("xData"));
        QVERIFY(field && field->HasValue());
        // Errors from opening are dropped, so only those caused by the typing are counted.
        demo.handledErrors.clear();
        field->Picker()->setFocus(Qt::TabFocusReason);
        // Characters are sent one at a time to whatever widget holds focus at that moment, since
        // the date field's editor may be an inner widget of xData.
        for (const QChar ch : typed)
            QTest::keyClicks(QApplication::focusWidget(), QString(ch));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        if (day.isValid()) {
            QVERIFY2(demo.handledErrors.isEmpty(), qPrintable(demo.handledErrors.join(u'|')));
            QCOMPARE(picker->Day(), day);
            QCOMPARE(field->Date(), day);
            QVERIFY(startsNoLaterThan(picker, day));
        } else {
            // A refused entry gives one handled error whose text names the field caption "Stan na
            // dzień" and repeats the typed text; the day stays unchanged.
            QCOMPARE(demo.handledErrors.size(), 1);
            QVERIFY2(demo.handledErrors[0].contains(QStringLiteral("Stan na dzień")) && demo.handledErrors[0].contains(typed),
                     qPrintable(demo.handledErrors[0]));
            QCOMPARE(picker->Day(), before);
        }
        exitPicker(picker);
        QTRY_VERIFY(!FindForm<TfWyborOsobSt>());
        // Leaving the field on exit refuses the entry again, so those errors are cleared too.
        demo.handledErrors.clear(); // leaving a refused entry refuses it again
    }

    // --- multi-person picker -----------------------------------------------------

    void multiPickerCaption_data()
    {
        QTest::addColumn<QString>("caller");
        QTest::addColumn<bool>("scheduleOpen");
        QTest::addColumn<QString>("caption");
        QTest::newRow("payroll lists") << "fListy" << true << "Wybór osób do dopisania na listę płac";
        QTest::newRow("schedule") << "fHarmonogram" << true << "Wybór osób do dopisania do harmonogramu grupy G1";
        // With no schedule window open, the fHarmonogram caller falls back to the same default
        // caption as other callers without a caption route.
        QTest::newRow("schedule gone") << "fHarmonogram" << false << "Wybór osób  do dopisania na listę płac";
        QTest::newRow("arrival time") << "fParamPrac" << true << "Wybór osób do przypisania czasu przyjścia ";
        QTest::newRow("other") << "fZlecenia" << true << "Wybór osób  do dopisania na listę płac";
    }
    // The caption comes from the caller's registered route, as the windows give it.
    void multiPickerCaption()
    {
        QFETCH(QString, caller);
        QFETCH(bool, scheduleOpen);
        QFETCH(QString, caption);
        // The core windows register their own caption routes; the fListy caption is registered
        // here by hand.
        RegisterCoreWindows();
        RegisterPersonsPickerCaption(QStringLiteral("fListy"),
                                     [] { return QStringLiteral("Wybór osób do dopisania na listę płac"); });
        createPersonsTable();
        if (scheduleOpen) {
            // The schedule caption names the group of the open schedule window, here G1.
            OpenChildWindow<TfHarmonogram>();
            CheckedForm<TfHarmonogram>()->GroupSymbol = QStringLiteral("G1");
        }
        OpenPersonPicker<TfWyborOsobW>(caller);
        QCOMPARE(CheckedForm<TfWyborOsobW>()->windowTitle(), caption);
    }

    void toggleTwiceMarksAndClears()
    {
        createPersonsTable();
        OpenPersonPicker<TfWyborOsobW>(QStringLiteral("fListy"));
        TfWyborOsobW* picker = CheckedForm<TfWyborOsobW>();
        widgets::DataGrid* list = picker_steps::list(picker);
        moveTo(picker, nowak);
        const int row = list->currentIndex().row();
        // Reads the grid cell again on each call, so it shows the mark after every toggle.
        const auto cell = [&] { return user::cell(list, row, QStringLiteral("Dopisać")); };
        QCOMPARE(markOf(nowak), QStringLiteral(" "));
        // A double click on the row marks it in both the grid and the table.
        QVERIFY(user::doubleClick(list->viewport(), list->visualRect(list->model()->index(row, 0)).center()));
        QCOMPARE(cell(), QStringLiteral("V"));
        QCOMPARE(markOf(nowak), QStringLiteral("V"));
        moveTo(picker, kowalczyk);
        // Return marks the current row as well, giving two marks before the snapshot.
        QVERIFY(user::press(list, Qt::Key_Return));
        SaveSnapshot(ChildFrame(picker), QStringLiteral("pickers_multi_two_marks"));
        moveTo(picker, nowak);
        // A second toggle clears the mark on Nowak only; Kowalczyk keeps its mark.
        picker->ToggleMark();
        QCOMPARE(cell(), QStringLiteral(" "));
        QCOMPARE(markOf(nowak), QStringLiteral(" "));
        QCOMPARE(markOf(kowalczyk), QStringLiteral("V"));
    }

    void marksSurviveTheNextPicker()
    {
        // The table is created once, so the marks kept in #Osoby are still there when a second
        // picker opens.
        createPersonsTable();
        OpenPersonPicker<TfWyborOsobW>(QStringLiteral("fListy"));
        moveTo(CheckedForm<TfWyborOsobW>(), nowak);
        CheckedForm<TfWyborOsobW>()->ToggleMark();
        exitPicker(CheckedForm<TfWyborOsobW>());
        QTRY_VERIFY(!FindForm<TfWyborOsobW>());
        OpenPersonPicker<TfWyborOsobW>(QStringLiteral("fListy"));
        moveTo(CheckedForm<TfWyborOsobW>(), nowak);
        QCOMPARE(picker_steps::current(CheckedForm<TfWyborOsobW>(), QStringLiteral("Dopisać")), QStringLiteral("V"));
    }

    void failedUpdateLeavesTheMark()
    {
        createPersonsTable();
        OpenPersonPicker<TfWyborOsobW>(QStringLiteral("fListy"));
        TfWyborOsobW* picker = CheckedForm<TfWyborOsobW>();
        moveTo(picker, nowak);
        // With the table gone, the mark update fails: one handled error, and the shown mark stays
        // " ".
        demo.execute(QStringLiteral("DROP TABLE #Osoby"));
        widgets::DataGrid* list = picker_steps::list(picker);
        QVERIFY(user::doubleClick(list->viewport(), list->visualRect(list->currentIndex()).center()));
        QCOMPARE(demo.handledErrors.size(), 1);
        demo.handledErrors.clear();
        QCOMPARE(picker_steps::current(picker, QStringLiteral("Dopisać")), QStringLiteral(" "));
        // Nothing is left half-changed: the list still moves from row to row.
        QVERIFY(user::click(picker, QStringLiteral("Pierwsza pozycja (ALT + strzałka GÓRA)")));
        QCOMPARE(list->currentIndex().row(), 0);
    }

    void restrictedUserCannotMarkLockedPerson()
    {
        createPersonsTable();
        CurrentJK = 2;
        RestrictedLogin = QStringLiteral("KADRY");
        OpenPersonPicker<TfWyborOsobW>(QStringLiteral("fListy"));
        moveTo(CheckedForm<TfWyborOsobW>(), kaczmarczyk);
        DialogScript script;
        // A locked person cannot be marked: one refusal is shown, and neither the table nor the
        // grid changes.
        CheckedForm<TfWyborOsobW>()->ToggleMark();
        QCOMPARE(script.requests().size(), 1);
        QCOMPARE(script.requests()[0].caption, QStringLiteral("Uwaga!!!!"));
        QCOMPARE(markOf(kaczmarczyk), QStringLiteral(" "));
        QCOMPARE(picker_steps::current(CheckedForm<TfWyborOsobW>(), QStringLiteral("Dopisać")), QStringLiteral(" "));
    }

    void onlyUnrestrictedListing_data()
    {
        QTest::addColumn<bool>("ticked");
        QTest::addColumn<bool>("listed");
        QTest::newRow("ticked: locked persons left out") << true << false;
        QTest::newRow("unticked again: all listed") << false << true;
    }
    void onlyUnrestrictedListing()
    {
        QFETCH(bool, ticked);
        QFETCH(bool, listed);
        createPersonsTable();
        CurrentJK = 2;
        RestrictedLogin = QStringLiteral("KADRY");
        OpenPersonPicker<TfWyborOsobW>(QStringLiteral("fListy"));
        const QString shopAssistant = QStringLiteral("{3359CF59-D836-5334-BC55-50345012040A}");
        moveTo(CheckedForm<TfWyborOsobW>(), shopAssistant);
        QCheckBox* withoutRestrictions = checkBox(FindForm<TfWyborOsobW>(), QStringLiteral("Tylko bez ograniczeń"));
        // One click ticks the box; for the unticked row, a second click clears it again.
        withoutRestrictions->click();
        if (!ticked)
            withoutRestrictions->click();
        // Bez follows the box: 1 when ticked, 0 when not. The current person stays put, while the
        // locked person is listed only when the box is clear.
        QCOMPARE(CheckedForm<TfWyborOsobW>()->Bez, qint16(ticked ? 1 : 0));
        QCOMPARE(uidOf(CheckedForm<TfWyborOsobW>()), shopAssistant);
        QCOMPARE(picker_steps::rowOf(CheckedForm<TfWyborOsobW>(), QStringLiteral("UID"), kaczmarczyk) >= 0, listed);
    }

    void addWithoutMarksStillCallsBack()
    {
        createPersonsTable();
        // The route records PickerCaller as it stands during the call, which shows that the caller
        // is still set then; it is cleared only after the picker closes.
        RegisterPersonsPickedRoute(QStringLiteral("fListy"), [this] { personsPicked << PickerCaller; });
        OpenPersonPicker<TfWyborOsobW>(QStringLiteral("fListy"));
        QVERIFY(user::click(CheckedForm<TfWyborOsobW>(), QStringLiteral("Dopisz")));
        QCOMPARE(personsPicked, QStringList{QStringLiteral("fListy")});
        QTRY_VERIFY(!FindForm<TfWyborOsobW>());
        QVERIFY(PickerCaller.isEmpty());
    }

private:
    // Every position listed starts on the day or before it.
    static bool startsNoLaterThan(QWidget* picker, const QDate& day)
    {
        // An empty list returns true. The first ten characters of each start date are read as
        // yyyy-MM-dd; an unreadable date counts as a failure, and the offending row is logged.
        const widgets::DataGrid* list = picker_steps::list(picker);
        for (int row = 0; row < list->model()->rowCount(); ++row) {
            const QString shown = user::cell(list, row, QStringLiteral("Data od"));
            const QDate start = QDate::fromString(shown.left(10), QStringLiteral("yyyy-MM-dd"));
            if (!start.isValid() || start > day) {
                qWarning().noquote() << "row" << row << "starts on" << shown;
                return false;
            }
        }
        return true;
    }

    void createPersonsTable()
    {
        // The command runs on the database form's server connection, the same session in which the
        // pickers read #Osoby.
        data::Command command(CheckedForm<TBazaDanych>()->SERWER);
        CreatePersonsTable(command);
    }
};

int main(int argc, char* argv[])
{
    // The folders object is created first, so it outlives both the application and the test
    // object.
    PrivateFolders folders;
    TApplication app(argc, argv);
    TestPickers test;
    // qExec runs the private slots in order, calling init and cleanup around each one and running
    // the data rows of each test.
    return QTest::qExec(&test, argc, argv);
}

#include "tst_pickers.moc"
