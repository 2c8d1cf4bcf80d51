// Every report of the summaries window on a demo database built for a fixed day,
// run with the window's untouched defaults of that day: a report form prints rows,
// a template report's main data set holds rows and a CSV export writes rows,
// without an error, whatever day the tests run on.
#include "core/f_dialog.h"
#include "core/tests/demo_window_fixture.h"
#include "platform/data/tests/row_texts.h"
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
#include <QtCore/QTemporaryDir>
#include <functional>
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
    std::function<void(TReportForm&)> inspectPrinted; // reads a form once it has printed
    std::function<void(data::DataSet&)> inspectOpened; // reads a template's data set once it is open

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
            if (inspectPrinted)
                inspectPrinted(*form);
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
        if (inspectOpened)
            inspectOpened(dataSet);
        if (!mainDataSet.isEmpty())
            return;
        mainDataSet = dataSet.objectName();
        shownRows = dataSet.recordCount();
    }

    // The rows of a query on the demo database, their fields joined by "|".
    QStringList demoRows(const QString& sql) const
    {
        data::DataSet query(demo.module->SERWER);
        query.setCommandText(sql);
        query.open();
        QStringList rows;
        for (const QStringList& fields : data_test::RowTexts(query))
            rows << fields.join(u'|');
        return rows;
    }

    // The time off of unit 1 taken in the period that no overtime is there to set
    // against, by the demo's rows, sorted: "person|day|hours|hours of the
    // person's all".
    QStringList timeOffWithoutOvertime(QDate from, QDate to, bool beforeOvertimeCounts) const
    {
        const QStringList rows = demoRows(
            QStringLiteral("SELECT d.UID_tblPracownicy, CONVERT(varchar(10), d.Data, 120), d.Minuty FROM kdtOdbiorNadg d "
                           "JOIN tblPracownicy p ON p.UID = d.UID_tblPracownicy "
                           "WHERE p.JK = 1 AND d.Data BETWEEN '%1' AND '%2 23:59' AND NOT EXISTS "
                           "(SELECT 1 FROM kdvNadgodziny n WHERE n.UID = d.UID_tblPracownicy AND n.DataN = d.DataN "
                           "AND n.KodN = d.KodN AND (%3 = 1 OR d.Data >= d.DataN))")
                .arg(from.toString(Qt::ISODate), to.toString(Qt::ISODate))
                .arg(beforeOvertimeCounts ? 1 : 0));
        QHash<QString, int> minutesOfPerson;
        for (const QString& row : rows)
            minutesOfPerson[row.section(u'|', 0, 0)] += row.section(u'|', 2).toInt();
        const auto hours = [](int minutes) { return QStringLiteral("%1:%2").arg(minutes / 60).arg(minutes % 60, 2, 10, QChar(u'0')); };
        QStringList result;
        for (const QString& row : rows) {
            const QString person = row.section(u'|', 0, 0);
            result << QStringList{person, row.section(u'|', 1, 1), hours(row.section(u'|', 2).toInt()),
                                  hours(minutesOfPerson.value(person))}
                          .join(u'|');
        }
        result.sort();
        return result;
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
        forgetSavedChoices();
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

    // The detailed overtime settlement at its defaults (last month) shows the
    // time off taken without overtime to set it against as its person's "Brak
    // nadg." entry, with each time off's hours and those of them all; ticking
    // " Odbiór może być przed nadgodzinami" sets the time off taken before its
    // overtime against it instead.
    void overtimeSettlementShowsTimeOffWithoutOvertime_data()
    {
        QTest::addColumn<QString>("choice");
        QTest::addColumn<bool>("beforeOvertimeCounts");
        QTest::newRow("standard") << "" << false;
        QTest::newRow("time off may come before the overtime") << "xCh=[x]" << true;
        QTest::newRow("version B") << "xSortowanie=#1" << false;
    }
    void overtimeSettlementShowsTimeOffWithoutOvertime()
    {
        QFETCH(QString, choice);
        QFETCH(bool, beforeOvertimeCounts);
        const QDate from = QDate(Today.year(), Today.month(), 1).addMonths(-1);
        const QDate to = from.addMonths(1).addDays(-1);
        const QStringList withoutOvertime = timeOffWithoutOvertime(from, to, false);
        QVERIFY2(!withoutOvertime.isEmpty(), "the demo takes no time off without overtime last month");
        const QStringList expected = timeOffWithoutOvertime(from, to, beforeOvertimeCounts);
        if (beforeOvertimeCounts)
            QVERIFY(expected.size() < withoutOvertime.size());

        TfZestawienia* w = open(43);
        QVERIFY(w);
        if (!choice.isEmpty())
            set(choice.section(u'=', 0, 0), choice.section(u'=', 1));
        w->kZamknij->setChecked(false);
        QStringList shown;
        inspectPrinted = [&](TReportForm& form) {
            data::DataSet& rows = *form.qZest;
            for (rows.first(); !rows.eof(); rows.next())
                if (rows.field(QStringLiteral("NapGN")).asString() == QLatin1String("Brak nadg."))
                    shown << QStringList{rows.field(QStringLiteral("UIDx")).asString(),
                                         rows.field(QStringLiteral("DataGOx")).asDateTime().date().toString(Qt::ISODate),
                                         rows.field(QStringLiteral("czGO")).asString(),
                                         rows.field(QStringLiteral("czOx")).asString()}
                                 .join(u'|');
        };
        QTest::mouseClick(w->btnYES, Qt::LeftButton);
        inspectPrinted = {};
        QVERIFY2(runError.isEmpty(), qPrintable(runError));
        QVERIFY2(demo.errors.isEmpty(), qPrintable(demo.errors.join(u'\n')));
        QVERIFY2(shownRows > 0, "the settlement printed nothing");
        shown.sort();
        QCOMPARE(shown, expected);
    }

    // The bills of unit 1's contracts lists paid on the pay component, latest list
    // first, as the demo records them: "list|month|year|name|amount".
    QStringList billsPaidOn(const QString& component) const
    {
        data::DataSet query(demo.module->SERWER);
        query.setCommandText(QStringLiteral(
            "SELECT w.UID, w.Miesiac, w.Rok, p.Nazwisko, r.Kwota FROM kdtRachunki r "
            "JOIN kdtListy_wykaz w ON w.UID = r.UID_kdtListy_wykaz "
            "JOIN kdtZlecenia z ON z.UID = r.UID_kdtZlecenia JOIN tblPracownicy p ON p.UID = z.UID_tblPracownicy "
            "WHERE w.JK = 1 AND w.Numer = 3 AND r.SklZ = :skl ORDER BY w.Rok DESC, w.Miesiac DESC, p.Nazwisko"));
        query.param(QStringLiteral("skl")).setValue(component);
        query.open();
        QStringList bills;
        for (query.first(); !query.eof(); query.next())
            bills << QStringList{query.field(QStringLiteral("UID")).asString(), query.field(QStringLiteral("Miesiac")).asString(),
                                 query.field(QStringLiteral("Rok")).asString(), query.field(QStringLiteral("Nazwisko")).asString(),
                                 query.field(QStringLiteral("Kwota")).asCurrency().toPlainString(2)}
                         .join(u'|');
        return bills;
    }

    // "name|amount" of the bills of one list.
    static QStringList ofList(const QStringList& bills, const QString& list)
    {
        QStringList names;
        for (const QString& bill : bills)
            if (bill.section(u'|', 0, 0) == list)
                names << bill.section(u'|', 3);
        return names;
    }

    // Report 532 prints the bills a payroll list paid on the chosen pay component:
    // the demo pays works on W011 and mandates on W010 through the contracts lists.
    void billsOfAListByTheirPayComponent_data()
    {
        QTest::addColumn<QString>("component");
        QTest::addColumn<QString>("other");
        QTest::newRow("works") << "W011" << "W010";
        QTest::newRow("mandates") << "W010" << "W011";
    }
    void billsOfAListByTheirPayComponent()
    {
        QFETCH(QString, component);
        QFETCH(QString, other);
        const QStringList paid = billsPaidOn(component);
        QVERIFY2(!paid.isEmpty(), qPrintable(QStringLiteral("no contracts list paid a bill on ") + component));
        const QString list = paid.first().section(u'|', 0, 0);
        const QString month = paid.first().section(u'|', 1, 1);
        const QString year = paid.first().section(u'|', 2, 2);

        for (const QString& chosen : {component, other}) {
            TfZestawienia* w = open(532);
            QVERIFY(w);
            set(QStringLiteral("xNumer"), QStringLiteral("3"));
            set(QStringLiteral("xMiesiac"), month);
            set(QStringLiteral("xRok"), year);
            chooseByKey(QStringLiteral("xSkl1"), chosen);
            w->kZamknij->setChecked(false);
            QStringList shown;
            inspectOpened = [&](data::DataSet& rows) {
                if (rows.objectName() != QLatin1String("qZlecL"))
                    return;
                for (rows.first(); !rows.eof(); rows.next())
                    shown << rows.field(QStringLiteral("Nazwisko")).asString() + u'|' +
                                 rows.field(QStringLiteral("KwotaRach")).asCurrency().toPlainString(2);
            };
            QTest::mouseClick(w->btnYES, Qt::LeftButton);
            inspectOpened = {};
            QVERIFY2(runError.isEmpty(), qPrintable(runError));
            QVERIFY2(demo.errors.isEmpty(), qPrintable(demo.errors.join(u'\n')));
            shown.sort();
            QCOMPARE(shown, ofList(billsPaidOn(chosen), list));
            closeWindow();
        }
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
