#include "platform/template/template_preview.h"

#include "platform/report/preview_widget.h"
#include "platform/widgets/error_sink.h"

#include <QtPrintSupport/QPrintDialog>
#include <QtPrintSupport/QPrinter>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMenu>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

namespace templates {

std::vector<report::ExportFilter> templateExportFilters() {
    using report::ExportFormat;
    return report::exportFilters({ExportFormat::Pdf, ExportFormat::Rtf, ExportFormat::Text, ExportFormat::Excel, ExportFormat::Csv});
}

namespace {

QToolButton* button(QWidget* parent, const QString& name, const QString& text, const QString& tip = {}) {
    auto* b = new QToolButton(parent);
    b->setObjectName(name);
    b->setText(text);
    b->setToolTip(tip.isEmpty() ? text : tip);
    return b;
}

}  // namespace

TemplatePreviewDialog::TemplatePreviewDialog(report::ReportPrinter& printer, QWidget* parent)
    : QDialog(parent), m_printer(printer), m_preview(new report::PreviewWidget(this)), m_pageLabel(new QLabel(this)) {
    setWindowTitle(tr("Podgląd wydruku") + (printer.title().isEmpty() ? QString() : QStringLiteral(" - ") + printer.title()));
    setObjectName(QStringLiteral("TemplatePreview"));
    m_preview->setDocument(&printer.document());
    m_pageLabel->setObjectName(QStringLiteral("lStrona"));

    chooseExportFile = [this](const report::ExportFilter& filter) {
        return QFileDialog::getSaveFileName(this, tr("Eksport wydruku"), QString(), filter.dialogFilter());
    };
    setUpPrinter = [this](QPrinter& device) { return QPrintDialog(&device, this).exec() == QDialog::Accepted; };

    auto* bar = new QHBoxLayout;
    auto onClicked = [this](QToolButton* b, std::function<void()> step) {
        widgets::connectGuarded(b, &QToolButton::clicked, this, std::move(step));
    };
    QToolButton* printButton = button(this, QStringLiteral("btnDrukuj"), tr("Drukuj"));
    onClicked(printButton, [this] { print(); });
    QToolButton* exportButton = button(this, QStringLiteral("btnEksport"), tr("Eksport"));
    auto* exportMenu = new QMenu(exportButton);
    for (const report::ExportFilter& filter : m_printer.exportFilters) {
        QAction* action = exportMenu->addAction(filter.dialogFilter());
        widgets::connectGuarded(action, &QAction::triggered, this, [this, filter] { exportAs(filter); });
    }
    exportButton->setMenu(exportMenu);
    exportButton->setPopupMode(QToolButton::InstantPopup);
    QToolButton* first = button(this, QStringLiteral("btnPierwsza"), QStringLiteral("|<"), tr("Pierwsza strona"));
    QToolButton* prior = button(this, QStringLiteral("btnPoprzednia"), QStringLiteral("<"), tr("Poprzednia strona"));
    QToolButton* next = button(this, QStringLiteral("btnNastepna"), QStringLiteral(">"), tr("Następna strona"));
    QToolButton* last = button(this, QStringLiteral("btnOstatnia"), QStringLiteral(">|"), tr("Ostatnia strona"));
    QToolButton* zoomIn = button(this, QStringLiteral("btnPowieksz"), QStringLiteral("+"), tr("Powiększ"));
    QToolButton* zoomOut = button(this, QStringLiteral("btnPomniejsz"), QStringLiteral("-"), tr("Pomniejsz"));
    QToolButton* wholePage = button(this, QStringLiteral("btnCalaStrona"), tr("Cała strona"));
    QToolButton* pageWidth = button(this, QStringLiteral("btnSzerokosc"), tr("Szerokość strony"));
    QToolButton* close = button(this, QStringLiteral("btnZamknij"), tr("Zamknij"));
    onClicked(first, [this] { goToPage(1); });
    onClicked(prior, [this] { goToPage(m_preview->pageNumber() - 1); });
    onClicked(next, [this] { goToPage(m_preview->pageNumber() + 1); });
    onClicked(last, [this] { goToPage(m_preview->pageCount()); });
    onClicked(zoomIn, [this] { m_preview->setZoom(std::min(400, m_preview->zoom() + 10)); });
    onClicked(zoomOut, [this] { m_preview->setZoom(std::max(10, m_preview->zoom() - 10)); });
    onClicked(wholePage, [this] { m_preview->zoomToFit(); });
    onClicked(pageWidth, [this] { m_preview->zoomToWidth(); });
    onClicked(close, [this] { accept(); });
    for (QWidget* w : std::initializer_list<QWidget*>{printButton, exportButton, first, prior, next, last, zoomIn, zoomOut, wholePage, pageWidth})
        bar->addWidget(w);
    bar->addWidget(m_pageLabel);
    bar->addStretch();
    bar->addWidget(close);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(m_preview, 1);
    resize(900, 1000);
    showPageText();
}

QString TemplatePreviewDialog::pageText() const {
    return m_pageLabel->text();
}

void TemplatePreviewDialog::goToPage(int page) {
    m_preview->setPageNumber(page);
    showPageText();
}

void TemplatePreviewDialog::showPageText() {
    m_pageLabel->setText(tr("Strona %1 z %2").arg(m_preview->pageCount() ? m_preview->pageNumber() : 0).arg(m_preview->pageCount()));
}

void TemplatePreviewDialog::exportAs(const report::ExportFilter& filter) {
    const QString path = chooseExportFile(filter);
    if (path.isEmpty())
        return;
    const report::ExportFilter* named = report::filterNamedBy(m_printer.exportFilters, path);
    m_printer.exportTo(named ? named->format : filter.format, path);
}

void TemplatePreviewDialog::print() {
    if (setUpPrinter(m_printer.printer()))
        m_printer.print();
}

}  // namespace templates
