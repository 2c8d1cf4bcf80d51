// The routines of the windows that the pickers call back, on the demo database,
// reached through the pickers' routes.
#include "core/windows/f_Harmonogram.h"
#include "core/windows/f_NK.h"
#include "core/windows/f_ParamPrac.h"
#include "core/windows/f_PraceS.h"
#include "core/windows/f_Pracownicy.h"
#include "core/windows/f_RcpPar.h"
#include "core/windows/f_WKU.h"
#include "core/f_WyborOsob.h"
#include "core/f_WyborOsobW.h"
#include "core/f_dialog.h"
#include "core/windows/f_sListy.h"
#include "core/windows/core_windows.h"
#include "core/u_Application.h"
#include "core/tests/demo_server_fixture.h"
#include "core/tests/picker_steps.h"
#include "platform/widgets/bound_controls.h"
#include "platform/widgets/data_grid.h"
#include "platform/widgets/tests/user_actions.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMdiSubWindow>
#include <QtWidgets/QTabWidget>

namespace {

// UIDs of demo persons. Each trailing comment gives the person's number and what the demo data
// holds for that person.
const QString kowalczyk = QStringLiteral("{029ADAB5-F0E6-52F8-B959-8D4B5D587E76}"); // no. 2
const QString zielinski = QStringLiteral("{B566DDFB-DE46-58A9-BAF9-A8273BA8B72D}"); // no. 3, clock-card conditions
const QString galazka = QStringLiteral("{3D72446E-0D3E-5C72-9A7D-9266E70FB7B9}");   // no. 9, military record
const QString swiatek = QStringLiteral("{61972B7F-49DD-50C8-A133-D51AA0575076}");   // no. 10
const QString krawczyk = QStringLiteral("{2F14AED7-BC52-5D46-BA89-E74B268CD18B}");  // no. 12, settled by Nowak
const QString nowak = QStringLiteral("{FEE2EBFF-C355-5EAF-B48E-81E4FF927996}");     // no. 18
// UID of a public-works list used by the public works test.
const QString worksList = QStringLiteral("{5D0C6A41-8E0F-5B7A-9A55-0C3E2B7D9201}");

} // namespace

// One demo database is shared by the whole case, opened in initTestCase, so a test that needs a
// table in a given state sets it itself. init resets the unit, the restricted login, the picker
// caller and the handled errors. cleanup closes every picked window and fails the test when errors
// were handled.
class TestPickedWindows : public QObject {
    Q_OBJECT

    DemoDatabase demo;

    // Reads the query's single value as an int.
    int count(const QString& sql) const { return demo.value(sql).toInt(); }

    // The general picker, opened for the caller, hands the person back.
    void pick(const QString& caller, const QString& uid)
    {
        // The general picker is opened for the caller's name, shows everybody, stands on the UID
        // and picks with Wybierz. The helper then waits for the picker to close and checks that
        // the called-back window cleared PickerCaller.
        OpenPersonPicker<TfWyborOsob>(caller);
        QVERIFY(picker_steps::showEverybody(CheckedForm<TfWyborOsob>()));
        QVERIFY(picker_steps::standOn(CheckedForm<TfWyborOsob>(), QStringLiteral("UID"), uid));
        QVERIFY(user::click(CheckedForm<TfWyborOsob>(), QStringLiteral("Wybierz")));
        QTRY_VERIFY(!FindForm<TfWyborOsob>());
        QVERIFY(PickerCaller.isEmpty());
    }
    void markPersons(const QStringList& uids)
    {
        // Creates the persons table on the data module's connection, then toggles the mark on each
        // UID in the multi picker opened for fListy.
        data::Command command(CheckedForm<TBazaDanych>()->SERWER);
        CreatePersonsTable(command);
        OpenPersonPicker<TfWyborOsobW>(QStringLiteral("fListy"));
        for (const QString& uid : uids) {
            QVERIFY(picker_steps::standOn(CheckedForm<TfWyborOsobW>(), QStringLiteral("UID"), uid));
            CheckedForm<TfWyborOsobW>()->ToggleMark();
        }
        // Deleting the frame closes the multi picker without choosing. Later multi pickers in the
        // same test then choose the marked persons.
        delete ChildFrame(FindForm<TfWyborOsobW>());
    }
    static QString shownTab(QWidget* w)
    {
        const auto* tabs = user::find<QTabWidget>(w);
        return tabs ? tabs->tabText(tabs->currentIndex()) : QString();
    }
    // The texts of the window's labels shown, sorted.
    static QStringList shownLabels(QWidget* w)
    {
        QStringList texts;
        for (const QLabel* label : w->findChildren<QLabel*>())
            if (label->isVisible())
                texts << label->text();
        texts.sort();
        return texts;
    }
    static void closeForm(QWidget* form)
    {
        // Deleting the child frame closes the form with it. A null form is skipped.
        if (form)
            delete ChildFrame(form);
    }

private Q_SLOTS:
    void initTestCase()
    {
        demo.open();
        demo.main->show(); // the windows on screen, as their users meet them
        RegisterCoreWindows();
    }
    void cleanupTestCase() { demo.close(); }
    void init()
    {
        CurrentJK = 1;
        RestrictedLogin.clear();
        PickerCaller.clear();
        demo.handledErrors.clear();
    }
    void cleanup()
    {
        closeForm(FindForm<TfPracownicy>());
        closeForm(FindForm<TfHarmonogram>());
        closeForm(FindForm<TfParamPrac>());
        closeForm(FindForm<TfRcpPar>());
        closeForm(FindForm<TfPraceS>());
        closeForm(FindForm<TfWKU>());
        closeForm(FindForm<TfNK>());
        closeForm(FindForm<TfsListy>());
        QVERIFY2(demo.handledErrors.isEmpty(), qPrintable(demo.handledErrors.join(QStringLiteral("; "))));
    }

    // --- employees: the settlement person ------------------------------------

    void settlementPerson_data()
    {
        QTest::addColumn<QString>("current");
        QTest::addColumn<QString>("picked");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("settledWith");
        // An empty message means the pick succeeds. The message texts, starting with CRLF, are the
        // refusals for picking the employee itself and for picking a person already settled by
        // another.
        QTest::newRow("the employee itself") << kowalczyk << kowalczyk << "\r\nTo musi być inna osoba !!!" << QString();
        QTest::newRow("a person settled by another") << kowalczyk << krawczyk
                                                     << "\r\nWybrana osoba nie może być przydzielona do innej osoby !!!" << QString();
        QTest::newRow("first settlement person: inserted") << kowalczyk << swiatek << QString() << swiatek;
        QTest::newRow("another settlement person: updated") << krawczyk << swiatek << QString() << swiatek;
    }
    void settlementPerson()
    {
        QFETCH(QString, current);
        QFETCH(QString, picked);
        QFETCH(QString, message);
        QFETCH(QString, settledWith);
        OpenChildWindow<TfPracownicy>()->LocatePerson(current);
        QCOMPARE(CheckedForm<TfPracownicy>()->CurrentPerson(), current);
        // The link is read before and after, so a refusal can be shown to leave it unchanged.
        const QString before = demo.value(QStringLiteral("SELECT UID_tblPracownicy FROM kdtPracownicy_UID WHERE UID='%1'").arg(current)).toString();
        DialogScript script;
        pick(QStringLiteral("fPracownicy"), picked);
        const QString after = demo.value(QStringLiteral("SELECT UID_tblPracownicy FROM kdtPracownicy_UID WHERE UID='%1'").arg(current)).toString();
        if (message.isEmpty()) {
            QVERIFY(script.requests().isEmpty());
            QCOMPARE(after, settledWith);
            QCOMPARE(CheckedForm<TfPracownicy>()->CurrentPerson(), current);
            // The settlement person's text starts with "10 - ", the number of the person picked in
            // the success rows.
            QVERIFY(CheckedForm<TfPracownicy>()->CurrentSettlementPerson().startsWith(QStringLiteral("10 - ")));
        } else {
            QCOMPARE(script.requests().size(), 1);
            QCOMPARE(script.requests()[0].caption, QStringLiteral(" U W A G A !!!"));
            QCOMPARE(script.requests()[0].text, message);
            QCOMPARE(after, before);
        }
    }

    // --- schedule ------------------------------------------------------------

    void scheduleDayColumns_data()
    {
        QTest::addColumn<int>("year");
        QTest::addColumn<int>("month");
        QTest::addColumn<QList<bool>>("shown"); // days 29, 30, 31
        QTest::newRow("February of a leap year") << 2024 << 2 << QList<bool>{true, false, false};
        QTest::newRow("February 2023") << 2023 << 2 << QList<bool>{false, false, false};
        QTest::newRow("April") << 2024 << 4 << QList<bool>{true, true, false};
        QTest::newRow("May") << 2024 << 5 << QList<bool>{true, true, true};
    }
    void scheduleDayColumns()
    {
        QFETCH(int, year);
        QFETCH(int, month);
        QFETCH(QList<bool>, shown);
        OpenChildWindow<TfHarmonogram>();
        CheckedForm<TfHarmonogram>()->Rok = qint16(year);
        CheckedForm<TfHarmonogram>()->Miesiac = qint16(month);
        CheckedForm<TfHarmonogram>()->RefreshList(0);
        const auto* schedule = user::find<widgets::DataGrid>(CheckedForm<TfHarmonogram>());
        // Column 37 is headed by day 29, so columns 37 to 39 are days 29 to 31. Example: April
        // 2024 has 30 days, so days 29 and 30 are shown and 31 is hidden.
        QCOMPARE(schedule->model()->headerData(37, Qt::Horizontal).toString(), QStringLiteral("29"));
        for (int i = 0; i < 3; ++i)
            QCOMPARE(!schedule->isColumnHidden(37 + i), shown[i]);
    }

    // No group symbol is set, so the schedule shows no rows.
    void scheduleWithoutGroupStaysClosed()
    {
        OpenChildWindow<TfHarmonogram>();
        CheckedForm<TfHarmonogram>()->Rok = 2025;
        CheckedForm<TfHarmonogram>()->Miesiac = 4;
        CheckedForm<TfHarmonogram>()->RefreshList(0);
        QCOMPARE(user::find<widgets::DataGrid>(CheckedForm<TfHarmonogram>())->model()->rowCount(), 0);
    }

    void scheduleTakesMarkedPersons_data()
    {
        QTest::addColumn<QString>("group");
        QTest::newRow("group G1") << QStringLiteral("G1");
        // A symbol with a quote checks that the group reaches the database as given.
        QTest::newRow("symbol with a quote") << QStringLiteral("G'1");
    }
    void scheduleTakesMarkedPersons()
    {
        QFETCH(QString, group);
        OpenChildWindow<TfHarmonogram>();
        CheckedForm<TfHarmonogram>()->Rok = 2025;
        CheckedForm<TfHarmonogram>()->Miesiac = 4;
        CheckedForm<TfHarmonogram>()->GroupSymbol = group;
        markPersons({nowak, swiatek});
        OpenPersonPicker<TfWyborOsobW>(QStringLiteral("fHarmonogram"));
        QCOMPARE(CheckedForm<TfWyborOsobW>()->windowTitle(), QStringLiteral("Wybór osób do dopisania do harmonogramu grupy ") + group);
        SaveSnapshot(ChildFrame(FindForm<TfWyborOsobW>()), QStringLiteral("pickers_multi_for_schedule"));
        CheckedForm<TfWyborOsobW>()->ChoosePersons();
        QTRY_VERIFY(!FindForm<TfWyborOsobW>());
        QVERIFY(PickerCaller.isEmpty());
        // The group's schedule shows the persons the procedure added.
        QCOMPARE(user::find<widgets::DataGrid>(CheckedForm<TfHarmonogram>())->model()->rowCount(), 2);
        // The quote is doubled only inside this check's own SQL literal.
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM kdtHarmonogram WHERE Grupa='%1' AND Rok=2025 AND Miesiac=4")
                           .arg(QString(group).replace(QStringLiteral("'"), QStringLiteral("''")))),
                 2);
        QCOMPARE(shownTab(CheckedForm<TfHarmonogram>()), QStringLiteral("Harmonogram"));
    }

    // --- employee parameters: arrival time -----------------------------------

    void arrivalTime_data()
    {
        QTest::addColumn<QVariant>("hours");
        QTest::addColumn<int>("given");
        QTest::newRow("no hours: nothing") << QVariant() << 0;
        // Null hours on the source person give nothing. Hours 7 with 30 minutes are given to both
        // marked persons, and CzasyPrzypisane becomes 1.
        QTest::newRow("7:30 to the marked persons") << QVariant(7) << 2;
    }
    void arrivalTime()
    {
        QFETCH(QVariant, hours);
        QFETCH(int, given);
        // Emptying the table leaves only the rows inserted here. One marked person starts at 6:00,
        // so a count of 2 means that row was overwritten to 7:30.
        demo.execute(QStringLiteral("DELETE FROM kdtPracownicy_Par"));
        demo.execute(QStringLiteral("INSERT INTO kdtPracownicy_Par (UID_tblPracownicy,Typ,CzasOdG,CzasOdM) VALUES ('%1',11,%2,30)")
                         .arg(nowak, hours.isNull() ? QStringLiteral("NULL") : hours.toString()));
        demo.execute(QStringLiteral("INSERT INTO kdtPracownicy_Par (UID_tblPracownicy,Typ,CzasOdG,CzasOdM) VALUES ('%1',11,6,0)").arg(swiatek));
        OpenChildWindow<TfParamPrac>();
        CheckedForm<TfParamPrac>()->ShowPerson(nowak);
        markPersons({swiatek, kowalczyk});
        OpenPersonPicker<TfWyborOsobW>(QStringLiteral("fParamPrac"));
        CheckedForm<TfWyborOsobW>()->ChoosePersons();
        QTRY_VERIFY(!FindForm<TfWyborOsobW>());
        QVERIFY(PickerCaller.isEmpty());
        QCOMPARE(CheckedForm<TfParamPrac>()->CzasyPrzypisane, given ? 1 : 0);
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM kdtPracownicy_Par WHERE Typ=11 AND CzasOdG=7 AND CzasOdM=30 "
                                      "AND UID_tblPracownicy IN ('%1','%2')").arg(swiatek, kowalczyk)),
                 given);
    }

    // --- clock-card conditions -------------------------------------------------

    void clockCardConditions_data()
    {
        QTest::addColumn<QString>("person");
        QTest::addColumn<QString>("lateness");
        QTest::newRow("new conditions") << swiatek << "0";
        QTest::newRow("existing conditions") << zielinski << "7";
    }
    void clockCardConditions()
    {
        QFETCH(QString, person);
        QFETCH(QString, lateness);
        // Lateness 7 on the person with existing conditions shows that their row, and not a new
        // default one, is opened.
        demo.execute(QStringLiteral("UPDATE kdtRcpWar SET Spoznienia=7 WHERE UID_tblPracownicy='%1'").arg(zielinski));
        OpenChildWindow<TfRcpPar>();
        pick(QStringLiteral("fRcpPar"), person);
        // Exactly one row afterwards: an existing row is not duplicated, and a new person gets
        // one.
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM kdtRcpWar WHERE UID_tblPracownicy='%1'").arg(person)), 1);
        // The person's conditions are shown, open for editing.
        QCOMPARE(shownTab(CheckedForm<TfRcpPar>()), QStringLiteral("Warunki"));
        QLineEdit* edit = user::labelled<QLineEdit>(CheckedForm<TfRcpPar>(), QStringLiteral("Spóźnienia"));
        QVERIFY(edit);
        QCOMPARE(edit->text(), lateness);
        QVERIFY(edit->hasFocus());
    }

    // --- public works ------------------------------------------------------------

    void publicWorks_data()
    {
        QTest::addColumn<bool>("onList");
        QTest::newRow("new on the list") << false;
        QTest::newRow("already on the list: labels emptied") << true;
    }
    void publicWorks()
    {
        QFETCH(bool, onList);
        // The list starts empty. With onList, the picked person is already on it.
        demo.execute(QStringLiteral("DELETE FROM kdtPraceS1"));
        if (onList)
            demo.execute(QStringLiteral("INSERT INTO kdtPraceS1 (UID_kdtPraceS,UID_tblPracownicy) VALUES ('%1','%2')").arg(worksList, nowak));
        OpenChildWindow<TfPraceS>()->AddRowToList(worksList);
        pick(QStringLiteral("fPraceS"), nowak);
        TfPraceS* w = CheckedForm<TfPraceS>();
        QCOMPARE(user::labelled<QLabel>(w, QStringLiteral("Osoba"))->text(), onList ? QString() : QStringLiteral("18 - Nowak Krzysztof"));
        QCOMPARE(user::labelled<QLabel>(w, QStringLiteral("Stanowisko"))->text(),
                 onList ? QString() : QStringLiteral("(1) Przedstawiciel handlowy"));
        if (!onList)
            SaveSnapshot(ChildFrame(w), QStringLiteral("public_works_person_picked"));
        // For a person already on the list, the added row is dropped, the labels stay empty, and
        // the table keeps its one row.
        QCOMPARE(w->PersonOfEditedRow(), onList ? QString() : nowak);
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM kdtPraceS1")), onList ? 1 : 0);
    }

    // --- military records --------------------------------------------------------

    void militaryRecord_data()
    {
        QTest::addColumn<QString>("person");
        QTest::newRow("new record") << nowak;
        QTest::newRow("existing record") << galazka;
    }
    void militaryRecord()
    {
        QFETCH(QString, person);
        // OpenList runs first so the list's @JK is set before PersonPicked reopens it.
        OpenChildWindow<TfWKU>()->OpenList();
        pick(QStringLiteral("fWKU"), person);
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM kdtWKU WHERE UID_tblPracownicy='%1'").arg(person)), 1);
        // PersonOfEditedRecord answers only in edit, so this also checks that the list ended in
        // edit on the person.
        QCOMPARE(CheckedForm<TfWKU>()->PersonOfEditedRecord(), person);
    }

    // --- awards and penalties ------------------------------------------------------

    void newAward_data()
    {
        QTest::addColumn<int>("kind");
        QTest::newRow("awards shown") << 0;
        QTest::newRow("penalties shown: back to awards") << 1;
    }
    void newAward()
    {
        QFETCH(int, kind);
        TfNK* w = OpenChildWindow<TfNK>();
        // The window starts on the kind given, and the pick must switch it back to kind 0 and add
        // a row dated today for the person.
        w->TypNK = kind;
        w->OpenList();
        pick(QStringLiteral("fNK"), zielinski);
        QCOMPARE(w->TypNK, 0);
        const TfNK::NewRow row = w->RowBeingAdded();
        QCOMPARE(row.person, zielinski);
        QCOMPARE(row.day, QDate::currentDate());
        QCOMPARE(row.kind, 0);
        // The picked person's labels are shown in place of the row's.
        QVERIFY(user::shows(w, QStringLiteral("3 - Zieliński Marek")));
        QVERIFY(user::shows(w, QStringLiteral("(1) Lakiernik")));
        // The visible labels' exact texts, sorted. The person label carries a trailing space.
        QCOMPARE(shownLabels(w), (QStringList{QStringLiteral("(1) Lakiernik"), QStringLiteral("3 - Zieliński Marek "),
                                              QStringLiteral("Osoba"), QStringLiteral("Stanowisko")}));
        // FirstKindCode answers "N" only when penalties were shown before the pick.
        QCOMPARE(w->FirstKindCode(), kind != 0 ? QStringLiteral("N") : QString());
    }

    // --- payroll-list numbers --------------------------------------------------------

    void personAddedToListNumber_data()
    {
        QTest::addColumn<QString>("person");
        QTest::addColumn<int>("onList");
        QTest::newRow("new person") << swiatek << 2;
        QTest::newRow("already on the number: only shown") << nowak << 1;
    }
    void personAddedToListNumber()
    {
        QFETCH(QString, person);
        QFETCH(int, onList);
        // Removing the new person's rows makes the first case start with them off the list, while
        // number 1 of unit 1 keeps one other person.
        demo.execute(QStringLiteral("DELETE FROM kdsOsobyListPlac WHERE UID_tblPracownicy='%1'").arg(swiatek));
        OpenChildWindow<TfsListy>()->OpenNumbers();
        pick(QStringLiteral("fsListy"), person);
        QCOMPARE(CheckedForm<TfsListy>()->PersonCount(), onList);
        QCOMPARE(CheckedForm<TfsListy>()->CurrentPerson(), person);
        // The stored count for number 1 matches what the window shows: 2 after adding, 1 when the
        // person was already there.
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM kdsOsobyListPlac WHERE JK=1 AND Numer=1")), onList);
    }

    // --- closed windows ----------------------------------------------------------------

    void closedWindowGetsNothing_data()
    {
        QTest::addColumn<QString>("caller");
        // One row per caller name whose window the test leaves closed.
        for (const char* caller : {"fPracownicy", "fRcpPar", "fPraceS", "fWKU", "fNK", "fsListy"})
            QTest::newRow(caller) << QString::fromLatin1(caller);
    }
    void closedWindowGetsNothing()
    {
        QFETCH(QString, caller);
        // Picking for a caller whose window is not open must handle no errors.
        pick(caller, nowak);
        QVERIFY(demo.handledErrors.isEmpty());
    }
};

int main(int argc, char* argv[])
{
    // The folders object is created before the application, so it outlives it.
    PrivateFolders folders;
    TApplication app(argc, argv);
    TestPickedWindows test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_picked_windows.moc"
