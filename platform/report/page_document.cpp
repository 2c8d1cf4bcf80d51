#include "platform/report/page_document.h"

#include "platform/data/field_type.h"
#include "platform/format/value_format.h"
#include "platform/report/report_model.h"

#include <QtCore/QBuffer>
#include <QtCore/QCryptographicHash>
#include <QtCore/QDataStream>
#include <QtCore/QFile>
#include <QtCore/QObject>
#include <QtCore/QtEndian>
#include <algorithm>

namespace report {
namespace {

constexpr char Magic[] = "R27-RAPORT\x1a";
constexpr qsizetype MagicSize = sizeof Magic - 1;
constexpr QDataStream::Version StreamVersion = QDataStream::Qt_6_4;

QString damagedMessage() {
    return QObject::tr("Zbiór nie jest zapisanym raportem albo jest uszkodzony.");
}

[[noreturn]] void refuse() {
    throw ReportFileError(damagedMessage());
}

// The numbers that a report file stores behind texts: Qt's number types
// (amounts are stored as doubles), or none. The file's type id is never looked
// up as such.
bool isStoredNumber(int typeId) {
    const data::convert::ValueKind kind = data::convert::typeKind(typeId);
    return typeId == QMetaType::UnknownType || kind == data::convert::ValueKind::Integer
           || kind == data::convert::ValueKind::Float;
}

bool within(qreal value, qreal low, qreal high) {
    constexpr qreal Tolerance = 0.5;
    return value >= low - Tolerance && value <= high + Tolerance;  // false for not-a-number
}

bool sanePageSize(const QSizeF& size) {
    const qreal shortSide = std::min(size.width(), size.height());
    const qreal longSide = std::max(size.width(), size.height());
    return within(shortSide, limits::MinPageSide, limits::MaxPageShortSide) &&
           within(longSide, limits::MinPageSide, limits::MaxPageLongSide);
}

bool saneFont(const FontSpec& f) {
    return f.family.size() <= limits::MaxFamilyLength && within(f.pointSize, limits::MinFontPoints, limits::MaxFontPoints);
}

bool onPage(const QRectF& r, const QSizeF& page) {
    return within(r.left(), 0, page.width()) && within(r.right(), 0, page.width()) && within(r.top(), 0, page.height()) &&
           within(r.bottom(), 0, page.height());
}

bool sanePrimitive(const Primitive& p, const PageDocument& doc) {
    if (!onPage(p.rect, doc.pageSize) || !within(p.penWidth, 0, limits::MaxPenWidth) || p.penStyle > Qt::DashDotDotLine ||
        p.frameSides > FrameAll || !isStoredNumber(p.value.metaType().id()))
        return false;
    switch (p.kind) {
    case PrimitiveKind::Text:
        return p.font < doc.fonts.size();
    case PrimitiveKind::Image:
        return p.image >= 0 && p.image < qint32(doc.images.size());
    default:
        return true;
    }
}

bool saneImageSize(quint64 width, quint64 height) {
    return width <= quint64(limits::MaxImageSide) && height <= quint64(limits::MaxImageSide) &&
           width * height <= quint64(limits::MaxImagePixels);
}

QImage savedImage(const QImage& image) {
    if (saneImageSize(quint64(image.width()), quint64(image.height())))
        return image;
    const qreal factor = std::min({qreal(limits::MaxImageSide) / image.width(), qreal(limits::MaxImageSide) / image.height(),
                                   std::sqrt(qreal(limits::MaxImagePixels) / (qreal(image.width()) * image.height()))});
    return image.scaledToWidth(std::max(1, int(image.width() * factor)), Qt::SmoothTransformation);
}

// What save() writes: the document with its numbers brought within the limits.
Primitive savedPrimitive(Primitive p, const QSizeF& page) {
    p.rect = rectOnPage(p.rect, page);
    p.penWidth = clamped(p.penWidth, 0, limits::MaxPenWidth);
    if (!isStoredNumber(p.value.metaType().id()))
        p.value = formats::isNumeric(p.value) ? QVariant(formats::toDouble(p.value)) : QVariant();
    return p;
}

QSizeF savedPageSize(const QSizeF& size) {
    const bool landscape = size.width() > size.height();
    const qreal maxWidth = landscape ? limits::MaxPageLongSide : limits::MaxPageShortSide;
    const qreal maxHeight = landscape ? limits::MaxPageShortSide : limits::MaxPageLongSide;
    return {clamped(size.width(), limits::MinPageSide, maxWidth), clamped(size.height(), limits::MinPageSide, maxHeight)};
}

FontSpec savedFont(FontSpec f) {
    f.family.truncate(limits::MaxFamilyLength);
    f.pointSize = clamped(f.pointSize, limits::MinFontPoints, limits::MaxFontPoints);
    return f;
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

// The number behind a text is stored as a variant; only numbers are read
// (a variant may name any type, and reading some allocates what it declares).
void readStoredNumber(QDataStream& in, QVariant& value) {
    const QByteArray typeId = in.device()->peek(4);
    if (typeId.size() < 4 || !isStoredNumber(int(qFromBigEndian<quint32>(typeId.constData()))))
        refuse();
    in >> value;
}

QDataStream& operator>>(QDataStream& in, Primitive& p) {
    quint8 kind = 0;
    in >> kind >> p.rect >> p.text;
    readStoredNumber(in, p.value);
    in >> p.font >> p.alignment >> p.color >> p.fill >> p.penWidth >> p.penStyle >> p.frameSides >> p.image;
    if (kind > quint8(PrimitiveKind::Image))
        in.setStatus(QDataStream::ReadCorruptData);
    p.kind = PrimitiveKind(kind);
    return in;
}

// An image is stored as a marker and a PNG; the PNG's header is checked before
// the image is read, as reading allocates the size it declares.
void readImage(QDataStream& in, QImage& image) {
    constexpr qsizetype MarkerSize = 4, SignatureSize = 8, ChunkHeaderSize = 8;
    const QByteArray head = in.device()->peek(MarkerSize + SignatureSize + ChunkHeaderSize + 8);
    if (head.size() >= MarkerSize && qFromBigEndian<qint32>(head.constData()) == 0) {
        in >> image;
        return;
    }
    if (head.size() < MarkerSize + SignatureSize + ChunkHeaderSize + 8 ||
        head.mid(MarkerSize + SignatureSize + 4, 4) != "IHDR")
        refuse();
    const char* size = head.constData() + MarkerSize + SignatureSize + ChunkHeaderSize;
    if (!saneImageSize(qFromBigEndian<quint32>(size), qFromBigEndian<quint32>(size + 4)))
        refuse();
    in >> image;
    if (in.status() != QDataStream::Ok || !saneImageSize(quint64(image.width()), quint64(image.height())))
        refuse();
}

QByteArray payloadOf(const PageDocument& doc) {
    QByteArray payload;
    QDataStream out(&payload, QIODevice::WriteOnly);
    out.setVersion(StreamVersion);
    const QSizeF pageSize = savedPageSize(doc.pageSize);
    out << doc.title << pageSize << doc.printedAt;
    out << quint32(doc.fonts.size());
    for (const FontSpec& f : doc.fonts)
        out << savedFont(f);
    out << quint32(doc.images.size());
    for (const QImage& image : doc.images)
        out << savedImage(image);
    out << quint32(doc.pages.size());
    for (const Page& page : doc.pages) {
        out << quint32(page.primitives.size());
        for (const Primitive& p : page.primitives)
            out << savedPrimitive(p, pageSize);
    }
    return payload;
}

// Reads a count and refuses one above the limit or more than the remaining
// bytes can hold.
quint32 readCount(QDataStream& in, qint64 minimumItemSize, quint32 limit) {
    quint32 count = 0;
    in >> count;
    const qint64 left = in.device()->bytesAvailable();
    if (in.status() != QDataStream::Ok || count > limit || qint64(count) * minimumItemSize > left)
        refuse();
    return count;
}

void checkStream(const QDataStream& in) {
    if (in.status() != QDataStream::Ok)
        refuse();
}

PageDocument documentFrom(const QByteArray& payload) {
    PageDocument doc;
    QBuffer buffer;
    buffer.setData(payload);
    buffer.open(QIODevice::ReadOnly);
    QDataStream in(&buffer);
    in.setVersion(StreamVersion);
    in >> doc.title >> doc.pageSize >> doc.printedAt;
    checkStream(in);
    if (!sanePageSize(doc.pageSize))
        refuse();
    doc.fonts.resize(readCount(in, 8, limits::MaxFonts));
    for (FontSpec& f : doc.fonts) {
        in >> f;
        checkStream(in);
        if (!saneFont(f))
            refuse();
    }
    doc.images.resize(readCount(in, 4, limits::MaxImages));
    for (QImage& image : doc.images)
        readImage(in, image);
    doc.pages.resize(readCount(in, 4, limits::MaxPages));
    for (Page& page : doc.pages) {
        page.primitives.resize(readCount(in, 16, limits::MaxPrimitivesPerPage));
        for (Primitive& p : page.primitives) {
            in >> p;
            checkStream(in);
            if (!sanePrimitive(p, doc))
                refuse();
        }
    }
    if (in.status() != QDataStream::Ok || !in.atEnd())
        refuse();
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
    font.setPointSizeF(clamped(pointSize, limits::MinFontPoints, limits::MaxFontPoints));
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
        refuse();
    quint32 version = 0;
    in >> version;
    if (version != FileVersion)
        throw ReportFileError(QObject::tr("Raport zapisano w nieznanej wersji formatu (%1).").arg(version));
    QByteArray digest;
    QByteArray payload;
    in >> digest >> payload;
    if (in.status() != QDataStream::Ok ||
        digest != QCryptographicHash::hash(payload, QCryptographicHash::Sha256))
        refuse();
    return documentFrom(payload);
}

void PageDocument::saveToFile(const QString& path) const {
    // a report's pages are personal data: the file is its owner's only
    files::writeFileAtomically(path, [this](QIODevice& file) { save(file); }, files::Access::OwnerOnly);
}

PageDocument PageDocument::loadFromFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw ReportFileError(QObject::tr("Nie można odczytać zbioru %1.").arg(path));
    return load(file);
}

}  // namespace report
