// The pay summaries on the demo database: the stand-in procedures' filters, and
// each form end to end from the summaries window's "&Tak" through the preview
// window to a PDF file whose text is read back.

#include "reportkit/tests/report_fixture.h"

#include "platform/format/value_format.h"
#include "platform/report/page_renderer.h"
#include "reportkit/f_MojePreview.h"
#include "reportkit/report_dispatcher.h"
#include "reports/reports_registry.h"

#include <QtCore/QProcess>
#include <QtCore/QStandardPaths>

namespace {

// Formats with the money mask so that amounts from a procedure, from a SQL sum and from the PDF
// text all compare as the same printed text, not as numbers whose type or scale may differ.
QString Amount(const QVariant& value) {
    return formats::formatNumber(value, masks::Money);
}

}  // namespace

// Qt Test runs the private slots in this order: initTestCase once, init before each test function
// and each of its data rows, and cleanupTestCase once at the end.
class TestPaySummariesDemo : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase() { m_fx.close(); }
    void init();
    void filtersOfTheStandIns_data();
    void filtersOfTheStandIns();
    void restrictedLoginLeavesPersonsOut();
    void endToEndToPdf_data();
    void endToEndToPdf();

private:
    // The first column of the first row of a query on the demo database.
    QVariant value(const QString& sql) const;
    // Runs a procedure with the parameters; answers its rows as one text each.
    QStringList call(const QString& procedure, const QVariantMap& parameters, const QString& field) const;
    // The report previewed in the preview window and saved there as a PDF: its text.
    QString printToPdf(int number, const QString& snapshot);

    // Opened once in initTestCase, reset before every row and closed at the end. It supplies the
    // summaries window whose "&Tak" clickYes presses, and it collects the errors handled during a
    // run.
    ReportFixture m_fx;
    // Receives every snapshot, .qrp and .pdf file, each named after its row's snapshot so that no
    // two rows overwrite each other's files.
    QTemporaryDir m_out;
};

// pdftotext is checked first because endToEndToPdf reads every PDF back through it; a failure in
// initTestCase stops the run before the database is opened.
void TestPaySummariesDemo::initTestCase() {
    QVERIFY2(!QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty(),
             "pdftotext is not installed (scripts/test installs poppler-utils)");
    m_fx.open();
    // The registrations follow the open fixture and are made once; every test relies on them
    // already being in place.
    RegisterReports();
    RegisterMojePreview();
}

// Each row starts from the fixture's reset state, unit 1 and no restricted login, so a row that
// changes these globals cannot affect the next; ReportParams is not reset here.
void TestPaySummariesDemo::init() {
    m_fx.reset();
    CurrentJK = 1;
    RestrictedLogin.clear();
}

// An empty result answers an invalid QVariant. A SQL Sum over no rows still gives one row holding
// NULL, so callers check both isValid and isNull.
QVariant TestPaySummariesDemo::value(const QString& sql) const {
    data::DataSet query(CheckedForm<TBazaDanych>()->SERWER);
    query.setCommandText(sql);
    query.open();
    return query.isEmpty() ? QVariant() : query.field(0).value();
}

// Each map key becomes a named parameter. Rows are walked from first to eof and the one field is
// read as text, so the list keeps the procedure's row order.
QStringList TestPaySummariesDemo::call(const QString& procedure, const QVariantMap& parameters,
                                       const QString& field) const {
    data::DataSet query(CheckedForm<TBazaDanych>()->SERWER);
    query.setProcedure(procedure);
    for (auto it = parameters.cbegin(); it != parameters.cend(); ++it)
        query.parameters().add(it.key()).setValue(it.value());
    query.open();
    QStringList rows;
    for (query.first(); !query.eof(); query.next())
        rows << query.field(field).asString();
    return rows;
}

// Each row pairs a procedure filter with a SQL condition that picks the same positions of unit 1.
// For example, "a quarter" sends RokOd 2024/MiesOd 4 to RokDo 2024/MiesDo 6, and the SQL side
// keeps Rok 2024 with Miesiac 4 to 6.
void TestPaySummariesDemo::filtersOfTheStandIns_data() {
    QTest::addColumn<QVariantMap>("parameters");
    QTest::addColumn<QString>("positions");  // the same positions, chosen by SQL

    // Ends with "AND " so that each row's condition completes the WHERE clause; the test puts a
    // Sum in front of the whole clause.
    const QString base = QStringLiteral("FROM kdtListy_pozycje p JOIN kdtListy_wykaz w ON w.UID = p.UID_kdtListy_wykaz "
                                        "WHERE w.JK = 1 AND ");
    QTest::newRow("a year") << QVariantMap{{"@RokOd", 2024}, {"@MiesOd", 1}, {"@RokDo", 2024}, {"@MiesDo", 12}}
                            << base + "w.Rok = 2024";
    QTest::newRow("a quarter") << QVariantMap{{"@RokOd", 2024}, {"@MiesOd", 4}, {"@RokDo", 2024}, {"@MiesDo", 6}}
                               << base + "w.Rok = 2024 AND w.Miesiac BETWEEN 4 AND 6";
    QTest::newRow("unit mask") << QVariantMap{{"@Jedn", "PR%"}} << base + "p.Jedn LIKE 'PR%'";
    QTest::newRow("cost centre") << QVariantMap{{"@Komorka", "550"}} << base + "p.Komorka = '550'";
    QTest::newRow("payroll list numbers") << QVariantMap{{"@Listy", "1, 3"}} << base + "w.Numer IN (1, 3)";
    // The parameter ends at midnight of the 31st while the SQL side runs to 23:59. The sums
    // therefore agree only if the procedure counts the whole last day.
    QTest::newRow("payment dates")
        << QVariantMap{{"@DataWyplOd", QDateTime(QDate(2024, 3, 1), QTime())},
                       {"@DataWyplDo", QDateTime(QDate(2024, 3, 31), QTime())}}
        << base + "w.DataWyplaty BETWEEN '2024-03-01' AND '2024-03-31 23:59'";
    QTest::newRow("one person") << QVariantMap{{"@UIDp", "{B566DDFB-DE46-58A9-BAF9-A8273BA8B72D}"}}
                                << base + "p.UID_tblPracownicy = '{B566DDFB-DE46-58A9-BAF9-A8273BA8B72D}'";
}

// Adds unit 1 and @Typ 1 to the row's filters, then checks two procedures against the one SQL sum
// of SklEm.
void TestPaySummariesDemo::filtersOfTheStandIns() {
    QFETCH(QVariantMap, parameters);
    QFETCH(QString, positions);
    QVariantMap all = parameters;
    all.insert(QStringLiteral("@JK"), 1);
    all.insert(QStringLiteral("@Typ"), 1);
    const QVariant expected = value(QStringLiteral("SELECT Sum(p.SklEm) ") + positions);
    // Guards against an empty selection, whose NULL sum would make the comparisons below
    // meaningless.
    QVERIFY(expected.isValid() && !expected.isNull());
    // Report 6 summed up: one row with the insured persons' pension contributions.
    data::DataSet report6(CheckedForm<TBazaDanych>()->SERWER);
    // With @Typ 1, report 6 sums everything into one row, so its SklEm must equal the whole SQL
    // sum.
    report6.setProcedure(QStringLiteral("plr_ZestUbezp;1"));
    for (auto it = all.cbegin(); it != all.cend(); ++it)
        report6.parameters().add(it.key()).setValue(it.value());
    report6.open();
    QCOMPARE(report6.recordCount(), 1);
    QCOMPARE(Amount(report6.field(QStringLiteral("SklEm")).value()), Amount(expected));
    // Report 1: the employee's pension contributions of the same positions.
    all.remove(QStringLiteral("@Typ"));
    data::DataSet report1(CheckedForm<TBazaDanych>()->SERWER);
    report1.setProcedure(QStringLiteral("plr_ZestPlac;1"));
    for (auto it = all.cbegin(); it != all.cend(); ++it)
        report1.parameters().add(it.key()).setValue(it.value());
    report1.open();
    QVERIFY(report1.recordCount() > 3);
    QCOMPARE(Amount(report1.field(QStringLiteral("SklEm")).value()), Amount(expected));
    // No @Uz is passed, so the restricted-login flag must stay 0.
    QCOMPARE(report1.field(QStringLiteral("Tak")).asInteger(), 0);
}

void TestPaySummariesDemo::restrictedLoginLeavesPersonsOut() {
    // Unit 2 with no further filter: every position the procedure may list.
    const QString positions = QStringLiteral(
        "FROM kdtListy_pozycje p JOIN kdtListy_wykaz w ON w.UID = p.UID_kdtListy_wykaz WHERE w.JK = 2");
    const QStringList everybody =
        call(QStringLiteral("plr_ZestUbezp;1"), {{"@JK", 2}, {"@Typ", 0}, {"@Uz", ""}}, QStringLiteral("Osoba"));
    const QStringList restricted =
        call(QStringLiteral("plr_ZestUbezp;1"), {{"@JK", 2}, {"@Typ", 0}, {"@Uz", "KADRY"}}, QStringLiteral("Osoba"));
    // The unrestricted run must give one row per distinct person on unit 2's positions.
    QCOMPARE(everybody.size(), value(QStringLiteral("SELECT Count(DISTINCT p.UID_tblPracownicy) ") + positions).toInt());
    QVERIFY(!restricted.isEmpty());
    // With the KADRY login the result must be non-empty, strictly smaller and contained in the
    // unrestricted one; that is, persons are left out and none are added.
    QVERIFY(restricted.size() < everybody.size());
    for (const QString& person : restricted)
        QVERIFY(everybody.contains(person));
    // The flag Tak marks a restricted result: 1 for KADRY, 0 for an empty login.
    QCOMPARE(call(QStringLiteral("plr_ZestUbezp;1"), {{"@JK", 2}, {"@Typ", 0}, {"@Uz", "KADRY"}}, QStringLiteral("Tak"))
                 .constFirst(),
             QStringLiteral("1"));
    QCOMPARE(call(QStringLiteral("plr_ZestUbezp;1"), {{"@JK", 2}, {"@Typ", 0}, {"@Uz", ""}}, QStringLiteral("Tak"))
                 .constFirst(),
             QStringLiteral("0"));
}

// clickYes does not return while the modal preview runs, so a 1 ms timer polls the top-level
// widgets from inside the preview's loop. It stops itself before acting so it acts only once, and
// closing the preview lets clickYes return. If no preview ever appeared, the result is empty.
QString TestPaySummariesDemo::printToPdf(int number, const QString& snapshot) {
    const QString pdf = m_out.filePath(snapshot + QStringLiteral(".pdf"));
    bool previewed = false;
    // The preview runs modally: act on it from inside its loop, once it is there.
    QTimer lookForPreview;
    lookForPreview.setInterval(1);
    connect(&lookForPreview, &QTimer::timeout, this, [&] {
        for (QWidget* window : QApplication::topLevelWidgets())
            if (auto* preview = qobject_cast<TfMojePreview*>(window); preview && preview->isVisible()) {
                lookForPreview.stop();
                previewed = true;
                preview->resize(1000, 800);
                SaveSnapshot(preview, snapshot);
                // The .qrp is saved as type 1; endToEndToPdf loads it to look for overprinted
                // text.
                preview->saveReport(m_out.filePath(snapshot + QStringLiteral(".qrp")), 1);
                const QStringList types = preview->saveFileTypes();
                // saveFileTypes is indexed from 0 but saveReport counts from 1. If "*.pdf" is the
                // third entry (index 2), type 3 is used.
                for (int type = 0; type < types.size(); ++type)
                    if (types[type].contains(QStringLiteral("*.pdf")))
                        preview->saveReport(pdf, type + 1);
                preview->close();
            }
    });
    lookForPreview.start();
    m_fx.clickYes(number);
    if (!previewed)
        return {};
    // With "-" as the output, pdftotext writes the text to standard output. simplified() collapses
    // line breaks and runs of spaces, so texts split across lines still match.
    QProcess pdftotext;
    pdftotext.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    pdftotext.waitForFinished();
    return QString::fromUtf8(pdftotext.readAllStandardOutput()).simplified();
}

// Columns: number is the report whose "&Tak" is clicked, option goes to ReportParams.Option,
// layout is xJak1's item index, and snapshot names the saved files. texts must all appear in the
// PDF, and amountSql gives one amount that must appear; an empty query skips that check.
void TestPaySummariesDemo::endToEndToPdf_data() {
    QTest::addColumn<int>("number");
    QTest::addColumn<int>("option");
    QTest::addColumn<int>("layout");
    QTest::addColumn<QString>("snapshot");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QString>("amountSql");  // an amount the report prints

    // Starts with a space because it follows a select list such as "SELECT Sum(p.ZalPod)".
    const QString year = QStringLiteral(
        " FROM kdtListy_pozycje p JOIN kdtListy_wykaz w ON w.UID = p.UID_kdtListy_wykaz WHERE w.JK = 1 AND w.Rok = 2024");
    QTest::newRow("1") << 1 << 0 << 0 << "rZestSkl"
                       << QStringList{"Zestawienie płac składnikami", "styczeń 2024 - grudzień 2024",
                                      "Wynagrodzenie zasadnicze", "Do wypłaty", "Składki finansowane przez płatnika"}
                       << "SELECT Sum(p.PodstawaER)" + year;
    QTest::newRow("4 pionowa") << 4 << 0 << 0 << "rZestSklM"
                               << QStringList{"Zestawienie płac składnikami - 2024r. - miesiące księgowe", "CAŁY ROK",
                                              "Wynagrodzenia i świadczenia", "Razem brutto", "grudzień"}
                               << "SELECT Sum(p.SklEm)" + year;
    QTest::newRow("4 pozioma") << 4 << 1 << 1 << "rZestSklM1"
                               << QStringList{"Zestawienie płac składnikami - 2024r. - miesiące podatkowe",
                                              "Do wypłaty", "emerytalne"}
                               << QString();
    QTest::newRow("5 Urzędami skarbowymi") << 5 << 2 << 0 << "rZestPod1"
                                           << QStringList{"Zestawienie podatków", "Typ podatku",
                                                          "Urząd Skarbowy Kraków-Podgórze", "ustawowe"}
                                           << "SELECT Sum(p.ZalPod)" + year;
    QTest::newRow("5 Sumarycznie") << 5 << 3 << 0 << "rZestPod2"
                                   << QStringList{"OGÓŁEM", "dla osób do 26 lat", "Podatki(zaliczka)"}
                                   << "SELECT Sum(p.ZalPod)" + year;
    QTest::newRow("6 Nazwiskami") << 6 << 0 << 0 << "rZestUbezp1"
                                  << QStringList{"Zestawienie ubezpieczeń", "Wójcik Jarosław Rafał (1)", "Razem"}
                                  << "SELECT Sum(p.SklEm)" + year;
    QTest::newRow("6 Sumarycznie") << 6 << 1 << 0 << "rZestUbezp2"
                                   << QStringList{"Fundusz Gwarantowanych Świadczeń Pracowniczych",
                                                  "Suma składek płaconych przez płatnika"}
                                   << "SELECT Sum(p.SklFP)" + year;
}

void TestPaySummariesDemo::endToEndToPdf() {
    QFETCH(int, number);
    QFETCH(int, option);
    QFETCH(int, layout);
    QFETCH(QString, snapshot);
    QFETCH(QStringList, texts);
    QFETCH(QString, amountSql);
    // For report 4 only RokOd is set; MiesOd, RokDo and MiesDo are left as they stand.
    ReportParams.RokOd = 2024;
    if (number != 4) {
        ReportParams.MiesOd = 1;
        ReportParams.RokDo = 2024;
        ReportParams.MiesDo = 12;
    }
    ReportParams.Option = option;
    // Chooses the layout before the click, so the preview renders the row's form.
    m_fx.summaries->xJak1->setItemIndex(layout);
    const QString text = printToPdf(number, snapshot);
    // Errors caught by the fixture during the run fail the row and are listed.
    QVERIFY2(m_fx.handledErrors.isEmpty(), qPrintable(m_fx.handledErrors.join(u'\n')));
    QVERIFY2(!text.isEmpty(), "nothing previewed");
    // Reads the saved page document back and lists the texts that run outside their boxes; any
    // entry fails the row.
    const QStringList overprinting =
        report::textsLeavingTheirBoxes(report::PageDocument::loadFromFile(m_out.filePath(snapshot + QStringLiteral(".qrp"))));
    QVERIFY2(overprinting.isEmpty(), qPrintable(overprinting.join(u'\n')));
    // The demo payer's name must be printed on every form.
    QVERIFY(text.contains(QStringLiteral("Zakład Stolarski „Dębowy Wiór” Sp. z o.o.")));
    for (const QString& expected : texts)
        QVERIFY2(text.contains(expected), qPrintable(expected + QStringLiteral(" not in: ") + text.left(3000)));
    if (!amountSql.isEmpty()) {
        // Both sides go through Amount, so the printed amount must match the money mask exactly,
        // grosze included.
        const QString amount = Amount(value(amountSql));
        QVERIFY2(text.contains(amount), qPrintable(amount + QStringLiteral(" not in: ") + text.left(3000)));
    }
}

QTEST_MAIN(TestPaySummariesDemo)
#include "tst_pay_summaries_demo.moc"
