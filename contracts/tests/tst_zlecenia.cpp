// The contracts window on the demo database, driven as a user does: numbering,
// locked persons, the search, the bill triggers against the bill computation,
// the print requests and the picker's hand-back.
#include "contracts/f_Zlecenia.h"
#include "contracts/contracts_registry.h"
#include "contracts/row_saving.h"
#include "core/R27_ImprovedControls.h"
#include "platform/settings/settings.h"
#include "core/f_WyborOsob.h"
#include "core/tests/picker_steps.h"
#include "core/person_pickers.h"
#include "contracts/tests/contracts_demo_fixture.h"
#include "platform/widgets/bound_controls.h"
#include "platform/widgets/data_grid.h"
#include "platform/widgets/message_box.h"
#include "platform/widgets/radio_group.h"
#include "platform/widgets/tests/user_actions.h"

#include <QtCore/QRegularExpression>
#include <QtGui/QAction>
#include <algorithm>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMdiSubWindow>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabWidget>

namespace {

// UIDs of three persons in the demo database. The search rows expect their newest contracts, and
// the bill and picker tests use them as the contractor or as the person picked.
const QString Krawczyk = QStringLiteral("{2F14AED7-BC52-5D46-BA89-E74B268CD18B}");
const QString DAmico = QStringLiteral("{C0D1A5E7-0A3B-5C11-9E2D-5B7E0F1A2D31}");
const QString Urbanczyk = QStringLiteral("{B4E3A22C-FC56-54CC-8BE7-A8E1BADDB543}");

// One request that the summaries window received: the ReportNumber and the printVariant at the
// moment of the call.
struct PrintRequest {
    int report;
    int variant;
};

} // namespace

class TestZlecenia : public QObject {
    Q_OBJECT

    ContractsDemoFixture demo;
    // Filled by the hook registered in initTestCase and emptied in init, so each test sees only
    // its own requests.
    QList<PrintRequest> printRequests;

    // An empty restricted login opens as ADMIN with no restriction. A name opens as that login
    // with RestrictedLogin set, and cleanup clears RestrictedLogin so it does not carry into the
    // next test.
    TfZlecenia* open(int jk = 1, const QString& restricted = {})
    {
        CurrentJK = jk;
        LoginName = restricted.isEmpty() ? QStringLiteral("ADMIN") : restricted;
        RestrictedLogin = restricted;
        return OpenChildWindow<TfZlecenia>();
    }
    // 0: the contract, 1: with its bill, -1: the window is closed or shows no contract.
    static int printVariant()
    {
        // The window is looked up instead of passed in, because the summaries hook that calls this
        // gets no window. ContractToPrint gives no value when no contract is shown. The variant is
        // 1 exactly when the printed contract carries a non-empty bill UID.
        const TfZlecenia* w = FindForm<TfZlecenia>();
        const std::optional<TfZlecenia::PrintedContract> printed = w ? w->ContractToPrint() : std::nullopt;
        return printed ? int(!printed->billUid.isEmpty()) : -1;
    }
    // The contract current in the list.
    static QString currentContract(const TfZlecenia* w)
    {
        // ContractToPrint is used here to read the UID of the current contract. With no contract
        // shown, the result is an empty string.
        const std::optional<TfZlecenia::PrintedContract> printed = w->ContractToPrint();
        return printed ? printed->uid : QString();
    }
    // The navigator of the page shown and a click on its button.
    static TR27_DBNav* navigator(TfZlecenia* w) { return user::find<TR27_DBNav>(w); }
    // The navigator is looked up anew on each call, so the same button acts on the contract list
    // or on the bills, depending on the page shown.
    static void click(TfZlecenia* w, TR27NavBtn button) { navigator(w)->Frame()->Button(button)->click(); }
    // The grid of the page shown, and what its current row shows under the title.
    static widgets::DataGrid* grid(TfZlecenia* w) { return user::find<widgets::DataGrid>(w); }
    // The cell is picked by its column title in the current row, so the checks do not depend on
    // the order of the columns.
    static QString shown(TfZlecenia* w, const char* columnTitle)
    {
        return user::currentCell(grid(w), QString::fromUtf8(columnTitle));
    }
    static QTabWidget* pages(TfZlecenia* w) { return user::find<QTabWidget>(w); }
    // QVERIFY in a void helper returns only from the helper. A caller therefore goes on after a
    // failed tab switch, with the test already marked as failed.
    static void showBills(TfZlecenia* w) { QVERIFY(user::showTab(w, QStringLiteral("Rachunki zlecenia"))); }
    static QLineEdit* edit(TfZlecenia* w, const char* label) { return user::labelled<QLineEdit>(w, QString::fromUtf8(label)); }
    // The contract's edit panel and the bill editor are enabled only while they edit.
    static bool editingContract(TfZlecenia* w) { return edit(w, "Treść umowy")->isEnabled(); }
    static bool editingBill(TfZlecenia* w) { return edit(w, "Data rachunku")->isEnabled(); }
    // The amount panel of the contract, which a lock hides.
    static bool amountShown(TfZlecenia* w) { return user::shows(w, QStringLiteral("Kwota")); }
    // The contribution's amount, to the right of its check box.
    static QLineEdit* contribution(TfZlecenia* w, const char* box) { return user::besideButton<QLineEdit>(w, QString::fromUtf8(box)); }
    // qobject_cast gives null when the caption belongs to a button that is not a check box, or
    // when no button has that caption.
    static QCheckBox* box(TfZlecenia* w, const char* caption)
    {
        return qobject_cast<QCheckBox*>(user::button(w, QString::fromUtf8(caption)));
    }
    // The column name and the UID are pasted into the SQL text, and demo.value returns the column
    // as text. A NULL comes back as <null>, which the employment-kind checks compare against.
    QString contractField(const QString& contract, const char* name) const
    {
        return demo.value(QStringLiteral("SELECT %1 FROM kdtZlecenia WHERE UID='%2'").arg(QLatin1String(name), contract));
    }
    // Opens its own query on the module's server connection and reads only the first field of the
    // first row. An empty result gives a default Currency instead of a failure.
    Currency currency(const QString& sql) const
    {
        data::DataSet q(demo.module->SERWER);
        q.setCommandText(sql);
        q.open();
        return q.isEmpty() ? Currency() : q.field(0).asCurrency();
    }
    // Whether a shown edit of the window holds the text.
    static bool editShowing(QWidget* w, const QString& text)
    {
        // Only visible edits count, so a hidden edit that holds the text does not let
        // newBillDefaults pass before K is clicked.
        const QList<QLineEdit*> edits = w->findChildren<QLineEdit*>();
        return std::any_of(edits.begin(), edits.end(), [&](const QLineEdit* e) { return e->isVisible() && e->text() == text; });
    }
    // The data set that writes the contracts (to stage another user's save at the moment of the post).
    static data::DataSet* contractsWritten(TfZlecenia* w)
    {
        // Takes the first child data set whose update table is kdtZlecenia. numbersNewContracts
        // hooks the beforePost of this data set.
        for (data::DataSet* ds : w->findChildren<data::DataSet*>())
            if (ds->updateTable() == QLatin1String("kdtZlecenia"))
                return ds;
        return nullptr;
    }
    // The row of the unit's contracts (shown) that the restricted login may not see,
    // with rows on both sides of it.
    static int lockedRowBetween(TfZlecenia* w)
    {
        // The search starts at row 1 and stops before the last row, so the row found has a
        // neighbour on each side for the navigation rows of lockedRowRefuses. The result -1 means
        // no such row, which the callers reject.
        const int rows = grid(w)->model()->rowCount();
        for (int row = 1; row + 1 < rows; ++row)
            if (user::cell(grid(w), row, QStringLiteral("Ogr")) == QLatin1String("V"))
                return row;
        return -1;
    }
    static void type(QLineEdit* edit, const QString& text)
    {
        // selectAll before typing makes the text replace the content of the field instead of being
        // inserted into it.
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, text);
    }
    // "Data rachunku = data końca zlecenia".
    static QCheckBox* contractEndDate(TfZlecenia* w)
    {
        return qobject_cast<QCheckBox*>(user::button(w, QStringLiteral("Data rachunku = data końca zlecenia")));
    }
    static void tickContractEndDate(TfZlecenia* w)
    {
        // Space toggles the box, so it is pressed only when the box is unticked. Pressing it on a
        // ticked box would untick it.
        QCheckBox* box = contractEndDate(w);
        QVERIFY(box);
        if (!box->isChecked())
            QVERIFY(user::press(box, Qt::Key_Space));
    }
    // Leaves an edit as the user does, by moving the focus on.
    static void leave(QWidget* next) { next->setFocus(); }
    // Newest means by contract date first, then by number among contracts of the same date. The
    // person's UID is pasted into the SQL text.
    QString newestContractOf(const QString& person) const
    {
        return demo.value(QStringLiteral("SELECT TOP 1 UID FROM kdtZlecenia WHERE UID_tblPracownicy='%1' "
                                         "ORDER BY DataZlec DESC, NrZlec DESC").arg(person));
    }
    // Opens the bill page on the newest contract of the person, with a new bill.
    TfZlecenia* newBillOf(const QString& person)
    {
        TfZlecenia* w = open();
        // QVERIFY returns without a value from the function it is in, which cannot compile in a
        // function that returns a pointer. It therefore runs inside a lambda, and a failure
        // returns from the lambda only, so the steps after it still run.
        [&] { QVERIFY(w->ShowContract(newestContractOf(person))); }();
        tickContractEndDate(w); // the bill is dated at the contract's end
        showBills(w);
        // With the bills page shown, the add button of that page's navigator starts a new bill.
        click(w, navbADD);
        return w;
    }
    // The bill computation on the same inputs as the window's current bill.
    bill::BillRecord engineResult(TfZlecenia* w, const std::function<void(bill::BillComputation&)>& step)
    {
        // The expected bill comes from a separate BillComputation built from what the database
        // holds for the current contract. The window's triggers are then compared with the same
        // computation run directly.
        bill::SqlBillRates rates(demo.module->SERWER);
        bill::BillContext context;
        context.jk = CurrentJK;
        const QString contract = currentContract(w);
        context.person = contractField(contract, "UID_tblPracownicy");
        context.contractType = contractField(contract, "TypZlecenia");
        // The LEFT OUTER JOIN keeps the contract type even when no tax type row matches. The tax
        // type then comes back as the NULL text.
        context.taxType = demo.value(QStringLiteral("SELECT p.Podatek FROM kdsTypyZlecen z LEFT OUTER JOIN kdsTypyPodatkow p "
                                                    "ON z.TypPodatku=p.TypPodatku WHERE z.Symbol='%1'").arg(context.contractType));
        context.typeCostPercent = currency(QStringLiteral("SELECT PrKosztu FROM kdsTypyZlecen WHERE Symbol='%1'").arg(context.contractType));
        context.healthCapOn = true;
        context.advanceRounding = 2; // the demo unit rounds advances to whole złoty
        bill::BillComputation engine(rates, context);
        // The window's bill is copied in first, so the step works on the same amounts and dates
        // that the window holds.
        engine.Bill = w->Computation()->Bill;
        engine.RowChanged(w->Computation()->Boxes); // the rates of the bill's date, nothing computed
        // The copy is marked as being edited before the step runs, like the bill open in the
        // window.
        engine.Editing = true;
        // The step is the action under test, for example AmountLeft after a typed amount, or an
        // unticked box followed by BoxClicked.
        step(engine);
        return engine.Bill;
    }
    // Saves the bill and compares what the bill grid and the PPK edits show of it.
    static void saveAndCompareBill(TfZlecenia* w, const bill::BillRecord& expected)
    {
        // Saving must end the bill's edit. The grid then shows the stored row, which is compared
        // column by column.
        click(w, navbUPDATE);
        QVERIFY(!editingBill(w));
        // Each pair is the title of a bill grid column and the amount expected in it. Koszt is
        // optional and counts as zero when unset.
        const std::pair<const char*, Currency> amounts[] = {
            {"Kwota rach.", expected.Kwota}, {"SklEm", expected.SklEm},   {"SklEm1", expected.SklEm1},
            {"SklRe", expected.SklRe},       {"SklRe1", expected.SklRe1}, {"SklCh", expected.SklCh},
            {"SklZdr", expected.SklZdr},     {"SklZdr_p", expected.SklZdr_p}, {"ZalPod", expected.ZalPod},
            {"SklWy", expected.SklWy},       {"SklFP", expected.SklFP},   {"SklFG", expected.SklFG},
            {"Ulga", expected.Ulga},         {"Koszt", expected.Koszt.value_or(Currency())},
            {"Różn. zal.", expected.NadwZal},
        };
        // An empty cell or edit stands for zero shown with two decimals, so it compares equal to a
        // zero amount.
        const auto asShown = [](const QString& text) { return text.isEmpty() ? Currency().toDisplayString(2) : text; };
        // The failure message names the column and gives the shown text and the expected text.
        for (const auto& [title, value] : amounts)
            QVERIFY2(asShown(shown(w, title)) == value.toDisplayString(2),
                     qPrintable(QStringLiteral("%1: %2, expected %3").arg(QString::fromUtf8(title), shown(w, title), value.toDisplayString(2))));
        // The PPK edit has no label of its own, so it is found inside the group titled PPK.
        QLineEdit* ppk = user::find<QLineEdit>(user::titled(w, QStringLiteral("PPK")));
        QCOMPARE(asShown(ppk->text()), expected.PPK.toDisplayString(2));
        QCOMPARE(asShown(edit(w, "PPK - pracodawca")->text()), expected.PPKz.toDisplayString(2));
    }

private Q_SLOTS:
    void initTestCase()
    {
        // Registered once for the whole run. The hook stands in place of the summaries window and
        // records ReportNumber and printVariant each time it is asked to open.
        RegisterContracts();
        RegisterSummariesWindow([this] { printRequests.append({ReportNumber, printVariant()}); });
    }
    void init()
    {
        demo.start();
        printRequests.clear();
    }
    void cleanup()
    {
        widgets::setConfirmResponder({});
        demo.stop();
        // Stopping the demo is expected to close the window, so a window still found here fails
        // the test.
        QVERIFY(!FindForm<TfZlecenia>());
        RestrictedLogin.clear();
    }

    void showsTheContractsOfTheUnit()
    {
        TfZlecenia* w = open();
        QCOMPARE(w->windowTitle(), QStringLiteral("Zlecenia"));
        // Every unit-1 contract in the table is expected in the list. The counts are compared as
        // text with the result of the count query.
        QCOMPARE(QString::number(grid(w)->model()->rowCount()), demo.value("SELECT count(*) FROM kdtZlecenia WHERE JK=1"));
        QCOMPARE(shown(w, "Rok"), QStringLiteral("2024")); // newest first
        QVERIFY(!editingContract(w));
        QCOMPARE(pages(w)->tabText(pages(w)->currentIndex()), QStringLiteral("Wykaz zleceń"));
        QCOMPARE(pages(w)->count(), 3); // the hand-over page is there, its tab hidden
        QVERIFY(!pages(w)->isTabVisible(2));
        QVERIFY2(demo.errors.isEmpty(), qPrintable(demo.errors.join("; ")));
    }

    void numbersNewContracts_data()
    {
        QTest::addColumn<int>("highestBefore");   // the year's highest number before Add (0: none)
        QTest::addColumn<int>("typed");           // typed over the proposed number (0: kept)
        QTest::addColumn<int>("storedMeanwhile"); // stored by another connection before Save (0: none)
        QTest::addColumn<bool>("atPost");         // ... at the very moment of the post
        QTest::addColumn<int>("expected");
        QTest::addColumn<bool>("told");
        // With 6 as the year's highest number and nothing typed, Add proposes 7 and Save stores 7.
        // Typing 20 keeps 20. Typing 3, below 6, stores 7 instead and shows one message. If
        // another connection stores 7 first, before Save or during the post, the new contract
        // moves to 8 with one message.
        QTest::newRow("first of the year") << 0 << 0 << 0 << false << 1 << false;
        QTest::newRow("next of the year") << 6 << 0 << 0 << false << 7 << false;
        QTest::newRow("typed above the highest") << 6 << 20 << 0 << false << 20 << false;
        QTest::newRow("typed below the highest") << 6 << 3 << 0 << false << 7 << true;
        QTest::newRow("taken between Add and Save") << 6 << 0 << 7 << false << 8 << true;
        QTest::newRow("taken at the post") << 6 << 0 << 7 << true << 8 << true;
    }
    void numbersNewContracts()
    {
        QFETCH(int, highestBefore);
        QFETCH(int, typed);
        QFETCH(int, storedMeanwhile);
        QFETCH(bool, atPost);
        QFETCH(int, expected);
        QFETCH(bool, told);
        // The seeded rows use the current year, so they count among the year's numbers that the
        // proposal is expected to follow.
        const int year = QDate::currentDate().year();
        const QString insert = QStringLiteral("INSERT INTO kdtZlecenia (UID, JK, NrZlec, Rok, TypKwoty) VALUES ('%1', 1, %2, %3, 0)");
        if (highestBefore > 0)
            demo.run(insert.arg(contracts::NewGuidText()).arg(highestBefore).arg(year));
        TfZlecenia* w = open();
        // A second connection to the same demo server plays another user who stores a contract in
        // the meantime.
        data::Connection other;
        ConnectToDemoServer(other, demo.serverDir->path(), QStringLiteral("KADRY_DEMO"));
        click(w, navbADD);
        QVERIFY2(demo.errors.isEmpty(), qPrintable(demo.errors.join("; ")));
        // The proposed number is the year's highest plus one, which is 1 when the year has no
        // contract yet.
        QCOMPARE(edit(w, "Numer zlecenia")->text().toInt(), highestBefore + 1);
        if (typed > 0)
            type(edit(w, "Numer zlecenia"), QString::number(typed));
        type(edit(w, "Treść umowy"), QStringLiteral("Umowa testowa"));
        const QString otherInsert = insert.arg(contracts::NewGuidText()).arg(storedMeanwhile).arg(year);
        bool stored = false;
        // At the post, the competing row is inserted from inside beforePost. std::exchange lets
        // the insert run only on the first call, so any later post on the same data set adds
        // nothing more. Without atPost, the row is stored straight away, between Add and Save.
        if (storedMeanwhile > 0 && atPost)
            contractsWritten(w)->beforePost = [&](data::DataSet&) {
                if (!std::exchange(stored, true))
                    other.executeText(otherInsert);
            };
        else if (storedMeanwhile > 0)
            other.executeText(otherInsert);
        // The script records the dialogs asked for while it lives. Exactly one is expected when
        // the number had to change.
        DialogScript script;
        click(w, navbUPDATE);
        QVERIFY2(demo.errors.isEmpty(), qPrintable(demo.errors.join("; ")));
        QVERIFY(!editingContract(w));
        // The number is read by the typed content, which only the new contract has.
        QCOMPARE(demo.value(QStringLiteral("SELECT NrZlec FROM kdtZlecenia WHERE Tresc='Umowa testowa'")), QString::number(expected));
        QCOMPARE(shown(w, "Treść"), QStringLiteral("Umowa testowa"));
        QCOMPARE(shown(w, "Nr zlec."), QString::number(expected));
        QCOMPARE(script.requests().size(), told ? 1 : 0);
        // The add is over: the next save of the contract keeps a number typed below the highest.
        click(w, navbEDIT);
        type(edit(w, "Treść umowy"), QStringLiteral("Umowa testowa 2"));
        click(w, navbUPDATE);
        QVERIFY2(demo.errors.isEmpty(), qPrintable(demo.errors.join("; ")));
        QCOMPARE(demo.value(QStringLiteral("SELECT NrZlec FROM kdtZlecenia WHERE Tresc='Umowa testowa 2'")), QString::number(expected));
        // The second save of the now existing contract must not ask again, so the count stays as
        // it was after the add.
        QCOMPARE(script.requests().size(), told ? 1 : 0);
    }

    // A save that fails is reported and the typed row stays in edit: here an
    // edited contract takes the number of another contract of its year.
    void failedSaveKeepsTheRow()
    {
        // Row 0 is edited to number 1, which the comment above takes as held by another contract
        // of its year. The save must report one error and leave the row in edit with the typed 1,
        // while the stored number stays as it was.
        TfZlecenia* w = open();
        QVERIFY(user::chooseRow(grid(w), 0));
        const QString uid = currentContract(w);
        const QString number = shown(w, "Nr zlec.");
        click(w, navbEDIT);
        type(edit(w, "Numer zlecenia"), QStringLiteral("1"));
        click(w, navbUPDATE);
        QCOMPARE(demo.errors.size(), 1);
        QVERIFY(editingContract(w));
        QCOMPARE(currentContract(w), uid);
        QCOMPARE(edit(w, "Numer zlecenia")->text(), QStringLiteral("1"));
        QCOMPARE(demo.value(QStringLiteral("SELECT NrZlec FROM kdtZlecenia WHERE UID='%1'").arg(uid)), number);
    }

    // A contract's amount the program cannot keep is refused as it is typed, naming
    // the field, and nothing is stored; one it keeps, however large, is saved and
    // stays one that can be corrected again.
    void amountOfTheContractAsTyped_data()
    {
        // An amount of 10^11 and one of fifteen digits with grosze are stored and shown with space
        // grouping. The MONEY maximum and anything above it must be refused.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored"); // empty: refused
        QTest::newRow("10^11") << "100000000000" << "100 000 000 000,00";
        QTest::newRow("15 digits with grosze") << "9999999999999,99" << "9 999 999 999 999,99";
        QTest::newRow("MONEY's maximum") << "922337203685477,5807" << "";
        QTest::newRow("beyond MONEY") << "1000000000000000" << "";
    }
    void amountOfTheContractAsTyped()
    {
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        TfZlecenia* w = open();
        QVERIFY(user::chooseRow(grid(w), 0));
        const QString uid = currentContract(w);
        // The amount stored before the edit, to show that a refused amount leaves it unchanged.
        const Currency before = currency(QStringLiteral("SELECT Kwota FROM kdtZlecenia WHERE UID='%1'").arg(uid));
        click(w, navbEDIT);
        type(edit(w, "Kwota"), typed);
        click(w, navbUPDATE);
        const Currency kept = currency(QStringLiteral("SELECT Kwota FROM kdtZlecenia WHERE UID='%1'").arg(uid));
        if (stored.isEmpty()) {
            QCOMPARE(demo.errors.size(), 1);
            // The message starts with the field name and repeats the amount exactly as typed.
            QVERIFY2(demo.errors.first().startsWith(QStringLiteral("Kwota: kwota %1 nie mieści się w tym polu.").arg(typed)),
                     qPrintable(demo.errors.first()));
            QVERIFY(editingContract(w));
            QCOMPARE(kept, before);
            // Cancelling leaves the window browsing before the test ends.
            click(w, navbCANCEL);
            return;
        }
        QVERIFY2(demo.errors.isEmpty(), qPrintable(demo.errors.join("; ")));
        QCOMPARE(kept.toDisplayString(2), stored);
        // After a large amount is stored, a second edit to 1300 must also save, which shows that
        // the row can still be corrected.
        click(w, navbEDIT);
        type(edit(w, "Kwota"), QStringLiteral("1300"));
        click(w, navbUPDATE);
        QVERIFY2(demo.errors.isEmpty(), qPrintable(demo.errors.join("; ")));
        QCOMPARE(currency(QStringLiteral("SELECT Kwota FROM kdtZlecenia WHERE UID='%1'").arg(uid)), Currency::fromUnits(1300));
    }

    void lockedRowRefuses_data()
    {
        // The navigator buttons are carried as int, and -1 stands for trying to open the bills
        // page instead.
        QTest::addColumn<int>("button");
        QTest::newRow("edit") << int(navbEDIT);
        QTest::newRow("delete") << int(navbDELETE);
        QTest::newRow("first") << int(navbFIRST);
        QTest::newRow("prior") << int(navbPREV);
        QTest::newRow("next") << int(navbNEXT);
        QTest::newRow("last") << int(navbLAST);
        QTest::newRow("bills page") << -1;
    }
    void lockedRowRefuses()
    {
        QFETCH(int, button);
        // Unit 2 is opened under the restricted KADRY login. Its list holds contracts marked V in
        // the Ogr column.
        TfZlecenia* w = open(2, QStringLiteral("KADRY"));
        const int locked = lockedRowBetween(w);
        QVERIFY2(locked > 0, "the demo unit 2 has a locked contract with rows on both sides");
        QVERIFY(user::chooseRow(grid(w), locked));
        const QString uid = currentContract(w);
        const int rows = grid(w)->model()->rowCount();
        // Confirmations are answered yes, so a delete that does not happen shows the lock at work
        // and not a declined dialog.
        widgets::setConfirmResponder([](const widgets::ConfirmRequest&) { return true; });
        if (button < 0)
            QVERIFY(!user::showTab(w, QStringLiteral("Rachunki zlecenia")));
        else
            navigator(w)->NavButtonClick(TR27NavBtn(button));
        // Whatever was pressed, the same contract stays current and locked, and no edit starts. No
        // row goes, the list page stays shown, the amount panel stays hidden and no error is
        // reported.
        QCOMPARE(currentContract(w), uid);
        QCOMPARE(shown(w, "Ogr"), QStringLiteral("V"));
        QVERIFY(!editingContract(w));
        QCOMPARE(grid(w)->model()->rowCount(), rows);
        QCOMPARE(pages(w)->currentIndex(), 0);
        QVERIFY(!amountShown(w));
        QVERIFY(demo.errors.isEmpty());
        if (button == int(navbEDIT)) {
            // The snapshot is taken only once, in the edit row, at a fixed size.
            demo.mainWindow->resize(1100, 700);
            ChildFrame(w)->resize(1080, 660);
            SaveSnapshot(demo.mainWindow.get(), QStringLiteral("zlecenia_lista_zablokowana"));
        }
    }

    // What a user sees of the contract's edit panel: the places of its controls
    // in the window (those of the amount panel aside, which a lock hides), each
    // known by its kind and how many of its kind the panel holds before it.
    static QMap<QString, QRect> editPanelPlaces(TfZlecenia* w)
    {
        // Pending events are handled first, so the geometry read is the one after layout.
        QCoreApplication::processEvents();
        QMap<QString, QRect> places;
        QMap<QString, int> ofKind;
        QWidget* panel = edit(w, "Treść umowy")->parentWidget();
        // Only direct children are read. A child that holds a RadioGroup is the amount panel and
        // is left out, because a lock hides it.
        for (QWidget* control : panel->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (control->findChild<widgets::RadioGroup*>()) // the amount panel
                continue;
            // Keys read like QLineEdit 0 and QLineEdit 1, so a control gets the same key on each
            // call as long as the order of the children holds.
            const QString kind = QLatin1String(control->metaObject()->className());
            places.insert(kind + QLatin1Char(' ') + QString::number(ofKind[kind]++),
                          QRect(control->mapTo(w, QPoint()), control->size()));
        }
        // The navigator's place is recorded too, so it must not move either.
        places.insert(QStringLiteral("navigator"), QRect(navigator(w)->mapTo(w, QPoint()), navigator(w)->size()));
        return places;
    }
    static void clickGridRow(widgets::DataGrid* grid, int row)
    {
        // Column 1 of the row is clicked at its centre through the viewport, like a user's mouse
        // click, so the grid's own handling moves the current row.
        const QRect cell = grid->visualRect(grid->model()->index(row, 1));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    }

    void lockedRowKeepsTheLayout()
    {
        TfZlecenia* w = open(2, QStringLiteral("KADRY"));
        demo.mainWindow->resize(1100, 700);
        ChildFrame(w)->resize(1080, 660);
        const int lockedRow = lockedRowBetween(w);
        QVERIFY2(lockedRow > 0, "the demo unit 2 has a contract the restricted login may not see");
        int openRow = -1;
        // The first row not marked V is a contract that the restricted login may see.
        for (int row = 0; row < grid(w)->model()->rowCount() && openRow < 0; ++row)
            if (user::cell(grid(w), row, QStringLiteral("Ogr")) != QLatin1String("V"))
                openRow = row;
        QVERIFY2(openRow >= 0, "the demo unit 2 has a contract the restricted login may see");

        clickGridRow(grid(w), openRow);
        QCOMPARE(grid(w)->currentIndex().row(), openRow);
        QVERIFY(amountShown(w));
        const QMap<QString, QRect> open = editPanelPlaces(w);
        SaveSnapshot(demo.mainWindow.get(), QStringLiteral("zlecenia_umowa_otwarta"));

        clickGridRow(grid(w), lockedRow);
        QCOMPARE(grid(w)->currentIndex().row(), lockedRow);
        QVERIFY(!amountShown(w));
        // The panel's controls and the navigator must stay where they were while the amount panel
        // was shown, even though it is now hidden.
        QCOMPARE(editPanelPlaces(w), open);
        SaveSnapshot(demo.mainWindow.get(), QStringLiteral("zlecenia_umowa_zablokowana"));
    }

    void search_data()
    {
        // The rows cover a personnel number, a mask with a star, a plain prefix the search retries
        // with %, and a mask with an apostrophe. They also cover text full of quotes that must
        // find nothing, and a mask that matches no one.
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("person"); // whose newest contract is shown; empty: the list stays
        QTest::newRow("personnel number") << "12" << Krawczyk;
        QTest::newRow("mask with a star") << "kraw*" << Krawczyk;
        QTest::newRow("retried with %") << "Urb" << Urbanczyk;
        QTest::newRow("mask with a quote") << "D'Am*" << DAmico;
        QTest::newRow("injection finds nothing") << "x' OR '1'='1" << "";
        QTest::newRow("no such person") << "Zzz*" << "";
    }
    void search()
    {
        QFETCH(QString, text);
        QFETCH(QString, person);
        TfZlecenia* w = open();
        // Starting on the last row makes an unchanged row, and not a jump to the first, the sign
        // that nothing was found.
        click(w, navbLAST);
        const QString before = currentContract(w);
        const QString contracts = demo.value("SELECT count(*) FROM kdtZlecenia");
        auto* search = user::labelled<QLineEdit>(w, QStringLiteral("Szukaj"));
        QVERIFY(search);
        type(search, text);
        QTest::keyClick(search, Qt::Key_Return);
        QVERIFY2(demo.errors.isEmpty(), qPrintable(demo.errors.join("; ")));
        QCOMPARE(currentContract(w), person.isEmpty() ? before : newestContractOf(person));
        // The table's count is unchanged, so quotes in the search text change no data.
        QCOMPARE(demo.value("SELECT count(*) FROM kdtZlecenia"), contracts);
        // After Return, the grid holds the focus.
        QVERIFY(grid(w)->hasFocus());
    }

    void typedAmountIsCutAndComputed()
    {
        TfZlecenia* w = newBillOf(Urbanczyk);
        QVERIFY(editingBill(w));
        // The third decimal is typed so the cut can be seen. The amount keeps two decimals, cut
        // and not rounded, so 1234,567 becomes 1234,56 and not 1234,57.
        type(edit(w, "Kwota rachunku"), QStringLiteral("1234,567"));
        leave(edit(w, "Ulga"));
        QVERIFY2(demo.errors.isEmpty(), qPrintable(demo.errors.join("; ")));
        // fromScaled(12345600) is 1234,56 at four decimal places, because 1234,56 × 10 000 = 12
        // 345 600.
        QCOMPARE(w->Computation()->Bill.Kwota, Currency::fromScaled(12345600));
        // AmountLeft is the step that leaving the amount edit is expected to match on the window's
        // bill.
        const bill::BillRecord expected = engineResult(w, [](bill::BillComputation& c) { c.AmountLeft(); });
        // The amount to pay shown beside the row must equal the window's own AmountToPay.
        QCOMPARE(user::shownBeside(w, QStringLiteral("Do wypłaty")), w->Computation()->AmountToPay().toDisplayString(2));
        QCOMPARE(edit(w, "Kwota rachunku")->text(), QStringLiteral("1 234,56"));
        // The pension contribution's edit must show what the direct computation gives.
        QCOMPARE(contribution(w, "Ubezp. emerytalnne")->text(), expected.SklEm.toDisplayString(2));
        demo.mainWindow->resize(1280, 760);
        ChildFrame(w)->resize(1260, 720);
        SaveSnapshot(demo.mainWindow.get(), QStringLiteral("zlecenia_rachunek_edycja"));
        saveAndCompareBill(w, expected);
        QVERIFY2(demo.errors.isEmpty(), qPrintable(demo.errors.join("; ")));
        QCOMPARE(shown(w, "Kwota rach."), QStringLiteral("1 234,56"));
    }

    // A stored bill shows every amount with two decimals, zero ones too.
    void amountEditsShowTwoDecimals_data()
    {
        QTest::addColumn<QString>("edit"); // its label, "group/" for the first edit of a group, "box:" beside a check box
        // Seven edits are checked, among them the first edit of the tax-advance group and of the
        // PPK group, and the pension edit beside its check box.
        for (const char* name : {"Kwota rachunku", "box:Ubezp. emerytalnne", "- emerytalna", "Zaliczka na podatki/",
                                 "koszty uzyskania", "PPK/", "PPK - pracodawca"})
            QTest::newRow(name) << QString::fromUtf8(name);
    }
    static QLineEdit* billAmount(TfZlecenia* w, const QString& edit)
    {
        // mid(4) drops the box: prefix, and chopped(1) drops the trailing slash.
        if (edit.startsWith(QLatin1String("box:")))
            return user::besideButton<QLineEdit>(w, edit.mid(4));
        if (edit.endsWith(u'/'))
            return user::find<QLineEdit>(user::titled(w, edit.chopped(1)));
        return user::labelled<QLineEdit>(w, edit);
    }
    void amountEditsShowTwoDecimals()
    {
        QFETCH(QString, edit);
        TfZlecenia* w = newBillOf(Urbanczyk);
        // The local QString named edit hides the helper of the same name, so the helper is called
        // qualified.
        type(TestZlecenia::edit(w, "Kwota rachunku"), QStringLiteral("1000"));
        leave(TestZlecenia::edit(w, "Ulga"));
        click(w, navbUPDATE);
        QVERIFY2(demo.errors.isEmpty(), qPrintable(demo.errors.join("; ")));
        QVERIFY(!editingBill(w));
        QLineEdit* amount = billAmount(w, edit);
        QVERIFY(amount);
        const QString shown = amount->text();
        // The pattern accepts an optional minus, then digits and spaces ending in a digit, a comma
        // and exactly two decimals. 0,00 and 1 000,00 match; 0 and 1 000,5 do not.
        QVERIFY2(QRegularExpression(QStringLiteral("^-?[0-9 ]*[0-9],[0-9]{2}$")).match(shown).hasMatch(), qPrintable(shown));
    }

    // What the bill page shows beside the row: the amount to pay, the employer's
    // contributions, the 2021 and 2022 panels and the paid mark.
    static QStringList shownBeside(TfZlecenia* w)
    {
        // The two flags and the radio index are turned into text, so the whole list compares in
        // one QCOMPARE.
        return {user::shownBeside(w, QStringLiteral("Do wypłaty")), user::shownBeside(w, QStringLiteral("Suma składek")),
                QString::number(user::shows(w, QStringLiteral("różnica w zaliczce"))),
                QString::number(user::shows(w, QStringLiteral("odliczone od podatku"))),
                QString::number(user::titled<widgets::RadioGroup>(w, QStringLiteral("Zapłacono"))->itemIndex())};
    }

    void cancelShowsTheStoredBillAgain_data()
    {
        QTest::addColumn<bool>("newBill");
        QTest::newRow("new bill dropped") << true;
        QTest::newRow("edited bill restored") << false;
    }
    void cancelShowsTheStoredBillAgain()
    {
        QFETCH(bool, newBill);
        // Takes the unit-1 contract with the most recent bill above 2500. demo.value is expected
        // to give text starting with < when nothing is found.
        const QString contract = demo.value(QStringLiteral(
            "SELECT TOP 1 z.UID FROM kdtZlecenia z JOIN kdtRachunki r ON r.UID_kdtZlecenia = z.UID "
            "WHERE z.JK = 1 AND r.Kwota > 2500 ORDER BY r.DataRach DESC"));
        QVERIFY2(!contract.startsWith(u'<'), "the demo has no bill above 2 500,00");
        TfZlecenia* w = open();
        QVERIFY(w->ShowContract(contract));
        showBills(w);
        // Events are processed so that the panels beside the row show the stored bill before they
        // are read.
        QCoreApplication::processEvents();
        const QStringList stored = shownBeside(w);
        click(w, newBill ? navbADD : navbEDIT);
        type(edit(w, "Kwota rachunku"), QStringLiteral("1900"));
        leave(edit(w, "Ulga"));
        QVERIFY2(demo.errors.isEmpty(), qPrintable(demo.errors.join("; ")));
        // The typed 1900 must change the amount to pay, or the restore check would prove nothing.
        QVERIFY(shownBeside(w).value(0) != stored.value(0));
        // Cancel is given as a mouse click on the navigator's button, not through the click
        // helper.
        QTest::mouseClick(navigator(w)->Frame()->Button(navbCANCEL), Qt::LeftButton);
        QVERIFY(!editingBill(w));
        QCOMPARE(shownBeside(w), stored);
    }

    // The contract's remarks keep their lines through the save and a new look.
    void remarksKeepTheirLines()
    {
        TfZlecenia* w = open();
        const QString contract = currentContract(w);
        click(w, navbEDIT);
        auto* remarks = user::labelled<TR27_DBMemo>(w, QStringLiteral("Uwagi"));
        QVERIFY(remarks);
        // Clicking the viewport puts the focus in the memo, and Ctrl+A then selects the stored
        // remarks so the typing replaces them.
        QTest::mouseClick(remarks->viewport(), Qt::LeftButton);
        QTest::keyClick(remarks, Qt::Key_A, Qt::ControlModifier);
        const auto typeText = [&](const QString& text) {
            // Each character is sent as a text event with Key_unknown, so letters beyond ASCII
            // arrive as typed text.
            for (const QChar c : text)
                QTest::sendKeyEvent(QTest::Click, remarks, Qt::Key_unknown, QString(c), Qt::NoModifier);
        };
        typeText(QStringLiteral("umowa przedłużona"));
        // Return starts a new line inside the memo instead of leaving it.
        QTest::keyClick(remarks, Qt::Key_Return);
        typeText(QStringLiteral("aneks nr 2"));
        click(w, navbUPDATE);
        QVERIFY2(demo.errors.isEmpty(), qPrintable(demo.errors.join("; ")));
        // The line break is stored as CR LF, and reading it back into the memo gives a single LF.
        QCOMPARE(demo.value(QStringLiteral("SELECT Uwagi FROM kdtZlecenia WHERE UID='%1'").arg(contract)),
                 QStringLiteral("umowa przedłużona\r\naneks nr 2"));
        // The frame is closed and events are processed, so the window is gone before it opens
        // again and the remarks are read anew.
        ChildFrame(w)->close();
        QCoreApplication::processEvents();
        w = open();
        QVERIFY(w->ShowContract(contract));
        QCOMPARE(user::labelled<TR27_DBMemo>(w, QStringLiteral("Uwagi"))->toPlainText(), QStringLiteral("umowa przedłużona\naneks nr 2"));
    }

    // Leaving the pension or the disability box computes its pair again,
    // replacing what was typed into it.
    void leavingAPairBoxComputesThePair_data()
    {
        QTest::addColumn<QString>("box");
        QTest::newRow("pension") << "Ubezp. emerytalnne";
        QTest::newRow("disability") << "Ubezp. rentowe";
    }
    void leavingAPairBoxComputesThePair()
    {
        QFETCH(QString, box);
        TfZlecenia* w = newBillOf(Urbanczyk);
        type(edit(w, "Kwota rachunku"), QStringLiteral("2000"));
        leave(edit(w, "Ulga"));
        QLineEdit* amount = user::besideButton<QLineEdit>(w, box);
        QVERIFY(amount);
        const QString computed = amount->text();
        // A zero computed value could not show that the typed value was replaced.
        QVERIFY2(!computed.isEmpty() && computed != QLatin1String("0,00"), "the person's insurance record should tick the box");
        type(amount, QStringLiteral("1,00"));
        // Moving the focus from the amount onto its own box keeps the typed value. Only leaving
        // for another field, Ulga here, computes the pair again.
        user::button(w, box)->setFocus(Qt::TabFocusReason);
        QCOMPARE(amount->text(), QStringLiteral("1,00"));
        leave(edit(w, "Ulga"));
        QVERIFY2(demo.errors.isEmpty(), qPrintable(demo.errors.join("; ")));
        QCOMPARE(amount->text(), computed);
    }

    void untickingABoxRecomputes()
    {
        TfZlecenia* w = newBillOf(Urbanczyk);
        QVERIFY(box(w, "Ubezp. emerytalnne")->isChecked());
        QVERIFY(!w->Computation()->Bill.SklEm.isZero());
        // The expected bill comes from the same untick run directly: tEm is cleared, then
        // BoxClicked runs for Em.
        const bill::BillRecord expected = engineResult(w, [](bill::BillComputation& c) {
            c.Boxes.tEm = false;
            c.BoxClicked(bill::Box::Em);
        });
        // Space on the ticked box unticks it, as a user does.
        QVERIFY(user::press(box(w, "Ubezp. emerytalnne"), Qt::Key_Space));
        QVERIFY2(demo.errors.isEmpty(), qPrintable(demo.errors.join("; ")));
        // Both pension parts must be zero after the untick.
        QVERIFY(expected.SklEm.isZero());
        QVERIFY(expected.SklEm1.isZero());
        QCOMPARE(contribution(w, "Ubezp. emerytalnne")->text(), QStringLiteral("0,00"));
        QCOMPARE(edit(w, "- emerytalna")->text(), QStringLiteral("0,00"));
        saveAndCompareBill(w, expected);
        QVERIFY2(demo.errors.isEmpty(), qPrintable(demo.errors.join("; ")));
    }

    void changingTheInsuranceRecordRecomputes()
    {
        // Adds a second insurance record, number 2, with health insurance as the only flag set.
        demo.run(QStringLiteral("INSERT INTO kdtUbezpieczenia (UID_tblPracownicy, NrKolejny, KodUbezp, DataOd, UbezpEmerytalne, "
                                "UbezpRentowe, UbezpChorobowe, UbezpWypadkowe, UbezpZdrowotne, FP, FG) "
                                "VALUES ('%1', 2, '041100', '2020-01-01 00:00:00.000', 0, 0, 0, 0, 1, 0, 0)").arg(Urbanczyk));
        TfZlecenia* w = newBillOf(Urbanczyk);
        QVERIFY(contribution(w, "Ubezp. rentowe")->text() != QLatin1String("0,00"));
        auto* record = user::labelled<widgets::LookupCombo>(w, QStringLiteral("Numer ubezpieczenia"));
        QVERIFY(record);
        record->setFocus();
        // setCurrentIndex alone does not emit activated, which only a user's choice emits, so the
        // signal is emitted by hand.
        record->setCurrentIndex(1);
        Q_EMIT record->activated(1);
        QVERIFY2(demo.errors.isEmpty(), qPrintable(demo.errors.join("; ")));
        QCOMPARE(record->keyValue().toInt(), 2);
        // Record 2 has no disability or pension insurance. Those boxes clear and their amounts
        // drop to zero, while health insurance stays.
        QVERIFY(!box(w, "Ubezp. rentowe")->isChecked());
        QCOMPARE(contribution(w, "Ubezp. rentowe")->text(), QStringLiteral("0,00"));
        QCOMPARE(contribution(w, "Ubezp. emerytalnne")->text(), QStringLiteral("0,00"));
        QVERIFY(contribution(w, "Ubezp. zdrowotne")->text() != QLatin1String("0,00"));
    }

    // A date that is no date is refused when the clerk leaves the field; one
    // click on "Porzuć", straight away or after the refusal, abandons the bill
    // without a further refusal.
    void badDateAbandonedWithOneClick_data()
    {
        QTest::addColumn<bool>("leftFirst");
        QTest::newRow("straight after typing") << false;
        QTest::newRow("after the refusal") << true;
    }
    void badDateAbandonedWithOneClick()
    {
        QFETCH(bool, leftFirst);
        TfZlecenia* w = newBillOf(Urbanczyk);
        QVERIFY(editingBill(w));
        const QString bills = demo.value(QStringLiteral("SELECT count(*) FROM kdtRachunki"));
        // Errors from setting up the new bill are dropped, so the counts below cover only the
        // date.
        demo.errors.clear();
        // A month of 13 is no date.
        QVERIFY(user::type(edit(w, "Data rachunku"), QStringLiteral("31-13-2024")));
        if (leftFirst) {
            QVERIFY(user::press(edit(w, "Data rachunku"), Qt::Key_Tab));
            QCOMPARE(demo.errors.size(), 1);
            QVERIFY2(demo.errors.first().contains(QStringLiteral("Data rachunku")), qPrintable(demo.errors.first()));
        }
        // However many refusals came before, Porzuć must add none.
        const qsizetype refusals = demo.errors.size();
        QVERIFY(user::click(w, QStringLiteral("Porzuć")));
        QVERIFY2(demo.errors.size() == refusals, qPrintable(demo.errors.join(u'|')));
        QVERIFY(!editingBill(w));
        // The bad text is not left in the field after the bill is abandoned.
        QVERIFY(edit(w, "Data rachunku")->text() != QLatin1String("31-13-2024"));
        // No bill is stored.
        QCOMPARE(demo.value(QStringLiteral("SELECT count(*) FROM kdtRachunki")), bills);
    }

    void missingTaxTableStopsWithTheMessage()
    {
        TfZlecenia* w = newBillOf(Urbanczyk);
        const QString pension = contribution(w, "Ubezp. emerytalnne")->text();
        // The bill is dated in a year the demo has no tax table for. Leaving the date and then the
        // typed amount brings on the computation, which must stop with the message.
        type(edit(w, "Data rachunku"), QStringLiteral("31-05-2031"));
        leave(edit(w, "Kwota rachunku"));
        type(edit(w, "Kwota rachunku"), QStringLiteral("5000"));
        leave(edit(w, "Ulga"));
        QVERIFY(!demo.errors.isEmpty());
        QVERIFY2(demo.errors.last().contains(QStringLiteral("Brak tabeli podatkowej na rok 2031")),
                 qPrintable(demo.errors.join("; ")));
        QCOMPARE(contribution(w, "Ubezp. emerytalnne")->text(), pension); // nothing computed
        const qsizetype reported = demo.errors.size();
        const QString bills = demo.value(QStringLiteral("SELECT count(*) FROM kdtRachunki"));
        click(w, navbUPDATE);
        // Saving reports one more error, and the bill stays in edit with no row added.
        QCOMPARE(demo.errors.size(), reported + 1);
        QVERIFY(editingBill(w));
        QCOMPARE(demo.value(QStringLiteral("SELECT count(*) FROM kdtRachunki")), bills);
    }

    void newBillDefaults()
    {
        // The newest contract of the person gets an end date, which the new bill is expected to
        // take as its date.
        demo.run(QStringLiteral("UPDATE kdtZlecenia SET DataDo='2024-09-30 00:00:00.000' WHERE UID='%1'").arg(newestContractOf(Urbanczyk)));
        CurrentJK = 1;
        // With 1_PodpDR set to 1, the window is expected to open with the contract-end-date box
        // ticked, as checked below.
        WriteSetting(QStringLiteral("WinPrefs\\fZlecenia"), QStringLiteral("1_PodpDR"), QStringLiteral("1"));
        TfZlecenia* w = newBillOf(Urbanczyk);
        QVERIFY(contractEndDate(w)->isChecked());
        const QString contract = currentContract(w);
        QCOMPARE(edit(w, "Data rachunku")->text(), QStringLiteral("30-09-2024"));
        QCOMPARE(user::labelled<QLineEdit>(w, QStringLiteral("Miejsce pracy (wynagrodzenie powyżej minmalnego)"))->text(),
                 QStringLiteral("Warsztat stolarski, Wieliczka, ul. Solna 5"));
        // The new bill's amount starts as the contract's amount.
        QCOMPARE(w->Computation()->Bill.Kwota, currency(QStringLiteral("SELECT Kwota FROM kdtZlecenia WHERE UID='%1'").arg(contract)));
        // Insurance record 1 is chosen at first.
        QCOMPARE(user::labelled<widgets::LookupCombo>(w, QStringLiteral("Numer ubezpieczenia"))->keyValue().toInt(), 1);
        const QString content = contractField(contract, "Tresc");
        QVERIFY(!content.isEmpty());
        // The contract's content is in no visible edit until K is clicked.
        QVERIFY(!editShowing(w, content));
        QVERIFY(user::click(w, QStringLiteral("K")));
        QVERIFY(editShowing(w, content)); // the bill's description
    }

    // A new bill takes the contractor's insurance record in force on its date (the
    // first record ends in June 2024, the second runs from July); before any
    // record, the first.
    void newBillTakesTheRecordInForce_data()
    {
        QTest::addColumn<QString>("billDate");
        QTest::addColumn<int>("record");
        QTest::newRow("the first record") << "2024-03-31" << 1;
        QTest::newRow("the second record") << "2024-09-30" << 2;
        QTest::newRow("before any record") << "2023-09-30" << 1;
    }
    void newBillTakesTheRecordInForce()
    {
        QFETCH(QString, billDate);
        QFETCH(int, record);
        // The first record is given an end date, and a second record with other flags starts after
        // it.
        demo.run(QStringLiteral("UPDATE kdtUbezpieczenia SET DataDo='2024-06-30 00:00:00.000' WHERE UID_tblPracownicy='%1' "
                                "AND NrKolejny=1").arg(Urbanczyk));
        demo.run(QStringLiteral("INSERT INTO kdtUbezpieczenia (UID_tblPracownicy, NrKolejny, KodUbezp, DataOd, UbezpEmerytalne, "
                                "UbezpRentowe, UbezpChorobowe, UbezpWypadkowe, UbezpZdrowotne, FP, FG) "
                                "VALUES ('%1', 2, '041100', '2024-07-01 00:00:00.000', 1, 1, 0, 1, 1, 1, 1)").arg(Urbanczyk));
        // The contract's end is moved to the row's date. With the end-date box ticked, the new
        // bill's date moves with it and falls on the chosen side of the records.
        demo.run(QStringLiteral("UPDATE kdtZlecenia SET DataDo='%1 00:00:00.000' WHERE UID='%2'").arg(billDate, newestContractOf(Urbanczyk)));
        TfZlecenia* w = newBillOf(Urbanczyk);
        QVERIFY2(demo.errors.isEmpty(), qPrintable(demo.errors.join("; ")));
        QCOMPARE(user::labelled<widgets::LookupCombo>(w, QStringLiteral("Numer ubezpieczenia"))->keyValue().toInt(), record);
    }

    void printsThroughTheSummaries_data()
    {
        QTest::addColumn<bool>("fromBill");
        QTest::addColumn<bool>("lockedRow");
        QTest::addColumn<int>("variant"); // -1: no request
        QTest::newRow("contract") << false << false << 0;
        QTest::newRow("contract with its bill") << true << false << 1;
        QTest::newRow("locked contract") << false << true << -1;
    }
    void printsThroughTheSummaries()
    {
        QFETCH(bool, fromBill);
        QFETCH(bool, lockedRow);
        QFETCH(int, variant);
        // The locked row needs unit 2 and the restricted login.
        TfZlecenia* w = lockedRow ? open(2, QStringLiteral("KADRY")) : open();
        if (lockedRow) {
            QVERIFY(user::chooseRow(grid(w), lockedRowBetween(w)));
            QCOMPARE(shown(w, "Ogr"), QStringLiteral("V"));
        }
        if (fromBill) {
            showBills(w);
            QVERIFY(grid(w)->model()->rowCount() > 0);
        }
        // Print is triggered from the pop-up menu of the grid of the page shown. The bill takes
        // part only when the bills page is open.
        QAction* print = user::action(grid(w), QStringLiteral("Wydruk")); // the grid's pop-up menu item
        QVERIFY(print);
        print->trigger();
        // A locked contract must send no request at all.
        if (variant < 0) {
            QVERIFY(printRequests.isEmpty());
            return;
        }
        QCOMPARE(printRequests.size(), 1);
        // Exactly one request is expected, for report 501, with variant 0 for the contract alone
        // or 1 with its bill.
        QCOMPARE(printRequests[0].report, 501);
        QCOMPARE(printRequests[0].variant, variant);
    }

    void pickedPersonLandsOnlyInTheAskingContract_data()
    {
        QTest::addColumn<bool>("switchContract");
        QTest::newRow("same contract") << false;
        QTest::newRow("another contract meanwhile") << true;
    }
    void pickedPersonLandsOnlyInTheAskingContract()
    {
        QFETCH(bool, switchContract);
        TfZlecenia* w = open();
        QVERIFY(user::chooseRow(grid(w), 0));
        click(w, navbEDIT);
        // While the contract is in edit, Szukaj opens the person picker.
        QVERIFY(user::click(w, QStringLiteral("Szukaj")));
        QVERIFY(FindForm<TfWyborOsob>());
        if (switchContract) {
            // In the switch row, the asking edit is cancelled and the next contract is put in edit
            // before the person is handed back.
            click(w, navbCANCEL);
            click(w, navbNEXT);
            click(w, navbEDIT);
        }
        const QString target = currentContract(w);
        const QString personBefore = contractField(target, "UID_tblPracownicy");
        // The picker is stood on the person's row, and the choice is handed back as a user would
        // hand it back.
        QVERIFY(picker_steps::standOn(CheckedForm<TfWyborOsob>(), QStringLiteral("UID"), Krawczyk));
        CheckedForm<TfWyborOsob>()->ChoosePerson();
        QVERIFY2(demo.errors.isEmpty(), qPrintable(demo.errors.join("; ")));
        QCOMPARE(currentContract(w), target);
        // The picked name appears only on the contract that asked for it. After a switch, the
        // current contract shows no such name.
        QCOMPARE(user::shownBeside(w, QStringLiteral("Zleceniobiorca")).contains(QStringLiteral("Krawczyk")), !switchContract);
        click(w, navbUPDATE);
        QVERIFY2(demo.errors.isEmpty(), qPrintable(demo.errors.join("; ")));
        // A contract that did not ask for the person keeps its former person after the save.
        QCOMPARE(contractField(target, "UID_tblPracownicy"), switchContract ? personBefore : Krawczyk);
    }

    // The kind of employment and the pay system go with the person chosen: a
    // person's first position gives them, a person without a position leaves
    // them empty rather than keep the former person's ("PE" for a contractor).
    void pickedPersonBringsTheirKindOfEmployment_data()
    {
        QTest::addColumn<bool>("withPosition");
        QTest::newRow("a person with a position") << true;
        QTest::newRow("a person without a position") << false;
    }
    void pickedPersonBringsTheirKindOfEmployment()
    {
        QFETCH(bool, withPosition);
        TfZlecenia* w = open();
        QVERIFY(user::chooseRow(grid(w), 0));
        const QString target = currentContract(w);
        const QString former = contractField(target, "UID_tblPracownicy");
        // the contract holds the former person's full-time kind, read anew
        CloseChildWindow(w);
        // The table is changed while the window is closed, so the reopened window reads the PE
        // kind and pay system 1 from the database.
        demo.run(QStringLiteral("UPDATE kdtZlecenia SET RodzajZatrudnienia = 'PE', SystemPlac = 1 WHERE UID = '%1'").arg(target));
        w = open();
        QVERIFY(user::chooseRow(grid(w), 0));
        QCOMPARE(currentContract(w), target);
        // another person of the unit; one without a position is a contractor
        // whose positions the demo does not hold
        const QString person = demo.value(QStringLiteral("SELECT TOP 1 UID FROM tblPracownicy WHERE JK = 1 AND UID <> '%1' "
                                                         "AND UID IN (SELECT UID_tblPracownicy FROM kdtStanowiska) ORDER BY NrEto")
                                              .arg(former));
        // Another unit-1 person who holds a position, taken first by NrEto.
        QVERIFY2(!person.isEmpty(), "the demo's unit 1 has no other person with a position");
        // For the row without a position, the chosen person's positions are deleted.
        if (!withPosition)
            demo.run(QStringLiteral("DELETE FROM kdtStanowiska WHERE UID_tblPracownicy = '%1'").arg(person));
        // The expected kind comes from the person's first position by Nr, the newest DataOd first.
        // Without a position, the column must be NULL, read back as <null>.
        const QString kind = withPosition ? demo.value(QStringLiteral("SELECT TOP 1 RodzajZatrudnienia FROM kdtStanowiska "
                                                                      "WHERE UID_tblPracownicy = '%1' ORDER BY Nr, DataOd DESC")
                                                           .arg(person))
                                          : QStringLiteral("<null>");
        click(w, navbEDIT);
        QVERIFY(user::click(w, QStringLiteral("Szukaj")));
        QVERIFY(picker_steps::standOn(CheckedForm<TfWyborOsob>(), QStringLiteral("UID"), person));
        CheckedForm<TfWyborOsob>()->ChoosePerson();
        click(w, navbUPDATE);
        QVERIFY2(demo.errors.isEmpty(), qPrintable(demo.errors.join("; ")));
        // The chosen person and their kind are stored. Without a position, the pay system is NULL
        // as well.
        QCOMPARE(contractField(target, "UID_tblPracownicy"), person);
        QCOMPARE(contractField(target, "RodzajZatrudnienia"), kind);
        if (!withPosition)
            QCOMPARE(contractField(target, "SystemPlac"), QStringLiteral("<null>"));
    }

    void exitSavesTheSettings()
    {
        CurrentJK = 1;
        // These settings are written under the 1_ prefix while CurrentJK is 1.
        WriteSetting(QStringLiteral("WinPrefs\\fZlecenia"), QStringLiteral("1_Skl"), QStringLiteral("ZL"));
        // An empty 1_SklP is written before the window opens.
        WriteSetting(QStringLiteral("WinPrefs\\fZlecenia"), QStringLiteral("1_SklP"), QString());
        TfZlecenia* w = open();
        // The end-date box is ticked before exit, and exit is expected to store it as 1_PodpDR =
        // 1.
        tickContractEndDate(w);
        click(w, navbEXIT);
        // QTRY_VERIFY waits until the window has closed.
        QTRY_VERIFY(!FindForm<TfZlecenia>());
        QCOMPARE(ReadSetting(QStringLiteral("WinPrefs\\fZlecenia"), QStringLiteral("1_PodpDR")), QStringLiteral("1"));
        QCOMPARE(ReadSetting(QStringLiteral("WinPrefs\\fZlecenia"), QStringLiteral("1_Skl")), QStringLiteral("ZL"));
        // 1_Skl keeps ZL, and the empty 1_SklP is expected back as SettingMissing and not as an
        // empty string.
        QCOMPARE(ReadSetting(QStringLiteral("WinPrefs\\fZlecenia"), QStringLiteral("1_SklP")), SettingMissing);
    }
};

QTEST_MAIN(TestZlecenia)
#include "tst_zlecenia.moc"
