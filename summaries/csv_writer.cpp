#include "summaries/csv_writer.h"

#include "core/errors.h"
#include "core/formats.h"
#include "core/globals.h"
#include "platform/data/cell_value.h"
#include "platform/data/dataset.h"
#include "platform/files/file_safety.h"
#include "platform/format/value_format.h"

#include <QtCore/QStringDecoder>
#include <QtCore/QStringEncoder>
#include <algorithm>
#include <charconv>
#include <iterator>
#include <map>
#include <optional>
#include <vector>

namespace {

const QString DefaultSeparator = QStringLiteral(";");

bool HoldsNumber(const data::Field& field)
{
    using data::FieldType;
    switch (field.type()) {
    case FieldType::TinyInt: case FieldType::SmallInt: case FieldType::Word: case FieldType::Integer:
    case FieldType::BigInt: case FieldType::Float: case FieldType::Currency:
        return true;
    case FieldType::Unknown: {
        const QVariant value = field.value();
        return value.metaType() == QMetaType::fromType<Currency>() || value.typeId() == QMetaType::Double ||
               value.typeId() == QMetaType::LongLong || value.typeId() == QMetaType::Int;
    }
    default:
        return false;
    }
}

bool NeedsQuotes(const QString& value, const QString& separator)
{
    return value.contains(separator) || value.contains(u'"') || value.contains(u'\r') || value.contains(u'\n');
}

// The Windows-1250 byte of each character the code page holds, taken once from
// Qt's codec (only those it writes back to the same byte); 0 where it has none.
const std::vector<char>& windows1250Bytes()
{
    static const std::vector<char> byteOf = [] {
        std::vector<char> table(0x10000, 0);
        for (int code = 0; code < 0x80; ++code)
            table[std::size_t(code)] = char(code);
        for (int code = 0x80; code <= 0xFF; ++code) {
            const char byte = char(code);
            const QString decoded = QStringDecoder("windows-1250").decode(QByteArrayView(&byte, 1));
            if (decoded.size() == 1 && QStringEncoder("windows-1250").encode(decoded) == QByteArray(1, byte))
                table[decoded[0].unicode()] = byte;
        }
        return table;
    }();
    return byteOf;
}

// Appends the text in Windows-1250 through the table; a character the code page
// lacks goes through the codec itself, so the bytes are always the codec's.
void AppendWindows1250(QByteArray& bytes, QStringView text)
{
    const std::vector<char>& byteOf = windows1250Bytes();
    qsizetype written = bytes.size();
    bytes.resize(written + text.size());
    char* out = bytes.data();
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (const char byte = byteOf[c]; byte != 0 || c == 0) {
            out[written++] = byte;
            continue;
        }
        // A blank after it, dropped again, so that a lone half of a pair is not
        // held back as the start of one.
        const qsizetype length = QChar::isHighSurrogate(c) && i + 1 < text.size() && text[i + 1].isLowSurrogate() ? 2 : 1;
        const QByteArray encoded =
            QByteArray(QStringEncoder("windows-1250").encode(text.mid(i, length).toString() + u' ')).chopped(1);
        bytes.resize(bytes.size() + encoded.size());
        out = bytes.data();
        std::copy(encoded.begin(), encoded.end(), out + written);
        written += encoded.size();
        i += length - 1;
    }
    bytes.resize(written);
}

// The character of two or three UTF-8 bytes at `p`, well formed (no overlong
// form, no surrogate): answers its length, or 0 for anything else, four-byte
// characters included (they are not in the code page).
int DecodeUtf8(const unsigned char* p, const unsigned char* end, char16_t* character)
{
    auto follows = [](unsigned char byte) { return (byte & 0xC0) == 0x80; };
    if (p[0] >= 0xC2 && p[0] <= 0xDF && end - p >= 2 && follows(p[1])) {
        *character = char16_t(((p[0] & 0x1F) << 6) | (p[1] & 0x3F));
        return 2;
    }
    if ((p[0] & 0xF0) == 0xE0 && end - p >= 3 && follows(p[1]) && follows(p[2])) {
        const char16_t c = char16_t(((p[0] & 0x0F) << 12) | ((p[1] & 0x3F) << 6) | (p[2] & 0x3F));
        if (c < 0x800 || QChar::isSurrogate(c))
            return 0;
        *character = c;
        return 3;
    }
    return 0;
}

// The decimal digits of a number as QString::number gives them.
struct Digits {
    char text[24];
    QByteArrayView of(long long number) { return QByteArrayView(text, std::to_chars(text, std::end(text), number).ptr); }
};

bool IsAsciiSpace(unsigned char c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// Whether the character at `p` (or the one whose later byte `p` is) is well
// formed and no blank.
bool IsNonBlankAt(const unsigned char* begin, const unsigned char* p, const unsigned char* end)
{
    while (p > begin && (*p & 0xC0) == 0x80)
        --p;
    char16_t c = 0;
    return *p < 0x80 || (DecodeUtf8(p, end, &c) != 0 && !QChar::isSpace(c));
}

std::map<int, CsvCodeWriter>& codeWriters()
{
    static std::map<int, CsvCodeWriter> writers;
    return writers;
}

} // namespace

void OpenUnitParameters(data::DataSet& scratch)
{
    scratch.close();
    scratch.setCommandText(QStringLiteral("SELECT * FROM kdsParametry WHERE JK=") + QString::number(CurrentJK));
    scratch.open();
}

QString SeparatorOfUnit(data::DataSet& unitParameters)
{
    const QString separator =
        unitParameters.isEmpty() ? QString() : unitParameters.field(QStringLiteral("OgrCSV")).asString();
    return separator.isEmpty() ? DefaultSeparator : separator;
}

QString ReadCsvSeparator(data::DataSet& scratch)
{
    OpenUnitParameters(scratch);
    const QString separator = SeparatorOfUnit(scratch);
    scratch.close();
    return separator;
}

CsvFile::CsvFile(QString separator) : m_separator(std::move(separator)), m_utf8Separator(m_separator.toUtf8())
{
    AppendWindows1250(m_encodedSeparator, m_separator);
}

QString CsvFile::Value(const QString& value) const
{
    return NeedsQuotes(value, m_separator) ? Quoted(value) : value;
}

QString CsvFile::Number(const QString& value) const
{
    return Value(formats::csvNumber(value, m_separator));
}

QString CsvFile::FieldValue(const data::Field& field) const
{
    return HoldsNumber(field) ? Number(field.asString()) : Value(field.asString());
}

QString CsvFile::Quoted(const QString& value)
{
    if (!value.contains(u'"'))
        return u'"' + value + u'"';
    return u'"' + QString(value).replace(QStringLiteral("\""), QStringLiteral("\"\"")) + u'"';
}

void CsvFile::AddFields(const QStringList& fields, bool trailing)
{
    for (const QString& field : fields)
        AddText(field);
    EndLine(trailing);
}

void CsvFile::AddLine(const QString& line)
{
    AppendWindows1250(m_bytes, line);
    m_bytes += "\r\n";
}

void CsvFile::startField()
{
    if (m_lineFields++ > 0)
        m_bytes += m_encodedSeparator;
}

void CsvFile::AddText(QStringView text)
{
    startField();
    AppendWindows1250(m_bytes, text);
}

void CsvFile::AddNumber(long long number)
{
    Digits digits;
    startField();
    m_bytes.append(digits.of(number));
}

void CsvFile::AddEmpty(int count)
{
    for (int i = 0; i < count; ++i)
        startField();
}

void CsvFile::AddValue(QStringView value, unsigned form)
{
    startField();
    if (form & Trimmed)
        value = value.trimmed();
    const QString text = value.toString();
    AppendWindows1250(m_bytes, (form & AlwaysQuoted) ? Quoted(text) : Value(text));
}

void CsvFile::AddValue(const data::CellValue& value, unsigned form)
{
    Digits digits;
    std::optional<QByteArrayView> text = value.storedText();
    if (const std::optional<long long> number = value.wholeNumber())
        text = digits.of(*number);
    if (!text || !addUtf8Value(*text, form))
        AddValue(value.asString(), form);
}

void CsvFile::AddNumber(const data::CellValue& value)
{
    if (value.wholeNumber())
        return AddValue(value);
    startField();
    AppendWindows1250(m_bytes, Number(value.asString()));
}

void CsvFile::AddDate(const data::CellValue& value)
{
    const QDate date = value.asDate();
    char text[32];
    if (const char* end = FormatDateAsAscii(date, text, text + sizeof text)) {
        startField();
        m_bytes.append(text, end - text);
    } else {
        AddText(FormatDate(date));
    }
}

void CsvFile::EndLine(bool trailing)
{
    if (trailing)
        m_bytes += m_encodedSeparator;
    m_bytes += "\r\n";
    m_lineFields = 0;
}

bool CsvFile::needsQuotes(QByteArrayView utf8) const
{
    return std::any_of(utf8.begin(), utf8.end(), [](char c) { return c == '"' || c == '\r' || c == '\n'; }) ||
           utf8.contains(m_utf8Separator);
}

// The fast way of AddValue for a value held as UTF-8: straight into the bytes.
// Answers false, having written nothing, for a value it leaves to the slow way
// (a character outside the code page, broken UTF-8, a blank at an end that is
// not ASCII), which then writes what Qt's own conversions give.
bool CsvFile::addUtf8Value(QByteArrayView utf8, unsigned form)
{
    auto begin = reinterpret_cast<const unsigned char*>(utf8.data());
    auto end = begin + utf8.size();
    if (form & Trimmed) {
        while (begin < end && IsAsciiSpace(*begin))
            ++begin;
        while (end > begin && IsAsciiSpace(end[-1]))
            --end;
        if (begin < end && !(IsNonBlankAt(begin, begin, end) && IsNonBlankAt(begin, end - 1, end)))
            return false;
    }
    const bool quoted = (form & AlwaysQuoted) || needsQuotes(QByteArrayView(begin, end));
    const qsizetype start = m_bytes.size();
    const qsizetype separatorSize = m_lineFields > 0 ? m_encodedSeparator.size() : 0;
    m_bytes.resize(start + separatorSize + 2 * (end - begin) + 2); // every quote doubled at most
    char* out = std::copy(m_encodedSeparator.cbegin(), m_encodedSeparator.cbegin() + separatorSize, m_bytes.data() + start);
    const std::vector<char>& byteOf = windows1250Bytes();
    if (quoted)
        *out++ = '"';
    for (const unsigned char* p = begin; p < end;) {
        if (*p < 0x80) {
            if (*p == '"' && quoted)
                *out++ = '"';
            *out++ = char(*p++);
            continue;
        }
        char16_t c = 0;
        const int length = DecodeUtf8(p, end, &c);
        if (length == 0 || byteOf[c] == 0) {
            m_bytes.resize(start);
            return false;
        }
        *out++ = byteOf[c];
        p += length;
    }
    if (quoted)
        *out++ = '"';
    m_bytes.resize(out - m_bytes.constData());
    ++m_lineFields;
    return true;
}

void CsvFile::Save(const QString& path) const
{
    files::writeFileAtomically(path, m_bytes, files::Access::OwnerOnly); // persons' data: its owner's only
}

void RegisterCsvWriter(int code, CsvCodeWriter writer)
{
    codeWriters()[code] = std::move(writer);
}

void WriteCsvOfCode(int code, const QString& path, const QString& columns)
{
    const auto writer = codeWriters().find(code);
    if (writer == codeWriters().end() || !writer->second)
        throw AppError(QStringLiteral("Nieznany rodzaj pliku CSV (kod %1).").arg(code));
    CsvOperation = 0;
    writer->second(path, columns);
}
