// Every template report a menu item opens, printed out of the box: a demo built
// for a fixed day, a templates folder that holds only what the program installs
// at start, the summaries window's defaults, "&Tak" clicked. Each previews pages
// with its rows through the shipped template, and every field the template prints
// is a column of the data set bound to it, and no text is cut by its box; the
// reports that need a choice without a default run nothing until it is made,
// and then print.
#include "core/f_dialog.h"
#include "core/templates_folder.h"
#include "core/tests/demo_window_fixture.h"
#include "platform/format/value_format.h"
#include "platform/report/page_renderer.h"
#include "platform/report/report_export.h"
#include "platform/report/row_source.h"
#include "platform/report/tests/csv_columns.h"
#include "platform/report/tests/text_fit.h"
#include "platform/template/template_report.h"
#include "summaries/report_actions.h"
#include "summaries/report_catalogue.h"
#include "summaries/report_panels.h"
#include "summaries/summaries_hooks.h"
#include "summaries/template_runner.h"
#include "summaries/tests/zestawienia_driver.h"

#include <QtCore/QProcess>
#include <QtCore/QRegularExpression>
#include <QtCore/QScopeGuard>
#include <QtCore/QSet>
#include <QtCore/QStandardPaths>
#include <QtCore/QTemporaryDir>
#include <QtCore/QXmlStreamReader>
#include <QtWidgets/QPushButton>
#include <cmath>
#include <optional>

using namespace zestawienia_test;

namespace {

const QDate Today(2027, 5, 19);

// The template reports whose window runs nothing until a choice is made, and
// the choice that makes them print: the first person the query answers, typed
// into "xPracownik", and controls set as zestawienia_driver's set() does.
struct Choice {
    const char* person; // a query for the person's number; nullptr: no person
    QStringList controls;
    bool rows = true;   // false: the choice prints the document's frame without rows
};
const QString AnyPerson = QStringLiteral("SELECT min(NrEto) FROM tblPracownicy WHERE JK = 1 AND Pracownik = 1");
const QHash<int, Choice> ChoiceNeeded = {
    {17, {nullptr, {"xWgWzorca=[x]"}}},
    {503, {"SELECT min(NrEto) FROM tblPracownicy WHERE JK = 1 AND DataZwolnienia IS NOT NULL", {}}},
    {504, {"", {}}}, {505, {"", {}}}, {506, {"", {}}}, {508, {"", {}}}, {509, {"", {}}}, {510, {"", {}}},
    {529, {"", {}}},
    {507, {"", {"xInf1=wynagrodzenie zasadnicze 5 000,00 zł", "xInf2=wynagrodzenie zasadnicze 5 500,00 zł"}}},
    {516, {nullptr, {"xSkl1=#1"}}},
    {522, {nullptr, {"xKwota=1"}, false}}, {524, {nullptr, {"xKwota=1"}, false}}, {525, {"", {}, false}},
};

// Reports whose template prints only the employer's data.
const QSet<int> EmployerOnly = {500};

// Reports that print no rows at their defaults, and why.
const QHash<int, const char*> EmptyAtDefaults = {
    {424, "no amount is typed by default, and no payment lies below 0"},
};

// The fields a template prints, "adapter.Field", read from its file.
QStringList printedFields(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {QStringLiteral("<unreadable %1>").arg(path)};
    const QString text = QString::fromUtf8(file.readAll()).replace(QStringLiteral("&#34;"), QStringLiteral("\""));
    static const QRegularExpression reference(QStringLiteral("(frx\\w+)\\.\"(\\w+)\""));
    QStringList fields;
    for (auto match = reference.globalMatch(text); match.hasNext();) {
        const QRegularExpressionMatch found = match.next();
        fields << found.captured(1) + u'.' + found.captured(2);
    }
    fields.removeDuplicates();
    return fields;
}

// An amount as the templates print it: "### ### ##0.00".
QString printed(const Currency& amount)
{
    QString digits = amount.toPlainString(2).replace(u'.', u',');
    const bool negative = digits.startsWith(u'-');
    if (negative)
        digits.remove(0, 1);
    for (qsizetype at = digits.indexOf(u',') - 3; at > 0; at -= 3)
        digits.insert(at, u' ');
    return negative ? u'-' + digits : digits;
}

// A number's text without the zeros that end its decimals ("81032.20" -> "81032.2").
QString shortDecimal(QString decimal)
{
    if (decimal.contains(u'.')) {
        while (decimal.endsWith(u'0'))
            decimal.chop(1);
        if (decimal.endsWith(u'.'))
            decimal.chop(1);
    }
    return decimal == QLatin1String("-0") ? QStringLiteral("0") : decimal;
}

// The amounts the document prints with decimals, as exact decimal texts: the
// last "," or "." of the text is the decimal mark when so the text reads as
// its value.
QStringList printedAmounts(const report::PageDocument& document)
{
    static const QRegularExpression amount(QStringLiteral("^-?[0-9 \u00a0.,]*[0-9][.,]([0-9]{1,4})$"));
    QStringList amounts;
    for (const report::Page& page : document.pages) {
        for (const report::Primitive& p : page.primitives) {
            const QRegularExpressionMatch match = amount.match(p.text.trimmed());
            if (p.kind != report::PrimitiveKind::Text || !formats::isNumeric(p.value) || !match.hasMatch())
                continue;
            QString digits = p.text.trimmed();
            digits.remove(QRegularExpression(QStringLiteral("[^0-9-]")));
            const qsizetype decimals = match.capturedLength(1);
            const QString decimal = digits.left(digits.size() - decimals) + u'.' + digits.right(decimals);
            if (std::abs(decimal.toDouble() - formats::toDouble(p.value)) <= std::pow(10.0, -double(decimals)) / 2)
                amounts << shortDecimal(decimal);
        }
    }
    return amounts;
}

// The values of the number cells of the workbook's sheet, as the sheet's XML
// holds them.
QStringList numberCells(const QString& workbook)
{
    QProcess unzip;
    unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), workbook, QStringLiteral("xl/worksheets/sheet1.xml")});
    unzip.waitForFinished();
    QXmlStreamReader sheet(unzip.readAllStandardOutput());
    QStringList values;
    bool text = false;
    while (!sheet.atEnd()) {
        sheet.readNext();
        if (sheet.isStartElement() && sheet.name() == u"c")
            text = !sheet.attributes().value(QStringLiteral("t")).isEmpty();
        else if (sheet.isStartElement() && sheet.name() == u"v" && !text)
            values << sheet.readElementText();
    }
    return values;
}

} // namespace

class TestShippedTemplateReports : public QObject {
    Q_OBJECT

    DemoWindowFixture demo;
    QTemporaryDir folder;
    std::optional<DialogScript> dialogs;
    std::optional<report::PageDocument> document;
    QStringList notes;
    QStringList messages;

    void chooseFromMenu(const QString& action)
    {
        QAction* item = menuItemOf(action);
        QVERIFY2(item, qPrintable(action));
        item->trigger();
        QCoreApplication::processEvents();
        QVERIFY2(window(), qPrintable(action));
    }

    void clickYes()
    {
        document.reset();
        notes.clear();
        messages.clear();
        QVERIFY(runKeepingTheWindow());
        QCoreApplication::processEvents();
    }

    void verifyPrintedWithRows(int number, bool rowsExpected = true)
    {
        QVERIFY2(messages.isEmpty(), qPrintable(messages.join(u'\n')));
        for (const DialogRequest& request : dialogs->requests())
            QFAIL(qPrintable(request.caption + u' ' + request.text.trimmed()));
        QVERIFY2(demo.errors.isEmpty(), qPrintable(demo.errors.join(u'\n')));
        QVERIFY2(document.has_value(), "nothing was previewed");
        QVERIFY2(notes.isEmpty(), qPrintable(notes.join(u'\n')));
        QVERIFY(!document->pages.empty());
        QCOMPARE(document->title, QString::fromUtf8(FindCatalogueRow(number)->title));
        templates::TemplateReport& report = LastTemplateReport();
        QVERIFY2(report.fileName().startsWith(TemplatesFolder), qPrintable(report.fileName()));
        int rows = 0;
        for (const QString& field : printedFields(report.fileName())) {
            const QString adapter = field.section(u'.', 0, 0);
            report::RowSource* bound = report.dataSet(adapter);
            QVERIFY2(bound, qPrintable(adapter + QStringLiteral(" is not bound")));
            QVERIFY2(bound->column(field.section(u'.', 1)) >= 0,
                     qPrintable(field + QStringLiteral(" is no column of: ") + bound->fieldNames().join(u',')));
            if (adapter != QLatin1String("frxPar"))
                rows = std::max(rows, bound->recordCount());
        }
        savePicture(number);
        verifySpreadsheetHoldsPrintedAmounts(number);
        const QStringList astray = report_test::amountsOutOfTheirCsvColumn(*document, folder.filePath(QStringLiteral("r%1.csv").arg(number)));
        QVERIFY2(astray.isEmpty(), qPrintable(QStringLiteral("CSV: ") + astray.join(u'\n')));
        const QStringList cut = report_test::cutTexts(*document);
        QVERIFY2(cut.isEmpty(), qPrintable(QStringLiteral("printed cut: ") + cut.join(u'\n')));
        if (EmptyAtDefaults.contains(number))
            QVERIFY2(rows == 0, EmptyAtDefaults.value(number));
        else if (rowsExpected && !EmployerOnly.contains(number))
            QVERIFY2(rows > 0, "the template's data sets hold no rows");
    }

    // Exported to a spreadsheet, every amount printed with decimals is a cell
    // that holds it exactly, and no number cell holds more than was printed.
    void verifySpreadsheetHoldsPrintedAmounts(int number) const
    {
        QVERIFY2(!QStandardPaths::findExecutable(QStringLiteral("unzip")).isEmpty(),
                 "unzip is not installed (scripts/test installs it)");
        const QString workbook = folder.filePath(QStringLiteral("r%1.xlsx").arg(number));
        report::exportDocument(*document, report::ExportFormat::Excel, workbook);
        QStringList cells = numberCells(workbook);
        for (const QString& cell : cells)
            QVERIFY2(!cell.contains(u'.') || cell.section(u'.', 1).size() <= 4,
                     qPrintable(QStringLiteral("a cell holds %1").arg(cell)));
        for (const QString& amount : printedAmounts(*document)) {
            const qsizetype held = cells.indexOf(amount);
            QVERIFY2(held >= 0, qPrintable(QStringLiteral("no cell holds the printed %1").arg(amount)));
            cells.removeAt(held);
        }
    }

    // The first page, to look at, in $R27_SNAP_DIR when it is set.
    void savePicture(int number) const
    {
        const QString folder = qEnvironmentVariable("R27_SNAP_DIR");
        if (folder.isEmpty())
            return;
        QDir().mkpath(folder);
        report::writePng(*document, 0, QDir(folder).filePath(QStringLiteral("template_%1.png").arg(number)), 100);
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(folder.isValid());
        RegisterSummariesWindowOfSubsystem();
        RegisterReportActions();
        RegisterTemplateRunnerOfSubsystem();
        SetSummariesToday([] { return Today; });
        SetTemplateRunnerSteps({[this](templates::TemplateReport& report) {
                                    report.log = [this](const QString& note) { notes << note; };
                                    document = report.prepare();
                                },
                                {},
                                [this](const QString& text) { messages << text; }});
        demo.today = Today;
        demo.start();
        CurrentDatabase = QStringLiteral("KADRY_DEMO");
        CurrentJK = 1;
        RestrictedLogin.clear();
        CheckedForm<TfGlowny>()->EnableActions(true);
        TemplatesFolder = folder.path() + QStringLiteral("/Wzorce/Movit/");
        QVERIFY(!InstallShippedTemplates(TemplatesFolder).isEmpty());
    }
    void cleanupTestCase()
    {
        SetTemplateRunnerSteps({});
        SetSummariesToday({});
        demo.stop();
    }
    void init()
    {
        forgetSavedChoices();
        demo.errors.clear();
        dialogs.emplace();
    }
    void cleanup()
    {
        closeWindow();
        dialogs.reset();
    }

    void everyTemplateReportPrintsOutOfTheBox_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<int>("number");
        for (const ReportAction& entry : ReportActions()) {
            const ReportCatalogueRow* row = FindCatalogueRow(entry.number);
            if (row && row->kind == ReportKind::Template && !NeedsRequestingRow(entry.number))
                QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(entry.number).arg(QString::fromLatin1(entry.action))))
                    << QString::fromLatin1(entry.action) << entry.number;
        }
    }
    void everyTemplateReportPrintsOutOfTheBox()
    {
        QFETCH(QString, action);
        QFETCH(int, number);
        chooseFromMenu(action);
        if (QTest::currentTestFailed())
            return;
        clickYes();
        const auto choice = ChoiceNeeded.constFind(number);
        if (choice != ChoiceNeeded.constEnd()) {
            QVERIFY2(!document, "printed without its choice");
            // What is missing is told; 17 printed its own form instead, which needs nothing.
            QCOMPARE(dialogs->requests().size(), number == 17 ? 0 : 1);
            for (const DialogRequest& request : dialogs->requests())
                QVERIFY2(request.text.startsWith(QStringLiteral("\r\nBrak wyboru: ")), qPrintable(request.text));
            dialogs.emplace();
            if (choice->person)
                choosePerson(demo.mainWindow.get(), demo.value(*choice->person ? QString::fromUtf8(choice->person) : AnyPerson).toInt());
            for (const QString& control : choice->controls)
                set(control.section(u'=', 0, 0), control.section(u'=', 1));
            clickYes();
        }
        verifyPrintedWithRows(number, choice == ChoiceNeeded.constEnd() || choice->rows);
    }

    // At their defaults the payment card summed over everybody prints no person's
    // group, only the report's total; the change of position claims no earlier
    // post or pay where the position had no earlier period; the attendance list of
    // three persons a sheet prints three persons' sheets a page, none split.
    void defaultsPrintNothingUntrue_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QStringList>("absent");
        QTest::newRow("409") << "KartWypl" << QStringList{QStringLiteral("(nr ewid. )"), QStringLiteral("Razem")};
        QTest::newRow("528") << "StanowZmS" << QStringList{QStringLiteral("(dotychczas: )"), QStringLiteral("(dotychczas 0,00 zł)")};
        QTest::newRow("520") << "ListaObecn3" << QStringList{};
    }
    void defaultsPrintNothingUntrue()
    {
        QFETCH(QString, action);
        QFETCH(QStringList, absent);
        chooseFromMenu(action);
        clickYes();
        QVERIFY2(document.has_value(), "nothing was previewed");
        QStringList texts;
        for (int page = 0; page < document->pageCount(); ++page)
            texts << document->texts(page);
        const QString all = texts.join(u'|');
        // A text in brackets may end a longer one.
        for (const QString& text : absent)
            QVERIFY2(text.startsWith(u'(') ? !all.contains(text) : !texts.contains(text), qPrintable(text + QStringLiteral(" in: ") + all));
        if (action != QLatin1String("ListaObecn3"))
            return;
        // A person's sheet is headed by its "Dzień" column.
        QList<int> sheetsOfPage;
        for (int page = 0; page < document->pageCount(); ++page)
            sheetsOfPage << int(document->texts(page).count(QStringLiteral("Dzień")));
        QVERIFY2(sheetsOfPage.size() > 1, "the demo has more than three persons");
        for (int page = 0; page + 1 < sheetsOfPage.size(); ++page)
            QCOMPARE(sheetsOfPage[page], 3);
        QVERIFY(sheetsOfPage.back() >= 1 && sheetsOfPage.back() <= 3);
    }

    // At its defaults the change of position of a group prints the changes of
    // the day: the demo's three rises of 400.00 from today, each with the rate
    // before, and no one whose terms stay.
    void changeOfPositionPrintsTheDaysChanges()
    {
        chooseFromMenu(QStringLiteral("StanowZmS"));
        clickYes();
        verifyPrintedWithRows(528);
        QStringList texts;
        for (int page = 0; page < document->pageCount(); ++page)
            texts << document->texts(page);
        const QString day = Today.toString(QStringLiteral("dd-MM-yyyy"));
        const QStringList persons = texts.filter(QRegularExpression(QStringLiteral("^Pan/Pani ")));
        QCOMPARE(persons, (QStringList{QStringLiteral("Pan/Pani Grabowska Łucja"), QStringLiteral("Pan/Pani Kłosowska Elżbieta Monika"),
                                       QStringLiteral("Pan/Pani Kołodziej Bożena")}));
        const QStringList pay = texts.filter(QRegularExpression(QStringLiteral("^Wynagrodzenie zasadnicze")));
        QCOMPARE(pay, (QStringList{QStringLiteral("Wynagrodzenie zasadnicze wynosi 6 800,00 zł (dotychczas 6 400,00 zł)."),
                                   QStringLiteral("Wynagrodzenie zasadnicze wynosi 6 550,00 zł (dotychczas 6 150,00 zł)."),
                                   QStringLiteral("Wynagrodzenie zasadnicze wynosi 9 300,00 zł (dotychczas 8 900,00 zł).")}));
        QCOMPARE(texts.filter(QStringLiteral("Z dniem ") + day).size(), 3);
    }

    // The work certificate states the leave used as the window shows it (the
    // clerk's figures, here typed over the ones the window proposed): point 4,
    // and in the newer form point 6, print the same days and hours.
    void workCertificateStatesTheLeaveOfTheWindow_data()
    {
        QTest::addColumn<int>("number");
        QTest::addColumn<QStringList>("expected");
        const QString point4 = QStringLiteral("urlop wypoczynkowy w wymiarze 14 dni (112 godzin), w tym urlop na żądanie 2 dni");
        QTest::newRow("503") << 503 << QStringList{point4};
        QTest::newRow("553") << 553 << QStringList{point4, QStringLiteral("6. Dni urlopu: 14 (112 godz.), na żądanie: 2, ekwiwalent: 3 dni (24 godz.)")};
    }
    void workCertificateStatesTheLeaveOfTheWindow()
    {
        QFETCH(int, number);
        QFETCH(QStringList, expected);
        QVERIFY(open(number));
        choosePerson(demo.mainWindow.get(),
                     demo.value(QStringLiteral("SELECT min(NrEto) FROM tblPracownicy WHERE JK = 1 AND DataZwolnienia IS NOT NULL")).toInt());
        for (const auto& [edit, typed] : {std::pair{"xUrlW", "14"}, std::pair{"xUrlWg", "112"}, std::pair{"xUrlZ", "2"},
                                          std::pair{"xEkwU", "3"}, std::pair{"xEkwUg", "24"}})
            set(QString::fromLatin1(edit), QString::fromLatin1(typed));
        clickYes();
        verifyPrintedWithRows(number);
        if (QTest::currentTestFailed())
            return;
        const QString text = document->allTexts().join(u' ').simplified();
        for (const QString& statement : expected)
            QVERIFY2(text.contains(statement), qPrintable(statement + QStringLiteral(" not in: ") + text));
        QVERIFY2(!text.contains(QStringLiteral("w wymiarze 0 dni")), qPrintable(text));
    }

    // A person whose ended position has no recorded way of termination is offered
    // no end to certify (the clerk records the way first): "Tak" says the choice is
    // missing and prints nothing, so no certificate leaves its way empty.
    void workCertificateOffersNoEndWithoutItsWay_data()
    {
        QTest::addColumn<int>("number");
        QTest::newRow("503") << 503;
        QTest::newRow("553") << 553;
    }
    void workCertificateOffersNoEndWithoutItsWay()
    {
        QFETCH(int, number);
        const QString person = demo.value(QStringLiteral("SELECT min(NrEto) FROM tblPracownicy WHERE JK = 1 AND DataZwolnienia IS NOT NULL"));
        const QString positions = QStringLiteral("FROM kdtStanowiska WHERE UID_tblPracownicy = "
                                                 "(SELECT UID FROM tblPracownicy WHERE JK = 1 AND NrEto = %1) AND DataDo IS NOT NULL").arg(person);
        std::vector<std::pair<QString, QString>> ways; // each ended position and its way, to put back
        data::DataSet ended(demo.module->SERWER);
        ended.setCommandText(QStringLiteral("SELECT UID, SposobZwolnienia ") + positions);
        ended.open();
        for (ended.first(); !ended.eof(); ended.next())
            ways.emplace_back(ended.field(QStringLiteral("UID")).asString(), ended.field(QStringLiteral("SposobZwolnienia")).asString());
        QVERIFY(!ways.empty());
        const auto restore = qScopeGuard([&] {
            for (const auto& [uid, way] : ways)
                demo.run(QStringLiteral("UPDATE kdtStanowiska SET SposobZwolnienia = NULLIF('%1', '') WHERE UID = '%2'").arg(way, uid));
        });
        demo.run(QStringLiteral("UPDATE kdtStanowiska SET SposobZwolnienia = NULL ") + positions.section(u' ', 2));
        QVERIFY(open(number));
        choosePerson(demo.mainWindow.get(), person.toInt());
        QCOMPARE(control<widgets::LookupCombo>("xStanowiskoZ")->currentText(), QString());
        clickYes();
        QVERIFY2(!document, "a certificate printed without its way of termination");
        QCOMPARE(dialogs->requests().size(), qsizetype(1));
        QCOMPARE(dialogs->requests().first().text, QStringLiteral("\r\nBrak wyboru: Zwolnienie.\r\nUzupełnij to pole i wybierz wydruk ponownie."));
    }

    // The earnings certificate names the months it certifies, summed or month by
    // month, and the frames of its figures end above its closing sentence.
    void earningsCertificateNamesItsMonths_data()
    {
        QTest::addColumn<int>("rowsIndex");
        QTest::addColumn<QString>("firstRow");
        QTest::newRow("summed") << 0 << QStringLiteral("2/2027 - 4/2027");
        QTest::newRow("month by month") << 1 << QStringLiteral("2/2027");
    }
    void earningsCertificateNamesItsMonths()
    {
        QFETCH(int, rowsIndex);
        QFETCH(QString, firstRow);
        chooseFromMenu(QStringLiteral("ZaswZa"));
        choosePerson(demo.mainWindow.get(), demo.value(AnyPerson).toInt());
        // February to April of the demo's year: months its lists pay.
        for (const auto& [edit, typed] : {std::pair{"xMM", "2"}, std::pair{"xRR", "2027"}, std::pair{"xMM1", "4"},
                                          std::pair{"xRR1", "2027"}})
            set(QString::fromLatin1(edit), QString::fromLatin1(typed));
        set(QStringLiteral("xJak"), QStringLiteral("#%1").arg(rowsIndex));
        clickYes();
        verifyPrintedWithRows(509);
        if (QTest::currentTestFailed())
            return;
        const QStringList texts = document->texts(0);
        const QString text = texts.join(u' ').simplified();
        QVERIFY2(text.contains(QStringLiteral("osiągnął/osiągnęła w okresie 2/2027 - 4/2027 następujące wynagrodzenie")),
                 qPrintable(text));
        QVERIFY2(texts.contains(firstRow), qPrintable(texts.join(u'|')));
        QVERIFY2(!text.contains(QStringLiteral("cały okres")), qPrintable(text));
        qreal closingTop = -1;
        for (const report::Primitive& p : document->pages[0].primitives)
            if (p.kind == report::PrimitiveKind::Text && p.text.startsWith(QStringLiteral("Zaświadczenie wydaje się")))
                closingTop = p.rect.top();
        QVERIFY(closingTop > 0);
        for (const report::Primitive& p : document->pages[0].primitives) {
            const bool framed = p.kind == report::PrimitiveKind::Line || p.frameSides != 0;
            const qreal bottom = std::max(p.rect.top(), p.rect.bottom());
            QVERIFY2(!framed || bottom <= closingTop + 0.5 || p.rect.top() >= closingTop - 0.5,
                     qPrintable(QStringLiteral("a rule from %1 to %2 runs through the closing sentence at %3 (%4)")
                                    .arg(p.rect.top()).arg(bottom).arg(closingTop).arg(p.text)));
        }
    }

    // The bakery's long name is printed whole at the top of its lists' pages.
    void longEmployerNamePrintedWhole_data()
    {
        QTest::addColumn<QString>("action");
        QTest::newRow("541") << QStringLiteral("Zatr");
        QTest::newRow("408") << QStringLiteral("ZestList");
    }
    void longEmployerNamePrintedWhole()
    {
        QFETCH(QString, action);
        CurrentJK = 2;
        const auto backToUnit1 = qScopeGuard([] { CurrentJK = 1; });
        chooseFromMenu(action);
        clickYes();
        QVERIFY2(document.has_value(), "nothing was previewed");
        const QString name = QStringLiteral("Piekarnia „Złoty Kłos” Jadwiga i Mirosław Śliwińscy Spółka Jawna");
        QVERIFY2(document->texts(0).join(u' ').simplified().contains(name), qPrintable(document->texts(0).join(u'|')));
        const QStringList cut = report_test::cutTexts(*document);
        QVERIFY2(cut.isEmpty(), qPrintable(QStringLiteral("printed cut: ") + cut.join(u'\n')));
    }

    // Exported to CSV from the preview, the chosen component's total stands
    // under its name and its amounts, as printed, and is their sum.
    void chosenComponentsCsvTotalStandsUnderItsColumn()
    {
        chooseFromMenu(QStringLiteral("WybrSkl"));
        set(QStringLiteral("xSkl1"), QStringLiteral("#1"));
        clickYes();
        verifyPrintedWithRows(516);
        if (QTest::currentTestFailed())
            return;
        const QList<QStringList> lines = report_test::exportedCsvRows(*document, folder.filePath(QStringLiteral("r516_total.csv")));
        const auto heading = std::find_if(lines.cbegin(), lines.cend(), [](const QStringList& f) { return f.value(0) == u"Lp"; });
        const auto total = std::find_if(lines.cbegin(), lines.cend(), [](const QStringList& f) { return f.value(0).startsWith(u"Razem"); });
        QVERIFY(heading != lines.cend());
        QVERIFY(total != lines.cend() && heading < total);
        const qsizetype column = heading->indexOf(QStringLiteral("Jedn.")) + 1;
        QVERIFY2(column > 0 && !heading->value(column).isEmpty(), qPrintable(heading->join(u';')));
        Currency sum;
        int persons = 0;
        for (auto line = heading + 1; line != total; ++line) {
            const std::optional<Currency> amount = Currency::parse(line->value(column));
            QVERIFY2(amount, qPrintable(line->join(u';')));
            sum += *amount;
            ++persons;
        }
        QVERIFY(persons > 0);
        QCOMPARE(total->value(0), QStringLiteral("Razem (%1 poz.)").arg(persons));
        const std::optional<Currency> totalled = Currency::parse(total->value(column));
        QVERIFY2(totalled, qPrintable(total->join(u';')));
        QCOMPARE(totalled->toPlainString(2), sum.toPlainString(2));
    }

    // The cash list is headed by its list's number and name.
    void cashListNamesItsList()
    {
        chooseFromMenu(QStringLiteral("ListaK"));
        clickYes();
        verifyPrintedWithRows(513);
        if (QTest::currentTestFailed())
            return;
        const QString name =
            demo.value(QStringLiteral("SELECT Nazwa FROM kdtListy_wykaz WHERE UID = '%1'").arg(ReportParams.UIDl));
        QVERIFY(!name.isEmpty());
        const QString heading = document->texts(0).join(u'|');
        QVERIFY2(QRegularExpression(QStringLiteral("Lista nr \\d+/\\d+/\\d+ +") + QRegularExpression::escape(name)).match(heading).hasMatch(),
                 qPrintable(heading));
    }

    // The payslips of the window's default list: a slip a page, one for every
    // position, each with the position's figures.
    void payslipsShowTheirPositionsFigures()
    {
        chooseFromMenu(QStringLiteral("Paski"));
        clickYes();
        verifyPrintedWithRows(502);
        if (QTest::currentTestFailed())
            return;
        data::DataSet positions(demo.module->SERWER);
        positions.setCommandText(QStringLiteral(
            "SELECT o.Osoba, s.Brutto, p.SklEm, p.ZalPod, p.SklZdr, s.Netto, s.Potracenia, s.DoWypl "
            "FROM kdtListy_pozycje p JOIN kdvListySumy s ON s.UID = p.UID JOIN kdvOsoby o ON o.UID = p.UID_tblPracownicy "
            "WHERE p.UID_kdtListy_wykaz = :list"));
        positions.param(QStringLiteral("list")).setValue(ReportParams.UIDl);
        positions.open();
        QVERIFY2(!positions.isEmpty(), "the default list has no positions");
        QCOMPARE(int(document->pages.size()), positions.recordCount());
        const QList<std::pair<QString, QString>> figures = {
            {QStringLiteral("Brutto"), QStringLiteral("Brutto")},          {QStringLiteral("Składka emerytalna"), QStringLiteral("SklEm")},
            {QStringLiteral("Zaliczka na podatek"), QStringLiteral("ZalPod")}, {QStringLiteral("Składka zdrowotna"), QStringLiteral("SklZdr")},
            {QStringLiteral("Netto"), QStringLiteral("Netto")},            {QStringLiteral("Potrącenia"), QStringLiteral("Potracenia")},
            {QStringLiteral("DO WYPŁATY"), QStringLiteral("DoWypl")}};
        for (positions.first(); !positions.eof(); positions.next()) {
            const QString person = QStringLiteral("Pracownik: ") + positions.field(QStringLiteral("Osoba")).asString();
            QString slip;
            for (int page = 0; page < int(document->pages.size()) && slip.isEmpty(); ++page)
                if (document->texts(page).join(u'|').contains(person))
                    slip = document->texts(page).join(u'|');
            QVERIFY2(!slip.isEmpty(), qPrintable(person));
            for (const auto& [caption, column] : figures) {
                const QString expected = caption + u'|' + printed(positions.field(column).asCurrency());
                QVERIFY2(slip.contains(expected), qPrintable(expected + QStringLiteral(" not in: ") + slip));
            }
        }
    }
};

QTEST_MAIN(TestShippedTemplateReports)
#include "tst_shipped_template_reports.moc"
