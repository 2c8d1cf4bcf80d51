// The PIT-11 window on the demo database, driven as the user drives it: the
// year, the marks and the marked-only filter, adding persons through the picker,
// deleting, the server computation, read-only access and the amounts' edit tab.

#include "declarations/tests/pit_window_test.h"
#include "platform/embedded/embedded_server.h"

#include <QtWidgets/QMdiSubWindow>
#include <QtWidgets/QMenu>
#include <sqlite3.h>

namespace {

int RowsOfYear(const DemoWindowFixture& demo, int year, const char* type = "11")
{
    return demo.value(QStringLiteral("SELECT COUNT(*) FROM kdtPity WHERE JK=1 AND Rok=%1 AND Typ='%2'").arg(year).arg(QLatin1String(type)))
        .toInt();
}

QString Marked(TDeclarationForm* w)
{
    return w->qPitw->field(QStringLiteral("tak")).asString().trimmed();
}

} // namespace

class TstPit11Window : public QObject {
    Q_OBJECT
    PitWindowTest t;

private Q_SLOTS:
    void initTestCase() { t.initTestCase(); }
    void init() { t.init(); }
    void cleanup() { t.cleanup(); }

    void opensOnThePreviousYear()
    {
        TfPit11* w = OpenPitWindow<TfPit11>(0);
        QCOMPARE(w->windowTitle(), QStringLiteral("PIT - 11"));
        QCOMPARE(w->Year, QDate::currentDate().year() - 1);
        QCOMPARE(w->wRok->text(), QString::number(w->Year));
        QCOMPARE(PickerCaller, QStringLiteral("fPit11"));
        // the demo database holds last year's returns
        QVERIFY(w->qPitw->recordCount() > 5);
        QCOMPARE(w->qPitw->recordCount(), RowsOfYear(t.demo, w->Year));
        SaveSnapshot(w, QStringLiteral("pit11_window_last_year"));
        TypeYear(w, QStringLiteral("2023"));
        QCOMPARE(w->qPitw->recordCount(), RowsOfYear(t.demo, 2023));
        QVERIFY(RowsOfYear(t.demo, 2023) > 5);
        QCOMPARE(w->panWersja->text(), QStringLiteral("wersja XML  ->  27"));
        SaveSnapshot(w, QStringLiteral("pit11_window"));
        ChooseTab(w, w->Ts1);
        SaveSnapshot(w, QStringLiteral("pit11_print_tab"));
        ChooseTab(w, w->Ts2);
        QVERIFY(w->qAlg->recordCount() > 0);
        SaveSnapshot(w, QStringLiteral("pit11_rules_tab"));
    }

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
        QCOMPARE(w->Year, 2023);
        QCOMPARE(w->wRok->text(), QStringLiteral("2023"));
        QCOMPARE(w->qPitw->recordCount(), RowsOfYear(t.demo, 2023));
    }

    void doubleClickTogglesTheMarkAndKeepsTheRow()
    {
        TfPit11* w = OpenPitWindow<TfPit11>();
        w->qPitw->setRecNo(3);
        const int id = w->qPitw->field(QStringLiteral("ID")).asInteger();
        QCOMPARE(Marked(w), QStringLiteral("tak"));
        DoubleClickCurrentRow(w);
        QCOMPARE(w->qPitw->field(QStringLiteral("ID")).asInteger(), id);
        QCOMPARE(Marked(w), QString());
        DoubleClickCurrentRow(w);
        QCOMPARE(Marked(w), QStringLiteral("tak"));
        QCOMPARE(w->qPitw->field(QStringLiteral("ID")).asInteger(), id);
    }

    void markedOnlyFilterHidesUnmarkedPersons()
    {
        TfPit11* w = OpenPitWindow<TfPit11>();
        const int all = w->qPitw->recordCount();
        w->unmarkEveryPerson->trigger();
        w->qPitw->setRecNo(2);
        DoubleClickCurrentRow(w);
        w->qPitw->setRecNo(4);
        DoubleClickCurrentRow(w);
        const int second = w->qPitw->field(QStringLiteral("ID")).asInteger();
        w->showMarkedOnly->trigger();
        QCOMPARE(w->qPitw->recordCount(), 2);
        QCOMPARE(w->qPitw->field(QStringLiteral("ID")).asInteger(), second);
        // unmarking a person in the filtered list hides it; the list returns to its first row
        DoubleClickCurrentRow(w);
        QCOMPARE(w->qPitw->recordCount(), 1);
        QCOMPARE(w->qPitw->recNo(), 1);
        w->showEveryPerson->trigger();
        QCOMPARE(w->qPitw->recordCount(), all);
    }

    void addingAPersonWithoutARowCreatesAndComputesOnlyThem()
    {
        TfPit11* w = OpenPitWindow<TfPit11>(2024);
        QCOMPARE(w->qPitw->recordCount(), 0);
        Pick(w, 2);
        QCOMPARE(RowsOfYear(t.demo, 2024), 1);
        QCOMPARE(t.computations(), QStringList{QStringLiteral("pl_Pit11_nalP 0 ") + t.uidOf(2)});
        QCOMPARE(w->qPitw->recordCount(), 1);
        QCOMPARE(Marked(w), QStringLiteral("tak"));
        QVERIFY(w->qPitw->field(QStringLiteral("P1")).asCurrency() > Currency()); // from the person's 2024 pay
    }

    void addingAPersonWithAPit11RowOnlyMovesToThem()
    {
        TfPit11* w = OpenPitWindow<TfPit11>();
        w->unmarkEveryPerson->trigger();
        w->showMarkedOnly->trigger();
        Pick(w, 3);
        QCOMPARE(RowsOfYear(t.demo, 2023), w->qPitw->recordCount());
        QVERIFY(!w->qPitw->filtered());
        QCOMPARE(w->qPitw->field(QStringLiteral("NrEto")).asInteger(), 3);
        QVERIFY(t.computations().isEmpty());
    }

    void addingAPersonWithAPit40RowAsksFirst_data()
    {
        QTest::addColumn<int>("answer");
        QTest::newRow("Tak") << 6;
        QTest::newRow("Nie") << 7;
    }
    void addingAPersonWithAPit40RowAsksFirst()
    {
        QFETCH(int, answer);
        TfPit40* other = OpenPitWindow<TfPit40>();
        const int pit40Persons = other->qPitw->recordCount();
        TfPit11* w = OpenPitWindow<TfPit11>();
        DialogScript script({answer});
        Pick(w, 5);
        QCOMPARE(script.requests().size(), 1);
        QVERIFY(script.requests().first().text.endsWith(QStringLiteral(" ma Pit-40 \r\nCzy zmienić na Pit-11 ?")));
        const QString type = t.demo.value(QStringLiteral("SELECT Typ FROM kdtPity WHERE JK=1 AND Rok=2023 AND UID_tblPracownicy='%1'")
                                              .arg(t.uidOf(5)));
        if (answer == 7) {
            QCOMPARE(type, QStringLiteral("40"));
            QVERIFY(t.computations().isEmpty());
            QCOMPARE(other->qPitw->recordCount(), pit40Persons);
            return;
        }
        QCOMPARE(type, QStringLiteral("11"));
        QCOMPARE(t.computations(), QStringList{QStringLiteral("pl_Pit11_nalP 0 ") + t.uidOf(5)});
        QCOMPARE(w->qPitw->field(QStringLiteral("NrEto")).asInteger(), 5);
        QCOMPARE(Marked(w), QStringLiteral("tak"));
        QCOMPARE(other->qPitw->recordCount(), pit40Persons - 1);
    }

    void deletingReturnsToTheNeighbour_data()
    {
        QTest::addColumn<bool>("last");
        QTest::newRow("a middle row: the next one") << false;
        QTest::newRow("the last row: the one before") << true;
    }
    void deletingReturnsToTheNeighbour()
    {
        QFETCH(bool, last);
        TfPit11* w = OpenPitWindow<TfPit11>();
        const int count = w->qPitw->recordCount();
        w->qPitw->setRecNo(last ? count : 2);
        const int id = w->qPitw->field(QStringLiteral("ID")).asInteger();
        w->qPitw->setRecNo(last ? count - 1 : 3);
        const int neighbour = w->qPitw->field(QStringLiteral("ID")).asInteger();
        w->qPitw->setRecNo(last ? count : 2);
        DialogScript script({6});
        ClickNav(w->Nav0, navbDELETE);
        QVERIFY(script.requests().first().text.startsWith(QStringLiteral("Czy usunąć osobę:  ")));
        QCOMPARE(w->qPitw->recordCount(), count - 1);
        QCOMPARE(w->qPitw->field(QStringLiteral("ID")).asInteger(), neighbour);
        QCOMPARE(t.demo.value(QStringLiteral("SELECT COUNT(*) FROM kdtPity WHERE ID=%1").arg(id)), QStringLiteral("0"));
    }

    void computingFrom2019_data()
    {
        QTest::addColumn<bool>("addingMissing");
        QTest::newRow("Nalicz : the marked persons") << false;
        QTest::newRow("Nalicz i dopisz: adds, then every PIT-11 person") << true;
    }
    void computingFrom2019()
    {
        QFETCH(bool, addingMissing);
        TfPit11* w = OpenPitWindow<TfPit11>();
        w->unmarkEveryPerson->trigger();
        w->qPitw->setRecNo(2);
        DoubleClickCurrentRow(w);
        const QString marked = w->qPitw->field(QStringLiteral("UID")).asString();
        DialogScript script;
        QTest::mouseClick(addingMissing ? w->btnNalD : w->btnNal, Qt::LeftButton);
        const QStringList calls = t.computations();
        if (!addingMissing) {
            QCOMPARE(calls, QStringList{QStringLiteral("pl_Pit11_nalP 0 ") + marked});
        } else {
            QCOMPARE(calls.first(), QStringLiteral("pl_Pit11_nalP 2 -"));
            QCOMPARE(calls.size(), 1 + RowsOfYear(t.demo, 2023));
            QVERIFY(calls.contains(QStringLiteral("pl_Pit11_nalP 0 ") + t.uidOf(1)));
        }
        QCOMPARE(w->PC->currentWidget(), w->Ts0);
        QCOMPARE(script.requests().size(), 1);
        QCOMPARE(script.requests()[0].text,
                 QStringLiteral("\r\nNaliczono PIT-11, osób: %1  !!!").arg(addingMissing ? RowsOfYear(t.demo, 2023) : 1));
    }

    void computingWithNobodyMarkedSaysSo()
    {
        TfPit11* w = OpenPitWindow<TfPit11>();
        w->unmarkEveryPerson->trigger();
        DialogScript script;
        QTest::mouseClick(w->btnNal, Qt::LeftButton);
        QCOMPARE(t.computations(), QStringList());
        QCOMPARE(script.requests().size(), 1);
        QCOMPARE(script.requests()[0].text, QStringLiteral("\r\nNikogo nie naliczono - brak osób do naliczenia  !!!"));
    }

    // The progress tab names each person while the computation runs, and the
    // window refuses to close until it ends.
    void theComputationShowsItsPersonAndHoldsTheWindowOpen()
    {
        TfPit11* w = OpenPitWindow<TfPit11>();
        w->unmarkEveryPerson->trigger();
        GoToPerson(w, 2);
        DoubleClickCurrentRow(w);
        const QString person = t.demo.value(QStringLiteral("SELECT Convert(varchar(10),NrEto)+' - '+Imie+' '+Nazwisko "
                                                           "FROM tblPracownicy WHERE JK=1 AND NrEto=2"));
        QString shownPerson;
        bool stayedOpen = false;
        // Runs when the computation lets pending events through (timers are not
        // held back like the user's input); until then it waits for the next turn.
        std::function<void()> duringTheComputation = [&] {
            if (w->PC->currentWidget() != w->Ts10) {
                QTimer::singleShot(0, w, duringTheComputation);
                return;
            }
            shownPerson = w->panOsoba->text();
            ChildFrame(w)->close();
            stayedOpen = FindForm<TfPit11>() && ChildFrame(w)->isVisible();
        };
        QTimer::singleShot(0, w, duringTheComputation);
        DialogScript script;
        QTest::mouseClick(w->btnNal, Qt::LeftButton);
        QCOMPARE(shownPerson, person);
        QVERIFY(stayedOpen);
        QCOMPARE(t.computations().size(), 1);
        QCOMPARE(w->PC->currentWidget(), w->Ts0);
        ChildFrame(w)->close();
        QTRY_VERIFY(!FindForm<TfPit11>());
    }

    void computingUpTo2018IsOneCall_data()
    {
        QTest::addColumn<bool>("addingMissing");
        QTest::newRow("Nalicz ") << false;
        QTest::newRow("Nalicz i dopisz") << true;
    }
    void computingUpTo2018IsOneCall()
    {
        QFETCH(bool, addingMissing);
        TfPit11* w = OpenPitWindow<TfPit11>(2018);
        DialogScript script;
        QTest::mouseClick(addingMissing ? w->btnNalD : w->btnNal, Qt::LeftButton);
        QCOMPARE(t.computations(), QStringList{QStringLiteral("pl_Pit11_nal %1 -").arg(addingMissing ? 0 : 1)});
        QCOMPARE(script.requests().size(), 1);
        QCOMPARE(script.requests()[0].text, QStringLiteral("\r\nNaliczono PIT-11  !!!"));
    }

    void addingAndComputingTheYearFromThePay()
    {
        TfPit11* w = OpenPitWindow<TfPit11>(2024);
        DialogScript script;
        QTest::mouseClick(w->btnNalD, Qt::LeftButton);
        QVERIFY(w->qPitw->recordCount() > 5);
        QVERIFY(w->qPitw->locate(QStringLiteral("NrEto"), 2));
        QVERIFY(w->qPitw->field(QStringLiteral("P1")).asCurrency() > Currency());
        QVERIFY(w->qPitw->field(QStringLiteral("Z1")).asCurrency() > Currency());
        SaveSnapshot(w, QStringLiteral("pit11_window_2024"));
    }

    void readOnlyAccessOffersNoWriting()
    {
        t.demo.mainWindow->Action(QStringLiteral("Pit11"))->Tag = 2;
        TfPit11* w = OpenPitWindow<TfPit11>();
        t.demo.mainWindow->Action(QStringLiteral("Pit11"))->Tag = 1;
        QVERIFY(w->qPitw->recordCount() > 0);
        for (TR27NavBtn button : {navbEDIT, navbADD, navbDELETE})
            QVERIFY(!w->Nav0->Buttons().contains(button) && w->Nav0->Frame()->Button(button)->isHidden());
        QVERIFY(!w->Nav2->Buttons().contains(navbEDIT) && w->Nav2->Frame()->Button(navbEDIT)->isHidden());
        for (QWidget* control : std::initializer_list<QWidget*>{w->btnNal, w->btnNalD, w->btnD, w->btnW, w->btnX, w->klEdWydr})
            QVERIFY2(!control->isEnabled(), qPrintable(control->objectName()));
        for (QAction* item : {w->recomputePerson, w->deleteFileRecord})
            QVERIFY2(!item->isEnabled(), qPrintable(item->objectName()));
        QVERIFY(w->showMarkedOnly->isEnabled());
    }

    // The server refuses the delete: the error is reported and the person stays,
    // current, in the list and in the database.
    void aRefusedDeleteKeepsThePerson()
    {
        TfPit11* w = OpenPitWindow<TfPit11>();
        const int count = w->qPitw->recordCount();
        w->qPitw->setRecNo(2);
        const int id = w->qPitw->field(QStringLiteral("ID")).asInteger();
        sqlite3_exec(data::sqlite::nativeHandle(t.demo.module->SERWER->backend()),
                     "CREATE TEMP TRIGGER refuse BEFORE DELETE ON kdtPity BEGIN SELECT RAISE(ABORT, 'zablokowane'); END",
                     nullptr, nullptr, nullptr);
        DialogScript script({6});
        ClickNav(w->Nav0, navbDELETE);
        QCOMPARE(t.demo.errors.size(), 1);
        t.demo.errors.clear();
        QCOMPARE(t.demo.value(QStringLiteral("SELECT COUNT(*) FROM kdtPity WHERE ID=%1").arg(id)), QStringLiteral("1"));
        QCOMPARE(t.demo.value(QStringLiteral("SELECT COUNT(*) FROM #Osoby11 WHERE ID=%1").arg(id)), QStringLiteral("1"));
        QCOMPARE(w->qPitw->recordCount(), count);
        QCOMPARE(w->qPitw->field(QStringLiteral("ID")).asInteger(), id);
    }

    void editTabFollowsTheYear_data()
    {
        QTest::addColumn<int>("year");
        QTest::addColumn<QString>("tab");
        QTest::addColumn<int>("rows");
        QTest::newRow("2018") << 2018 << QStringLiteral("Ts5") << 10;
        QTest::newRow("2020") << 2020 << QStringLiteral("Ts6") << 8;
        QTest::newRow("2021") << 2021 << QStringLiteral("Ts7") << 10;
    }
    void editTabFollowsTheYear()
    {
        QFETCH(int, year);
        QFETCH(QString, tab);
        QFETCH(int, rows);
        t.demo.run(QStringLiteral("INSERT INTO kdtPity (JK,Rok,Typ,UID_tblPracownicy,P1,K1) VALUES (1,%1,'11','%2',5000,250)")
                       .arg(year)
                       .arg(t.uidOf(1)));
        TfPit11* w = OpenPitWindow<TfPit11>(year);
        ClickNav(w->Nav0, navbEDIT);
        QCOMPARE(w->PC->currentWidget()->objectName(), tab);
        AmountTab* amounts = year < 2019 ? w->Ts5 : year < 2021 ? w->Ts6 : w->Ts7;
        QCOMPARE(int(amounts->plan().rows.size()), rows);
        QCOMPARE(amounts->panel(1)->text(), QStringLiteral("4 750,00"));
        // the grid of 2021 has no columns of rows 9 and 10
        const bool from2019 = year >= 2019;
        const widgets::GridColumns& columns = w->DBw->dataModel()->columns();
        for (std::size_t c = 0; c < columns.size(); ++c)
            if (columns[c].field == QLatin1String("P10"))
                QCOMPARE(w->DBw->isColumnHidden(int(c)), from2019);
        ChooseTab(w, w->Ts0);
        QCOMPARE(w->PC->currentWidget()->objectName(), tab); // the row is being edited
    }

    void amountsAreCutToTheGrosz_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");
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
        ClickNav(w->Nav0, navbEDIT);
        TypeAndLeave(w->Ts7->edit(QStringLiteral("dbtTS7_K5")), typed);
        QCOMPARE(Amount(w->qPit11_1, "K5"), stored);
        const int id = w->qPit11_1->field(QStringLiteral("ID")).asInteger();
        QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("Button4")), Qt::LeftButton);
        QCOMPARE(w->PC->currentWidget(), w->Ts0);
        QCOMPARE(t.number(QStringLiteral("SELECT K5 FROM kdtPity WHERE ID=%1").arg(id)), stored.toDouble());
        QCOMPARE(w->qPitw->field(QStringLiteral("ID")).asInteger(), id);
    }

    void aRowIncomeOfZeroShowsAnEmptyPanel()
    {
        TfPit11* w = OpenPitWindow<TfPit11>();
        GoToPerson(w, 1);
        ClickNav(w->Nav0, navbEDIT);
        TypeAndLeave(w->Ts7->edit(QStringLiteral("dbtTS7_P5")), QStringLiteral("800"));
        QCOMPARE(w->Ts7->panel(5)->text(), QStringLiteral("800,00"));
        TypeAndLeave(w->Ts7->edit(QStringLiteral("dbtTS7_K5")), QStringLiteral("800"));
        QCOMPARE(w->Ts7->panel(5)->text(), QString());
        SaveSnapshot(w, QStringLiteral("pit11_edit_tab"));
    }

    void aFailedSaveKeepsTheEditTab()
    {
        TfPit11* w = OpenPitWindow<TfPit11>();
        GoToPerson(w, 1);
        ClickNav(w->Nav0, navbEDIT);
        TypeAndLeave(w->Ts7->edit(QStringLiteral("dbtTS7_P5")), QStringLiteral("800"));
        t.demo.run(QStringLiteral("DELETE FROM kdtPity WHERE ID=%1").arg(w->qPit11_1->field(QStringLiteral("ID")).asInteger()));
        QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("Button4")), Qt::LeftButton);
        QCOMPARE(t.demo.errors.size(), 1);
        QCOMPARE(w->PC->currentWidget(), w->Ts7->widget());
        QCOMPARE(w->qPit11_1->state(), data::DataSet::State::Edit);
    }
};

QTEST_MAIN(TstPit11Window)
#include "tst_pit11_window.moc"
