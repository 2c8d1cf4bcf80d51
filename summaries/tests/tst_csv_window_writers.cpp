// The CSV writers of the data windows on the demo database, through windows of
// fixtures: the grid writers with hidden and moved columns, the separator rule,
// the header kinds, the fixed-column and definition writers, the statistics
// check and the schedule of a month; files compared byte by byte.
#include "core/tests/demo_server_fixture.h"
#include "csv_fixtures.h"
#include "summaries/csv_writer.h"

#include <QtWidgets/QHeaderView>

namespace {

// Two rows that test the quoting and number rules. The first person's text holds a comma, and its
// remarks hold double quotes, which the writers must quote and double. The amounts 12.5 and
// 1234.56 test the decimal mark, and the second row carries Polish letters for the code page.
const QString Lista = QStringLiteral(
    "SELECT 1 AS Lp, 'Kowalski, Jan' AS Osoba, 'Stolarz' AS Stanowisko, 12.5 AS Kwota, 'Dąb \"Wiór\"' AS Uwagi "
    "UNION ALL SELECT 2, 'Żółć Łucja', 'Szlifierka', 1234.56, 'brak'");
// WHERE 1 = 0 returns the fields but no rows, so a writer sees an open list that is empty.
const QString Empty = QStringLiteral("SELECT 1 AS Lp, 'x' AS Nazwa WHERE 1 = 0");

// Describes one fixture window. The sets map a data set name to its SQL. The parameters are keyed
// by the same names. The state values go to the window only after every set is open.
struct Setup {
    std::map<QString, QString> sets;                 // data sets opened by name
    std::map<QString, QVariantMap> parameters;       // their parameter values, set before opening
    QVariantMap state;
};

} // namespace

// Lets Setup be a column in the fixedColumnWriters data table and be read back with QFETCH.
Q_DECLARE_METATYPE(Setup)

class TestCsvWindowWriters : public QObject {
    Q_OBJECT

    PrivateFolders folders;
    // serverDir holds the demo server for the whole run, and out holds the written CSV files.
    // QTemporaryDir removes both when the test object is destroyed.
    QTemporaryDir serverDir;
    QTemporaryDir out;
    // One connection is opened in initTestCase and shared by every test. Each window that build
    // creates works through it.
    data::Connection connection;
    // Each build replaces this window, and cleanup resets it, so no test sees the window of an
    // earlier one.
    std::unique_ptr<FixtureWindow> window;

    // Every writer here uses the same file name in out. That is why init removes the file before
    // each test, and why a file present after a failed write can only come from that write.
    QString path(const QString& name = QStringLiteral("wynik.csv")) const { return out.filePath(name); }
    void setSeparator(const QString& separator)
    {
        // A null separator writes SQL NULL into OgrCSV, which tests a unit with no separator set.
        // Any other value is written as a quoted literal into the row JK = 1, matching the
        // CurrentJK that init sets.
        connection.executeText(QStringLiteral("UPDATE kdsParametry SET OgrCSV = %1 WHERE JK = 1")
                                   .arg(separator.isNull() ? QStringLiteral("NULL") : u'\'' + separator + u'\''));
    }
    void useWindow(int code)
    {
        // The lambda reads window when it is called, not when it is registered. It therefore
        // follows later builds, and it returns null once cleanup has reset the window.
        RegisterCsvWindow(code, [this] { return window.get(); });
    }
    void build(const Setup& setup)
    {
        // Destroys the previous fixture window before its data sets are replaced.
        window = std::make_unique<FixtureWindow>(&connection);
        for (const auto& [name, sql] : setup.sets) {
            data::DataSet& set = window->AddDataSet(name, sql);
            const auto values = setup.parameters.find(name);
            // A parameter is set only when the set declares it; any other name in the map is
            // skipped. This lets statisticsOfAnotherChoiceWriteNoFile pass one map that covers the
            // parameters of all three codes.
            if (values != setup.parameters.end())
                for (auto value = values->second.begin(); value != values->second.end(); ++value)
                    if (set.parameters().find(value.key()))
                        set.param(value.key()).setValue(value.value());
            // Opens the set only after its parameters are set, so its SQL runs with those values
            // bound.
            set.open();
        }
        // Applies the state after every set is open.
        for (auto value = setup.state.begin(); value != setup.state.end(); ++value)
            window->SetState(value.key(), value.value());
    }
    // The list window: grid 0 with a hidden column, grid 1 of two names, grid 2 empty.
    void buildGrids()
    {
        build({{{QStringLiteral("qLista"), Lista},
                {QStringLiteral("qDrugi"), QStringLiteral("SELECT 'Stolarnia' AS Nazwa, 7 AS Ilosc")},
                {QStringLiteral("qPusty"), Empty}},
               {},
               {}});
        // Grid 0 tests three rules. Stanowisko is hidden and must be left out. The caption of
        // Osoba differs from its field name, which tells header captions from field names. The
        // caption "Uwagi; inne" contains the separator and so must be quoted in the header.
        window->AddGrid(QStringLiteral("qLista"), {{"Lp", "Lp", 30},
                                                   {"Osoba", "Nazwisko i imię", 150},
                                                   widgets::GridColumn{"Stanowisko", "Stanowisko", 90}.hidden(),
                                                   {"Kwota", "Kwota", 80},
                                                   {"Uwagi", "Uwagi; inne", 80}});
        window->AddGrid(QStringLiteral("qDrugi"), {{"Nazwa", "Nazwa", 100}, {"Ilosc", "Ilość", 50}});
        window->AddGrid(QStringLiteral("qPusty"), {{"Lp", "Lp", 30}, {"Nazwa", "Nazwa", 100}});
    }
    // Registers the current window under the code, writes with an empty third argument and returns
    // the file exactly as written.
    QByteArray write(int code)
    {
        useWindow(code);
        WriteCsvOfCode(code, path(), QString());
        return ReadFileBytes(path());
    }
    void verifyNoFileAfter(int code)
    {
        useWindow(code);
        // The write must throw and leave no file behind. init removed the file beforehand, so a
        // leftover file would come from this write.
        QVERIFY_THROWS_EXCEPTION(std::exception, WriteCsvOfCode(code, path(), QString()));
        QVERIFY(!QFile::exists(path()));
    }

private Q_SLOTS:
    void initTestCase()
    {
        // MakeDemoServer must report Created. The demo database is therefore new in the temporary
        // folder, and its content is known to every test.
        RegisterEmbeddedServerOnce();
        QCOMPARE(MakeDemoServer(serverDir.path()), workdb::DemoServerOutcome::Created);
        ConnectToDemoServer(connection, serverDir.path(), QStringLiteral("KADRY_DEMO"));
        // The writers must be registered before any WriteCsvOfCode call.
        RegisterWindowCsvWriters();
    }
    void init()
    {
        // Resets the unit and its separator to ";", undoing whatever separatorFromTheUnit set
        // last, and removes the last output file.
        CurrentJK = 1;
        setSeparator(QStringLiteral(";"));
        QFile::remove(path());
    }
    // After this reset, any factory still registered returns null until the next build.
    void cleanup() { window.reset(); }

    void gridWriters_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QByteArray>("expected");
        // Each line ends with the separator and then CRLF. The hidden Stanowisko column is
        // missing. 12.5 is written as 12,5 under ";". The caption with ";" and the remarks with
        // quotes are quoted, with inner quotes doubled.
        QTest::newRow("1: captions, hidden column left out, values quoted where they must be")
            << 1
            << QByteArray("Lp;Nazwisko i imi\xEA;Kwota;\"Uwagi; inne\";\r\n"
                          "1;Kowalski, Jan;12,5;\"D\xB9" "b \"\"Wi\xF3r\"\"\";\r\n"
                          "2;\xAF\xF3\xB3\xE6 \xA3ucja;1234,56;brak;\r\n");
        QTest::newRow("9: no header") << 9 << QByteArray("1;Kowalski, Jan;12,5;\"D\xB9" "b \"\"Wi\xF3r\"\"\";\r\n"
                                                         "2;\xAF\xF3\xB3\xE6 \xA3ucja;1234,56;brak;\r\n");
        // Code 11 writes the field name Ilosc rather than the caption Ilość.
        QTest::newRow("11: field names of the second grid") << 11 << QByteArray("Nazwa;Ilosc;\r\nStolarnia;7;\r\n");
        QTest::newRow("21: an empty grid gives its header only") << 21 << QByteArray("Lp;Nazwa;\r\n");
    }
    void gridWriters()
    {
        QFETCH(int, code);
        QFETCH(QByteArray, expected);
        buildGrids();
        QCOMPARE(write(code), expected);
        // After writing, grid 0's rows are on the first record.
        QCOMPARE(window->GridRows(0).recNo(), 1);
    }

    void emptyGridWithoutHeaderGivesAnEmptyFile()
    {
        // Code 10 writes no header. An empty grid then gives zero bytes, yet the file must still
        // be created.
        build({{{QStringLiteral("qPusty"), Empty}}, {}, {}});
        window->AddGrid(QStringLiteral("qPusty"), {{"Lp", "Lp", 30}});
        QCOMPARE(write(10), QByteArray());
        QVERIFY(QFile::exists(path()));
    }

    void gridColumnsInTheOrderShown()
    {
        build({{{QStringLiteral("qDrugi"), QStringLiteral("SELECT 'Stolarnia' AS Nazwa, 7 AS Ilosc")}}, {}, {}});
        widgets::DataGrid& grid = window->AddGrid(QStringLiteral("qDrugi"), {{"Nazwa", "Nazwa", 100}, {"Ilosc", "Ilość", 50}});
        // Moves the second column to the front on screen only. The writer follows the visual
        // order, so Ilość comes first even though the field order is unchanged.
        grid.horizontalHeader()->moveSection(1, 0);
        QCOMPARE(write(5), QByteArray("Ilo\x9C\xE6;Nazwa;\r\n7;Stolarnia;\r\n"));
    }

    void separatorFromTheUnit_data()
    {
        QTest::addColumn<QString>("separator");
        QTest::addColumn<QByteArray>("firstRow");
        // With OgrCSV set to NULL, the writer falls back to ";".
        QTest::newRow("none: ;") << QString() << QByteArray("1;Kowalski, Jan;12,5;");
        QTest::newRow(";") << ";" << QByteArray("1;Kowalski, Jan;12,5;");
        // With "," as separator, the text with a comma is quoted and 12.5 keeps its point.
        QTest::newRow(", : numbers with a point, texts quoted") << "," << QByteArray("1,\"Kowalski, Jan\",12.5,");
        QTest::newRow("tab") << "\t" << QByteArray("1\tKowalski, Jan\t12,5\t");
    }
    void separatorFromTheUnit()
    {
        QFETCH(QString, separator);
        QFETCH(QByteArray, firstRow);
        setSeparator(separator);
        buildGrids();
        // Only the first data row is compared, because the header and later rows follow the same
        // rules.
        QVERIFY(write(9).startsWith(firstRow));
    }

    void closedListWritesNoFile_data()
    {
        QTest::addColumn<int>("code");
        QTest::newRow("1 checks that its list is open") << 1;
        // Both codes must throw and leave no file. Code 1 does so through its own check that the
        // list is open, and code 19 through the failure of its first step.
        QTest::newRow("19 has no check: its first step fails") << 19;
    }
    void closedListWritesNoFile()
    {
        QFETCH(int, code);
        buildGrids();
        // Code 1 writes from grid 0, so that is the one closed. Code 19 reads grid 1.
        window->GridRows(code == 1 ? 0 : 1).close();
        verifyNoFileAfter(code);
    }

    void closedWindowWritesNoFile()
    {
        // A factory that returns nullptr means a closed window. The test expects AppError, which
        // is narrower than the std::exception checked elsewhere.
        RegisterCsvWindow(1, [] { return nullptr; });
        QVERIFY_THROWS_EXCEPTION(AppError, WriteCsvOfCode(1, path(), QString()));
        QVERIFY(!QFile::exists(path()));
    }

    void fixedColumnWriters_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<Setup>("setup");
        QTest::addColumn<QString>("golden");
        // The Produkcja row appears only when both parameters are bound. The Biuro row appears
        // always.
        const QString statistic = QStringLiteral(
            "SELECT 'Produkcja' AS Nazwa, 3 AS IloscK, 9 AS IloscM, 12 AS Ilosc, 4.5 AS Srednia "
            "WHERE :ID_kdsStatystyka IS NOT NULL AND :Data IS NOT NULL "
            "UNION ALL SELECT 'Biuro', 4, 1, 5, 2.25");
        const QString list = QStringLiteral("SELECT 5 AS ID UNION ALL SELECT 6");
        // The parameters match the chosen choice: ID_kdsStatystyka 5 is the first ID in qWykaz,
        // and Data equals the xData state. statisticsOfAnotherChoiceWriteNoFile changes one of
        // these at a time and expects no file.
        QTest::newRow("2 statistics of a day") << 2
            << Setup{{{"qZest", statistic}, {"qWykaz", list}},
                     {{"qZest", {{"ID_kdsStatystyka", 5}, {"Data", QDate(2025, 3, 31)}}}},
                     {{"xData", QDate(2025, 3, 31)}}}
            << "csv2.csv";
        const QString averages = QStringLiteral(
            "SELECT 'Produkcja' AS Nazwa, 12.75 AS Ilosc WHERE :ID_kdsStatystyka IS NOT NULL AND :Rok IS NOT NULL "
            "AND :Miesiac IS NOT NULL");
        // xMM is " 3", with a leading blank, and must still be read as month 3, matching Miesiac.
        // The text "III" in the other test is not accepted.
        QTest::newRow("3 averages of a month") << 3
            << Setup{{{"qZest1", averages}, {"qWykaz1", list}},
                     {{"qZest1", {{"ID_kdsStatystyka", 5}, {"Rok", 2025}, {"Miesiac", 3}}}},
                     {{"xRR", "2025"}, {"xMM", " 3"}}}
            << "csv3.csv";
        const QString algorithms = QStringLiteral(
            "SELECT 1 AS Typ, 1 AS Lp, 2 AS Zaokr, 'Przychód; ogółem' AS Nazwa, 'S(100)+S(110)' AS Algorytm "
            "UNION ALL SELECT 1, 2, 0, 'Zatrudnieni', 'E(1)'");
        QTest::newRow("17 DG-1 definitions under the Z-12 tag line") << 17
            << Setup{{{"qAlg", algorithms}}, {}, {}} << "csv17.csv";
        // With no rows, code 7 still writes the tag line.
        QTest::newRow("7 without rows: the tag line only") << 7
            << Setup{{{"qAlg", QStringLiteral("SELECT 1 AS Typ WHERE 1 = 0")}}, {}, {}} << "csv7_empty.csv";
        const QString absences = QStringLiteral(
            "SELECT 1 AS Lp, 'Choroba' AS Nazwa, 'Chorobowe' AS TypAbsencjiN, 4 AS Osoby, 21 AS Dni, "
            "168.5 AS CzasG, '168:30' AS CzasX");
        QTest::newRow("15 absences by type") << 15 << Setup{{{"qZest", absences}}, {}, {}} << "csv15.csv";
        const QString longAbsences = QStringLiteral(
            "SELECT 1 AS Lp, 'Stolarnia' AS Nazwa, 31 AS K1, 22 AS K2, 2 AS K3, 1.5 AS K4, 0 AS K5, "
            "'do 14 dni' AS N1, 'do 30 dni' AS N2, 'do 90 dni' AS N3, 'do roku' AS N4, 'ponad rok' AS N5 "
            "UNION ALL SELECT 2, 'Biuro', 3, 2, 1, 0, 0, 'x', 'x', 'x', 'x', 'x'");
        QTest::newRow("18 view 1: days") << 18
            << Setup{{{"qZest", longAbsences}}, {}, {{"ViewMode", 1}}} << "csv18_days.csv";
        // The same data is written in two layouts. ViewMode 1 writes days. Any other value writes
        // titles taken from the N1 to N5 texts of the first row.
        QTest::newRow("18 other view: titles from the first row") << 18
            << Setup{{{"qZest", longAbsences}}, {}, {{"ViewMode", 0}}} << "csv18_ranges.csv";
        const QString turnover = QStringLiteral(
            "SELECT 'Stolarnia' AS Nazwa, 'ogółem' AS Nazwa1, 'marzec' AS Miesiac, 2.5 AS ProcentM, 1 AS IloscZatrM, "
            "0.75 AS EtatyZatrM, 0 AS IloscZwM, 0 AS EtatyZwM, 10.25 AS Procent, 4 AS IloscZatr, 3.5 AS EtatyZatr, "
            "2 AS IloscZw");
        // The query has EtatyZwM but no EtatyZw field, and the golden file shows how the writer
        // treats that absent number.
        QTest::newRow("23 turnover; a missing number is empty") << 23
            << Setup{{{"qZest", turnover}}, {}, {}} << "csv23.csv";
        const QString formats = QStringLiteral(
            "SELECT 7 AS ID, 'Elixir' AS Format, 'PKO' AS BankF, '10' AS KontoF, 'Wynagrodzenie' AS NapisF, "
            "'yyyymmdd' AS FormatDaty, 1 AS PolskieZnaki");
        const QString fields = QStringLiteral(
            "SELECT 'T' AS Typ, 1 AS Lp, 0 AS Lp1, '' AS Przed, ',' AS Po, 'Kwota' AS Pole, 1 AS OdZn, 12 AS IloscZn, "
            "' ' AS Znak, 'P' AS Jak WHERE :wID = 7");
        // qFormat is opened with wID 3, so its WHERE :wID = 7 returns no rows. A golden file with
        // field definitions can only come from the writer reopening qFormat for the format ID 7 in
        // qWykaz.
        QTest::newRow("6 bank format: reopens its definitions for the format") << 6
            << Setup{{{"qWykaz", formats}, {"qFormat", fields}}, {{"qFormat", {{"wID", 3}}}}, {}} << "csv6.csv";
    }
    void fixedColumnWriters()
    {
        QFETCH(int, code);
        QFETCH(Setup, setup);
        QFETCH(QString, golden);
        build(setup);
        const QByteArray written = write(code);
        // When RewriteGolden reports that it rewrote the golden file, the test is skipped rather
        // than compared against the file it just wrote.
        if (RewriteGolden(golden, written))
            QSKIP("golden file rewritten");
        QCOMPARE(written, GoldenBytes(golden));
    }

    void statisticsOfAnotherChoiceWriteNoFile_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("listRow");
        QTest::addColumn<QVariantMap>("state");
        // Each row changes exactly one thing from a choice that would match: list ID 6 instead of
        // 5, a different day, a month that is not a number, or a period that ends on 1 February
        // instead of 31 January.
        QTest::newRow("2: another statistic picked") << 2 << "6" << QVariantMap{{"xData", QDate(2025, 3, 31)}};
        QTest::newRow("2: another day") << 2 << "5" << QVariantMap{{"xData", QDate(2025, 4, 1)}};
        QTest::newRow("3: month that is no number") << 3 << "5" << QVariantMap{{"xRR", "2025"}, {"xMM", "III"}};
        QTest::newRow("4: another period") << 4 << "5"
                                           << QVariantMap{{"xDataOd", QDate(2025, 1, 1)}, {"xDataDo", QDate(2025, 2, 1)}};
    }
    void statisticsOfAnotherChoiceWriteNoFile()
    {
        QFETCH(int, code);
        QFETCH(QString, listRow);
        QFETCH(QVariantMap, state);
        // Code 2 uses the bare names, and other codes add code - 1 as a suffix; for example, code
        // 4 gives qZest3 and qWykaz3.
        const QString suffix = code == 2 ? QString() : QString::number(code - 1);
        const QString result = QStringLiteral("qZest") + suffix;
        const QString parameters = code == 2 ? QStringLiteral(":Data IS NOT NULL")
                                 : code == 3 ? QStringLiteral(":Rok IS NOT NULL AND :Miesiac IS NOT NULL")
                                             : QStringLiteral(":DataOd IS NOT NULL AND :DataDo IS NOT NULL");
        build({{{result, QStringLiteral("SELECT 'a' AS Nazwa WHERE :ID_kdsStatystyka IS NOT NULL AND ") + parameters},
                {QStringLiteral("qWykaz") + suffix, QStringLiteral("SELECT ") + listRow + QStringLiteral(" AS ID")}},
               {{result, {{"ID_kdsStatystyka", 5}, {"Data", QDate(2025, 3, 31)}, {"Rok", 2025}, {"Miesiac", 3},
                          {"DataOd", QDate(2025, 1, 1)}, {"DataDo", QDate(2025, 1, 31)}}}},
               state});
        verifyNoFileAfter(code);
    }

    void scheduleOfAGroup_data()
    {
        QTest::addColumn<bool>("groupSet");
        QTest::newRow("the shown group") << false;
        QTest::newRow("a chosen set of groups") << true;
    }
    void scheduleOfAGroup()
    {
        QFETCH(bool, groupSet);
        // Adds two schedule rows of group S'1 for February 2025. The doubled quote tests a symbol
        // that contains an apostrophe.
        connection.executeText(QStringLiteral(
            "INSERT INTO kdtHarmonogram (JK, Grupa, Rok, Miesiac, UID_tblPracownicy) "
            "SELECT TOP 2 1, 'S''1', 2025, 2, UID FROM tblPracownicy WHERE JK = 1 AND Pracownik = 1 "
            "AND Jedn NOT IN ('ADM', 'HAND', 'TRANS', 'PIEK') ORDER BY NrEto"));
        // #GrupyW holds the chosen group set: one row marked 'V' for S'1 under the set UID used in
        // the state below.
        connection.executeText(QStringLiteral("CREATE TABLE #GrupyW (UID varchar(40), Symbol varchar(3), Tak char(1))"));
        connection.executeText(QStringLiteral("INSERT INTO #GrupyW VALUES ('{zestaw}', 'S''1', 'V')"));
        // wGrupy selects either the shown group or the chosen set. Both data rows must give the
        // same csv25.csv.
        build({{{QStringLiteral("qGrupa"), QStringLiteral("SELECT 1 AS ID")}},
               {},
               {{"wGrupy", groupSet}, {"GroupSetUid", "{zestaw}"}, {"GroupSymbol", "S'1"}, {"Rok", 2025}, {"Miesiac", 2}}});
        const QByteArray written = write(25);
        // Cleans up before the skip or the comparison, either of which leaves the function, so the
        // next test finds neither the table nor the rows.
        connection.executeText(QStringLiteral("DROP TABLE #GrupyW"));
        connection.executeText(QStringLiteral("DELETE FROM kdtHarmonogram"));
        if (RewriteGolden(QStringLiteral("csv25.csv"), written))
            QSKIP("golden file rewritten");
        QCOMPARE(written, GoldenBytes(QStringLiteral("csv25.csv")));
    }
};

QTEST_MAIN(TestCsvWindowWriters)
#include "tst_csv_window_writers.moc"
