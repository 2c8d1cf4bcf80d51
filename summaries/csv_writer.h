#pragma once
// The CSV files of the exports. A writer builds its lines in memory and saves
// them in one step: Windows-1250, CR LF after every line (the last one too),
// no byte-order mark; the file is written beside its place and moved there only
// when complete, so a failure leaves the old file whole.
//
// Values are written as they are, except that a value holding the separator, a
// double quote, CR or LF is put between double quotes with its inner quotes
// doubled; texts of the writer's own are written exactly as given.

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <functional>

namespace data {
class DataSet;
class Field;
}

// Opens the kdsParametry row of the calculation unit CurrentJK on the scratch data set.
void OpenUnitParameters(data::DataSet& scratch);
// The separator in the open kdsParametry row: the text of `OgrCSV`, or ";"
// when it is empty (or there is no row).
QString SeparatorOfUnit(data::DataSet& unitParameters);
// The separator of CurrentJK, read through the scratch data set.
QString ReadCsvSeparator(data::DataSet& scratch);

class CsvFile {
public:
    explicit CsvFile(QString separator);

    const QString& Separator() const { return m_separator; }

    // A value of the data, quoted only when it must be.
    QString Value(const QString& value) const;
    // A numeric value: with "," as the separator its decimal commas become points.
    QString Number(const QString& value) const;
    // The text of a field: as Number for a numeric field, else as Value.
    QString FieldValue(const data::Field& field) const;
    // A value between the quotes the writer puts around it: its quotes doubled.
    static QString Quoted(const QString& value);

    // Adds a line of field texts (made with the helpers above or the writer's
    // own), each followed by the separator when trailing, else joined by it.
    void AddFields(const QStringList& fields, bool trailing = true);
    // Adds a line as it stands.
    void AddLine(const QString& line);

    const QByteArray& Bytes() const { return m_bytes; }
    // Saves the lines to the path, replacing the file there; throws when the
    // file cannot be written (the old file stays as it was).
    void Save(const QString& path) const;

private:
    QString m_separator;
    QByteArray m_encodedSeparator;
    QByteArray m_bytes; // the lines so far in Windows-1250, each ended by CR LF
};

// The writer of an export code: writes the file to the path; `columns` is the
// column list that the dialog offers for some codes.
using CsvCodeWriter = std::function<void(const QString& path, const QString& columns)>;
void RegisterCsvWriter(int code, CsvCodeWriter writer);
// Sets CsvOperation to 0 and runs the writer of the code; throws for a code
// without a writer and passes on what the writer throws.
void WriteCsvOfCode(int code, const QString& path, const QString& columns);
