/*
 * Keeps a result's rows as 16-byte Cell values packed row after row in page-mapped MemoryBlocks.
 * The bytes of texts and binaries go to a TextArena and are reached through a 64-bit reference
 * held in the cell. A backend calls appendRow, which adds a block whenever the rows fill the
 * existing ones, then fills the cells through the setters; value() turns a cell back into a
 * QVariant of its column's type. Date-times travel as integer keys built by dateTimeKey or
 * parseIsoDateTimeKey and are turned back by dateTimeFromKey through a per-thread cache. clear on
 * the store and on the arena keeps one first block, so a store refilled row by row reuses the same
 * memory.
 */
#include "platform/data/row_store.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <new>
#include <sys/mman.h>
#include <type_traits>
#include <unistd.h>
#include <utility>

namespace data {

namespace {
// Milliseconds in a day; a key is the Julian day times this, plus the milliseconds since midnight.
constexpr std::int64_t MsPerDay = 86400000;

// Reads exactly `count` ASCII digits as a decimal number, e.g. "09" gives 9; any other byte gives
// -1, which callers reject by testing for a negative result.
int digits(const char* p, int count)
{
    int n = 0;
    for (int i = 0; i < count; ++i) {
        if (p[i] < '0' || p[i] > '9')
            return -1;
        n = n * 10 + (p[i] - '0');
    }
    return n;
}
} // namespace

// Accepts only 38 bytes with braces at both ends, dashes at offsets 9, 14, 19 and 24 and
// upper-case hex digits elsewhere, so a lower-case GUID fails here and value() sends it to
// normalization.
bool isCanonicalGuid(const char* p, std::size_t n)
{
    if (n != 38 || p[0] != '{' || p[37] != '}')
        return false;
    for (std::size_t i = 1; i < 37; ++i) {
        const char c = p[i];
        const bool dash = i == 9 || i == 14 || i == 19 || i == 24;
        if (dash ? c != '-' : !((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F')))
            return false;
    }
    return true;
}

std::int64_t dateTimeKey(const QDateTime& value)
{
    // Only the date and wall-clock time are used; e.g. Julian day 2 at 00:00:01 gives 2 * 86400000
    // + 1000 = 172801000.
    return value.date().toJulianDay() * MsPerDay + value.time().msecsSinceStartOfDay();
}

QDateTime dateTimeFromKey(std::int64_t key)
{
    // Making a local QDateTime asks the C library for the zone each time; the
    // same dates recur through a result (first and last days of months), so
    // the last ones made are kept.
    struct Slot {
        std::int64_t key = -1;
        QDateTime value;
    };
    thread_local std::array<Slot, 256> recent;
    // Multiplying by the 64-bit constant and keeping the top 8 bits spreads keys over the 256
    // slots; two keys sharing a slot just replace each other.
    Slot& slot = recent[std::size_t(std::uint64_t(key) * 0x9E3779B97F4A7C15ull >> 56)];
    if (slot.key != key) {
        // Splits the key back into day and milliseconds: 172801000 gives day 2 and 1000 ms.
        const std::int64_t day = key / MsPerDay;
        slot.value = QDateTime(QDate::fromJulianDay(day), QTime::fromMSecsSinceStartOfDay(int(key - day * MsPerDay)));
        slot.key = key;
    }
    return slot.value;
}

QDate dateFromKey(std::int64_t key)
{
    // Integer division drops the milliseconds of the day.
    return QDate::fromJulianDay(key / MsPerDay);
}

// Offsets are fixed: year at 0, month at 5, day at 8, hour at 11, minute at 14, seconds at 17.
// Fraction digits are weighted 100, 10 and 1, so "...05.25" gives 250 ms; a fourth digit and any
// later one only need to be digits, as the weight has fallen to 0.
bool parseIsoDateTimeKey(const char* p, std::size_t n, std::int64_t* key)
{
    if (n < 10 || p[4] != '-' || p[7] != '-')
        return false;
    int y = digits(p, 4), mo = digits(p + 5, 2), d = digits(p + 8, 2);
    // Only a rough day range is checked here; the QDate check below rejects days such as February
    // 30.
    if (y < 0 || mo < 1 || mo > 12 || d < 1 || d > 31)
        return false;
    int h = 0, mi = 0, s = 0, ms = 0;
    if (n > 10) {
        // After the date, a space or 'T' and at least "HH:mm" (16 bytes in all) must follow.
        if ((p[10] != ' ' && p[10] != 'T') || n < 16 || p[13] != ':')
            return false;
        // Either may be -1 for non-digits; the range check below rejects that.
        h = digits(p + 11, 2);
        mi = digits(p + 14, 2);
        std::size_t at = 16;
        if (n > at) {
            // Seconds are optional; when present they must be ":ss", and s stays 0 otherwise.
            if (p[at] != ':' || n < at + 3 || (s = digits(p + at + 1, 2)) < 0)
                return false;
            at += 3;
            if (n > at) {
                if (p[at] != '.')
                    return false;
                int scale = 100;
                for (std::size_t i = at + 1; i < n; ++i) {
                    if (p[i] < '0' || p[i] > '9')
                        return false;
                    ms += (p[i] - '0') * scale;
                    scale /= 10;
                }
            }
        }
        if (h < 0 || h > 23 || mi < 0 || mi > 59 || s > 59)
            return false;
    }
    QDate date(y, mo, d);
    if (!date.isValid())
        return false;
    *key = date.toJulianDay() * MsPerDay + ((h * 60 + mi) * 60 + s) * 1000 + ms;
    return true;
}

std::uint64_t TextArena::add(const char* bytes, std::size_t length)
{
    // A zero length still reserves a place and returns a reference, but copies nothing.
    std::uint64_t ref = 0;
    char* place = reserve(length, &ref);
    if (length)
        std::memcpy(place, bytes, length);
    return ref;
}

char* TextArena::reserve(std::size_t length, std::uint64_t* ref)
{
    // A value over BlockSize / 4 (512 KiB) gets a block of exactly its size, with ordinary pages,
    // at offset 0. Setting m_used to BlockSize makes the next small value open a fresh shared
    // block instead of writing past this one.
    if (length > BlockSize / 4) {
        // A large value gets a block of its own; small values then start a new one.
        m_blocks.emplace_back(length, false);
        m_reserved += length;
        m_used = BlockSize;
        *ref = std::uint64_t(m_blocks.size() - 1) << 32;
        return m_blocks.back().data();
    }
    // A shared block is opened when there is none or the value does not fit; only the arena's
    // first block uses ordinary pages, and each later one asks for huge pages.
    if (m_blocks.empty() || m_used + length > BlockSize) {
        m_blocks.emplace_back(BlockSize, !m_blocks.empty());
        m_reserved += BlockSize;
        m_used = 0;
    }
    *ref = (std::uint64_t(m_blocks.size() - 1) << 32) | m_used;
    char* place = m_blocks.back().data() + m_used;
    m_used += length;
    return place;
}

const char* TextArena::at(std::uint64_t ref) const
{
    // With no blocks there is nothing a reference could point into, so an empty literal is
    // answered.
    if (m_blocks.empty())
        return "";
    return m_blocks[std::size_t(ref >> 32)].data() + (ref & 0xffffffffu);
}

std::size_t TextArena::bytesReserved() const { return m_reserved; }

void TextArena::clear()
{
    // The first block is kept only when it is a shared block of BlockSize bytes, and writing
    // restarts at its offset 0; otherwise every block goes, and m_used = BlockSize makes the next
    // add open a new one.
    if (!m_blocks.empty() && m_blocks.front().size() == BlockSize) {
        m_blocks.erase(m_blocks.begin() + 1, m_blocks.end());
        m_used = 0;
        m_reserved = BlockSize;
        return;
    }
    m_blocks.clear();
    m_used = BlockSize;
    m_reserved = 0;
}

// The size is rounded up to whole pages, at least one: with 4096-byte pages, 5000 bytes become
// 8192 and 0 becomes 4096. A failed mapping throws std::bad_alloc.
MemoryBlock::MemoryBlock(std::size_t bytes, bool hugePages)
{
    // Mapped with room to start on a huge-page boundary; the rest is given back.
    const std::size_t page = std::size_t(sysconf(_SC_PAGESIZE));
    m_size = (std::max<std::size_t>(bytes, 1) + page - 1) / page * page;
    const std::size_t slack = hugePages ? HugePageSize : 0;
    void* mapped = mmap(nullptr, m_size + slack, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED)
        throw std::bad_alloc();
    auto* start = static_cast<char*>(mapped);
    m_data = start;
    if (hugePages) {
        // Rounds the mapped start up to the next 2 MiB boundary; slack is a power of two, so
        // masking with ~(slack - 1) does the rounding.
        m_data = reinterpret_cast<char*>((reinterpret_cast<std::uintptr_t>(start) + slack - 1) & ~(slack - 1));
        if (m_data != start)
            munmap(start, std::size_t(m_data - start));
        // Head and tail together equal slack, so exactly m_size bytes stay mapped from m_data.
        if (const std::size_t tail = slack - std::size_t(m_data - start))
            munmap(m_data + m_size, tail);
        madvise(m_data, m_size, MADV_HUGEPAGE);
    }
}

MemoryBlock::MemoryBlock(MemoryBlock&& other) noexcept
    : m_data(std::exchange(other.m_data, nullptr)), m_size(std::exchange(other.m_size, 0))
{
}

MemoryBlock& MemoryBlock::operator=(MemoryBlock&& other) noexcept
{
    // Swapping hands this block's old mapping to `other`, whose destructor then releases it.
    std::swap(m_data, other.m_data);
    std::swap(m_size, other.m_size);
    return *this;
}

MemoryBlock::~MemoryBlock()
{
    if (m_data)
        munmap(m_data, m_size);
}

// Blocks come zero-filled, which is a block of Null cells.
static_assert(std::is_trivially_copyable_v<Cell> && std::is_trivially_destructible_v<Cell>);

// Rows per block fill one huge page: with 8 columns, 2097152 / 16 / 8 = 16384 rows. Zero columns
// count as one, and the quotient is at least 1.
RowStore::RowStore(int columnCount)
    : m_columns(columnCount),
      m_rowsPerBlock(unsigned(std::max<std::size_t>(1, MemoryBlock::HugePageSize / sizeof(Cell) / std::size_t(std::max(1, columnCount)))))
{
}

int RowStore::appendRow()
{
    // A block is added when the row count reaches the capacity of the existing ones, e.g. row
    // 16384 with 16384 rows per block opens block 1.
    if (unsigned(m_rows) / m_rowsPerBlock == m_blocks.size())
        m_blocks.emplace_back(std::size_t(m_rowsPerBlock) * std::size_t(std::max(1, m_columns)) * sizeof(Cell), !m_blocks.empty());
    return m_rows++;
}

void RowStore::removeLastRow()
{
    if (m_rows == 0)
        return;
    Cell* cells = row(m_rows - 1);
    std::fill(cells, cells + m_columns, Cell()); // a row appended later starts as nulls again
    --m_rows;
}

void RowStore::clear()
{
    if (!m_blocks.empty()) {
        // Only the first block is kept, and only the rows written into it need zeroing, so the
        // reused block reads as Null cells like a fresh mapping.
        const std::size_t rowsInFirst = std::min(unsigned(m_rows), m_rowsPerBlock);
        std::fill_n(cellsOf(0), rowsInFirst * std::size_t(m_columns), Cell());
        m_blocks.erase(m_blocks.begin() + 1, m_blocks.end());
    }
    m_rows = 0;
    m_arena.clear();
}

void RowStore::setText(Cell& cell, const char* utf8, std::size_t length)
{
    // A replaced text's bytes are not freed; the arena only gives space back on clear.
    cell.ref = m_arena.add(utf8, length);
    cell.length = std::uint32_t(length);
    cell.kind = Cell::Text;
}

void RowStore::setText(Cell& cell, const QString& text)
{
    QByteArray utf8 = text.toUtf8();
    setText(cell, utf8.constData(), std::size_t(utf8.size()));
}

void RowStore::setBytes(Cell& cell, const char* bytes, std::size_t length)
{
    cell.ref = m_arena.add(bytes, length);
    cell.length = std::uint32_t(length);
    cell.kind = Cell::Bytes;
}

void RowStore::setValue(Cell& cell, const QVariant& input, FieldType type)
{
    // The value is converted to the column type first unless that type is Unknown. The kind of the
    // converted value then picks the cell kind: a Date is stored as the key of its midnight, and
    // anything of kind Other as its text.
    const QVariant value = type == FieldType::Unknown ? input : convert::toType(input, type);
    switch (convert::valueKind(value)) {
    case convert::ValueKind::Null:
        cell = Cell();
        return;
    case convert::ValueKind::Currency:
        return setMoney(cell, value.value<Currency>());
    case convert::ValueKind::Boolean:
        return setInt(cell, value.toBool() ? 1 : 0);
    case convert::ValueKind::Integer:
        return setInt(cell, value.toLongLong());
    case convert::ValueKind::Float:
        return setFloat(cell, value.toDouble());
    case convert::ValueKind::Date:
        return setDateTimeKey(cell, dateTimeKey(QDateTime(value.toDate(), QTime(0, 0))));
    case convert::ValueKind::DateTime:
        return setDateTimeKey(cell, dateTimeKey(value.toDateTime()));
    case convert::ValueKind::Bytes: {
        QByteArray bytes = value.toByteArray();
        return setBytes(cell, bytes.constData(), std::size_t(bytes.size()));
    }
    case convert::ValueKind::Other:
        break;
    }
    setText(cell, value.toString());
}

QString RowStore::text(const Cell& cell) const
{
    return QString::fromUtf8(m_arena.at(cell.ref), qsizetype(cell.length));
}

QByteArray RowStore::bytes(const Cell& cell) const
{
    return QByteArray(m_arena.at(cell.ref), qsizetype(cell.length));
}

QVariant RowStore::value(const Cell& cell, FieldType type) const
{
    // The usual cells, already of their column's type, need no conversion.
    if (cell.kind == Cell::Money && type == FieldType::Currency)
        return QVariant::fromValue(Currency::fromScaled(cell.integer));
    if (cell.kind == Cell::Text && type == FieldType::Text)
        return text(cell);
    // Any other cell is first read as its own kind, then converted to the column type.
    QVariant raw;
    switch (cell.kind) {
    case Cell::Null:
        return QVariant();
    case Cell::Int:
        raw = qlonglong(cell.integer);
        break;
    case Cell::Float:
        raw = cell.real;
        break;
    case Cell::Money:
        raw = QVariant::fromValue(Currency::fromScaled(cell.integer));
        break;
    case Cell::DateTime:
        raw = dateTimeFromKey(cell.integer);
        break;
    case Cell::Text:
        raw = text(cell);
        break;
    case Cell::Bytes:
        raw = bytes(cell);
        break;
    }
    if (type == FieldType::Unknown)
        return raw;
    // A text already in the canonical braced upper-case form is returned as it is. Other text is
    // normalized, and text that cannot be normalized is shown unchanged.
    if (type == FieldType::Guid && cell.kind == Cell::Text) {
        if (isCanonicalGuid(textData(cell), cell.length))
            return raw;
        try {
            return convert::normalizedGuid(raw.toString());
        } catch (const ConversionError&) {
            return raw;
        }
    }
    try {
        return convert::toType(raw, type);
    } catch (const ConversionError&) {
        return raw; // a stored value that its column's type cannot hold is shown as it is
    }
}

std::size_t RowStore::bytesReserved() const
{
    std::size_t bytes = m_arena.bytesReserved();
    // Counts each row block's page-rounded size, not the huge-page room unmapped at construction.
    for (const MemoryBlock& block : m_blocks)
        bytes += block.size();
    return bytes;
}

} // namespace data
