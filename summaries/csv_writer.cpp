#include "summaries/csv_writer.h"

#include "core/errors.h"
#include "core/globals.h"
#include "platform/data/dataset.h"
#include "platform/report/page_document.h"

#include <QtCore/QIODevice>
#include <QtCore/QStringDecoder>
#include <QtCore/QStringEncoder>
#include <map>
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

// Appends the text in Windows-1250 through a table of the characters the code
// page holds, taken once from Qt's codec (only those it writes back to the same
// byte; 0 where it has none); a character the code page lacks goes through the
// codec itself, so the bytes are always the codec's.
void AppendWindows1250(QByteArray& bytes, QStringView text)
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

CsvFile::CsvFile(QString separator) : m_separator(std::move(separator))
{
    AppendWindows1250(m_encodedSeparator, m_separator);
}

QString CsvFile::Value(const QString& value) const
{
    return NeedsQuotes(value, m_separator) ? Quoted(value) : value;
}

QString CsvFile::Number(const QString& value) const
{
    return Value(m_separator == QLatin1String(",") ? QString(value).replace(u',', u'.') : value);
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
    for (qsizetype i = 0; i < fields.size(); ++i) {
        if (i > 0)
            m_bytes += m_encodedSeparator;
        AppendWindows1250(m_bytes, fields[i]);
    }
    if (trailing)
        m_bytes += m_encodedSeparator;
    m_bytes += "\r\n";
}

void CsvFile::AddLine(const QString& line)
{
    AppendWindows1250(m_bytes, line);
    m_bytes += "\r\n";
}

void CsvFile::Save(const QString& path) const
{
    report::writeFileAtomically(path, [this](QIODevice& file) { file.write(m_bytes); });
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
