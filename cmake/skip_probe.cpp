// Skips one of its test functions on purpose, outside initTestCase: CTest must
// show this suite as Skipped, not Passed (the test skip_probe_shows_skipped
// checks that), which shows that a skip anywhere in a suite cannot pass
// unnoticed.
#include <QtTest/QtTest>

class SkipProbe : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void passes() { QVERIFY(true); }
    void skips() { QSKIP("skipped on purpose"); }
};

QTEST_GUILESS_MAIN(SkipProbe)
#include "skip_probe.moc"
