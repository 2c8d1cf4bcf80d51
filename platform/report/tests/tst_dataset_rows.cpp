#include "platform/data/dataset.h"
#include "platform/data/sqlite/tests/server_fixture.h"
#include "platform/report/dataset_rows.h"
#include "platform/report/report_generator.h"

#include <QtTest/QtTest>

using namespace report;

class TestDataSetRows : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void reportRunsOverADataSet();
};

void TestDataSetRows::reportRunsOverADataSet() {
    fixture::Server server;
    data::Connection connection;
    server.open(connection);
    data::DataSet qZest(&connection);
    qZest.setCommandText(QStringLiteral("SELECT ParentID, Opis, Kwota FROM Child ORDER BY ParentID, Opis"));
    qZest.open();
    DataSetRows rows(qZest);

    Report report;
    report.setData(&rows);
    Group& group = report.addGroup(QStringLiteral("QRGroup1"), {QStringLiteral("parentid")}, 18);
    group.header().addField(QStringLiteral("fParent"), {0, 0, 100, 16}, QStringLiteral("ParentID"));
    report.detail().addField(QStringLiteral("fOpis"), {20, 0, 100, 16}, QStringLiteral("Opis"));
    QStringList peeked;
    report.detail().beforePrint = [&](Band&, bool&) { peeked << rows.peek(QStringLiteral("Opis")).toString(); };
    Item& sum = report.summary().addSum(QStringLiteral("sKwota"), {200, 0, 100, 16}, QStringLiteral("Kwota"), QStringLiteral("0.0000"));
    Q_UNUSED(sum);
    const PageDocument doc = generate(report);

    QCOMPARE(doc.texts(0), (QStringList{QStringLiteral("1"), QStringLiteral("alfa"), QStringLiteral("beta"), QStringLiteral("2"),
                                        QStringLiteral("gamma"), QStringLiteral("1234,5778")}));
    QCOMPARE(peeked, (QStringList{QStringLiteral("beta"), QStringLiteral("gamma"), QString()}));
    QVERIFY(qZest.eof());
    QCOMPARE(rows.value(QStringLiteral("opis")).toString(), QStringLiteral("gamma"));
}

QTEST_MAIN(TestDataSetRows)
#include "tst_dataset_rows.moc"
