// Contract bills on payroll lists, on the demo database: the hand-over page of the
// contracts window (an approved list, an open list, a new list, a person already on
// the list, the person's own transfer component, a header or a hand-over that
// fails) and the new list from bills (a duplicate, nothing to add, a failing fill,
// the read-only level, the lists window told however the window closes).
#include "contracts/tests/listy_fixture.h"

#include "contracts/contracts_registry.h"
#include "contracts/f_Zlecenia.h"
#include "contracts/f_nListaZ.h"
#include "contracts/list_header_entry.h"
#include "core/R27_ImprovedControls.h"
#include "core/f_dialog.h"
#include "core/tests/snapshot.h"
#include "platform/settings/settings.h"
#include "platform/widgets/bound_controls.h"
#include "platform/widgets/radio_group.h"
#include "platform/widgets/tests/user_actions.h"

#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDateTimeEdit>
#include <QtWidgets/QStyle>
#include <QtWidgets/QStyleOptionComboBox>
#include <QtWidgets/QMdiSubWindow>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableView>

using namespace listy_test;

namespace {

// Stanisław Urbańczyk's contract 5/2024 (bills of August and September), with his
// own transfer component B001; Jan Krawczyk's 4/2024 (June), without one.
const QString UrbanczykContract = QStringLiteral("{111E716F-35CF-5B2C-A12D-52BA814CA846}");
const QString KrawczykContract = QStringLiteral("{32E723D3-4D7C-52B2-B39A-0DF88F82D15B}");
const QString Caution = QStringLiteral(" U W A G A !!!");

// The header entry of the window, shown or not.
TListHeaderEntry* HeaderOf(QWidget* w) { return w->findChild<TListHeaderEntry*>(); }
// The header entry's controls, found by their labels.
QLineEdit* NumberField(QWidget* entry) { return user::labelled<QLineEdit>(entry, QStringLiteral("Numer")); }
QLineEdit* NameField(QWidget* entry) { return user::labelled<QLineEdit>(entry, QStringLiteral("Nazwa")); }
QLineEdit* MonthField(QWidget* entry) { return user::labelled<QLineEdit>(entry, QStringLiteral("Miesiąc księgowy")); }
QLineEdit* YearField(QWidget* entry) { return user::labelled<QLineEdit>(entry, QStringLiteral("Rok księgowy")); }
QLineEdit* PayDateField(QWidget* entry) { return user::labelled<QLineEdit>(entry, QStringLiteral("Data wypłaty")); }
QComboBox* PayComponentBox(QWidget* entry) { return user::labelled<QComboBox>(entry, QStringLiteral("Składnik płac")); }
QComboBox* TransferComponentBox(QWidget* entry) { return user::labelled<QComboBox>(entry, QStringLiteral("Składnik przelewu")); }
// The look-up of lists beside the number.
QComboBox* ListLookup(QWidget* entry) { return user::find<QComboBox>(entry); }

// Chooses the component of the symbol in the box's list, as the user does.
void ChooseComponent(QComboBox* box, const QString& symbol)
{
    QVERIFY(box);
    for (int row = 0; row < box->count(); ++row)
        if (box->itemText(row).startsWith(symbol + QStringLiteral(" - "))) {
            QVERIFY(user::choose(box, box->itemText(row)));
            return;
        }
    QFAIL(qPrintable(QStringLiteral("no component ") + symbol));
}

} // namespace

class TestHandOver : public QObject {
    Q_OBJECT

    ListyFixture f;

    int listCount() const { return f.demo.value(QStringLiteral("SELECT count(*) FROM kdtListy_wykaz")).toInt(); }
    // The contract's bill by date, the first one at index 0.
    QString bill(const QString& contract, int index = 0) const
    {
        data::DataSet bills(f.demo.module->SERWER);
        bills.setCommandText(QStringLiteral("SELECT UID FROM kdtRachunki WHERE UID_kdtZlecenia='%1' ORDER BY DataRach").arg(contract));
        bills.open();
        for (int i = 0; i < index; ++i)
            bills.next();
        return bills.field(QStringLiteral("UID")).asString();
    }
    QString billField(const QString& uid, const char* name) const
    {
        return f.demo.value(QStringLiteral("SELECT %1 FROM kdtRachunki WHERE UID='%2'").arg(QLatin1String(name), uid));
    }
    QString listUid(int number, int month, int year) const
    {
        return f.demo.value(QStringLiteral("SELECT UID FROM kdtListy_wykaz WHERE JK=1 AND Numer=%1 AND Miesiac=%2 AND Rok=%3")
                                .arg(number).arg(month).arg(year));
    }

    // The contracts window on the bill, with the hand-over page prepared.
    TfZlecenia* handOverPage(const QString& contract, const QString& billUid)
    {
        TfZlecenia* w = OpenChildWindow<TfZlecenia>();
        if (!w->ShowContract(contract) || !user::showTab(w, QStringLiteral("Rachunki zlecenia")) || !w->ShowBill(billUid))
            return nullptr;
        return user::click(w, QStringLiteral("Lista płac")) ? w : nullptr;
    }
    // The hand-over page's buttons, shown or not.
    static QPushButton* pageButton(QWidget* w, const QString& caption)
    {
        for (QPushButton* button : w->findChildren<QPushButton*>())
            if (user::readable(button->text()) == caption)
                return button;
        return nullptr;
    }
    static QPushButton* createButton(QWidget* w) { return pageButton(w, QStringLiteral("Utwórz")); }
    static QPushButton* giveUpButton(QWidget* w) { return pageButton(w, QStringLiteral("Rezygnuje")); }
    // The bill current on the bill page.
    static QString currentBill(TfZlecenia* w) { return w->Computation() ? w->Computation()->Bill.UID : QString(); }
    // Types the list's number, month, year and pay date, and chooses the pay component.
    static void typeList(QWidget* entry, const QString& number, const QString& month, const QString& year,
                         const QString& payDate = QString(), const QString& pay = QStringLiteral("W010"))
    {
        TypeInto(NumberField(entry), number, NameField(entry));
        TypeInto(MonthField(entry), month, NameField(entry));
        TypeInto(YearField(entry), year, NameField(entry));
        if (!payDate.isEmpty())
            TypeInto(PayDateField(entry), payDate, NameField(entry));
        ChooseComponent(PayComponentBox(entry), pay);
    }

private Q_SLOTS:
    void initTestCase() { RegisterContracts(); }
    void init() { f.start(); }
    void cleanup()
    {
        f.stop();
        QVERIFY(!FindForm<TfZlecenia>());
        QVERIFY(!FindForm<TfnListaZ>());
    }

    // --- the hand-over page ---

    void billAlreadyOnAListStaysOnTheBills()
    {
        const QString uid = bill(UrbanczykContract);
        f.demo.run(QStringLiteral("UPDATE kdtRachunki SET UID_kdtListy_wykaz='%1' WHERE UID='%2'").arg(listUid(1, 12, 2024), uid));
        TfZlecenia* w = handOverPage(UrbanczykContract, uid);
        QVERIFY(w);
        QCOMPARE(shownPage(w), 1);
    }

    void approvedListIsRefused()
    {
        const QString uid = bill(UrbanczykContract);
        TfZlecenia* w = handOverPage(UrbanczykContract, uid);
        QCOMPARE(shownPage(w), 2);
        const int before = listCount();
        typeList(HeaderOf(w), QStringLiteral("3"), QStringLiteral("5"), QStringLiteral("2024"));
        DialogScript script;
        QTest::mouseClick(createButton(w), Qt::LeftButton);
        QVERIFY2(f.demo.errors.isEmpty(), qPrintable(f.demo.errors.join(u';')));
        QCOMPARE(script.requests().size(), 1);
        QCOMPARE(script.requests()[0].caption, Caution);
        QCOMPARE(script.requests()[0].text, QStringLiteral("\r\nLista jest zatwierdzona!!!"));
        QCOMPARE(QApplication::focusWidget(), NumberField(HeaderOf(w)));
        QCOMPARE(listCount(), before);
        QCOMPARE(billField(uid, "UID_kdtListy_wykaz"), QStringLiteral("<null>"));
        QCOMPARE(billField(uid, "SklZ"), QStringLiteral("<null>"));
        QCOMPARE(shownPage(w), 2);
    }

    // A contract saved without the kind of employment or the pay system cannot
    // put its person on a list: the choice is named by its caption before
    // anything is written.
    void contractWithoutAChoiceIsNamed_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("caption");
        QTest::newRow("pay system") << "SystemPlac" << "System płac";
        QTest::newRow("kind of employment") << "RodzajZatrudnienia" << "Rodzaj zatrudnienia";
    }
    void contractWithoutAChoiceIsNamed()
    {
        QFETCH(QString, field);
        QFETCH(QString, caption);
        f.demo.run(QStringLiteral("UPDATE kdtZlecenia SET %1=NULL WHERE UID='%2'").arg(field, UrbanczykContract));
        const QString uid = bill(UrbanczykContract);
        TfZlecenia* w = handOverPage(UrbanczykContract, uid);
        QVERIFY(w);
        const int before = listCount();
        typeList(HeaderOf(w), QStringLiteral("7"), QStringLiteral("9"), QStringLiteral("2024"));
        DialogScript script;
        QTest::mouseClick(createButton(w), Qt::LeftButton);
        QVERIFY2(f.demo.errors.isEmpty(), qPrintable(f.demo.errors.join(u';')));
        QCOMPARE(script.requests().size(), 1);
        QCOMPARE(script.requests()[0].caption, Caution);
        QCOMPARE(script.requests()[0].text,
                 QStringLiteral("\r\nBrak wyboru: %1.\r\nUzupełnij umowę, a potem przekaż rachunek na listę.").arg(caption));
        QCOMPARE(listCount(), before);
        QCOMPARE(billField(uid, "UID_kdtListy_wykaz"), QStringLiteral("<null>"));
        QCOMPARE(shownPage(w), 2);
    }

    // An open list takes the bill without a new header; the person's position gets
    // the bill's amount on the pay component and the amount to pay on his own
    // transfer component. The lists window, when open, reloads its lists.
    void openListTakesTheBill_data()
    {
        QTest::addColumn<bool>("listsOpen");
        QTest::newRow("lists window open") << true;
        QTest::newRow("lists window closed") << false;
    }
    void openListTakesTheBill()
    {
        QFETCH(bool, listsOpen);
        if (listsOpen)
            f.open();
        const QString uid = bill(UrbanczykContract);
        const QString list = listUid(1, 12, 2024);
        TfZlecenia* w = handOverPage(UrbanczykContract, uid);
        const int before = listCount();
        typeList(HeaderOf(w), QStringLiteral("1"), QStringLiteral("12"), QStringLiteral("2024"));
        QTest::mouseClick(createButton(w), Qt::LeftButton);
        QVERIFY2(f.demo.errors.isEmpty(), qPrintable(f.demo.errors.join(u';')));
        QCOMPARE(listCount(), before);
        QCOMPARE(billField(uid, "UID_kdtListy_wykaz"), list);
        QCOMPARE(billField(uid, "SklZ"), QStringLiteral("W010"));
        QCOMPARE(billField(uid, "SklP"), QStringLiteral("B001"));
        QCOMPARE(f.demo.value(QStringLiteral("SELECT UID_kdtListy_wykaz FROM kdtListy_pozycje WHERE UID='%1'").arg(uid)), list);
        QCOMPARE(f.demo.value(QStringLiteral("SELECT Kwota FROM kdtListy_kwoty WHERE UID_kdtListy_pozycje='%1' AND "
                                             "SkladnikPlac='W010'").arg(uid)),
                 billField(uid, "Kwota"));
        QCOMPARE(f.demo.value(QStringLiteral("SELECT count(*) FROM kdtListy_kwoty WHERE UID_kdtListy_pozycje='%1' AND "
                                             "SkladnikPlac='B001' AND Kwota > 0").arg(uid)),
                 QStringLiteral("1"));
        QCOMPARE(shownPage(w), 1);
        QCOMPARE(currentBill(w), uid);
        QCOMPARE(user::currentCell(user::find<QTableView>(w), QStringLiteral("Lista płac")), QStringLiteral("1/12/2024"));
        // the hand-over page showed the list the bill went to, not another one
        QCOMPARE(HeaderOf(w)->TypedNumber(), QStringLiteral("1"));
        QCOMPARE(HeaderOf(w)->Month().value_or(0), 12);
        QCOMPARE(HeaderOf(w)->Year().value_or(0), 2024);
        QVERIFY(!createButton(w)->isHidden());
        QCOMPARE(FindForm<TfListy>() ? FindForm<TfListy>()->ListsChanged : false, listsOpen);
    }

    // Opens the look-up of lists with the mouse, walks down to the list's row with
    // the arrow key and takes it with Enter.
    static void chooseList(QWidget* entry, const QString& list)
    {
        QTest::mouseClick(ListLookup(entry), Qt::LeftButton);
        QAbstractItemView* view = ListLookup(entry)->view();
        QTRY_VERIFY(view->isVisible());
        int row = view->model()->rowCount() - 1;
        while (row >= 0 && view->model()->index(row, 0).data().toString() != list)
            --row;
        QVERIFY2(row >= 0, qPrintable(list + QStringLiteral(" is not offered")));
        QTest::keyClick(view, Qt::Key_Home);
        for (int i = 0; i < row; ++i)
            QTest::keyClick(view, Qt::Key_Down);
        QTest::keyClick(view, Qt::Key_Return);
        QTRY_VERIFY(!view->isVisible());
    }

    // The look-up offers the unit's open lists with number, month, year and name,
    // in a list inside the window wide enough for them; the page then shows the
    // chosen list as stored, and the bill goes to that list, not to another with
    // the same number. Tab leads from the number to the name.
    void chosenListTakesTheBill()
    {
        f.demo.mainWindow->resize(1280, 800);
        const QString uid = bill(UrbanczykContract);
        const QString list = listUid(1, 12, 2024);
        f.demo.run(QStringLiteral("UPDATE kdtListy_wykaz SET Nazwa='Zlecenia grudzień', DataWyplaty='2025-01-08 00:00:00.000' "
                                  "WHERE UID='%1'").arg(list));
        TfZlecenia* w = handOverPage(UrbanczykContract, uid);
        QVERIFY(w && shownPage(w) == 2);
        TListHeaderEntry* entry = HeaderOf(w);
        QTest::mouseClick(ListLookup(entry), Qt::LeftButton);
        QAbstractItemView* view = ListLookup(entry)->view();
        QTRY_VERIFY(view->isVisible());
        QStringList offered;
        QStringList numbers;
        for (int row = 0; row < view->model()->rowCount(); ++row) {
            numbers << view->model()->index(row, 0).data().toString();
            offered << numbers.last() + u' ' + view->model()->index(row, 1).data().toString();
        }
        QVERIFY2(offered.contains(QStringLiteral("1/12/2024 Zlecenia grudzień")), qPrintable(offered.join(u'|')));
        QVERIFY2(!numbers.contains(QStringLiteral("3/5/2024")), "approved lists take no bill");
        const QRect popup(view->mapToGlobal(QPoint()), view->size());
        const QRect window(w->mapToGlobal(QPoint()), w->size());
        QVERIFY2(window.contains(popup), qPrintable(QStringLiteral("popup %1,%2 %3x%4 outside the window")
                                                        .arg(popup.x()).arg(popup.y()).arg(popup.width()).arg(popup.height())));
        const int nameColumn = view->visualRect(view->model()->index(0, 1)).width();
        QVERIFY2(nameColumn >= view->fontMetrics().horizontalAdvance(QStringLiteral("Zlecenia grudzień")),
                 qPrintable(QString::number(nameColumn)));
        SaveSnapshot(view->window(), QStringLiteral("zlecenia_przekazanie_listy"));
        QTest::keyClick(view, Qt::Key_Escape);
        QTRY_VERIFY(!view->isVisible());

        chooseList(entry, QStringLiteral("1/12/2024"));
        QCOMPARE(NumberField(entry)->text(), QStringLiteral("1"));
        QCOMPARE(MonthField(entry)->text(), QStringLiteral("12"));
        QCOMPARE(YearField(entry)->text(), QStringLiteral("2024"));
        QCOMPARE(NameField(entry)->text(), QStringLiteral("Zlecenia grudzień"));
        QCOMPARE(PayDateField(entry)->text(), QStringLiteral("08-01-2025"));
        NumberField(entry)->setFocus();
        QTest::keyClick(NumberField(entry), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), NameField(entry));
        QCOMPARE(NameField(entry)->text(), QStringLiteral("Zlecenia grudzień")); // leaving the number keeps the list's name
        ChooseComponent(PayComponentBox(entry), QStringLiteral("W010"));
        SaveSnapshot(ChildFrame(w), QStringLiteral("zlecenia_przekazanie_wybrana_lista"));
        const int before = listCount();
        QTest::mouseClick(createButton(w), Qt::LeftButton);
        QVERIFY2(f.demo.errors.isEmpty(), qPrintable(f.demo.errors.join(u';')));
        QCOMPARE(listCount(), before);
        QCOMPARE(billField(uid, "UID_kdtListy_wykaz"), list);
        QCOMPARE(f.demo.value(QStringLiteral("SELECT Nazwa FROM kdtListy_wykaz WHERE UID='%1'").arg(list)),
                 QStringLiteral("Zlecenia grudzień"));
    }

    // A number typed after the choice names the list again: here a new one.
    void numberTypedAfterTheChoiceMakesItsOwnList()
    {
        const QString uid = bill(UrbanczykContract);
        TfZlecenia* w = handOverPage(UrbanczykContract, uid);
        QVERIFY(w && shownPage(w) == 2);
        TListHeaderEntry* entry = HeaderOf(w);
        chooseList(entry, QStringLiteral("1/12/2024"));
        TypeInto(NumberField(entry), QStringLiteral("7"), NameField(entry));
        QCOMPARE(ListLookup(entry)->currentIndex(), -1);
        ChooseComponent(PayComponentBox(entry), QStringLiteral("W010"));
        const QString newList = entry->NewListUID();
        QTest::mouseClick(createButton(w), Qt::LeftButton);
        QVERIFY2(f.demo.errors.isEmpty(), qPrintable(f.demo.errors.join(u';')));
        QCOMPARE(listUid(7, 12, 2024), newList);
        QCOMPARE(billField(uid, "UID_kdtListy_wykaz"), newList);
    }

    void newNumberMakesTheListFirst()
    {
        const QString uid = bill(UrbanczykContract);
        TfZlecenia* w = handOverPage(UrbanczykContract, uid);
        QCOMPARE(PayDateField(HeaderOf(w))->text(), billField(uid, "DataRach").left(10));
        QStringList shown;
        for (const QLabel* label : w->findChildren<widgets::BoundLabel*>())
            if (label->isVisible())
                shown << label->text();
        const QString amount = Currency::parse(billField(uid, "Kwota").replace(u',', u'.'))->toDisplayString(2);
        QVERIFY2(shown.contains(amount) && amount.contains(u','), qPrintable(shown.join(u'|')));
        typeList(HeaderOf(w), QStringLiteral("7"), QStringLiteral("9"), QStringLiteral("2024"), QStringLiteral("30-09-2024"));
        TypeInto(NameField(HeaderOf(w)), QStringLiteral("Rachunki 09-2024"), MonthField(HeaderOf(w)));
        SaveSnapshot(ChildFrame(w), QStringLiteral("fZlecenia_handover"));
        const QString newList = HeaderOf(w)->NewListUID();
        QTest::mouseClick(createButton(w), Qt::LeftButton);
        QVERIFY2(f.demo.errors.isEmpty(), qPrintable(f.demo.errors.join(u';')));
        QCOMPARE(listUid(7, 9, 2024), newList);
        const QString where = QStringLiteral(" FROM kdtListy_wykaz WHERE UID='%1'").arg(newList);
        QCOMPARE(f.demo.value(QStringLiteral("SELECT Nazwa") + where), QStringLiteral("Rachunki 09-2024"));
        QCOMPARE(f.demo.value(QStringLiteral("SELECT DataWyplaty") + where).left(10), QStringLiteral("30-09-2024"));
        QCOMPARE(f.demo.value(QStringLiteral("SELECT DataZatw") + where), QStringLiteral("<null>"));
        QCOMPARE(billField(uid, "UID_kdtListy_wykaz"), newList);
    }

    // A second bill of the person for the same list: the message, and the bill keeps
    // its new components but stays off the list.
    void personAlreadyOnTheList()
    {
        const QString first = bill(UrbanczykContract);
        const QString second = bill(UrbanczykContract, 1);
        TfZlecenia* w = handOverPage(UrbanczykContract, first);
        typeList(HeaderOf(w), QStringLiteral("7"), QStringLiteral("9"), QStringLiteral("2024"));
        QTest::mouseClick(createButton(w), Qt::LeftButton);
        QVERIFY(w->ShowBill(second));
        QVERIFY(user::click(w, QStringLiteral("Lista płac")));
        typeList(HeaderOf(w), QStringLiteral("7"), QStringLiteral("9"), QStringLiteral("2024"), QString(), QStringLiteral("W011"));
        DialogScript script;
        QTest::mouseClick(createButton(w), Qt::LeftButton);
        QVERIFY2(f.demo.errors.isEmpty(), qPrintable(f.demo.errors.join(u';')));
        QCOMPARE(script.requests().size(), 1);
        QCOMPARE(script.requests()[0].text, QStringLiteral("\r\nTaka osoba jest już na tej liście!!!"));
        QCOMPARE(billField(second, "UID_kdtListy_wykaz"), QStringLiteral("<null>"));
        QCOMPARE(billField(second, "SklZ"), QStringLiteral("W011"));
        QCOMPARE(shownPage(w), 1);
    }

    void ownTransferComponentWins_data()
    {
        QTest::addColumn<QString>("contract");
        QTest::addColumn<QString>("offered");
        QTest::newRow("own B001") << UrbanczykContract << "B001";
        QTest::newRow("remembered") << KrawczykContract << "B002";
    }
    void ownTransferComponentWins()
    {
        QFETCH(QString, contract);
        QFETCH(QString, offered);
        // what the window remembered of the unit's last hand-over
        WriteSetting(QStringLiteral("WinPrefs\\fZlecenia"), QStringLiteral("1_SklP"), QStringLiteral("B002"));
        WriteSetting(QStringLiteral("WinPrefs\\fZlecenia"), QStringLiteral("1_Skl"), QStringLiteral("W011"));
        TfZlecenia* w = handOverPage(contract, bill(contract));
        TListHeaderEntry* entry = HeaderOf(w);
        QCOMPARE(entry->TransferComponent(), offered);
        QCOMPARE(entry->PayComponent(), QStringLiteral("W011"));
        QTest::keyClick(TransferComponentBox(entry), Qt::Key_Delete);
        QCOMPARE(entry->TransferComponent(), QString());
    }

    // The header cannot be stored: nothing else is written, the error is shown and
    // the page can be used again.
    void failedHeaderStopsEverything()
    {
        const QString uid = bill(UrbanczykContract);
        TfZlecenia* w = handOverPage(UrbanczykContract, uid);
        typeList(HeaderOf(w), QStringLiteral("7"), QStringLiteral("9"), QStringLiteral("2024"));
        f.exec("CREATE TEMP TRIGGER NoNewList BEFORE INSERT ON main.kdtListy_wykaz BEGIN SELECT RAISE(ABORT, 'refused'); END");
        const int before = listCount();
        f.clearCalls();
        QTest::mouseClick(createButton(w), Qt::LeftButton);
        QCOMPARE(f.demo.errors.size(), 1);
        QCOMPARE(listCount(), before);
        QCOMPARE(billField(uid, "SklZ"), QStringLiteral("<null>"));
        QVERIFY(f.calls().isEmpty());
        QVERIFY(createButton(w)->isVisible() && giveUpButton(w)->isVisible());
        QCOMPARE(shownPage(w), 2);
        QTest::mouseClick(giveUpButton(w), Qt::LeftButton);
        QCOMPARE(shownPage(w), 1);
        QCOMPARE(currentBill(w), uid);
    }

    // The server fails after the new header was stored: the empty header is taken
    // back and the typed one stays for another try.
    void failedHandOverTakesTheHeaderBack()
    {
        const QString uid = bill(UrbanczykContract);
        TfZlecenia* w = handOverPage(UrbanczykContract, uid);
        typeList(HeaderOf(w), QStringLiteral("7"), QStringLiteral("9"), QStringLiteral("2024"));
        f.demo.run(QStringLiteral("UPDATE kdtZlecenia SET RodzajZatrudnienia=NULL WHERE UID='%1'").arg(UrbanczykContract));
        const int before = listCount();
        QTest::mouseClick(createButton(w), Qt::LeftButton);
        QCOMPARE(f.demo.errors.size(), 1);
        QCOMPARE(listCount(), before);
        QCOMPARE(billField(uid, "UID_kdtListy_wykaz"), QStringLiteral("<null>"));
        QCOMPARE(shownPage(w), 2);
        QCOMPARE(NumberField(HeaderOf(w))->text(), QStringLiteral("7"));
        f.demo.run(QStringLiteral("UPDATE kdtZlecenia SET RodzajZatrudnienia='ZL' WHERE UID='%1'").arg(UrbanczykContract));
        f.demo.errors.clear();
        QTest::mouseClick(createButton(w), Qt::LeftButton);
        QVERIFY2(f.demo.errors.isEmpty(), qPrintable(f.demo.errors.join(u';')));
        QCOMPARE(billField(uid, "UID_kdtListy_wykaz"), listUid(7, 9, 2024));
    }

    // The new header, the bill's components and the bill on the list are one
    // transaction: while the server puts the bill on the list, another connection
    // sees neither the header nor the bill's components, so a process stopped at
    // any point leaves no empty header and no half-handed bill.
    void stoppedHandOverLeavesNoHeader()
    {
        const QString uid = bill(UrbanczykContract);
        TfZlecenia* w = handOverPage(UrbanczykContract, uid);
        typeList(HeaderOf(w), QStringLiteral("7"), QStringLiteral("9"), QStringLiteral("2024"));
        const QString state = QStringLiteral("SELECT (SELECT count(*) FROM kdtListy_wykaz WHERE JK=1 AND Numer=7 AND Miesiac=9 "
                                             "AND Rok=2024), ifnull((SELECT SklZ FROM kdtRachunki WHERE UID='%1'), '-')")
                                  .arg(uid);
        f.probe(QStringLiteral("pl_ZlecNaListe"), state);
        QTest::mouseClick(createButton(w), Qt::LeftButton);
        QVERIFY2(f.demo.errors.isEmpty(), qPrintable(f.demo.errors.join(u';')));
        const QStringList seen = CommittedState().seen;
        f.probeNothing();
        QCOMPARE(seen, QStringList{QStringLiteral("pl_ZlecNaListe=0/-")});
        QCOMPARE(f.committed(state), QStringLiteral("1/W010"));
        QCOMPARE(billField(uid, "UID_kdtListy_wykaz"), listUid(7, 9, 2024));
    }

    // --- the new list from bills ---

    // The header entry of a window that makes a list, and the period of the bills.

    static TR27_DateTime* periodFrom(QWidget* w) { return user::find<TR27_DateTime>(w, 0); }
    static TR27_DateTime* periodTo(QWidget* w) { return user::find<TR27_DateTime>(w, 1); }

    TfnListaZ* openNewListFromBills()
    {
        f.demo.mainWindow->ExecuteActionByName(QStringLiteral("nListaZ"));
        f.demo.mainWindow->activateWindow();
        QApplication::setActiveWindow(f.demo.mainWindow.get());
        return FindForm<TfnListaZ>();
    }
    // Types the period's dates as a user does: a click into each editor, the
    // digits without separators, then on to the next field.
    static void choosePeriod(TfnListaZ* w, const QDate& from, const QDate& to)
    {
        for (const auto& [editor, date] : {std::pair{periodFrom(w), from}, std::pair{periodTo(w), to}}) {
            QWidget* shown = editor->HasValue() ? static_cast<QWidget*>(editor->Picker()) : editor->EmptyEdit();
            QTest::mouseClick(shown, Qt::LeftButton, Qt::NoModifier, QPoint(shown->width() / 2, shown->height() / 2));
            for (const QChar digit : date.toString(QStringLiteral("ddMMyyyy")))
                QTest::keyClicks(QApplication::focusWidget(), QString(digit));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
    }

    void duplicateListIsRefused()
    {
        TfnListaZ* w = openNewListFromBills();
        QVERIFY(w);
        const int before = listCount();
        typeList(HeaderOf(w), QStringLiteral("1"), QStringLiteral("12"), QStringLiteral("2024"));
        DialogScript script;
        QTest::mouseClick(user::button(w, QStringLiteral("Utwórz")), Qt::LeftButton);
        QCOMPARE(script.requests().size(), 1);
        QCOMPARE(script.requests()[0].text, QStringLiteral("\r\nTaka list już jest !!!"));
        QCOMPARE(QApplication::focusWidget(), NumberField(HeaderOf(w)));
        QCOMPARE(listCount(), before);
    }

    // One bill per person, the earliest of the period; the bills point to the list.
    void listFromTheBillsOfAPeriod()
    {
        TfnListaZ* w = openNewListFromBills();
        QVERIFY(periodFrom(w)->HasValue());
        QCOMPARE(periodFrom(w)->Date(), QDate(QDate::currentDate().year(), QDate::currentDate().month(), 1));
        QVERIFY2(periodFrom(w)->height() >= periodFrom(w)->Picker()->sizeHint().height(), "the date field is cut");
        choosePeriod(w, QDate(2024, 1, 1), QDate(2024, 12, 31));
        QVERIFY2(f.demo.errors.isEmpty(), qPrintable(f.demo.errors.join(u';')));
        QCOMPARE(periodFrom(w)->Date(), QDate(2024, 1, 1));
        QCOMPARE(periodTo(w)->Date(), QDate(2024, 12, 31));
        // The pay date in digits alone, as the period's dates are typed.
        typeList(HeaderOf(w), QStringLiteral("8"), QStringLiteral("12"), QStringLiteral("2024"), QStringLiteral("31122024"));
        ChooseComponent(TransferComponentBox(HeaderOf(w)), QStringLiteral("B001"));
        SaveSnapshot(ChildFrame(w), QStringLiteral("fnListaZ"));
        const QString list = HeaderOf(w)->NewListUID();
        DialogScript script;
        QTest::mouseClick(user::button(w, QStringLiteral("Utwórz")), Qt::LeftButton);
        QVERIFY2(f.demo.errors.isEmpty(), qPrintable(f.demo.errors.join(u';')));
        const QString persons = f.demo.value(QStringLiteral(
            "SELECT count(DISTINCT z.UID_tblPracownicy) FROM kdtRachunki r JOIN kdtZlecenia z ON z.UID=r.UID_kdtZlecenia "
            "WHERE z.JK=1 AND r.DataRach >= '2024-01-01' AND r.DataRach < '2025-01-01'"));
        QCOMPARE(script.requests().size(), 1);
        QCOMPARE(script.requests()[0].text, QStringLiteral("\r\nUtworzono listę płac nr 8, rachunków na liście: %1").arg(persons));
        QCOMPARE(f.demo.value(QStringLiteral("SELECT count(*) FROM kdtRachunki WHERE UID_kdtListy_wykaz='%1'").arg(list)), persons);
        QCOMPARE(f.demo.value(QStringLiteral("SELECT count(*) FROM kdtListy_pozycje WHERE UID_kdtListy_wykaz='%1'").arg(list)), persons);
        const QString august = bill(UrbanczykContract);
        QCOMPARE(billField(august, "UID_kdtListy_wykaz"), list);
        QCOMPARE(billField(bill(UrbanczykContract, 1), "UID_kdtListy_wykaz"), QStringLiteral("<null>"));
        QCOMPARE(billField(august, "SklP"), QStringLiteral("B001"));
        QVERIFY(HeaderOf(w)->NewListUID() != list); // ready for the next list
        QVERIFY(user::button(w, QStringLiteral("Utwórz"))); // shown
        QCOMPARE(HeaderOf(w)->PayComponent(), QStringLiteral("W010"));
    }

    // A process stopped while the server fills the list leaves no list: another
    // connection does not see the header until the list is filled.
    void stoppedCreationLeavesNoList()
    {
        TfnListaZ* w = openNewListFromBills();
        choosePeriod(w, QDate(2024, 1, 1), QDate(2024, 12, 31));
        typeList(HeaderOf(w), QStringLiteral("8"), QStringLiteral("12"), QStringLiteral("2024"), QStringLiteral("31122024"));
        const QString header = QStringLiteral("SELECT count(*) FROM kdtListy_wykaz WHERE UID = '%1'").arg(HeaderOf(w)->NewListUID());
        f.probe(QStringLiteral("pl_NowaListaZ"), header);
        DialogScript script;
        QTest::mouseClick(user::button(w, QStringLiteral("Utwórz")), Qt::LeftButton);
        QVERIFY2(f.demo.errors.isEmpty(), qPrintable(f.demo.errors.join(u';')));
        const QStringList seen = CommittedState().seen;
        f.probeNothing();
        QCOMPARE(seen, QStringList{QStringLiteral("pl_NowaListaZ=0")});
        QCOMPARE(f.committed(header), QStringLiteral("1"));
    }

    void nothingToAddKeepsTheEmptyList()
    {
        TfnListaZ* w = openNewListFromBills();
        choosePeriod(w, QDate(2030, 1, 1), QDate(2030, 1, 31));
        typeList(HeaderOf(w), QStringLiteral("8"), QStringLiteral("1"), QStringLiteral("2030"));
        DialogScript script;
        QTest::mouseClick(user::button(w, QStringLiteral("Utwórz")), Qt::LeftButton);
        QVERIFY2(f.demo.errors.isEmpty(), qPrintable(f.demo.errors.join(u';')));
        QCOMPARE(script.requests().size(), 1);
        QCOMPARE(script.requests()[0].text, QStringLiteral("Brak danych - pusta lista !!!"));
        QVERIFY(listUid(8, 1, 2030) != QStringLiteral("<none>"));
    }

    // The server cannot fill the list: the error is reported, the empty header is
    // deleted, the user is asked to complete the contracts, and what was typed stays.
    void failedFillDeletesTheEmptyList()
    {
        f.demo.run(QStringLiteral("UPDATE kdtZlecenia SET SystemPlac=NULL WHERE UID='%1'").arg(UrbanczykContract));
        TfnListaZ* w = openNewListFromBills();
        choosePeriod(w, QDate(2024, 1, 1), QDate(2024, 12, 31));
        typeList(HeaderOf(w), QStringLiteral("8"), QStringLiteral("12"), QStringLiteral("2024"));
        const int before = listCount();
        DialogScript script;
        QTest::mouseClick(user::button(w, QStringLiteral("Utwórz")), Qt::LeftButton);
        QCOMPARE(f.demo.errors.size(), 1);
        QCOMPARE(script.requests().size(), 1);
        QCOMPARE(script.requests()[0].text, QStringLiteral("Uzupełnij dane -> Zlecenia \r\n(system płac, rodzaj zatr. ...) !!!"));
        QCOMPARE(listCount(), before);
        QCOMPARE(f.demo.value(QStringLiteral("SELECT count(*) FROM kdtRachunki WHERE UID_kdtListy_wykaz IS NOT NULL")),
                 QStringLiteral("0"));
        QCOMPARE(NumberField(HeaderOf(w))->text(), QStringLiteral("8"));
        QVERIFY(user::button(w, QStringLiteral("Utwórz"))); // shown
        QVERIFY(!w->ListCreated);
    }

    void readOnlyLevelCreatesNothing()
    {
        f.demo.mainWindow->Action("nListaZ")->Tag = 2;
        TfnListaZ* w = openNewListFromBills();
        QVERIFY(w->ReadOnlyAccess);
        QVERIFY(!periodFrom(w)->HasValue() && !periodTo(w)->HasValue());
        QVERIFY(!HeaderOf(w)->IsOpen());
        const int before = listCount();
        QTest::mouseClick(user::button(w, QStringLiteral("Utwórz")), Qt::LeftButton);
        QCOMPARE(listCount(), before);
        QTest::mouseClick(user::button(w, QStringLiteral("Rezygnuje")), Qt::LeftButton);
        QTRY_VERIFY(!FindForm<TfnListaZ>());
        f.demo.mainWindow->Action("nListaZ")->Tag = 1;
    }

    // However the window closes after a list was made, the lists window reloads
    // its lists when it is activated next.
    void listsWindowToldHoweverClosed_data()
    {
        QTest::addColumn<bool>("byButton");
        QTest::addColumn<bool>("made");
        QTest::newRow("Rezygnuje after a list") << true << true;
        QTest::newRow("frame closed after a list") << false << true;
        QTest::newRow("frame closed, nothing made") << false << false;
    }
    void listsWindowToldHoweverClosed()
    {
        QFETCH(bool, byButton);
        QFETCH(bool, made);
        TfListy* lists = f.open();
        const int shown = shownGrid(lists)->model()->rowCount();
        TfnListaZ* w = openNewListFromBills();
        if (made) {
            choosePeriod(w, QDate(2030, 1, 1), QDate(2030, 1, 31));
            typeList(HeaderOf(w), QStringLiteral("8"), QStringLiteral("1"), QStringLiteral("2030"));
            DialogScript script;
            QTest::mouseClick(user::button(w, QStringLiteral("Utwórz")), Qt::LeftButton);
        }
        QVERIFY(!lists->ListsChanged);
        if (byButton)
            QTest::mouseClick(user::button(w, QStringLiteral("Rezygnuje")), Qt::LeftButton);
        else
            ChildFrame(w)->close();
        QTRY_VERIFY(!FindForm<TfnListaZ>());
        f.demo.mainWindow->mdiArea()->setActiveSubWindow(ChildFrame(lists));
        QCoreApplication::processEvents();
        QCOMPARE(shownGrid(lists)->model()->rowCount(), shown + (made ? 1 : 0));
    }

    // The components of the last list are offered again, per unit.
    // The text part of the box is at least as wide as its longest item's text.
    static void verifyLongestItemShowsWhole(QComboBox* box)
    {
        QVERIFY2(box->count() > 0, qPrintable(box->objectName() + QStringLiteral(" has no items")));
        QString longest;
        for (int i = 0; i < box->count(); ++i)
            if (box->fontMetrics().horizontalAdvance(box->itemText(i)) > box->fontMetrics().horizontalAdvance(longest))
                longest = box->itemText(i);
        QStyleOptionComboBox option;
        option.initFrom(box);
        const QRect text = box->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, box);
        QVERIFY2(text.width() >= box->fontMetrics().horizontalAdvance(longest),
                 qPrintable(QStringLiteral("%1: \"%2\" in %3 pixels").arg(box->objectName(), longest).arg(text.width())));
        QVERIFY2(box->visibleRegion().boundingRect() == box->rect(), qPrintable(box->objectName() + QStringLiteral(" is cut")));
    }

    void componentBoxesShowTheirLongestItem_data()
    {
        QTest::addColumn<bool>("handOver"); // the contracts window's page, else the new list from bills
        QTest::newRow("new list from bills") << false;
        QTest::newRow("hand-over page") << true;
    }
    void componentBoxesShowTheirLongestItem()
    {
        QFETCH(bool, handOver);
        f.demo.mainWindow->resize(1280, 800);
        TListHeaderEntry* entry = nullptr;
        QWidget* window = nullptr;
        if (handOver) {
            TfZlecenia* w = handOverPage(KrawczykContract, bill(KrawczykContract));
            QVERIFY(w && shownPage(w) == 2);
            entry = HeaderOf(w);
            window = w;
        } else {
            TfnListaZ* w = openNewListFromBills();
            QVERIFY(w);
            entry = HeaderOf(w);
            window = w;
        }
        QCoreApplication::processEvents();
        QVERIFY(PayComponentBox(entry)->findText(QStringLiteral("W010 - Umowa zlecenie")) >= 0);
        verifyLongestItemShowsWhole(PayComponentBox(entry));
        verifyLongestItemShowsWhole(TransferComponentBox(entry));
        SaveSnapshot(ChildFrame(window), handOver ? QStringLiteral("zlecenia_przekazanie") : QStringLiteral("fnListaZ_skladniki"));
    }

    void componentsAreRemembered()
    {
        TfnListaZ* w = openNewListFromBills();
        choosePeriod(w, QDate(2030, 1, 1), QDate(2030, 1, 31));
        typeList(HeaderOf(w), QStringLiteral("8"), QStringLiteral("1"), QStringLiteral("2030"), QString(), QStringLiteral("W011"));
        ChooseComponent(TransferComponentBox(HeaderOf(w)), QStringLiteral("B002"));
        DialogScript script;
        QTest::mouseClick(user::button(w, QStringLiteral("Utwórz")), Qt::LeftButton);
        QTest::mouseClick(user::button(w, QStringLiteral("Rezygnuje")), Qt::LeftButton);
        QTRY_VERIFY(!FindForm<TfnListaZ>());
        w = openNewListFromBills();
        QCOMPARE(HeaderOf(w)->PayComponent(), QStringLiteral("W011"));
        QCOMPARE(HeaderOf(w)->TransferComponent(), QStringLiteral("B002"));
    }
};

QTEST_MAIN(TestHandOver)
#include "tst_handover.moc"
