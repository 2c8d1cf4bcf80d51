// The printed reports read a few controls of the summaries window by name
// (SummariesControl): a control renamed, retyped or dropped there would leave a
// report without its parameter and nobody told. The real summaries window is
// opened for each number and every control the report forms and the
// dispatcher read must be found there with the type they read it as.
#include "core/tests/demo_window_fixture.h"
#include "summaries/summaries_hooks.h"
#include "summaries/tests/zestawienia_driver.h"

using namespace zestawienia_test;

class TestSummariesControls : public QObject {
    Q_OBJECT

    DemoWindowFixture demo;

private Q_SLOTS:
    void initTestCase()
    {
        RegisterSummariesWindowOfSubsystem();
        demo.start();
        CurrentJK = 1;
    }
    void cleanupTestCase() { demo.stop(); }
    void cleanup() { closeWindow(); }

    void everyControlReadByTheReportsIsThere_data()
    {
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("type");
        const auto row = [](int number, const char* name, const char* type) {
            QTest::addRow("%d %s", number, name) << number << QString::fromLatin1(name) << QString::fromLatin1(type);
        };
        row(1, "kZamknij", "QAbstractButton");        // the dispatcher: close after printing
        row(4, "xJak1", "widgets::RadioGroup");       // the catalogue: page layout of report 4
        row(10, "xUwagi", "QLineEdit");
        for (const char* dates : {"xDaty1Od", "xDaty1Do", "xDaty2Od", "xDaty2Do", "xDaty3Od", "xDaty3Do"})
            row(20, dates, "TR27_DateTime");
        for (const char* kind : {"xW", "xS", "xN"})
            row(29, kind, "QCheckBox");
        row(38, "xDaty1Od", "TR27_DateTime");
        row(38, "xDaty1Do", "TR27_DateTime");
        row(44, "xZatw", "QAbstractButton");
        row(44, "xTak", "QAbstractButton");
        row(44, "xTypU", "widgets::LookupCombo");
        row(44, "xTypZ", "widgets::LookupCombo");
        row(46, "xWersjaKal", "widgets::LookupCombo");
        row(56, "xDataOd", "TR27_DateTime");
        row(58, "xMM", "QLineEdit");
        row(58, "xRR", "QLineEdit");
    }
    void everyControlReadByTheReportsIsThere()
    {
        QFETCH(int, number);
        QFETCH(QString, name);
        QFETCH(QString, type);
        QVERIFY(open(number));
        const QByteArray latin = name.toLatin1();
        const QWidget* found = SummariesControl<QWidget>(latin.constData());
        QVERIFY2(found, qPrintable(QStringLiteral("%1 is not in the summaries window").arg(name)));
        QVERIFY2(found->inherits(type.toLatin1().constData()),
                 qPrintable(QStringLiteral("%1 is a %2").arg(name, QLatin1String(found->metaObject()->className()))));
    }
};

QTEST_MAIN(TestSummariesControls)
#include "tst_summaries_controls.moc"
