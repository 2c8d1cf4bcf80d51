/*
 * Tests the print-preview window TfMojePreview against a real ReportPrinter fed by a grouped
 * pay-list fixture, driving it as a user would: buttons, keys, the zoom edit and up-down, and the
 * hooks the window exposes for file dialogs, the print dialog and messages. Before each test, init
 * builds a fresh report, printer, emptied temporary folder and error handler, and cleanup releases
 * them with the window first. Most tests open the window through openPreview, which shows it
 * before the report is prepared, so pages reach a visible window. duringGeneration runs an action
 * from the event loop that generation spins, which is how tests see what the window does with
 * input while a report is still being built.
 */
#include "reportkit/f_MojePreview.h"

#include "core/f_dialog.h"
#include "core/tests/snapshot.h"
#include "core/u_Application.h"
#include "core/u_SysExceptions.h"
#include "platform/report/preview_widget.h"
#include "platform/report/report_generator.h"
#include "platform/report/report_printer.h"
#include "platform/report/tests/report_fixture.h"
#include "platform/widgets/tests/user_actions.h"
#include "reportkit/tests/when_shown.h"

#include <algorithm>
#include <QtCore/QRegularExpression>
#include <QtCore/QStringDecoder>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>
#include <QtTest/QSignalSpy>
#include <QtPrintSupport/QPrinter>
#include <QtTest/QtTest>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QToolButton>

// QTest::qExec runs each private slot in declaration order, with init before and cleanup after
// every test slot; a slot ending in _data fills the rows for which its namesake runs once per row.
class TestMojePreview : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void captionAndStartState();
    void zoomEditClamps_data();
    void zoomEditClamps();
    void upDownMovesTheZoom();
    void pagingKeys_data();
    void pagingKeys();
    void pageButtonsStayInRange();
    void progressRule();
    void escapeAndCloseEndThePreview_data();
    void escapeAndCloseEndThePreview();
    void firstPageShowsWithoutRenderingTheOthers();
    void pagesShowWhileTheReportIsGenerated();
    void saveFileTypes();
    void saveAndLoadBack();
    void exportsThroughEveryFilter();
    void typedExtensionDecidesTheKind_data();
    void typedExtensionDecidesTheKind();
    void csvExportWritesAmountsAsNumbers();
    void loadRefusesMissingAndDamagedFiles_data();
    void loadRefusesMissingAndDamagedFiles();
    void errorsReachTheApplicationHandler_data();
    void errorsReachTheApplicationHandler();
    void inputDuringGenerationIsDropped_data();
    void inputDuringGenerationIsDropped();
    void windowsOpenedDuringGenerationTakeInput();
    void failedGenerationLeavesThePrinterFree();
    void progressStartsAfreshForEachGeneration();
    void printerGoneLeavesAnEmptyPreview();
    void printDialogOffersThePages();
    void printingWithoutAPrinter_data();
    void printingWithoutAPrinter();
    void otherWindowsTakeClicksWhileThePreviewIsOpen();
    void missingFileTypedInTheLoadDialog();
    void pageFitSettlesAtEveryWindowSize_data();
    void pageFitSettlesAtEveryWindowSize();
    void closedDuringLayoutLeavesNothingRunning_data();
    void closedDuringLayoutLeavesNothingRunning();
    void screenshots();

private:
    // Creates the window over the shared printer, sends its messages into m_messages, shows it and
    // only then prepares the report; on return the report is complete, so callers can read page
    // counts at once.
    TfMojePreview* openPreview();
    // A tool button by its caption or, where it shows an icon, its hint.
    QAbstractButton* button(const QString& caption) { return user::button(m_window, caption); }
    // A click as the user makes it, through the application object.
    void userClick(const QString& caption) { QTest::mouseClick(button(caption), Qt::LeftButton); }
    // The same click as the window system delivers it: to the native window.
    void windowClick(const QString& caption) {
        // The button's centre is mapped into window coordinates and the click goes to the QWindow,
        // so Qt finds the target by position as it does for native input, instead of the event
        // being sent straight to the button widget.
        QTest::mouseClick(m_window->windowHandle(), Qt::LeftButton, {}, button(caption)->mapTo(m_window, button(caption)->rect().center()));
    }
    // The handler's log file decoded as text, or an empty string when the file cannot be opened.
    QString errorLog() const;
    // Runs the action once, from the event loop that the generation lets run
    // after its first page; answers whether it ran.
    bool duringGeneration(const std::function<void()>& action);

    // Rebuilt in init; some tests swap in a larger or smaller fixture before opening the window.
    std::unique_ptr<fixture::GroupedReport> m_report;
    // Owned here while the window holds only a raw pointer; printerGoneLeavesAnEmptyPreview resets
    // it while the window is still open.
    std::unique_ptr<report::ReportPrinter> m_printer;
    // Becomes null once the window has deleted itself after closing, which tests check after
    // flushing DeferredDelete; cleanup's delete then does nothing.
    QPointer<TfMojePreview> m_window;
    // Texts that the window handed to its showMessage hook; refusals such as a missing file land
    // here, program errors go to the error handler instead.
    QStringList m_messages;
    // One folder for the whole run, emptied and recreated in init so files from earlier tests
    // never count.
    QTemporaryDir m_dir;
    // Installed as the application exception handler in init; it writes its log into m_dir.
    std::unique_ptr<TSysExceptions> m_errorHandler;
    // Created in init before the handler and released after it in cleanup.
    std::unique_ptr<DialogScript> m_dialogs;  // what the error handler showed
};

// Runs once before the first test, so the font substitutions are in place before any report is
// laid out.
void TestMojePreview::initTestCase() {
    report::installFontSubstitutions();
}

void TestMojePreview::init() {
    // The CSV test later sums amountOf over 4 * 2 * 25 = 200 rows, matching these arguments;
    // failedGenerationLeavesThePrinterFree throws at the 150th detail band, inside that count.
    m_report = std::make_unique<fixture::GroupedReport>(fixture::payRows(4, 2, 25));
    m_printer = std::make_unique<report::ReportPrinter>();
    m_messages.clear();
    // removeRecursively deletes the folder itself, so mkpath must recreate it; tests that check
    // QFile::exists then start from an empty folder.
    QDir(m_dir.path()).removeRecursively();
    QDir().mkpath(m_dir.path());
    m_dialogs = std::make_unique<DialogScript>();
    // A fixed workstation name and a clock frozen at one moment keep the log's entries the same on
    // every run.
    m_errorHandler = std::make_unique<TSysExceptions>(
        LogEnvironment{m_dir.path(), QStringLiteral("STANOWISKO"), [] { return QDateTime(QDate(2024, 3, 4), QTime(5, 6, 7)); }});
    // The handler object is reached through this; cleanup clears the hook before resetting
    // m_errorHandler, so no exception is forwarded to a freed handler.
    SetAppExceptionHandler([this](const QObject* sender, const std::exception& error) {
        m_errorHandler->HandleAppException(sender, error);
    });
}

void TestMojePreview::cleanup() {
    // The window goes first, while the printer it points to still exists.
    delete m_window;
    m_printer.reset();
    m_report.reset();
    // Cleared before m_errorHandler is reset, for the reason given in init.
    SetAppExceptionHandler({});
    m_errorHandler.reset();
    m_dialogs.reset();
}

QString TestMojePreview::errorLog() const {
    QFile log(m_errorHandler->logFileName());
    if (!log.open(QIODevice::ReadOnly))
        return {};
    // Decoded as windows-1250, so the Polish messages that tests compare against the log match
    // character for character.
    return QStringDecoder("windows-1250").decode(log.readAll());
}

TfMojePreview* TestMojePreview::openPreview() {
    // No parent: the window is deleted either by itself on close or by cleanup through m_window.
    m_window = new TfMojePreview(nullptr, m_printer.get());
    // Messages are collected instead of shown, so nothing modal blocks the test and the texts can
    // be compared.
    m_window->showMessage = [this](const QString& m) { m_messages << m; };
    m_window->show();
    // Prepared after show, so the window receives each page as it is made; prepare returns once
    // the report is finished.
    m_printer->prepare(m_report->report);
    return m_window;
}

bool TestMojePreview::duringGeneration(const std::function<void()>& action) {
    bool posted = false;
    bool ran = false;
    // std::exchange returns the old flag and sets it, so only the first pageAvailable posts the
    // action and every later page returns at once.
    const QMetaObject::Connection hook = connect(m_printer.get(), &report::ReportPrinter::pageAvailable, this, [&] {
        if (std::exchange(posted, true))
            return;
        // Queued, so the action runs from the event loop that prepare spins rather than inside the
        // signal emission; ran stays false if that call has not run by the time prepare returns.
        QMetaObject::invokeMethod(this, [&] {
            action();
            ran = true;
        }, Qt::QueuedConnection);
    });
    m_printer->prepare(m_report->report);
    // Disconnected so a later prepare in the same test posts nothing more, and the lambda's
    // references to these locals are not used again.
    disconnect(hook);
    return ran;
}

// A printer that was never prepared gives the default caption and nothing to print; a prepared one
// gives its report's title, a maximized window, the page-width fit with 'Dopasuj' checked and no
// progress text.
void TestMojePreview::captionAndStartState() {
    report::ReportPrinter untitled;
    TfMojePreview plain(nullptr, &untitled);
    QCOMPARE(plain.windowTitle(), QStringLiteral("Podgląd wydruku"));
    plain.show();
    QVERIFY(!user::button(&plain, QStringLiteral("Drukuj"))->isEnabled());

    // Prepared before the window is built, the opposite of openPreview, so the window starts with
    // a finished report.
    m_printer->prepare(m_report->report);
    TfMojePreview titled(nullptr, m_printer.get());
    QCOMPARE(titled.windowTitle(), QStringLiteral("Lista testowa"));
    QVERIFY(titled.windowState() & Qt::WindowMaximized);
    titled.show();
    QVERIFY(user::button(&titled, QStringLiteral("Dopasuj"))->isChecked());
    // A report complete before its window opened can be printed at once.
    QVERIFY(user::button(&titled, QStringLiteral("Drukuj"))->isEnabled());
    QVERIFY(user::button(&titled, QStringLiteral("Opcje drukowania"))->isEnabled());
    QCOMPARE(titled.progressText(), QString());
    QCOMPARE(titled.preview()->zoomMode(), report::PreviewWidget::ZoomMode::PageWidth);
}

// The edit clamps to 20..200, so "5" gives 20 and "500" gives 200; -1 marks rows where Return must
// leave both the zoom and the up-down as they were.
void TestMojePreview::zoomEditClamps_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("zoom");
    QTest::newRow("below the minimum") << "5" << 20;
    QTest::newRow("above the maximum") << "500" << 200;
    QTest::newRow("in range") << "75" << 75;
    QTest::newRow("not a number") << "a" << -1;
    QTest::newRow("empty") << "" << -1;
}

void TestMojePreview::zoomEditClamps() {
    QFETCH(QString, typed);
    QFETCH(int, zoom);
    openPreview();
    auto* edit = user::find<QLineEdit>(m_window);
    auto* upDown = user::find<TZoomUpDown>(m_window);
    // A fixed 100% first, so the zoom no longer follows a fit mode and any change comes from the
    // edit alone.
    button(QStringLiteral("100%"))->click();
    const int before = m_window->preview()->zoom();
    const int upDownBefore = upDown->position();
    edit->setText(typed);
    // Only Return applies the text; this key must leave the zoom unchanged.
    QTest::keyClick(edit, Qt::Key_A, Qt::NoModifier);  // other keys do not zoom
    QCOMPARE(m_window->preview()->zoom(), before);
    // The A key typed into the edit, so the text is set again before Return.
    edit->setText(typed);
    QTest::keyClick(edit, Qt::Key_Return);
    // Text that is not a number, or empty text, is ignored without moving the zoom or the up-down.
    if (zoom < 0) {
        QCOMPARE(m_window->preview()->zoom(), before);
        QCOMPARE(upDown->position(), upDownBefore);
        return;
    }
    // A valid value is clamped, then the up-down and the edit both show the clamped value: typed
    // "500" reads back "200".
    QCOMPARE(m_window->preview()->zoom(), zoom);
    QCOMPARE(upDown->position(), zoom);
    QCOMPARE(edit->text(), QString::number(zoom));
}

void TestMojePreview::upDownMovesTheZoom() {
    openPreview();
    button(QStringLiteral("100%"))->click();
    auto* upDown = user::find<TZoomUpDown>(m_window);
    QCOMPARE(upDown->position(), 100);
    // The first tool button inside the up-down raises the zoom one step of 5: 100 becomes 105, and
    // the edit follows.
    upDown->findChildren<QToolButton*>().at(0)->click();
    QCOMPARE(m_window->preview()->zoom(), 105);
    QCOMPARE(user::find<QLineEdit>(m_window)->text(), QStringLiteral("105"));
}

void TestMojePreview::pagingKeys_data() {
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("expected");  // 0 = the last page
    QTest::newRow("PgDn") << 1 << int(Qt::Key_PageDown) << int(Qt::NoModifier) << 2;
    QTest::newRow("PgUp") << 3 << int(Qt::Key_PageUp) << int(Qt::NoModifier) << 2;
    QTest::newRow("PgUp on the first page") << 1 << int(Qt::Key_PageUp) << int(Qt::NoModifier) << 1;
    // Ctrl+PgDn jumps to the last page and Ctrl+PgUp to the first.
    QTest::newRow("Ctrl+PgDn") << 1 << int(Qt::Key_PageDown) << int(Qt::ControlModifier) << 0;
    QTest::newRow("Ctrl+PgUp") << 3 << int(Qt::Key_PageUp) << int(Qt::ControlModifier) << 1;
    // With Shift added, Ctrl+PgDn no longer jumps to the end but moves one page, 1 to 2.
    QTest::newRow("Ctrl+Shift+PgDn") << 1 << int(Qt::Key_PageDown) << int(Qt::ControlModifier | Qt::ShiftModifier) << 2;
    QTest::newRow("Home") << 3 << int(Qt::Key_Home) << int(Qt::NoModifier) << 1;
    QTest::newRow("End") << 1 << int(Qt::Key_End) << int(Qt::NoModifier) << 0;
}

void TestMojePreview::pagingKeys() {
    QFETCH(int, start);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(int, expected);
    openPreview();
    const int pages = m_printer->pageCount();
    // At least four pages, so starting on page 3 and moving either way stays inside the report.
    QVERIFY(pages >= 4);
    m_window->preview()->setPageNumber(start);
    // Keys reach the window before its controls, even with the zoom edit focused.
    QTest::keyClick(user::find<QLineEdit>(m_window), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    // 0 stands for the last page, resolved here since the page count is only known once the report
    // is made.
    const int page = expected == 0 ? pages : expected;
    QCOMPARE(m_window->preview()->pageNumber(), page);
    // The page info puts two blanks after "Strona" and after "z", e.g. "Strona  2 z  4".
    QCOMPARE(m_window->pageInfoText(), QStringLiteral("Strona  %1 z  %2").arg(page).arg(pages));
}

// Previous on page 1 stays on page 1, and Next on the last page stays there; neither leaves the
// range.
void TestMojePreview::pageButtonsStayInRange() {
    openPreview();
    const int pages = m_printer->pageCount();
    button(QStringLiteral("Poprzednia strona"))->click();
    QCOMPARE(m_window->pageInfoText(), QStringLiteral("Strona  1 z  %1").arg(pages));
    button(QStringLiteral("Ostatnia strona"))->click();
    button(QStringLiteral("Następna strona"))->click();
    QCOMPARE(m_window->preview()->pageNumber(), pages);
    QCOMPARE(m_window->pageInfoText(), QStringLiteral("Strona  %1 z  %1").arg(pages));
    button(QStringLiteral("Pierwsza strona"))->click();
    QCOMPARE(m_window->preview()->pageNumber(), 1);
}

// Progress is shown in steps of 5, rounded down: 3 shows 0%, 7 still 5%, 10 shows 10%, and 100
// clears the text.
void TestMojePreview::progressRule() {
    report::ReportPrinter idle;
    TfMojePreview window(nullptr, &idle);
    const QList<std::pair<int, QString>> steps{{3, QStringLiteral("0%")}, {5, QStringLiteral("5%")}, {7, QStringLiteral("5%")},
                                               {10, QStringLiteral("10%")}, {100, QString()}};
    for (const auto& [percent, shown] : steps) {
        window.onProgressUpdate(percent);
        QCOMPARE(window.progressText(), shown);
    }
    // Within a generation the last value shown is never lowered.
    window.onProgressUpdate(50);
    QCOMPARE(window.progressText(), QString());
    // A new generation starts from 0 again.
    window.onProgressUpdate(0);
    window.onProgressUpdate(5);
    QCOMPARE(window.progressText(), QStringLiteral("5%"));
}

void TestMojePreview::escapeAndCloseEndThePreview_data() {
    QTest::addColumn<bool>("escape");
    QTest::newRow("Esc") << true;
    QTest::newRow("Zamknij") << false;
}

// Esc on the page and the 'Zamknij' button both end the preview: previewClosed is emitted once and
// the window deletes itself.
void TestMojePreview::escapeAndCloseEndThePreview() {
    QFETCH(bool, escape);
    openPreview();
    QSignalSpy closed(m_printer.get(), &report::ReportPrinter::previewClosed);
    if (escape)
        QTest::keyClick(m_window->preview(), Qt::Key_Escape);
    else
        button(QStringLiteral("Zamknij"))->click();
    QCOMPARE(closed.count(), 1);
    // Deletion by deleteLater waits for posted DeferredDelete events, so they are flushed before
    // checking that the pointer went null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(m_window.isNull());
}

void TestMojePreview::firstPageShowsWithoutRenderingTheOthers() {
    // A larger fixture that gives more than 15 pages, so rendering every page would be visible in
    // the count.
    m_report = std::make_unique<fixture::GroupedReport>(fixture::payRows(4, 5, 50));
    openPreview();
    QVERIFY(m_printer->pageCount() > 15);
    // grab paints the window off screen, so rendering happens without waiting for the event loop.
    m_window->grab();
    QVERIFY(m_window->preview()->pagesRendered() >= 1);
    QVERIFY(m_window->preview()->pagesRendered() <= 2);  // page 1, perhaps at two zooms while maximising
}

void TestMojePreview::pagesShowWhileTheReportIsGenerated() {
    m_window = new TfMojePreview(nullptr, m_printer.get());
    m_window->show();
    QStringList infos;
    QList<bool> printable;
    // On each new page the page info and the print button's state are recorded; the preview
    // already counts the new page and that page already holds the heading text.
    connect(m_printer.get(), &report::ReportPrinter::pageAvailable, m_window, [&](int pages) {
        infos << m_window->pageInfoText();
        printable << button(QStringLiteral("Drukuj"))->isEnabled();
        QCOMPARE(m_window->preview()->pageCount(), pages);
        QVERIFY(m_printer->document().texts(pages - 1).contains(QStringLiteral("Zestawienie wypłat")));
    });
    m_printer->prepare(m_report->report);
    const int pages = m_printer->pageCount();
    QVERIFY(pages >= 4);
    // One signal per page and one more for the finished report: four pages give five entries, the
    // info staying on page 1 as the total grows, "Strona  1 z  1", "Strona  1 z  2" and so on.
    QCOMPARE(infos.size(), pages + 1);  // each page, then the finished report
    for (int i = 0; i < pages; ++i)
        QCOMPARE(infos[i], QStringLiteral("Strona  1 z  %1").arg(i + 1));
    // Only the last signal, for the finished report, finds 'Drukuj' enabled.
    QCOMPARE(printable.count(true), 1);  // printing waits for the finished report
    QVERIFY(printable.last());
}

void TestMojePreview::saveFileTypes() {
    openPreview();
    // The order matters: chooseSaveFile answers with a 1-based index into this list, so 1 is the
    // report file, 3 CSV, 5 Excel and 7 PDF in the tests below.
    QCOMPARE(m_window->saveFileTypes(),
             (QStringList{QStringLiteral("Plik raportu (*.QRP)"), QStringLiteral("Plik tekstowy (*.txt)"), QStringLiteral("Plik CSV (*.csv)"),
                          QStringLiteral("Strona HTML (*.html)"), QStringLiteral("Arkusz Excel (*.xlsx)"), QStringLiteral("Dokument RTF (*.rtf)"),
                          QStringLiteral("Dokument PDF (*.pdf)")}));
}

void TestMojePreview::saveAndLoadBack() {
    openPreview();
    const report::PageDocument original = m_printer->document();
    const QString file = m_dir.filePath(QStringLiteral("raport.QRP"));
    // Type 1 is the report file format, which loading reads back.
    m_window->chooseSaveFile = [&](const QStringList&, int& type) { type = 1; return file; };
    userClick(QStringLiteral("Zapisz raport"));
    QVERIFY(QFile::exists(file));

    // The printer is emptied and, with the last page selected, the loaded report's reset to page 1
    // becomes visible.
    m_printer->setDocument({});
    button(QStringLiteral("Ostatnia strona"))->click();
    m_window->chooseLoadFile = [&] { return file; };
    // Called by hand with the page count of the empty document, as the printer would signal it, so
    // the window takes up the empty state before loading.
    m_window->onPageAvailable(m_printer->pageCount());
    QVERIFY(button(QStringLiteral("Opcje drukowania"))->isEnabled());
    userClick(QStringLiteral("Otwórz raport"));
    QVERIFY(m_messages.isEmpty());
    QVERIFY(m_dialogs->requests().isEmpty());
    QVERIFY(m_printer->document() == original);
    QCOMPARE(m_window->preview()->pageNumber(), 1);
    QCOMPARE(m_window->pageInfoText(), QStringLiteral("Strona  1 z  %1").arg(original.pageCount()));
    // A loaded report can be printed, but unlike a generated one its print options stay disabled.
    QVERIFY(!button(QStringLiteral("Opcje drukowania"))->isEnabled());
    QVERIFY(button(QStringLiteral("Drukuj"))->isEnabled());
}

void TestMojePreview::exportsThroughEveryFilter() {
    openPreview();
    const QStringList types = m_window->saveFileTypes();
    // Types 2 to the last: every format except the report file, each written to a name without
    // extension so the chosen type decides the format.
    for (int type = 2; type <= types.size(); ++type) {
        const QString file = m_dir.filePath(QStringLiteral("eksport%1").arg(type));
        // The hook is replaced on each pass and captures this pass's type and file.
        m_window->chooseSaveFile = [&](const QStringList&, int& chosen) { chosen = type; return file; };
        userClick(QStringLiteral("Zapisz raport"));
        // The message names the failing type; types is 0-based while type is 1-based.
        QVERIFY2(QFileInfo(file).size() > 100, qPrintable(types[type - 1]));
    }
    QVERIFY(m_messages.isEmpty());
    QVERIFY(m_dialogs->requests().isEmpty());
}

void TestMojePreview::typedExtensionDecidesTheKind_data() {
    QTest::addColumn<QString>("chosen");  // the file type chosen in the dialog
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("kind");  // what the written file holds
    // A known extension typed in the name decides the format, whatever type was chosen, in either
    // case of letters; an unknown extension or none leaves the chosen type to decide.
    QTest::newRow("RTF chosen, .csv typed") << "Dokument RTF (*.rtf)" << "r408.csv" << "csv";
    QTest::newRow("CSV chosen, .RTF typed") << "Plik CSV (*.csv)" << "r408.RTF" << "rtf";
    QTest::newRow("report file chosen, .pdf typed") << "Plik raportu (*.QRP)" << "r408.pdf" << "pdf";
    QTest::newRow("PDF chosen, .qrp typed") << "Dokument PDF (*.pdf)" << "r408.qrp" << "report file";
    QTest::newRow("Excel chosen, no kind typed") << "Arkusz Excel (*.xlsx)" << "r408.dane" << "xlsx";
    QTest::newRow("text chosen, no kind typed") << "Plik tekstowy (*.txt)" << "r408" << "text";
}

void TestMojePreview::typedExtensionDecidesTheKind() {
    QFETCH(QString, chosen);
    QFETCH(QString, file);
    QFETCH(QString, kind);
    openPreview();
    const QString path = m_dir.filePath(file);
    m_window->chooseSaveFile = [&](const QStringList& types, int& type) {
        // indexOf is 0-based and the hook's type is 1-based, hence + 1; the check below makes sure
        // the chosen type is in the list.
        type = int(types.indexOf(chosen)) + 1;
        return path;
    };
    QVERIFY(m_window->saveFileTypes().contains(chosen));
    userClick(QStringLiteral("Zapisz raport"));
    QFile written(path);
    QVERIFY(written.open(QIODevice::ReadOnly));
    const QByteArray bytes = written.readAll();
    // The format is told from the first bytes: the RTF header, the PDF header, "PK" of the zip
    // container that an xlsx file is, or the report file's own marker.
    const auto holds = [&bytes](const char* start) { return bytes.startsWith(start); };
    QString held = QStringLiteral("text");
    if (holds("{\\rtf1"))
        held = QStringLiteral("rtf");
    else if (holds("%PDF"))
        held = QStringLiteral("pdf");
    else if (holds("PK"))
        held = QStringLiteral("xlsx");
    else if (holds("R27-RAPORT"))
        held = report::PageDocument::loadFromFile(path) == m_printer->document() ? QStringLiteral("report file")
                                                                                 : QStringLiteral("another report");
    else if (bytes.contains(';'))
        held = QStringLiteral("csv");
    QCOMPARE(held, kind);
    QVERIFY(m_dialogs->requests().isEmpty());
}

// The CSV export writes amounts as a spreadsheet reads numbers, without the
// blanks of their thousands, as the summaries' CSV files do; names stay as printed.
void TestMojePreview::csvExportWritesAmountsAsNumbers() {
    openPreview();
    const QString file = m_dir.filePath(QStringLiteral("kwoty.csv"));
    m_window->chooseSaveFile = [&](const QStringList& types, int& chosen) {
        chosen = int(types.indexOf(QStringLiteral("Plik CSV (*.csv)"))) + 1;
        return file;
    };
    userClick(QStringLiteral("Zapisz raport"));
    QFile csv(file);
    QVERIFY(csv.open(QIODevice::ReadOnly));
    const QStringList lines = QString(QStringDecoder("windows-1250").decode(csv.readAll())).split(QStringLiteral("\r\n"));
    // scaled / 100 gives the total in units of 0.01, which the next line writes with a decimal
    // comma: 123456 becomes "1234,56".
    std::int64_t scaled = 0;
    for (int i = 0; i < 4 * 2 * 25; ++i)
        scaled += fixture::amountOf(i).scaled();
    const std::int64_t grosze = scaled / 100;
    // The remainder is padded to two digits, so 100005 is written "1000,05".
    const QString total = QStringLiteral("%1,%2").arg(grosze / 100).arg(grosze % 100, 2, 10, QChar(u'0'));
    // At 100000 or more the total reaches 1000,00, whose printed form would hold a thousands
    // blank, so this check only has force with such a total.
    QVERIFY2(grosze >= 100000, "the total prints a thousands blank");
    // A line matches when both texts are whole fields between the ';' separators, not parts of
    // one.
    const auto lineWith = [&lines](const QString& first, const QString& second) {
        return std::any_of(lines.cbegin(), lines.cend(), [&](const QString& line) {
            const QStringList fields = line.split(u';');
            return fields.contains(first) && fields.contains(second);
        });
    };
    QVERIFY2(lineWith(QStringLiteral("Razem"), total), qPrintable(total + QStringLiteral(" / ") + lines.join(u'|')));
    QVERIFY(lineWith(QStringLiteral("Żółkiewski Łukasz 2"), QStringLiteral("79,44")));
    // Any digit, blank, digit sequence would be a grouped number; static so the pattern is
    // compiled once.
    static const QRegularExpression groupedDigits(QStringLiteral("\\d \\d"));
    QVERIFY(!lines.join(u'\n').contains(groupedDigits));
}

void TestMojePreview::loadRefusesMissingAndDamagedFiles_data() {
    QTest::addColumn<QString>("content");
    QTest::addColumn<QString>("message");
    // A null content means no file is written, so the load meets a missing file.
    QTest::newRow("missing") << QString() << "Zbiór nie istnieje";
    QTest::newRow("foreign") << "to nie jest raport" << "Zbiór nie jest zapisanym raportem albo jest uszkodzony.";
}

void TestMojePreview::loadRefusesMissingAndDamagedFiles() {
    QFETCH(QString, content);
    QFETCH(QString, message);
    openPreview();
    const report::PageDocument original = m_printer->document();
    const QString file = m_dir.filePath(QStringLiteral("zly.QRP"));
    // Removed first, so a file left by an earlier row cannot turn the missing case into another
    // one.
    QFile::remove(file);
    if (!content.isNull()) {
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(content.toUtf8());
    }
    m_window->chooseLoadFile = [&] { return file; };
    userClick(QStringLiteral("Otwórz raport"));
    // The refusal goes through showMessage exactly once, and the loaded document stays as it was.
    QCOMPARE(m_messages, QStringList{message});
    QVERIFY(m_dialogs->requests().isEmpty());  // refused, not a program error
    QVERIFY(m_printer->document() == original);
}

void TestMojePreview::errorsReachTheApplicationHandler_data() {
    QTest::addColumn<QString>("action");
    QTest::addColumn<int>("fileType");
    QTest::addColumn<QString>("message");  // "%1" stands for the file
    QTest::newRow("save") << "Zapisz raport" << 1 << "Nie można zapisać zbioru %1.";
    QTest::newRow("export CSV") << "Zapisz raport" << 3 << "Nie można zapisać zbioru %1.";
    QTest::newRow("export Excel") << "Zapisz raport" << 5 << "Nie można zapisać zbioru %1.";
    QTest::newRow("print") << "Drukuj" << 0 << "Nie można utworzyć wydruku.";
}

void TestMojePreview::errorsReachTheApplicationHandler() {
    QFETCH(QString, action);
    QFETCH(int, fileType);
    QFETCH(QString, message);
    openPreview();
    // A path in a missing folder makes saving, exporting and printing to a file fail; "%1" in the
    // expected message is replaced by this full path.
    const QString file = m_dir.filePath(QStringLiteral("brak/raport.out"));  // a folder that does not exist
    m_window->chooseSaveFile = [&](const QStringList&, int& chosen) { chosen = fileType; return file; };
    // Printing goes to a PDF at the same failing path, so the print action fails as well.
    m_printer->printer().setOutputFormat(QPrinter::PdfFormat);
    m_printer->printer().setOutputFileName(file);
    // QTest suppresses the declared warning and fails the test if the warning never comes.
    if (action == QLatin1String("Drukuj"))
        QTest::ignoreMessage(QtWarningMsg, "QPainter::begin(): Returned false");

    userClick(action);

    // The failure is not shown as a message: exactly one dialog from the error handler, and the
    // log records the button as the error's source and the same text.
    QCOMPARE(m_messages, QStringList());
    QCOMPARE(m_dialogs->requests().size(), 1);
    QCOMPARE(m_dialogs->requests()[0].caption, QStringLiteral("Błąd lokalny !"));
    const QString expected = QString(message).replace(QStringLiteral("%1"), file);
    QCOMPARE(m_dialogs->requests()[0].text, expected);
    const QString log = errorLog();
    QVERIFY2(log.contains(QStringLiteral(".LOCAL.Source:") + ErrorSourcePath(button(action))), qPrintable(log));
    QVERIFY2(log.contains(QStringLiteral(".Msg:") + expected), qPrintable(log));
    // The window lives on and works.
    QVERIFY(m_window->isVisible());
    // Paging still works after the error: Next moves from page 1 to 2.
    userClick(QStringLiteral("Następna strona"));
    QCOMPARE(m_window->preview()->pageNumber(), 2);
}

void TestMojePreview::inputDuringGenerationIsDropped_data() {
    QTest::addColumn<QString>("input");
    QTest::newRow("load") << "Otwórz raport";
    QTest::newRow("save") << "Zapisz raport";
    // The "window:" prefix selects the native click path of windowClick for the same button.
    QTest::newRow("save through the window system") << "window:Zapisz raport";
    QTest::newRow("Zamknij") << "Zamknij";
    QTest::newRow("Esc") << "Esc";
    QTest::newRow("close box") << "close";
}

void TestMojePreview::inputDuringGenerationIsDropped() {
    QFETCH(QString, input);
    // A separately generated copy of the report, against which the final document is compared, so
    // any input that got through and altered it would show.
    const report::PageDocument expected = report::generate(m_report->report);
    const QString otherReport = m_dir.filePath(QStringLiteral("inny.QRP"));
    // A small second report saved to file: if a load got through, the printer's document would no
    // longer equal expected.
    fixture::GroupedReport other(fixture::payRows(1, 1, 3));
    report::generate(other.report).saveToFile(otherReport);
    m_window = new TfMojePreview(nullptr, m_printer.get());
    m_window->show();
    QStringList dialogs;
    // Each hook records that its dialog was reached; dropped input leaves the list empty.
    m_window->chooseLoadFile = [&] { dialogs << QStringLiteral("load"); return otherReport; };
    m_window->chooseSaveFile = [&](const QStringList&, int& type) {
        dialogs << QStringLiteral("save");
        type = 1;
        return m_dir.filePath(QStringLiteral("polowa.QRP"));
    };
    QSignalSpy closed(m_printer.get(), &report::ReportPrinter::previewClosed);

    // Runs while the report is still being generated; mid(7) strips the seven characters of
    // "window:".
    const bool ran = duringGeneration([&] {
        if (input == QLatin1String("Esc"))
            QTest::keyClick(m_window->preview(), Qt::Key_Escape);
        else if (input == QLatin1String("close"))
            m_window->close();
        else if (input.startsWith(QLatin1String("window:")))
            windowClick(input.mid(7));
        else
            userClick(input);
    });

    // Nothing opened a dialog or closed the preview, the document is the full report and no
    // override cursor remains.
    QVERIFY(ran);
    QCOMPARE(dialogs, QStringList());
    QCOMPARE(closed.count(), 0);
    QVERIFY(m_window->isVisible());
    QVERIFY(m_printer->document() == expected);
    QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
    // Once the report is complete the same input works.
    userClick(QStringLiteral("Zapisz raport"));
    QCOMPARE(dialogs, QStringList{QStringLiteral("save")});
    QTest::keyClick(m_window->preview(), Qt::Key_Escape);
    QCOMPARE(closed.count(), 1);
}

// A message that a report's handler shows while the report is generated.
void TestMojePreview::windowsOpenedDuringGenerationTakeInput() {
    openPreview();
    int clicks = 0;
    QVERIFY(duringGeneration([&] {
        // Lives on the stack of the action, so the message window is gone when the action returns.
        QWidget message;
        auto* ok = new QPushButton(QStringLiteral("&OK"), &message);
        ok->setGeometry(10, 10, 80, 30);
        connect(ok, &QPushButton::clicked, &message, [&] { ++clicks; });
        message.show();
        QVERIFY(QTest::qWaitForWindowExposed(&message));
        QTest::mouseClick(ok, Qt::LeftButton);
        QTest::mouseClick(message.windowHandle(), Qt::LeftButton, {}, ok->geometry().center());
        QTest::keyClick(ok, Qt::Key_Space);
    }));
    QCOMPARE(clicks, 3);
}

void TestMojePreview::failedGenerationLeavesThePrinterFree() {
    openPreview();
    int details = 0;
    // Throws from the 150th detail band, inside the 200 detail rows, so generation stops partway
    // through the report.
    m_report->report.detail().beforePrint = [&](report::Band&, bool&) {
        if (++details == 150)
            throw std::runtime_error("błąd raportu");
    };
    // The exception leaves prepare; the printer is then idle and empty, with no pages, and the
    // window allows loading but not printing.
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, m_printer->prepare(m_report->report));
    QVERIFY(!m_printer->isBusy());
    QCOMPARE(m_printer->status(), report::ReportPrinter::Status::Empty);
    QCOMPARE(m_printer->pageCount(), 0);  // nothing half-made to print or save
    QVERIFY(!button(QStringLiteral("Drukuj"))->isEnabled());
    QVERIFY(button(QStringLiteral("Otwórz raport"))->isEnabled());
    QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
    m_window->grab();
    QCOMPARE(m_window->preview()->pageCount(), 0);

    // With the hook cleared the same printer generates the full report, becomes printable, and
    // 'Zamknij' still emits previewClosed.
    m_report->report.detail().beforePrint = {};
    m_printer->prepare(m_report->report);
    QCOMPARE(m_printer->status(), report::ReportPrinter::Status::Finished);
    QVERIFY(button(QStringLiteral("Drukuj"))->isEnabled());
    QSignalSpy closed(m_printer.get(), &report::ReportPrinter::previewClosed);
    userClick(QStringLiteral("Zamknij"));
    QCOMPARE(closed.count(), 1);
}

void TestMojePreview::progressStartsAfreshForEachGeneration() {
    m_window = new TfMojePreview(nullptr, m_printer.get());
    m_window->show();
    QStringList shown;
    // Every non-empty progress text seen while generating is recorded.
    connect(m_printer.get(), &report::ReportPrinter::progressUpdate, this, [&] {
        if (!m_window->progressText().isEmpty())
            shown << m_window->progressText();
    });
    // Two runs: the second would show no 50% if the maximum kept from the first run were not reset
    // when the new generation starts.
    for (int run = 1; run <= 2; ++run) {
        shown.clear();
        m_printer->prepare(m_report->report);
        QVERIFY2(shown.contains(QStringLiteral("50%")), qPrintable(shown.join(u' ')));
        QCOMPARE(m_window->progressText(), QString());
    }
}

void TestMojePreview::printerGoneLeavesAnEmptyPreview() {
    openPreview();
    button(QStringLiteral("Ostatnia strona"))->click();
    // The printer is freed while the window stays open; paging, End and 'Drukuj' afterwards must
    // not use it.
    m_printer.reset();  // the report form freed its report while the window stayed
    m_window->grab();
    userClick(QStringLiteral("Następna strona"));
    QTest::keyClick(m_window->preview(), Qt::Key_End);
    userClick(QStringLiteral("Drukuj"));
    QCOMPARE(m_window->preview()->pageCount(), 0);
    // The window shows an empty report, "Strona  1 z  0", with every printer action disabled and
    // no error dialog.
    QCOMPARE(m_window->pageInfoText(), QStringLiteral("Strona  1 z  0"));
    for (const char* caption : {"Drukuj", "Opcje drukowania", "Zapisz raport", "Otwórz raport"})
        QVERIFY2(!button(QString::fromUtf8(caption))->isEnabled(), caption);
    QVERIFY(m_dialogs->requests().isEmpty());
    userClick(QStringLiteral("Zamknij"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(m_window.isNull());
}

void TestMojePreview::printDialogOffersThePages() {
    openPreview();
    QList<int> offered;
    // The hook receives the page count to offer; returning false cancels, so nothing is printed.
    m_window->printDialog = [&](QPrinter&, int pages) {
        offered << pages;
        return false;
    };
    userClick(QStringLiteral("Opcje drukowania"));
    QCOMPARE(offered, QList<int>{m_printer->pageCount()});
}

void TestMojePreview::printingWithoutAPrinter_data() {
    QTest::addColumn<bool>("confirmed");
    QTest::newRow("printed to a file") << true;
    QTest::newRow("dialog cancelled") << false;
}

void TestMojePreview::printingWithoutAPrinter() {
    QFETCH(bool, confirmed);
    openPreview();
    const QString file = m_dir.filePath(QStringLiteral("wydruk.pdf"));
    // The printer setup hook reports no printer, which shows NoPrinterText and still offers the
    // print dialog once.
    m_window->printerSetUp = [] { return false; };
    int dialogs = 0;
    m_window->printDialog = [&](QPrinter& printer, int) {
        ++dialogs;
        // What the user chooses in the dialog: printing to a PDF file.
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(file);
        return confirmed;
    };
    userClick(QStringLiteral("Drukuj"));
    QCOMPARE(m_messages, QStringList{TfMojePreview::NoPrinterText});
    QCOMPARE(dialogs, 1);
    // The PDF is written only when the dialog is confirmed.
    QCOMPARE(QFile::exists(file), confirmed);
    QVERIFY(m_dialogs->requests().isEmpty());
}

// The preview keeps its caller waiting, not the user: another window takes a
// click while it is open.
void TestMojePreview::otherWindowsTakeClicksWhileThePreviewIsOpen() {
    // Prepared beforehand, so the modal preview opens on a finished report.
    m_printer->prepare(m_report->report);
    QWidget other;
    auto* button = new QPushButton(QStringLiteral("Inne okno"), &other);
    button->setGeometry(10, 10, 120, 30);
    int clicks = 0;
    connect(button, &QPushButton::clicked, &other, [&] { ++clicks; });
    other.show();
    QVERIFY(QTest::qWaitForWindowExposed(&other));
    bool previewOpen = false;
    // Runs once the preview is shown, from inside ShowModal: clicks the other window through the
    // window system, then closes the preview.
    WhenShown<TfMojePreview>(this, [&](TfMojePreview& preview) {
        previewOpen = true;
        QTest::mouseClick(other.windowHandle(), Qt::LeftButton, {}, button->geometry().center());
        QTest::mouseClick(user::button(&preview, QStringLiteral("Zamknij")), Qt::LeftButton);
    });
    // Returns only after the preview has closed, so the checks below see what happened while it
    // was open.
    TQRMDIPreviewInterface().ShowModal(m_printer.get());
    QVERIFY(previewOpen);
    QCOMPARE(clicks, 1);
}

void TestMojePreview::missingFileTypedInTheLoadDialog() {
    openPreview();
    // The default load hook is taken from a throwaway window built without a printer, so the real
    // QFileDialog opens.
    m_window->chooseLoadFile = TfMojePreview(nullptr, nullptr).chooseLoadFile;  // the program's own dialog
    const QString missing = m_dir.filePath(QStringLiteral("nie_ma.QRP"));
    bool typed = false;
    WhenShown<QFileDialog>(this, [&](QFileDialog& dialog) {
        auto* name = user::find<QLineEdit>(&dialog);
        // A native dialog has no QLineEdit to type into; it is rejected, typed stays false and the
        // test fails.
        if (!name) {
            dialog.reject();
            return;
        }
        name->setText(missing);
        // Return accepts the typed name even though the file does not exist; the window then
        // refuses it with its own message.
        QTest::keyClick(name, Qt::Key_Return);
        typed = true;
    });
    userClick(QStringLiteral("Otwórz raport"));
    QVERIFY(typed);
    QCOMPARE(m_messages, QStringList{QStringLiteral("Zbiór nie istnieje")});
}

// The page-fit zooms depend on the window's size alone: at any size the fit is
// made once, and the scroll bars that the fitted page needs (or does not) start
// no second fit; the page then fits as asked, with no scroll bar it does not need.
void TestMojePreview::pageFitSettlesAtEveryWindowSize_data() {
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("landscape");
    QTest::addColumn<QString>("zoomButton");
    // Six sizes, including odd and small ones, each in both orientations with both fit buttons: 6
    // * 2 * 2 = 24 rows.
    const QSize sizes[] = {{1600, 1200}, {1280, 1024}, {1366, 768}, {800, 600}, {1601, 1199}, {400, 300}};
    for (const QSize& size : sizes)
        for (const bool landscape : {true, false})
            for (const char* zoom : {"Cała strona", "Dopasuj"})
                QTest::addRow("%dx%d %s %s", size.width(), size.height(), landscape ? "landscape" : "portrait", zoom)
                    << size << landscape << QString::fromUtf8(zoom);
}

void TestMojePreview::pageFitSettlesAtEveryWindowSize() {
    QFETCH(QSize, size);
    QFETCH(bool, landscape);
    QFETCH(QString, zoomButton);
    m_report->report.page.orientation = landscape ? report::Orientation::Landscape : report::Orientation::Portrait;
    openPreview();
    // Leaves the maximized state so that the resize takes effect.
    m_window->setWindowState(Qt::WindowNoState);
    m_window->resize(size);
    QTest::mouseClick(button(zoomButton), Qt::LeftButton);
    report::PreviewWidget* preview = m_window->preview();
    // Counts fits from here on; the fit that the click started is included.
    QSignalSpy refits(preview, &report::PreviewWidget::zoomRecomputed);
    // Ten rounds of events and a grab let layout, scroll bar changes and painting finish.
    const auto settle = [this] {
        for (int round = 0; round < 10; ++round)
            QCoreApplication::processEvents();
        m_window->grab();
    };
    settle();
    const int zoom = preview->zoom();
    const int rendered = preview->pagesRendered();
    const qsizetype refitsSoFar = refits.count();
    // At most two fits so far: the fit itself and possibly one after the scroll bars changed.
    QVERIFY2(refitsSoFar <= 2, qPrintable(QStringLiteral("%1 fits").arg(refitsSoFar)));
    // Two more settles must change nothing: no fit started by its own scroll bars, no new
    // rendering.
    settle();
    settle();
    QCOMPARE(preview->zoom(), zoom);
    QCOMPARE(preview->pagesRendered(), rendered);
    QCOMPARE(refits.count(), refitsSoFar);
    const QSize page = preview->widget()->size();
    QVERIFY2(!preview->horizontalScrollBar()->isVisible(), "the page's width fits");
    QVERIFY(page.width() <= preview->viewport()->width());
    if (zoomButton == QStringLiteral("Cała strona")) {
        QVERIFY2(!preview->verticalScrollBar()->isVisible(), "the whole page fits");
        QVERIFY(page.height() <= preview->viewport()->height());
    }
    // Nothing is wasted either: the page takes the room but for the scroll bar and the frame.
    const int widthLeft = preview->viewport()->width() - page.width();
    const int heightLeft = preview->viewport()->height() - page.height();
    // For the whole page one of the two sides must nearly fill the viewport, so the smaller gap
    // counts; for the width fit the width gap alone.
    const int room = zoomButton == QStringLiteral("Cała strona") ? std::min(widthLeft, heightLeft) : widthLeft;
    // 40 pixels leave room for the scroll bar and the frame.
    QVERIFY2(room <= 40, qPrintable(QStringLiteral("%1 pixels left").arg(room)));
}

// A preview closed while its layout is still pending, and its report freed at
// once, as the report dispatcher frees it: nothing is left to run on either.
void TestMojePreview::closedDuringLayoutLeavesNothingRunning_data() {
    QTest::addColumn<QString>("how");
    QTest::newRow("Zamknij") << QStringLiteral("ExitButton");
    QTest::newRow("Esc") << QStringLiteral("Esc");
    QTest::newRow("the window's close") << QStringLiteral("close");
}

void TestMojePreview::closedDuringLayoutLeavesNothingRunning() {
    QFETCH(QString, how);
    m_report->report.page.orientation = report::Orientation::Landscape;
    openPreview();
    m_window->setWindowState(Qt::WindowNoState);
    m_window->resize(1600, 1200);
    // The width fit, then a resize that leaves its new layout pending when the window closes.
    QTest::mouseClick(button(QStringLiteral("Dopasuj")), Qt::LeftButton);
    m_window->resize(1280, 1024);
    if (how == QLatin1String("Esc"))
        QTest::keyClick(m_window.data(), Qt::Key_Escape);
    else if (how == QLatin1String("close"))
        m_window->close();
    else
        userClick(QStringLiteral("Zamknij"));
    QVERIFY(!m_window->isVisible());
    // Closing also releases the document, so the preview no longer refers to the printer's pages.
    QVERIFY2(m_window->preview()->pageCount() == 0, "a closed preview holds no document");
    m_printer.reset();
    // A resize sent to the preview after the printer is freed, with QResizeEvent taking the new
    // size before the old one, must start nothing that uses the printer.
    QResizeEvent resized(QSize(1000, 700), m_window->preview()->size());
    QCoreApplication::sendEvent(m_window->preview(), &resized);
    QCoreApplication::processEvents();
    // Pending deletions are flushed so the closed window is gone before the test ends.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(m_window.isNull());
}

void TestMojePreview::screenshots() {
    m_report = std::make_unique<fixture::GroupedReport>(fixture::payRows(2, 2, 12));
    openPreview();
    m_window->resize(1000, 760);
    m_window->setWindowState(Qt::WindowNoState);
    // Set again after leaving the maximized state, so the window has this size when the snapshot
    // is saved.
    m_window->resize(1000, 760);
    button(QStringLiteral("Cała strona"))->click();
    QVERIFY(m_window->preview()->zoom() < 100);
    // The up-down stops at 20 while a whole-page fit may go lower, hence max(20, zoom).
    QCOMPARE(user::find<TZoomUpDown>(m_window)->position(),
             std::max(20, m_window->preview()->zoom()));
    SaveSnapshot(m_window.data(), QStringLiteral("preview_whole_page"));
    button(QStringLiteral("100%"))->click();
    QCOMPARE(m_window->preview()->zoom(), 100);
    SaveSnapshot(m_window.data(), QStringLiteral("preview_100"));
    // While a report is generated, saving, loading and printing wait for it.
    QVERIFY(duringGeneration([&] {
        // Saving is disabled during generation; the snapshot records that state.
        QVERIFY(!button(QStringLiteral("Zapisz raport"))->isEnabled());
        SaveSnapshot(m_window.data(), QStringLiteral("preview_generating"));
    }));
}

// Runs the tests under the program's own application class instead of QApplication.
int main(int argc, char* argv[]) {
    TApplication app(argc, argv);
    // A fixed 96 DPI keeps pixel sizes, page fits and snapshots the same on every screen.
    app.setAttribute(Qt::AA_Use96Dpi, true);
    TestMojePreview test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_f_MojePreview.moc"
