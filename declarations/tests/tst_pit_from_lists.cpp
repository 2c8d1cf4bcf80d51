// The annual declarations of a small year computed from its payroll lists: the
// PIT-11 rows by the kind of revenue, the exempt revenue of a person under 26
// with its contributions apart, the statutory costs within the yearly limit, the
// PIT-40 from them, and the PIT-11 (27) files of the year valid against the
// form's schema. The figures are worked out by hand from the law.

#include "declarations/xml_run.h"

#include "core/f_dialog.h"
#include "core/tests/demo_server_fixture.h"
#include "platform/data/command.h"
#include "platform/data/dataset.h"
#include "schema_check.h"

#include <QtTest/QtTest>

namespace {

constexpr int Unit = 1;
constexpr int Year = 2025; // a year of the demo's tax scale without the demo's own pay

data::Connection* connection() { return CheckedForm<TBazaDanych>()->SERWER; }

void run(const QString& sql)
{
    data::Command command(connection());
    command.setCommandText(sql);
    command.execute();
}

QVariant scalar(const QString& sql)
{
    data::DataSet ds(connection());
    ds.setCommandText(sql);
    ds.open();
    return ds.isEmpty() ? QVariant() : ds.field(0).value();
}

QString personUid(int number)
{
    return scalar(QStringLiteral("SELECT UID FROM tblPracownicy WHERE JK = %1 AND NrEto = %2").arg(Unit).arg(number)).toString();
}

QString day(int month, int dayOfMonth, int year = Year)
{
    return QStringLiteral("'%1-%2-%3 00:00:00.000'").arg(year).arg(month, 2, 10, QLatin1Char('0')).arg(dayOfMonth, 2, 10, QLatin1Char('0'));
}

// A list of the unit paid on the day; answers its key.
QString addList(int month, int number, int payDay, int year = Year)
{
    static int lists = 0;
    const QString uid = QStringLiteral("{0000AAAA-0000-0000-0000-%1}").arg(++lists, 12, 10, QLatin1Char('0'));
    run(QStringLiteral("INSERT INTO kdtListy_wykaz (UID, JK, Rok, Miesiac, Numer, DataWyplaty, DataZatw) VALUES ('%1', %2, %3, %4, %5, %6, %6)")
            .arg(uid).arg(Unit).arg(year).arg(month).arg(number).arg(day(month, payDay, year)));
    return uid;
}

// The figures of a position as the chain left them.
struct Position {
    QString kind = QStringLiteral("PE"); // RodzajZatrudnienia
    QString taxType = QStringLiteral("S");
    QList<QPair<QString, QString>> components; // symbol, amount
    QString koszt = QStringLiteral("0"), sklEm = QStringLiteral("0"), sklRe = QStringLiteral("0"),
            sklCh = QStringLiteral("0"), sklZdr = QStringLiteral("0"), zalPod = QStringLiteral("0"),
            zwoln26 = QStringLiteral("NULL"), podstawaZdr = QStringLiteral("NULL");
};

void addPosition(const QString& list, const QString& person, const Position& p)
{
    static int positions = 0;
    const QString uid = QStringLiteral("{0000BBBB-0000-0000-0000-%1}").arg(++positions, 12, 10, QLatin1Char('0'));
    run(QStringLiteral("INSERT INTO kdtListy_pozycje (UID, UID_kdtListy_wykaz, UID_tblPracownicy, RodzajZatrudnienia, TypPodatku, "
                       "Koszt, SklEm, SklRe, SklCh, SklZdr, ZalPod, Zwoln26, PodstawaZdr) "
                       "VALUES ('%1', '%2', '%3', '%4', '%5', %6, %7, %8, %9, %10, %11, %12, %13)")
            .arg(uid, list, person, p.kind, p.taxType, p.koszt, p.sklEm, p.sklRe, p.sklCh)
            .arg(p.sklZdr, p.zalPod, p.zwoln26, p.podstawaZdr));
    for (const auto& [symbol, amount] : p.components)
        run(QStringLiteral("INSERT INTO kdtListy_kwoty (UID_kdtListy_pozycje, SkladnikPlac, Kwota) VALUES ('%1', '%2', %3)")
                .arg(uid, symbol, amount));
}

void callProcedure(const QString& name, const QList<QPair<QString, QVariant>>& values)
{
    data::Command command(connection());
    command.setCommandType(data::CommandType::StoredProcedure);
    command.setCommandText(name);
    for (const auto& [parameter, value] : values) {
        const data::FieldType type = parameter == u"@UIDp" ? data::FieldType::Guid
                                     : parameter == u"@JK" || parameter == u"@Rok" ? data::FieldType::SmallInt
                                                                                  : data::FieldType::TinyInt;
        command.parameters().add(parameter, type).setValue(value);
    }
    command.execute();
}

// The PIT-11 of the year as the window computes it from 2019: the missing persons
// added, then each person computed.
void computePit11(const QStringList& persons, int year = Year)
{
    callProcedure(QStringLiteral("pl_Pit11_nalP;1"), {{"@JK", Unit}, {"@Rok", year}, {"@Dop", 2}, {"@UIDp", QVariant()}});
    for (const QString& person : persons)
        callProcedure(QStringLiteral("pl_Pit11_nalP;1"), {{"@JK", Unit}, {"@Rok", year}, {"@Dop", 0}, {"@UIDp", person}});
}

// "Name value" of each column of the person's declaration row.
QString rowOf(const QString& person, const QStringList& columns, int year = Year)
{
    data::DataSet row(connection());
    row.setCommandText(QStringLiteral("SELECT * FROM kdtPity WHERE JK = %1 AND Rok = %2 AND UID_tblPracownicy = '%3'").arg(Unit).arg(year).arg(person));
    row.open();
    if (row.isEmpty())
        return QStringLiteral("no row");
    QStringList texts;
    for (const QString& column : columns)
        texts << column + u' ' + (column == u"Koszt" ? QString::number(row.field(column).asInteger()) : row.field(column).asCurrency().toPlainString(2));
    return texts.join(u' ');
}

const QStringList Pit11Columns = {"Koszt", "P1", "K1", "Z1", "P2", "K2", "Z2", "P4", "K4", "Z4", "P5", "K5", "Z5",
                                  "P6", "K6", "Z6", "P10", "SklSpol", "SklSpol26", "SklSpol26zw", "SklZdr", "SklZdr26",
                                  "SklZdr26zw", "P_zw3", "P_zw4", "P_zw5"};

QString fileText(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

} // namespace

class TestPitFromLists : public QObject {
    Q_OBJECT
    DemoDatabase demo;
    QTemporaryDir out;
    QString employee, boardMember, young;

    // The year: an employee on the pay list and the bonus list of every month (each
    // list took the monthly costs), with a laundry equivalent (N) each month, a
    // sickness benefit in April and a mandate with the own employer in June; a
    // board member's fee in March and a contract taxed at the flat rate; a person
    // under 26 whose exempt revenue reaches the limit in October, with a holiday
    // subsidy from the social fund (N) in July.
    void payTheYear()
    {
        for (int month = 1; month <= 12; ++month) {
            const QString pay = addList(month, 71, 10);
            Position salary;
            salary.components = {{"W001", "5000"}, {"N001", "100"}};
            if (month == 4)
                salary.components.append(qMakePair(QStringLiteral("S001"), QStringLiteral("500")));
            salary.koszt = "250";
            salary.sklEm = "488.00"; salary.sklRe = "75.00"; salary.sklCh = "122.50";
            salary.sklZdr = "388.31"; salary.zalPod = "300";
            addPosition(pay, employee, salary);

            Position youngPay;
            youngPay.components = {{"W001", "9000"}};
            if (month == 7)
                youngPay.components.append(qMakePair(QStringLiteral("N002"), QStringLiteral("1000")));
            youngPay.sklEm = "878.40"; youngPay.sklRe = "135.00"; youngPay.sklCh = "220.50"; youngPay.sklZdr = "698.95";
            youngPay.zwoln26 = month <= 9 ? "9000" : month == 10 ? "4528" : "NULL";
            youngPay.koszt = month >= 10 ? "250" : "0";
            youngPay.zalPod = month == 10 ? "300" : month > 10 ? "800" : "0";
            addPosition(pay, young, youngPay);

            Position bonus;
            bonus.components = {{"W003", "1000"}};
            bonus.koszt = "250";
            bonus.sklEm = "97.60"; bonus.sklRe = "15.00"; bonus.sklCh = "24.50"; bonus.sklZdr = "77.66"; bonus.zalPod = "120";
            addPosition(addList(month, 72, 10), employee, bonus);
        }
        const QString contracts = addList(6, 73, 20);
        Position mandate;
        mandate.kind = "ZL";
        mandate.components = {{"W010", "2000"}};
        mandate.koszt = "400";
        mandate.sklEm = "195.20"; mandate.sklRe = "30.00"; mandate.sklCh = "49.00"; mandate.sklZdr = "155.32"; mandate.zalPod = "200";
        addPosition(contracts, employee, mandate);
        Position flatRate;
        flatRate.kind = "ZL";
        flatRate.taxType = "R";
        flatRate.components = {{"W010", "150"}};
        flatRate.zalPod = "18";
        addPosition(contracts, boardMember, flatRate);
        Position board;
        board.kind = "CZ";
        board.components = {{"W003", "8000"}};
        board.sklZdr = "720.00";
        board.zalPod = "960";
        addPosition(addList(3, 74, 25), boardMember, board);
    }

private Q_SLOTS:
    void initTestCase()
    {
        demo.open();
        employee = personUid(1);
        boardMember = personUid(2);
        young = personUid(3);
        QVERIFY(!employee.isEmpty() && !boardMember.isEmpty() && !young.isEmpty());
        QCOMPARE(scalar(QStringLiteral("SELECT COUNT(*) FROM kdtListy_wykaz WHERE JK = %1 AND DataWyplaty >= '%2-01-01' "
                                       "AND DataWyplaty < '%3-01-01'").arg(Unit).arg(Year).arg(Year + 1)).toInt(),
                 0);
        run(QStringLiteral("DELETE FROM kdtPity WHERE JK = %1 AND Rok = %2 AND UID_tblPracownicy IN ('%3', '%4', '%5')")
                .arg(Unit).arg(Year).arg(employee, boardMember, young));
        run(QStringLiteral("UPDATE tblPracownicy SET DataUrodzenia = '2001-06-15 00:00:00.000' WHERE UID = '%1'").arg(young));
        payTheYear();
        computePit11({employee, boardMember, young});
        run("CREATE TABLE #Osoby11 (UID uniqueidentifier,ID int,Osoba nvarchar(200),NrEto int,Jedn varchar(15),"
            "Komorka varchAR(10),NrListy int,DataZw datetime,tak varchar(3),BB varchar(1))");
    }
    void cleanupTestCase() { demo.close(); }

    void pit11RowsFollowTheKindOfRevenue_data()
    {
        QTest::addColumn<QString>("who");
        QTest::addColumn<QString>("expected");
        // Row 1 (employment): 12 x (5000 + 1000) = 72 000; the laundry equivalents
        // are exempt (PIT act art. 21 ust. 1 pkt 11) and reported nowhere; the costs
        // taken on both lists, 6 000, within the yearly limit of one employment,
        // 3 000 (art. 22 ust. 2 pkt 1); advances 12 x (300 + 120). The mandate with
        // the own employer is revenue of art. 13 pkt 8 in row 5, the sickness benefit
        // paid by the employer goes to other sources (row 10, art. 20 ust. 1). The
        // contributions, 12 x (685.50 + 137.10) + 274.20 and 12 x (388.31 + 77.66)
        // + 155.32, are deductible.
        QTest::newRow("employee") << "employee"
                                  << "Koszt 1 P1 72000.00 K1 3000.00 Z1 5040.00 P2 0.00 K2 0.00 Z2 0.00 P4 0.00 K4 0.00 Z4 0.00 "
                                     "P5 2000.00 K5 400.00 Z5 200.00 P6 0.00 K6 0.00 Z6 0.00 P10 500.00 SklSpol 10145.40 "
                                     "SklSpol26 0.00 SklSpol26zw 0.00 SklZdr 5746.96 SklZdr26 0.00 SklZdr26zw 0.00 "
                                     "P_zw3 0.00 P_zw4 0.00 P_zw5 0.00";
        // Board membership is revenue of art. 13 pkt 7: row 4, no costs of employment
        // (no cost variant); the contract taxed at the flat rate (art. 30 ust. 1
        // pkt 5a) is not on the PIT-11.
        QTest::newRow("board member") << "board"
                                      << "Koszt 0 P1 0.00 K1 0.00 Z1 0.00 P2 0.00 K2 0.00 Z2 0.00 P4 8000.00 K4 0.00 Z4 960.00 "
                                         "P5 0.00 K5 0.00 Z5 0.00 P6 0.00 K6 0.00 Z6 0.00 P10 0.00 SklSpol 0.00 "
                                         "SklSpol26 0.00 SklSpol26zw 0.00 SklZdr 720.00 SklZdr26 0.00 SklZdr26zw 0.00 "
                                         "P_zw3 0.00 P_zw4 0.00 P_zw5 0.00";
        // Under 26: 85 528 exempt (art. 21 ust. 1 pkt 148, 9 x 9000 + 4528) in part
        // G; row 2 the taxed rest, 4472 + 2 x 9000, with its costs and advances. The
        // contributions of the exempt revenue apart (the October share in proportion,
        // 1233.90 x 4528 / 9000 = 620.79 and 698.95 x 4528 / 9000 = 351.65), not
        // deductible; those of row 2 in its own fields.
        QTest::newRow("under 26 crossing the limit") << "young"
                                                     << "Koszt 1 P1 0.00 K1 0.00 Z1 0.00 P2 22472.00 K2 750.00 Z2 1900.00 "
                                                        "P4 0.00 K4 0.00 Z4 0.00 P5 0.00 K5 0.00 Z5 0.00 P6 0.00 K6 0.00 Z6 0.00 "
                                                        "P10 0.00 SklSpol 0.00 SklSpol26 3080.91 SklSpol26zw 11725.89 SklZdr 0.00 "
                                                        "SklZdr26 1745.20 SklZdr26zw 6642.20 P_zw3 85528.00 P_zw4 85528.00 P_zw5 0.00";
    }
    void pit11RowsFollowTheKindOfRevenue()
    {
        QFETCH(QString, who);
        QFETCH(QString, expected);
        const QString person = who == u"employee" ? employee : who == u"board" ? boardMember : young;
        QCOMPARE(rowOf(person, Pit11Columns), expected);
    }

    // The PIT-11 (27) files of the three persons are valid against the form's
    // schema and carry the rows computed.
    void pit11FilesAreValid()
    {
        run("DELETE FROM #Osoby11");
        run(QStringLiteral("INSERT INTO #Osoby11 (UID, ID, Osoba, NrEto, tak) SELECT k.UID_tblPracownicy, k.ID, p.Nazwisko, p.NrEto, 'tak' "
                           "FROM kdtPity k JOIN tblPracownicy p ON p.UID = k.UID_tblPracownicy "
                           "WHERE k.JK = %1 AND k.Rok = %2 AND k.Typ = '11' AND p.NrEto IN (1, 2, 3)").arg(Unit).arg(Year));
        XmlRunRequest request;
        request.window = DeclarationWindow::Pit11;
        request.unit = Unit;
        request.yearText = QString::number(Year);
        request.signatoryFirstName = "Anna";
        request.signatoryLastName = "Nowak";
        request.folder = out.path() + "/xml";
        request.storageIndex = 1;
        DialogScript dialog;
        QVERIFY(RunXmlDeclarations(connection(), request, XmlRunEnvironment::system()).finished);
        const QStringList files = QDir(request.folder).entryList({"*.xml"}, QDir::Files, QDir::Name);
        QCOMPARE(files, QStringList({"Pit11_2025_1.xml", "Pit11_2025_2.xml", "Pit11_2025_3.xml"}));
        for (const QString& file : files) {
            const QString errors = schema_check::errors(request.folder + u'/' + file);
            QVERIFY2(errors.isEmpty(), qPrintable(errors));
        }
        const QString employeeFile = fileText(request.folder + "/Pit11_2025_1.xml");
        for (const char* line : {"<P_28>1</P_28>", "<P_29>72000.00</P_29>", "<P_30>3000.00</P_30>", "<P_51>2000.00</P_51>", "<P_70>500.00</P_70>"})
            QVERIFY2(employeeFile.contains(QLatin1String(line)), line);
        const QString boardFile = fileText(request.folder + "/Pit11_2025_2.xml");
        QVERIFY(boardFile.contains(QLatin1String("<P_47>8000.00</P_47>")));
        QVERIFY(!boardFile.contains(QLatin1String("<P_28>")));
        const QString youngFile = fileText(request.folder + "/Pit11_2025_3.xml");
        for (const char* line : {"<P_36>22472.00</P_36>", "<P_76>3080.91</P_76>", "<P_77>11725.89</P_77>", "<P_92>85528.00</P_92>",
                                 "<P_93>85528.00</P_93>"})
            QVERIFY2(youngFile.contains(QLatin1String(line)), line);
        QVERIFY(!youngFile.contains(QLatin1String("<P_75>")));
    }

    // Until 2021 the health contribution is deducted from the tax only up to 7,75 % of
    // its base (PIT act art. 27b ust. 2 as in force until 31 December 2021), whatever
    // part of the 9 % was collected: 8 629,00 on the pay list (776,61 collected) gives
    // 668,75, 862,90 on the bonus list (77,66) 66,87, and a contribution cut to the
    // advance, 100,00 of 8 629,00, stays 100,00: 835,62 in the PIT-11, all of it
    // deducted in the PIT-40, whose tax is 2 470,45 (17 621 at 17 % = 2 995,57 less the
    // reducing amount 525,12 of art. 27 ust. 1 as then in force).
    void healthDeductedUpTo775PercentBefore2022()
    {
        const int year = 2021;
        const QString person = QStringLiteral("{0000CCCC-0000-0000-0000-000000000001}");
        run(QStringLiteral("INSERT INTO tblPracownicy (UID, JK, NrEto, Nazwisko, Imie, DataUrodzenia, Pracownik) "
                           "VALUES ('%1', %2, 99001, 'Zdrowotna', 'Ewa', '1970-01-01 00:00:00.000', 1)").arg(person).arg(Unit));
        Position salary;
        salary.components = {{"W001", "10000"}};
        salary.koszt = "250"; salary.sklEm = "976.00"; salary.sklRe = "150.00"; salary.sklCh = "245.00";
        salary.podstawaZdr = "8629.00"; salary.sklZdr = "776.61"; salary.zalPod = "760";
        addPosition(addList(3, 75, 10, year), person, salary);
        Position bonus;
        bonus.components = {{"W003", "1000"}};
        bonus.sklEm = "97.60"; bonus.sklRe = "15.00"; bonus.sklCh = "24.50";
        bonus.podstawaZdr = "862.90"; bonus.sklZdr = "77.66"; bonus.zalPod = "80";
        addPosition(addList(3, 76, 10, year), person, bonus);
        Position capped = salary;
        capped.sklZdr = "100.00";
        capped.zalPod = "0";
        addPosition(addList(4, 75, 10, year), person, capped);
        computePit11({person}, year);
        QCOMPARE(rowOf(person, {"SklZdr"}, year), QStringLiteral("SklZdr 835.62"));
        run(QStringLiteral("UPDATE kdtPity SET Typ = '40' WHERE JK = %1 AND Rok = %2 AND UID_tblPracownicy = '%3'").arg(Unit).arg(year).arg(person));
        callProcedure(QStringLiteral("pl_Pit40_nal;1"), {{"@JK", Unit}, {"@Rok", year}, {"@Co", 0}, {"@UIDp", person}});
        QCOMPARE(rowOf(person, {"SklZdr", "SklZdr_odl"}, year), QStringLiteral("SklZdr 835.62 SklZdr_odl 835.62"));
    }

    // The employee's PIT-40 from the same rows: employment, the mandate in row 5,
    // the benefit in row 7. 2025 scale: 74 500 revenue (72 000 + 2000 + 500) less
    // 3400 costs and 10 145.40 contributions = 60 954.60, base 60 955 (Tax Ordinance
    // art. 63); 12 % = 7314.60 less the reducing amount 3600 (PIT act art. 27
    // ust. 1) = 3714.60, due 3715 (no health contribution deducted from 2022);
    // advances 5040 + 200 = 5240: overpaid 1525.
    void pit40FollowsFromTheRows()
    {
        run(QStringLiteral("UPDATE kdtPity SET Typ = '40' WHERE JK = %1 AND Rok = %2 AND UID_tblPracownicy = '%3'").arg(Unit).arg(Year).arg(employee));
        callProcedure(QStringLiteral("pl_Pit40_nal;1"), {{"@JK", Unit}, {"@Rok", Year}, {"@Co", 0}, {"@UIDp", employee}});
        QCOMPARE(rowOf(employee, {"P1", "K1", "Z1", "P5", "K5", "Z5", "P10", "SklSpol", "P8", "K8", "Z8", "dochPoOdl", "pod", "podN",
                                  "DoZaplaty", "Nadplata"}),
                 QStringLiteral("P1 72000.00 K1 3000.00 Z1 5040.00 P5 2000.00 K5 400.00 Z5 200.00 P10 500.00 SklSpol 10145.40 "
                                "P8 74500.00 K8 3400.00 Z8 5240.00 dochPoOdl 60955.00 pod 3714.60 podN 3715.00 DoZaplaty 0.00 "
                                "Nadplata 1525.00"));
    }
};

QTEST_MAIN(TestPitFromLists)
#include "tst_pit_from_lists.moc"
