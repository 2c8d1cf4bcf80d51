// The individual contract parameters on the demo database, driven as a user does.
#include "contracts/f_ParZlecen.h"
#include "contracts/contracts_registry.h"
#include "core/R27_ImprovedControls.h"
#include "core/f_WyborOsob.h"
#include "core/tests/picker_steps.h"
#include "contracts/tests/contracts_demo_fixture.h"
#include "platform/widgets/data_grid.h"
#include "platform/widgets/message_box.h"
#include "platform/widgets/tests/user_actions.h"

#include <QtWidgets/QMdiSubWindow>
#include <QtWidgets/QComboBox>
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
        return OpenChildWindow<TfParZlecen>();
    }
    static widgets::DataGrid* grid(TfParZlecen* w) { return user::find<widgets::DataGrid>(w); }
    static int rows(TfParZlecen* w) { return grid(w)->model()->rowCount(); }
    // The person of the current row, as the grid shows it ("Osoba").
    static QString person(TfParZlecen* w) { return user::currentCell(grid(w), 1); }
    static bool choosePerson(TfParZlecen* w, const QString& surname)
    {
        for (int row = 0; row < rows(w); ++row)
            if (user::cell(grid(w), row, 1).startsWith(surname))
                return user::chooseRow(grid(w), row);
        return false;
    }
    static QWidget* placeOfWork(TfParZlecen* w)
    {
        return user::labelled(w, QStringLiteral("Miejsce pracy (wynagrodzenie powyżej minmalnego)"));
    }

private Q_SLOTS:
    void initTestCase() { RegisterContracts(); }
    void init() { demo.start(); }
    void cleanup()
    {
        widgets::setConfirmResponder({});
        demo.stop();
        QVERIFY(!FindForm<TfParZlecen>());
        RestrictedLogin.clear();
    }

    void showsTheParametersOfTheUnit()
    {
        TfParZlecen* w = open();
        QCOMPARE(w->windowTitle(), QStringLiteral("Indywidualne parametry  do zleceń"));
        QCOMPARE(rows(w), 4);
        QCOMPARE(person(w), QStringLiteral("D'Amico Paweł  (32) "));
        QCOMPARE(user::labelled<QComboBox>(w, QStringLiteral("Składnik przelewu"))->count(), 2);
        QVERIFY(demo.errors.isEmpty());
        demo.mainWindow->resize(900, 560);
        ChildFrame(w)->resize(860, 480);
        SaveSnapshot(demo.mainWindow.get(), QStringLiteral("par_zlecen"));
    }

    void pickedPerson_data()
    {
        QTest::addColumn<QString>("picked");
        QTest::addColumn<QString>("surname");
        QTest::addColumn<bool>("hasRow");
        QTest::newRow("person with parameters moves to their row") << Krawczyk << "Krawczyk" << true;
        QTest::newRow("person without parameters takes the new row") << Kowalczyk << "Kowalczyk" << false;
    }
    void pickedPerson()
    {
        QFETCH(QString, picked);
        QFETCH(QString, surname);
        QFETCH(bool, hasRow);
        demo.run(QStringLiteral("INSERT INTO kdtZlecenia1 (UID_tblPracownicy, ZakladPracy) VALUES ('%1', 'Sklep')").arg(Krawczyk));
        TfParZlecen* w = open();
        const int rowsBefore = rows(w);
        QVERIFY(user::click(w, QStringLiteral("Dodaj")));
        QVERIFY(user::click(w, QStringLiteral("Szukaj")));
        QVERIFY(FindForm<TfWyborOsob>());
        QVERIFY(picker_steps::standOn(CheckedForm<TfWyborOsob>(), QStringLiteral("UID"), picked));
        CheckedForm<TfWyborOsob>()->ChoosePerson();
        QVERIFY2(demo.errors.isEmpty(), qPrintable(demo.errors.join("; ")));
        if (hasRow) {
            // browsing the person's row: the editor is closed
            QVERIFY(!placeOfWork(w)->isEnabled());
        } else {
            QVERIFY(user::type(placeOfWork(w), QStringLiteral("Hala produkcyjna")));
            QVERIFY(user::click(w, QStringLiteral("Zapisz")));
            QVERIFY2(demo.errors.isEmpty(), qPrintable(demo.errors.join("; ")));
            QCOMPARE(demo.value(QStringLiteral("SELECT ZakladPracy FROM kdtZlecenia1 WHERE UID_tblPracownicy='%1'").arg(picked)),
                     QStringLiteral("Hala produkcyjna"));
        }
        QVERIFY2(person(w).startsWith(surname), qPrintable(person(w)));
        QCOMPARE(rows(w), hasRow ? rowsBefore : rowsBefore + 1);
        QVERIFY(user::shownBeside(w, QStringLiteral("Zleceniobiorca")).startsWith(surname));
    }

    // The person before is looked up with the name as a parameter.
    void deletesTheApostropheName()
    {
        demo.run(QStringLiteral("INSERT INTO kdtZlecenia1 (UID_tblPracownicy, ZakladPracy) VALUES ('%1', 'Hala')").arg(Bak));
        TfParZlecen* w = open();
        QVERIFY(choosePerson(w, QStringLiteral("D'Amico")));
        widgets::setConfirmResponder([](const widgets::ConfirmRequest&) { return true; });
        QVERIFY(user::click(w, QStringLiteral("Usuń")));
        QVERIFY2(demo.errors.isEmpty(), qPrintable(demo.errors.join("; ")));
        QCOMPARE(demo.value(QStringLiteral("SELECT count(*) FROM kdtZlecenia1 WHERE UID_tblPracownicy='%1'").arg(DAmico)),
                 QStringLiteral("0"));
        QVERIFY2(person(w).startsWith(QStringLiteral("Bąk")), qPrintable(person(w)));
    }

    void lockedRowCannotBeEdited()
    {
        TfParZlecen* w = open(2, QStringLiteral("KADRY"));
        QVERIFY(choosePerson(w, QStringLiteral("Zając")));
        const QString locked = person(w);
        QCOMPARE(user::currentCell(grid(w), 0), QStringLiteral("V"));
        widgets::setConfirmResponder([](const widgets::ConfirmRequest&) { return true; });
        for (const char* caption : {"Popraw", "Usuń", "Pierwsza pozycja (ALT + strzałka GÓRA)"}) {
            QAbstractButton* button = user::button(w, QString::fromUtf8(caption));
            QVERIFY2(button, caption);
            QTest::mouseClick(button, Qt::LeftButton);
            QVERIFY2(!placeOfWork(w)->isEnabled(), caption);
            QCOMPARE(person(w), locked);
        }
        QCOMPARE(demo.value(QStringLiteral("SELECT count(*) FROM kdtZlecenia1 WHERE UID_tblPracownicy='%1'").arg(Zajac)),
                 QStringLiteral("1"));
    }
};

QTEST_MAIN(TestParZlecen)
#include "tst_par_zlecen.moc"
