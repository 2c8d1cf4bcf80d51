#include "platform/report/page_document.h"

#include "platform/report/report_model.h"

#include <QtCore/QBuffer>
#include <QtCore/QCryptographicHash>
#include <QtCore/QDataStream>
#include <QtCore/QFile>
#include <QtCore/QObject>
#include <algorithm>

namespace report {
namespace {

constexpr char Magic[] = "R27-RAPORT\x1a";
constexpr qsizetype MagicSize = sizeof Magic - 1;
constexpr QDataStream::Version StreamVersion = QDataStream::Qt_6_4;

QString damagedMessage() {
    return QObject::tr("Zbiór nie jest zapisanym raportem albo jest uszkodzony.");
}

QDataStream& operator<<(QDataStream& out, const FontSpec& f) {
    return out << f.family << f.pointSize << f.bold << f.italic << f.underline << f.strikeOut;
}
QDataStream& operator>>(QDataStream& in, FontSpec& f) {
    return in >> f.family >> f.pointSize >> f.bold >> f.italic >> f.underline >> f.strikeOut;
}

QDataStream& operator<<(QDataStream& out, const Primitive& p) {
    return out << quint8(p.kind) << p.rect << p.text << p.value << p.font << p.alignment << p.color << p.fill
               << p.penWidth << p.penStyle << p.frameSides << p.image;
}
QDataStream& operator>>(QDataStream& in, Primitive& p) {
    quint8 kind = 0;
    in >> kind >> p.rect >> p.text >> p.value >> p.font >> p.alignment >> p.color >> p.fill >> p.penWidth >> p.penStyle
        >> p.frameSides >> p.image;
    if (kind > quint8(PrimitiveKind::Image))
        in.setStatus(QDataStream::ReadCorruptData);
    p.kind = PrimitiveKind(kind);
    return in;
}

QByteArray payloadOf(const PageDocument& doc) {
    QByteArray payload;
    QDataStream out(&payload, QIODevice::WriteOnly);
    out.setVersion(StreamVersion);
    out << doc.title << doc.pageSize << doc.printedAt;
    out << quint32(doc.fonts.size());
    for (const FontSpec& f : doc.fonts)
        out << f;
    out << quint32(doc.images.size());
    for (const QImage& image : doc.images)
        out << image;
    out << quint32(doc.pages.size());
    for (const Page& page : doc.pages) {
        out << quint32(page.primitives.size());
        for (const Primitive& p : page.primitives)
            out << p;
    }
    return payload;
}

// Reads a count and refuses one that the remaining bytes cannot hold.
quint32 readCount(QDataStream& in, qint64 minimumItemSize) {
    quint32 count = 0;
    in >> count;
    const qint64 left = in.device()->bytesAvailable();
    if (in.status() != QDataStream::Ok || qint64(count) * minimumItemSize > left)
        throw ReportFileError(damagedMessage());
    return count;
}

PageDocument documentFrom(const QByteArray& payload) {
    PageDocument doc;
    QBuffer buffer;
    buffer.setData(payload);
    buffer.open(QIODevice::ReadOnly);
    QDataStream in(&buffer);
    in.setVersion(StreamVersion);
    in >> doc.title >> doc.pageSize >> doc.printedAt;
    doc.fonts.resize(readCount(in, 8));
    for (FontSpec& f : doc.fonts)
        in >> f;
    doc.images.resize(readCount(in, 4));
    for (QImage& image : doc.images)
        in >> image;
    doc.pages.resize(readCount(in, 4));
    for (Page& page : doc.pages) {
        page.primitives.resize(readCount(in, 16));
        for (Primitive& p : page.primitives) {
            in >> p;
            if (in.status() != QDataStream::Ok)
                throw ReportFileError(damagedMessage());
            if ((p.kind == PrimitiveKind::Text && p.font >= doc.fonts.size()) ||
                (p.kind == PrimitiveKind::Image && (p.image < 0 || p.image >= qint32(doc.images.size()))))
                throw ReportFileError(damagedMessage());
        }
    }
    if (in.status() != QDataStream::Ok || !in.atEnd())
        throw ReportFileError(damagedMessage());
    return doc;
}

}  // namespace

FontSpec FontSpec::fromFont(const QFont& font) {
    FontSpec f;
    f.family = font.family();
    f.pointSize = font.pointSizeF() > 0 ? font.pointSizeF() : 10;
    f.bold = font.bold();
    f.italic = font.italic();
    f.underline = font.underline();
    f.strikeOut = font.strikeOut();
    return f;
}

QFont FontSpec::toFont() const {
    installFontSubstitutions();
    QFont font(family);
    font.setPointSizeF(pointSize);
    font.setBold(bold);
    font.setItalic(italic);
    font.setUnderline(underline);
    font.setStrikeOut(strikeOut);
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

quint16 PageDocument::fontIndex(const FontSpec& font) {
    const auto it = std::find(fonts.begin(), fonts.end(), font);
    if (it != fonts.end())
        return quint16(it - fonts.begin());
    fonts.push_back(font);
    return quint16(fonts.size() - 1);
}

std::vector<TextRow> textRows(const Page& page) {
    std::vector<const Primitive*> texts;
    for (const Primitive& p : page.primitives)
        if (p.kind == PrimitiveKind::Text && !p.text.isEmpty())
            texts.push_back(&p);
    std::stable_sort(texts.begin(), texts.end(), [](const Primitive* a, const Primitive* b) {
        return a->rect.top() < b->rect.top();
    });
    constexpr qreal RowTolerance = 4.0;
    std::vector<TextRow> rows;
    for (const Primitive* p : texts) {
        if (rows.empty() || p->rect.top() - rows.back().top > RowTolerance)
            rows.push_back({p->rect.top(), {}});
        rows.back().cells.push_back(p);
    }
    for (TextRow& row : rows)
        std::stable_sort(row.cells.begin(), row.cells.end(), [](const Primitive* a, const Primitive* b) {
            return a->rect.left() < b->rect.left();
        });
    return rows;
}

QStringList PageDocument::texts(int page) const {
    QStringList out;
    for (const TextRow& row : textRows(pages.at(page)))
        for (const Primitive* p : row.cells)
            out << p->text.split(u'\n');
    return out;
}

QStringList PageDocument::allTexts() const {
    QStringList out;
    for (int i = 0; i < pageCount(); ++i)
        out << texts(i);
    return out;
}

void PageDocument::save(QIODevice& device) const {
    const QByteArray payload = payloadOf(*this);
    QDataStream out(&device);
    out.setVersion(StreamVersion);
    out.writeRawData(Magic, int(MagicSize));
    out << FileVersion << QCryptographicHash::hash(payload, QCryptographicHash::Sha256) << payload;
}

PageDocument PageDocument::load(QIODevice& device) {
    QDataStream in(&device);
    in.setVersion(StreamVersion);
    QByteArray magic(MagicSize, '\0');
    if (in.readRawData(magic.data(), int(MagicSize)) != MagicSize || magic != QByteArray(Magic, MagicSize))
        throw ReportFileError(damagedMessage());
    quint32 version = 0;
    in >> version;
    if (version != FileVersion)
        throw ReportFileError(QObject::tr("Raport zapisano w nieznanej wersji formatu (%1).").arg(version));
    QByteArray digest;
    QByteArray payload;
    in >> digest >> payload;
    if (in.status() != QDataStream::Ok ||
        digest != QCryptographicHash::hash(payload, QCryptographicHash::Sha256))
        throw ReportFileError(damagedMessage());
    return documentFrom(payload);
}

void PageDocument::saveToFile(const QString& path) const {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw ReportFileError(QObject::tr("Nie można zapisać zbioru %1.").arg(path));
    save(file);
}

PageDocument PageDocument::loadFromFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw ReportFileError(QObject::tr("Nie można odczytać zbioru %1.").arg(path));
    return load(file);
}

}  // namespace report
