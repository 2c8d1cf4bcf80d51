// The individual contract parameters on the demo database, driven as a user does.
#include "contracts/f_ParZlecen.h"
#include "contracts/contracts_registry.h"
#include "core/R27_ImprovedControls.h"
#include "core/f_WyborOsob.h"
#include "contracts/tests/contracts_demo_fixture.h"
#include "platform/widgets/data_grid.h"
#include "platform/widgets/message_box.h"

#include <QtWidgets/QMdiSubWindow>
#include <QtWidgets/QPushButton>

namespace {

const QString Krawczyk = QStringLiteral("{2F14AED7-BC52-5D46-BA89-E74B268CD18B}");
const QString Kowalczyk = QStringLiteral("{029ADAB5-F0E6-52F8-B959-8D4B5D587E76}");
const QString Bak = QStringLiteral("{0329B508-FBEC-5776-B132-F25B05087215}");
const QString DAmico = QStringLiteral("{C0D1A5E7-0A3B-5C11-9E2D-5B7E0F1A2D31}");
const QString Zajac = QStringLiteral("{D5179E1F-E71F-5F54-AB14-C09DE49B1777}");

} // namespace

class TestParZlecen : public QObject {
    Q_OBJECT

    ContractsDemoFixture demo;

    TfParZlecen* open(int jk = 1, const QString& restricted = {})
    {
        CurrentJK = jk;
        RestrictedLogin = restricted;
        OpenChildWindow(fParZlecen);
        return fParZlecen.data();
    }
    static void click(TR27_DBNav* nav, TR27NavBtn button) { nav->Frame()->Button(button)->click(); }
    static QString person(TfParZlecen* w) { return w->qWykaz->field(QStringLiteral("UID_tblPracownicy")).asString(); }

private Q_SLOTS:
    void initTestCase() { RegisterContracts(); }
    void init() { demo.start(); }
    void cleanup()
    {
        widgets::setConfirmResponder({});
        demo.stop();
        QVERIFY(!fParZlecen);
        RestrictedLogin.clear();
    }

    void showsTheParametersOfTheUnit()
    {
        TfParZlecen* w = open();
        QCOMPARE(w->windowTitle(), QStringLiteral("Indywidualne parametry  do zleceń"));
        QCOMPARE(w->qWykaz->recordCount(), 4);
        QCOMPARE(w->qWykaz->field(QStringLiteral("Osoba")).asString(), QStringLiteral("D'Amico Paweł  (32) "));
        QCOMPARE(w->qSklP->recordCount(), 2);
        QVERIFY(demo.errors.isEmpty());
        demo.mainWindow->resize(900, 560);
        ChildFrame(w)->resize(860, 480);
        SaveSnapshot(demo.mainWindow.get(), QStringLiteral("par_zlecen"));
    }

    void pickedPerson_data()
    {
        QTest::addColumn<QString>("picked");
        QTest::addColumn<bool>("hasRow");
        QTest::newRow("person with parameters moves to their row") << Krawczyk << true;
        QTest::newRow("person without parameters takes the new row") << Kowalczyk << false;
    }
    void pickedPerson()
    {
        QFETCH(QString, picked);
        QFETCH(bool, hasRow);
        demo.run(QStringLiteral("INSERT INTO kdtZlecenia1 (UID_tblPracownicy, ZakladPracy) VALUES ('%1', 'Sklep')").arg(Krawczyk));
        TfParZlecen* w = open();
        const int rows = w->qWykaz->recordCount();
        click(w->Nav0, navbADD);
        w->Button1->click();
        QVERIFY(FindForm<TfWyborOsob>());
        QVERIFY(CheckedForm<TfWyborOsob>()->qWykaz->locate(QStringLiteral("UID"), picked));
        CheckedForm<TfWyborOsob>()->ChoosePerson();
        QVERIFY2(demo.errors.isEmpty(), qPrintable(demo.errors.join("; ")));
        if (hasRow) {
            QCOMPARE(w->qWykaz->state(), data::DataSet::State::Browse);
        } else {
            w->wZakladPracy->setFocus();
            QTest::keyClicks(w->wZakladPracy, QStringLiteral("Hala produkcyjna"));
            click(w->Nav0, navbUPDATE);
            QVERIFY2(demo.errors.isEmpty(), qPrintable(demo.errors.join("; ")));
        }
        QCOMPARE(person(w), picked);
        QCOMPARE(w->qWykaz->recordCount(), hasRow ? rows : rows + 1);
        QVERIFY(w->wOsoba->text().startsWith(hasRow ? QStringLiteral("Krawczyk") : QStringLiteral("Kowalczyk")));
    }

    // The person before is looked up with the name as a parameter.
    void deletesTheApostropheName()
    {
        demo.run(QStringLiteral("INSERT INTO kdtZlecenia1 (UID_tblPracownicy, ZakladPracy) VALUES ('%1', 'Hala')").arg(Bak));
        TfParZlecen* w = open();
        QVERIFY(w->qWykaz->locate(QStringLiteral("UID_tblPracownicy"), DAmico));
        widgets::setConfirmResponder([](const widgets::ConfirmRequest&) { return true; });
        click(w->Nav0, navbDELETE);
        QVERIFY2(demo.errors.isEmpty(), qPrintable(demo.errors.join("; ")));
        QCOMPARE(demo.value(QStringLiteral("SELECT count(*) FROM kdtZlecenia1 WHERE UID_tblPracownicy='%1'").arg(DAmico)),
                 QStringLiteral("0"));
        QCOMPARE(person(w), Bak);
    }

    void lockedRowCannotBeEdited()
    {
        TfParZlecen* w = open(2, QStringLiteral("KADRY"));
        QVERIFY(w->qWykaz->locate(QStringLiteral("UID_tblPracownicy"), Zajac));
        QCOMPARE(w->qWykaz->field(QStringLiteral("OgrDostep")).asString(), QStringLiteral("V"));
        for (TR27NavBtn button : {navbEDIT, navbDELETE, navbFIRST}) {
            w->Nav0->NavButtonClick(button);
            QCOMPARE(w->qWykaz->state(), data::DataSet::State::Browse);
            QCOMPARE(person(w), Zajac);
        }
    }
};

QTEST_MAIN(TestParZlecen)
#include "tst_par_zlecen.moc"
