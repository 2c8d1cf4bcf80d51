// The demo's contract bills carry what the bill computation gives for their dates:
// on demos built for pinned days, "Przelicz" of the contracts window on every bill
// (its button, as a user clicks it) changes no figure; and bills of the law
// periods the days put them in carry figures worked out here.
#include "contracts/f_Zlecenia.h"
#include "contracts/bill_row.h"
#include "contracts/contracts_registry.h"
#include "contracts/tests/contracts_demo_fixture.h"
#include "platform/widgets/tests/user_actions.h"

#include <QtWidgets/QLabel>
#include <QtWidgets/QMdiSubWindow>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QTableView>

namespace {

// Built for this day the demo's bills run from March 2023 to December 2026.
const QDate Winter2026(2026, 12, 13);
// Built for this day they run from January 2019 to September 2022: the deducted
// health contribution until 2021, the advance by the 2021 rules beside it from
// January to June 2022.
const QDate Autumn2022(2022, 10, 14);

const QString Urbanczyk = QStringLiteral("{B4E3A22C-FC56-54CC-8BE7-A8E1BADDB543}");
const QString Zajac = QStringLiteral("{D5179E1F-E71F-5F54-AB14-C09DE49B1777}");
const QString Olszewski = QStringLiteral("{A1AE4169-859D-52E6-9553-E05BC409EA2D}");
const QString Zak = QStringLiteral("{4DA58C07-D435-5D3F-B672-95841E3E44AD}"); // no employee of the payer

// Every figure of a bill that the computation writes.
QString figuresOf(const bill::BillRecord& bill)
{
    const auto optional = [](const std::optional<Currency>& value) { return value ? value->toPlainString(2) : QStringLiteral("-"); };
    const std::pair<const char*, QString> figures[] = {
        {"Kwota", bill.Kwota.toPlainString(2)},   {"Zwoln26", optional(bill.Zwoln26)}, {"PrKosztu", optional(bill.PrKosztu)},
        {"Koszt", optional(bill.Koszt)},          {"Ulga", bill.Ulga.toPlainString(2)}, {"SklEm", bill.SklEm.toPlainString(2)},
        {"SklEm1", bill.SklEm1.toPlainString(2)}, {"SklRe", bill.SklRe.toPlainString(2)}, {"SklRe1", bill.SklRe1.toPlainString(2)},
        {"SklCh", bill.SklCh.toPlainString(2)},   {"SklZdr", bill.SklZdr.toPlainString(2)},
        {"SklZdr_p", bill.SklZdr_p.toPlainString(2)}, {"ZalPod", bill.ZalPod.toPlainString(2)},
        {"SklWy", bill.SklWy.toPlainString(2)},   {"SklFP", bill.SklFP.toPlainString(2)}, {"SklFG", bill.SklFG.toPlainString(2)},
        {"SklFEP", bill.SklFEP.toPlainString(2)}, {"PPK", bill.PPK.toPlainString(2)},   {"PPKz", bill.PPKz.toPlainString(2)},
        {"ZalPod2021", bill.ZalPod2021.toPlainString(2)}, {"NadwZal", bill.NadwZal.toPlainString(2)},
    };
    QStringList values;
    for (const auto& [name, value] : figures)
        values << QLatin1String(name) + u'=' + value;
    return values.join(u' ');
}

} // namespace

class TestDemoBills : public QObject {
    Q_OBJECT

    ContractsDemoFixture demo;

    TfZlecenia* open(int jk)
    {
        CurrentJK = jk;
        LoginName = QStringLiteral("ADMIN");
        RestrictedLogin.clear();
        return OpenChildWindow<TfZlecenia>();
    }
    // A click on the button of the navigator of the page shown.
    static void click(TfZlecenia* w, TR27NavBtn button)
    {
        QTest::mouseClick(user::find<TR27_DBNav>(w)->Frame()->Button(button), Qt::LeftButton);
    }
    static QTableView* billGrid(TfZlecenia* w) { return user::find<QTableView>(w); }

    // The bill page of the contract.
    static void showBillsOf(TfZlecenia* w, const QString& contract)
    {
        QVERIFY(user::showTab(w, QStringLiteral("Wykaz zleceń")));
        QVERIFY(w->ShowContract(contract));
        QVERIFY(user::showTab(w, QStringLiteral("Rachunki zlecenia")));
    }

    // The bill as it is stored.
    bill::BillRecord storedBill(const QString& uid) const
    {
        data::DataSet row(demo.module->SERWER);
        row.setCommandText(QStringLiteral("SELECT * FROM kdtRachunki WHERE UID = '%1'").arg(uid));
        row.open();
        return bill::ReadBillRow(row);
    }

    // "Przelicz" on the current bill in editing; answers the figures it gives, then
    // cancels the edit.
    QString przelicz(TfZlecenia* w)
    {
        click(w, navbEDIT);
        [&] { QVERIFY(user::click(w, QStringLiteral("Przelicz"))); }();
        const QString computed = figuresOf(w->Computation()->Bill);
        click(w, navbCANCEL);
        return computed;
    }

    QStringList contractsOf(int jk) const
    {
        data::DataSet query(demo.module->SERWER);
        query.setCommandText(QStringLiteral("SELECT UID FROM kdtZlecenia WHERE JK = %1 ORDER BY UID").arg(jk));
        query.open();
        QStringList contracts;
        for (query.first(); !query.eof(); query.next())
            contracts << query.field(0).asString();
        return contracts;
    }

    // Every bill of the unit's contracts that "Przelicz" changes, with its old and new figures.
    QStringList billsPrzeliczChanges(int jk, int& visited)
    {
        TfZlecenia* w = open(jk);
        QStringList changed;
        for (const QString& contract : contractsOf(jk)) {
            showBillsOf(w, contract);
            for (int row = 0; row < billGrid(w)->model()->rowCount(); ++row) {
                [&] { QVERIFY(user::chooseRow(billGrid(w), row)); }();
                const bill::BillRecord& current = w->Computation()->Bill;
                const QString uid = current.UID;
                const QString date = current.DataRach.toString(Qt::ISODate);
                const QString stored = figuresOf(storedBill(uid));
                const QString computed = przelicz(w);
                ++visited;
                if (computed != stored)
                    changed << QStringLiteral("%1 %2\n  stored   %3\n  computed %4").arg(date, uid, stored, computed);
            }
        }
        ChildFrame(w)->close();
        QCoreApplication::processEvents();
        return changed;
    }

private Q_SLOTS:
    void initTestCase() { RegisterContracts(); }
    void cleanup()
    {
        if (FindForm<TfZlecenia>())
            ChildFrame(FindForm<TfZlecenia>())->close();
        QCoreApplication::processEvents();
        demo.stop();
    }

    void przeliczChangesNoBill_data()
    {
        QTest::addColumn<QDate>("day");
        QTest::newRow("built in December 2026") << Winter2026;
        QTest::newRow("built in October 2022") << Autumn2022;
    }
    void przeliczChangesNoBill()
    {
        QFETCH(QDate, day);
        demo.today = day;
        demo.start();
        int visited = 0;
        const QStringList changed = billsPrzeliczChanges(1, visited) + billsPrzeliczChanges(2, visited);
        QVERIFY2(demo.errors.isEmpty(), qPrintable(demo.errors.join(u';')));
        QCOMPARE(QString::number(visited), demo.value(QStringLiteral("SELECT count(*) FROM kdtRachunki")));
        QVERIFY2(changed.isEmpty(), qPrintable(QStringLiteral("%1 changed:\n%2").arg(changed.size()).arg(changed.join(u'\n'))));
    }

    // Bills of each law period, worked out by hand: pension 9,76 %, disability 1,5 %
    // and sickness 2,45 % of the amount, health 9 % of the rest, costs 20 % of it;
    // the tax base in whole złoty. In 2021 the first rate 17 % less 7,75 % of the
    // health base; January to June 2022 17 %, beside it the 17 % of the 2021 rules
    // less their 7,75 %, the difference given back; from 2023 12 %; advances in
    // whole złoty. Figures: SklEm SklRe SklCh SklZdr SklZdr_p Koszt ZalPod
    // ZalPod2021 NadwZal, then the amount to pay the window shows.
    void billsCarryTheLawOfTheirDates_data()
    {
        QTest::addColumn<QDate>("day");
        QTest::addColumn<QString>("person");
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("figures");
        QTest::addColumn<QString>("toPay");
        QTest::newRow("2023, 2 400: no deducted health") << Winter2026 << Urbanczyk << "2023-03-31"
                                                          << "234.24 36.00 58.80 186.39 0.00 414.19 199.00 0.00 0.00"
                                                          << "1 685,57";
        QTest::newRow("2021, 2 100: 7,75 % deducted") << Autumn2022 << Zajac << "2021-09-30"
                                                      << "204.96 31.50 51.45 163.09 140.44 362.42 106.00 0.00 0.00"
                                                      << "1 543,00";
        QTest::newRow("January 2022, 2 300: the 2021 rules beside") << Autumn2022 << Olszewski << "2022-01-31"
                                                                   << "224.48 34.50 56.35 178.62 0.00 396.93 270.00 116.00 154.00"
                                                                   << "1 690,05";
        // A specific task of a person who is not the payer's employee carries no
        // contribution (social-insurance act art. 6 ust. 1): author's costs 50 % of
        // 6 000, 12 % of 3 000 = 360.
        QTest::newRow("2025, 6 000 specific task of a non-employee") << Winter2026 << Zak << "2025-03-31"
                                                                    << "0.00 0.00 0.00 0.00 0.00 3000.00 360.00 0.00 0.00"
                                                                    << "5 640,00";
    }
    void billsCarryTheLawOfTheirDates()
    {
        QFETCH(QDate, day);
        QFETCH(QString, person);
        QFETCH(QString, date);
        QFETCH(QString, figures);
        QFETCH(QString, toPay);
        demo.today = day;
        demo.start();
        const QString bill = demo.value(QStringLiteral("SELECT r.UID FROM kdtRachunki r JOIN kdtZlecenia z ON z.UID = r.UID_kdtZlecenia "
                                                       "WHERE z.UID_tblPracownicy = '%1' AND r.DataRach = '%2 00:00:00.000'")
                                            .arg(person, date));
        QVERIFY2(!bill.startsWith(u'<'), qPrintable(QStringLiteral("no bill of %1 on %2").arg(person, date)));
        const QString contract = demo.value(QStringLiteral("SELECT UID_kdtZlecenia FROM kdtRachunki WHERE UID = '%1'").arg(bill));
        const int jk = demo.value(QStringLiteral("SELECT JK FROM kdtZlecenia WHERE UID = '%1'").arg(contract)).toInt();
        TfZlecenia* w = open(jk);
        showBillsOf(w, contract);
        QVERIFY(w->ShowBill(bill));
        const bill::BillRecord& current = w->Computation()->Bill;
        QCOMPARE(current.UID, bill);
        const Currency shown[] = {current.SklEm, current.SklRe, current.SklCh, current.SklZdr, current.SklZdr_p,
                                  current.Koszt.value_or(Currency()), current.ZalPod, current.ZalPod2021, current.NadwZal};
        QStringList figuresShown;
        for (const Currency& figure : shown)
            figuresShown << figure.toPlainString(2);
        QCOMPARE(figuresShown.join(u' '), figures);
        QCOMPARE(user::shownBeside(w, QStringLiteral("Do wypłaty")), toPay);
        const QDate billDate = QDate::fromString(date, Qt::ISODate);
        QCOMPARE(user::shows(w, QStringLiteral("odliczone od podatku")), billDate.year() < 2022);
        QCOMPARE(user::shows(w, QStringLiteral("różnica w zaliczce")), billDate.year() == 2022 && billDate.month() <= 6);
        const QString stored = figuresOf(storedBill(bill));
        QCOMPARE(przelicz(w), stored);
        QVERIFY2(demo.errors.isEmpty(), qPrintable(demo.errors.join(u';')));
    }
};

QTEST_MAIN(TestDemoBills)
#include "tst_demo_bills.moc"
