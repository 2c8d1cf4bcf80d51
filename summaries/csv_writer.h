#pragma once
// The CSV files of the exports. A writer builds its lines in memory and saves
// them in one step: Windows-1250, CR LF after every line (the last one too),
// no byte-order mark; the file is written beside its place and moved there only
// when complete, so a failure leaves the old file whole.
//
// Values are written as they are, except that a value holding the separator, a
// double quote, CR or LF is put between double quotes with its inner quotes
// doubled; texts of the writer's own are written exactly as given.
//
// A line is added whole (AddFields) or field by field (the Add... calls, then
// EndLine): field by field, the values of a forward read go from the row
// straight into the file's bytes, which a writer of many rows wants.

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <functional>

namespace data {
class CellValue;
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
    // A numeric value as a spreadsheet reads a number (formats::csvNumber).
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

    // How AddValue writes a value: its blanks at both ends dropped first, and
    // between quotes even when it need not be.
    enum ValueForm : unsigned { AsItIs = 0, Trimmed = 1, AlwaysQuoted = 2 };

    // The next field of the line: a text or number of the writer's own.
    void AddText(QStringView text);
    void AddNumber(long long number);
    void AddEmpty(int count = 1);
    // The next field: a value of the data, as Value (or Quoted) writes it.
    void AddValue(QStringView value, unsigned form = AsItIs);
    // The next field: the text of a stored value, as AddValue writes it.
    void AddValue(const data::CellValue& value, unsigned form = AsItIs);
    // The next field: the text of a stored number, as Number writes it.
    void AddNumber(const data::CellValue& value);
    // The next field: the date of a stored value in the short date format; empty for none.
    void AddDate(const data::CellValue& value);
    // Ends the line, with a separator after its last field when trailing.
    void EndLine(bool trailing = true);

    const QByteArray& Bytes() const { return m_bytes; }
    // Saves the lines to the path, replacing the file there; throws when the
    // file cannot be written (the old file stays as it was).
    void Save(const QString& path) const;

private:
    void startField();
    bool needsQuotes(QByteArrayView utf8) const;
    bool addUtf8Value(QByteArrayView utf8, unsigned form);

    QString m_separator;
    QByteArray m_encodedSeparator;
    QByteArray m_utf8Separator;
    QByteArray m_bytes; // the lines so far in Windows-1250, each ended by CR LF
    int m_lineFields = 0; // fields of the line being added
};

// The writer of an export code: writes the file to the path; `columns` is the
// column list that the dialog offers for some codes.
using CsvCodeWriter = std::function<void(const QString& path, const QString& columns)>;
void RegisterCsvWriter(int code, CsvCodeWriter writer);
// Sets CsvOperation to 0 and runs the writer of the code; throws for a code
// without a writer and passes on what the writer throws.
void WriteCsvOfCode(int code, const QString& path, const QString& columns);
