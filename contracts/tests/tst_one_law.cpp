// One law on both paths: a mandate or a board appointment paid on a payroll list (the
// stand-in chain) and a bill of the same person, date, amount and insurance boxes (the
// contracts' bill computation) give the same contributions, caps, costs, health
// contribution and advance over the years 2019 to 2026 and their boundary days; the
// monthly rules count once in a calendar month of payment; an employee's second rate
// counts the employment with the same payer only; the rates and scales of boundary
// days are those in force, and a pay date without them is refused as a bill is.
#include "contracts/bill_computation.h"
#include "contracts/computation_chain.h"
#include "contracts/sql_bill_rates.h"
#include "contracts/tests/listy_fixture.h"
#include "platform/data/provider_error.h"

#include <QtCore/QScopeGuard>
#include <QtWidgets/QPushButton>

using namespace listy_test;

namespace {

enum class Age { Young, Old, Crossing };

// A person of the unit made for one case, with insurance record 1: pension,
// disability and health insurance, and the voluntary sickness insurance when asked.
struct Contractor {
    QString uid;
    QDate born;
    bool sickness = false;
};

QString day(const QDate& date) { return date.toString(Qt::ISODate) + QStringLiteral(" 00:00:00.000"); }

QString key(const char* prefix, int number)
{
    return QStringLiteral("{%1-0000-0000-0000-%2}").arg(QLatin1String(prefix)).arg(number, 12, 10, QLatin1Char('0'));
}

// The figures both paths are compared by, in this order.
const QStringList Compared = {QStringLiteral("SklEm"), QStringLiteral("SklRe"),  QStringLiteral("SklCh"),
                              QStringLiteral("SklZdr"), QStringLiteral("Koszt"), QStringLiteral("Ulga"),
                              QStringLiteral("Zwoln26"), QStringLiteral("ZalPod"), QStringLiteral("ZalPod2021"),
                              QStringLiteral("NadwZal")};

QString amount(const Currency& value) { return value.toPlainString(2); }

// The lists made here are numbered from this one on: regular lists of the unit.
constexpr int ListNumber = 100;

} // namespace

class TestOneLaw : public QObject {
    Q_OBJECT

    ListyFixture f;
    int m_next = 0;
    int m_lists = 0;

    data::Connection* connection() const { return f.demo.module->SERWER; }

    Contractor newContractor(const QDate& born, bool sickness)
    {
        const int number = ++m_next;
        Contractor person{key("0A1E0000", number), born, sickness};
        f.demo.run(QStringLiteral("INSERT INTO tblPracownicy (UID, JK, NrEto, Nazwisko, Imie, DataUrodzenia, Pracownik) "
                                  "VALUES ('%1', 1, %2, 'Siatka', 'Jan', '%3', 0)")
                       .arg(person.uid)
                       .arg(90000 + number)
                       .arg(day(born)));
        f.demo.run(QStringLiteral("INSERT INTO kdtUbezpieczenia (UID_tblPracownicy, NrKolejny, KodUbezp, DataOd, UbezpEmerytalne, "
                                  "UbezpRentowe, UbezpChorobowe, UbezpWypadkowe, UbezpZdrowotne, FP, FG, FEP) "
                                  "VALUES ('%1', 1, '041100', '2019-01-01 00:00:00.000', 1, 1, %2, 1, 1, 0, 0, 0)")
                       .arg(person.uid)
                       .arg(sickness ? 1 : 0));
        return person;
    }

    // An exempt bill of the person on 2 January of the year, on no list: what the
    // yearly limit has already given.
    void exemptEarlier(const Contractor& person, int year, const QString& exempt)
    {
        const QString contract = key("0A1E0001", m_next);
        f.demo.run(QStringLiteral("INSERT INTO kdtZlecenia (UID, JK, UID_tblPracownicy, NrZlec, Rok, TypZlecenia) "
                                  "VALUES ('%1', 1, '%2', %3, %4, 'Z')")
                       .arg(contract, person.uid)
                       .arg(9000 + m_next)
                       .arg(year));
        f.demo.run(QStringLiteral("INSERT INTO kdtRachunki (UID, UID_kdtZlecenia, DataRach, Kwota, Zwoln26) "
                                  "VALUES ('%1', '%2', '%3', %4, %4)")
                       .arg(key("0A1E0002", m_next), contract, day(QDate(year, 1, 2)), exempt));
    }

    // A list of the unit (1 unless another is named) paid on the day, with the person's
    // position of the kind and tax type paid the amount as basic pay; answers the
    // position's key. Lists are numbered in the order they are made, each number
    // unique and below the special ones.
    QString listPosition(const Contractor& person, int year, int month, const QDate& paid, const QString& kind,
                         const QString& taxType, const QString& pay, int unit = 1)
    {
        const int serial = ++m_next;
        const int number = ListNumber + ++m_lists;
        const QString list = key("0A1E0003", serial), position = key("0A1E0004", serial);
        f.demo.run(QStringLiteral("INSERT INTO kdtListy_wykaz (UID, JK, Rok, Miesiac, Numer, Nazwa, DataWyplaty) "
                                  "VALUES ('%1', %6, %2, %3, %4, 'Jedno prawo', '%5')")
                       .arg(list)
                       .arg(year)
                       .arg(month)
                       .arg(number)
                       .arg(day(paid))
                       .arg(unit));
        f.demo.run(QStringLiteral("INSERT INTO kdtListy_pozycje (UID, UID_kdtListy_wykaz, UID_tblPracownicy, RodzajZatrudnienia, "
                                  "SystemPlac, Ubezpieczenie, TypPodatku, LiczUlgeZlec, KwotaOB) "
                                  "VALUES ('%1', '%2', '%3', '%4', 1, 1, '%5', 0, 0)")
                       .arg(position, list, person.uid, kind, taxType));
        f.demo.run(QStringLiteral("INSERT INTO kdtListy_kwoty (UID, UID_kdtListy_pozycje, SkladnikPlac, Kwota) "
                                  "VALUES ('%1', '%2', 'W001', %3)")
                       .arg(key("0A1E0005", serial), position, pay));
        return position;
    }

    // "Podatki" of the position as the window runs it (or the chain from a later stage,
    // as after a typed figure): its list's number and pay date, the unit's settings.
    void computeOnTheList(const QString& position, int stage = 0)
    {
        data::DataSet list(connection());
        list.setCommandText(QStringLiteral("SELECT w.JK, w.Numer, w.DataWyplaty FROM kdtListy_wykaz w JOIN kdtListy_pozycje p "
                                           "ON p.UID_kdtListy_wykaz = w.UID WHERE p.UID = '%1'").arg(position));
        list.open();
        ChainContext context;
        context.positionUid = position;
        context.listNumber = list.field(QStringLiteral("Numer")).asInteger();
        context.payDate = list.field(QStringLiteral("DataWyplaty")).asDateTime().date();
        const int unit = list.field(QStringLiteral("JK")).asInteger();
        list.close();
        context.authorCosts = TaxTableHasAuthorCosts(connection(), context.payDate);
        RunComputationChain(connection(), PayrollSettings::Read(connection(), unit), context, stage, false);
    }

    QStringList positionFigures(const QString& position) const
    {
        data::DataSet row(connection());
        row.setCommandText(QStringLiteral("SELECT * FROM kdtListy_pozycje WHERE UID = '%1'").arg(position));
        row.open();
        QStringList figures;
        for (const QString& name : Compared)
            figures << amount(row.field(name).asCurrency());
        return figures;
    }

    // The bill of a contract of the person as the contracts window computes it: type
    // "U" (with the statement) or "Z", 20 % costs (none for a board appointment, as on
    // the lists), the unit's settings; a mandate unless another kind of work is named;
    // with the PPK contributions when asked.
    bill::BillRecord computedBill(const Contractor& person, const QDate& date, const QString& pay, bool statement,
                                  const QString& kindOfWork = QStringLiteral("ZL"), bool ppk = false)
    {
        const PayrollSettings unit = PayrollSettings::Read(connection(), 1);
        bill::SqlBillRates rates(connection());
        bill::BillContext context;
        context.jk = 1;
        context.person = person.uid;
        context.contractType = statement ? QStringLiteral("U") : QStringLiteral("Z");
        context.kindOfWork = kindOfWork;
        context.taxType = statement ? QStringLiteral("UST") : QString();
        const Currency costPercent = kindOfWork == QLatin1String("CZ") ? Currency() : Currency::fromUnits(20);
        context.typeCostPercent = costPercent;
        context.healthCapOn = unit.ZmZdr;
        context.advanceRounding = unit.ZaokrPod;
        bill::BillComputation computation(rates, context);
        computation.Bill.UID = key("0A1E0006", ++m_next);
        computation.Bill.DataRach = date;
        computation.Bill.Kwota = *Currency::parse(pay);
        computation.Bill.PrKosztu = costPercent;
        bill::ContributionBoxes boxes;
        boxes.tEm = boxes.tRe = boxes.tZdr = true;
        boxes.tCH = person.sickness;
        boxes.tPPK = ppk;
        computation.RowChanged(boxes);
        computation.Editing = true;
        computation.AmountLeft();
        return computation.Bill;
    }

    QStringList billFigures(const Contractor& person, const QDate& date, const QString& pay, bool statement,
                            const QString& kindOfWork = QStringLiteral("ZL"))
    {
        const bill::BillRecord b = computedBill(person, date, pay, statement, kindOfWork);
        return {amount(b.SklEm), amount(b.SklRe),  amount(b.SklCh), amount(b.SklZdr),
                amount(b.Koszt.value_or(Currency())), amount(b.Ulga), amount(b.Zwoln26.value_or(Currency())),
                amount(b.ZalPod), amount(b.ZalPod2021), amount(b.NadwZal)};
    }

    // A post of employment of the person from 2019 on: the payer's employee.
    void employ(const Contractor& person)
    {
        f.demo.run(QStringLiteral("INSERT INTO kdtStanowiska (UID, UID_tblPracownicy, Nr, Stanowisko, TypUmowy, Zatrudnienie, "
                                  "LicznikE, MianownikE, DataOd) VALUES ('%1', '%2', 1, 'KAD', 'UN', 1, 1, 1, '2019-01-01 00:00:00.000')")
                       .arg(key("0A1E0007", ++m_next), person.uid));
    }

    // The person takes part in PPK from 2019 on: 2 % of their own, 1,5 % of the employer.
    void joinPpk(const Contractor& person)
    {
        f.demo.run(QStringLiteral("INSERT INTO kdtPPK (UID_tblPracownicy, DataOd, PPK, PPKz) "
                                  "VALUES ('%1', '2019-01-01 00:00:00.000', 2, 1.5)").arg(person.uid));
    }

    // The bill stored under a mandate contract of the person, its pay component W001,
    // as the contracts window saves it; answers its key.
    QString storedBill(const Contractor& person, const bill::BillRecord& b)
    {
        const int serial = ++m_next;
        const QString contract = key("0A1E0008", serial), uid = key("0A1E0009", serial);
        f.demo.run(QStringLiteral("INSERT INTO kdtZlecenia (UID, JK, UID_tblPracownicy, NrZlec, Rok, TypZlecenia, "
                                  "RodzajZatrudnienia, SystemPlac) VALUES ('%1', 1, '%2', %3, %4, 'Z', 'ZL', 1)")
                       .arg(contract, person.uid)
                       .arg(9000 + serial)
                       .arg(b.DataRach.year()));
        const QStringList amounts = {amount(b.Kwota), amount(b.Koszt.value_or(Currency())), amount(b.Ulga),
                                     amount(b.SklEm), amount(b.SklRe), amount(b.SklCh), amount(b.SklEm1),
                                     amount(b.SklRe1), amount(b.SklZdr), amount(b.SklZdr_p), amount(b.ZalPod),
                                     amount(b.SklWy), amount(b.SklFP), amount(b.SklFG), amount(b.SklFEP),
                                     amount(b.PPK), amount(b.PPKz), amount(b.Zwoln26.value_or(Currency())),
                                     amount(b.ZalPod2021), amount(b.NadwZal)};
        f.demo.run(QStringLiteral("INSERT INTO kdtRachunki (UID, UID_kdtZlecenia, DataRach, Ubezpieczenie, PrKosztu, Kwota, "
                                  "Koszt, Ulga, SklEm, SklRe, SklCh, SklEm1, SklRe1, SklZdr, SklZdr_p, ZalPod, SklWy, SklFP, "
                                  "SklFG, SklFEP, PPK, PPKz, Zwoln26, ZalPod2021, NadwZal, SklZ) "
                                  "VALUES ('%1', '%2', '%3', 1, 20, %4, 'W001')")
                       .arg(uid, contract, day(b.DataRach), amounts.join(QStringLiteral(", "))));
        return uid;
    }

    // A list of the unit paid on the day with nobody on it yet; answers its key.
    QString emptyList(const QDate& paid)
    {
        const QString list = key("0A1E000A", ++m_next);
        f.demo.run(QStringLiteral("INSERT INTO kdtListy_wykaz (UID, JK, Rok, Miesiac, Numer, Nazwa, DataWyplaty) "
                                  "VALUES ('%1', 1, %2, %3, %4, 'Rachunki', '%5')")
                       .arg(list)
                       .arg(paid.year())
                       .arg(paid.month())
                       .arg(ListNumber + ++m_lists)
                       .arg(day(paid)));
        return list;
    }

    // The bill handed over to the list as the contracts window hands it: "Tak" when it is on it.
    QString handOver(const QString& billUid, const QString& list)
    {
        data::DataSet handing(connection());
        handing.setProcedure(QStringLiteral("pl_ZlecNaListe;1"));
        handing.parameters().add(QStringLiteral("@UIDl"), data::FieldType::Guid).setValue(list);
        handing.parameters().add(QStringLiteral("@UIDr"), data::FieldType::Guid).setValue(billUid);
        handing.open();
        return handing.field(QStringLiteral("Napis")).asString();
    }

    QString figure(const QString& position, const QString& name) const
    {
        return positionFigures(position)[Compared.indexOf(name)];
    }

    QString refusalOfTheChain(const QString& position)
    {
        try {
            computeOnTheList(position);
        } catch (const data::DatabaseError& error) {
            return error.records().isEmpty() ? QString() : error.records().first().description;
        }
        return QStringLiteral("<computed>");
    }

private Q_SLOTS:
    void initTestCase() { f.start(); }
    void cleanupTestCase() { f.stop(); }

    // Both paths over the years, the law's boundary days, the caps, the ages and the
    // statement, for mandates and board appointments. Where a row writes figures, they
    // are the law's (SklEm SklRe SklCh SklZdr Koszt Ulga Zwoln26 ZalPod ZalPod2021 NadwZal).
    void contractOnAListAndOnABillAgree_data()
    {
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QString>("pay");
        QTest::addColumn<int>("age");
        QTest::addColumn<bool>("statement");
        QTest::addColumn<bool>("sickness");
        QTest::addColumn<QString>("law");
        QTest::addColumn<QString>("kind");
        const int young = int(Age::Young), old = int(Age::Old), crossing = int(Age::Crossing);
        struct Row {
            const char* name;
            QDate date;
            const char* pay;
            int age;
            bool statement, sickness;
            const char* law;
            const char* kind; // ZL a mandate, CZ a board appointment
        };
        const Row rows[] = {
            {"2019-07-31, under 26 before the exemption", QDate(2019, 7, 31), "3000", young, false, true, "", "ZL"},
            // From 1 August 2019 (art. 21 ust. 1 pkt 148 of the income-tax act) the revenue is
            // exempt; the health contribution, 9 % of 2 588,70 = 232,98 (art. 79 of the health-care
            // act), stops only at the tax the revenue would carry were it taxed (art. 83 ust. 2a):
            // 2 071 at 18 % = 372,78, not reached.
            {"2019-08-01, under 26 exempt", QDate(2019, 8, 1), "3000", young, false, true,
             "292.80 45.00 73.50 232.98 0.00 0.00 3000.00 0.00 0.00 0.00", "ZL"},
            {"2019-09-30, 18 %", QDate(2019, 9, 30), "3000", old, true, true, "", "ZL"},
            {"2019-10-01, 17 %", QDate(2019, 10, 1), "3000", old, true, true, "", "ZL"},
            {"2019-12-10, crossing the limit", QDate(2019, 12, 10), "3000", crossing, false, false, "", "ZL"},
            // Before 2022 a mandate's advance has no relief (art. 41 ust. 1 of the income-tax act as
            // then in force): 2 588,70 less 20 % (517,74) = 2 071 at 17 % = 352,07, less 7,75 % of
            // 2 588,70 (200,62) = 151; the health contribution 9 % = 232,98 (art. 79 of the health-care act).
            {"2020-05-11, statement before 2022", QDate(2020, 5, 11), "3000", old, true, true,
             "292.80 45.00 73.50 232.98 517.74 0.00 0.00 151.00 0.00 0.00", "ZL"},
            {"2021-12-31", QDate(2021, 12, 31), "1000", old, true, false, "", "ZL"},
            {"2022-01-01", QDate(2022, 1, 1), "1000", old, true, false, "", "ZL"},
            {"2022-06-30, crossing", QDate(2022, 6, 30), "4000", crossing, true, true, "", "ZL"},
            // The difference over the advance by the 2021 rules is held back only up to 12 800 of the
            // month's revenue (the Minister of Finance's regulation of 7 January 2022, Dz. U. poz. 28,
            // § 1): 13 000 less 1 782,30 of contributions and 20 % costs (2 243,54) = 8 974 at 17 %
            // = 1 525,58, no relief on a mandate in 2022 although the statement was made (art. 41
            // ust. 1 of the income-tax act before 2023), with no advance of the 2021 rules beside it;
            // health 9 % of 11 217,70 = 1 009,59.
            {"2022-03-10, above the month's 12 800", QDate(2022, 3, 10), "13000", old, true, true,
             "1268.80 195.00 318.50 1009.59 2243.54 0.00 0.00 1526.00 0.00 0.00", "ZL"},
            {"2022-07-01", QDate(2022, 7, 1), "4000", old, true, true, "", "ZL"},
            // From 2022 the health contribution of exempt revenue stops at what the payer would
            // have counted were it taxed, by the rules of 31 December 2021 (art. 83 ust. 2a and 2b
            // of the health-care act), which gave a mandate no reducing amount (art. 41 ust. 1 of the
            // income-tax act as of that day): 862,90 less 20 % = 690 at 17 % = 117,30, above 9 % of
            // 862,90 = 77,66.
            {"2023-03-10, under 26 with the statement", QDate(2023, 3, 10), "1000", young, true, true,
             "97.60 15.00 24.50 77.66 0.00 0.00 1000.00 0.00 0.00 0.00", "ZL"},
            {"2023-03-10, under 26 without", QDate(2023, 3, 10), "1000", young, false, true, "", "ZL"},
            {"2024-09-10, crossing without the statement", QDate(2024, 9, 10), "6000", crossing, false, true, "", "ZL"},
            // The sickness base of a mandate stops at 250 % of the year's forecast wage
            // (art. 20 ust. 3 of the social-insurance act; 2025: 21 682,50): 2,45 % = 531,22; the
            // mandate stays at the first rate (art. 41 ust. 1 of the income-tax act): 26 090,78 less
            // 20 % = 20 873 at 12 % = 2 504,76 less 300 = 2 205.
            {"2025-06-10, above the sickness cap", QDate(2025, 6, 10), "30000", old, true, true,
             "2928.00 450.00 531.22 2348.17 5218.16 300.00 0.00 2205.00 0.00 0.00", "ZL"},
            // The pension and disability base stops at 30 times the forecast wage (art. 19 ust. 1
            // of the social-insurance act; 2025: 260 190): 9,76 % = 25 394,54, 1,5 % = 3 902,85; health
            // 9 % of 270 702,61 = 24 363,23; 216 562 at 12 % = 25 987,44, no relief without the statement.
            {"2025-06-10, above the 30-times limit", QDate(2025, 6, 10), "300000", old, false, false,
             "25394.54 3902.85 0.00 24363.23 54140.52 0.00 0.00 25987.00 0.00 0.00", "ZL"},
            // A small mandate's health contribution by the rules of 31 December 2021: 800 less
            // 90,08 of contributions = 709,92, less 20 % (141,98) = 568 at 17 % = 96,56 with no
            // reducing amount (art. 41 ust. 1 of the income-tax act as of that day; art. 83 ust. 1
            // of the health-care act), above 9 % of 709,92 = 63,89 (not capped at 52,80); 568 at
            // 12 % = 68,16 less the relief of 300 with the statement: 0.
            {"2024-06-10, small mandate with the statement", QDate(2024, 6, 10), "800", old, true, false,
             "78.08 12.00 0.00 63.89 141.98 300.00 0.00 0.00 0.00 0.00", "ZL"},
            {"2024-06-10, small mandate without", QDate(2024, 6, 10), "800", old, false, false,
             "78.08 12.00 0.00 63.89 141.98 0.00 0.00 68.00 0.00 0.00", "ZL"},
            // Until the end of 2022 the statement served employees only (art. 41 ust. 1 of the
            // income-tax act before the act of 9 June 2022, Dz. U. poz. 1265): a mandate of 2 000
            // with the statement in March 2022 takes no relief: 1 725,80 less 20 % (345,16) = 1 381 at
            // 17 % = 234,77; by the rules of 2021 less 7,75 % of 1 725,80 (133,75) = 101,02; 134 held
            // back (the regulation of 7 January 2022, § 1); health 9 % = 155,32.
            {"2022-03-10, mandate with the statement", QDate(2022, 3, 10), "2000", old, true, true,
             "195.20 30.00 49.00 155.32 345.16 0.00 0.00 235.00 101.00 134.00", "ZL"},
            {"2022-11-10, mandate with the statement", QDate(2022, 11, 10), "2000", old, true, true,
             "195.20 30.00 49.00 155.32 345.16 0.00 0.00 166.00 0.00 0.00", "ZL"},
            // From 2023 the statement lowers a mandate's advance by 300 (art. 41 ust. 1 as amended):
            // 1 381 at 12 % = 165,72 less 300: 0.
            {"2023-01-10, mandate with the statement", QDate(2023, 1, 10), "2000", old, true, true,
             "195.20 30.00 49.00 155.32 345.16 300.00 0.00 0.00 0.00 0.00", "ZL"},
            // A board appointment (art. 13 pkt 7 of the income-tax act) has no costs and, until the
            // end of 2022, no relief either: 5 000 less 563,00 of contributions = 4 437 at 17 % =
            // 754,29; by the rules of 2021 less 7,75 % of 4 437 (343,87) = 410,42; health 9 % = 399,33.
            {"2022-03-10, board appointment with the statement", QDate(2022, 3, 10), "5000", old, true, false,
             "488.00 75.00 0.00 399.33 0.00 0.00 0.00 754.00 410.00 344.00", "CZ"},
            {"2022-12-30, board appointment with the statement", QDate(2022, 12, 30), "5000", old, true, false,
             "488.00 75.00 0.00 399.33 0.00 0.00 0.00 532.00 0.00 0.00", "CZ"},
            // From 2023: 4 437 at 12 % = 532,44 less 300 = 232.
            {"2023-01-10, board appointment with the statement", QDate(2023, 1, 10), "5000", old, true, false,
             "488.00 75.00 0.00 399.33 0.00 300.00 0.00 232.00 0.00 0.00", "CZ"},
            {"2026-01-02", QDate(2026, 1, 2), "2500", old, false, true, "", "ZL"},
            {"2026-11-30, under 26", QDate(2026, 11, 30), "2500", young, true, false, "", "ZL"},
        };
        for (const Row& row : rows)
            QTest::newRow(row.name) << row.date << row.pay << row.age << row.statement << row.sickness << row.law
                                    << QString::fromLatin1(row.kind);
    }
    void contractOnAListAndOnABillAgree()
    {
        QFETCH(QDate, date);
        QFETCH(QString, pay);
        QFETCH(int, age);
        QFETCH(bool, statement);
        QFETCH(bool, sickness);
        QFETCH(QString, law);
        QFETCH(QString, kind);
        const QDate born = date.addYears(Age(age) == Age::Old ? -40 : -20);
        const Contractor person = newContractor(born, sickness);
        if (Age(age) == Age::Crossing) {
            const Currency limit = date < QDate(2020, 1, 1) ? *Currency::parse(QStringLiteral("35636.67"))
                                                            : Currency::fromUnits(85528);
            exemptEarlier(person, date.year(), (limit - *Currency::parse(pay) / Currency::fromUnits(2)).toPlainString(2));
        }
        const QString position =
            listPosition(person, date.year(), date.month(), date, kind, statement ? QStringLiteral("U") : QStringLiteral("S"), pay);
        computeOnTheList(position);
        const QStringList onTheList = positionFigures(position);
        const QStringList onTheBill = billFigures(person, date, pay, statement, kind);
        QCOMPARE(onTheList.join(u' '), onTheBill.join(u' '));
        if (!law.isEmpty())
            QCOMPARE(onTheList.join(u' '), law);
    }

    // A specific task is no insurance title (art. 6 ust. 1 of the social-insurance act):
    // no contribution and no health contribution, on the list as on the bill; of the
    // payer's own employee it is insured as the employment is (art. 8 ust. 2a): on 3 000
    // pension 9,76 % = 292,80, disability 1,5 % = 45,00, sickness 2,45 % = 73,50, health 9 %
    // of 2 588,70 = 232,98 (art. 79 of the health-care act).
    void specificTaskOnAListAndOnABillAgree_data()
    {
        QTest::addColumn<bool>("employee");
        QTest::addColumn<QString>("law"); // SklEm SklRe SklCh SklZdr
        QTest::newRow("not the payer's employee") << false << "0.00 0.00 0.00 0.00";
        QTest::newRow("the payer's employee") << true << "292.80 45.00 73.50 232.98";
    }
    void specificTaskOnAListAndOnABillAgree()
    {
        QFETCH(bool, employee);
        QFETCH(QString, law);
        const QDate date(2025, 6, 10);
        const Contractor person = newContractor(QDate(1980, 5, 5), true);
        if (employee)
            employ(person);
        const QString position = listPosition(person, date.year(), date.month(), date, QStringLiteral("UD"),
                                              QStringLiteral("S"), QStringLiteral("3000"));
        // A base typed before the contributions stage does not make it insured either.
        computeOnTheList(position);
        f.demo.run(QStringLiteral("UPDATE kdtListy_pozycje SET PodstawaER = 3000 WHERE UID = '%1'").arg(position));
        computeOnTheList(position, 2);
        const QStringList contributions = positionFigures(position).mid(0, 4);
        QCOMPARE(contributions.join(u' '), law);
        QCOMPARE(billFigures(person, date, QStringLiteral("3000"), false, QStringLiteral("UD")).mid(0, 4).join(u' '), law);
    }

    // A bill handed over to a list is stored as the chain computes its position: the
    // employer's PPK contribution is the contractor's revenue from the mandate (art. 11
    // ust. 1 with art. 13 pkt 8 of the income-tax act) and belongs to the advance's tax
    // base; the chain run on the handed position changes nothing. 3 333,33 with the
    // sickness insurance, PPK 2 % (66,67) and 1,5 % of the employer (50,00): 457,00 of
    // contributions, 20 % costs of 2 876,33 = 575,27, base 3 333,33 − 457,00 − 575,27 +
    // 50,00 = 2 351 at 12 % = 282 (2025). In March 2022 at 17 % = 399,67 → 400; by the
    // rules of 2021 less 7,75 % of 2 876,33 (222,92) = 176,75 → 177, 223 held back.
    void handedOverBillWithPpkIsTheChainsPosition_data()
    {
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QString>("law"); // PodstawaPod ZalPod ZalPod2021 NadwZal PPK PPKz
        QTest::newRow("2025 mandate with PPK") << QDate(2025, 6, 10) << "2351.00 282.00 0.00 0.00 66.67 50.00";
        QTest::newRow("March 2022 mandate with PPK") << QDate(2022, 3, 10) << "2351.00 400.00 177.00 223.00 66.67 50.00";
    }
    void handedOverBillWithPpkIsTheChainsPosition()
    {
        QFETCH(QDate, date);
        QFETCH(QString, law);
        const Contractor person = newContractor(QDate(1980, 5, 5), true);
        joinPpk(person);
        const QString bill = storedBill(person, computedBill(person, date, QStringLiteral("3333.33"), false,
                                                             QStringLiteral("ZL"), true));
        QCOMPARE(handOver(bill, emptyList(date)), QStringLiteral("Tak"));
        const auto handed = [this, &bill](const QStringList& names) {
            data::DataSet row(connection());
            row.setCommandText(QStringLiteral("SELECT * FROM kdtListy_pozycje WHERE UID = '%1'").arg(bill));
            row.open();
            QStringList figures;
            for (const QString& name : names)
                figures << name + u' ' + amount(row.field(name).asCurrency());
            return figures.join(u' ');
        };
        QStringList lawNames;
        QStringList lawFigures;
        for (const char* name : {"PodstawaPod", "ZalPod", "ZalPod2021", "NadwZal", "PPK", "PPKz"}) {
            lawNames << QString::fromLatin1(name);
            lawFigures << lawNames.last() + u' ' + law.section(u' ', int(lawFigures.size()), int(lawFigures.size()));
        }
        QCOMPARE(handed(lawNames), lawFigures.join(u' '));
        const QStringList everyFigure = Compared + QStringList{QStringLiteral("PodstawaPod"), QStringLiteral("PPK"),
                                                              QStringLiteral("PPKz")};
        const QString stored = handed(everyFigure);
        computeOnTheList(bill);
        QCOMPARE(handed(everyFigure), stored);
    }

    // The PIT-11's revenue of a source is the revenue the advances were taken on, the
    // employer's PPK contribution with the pay (art. 11 ust. 1 with art. 12 ust. 1 for
    // employment, art. 13 pkt 8 for a mandate; the form's explanations to part E: the
    // revenue column holds the revenue of the source the payer took the advances of).
    // A mandate of 2 400 a month in 2025 with the sickness insurance and 36,00 of the
    // employer's PPK: revenue 12 × 2 436 = 29 232,00, costs 12 × 414,19 = 4 970,28, the
    // advances 12 × 203 (1 693 at 12 %) = 2 436 (row 5); employment of 5 000 a month with
    // 75,00 of it: revenue 12 × 5 075 = 60 900,00 (row 1).
    void pit11RevenueHoldsTheEmployersPpk_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("pay");
        QTest::addColumn<QString>("row");
        QTest::addColumn<QString>("law"); // revenue, costs and advances of the row
        QTest::newRow("mandate, row 5") << "ZL" << "2400" << "5" << "29232.00 4970.28 2436.00";
        QTest::newRow("employment, row 1") << "PE" << "5000" << "1" << "60900.00 3000.00 2364.00";
    }
    void pit11RevenueHoldsTheEmployersPpk()
    {
        QFETCH(QString, kind);
        QFETCH(QString, pay);
        QFETCH(QString, row);
        QFETCH(QString, law);
        const Contractor person = newContractor(QDate(1980, 5, 5), true);
        joinPpk(person);
        for (int month = 1; month <= 12; ++month) {
            const QDate paid(2025, month, 10);
            computeOnTheList(listPosition(person, 2025, month, paid, kind, kind == QLatin1String("PE") ? QStringLiteral("U")
                                                                                                     : QStringLiteral("S"),
                                          pay));
        }
        data::DataSet year(connection());
        year.setCommandText(QStringLiteral("SELECT P%1, K%1, Z%1 FROM kdvPitWiersze WHERE JK = 1 AND Rok = 2025 AND UID = '%2' "
                                           "AND Wariant = 1").arg(row, person.uid));
        year.open();
        QVERIFY(!year.isEmpty());
        QCOMPARE(QStringList({amount(year.field(0).asCurrency()), amount(year.field(1).asCurrency()),
                              amount(year.field(2).asCurrency())}).join(u' '),
                 law);
    }

    // The law's rows say when the health contribution stopped being deducted from the
    // advance (1 January 2022: art. 27b of the income-tax act repealed) and when the
    // advance was compared with the rules of 2021 (January to June 2022: the regulation
    // of 7 January 2022, Dz. U. poz. 28): the bills and the lists read both from there.
    void lawOfTheDayHoldsTheRulesOf2022_data()
    {
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QDate>("deductibleUntil");
        QTest::addColumn<bool>("compared");
        QTest::newRow("31 December 2021") << QDate(2021, 12, 31) << QDate() << false;
        QTest::newRow("1 January 2022") << QDate(2022, 1, 1) << QDate(2021, 12, 31) << true;
        QTest::newRow("30 June 2022") << QDate(2022, 6, 30) << QDate(2021, 12, 31) << true;
        QTest::newRow("1 July 2022") << QDate(2022, 7, 1) << QDate(2021, 12, 31) << false;
        QTest::newRow("2026") << QDate(2026, 3, 10) << QDate(2021, 12, 31) << false;
        QTest::newRow("2010") << QDate(2010, 3, 10) << QDate() << false;
    }
    void lawOfTheDayHoldsTheRulesOf2022()
    {
        QFETCH(QDate, date);
        QFETCH(QDate, deductibleUntil);
        QFETCH(bool, compared);
        bill::SqlBillRates rates(connection());
        const bill::LawOfDay law = rates.lawOfDay(date);
        QCOMPARE(law.healthDeductibleUntil, deductibleUntil);
        QCOMPARE(law.advanceCompared(), compared);
        QCOMPARE(bill::BillComputation::DeductedHealthShown(law), !deductibleUntil.isValid());
    }

    // In the month the limit under 26 is crossed the statutory costs of employment (art.
    // 22 ust. 2 pkt 1 of the income-tax act: 250) fall on the taxed revenue in its share of
    // the whole (Ministry of Finance tax explanations of 30 December 2022 on the relief for
    // young persons, point 7): 5 000 of which 2 500 is exempt takes 125,00; wholly exempt
    // pay takes none, taxed pay all 250.
    void statutoryCostsFollowTheTaxedShare_data()
    {
        QTest::addColumn<int>("age");
        QTest::addColumn<QString>("costs");
        QTest::newRow("under 26, exempt") << int(Age::Young) << "0.00";
        QTest::newRow("crossing the limit") << int(Age::Crossing) << "125.00";
        QTest::newRow("over 26") << int(Age::Old) << "250.00";
    }
    void statutoryCostsFollowTheTaxedShare()
    {
        QFETCH(int, age);
        QFETCH(QString, costs);
        const QDate date(2025, 9, 10);
        const Contractor person = newContractor(date.addYears(Age(age) == Age::Old ? -40 : -20), true);
        if (Age(age) == Age::Crossing)
            exemptEarlier(person, date.year(), QStringLiteral("83028")); // 85 528 less 2 500
        const QString position = listPosition(person, date.year(), date.month(), date, QStringLiteral("PE"),
                                              QStringLiteral("U"), QStringLiteral("5000"));
        computeOnTheList(position);
        QCOMPARE(figure(position, QStringLiteral("Koszt")), costs);
    }

    // Over the lists of one month of payment the statutory costs of employment (art. 22
    // ust. 2 pkt 1 of the income-tax act: 250) follow the month's taxed revenue in its
    // share of the month's revenue from the employment (Ministry of Finance tax
    // explanations of 30 December 2022 on the relief for young persons, point 7); the
    // earlier list keeps what it took, the later one takes the month's share less that.
    // 5 000 with 2 500 exempt, then 5 000 taxed: 125,00, then 250 × 7 500 / 10 000 = 187,50
    // less 125,00 = 62,50. 3 000 wholly exempt, then 5 000 with 2 500 exempt: none, then
    // 250 × 2 500 / 8 000 = 78,13. A month without exempt pay: 250 on the first list, none after.
    void crossingMonthsCostsOverItsLists_data()
    {
        QTest::addColumn<QString>("exemptBefore"); // what the yearly limit of 85 528 gave before the month; "": over 26
        QTest::addColumn<QString>("firstPay");
        QTest::addColumn<QString>("secondPay");
        QTest::addColumn<QString>("figures"); // Zwoln26 and Koszt of the first list, then of the second
        QTest::newRow("crossed on the first list") << "83028" << "5000" << "5000" << "2500.00 125.00 0.00 62.50";
        QTest::newRow("crossed on the second list") << "80028" << "3000" << "5000" << "3000.00 0.00 2500.00 78.13";
        QTest::newRow("over 26") << "" << "5000" << "5000" << "0.00 250.00 0.00 0.00";
    }
    void crossingMonthsCostsOverItsLists()
    {
        QFETCH(QString, exemptBefore);
        QFETCH(QString, firstPay);
        QFETCH(QString, secondPay);
        QFETCH(QString, figures);
        const QDate date(2025, 10, 10);
        const Contractor person = newContractor(date.addYears(exemptBefore.isEmpty() ? -40 : -20), true);
        if (!exemptBefore.isEmpty())
            exemptEarlier(person, date.year(), exemptBefore);
        const QString first = listPosition(person, date.year(), date.month(), date, QStringLiteral("PE"), QStringLiteral("U"), firstPay);
        const QString second = listPosition(person, date.year(), date.month(), date, QStringLiteral("PE"), QStringLiteral("U"), secondPay);
        computeOnTheList(first);
        computeOnTheList(second);
        QCOMPARE(QStringList({figure(first, QStringLiteral("Zwoln26")), figure(first, QStringLiteral("Koszt")),
                              figure(second, QStringLiteral("Zwoln26")), figure(second, QStringLiteral("Koszt"))}).join(u' '),
                 figures);
    }

    // The first half of 2022 holds back the difference over the advance by the rules of 2021
    // only while the month's revenue stays within 12 800 (the Minister of Finance's regulation
    // of 7 January 2022, Dz. U. poz. 28, § 1). 12 000 of pay, 1 645,20 of contributions, 250
    // costs: 10 105 at 17 % = 1 717,85 less 425 = 1 293; by the 2021 rules less 43,76 and 7,75 %
    // of 10 354,80 (802,50) = 872; 421 held back. A second list of 3 000 the same month passes
    // the limit (counted as on a bill: its pay with the tax base of the month's earlier list,
    // 10 105) and holds nothing back.
    void differenceHeldBackWithinTheMonthsLimit()
    {
        const QDate date(2022, 3, 10);
        const Contractor person = newContractor(QDate(1980, 5, 5), true);
        const QString first = listPosition(person, date.year(), date.month(), date, QStringLiteral("PE"),
                                           QStringLiteral("U"), QStringLiteral("12000"));
        const QString second = listPosition(person, date.year(), date.month(), date, QStringLiteral("PE"),
                                            QStringLiteral("U"), QStringLiteral("3000"));
        computeOnTheList(first);
        computeOnTheList(second);
        const auto advances = [this](const QString& position) {
            data::DataSet row(connection());
            row.setCommandText(QStringLiteral("SELECT ZalPod, ZalPod2021, NadwZal FROM kdtListy_pozycje WHERE UID = '%1'").arg(position));
            row.open();
            return QStringList{amount(row.field(0).asCurrency()), amount(row.field(1).asCurrency()),
                               amount(row.field(2).asCurrency())}.join(u' ');
        };
        QCOMPARE(advances(first), QStringLiteral("1293.00 872.00 421.00"));
        QVERIFY2(advances(second).endsWith(QStringLiteral(" 0.00 0.00")), qPrintable(advances(second)));
    }

    // Where the advance by the rules of 2021 is the higher, the differences held back
    // before are taken back up to the amount by which it is higher (the Minister of
    // Finance's regulation of 7 January 2022, Dz. U. poz. 28, § 1 ust. 2). February's
    // approved list held 40 back. Employment of 2 000 on 10 March 2022 with the statement:
    // 1 725,80 less 250 = 1 476 at 17 % = 250,92 less 425 → 0; by the rules of 2021 250,92 −
    // 43,76 − 7,75 % of 1 725,80 (133,75) = 73,41 → 73; the 40 held back is taken back. A
    // mandate of 2 000 with the statement takes no relief in 2022 (art. 41 ust. 1 of the
    // income-tax act before 2023), and the rules of 2021 gave it no reducing amount: 234,77
    // → 235 against 101,02 → 101, 134 held back and nothing taken back, on a list as on a bill.
    void differenceHeldBackIsTakenBack_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("advances"); // ZalPod ZalPod2021 NadwZal
        QTest::newRow("employment") << "PE" << "0.00 73.00 -40.00";
        QTest::newRow("mandate") << "ZL" << "235.00 101.00 134.00";
    }
    void differenceHeldBackIsTakenBack()
    {
        QFETCH(QString, kind);
        QFETCH(QString, advances);
        const QDate date(2022, 3, 10);
        const Contractor person = newContractor(QDate(1980, 5, 5), true);
        const QString february = listPosition(person, 2022, 2, QDate(2022, 2, 25), kind, QStringLiteral("U"),
                                              QStringLiteral("1000"));
        f.demo.run(QStringLiteral("UPDATE kdtListy_pozycje SET NadwZal = 40 WHERE UID = '%1'").arg(february));
        f.demo.run(QStringLiteral("UPDATE kdtListy_wykaz SET DataZatw = '2022-02-25 00:00:00.000' WHERE UID = "
                                  "(SELECT UID_kdtListy_wykaz FROM kdtListy_pozycje WHERE UID = '%1')").arg(february));
        const QString position = listPosition(person, date.year(), date.month(), date, kind, QStringLiteral("U"),
                                              QStringLiteral("2000"));
        computeOnTheList(position);
        const QStringList onTheList = positionFigures(position);
        QCOMPARE(onTheList.mid(Compared.indexOf(QStringLiteral("ZalPod"))).join(u' '), advances);
        if (kind == QLatin1String("ZL"))
            QCOMPARE(onTheList.join(u' '), billFigures(person, date, QStringLiteral("2000"), true).join(u' '));
    }

    // The second rate of an employee's advance counts the income from the beginning of the
    // year in this workplace only (art. 32 ust. 1 of the income-tax act): the payer is the
    // calculation unit; a board appointment, a mandate or a specific task keep their own
    // advance at the first rate (art. 41 ust. 1) and their income counts in no threshold.
    // A source of 200 000 in January 2025, then employment pay of 10 000 in February with
    // the statement: 10 000 less 1 371 of contributions and 250 costs = 8 379 at 12 % =
    // 1 005,48 less 300 = 705. After this unit's employment of 200 000 (172 330 of income,
    // beyond the 120 000 of the scale) the whole 8 379 is at 32 % (art. 32 ust. 1 pkt 3):
    // 2 681,28 less 300 = 2 381. A board fee of 10 000 after it stays at 12 %: 8 629 (no
    // costs) at 12 % = 1 035,48 → 1 035, no relief without the statement.
    void thresholdCountsThisPayersEmploymentOnly_data()
    {
        QTest::addColumn<QString>("earlierKind");
        QTest::addColumn<int>("earlierUnit");
        QTest::addColumn<QString>("laterKind");
        QTest::addColumn<QString>("laterTaxType");
        QTest::addColumn<QString>("advance");
        QTest::newRow("board appointment, then employment") << "CZ" << 1 << "PE" << "U" << "705.00";
        QTest::newRow("mandate, then employment") << "ZL" << 1 << "PE" << "U" << "705.00";
        QTest::newRow("specific task, then employment") << "UD" << 1 << "PE" << "U" << "705.00";
        QTest::newRow("employment with the other unit, then employment") << "PE" << 2 << "PE" << "U" << "705.00";
        QTest::newRow("employment with this unit, then employment") << "PE" << 1 << "PE" << "U" << "2381.00";
        QTest::newRow("employment with this unit, then a board fee") << "PE" << 1 << "CZ" << "S" << "1035.00";
    }
    void thresholdCountsThisPayersEmploymentOnly()
    {
        QFETCH(QString, earlierKind);
        QFETCH(int, earlierUnit);
        QFETCH(QString, laterKind);
        QFETCH(QString, laterTaxType);
        QFETCH(QString, advance);
        const Contractor person = newContractor(QDate(1980, 5, 5), true);
        const QString january = listPosition(person, 2025, 1, QDate(2025, 1, 10), earlierKind, QStringLiteral("S"),
                                             QStringLiteral("200000"), earlierUnit);
        computeOnTheList(january);
        QVERIFY2(figure(january, QStringLiteral("ZalPod")) != QStringLiteral("0.00"), "the earlier source is taxed");
        const QString february = listPosition(person, 2025, 2, QDate(2025, 2, 10), laterKind, laterTaxType,
                                              QStringLiteral("10000"));
        computeOnTheList(february);
        QCOMPARE(figure(february, QStringLiteral("ZalPod")), advance);
    }

    // The first half of 2022 holds the difference back while the month's revenue from the
    // payer stays within 12 800 (the Minister of Finance's regulation of 7 January 2022,
    // Dz. U. poz. 28, § 1): the revenue of the person's earlier lists of the month counts,
    // not their tax base. A mandate of 4 000 on 10 March 2022 (without the statement): 4 000
    // less 548,40 of contributions = 3 451,60 less 20 % (690,32) = 2 761 at 17 % = 469,37 →
    // 469; by the rules of 2021 less 7,75 % of 3 451,60 (267,50) = 201,87 → 202; 267 held
    // back after 5 000 earlier in the month (9 000 in all), none after 9 000 (13 000 in all,
    // although the earlier list's tax base, 6 213, and 4 000 stay within 12 800).
    void monthsRevenueLimitCountsTheEarlierListsRevenue_data()
    {
        QTest::addColumn<QString>("earlierPay");
        QTest::addColumn<QString>("advances"); // ZalPod ZalPod2021 NadwZal of the later list
        QTest::newRow("9 000 in the month") << "5000" << "469.00 202.00 267.00";
        QTest::newRow("13 000 in the month") << "9000" << "469.00 0.00 0.00";
    }
    void monthsRevenueLimitCountsTheEarlierListsRevenue()
    {
        QFETCH(QString, earlierPay);
        QFETCH(QString, advances);
        const Contractor person = newContractor(QDate(1980, 5, 5), true);
        const QString earlier = listPosition(person, 2022, 3, QDate(2022, 3, 5), QStringLiteral("ZL"), QStringLiteral("S"),
                                             earlierPay);
        const QString later = listPosition(person, 2022, 3, QDate(2022, 3, 10), QStringLiteral("ZL"), QStringLiteral("S"),
                                           QStringLiteral("4000"));
        computeOnTheList(earlier);
        computeOnTheList(later);
        QCOMPARE(positionFigures(later).mid(Compared.indexOf(QStringLiteral("ZalPod"))).join(u' '), advances);
    }

    // The statutory costs (art. 22 ust. 2 pkt 1 of the income-tax act: 250 a month) and
    // the monthly relief (art. 32 ust. 3: 1/12 of 3 600 = 300) once in a calendar month
    // of payment, whatever month the lists are accounted in: 5 000 of pay on each list.
    void monthlyRulesOncePerMonthOfPayment_data()
    {
        QTest::addColumn<QDate>("firstPaid");
        QTest::addColumn<int>("firstMonth");
        QTest::addColumn<QDate>("secondPaid");
        QTest::addColumn<int>("secondMonth");
        QTest::addColumn<QString>("second"); // Koszt and Ulga of the second list's position
        QTest::newRow("two lists paid the same day") << QDate(2025, 3, 10) << 3 << QDate(2025, 3, 10) << 3 << "0.00 0.00";
        QTest::newRow("November's list paid in December with December's")
            << QDate(2025, 12, 10) << 11 << QDate(2025, 12, 30) << 12 << "0.00 0.00";
        QTest::newRow("paid on 31 December and 2 January")
            << QDate(2025, 12, 31) << 12 << QDate(2026, 1, 2) << 1 << "250.00 300.00";
    }
    void monthlyRulesOncePerMonthOfPayment()
    {
        QFETCH(QDate, firstPaid);
        QFETCH(int, firstMonth);
        QFETCH(QDate, secondPaid);
        QFETCH(int, secondMonth);
        QFETCH(QString, second);
        const Contractor person = newContractor(QDate(1980, 5, 5), true);
        const QString first = listPosition(person, firstPaid.year(), firstMonth, firstPaid, QStringLiteral("PE"),
                                           QStringLiteral("U"), QStringLiteral("5000"));
        const QString later = listPosition(person, secondPaid.year(), secondMonth, secondPaid, QStringLiteral("PE"),
                                           QStringLiteral("U"), QStringLiteral("5000"));
        computeOnTheList(first);
        computeOnTheList(later);
        const auto costsAndRelief = [this](const QString& position) -> QString {
            const QStringList figures = positionFigures(position);
            return figures[Compared.indexOf(QStringLiteral("Koszt"))] + u' ' + figures[Compared.indexOf(QStringLiteral("Ulga"))];
        };
        QCOMPARE(costsAndRelief(first), QStringLiteral("250.00 300.00"));
        QCOMPARE(costsAndRelief(later), second);
        // Computed again, the first list keeps them and the later one does not take them.
        computeOnTheList(later);
        computeOnTheList(first);
        QCOMPARE(costsAndRelief(first), QStringLiteral("250.00 300.00"));
        QCOMPARE(costsAndRelief(later), second);
    }

    // A rates row from the 1st of a month holds for that month's lists as for its bills:
    // an accident rate of 2,00 % from 1 April 2025 gives 100,00 on 5 000 paid on 1 April
    // (the rate the unit's row sets), 83,50 (1,67 %) on 31 March.
    void ratesRowFromTheFirstOfAMonth_data()
    {
        QTest::addColumn<QDate>("paid");
        QTest::addColumn<QString>("accident");
        QTest::newRow("31 March") << QDate(2025, 3, 31) << "83.50";
        QTest::newRow("1 April") << QDate(2025, 4, 1) << "100.00";
    }
    void ratesRowFromTheFirstOfAMonth()
    {
        QFETCH(QDate, paid);
        QFETCH(QString, accident);
        f.demo.run(QStringLiteral("INSERT INTO kdsParUbezp (JK, DataOd, SklEm, SklEm1, SklRe, SklRe1, SklCh, SklWy, FP, FG, FEP, "
                                  "SklZdr, SklZdr_p) VALUES (1, '2025-04-01 00:00:00.000', 9.76, 9.76, 1.50, 6.50, 2.45, 2.00, "
                                  "2.45, 0.10, 1.50, 9.00, 0)"));
        auto removeRow = qScopeGuard([this] { f.demo.run(QStringLiteral("DELETE FROM kdsParUbezp WHERE JK = 1 AND DataOd LIKE '2025-04-01%'")); });
        const Contractor person = newContractor(QDate(1980, 5, 5), true);
        const QString position = listPosition(person, paid.year(), paid.month(), paid, QStringLiteral("PE"),
                                              QStringLiteral("U"), QStringLiteral("5000"));
        computeOnTheList(position);
        data::DataSet row(connection());
        row.setCommandText(QStringLiteral("SELECT SklWy FROM kdtListy_pozycje WHERE UID = '%1'").arg(position));
        row.open();
        QCOMPARE(amount(row.field(QStringLiteral("SklWy")).asCurrency()), accident);
        bill::SqlBillRates rates(connection());
        const QString rate = accident == QStringLiteral("100.00") ? QStringLiteral("2.00") : QStringLiteral("1.67");
        QCOMPARE(amount(rates.insuranceRates(1, paid.year(), paid.month())->SklWy), rate);
    }

    // A pay date whose year has no tax scale, or whose month no contribution rates, is
    // refused with the bills' message naming what lacks; nothing is computed.
    void payDateWithoutItsLawIsRefused_data()
    {
        QTest::addColumn<QDate>("paid");
        QTest::addColumn<QString>("message");
        QTest::newRow("a year without a scale") << QDate(2031, 1, 10) << "Brak tabeli podatkowej na rok 2031.";
        QTest::newRow("a month without rates") << QDate(2016, 12, 28) << "Brak stawek składek ubezpieczeniowych na grudzień 2016.";
    }
    void payDateWithoutItsLawIsRefused()
    {
        QFETCH(QDate, paid);
        QFETCH(QString, message);
        const Contractor person = newContractor(QDate(1980, 5, 5), true);
        const QString position = listPosition(person, paid.year(), paid.month(), paid, QStringLiteral("PE"),
                                              QStringLiteral("U"), QStringLiteral("5000"));
        const QString refusal = refusalOfTheChain(position);
        QVERIFY2(refusal.contains(message), qPrintable(refusal));
        QVERIFY2(refusal.contains(QStringLiteral("Pozycji listy nie można przeliczyć.")), qPrintable(refusal));
        QCOMPARE(positionFigures(position).join(u' '), QStringLiteral("0.00 0.00 0.00 0.00 0.00 0.00 0.00 0.00 0.00 0.00"));
    }

    // The window's "Podatki" on a list paid in a year without its scale tells the clerk.
    void taxesButtonTellsTheMissingScale()
    {
        const QString list = f.list(12, 1);
        data::DataSet read(connection());
        read.setCommandText(QStringLiteral("SELECT DataWyplaty FROM kdtListy_wykaz WHERE UID = '%1'").arg(list));
        read.open();
        const QString paidBefore = read.field(QStringLiteral("DataWyplaty")).asDateTime().toString(u"yyyy-MM-dd HH:mm:ss.zzz");
        read.close();
        f.demo.run(QStringLiteral("UPDATE kdtListy_wykaz SET DataWyplaty = '2031-01-10 00:00:00.000' WHERE UID = '%1'").arg(list));
        auto restore = qScopeGuard([&] {
            ListyFixture::closeLists();
            f.demo.run(QStringLiteral("UPDATE kdtListy_wykaz SET DataWyplaty = '%1' WHERE UID = '%2'").arg(paidBefore, list));
            f.demo.errors.clear();
        });
        const QString person = f.demo.value(
            QStringLiteral("SELECT TOP 1 UID_tblPracownicy FROM kdtListy_pozycje WHERE UID_kdtListy_wykaz = '%1' ORDER BY UID").arg(list));
        TfListy* w = f.openOn(list, TfListy::PageAmounts, person);
        QVERIFY(w);
        f.demo.errors.clear();
        QVERIFY(user::click(w, QStringLiteral("Podatki")));
        QVERIFY2(f.demo.errors.join(u';').contains(QStringLiteral("Brak tabeli podatkowej na rok 2031.")),
                 qPrintable(f.demo.errors.join(u';')));
    }
};

QTEST_MAIN(TestOneLaw)
#include "tst_one_law.moc"
