// libFuzzer target: a report file (".QRP") as outside input, through the
// loader, the preview's rendering of its pages and every export.
//
// An input that begins like a report file is loaded as it is. Any other input
// is taken as the document's contents and given a valid envelope (marker,
// version, checksum), so that mutations reach the parser rather than stopping
// at the checksum. R27_FUZZ_SEEDS=<folder> writes seed inputs there and exits.
//
// Beyond the sanitizers, the target aborts when a loaded document renders
// into an image above the renderer's limit, an export grows far beyond the
// input, or a saved copy of the document does not load again.

#include "platform/report/page_document.h"
#include "platform/report/page_renderer.h"
#include "platform/report/report_export.h"
#include "platform/report/report_model.h"

#include <QtCore/QBuffer>
#include <QtCore/QCryptographicHash>
#include <QtCore/QDataStream>
#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryDir>
#include <QtGui/QGuiApplication>
#include <QtGui/QPainter>
#include <cstdio>
#include <cstdlib>

using namespace report;

namespace {

QByteArray savedFile(const PageDocument& doc) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    doc.save(buffer);
    return buffer.data();
}

// The report file begins with an 11-byte marker and a 32-bit version; the
// checksum and the contents follow as byte arrays.
constexpr qsizetype HeadSize = 11 + 4;

QByteArray envelope(const QByteArray& contents) {
    static const QByteArray head = savedFile(PageDocument{}).left(HeadSize);
    QByteArray file = head;
    QDataStream out(&file, QIODevice::Append);
    out.setVersion(QDataStream::Qt_6_4);
    out << QCryptographicHash::hash(contents, QCryptographicHash::Sha256) << contents;
    return file;
}

QByteArray contentsOf(const QByteArray& file) {
    QDataStream in(file.mid(HeadSize));
    in.setVersion(QDataStream::Qt_6_4);
    QByteArray digest, contents;
    in >> digest >> contents;
    return contents;
}

PageDocument sampleDocument() {
    PageDocument doc;
    doc.title = QStringLiteral("Lista płac");
    doc.pageSize = QSizeF(unitsFromMm(210), unitsFromMm(297));
    doc.printedAt = QDateTime(QDate(2024, 5, 6), QTime(7, 8, 9));
    doc.fonts.push_back(FontSpec{});
    FontSpec bold;
    bold.bold = true;
    bold.pointSize = 12;
    doc.fonts.push_back(bold);
    QImage logo(8, 8, QImage::Format_RGB32);
    logo.fill(Qt::darkBlue);
    doc.images.push_back(logo);
    for (int pageNumber = 1; pageNumber <= 2; ++pageNumber) {
        Page page;
        Primitive title;
        title.rect = QRectF(40, 40, 700, 20);
        title.text = QStringLiteral("Zestawienie wypłat\nstrona %1").arg(pageNumber);
        title.font = 1;
        title.alignment = Qt::AlignHCenter | Qt::AlignTop;
        page.primitives.push_back(title);
        for (int row = 0; row < 3; ++row) {
            Primitive amount;
            amount.rect = QRectF(560, 80 + 18 * row, 150, 16);
            amount.text = QStringLiteral("1 234,5%1").arg(row);
            amount.value = 1234.5 + row / 100.0;
            amount.alignment = Qt::AlignRight | Qt::AlignTop;
            amount.frameSides = 15;
            page.primitives.push_back(amount);
        }
        Primitive line;
        line.kind = PrimitiveKind::Line;
        line.rect = QRectF(QPointF(40, 140), QPointF(750, 140));
        line.penStyle = Qt::DotLine;
        page.primitives.push_back(line);
        Primitive frame;
        frame.kind = PrimitiveKind::Rect;
        frame.rect = QRectF(30, 30, 720, 130);
        frame.fill = 0xffeeeeee;
        page.primitives.push_back(frame);
        Primitive image;
        image.kind = PrimitiveKind::Image;
        image.rect = QRectF(40, 170, 32, 32);
        image.image = 0;
        page.primitives.push_back(image);
        doc.pages.push_back(page);
    }
    return doc;
}

void writeSeeds(const QString& folder) {
    QDir().mkpath(folder);
    const QByteArray file = savedFile(sampleDocument());
    for (const auto& [name, bytes] : {std::pair{QStringLiteral("sample.QRP"), file},
                                      std::pair{QStringLiteral("sample.contents"), contentsOf(file)},
                                      std::pair{QStringLiteral("empty.contents"), contentsOf(savedFile(PageDocument{}))}}) {
        QFile out(QDir(folder).filePath(name));
        if (out.open(QIODevice::WriteOnly))
            out.write(bytes);
    }
}

[[noreturn]] void finding(const char* what) {
    std::fprintf(stderr, "finding: %s\n", what);
    std::abort();
}

void exerciseDocument(const PageDocument& doc, qint64 inputSize) {
    constexpr qint64 MaxPixels = 32 * 1024 * 1024 + 65536;
    for (int page = 0; page < std::min(doc.pageCount(), 3); ++page)
        for (const qreal zoom : {20.0, 100.0, 1000.0}) {
            const QSize size = renderedPageSize(doc, zoom);
            if (qint64(size.width()) * size.height() > MaxPixels)
                finding("page image above the limit");
            if (zoom <= 100)
                renderPage(doc, page, zoom);
        }
    static QTemporaryDir out;
    for (const ExportFilter& filter : standardExportFilters()) {
        const QString file = out.filePath(QStringLiteral("eksport.") + filter.extension);
        try {
            exportDocument(doc, filter.format, file);
        } catch (const ReportFileError&) {
            continue;
        }
        if (QFileInfo(file).size() > 4 * 1024 * 1024 + 200 * inputSize)
            finding("export far larger than its input");
    }
    QBuffer copy;
    copy.setData(savedFile(doc));
    copy.open(QIODevice::ReadOnly);
    try {
        if (PageDocument::load(copy).pageCount() != doc.pageCount())
            finding("saved copy lost pages");
    } catch (const ReportFileError&) {
        finding("saved copy does not load");
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(*argc, *argv);
    installFontSubstitutions();
    const QString seeds = qEnvironmentVariable("R27_FUZZ_SEEDS");
    if (!seeds.isEmpty()) {
        writeSeeds(seeds);
        std::exit(0);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray input(reinterpret_cast<const char*>(data), qsizetype(size));
    static const QByteArray marker = savedFile(PageDocument{}).left(11);
    QBuffer file;
    file.setData(input.startsWith(marker) ? input : envelope(input));
    file.open(QIODevice::ReadOnly);
    PageDocument doc;
    try {
        doc = PageDocument::load(file);
    } catch (const ReportFileError&) {
        return 0;
    }
    exerciseDocument(doc, qint64(size));
    return 0;
}
