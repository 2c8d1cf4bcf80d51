// A report over a forward read prints what it prints over a data set of the
// same command: groups, sums, running numbers, the rows' count once all are
// read, pages; it has no step back, and a count printed before the end fails the run.

#include "platform/data/dataset.h"
#include "platform/data/forward_reader.h"
#include "platform/embedded/tests/server_fixture.h"
#include "platform/report/dataset_rows.h"
#include "platform/report/forward_rows.h"
#include "platform/report/report_generator.h"

#include <QtTest/QtTest>
#include <stdexcept>
#include <type_traits>

using namespace report;

namespace {

// Child has 3 rows; the cross joins make a few pages of them.
const char* const Everything = "SELECT ParentID, Opis, Kwota FROM Child ORDER BY ParentID, Opis";
const char* const ManyPages =
    "SELECT a.Opis AS A, b.Opis AS B, c.Opis AS C, d.Opis AS D, e.Kwota AS Kwota "
    "FROM Child a, Child b, Child c, Child d, Child e ORDER BY 1, 2, 3, 4, 5";

// Groups on the first two fields with their sums, the running number, the
// values of the row and of the next one, and the rows' count in the summary.
void layOut(Report& report, RowSource& rows, const QStringList& groupFields, const QStringList& fields) {
    report.printTime = QDateTime(QDate(2024, 5, 6), QTime(7, 8, 9));
    report.setData(&rows);
    for (const QString& field : groupFields) {
        Group& group = report.addGroup(QStringLiteral("g") + field, {field}, 18);
        group.header().addField(QStringLiteral("h") + field, {0, 0, 100, 16}, field);
        Band& footer = group.addFooter(QStringLiteral("f") + field, 18);
        footer.addSum(QStringLiteral("s") + field, {300, 0, 100, 16}, QStringLiteral("Kwota"), QStringLiteral("0.0000"));
    }
    Band& detail = report.detail();
    detail.height = 17;
    detail.addSystemData(QStringLiteral("lLp"), {0, 0, 40, 16}, SystemValue::DetailNumber);
    qreal left = 50;
    for (const QString& field : fields) {
        detail.addField(QStringLiteral("f") + field, {left, 0, 70, 16}, field);
        left += 75;
    }
    Item& next = detail.addLabel(QStringLiteral("lNext"), {left, 0, 70, 16}, {});
    detail.beforePrint = [&rows, &next, field = fields.first()](Band&, bool&) {
        next.caption = rows.peek(field).toString();
    };
    report.summary().addSum(QStringLiteral("sKwota"), {300, 0, 100, 16}, QStringLiteral("Kwota"), QStringLiteral("0.0000"));
    report.summary().addSystemData(QStringLiteral("lCount"), {420, 0, 60, 16}, SystemValue::DetailCount);
}

// A forward read cannot go back, and says so in its type: it is no
// TwoWayRowSource, so a caller that steps back cannot be given one.
static_assert(!std::is_convertible_v<ForwardRows*, TwoWayRowSource*>);
template <typename Rows>
concept StepsBack = requires(Rows& rows) { rows.prior(); };
static_assert(!StepsBack<ForwardRows>);
static_assert(StepsBack<MemoryRowSource>);
static_assert(std::is_convertible_v<DataSetRows*, TwoWayRowSource*>);

}  // namespace

class TestForwardRows : public QObject {
    Q_OBJECT

    fixture::Server m_server;
    data::Connection m_connection;

    std::unique_ptr<data::DataSet> command(const QString& text) {
        auto dataSet = std::make_unique<data::DataSet>(&m_connection);
        dataSet->setCommandText(text);
        return dataSet;
    }

    PageDocument overDataSet(const QString& text, const QStringList& groups, const QStringList& fields,
                             bool printIfEmpty = true) {
        const auto dataSet = command(text);
        dataSet->open();
        DataSetRows stored(*dataSet);
        Report report;
        report.printIfEmpty = printIfEmpty;
        layOut(report, stored, groups, fields);
        return generate(report);
    }

private Q_SLOTS:
    void initTestCase() { m_server.open(m_connection); }

    void printsAsADataSet_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("groups");
        QTest::addColumn<QStringList>("fields");
        QTest::addColumn<bool>("printIfEmpty");
        const QStringList childFields{QStringLiteral("Opis"), QStringLiteral("Kwota")};
        QTest::newRow("a group with sums") << Everything << QStringList{QStringLiteral("ParentID")} << childFields << false;
        QTest::newRow("pages of nested groups")
            << ManyPages << QStringList{QStringLiteral("A"), QStringLiteral("B")}
            << QStringList{QStringLiteral("C"), QStringLiteral("D"), QStringLiteral("Kwota")} << false;
        QTest::newRow("one row") << "SELECT ParentID, Opis, Kwota FROM Child WHERE Opis = 'beta'"
                                 << QStringList{QStringLiteral("ParentID")} << childFields << false;
        QTest::newRow("no rows") << "SELECT ParentID, Opis, Kwota FROM Child WHERE Opis = 'omega'"
                                 << QStringList{QStringLiteral("ParentID")} << childFields << false;
        QTest::newRow("no rows, printed") << "SELECT ParentID, Opis, Kwota FROM Child WHERE Opis = 'omega'"
                                          << QStringList{QStringLiteral("ParentID")} << childFields << true;
    }
    void printsAsADataSet() {
        QFETCH(QString, text);
        QFETCH(QStringList, groups);
        QFETCH(QStringList, fields);
        QFETCH(bool, printIfEmpty);
        const PageDocument expected = overDataSet(text, groups, fields, printIfEmpty);
        QVERIFY(expected.pageCount() > 0 || !printIfEmpty);

        const auto dataSet = command(text);
        data::ForwardReader reader(*dataSet);
        ForwardRows forward(reader);
        Report overForward;
        overForward.printIfEmpty = printIfEmpty;
        layOut(overForward, forward, groups, fields);
        ReportGenerator generator(overForward);
        QList<int> progress;
        generator.onProgress = [&](int percent) { progress << percent; };
        const PageDocument read = generator.run();

        QCOMPARE(read.pageCount(), expected.pageCount());
        for (int page = 0; page < expected.pageCount(); ++page)
            QCOMPARE(read.texts(page), expected.texts(page));
        QVERIFY(read == expected);
        QVERIFY(!reader.isOpen()); // the run ended the read
        if (!progress.isEmpty())
            QCOMPARE(progress, (QList<int>{0, 100}));
    }

    // The read may be opened for a look at the first row before the run: the run
    // starts on it rather than running the command again.
    void runStartsOnTheRowOpenedBefore() {
        const auto dataSet = command(QString::fromLatin1(Everything));
        data::ForwardReader reader(*dataSet);
        ForwardRows forward(reader);
        forward.first();
        QCOMPARE(forward.asString(QStringLiteral("Opis")), QStringLiteral("alfa"));
        QCOMPARE(forward.peek(QStringLiteral("Opis")).toString(), QStringLiteral("beta"));
        QVERIFY(!forward.recordCountKnown());
        // the read holds the connection: nothing runs beside it, and it goes on
        QVERIFY_THROWS_EXCEPTION(data::DatabaseError, m_connection.executeText(QStringLiteral("UPDATE Child SET Opis = Opis")));
        Report report;
        layOut(report, forward, {}, {QStringLiteral("Opis")});
        const PageDocument read = generate(report);
        QVERIFY(read == overDataSet(QString::fromLatin1(Everything), {}, {QStringLiteral("Opis")}));
        QVERIFY(read.texts(0).contains(QStringLiteral("gamma")));
        QVERIFY(forward.recordCountKnown());
        QCOMPARE(forward.recordCount(), 3);
    }

    // The rows' count in a page header would be printed before the rows are read.
    void countBeforeTheEndFailsTheRun() {
        const auto dataSet = command(QString::fromLatin1(Everything));
        data::ForwardReader reader(*dataSet);
        ForwardRows forward(reader);
        Report report;
        layOut(report, forward, {}, {QStringLiteral("Opis")});
        report.pageHeader().height = 20;
        report.pageHeader().addSystemData(QStringLiteral("lAll"), {0, 0, 60, 16}, SystemValue::DetailCount);
        QVERIFY_THROWS_EXCEPTION(std::logic_error, generate(report));
        QVERIFY(!reader.isOpen());
        m_connection.executeText(QStringLiteral("UPDATE Child SET Opis = Opis")); // no lock left behind
    }
};

QTEST_MAIN(TestForwardRows)
#include "tst_forward_rows.moc"
