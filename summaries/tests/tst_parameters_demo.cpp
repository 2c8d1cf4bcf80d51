// Choices of the summaries window that the demo database's procedures take into
// account, run as a user runs them and checked against the demo rows: the calendar
// version of the planned leave changes (46), and the tax types, the extra pay
// component and the other payments of the earnings certificate by components (529).
#include "core/f_dialog.h"
#include "core/subsystem_hooks.h"
#include "core/tests/demo_window_fixture.h"
#include "platform/template/template_report.h"
#include "reportkit/report_dispatcher.h"
#include "reportkit/report_form.h"
#include "reports/reports_registry.h"
#include "summaries/report_datasets.h"
#include "summaries/summaries_hooks.h"
#include "summaries/template_bindings.h"
#include "summaries/tests/zestawienia_driver.h"

#include <QtWidgets/QApplication>
#include <QtWidgets/QPushButton>
#include <optional>

using namespace zestawienia_test;

class TestParametersDemo : public QObject {
    Q_OBJECT

    DemoWindowFixture demo;
    std::optional<DialogScript> dialogs; // a message would otherwise wait for a click
    QStringList rows;                    // what the run printed or opened, in short form
    QString filterLine;                  // the form's first description line
    QString runError;

    // Runs a step of the report, keeping its error.
    template <class Step>
    void keepError(Step step)
    {
        try {
            step();
        } catch (const std::exception& error) {
            runError = QString::fromUtf8(error.what());
        }
    }

    // The form of the number as the report dispatcher runs it: its persons by
    // number and its first description line.
    void print(int number)
    {
        keepError([&] {
            std::unique_ptr<TReportForm> form = (*FindReportForm(number))();
            form->Create();
            for (form->qZest->first(); !form->qZest->eof(); form->qZest->next())
                rows << form->qZest->field(QStringLiteral("NrEto")).asString();
            filterLine = form->FilterLine(1);
        });
    }

    // The template report's data sets bound as the template runner binds them; the
    // components and amounts of the certificate come from opening them.
    bool bindTemplate(int number)
    {
        keepError([&] {
            templates::TemplateReport report;
            TemplateBinding binding(report);
            BindTemplateReport(number, binding);
        });
        return true;
    }
    void recordOpening(data::DataSet& dataSet)
    {
        dataSet.open();
        if (dataSet.objectName() != QLatin1String("qZaswZar1"))
            return;
        for (dataSet.first(); !dataSet.eof(); dataSet.next())
            rows << dataSet.field(QStringLiteral("Skladnik")).asString() + u'=' +
                        dataSet.field(QStringLiteral("Kwota")).asCurrency().toPlainString(2);
    }

    // Runs the window's report with "&Tak"; what it said on the way: errors
    // reported, messages shown, the run's own error.
    QStringList run()
    {
        const bool ran = runKeepingTheWindow();
        QStringList said = demo.errors;
        if (!ran)
            said << QStringLiteral("no run: the window offers no \"Tak\"");
        for (const DialogRequest& request : dialogs->requests())
            said << request.caption + u' ' + request.text.trimmed();
        if (!runError.isEmpty())
            said << runError;
        return said;
    }

private Q_SLOTS:
    void initTestCase()
    {
        RegisterSummariesWindowOfSubsystem();
        RegisterReportForms();
        RegisterPrintReport([this](int number) { print(number); });
        RegisterTemplateRunner([this](int number, bool) { return bindTemplate(number); });
        reportdata::SetOpenStep([this](data::DataSet& dataSet) { recordOpening(dataSet); });
        RestrictedLogin.clear();
        demo.start();
    }
    void cleanupTestCase()
    {
        demo.stop();
        reportdata::SetOpenStep({});
    }
    void init()
    {
        dialogs.emplace();
        demo.errors.clear();
        runError.clear();
        filterLine.clear();
        rows.clear();
        forgetSavedChoices(); // no choice kept from an earlier run
    }
    void cleanup()
    {
        closeWindow();
        dialogs.reset();
    }

    // In 2026 two persons of the bakers' unit reach ten years of work: Rogalski
    // of the office (basic calendar, 1) and Dudek of the bakery (night shifts, 2).
    // A version chosen leaves only its persons and names itself on the printout.
    void plannedChangeOfTheChosenCalendarVersion_data()
    {
        QTest::addColumn<QString>("version"); // key of "Wersja kalendarza"; empty: none chosen
        QTest::addColumn<QString>("persons");
        QTest::addColumn<QString>("line");
        QTest::newRow("every version") << "" << "15,1" << "";
        QTest::newRow("basic calendar") << "1" << "1" << "Wersja kalendarza: 1 - Kalendarz podstawowy (pon.-pt.)";
        QTest::newRow("night shifts of the bakery") << "2" << "15" << "Wersja kalendarza: 2 - Piekarnia - zmiany nocne";
        QTest::newRow("equivalent working time") << "4" << "" << "Wersja kalendarza: 4 - Transport - równoważny czas pracy";
    }
    void plannedChangeOfTheChosenCalendarVersion()
    {
        QFETCH(QString, version);
        QFETCH(QString, persons);
        QFETCH(QString, line);
        CurrentJK = 2;
        TfZestawienia* w = open(46);
        QVERIFY(w);
        set(QStringLiteral("xRR"), QStringLiteral("2026"));
        if (!version.isEmpty())
            chooseByKey(QStringLiteral("xWersjaKal"), version);
        QCOMPARE(run(), QStringList());
        QCOMPARE(rows.join(u','), persons);
        QCOMPARE(filterLine, line);
    }

    // Świątek's components of July to September 2024: the pay alone; with the
    // other payments his clothes allowance (N001); with the loan repayment as the
    // extra component (P002) that too; his tax type is the relief's (U), so the
    // scale's alone (S) gives nothing.
    void earningsByComponentsTakeTheChoices_data()
    {
        QTest::addColumn<QStringList>("choices");
        QTest::addColumn<QString>("components");
        const QString pay = QStringLiteral("W001=19200.00|W002=1344.00|W003=2880.00|W004=685.71");
        QTest::newRow("pay") << QStringList() << pay;
        QTest::newRow("other payments") << QStringList{"xN=[x]"} << QStringLiteral("N001=135.00|") + pay;
        QTest::newRow("extra component") << QStringList{"xSkl1=P002"} << QStringLiteral("P002=750.00|") + pay;
        QTest::newRow("his tax type") << QStringList{"xTypyPod=U"} << pay;
        QTest::newRow("another tax type") << QStringList{"xTypyPod=S"} << QString();
    }
    void earningsByComponentsTakeTheChoices()
    {
        QFETCH(QStringList, choices);
        QFETCH(QString, components);
        CurrentJK = 1;
        TfZestawienia* w = open(529);
        QVERIFY(w);
        choosePerson(demo.mainWindow.get(), 10);
        set(QStringLiteral("xMM"), QStringLiteral("7"));
        set(QStringLiteral("xRR"), QStringLiteral("2024"));
        set(QStringLiteral("xMM1"), QStringLiteral("9"));
        set(QStringLiteral("xRR1"), QStringLiteral("2024"));
        for (const QString& choice : choices) {
            const QString name = choice.section(u'=', 0, 0);
            const QString value = choice.section(u'=', 1);
            if (name == QLatin1String("xSkl1"))
                chooseByKey(name, value);
            else
                set(name, value);
        }
        QCOMPARE(run(), QStringList());
        QCOMPARE(rows.join(u'|'), components);
    }
};

QTEST_MAIN(TestParametersDemo)
#include "tst_parameters_demo.moc"
