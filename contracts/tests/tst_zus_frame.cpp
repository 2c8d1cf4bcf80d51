// The frame of the ZUS certificate windows on the demo database: the person
// list's filters and search, the page rules, read-only access and printing.
#include "contracts/f_ZusERP7.h"
#include "contracts/f_ZusRp7.h"
#include "contracts/f_ZusZ3.h"
#include "contracts/tests/zus_window_test.h"
#include "core/f_dialog.h"
#include "platform/settings/settings.h"

#include <QtWidgets/QMdiSubWindow>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QTabWidget>

// Each test slot runs against the demo fixture, which init starts and cleanup stops around every
// slot. The slot opens a certificate window through open, drives it with the shared helpers, and
// checks what the window shows against queries on the same demo database.
class TestZusFrame : public QObject {
    Q_OBJECT

    ContractsDemoFixture demo;

    // Chooses the window class by kind: "Rp7" and "ERP7" open their own windows and any other text
    // opens the Z-3 window. Unit 1 is the default, and only the locked-person case of pageRules
    // passes another unit.
    TZusCertificateForm* open(const QString& kind, int unit = 1)
    {
        if (kind == QLatin1String("Rp7"))
            return OpenZusWindow<TfZusRp7>(unit);
        if (kind == QLatin1String("ERP7"))
            return OpenZusWindow<TfZusERP7>(unit);
        return OpenZusWindow<TfZusZ3>(unit);
    }

private Q_SLOTS:
    void init() { demo.start(); }
    // RestrictedLogin is cleared first so that a restricted login set by pageRules cannot carry
    // into the next slot. After the fixture stops, no window of the three kinds may still be open.
    void cleanup()
    {
        RestrictedLogin.clear();
        demo.stop();
        QVERIFY(!FindForm<TfZusZ3>() && !FindForm<TfZusRp7>() && !FindForm<TfZusERP7>());
    }

    void opensOnTheEmployedPersonsByName_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QStringList>("tabs");
        // The tab captions are compared exactly and in order, so a renamed or reordered tab fails
        // the row.
        QTest::newRow("Z-3") << "Z3" << "Z3 - zaświadczenie platnika składek"
                             << QStringList{"Wykaz osób", "Zaswiadczenia"};
        QTest::newRow("Rp-7") << "Rp7" << "Rp7 - zaświadczenie o zatrudnieniu i wynagrodzeniu"
                              << QStringList{"Wykaz osób", "Zaświadczenia", "3.Wynagrodzenia", "Załączniki",
                                             "Zasady przenoszenia wynagrodzeń"};
        QTest::newRow("ERP-7") << "ERP7" << "ERP-7 - zaświadczenie o zatrudnieniu i wynagrodzeniu"
                               << QStringList{"Wykaz osób", "Zaświadczenia", "Przekroczenie podstawy", "Wynagrodzenia",
                                              "Załącznik", "Zasady przenoszenia wynagrodzeń"};
    }
    void opensOnTheEmployedPersonsByName()
    {
        QFETCH(QString, kind);
        QFETCH(QString, caption);
        QFETCH(QStringList, tabs);
        TZusCertificateForm* w = open(kind);
        QCOMPARE(w->windowTitle(), caption);
        const auto* pages = user::find<QTabWidget>(w);
        QStringList shown;
        for (int i = 0; i < pages->count(); ++i)
            shown << pages->tabText(i);
        QCOMPARE(shown, tabs);
        QCOMPARE(ShownTab(w), QStringLiteral("Wykaz osób"));
        // The list must open holding exactly the unit-1 persons whose DataZwolnienia is NULL, with
        // Bąk as the first row shown.
        QCOMPARE(demo.value("SELECT count(*) FROM tblPracownicy WHERE JK = 1 AND DataZwolnienia IS NULL").toInt(),
                 RowsShown(w));
        QCOMPARE(PersonShown(w, QStringLiteral("Nazwisko")), QStringLiteral("Bąk"));
        QVERIFY2(demo.errors.isEmpty(), qPrintable(demo.errors.join("; ")));
        // The snapshot is taken at a fixed main-window size with the child maximized, so snapshots
        // of different kinds can be compared.
        demo.mainWindow->resize(1100, 700);
        ChildFrame(w)->showMaximized();
        SaveSnapshot(demo.mainWindow.get(), QStringLiteral("zus_persons_") + kind);
    }

    // The person list's nominal time is the month's working days by the common calendar
    // (a holiday on a weekday is no working day) at eight hours a day, for the person's part
    // of full time. This month's calendar is written anew with its first weekday a holiday.
    void nominalTimeFollowsTheCalendar_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("Z-3") << "Z3";
        QTest::newRow("Rp-7") << "Rp7";
    }
    void nominalTimeFollowsTheCalendar()
    {
        QFETCH(QString, kind);
        const QDate today = QDate::currentDate();
        const QDate first(today.year(), today.month(), 1);
        // The current month's rows are deleted before they are rebuilt, so no calendar type
        // already stored for this month can change the expected count.
        demo.run(QStringLiteral("DELETE FROM kdsKalendarz WHERE Data >= '%1' AND Data < '%2'")
                     .arg(first.toString(Qt::ISODate), first.addMonths(1).toString(Qt::ISODate)));
        int workingDays = 0;
        bool holidayGiven = false;
        // Weekends get "W". The first weekday of the month gets "S" and is not counted, and every
        // later weekday gets "R" and is counted. For a month with 22 weekdays this gives 21
        // working days, so the expected nominal time is 168:00.
        for (QDate day = first; day < first.addMonths(1); day = day.addDays(1)) {
            QString type = QStringLiteral("W");
            if (day.dayOfWeek() <= 5) {
                type = holidayGiven ? QStringLiteral("R") : QStringLiteral("S");
                workingDays += holidayGiven ? 1 : 0;
                holidayGiven = true;
            }
            demo.run(QStringLiteral("INSERT INTO kdsKalendarz (Data, TypDnia) VALUES ('%1 00:00:00.000', '%2')")
                         .arg(day.toString(Qt::ISODate), type));
        }
        TZusCertificateForm* w = open(kind);
        QCOMPARE(PersonShown(w, QStringLiteral("Nazwisko")), QStringLiteral("Bąk"));
        // Bąk's first position by Nr, with the newest DataOd, must be 1/1. With that fraction the
        // expected time is the working days times eight, with no scaling for part time.
        QCOMPARE(demo.value(QStringLiteral("SELECT TOP 1 CAST(LicznikE AS VARCHAR) + '/' + CAST(MianownikE AS VARCHAR) "
                                           "FROM kdtStanowiska s JOIN tblPracownicy p ON p.UID = s.UID_tblPracownicy "
                                           "WHERE p.JK = 1 AND p.Nazwisko = 'Bąk' ORDER BY s.Nr, s.DataOd DESC")),
                 QStringLiteral("1/1")); // full time
        QCOMPARE(PersonShown(w, QStringLiteral("Czas nominalny")), QStringLiteral("%1:00").arg(workingDays * 8));
        QVERIFY2(demo.errors.isEmpty(), qPrintable(demo.errors.join("; ")));
    }

    void opensWideEnoughForItsPoints_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("person");
        QTest::addColumn<QString>("form");
        QTest::newRow("Z-3") << "Z3" << 2 << "fZusZ3";
        QTest::newRow("Rp-7") << "Rp7" << 11 << "fZusRp7";
        QTest::newRow("ERP-7") << "ERP7" << 7 << "fZusERP7";
    }
    // Opened for the first time: no place or size of an earlier session.
    void opensWideEnoughForItsPoints()
    {
        QFETCH(QString, kind);
        QFETCH(int, person);
        QFETCH(QString, form);
        // The stored state and geometry of this form are deleted under WinPrefs so the window
        // opens at its own default place and size.
        for (const char* saved : {"WindowState", "Position.Top", "Position.Left", "Position.Width", "Position.Height"})
            DeleteSetting(QStringLiteral("WinPrefs\\") + form, QLatin1String(saved));
        demo.mainWindow->resize(1900, 1000);
        TZusCertificateForm* w = open(kind);
        // On the wide main window the child must open unmaximized. Choosing a person and the
        // certificates tab then fills the scroll area with the certificate's points.
        QVERIFY(!ChildFrame(w)->isMaximized());
        ChoosePerson(w, person);
        ChooseCertificates(w);
        QCoreApplication::processEvents();
        const auto* points = user::find<QScrollArea>(w);
        QVERIFY(points);
        // Fitting the points means three things: no horizontal scroll bar, the panel at least as
        // wide as its minimum size hint, and the child's right edge inside the main window.
        QVERIFY(!points->horizontalScrollBar()->isVisible());
        const QWidget* panel = points->widget();
        QVERIFY2(panel->width() >= panel->minimumSizeHint().width(),
                 qPrintable(QStringLiteral("%1 of %2").arg(panel->width()).arg(panel->minimumSizeHint().width())));
        QVERIFY(ChildFrame(w)->frameGeometry().right() <= demo.mainWindow->width());
        SaveSnapshot(demo.mainWindow.get(), QStringLiteral("zus_opened_") + kind);
    }

    void filterClickedOnItsChoiceDoesNotReopen()
    {
        TZusCertificateForm* w = open("Z3");
        // PersonListReads counts reads of the person list from this point on.
        PersonListReads opened(w);
        // Clicking the item a filter or order already has must not reread the list. Only switching
        // filter 1 to its second item triggers a read, and that read lists the dismissed persons.
        ClickItem(PersonFilter(w, 1), 1);
        ClickItem(PersonOrder(w), 1);
        QCOMPARE(opened.count, 0);
        ClickItem(PersonFilter(w, 1), 2);
        QCOMPARE(opened.count, 1);
        QCOMPARE(RowsShown(w), demo.value("SELECT count(*) FROM tblPracownicy WHERE JK = 1 AND DataZwolnienia IS NOT NULL").toInt());
        // Setting the second filter to its first item narrows the dismissed list to the single
        // person whose personal number is 8.
        ClickItem(PersonFilter(w, 2), 1);
        QCOMPARE(opened.count, 2);
        QCOMPARE(RowsShown(w), 1); // Górski Łukasz, dismissed, with a Z-3
        QCOMPARE(CurrentNrEto(w), 8);
    }

    void search_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("certificates"); // the filter xCo2
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("found");        // personal number current afterwards
        // Every row starts from person 20, 11 or 1, as chosen in search. When the text finds
        // nobody, found equals that starting number. For example, "Górski" is not in the default
        // list, so person 20 stays current.
        QTest::newRow("number") << "Z3" << 0 << "12" << 12;
        QTest::newRow("number with blanks") << "Z3" << 0 << "  5 " << 5;
        // Zero, negative and dollar-prefixed numbers are not taken as personal numbers. They are
        // used as name masks, match nobody, and leave person 20 current.
        QTest::newRow("zero is a name mask") << "Z3" << 0 << "0" << 20;
        QTest::newRow("negative is a name mask") << "Z3" << 0 << "-5" << 20;
        QTest::newRow("dollar number is a name mask") << "Z3" << 0 << "$10" << 20;
        QTest::newRow("name, second attempt") << "Z3" << 0 << "Kow" << 2;
        QTest::newRow("name with a star") << "Z3" << 0 << "Kow*" << 2;
        QTest::newRow("name with a question mark") << "Z3" << 0 << "W?jcik*" << 1;
        QTest::newRow("name with a quote") << "Z3" << 0 << "D'Am" << 32;
        // A quote inside the text is kept as part of the mask. This row must find nobody and leave
        // person 20 current, not widen the search.
        QTest::newRow("quote that ends the mask") << "Z3" << 0 << "x' OR '1'='1" << 20;
        QTest::newRow("not in the list") << "Z3" << 0 << "Górski" << 20;
        QTest::newRow("number with a certificate") << "Rp7" << 1 << "11" << 11;
        // With the certificate filter set, a number or name outside the filtered list leaves the
        // starting person current. Here that is person 11, and person 1 in the next row.
        QTest::newRow("number without the filter's certificate") << "Rp7" << 1 << "2" << 11;
        QTest::newRow("name without the filter's certificate") << "Rp7" << 2 << "Dąbrowski" << 1;
    }
    void search()
    {
        QFETCH(QString, kind);
        QFETCH(int, certificates);
        QFETCH(QString, text);
        QFETCH(int, found);
        TZusCertificateForm* w = open(kind);
        if (certificates)
            ClickItem(PersonFilter(w, 2), certificates);
        // The starting person depends on the certificate filter: 11 for its first item, 1 for its
        // second, and 20 when no filter item is clicked.
        ChoosePerson(w, certificates == 1 ? 11 : certificates == 2 ? 1 : 20);
        QCOMPARE(CurrentNrEto(w), certificates == 1 ? 11 : certificates == 2 ? 1 : 20);
        QLineEdit* search = SearchField(w);
        search->clear();
        search->setFocus();
        TypeText(search, text);
        QTest::keyClick(search, Qt::Key_Return);
        QCOMPARE(CurrentNrEto(w), found);
        // After Return the focus moves to the grid whatever the search found.
        QVERIFY(user::find<widgets::DataGrid>(w)->hasFocus());
        QVERIFY2(demo.errors.isEmpty(), qPrintable(demo.errors.join("; ")));
    }

    void searchRunsWhenTheFieldIsLeft()
    {
        TZusCertificateForm* w = open("Z3");
        QLineEdit* search = SearchField(w);
        search->setFocus();
        QTest::keyClicks(search, QStringLiteral("Kow"));
        // Leaving the search field by moving the focus elsewhere runs the search without Return,
        // so "Kow" makes person 2 current.
        PersonFilter(w, 0)->item(0)->setFocus();
        QCOMPARE(CurrentNrEto(w), 2);
    }

    void emptySearchOnlyFocusesTheGrid()
    {
        TZusCertificateForm* w = open("Z3");
        ChoosePerson(w, 7);
        QCOMPARE(CurrentNrEto(w), 7);
        // After the field is cleared, Return on the empty text keeps person 7 current and only
        // moves the focus to the grid.
        ChoosePerson(w, 0);
        SearchField(w)->clear();
        QTest::keyClick(SearchField(w), Qt::Key_Return);
        QCOMPARE(CurrentNrEto(w), 7);
        QVERIFY(user::find<widgets::DataGrid>(w)->hasFocus());
    }

    // The chosen column holds the tab asked for and shown holds the tab the window ends on. They
    // differ where the window refuses the change, for example Ts1 on an empty list stays on Ts0.
    void pageRules_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("situation");
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("shown");
        QTest::newRow("empty list") << "Z3" << "empty" << "Ts1" << "Ts0";
        QTest::newRow("locked person") << "Z3" << "locked" << "Ts1" << "Ts0";
        QTest::newRow("person") << "Z3" << "" << "Ts1" << "Ts1";
        QTest::newRow("wages without a certificate") << "Rp7" << "" << "Ts2" << "Ts1";
        QTest::newRow("wages of a certificate") << "Rp7" << "certificate" << "Ts2" << "Ts2";
        QTest::newRow("Z-3 edited, person tab") << "Z3" << "editing" << "Ts0" << "Ts1";
        QTest::newRow("ERP-7 edited, wages") << "ERP7" << "editing" << "Ts2" << "Ts1";
        QTest::newRow("ERP-7 edited, base excess") << "ERP7" << "editing" << "Ts5" << "Ts5";
        QTest::newRow("Rp-7 wages edited, person tab") << "Rp7" << "wages editing" << "Ts0" << "Ts2";
    }
    void pageRules()
    {
        QFETCH(QString, kind);
        QFETCH(QString, situation);
        QFETCH(QString, chosen);
        QFETCH(QString, shown);
        int unit = 1;
        // The locked case logs in restricted to KADRY and opens unit 2, where person 9 is flagged
        // "V" in the Ogr column.
        if (situation == QLatin1String("locked")) {
            RestrictedLogin = QStringLiteral("KADRY");
            unit = 2;
        }
        TZusCertificateForm* w = open(kind, unit);
        if (situation == QLatin1String("empty")) {
            // Setting the second item in both filters empties the list, so there is no person to
            // open certificates for.
            ClickItem(PersonFilter(w, 0), 2);
            ClickItem(PersonFilter(w, 1), 2);
            QCOMPARE(RowsShown(w), 0);
        } else if (situation == QLatin1String("locked")) {
            ChoosePerson(w, 9); // Wiśniewska Joanna, a baker: outside the shops of the login
            QCOMPARE(PersonShown(w, QStringLiteral("Ogr")), QStringLiteral("V"));
        } else {
            // With an empty situation, person 20 is chosen. Every other case uses a person who has
            // a certificate of this kind: 7 for ERP-7, 11 for Rp-7 and 2 for Z-3.
            const int withCertificate = kind == QLatin1String("ERP7") ? 7 : kind == QLatin1String("Rp7") ? 11 : 2;
            ChoosePerson(w, situation.isEmpty() ? 20 : withCertificate);
        }
        // the tabs by the names the window gives them
        const auto caption = [&](const QString& tab) {
            if (tab == QLatin1String("Ts0"))
                return QStringLiteral("Wykaz osób");
            if (tab == QLatin1String("Ts1"))
                return w->Kind().certificatesCaption;
            if (tab == QLatin1String("Ts2"))
                return kind == QLatin1String("Rp7") ? QStringLiteral("3.Wynagrodzenia") : QStringLiteral("Wynagrodzenia");
            return QStringLiteral("Przekroczenie podstawy");
        };
        if (situation == QLatin1String("certificate"))
            ChooseCertificates(w);
        if (situation.endsWith(QLatin1String("editing"))) {
            ChooseCertificates(w);
            ClickNav(w, navbEDIT);
            // For wages editing, the certificate's edit is cancelled and an edit is started on the
            // wages tab instead. The request for the person tab must then leave wages shown.
            if (situation.startsWith(QLatin1String("wages"))) {
                ClickNav(w, navbCANCEL);
                ChooseTab(w, caption(QStringLiteral("Ts2")));
                QCOMPARE(ShownTab(w), caption(QStringLiteral("Ts2")));
                ClickNav(w, navbEDIT);
            }
        }
        ChooseTab(w, caption(chosen));
        QCOMPARE(ShownTab(w), caption(shown));
        // the person steps beside the tabs
        QCOMPARE(user::button(w, QStringLiteral(">")) != nullptr, shown == QLatin1String("Ts1") || shown == QLatin1String("Ts5"));
        QVERIFY2(demo.errors.isEmpty(), qPrintable(demo.errors.join("; ")));
    }

    void personStepsStopAtTheEnds()
    {
        TZusCertificateForm* w = open("Z3");
        // The last person is taken from the person list, and ">" on the certificates tab must not
        // move past it. The same holds for "<" at the first person.
        ClickNav(w, navbLAST);
        const int last = CurrentNrEto(w);
        ChooseCertificates(w);
        Press(w, QStringLiteral(">"));
        QCOMPARE(CurrentNrEto(w), last);
        ChoosePersons(w);
        ClickNav(w, navbFIRST);
        ChooseCertificates(w);
        const int first = CurrentNrEto(w);
        Press(w, QStringLiteral("<"));
        QCOMPARE(CurrentNrEto(w), first);
        Press(w, QStringLiteral(">"));
        const int second = CurrentNrEto(w);
        QVERIFY(second != first);
        // the certificates shown are the second person's
        ChoosePersons(w);
        const QString person = PersonShown(w, QStringLiteral("UID"));
        QCOMPARE(CurrentNrEto(w), second);
        ChooseCertificates(w);
        // After stepping, the certificates listed must be exactly the kdtZusZ3 rows of the person
        // now current in the list. Any current certificate must belong to that person.
        QCOMPARE(RowsShown(w), demo.value(QStringLiteral("SELECT count(*) FROM kdtZusZ3 WHERE UID_tblPracownicy = '%1'").arg(person)).toInt());
        if (const std::optional<ZusCertificateRef> current = w->CurrentCertificate())
            QCOMPARE(current->personUID, person);
    }

    void postedCertificateReopensTheListOnceKeepingThePerson()
    {
        TZusCertificateForm* w = open("Z3");
        // Person 20 starts with an empty Z column. Adding and posting a certificate for that
        // person must set it to "V".
        ChoosePerson(w, 20);
        QCOMPARE(PersonShown(w, QStringLiteral("Z")).trimmed(), QString());
        ChooseCertificates(w);
        ClickNav(w, navbADD);
        ClickNav(w, navbUPDATE);
        // The counter is created after the post, so it counts only the reread caused by going back
        // to the list. That one read keeps person 20 current, and a later round trip reads nothing
        // more.
        PersonListReads opened(w);
        ChoosePersons(w);
        QCOMPARE(opened.count, 1);
        QCOMPARE(CurrentNrEto(w), 20);
        QCOMPARE(PersonShown(w, QStringLiteral("Z")), QStringLiteral("V"));
        ChooseCertificates(w);
        ChoosePersons(w);
        QCOMPARE(opened.count, 1);
    }

    void readOnlyLevel_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("action");
        QTest::addColumn<int>("person");
        QTest::addColumn<int>("report");
        QTest::addColumn<QStringList>("pages"); // the tabs of the pages that edit
        QTest::newRow("Z-3") << "Z3" << "ZusZ3" << 2 << 517 << QStringList{"Zaswiadczenia"};
        QTest::newRow("Rp-7") << "Rp7" << "ZusRp7" << 11 << 518 << QStringList{"Zaświadczenia", "3.Wynagrodzenia", "Załączniki"};
        QTest::newRow("ERP-7") << "ERP7" << "ZusERP7" << 7 << 559 << QStringList{"Zaświadczenia", "Wynagrodzenia", "Załącznik"};
    }
    void readOnlyLevel()
    {
        QFETCH(QString, kind);
        QFETCH(QString, action);
        QFETCH(int, person);
        QFETCH(int, report);
        QFETCH(QStringList, pages);
        // The menu action's Tag is set to 2 before the window opens, and the window must then
        // report read-only access.
        demo.mainWindow->Action(action)->Tag = 2;
        SummariesRequests requests;
        TZusCertificateForm* w = open(kind);
        QVERIFY(w->ReadOnlyAccess);
        ChoosePerson(w, person);
        // Each editing page, shown in turn, must have a navigator without add, edit or delete.
        for (const QString& page : pages) { // the rows' pages show for a certificate chosen
            QVERIFY2(user::showTab(w, page), qPrintable(page));
            auto* nav = user::find<TR27_DBNav>(w);
            QVERIFY2(nav, qPrintable(page));
            for (TR27NavBtn button : {navbADD, navbEDIT, navbDELETE})
                QVERIFY(!nav->Buttons().contains(button));
        }
        ChooseCertificates(w);
        // The Aktualizacja column of the kind's table is read before and after "Podstaw dane", and
        // it must stay the same. Printing must still ask for the kind's report number.
        const QString changes = "SELECT Aktualizacja FROM " + QString::fromLatin1(w->Kind().table) + " ORDER BY 1";
        const QString before = ColumnOf(demo, changes);
        Press(w, QStringLiteral("Podstaw dane"));
        QCOMPARE(ColumnOf(demo, changes), before);
        Press(w, QStringLiteral("Drukuj"));
        QCOMPARE(requests.numbers, QList<int>{report});
    }

    void printAsksForTheCertificatesReport_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("person");
        QTest::addColumn<QList<int>>("requested");
        // Each kind expects one request for its own report number. A person without a certificate
        // expects no request at all.
        QTest::newRow("Z-3") << "Z3" << 2 << QList<int>{517};
        QTest::newRow("Rp-7") << "Rp7" << 11 << QList<int>{518};
        QTest::newRow("ERP-7") << "ERP7" << 7 << QList<int>{559};
        QTest::newRow("no certificate") << "Z3" << 20 << QList<int>{};
    }
    void printAsksForTheCertificatesReport()
    {
        QFETCH(QString, kind);
        QFETCH(int, person);
        QFETCH(QList<int>, requested);
        SummariesRequests requests;
        DialogScript dialogs;
        TZusCertificateForm* w = open(kind);
        ChoosePerson(w, person);
        ChooseCertificates(w);
        Press(w, QStringLiteral("Drukuj"));
        QCOMPARE(requests.numbers, requested);
        // Without a certificate the window says which choice is missing and puts the focus on it.
        QCOMPARE(dialogs.requests().size(), requested.isEmpty() ? 1 : 0);
        if (requested.isEmpty()) {
            QVERIFY2(dialogs.requests().first().text.startsWith(QStringLiteral("\r\nBrak wyboru: Zaświadczenie.")),
                     qPrintable(dialogs.requests().first().text));
            QCOMPARE(w->focusWidget(), user::find<widgets::DataGrid>(w)); // the certificates shown
        }
        const std::optional<ZusCertificateRef> current = w->CurrentCertificate();
        // A current certificate exists only when printing was asked for. When it exists, its
        // person text equals the header's first bound label.
        QCOMPARE(current.has_value(), !requested.isEmpty());
        if (current)
            QCOMPARE(current->osoba, user::find<widgets::BoundLabel>(w, 1)->text()); // the header's name
    }

    void printWhileEditingDoesNothing()
    {
        SummariesRequests requests;
        TZusCertificateForm* w = open("Z3");
        ChoosePerson(w, 2);
        ChooseCertificates(w);
        // While a certificate is being edited, "Drukuj" asks for no report and the window gives no
        // current certificate.
        ClickNav(w, navbEDIT);
        Press(w, QStringLiteral("Drukuj"));
        QVERIFY(requests.numbers.isEmpty());
        QVERIFY(!w->CurrentCertificate());
    }

    // The summaries window reads the certificate through the form variable: a
    // closed window answers nothing.
    void closedWindowIsNotRead()
    {
        TZusCertificateForm* w = open("Rp7");
        ChoosePerson(w, 11);
        ChooseCertificates(w);
        // The open form is found through FindForm, and its current certificate carries the demo
        // date.
        QVERIFY(FindForm<TfZusRp7>() && FindForm<TfZusRp7>()->CurrentCertificate());
        QCOMPARE(FindForm<TfZusRp7>()->CurrentCertificate()->date, QDate(2024, 1, 15));
        ClickNav(w, navbEXIT);
        // QTRY_VERIFY keeps processing events until the form is gone, so the close need not finish
        // inside ClickNav.
        QTRY_VERIFY(!FindForm<TfZusRp7>());
    }
};

QTEST_MAIN(TestZusFrame)
#include "tst_zus_frame.moc"
