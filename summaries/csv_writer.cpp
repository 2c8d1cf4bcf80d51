#include "summaries/csv_writer.h"

#include "core/errors.h"
#include "core/globals.h"
#include "platform/data/dataset.h"
#include "platform/report/page_document.h"

#include <QtCore/QIODevice>
#include <QtCore/QStringEncoder>
#include <map>

namespace {

const QString DefaultSeparator = QStringLiteral(";");
const QString CrLf = QStringLiteral("\r\n");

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

CsvFile::CsvFile(QString separator) : m_separator(std::move(separator)) {}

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
    return u'"' + QString(value).replace(QStringLiteral("\""), QStringLiteral("\"\"")) + u'"';
}

void CsvFile::AddFields(const QStringList& fields, bool trailing)
{
    m_lines << fields.join(m_separator) + (trailing ? m_separator : QString());
}

void CsvFile::AddLine(const QString& line)
{
    m_lines << line;
}

QByteArray CsvFile::Bytes() const
{
    QString text;
    for (const QString& line : m_lines)
        text += line + CrLf;
    QStringEncoder encoder("windows-1250");
    return encoder.encode(text);
}

void CsvFile::Save(const QString& path) const
{
    const QByteArray bytes = Bytes();
    report::writeFileAtomically(path, [&bytes](QIODevice& file) { file.write(bytes); });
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
