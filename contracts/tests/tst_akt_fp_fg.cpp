// The due FP/FGŚP changes on the demo database with five records of the test's
// own: two due in unit 1, one due tomorrow, one of a person dismissed before its
// date, and one due in unit 2.
#include "contracts/f_AktFP_FG.h"
#include "core/f_dialog.h"
#include "platform/widgets/data_grid.h"
#include "contracts/tests/contracts_demo_fixture.h"
#include "platform/widgets/tests/user_actions.h"

#include <QtWidgets/QMdiSubWindow>
#include <QtWidgets/QPushButton>
#include <sqlite3.h>

namespace {

// One insurance row set up by the test: the person's UID, FP and FG as SQL literals ("NULL", "0"
// or "1"), and the change date as days from today.
struct Record {
    const char* person;
    const char* fp;
    const char* fg;
    int daysFromToday;
};

// Persons of the demo: Jarosław Wójcik and Agnieszka Kowalczyk (unit 1, employed),
// Marek Zieliński (unit 1), Łukasz Górski (unit 1, dismissed 2024-05-01, date
// 2024-05-31 kept) and Bartłomiej Rogalski (unit 2).
const Record Records[] = {
    {"{A938B7BF-4350-5635-905D-FAAFCE885AC8}", "NULL", "1", -10},
    {"{029ADAB5-F0E6-52F8-B959-8D4B5D587E76}", "1", "1", 0},
    {"{B566DDFB-DE46-58A9-BAF9-A8273BA8B72D}", "1", "1", 1},
    {"{AD55303A-593A-514D-9110-2DED9ACB8BAD}", "1", "1", 0},
    {"{6DDA6B63-CC79-5255-B0B8-3412908FA77B}", "0", "0", -10},
};

} // namespace

class TestAktFP_FG : public QObject {
    Q_OBJECT

    ContractsDemoFixture demo;

    // The window's data grid, as user::find locates it.
    static widgets::DataGrid* grid(TfAktFP_FG* w) { return user::find<widgets::DataGrid>(w); }

    // FP, FG and whether the change date is still there, per record.
    QString states() const
    {
        // Builds one token per record, in Records order, joined by spaces. Example: FP null, FG
        // true and a date kept give "-1A".
        QStringList list;
        for (const Record& record : Records) {
            // A fresh data set per record, with the person bound as a parameter.
            data::DataSet row(demo.module->SERWER);
            row.setCommandText(QStringLiteral("SELECT FP, FG, DataA FROM kdtUbezpieczenia WHERE NrKolejny = 1 AND "
                                              "UID_tblPracownicy = :wUID"));
            row.param(QStringLiteral("wUID")).setValue(QLatin1String(record.person));
            row.open();
            auto flag = [&](const char* name) {
                const data::Field field = row.field(QString::fromLatin1(name));
                // Null shows as "-", otherwise as "1" or "0".
                return field.isNull() ? QStringLiteral("-") : field.asBoolean() ? QStringLiteral("1") : QStringLiteral("0");
            };
            list << flag("FP") + flag("FG") + (row.field(QStringLiteral("DataA")).isNull() ? QString() : QStringLiteral("A"));
        }
        return list.join(u' ');
    }

private Q_SLOTS:
    void init()
    {
        demo.start();
        // Clears every change date first, so only the five records below can be due.
        demo.run("UPDATE kdtUbezpieczenia SET DataA = NULL");
        for (const Record& record : Records) {
            const QDate due = QDate::currentDate().addDays(record.daysFromToday);
            // The dismissed person's record keeps a fixed past date instead of one relative to
            // today.
            const bool dismissed = QLatin1String(record.person) == QLatin1String(Records[3].person);
            demo.run(QStringLiteral("UPDATE kdtUbezpieczenia SET FP = %1, FG = %2, DataA = '%3' "
                                    "WHERE NrKolejny = 1 AND UID_tblPracownicy = '%4'")
                         .arg(QLatin1String(record.fp), QLatin1String(record.fg),
                              dismissed ? QStringLiteral("2024-05-31 00:00:00.000")
                                        : due.toString(QStringLiteral("yyyy-MM-dd 00:00:00.000")),
                              QLatin1String(record.person)));
        }
        CurrentJK = 1;
    }
    void cleanup()
    {
        // Stopping the demo must also close the window, or the next case would find it still open.
        demo.stop();
        QVERIFY(!FindForm<TfAktFP_FG>());
    }

    void listsTheDueRecordsOfTheUnit()
    {
        TfAktFP_FG* w = OpenChildWindow<TfAktFP_FG>();
        QCOMPARE(w->windowTitle(), QStringLiteral("Zmiana FP i FGŚP"));
        // Only the two due unit-1 records are listed: the record due tomorrow, the dismissed
        // person's record and the unit-2 record are left out.
        QCOMPARE(grid(w)->model()->rowCount(), 2);
        QCOMPARE(user::cell(grid(w), 0, 0), QStringLiteral("Wójcik Jarosław Rafał (1)"));
        QCOMPARE(user::cell(grid(w), 0, 4), QString());
        QCOMPARE(user::cell(grid(w), 0, 5), QStringLiteral("V"));
    }

    void switchesOnRequest_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("question");
        QTest::addColumn<QString>("after");
        // Answer 6 is the "yes" reply and 7 the "no" reply, as the row names show. After "yes"
        // with both, the first two records have FP and FG inverted (a null FP ends as 1) and their
        // dates cleared.
        QTest::newRow("FP and FGŚP, yes") << "Zmień automatycznie FP i FGŚP" << 6 << "\r\nCzy napewno zmienić FP i FGŚP ?"
                                          << "10 00 11A 11A 00A";
        // FP alone inverts only FP of the two due records and still clears their dates.
        QTest::newRow("FP alone, yes") << "Zmień automatycznie FP" << 6 << "\r\nCzy napewno zmienić FP ?" << "11 01 11A 11A 00A";
        QTest::newRow("FP and FGŚP, no") << "Zmień automatycznie FP i FGŚP" << 7 << "\r\nCzy napewno zmienić FP i FGŚP ?"
                                         << "-1A 11A 11A 11A 00A";
        QTest::newRow("FP alone, no") << "Zmień automatycznie FP" << 7 << "\r\nCzy napewno zmienić FP ?" << "-1A 11A 11A 11A 00A";
        // Giving up asks nothing, so no reply is scripted and every state stays as set up.
        QTest::newRow("give up") << "Rezygnuje" << 0 << "" << "-1A 11A 11A 11A 00A";
    }
    void switchesOnRequest()
    {
        QFETCH(QString, button);
        QFETCH(int, answer);
        QFETCH(QString, question);
        QFETCH(QString, after);
        // Confirms the starting states that init wrote before acting.
        QCOMPARE(states(), QStringLiteral("-1A 11A 11A 11A 00A"));
        TfAktFP_FG* w = OpenChildWindow<TfAktFP_FG>();
        // Answer 0 scripts no reply, because no question is expected for that button.
        DialogScript script(answer ? QList<int>{answer} : QList<int>{});
        QVERIFY(user::click(w, button));
        // The window closes in every row, including after a "no" answer.
        QTRY_VERIFY(!FindForm<TfAktFP_FG>());
        QVERIFY2(demo.errors.isEmpty(), qPrintable(demo.errors.join("; ")));
        QCOMPARE(script.requests().size(), answer ? 1 : 0);
        if (answer) {
            QCOMPARE(script.requests()[0].caption, QStringLiteral("U W A G A !!!"));
            QCOMPARE(script.requests()[0].text, question);
            QCOMPARE(script.requests()[0].buttons, quint8(12));
        }
        // The records the window does not list keep their flags and dates in every row.
        QCOMPARE(states(), after);
        QCOMPARE(StatusText(), QStringLiteral("Okno 'Zmiana FP i FGŚP' zostało zamknięte"));
    }

    // The server refuses the update: the error is reported and the window stays.
    void failedUpdateKeepsTheWindowOpen()
    {
        TfAktFP_FG* w = OpenChildWindow<TfAktFP_FG>();
        // A temporary trigger aborts any update of the insurance rows, so the change fails on the
        // server.
        sqlite3_exec(data::sqlite::nativeHandle(demo.module->SERWER->backend()),
                     "CREATE TEMP TRIGGER refuse BEFORE UPDATE ON kdtUbezpieczenia "
                     "BEGIN SELECT RAISE(ABORT, 'zablokowane'); END",
                     nullptr, nullptr, nullptr);
        DialogScript script({6});
        QVERIFY(user::click(w, QStringLiteral("Zmień automatycznie FP i FGŚP")));
        QCOMPARE(demo.errors.size(), 1);
        QCOMPARE(FindForm<TfAktFP_FG>(), w);
        QVERIFY(ChildFrame(w)->isVisible());
        sqlite3_exec(data::sqlite::nativeHandle(demo.module->SERWER->backend()), "DROP TRIGGER refuse", nullptr,
                     nullptr, nullptr);
        // Nothing is written: all five records keep their flags and dates.
        QCOMPARE(states(), QStringLiteral("-1A 11A 11A 11A 00A"));
    }

    void snapshotWithDemoRows()
    {
        // Restarting drops the records written by init, so the grid shows the demo database's own
        // due rows, expected to be three.
        demo.stop();
        demo.start();
        CurrentJK = 1;
        QCOMPARE(grid(OpenChildWindow<TfAktFP_FG>())->model()->rowCount(), 3);
        SaveSnapshot(demo.mainWindow.get(), QStringLiteral("akt_fp_fg"));
    }
};

// Runs every private slot of the class, with init before and cleanup after each case.
QTEST_MAIN(TestAktFP_FG)
#include "tst_akt_fp_fg.moc"
