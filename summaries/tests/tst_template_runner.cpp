// The template runner: what each report number binds (recorded, not opened),
// the templates that cannot be read, the variables, and the shipped templates
// printed end to end on the demo database from the windows that ask for them.
#include "contracts/contracts_registry.h"
#include "contracts/f_Zlecenia.h"
#include "contracts/f_ZusERP7.h"
#include "contracts/f_ZusRp7.h"
#include "contracts/f_ZusZ3.h"
#include "contracts/requesting_rows.h"
#include "contracts/tests/zus_window_test.h"
#include "core/report_params.h"
#include "core/templates_folder.h"
#include "contracts/tests/contracts_demo_fixture.h"
#include "platform/report/page_renderer.h"
#include "platform/template/template_designer.h"
#include "platform/template/template_report.h"
#include "platform/widgets/tests/user_actions.h"
#include "summaries/f_Zestawienia.h"
#include "summaries/report_datasets.h"
#include "summaries/summaries_hooks.h"
#include "summaries/template_runner.h"

#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableView>
#include <QtGui/QAction>

namespace {

// A template that reads the employer row and names every variable it is given.
const char* SmallTemplate =
    R"(<?xml version="1.0" encoding="utf-8"?>
<TfrxReport Version="4.15" ScriptLanguage="PascalScript" ScriptText.Text="%1"><Datasets><item DataSet="frxPar" DataSetName="frxPar"/></Datasets>
<Variables><item Name="Wlasna" Value="'z pliku'"/></Variables>
<TfrxReportPage Name="Strona" PaperWidth="210" PaperHeight="297"><TfrxMasterData Name="Dane" Top="20" Height="20" Left="0" Width="680" DataSet="frxPar" DataSetName="frxPar">
<TfrxMemoView Name="Nazwa" Left="0" Top="0" Width="680" Height="20" Text="[frxPar.&#34;NazwaFirmy&#34;]"/></TfrxMasterData></TfrxReportPage>
<TfrxReportPage Name="PZal" PaperWidth="210" PaperHeight="297"/></TfrxReport>)";

// Wraps a RequestingRow with the given uid and detailUid in a filled optional, which the tests
// register as a window that is open with that row chosen; detailUid defaults to an empty string,
// which the "501 contract alone" case expects to reach qZlec.@UIDr as <null>.
std::optional<RequestingRow> rowOf(const QString& uid, const QString& detailUid = {})
{
    RequestingRow row;
    row.uid = uid;
    row.detailUid = detailUid;
    return row;
}

// Renders a parameter or variable value as comparable text: null or invalid values become the
// marker "<null>", date-times are cut to yyyy-MM-dd (a DataOd of 1 February 2024 compares as
// "2024-02-01"), and anything else goes through QVariant::toString.
QString shown(const QVariant& value)
{
    if (value.isNull() || !value.isValid())
        return QStringLiteral("<null>");
    // The branch tests the exact metatype, so only QDateTime values are shortened; other date
    // types fall through to toString.
    if (value.metaType().id() == QMetaType::QDateTime)
        return value.toDateTime().toString(QStringLiteral("yyyy-MM-dd"));
    return value.toString();
}

// One dataset the runner asked to open, as the open step from initTestCase saw it: its objectName
// and each parameter value rendered by shown().
struct Opened {
    QString dataSet;
    // Keys are lower-cased on insert, so bindingsByNumber finds "@UIDz" whatever case the
    // expectation string uses.
    QHash<QString, QString> params;  // lower-case names
};

// What a row of the binding table arranges and expects.
struct BindingCase {
    // Run before the report to set ReportParams, RestrictedLogin or a requesting-row provider for
    // the number.
    std::function<void()> arrange;
    // Compared in full and in order with the names recorded in opened, so an extra, missing or
    // reordered dataset fails the row.
    QStringList dataSets;   // opened, in order
    // The part before the first dot selects the first recorded dataset of that name; the value
    // after "=" is compared as shown() renders it.
    QStringList params;     // "qX.@Name=value"
    // Checked on LastTemplateReport(); a <null> value is compared as an empty string, so "Ogr4="
    // means the variable exists but is unset or empty.
    QStringList variables;  // "Name=value"
    // True expects exactly one preview, false expects none; in both cases no message may be
    // raised.
    bool shown = true;
};

} // namespace

// Registers BindingCase with the meta-type system so QTest::addColumn<BindingCase> and QFETCH can
// carry it through the data table.
Q_DECLARE_METATYPE(BindingCase)

class TestTemplateRunner : public QObject {
    Q_OBJECT

    ContractsDemoFixture demo;
    // Holds the small templates, the shipped templates under Wzorce, the Brak and Nowy test paths
    // and the PDFs; it is removed together with the test object.
    QTemporaryDir folder;
    // Filled by the open step in call order and cleared in init, so each test sees only its own
    // runs.
    QList<Opened> opened;
    // When false the open step only records and the preview step skips prepare, so bindings can be
    // checked without reading data; init sets it back to true.
    bool openForReal = true;
    // Counts of preview and designer steps reached since init; tests compare them to tell "shown",
    // "designed" and "stopped" apart.
    int previews = 0;
    int designs = 0;
    // Texts handed to the message step; a test expecting a refusal looks for exactly one here.
    QStringList messages;
    // The pages of the last prepared preview; init resets it, so pageText() is empty when nothing
    // was prepared.
    report::PageDocument document;

    // Writes SmallTemplate with %1 replaced by the XML-escaped script and returns its path; the
    // default is an empty begin/end script. WriteOnly truncates, so init rewriting Maly.fr3 undoes
    // any edit a test made to it.
    QString writeTemplate(const QString& name, const QString& script = QStringLiteral("begin&#13;&#10;end."))
    {
        const QString path = folder.filePath(name);
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(QString::fromUtf8(SmallTemplate).arg(script).toUtf8());
        return path;
    }
    // Keeps ReportParams.ReportNo in step with the number handed to the runner; design asks for
    // the designer step instead of the preview.
    void run(int number, bool design = false)
    {
        ReportParams.ReportNo = number;
        RunTemplateReportOfSubsystem(number, design);
    }
    // Reads from the report of the most recent run, not from the file on disk.
    static QVariant variable(const char* name) { return LastTemplateReport().variableValue(QString::fromLatin1(name)); }
    // Joins every text of every page with newlines, so a contains() check matches any single
    // printed text.
    QString pageText() const { return document.allTexts().join(u'\n'); }

    // Runs the summaries window's "&Tak" as the user does and checks the printed text.
    void pressYes()
    {
        // The window is opened by the action or button the test triggered just before, so a null
        // here means that trigger did not bring it up.
        TfZestawienia* summaries = FindForm<TfZestawienia>();
        QVERIFY(summaries);
        // Events are processed after the click so the preview step has run before the caller reads
        // previews.
        QVERIFY(user::click(summaries, QStringLiteral("Tak")));
        QCoreApplication::processEvents();
    }
    // The printed document as a PDF, read back as text; a picture of each page.
    QString printedText(const QString& snapshot)
    {
        // The PDF goes into the temporary folder, named after the snapshot, for example
        // tpl_518.pdf.
        const QString pdf = folder.filePath(snapshot + QStringLiteral(".pdf"));
        report::writePdf(document, pdf);
        // Only when R27_SNAP_DIR is set, one PNG per page is written with 1-based page numbers,
        // for example tpl_518_1.png; otherwise the loop ends at once.
        const QString snaps = qEnvironmentVariable("R27_SNAP_DIR");
        for (int page = 0; !snaps.isEmpty() && page < document.pageCount(); ++page)
            report::writePng(document, page, QDir(snaps).filePath(QStringLiteral("%1_%2.png").arg(snapshot).arg(page + 1)));
        // pdftotext with "-" writes the text to standard output; simplified() joins line breaks
        // and runs of spaces, so a phrase the PDF wrapped over two lines still matches. If the
        // tool cannot run the text is empty and every expected part fails.
        QProcess pdftotext;
        pdftotext.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
        pdftotext.waitForFinished();
        return QString::fromUtf8(pdftotext.readAllStandardOutput()).simplified();
    }
    // Each part is checked on its own, and a failure names the missing part together with the
    // first 3000 characters of the text.
    void expectPrinted(const QString& text, const QStringList& expected)
    {
        for (const QString& part : expected)
            QVERIFY2(text.contains(part), qPrintable(part + QStringLiteral(" not in: ") + text.left(3000)));
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(folder.isValid());
        // Registers the contract windows, the summaries window and the runner before any test
        // opens a window or runs a report number.
        RegisterContracts();
        RegisterSummariesWindowOfSubsystem();
        RegisterTemplateRunnerOfSubsystem();
        // Copies the shipped templates into Wzorce under the temporary folder, which init makes
        // TemplatesFolder for the end-to-end tests.
        InstallShippedTemplates(folder.filePath(QStringLiteral("Wzorce")));
        // Replaces dataset opening for the whole run: the name and every parameter are recorded
        // before the open, and the open happens only while openForReal is set.
        reportdata::SetOpenStep([this](data::DataSet& dataSet) {
            Opened record{dataSet.objectName(), {}};
            for (int i = 0; i < dataSet.parameters().count(); ++i) {
                const data::Parameter& param = dataSet.parameters().at(i);
                record.params.insert(param.name.toLower(), shown(param.value));
            }
            opened.append(record);
            if (openForReal)
                dataSet.open();
        });
        // The three steps are preview, designer and message. The preview pins printTime so the
        // pages do not depend on the clock, and it prepares pages only while datasets are really
        // opened, since recorded-only datasets hold no rows.
        SetTemplateRunnerSteps({[this](templates::TemplateReport& report) {
                                    ++previews;
                                    report.printTime = QDateTime(QDate(2025, 4, 15), QTime(10, 0));
                                    if (openForReal)
                                        document = report.prepare();
                                },
                                [this](templates::TemplateReport&) { ++designs; },
                                [this](const QString& text) { messages.append(text); }});
    }
    void init()
    {
        // The demo database is started for every test and stopped in cleanup, so changes one test
        // makes do not reach the next.
        demo.start();
        // Unit 1 is the one expected as @JK=1 in the binding rows and filtered by WHERE JK = 1 in
        // the demo queries.
        CurrentJK = 1;
        RestrictedLogin.clear();
        // ReportParams is rebuilt before TemplatePath is set, so every test starts on a freshly
        // written Maly.fr3 with no restriction left from an earlier one.
        ReportParams = TReportParams();
        ReportParams.TemplatePath = writeTemplate(QStringLiteral("Maly.fr3"));
        opened.clear();
        messages.clear();
        previews = designs = 0;
        openForReal = true;
        document = report::PageDocument();
        // Registered again before each test; a row or test may then replace one number's provider
        // with RegisterRequestingRow.
        RegisterRequestingRows();
        // The trailing slash lets tests append a file name directly, as in TemplatesFolder +
        // "Zlecenie.fr3".
        TemplatesFolder = folder.filePath(QStringLiteral("Wzorce/"));
    }
    void cleanup() { demo.stop(); }

    // --- the bindings, recorded ----------------------------------------------------

    void bindingsByNumber_data()
    {
        QTest::addColumn<int>("number");
        QTest::addColumn<BindingCase>("binding");
        // Fixed uids, since in these rows datasets are only recorded and the uids need not exist
        // in the demo.
        const QString contract = QStringLiteral("{11111111-1111-1111-1111-111111111111}");
        const QString bill = QStringLiteral("{22222222-2222-2222-2222-222222222222}");
        QTest::newRow("501 contract with its bill") << 501 << BindingCase{
            [=] { RegisterRequestingRow(501, [=] { return rowOf(contract, bill); }); },
            {QStringLiteral("qZlec")},
            {QStringLiteral("qZlec.@UIDz=") + contract, QStringLiteral("qZlec.@UIDr=") + bill}, {}};
        // With no detailUid the bill parameter is expected as <null>, not an empty string.
        QTest::newRow("501 contract alone") << 501 << BindingCase{
            [=] { RegisterRequestingRow(501, [=] { return rowOf(contract); }); },
            {QStringLiteral("qZlec")}, {QStringLiteral("qZlec.@UIDr=<null>")}, {}};
        // A filled but empty row counts as an open window with nothing chosen: qZlec is still
        // opened and shown, with @UIDz as <null>.
        QTest::newRow("501 empty contract list") << 501 << BindingCase{
            [] { RegisterRequestingRow(501, [] { return std::optional<RequestingRow>(RequestingRow{}); }); },
            {QStringLiteral("qZlec")}, {QStringLiteral("qZlec.@UIDz=<null>")}, {}};
        // An empty optional stands for a closed window: nothing is opened, nothing is shown, and
        // no message is raised.
        QTest::newRow("501 window closed") << 501 << BindingCase{
            [] { RegisterRequestingRow(501, [] { return std::optional<RequestingRow>(); }); }, {}, {}, {}, false};
        QTest::newRow("559 window closed") << 559 << BindingCase{
            [] { RegisterRequestingRow(559, [] { return std::optional<RequestingRow>(); }); }, {}, {}, {}, false};
        // Text1 set to "" is expected as an empty @Pesel, not <null>; the two detail datasets take
        // UIDp without the @ prefix.
        QTest::newRow("518 certificate and its rows") << 518 << BindingCase{
            [=] {
                RegisterRequestingRow(518, [=] { return rowOf(contract); });
                ReportParams.RZ = QStringLiteral("5213001122");
                ReportParams.Text1 = QStringLiteral("");
            },
            {QStringLiteral("qZusRp7"), QStringLiteral("qZusRp7_w"), QStringLiteral("qZusRp7_z")},
            {QStringLiteral("qZusRp7.@UID=") + contract, QStringLiteral("qZusRp7.@NIP=5213001122"),
             QStringLiteral("qZusRp7.@Pesel="), QStringLiteral("qZusRp7_w.UIDp=") + contract,
             QStringLiteral("qZusRp7_z.UIDp=") + contract},
            {}};
        // The mask "PI*" reaches @Jedn as "PI%", the unset Komorka and DataOd reach as <null>, and
        // @JK comes from CurrentJK.
        QTest::newRow("511 masks converted and stored") << 511 << BindingCase{
            [] {
                ReportParams.Jedn = QStringLiteral("PI*");
                ReportParams.SP = QStringLiteral("2");
            },
            {QStringLiteral("qZlecWUm")},
            {QStringLiteral("qZlecWUm.@Jedn=PI%"), QStringLiteral("qZlecWUm.@Komorka=<null>"),
             QStringLiteral("qZlecWUm.@Sp=2"), QStringLiteral("qZlecWUm.@DataOd=<null>"), QStringLiteral("qZlecWUm.@JK=1")},
            {}};
        QTest::newRow("532 whole list") << 532 << BindingCase{
            [=] {
                ReportParams.UIDl = contract;
                ReportParams.Text1 = QStringLiteral("ZLEC");
            },
            {QStringLiteral("qZlecL")},
            {QStringLiteral("qZlecL.@UIDl=") + contract, QStringLiteral("qZlecL.@UIDp=<null>"), QStringLiteral("qZlecL.@SklR=ZLEC")},
            {}};
        // The restricted login is passed as @Uz, and this number also fixes @Zatw at 1.
        QTest::newRow("519 restricted login passed") << 519 << BindingCase{
            [] {
                RestrictedLogin = QStringLiteral("KADRY");
                ReportParams.RokOd = 2024;
            },
            {QStringLiteral("qZusM")},
            {QStringLiteral("qZusM.@Uz=KADRY"), QStringLiteral("qZusM.@Zatw=1"), QStringLiteral("qZusM.@Rok=2024")},
            {}};
        // "A?" reaches @Jedn as "A_"; Text5 with an apostrophe reaches the Uwagi variable
        // unchanged.
        QTest::newRow("17 unit mask stored") << 17 << BindingCase{
            [] {
                ReportParams.Jedn = QStringLiteral("A?");
                ReportParams.Text5 = QStringLiteral("lista O'Briena");
            },
            {QStringLiteral("qListaObecn")},
            {QStringLiteral("qListaObecn.@Jedn=A_"), QStringLiteral("qListaObecn.@Listy=<null>")},
            {QStringLiteral("Uwagi=lista O'Briena")}};
        // The default number 0 reaches @Numer as <null>, the row's "all lists" case.
        QTest::newRow("523 all lists for number 0") << 523 << BindingCase{
            [] {}, {QStringLiteral("qPraceSR")}, {QStringLiteral("qPraceSR.@Numer=<null>")}, {}};
        // Month 2 of 2024 spans 2024-02-01 to 2024-02-29, since 2024 is a leap year.
        QTest::newRow("558 February of a leap year") << 558 << BindingCase{
            [] {
                ReportParams.RokOd = 2024;
                ReportParams.MiesOd = 2;
            },
            {QStringLiteral("qRcpKartyCzas")},
            {QStringLiteral("qRcpKartyCzas.@DataOd=2024-02-01"), QStringLiteral("qRcpKartyCzas.@DataDo=2024-02-29")},
            {QStringLiteral("Mies=2"), QStringLiteral("NazwaMies=luty"), QStringLiteral("Rok=2024")}};
        // With nothing set, @Zatw is 0 and the description variables exist but are empty.
        QTest::newRow("552 no restriction") << 552 << BindingCase{
            [] {}, {QStringLiteral("qZestPlacS")}, {QStringLiteral("qZestPlacS.@Zatw=0")},
            {QStringLiteral("Ogr1="), QStringLiteral("Ogr10="), QStringLiteral("Osoba=")}};
        // Flag 1 gives @Zatw=1 and the first description; Text2 " " reaches @TypyPod as " ," and
        // is described by name; Text1 "K" gives @Plec=K; the descriptions fill Ogr1 to Ogr3, so
        // Ogr4 stays empty.
        QTest::newRow("552 blank tax type") << 552 << BindingCase{
            [] {
                ReportParams.Flag = 1;
                ReportParams.Text2 = QStringLiteral(" ");
                ReportParams.Text1 = QStringLiteral("K");
            },
            {QStringLiteral("qZestPlacS")},
            {QStringLiteral("qZestPlacS.@TypyPod= ,"), QStringLiteral("qZestPlacS.@Zatw=1"), QStringLiteral("qZestPlacS.@Plec=K")},
            {QStringLiteral("Ogr1=tylko listy zatwierdzone"), QStringLiteral("Ogr2=Typ podatku: ustawowe(spacja)"),
             QStringLiteral("Ogr3=Kobiety"), QStringLiteral("Ogr4=")}};
        // With RokDo unset the period is one month, expected as "marzec 2024"; the apostrophe in
        // Komorka reaches both the parameter and OpisParametrow unchanged.
        QTest::newRow("408 period of one month") << 408 << BindingCase{
            [] {
                ReportParams.RokOd = 2024;
                ReportParams.MiesOd = 3;
                ReportParams.Komorka = QStringLiteral("K'1");
            },
            {QStringLiteral("qZestList")},
            {QStringLiteral("qZestList.@RokOd=2024"), QStringLiteral("qZestList.@RokDo=<null>"),
             QStringLiteral("qZestList.@Komorka=K'1")},
            {QStringLiteral("Okres=marzec 2024"), QStringLiteral("DatyWypl="), QStringLiteral("OpisParametrow=kom.kosztów: K'1")}};
        // With openForReal false, qSwDataZatr is recorded but not opened, so no first date is
        // found and both DataZa parameters are expected as <null>.
        QTest::newRow("503 first employment date not found") << 503 << BindingCase{
            [] { ReportParams.Choice1 = 1; },
            {QStringLiteral("qSwDataZatr"), QStringLiteral("qSwiadectwo"), QStringLiteral("qSwiadectwoSta"),
             QStringLiteral("qSwiadectwoUrlB"), QStringLiteral("qSwiadectwoAbs"), QStringLiteral("qSwiadectwoWych")},
            {QStringLiteral("qSwDataZatr.@Pierwsza=1"), QStringLiteral("qSwiadectwo.@DataZa=<null>"),
             QStringLiteral("qSwiadectwoWych.@DataZa=<null>")},
            {}};
        QTest::newRow("529 tax types, component and other payments") << 529 << BindingCase{
            [] {
                ReportParams.Text2 = QStringLiteral("P");
                ReportParams.Text1 = QStringLiteral("N001");
                ReportParams.Choice4 = 1;
            },
            {QStringLiteral("qZaswZar1")},
            {QStringLiteral("qZaswZar1.@TypyPod=P"), QStringLiteral("qZaswZar1.@SklD=N001"), QStringLiteral("qZaswZar1.@N=1")},
            {}};
        // Eleven datasets in this exact order; qOsobaBadania takes wUID without the @ prefix.
        QTest::newRow("510 the person file") << 510 << BindingCase{
            [] {},
            {QStringLiteral("qOsoba"), QStringLiteral("qOsobaStanowiska"), QStringLiteral("qOsobaOstStanowisko"),
             QStringLiteral("qOsobaBadania"), QStringLiteral("qOsobaDodatki"), QStringLiteral("qOsobaDzieci"),
             QStringLiteral("qOsobaUwagi"), QStringLiteral("qOsobaAdresy"), QStringLiteral("qOsobaUprawn"),
             QStringLiteral("qOsobaHistoria"), QStringLiteral("qOsobaUbezp")},
            {QStringLiteral("qOsoba.@JK=1"), QStringLiteral("qOsobaBadania.wUID=<null>")},
            {}};
        // With no kind ticked, @W and @N are both 0 and the variables still describe the amount
        // and the period.
        QTest::newRow("424 no kind ticked") << 424 << BindingCase{
            [] {
                ReportParams.RokOd = 2024;
                ReportParams.MiesOd = 5;
            },
            {QStringLiteral("qPonKw")},
            {QStringLiteral("qPonKw.@W=0"), QStringLiteral("qPonKw.@N=0")},
            {QStringLiteral("Kwota=Kwota = 0"), QStringLiteral("Okres=księgowo: maj 2024 r."),
             QStringLiteral("Sprawdzane=sprawdzane: Kwota")}};
        // Two months set give a range joined by two spaces, a dash and two spaces; payment dates
        // unset reach as <null>.
        QTest::newRow("409 period without payment dates") << 409 << BindingCase{
            [] {
                ReportParams.RokOd = 2024;
                ReportParams.MiesOd = 1;
                ReportParams.RokDo = 2024;
                ReportParams.MiesDo = 3;
            },
            {QStringLiteral("qKartWypl")},
            {QStringLiteral("qKartWypl.@MiesDo=3"), QStringLiteral("qKartWypl.@DataWyplOd=<null>")},
            {QStringLiteral("Okres=styczeń 2024  -  marzec 2024"), QStringLiteral("TypMiesiecy=Miesiące księgowe")}};
        QTest::newRow("548 education counted") << 548 << BindingCase{
            [] { ReportParams.RokOd = 2024; },
            {QStringLiteral("qStazPrR")},
            {QStringLiteral("qStazPrR.@BezWykszt=0")},
            {QStringLiteral("OpisParametrow="), QStringLiteral("Rok=2024")}};
        // A number without a binding opens no dataset, yet the template is still shown once.
        QTest::newRow("527 has no binding") << 527 << BindingCase{[] {}, {}, {}, {}};
    }
    void bindingsByNumber()
    {
        QFETCH(int, number);
        QFETCH(BindingCase, binding);
        // Only recording: the preview step counts the run but prepares no pages.
        openForReal = false;
        binding.arrange();
        run(number);
        QStringList names;
        for (const Opened& record : opened)
            names << record.dataSet;
        QCOMPARE(names, binding.dataSets);
        for (const QString& expected : binding.params) {
            // For "qZusRp7_w.UIDp={1111…}" the dataset is "qZusRp7_w" and the looked-up name
            // "uidp"; everything after the first dot is kept, so dots in a value do not cut it.
            const QString dataSet = expected.section(u'.', 0, 0);
            const QString name = expected.section(u'.', 1).section(u'=', 0, 0).toLower();
            // The first recorded dataset with that name is used; a dataset opened twice is checked
            // on its first opening.
            const auto record = std::find_if(opened.begin(), opened.end(), [&](const Opened& o) { return o.dataSet == dataSet; });
            QVERIFY2(record != opened.end(), qPrintable(expected));
            // The expectation is rebuilt from the recorded value, with "<missing>" when the
            // parameter is absent, so a failure prints the whole line side by side.
            QCOMPARE(dataSet + u'.' + expected.section(u'.', 1).section(u'=', 0, 0) + u'=' + record->params.value(name, QStringLiteral("<missing>")),
                     expected);
        }
        for (const QString& expected : binding.variables) {
            const QString name = expected.section(u'=', 0, 0);
            QVERIFY2(LastTemplateReport().hasVariable(name), qPrintable(name));
            // The <null> marker is removed so an unset variable compares as "Name=".
            QCOMPARE(name + u'=' + shown(LastTemplateReport().variableValue(name)).replace(QStringLiteral("<null>"), QString()),
                     expected);
        }
        // Checked last: the runner must neither raise a message nor show anything in the
        // closed-window rows.
        QCOMPARE(previews, binding.shown ? 1 : 0);
        QVERIFY(messages.isEmpty());
    }

    // A certificate window with no certificate chosen gets a message, not an empty sheet.
    void certificateMustBeChosen_data()
    {
        // 517, 518 and 559 each get one row named after the number.
        QTest::addColumn<int>("number");
        for (int number : {517, 518, 559})
            QTest::newRow(qPrintable(QString::number(number))) << number;
    }
    void certificateMustBeChosen()
    {
        QFETCH(int, number);
        openForReal = false;
        // A filled but empty row: the window is open but no certificate is chosen.
        RegisterRequestingRow(number, [] { return std::optional<RequestingRow>(RequestingRow{}); });
        run(number);
        QCOMPARE(previews, 0);
        QCOMPARE(messages.size(), 1);
        QVERIFY2(messages.first().contains(QStringLiteral("Nie wybrano zaświadczenia")), qPrintable(messages.first()));
        // The message must come before any of the certificate datasets (names starting with
        // "qZus") is opened.
        for (const Opened& record : opened)
            QVERIFY2(!record.dataSet.startsWith(QLatin1String("qZus")), qPrintable(record.dataSet));
    }

    // For 511 the masks are converted in ReportParams itself and stay so after the run ("PI*" to
    // "PI%", "K?" to "K_"); for 538 "PI*" stays as typed, both in ReportParams and in the last
    // recorded @jedn.
    void storedMaskStaysConvertedAfterTheRun()
    {
        openForReal = false;
        ReportParams.Jedn = QStringLiteral("PI*");
        ReportParams.Komorka = QStringLiteral("K?");
        run(511);
        QCOMPARE(ReportParams.Jedn, QStringLiteral("PI%"));
        QCOMPARE(ReportParams.Komorka, QStringLiteral("K_"));
        ReportParams.Jedn = QStringLiteral("PI*");
        run(538);  // as typed in the personnel family
        QCOMPARE(ReportParams.Jedn, QStringLiteral("PI*"));
        QCOMPARE(opened.last().params.value(QStringLiteral("@jedn")), QStringLiteral("PI*"));
    }

    // --- variables ---------------------------------------------------------------------

    void variablesOfAnEarlierRunAreGone()
    {
        // The first 552 run sets enough restrictions (approved lists, period, dates, units, tax
        // type, sex "M") to fill descriptions up to Ogr11.
        openForReal = false;
        ReportParams.Flag = 1;
        ReportParams.RokOd = 2024;
        ReportParams.MiesOd = 1;
        ReportParams.DataOdText = QStringLiteral("10-01-2024");
        ReportParams.DataOd = QDateTime(QDate(2024, 1, 10), QTime(0, 0));
        ReportParams.Choice1 = 1;
        ReportParams.Jedn = ReportParams.Komorka = ReportParams.RZ = QStringLiteral("X");
        ReportParams.SP = QStringLiteral("1");
        ReportParams.Listy = QStringLiteral("1");
        ReportParams.Text2 = QStringLiteral("P");
        ReportParams.Text1 = QStringLiteral("M");
        run(552);
        QVERIFY(LastTemplateReport().hasVariable(QStringLiteral("Ogr11")));
        QCOMPARE(variable("Ogr11").toString(), QStringLiteral("Mężczyźni"));
        // Variables declared in the template file itself are not kept in the report after the run.
        QVERIFY(!LastTemplateReport().hasVariable(QStringLiteral("Wlasna")));  // the file's own is removed
        // ReportParams and the template file are reset before the second run, so Ogr11 must come
        // from this run alone; its absence shows the first run's variables were not carried over,
        // while Ogr10 still exists.
        ReportParams = TReportParams();
        ReportParams.TemplatePath = writeTemplate(QStringLiteral("Maly.fr3"));
        run(552);
        QVERIFY(!LastTemplateReport().hasVariable(QStringLiteral("Ogr11")));
        QVERIFY(LastTemplateReport().hasVariable(QStringLiteral("Ogr10")));
    }

    // --- templates that cannot be shown --------------------------------------------------

    void missingOrDamagedTemplates_data()
    {
        // A content of "-" means no file is written at all.
        QTest::addColumn<QString>("content");  // "-": no file
        QTest::addColumn<bool>("design");
        QTest::addColumn<int>("previewsShown");
        QTest::addColumn<int>("designersOpened");
        QTest::addColumn<bool>("told");
        QTest::newRow("missing, preview") << QStringLiteral("-") << false << 0 << 0 << true;
        // A missing template still opens the designer, without a message; a damaged one raises a
        // message in both modes and opens nothing.
        QTest::newRow("missing, designer") << QStringLiteral("-") << true << 0 << 1 << false;
        QTest::newRow("damaged, preview") << QStringLiteral("<TfrxReport><nie") << false << 0 << 0 << true;
        QTest::newRow("damaged, designer") << QStringLiteral("<TfrxReport><nie") << true << 0 << 0 << true;
    }
    void missingOrDamagedTemplates()
    {
        QFETCH(QString, content);
        QFETCH(bool, design);
        QFETCH(int, previewsShown);
        QFETCH(int, designersOpened);
        QFETCH(bool, told);
        // The file is removed first so a row never sees the file an earlier row wrote.
        const QString path = folder.filePath(QStringLiteral("Brak/Szablon.fr3"));
        QDir().mkpath(QFileInfo(path).path());
        QFile::remove(path);
        if (content != u'-') {
            QFile file(path);
            file.open(QIODevice::WriteOnly);
            file.write(content.toUtf8());
        }
        ReportParams.TemplatePath = path;
        run(500, design);
        QCOMPARE(previews, previewsShown);
        QCOMPARE(designs, designersOpened);
        QCOMPARE(messages.size(), told ? 1 : 0);
        // The message must name the template path in native separators.
        if (told)
            QVERIFY2(messages[0].contains(QDir::toNativeSeparators(path)), qPrintable(messages[0]));
    }

    // The Nowy folder is never created; the designer built from the last report must still carry
    // the full native path in its title.
    void designerOfAMissingTemplateNamesItsPath()
    {
        const QString path = folder.filePath(QStringLiteral("Nowy/Zlecenie.fr3"));
        ReportParams.TemplatePath = path;
        run(500, true);
        QCOMPARE(designs, 1);
        templates::TemplateDesigner designer(LastTemplateReport());
        QVERIFY2(designer.windowTitle().contains(QDir::toNativeSeparators(path)), qPrintable(designer.windowTitle()));
    }

    // A template with a script that calls ShowMessage is still previewed once, and the employer
    // name from kdsParametry is printed through frxPar.
    void templateWithAScriptPrintsWithoutIt()
    {
        ReportParams.TemplatePath = writeTemplate(QStringLiteral("Skrypt.fr3"),
                                                  QStringLiteral("begin&#13;&#10;  ShowMessage('x');&#13;&#10;end."));
        run(500);
        QCOMPARE(previews, 1);
        QVERIFY2(pageText().contains(demo.value(QStringLiteral("SELECT NazwaFirmy FROM kdsParametry WHERE JK=1"))),
                 qPrintable(pageText()));
    }

    // The first run prints the employer; the template is then edited on disk so the memo holds
    // plain text, and the second run must print only that text, so no parsed copy of the first run
    // is reused.
    void theTemplateIsReadAfreshAtEveryRun()
    {
        run(500);
        const QString employer = demo.value(QStringLiteral("SELECT NazwaFirmy FROM kdsParametry WHERE JK=1"));
        QVERIFY(pageText().contains(employer));
        QFile file(ReportParams.TemplatePath);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray changed = file.readAll().replace("[frxPar.&#34;NazwaFirmy&#34;]", "Wydruk drugi");
        file.close();
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(changed);
        file.close();
        run(500);
        QCOMPARE(previews, 2);
        QVERIFY(pageText().contains(QStringLiteral("Wydruk drugi")));
        QVERIFY(!pageText().contains(employer));
    }

    void pageZalFollowsTheAttachment_data()
    {
        QTest::addColumn<bool>("attached");
        QTest::newRow("with attachments") << true;
        QTest::newRow("without") << false;
    }
    void pageZalFollowsTheAttachment()
    {
        QFETCH(bool, attached);
        // min(ID) picks the first ERP-7 row whose Zal equals the row's flag.
        const QString id = demo.value(QStringLiteral("SELECT min(ID) FROM kdtZusERP7 WHERE Zal = %1").arg(attached ? 1 : 0));
        RegisterRequestingRow(559, [id] { return rowOf(id); });
        run(559);
        QCOMPARE(previews, 1);
        // Page PZal of the last report must be visible exactly when the chosen row has Zal set.
        QCOMPARE(LastTemplateReport().findPage(QStringLiteral("PZal"))->visible, attached);
    }

    // --- end to end on the demo database -------------------------------------------------

    void contractPrintedFromTheContractsWindow_data()
    {
        QTest::addColumn<bool>("withBill");
        QTest::newRow("contract (variant 0)") << false;
        QTest::newRow("contract with its bill (variant 1)") << true;
    }
    void contractPrintedFromTheContractsWindow()
    {
        QFETCH(bool, withBill);
        // The run goes through the contracts window as the ADMIN login, its grid and its pop-up
        // menu.
        LoginName = QStringLiteral("ADMIN");
        TfZlecenia* w = OpenChildWindow<TfZlecenia>();
        auto* contracts = user::find<QTableView>(w);
        int withBills = 0; // the first contract with bills
        // Walks to the first contract whose Rach column shows "V"; if none does, withBills ends at
        // the row count and chooseRow fails the test.
        while (withBills < contracts->model()->rowCount() && user::cell(contracts, withBills, QStringLiteral("Rach")) != QLatin1String("V"))
            ++withBills;
        QVERIFY(user::chooseRow(contracts, withBills));
        // The expected number is printed as "Nr zlec./Rok" read from the chosen row.
        const QString nr = user::currentCell(contracts, QStringLiteral("Nr zlec.")) + u'/' + user::currentCell(contracts, QStringLiteral("Rok"));
        const QString tresc = user::currentCell(contracts, QStringLiteral("Treść"));
        if (withBill) {
            // With a bill, the bills tab is shown first, so the grid found next, and its Wydruk
            // item, belong to the bills.
            QVERIFY(user::showTab(w, QStringLiteral("Rachunki zlecenia")));
            QVERIFY(user::find<QTableView>(w)->model()->rowCount() > 0);
        }
        QAction* print = user::action(user::find<QTableView>(w), QStringLiteral("Wydruk")); // the grid's pop-up menu item
        QVERIFY(print);
        print->trigger();
        QCoreApplication::processEvents();
        pressYes();
        QCOMPARE(previews, 1);
        const QString text = printedText(withBill ? QStringLiteral("tpl_501_rachunek") : QStringLiteral("tpl_501_umowa"));
        expectPrinted(text, {nr, tresc.simplified(), QStringLiteral("Kodeksu cywilnego")});
        // "Wynagrodzenie brutto" must appear only when the print came from the bills grid.
        QCOMPARE(text.contains(QStringLiteral("Wynagrodzenie brutto")), withBill);
    }

    // Every printed bill's lines end in the amount to pay: the gross amount less each
    // deduction printed under it (the costs are no deduction) is "Do wypłaty", the PPK
    // contribution of the contractor among them. Two bills of the demo on a list of
    // unit 1, one of them with the contractor's 2 % PPK, each on a page of 532, and
    // that one with its contract (501).
    void printedBillsAddUpToTheAmountToPay_data()
    {
        QTest::addColumn<int>("number");
        QTest::newRow("532 bills of a list") << 532;
        QTest::newRow("501 contract with its bill") << 501;
    }
    void printedBillsAddUpToTheAmountToPay()
    {
        QFETCH(int, number);
        // The newest list of unit 1 receives the two newest bills of unit 1 contracts with ZalPod
        // above 0, so 532 has exactly two bills to print.
        const QString list = demo.value(QStringLiteral("SELECT TOP 1 UID FROM kdtListy_wykaz WHERE JK = 1 ORDER BY DataWyplaty DESC, Numer"));
        QVERIFY(!list.isEmpty());
        demo.run(QStringLiteral("UPDATE kdtRachunki SET UID_kdtListy_wykaz = '%1' WHERE UID IN (SELECT TOP 2 r.UID FROM kdtRachunki r "
                                "JOIN kdtZlecenia z ON z.UID = r.UID_kdtZlecenia WHERE z.JK = 1 AND r.ZalPod > 0 "
                                "ORDER BY r.DataRach DESC, r.UID)").arg(list));
        // The first of those bills by UID gets the PPK amounts and is the one printed by 501 with
        // its contract.
        data::DataSet bill(demo.module->SERWER);
        bill.setCommandText(QStringLiteral("SELECT TOP 1 UID, UID_kdtZlecenia, UID_kdtListy_wykaz FROM kdtRachunki "
                                           "WHERE UID_kdtListy_wykaz = '%1' ORDER BY UID").arg(list));
        bill.open();
        QVERIFY2(!bill.isEmpty(), "the demo has bills of unit 1");
        // PPK is 2 % and PPKz 1.5 % of Kwota, rounded to cents: a Kwota of 1000.00 gives PPK 20.00
        // and PPKz 15.00.
        demo.run(QStringLiteral("UPDATE kdtRachunki SET PPK = ROUND(Kwota * 0.02, 2), PPKz = ROUND(Kwota * 0.015, 2) "
                                "WHERE UID = '%1'").arg(bill.field(QStringLiteral("UID")).asString()));
        if (number == 532) {
            ReportParams.UIDl = bill.field(QStringLiteral("UID_kdtListy_wykaz")).asString();
        } else {
            const QString contract = bill.field(QStringLiteral("UID_kdtZlecenia")).asString();
            const QString billUid = bill.field(QStringLiteral("UID")).asString();
            RegisterRequestingRow(501, [=] { return rowOf(contract, billUid); });
        }
        // The shipped templates are used here, not Maly.fr3, so the real bill layout is checked.
        ReportParams.TemplatePath = TemplatesFolder + (number == 532 ? QStringLiteral("RachunekZL.fr3") : QStringLiteral("Zlecenie.fr3"));
        run(number);
        QCOMPARE(previews, 1);
        int bills = 0, withPpk = 0;
        // Each page holding "Wynagrodzenie brutto" is one bill; texts from there on are read as
        // label and amount pairs, label at i and amount at i + 1.
        for (int page = 0; page < document.pageCount(); ++page) {
            const QStringList texts = document.texts(page);
            const qsizetype gross = texts.indexOf(QStringLiteral("Wynagrodzenie brutto"));
            if (gross < 0)
                continue;
            const auto amountAfter = [&](qsizetype at) {
                // Spaces and non-breaking spaces are dropped and the decimal comma turned into a
                // point, so "1 234,56" parses as 1234.56.
                return *Currency::parse(texts.value(at + 1).remove(u' ').remove(QChar(0xA0)).replace(u',', u'.'));
            };
            Currency left = amountAfter(gross);
            qsizetype line = gross + 2;
            // Walks the labels two by two until "Do wypłaty"; every amount except the costs is
            // subtracted, for example 1000.00 − 20.00 PPK − 70.00 tax leaves 910.00.
            for (; line < texts.size() && texts[line] != QStringLiteral("Do wypłaty"); line += 2) {
                if (texts[line] == QStringLiteral("Wpłata do PPK") && !amountAfter(line).isZero())
                    ++withPpk;
                if (texts[line] != QLatin1String("Koszty uzyskania przychodu"))
                    left = left - amountAfter(line);
            }
            // Reaching the end of the texts means "Do wypłaty" was not printed; the failure shows
            // the page's texts joined by "|".
            QVERIFY2(line < texts.size(), qPrintable(texts.join(u'|')));
            QCOMPARE(left.toPlainString(2), amountAfter(line).toPlainString(2));
            ++bills;
        }
        // 532 prints both bills on the list, 501 only the bill of the chosen contract; at least
        // one of the pages must show a non-zero PPK line.
        QCOMPARE(bills, number == 532 ? 2 : 1);
        QVERIFY(withPpk > 0);
    }

    void nothingPrintedWhenTheContractsWindowClosedMeanwhile_data()
    {
        QTest::addColumn<bool>("design");
        QTest::newRow("preview") << false;
        QTest::newRow("designer") << true;
    }
    void nothingPrintedWhenTheContractsWindowClosedMeanwhile()
    {
        QFETCH(bool, design);
        // The print action opens the summaries window; the contracts window is then closed before
        // the report is run.
        QAction* print = user::action(user::find<QTableView>(OpenChildWindow<TfZlecenia>()), QStringLiteral("Wydruk"));
        QVERIFY(print);
        print->trigger();
        QCoreApplication::processEvents();
        QVERIFY(FindForm<TfZestawienia>());
        CloseChildWindow(FindForm<TfZlecenia>());
        QCoreApplication::processEvents();
        ReportParams.TemplatePath = TemplatesFolder + QStringLiteral("Zlecenie.fr3");
        // Called directly instead of through pressYes, so the runner itself must find the
        // requesting window gone and stop without preview, designer or message.
        RunTemplateReportOfSubsystem(501, design);
        QCOMPARE(previews + designs, 0);
        QVERIFY(messages.isEmpty());
    }

    void listsPrintedFromTheirActions_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("heading");
        QTest::newRow("511") << QStringLiteral("ZlecZestUm") << QStringLiteral("WYKAZ UMÓW ZLECEŃ");
        QTest::newRow("512") << QStringLiteral("ZlecZestRach") << QStringLiteral("WYKAZ RACHUNKÓW");
    }
    void listsPrintedFromTheirActions()
    {
        QFETCH(QString, action);
        QFETCH(QString, heading);
        TAction* trigger = CheckedForm<TfGlowny>()->Action(action);
        QVERIFY(trigger);
        // The action is found on the main window by name and run as the user does, then confirmed
        // with pressYes.
        trigger->setEnabled(true);  // the rights of the demo login are not read here
        trigger->trigger();
        QCoreApplication::processEvents();
        pressYes();
        QCOMPARE(previews, 1);
        // The surname from the first row of the query ordering the unit 1 contracts that have
        // bills newest first must appear in the printed list.
        const QString someone = demo.value(QStringLiteral(
            "SELECT p.Nazwisko FROM kdtZlecenia z JOIN tblPracownicy p ON p.UID = z.UID_tblPracownicy "
            "JOIN kdtRachunki r ON r.UID_kdtZlecenia = z.UID WHERE z.JK = 1 ORDER BY z.Rok DESC, z.NrZlec DESC"));
        // The snapshot is named after the data tag, for example tpl_511.
        expectPrinted(printedText(QStringLiteral("tpl_") + QString::fromLatin1(QTest::currentDataTag())), {heading, someone});
    }

    void certificatesPrintedFromTheirWindows_data()
    {
        QTest::addColumn<int>("number");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<int>("person");
        QTest::newRow("517") << 517
                             << QStringList{QStringLiteral("Z-3"), QStringLiteral("Informacje płatnika składek"),
                                            QStringLiteral("Składniki wynagrodzenia")} << 2;
        QTest::newRow("518") << 518
                             << QStringList{QStringLiteral("Rp-7"), QStringLiteral("Wynagrodzenia w poszczególnych")} << 11;
        QTest::newRow("559") << 559
                             << QStringList{QStringLiteral("ERP-7"), QStringLiteral("Informacja o wypłaconych świadczeniach")} << 7;
    }
    void certificatesPrintedFromTheirWindows()
    {
        QFETCH(int, number);
        QFETCH(QStringList, expected);
        QFETCH(int, person);
        // Opens the certificate window matching the number; each is used through the common
        // TZusCertificateForm.
        TZusCertificateForm* w = number == 517   ? static_cast<TZusCertificateForm*>(OpenZusWindow<TfZusZ3>())
                                 : number == 518 ? static_cast<TZusCertificateForm*>(OpenZusWindow<TfZusRp7>())
                                                 : static_cast<TZusCertificateForm*>(OpenZusWindow<TfZusERP7>());
        const QString nrEto = QString::number(person);
        // Chooses the person by NrEto and checks the window took that person before the
        // certificates are chosen and Drukuj is pressed.
        ChoosePerson(w, person);
        QCOMPARE(QString::number(CurrentNrEto(w)), nrEto);
        ChooseCertificates(w);
        Press(w, QStringLiteral("Drukuj"));
        QCoreApplication::processEvents();
        pressYes();
        QCOMPARE(previews, 1);
        const QString surname = demo.value(QStringLiteral("SELECT Nazwisko FROM tblPracownicy WHERE JK = 1 AND NrEto = ") + nrEto);
        // The expected phrases plus the person's surname from tblPracownicy must be printed, and
        // the demo must have logged no error.
        expectPrinted(printedText(QStringLiteral("tpl_%1").arg(number)), expected << surname);
        QVERIFY2(demo.errors.isEmpty(), qPrintable(demo.errors.join(u';')));
    }
};

// Generates main() for the test; with the widgets library linked it builds a QApplication, which
// the windows opened here need.
QTEST_MAIN(TestTemplateRunner)
#include "tst_template_runner.moc"
