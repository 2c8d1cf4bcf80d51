// The CSV writers of report data, run with the report parameters of an open
// summaries window against the demo database's stand-in procedures: their
// layouts byte by byte, their sums checked against the demo rows, the
// parameters they pass, and the failures that leave no file.
#include "core/tests/demo_window_fixture.h"
#include "csv_fixtures.h"
#include "core/R27_ImprovedControls.h"
#include "core/report_params.h"
#include "summaries/csv_report_writers.h"
#include "summaries/csv_writer.h"
#include "summaries/f_Zestawienia.h"

#include <QtWidgets/QComboBox>

namespace {

// Demo persons: Wójcik takes his overtime off in three parts, Kowalczyk all of it
// at once; Zieliński holds two entitlements.
const QString Wojcik = QStringLiteral("{A938B7BF-4350-5635-905D-FAAFCE885AC8}");
const QString Kowalczyk = QStringLiteral("{029ADAB5-F0E6-52F8-B959-8D4B5D587E76}");
const QString Zielinski = QStringLiteral("{B566DDFB-DE46-58A9-BAF9-A8273BA8B72D}");

struct Preparation {
    std::function<void(TfZestawienia& window)> prepare;
};

// The writers' data sets on their stand-in procedures, each parameter given by name.
class ProcedureDataSets {
public:
    data::DataSet& Prepare(const QString& name, const ReportDataSetValues& values)
    {
        static const std::map<QString, QString> procedures = {
            {QStringLiteral("qZestAbs"), QStringLiteral("plr_ZestAbs;1")},
            {QStringLiteral("qZestAbsD"), QStringLiteral("plr_ZestAbsD;1")},
            {QStringLiteral("qZestRN"), QStringLiteral("plr_NadgRozlSB;1")},
            {QStringLiteral("qWybrSkl"), QStringLiteral("plr_ZestWybrSkl;1")},
            {QStringLiteral("qBadania"), QStringLiteral("plr_BadaniaOkrT;1")},
            {QStringLiteral("qUprawnienia"), QStringLiteral("plr_UprawnieniaT;1")},
        };
        auto& set = m_sets[name];
        set = std::make_unique<data::DataSet>(SharedConnection());
        set->setProcedure(procedures.at(name));
        for (const auto& [parameter, value] : values)
            set->parameters().add(parameter).setValue(value);
        return *set;
    }
    void Clear() { m_sets.clear(); }
    data::DataSet& Prepared(const QString& name) { return *m_sets.at(name); }

private:
    std::map<QString, std::unique_ptr<data::DataSet>> m_sets;
};

QDateTime day(int year, int month, int dayOfMonth)
{
    return QDate(year, month, dayOfMonth).startOfDay();
}

// Sets a date editor of the window as a user does.
void setDate(TfZestawienia& window, ParameterName name, QDate date)
{
    auto* editor = window.Controls().Get<TR27_DateTime>(name);
    editor->SetHasValue(true);
    editor->SetDate(date);
}

// Examinations and entitlements valid on a day of March 2025.
void validInMarch(TfZestawienia& window)
{
    setDate(window, "xDaty2Od", QDate(2025, 3, 1));
    setDate(window, "xDaty2Do", QDate(2025, 3, 31));
}

// The units whose demo persons were absent in March 2025.
const char* const AbsentUnits = "PROD*";

// Wójcik's overtime settlement of March 2025, printed as the option says.
void overtimeInMarch(int option)
{
    ReportParams.Option = option;
    ReportParams.DataOd = day(2025, 3, 1);
    ReportParams.DataDo = day(2025, 3, 31);
    ReportParams.UIDp = Wojcik;
}

QString hours(int minutes)
{
    return QStringLiteral("%1:%2").arg(minutes / 60).arg(minutes % 60, 2, 10, QLatin1Char('0'));
}

} // namespace

Q_DECLARE_METATYPE(Preparation)

class TestCsvReportWriters : public QObject {
    Q_OBJECT

    DemoWindowFixture demo;
    QTemporaryDir out;
    ProcedureDataSets dataSets;

    QString path() const { return out.filePath(QStringLiteral("raport.csv")); }
    TfZestawienia* open(int number)
    {
        CheckedForm<TfGlowny>()->OpenSummaries(number);
        QCoreApplication::processEvents();
        ReportParams = TReportParams{};
        ReportParams.ReportNo = number;
        return FindForm<TfZestawienia>();
    }

private Q_SLOTS:
    void initTestCase()
    {
        RegisterSummariesWindowOfSubsystem();
        RegisterReportCsvWriters();
        RegisterReportDataSetPreparer(
            [this](const QString& name, const ReportDataSetValues& values) -> data::DataSet& { return dataSets.Prepare(name, values); });
    }
    void init()
    {
        demo.start();
        CurrentJK = 1;
        RestrictedLogin.clear();
        QFile::remove(path());
    }
    void cleanup()
    {
        if (auto* summaries = FindForm<TfZestawienia>())
            CloseChildWindow(summaries);
        QCoreApplication::processEvents();
        dataSets.Clear();
        demo.stop();
    }

    void layouts_data()
    {
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("separator");
        QTest::addColumn<QString>("columns");
        QTest::addColumn<Preparation>("preparation");
        QTest::addColumn<QString>("golden");
        auto absencesInMarch = [](const char* units) {
            return Preparation{[units](TfZestawienia&) {
                ReportParams.Option = 1;
                ReportParams.DataOd = day(2025, 3, 1);
                ReportParams.DataDo = day(2025, 3, 31);
                ReportParams.Jedn = QString::fromLatin1(units);
            }};
        };
        QTest::newRow("215: two persons, their sums and the total")
            << 15 << ";" << "" << absencesInMarch(AbsentUnits) << "csv215.csv";
        QTest::newRow("215 without rows") << 15 << ";" << "" << absencesInMarch("BRAK*") << "csv215_empty.csv";
        QTest::newRow("215 only absences without a calendar record: none in March") << 15 << ";" << ""
            << Preparation{[absencesInMarch](TfZestawienia& window) {
                   absencesInMarch(AbsentUnits).prepare(window);
                   ReportParams.Choice3 = 2;
               }}
            << "csv215_empty.csv";
        QTest::newRow("260: absences on a day") << 60 << ";" << ""
            << Preparation{[](TfZestawienia&) { ReportParams.DataOd = day(2025, 3, 7); }} << "csv260.csv";
        QTest::newRow("243 detailed, separator ,: entries over three lines, their sums") << 43 << "," << ""
            << Preparation{[](TfZestawienia&) { overtimeInMarch(0); }} << "csv243.csv";
        QTest::newRow("516 separator ,: amounts with a point") << 516 << "," << ""
            << Preparation{[](TfZestawienia& window) {
                   ReportParams.RokOd = 2024;
                   ReportParams.MiesOd = 11;
                   ReportParams.Flag = 1;
                   ReportParams.Jedn = QStringLiteral("PR*");
                   ReportParams.SP = QStringLiteral("1");
                   window.Controls().Get<QComboBox>("xSkl1")->setCurrentIndex(1);
                   window.Controls().Get<QComboBox>("xSkl3")->setCurrentIndex(2);
               }}
            << "csv516.csv";
        QTest::newRow("533 list typed with commas, separator ;") << 533 << ";"
            << "Lp,Osoba,DataB,DataW,DataWT,DataUrodzenia,Brak,Lp"
            << Preparation{[](TfZestawienia& window) {
                   validInMarch(window);
                   ReportParams.Jedn = QStringLiteral("ADM");
               }}
            << "csv533.csv";
        QTest::newRow("534 a person chosen, separator ,") << 534 << ","
            << "Osoba;Jednostka;Stanowisko;DataUrodzenia;MIejsceUrodzenia;DataZ;DataWaznosci;TypUprawnienia"
            << Preparation{[](TfZestawienia& window) {
                   validInMarch(window);
                   ReportParams.UIDp = Zielinski;
               }}
            << "csv534.csv";
    }
    void layouts()
    {
        QFETCH(int, number);
        QFETCH(QString, separator);
        QFETCH(QString, columns);
        QFETCH(Preparation, preparation);
        QFETCH(QString, golden);
        demo.run(QStringLiteral("UPDATE kdsParametry SET OgrCSV = '%1' WHERE JK = 1").arg(separator));
        preparation.prepare(*open(number));
        CsvOperation = number < 100 ? number + 200 : number;
        WriteCsvOfCode(CsvOperation, path(), columns);
        QCOMPARE(CsvOperation, 0);
        const QByteArray written = ReadFileBytes(path());
        if (RewriteGolden(golden, written))
            QSKIP("golden file rewritten");
        QCOMPARE(written, GoldenBytes(golden));
    }

    // The sums of the absence list, computed here from the rows its procedure
    // gave, not taken from an earlier output: a sum row per person in the
    // order of the persons, then the total.
    void absenceSumsAgreeWithTheProcedureRows()
    {
        open(15);
        ReportParams.Option = 1;
        ReportParams.DataOd = day(2025, 3, 1);
        ReportParams.DataDo = day(2025, 3, 31);
        ReportParams.Jedn = QString::fromLatin1(AbsentUnits);
        WriteCsvOfCode(215, path(), QString());

        data::DataSet& rows = dataSets.Prepared(QStringLiteral("qZestAbs"));
        rows.open(); // the writer reads its rows without opening it
        QList<QByteArray> expected;
        QString person;
        int workDays = 0, calendarDays = 0, totalWork = 0, totalCalendar = 0, persons = 0;
        for (rows.first(); !rows.eof(); rows.next()) {
            const QString uid = rows.field(QStringLiteral("UIDx")).asString();
            if (uid != person && !person.isEmpty()) {
                expected << QByteArray::number(workDays) + ';' + QByteArray::number(calendarDays);
                workDays = calendarDays = 0;
            }
            if (uid != person)
                ++persons;
            person = uid;
            workDays += rows.field(QStringLiteral("DniRob")).asInteger();
            calendarDays += rows.field(QStringLiteral("DniKal")).asInteger();
            totalWork += rows.field(QStringLiteral("DniRob")).asInteger();
            totalCalendar += rows.field(QStringLiteral("DniKal")).asInteger();
        }
        expected << QByteArray::number(workDays) + ';' + QByteArray::number(calendarDays);
        expected << QByteArray::number(totalWork) + ';' + QByteArray::number(totalCalendar);
        QCOMPARE(persons, 2);

        QList<QByteArray> sums;
        const QList<QByteArray> lines = ReadFileBytes(path()).split('\n');
        for (const QByteArray& line : lines) {
            const QList<QByteArray> fields = line.split(';');
            if (fields.size() == 12 && fields[0].isEmpty() && fields[6].isEmpty())
                sums << fields[9] + ';' + fields[10];
        }
        QCOMPARE(sums, expected);
    }

    // The sums of the overtime settlement against the demo's overtime and time
    // off of the person, summed here: the hours, the hours taken off and left on
    // the person's line and on the total; the amounts against the entries' lines.
    void overtimeSumsAgreeWithTheDemoRows_data()
    {
        QTest::addColumn<int>("option");
        QTest::addColumn<int>("entryLines"); // lines of the entries: three each in detail, one else
        QTest::newRow("detailed") << 0 << 3;
        QTest::newRow("general") << 1 << 1;
        QTest::newRow("shortened: the entries with hours left") << 3 << 1;
    }
    void overtimeSumsAgreeWithTheDemoRows()
    {
        QFETCH(int, option);
        QFETCH(int, entryLines);
        demo.run(QStringLiteral("UPDATE kdsParametry SET OgrCSV = ',' WHERE JK = 1"));
        open(43);
        overtimeInMarch(option);
        WriteCsvOfCode(243, path(), QString());

        const QString march = QStringLiteral(" WHERE n.UID = '%1' AND n.DataN BETWEEN '2025-03-01' AND '2025-03-31 23:59'")
                                  .arg(Wojcik);
        const auto sum = [&](const QString& what, const QString& from) { return demo.value(what + from + march).toInt(); };
        const QString overtimeRows = QStringLiteral(" FROM kdvNadgodziny n");
        const QString timeOffRows = QStringLiteral(
            " FROM kdtOdbiorNadg d JOIN kdvNadgodziny n"
            " ON n.UID = d.UID_tblPracownicy AND n.DataN = d.DataN AND n.KodN = d.KodN AND d.Data >= d.DataN");
        const int count = sum(QStringLiteral("SELECT COUNT(*)"), overtimeRows);
        const int overtime = sum(QStringLiteral("SELECT SUM(n.Minuty)"), overtimeRows);
        const int takenOff = sum(QStringLiteral("SELECT SUM(d.Minuty)"), timeOffRows);
        QVERIFY(count > 0 && takenOff > 0 && takenOff < overtime);

        const QList<QByteArray> lines = ReadFileBytes(path()).split('\n');
        QCOMPARE(lines.size(), 2 + count * entryLines + 2 + 1);
        const QList<QByteArray> person = lines[lines.size() - 3].trimmed().split(',');
        const QList<QByteArray> total = lines[lines.size() - 2].trimmed().split(',');
        QVERIFY(person[0].startsWith("\"razem W"));
        QCOMPARE(total[0], QByteArray("\"Og\xf3\xb3" "em\""));
        const QList<QByteArray> expected{hours(overtime).toLatin1(), hours(takenOff).toLatin1(),
                                         hours(overtime - takenOff).toLatin1()};
        QCOMPARE(person.mid(13, 3), expected);
        QCOMPARE(total.mid(13, 3), expected);
        double amounts = 0;
        for (qsizetype i = 2; i < lines.size() - 3; i += entryLines)
            amounts += lines[i].split(',')[10].toDouble();
        QCOMPARE(person[16], QByteArray::number(amounts, 'f', 2));
        QCOMPARE(total[16], person[16]);
    }

    // Kowalczyk has taken every overtime hour off a week later.
    void shortenedSettlementLeavesOutWhatIsTakenOff_data()
    {
        QTest::addColumn<int>("option");
        QTest::addColumn<bool>("entries");
        QTest::newRow("general") << 1 << true;
        QTest::newRow("shortened") << 3 << false;
    }
    void shortenedSettlementLeavesOutWhatIsTakenOff()
    {
        QFETCH(int, option);
        QFETCH(bool, entries);
        open(43);
        overtimeInMarch(option);
        ReportParams.UIDp = Kowalczyk;
        WriteCsvOfCode(243, path(), QString());
        QCOMPARE(ReadFileBytes(path()).count('\n') > 2, entries);
    }

    void componentMasksAreStoredBackConverted()
    {
        open(516);
        ReportParams.RokOd = 2025;
        ReportParams.Jedn = QStringLiteral("PR*");
        ReportParams.Komorka = QStringLiteral("5?1");
        ReportParams.RZ = QStringLiteral("U*");
        WriteCsvOfCode(516, path(), QString());
        QCOMPARE(ReportParams.Jedn, QStringLiteral("PR%"));
        QCOMPARE(ReportParams.Komorka, QStringLiteral("5_1"));
        QCOMPARE(ReportParams.RZ, QStringLiteral("U%"));
    }

    void failuresLeaveTheOldFile_data()
    {
        QTest::addColumn<int>("number");
        QTest::addColumn<Preparation>("preparation");
        QTest::newRow("516 with a group that is no whole number") << 516
            << Preparation{[](TfZestawienia&) { ReportParams.SP = QStringLiteral("2a"); }};
        QTest::newRow("215 with the summaries window closed") << 15
            << Preparation{[](TfZestawienia& window) { CloseChildWindow(&window); QCoreApplication::processEvents(); }};
    }
    void failuresLeaveTheOldFile()
    {
        QFETCH(int, number);
        QFETCH(Preparation, preparation);
        QFile old(path());
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("stary\r\n");
        old.close();
        preparation.prepare(*open(number));
        QVERIFY_THROWS_EXCEPTION(std::exception, WriteCsvOfCode(number < 100 ? number + 200 : number, path(), QString()));
        QCOMPARE(ReadFileBytes(path()), QByteArray("stary\r\n"));
    }
};

QTEST_MAIN(TestCsvReportWriters)
#include "tst_csv_report_writers.moc"
