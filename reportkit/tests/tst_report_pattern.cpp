// The report-form pattern and the dispatcher, on a small form of the tests.

#include "report_fixture.h"

#include "core/f_Czekaj.h"
#include "reportkit/f_MojePreview.h"
#include "reportkit/report_dispatcher.h"
#include "platform/widgets/tests/user_actions.h"
#include "reportkit/tests/when_shown.h"

#include <QtPrintSupport/QPrinter>
#include <QtWidgets/QToolButton>
#include <algorithm>

namespace {

using data::FieldType;

// A form as small as the pattern allows: four description lines, one detail
// line, the restricted-access note.
class TrProba : public TReportForm {
public:
    static inline QPointer<TrProba> last;
    static inline bool failInBand = false;
    static inline bool forward = false;
    // The first row's NazwaS as DataOpened() saw it.
    QString firstName;

    TrProba() : TReportForm(QStringLiteral("rProba")) {
        last = this;
        m_readsForward = forward;
        qRep.title = QStringLiteral("Próba");
        BuildPageHeader(QStringLiteral("Raport próbny"));
        report::Band& tb1 = qRep.titleBand();
        AddDescriptionLabels(tb1, {0, 0, PageWidth(), DescriptionLineHeight}, 4);
        report::Band& detail = qRep.detail();
        detail.height = 16;
        Value(detail, QStringLiteral("NazwaS"), {0, 0, 300, 15}, QStringLiteral("NazwaS"), {}, Qt::AlignLeft);
        Value(detail, QStringLiteral("KwotaS"), {300, 0, 120, 15}, QStringLiteral("KwotaS"));
        detail.beforePrint = [](report::Band&, bool&) {
            if (failInBand)
                throw EConvertError(QStringLiteral("band"));
        };
        AddRestrictedNote(qRep.summary());
        BuildPageFooter();
        DeclareProcedure(QStringLiteral("plr_Proba;1"),
                         {{"@JK", FieldType::SmallInt}, {"@UIDp", FieldType::Guid}, {"@Jedn", FieldType::Text, 15},
                          {"@Komorka", FieldType::Text, 10}, {"@Rz", FieldType::Text, 3}, {"@Sp", FieldType::SmallInt},
                          {"@Listy", FieldType::Text, 50}, {"@Zatw", FieldType::Boolean}, {"@Uz", FieldType::Text, 20}});
    }

protected:
    void Prepare() override {
        const TReportParams& p = ReportParams;
        SetParam(QStringLiteral("@Zatw"), 0);
        PersonLine(p.UIDp);
        ApprovedOnlyLine(p.Flag);
        UnitLine(p.Jedn);
        CostCentreLine(p.Komorka);
        EmploymentKindLine(p.RZ);
        PaySystemLine(p.SP);
        PayrollListsLine(p.Listy);
    }
    void DataOpened() override { firstName = Row().asString(QStringLiteral("NazwaS")); }
};

constexpr int ProbaNumber = 98;
constexpr int SlowProbaNumber = 12;

}  // namespace

class TestReportPattern : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase() { m_fx.close(); }
    void init();
    void descriptionLines_data();
    void descriptionLines();
    void parametersSent_data();
    void parametersSent();
    void personNotFoundSendsNull();
    void restrictedLoginIsSent();
    void emptyResultStillPrintsItsPage();
    void descriptionBandShrinksToTheLines();
    void waitWindowForTheSlowNumbers_data();
    void waitWindowForTheSlowNumbers();
    void summariesWindowClosedOrKept_data();
    void summariesWindowClosedOrKept();
    void formFreedAfterThePreview();
    void previewIsCaptionedWithTheReportsTitle();
    void numberWithoutFormPrintsNothing_data();
    void numberWithoutFormPrintsNothing();
    void failureShowsTheErrorAndNoPreview_data();
    void failureShowsTheErrorAndNoPreview();
    void forwardReadPrintsAsTheDataSet_data();
    void forwardReadPrintsAsTheDataSet();
    void previewOffersPrintingOfTheFinishedReport();
    void refusalComesBeforeTheWaitWindow();

private:
    void answerRows();
    QString firstPersonUid() const;
    ReportFixture m_fx;
};

void TestReportPattern::initTestCase() {
    m_fx.open();
    RegisterReportDispatcher();
    RegisterReportForm(ProbaNumber, MakeForm<TrProba>);
    RegisterReportForm(SlowProbaNumber, MakeForm<TrProba>);
}

void TestReportPattern::init() {
    m_fx.reset();
    TrProba::failInBand = false;
    TrProba::forward = false;
    CurrentJK = 1;
    RestrictedLogin.clear();
    answerRows();
}

void TestReportPattern::answerRows() {
    m_fx.answer(QStringLiteral("plr_Proba"),
                {{"NazwaS", FieldType::Text}, {"KwotaS", FieldType::Currency}, {"Tak", FieldType::Integer}},
                {{QStringLiteral("Płaca zasadnicza"), Money("4200"), 0}, {QStringLiteral("Premia"), Money("650.5"), 0}});
}

QString TestReportPattern::firstPersonUid() const {
    data::DataSet query(CheckedForm<TBazaDanych>()->SERWER);
    query.setCommandText(QStringLiteral("SELECT UID FROM tblPracownicy WHERE JK=1 AND NrEto=1"));
    query.open();
    return query.field(0).asString();
}

void TestReportPattern::descriptionLines_data() {
    QTest::addColumn<QString>("jedn");
    QTest::addColumn<QString>("komorka");
    QTest::addColumn<QString>("rz");
    QTest::addColumn<QString>("sp");
    QTest::addColumn<bool>("approved");
    QTest::addColumn<QStringList>("lines");

    QTest::newRow("unit found by its symbol") << "PROD" << "" << "" << ""
                                              << false << QStringList{"jednostka: PROD - Produkcja"};
    QTest::newRow("unit of another calculation unit") << "PIEK" << "" << "" << "" << false << QStringList{"jednostka: PIEK"};
    QTest::newRow("star: no name") << "PR*" << "" << "" << "" << false << QStringList{"jednostka: PR*"};
    QTest::newRow("question mark: no name") << "PRO?" << "" << "" << "" << false << QStringList{"jednostka: PRO?"};
    QTest::newRow("quote in a mask") << "O'K" << "" << "" << "" << false
                                     << QStringList{"jednostka: O'K - Jednostka z apostrofem"};
    QTest::newRow("quote that would end the text") << "' OR ''='" << "" << "" << "" << false
                                                   << QStringList{"jednostka: ' OR ''='"};
    QTest::newRow("cost centre") << "" << "501" << "" << "" << false << QStringList{"komórka: 501 - Koszty wydziałowe produkcji"};
    QTest::newRow("employment kind") << "" << "" << "Q9" << "" << false << QStringList{"rodzaj zatr.: Q9 - Rodzaj testowy"};
    QTest::newRow("employment kind with a star") << "" << "" << "Q*" << "" << false << QStringList{"rodzaj zatr.: Q*"};
    QTest::newRow("pay system, always looked up") << "" << "" << "" << "97" << false << QStringList{"system płac: 97 - System testowy"};
    QTest::newRow("pay system not in the dictionary") << "" << "" << "" << "96" << false << QStringList{"system płac: 96"};
    QTest::newRow("in order, without gaps") << "ADM" << "" << "Q?" << "97" << false
                                            << QStringList{"jednostka: ADM - Administracja", "rodzaj zatr.: Q?",
                                                           "system płac: 97 - System testowy"};
    QTest::newRow("lines beyond the last label are dropped")
        << "ADM" << "550" << "Q9" << "97" << true
        << QStringList{"tylko listy zatwierdzone", "jednostka: ADM - Administracja", "komórka: 550 - Koszty zarządu",
                       "rodzaj zatr.: Q9 - Rodzaj testowy"};
}

void TestReportPattern::descriptionLines() {
    QFETCH(QString, jedn);
    QFETCH(QString, komorka);
    QFETCH(QString, rz);
    QFETCH(QString, sp);
    QFETCH(bool, approved);
    QFETCH(QStringList, lines);
    ReportParams.Jedn = jedn;
    ReportParams.Komorka = komorka;
    ReportParams.RZ = rz;
    ReportParams.SP = sp;
    ReportParams.Flag = approved ? 1 : 0;

    TrProba form;
    const QStringList texts = m_fx.pageTexts(form);
    QStringList written;
    for (int n = 1; n <= 4; ++n)
        if (!form.FilterLine(n).isEmpty())
            written << form.FilterLine(n);
    QCOMPARE(written, lines);
    for (const QString& line : lines)
        QVERIFY2(texts.contains(line), qPrintable(line));
    QVERIFY(m_fx.handledErrors.isEmpty());
}

void TestReportPattern::parametersSent_data() {
    QTest::addColumn<QString>("parameter");
    QTest::addColumn<QVariant>("expected");
    QTest::newRow("calculation unit") << "@JK" << QVariant(1);
    QTest::newRow("unit: * becomes %") << "@Jedn" << QVariant(QStringLiteral("P%D_"));
    QTest::newRow("cost centre: ? becomes _") << "@Komorka" << QVariant(QStringLiteral("5_1"));
    QTest::newRow("employment kind as typed") << "@Rz" << QVariant(QStringLiteral("Q9"));
    QTest::newRow("pay system as a number") << "@Sp" << QVariant(97);
    QTest::newRow("payroll lists unchanged") << "@Listy" << QVariant(QStringLiteral("1,*3"));
    QTest::newRow("approved only") << "@Zatw" << QVariant(1);
    QTest::newRow("unrestricted user: empty, not NULL") << "@Uz" << QVariant(QStringLiteral(""));
}

void TestReportPattern::parametersSent() {
    QFETCH(QString, parameter);
    QFETCH(QVariant, expected);
    ReportParams.Jedn = QStringLiteral("P*D?");
    ReportParams.Komorka = QStringLiteral("5?1");
    ReportParams.RZ = QStringLiteral("Q9");
    ReportParams.SP = QStringLiteral("97");
    ReportParams.Listy = QStringLiteral("1,*3");
    ReportParams.Flag = 1;
    ReportParams.UIDp = firstPersonUid();

    TrProba form;
    form.Create();
    const QVariant sent = m_fx.sent(QStringLiteral("plr_Proba"), parameter);
    QVERIFY2(sent.isValid(), "not sent");
    QCOMPARE(sent.toString(), expected.toString());
    QCOMPARE(m_fx.sent(QStringLiteral("plr_Proba"), QStringLiteral("@UIDp")).toString(), ReportParams.UIDp);
}

void TestReportPattern::personNotFoundSendsNull() {
    ReportParams.UIDp = QStringLiteral("{00000000-0000-0000-0000-000000000001}");
    ReportParams.Flag = 1;
    TrProba form;
    form.Create();
    QVERIFY(m_fx.sentNull(QStringLiteral("plr_Proba"), QStringLiteral("@UIDp")));
    QCOMPARE(form.FilterLine(1), QStringLiteral("tylko listy zatwierdzone"));
    for (const char* parameter : {"@Jedn", "@Komorka", "@Rz", "@Sp", "@Listy"})
        QVERIFY2(m_fx.sentNull(QStringLiteral("plr_Proba"), QLatin1String(parameter)), parameter);
    QCOMPARE(m_fx.sent(QStringLiteral("plr_Proba"), QStringLiteral("@Zatw")).toInt(), 1);
}

void TestReportPattern::restrictedLoginIsSent() {
    RestrictedLogin = QStringLiteral("KADRY");
    TrProba form;
    form.Create();
    QCOMPARE(m_fx.sent(QStringLiteral("plr_Proba"), QStringLiteral("@Uz")).toString(), QStringLiteral("KADRY"));
    QCOMPARE(m_fx.sent(QStringLiteral("plr_Proba"), QStringLiteral("@Zatw")).toInt(), 0);
}

void TestReportPattern::emptyResultStillPrintsItsPage() {
    m_fx.answer(QStringLiteral("plr_Proba"),
                {{"NazwaS", FieldType::Text}, {"KwotaS", FieldType::Currency}, {"Tak", FieldType::Integer}}, {});
    ReportParams.Jedn = QStringLiteral("ADM");
    TrProba form;
    const report::PageDocument document = m_fx.generate(form);
    QCOMPARE(document.pageCount(), 1);
    const QStringList texts = document.texts(0);
    QCOMPARE(texts.mid(0, 3), (QStringList{QStringLiteral("Zakład Stolarski „Dębowy Wiór” Sp. z o.o."),
                                           QStringLiteral("Raport próbny"),
                                           QStringLiteral("jednostka: ADM - Administracja")}));
    QVERIFY(!texts.contains(QStringLiteral("Nie są uwzglednione dane osób, do których drukujący ma ograniczony dostęp")));
    QVERIFY(texts.contains(QStringLiteral("drukowano dn: 06-05-2024")));
    QVERIFY(texts.contains(QStringLiteral("o godz. 07:08:09")));
    QVERIFY(texts.contains(QStringLiteral("str. 1")));
    QVERIFY(texts.contains(VersionText()));
}

void TestReportPattern::descriptionBandShrinksToTheLines() {
    ReportParams.Jedn = QStringLiteral("ADM");
    ReportParams.Listy = QStringLiteral("1");
    TrProba form;
    form.Create();
    QCOMPARE(form.qRep.titleBand().height, 2 * TReportForm::DescriptionLineHeight + 1);
    TrProba none;
    ReportParams = TReportParams{};
    none.Create();
    QCOMPARE(none.qRep.titleBand().height, 1.0);
}

void TestReportPattern::waitWindowForTheSlowNumbers_data() {
    QTest::addColumn<int>("number");
    QTest::addColumn<bool>("waitWindow");
    QTest::newRow("12 fetches much") << SlowProbaNumber << true;
    QTest::newRow("98 does not") << ProbaNumber << false;
}

void TestReportPattern::waitWindowForTheSlowNumbers() {
    QFETCH(int, number);
    QFETCH(bool, waitWindow);
    bool waitShown = false;
    m_fx.atPreview = [&] { waitShown = IsChildWindowOpen<TfCzekaj>(); };
    m_fx.clickYes(number);
    QCOMPARE(m_fx.previewed.size(), 1);
    QCOMPARE(waitShown, waitWindow);
    if (waitWindow)
        QCOMPARE(WaitCaption, QStringLiteral("Pobieranie danych"));
    QVERIFY(!IsChildWindowOpen<TfCzekaj>());
    for (const char* slow : {"12", "13", "14", "15", "16", "17", "18", "43", "47", "48", "60"})
        QVERIFY(ShowsWaitWindow(QByteArray(slow).toInt()));
    for (int quick : {1, 4, 5, 6, 7, 10, 20, 26, 59})
        QVERIFY(!ShowsWaitWindow(quick));
}

void TestReportPattern::summariesWindowClosedOrKept_data() {
    QTest::addColumn<bool>("zamknij");
    QTest::newRow("zamknij ticked") << true;
    QTest::newRow("zamknij cleared") << false;
}

void TestReportPattern::summariesWindowClosedOrKept() {
    QFETCH(bool, zamknij);
    m_fx.summaries->kZamknij->setChecked(zamknij);
    bool visibleAtPreview = false;
    m_fx.atPreview = [&] { visibleAtPreview = m_fx.summaries && m_fx.summaries->isVisible(); };
    // What is left of the window once the dispatcher has returned into its click.
    bool aliveAfterDispatcher = false;
    connect(m_fx.summaries->btnYES, &QPushButton::clicked, this,
            [&] { aliveAfterDispatcher = !m_fx.summaries.isNull(); });
    m_fx.clickYes(ProbaNumber);
    QCOMPARE(m_fx.previewed.size(), 1);
    QCOMPARE(visibleAtPreview, !zamknij);
    QVERIFY(aliveAfterDispatcher);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(m_fx.summaries.isNull(), zamknij);
}

void TestReportPattern::formFreedAfterThePreview() {
    bool formAtPreview = false;
    m_fx.atPreview = [&] { formAtPreview = !TrProba::last.isNull(); };
    PrintReportForm(ProbaNumber);
    QVERIFY(formAtPreview);
    QVERIFY(TrProba::last.isNull());
    const QStringList texts = m_fx.previewed.value(0).texts(0);
    QVERIFY(texts.contains(QStringLiteral("Płaca zasadnicza")));
    QVERIFY(texts.contains(QStringLiteral("650,50")));
    QCOMPARE(m_fx.previewed.value(0).title, QStringLiteral("Próba"));
}

// Asked for from the summaries window, the preview carries the report's title,
// not the form's own name.
void TestReportPattern::previewIsCaptionedWithTheReportsTitle() {
    ReportParams.Title = QStringLiteral("Szczegółowa lista wypłat");
    PrintReportForm(ProbaNumber);
    ReportParams.Title.clear();
    QCOMPARE(m_fx.previewed.value(0).title, QStringLiteral("Szczegółowa lista wypłat"));
}

void TestReportPattern::numberWithoutFormPrintsNothing_data() {
    QTest::addColumn<int>("number");
    QTest::addColumn<bool>("zamknij");
    QTest::newRow("2, zamknij ticked") << 2 << true;
    QTest::newRow("61, zamknij ticked") << 61 << true;
    QTest::newRow("-1, zamknij ticked") << -1 << true;
    QTest::newRow("2, zamknij cleared") << 2 << false;
}

void TestReportPattern::numberWithoutFormPrintsNothing() {
    QFETCH(int, number);
    QFETCH(bool, zamknij);
    m_fx.summaries->kZamknij->setChecked(zamknij);
    m_fx.clickYes(number);
    QVERIFY(m_fx.previewed.isEmpty());
    QVERIFY(m_fx.lastCall(QStringLiteral("plr_Proba")) == nullptr);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(m_fx.summaries.isNull(), zamknij);
    QVERIFY(m_fx.handledErrors.isEmpty());
}

void TestReportPattern::failureShowsTheErrorAndNoPreview_data() {
    QTest::addColumn<QString>("failure");
    QTest::addColumn<int>("number");
    QTest::addColumn<bool>("forward");
    for (const bool forward : {false, true}) {
        const char* read = forward ? ", read forward" : "";
        QTest::addRow("server error%s", read) << "server" << SlowProbaNumber << forward;
        QTest::addRow("procedure failing after its rows%s", read) << "after its rows" << SlowProbaNumber << forward;
        QTest::addRow("pay system not a number%s", read) << "conversion" << ProbaNumber << forward;
        QTest::addRow("error in a band handler%s", read) << "band" << SlowProbaNumber << forward;
    }
}

void TestReportPattern::failureShowsTheErrorAndNoPreview() {
    QFETCH(QString, failure);
    QFETCH(int, number);
    QFETCH(bool, forward);
    TrProba::forward = forward;
    if (failure == QStringLiteral("server"))
        m_fx.answers.clear();  // the procedure does not exist on the server
    if (failure == QStringLiteral("after its rows"))  // read forward: while the report is generated
        m_fx.answer(QStringLiteral("plr_Proba"),
                    {{"NazwaS", FieldType::Text}, {"KwotaS", FieldType::Currency}, {"Tak", FieldType::Integer}},
                    {{QStringLiteral("Płaca zasadnicza"), Money("4200"), 0}, {QStringLiteral("Premia"), Money("650.5"), 0}},
                    2);
    ReportParams.SP = failure == QStringLiteral("conversion") ? QStringLiteral("1a") : QString();
    TrProba::failInBand = failure == QStringLiteral("band");
    m_fx.clickYes(number);
    QVERIFY(m_fx.previewed.isEmpty());
    QCOMPARE(m_fx.handledErrors.size(), 1);
    QVERIFY(TrProba::last.isNull());
    QVERIFY(!IsChildWindowOpen<TfCzekaj>());
    // The run was refused: the parameters stay on screen to be mended.
    QVERIFY(m_fx.summaries->isVisible());
}

// A form that reads forward prints what it prints over its data set, with its
// first row seen by DataOpened(), its empty result and its restricted-access
// note alike; the server's procedure is run once and qZest is never opened.
void TestReportPattern::forwardReadPrintsAsTheDataSet_data() {
    QTest::addColumn<QList<QVariantList>>("rows");
    QTest::newRow("rows") << QList<QVariantList>{{QStringLiteral("Płaca zasadnicza"), Money("4200"), 0},
                                                 {QStringLiteral("Premia"), Money("650.5"), 1},
                                                 {QStringLiteral("Dodatek"), Money("-12.34"), 0}};
    QTest::newRow("no rows") << QList<QVariantList>{};
    QList<QVariantList> many;
    for (int n = 1; n <= 150; ++n)
        many.append({QStringLiteral("Składnik %1").arg(n), Money("1.01"), n % 7 == 0 ? 1 : 0});
    QTest::newRow("pages of rows") << many;
}

void TestReportPattern::forwardReadPrintsAsTheDataSet() {
    QFETCH(QList<QVariantList>, rows);
    m_fx.answer(QStringLiteral("plr_Proba"),
                {{"NazwaS", FieldType::Text}, {"KwotaS", FieldType::Currency}, {"Tak", FieldType::Integer}}, rows);
    ReportParams.Jedn = QStringLiteral("ADM");
    TrProba stored;
    const report::PageDocument expected = m_fx.generate(stored);
    TrProba::forward = true;
    TrProba forward;
    m_fx.requests.clear();
    const report::PageDocument read = m_fx.generate(forward);
    QVERIFY(expected.pageCount() >= 1);
    QCOMPARE(read.pageCount(), expected.pageCount());
    for (int page = 0; page < expected.pageCount(); ++page)
        QCOMPARE(read.texts(page), expected.texts(page));
    QVERIFY(read == expected);
    QCOMPARE(forward.firstName, stored.firstName);
    QCOMPARE(forward.firstName, rows.isEmpty() ? QString() : rows.first().first().toString());
    QVERIFY(!forward.qZest->active());
    const auto calls = std::count_if(m_fx.requests.cbegin(), m_fx.requests.cend(), [](const data::Request& request) {
        return RecordingBackend::ProcedureKey(request.text) == QStringLiteral("plr_proba");
    });
    QCOMPARE(calls, 1);
    QVERIFY(m_fx.handledErrors.isEmpty());
}

// "&Tak" of the summaries window, then in the program's own preview: both print
// buttons ready, the print options and the print clicked.
void TestReportPattern::previewOffersPrintingOfTheFinishedReport() {
    RegisterMojePreview();
    const auto recordingAgain = qScopeGuard([this] { m_fx.recordPreviews(); });
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("wydruk.pdf"));
    QMap<QString, bool> enabled;
    QList<int> optionsOffered;
    QStringList messages;
    WhenShown<TfMojePreview>(this, [&](TfMojePreview& preview) {
        auto button = [&preview](const char* caption) { return user::button(&preview, QString::fromUtf8(caption)); };
        for (const char* caption : {"Opcje drukowania", "Drukuj"})
            enabled[QString::fromUtf8(caption)] = button(caption)->isEnabled();
        preview.showMessage = [&](const QString& message) { messages << message; };
        preview.printerSetUp = [] { return false; };
        // The print options are looked at and cancelled; "Drukuj" then offers
        // them again, and the user prints to a file.
        preview.printDialog = [&](QPrinter& printer, int pages) {
            optionsOffered << pages;
            if (optionsOffered.size() == 1)
                return false;
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(file);
            return true;
        };
        QTest::mouseClick(button("Opcje drukowania"), Qt::LeftButton);
        QTest::mouseClick(button("Drukuj"), Qt::LeftButton);
        QTest::mouseClick(button("Zamknij"), Qt::LeftButton);
    });
    m_fx.clickYes(ProbaNumber);
    QCOMPARE(enabled.value(QStringLiteral("Opcje drukowania")), true);
    QCOMPARE(enabled.value(QStringLiteral("Drukuj")), true);
    QCOMPARE(optionsOffered, (QList<int>{1, 1}));
    QCOMPARE(messages, QStringList{TfMojePreview::NoPrinterText});
    QVERIFY(QFileInfo(file).size() > 0);
    QVERIFY(m_fx.handledErrors.isEmpty());
    QVERIFY(TrProba::last.isNull());
}

// A form that refuses its parameters says so with no wait window behind it.
void TestReportPattern::refusalComesBeforeTheWaitWindow() {
    bool waitWindowAtRefusal = true;
    RegisterReportForm(SlowProbaNumber, [&]() -> std::unique_ptr<TReportForm> {
        waitWindowAtRefusal = IsChildWindowOpen<TfCzekaj>();
        return nullptr;
    });
    const auto restore = qScopeGuard([] { RegisterReportForm(SlowProbaNumber, MakeForm<TrProba>); });
    m_fx.clickYes(SlowProbaNumber);
    QVERIFY(!waitWindowAtRefusal);
    QVERIFY(!IsChildWindowOpen<TfCzekaj>());
    QVERIFY(m_fx.previewed.isEmpty());
    QVERIFY(m_fx.summaries->isVisible());
}

QTEST_MAIN(TestReportPattern)
#include "tst_report_pattern.moc"
