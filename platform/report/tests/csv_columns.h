#pragma once
// The columns of a document's CSV export as the clerk reads them: the amounts
// printed in one box position (a column's lines and the total under them) stand
// in one column of the file.

#include "platform/format/value_format.h"
#include "platform/report/page_document.h"
#include "platform/report/report_export.h"

#include <QtCore/QFile>
#include <QtCore/QHash>
#include <QtCore/QStringList>
#include <utility>

namespace report_test {

// The fields of a CSV line; quoted fields keep their separators.
inline QStringList csvFields(const QString& line, QChar separator = u';')
{
    QStringList fields(1);
    bool quoted = false;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line.at(i);
        if (c == u'"' && quoted && i + 1 < line.size() && line.at(i + 1) == u'"') {
            fields.last() += c;
            ++i;
        } else if (c == u'"') {
            quoted = !quoted;
        } else if (c == separator && !quoted) {
            fields << QString();
        } else {
            fields.last() += c;
        }
    }
    return fields;
}

// The document's CSV export, a line a row of texts, the separators' places as
// written (the texts' letters are of no concern here).
inline QList<QStringList> exportedCsvRows(const report::PageDocument& document, const QString& path)
{
    report::exportDocument(document, report::ExportFormat::Csv, path);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QStringList lines = QString::fromLatin1(file.readAll()).split(QStringLiteral("\r\n"));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    QList<QStringList> rows;
    for (const QString& line : lines)
        rows << csvFields(line);
    return rows;
}

// The amounts whose CSV column is not that of the other amounts printed in
// their box position, each named with both columns (counted from 1).
inline QStringList amountsOutOfTheirCsvColumn(const report::PageDocument& document, const QString& path)
{
    const QList<QStringList> rows = exportedCsvRows(document, path);
    QHash<std::pair<int, int>, std::pair<qsizetype, QString>> columnOfBox; // box's left and right: column, first text
    QStringList astray;
    qsizetype line = 0;
    for (const report::Page& page : document.pages) {
        for (const report::TextRow& row : report::textRows(page)) {
            if (line >= rows.size())
                return {QStringLiteral("the CSV file has %1 lines, the document more").arg(rows.size())};
            const QStringList& fields = rows[line++];
            qsizetype field = 0;
            for (const report::Primitive* cell : row.cells) {
                while (field < fields.size() && fields[field].isEmpty())
                    ++field;
                const qsizetype column = field++;
                if (!formats::isNumeric(cell->value))
                    continue;
                const std::pair box{qRound(cell->rect.left()), qRound(cell->rect.right())};
                const auto first = columnOfBox.constFind(box);
                if (first == columnOfBox.constEnd())
                    columnOfBox.insert(box, {column, cell->text});
                else if (first->first != column)
                    astray << QStringLiteral("\"%1\" (line %2) in column %3, \"%4\" of its box in column %5")
                                  .arg(cell->text).arg(line).arg(column + 1).arg(first->second).arg(first->first + 1);
            }
        }
    }
    return astray;
}

} // namespace report_test
