// Every report of the summaries window on a demo database built for a fixed day,
// run with the window's untouched defaults of that day: a report form prints rows,
// a template report's main data set holds rows and a CSV export writes rows,
// without an error, whatever day the tests run on.
#include "core/f_dialog.h"
#include "core/tests/demo_window_fixture.h"
#include "platform/report/report_generator.h"
#include "platform/template/template_report.h"
#include "reportkit/report_dispatcher.h"
#include "reportkit/report_form.h"
#include "reports/reports_registry.h"
#include "summaries/csv_dialog.h"
#include "summaries/csv_report_writers.h"
#include "summaries/report_catalogue.h"
#include "summaries/report_datasets.h"
#include "summaries/report_panels.h"
#include "summaries/summaries_hooks.h"
#include "summaries/template_bindings.h"
#include "summaries/tests/zestawienia_driver.h"

#include <QtCore/QFile>
#include <QtCore/QSettings>
#include <QtCore/QTemporaryDir>
#include <optional>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

using namespace zestawienia_test;

namespace {

const QDate Today(2027, 5, 19);

// The reports that rightly print nothing at their defaults, and why.
const QHash<int, const char*> EmptyAtDefaults = {
    {424, "no amount is typed by default: it reads as 0, and no payment lies below 0"},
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

// The CSV exports of the summaries window: the report, the choice that offers
// the export ("" none) and the lines of its file when there are no rows (the
// period, the header, the sums). An export that needs a choice without a default
// is named in NeedChoice.
struct CsvExport {
    int number;
    const char* offeredBy;
    int linesWithoutRows;
};
const CsvExport CsvExports[] = {
    {15, "", 4}, {43, "xSortowanie=#1", 2}, {60, "", 2}, {516, "", 1}, {533, "", 1}, {534, "", 1},
};

} // namespace

Q_DECLARE_METATYPE(CsvExport)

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
        RegisterReportCsvWriters();
        RegisterCsvExport();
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
        if (fCSV)
            CloseChildWindow(fCSV);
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
        if (EmptyAtDefaults.contains(number)) {
            QVERIFY2(shownRows == 0, EmptyAtDefaults.value(number));
            return;
        }
        QVERIFY2(shownRows > 0, qPrintable(QStringLiteral("no rows %1").arg(mainDataSet)));
    }

    // The export is asked for with the window's "Plik CSV" and saved with the
    // CSV dialog's "&Zapisz", both clicked.
    void everyCsvExportWritesRows_data()
    {
        QTest::addColumn<CsvExport>("csv");
        for (const CsvExport& csv : CsvExports)
            QTest::newRow(qPrintable(QString::number(csv.number))) << csv;
    }
    void everyCsvExportWritesRows()
    {
        QFETCH(CsvExport, csv);
        TfZestawienia* w = open(csv.number);
        QVERIFY(w);
        const QString offeredBy = QString::fromLatin1(csv.offeredBy);
        if (!offeredBy.isEmpty())
            set(offeredBy.section(u'=', 0, 0), offeredBy.section(u'=', 1));
        QVERIFY(w->klCSV->isVisible());
        QTest::mouseClick(w->klCSV, Qt::LeftButton);
        QCoreApplication::processEvents();
        for (const DialogRequest& request : dialogs->requests())
            QFAIL(qPrintable(request.caption + u' ' + request.text.trimmed()));
        if (NeedChoice.contains(csv.number)) {
            QVERIFY2(!fCSV, qPrintable(QStringLiteral("exported without %1")
                                           .arg(QLatin1String(NeedChoice.value(csv.number)))));
            return;
        }
        QVERIFY(fCSV);
        QTemporaryDir folder;
        fCSV->xXMLs->clear();
        QTest::keyClicks(fCSV->xXMLs, folder.path());
        fCSV->xXMLp->clear();
        QTest::keyClicks(fCSV->xXMLp, QStringLiteral("eksport"));
        QTest::mouseClick(fCSV->btnYES, Qt::LeftButton);
        QCoreApplication::processEvents();
        QVERIFY2(!fCSV, qPrintable(fCSV ? fCSV->paUwagi->text() : QString()));
        QVERIFY2(demo.errors.isEmpty(), qPrintable(demo.errors.join(u'\n')));
        for (const DialogRequest& request : dialogs->requests())
            QFAIL(qPrintable(request.caption + u' ' + request.text.trimmed()));
        QFile file(folder.filePath(QStringLiteral("eksport.csv")));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QList<QByteArray> lines = file.readAll().split('\n');
        const qsizetype written = lines.size() - 1; // the last line ends with a line break
        QVERIFY2(written > csv.linesWithoutRows,
                 qPrintable(QStringLiteral("no rows: %1").arg(QString::fromLatin1(lines.join('|')))));
    }
};

QTEST_MAIN(TestDemoDefaults)
#include "tst_demo_defaults.moc"
