#pragma once
// Client-side storage of a result's rows: one fixed-size cell per value, row by
// row in blocks of two megabytes, and the bytes of texts and binaries in a shared
// arena of such blocks. A 100,000-row result therefore costs a few allocations per
// megabyte rather than one per value, and a growing result is never copied; values
// become QString/QVariant only when they are read.

#include "platform/data/currency.h"
#include "platform/data/field_type.h"

#include <QtCore/QByteArray>
#include <QtCore/QDateTime>
#include <QtCore/QString>
#include <QtCore/QVariant>
#include <cstdint>
#include <memory>
#include <vector>

namespace data {

// One value. Date-times are held as a count of milliseconds since the start of
// Julian day 0, so that they compare and sort as integers. All bits zero is Null.
struct Cell {
    enum Kind : std::uint8_t { Null, Int, Float, Money, DateTime, Text, Bytes };
    union {
        std::int64_t integer;   // Int, Money (ten-thousandths), DateTime
        double real;            // Float
        std::uint64_t ref;      // Text, Bytes: position in the arena
    };
    std::uint32_t length = 0;   // Text, Bytes: byte count
    Kind kind = Null;

    Cell() : integer(0) {}
    bool isNull() const { return kind == Null; }
};
static_assert(sizeof(Cell) == 16);

std::int64_t dateTimeKey(const QDateTime& value);
QDateTime dateTimeFromKey(std::int64_t key);
// The date part of a key, as dateTimeFromKey(key).date() without making the date-time.
QDate dateFromKey(std::int64_t key);
// Parses "yyyy-MM-dd", "yyyy-MM-dd HH:mm", "...:ss", "...:ss.zzz" (also with "T")
// without allocating; false when the text is not such a date.
bool parseIsoDateTimeKey(const char* text, std::size_t length, std::int64_t* key);

// "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}" in upper case, as GUIDs are shown.
bool isCanonicalGuid(const char* utf8, std::size_t length);

// Zero-filled memory mapped from the kernel for the blocks of a row store. With
// `hugePages` the kernel is asked for 2 MB pages: storing a large result then
// faults in a few dozen pages rather than thousands, which is most of what storing
// it costs. A store's first block keeps ordinary pages, so a small result holds only
// the few it touches.
class MemoryBlock {
public:
    static constexpr std::size_t HugePageSize = std::size_t(2) << 20;

    MemoryBlock(std::size_t bytes, bool hugePages);
    MemoryBlock(MemoryBlock&& other) noexcept;
    MemoryBlock& operator=(MemoryBlock&& other) noexcept;
    ~MemoryBlock();

    char* data() const { return m_data; }
    std::size_t size() const { return m_size; }

private:
    char* m_data = nullptr;
    std::size_t m_size = 0;
};

// Append-only byte storage for the texts of a row store.
class TextArena {
public:
    std::uint64_t add(const char* bytes, std::size_t length);
    // Reserves `length` bytes and answers where they are, to be written in place.
    char* reserve(std::size_t length, std::uint64_t* ref);
    const char* at(std::uint64_t ref) const;
    std::size_t bytesReserved() const;
    // Forgets every text; the first block is kept for the next ones.
    void clear();

private:
    static constexpr std::size_t BlockSize = MemoryBlock::HugePageSize;
    std::vector<MemoryBlock> m_blocks;
    std::size_t m_used = BlockSize; // bytes used in the last block
    std::size_t m_reserved = 0;
};

class RowStore {
public:
    explicit RowStore(int columnCount = 0);
    RowStore(RowStore&&) noexcept = default;
    RowStore& operator=(RowStore&&) noexcept = default;

    int columnCount() const { return m_columns; }
    int rowCount() const { return m_rows; }

    // Appends a row of nulls and answers its index.
    int appendRow();
    // Drops the last row (a new row that was given up); its texts stay in the arena.
    void removeLastRow();
    // Drops every row and text, keeping the first block of each for the next rows:
    // a result read one row at a time reuses the same memory for every row.
    void clear();
    Cell* row(int index) { return cellsOf(unsigned(index) / m_rowsPerBlock) + cellOffset(index); }
    const Cell* row(int index) const { return const_cast<RowStore*>(this)->row(index); }
    Cell& cell(int rowIndex, int column) { return row(rowIndex)[column]; }
    const Cell& cell(int rowIndex, int column) const { return row(rowIndex)[column]; }

    // Setters for backends filling a row and for edits.
    static void setInt(Cell& cell, std::int64_t value) { cell.kind = Cell::Int; cell.integer = value; }
    static void setFloat(Cell& cell, double value) { cell.kind = Cell::Float; cell.real = value; }
    static void setMoney(Cell& cell, Currency value) { cell.kind = Cell::Money; cell.integer = value.scaled(); }
    static void setDateTimeKey(Cell& cell, std::int64_t key) { cell.kind = Cell::DateTime; cell.integer = key; }
    void setText(Cell& cell, const char* utf8, std::size_t length);
    void setText(Cell& cell, const QString& text);
    void setBytes(Cell& cell, const char* bytes, std::size_t length);
    // Stores a value of any supported QVariant type (null QVariant = Null);
    // converted to `type` first unless it is Unknown.
    void setValue(Cell& cell, const QVariant& value, FieldType type);

    // Reading.
    QString text(const Cell& cell) const; // Text cells only
    QByteArray bytes(const Cell& cell) const;
    const char* textData(const Cell& cell) const { return m_arena.at(cell.ref); }
    // The value as the field type presents it (GUIDs braced upper case, Boolean
    // as bool, Currency as Currency ...); Unknown presents the cell's own kind.
    QVariant value(const Cell& cell, FieldType type) const;

    std::size_t bytesReserved() const;

private:
    Cell* cellsOf(unsigned block) const { return reinterpret_cast<Cell*>(m_blocks[block].data()); }
    std::size_t cellOffset(int index) const { return std::size_t(unsigned(index) % m_rowsPerBlock) * std::size_t(m_columns); }

    int m_columns = 0;
    int m_rows = 0;
    unsigned m_rowsPerBlock = 1;
    std::vector<MemoryBlock> m_blocks;
    TextArena m_arena;
};

} // namespace data
