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
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMdiSubWindow>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabWidget>

namespace {

const QString Krawczyk = QStringLiteral("{2F14AED7-BC52-5D46-BA89-E74B268CD18B}");
const QString DAmico = QStringLiteral("{C0D1A5E7-0A3B-5C11-9E2D-5B7E0F1A2D31}");
const QString Urbanczyk = QStringLiteral("{B4E3A22C-FC56-54CC-8BE7-A8E1BADDB543}");
const QString Zajac = QStringLiteral("{D5179E1F-E71F-5F54-AB14-C09DE49B1777}");

struct PrintRequest {
    int report;
    int variant;
};

} // namespace

class TestZlecenia : public QObject {
    Q_OBJECT

    ContractsDemoFixture demo;
    QList<PrintRequest> printRequests;

    TfZlecenia* open(int jk = 1, const QString& restricted = {})
    {
        CurrentJK = jk;
        LoginName = restricted.isEmpty() ? QStringLiteral("ADMIN") : restricted;
        RestrictedLogin = restricted;
        return OpenChildWindow<TfZlecenia>();
    }
    static int printVariant()
    {
        const TfZlecenia* w = FindForm<TfZlecenia>();
        return w ? w->PrintVariant : -1;
    }
    static void click(TR27_DBNav* nav, TR27NavBtn button) { nav->Frame()->Button(button)->click(); }
    static QString field(data::DataSet* ds, const char* name) { return ds->field(QLatin1String(name)).asString(); }
    static void type(QLineEdit* edit, const QString& text)
    {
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
        QCheckBox* box = contractEndDate(w);
        QVERIFY(box);
        if (!box->isChecked())
            QVERIFY(user::press(box, Qt::Key_Space));
    }
    static widgets::DataGrid* contractGrid(TfZlecenia* w) { return user::find<widgets::DataGrid>(w); }
    // Leaves an edit as the user does, by moving the focus on.
    static void leave(QWidget* next) { next->setFocus(); }
    QString newestContractOf(const QString& person) const
    {
        return demo.value(QStringLiteral("SELECT TOP 1 UID FROM kdtZlecenia WHERE UID_tblPracownicy='%1' "
                                         "ORDER BY DataZlec DESC, NrZlec DESC").arg(person));
    }
    // Opens the bill page on the newest contract of the person, with a new bill.
    TfZlecenia* newBillOf(const QString& person)
    {
        TfZlecenia* w = open();
        [&] { QVERIFY(w->qWykaz->locate(QStringLiteral("UID"), newestContractOf(person))); }();
        tickContractEndDate(w); // the bill is dated at the contract's end
        w->PC->setCurrentWidget(w->Ts1);
        click(w->Nav1, navbADD);
        return w;
    }
    // The bill computation on the same inputs as the window's current bill.
    bill::BillRecord engineResult(TfZlecenia* w, const std::function<void(bill::BillComputation&)>& step)
    {
        bill::SqlBillRates rates(demo.module->SERWER);
        bill::BillContext context;
        context.jk = CurrentJK;
        context.person = field(w->qWykaz, "UID_tblPracownicy");
        context.contractType = field(w->qWykaz, "TypZlecenia");
        w->qTypZ->locate(QStringLiteral("Symbol"), context.contractType);
        context.taxType = field(w->qTypZ, "Podatek");
        context.typeCostPercent = w->qTypZ->field(QStringLiteral("PrKosztu")).asCurrency();
        context.healthCapOn = true;
        context.advanceRounding = 2; // the demo unit rounds advances to whole złoty
        bill::BillComputation engine(rates, context);
        engine.Bill = w->Computation()->Bill;
        engine.RowChanged(w->Computation()->Boxes); // the rates of the bill's date, nothing computed
        engine.Editing = true;
        step(engine);
        return engine.Bill;
    }
    static void compareBill(data::DataSet* ds, const bill::BillRecord& expected)
    {
        const std::pair<const char*, Currency> amounts[] = {
            {"Kwota", expected.Kwota},   {"SklEm", expected.SklEm},   {"SklEm1", expected.SklEm1},
            {"SklRe", expected.SklRe},   {"SklRe1", expected.SklRe1}, {"SklCh", expected.SklCh},
            {"SklZdr", expected.SklZdr}, {"SklZdr_p", expected.SklZdr_p}, {"ZalPod", expected.ZalPod},
            {"SklWy", expected.SklWy},   {"SklFP", expected.SklFP},   {"SklFG", expected.SklFG},
            {"PPK", expected.PPK},       {"PPKz", expected.PPKz},     {"Ulga", expected.Ulga},
            {"Koszt", expected.Koszt.value_or(Currency())}, {"NadwZal", expected.NadwZal},
        };
        for (const auto& [name, value] : amounts)
            QVERIFY2(ds->field(QLatin1String(name)).asCurrency() == value,
                     qPrintable(QStringLiteral("%1: %2, expected %3").arg(QLatin1String(name),
                                ds->field(QLatin1String(name)).asCurrency().toPlainString(2), value.toPlainString(2))));
    }

private Q_SLOTS:
    void initTestCase()
    {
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
        QVERIFY(!FindForm<TfZlecenia>());
        RestrictedLogin.clear();
    }

    void showsTheContractsOfTheUnit()
    {
        TfZlecenia* w = open();
        QCOMPARE(w->windowTitle(), QStringLiteral("Zlecenia"));
        QCOMPARE(QString::number(w->qWykaz->recordCount()), demo.value("SELECT count(*) FROM kdtZlecenia WHERE JK=1"));
        QCOMPARE(field(w->qWykaz, "Rok"), QStringLiteral("2024")); // newest first
        QVERIFY(!w->panEdit0->isEnabled());
        QCOMPARE(w->PC->currentWidget(), w->Ts0);
        QVERIFY(!w->PC->isTabVisible(w->PC->indexOf(w->Ts2)));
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
        const int year = QDate::currentDate().year();
        const QString insert = QStringLiteral("INSERT INTO kdtZlecenia (UID, JK, NrZlec, Rok, TypKwoty) VALUES ('%1', 1, %2, %3, 0)");
        if (highestBefore > 0)
            demo.run(insert.arg(contracts::NewGuidText()).arg(highestBefore).arg(year));
        TfZlecenia* w = open();
        data::Connection other;
        ConnectToDemoServer(other, demo.serverDir->path(), QStringLiteral("KADRY_DEMO"));
        click(w->Nav0, navbADD);
        QVERIFY2(demo.errors.isEmpty(), qPrintable(demo.errors.join("; ")));
        QCOMPARE(w->qWykaz->field(QStringLiteral("NrZlec")).asInteger(), highestBefore + 1);
        if (typed > 0)
            type(w->wNrZlec, QString::number(typed));
        type(w->wTresc, QStringLiteral("Umowa testowa"));
        const QString otherInsert = insert.arg(contracts::NewGuidText()).arg(storedMeanwhile).arg(year);
        bool stored = false;
        if (storedMeanwhile > 0 && atPost)
            w->qWykaz->beforePost = [&](data::DataSet&) {
                if (!std::exchange(stored, true))
                    other.executeText(otherInsert);
            };
        else if (storedMeanwhile > 0)
            other.executeText(otherInsert);
        DialogScript script;
        click(w->Nav0, navbUPDATE);
        QVERIFY2(demo.errors.isEmpty(), qPrintable(demo.errors.join("; ")));
        QCOMPARE(w->qWykaz->state(), data::DataSet::State::Browse);
        QCOMPARE(demo.value(QStringLiteral("SELECT NrZlec FROM kdtZlecenia WHERE Tresc='Umowa testowa'")), QString::number(expected));
        QCOMPARE(field(w->qWykaz, "Tresc"), QStringLiteral("Umowa testowa"));
        QCOMPARE(script.requests().size(), told ? 1 : 0);
        QVERIFY(!w->AddingContract);
    }

    // A save that fails is reported and the typed row stays in edit: here an
    // edited contract takes the number of another contract of its year.
    void failedSaveKeepsTheRow()
    {
        TfZlecenia* w = open();
        w->qWykaz->first();
        const QString uid = field(w->qWykaz, "UID");
        const QString number = field(w->qWykaz, "NrZlec");
        click(w->Nav0, navbEDIT);
        type(w->wNrZlec, QStringLiteral("1"));
        click(w->Nav0, navbUPDATE);
        QCOMPARE(demo.errors.size(), 1);
        QCOMPARE(w->qWykaz->state(), data::DataSet::State::Edit);
        QCOMPARE(field(w->qWykaz, "UID"), uid);
        QCOMPARE(w->wNrZlec->text(), QStringLiteral("1"));
        QCOMPARE(demo.value(QStringLiteral("SELECT NrZlec FROM kdtZlecenia WHERE UID='%1'").arg(uid)), number);
    }

    void lockedRowRefuses_data()
    {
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
        TfZlecenia* w = open(2, QStringLiteral("KADRY"));
        QVERIFY(w->qWykaz->locate(QStringLiteral("UID_tblPracownicy"), Zajac));
        w->qWykaz->next(); // a locked row with rows on both sides
        w->qWykaz->prior();
        QCOMPARE(field(w->qWykaz, "OgrDostep"), QStringLiteral("V"));
        const QString uid = field(w->qWykaz, "UID");
        const int rows = w->qWykaz->recordCount();
        widgets::setConfirmResponder([](const widgets::ConfirmRequest&) { return true; });
        if (button < 0)
            w->PC->setCurrentWidget(w->Ts1);
        else
            w->Nav0->NavButtonClick(TR27NavBtn(button));
        QCOMPARE(field(w->qWykaz, "UID"), uid);
        QCOMPARE(w->qWykaz->state(), data::DataSet::State::Browse);
        QCOMPARE(w->qWykaz->recordCount(), rows);
        QCOMPARE(w->PC->currentWidget(), w->Ts0);
        QVERIFY(!w->paKwota->isVisible());
        QVERIFY(demo.errors.isEmpty());
        if (button == int(navbEDIT)) {
            demo.mainWindow->resize(1100, 700);
            ChildFrame(w)->resize(1080, 660);
            SaveSnapshot(demo.mainWindow.get(), QStringLiteral("zlecenia_lista_zablokowana"));
        }
    }

    // What a user sees of the contract's edit panel: the places of its controls
    // in the window (those of the amount panel aside, which a lock hides).
    static QMap<QString, QRect> editPanelPlaces(TfZlecenia* w)
    {
        QCoreApplication::processEvents();
        QMap<QString, QRect> places;
        for (QWidget* control : w->panEdit0->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (control != w->paKwota && !control->objectName().isEmpty())
                places.insert(control->objectName(), QRect(control->mapTo(w, QPoint()), control->size()));
        places.insert(QStringLiteral("Nav0"), QRect(w->Nav0->mapTo(w, QPoint()), w->Nav0->size()));
        return places;
    }
    static void clickGridRow(widgets::DataGrid* grid, int row)
    {
        const QRect cell = grid->visualRect(grid->model()->index(row, 1));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    }

    void lockedRowKeepsTheLayout()
    {
        TfZlecenia* w = open(2, QStringLiteral("KADRY"));
        demo.mainWindow->resize(1100, 700);
        ChildFrame(w)->resize(1080, 660);
        QVERIFY(w->qWykaz->locate(QStringLiteral("UID_tblPracownicy"), Zajac));
        const int lockedRow = w->qWykaz->currentRow();
        const int lockColumn = w->qWykaz->fieldIndex(QStringLiteral("OgrDostep"));
        int openRow = -1;
        for (int row = 0; row < w->qWykaz->recordCount() && openRow < 0; ++row)
            if (w->qWykaz->valueAt(row, lockColumn).toString() != QLatin1String("V"))
                openRow = row;
        QVERIFY2(openRow >= 0, "the demo unit 2 has a contract the restricted login may see");

        clickGridRow(contractGrid(w), openRow);
        QCOMPARE(w->qWykaz->currentRow(), openRow);
        QVERIFY(w->paKwota->isVisible());
        const QMap<QString, QRect> open = editPanelPlaces(w);
        SaveSnapshot(demo.mainWindow.get(), QStringLiteral("zlecenia_umowa_otwarta"));

        clickGridRow(contractGrid(w), lockedRow);
        QCOMPARE(w->qWykaz->currentRow(), lockedRow);
        QVERIFY(!w->paKwota->isVisible());
        QCOMPARE(editPanelPlaces(w), open);
        SaveSnapshot(demo.mainWindow.get(), QStringLiteral("zlecenia_umowa_zablokowana"));
    }

    void search_data()
    {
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
        w->qWykaz->last();
        const QString before = field(w->qWykaz, "UID");
        const QString contracts = demo.value("SELECT count(*) FROM kdtZlecenia");
        auto* search = user::labelled<QLineEdit>(w, QStringLiteral("Szukaj"));
        QVERIFY(search);
        type(search, text);
        QTest::keyClick(search, Qt::Key_Return);
        QVERIFY2(demo.errors.isEmpty(), qPrintable(demo.errors.join("; ")));
        QCOMPARE(field(w->qWykaz, "UID"), person.isEmpty() ? before : newestContractOf(person));
        QCOMPARE(demo.value("SELECT count(*) FROM kdtZlecenia"), contracts);
        QVERIFY(contractGrid(w)->hasFocus());
    }

    void typedAmountIsCutAndComputed()
    {
        TfZlecenia* w = newBillOf(Urbanczyk);
        QCOMPARE(w->qRachunki->state(), data::DataSet::State::Insert);
        type(w->pPod, QStringLiteral("1234,567"));
        leave(w->edUlga);
        QVERIFY2(demo.errors.isEmpty(), qPrintable(demo.errors.join("; ")));
        QCOMPARE(w->qRachunki->field(QStringLiteral("Kwota")).asCurrency(), Currency::fromScaled(12345600));
        compareBill(w->qRachunki, engineResult(w, [](bill::BillComputation& c) { c.AmountLeft(); }));
        QCOMPARE(user::shownBeside(w, QStringLiteral("Do wypłaty")), w->Computation()->AmountToPay().toDisplayString(2));
        QCOMPARE(w->pPod->text(), QStringLiteral("1 234,56"));
        QCOMPARE(w->sEm->text(), w->qRachunki->field(QStringLiteral("SklEm")).asCurrency().toDisplayString(2));
        demo.mainWindow->resize(1280, 760);
        ChildFrame(w)->resize(1260, 720);
        SaveSnapshot(demo.mainWindow.get(), QStringLiteral("zlecenia_rachunek_edycja"));
        click(w->Nav1, navbUPDATE);
        QVERIFY2(demo.errors.isEmpty(), qPrintable(demo.errors.join("; ")));
        QCOMPARE(w->qRachunki->state(), data::DataSet::State::Browse);
        QCOMPARE(field(w->qRachunki, "Kwota"), QStringLiteral("1234,56"));
    }

    // A stored bill shows every amount with two decimals, zero ones too.
    void amountEditsShowTwoDecimals_data()
    {
        QTest::addColumn<QString>("edit");
        for (const char* name : {"pPod", "sEm", "sEm1", "sZalPod", "sKoszt", "sPPK", "sPPKz"})
            QTest::newRow(name) << QString::fromLatin1(name);
    }
    void amountEditsShowTwoDecimals()
    {
        QFETCH(QString, edit);
        TfZlecenia* w = newBillOf(Urbanczyk);
        type(w->pPod, QStringLiteral("1000"));
        leave(w->edUlga);
        click(w->Nav1, navbUPDATE);
        QVERIFY2(demo.errors.isEmpty(), qPrintable(demo.errors.join("; ")));
        QCOMPARE(w->qRachunki->state(), data::DataSet::State::Browse);
        const QString shown = w->findChild<QLineEdit*>(edit)->text();
        QVERIFY2(QRegularExpression(QStringLiteral("^-?[0-9 ]*[0-9],[0-9]{2}$")).match(shown).hasMatch(), qPrintable(shown));
    }

    // What the bill page shows beside the row: the amount to pay, the employer's
    // contributions, the 2021 and 2022 panels and the paid mark.
    static QStringList shownBeside(TfZlecenia* w)
    {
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
        const QString contract = demo.value(QStringLiteral(
            "SELECT TOP 1 z.UID FROM kdtZlecenia z JOIN kdtRachunki r ON r.UID_kdtZlecenia = z.UID "
            "WHERE z.JK = 1 AND r.Kwota > 2500 ORDER BY r.DataRach DESC"));
        QVERIFY2(!contract.startsWith(u'<'), "the demo has no bill above 2 500,00");
        TfZlecenia* w = open();
        QVERIFY(w->qWykaz->locate(QStringLiteral("UID"), contract));
        w->PC->setCurrentWidget(w->Ts1);
        QCoreApplication::processEvents();
        const QStringList stored = shownBeside(w);
        click(w->Nav1, newBill ? navbADD : navbEDIT);
        type(w->pPod, QStringLiteral("1900"));
        leave(w->edUlga);
        QVERIFY2(demo.errors.isEmpty(), qPrintable(demo.errors.join("; ")));
        QVERIFY(shownBeside(w).value(0) != stored.value(0));
        QTest::mouseClick(w->Nav1->Frame()->Button(navbCANCEL), Qt::LeftButton);
        QCOMPARE(w->qRachunki->state(), data::DataSet::State::Browse);
        QCOMPARE(shownBeside(w), stored);
    }

    // The contract's remarks keep their lines through the save and a new look.
    void remarksKeepTheirLines()
    {
        TfZlecenia* w = open();
        const QString contract = field(w->qWykaz, "UID");
        click(w->Nav0, navbEDIT);
        QTest::mouseClick(w->wUwagi->viewport(), Qt::LeftButton);
        QTest::keyClick(w->wUwagi, Qt::Key_A, Qt::ControlModifier);
        const auto typeText = [&](const QString& text) {
            for (const QChar c : text)
                QTest::sendKeyEvent(QTest::Click, w->wUwagi, Qt::Key_unknown, QString(c), Qt::NoModifier);
        };
        typeText(QStringLiteral("umowa przedłużona"));
        QTest::keyClick(w->wUwagi, Qt::Key_Return);
        typeText(QStringLiteral("aneks nr 2"));
        click(w->Nav0, navbUPDATE);
        QVERIFY2(demo.errors.isEmpty(), qPrintable(demo.errors.join("; ")));
        QCOMPARE(demo.value(QStringLiteral("SELECT Uwagi FROM kdtZlecenia WHERE UID='%1'").arg(contract)),
                 QStringLiteral("umowa przedłużona\r\naneks nr 2"));
        ChildFrame(w)->close();
        QCoreApplication::processEvents();
        w = open();
        QVERIFY(w->qWykaz->locate(QStringLiteral("UID"), contract));
        QCOMPARE(w->wUwagi->toPlainText(), QStringLiteral("umowa przedłużona\naneks nr 2"));
    }

    // Leaving the pension or the disability box computes its pair again,
    // replacing what was typed into it.
    void leavingAPairBoxComputesThePair_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("edit");
        QTest::addColumn<QString>("field");
        QTest::newRow("pension") << "tEm" << "sEm" << "SklEm";
        QTest::newRow("disability") << "tRe" << "sRe" << "SklRe";
    }
    void leavingAPairBoxComputesThePair()
    {
        QFETCH(QString, box);
        QFETCH(QString, edit);
        QFETCH(QString, field);
        TfZlecenia* w = newBillOf(Urbanczyk);
        type(w->pPod, QStringLiteral("2000"));
        leave(w->edUlga);
        const Currency computed = w->qRachunki->field(field).asCurrency();
        QVERIFY2(!computed.isZero(), "the person's insurance record should tick the box");
        auto* check = w->findChild<QCheckBox*>(box);
        type(w->findChild<QLineEdit*>(edit), QStringLiteral("1,00"));
        check->setFocus(Qt::TabFocusReason);
        QCOMPARE(w->qRachunki->field(field).asCurrency(), Currency::fromUnits(1));
        leave(w->edUlga);
        QVERIFY2(demo.errors.isEmpty(), qPrintable(demo.errors.join("; ")));
        QCOMPARE(w->qRachunki->field(field).asCurrency(), computed);
    }

    void untickingABoxRecomputes()
    {
        TfZlecenia* w = newBillOf(Urbanczyk);
        QVERIFY(w->tEm->isChecked());
        QVERIFY(!w->qRachunki->field(QStringLiteral("SklEm")).asCurrency().isZero());
        const bill::BillRecord expected = engineResult(w, [](bill::BillComputation& c) {
            c.Boxes.tEm = false;
            c.BoxClicked(bill::Box::Em);
        });
        w->tEm->click();
        QVERIFY2(demo.errors.isEmpty(), qPrintable(demo.errors.join("; ")));
        QVERIFY(w->qRachunki->field(QStringLiteral("SklEm")).asCurrency().isZero());
        QVERIFY(w->qRachunki->field(QStringLiteral("SklEm1")).asCurrency().isZero());
        compareBill(w->qRachunki, expected);
    }

    void changingTheInsuranceRecordRecomputes()
    {
        demo.run(QStringLiteral("INSERT INTO kdtUbezpieczenia (UID_tblPracownicy, NrKolejny, KodUbezp, DataOd, UbezpEmerytalne, "
                                "UbezpRentowe, UbezpChorobowe, UbezpWypadkowe, UbezpZdrowotne, FP, FG) "
                                "VALUES ('%1', 2, '041100', '2020-01-01 00:00:00.000', 0, 0, 0, 0, 1, 0, 0)").arg(Urbanczyk));
        TfZlecenia* w = newBillOf(Urbanczyk);
        QVERIFY(!w->qRachunki->field(QStringLiteral("SklRe")).asCurrency().isZero());
        w->wUbe->setFocus();
        w->wUbe->setCurrentIndex(1);
        Q_EMIT w->wUbe->activated(1);
        QVERIFY2(demo.errors.isEmpty(), qPrintable(demo.errors.join("; ")));
        QCOMPARE(w->qRachunki->field(QStringLiteral("Ubezpieczenie")).asInteger(), 2);
        QVERIFY(!w->tRe->isChecked());
        QVERIFY(w->qRachunki->field(QStringLiteral("SklRe")).asCurrency().isZero());
        QVERIFY(w->qRachunki->field(QStringLiteral("SklEm")).asCurrency().isZero());
        QVERIFY(!w->qRachunki->field(QStringLiteral("SklZdr")).asCurrency().isZero());
    }

    void missingTaxTableStopsWithTheMessage()
    {
        TfZlecenia* w = newBillOf(Urbanczyk);
        const Currency pension = w->qRachunki->field(QStringLiteral("SklEm")).asCurrency();
        type(w->wDataR, QStringLiteral("31-05-2031"));
        leave(w->pPod);
        type(w->pPod, QStringLiteral("5000"));
        leave(w->edUlga);
        QVERIFY(!demo.errors.isEmpty());
        QVERIFY2(demo.errors.last().contains(QStringLiteral("Brak tabeli podatkowej na rok 2031")),
                 qPrintable(demo.errors.join("; ")));
        QCOMPARE(w->qRachunki->field(QStringLiteral("SklEm")).asCurrency(), pension); // nothing computed
        const qsizetype reported = demo.errors.size();
        click(w->Nav1, navbUPDATE);
        QCOMPARE(demo.errors.size(), reported + 1);
        QCOMPARE(w->qRachunki->state(), data::DataSet::State::Insert);
    }

    void newBillDefaults()
    {
        demo.run(QStringLiteral("UPDATE kdtZlecenia SET DataDo='2024-09-30 00:00:00.000' WHERE UID='%1'").arg(newestContractOf(Urbanczyk)));
        CurrentJK = 1;
        WriteSetting(QStringLiteral("WinPrefs\\fZlecenia"), QStringLiteral("1_PodpDR"), QStringLiteral("1"));
        TfZlecenia* w = newBillOf(Urbanczyk);
        QVERIFY(contractEndDate(w)->isChecked());
        QCOMPARE(field(w->qRachunki, "DataRach"), QStringLiteral("30-09-2024"));
        QCOMPARE(field(w->qRachunki, "ZakladPracy"), QStringLiteral("Warsztat stolarski, Wieliczka, ul. Solna 5"));
        QCOMPARE(w->qRachunki->field(QStringLiteral("Kwota")).asCurrency(), w->qWykaz->field(QStringLiteral("Kwota")).asCurrency());
        QCOMPARE(w->qRachunki->field(QStringLiteral("Ubezpieczenie")).asInteger(), 1);
        QVERIFY(user::click(w, QStringLiteral("K")));
        QCOMPARE(field(w->qRachunki, "OpisRachunku"), field(w->qWykaz, "Tresc"));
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
        demo.run(QStringLiteral("UPDATE kdtUbezpieczenia SET DataDo='2024-06-30 00:00:00.000' WHERE UID_tblPracownicy='%1' "
                                "AND NrKolejny=1").arg(Urbanczyk));
        demo.run(QStringLiteral("INSERT INTO kdtUbezpieczenia (UID_tblPracownicy, NrKolejny, KodUbezp, DataOd, UbezpEmerytalne, "
                                "UbezpRentowe, UbezpChorobowe, UbezpWypadkowe, UbezpZdrowotne, FP, FG) "
                                "VALUES ('%1', 2, '041100', '2024-07-01 00:00:00.000', 1, 1, 0, 1, 1, 1, 1)").arg(Urbanczyk));
        demo.run(QStringLiteral("UPDATE kdtZlecenia SET DataDo='%1 00:00:00.000' WHERE UID='%2'").arg(billDate, newestContractOf(Urbanczyk)));
        TfZlecenia* w = newBillOf(Urbanczyk);
        QVERIFY2(demo.errors.isEmpty(), qPrintable(demo.errors.join("; ")));
        QCOMPARE(w->qRachunki->field(QStringLiteral("Ubezpieczenie")).asInteger(), record);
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
        TfZlecenia* w = lockedRow ? open(2, QStringLiteral("KADRY")) : open();
        if (lockedRow)
            QVERIFY(w->qWykaz->locate(QStringLiteral("UID_tblPracownicy"), Zajac));
        if (fromBill) {
            w->PC->setCurrentWidget(w->Ts1);
            QVERIFY(!w->qRachunki->isEmpty());
            w->printBill->trigger();
        } else {
            w->printContract->trigger();
        }
        if (variant < 0) {
            QVERIFY(printRequests.isEmpty());
            return;
        }
        QCOMPARE(printRequests.size(), 1);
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
        w->qWykaz->first();
        click(w->Nav0, navbEDIT);
        QVERIFY(user::click(w, QStringLiteral("Szukaj")));
        QVERIFY(FindForm<TfWyborOsob>());
        if (switchContract) {
            click(w->Nav0, navbCANCEL);
            w->qWykaz->next();
            click(w->Nav0, navbEDIT);
        }
        const QString target = field(w->qWykaz, "UID");
        const QString personBefore = field(w->qWykaz, "UID_tblPracownicy");
        QVERIFY(picker_steps::standOn(CheckedForm<TfWyborOsob>(), QStringLiteral("UID"), Krawczyk));
        CheckedForm<TfWyborOsob>()->ChoosePerson();
        QVERIFY2(demo.errors.isEmpty(), qPrintable(demo.errors.join("; ")));
        QCOMPARE(field(w->qWykaz, "UID"), target);
        QCOMPARE(field(w->qWykaz, "UID_tblPracownicy"), switchContract ? personBefore : Krawczyk);
        QCOMPARE(user::shownBeside(w, QStringLiteral("Zleceniobiorca")).contains(QStringLiteral("Krawczyk")), !switchContract);
    }

    void exitSavesTheSettings()
    {
        TfZlecenia* w = open();
        tickContractEndDate(w);
        w->DefaultPayComponent = QStringLiteral("ZL");
        click(w->Nav0, navbEXIT);
        QTRY_VERIFY(!FindForm<TfZlecenia>());
        QCOMPARE(ReadSetting(QStringLiteral("WinPrefs\\fZlecenia"), QStringLiteral("1_PodpDR")), QStringLiteral("1"));
        QCOMPARE(ReadSetting(QStringLiteral("WinPrefs\\fZlecenia"), QStringLiteral("1_Skl")), QStringLiteral("ZL"));
        QCOMPARE(ReadSetting(QStringLiteral("WinPrefs\\fZlecenia"), QStringLiteral("1_SklP")), SettingMissing);
    }
};

QTEST_MAIN(TestZlecenia)
#include "tst_zlecenia.moc"
