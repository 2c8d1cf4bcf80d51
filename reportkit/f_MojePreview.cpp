#include "reportkit/f_MojePreview.h"

#include "core/u_SysExceptions.h"
#include "platform/report/preview_widget.h"
#include "platform/report/report_printer.h"

#include <QtCore/QEventLoop>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtGui/QKeyEvent>
#include <QtPrintSupport/QPrintDialog>
#include <QtPrintSupport/QPrinter>
#include <QtPrintSupport/QPrinterInfo>
#include <QtWidgets/QApplication>
#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QStatusBar>
#include <QtWidgets/QStyle>
#include <QtWidgets/QToolBar>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

namespace {

const QString ReportFileExtension = QStringLiteral("QRP");

QString reportFileType() {
    return QObject::tr("Plik raportu") + QStringLiteral(" (*.") + ReportFileExtension + QStringLiteral(")");
}

QString defaultChooseSaveFile(const QStringList& types, int& fileType) {
    QFileDialog dialog(nullptr, QStringLiteral("Zapisz raport"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilters(types);
    dialog.setDefaultSuffix(ReportFileExtension);
    connectGuarded(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog, &types](const QString& filter) {
        const qsizetype star = filter.indexOf(QStringLiteral("(*."));
        dialog.setDefaultSuffix(star < 0 ? ReportFileExtension : filter.mid(star + 3).chopped(1));
        Q_UNUSED(types);
    });
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    fileType = int(types.indexOf(dialog.selectedNameFilter())) + 1;
    return dialog.selectedFiles().first();
}

// Any name is taken, so that a missing file is told by the window itself.
QString defaultChooseLoadFile() {
    QFileDialog dialog(nullptr, QStringLiteral("Ładuj raport"));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilter(reportFileType());
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().first();
}

void defaultShowMessage(const QString& message) {
    QMessageBox::information(QApplication::activeWindow(), QApplication::applicationDisplayName(), message);
}

// The printer, the number of copies and the pages; without a printer set up,
// printing to a PDF file.
bool defaultPrintDialog(QPrinter& printer, int pageCount) {
    QPrintDialog dialog(&printer);
    dialog.setWindowTitle(QStringLiteral("Opcje drukowania"));
    dialog.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintPageRange |
                      QAbstractPrintDialog::PrintCollateCopies | QAbstractPrintDialog::PrintShowPageSize);
    dialog.setMinMax(1, std::max(pageCount, 1));
    return dialog.exec() == QDialog::Accepted;
}

bool anyPrinterSetUp() {
    return !QPrinterInfo::availablePrinterNames().isEmpty();
}

}  // namespace

// ---- TZoomUpDown ---------------------------------------------------------

TZoomUpDown::TZoomUpDown(QLineEdit* associate, QWidget* parent) : QWidget(parent), m_associate(associate) {
    setObjectName(QStringLiteral("UpDownZoom"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    for (const auto& [arrow, direction] : {std::pair{Qt::UpArrow, 1}, std::pair{Qt::DownArrow, -1}}) {
        auto* button = new QToolButton(this);
        button->setArrowType(arrow);
        button->setAutoRepeat(true);
        button->setFixedSize(16, 11);
        connectGuarded(button, &QToolButton::clicked, this, [this, direction = direction] { step(direction); });
        layout->addWidget(button);
    }
    setPosition(Minimum);
}

void TZoomUpDown::setPosition(int position) {
    m_position = std::clamp(position, Minimum, Maximum);
    m_associate->setText(QString::number(m_position));
}

void TZoomUpDown::step(int direction) {
    const int before = m_position;
    setPosition(m_position + direction * Increment);
    if (m_position != before)
        Q_EMIT changed(m_position);
}

// ---- TfMojePreview -------------------------------------------------------

TfMojePreview::TfMojePreview(QWidget* owner, report::ReportPrinter* printer)
    : QWidget(owner, Qt::Window), m_printer(printer) {
    setObjectName(QStringLiteral("fMojePreview"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Podgląd wydruku"));
    resize(684, 579);
    chooseSaveFile = defaultChooseSaveFile;
    chooseLoadFile = defaultChooseLoadFile;
    showMessage = defaultShowMessage;
    printDialog = defaultPrintDialog;
    printerSetUp = anyPrinterSetUp;

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* bar = new QToolBar(this);
    bar->setObjectName(QStringLiteral("ToolBar1"));
    buildToolBar(bar);
    layout->addWidget(bar);
    QRPreview = new report::PreviewWidget(this);
    layout->addWidget(QRPreview, 1);
    auto* status = new QStatusBar(this);
    status->setObjectName(QStringLiteral("StatusBar"));
    status->setSizeGripEnabled(false);
    m_panelProgress = new QLabel(QStringLiteral("0%"), status);
    m_panelProgress->setObjectName(QStringLiteral("StatusPanel0"));
    m_panelProgress->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_panelProgress->setMinimumWidth(40);
    m_panelPage = new QLabel(QStringLiteral("Page"), status);
    m_panelPage->setObjectName(QStringLiteral("StatusPanel1"));
    m_panelPage->setMinimumWidth(50);
    status->addWidget(m_panelProgress);
    status->addWidget(m_panelPage, 1);
    layout->addWidget(status);

    // Construction as the window's users expect it.
    setWindowState(Qt::WindowMaximized);
    if (m_printer) {
        QRPreview->setDocument(&m_printer->document());
        connect(m_printer, &report::ReportPrinter::pageAvailable, QRPreview, &report::PreviewWidget::pagesAdded);
        connect(m_printer, &report::ReportPrinter::pageAvailable, this, &TfMojePreview::onPageAvailable);
        connect(m_printer, &report::ReportPrinter::progressUpdate, this, &TfMojePreview::onProgressUpdate);
        connect(m_printer, &report::ReportPrinter::documentReplaced, QRPreview, &report::PreviewWidget::documentChanged);
        connect(m_printer, &report::ReportPrinter::documentReplaced, this, &TfMojePreview::enableActions);
        // The document is the printer's: it goes with it.
        connect(m_printer, &QObject::destroyed, this, &TfMojePreview::printerGone);
        if (!m_printer->title().isEmpty())
            setWindowTitle(m_printer->title());
    }
    m_lastProgress = 0;
    ZoomToWidth->setChecked(true);
    QRPreview->zoomToWidth();
    enableActions();
    // A report generated before the window opened is complete: nothing is in progress.
    if (m_printer && m_printer->status() == report::ReportPrinter::Status::Finished)
        m_panelProgress->clear();
    connectGuarded(QRPreview, &report::PreviewWidget::zoomRecomputed, this,
                   [this](int zoom) { UpDownZoom->setPosition(zoom); });

    for (QWidget* child : findChildren<QWidget*>())
        child->installEventFilter(this);
}

TfMojePreview::~TfMojePreview() = default;

QToolButton* TfMojePreview::addButton(QToolBar* bar, const QString& name, const QString& hint, int standardIcon) {
    auto* button = new QToolButton(bar);
    button->setObjectName(name);
    button->setToolTip(hint);
    if (standardIcon >= 0)
        button->setIcon(style()->standardIcon(QStyle::StandardPixmap(standardIcon)));
    else
        button->setText(hint);
    button->setToolButtonStyle(standardIcon >= 0 ? Qt::ToolButtonIconOnly : Qt::ToolButtonTextOnly);
    bar->addWidget(button);
    return button;
}

void TfMojePreview::buildToolBar(QToolBar* bar) {
    ZoomFit = addButton(bar, QStringLiteral("ZoomFit"), QStringLiteral("Cała strona"), -1);
    Zoom100 = addButton(bar, QStringLiteral("Zoom100"), QStringLiteral("100%"), -1);
    ZoomToWidth = addButton(bar, QStringLiteral("ZoomToWidth"), QStringLiteral("Dopasuj"), -1);
    m_zoomGroup = new QButtonGroup(this);
    for (QToolButton* button : {ZoomFit, Zoom100, ZoomToWidth}) {
        button->setCheckable(true);
        m_zoomGroup->addButton(button);
    }
    EdZoom = new QLineEdit(QStringLiteral("20"), bar);
    EdZoom->setObjectName(QStringLiteral("EdZoom"));
    EdZoom->setFixedWidth(40);
    bar->addWidget(EdZoom);
    UpDownZoom = new TZoomUpDown(EdZoom, bar);
    bar->addWidget(UpDownZoom);
    bar->addSeparator();
    FirstPage = addButton(bar, QStringLiteral("FirstPage"), QStringLiteral("Pierwsza strona"), QStyle::SP_MediaSkipBackward);
    PreviousPage = addButton(bar, QStringLiteral("PreviousPage"), QStringLiteral("Poprzednia strona"), QStyle::SP_MediaSeekBackward);
    NextPage = addButton(bar, QStringLiteral("NextPage"), QStringLiteral("Następna strona"), QStyle::SP_MediaSeekForward);
    LastPage = addButton(bar, QStringLiteral("LastPage"), QStringLiteral("Ostatnia strona"), QStyle::SP_MediaSkipForward);
    bar->addSeparator();
    PrintSetup = addButton(bar, QStringLiteral("PrintSetup"), QStringLiteral("Opcje drukowania"), QStyle::SP_FileDialogDetailedView);
    Print = addButton(bar, QStringLiteral("Print"), QStringLiteral("Drukuj"), QStyle::SP_DialogApplyButton);
    bar->addSeparator();
    SaveReport = addButton(bar, QStringLiteral("SaveReport"), QStringLiteral("Zapisz raport"), QStyle::SP_DialogSaveButton);
    LoadReport = addButton(bar, QStringLiteral("LoadReport"), QStringLiteral("Otwórz raport"), QStyle::SP_DialogOpenButton);
    bar->addSeparator();
    ExitButton = new QToolButton(bar);
    ExitButton->setObjectName(QStringLiteral("ExitButton"));
    ExitButton->setText(QStringLiteral("&Zamknij"));
    bar->addWidget(ExitButton);
    PrintSetup->setEnabled(false);
    Print->setEnabled(false);

    onClick(ZoomFit, [this] {
        QCoreApplication::processEvents();
        QRPreview->zoomToFit();
        UpDownZoom->setPosition(QRPreview->zoom());
    });
    onClick(Zoom100, [this] {
        QCoreApplication::processEvents();
        QRPreview->setZoom(100);
        UpDownZoom->setPosition(QRPreview->zoom());
    });
    onClick(ZoomToWidth, [this] {
        QCoreApplication::processEvents();
        QRPreview->zoomToWidth();
        UpDownZoom->setPosition(QRPreview->zoom());
    });
    connectGuarded(UpDownZoom, &TZoomUpDown::changed, this, [this](int position) { QRPreview->setZoom(position); });
    onClick(FirstPage, [this] { goToPage(1); });
    onClick(PreviousPage, [this] { goToPage(QRPreview->pageNumber() - 1); });
    onClick(NextPage, [this] { goToPage(QRPreview->pageNumber() + 1); });
    onClick(LastPage, [this] { goToPage(QRPreview->pageCount()); });
    onClick(PrintSetup, [this] {
        if (m_printer)
            printDialog(m_printer->printer(), m_printer->pageCount());
    });
    onClick(Print, [this] { PrintClick(); });
    onClick(SaveReport, [this] { SaveReportClick(); });
    onClick(LoadReport, [this] { LoadReportClick(); });
    onClick(ExitButton, [this] { close(); });
}

void TfMojePreview::onClick(QToolButton* button, std::function<void()> handler) {
    connectGuarded(button, &QToolButton::clicked, this, std::move(handler));
}

void TfMojePreview::ShowPageInfo() {
    const int pages = m_printer ? m_printer->pageCount() : 0;
    m_panelPage->setText(QStringLiteral("Strona  ") + QString::number(QRPreview->pageNumber()) + QStringLiteral(" ") +
                         QStringLiteral("z  ") + QString::number(pages));
}

QString TfMojePreview::progressText() const {
    return m_panelProgress->text();
}

QString TfMojePreview::pageInfoText() const {
    return m_panelPage->text();
}

void TfMojePreview::goToPage(int page) {
    QRPreview->setPageNumber(page);
    ShowPageInfo();
}

void TfMojePreview::zoomEntered() {
    QCoreApplication::processEvents();
    bool ok = false;
    const int zoom = EdZoom->text().trimmed().toInt(&ok);
    if (!ok)
        return;
    const int clamped = std::clamp(zoom, TZoomUpDown::Minimum, TZoomUpDown::Maximum);
    UpDownZoom->setPosition(clamped);
    QRPreview->setZoom(clamped);
}

void TfMojePreview::onPageAvailable(int) {
    ShowPageInfo();
    if (m_printer && m_printer->status() == report::ReportPrinter::Status::Finished) {
        PrintSetup->setEnabled(true);
        Print->setEnabled(true);
    }
}

void TfMojePreview::enableActions() {
    // Nothing may change or take the document while it is being generated.
    const bool idle = m_printer && !m_printer->isBusy();
    SaveReport->setEnabled(idle);
    LoadReport->setEnabled(idle);
    const bool ready = m_printer && m_printer->status() == report::ReportPrinter::Status::Finished;
    PrintSetup->setEnabled(ready);
    Print->setEnabled(ready);
}

void TfMojePreview::PrintClick() {
    if (!m_printer || m_printer->isBusy())
        return;
    QPrinter& device = m_printer->printer();
    // Without a printer Qt's printer stands for a PDF file, which needs its name.
    if (device.outputFileName().isEmpty() && !printerSetUp()) {
        showMessage(NoPrinterText);
        if (!printDialog(device, m_printer->pageCount()))
            return;
    }
    m_printer->print();
}

void TfMojePreview::printerGone() {
    QRPreview->setDocument(nullptr);
    for (QToolButton* button : {PrintSetup, Print, SaveReport, LoadReport})
        button->setEnabled(false);
    ShowPageInfo();
}

void TfMojePreview::onProgressUpdate(int percent) {
    if (percent == 0)  // a generation starts
        m_lastProgress = 0;
    if (percent >= m_lastProgress + 5) {
        m_panelProgress->setText(QString::number(percent) + u'%');
        m_lastProgress = percent;
    }
    if (percent == 0 || percent == 100)
        m_panelProgress->clear();
    if (percent == 100)
        UpDownZoom->setPosition(QRPreview->zoom());
}

bool TfMojePreview::handleKey(QKeyEvent* event) {
    const bool ctrlAlone = (event->modifiers() & ~Qt::KeypadModifier) == Qt::ControlModifier;
    switch (event->key()) {
    case Qt::Key_Escape:
        close();
        return true;
    case Qt::Key_PageUp:
        goToPage(ctrlAlone ? 1 : QRPreview->pageNumber() - 1);
        return true;
    case Qt::Key_PageDown:
        goToPage(ctrlAlone ? QRPreview->pageCount() : QRPreview->pageNumber() + 1);
        return true;
    case Qt::Key_Home:
        goToPage(1);
        return true;
    case Qt::Key_End:
        goToPage(QRPreview->pageCount());
        return true;
    default:
        return false;
    }
}

bool TfMojePreview::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (handleKey(key))
            return true;
        if (watched == EdZoom && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
            zoomEntered();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TfMojePreview::keyPressEvent(QKeyEvent* event) {
    if (!handleKey(event))
        QWidget::keyPressEvent(event);
}

void TfMojePreview::closeEvent(QCloseEvent* event) {
    if (m_printer && m_printer->isBusy()) {
        // The report being generated stays until it is complete.
        event->ignore();
        return;
    }
    if (m_printer) {
        // A closed window shows nothing more: the printer's later signals and
        // its document (which goes with the printer) are no longer its own.
        disconnect(m_printer, nullptr, this, nullptr);
        disconnect(m_printer, nullptr, QRPreview, nullptr);
        QRPreview->setDocument(nullptr);
        m_printer->closePreview();
    }
    QWidget::closeEvent(event);
}

QStringList TfMojePreview::saveFileTypes() const {
    QStringList types{reportFileType()};
    if (m_printer)
        for (const report::ExportFilter& filter : m_printer->exportFilters)
            types << filter.dialogFilter();
    return types;
}

void TfMojePreview::saveReport(const QString& path, int fileType) {
    if (!m_printer || m_printer->isBusy())
        return;
    // A typed extension that names a kind decides it; otherwise the chosen file type does.
    const bool namedReportFile = QFileInfo(path).suffix().compare(ReportFileExtension, Qt::CaseInsensitive) == 0;
    const report::ExportFilter* named = report::filterNamedBy(m_printer->exportFilters, path);
    if (namedReportFile || (!named && fileType <= 1)) {
        m_printer->save(path);
        return;
    }
    const std::size_t index = std::size_t(fileType - 2);
    if (named)
        m_printer->exportTo(named->format, path);
    else if (index < m_printer->exportFilters.size())
        m_printer->exportTo(m_printer->exportFilters[index].format, path);
}

void TfMojePreview::loadReport(const QString& path) {
    if (!QFile::exists(path)) {
        showMessage(QStringLiteral("Zbiór nie istnieje"));
        return;
    }
    if (!m_printer || m_printer->isBusy())
        return;
    try {
        m_printer->load(path);
    } catch (const report::ReportFileError& refused) {
        // A damaged or foreign file is the user's to know about, not a fault
        // of the program: told, not logged.
        showMessage(refused.message());
        return;
    }
    QRPreview->setPageNumber(1);
    ShowPageInfo();
    PrintSetup->setEnabled(false);
    Print->setEnabled(true);
}

void TfMojePreview::SaveReportClick() {
    int fileType = 1;
    const QString path = chooseSaveFile(saveFileTypes(), fileType);
    if (!path.isEmpty())
        saveReport(path, fileType);
}

void TfMojePreview::LoadReportClick() {
    const QString path = chooseLoadFile();
    if (!path.isEmpty())
        loadReport(path);
}

// ---- TQRMDIPreviewInterface ----------------------------------------------

TfMojePreview* TQRMDIPreviewInterface::Show(report::ReportPrinter* printer) {
    auto* window = new TfMojePreview(nullptr, printer);
    window->show();
    window->ShowPageInfo();
    return window;
}

// The caller waits for the window, the user does not: the other windows stay
// usable while the preview is open.
TfMojePreview* TQRMDIPreviewInterface::ShowModal(report::ReportPrinter* printer) {
    QPointer<TfMojePreview> window = new TfMojePreview(nullptr, printer);
    QEventLoop loop;
    QObject::connect(window, &QObject::destroyed, &loop, &QEventLoop::quit);
    window->show();
    window->ShowPageInfo();
    loop.exec();
    return window;
}

void RegisterMojePreview() {
    report::registerPreviewInterface(std::make_unique<TQRMDIPreviewInterface>());
}
