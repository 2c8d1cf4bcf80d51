// The data module on the demo server: the employer data set of each unit and the
// texts that the choice of a database and a unit sends.
#include "core/ado_factory.h"
#include "core/f_dane.h"
#include "demo_server_fixture.h"
#include "workdb/schema.h"

#include <QtCore/QTemporaryDir>
#include <QtTest/QtTest>

// One TBazaDanych, connected to a freshly made demo server, serves every test slot. initTestCase
// must therefore succeed before any other slot can run.
class TestDataModuleOnDemo : public QObject {
    Q_OBJECT

    QTemporaryDir dir;
    std::unique_ptr<TBazaDanych> module;

    // Runs sql on the shared qPom and returns column, as text, from the row that qPom stands on
    // after opening. Closing first lets the command text change even if a previous query was left
    // open. Closing afterwards leaves qPom free for the next call.
    QString openText(const QString& sql, const QString& column)
    {
        module->qPom->close();
        module->qPom->setCommandText(sql);
        module->qPom->open();
        const QString value = module->qPom->field(column).asString();
        module->qPom->close();
        return value;
    }

private Q_SLOTS:
    void initTestCase()
    {
        // The temporary directory is new for each run, so the demo server must be created, not
        // found. A failing check in initTestCase makes Qt skip every test slot.
        QCOMPARE(MakeDemoServer(dir.path()), workdb::DemoServerOutcome::Created);
        module = std::make_unique<TBazaDanych>();
        // Connects to MASTER and then switches to KADRY_DEMO, where every later query runs.
        ConnectToDemoServer(*module->SERWER, dir.path(), QStringLiteral("MASTER"));
        module->SERWER->executeText(QStringLiteral("Use \"KADRY_DEMO\""));
    }

    void employerRowOfEachUnit_data()
    {
        QTest::addColumn<int>("unit");
        // Holds only digits. The row names say how the stored value is written, and the data set
        // must still give one digit per field.
        QTest::addColumn<QString>("nipDigits");
        QTest::addColumn<QString>("regon");
        QTest::addColumn<QString>("gmina");
        QTest::newRow("NIP with dashes, 9-digit REGON") << 1 << "6772149538" << "356941273" << "Kraków";
        QTest::newRow("NIP with blanks, 14-digit REGON") << 2 << "6831935216" << "12378456100024" << "Wieliczka";
    }
    void employerRowOfEachUnit()
    {
        QFETCH(int, unit);
        QFETCH(QString, nipDigits);
        QFETCH(QString, regon);
        QFETCH(QString, gmina);
        data::DataSet& qPar = *module->qPar;
        const QDateTime printDate(QDate(2025, 3, 5), QTime(14, 30));
        // Parameters are set while qPar is closed, so the next open runs with them.
        qPar.close();
        qPar.param(QStringLiteral("wWersja")).setValue(QStringLiteral("R27-Movitz v.1.0.0.1 / DB v.1.000.002"));
        qPar.param(QStringLiteral("wDataWydruku")).setValue(printDate);
        qPar.param(QStringLiteral("wJK")).setValue(unit);
        qPar.open();
        QCOMPARE(qPar.recordCount(), 1);
        QCOMPARE(qPar.field(QStringLiteral("JK")).asInteger(), unit);
        QCOMPARE(qPar.field(QStringLiteral("Gmina")).asString(), gmina);
        // NipP1 to NipP10 each hold one character. For unit 1, NipP1 must be "6" and NipP10 must
        // be "8".
        for (int i = 1; i <= 10; ++i)
            QCOMPARE(qPar.field(QStringLiteral("NipP%1").arg(i)).asString(), nipDigits.mid(i - 1, 1));
        // All fourteen fields are checked. For unit 1's nine-digit value, mid returns an empty
        // string from i = 10 on, so RegonP10 to RegonP14 must be empty.
        for (int i = 1; i <= 14; ++i)
            QCOMPARE(qPar.field(QStringLiteral("RegonP%1").arg(i)).asString(), regon.mid(i - 1, 1));
        // The version and print date passed as parameters come back unchanged as fields.
        QCOMPARE(qPar.field(QStringLiteral("Wersja")).asString(), QStringLiteral("R27-Movitz v.1.0.0.1 / DB v.1.000.002"));
        QCOMPARE(qPar.field(QStringLiteral("DataWydruku")).asDateTime(), printDate);
        QVERIFY(!qPar.field(QStringLiteral("NazwaFirmy")).asString().isEmpty());
        qPar.close();
    }

    void unitWithoutSettingsGivesNoRow()
    {
        data::DataSet& qPar = *module->qPar;
        qPar.close();
        // Only wJK changes here, and unit 3 must give an empty data set.
        qPar.param(QStringLiteral("wJK")).setValue(3);
        qPar.open();
        QVERIFY(qPar.isEmpty());
        qPar.close();
    }

    void databaseVersion()
    {
        std::unique_ptr<data::DataSet> version;
        QVERIFY(NewAdoDataSet(version));
        version->setCommandText(QStringLiteral("SELECT * FROM toolSysVersion WHERE Del = 0"));
        version->open();
        QVERIFY(!version->isEmpty());
        // %.3d pads each minor part to three digits, so the parts 1, 0 and 2 give "1.000.002". The
        // expected text fixes the major part at 1 and the first minor part at 0, and takes the
        // last part from the latest schema version.
        const QString text = QString::asprintf("%d.%.3d.%.3d", version->field(QStringLiteral("NrGlowny")).asInteger(),
                                               version->field(QStringLiteral("NrPodrzedny_1")).asInteger(),
                                               version->field(QStringLiteral("NrPodrzedny_2")).asInteger());
        QCOMPARE(text, QString::asprintf("1.000.%.3d", workdb::latestSchemaVersion()));
    }

    void restrictedAccessSettingOfEachUnit()
    {
        // OgrDostep is compared as text: "False" for unit 1 and "True" for unit 2.
        QCOMPARE(openText(QStringLiteral("SELECT * FROM kdsParametry WHERE JK=1"), QStringLiteral("OgrDostep")),
                 QStringLiteral("False"));
        QCOMPARE(openText(QStringLiteral("SELECT * FROM kdsParametry WHERE JK=2"), QStringLiteral("OgrDostep")),
                 QStringLiteral("True"));
    }

    void dueInsuranceChangesOfEachUnit_data()
    {
        QTest::addColumn<int>("unit");
        QTest::addColumn<QString>("count");
        QTest::newRow("joinery") << 1 << "3";
        QTest::newRow("bakery") << 2 << "0";
    }
    void dueInsuranceChangesOfEachUnit()
    {
        QFETCH(int, unit);
        QFETCH(QString, count);
        // Counts the unit's kdtUbezpieczenia rows whose DataA is today or earlier. An employee
        // with no DataZwolnienia still counts, because IsNull puts DataA in its place and the
        // comparison holds. Today is read from the clock as yyyyMMdd, so the result depends on the
        // run date relative to the demo data.
        const QString sql =
            QStringLiteral("SELECT Il=Count(*) FROM kdtUbezpieczenia s INNER JOIN tblPracownicy p ON "
                           "s.UID_tblPracownicy=p.UID WHERE (p.JK=%1) AND (s.DataA<='%2') AND "
                           "(IsNull(p.DataZwolnienia,s.DataA)>=s.dataA)")
                .arg(unit)
                .arg(QDate::currentDate().toString(QStringLiteral("yyyyMMdd")));
        QCOMPARE(openText(sql, QStringLiteral("Il")), count);
    }
};

// Starts only a core application, as these tests show no widgets.
QTEST_GUILESS_MAIN(TestDataModuleOnDemo)
#include "tst_dane_demo.moc"
