// The downtime-list wizard on the demo database, opened from the payroll-lists
// window on its current list: the pay-date rule, the checks, the values sent to the
// server, the marks, the per-person chain with its failed steps collected, and the
// wizard that cannot be left or used while it computes.
#include "contracts/tests/listy_fixture.h"

#include "contracts/f_eLista.h"
#include "contracts/list_header_entry.h"
#include "core/f_dialog.h"
#include "core/tests/snapshot.h"
#include "platform/settings/settings.h"
#include "platform/widgets/radio_group.h"

#include <QtCore/QTimer>
#include <QtWidgets/QMdiSubWindow>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QTabWidget>

using namespace listy_test;

class TestELista : public QObject {
    Q_OBJECT

    ListyFixture f;

    int listCount() const { return f.demo.value(QStringLiteral("SELECT count(*) FROM kdtListy_wykaz")).toInt(); }
    QString baseList() const { return f.list(12, 3); }
    QString positionsOf(const QString& list) const
    {
        return f.demo.value(QStringLiteral("SELECT count(*) FROM kdtListy_pozycje WHERE UID_kdtListy_wykaz='%1'").arg(list));
    }
    QStringList callsOf(const QString& procedure) const
    {
        QStringList found;
        for (const QString& call : f.calls())
            if (call.startsWith(procedure + u' ') || call == procedure)
                found << call;
        return found;
    }

    // The wizard from the lists window's menu, on December's list of contracts as the base.
    TfeLista* openWizard()
    {
        TfListy* lists = f.openOn(baseList(), TfListy::PageLists);
        lists->PM->findChild<QAction*>(QStringLiteral("PM_e1"))->trigger();
        return feLista;
    }
    // A new list 5/1/2025 with both components chosen.
    static void fillIn(TfeLista* w)
    {
        TypeInto(w->panLista->wNumer, QStringLiteral("5"), w->panLista->wNazwa);
        TypeInto(w->panLista->wMM, QStringLiteral("1"), w->panLista->wNazwa);
        TypeInto(w->panLista->wRok, QStringLiteral("2025"), w->panLista->wNazwa);
        w->wSklP->setKeyValue(QStringLiteral("W001"));
        w->wSklD->setKeyValue(QStringLiteral("N002"));
    }

private Q_SLOTS:
    void initTestCase() { RegisterListy(); }
    void init()
    {
        f.start();
        for (const char* name : {"Proc", "SklM", "SklD", "Typ", "Jak", "Godz"})
            DeleteSetting(QStringLiteral("WinPrefs\\feLista"), QLatin1String(name));
    }
    void cleanup()
    {
        f.probeNothing();
        f.stop();
        QVERIFY(!feLista);
    }

    void payDateRule_data()
    {
        QTest::addColumn<int>("payDay");
        QTest::addColumn<bool>("nextMonth");
        QTest::addColumn<int>("month");
        QTest::addColumn<int>("year");
        QTest::addColumn<QDate>("expected");
        QTest::newRow("31 in April") << 31 << false << 4 << 2025 << QDate(2025, 4, 30);
        QTest::newRow("31 in May") << 31 << false << 5 << 2025 << QDate(2025, 5, 31);
        QTest::newRow("29 in February") << 29 << false << 2 << 2025 << QDate(2025, 2, 28);
        QTest::newRow("31 in a leap February") << 31 << false << 2 << 2024 << QDate(2024, 2, 29);
        QTest::newRow("0 is the first") << 0 << false << 5 << 2025 << QDate(2025, 5, 1);
        QTest::newRow("10 of the next month") << 10 << true << 5 << 2025 << QDate(2025, 6, 10);
        QTest::newRow("December pays in January") << 10 << true << 12 << 2025 << QDate(2026, 1, 10);
        QTest::newRow("month 13") << 10 << false << 13 << 2025 << QDate(1899, 12, 30);
        QTest::newRow("year 0") << 10 << false << 5 << 0 << QDate(1899, 12, 30);
    }
    void payDateRule()
    {
        QFETCH(int, payDay);
        QFETCH(bool, nextMonth);
        QFETCH(int, month);
        QFETCH(int, year);
        QFETCH(QDate, expected);
        QCOMPARE(DowntimePayDate(payDay, nextMonth, month, year), expected);
    }

    void takesTheCurrentListAsBase()
    {
        TfeLista* w = openWizard();
        QVERIFY(w);
        QCOMPARE(w->BaseListUID, baseList());
        QCOMPARE(w->xNumerB->text(), QStringLiteral("3"));
        QCOMPARE(w->xMiesiacB->text(), QStringLiteral("12"));
        QCOMPARE(w->xRokB->text(), QStringLiteral("2024"));
        QCOMPARE(QString::number(w->qOsoby->recordCount()), positionsOf(baseList()));
        QVERIFY(w->qSkl->locate(QStringLiteral("Skl"), QStringLiteral("W010")));
        QCOMPARE(w->qSkl->field(QStringLiteral("Tak")).asString(), QStringLiteral("V"));
        QCOMPARE(w->panLista->wNazwa->text(), QStringLiteral("Przestój ekonomiczny"));
        f.demo.run(QStringLiteral("UPDATE kdsParametry SET DzienWypl=31, MiesWypl=0 WHERE JK=1"));
        TypeInto(w->panLista->wMM, QStringLiteral("4"), w->panLista->wNazwa);
        TypeInto(w->panLista->wRok, QStringLiteral("2025"), w->panLista->wNazwa);
        QCOMPARE(w->panLista->wData->text(), QStringLiteral("30-04-2025"));
        QVERIFY2(f.demo.errors.isEmpty(), qPrintable(f.demo.errors.join(u';')));
        w->PC->setCurrentIndex(TfeLista::PageList);
        SaveSnapshot(ChildFrame(w), QStringLiteral("feLista_list"));
        w->PC->setCurrentIndex(TfeLista::PagePersons);
        SaveSnapshot(ChildFrame(w), QStringLiteral("feLista_persons"));
        w->PC->setCurrentIndex(TfeLista::PageComponents);
        SaveSnapshot(ChildFrame(w), QStringLiteral("feLista_components"));
    }

    void sameBaseListIsLoadedOnce()
    {
        TfeLista* w = openWizard();
        f.clearCalls();
        TypeInto(w->xNumerB, QStringLiteral("3"), w->xMiesiacB);
        TypeInto(w->xMiesiacB, QStringLiteral("12"), w->xRokB);
        QVERIFY(callsOf(QStringLiteral("pl_NowaListaE1")).isEmpty());
        TypeInto(w->xMiesiacB, QStringLiteral("11"), w->xRokB);
        QCOMPARE(callsOf(QStringLiteral("pl_NowaListaE1")).size(), 1);
        QCOMPARE(w->BaseListUID, f.list(11, 3));
        TypeInto(w->xMiesiacB, QStringLiteral("11"), w->xRokB);
        QCOMPARE(callsOf(QStringLiteral("pl_NowaListaE1")).size(), 1);
    }

    void checksStopTheCreation_data()
    {
        QTest::addColumn<QString>("edit");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("focus");
        QTest::addColumn<QString>("message");
        QTest::newRow("number 0") << "wNumer" << "0" << "wNumer" << "";
        QTest::newRow("month 13") << "wMM" << "13" << "wMM" << "";
        QTest::newRow("year 999") << "wRok" << "999" << "wRok" << "";
        QTest::newRow("wage 999") << "wMin" << "999" << "wMin" << "";
        QTest::newRow("percentage 0") << "wProc" << "0" << "wProc" << "";
        QTest::newRow("percentage x") << "wProc" << "x" << "wProc" << "";
        QTest::newRow("hours 0") << "xGodz" << "0" << "xGodz" << "";
        QTest::newRow("hours 745") << "xGodz" << "745" << "xGodz" << "";
        QTest::newRow("no employer component") << "wSklP" << "" << "wSklP" << "";
        QTest::newRow("no co-financed component") << "wSklD" << "" << "wSklD" << "";
        QTest::newRow("existing list") << "" << "" << "wNumer" << "\r\nTaka list już jest !!!";
    }
    void checksStopTheCreation()
    {
        QFETCH(QString, edit);
        QFETCH(QString, text);
        QFETCH(QString, focus);
        QFETCH(QString, message);
        TfeLista* w = openWizard();
        fillIn(w);
        if (edit.isEmpty()) { // December's pay list
            TypeInto(w->panLista->wNumer, QStringLiteral("1"), w->panLista->wNazwa);
            TypeInto(w->panLista->wMM, QStringLiteral("12"), w->panLista->wNazwa);
            TypeInto(w->panLista->wRok, QStringLiteral("2024"), w->panLista->wNazwa);
        } else if (edit == QLatin1String("wSklP") || edit == QLatin1String("wSklD")) {
            (edit == QLatin1String("wSklP") ? w->wSklP : w->wSklD)->setCurrentIndex(-1);
        } else {
            TypeInto(w->findChild<QLineEdit*>(edit), text, w->panLista->wNazwa);
        }
        const int before = listCount();
        DialogScript script;
        QTest::mouseClick(w->kTak, Qt::LeftButton);
        QCOMPARE(QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString(), focus);
        QCOMPARE(listCount(), before);
        QCOMPARE(script.requests().size(), message.isEmpty() ? 0 : 1);
        if (!message.isEmpty())
            QCOMPARE(script.requests()[0].text, message);
        QVERIFY(feLista);
    }

    // The values go to the server bound: the reduction as 100 less the percentage;
    // a reduced working time is computed without statutory costs and relief.
    void valuesSentToTheServer_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("percentage");
        QTest::addColumn<bool>("lowerHealth");
        QTest::addColumn<QString>("sent");
        QTest::addColumn<QString>("costsAndRelief");
        QTest::newRow("downtime 50") << 0 << "50" << true << "0,0,W001,N002,2600,50,168" << "1";
        QTest::newRow("downtime 30") << 0 << "30" << true << "0,0,W001,N002,2600,70,168" << "1";
        QTest::newRow("co-financed") << 1 << "50" << true << "1,0,W001,N002,2600,50,168" << "0";
        QTest::newRow("health not lowered") << 0 << "50" << false << "0,0,W001,N002,2600,50,168" << "1";
    }
    void valuesSentToTheServer()
    {
        QFETCH(int, type);
        QFETCH(QString, percentage);
        QFETCH(bool, lowerHealth);
        QFETCH(QString, sent);
        QFETCH(QString, costsAndRelief);
        f.demo.run(QStringLiteral("UPDATE kdsParametry SET ZmZdr=%1 WHERE JK=1").arg(lowerHealth ? 1 : 0));
        TfeLista* w = openWizard();
        fillIn(w);
        if (type == 1)
            QTest::mouseClick(w->xTyp->item(1), Qt::LeftButton);
        QCOMPARE(w->panLista->wNazwa->text(), type == 1 ? QStringLiteral("Dofinansowanie") : QStringLiteral("Przestój ekonomiczny"));
        TypeInto(w->wProc, percentage, w->panLista->wNazwa);
        const QString newList = w->NewListUID;
        f.clearCalls();
        QTest::mouseClick(w->kTak, Qt::LeftButton);
        QVERIFY2(f.demo.errors.isEmpty(), qPrintable(f.demo.errors.join(u';')));
        QTRY_VERIFY(!feLista);
        QCOMPARE(callsOf(QStringLiteral("pl_NowaListaE2")), QStringList{QStringLiteral("pl_NowaListaE2 ") + baseList() + u',' + sent});
        const QString positions = positionsOf(newList);
        QCOMPARE(positions, positionsOf(baseList()));
        const QStringList costs = callsOf(QStringLiteral("pl_Koszty"));
        const QStringList tax = callsOf(QStringLiteral("pl_Podatek"));
        QCOMPARE(QString::number(costs.size()), positions);
        QVERIFY(costs.first().startsWith(QStringLiteral("pl_Koszty ") + costsAndRelief + u','));
        QVERIFY(tax.first().startsWith(QStringLiteral("pl_Podatek %1,1,%2,").arg(costsAndRelief).arg(lowerHealth ? 1 : 0)));
        QCOMPARE(callsOf(QStringLiteral("pl_Przelewy")).first(), QStringLiteral("pl_Przelewy 0"));
        QCOMPARE(f.demo.value(QStringLiteral("SELECT Nazwa FROM kdtListy_wykaz WHERE UID='%1'").arg(newList)),
                 type == 1 ? QStringLiteral("Dofinansowanie") : QStringLiteral("Przestój ekonomiczny"));
        QVERIFY(f.demo.value(QStringLiteral("SELECT count(*) FROM kdtListy_kwoty k JOIN kdtListy_pozycje p ON p.UID = "
                                            "k.UID_kdtListy_pozycje WHERE p.UID_kdtListy_wykaz='%1' AND k.SkladnikPlac='N002' "
                                            "AND k.Kwota > 0").arg(newList)).toInt() > 0);
        f.demo.mainWindow->mdiArea()->setActiveSubWindow(ChildFrame(fListy));
        QCoreApplication::processEvents();
        QVERIFY(fListy->qWykaz->locate(QStringLiteral("UID"), newList)); // the lists were read again
    }

    // An unmarked person stays off the new list.
    void unmarkedPersonStaysOff()
    {
        TfeLista* w = openWizard();
        fillIn(w);
        w->PC->setCurrentIndex(TfeLista::PagePersons);
        w->qOsoby->first();
        const QString person = w->qOsoby->field(QStringLiteral("UID")).asString();
        w->DBo->setFocus();
        QTest::keyClick(w->DBo, Qt::Key_Return);
        QCOMPARE(w->qOsoby->field(QStringLiteral("UID")).asString(), person);
        QCOMPARE(w->qOsoby->field(QStringLiteral("Tak")).asString().trimmed(), QString());
        QTest::keyClick(w->DBo, Qt::Key_Escape);
        QCOMPARE(w->PC->currentIndex(), int(TfeLista::PageList));
        const QString newList = w->NewListUID;
        QTest::mouseClick(w->kTak, Qt::LeftButton);
        QTRY_VERIFY(!feLista);
        QCOMPARE(positionsOf(newList).toInt(), positionsOf(baseList()).toInt() - 1);
        QCOMPARE(f.demo.value(QStringLiteral("SELECT count(*) FROM kdtListy_pozycje WHERE UID_kdtListy_wykaz='%1' AND "
                                             "UID_tblPracownicy='%2'").arg(newList, person)),
                 QStringLiteral("0"));
    }

    // A failing step is noted with its person and the others are computed; the
    // wizard names them all and stays open.
    void failedStepsAreCollected()
    {
        TfeLista* w = openWizard();
        fillIn(w);
        f.fail(QStringLiteral("pl_PPK"));
        f.clearCalls();
        DialogScript script;
        QTest::mouseClick(w->kTak, Qt::LeftButton);
        QVERIFY2(f.demo.errors.isEmpty(), qPrintable(f.demo.errors.join(u';')));
        const int positions = positionsOf(w->NewListUID).toInt();
        QVERIFY(positions > 1);
        QCOMPARE(w->FailedSteps.size(), positions);
        for (const QString& failure : w->FailedSteps)
            QVERIFY2(failure.endsWith(QStringLiteral(": Błąd liczenia PPK")), qPrintable(failure));
        QCOMPARE(callsOf(QStringLiteral("pl_Podatek")).size(), positions);
        QCOMPARE(callsOf(QStringLiteral("pl_Przelewy")).size(), positions);
        QCOMPARE(script.requests().size(), 1);
        QVERIFY(script.requests()[0].text.contains(w->FailedSteps.last()));
        QVERIFY(feLista);
        QVERIFY(w->kNie->isVisible() && w->kNie->isEnabled());
        QTest::mouseClick(w->kNie, Qt::LeftButton);
        QTRY_VERIFY(!feLista);
        QVERIFY(listCount() > 0);
    }

    // The header, the positions and every person's chain are one transaction: a
    // process stopped at any point of the creation, while the positions are built
    // or within any person's chain, leaves no list, and never one half computed.
    // Until the last person is computed another connection sees no list.
    void stoppedWizardLeavesNoList()
    {
        TfeLista* w = openWizard();
        fillIn(w);
        const QString newList = w->NewListUID;
        const QString state = QStringLiteral("SELECT (SELECT count(*) FROM kdtListy_wykaz WHERE UID = '%1'), "
                                             "(SELECT count(*) FROM kdtListy_pozycje WHERE UID_kdtListy_wykaz = '%1')")
                                  .arg(newList);
        for (const char* procedure : {"pl_NowaListaE2", "pl_Podstawy", "pl_Przelewy"})
            f.probe(QString::fromLatin1(procedure), state);
        QTest::mouseClick(w->kTak, Qt::LeftButton);
        QVERIFY2(f.demo.errors.isEmpty(), qPrintable(f.demo.errors.join(u';')));
        QTRY_VERIFY(!feLista);
        const QStringList seen = CommittedState().seen;
        f.probeNothing();
        const int positions = positionsOf(newList).toInt();
        QVERIFY(positions > 1);
        QCOMPARE(seen.size(), 1 + 2 * positions);
        for (const QString& probe : seen)
            QCOMPARE(probe.section(u'=', 1), QStringLiteral("0/0"));
        QCOMPARE(f.committed(state), QStringLiteral("1/%1").arg(positions));
    }

    // The server cannot build the positions: the empty list is deleted and the
    // wizard can try again.
    void failedBuildDeletesTheEmptyList()
    {
        TfeLista* w = openWizard();
        fillIn(w);
        f.fail(QStringLiteral("pl_NowaListaE2"));
        const int before = listCount();
        QTest::mouseClick(w->kTak, Qt::LeftButton);
        QCOMPARE(f.demo.errors.size(), 1);
        QCOMPARE(listCount(), before);
        QVERIFY(w->kTak->isVisible());
        f.failNothing();
        f.demo.errors.clear();
        QTest::mouseClick(w->kTak, Qt::LeftButton);
        QVERIFY2(f.demo.errors.isEmpty(), qPrintable(f.demo.errors.join(u';')));
        QTRY_VERIFY(!feLista);
        QCOMPARE(listCount(), before + 1);
    }

    // While the list is computed, "&Rezygnuje", the window's close and another
    // "&Utwórz" are ignored; the wizard ends as usual.
    void noLeavingWhileComputing()
    {
        TfeLista* w = openWizard();
        fillIn(w);
        bool computing = false;
        bool stillThere = false;
        QTimer::singleShot(0, w, [&] {
            computing = w->Computing();
            w->kNie->click();
            ChildFrame(w)->close();
            w->kTak->click();
            stillThere = ChildFrame(w)->isVisible();
        });
        const int before = listCount();
        QTest::mouseClick(w->kTak, Qt::LeftButton);
        QVERIFY(computing);
        QVERIFY(stillThere);
        QVERIFY2(f.demo.errors.isEmpty(), qPrintable(f.demo.errors.join(u';')));
        QTRY_VERIFY(!feLista);
        QCOMPARE(listCount(), before + 1);
    }
};

QTEST_MAIN(TestELista)
#include "tst_elista.moc"
