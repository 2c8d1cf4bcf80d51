// Every report of the summaries window on a demo database built for a fixed day,
// run with the window's untouched defaults of that day: a report form prints rows
// (and its pages settle in the program's preview at the usual screen sizes),
// a template report's main data set holds rows and a CSV export writes rows,
// without an error, whatever day the tests run on. The cash payout list and the pay
// summaries print the figures of the list's and the period's positions. The day is
// a Wednesday unless R27_DEMO_DAY names another ("yyyy-MM-dd": CTest runs it for a
// Sunday and a public holiday too).
#include "core/f_dane.h"
#include "core/f_dialog.h"
#include "core/tests/demo_window_fixture.h"
#include "platform/data/tests/row_texts.h"
#include "platform/widgets/bound_controls.h"
#include "platform/report/report_generator.h"
#include "platform/template/template_report.h"
#include "platform/report/preview_widget.h"
#include "platform/report/report_printer.h"
#include "platform/report/tests/csv_columns.h"
#include "reportkit/f_MojePreview.h"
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
#include "platform/widgets/tests/user_actions.h"
#include "workdb/demo_dates.h"

#include <QtCore/QFile>
#include <QtCore/QLocale>
#include <QtCore/QTemporaryDir>
#include <cmath>
#include <functional>
#include <optional>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolButton>

using namespace zestawienia_test;

namespace {

QDate demoDay()
{
    const QDate named = QDate::fromString(qEnvironmentVariable("R27_DEMO_DAY"), Qt::ISODate);
    return named.isValid() ? named : QDate(2027, 5, 19);
}
const QDate Today = demoDay();

qint64 grosze(const data::Field& field)
{
    return std::llround(field.asFloat() * 100);
}

// The period a pay summary was asked for, as "yyyyMM" numbers: an empty end month
// is the start month.
std::pair<int, int> periodSent(const data::Parameters& sent)
{
    const int from = sent.byName(QStringLiteral("@RokOd")).value.toInt() * 100 + sent.byName(QStringLiteral("@MiesOd")).value.toInt();
    const data::Parameter& endYear = sent.byName(QStringLiteral("@RokDo"));
    const data::Parameter& endMonth = sent.byName(QStringLiteral("@MiesDo"));
    if (endYear.isNull() || endMonth.isNull() || endMonth.value.toInt() == 0)
        return {from, from};
    return {from, endYear.value.toInt() * 100 + endMonth.value.toInt()};
}

// The reports that rightly print nothing at their defaults, and why.
const QHash<int, const char*> EmptyAtDefaults = {
    {424, "no amount is typed by default: it reads as 0, and no payment lies below 0"},
};

// The reports of the day itself that may rightly print nothing when it is a day
// off: only the bakers work on a holiday and nobody on a Sunday, so nobody need be
// present, absent from work, late or read at a clock, and the demo's absences
// leave days off out.
const QList<int> MayBeEmptyOnADayOff = {42, 49, 50, 51, 52, 53, 60};

// The template reports that print the employer's data alone: the forms' letterhead.
const QSet<int> EmployerOnly = {500};

// The reports whose window runs nothing until a choice without a default is made.
const QHash<int, const char*> NeedChoice = {
    {10, "a person"},
    {44, "a leave type"},
    {45, "a leave type"},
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
    bool templateBound = false; // the template runner bound a template's data
    QString mainDataSet;      // the first data set a template report opened
    QString runError;
    std::function<void(TReportForm&)> inspectPrinted; // reads a form once it has printed
    std::function<void(data::DataSet&)> inspectOpened; // reads a template's data set once it is open
    report::PageDocument printed; // the last form's pages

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
            printed = report::generate(form->qRep);
            shownRows = form->qRep.detailNumber();
            runError = previewUnsettled(printed);
            if (runError.isEmpty())
                runError = amountsOutOfTheirCsvColumn(printed);
            if (inspectPrinted)
                inspectPrinted(*form);
        } catch (const std::exception& error) {
            runError = QString::fromUtf8(error.what());
        }
    }

    // The printed pages in the program's preview at the screen sizes clerks use,
    // each zoom of the toolbar: the fit is made once and nothing runs after it.
    // An empty answer when it settles, else what kept running.
    static QString previewUnsettled(const report::PageDocument& pages)
    {
        report::ReportPrinter printer;
        printer.setDocument(pages);
        for (const QSize size : {QSize(1600, 1200), QSize(1280, 1024)}) {
            TfMojePreview preview(nullptr, &printer);
            preview.show();
            preview.setWindowState(Qt::WindowNoState);
            preview.resize(size);
            for (const QString& zoom : {QStringLiteral("Cała strona"), QStringLiteral("Dopasuj")}) {
                QTest::mouseClick(user::button(&preview, zoom), Qt::LeftButton);
                for (int round = 0; round < 5; ++round)
                    QCoreApplication::processEvents();
                const int rendered = preview.preview()->pagesRendered();
                const int fitted = preview.preview()->zoom();
                for (int round = 0; round < 5; ++round)
                    QCoreApplication::processEvents();
                if (preview.preview()->pagesRendered() != rendered || preview.preview()->zoom() != fitted)
                    return QStringLiteral("the preview's %1 at %2x%3 keeps fitting").arg(zoom).arg(size.width()).arg(size.height());
            }
        }
        return {};
    }

    // Exported to CSV from the preview, the amounts printed in one box position
    // (a column's lines and its total) stand in one column; an empty answer when
    // they do.
    static QString amountsOutOfTheirCsvColumn(const report::PageDocument& pages)
    {
        QTemporaryDir folder;
        const QStringList astray = report_test::amountsOutOfTheirCsvColumn(pages, folder.filePath(QStringLiteral("wydruk.csv")));
        return astray.isEmpty() ? QString() : QStringLiteral("CSV: ") + astray.join(u'\n');
    }

    // Binds the number's data sets as the template runner does, without a template.
    bool bindTemplate(int number)
    {
        try {
            templates::TemplateReport report;
            TemplateBinding run(report);
            templateBound = BindTemplateReport(number, run);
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
        templateBound = false;
        mainDataSet.clear();
        runError.clear();
        demo.errors.clear();
        dialogs.emplace();
    }
    void cleanup()
    {
        if (auto* csv = FindForm<TfCSV>())
            CloseChildWindow(csv);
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
        QVERIFY(runKeepingTheWindow());
        QVERIFY2(demo.errors.isEmpty(), qPrintable(demo.errors.join(u'\n')));
        QVERIFY2(runError.isEmpty(), qPrintable(runError));
        if (NeedChoice.contains(number)) {
            QVERIFY2(shownRows < 0, qPrintable(QStringLiteral("ran without %1").arg(QLatin1String(NeedChoice.value(number)))));
            // The window says which choice is missing, and that choice has the focus.
            QCOMPARE(dialogs->requests().size(), 1);
            const QString told = dialogs->requests().first().text;
            QWidget* focused = w->focusWidget();
            QVERIFY2(focused, qPrintable(told));
            // It names the field by the text the window shows beside it.
            const QString caption = widgets::ControlCaption(focused);
            QVERIFY2(caption != focused->objectName() && user::shows(w, caption),
                     qPrintable(told + QStringLiteral(" / focus on ") + focused->objectName()));
            QVERIFY2(told.startsWith(QStringLiteral("\r\nBrak wyboru: ") + caption + u'.'),
                     qPrintable(told + QStringLiteral(" / focus on ") + focused->objectName()));
            return;
        }
        for (const DialogRequest& request : dialogs->requests())
            QFAIL(qPrintable(request.caption + u' ' + request.text.trimmed()));
        if (EmployerOnly.contains(number)) {
            QVERIFY2(templateBound, "the window ran nothing");
            QVERIFY2(CheckedForm<TBazaDanych>()->qPar->recordCount() > 0, "no employer data");
            return;
        }
        QVERIFY2(shownRows >= 0, "the window ran nothing");
        if (EmptyAtDefaults.contains(number)) {
            QVERIFY2(shownRows == 0, EmptyAtDefaults.value(number));
            return;
        }
        if (workdb::polishDayType(Today) != QLatin1String("R") && MayBeEmptyOnADayOff.contains(number))
            return;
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
        QVERIFY(runKeepingTheWindow());
        inspectPrinted = {};
        QVERIFY2(runError.isEmpty(), qPrintable(runError));
        QVERIFY2(demo.errors.isEmpty(), qPrintable(demo.errors.join(u'\n')));
        QVERIFY2(shownRows > 0, "the settlement printed nothing");
        shown.sort();
        QCOMPARE(shown, expected);
    }

    // What each position of the list pays, in grosze: to pay and of it by transfer.
    QHash<QString, std::pair<qint64, qint64>> paidByPosition(const QString& list) const
    {
        data::DataSet positions(demo.module->SERWER);
        positions.setCommandText(QStringLiteral("SELECT UID, DoWypl, Przelewy FROM kdvListySumy WHERE UID_kdtListy_wykaz = :lista"));
        positions.param(QStringLiteral("lista")).setValue(list);
        positions.open();
        QHash<QString, std::pair<qint64, qint64>> paid;
        for (positions.first(); !positions.eof(); positions.next())
            paid.insert(positions.field(0).asString(), {grosze(positions.field(1)), grosze(positions.field(2))});
        return paid;
    }

    // The totals of the unit's positions on the lists of the months from..to
    // ("yyyyMM"), of approved lists or all and of employees, others or all as the
    // summaries window's filters sent them choose: "base|advance|pension
    // contribution|health contribution" in grosze.
    QString positionTotals(const data::Parameters& sent) const
    {
        const auto [from, to] = periodSent(sent);
        data::DataSet positions(demo.module->SERWER);
        positions.setCommandText(QStringLiteral(
            "SELECT SUM(ISNULL(p.PodstawaPod, 0)), SUM(ISNULL(p.ZalPod, 0)), SUM(ISNULL(p.SklEm, 0)), SUM(ISNULL(p.SklZdr, 0)) "
            "FROM kdtListy_pozycje p JOIN kdtListy_wykaz w ON w.UID = p.UID_kdtListy_wykaz "
            "JOIN tblPracownicy o ON o.UID = p.UID_tblPracownicy "
            "WHERE w.JK = 1 AND w.Rok * 100 + w.Miesiac BETWEEN :od AND :do "
            "AND (:zatw = 0 OR w.DataZatw IS NOT NULL) AND (:osoby = 0 OR o.Pracownik = 2 - :osoby2)"));
        positions.param(QStringLiteral("od")).setValue(from);
        positions.param(QStringLiteral("do")).setValue(to);
        const data::Parameter* approved = sent.find(QStringLiteral("@Zatw"));
        positions.param(QStringLiteral("zatw")).setValue(approved && approved->value.toBool() ? 1 : 0);
        const data::Parameter* persons = sent.find(QStringLiteral("@Osoby"));
        const int whom = persons ? persons->value.toInt() : 0; // 1 employees, 2 the others
        positions.param(QStringLiteral("osoby")).setValue(whom);
        positions.param(QStringLiteral("osoby2")).setValue(whom);
        positions.open();
        QStringList totals;
        for (int i = 0; i < 4; ++i)
            totals << QString::number(grosze(positions.field(i)));
        return totals.join(u'|');
    }

    // The same totals of what the summary's procedure answers for the parameters
    // the window sent: the fields holding them, summed over the rows that hold them.
    QString answeredTotals(const QString& procedure, const data::Parameters& sent, const QStringList& fields,
                           bool firstRowOnly) const
    {
        data::DataSet answer(demo.module->SERWER);
        answer.setProcedure(procedure);
        for (int i = 0; i < sent.count(); ++i)
            answer.parameters().add(sent.at(i).name, sent.at(i).type, sent.at(i).size).setValue(sent.at(i).value);
        answer.open();
        QList<qint64> totals(fields.size(), 0);
        for (answer.first(); !answer.eof(); answer.next()) {
            for (qsizetype i = 0; i < fields.size(); ++i)
                totals[i] += grosze(answer.field(fields[i]));
            if (firstRowOnly)
                break;
        }
        QStringList texts;
        for (qint64 total : totals)
            texts << QString::number(total);
        return texts.join(u'|');
    }

    // The cash payout list at its defaults: per person the transfers and the cash
    // make what the list's position pays, the transfers being its transfer
    // components, and the totals are the list's pay-out.
    void cashListPaysWhatTheListPaid()
    {
        TfZestawienia* w = open(513);
        QVERIFY(w);
        QString list;
        bool cashOnly = false;
        QList<std::tuple<QString, qint64, qint64, qint64, qint64>> shown; // position, transfers, cash, totals
        inspectOpened = [&](data::DataSet& rows) {
            if (rows.objectName() != QLatin1String("qListaK"))
                return;
            list = rows.param(QStringLiteral("@UIDl")).value.toString();
            cashOnly = rows.param(QStringLiteral("@TylkoKasa")).value.toInt() == 1;
            for (rows.first(); !rows.eof(); rows.next())
                shown << std::tuple{rows.field(QStringLiteral("UID_kdtListy_pozycje")).asString(),
                                    grosze(rows.field(QStringLiteral("Przelewy"))), grosze(rows.field(QStringLiteral("Kasa"))),
                                    grosze(rows.field(QStringLiteral("SPrzelewy"))), grosze(rows.field(QStringLiteral("SKasa")))};
        };
        QVERIFY(runKeepingTheWindow());
        inspectOpened = {};
        QVERIFY2(runError.isEmpty(), qPrintable(runError));
        QVERIFY2(demo.errors.isEmpty(), qPrintable(demo.errors.join(u'\n')));
        QVERIFY2(!list.isEmpty(), "the window chose no list");
        const QHash<QString, std::pair<qint64, qint64>> paid = paidByPosition(list);
        qint64 transferTotal = 0, cashTotal = 0;
        qsizetype expectedRows = 0;
        for (const auto& [toPay, transfers] : paid) {
            transferTotal += transfers;
            cashTotal += toPay - transfers;
            expectedRows += !cashOnly || toPay != transfers;
        }
        QVERIFY2(cashTotal + transferTotal > 0, "the list pays something");
        QVERIFY2(!shown.isEmpty(), "the list printed nobody");
        QCOMPARE(shown.size(), expectedRows);
        for (const auto& [position, transfers, cash, transfersOfAll, cashOfAll] : shown) {
            QVERIFY2(paid.contains(position), qPrintable(position));
            QCOMPARE(transfers + cash, paid.value(position).first);
            QCOMPARE(transfers, paid.value(position).second);
            QCOMPARE(transfersOfAll, transferTotal);
            QCOMPARE(cashOfAll, cashTotal);
        }
    }

    // The pay summaries at their defaults print the period their label names, and
    // their totals are those of the positions of that period's lists.
    void paySummariesAddUpThePositionsOfTheirPeriod_data()
    {
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("procedure");
        QTest::addColumn<QStringList>("fields");
        QTest::addColumn<bool>("firstRowOnly");
        QTest::newRow("1 pay by components") << 1 << "plr_ZestPlac;1"
                                             << QStringList{"PodstawaPod", "ZalPod", "SklEm", "SklZdr"} << true;
        QTest::newRow("5 taxes") << 5 << "plr_ZestPodatkow;1" << QStringList{"Podstawa", "Zaliczka"} << false;
        QTest::newRow("6 contributions") << 6 << "plr_ZestUbezp;1" << QStringList{"SklEm", "SklZdr"} << false;
    }
    void paySummariesAddUpThePositionsOfTheirPeriod()
    {
        QFETCH(int, number);
        QFETCH(QString, procedure);
        QFETCH(QStringList, fields);
        QFETCH(bool, firstRowOnly);
        TfZestawienia* w = open(number);
        QVERIFY(w);
        data::Parameters sent;
        inspectPrinted = [&](TReportForm& form) { sent = form.qZest->parameters(); };
        QVERIFY(runKeepingTheWindow());
        inspectPrinted = {};
        QVERIFY2(runError.isEmpty(), qPrintable(runError));
        QVERIFY2(demo.errors.isEmpty(), qPrintable(demo.errors.join(u'\n')));
        QVERIFY(sent.count() > 0);
        const auto [from, to] = periodSent(sent);
        const QLocale polish(QLocale::Polish);
        const QDate start(from / 100, from % 100, 1);
        const QString label = polish.standaloneMonthName(start.month()).toLower() + u' ' + QString::number(start.year());
        QVERIFY2(printed.allTexts().join(u'\n').contains(label, Qt::CaseInsensitive), qPrintable(label));
        const QStringList all = positionTotals(sent).split(u'|');
        const QStringList wanted = number == 1 ? all : number == 5 ? QStringList{all[0], all[1]} : QStringList{all[2], all[3]};
        QCOMPARE(answeredTotals(procedure, sent, fields, firstRowOnly), wanted.join(u'|'));
        QVERIFY2(wanted.first() != QLatin1String("0"), "the period has positions");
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
            QStringList shown;
            inspectOpened = [&](data::DataSet& rows) {
                if (rows.objectName() != QLatin1String("qZlecL"))
                    return;
                for (rows.first(); !rows.eof(); rows.next())
                    shown << rows.field(QStringLiteral("Nazwisko")).asString() + u'|' +
                                 rows.field(QStringLiteral("KwotaRach")).asCurrency().toPlainString(2);
            };
            QVERIFY(runKeepingTheWindow());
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
        QVERIFY(user::click(w, QStringLiteral("Plik CSV")));
        QCoreApplication::processEvents();
        if (NeedChoice.contains(csv.number)) {
            QVERIFY2(!FindForm<TfCSV>(), qPrintable(QStringLiteral("exported without %1")
                                           .arg(QLatin1String(NeedChoice.value(csv.number)))));
            for (const DialogRequest& request : dialogs->requests())
                QVERIFY2(request.text.startsWith(QStringLiteral("\r\nBrak wyboru: ")), qPrintable(request.text));
            return;
        }
        for (const DialogRequest& request : dialogs->requests())
            QFAIL(qPrintable(request.caption + u' ' + request.text.trimmed()));
        QPointer<TfCSV> dialog = FindForm<TfCSV>();
        QVERIFY(dialog);
        QTemporaryDir folder;
        QVERIFY(user::type(user::labelled(dialog, QStringLiteral("Ścieżka")), folder.path()));
        QVERIFY(user::type(user::labelled(dialog, QStringLiteral("Nazwa pliku")), QStringLiteral("eksport")));
        QVERIFY(user::click(dialog, QStringLiteral("Zapisz")));
        QCoreApplication::processEvents();
        const auto shownTexts = [&dialog] {
            QStringList texts;
            for (const QLabel* label : dialog->findChildren<QLabel*>())
                texts << label->text();
            return texts.join(u'|');
        };
        QVERIFY2(!dialog, qPrintable(dialog ? shownTexts() : QString()));
        QVERIFY2(demo.errors.isEmpty(), qPrintable(demo.errors.join(u'\n')));
        for (const DialogRequest& request : dialogs->requests())
            QFAIL(qPrintable(request.caption + u' ' + request.text.trimmed()));
        QFile file(folder.filePath(QStringLiteral("eksport.csv")));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QList<QByteArray> lines = file.readAll().split('\n');
        const qsizetype written = lines.size() - 1; // the last line ends with a line break
        if (workdb::polishDayType(Today) != QLatin1String("R") && MayBeEmptyOnADayOff.contains(csv.number)) {
            QVERIFY(written >= csv.linesWithoutRows);
            return;
        }
        QVERIFY2(written > csv.linesWithoutRows,
                 qPrintable(QStringLiteral("no rows: %1").arg(QString::fromLatin1(lines.join('|')))));
    }
};

QTEST_MAIN(TestDemoDefaults)
#include "tst_demo_defaults.moc"
