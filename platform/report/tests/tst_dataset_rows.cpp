/*
 * Runs reports over a data::DataSet, wrapped in DataSetRows, on the embedded test server. The
 * first test checks group breaks, detail texts, a four-decimal sum and a look at the next row's
 * value. It also checks that the data set ends on the row it stood on before. The second test
 * opens a DataGrid over the same data set and clicks it from a queued call while ReportPrinter
 * prepares the report. It then checks that the document matches a run without clicks, that neither
 * current row moved, and that the grid takes clicks again afterwards.
 */
#include "platform/data/dataset.h"
#include "platform/embedded/tests/server_fixture.h"
#include "platform/report/dataset_rows.h"
#include "platform/report/report_generator.h"
#include "platform/report/report_printer.h"
#include "platform/widgets/data_grid.h"
#include "platform/widgets/data_source.h"

#include <QtTest/QtTest>
#include <utility>

using namespace report;

class TestDataSetRows : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void reportRunsOverADataSet();
    void gridClickDuringGenerationMovesNoRow();
};

void TestDataSetRows::reportRunsOverADataSet() {
    fixture::Server server;
    data::Connection connection;
    server.open(connection);
    data::DataSet qZest(&connection);
    // Child holds three rows: two under ParentID 1 and one under 2, as the expected texts show.
    qZest.setCommandText(QStringLiteral("SELECT ParentID, Opis, Kwota FROM Child ORDER BY ParentID, Opis"));
    qZest.open();
    DataSetRows rows(qZest);

    Report report;
    report.setData(&rows);
    // The group names its field in lower case, yet the breaks come out right. The field is
    // therefore found in any case of letters.
    Group& group = report.addGroup(QStringLiteral("QRGroup1"), {QStringLiteral("parentid")}, 18);
    group.header().addField(QStringLiteral("fParent"), {0, 0, 100, 16}, QStringLiteral("ParentID"));
    report.detail().addField(QStringLiteral("fOpis"), {20, 0, 100, 16}, QStringLiteral("Opis"));
    QStringList peeked;
    // peek gives the next row's value without moving. On the last row there is no next row, so it
    // yields an empty string, the third entry expected below.
    report.detail().beforePrint = [&](Band&, bool&) { peeked << rows.peek(QStringLiteral("Opis")).toString(); };
    Item& sum = report.summary().addSum(QStringLiteral("sKwota"), {200, 0, 100, 16}, QStringLiteral("Kwota"), QStringLiteral("0.0000"));
    Q_UNUSED(sum);
    const PageDocument doc = generate(report);

    // Each group header prints its ParentID before that group's details. The sum's "0.0000" mask
    // prints with a decimal comma.
    QCOMPARE(doc.texts(0), (QStringList{QStringLiteral("1"), QStringLiteral("alfa"), QStringLiteral("beta"), QStringLiteral("2"),
                                        QStringLiteral("gamma"), QStringLiteral("1234,5778")}));
    QCOMPARE(peeked, (QStringList{QStringLiteral("beta"), QStringLiteral("gamma"), QString()}));
    // The data set is back on the row its user had.
    QCOMPARE(qZest.recNo(), 1);
}

// A grid shows the data set that the report reads; the user clicks in it while
// the report is generated.
void TestDataSetRows::gridClickDuringGenerationMovesNoRow() {
    // The row source is set up as in the first test, but the data set is also shown in a grid that
    // the user can click.
    fixture::Server server;
    data::Connection connection;
    server.open(connection);
    data::DataSet qZest(&connection);
    // A five-way cross join of the three Child rows gives 3^5 = 243 rows, enough for several
    // pages.
    qZest.setCommandText(QStringLiteral("SELECT a.Opis AS A, b.Opis AS B, c.Opis AS C, d.Opis AS D, e.Kwota AS Kwota "
                                        "FROM Child a, Child b, Child c, Child d, Child e ORDER BY 1, 2, 3, 4, 5"));
    qZest.open();
    QCOMPARE(qZest.recordCount(), 243);
    widgets::DataSource source(&qZest);
    widgets::DataGrid grid(&source, {{QStringLiteral("A")}, {QStringLiteral("B")}, {QStringLiteral("C")}, {QStringLiteral("D")}});
    grid.resize(300, 200);
    grid.show();
    // The grid must be on screen before its viewport can receive the synthetic clicks.
    QVERIFY(QTest::qWaitForWindowExposed(&grid));

    DataSetRows rows(qZest);
    Report report;
    report.printTime = QDateTime(QDate(2024, 5, 6), QTime(7, 8, 9));
    report.setData(&rows);
    report.detail().height = 17;
    report.detail().addSystemData(QStringLiteral("lLp"), {0, 0, 40, 16}, SystemValue::DetailNumber);
    for (const QString& field : {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("D")})
        report.detail().addField(QStringLiteral("f") + field, {50.0 + 80 * (field.at(0).unicode() - 'A'), 0, 80, 16}, field);
    report.summary().addSum(QStringLiteral("sKwota"), {400, 0, 100, 16}, QStringLiteral("Kwota"), QStringLiteral("0.0000"));
    // This reference run has no grid interaction. The document prepared with clicks must equal it.
    const PageDocument expected = generate(report);
    QVERIFY(expected.pageCount() >= 3);

    // The starting position that the run must restore. In the grid it shows as row 4, one below
    // recNo.
    qZest.setRecNo(5);
    ReportPrinter printer;
    bool posted = false;
    bool clicked = false;
    // std::exchange lets only the first pageAvailable post a click. Later pages change nothing.
    connect(&printer, &ReportPrinter::pageAvailable, &grid, [&] {
        if (std::exchange(posted, true))
            return;
        // The click is queued so that it runs from the event loop during prepare, not inside the
        // signal. clicked being true afterwards shows it ran before prepare returned.
        QMetaObject::invokeMethod(&grid, [&] {
            // A row other than the report's current one.
            const int top = grid.rowAt(2);
            // rowAt(2) is the row at the top of the viewport. If that is the current row, the row
            // below is clicked instead, so the click would move the row if it were let through.
            const int row = top == qZest.currentRow() ? top + 1 : top;
            QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.visualRect(grid.model()->index(row, 0)).center());
            clicked = true;
        }, Qt::QueuedConnection);
    });
    printer.prepare(report);

    QVERIFY(clicked);
    // An equal document shows the report read every row despite the click.
    QVERIFY(printer.document() == expected);
    QCOMPARE(qZest.recNo(), 5);
    QCOMPARE(grid.currentIndex().row(), 4);
    // Afterwards the grid takes clicks again.
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.visualRect(grid.model()->index(grid.rowAt(2), 0)).center());
    // After prepare returns, the same kind of click moves the data set to the clicked row.
    QCOMPARE(qZest.currentRow(), grid.rowAt(2));
}

QTEST_MAIN(TestDataSetRows)
#include "tst_dataset_rows.moc"
