#include "platform/report/report_printer.h"

#include "platform/report/page_renderer.h"
#include "platform/report/report_generator.h"

#include <QtCore/QPointer>
#include <QtGui/QGuiApplication>
#include <QtGui/QWindow>
#include <QtPrintSupport/QPrinter>
#include <QtWidgets/QApplication>
#include <QtWidgets/QWidget>
#include <algorithm>

namespace report {
namespace {

bool isUserInput(QEvent::Type type) {
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Shortcut:
    case QEvent::ShortcutOverride:
    case QEvent::ContextMenu:
    case QEvent::InputMethod:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TabletPress:
    case QEvent::TabletRelease:
    case QEvent::Drop:
        return true;
    default:
        return false;
    }
}

// While alive, no click, key or close box of the user reaches the windows that
// were open when it started: the generation lets events through after each
// page (to show it), and nothing the user does then may change the document,
// the rows or the windows the report reads. Windows opened meanwhile (a message
// from a report's handler) stay usable.
class UserInputBlocker : public QObject {
public:
    UserInputBlocker() {
        for (QWidget* window : QApplication::topLevelWidgets())
            m_blocked.push_back(window);
        if (QCoreApplication::instance())
            QCoreApplication::instance()->installEventFilter(this);
        if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
            QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    }
    ~UserInputBlocker() override {
        if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
            QGuiApplication::restoreOverrideCursor();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const bool closeBox = event->type() == QEvent::Close && event->spontaneous();
        if (!closeBox && !isUserInput(event->type()))
            return false;
        if (!blocks(watched))
            return false;
        if (closeBox)
            event->ignore();  // the window stays open
        return true;
    }

private:
    // Input comes to a window's native window first, then to its widgets;
    // shortcuts come to actions and shortcut objects, which belong to widgets.
    bool blocks(QObject* watched) const {
        if (auto* handle = qobject_cast<QWindow*>(watched))
            return std::any_of(m_blocked.begin(), m_blocked.end(),
                               [handle](const QPointer<QWidget>& w) { return w && w->windowHandle() == handle; });
        for (QObject* owner = watched; owner; owner = owner->parent())
            if (auto* widget = qobject_cast<QWidget*>(owner)) {
                const QWidget* window = widget->window();
                return std::any_of(m_blocked.begin(), m_blocked.end(), [window](const QPointer<QWidget>& w) { return w == window; });
            }
        return true;
    }

    std::vector<QPointer<QWidget>> m_blocked;
};

std::unique_ptr<PreviewInterface>& registeredPreview() {
    static std::unique_ptr<PreviewInterface> preview;
    return preview;
}

}  // namespace

void registerPreviewInterface(std::unique_ptr<PreviewInterface> preview) {
    registeredPreview() = std::move(preview);
}

PreviewInterface* previewInterface() {
    return registeredPreview().get();
}

ReportPrinter::ReportPrinter(QObject* parent) : QObject(parent) {}
ReportPrinter::~ReportPrinter() = default;

// The printer is busy while this lives. A generation that fails leaves no
// half-made document behind and the printer free again.
class ReportPrinter::Generation {
public:
    explicit Generation(ReportPrinter& printer) : m_printer(printer) {
        m_printer.m_status = Status::Generating;
        m_printer.m_document = {};
        Q_EMIT m_printer.documentReplaced();
    }
    ~Generation() {
        if (m_printer.m_status != Status::Generating)
            return;
        m_printer.m_status = Status::Empty;
        m_printer.m_document = {};
        Q_EMIT m_printer.documentReplaced();
    }
    void finished() { m_printer.m_status = Status::Finished; }

private:
    ReportPrinter& m_printer;
    UserInputBlocker m_blocker;
};

void ReportPrinter::prepare(Report& report) {
    Generation generation(*this);
    ReportGenerator generator(report);
    generator.onProgress = [this](int percent) { Q_EMIT progressUpdate(percent); };
    // The document grows in place, so a preview shows each page as it comes.
    generator.onPageReady = [this](int pages) {
        Q_EMIT pageAvailable(pages);
        QCoreApplication::processEvents();
    };
    generator.run(m_document);
    generation.finished();
    Q_EMIT documentReplaced();
    Q_EMIT pageAvailable(m_document.pageCount());
}

void ReportPrinter::setDocument(PageDocument document) {
    m_document = std::move(document);
    m_status = Status::Finished;
    Q_EMIT documentReplaced();
}

QPrinter& ReportPrinter::printer() {
    if (!m_printer) {
        m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        m_printer->setDocName(m_document.title);
        setUpPagedDevice(m_document, *m_printer);
    }
    return *m_printer;
}

void ReportPrinter::print() {
    QPrinter& device = printer();
    device.setDocName(m_document.title);
    setUpPagedDevice(m_document, device);
    const bool range = device.printRange() == QPrinter::PageRange;
    paintPages(m_document, device, range ? device.fromPage() : 1, range ? device.toPage() : 0);
}

void ReportPrinter::save(const QString& path) const {
    m_document.saveToFile(path);
}

void ReportPrinter::load(const QString& path) {
    setDocument(PageDocument::loadFromFile(path));
}

void ReportPrinter::exportTo(ExportFormat format, const QString& path) const {
    exportDocument(m_document, format, path);
}

void ReportPrinter::closePreview() {
    Q_EMIT previewClosed();
}

}  // namespace report
