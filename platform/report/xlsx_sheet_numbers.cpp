/*
 * Rewrites chosen cell values in the first worksheet of an XLSX workbook by unpacking its ZIP
 * archive, editing that one entry's XML text and packing every entry again. entriesOf walks the
 * end record and central directory to read each entry's name, DOS time and date, and uncompressed
 * bytes. sheetWithValues splices new texts into the "<v>" elements of matching cells. archiveOf
 * writes all entries back, each deflated, with fresh local headers, central directory and end
 * record. withSheetNumbers chains the three and answers nullopt as soon as reading fails, so a
 * partly read archive is never rewritten.
 */
#include "platform/report/xlsx_sheet_numbers.h"

#include <QtCore/QtEndian>

#include <vector>
#include <zlib.h>

namespace report {

namespace {

// ZIP record signatures, read and written little-endian; each record starts with its own.
constexpr quint32 LocalHeaderSignature = 0x04034b50;
constexpr quint32 CentralHeaderSignature = 0x02014b50;
constexpr quint32 EndSignature = 0x06054b50;
// The end-of-central-directory record without a trailing comment is 22 bytes, so the backward
// search for it starts at the last offset where it fits.
constexpr int EndRecordSize = 22;
// The only two compression methods read; every entry is written back as Deflated whatever it was
// read as.
constexpr quint16 Stored = 0;
constexpr quint16 Deflated = 8;
// Only the entry with exactly this name is edited; the comparison is byte for byte.
constexpr char SheetEntry[] = "xl/worksheets/sheet1.xml";

// One archive member between reading and writing; the time and date fields are carried over so the
// rewritten member keeps its timestamp.
struct Entry {
    QByteArray name;
    QByteArray data;  // uncompressed
    quint16 time = 0;
    quint16 date = 0;
};

// Holds a reference, so the QByteArray must outlive the Reader; u16, u32 and bytes read raw
// memory, so callers test has() first.
class Reader {
public:
    explicit Reader(const QByteArray& bytes) : m_bytes(bytes) {}
    // True when the range [at, at + size) lies inside the bytes; with 100 bytes, has(96, 4) holds
    // and has(97, 4) does not.
    bool has(qsizetype at, qsizetype size) const { return at >= 0 && size >= 0 && at + size <= m_bytes.size(); }
    quint16 u16(qsizetype at) const { return qFromLittleEndian<quint16>(m_bytes.constData() + at); }
    quint32 u32(qsizetype at) const { return qFromLittleEndian<quint32>(m_bytes.constData() + at); }
    QByteArray bytes(qsizetype at, qsizetype size) const { return m_bytes.mid(at, size); }

private:
    const QByteArray& m_bytes;
};

// Inflates a raw deflate stream (negative window bits: no zlib header, as ZIP stores it) into a
// buffer sized to the central directory's uncompressed size, in a single Z_FINISH call.
std::optional<QByteArray> inflated(const QByteArray& compressed, quint32 size) {
    QByteArray out(qsizetype(size), Qt::Uninitialized);
    z_stream stream{};
    if (inflateInit2(&stream, -MAX_WBITS) != Z_OK)
        return std::nullopt;
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(compressed.constData()));
    stream.avail_in = uInt(compressed.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = uInt(out.size());
    const int result = inflate(&stream, Z_FINISH);
    inflateEnd(&stream);
    // Fails unless the stream ended and produced exactly the recorded size, so a wrong size in the
    // directory is caught.
    if (result != Z_STREAM_END || stream.total_out != size)
        return std::nullopt;
    return out;
}

// Compresses in one Z_FINISH call into a buffer of deflateBound's size, which zlib gives as enough
// for a single such call, then trims the buffer to the bytes written.
QByteArray deflated(const QByteArray& data) {
    z_stream stream{};
    deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
    QByteArray out(qsizetype(deflateBound(&stream, uLong(data.size()))), Qt::Uninitialized);
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.constData()));
    stream.avail_in = uInt(data.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = uInt(out.size());
    deflate(&stream, Z_FINISH);
    out.resize(qsizetype(stream.total_out));
    deflateEnd(&stream);
    return out;
}

std::optional<std::vector<Entry>> entriesOf(const QByteArray& archive) {
    const Reader in(archive);
    // Starts 22 bytes before the end and steps back one byte at a time, which skips any archive
    // comment after the end record.
    qsizetype end = archive.size() - EndRecordSize;
    while (end >= 0 && !(in.has(end, 4) && in.u32(end) == EndSignature))
        --end;
    if (end < 0)
        return std::nullopt;
    // From the end record: entry count at offset 10 and the central directory's start offset at
    // 16.
    const quint16 count = in.u16(end + 10);
    qsizetype at = in.u32(end + 16);
    std::vector<Entry> entries;
    for (quint16 i = 0; i < count; ++i) {
        // Each central header is 46 fixed bytes followed by name, extra field and comment; a wrong
        // signature fails the whole read.
        if (!in.has(at, 46) || in.u32(at) != CentralHeaderSignature)
            return std::nullopt;
        const quint16 method = in.u16(at + 10);
        const quint32 compressedSize = in.u32(at + 20);
        const quint32 size = in.u32(at + 24);
        const quint16 nameSize = in.u16(at + 28);
        const qsizetype local = in.u32(at + 42);
        // The name follows the fixed part; time and date sit at offsets 12 and 14.
        Entry entry{in.bytes(at + 46, nameSize), {}, in.u16(at + 12), in.u16(at + 14)};
        if (!in.has(local, 30) || in.u32(local) != LocalHeaderSignature)
            return std::nullopt;
        // Data starts after the 30-byte local header plus the local name and extra lengths, read
        // from the local header because they may differ from the central directory's.
        const qsizetype dataAt = local + 30 + in.u16(local + 26) + in.u16(local + 28);
        if (!in.has(dataAt, compressedSize))
            return std::nullopt;
        const QByteArray data = in.bytes(dataAt, compressedSize);
        if (method == Deflated) {
            std::optional<QByteArray> plain = inflated(data, size);
            if (!plain)
                return std::nullopt;
            entry.data = *plain;
        } else if (method == Stored && compressedSize == size) {
            entry.data = data;
        } else {
            return std::nullopt;
        }
        entries.push_back(std::move(entry));
        // Steps past this header's 46 bytes, its name, its extra field (length at offset 30) and
        // its comment (length at offset 32).
        at += 46 + nameSize + in.u16(at + 30) + in.u16(at + 32);
    }
    return entries;
}

// Appends little-endian integers and raw bytes; size() read before a record gives that record's
// offset.
class Writer {
public:
    void u16(quint16 value) { appendLittle(value); }
    void u32(quint32 value) { appendLittle(value); }
    void bytes(const QByteArray& data) { m_out += data; }
    qsizetype size() const { return m_out.size(); }
    const QByteArray& out() const { return m_out; }

private:
    template <class T>
    void appendLittle(T value) {
        char raw[sizeof(T)];
        qToLittleEndian(value, raw);
        m_out.append(raw, sizeof(T));
    }
    QByteArray m_out;
};

// Local headers with their data go into one buffer and central headers into another; the central
// directory is appended only after every entry, so its start is the size of the data part.
QByteArray archiveOf(const std::vector<Entry>& entries) {
    Writer file;
    Writer central;
    for (const Entry& entry : entries) {
        const QByteArray compressed = deflated(entry.data);
        const quint32 crc = quint32(crc32(0, reinterpret_cast<const Bytef*>(entry.data.constData()), uInt(entry.data.size())));
        // The fields shared by local and central headers, from version-needed to extra-field
        // length, written the same way into both so they agree.
        const auto header = [&](Writer& out) {
            out.u16(20);  // the version needed to extract
            out.u16(0);   // flags
            out.u16(Deflated);
            out.u16(entry.time);
            out.u16(entry.date);
            out.u32(crc);
            out.u32(quint32(compressed.size()));
            out.u32(quint32(entry.data.size()));
            out.u16(quint16(entry.name.size()));
            out.u16(0);  // extra field
        };
        central.u32(CentralHeaderSignature);
        central.u16(20);  // made by
        header(central);
        central.u16(0);  // comment
        central.u16(0);  // disk
        central.u16(0);  // internal attributes
        central.u32(0);  // external attributes
        // The local header's offset, taken before that header is written below.
        central.u32(quint32(file.size()));
        central.bytes(entry.name);
        file.u32(LocalHeaderSignature);
        header(file);
        file.bytes(entry.name);
        file.bytes(compressed);
    }
    // Offset of the central directory, recorded in the end record.
    const qsizetype centralAt = file.size();
    file.bytes(central.out());
    file.u32(EndSignature);
    // Both disk numbers are 0 and both entry counts match, as for a single-disk archive; the last
    // zero is an empty archive comment.
    file.u16(0);
    file.u16(0);
    file.u16(quint16(entries.size()));
    file.u16(quint16(entries.size()));
    file.u32(quint32(central.size()));
    file.u32(quint32(centralAt));
    file.u16(0);
    return file.out();
}

// The sheet with the value of every listed cell replaced: the library writes a
// number cell as <c r="C6" s="3"><v>81032.24000000001</v></c>.
QByteArray sheetWithValues(const QByteArray& sheet, const std::map<QByteArray, QByteArray>& cellValues) {
    QByteArray out;
    out.reserve(sheet.size());
    // Everything before "from" has been copied to out already.
    qsizetype from = 0;
    for (;;) {
        const qsizetype cell = sheet.indexOf("<c r=\"", from);
        if (cell < 0)
            break;
        const qsizetype referenceAt = cell + 6;
        const qsizetype referenceEnd = sheet.indexOf('"', referenceAt);
        const qsizetype cellEnd = sheet.indexOf("</c>", referenceAt);
        const qsizetype valueAt = sheet.indexOf("<v>", referenceAt);
        // The reference runs from after the opening quote to the next quote, so "<c r="C6" s="3">"
        // gives C6, looked up exactly as written.
        const auto value = referenceEnd < 0 ? cellValues.end() : cellValues.find(sheet.mid(referenceAt, referenceEnd - referenceAt));
        // A cell not listed, or one whose next "<v>" is missing or lies after its "</c>" (a cell
        // with no value, so that "<v>" belongs to a later cell), is copied through its opening and
        // the search goes on from there.
        if (value == cellValues.end() || cellEnd < 0 || valueAt < 0 || valueAt > cellEnd) {
            out += sheet.mid(from, referenceAt - from);
            from = referenceAt;
            continue;
        }
        const qsizetype valueEnd = sheet.indexOf("</v>", valueAt);
        // Copies through "<v>", appends the new text and resumes at "</v>", dropping the old
        // value; 81032.24000000001 becomes whatever text was given, such as 81032.24.
        out += sheet.mid(from, valueAt + 3 - from);
        out += value->second;
        from = valueEnd;
    }
    // Copies whatever follows the last cell.
    out += sheet.mid(from);
    return out;
}

}  // namespace

// Every entry is recompressed even when no entry is named SheetEntry or no listed cell is found.
std::optional<QByteArray> withSheetNumbers(const QByteArray& workbook, const std::map<QByteArray, QByteArray>& cellValues) {
    std::optional<std::vector<Entry>> entries = entriesOf(workbook);
    if (!entries)
        return std::nullopt;
    for (Entry& entry : *entries)
        if (entry.name == SheetEntry)
            entry.data = sheetWithValues(entry.data, cellValues);
    return archiveOf(*entries);
}

}  // namespace report
