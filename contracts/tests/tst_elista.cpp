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
#include "platform/widgets/tests/popup_events.h"

#include <QtCore/QTimer>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMdiSubWindow>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QTabWidget>

using namespace listy_test;

// Each slot runs on the fixture f, which init starts and cleanup stops for every slot. The helpers
// find the wizard's controls by the captions the user sees, so a renamed label breaks the lookup,
// not the test logic.
class TestELista : public QObject {
    Q_OBJECT

    ListyFixture f;

    // Counts every list in kdtListy_wykaz. Tests compare it before and after "Utwórz" to tell
    // whether a list was added.
    int listCount() const { return f.demo.value(QStringLiteral("SELECT count(*) FROM kdtListy_wykaz")).toInt(); }
    // The first argument is the month and the second the number: the base fields show number 3,
    // month 12, year 2024, and typing month 11 gives f.list(11, 3).
    QString baseList() const { return f.list(12, 3); }
    QString positionsOf(const QString& list) const
    {
        // Returns the count as text, so it compares directly with QString::number of a row count
        // or another positionsOf. Callers needing arithmetic call toInt.
        return f.demo.value(QStringLiteral("SELECT count(*) FROM kdtListy_pozycje WHERE UID_kdtListy_wykaz='%1'").arg(list));
    }
    QStringList callsOf(const QString& procedure) const
    {
        QStringList found;
        // A call matches when it is the bare name or the name followed by a space and its
        // arguments. "pl_NowaListaE2 uid,0,..." matches "pl_NowaListaE2" but not "pl_NowaListaE1",
        // nor a longer name that only begins with the one asked for.
        for (const QString& call : f.calls())
            if (call.startsWith(procedure + u' ') || call == procedure)
                found << call;
        return found;
    }

    // The wizard from the lists window's menu, on December's list of contracts as the base.
    TfeLista* openWizard()
    {
        // Opens the lists window on its lists page with the base list as the current row.
        TfListy* lists = f.openOn(baseList(), TfListy::PageLists);
        popup_test::pressMenuKey(shownGrid(lists)); // the keyboard keeps the current list
        // The menu caption holds two spaces before "ekonomiczny" and must match exactly. If the
        // item is not found the helper returns null, and callers that check it fail on QVERIFY(w).
        if (!popup_test::choose(QStringLiteral("Przestój  ekonomiczny / obniżenie czasu pracy")))
            return nullptr;
        return FindForm<TfeLista>();
    }
    // The wizard's controls as the user finds them, by the captions beside them
    // (on the list page): the new list's header, the base list, the amounts.
    static QLineEdit* headerField(TfeLista* w, const QString& caption)
    {
        // Searching inside the "Nowa lista płac" box keeps "Numer" from finding the base list's
        // field of the same caption.
        return user::labelled<QLineEdit>(user::titled(w, QStringLiteral("Nowa lista płac")), caption);
    }
    static QLineEdit* baseField(TfeLista* w, const QString& caption)
    {
        // The base list's fields are found beside the label with this trimmed text, searched
        // within that label's parent. Without such a label it warns and returns null.
        for (QLabel* label : w->findChildren<QLabel*>())
            if (label->text().trimmed() == QStringLiteral("Bazowa lista płac ->"))
                return user::labelled<QLineEdit>(label->parentWidget(), caption);
        qWarning("no base list box");
        return nullptr;
    }
    static widgets::LookupCombo* component(TfeLista* w, const QString& caption)
    {
        return user::labelled<widgets::LookupCombo>(w, caption);
    }
    static QLineEdit* nameField(TfeLista* w) { return headerField(w, QStringLiteral("Nazwa")); }
    // A control of the list page by "header/", "base/" or "amounts/" and its caption.
    static QWidget* control(TfeLista* w, const QString& path)
    {
        // Splits on the first slash only. "amounts/Procent obnizenia wynagrodzenia / czasu pracy"
        // gives where "amounts" and caption "Procent obnizenia wynagrodzenia / czasu pracy",
        // because section(1, -1) keeps the later slash.
        const QString where = path.section(u'/', 0, 0);
        const QString caption = path.section(u'/', 1, -1);
        if (where == QLatin1String("header"))
            return headerField(w, caption);
        if (where == QLatin1String("base"))
            return baseField(w, caption);
        if (where == QLatin1String("component"))
            return component(w, caption);
        // "amounts" and any other prefix end here, searching the whole wizard by caption alone.
        return user::labelled(w, caption);
    }
    static QTableView* marksOf(TfeLista* w, const QString& page)
    {
        // Switches to the named tab first and gives null if that tab cannot be shown.
        return user::showTab(w, page) ? user::find<QTableView>(w) : nullptr;
    }

    // A new list 5/1/2025 with both components chosen.
    static void fillIn(TfeLista* w)
    {
        // Builds header 5/1/2025, which the creation checks accept. The "existing list" row of
        // checksStopTheCreation instead types 1/12/2024, which collides with an existing list.
        TypeInto(headerField(w, QStringLiteral("Numer")), QStringLiteral("5"), nameField(w));
        TypeInto(headerField(w, QStringLiteral("Miesiąc księgowy")), QStringLiteral("1"), nameField(w));
        TypeInto(headerField(w, QStringLiteral("Rok księgowy")), QStringLiteral("2025"), nameField(w));
        // These keys reappear as the third and fourth values sent to pl_NowaListaE2, e.g.
        // "0,0,W001,N002,2600,50,168".
        component(w, EmployerComponent)->setKeyValue(QStringLiteral("W001"));
        component(w, CoFinancedComponent)->setKeyValue(QStringLiteral("N002"));
    }
    // Shared by fillIn, component and the check rows, so a caption is written once.
    static inline const QString EmployerComponent = QStringLiteral("Składnik finansowany przez pracodawcę");
    static inline const QString CoFinancedComponent = QStringLiteral("Składnik dofinansowania");
    static inline const QString PersonsPage = QStringLiteral("Wybór osób z listy bazowej");

private Q_SLOTS:
    void initTestCase() { RegisterListy(); }
    void init()
    {
        f.start();
        // Removes these stored values under WinPrefs\feLista, so each slot opens the wizard
        // without values kept from an earlier slot.
        for (const char* name : {"Proc", "SklM", "SklD", "Typ", "Jak", "Godz"})
            DeleteSetting(QStringLiteral("WinPrefs\\feLista"), QLatin1String(name));
    }
    void cleanup()
    {
        // Clears probes in case a slot stopped before clearing its own. After stop, no wizard may
        // remain, including in slots that end with it still open.
        f.probeNothing();
        f.stop();
        QVERIFY(!FindForm<TfeLista>());
    }

    void payDateRule_data()
    {
        QTest::addColumn<int>("payDay");
        QTest::addColumn<bool>("nextMonth");
        QTest::addColumn<int>("month");
        QTest::addColumn<int>("year");
        QTest::addColumn<QDate>("expected");
        // Pay day 31 is clamped to the month's last day: 30 in April, 31 in May, 28 in February
        // 2025 and 29 in February 2024.
        QTest::newRow("31 in April") << 31 << false << 4 << 2025 << QDate(2025, 4, 30);
        QTest::newRow("31 in May") << 31 << false << 5 << 2025 << QDate(2025, 5, 31);
        QTest::newRow("29 in February") << 29 << false << 2 << 2025 << QDate(2025, 2, 28);
        QTest::newRow("31 in a leap February") << 31 << false << 2 << 2024 << QDate(2024, 2, 29);
        // Pay day 0 gives the first of the month. With nextMonth the date moves a month on, and
        // from December it moves into January of the next year.
        QTest::newRow("0 is the first") << 0 << false << 5 << 2025 << QDate(2025, 5, 1);
        QTest::newRow("10 of the next month") << 10 << true << 5 << 2025 << QDate(2025, 6, 10);
        QTest::newRow("December pays in January") << 10 << true << 12 << 2025 << QDate(2026, 1, 10);
        // A month of 13 or a year of 0 does not give an invalid QDate. It gives 30-12-1899.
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
        QCOMPARE(baseField(w, QStringLiteral("Numer"))->text(), QStringLiteral("3"));
        QCOMPARE(baseField(w, QStringLiteral("Miesiąc"))->text(), QStringLiteral("12"));
        QCOMPARE(baseField(w, QStringLiteral("Rok"))->text(), QStringLiteral("2024"));
        QCOMPARE(nameField(w)->text(), QStringLiteral("Przestój ekonomiczny"));
        // Pay day 31 in the same month. With accounting month 4/2025 the shown pay date becomes
        // 30-04-2025, as in the "31 in April" rule row, written dd-MM-yyyy.
        f.demo.run(QStringLiteral("UPDATE kdsParametry SET DzienWypl=31, MiesWypl=0 WHERE JK=1"));
        TypeInto(headerField(w, QStringLiteral("Miesiąc księgowy")), QStringLiteral("4"), nameField(w));
        TypeInto(headerField(w, QStringLiteral("Rok księgowy")), QStringLiteral("2025"), nameField(w));
        QCOMPARE(headerField(w, QStringLiteral("Data wypłaty"))->text(), QStringLiteral("30-04-2025"));
        QVERIFY2(f.demo.errors.isEmpty(), qPrintable(f.demo.errors.join(u';')));
        SaveSnapshot(ChildFrame(w), QStringLiteral("feLista_list"));
        QTableView* persons = marksOf(w, PersonsPage);
        QVERIFY(persons);
        // The persons page lists every position of the base list.
        QCOMPARE(QString::number(persons->model()->rowCount()), positionsOf(baseList()));
        SaveSnapshot(ChildFrame(w), QStringLiteral("feLista_persons"));
        QTableView* components = marksOf(w, QStringLiteral("Wybór składników z listy bazowej"));
        QVERIFY(components);
        int pay = -1;
        // Stops at the first row whose component is W010, because the condition ends the loop once
        // pay is set.
        for (int row = 0; row < components->model()->rowCount() && pay < 0; ++row)
            if (user::cell(components, row, QStringLiteral("Składnik")).trimmed() == QLatin1String("W010"))
                pay = row;
        QVERIFY(pay >= 0);
        // W010 is marked "V" by default, so it is carried to the new list.
        QCOMPARE(user::cell(components, pay, QStringLiteral("Dopisać")).trimmed(), QStringLiteral("V"));
        SaveSnapshot(ChildFrame(w), QStringLiteral("feLista_components"));
    }

    void sameBaseListIsLoadedOnce()
    {
        TfeLista* w = openWizard();
        f.clearCalls();
        QLineEdit* number = baseField(w, QStringLiteral("Numer"));
        QLineEdit* month = baseField(w, QStringLiteral("Miesiąc"));
        QLineEdit* year = baseField(w, QStringLiteral("Rok"));
        // Retyping the values already loaded, number 3 and month 12, must not reload the base
        // list.
        TypeInto(number, QStringLiteral("3"), month);
        TypeInto(month, QStringLiteral("12"), year);
        QVERIFY(callsOf(QStringLiteral("pl_NowaListaE1")).isEmpty());
        // A different month loads the base list once through pl_NowaListaE1 and moves BaseListUID
        // to November's list number 3.
        TypeInto(month, QStringLiteral("11"), year);
        QCOMPARE(callsOf(QStringLiteral("pl_NowaListaE1")).size(), 1);
        QCOMPARE(w->BaseListUID, f.list(11, 3));
        // Typing the same month again is not a change, so the call count stays at 1.
        TypeInto(month, QStringLiteral("11"), year);
        QCOMPARE(callsOf(QStringLiteral("pl_NowaListaE1")).size(), 1);
    }

    void checksStopTheCreation_data()
    {
        QTest::addColumn<QString>("edit"); // where/caption
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("focus"); // where/caption, as the edit
        QTest::addColumn<QString>("message");
        const QString number = QStringLiteral("header/Numer");
        const QString month = QStringLiteral("header/Miesiąc księgowy");
        const QString year = QStringLiteral("header/Rok księgowy");
        const QString wage = QStringLiteral("amounts/Płaca minimalna");
        const QString percentage = QStringLiteral("amounts/Procent obnizenia wynagrodzenia / czasu pracy");
        const QString hours = QStringLiteral("amounts/Czas pracy pełnego miesiąca");
        const QString employerComponent = "component/" + EmployerComponent;
        const QString coFinancedComponent = "component/" + CoFinancedComponent;
        // Every row but the last is refused silently: no message, only focus on the faulty
        // control. The last row expects one message, beginning with "\r\n".
        QTest::newRow("number 0") << number << "0" << number << "";
        QTest::newRow("month 13") << month << "13" << month << "";
        QTest::newRow("year 999") << year << "999" << year << "";
        QTest::newRow("wage 999") << wage << "999" << wage << "";
        QTest::newRow("percentage 0") << percentage << "0" << percentage << "";
        QTest::newRow("percentage x") << percentage << "x" << percentage << "";
        QTest::newRow("hours 0") << hours << "0" << hours << "";
        QTest::newRow("hours 745") << hours << "745" << hours << "";
        QTest::newRow("no employer component") << employerComponent << "" << employerComponent << "";
        QTest::newRow("no co-financed component") << coFinancedComponent << "" << coFinancedComponent << "";
        QTest::newRow("existing list") << "" << "" << number << "\r\nTaka list już jest !!!";
    }
    void checksStopTheCreation()
    {
        QFETCH(QString, edit);
        QFETCH(QString, text);
        QFETCH(QString, focus);
        QFETCH(QString, message);
        TfeLista* w = openWizard();
        fillIn(w);
        // An empty edit means the "existing list" row: the header is set to list 1 of 12/2024,
        // which the base list's own header already takes.
        if (edit.isEmpty()) { // December's pay list
            TypeInto(headerField(w, QStringLiteral("Numer")), QStringLiteral("1"), nameField(w));
            TypeInto(headerField(w, QStringLiteral("Miesiąc księgowy")), QStringLiteral("12"), nameField(w));
            TypeInto(headerField(w, QStringLiteral("Rok księgowy")), QStringLiteral("2024"), nameField(w));
        } else if (edit.startsWith(QLatin1String("component/"))) {
            // The cast needs the LookupCombo to be a QComboBox. Index -1 leaves no component
            // chosen.
            auto* box = qobject_cast<QComboBox*>(control(w, edit));
            QVERIFY(box);
            box->setCurrentIndex(-1);
        } else {
            auto* field = qobject_cast<QLineEdit*>(control(w, edit));
            QVERIFY(field);
            TypeInto(field, text, nameField(w));
        }
        const int before = listCount();
        // Records message dialogs raised from here on, so the test can count and read them.
        DialogScript script;
        QVERIFY(user::click(w, QStringLiteral("Utwórz")));
        // A refusal shows as focus on the named control, with the number of lists unchanged.
        QWidget* refused = control(w, focus);
        QVERIFY(refused);
        QCOMPARE(QApplication::focusWidget(), refused);
        QCOMPARE(listCount(), before);
        QCOMPARE(script.requests().size(), message.isEmpty() ? 0 : 1);
        if (!message.isEmpty())
            QCOMPARE(script.requests()[0].text, message);
        QVERIFY(FindForm<TfeLista>());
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
        // Sent after the base list UID: type, 0, both components, the wage, 100 less the
        // percentage, and the hours. Percentage 30 gives 70 and 50 gives 50. The wage 2600 and
        // hours 168 are what those fields hold, since fillIn does not touch them.
        QTest::newRow("downtime 50") << 0 << "50" << true << "0,0,W001,N002,2600,50,168" << "1";
        QTest::newRow("downtime 30") << 0 << "30" << true << "0,0,W001,N002,2600,70,168" << "1";
        // Type 1, the co-financed reduced working time, sends 0 as the first argument of pl_Koszty
        // and pl_Podatek. Downtime sends 1.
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
            QVERIFY(user::click(w, QStringLiteral("obniżenie czasu pracy (dofinansowanie)")));
        // Choosing the type also changes the new list's default name.
        QCOMPARE(nameField(w)->text(), type == 1 ? QStringLiteral("Dofinansowanie") : QStringLiteral("Przestój ekonomiczny"));
        TypeInto(user::labelled<QLineEdit>(w, QStringLiteral("Procent obnizenia wynagrodzenia / czasu pracy")), percentage, nameField(w));
        // Read before the click, because a successful creation closes the wizard.
        const QString newList = w->NewListUID;
        f.clearCalls();
        QVERIFY(user::click(w, QStringLiteral("Utwórz")));
        QVERIFY2(f.demo.errors.isEmpty(), qPrintable(f.demo.errors.join(u';')));
        QTRY_VERIFY(!FindForm<TfeLista>());
        // Exactly one build call, carrying the base list UID and then the sent values.
        QCOMPARE(callsOf(QStringLiteral("pl_NowaListaE2")), QStringList{QStringLiteral("pl_NowaListaE2 ") + baseList() + u',' + sent});
        const QString positions = positionsOf(newList);
        QCOMPARE(positions, positionsOf(baseList()));
        const QStringList costs = callsOf(QStringLiteral("pl_Koszty"));
        const QStringList tax = callsOf(QStringLiteral("pl_Podatek"));
        // One pl_Koszty call per position of the new list.
        QCOMPARE(QString::number(costs.size()), positions);
        QVERIFY(costs.first().startsWith(QStringLiteral("pl_Koszty ") + costsAndRelief + u','));
        // For downtime with health lowered the first tax call starts "pl_Podatek 1,1,1,".
        QVERIFY(tax.first().startsWith(QStringLiteral("pl_Podatek %1,1,%2,").arg(costsAndRelief).arg(lowerHealth ? 1 : 0)));
        QCOMPARE(callsOf(QStringLiteral("pl_Przelewy")).first(), QStringLiteral("pl_Przelewy 0"));
        QCOMPARE(f.demo.value(QStringLiteral("SELECT Nazwa FROM kdtListy_wykaz WHERE UID='%1'").arg(newList)),
                 type == 1 ? QStringLiteral("Dofinansowanie") : QStringLiteral("Przestój ekonomiczny"));
        // At least one position of the new list carries a positive amount of the co-financed
        // component N002.
        QVERIFY(f.demo.value(QStringLiteral("SELECT count(*) FROM kdtListy_kwoty k JOIN kdtListy_pozycje p ON p.UID = "
                                            "k.UID_kdtListy_pozycje WHERE p.UID_kdtListy_wykaz='%1' AND k.SkladnikPlac='N002' "
                                            "AND k.Kwota > 0").arg(newList)).toInt() > 0);
        // Activating the lists window again must make it know the new list, which GoToList then
        // finds.
        f.demo.mainWindow->mdiArea()->setActiveSubWindow(ChildFrame(FindForm<TfListy>()));
        QCoreApplication::processEvents();
        QVERIFY(FindForm<TfListy>()->GoToList(newList)); // the lists were read again
    }

    // The tax step of every position follows the law of the new list's pay date:
    // from 2022 the health setting is always 1, before it the unit's own (0 here).
    void healthSettingOfThePayDate_data()
    {
        QTest::addColumn<QString>("year");
        QTest::addColumn<QString>("healthSetting");
        QTest::newRow("pay date in 2025") << "2025" << "1";
        QTest::newRow("pay date in 2021") << "2021" << "0";
    }
    void healthSettingOfThePayDate()
    {
        QFETCH(QString, year);
        QFETCH(QString, healthSetting);
        // The unit's own health setting is 0 here, so the 2021 row shows that setting and the 2025
        // row the value 1.
        f.demo.run(QStringLiteral("UPDATE kdsParametry SET ZmZdr1=0 WHERE JK=1"));
        TfeLista* w = openWizard();
        fillIn(w);
        TypeInto(headerField(w, QStringLiteral("Rok księgowy")), year, nameField(w));
        const QString newList = w->NewListUID;
        f.clearCalls();
        QVERIFY(user::click(w, QStringLiteral("Utwórz")));
        QVERIFY2(f.demo.errors.isEmpty(), qPrintable(f.demo.errors.join(u';')));
        QTRY_VERIFY(!FindForm<TfeLista>());
        const QStringList tax = callsOf(QStringLiteral("pl_Podatek"));
        QCOMPARE(QString::number(tax.size()), positionsOf(newList));
        // Drops the procedure name and takes the fifth comma-separated argument, index 4, of each
        // tax call.
        for (const QString& call : tax)
            QCOMPARE(call.section(u' ', 1).section(u',', 4, 4), healthSetting);
    }

    // An unmarked person stays off the new list.
    void unmarkedPersonStaysOff()
    {
        TfeLista* w = openWizard();
        fillIn(w);
        QTableView* persons = marksOf(w, PersonsPage);
        QVERIFY(persons && user::chooseRow(persons, 0));
        // The person is identified by the Nr Eto in the first row and found among the base list's
        // positions.
        const QString number = user::cell(persons, 0, QStringLiteral("Nr Eto")).trimmed();
        const QString person = f.demo.value(QStringLiteral("SELECT p.UID_tblPracownicy FROM kdtListy_pozycje p JOIN tblPracownicy o "
                                                           "ON o.UID = p.UID_tblPracownicy WHERE p.UID_kdtListy_wykaz='%1' AND o.NrEto='%2'")
                                                .arg(baseList(), number));
        // Return toggles the mark of the current row. The cursor stays on row 0, the row keeps its
        // person, and "Dopisać" turns blank.
        QVERIFY(user::press(persons, Qt::Key_Return));
        QCOMPARE(persons->currentIndex().row(), 0);
        QCOMPARE(user::cell(persons, 0, QStringLiteral("Nr Eto")).trimmed(), number);
        QCOMPARE(user::cell(persons, 0, QStringLiteral("Dopisać")).trimmed(), QString());
        // Escape leaves the marks and returns to the list page.
        QVERIFY(user::press(persons, Qt::Key_Escape));
        QCOMPARE(user::find<QTabWidget>(w)->currentIndex(), int(TfeLista::PageList));
        const QString newList = w->NewListUID;
        QVERIFY(user::click(w, QStringLiteral("Utwórz")));
        QTRY_VERIFY(!FindForm<TfeLista>());
        // Exactly one position fewer, and none for the unmarked person.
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
        // Makes every call of pl_PPK fail, so each person's chain has one failed step.
        f.fail(QStringLiteral("pl_PPK"));
        f.clearCalls();
        DialogScript script;
        QVERIFY(user::click(w, QStringLiteral("Utwórz")));
        QVERIFY2(f.demo.errors.isEmpty(), qPrintable(f.demo.errors.join(u';')));
        const int positions = positionsOf(w->NewListUID).toInt();
        QVERIFY(positions > 1);
        QCOMPARE(w->FailedSteps.size(), positions);
        for (const QString& failure : w->FailedSteps)
            QVERIFY2(failure.endsWith(QStringLiteral(": Błąd liczenia PPK")), qPrintable(failure));
        QCOMPARE(callsOf(QStringLiteral("pl_Podatek")).size(), positions);
        QCOMPARE(callsOf(QStringLiteral("pl_Przelewy")).size(), positions);
        // A single message, which includes the last failure.
        QCOMPARE(script.requests().size(), 1);
        QVERIFY(script.requests()[0].text.contains(w->FailedSteps.last()));
        QVERIFY(FindForm<TfeLista>());
        // After failures the wizard remains usable and closes normally.
        QVERIFY(user::click(w, QStringLiteral("Rezygnuje"))); // shown and enabled
        QTRY_VERIFY(!FindForm<TfeLista>());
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
        // Each probe reads the list and its positions on another connection when the named
        // procedure is called: once for the build and twice per person.
        for (const char* procedure : {"pl_NowaListaE2", "pl_Podstawy", "pl_Przelewy"})
            f.probe(QString::fromLatin1(procedure), state);
        QVERIFY(user::click(w, QStringLiteral("Utwórz")));
        QVERIFY2(f.demo.errors.isEmpty(), qPrintable(f.demo.errors.join(u';')));
        QTRY_VERIFY(!FindForm<TfeLista>());
        const QStringList seen = CommittedState().seen;
        f.probeNothing();
        const int positions = positionsOf(newList).toInt();
        QVERIFY(positions > 1);
        // With 4 positions this gives 1 + 2 × 4 = 9 probes. Each must read "0/0", because nothing
        // is committed until the end.
        QCOMPARE(seen.size(), 1 + 2 * positions);
        for (const QString& probe : seen)
            QCOMPARE(probe.section(u'=', 1), QStringLiteral("0/0"));
        // After the wizard closes, the committed state shows the one header and all its positions,
        // e.g. "1/4".
        QCOMPARE(f.committed(state), QStringLiteral("1/%1").arg(positions));
    }

    // December's list at the unit's default pay date, 10 January, while the database
    // lacks the tax scale of the new year: the chain refuses, the wizard says why and
    // keeps no list, neither then nor after "Rezygnuje"; no other connection ever sees it.
    void refusedChainKeepsNoList()
    {
        // Without the 2025 tax scale, a pay date in January 2025 cannot be computed.
        f.demo.run(QStringLiteral("DELETE FROM kdsTabelaPodatkowa WHERE Rok = 2025"));
        TfeLista* w = openWizard();
        fillIn(w);
        TypeInto(headerField(w, QStringLiteral("Miesiąc księgowy")), QStringLiteral("12"), nameField(w));
        TypeInto(headerField(w, QStringLiteral("Rok księgowy")), QStringLiteral("2024"), nameField(w));
        // With the unit's default pay setting, December 2024 pays on 10-01-2025.
        QCOMPARE(headerField(w, QStringLiteral("Data wypłaty"))->text(), QStringLiteral("10-01-2025"));
        const QString newList = w->NewListUID;
        const QString state = QStringLiteral("SELECT (SELECT count(*) FROM kdtListy_wykaz WHERE UID = '%1'), "
                                             "(SELECT count(*) FROM kdtListy_pozycje WHERE UID_kdtListy_wykaz = '%1')")
                                  .arg(newList);
        const int before = listCount();
        DialogScript script;
        QVERIFY(user::click(w, QStringLiteral("Utwórz")));
        QVERIFY2(f.demo.errors.isEmpty(), qPrintable(f.demo.errors.join(u';')));
        QCOMPARE(listCount(), before);
        // Nothing committed: no header and no positions are visible to another connection.
        QCOMPARE(f.committed(state), QStringLiteral("0/0"));
        QCOMPARE(script.requests().size(), 1);
        QVERIFY2(script.requests()[0].text.contains(QStringLiteral("Lista nie została zapisana")), qPrintable(script.requests()[0].text));
        QVERIFY2(script.requests()[0].text.contains(QStringLiteral("Brak tabeli podatkowej na rok 2025")),
                 qPrintable(script.requests()[0].text));
        QVERIFY(FindForm<TfeLista>());
        QVERIFY(user::click(w, QStringLiteral("Rezygnuje"))); // shown and enabled
        QTRY_VERIFY(!FindForm<TfeLista>());
        QCOMPARE(listCount(), before);
        QCOMPARE(f.committed(state), QStringLiteral("0/0"));
    }

    // The server cannot build the positions: the empty list is deleted and the
    // wizard can try again.
    void failedBuildDeletesTheEmptyList()
    {
        TfeLista* w = openWizard();
        fillIn(w);
        // Makes the positions' build fail. The fixture records one error, and the list count must
        // stay unchanged.
        f.fail(QStringLiteral("pl_NowaListaE2"));
        const int before = listCount();
        QVERIFY(user::click(w, QStringLiteral("Utwórz")));
        QCOMPARE(f.demo.errors.size(), 1);
        QCOMPARE(listCount(), before);
        // Clears the failure and the error, so the second attempt on the same wizard must succeed
        // and add exactly one list.
        f.failNothing();
        f.demo.errors.clear();
        QVERIFY(user::click(w, QStringLiteral("Utwórz"))); // shown again
        QVERIFY2(f.demo.errors.isEmpty(), qPrintable(f.demo.errors.join(u';')));
        QTRY_VERIFY(!FindForm<TfeLista>());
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
        QAbstractButton* create = user::button(w, QStringLiteral("Utwórz"));
        QAbstractButton* cancel = user::button(w, QStringLiteral("Rezygnuje"));
        QVERIFY(create && cancel);
        // Fires from the event loop run during the click's computation. All three attempts must
        // leave the frame visible. If the timer never fired during the computation, computing
        // would stay false and the test would fail.
        QTimer::singleShot(0, w, [&] {
            computing = w->Computing();
            cancel->click();
            ChildFrame(w)->close();
            create->click();
            stillThere = ChildFrame(w)->isVisible();
        });
        const int before = listCount();
        // Returns only after the creation ends, by which time the timer has set both flags.
        QTest::mouseClick(create, Qt::LeftButton);
        QVERIFY(computing);
        QVERIFY(stillThere);
        QVERIFY2(f.demo.errors.isEmpty(), qPrintable(f.demo.errors.join(u';')));
        QTRY_VERIFY(!FindForm<TfeLista>());
        QCOMPARE(listCount(), before + 1);
    }
};

// Creates the application and runs every private slot, with init and cleanup around each one.
QTEST_MAIN(TestELista)
#include "tst_elista.moc"
