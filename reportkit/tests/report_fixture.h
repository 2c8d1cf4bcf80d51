#pragma once
// Driving report forms in tests: the demo work database behind the data module,
// reached through a recording backend that keeps every request and answers the
// report procedures the test gives rows for; a stand-in summaries window with
// the named controls; a preview that records what it was given instead of
// showing it; and the errors that reached the application's error handler.
//
//     ReportFixture fx;                       // in initTestCase: fx.open();
//     fx.answer("plr_ZestPlac", {{"NazwaS", Text}, {"KwotaS", Currency}},
//               {{"Płaca zasadnicza", Money("4200")}});
//     ReportParams = {};  ReportParams.Jedn = "PROD";
//     TrZestSkl form;
//     const QStringList texts = fx.pageTexts(form);   // Create() and generate
//     QCOMPARE(fx.sent("plr_ZestPlac", "@Jedn"), QVariant("PROD"));

#include "core/tests/demo_server_fixture.h"

#include "core/child_windows.h"
#include "core/report_params.h"
#include "core/summaries_controls.h"
#include "platform/embedded/embedded_server.h"
#include "platform/report/report_generator.h"
#include "platform/report/report_printer.h"
#include "platform/widgets/radio_group.h"
#include "reportkit/report_form.h"

#include "core/subsystem_hooks.h"

#include <QtCore/QEventLoop>
#include <QtCore/QTimer>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QMdiArea>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>
#include <type_traits>

inline QVariant Money(const char* amount)
{
    return QVariant::fromValue(*Currency::parse(QString::fromLatin1(amount)));
}

// The rows a report procedure answers in a test.
struct CannedRows {
    QList<data::ColumnInfo> columns;
    QList<QVariantList> rows;
    // The procedure fails (as a server error) after so many rows; -1: never.
    int failAfterRows = -1;

    static data::DatabaseError Failure()
    {
        return data::DatabaseError({data::makeError(data::hresult::CommandError, 50000,
                                                    QStringLiteral("Procedura przerwana"), QStringLiteral("42000"))});
    }

    data::ResultSet resultSet() const
    {
        data::ResultSet result;
        result.columns = columns;
        result.rows = data::RowStore(int(columns.size()));
        for (const QVariantList& row : rows) {
            data::Cell* cells = result.rows.row(result.rows.appendRow());
            for (int c = 0; c < columns.size(); ++c)
                result.rows.setValue(cells[c], row.value(c), columns[c].type);
        }
        return result;
    }
};

// Canned rows read forward, failing where the canned rows say.
class CannedCursor : public data::RowCursor {
public:
    explicit CannedCursor(const CannedRows& canned)
        : RowCursor(canned.columns), m_rows(canned.resultSet().rows), m_failAfter(canned.failAfterRows)
    {
        m_store = &m_rows;
        m_storeRow = -1;
    }
    bool next() override
    {
        if (m_storeRow + 1 == m_failAfter)
            throw CannedRows::Failure();
        if (m_storeRow + 1 >= m_rows.rowCount())
            return false;
        ++m_storeRow;
        return true;
    }

private:
    data::RowStore m_rows;
    int m_failAfter;
};

class RecordingBackend : public data::Backend {
public:
    RecordingBackend(std::unique_ptr<data::Backend> inner, QList<data::Request>& requests,
                     const QHash<QString, CannedRows>& answers)
        : m_inner(std::move(inner)), m_requests(requests), m_answers(answers)
    {
    }
    void open(const data::ConnectionParams& params) override { m_inner->open(params); }
    void close() override { m_inner->close(); }
    bool isOpen() const override { return m_inner->isOpen(); }
    QString currentDatabase() const override { return m_inner->currentDatabase(); }
    data::ExecuteResult execute(const data::Request& request) override
    {
        m_requests.append(request);
        if (const CannedRows* canned = cannedFor(request)) {
            if (canned->failAfterRows >= 0)
                throw CannedRows::Failure();
            data::ExecuteResult result;
            result.resultSets.push_back(canned->resultSet());
            return result;
        }
        return m_inner->execute(request);
    }
    // The demo's own procedures are read as the embedded server reads them forward.
    std::unique_ptr<data::RowCursor> openForward(const data::Request& request) override
    {
        m_requests.append(request);
        if (const CannedRows* canned = cannedFor(request))
            return std::make_unique<CannedCursor>(*canned);
        return m_inner->openForward(request);
    }
    QList<data::TableColumn> describeTable(const QString& table) override { return m_inner->describeTable(table); }
    data::Backend* inner() const { return m_inner.get(); }

    static QString ProcedureKey(const QString& name) { return name.section(u';', 0, 0).toLower(); }

private:
    const CannedRows* cannedFor(const data::Request& request) const
    {
        if (request.kind != data::Request::Kind::Procedure)
            return nullptr;
        const auto canned = m_answers.constFind(ProcedureKey(request.text));
        return canned == m_answers.cend() ? nullptr : &*canned;
    }

    std::unique_ptr<data::Backend> m_inner;
    QList<data::Request>& m_requests;
    const QHash<QString, CannedRows>& m_answers;
};

// Puts `control` into a stand-in summaries window under a declared name, where
// the readers find it as the declared class; in the window's layout, if it has
// one, so that it never lies over the button a test clicks.
template <class Made, class ReadAs>
Made* PlaceSummariesControl(QWidget* summaries, SummariesControlName<ReadAs> name, Made* control)
{
    RememberSummariesControl(summaries, name, control);
    control->setParent(summaries);
    control->setObjectName(name.objectName());
    if (QLayout* layout = summaries->layout())
        layout->addWidget(control);
    return control;
}

// The summaries window as the report forms and the dispatcher read it; its
// "&Tak" prints the report of `number` through the core's PrintReport.
struct SummariesStandIn : QWidget {
    SummariesStandIn()
    {
        btnYES = new QPushButton(QStringLiteral("&Tak"), this);
        btnYES->setObjectName(QStringLiteral("btnYES"));
        connectGuarded(btnYES, &QPushButton::clicked, btnYES, [this] { PrintReport(number); });
        setObjectName(QStringLiteral("fZestawienia"));
        setAttribute(Qt::WA_DeleteOnClose);
        kZamknij = PlaceSummariesControl(this, summaries_controls::kZamknij, new QCheckBox(QStringLiteral("zamknij")));
        kZamknij->setChecked(true);
        xJak1 = PlaceSummariesControl(this, summaries_controls::xJak1,
                                      new widgets::RadioGroup(QStringLiteral(" Układ strony "),
                                                              {QStringLiteral("pionowa"), QStringLiteral("pozioma")}));
        xJak1->setItemIndex(0);
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(xJak1);
        layout->addWidget(kZamknij);
        layout->addWidget(btnYES);
    }
    QPushButton* btnYES;
    QCheckBox* kZamknij;
    widgets::RadioGroup* xJak1;
    int number = 0;
};

// Records what it is given to preview and, as the modal preview does, runs a
// nested event loop until it "closes".
class RecordingPreview : public report::PreviewInterface {
public:
    explicit RecordingPreview(std::function<void(report::ReportPrinter&)> seen) : m_seen(std::move(seen)) {}
    QWidget* Show(report::ReportPrinter* printer) override { return ShowModal(printer); }
    QWidget* ShowModal(report::ReportPrinter* printer) override
    {
        m_seen(*printer);
        QEventLoop loop;
        QTimer::singleShot(0, &loop, &QEventLoop::quit);
        loop.exec();
        return nullptr;
    }

private:
    std::function<void(report::ReportPrinter&)> m_seen;
};

struct ReportFixture {
    PrivateFolders folders;
    QTemporaryDir serverDir;
    std::unique_ptr<TfGlowny> main;
    QList<data::Request> requests;
    QHash<QString, CannedRows> answers;
    QPointer<SummariesStandIn> summaries;
    QStringList handledErrors;
    // What the preview was given, and the state of the windows at that moment.
    QList<report::PageDocument> previewed;
    std::function<void()> atPreview;

    void open()
    {
        RegisterEmbeddedServerOnce();
        QCOMPARE(MakeDemoServer(serverDir.path()), workdb::DemoServerOutcome::Created);
        main = std::make_unique<TfGlowny>();
        main->setEnabled(true);
        main->show();
        RememberForm<TBazaDanych>(new TBazaDanych);
        openConnection();
        CurrentJK = 1;
        RestrictedLogin.clear();
        SetAppExceptionHandler([this](const QObject*, const std::exception& error) {
            handledErrors << QString::fromUtf8(error.what());
        });
        recordPreviews();
        RegisterSummariesWindowLookup([this]() -> QWidget* { return summaries.data(); });
        ensureDictionaries();
    }

    // Previews are recorded instead of shown (what open() sets up).
    void recordPreviews()
    {
        report::registerPreviewInterface(std::make_unique<RecordingPreview>([this](report::ReportPrinter& printer) {
            previewed << printer.document();
            if (atPreview)
                atPreview();
        }));
    }

    void close()
    {
        delete summaries.data();
        RegisterSummariesWindowLookup({});
        report::registerPreviewInterface(nullptr);
        SetAppExceptionHandler({});
        delete FindForm<TBazaDanych>();
        main.reset();
    }

    // Before each test: nothing recorded, parameters empty, a fresh summaries window.
    void reset()
    {
        requests.clear();
        answers.clear();
        handledErrors.clear();
        previewed.clear();
        atPreview = nullptr;
        ReportParams = TReportParams{};
        delete summaries.data();
        summaries = new SummariesStandIn;
    }

    // Prints report `number` as the user does: "&Tak" of the summaries window,
    // clicked as the window system delivers the click.
    void clickYes(int number)
    {
        summaries->show();
        QVERIFY(QTest::qWaitForWindowExposed(summaries));
        summaries->number = number;
        QPushButton* yes = summaries->btnYES;
        QTest::mouseClick(summaries->windowHandle(), Qt::LeftButton, {}, yes->mapTo(summaries, yes->rect().center()));
    }

    // `failAfterRows`: the procedure fails after so many rows (-1: it does not fail).
    void answer(const QString& procedure, const QList<std::pair<const char*, data::FieldType>>& columns,
                const QList<QVariantList>& rows, int failAfterRows = -1)
    {
        CannedRows canned;
        canned.failAfterRows = failAfterRows;
        for (const auto& [name, type] : columns)
            canned.columns.append({QString::fromLatin1(name), type, 0, {}});
        canned.rows = rows;
        answers.insert(RecordingBackend::ProcedureKey(procedure), canned);
    }

    // The last call of the procedure, or nullptr.
    const data::Request* lastCall(const QString& procedure) const
    {
        for (auto it = requests.crbegin(); it != requests.crend(); ++it)
            if (it->kind == data::Request::Kind::Procedure &&
                RecordingBackend::ProcedureKey(it->text) == RecordingBackend::ProcedureKey(procedure))
                return &*it;
        return nullptr;
    }
    // What the last call of the procedure sent for the parameter (invalid when
    // the parameter was not sent at all, null when it was sent as NULL).
    QVariant sent(const QString& procedure, const QString& parameter) const
    {
        if (const data::Request* call = lastCall(procedure))
            for (const data::Parameter& p : call->parameters)
                if (data::Parameters::sameName(p.name, parameter))
                    return p.isNull() ? QVariant(QMetaType::fromType<QString>()) : p.value;
        return {};
    }
    bool sentNull(const QString& procedure, const QString& parameter) const
    {
        if (const data::Request* call = lastCall(procedure))
            for (const data::Parameter& p : call->parameters)
                if (data::Parameters::sameName(p.name, parameter))
                    return p.isNull();
        return false;
    }

    // Prepares the form and generates its report at a fixed print time.
    report::PageDocument generate(TReportForm& form)
    {
        form.Create();
        form.qRep.printTime = QDateTime(QDate(2024, 5, 6), QTime(7, 8, 9));
        return report::generate(form.qRep);
    }
    QStringList pageTexts(TReportForm& form, int page = 0) { return generate(form).texts(page); }

    void execute(const QString& sql) const { workdb::runScript(nativeDb(), sql); }

private:
    void openConnection()
    {
        const workdb::DemoLogin admin = DemoLogin(true);
        data::ConnectionParams params;
        params.server = QString::fromLatin1(data::EmbeddedServerName);
        params.user = admin.login;
        params.password = admin.password;
        params.database = QStringLiteral("KADRY_DEMO");
        CheckedForm<TBazaDanych>()->SERWER->setParams(params);
        CheckedForm<TBazaDanych>()->SERWER->open(std::make_unique<RecordingBackend>(
            data::sqlite::makeEmbeddedBackend({serverDir.path(), 0}), requests, answers));
    }
    sqlite3* nativeDb() const
    {
        auto* recording = static_cast<RecordingBackend*>(CheckedForm<TBazaDanych>()->SERWER->backend());
        return data::sqlite::nativeHandle(recording->inner());
    }
    // The dictionaries the description lines look names up in, with rows of
    // their own (the demo may hold others).
    void ensureDictionaries() const
    {
        execute(QStringLiteral(
            "CREATE TABLE IF NOT EXISTS kdsRodzajeZatrudnienia (Symbol VARCHAR(3) COLLATE PL_CI PRIMARY KEY, "
            "Nazwa VARCHAR(50) COLLATE PL_CI);"
            "CREATE TABLE IF NOT EXISTS kdsSystemyPlac (Symbol SMALLINT PRIMARY KEY, Nazwa VARCHAR(50) COLLATE PL_CI);"
            "INSERT OR IGNORE INTO kdsRodzajeZatrudnienia (Symbol, Nazwa) VALUES ('Q9', 'Rodzaj testowy');"
            "INSERT OR IGNORE INTO kdsSystemyPlac (Symbol, Nazwa) VALUES (97, 'System testowy');"
            "INSERT INTO kdsJednostki (JK, Symbol, Nazwa) VALUES (1, 'O''K', 'Jednostka z apostrofem');"));
    }
};
