// Every report of the summaries window on a demo database built for a fixed day,
// run with the window's untouched defaults of that day: a report form prints rows
// and a template report's main data set holds rows, without an error, whatever
// day the tests run on.
#include "core/f_dialog.h"
#include "core/tests/demo_window_fixture.h"
#include "platform/report/report_generator.h"
#include "platform/template/template_report.h"
#include "reportkit/report_dispatcher.h"
#include "reportkit/report_form.h"
#include "reports/reports_registry.h"
#include "summaries/report_catalogue.h"
#include "summaries/report_datasets.h"
#include "summaries/report_panels.h"
#include "summaries/summaries_hooks.h"
#include "summaries/template_bindings.h"
#include "summaries/tests/zestawienia_driver.h"

#include <QtCore/QSettings>
#include <optional>
#include <QtWidgets/QPushButton>

using namespace zestawienia_test;

namespace {

const QDate Today(2027, 5, 19);

// The reports that show no rows on the demo database at their defaults for a
// reason other than its dates; each fails as expected until its reason is gone.
const QHash<int, const char*> WithoutRows = {
    {22, "nobody in the demo passes the first tax threshold by the pinned day"},
    {23, "no demo pay above the yearly limit of the contribution base"},
    {27, "no demo pay with a reduced health contribution"},
    {29, "no demo pay below the rate"},
    {424, "no amount is typed by default: nobody is paid below nothing"},
    {531, "nobody in the demo works beyond the overtime limits"},
    {539, "nobody in the demo turns 50 between the pinned day and the end of its month"},
};

// The reports whose window runs nothing until a choice without a default is made.
const QHash<int, const char*> NeedChoice = {
    {10, "a person"},
    {44, "a leave type"},
    {45, "a leave type"},
    {500, "a template"},
    {503, "a person and a position"},
    {504, "a person and a position"},
    {505, "a person"},
    {506, "a person"},
    {507, "a person"},
    {508, "a person"},
    {509, "a person"},
    {510, "a person"},
    {516, "the pay components"},
    {522, "a payroll list number"},
    {524, "a payroll list number"},
    {525, "a person"},
    {529, "a person"},
    {532, "a pay component"},
    {553, "a person and a position"},
};

} // namespace

class TestDemoDefaults : public QObject {
    Q_OBJECT

    DemoWindowFixture demo;
    std::optional<DialogScript> dialogs; // a message would otherwise wait for a click
    int shownRows = -1;       // rows printed by the form, or of the template's main data set
    QString mainDataSet;      // the first data set a template report opened
    QString runError;

    // Runs the number's form as the report dispatcher does, counting its rows.
    void print(int number)
    {
        const ReportFormFactory* factory = FindReportForm(number);
        try {
            std::unique_ptr<TReportForm> form = (*factory)();
            if (!form) {
                runError = QStringLiteral("the form refused its parameters");
                return;
            }
            form->Create();
            report::generate(form->qRep);
            shownRows = form->qRep.detailNumber();
        } catch (const std::exception& error) {
            runError = QString::fromUtf8(error.what());
        }
    }

    // Binds the number's data sets as the template runner does, without a template.
    bool bindTemplate(int number)
    {
        try {
            templates::TemplateReport report;
            TemplateBinding run(report);
            BindTemplateReport(number, run);
        } catch (const std::exception& error) {
            runError = QString::fromUtf8(error.what());
        }
        return true;
    }

    // The first data set a template report opens is the one its rows come from.
    void recordOpening(data::DataSet& dataSet)
    {
        dataSet.open();
        if (!mainDataSet.isEmpty())
            return;
        mainDataSet = dataSet.objectName();
        shownRows = dataSet.recordCount();
    }

private Q_SLOTS:
    void initTestCase()
    {
        RegisterSummariesWindowOfSubsystem();
        RegisterReportForms();
        SetSummariesToday([] { return Today; });
        RegisterTemplateRunner([this](int number, bool) { return bindTemplate(number); });
        RegisterPrintReport([this](int number) { print(number); });
        reportdata::SetOpenStep([this](data::DataSet& dataSet) { recordOpening(dataSet); });
        demo.today = Today;
        demo.start();
        CurrentJK = 1;
        RestrictedLogin.clear();
    }
    void cleanupTestCase()
    {
        reportdata::SetOpenStep({});
        SetSummariesToday({});
        demo.stop();
    }
    void init()
    {
        QSettings saved(SettingsFilePath(), QSettings::IniFormat);
        saved.clear();
        saved.sync();
        shownRows = -1;
        mainDataSet.clear();
        runError.clear();
        demo.errors.clear();
        dialogs.emplace();
    }
    void cleanup()
    {
        closeWindow();
        dialogs.reset();
    }

    // Reports about the row of another window are run from that window, not here.
    void everyReportShowsRows_data()
    {
        QTest::addColumn<int>("number");
        for (const ReportCatalogueRow& row : ReportCatalogue()) {
            const bool form = row.kind == ReportKind::Form && FindReportForm(row.number);
            if (form || (row.kind == ReportKind::Template && !NeedsRequestingRow(row.number)))
                QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(row.number).arg(QString::fromUtf8(row.title))))
                    << row.number;
        }
    }
    void everyReportShowsRows()
    {
        QFETCH(int, number);
        TfZestawienia* w = open(number);
        QVERIFY(w);
        w->kZamknij->setChecked(false);
        QTest::mouseClick(w->btnYES, Qt::LeftButton);
        QVERIFY2(demo.errors.isEmpty(), qPrintable(demo.errors.join(u'\n')));
        for (const DialogRequest& request : dialogs->requests())
            QFAIL(qPrintable(request.caption + u' ' + request.text.trimmed()));
        QVERIFY2(runError.isEmpty(), qPrintable(runError));
        if (NeedChoice.contains(number)) {
            QVERIFY2(shownRows < 0, qPrintable(QStringLiteral("ran without %1").arg(QLatin1String(NeedChoice.value(number)))));
            return;
        }
        QVERIFY2(shownRows >= 0, "the window ran nothing");
        if (WithoutRows.contains(number))
            QEXPECT_FAIL("", WithoutRows.value(number), Continue);
        QVERIFY2(shownRows > 0, qPrintable(QStringLiteral("no rows %1").arg(mainDataSet)));
    }
};

QTEST_MAIN(TestDemoDefaults)
#include "tst_demo_defaults.moc"
