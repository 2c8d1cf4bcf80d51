// The main-window actions that open a report: chosen from the menu as a user
// does, each opens the summaries window on its report; every report number from
// 1 to 60 is reached by an action or listed in the README with the reason.
#include "core/tests/demo_window_fixture.h"
#include "core/report_params.h"
#include "platform/widgets/tests/user_actions.h"
#include "summaries/f_Zestawienia.h"
#include "summaries/report_actions.h"
#include "summaries/report_catalogue.h"
#include "summaries/summaries_hooks.h"
#include "summaries/tests/zestawienia_driver.h"

#include <QtCore/QFile>
#include <QtCore/QRegularExpression>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMenuBar>
#include <QtWidgets/QPushButton>
#include <set>

using zestawienia_test::menuItemOf;

namespace {

// The report numbers that the README names as reached by no action: the lines
// "- n, m: reason" under its heading "Reports no menu action opens".
std::map<int, QString> unreachableInReadme()
{
    // The README is read from the directory named by the R27_TEST_SOURCE_DIR environment variable.
    // If that variable is unset or the file cannot be opened, the result is an empty map, and
    // everyNumberIsReachedOrExplained then fails on its non-empty check rather than passing with
    // nothing to compare.
    QFile readme(qEnvironmentVariable("R27_TEST_SOURCE_DIR") + QStringLiteral("/README.md"));
    if (!readme.open(QIODevice::ReadOnly))
        return {};
    std::map<int, QString> numbers;
    // inSection changes only on lines that start with '#'. A heading that contains the section
    // title turns it on, and any other heading turns it off, so entries under a later heading are
    // not taken.
    bool inSection = false;
    // Group 1 is the run of digits, commas and spaces before the colon, and group 2 is the reason.
    // For example, "- 14, 21: printed elsewhere" yields 14 and 21, both mapped to "printed
    // elsewhere".
    static const QRegularExpression entry(QStringLiteral("^- ([0-9, ]+): (.+)$"));
    for (const QString& line : QString::fromUtf8(readme.readAll()).split(u'\n')) {
        // A heading line is matched against the entry pattern as well, but it cannot match,
        // because entries must begin with "- ".
        if (line.startsWith(u'#'))
            inSection = line.contains(QStringLiteral("Reports no menu action opens"));
        const QRegularExpressionMatch match = entry.match(line);
        // A number named in two entries keeps the reason of the later one, since the map is
        // assigned rather than inserted into. SkipEmptyParts drops the empty piece after a
        // trailing comma, and trimmed() lets "14, 21" give 21 and not " 21".
        if (inSection && match.hasMatch())
            for (const QString& number : match.captured(1).split(u',', Qt::SkipEmptyParts))
                numbers[number.trimmed().toInt()] = match.captured(2);
    }
    return numbers;
}

// Searches the action table by name, comparing Latin-1 texts, and returns the number of the first
// entry with that name. It returns 0 when no entry has the name, which differs from every number
// the captions table expects.
int numberOf(const char* action)
{
    for (const ReportAction& entry : ReportActions())
        if (QLatin1String(entry.action) == QLatin1String(action))
            return entry.number;
    return 0;
}

} // namespace

// Works the main window of the demo fixture as a user does. Each row chooses a menu action and
// looks at the summaries window it opens; cleanup closes that window so the next row starts with
// none open.
class TestReportActions : public QObject {
    Q_OBJECT

    DemoWindowFixture demo;

    void chooseFromMenu(const QString& action)
    {
        // menuItemOf finds the action by its name. A null result fails the check, and the action's
        // name appears in the message.
        QAction* item = menuItemOf(action);
        QVERIFY2(item, qPrintable(action));
        // An item that is disabled or hidden could not be chosen by a user, so it fails here
        // instead of being triggered behind the menu's back.
        QVERIFY2(item->isEnabled() && item->isVisible(), qPrintable(action));
        item->trigger();
        // Runs the pending events so that work queued by trigger() finishes before the caller
        // looks for the summaries form.
        QCoreApplication::processEvents();
    }
    void closeSummaries()
    {
        // A window is closed only when one is open, so a row that opened nothing passes through
        // cleanup without harm.
        if (auto* summaries = FindForm<TfZestawienia>())
            CloseChildWindow(summaries);
        // The close has to take effect before the check below; without this step a closing window
        // could still be found.
        QCoreApplication::processEvents();
        QVERIFY(!FindForm<TfZestawienia>());
    }

private Q_SLOTS:
    void initTestCase()
    {
        // Both registrations come before demo.start(). The today function is pinned to 15 April
        // 2025, so anything the summaries compute from the current date is the same on every run.
        RegisterSummariesWindowOfSubsystem();
        RegisterReportActions();
        SetSummariesToday([] { return QDate(2025, 4, 15); });
        demo.start();
        // The database and unit number are set before the actions are enabled. chooseFromMenu
        // rejects any item that is still disabled.
        CurrentDatabase = QStringLiteral("KADRY_DEMO");
        CurrentJK = 1;
        CheckedForm<TfGlowny>()->EnableActions(true);
    }
    void cleanupTestCase() { demo.stop(); }
    // Runs after every row, including failing ones, so a summaries window left open by one row is
    // not the window FindForm finds in the next.
    void cleanup() { closeSummaries(); }

    // One row per ReportActions() entry, named after the action, so a newly registered action is
    // tested without editing this table.
    void everyActionOpensItsReport_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<int>("number");
        for (const ReportAction& entry : ReportActions())
            QTest::newRow(entry.action) << QString::fromLatin1(entry.action) << entry.number;
    }
    void everyActionOpensItsReport()
    {
        QFETCH(QString, action);
        QFETCH(int, number);
        // The catalogue row supplies the title the window must show. A number with no catalogue
        // row fails before the menu is touched.
        const ReportCatalogueRow* row = FindCatalogueRow(number);
        QVERIFY2(row, "the action opens a report of the catalogue");
        chooseFromMenu(action);
        TfZestawienia* summaries = FindForm<TfZestawienia>();
        QVERIFY(summaries);
        QVERIFY(summaries->isVisible());
        // The report number in the global ReportParams must be the one the action is registered
        // with.
        QCOMPARE(ReportParams.ReportNo, number);
        // Both sides are trimmed, so padding in the catalogue title or the window title does not
        // fail the row.
        QCOMPARE(summaries->windowTitle().trimmed(), QString::fromUtf8(row->title).trimmed());
        // Any error the fixture collected while the report opened fails the row, even when the
        // window looks right.
        QCOMPARE(demo.errors, QStringList());
    }

    // The actions whose captions name the report, checked against the titles
    // of the reports as a clerk reads them in the menu.
    void captionsMatchTheirReport_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<int>("number");
        QTest::newRow("Lista płac szczegółowa") << QStringLiteral("ListaS") << 7;
        QTest::newRow("Specyfikacja gotówkowa") << QStringLiteral("SpecGot") << 28;
        QTest::newRow("Zestawienie podatków") << QStringLiteral("ZestPod") << 5;
        QTest::newRow("Karta czasu pracy - miesięczna") << QStringLiteral("CzasMies") << 12;
        QTest::newRow("Karta czasu pracy - roczna") << QStringLiteral("CzasRok") << 13;
        QTest::newRow("Rezerwy urlopowe") << QStringLiteral("RezerwyU") << 44;
        QTest::newRow("GUS Z-03") << QStringLiteral("Z03") << 58;
        QTest::newRow("GUS Z-05") << QStringLiteral("Z05") << 56;
        QTest::newRow("GUS Z-10") << QStringLiteral("Z10") << 57;
        QTest::newRow("Wersja 2 (Dane pracownika)") << QStringLiteral("zInfPrac") << 55;
        QTest::newRow("Wersja 1 (Dane pracownika)") << QStringLiteral("Osoba") << 510;
    }
    void captionsMatchTheirReport()
    {
        QFETCH(QString, action);
        QFETCH(int, number);
        // numberOf compares Latin-1 bytes, so the action names in this table must be plain ASCII.
        // "Osoba" expects 510, a number outside the 1 to 60 range that the next test covers.
        QCOMPARE(numberOf(action.toLatin1().constData()), number);
    }

    void everyNumberIsReachedOrExplained()
    {
        // An empty map means the README is missing or has no such section, and the first check
        // reports that.
        const std::map<int, QString> unreachable = unreachableInReadme();
        QVERIFY2(!unreachable.empty(), "the README lists the reports no action opens");
        std::set<int> reached;
        for (const ReportAction& entry : ReportActions())
            reached.insert(entry.number);
        for (int number = 1; number <= 60; ++number) {
            const bool listed = unreachable.count(number) > 0;
            // The set count is 0 or 1, so the inequality requires exactly one of reached or
            // listed. Number 7 (ListaS) passes only if the README leaves it out. A number in both
            // gives 1 != true and fails; a number in neither gives 0 != false and fails.
            QVERIFY2(reached.count(number) != listed,
                     qPrintable(QStringLiteral("report %1: %2").arg(number).arg(
                         listed ? QStringLiteral("reached and listed as unreachable") : QStringLiteral("neither reached nor listed"))));
        }
    }

    // Reports whose summaries offer a CSV file show the button when opened from the menu.
    void csvButtonShowsForItsReports_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<bool>("csv");
        QTest::newRow("Zestawienie absencji") << QStringLiteral("ZestAbs") << true;
        QTest::newRow("Absencje w dniu") << QStringLiteral("anAbsD") << true;
        QTest::newRow("Wybrane składniki") << QStringLiteral("WybrSkl") << true;
        QTest::newRow("Badania okresowe") << QStringLiteral("BadaniaOkr") << true;
        QTest::newRow("Uprawnienia") << QStringLiteral("Uprawnienia") << true;
        QTest::newRow("Zestawienie podatków") << QStringLiteral("ZestPod") << false;
        QTest::newRow("Karta zasiłkowa") << QStringLiteral("KartaZas") << false;
    }
    void csvButtonShowsForItsReports()
    {
        QFETCH(QString, action);
        QFETCH(bool, csv);
        chooseFromMenu(action);
        TfZestawienia* summaries = FindForm<TfZestawienia>();
        QVERIFY(summaries);
        // The rows with csv false check that the "Plik CSV" button is absent, so a button shown
        // for every report fails too.
        QCOMPARE(user::buttonCaptions(summaries).contains(QStringLiteral("Plik CSV")), csv);
    }
};

QTEST_MAIN(TestReportActions)
#include "tst_report_actions.moc"
