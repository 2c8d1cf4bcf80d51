#pragma once
// Reading a generated report as a person reads it: rows of texts, left to right.

#include "platform/report/page_document.h"

#include <QtCore/QStringList>

// The texts of every row of a page; texts of blanks only (a zero printed as a
// blank) are not read.
inline QList<QStringList> PageRows(const report::PageDocument& doc, int page = 0)
{
    QList<QStringList> rows;
    for (const report::TextRow& row : report::textRows(doc.pages.at(std::size_t(page)))) {
        QStringList texts;
        for (const report::Primitive* cell : row.cells)
            if (!cell->text.trimmed().isEmpty())
                texts << cell->text;
        rows << texts;
    }
    return rows;
}

// The row of a page that holds the text, empty when none does.
inline QStringList RowWith(const report::PageDocument& doc, const QString& text, int page = 0)
{
    for (const QStringList& row : PageRows(doc, page))
        if (row.contains(text))
            return row;
    return {};
}

// The rows of a page from the one holding `first` up to the one before `last`.
inline QList<QStringList> RowsBetween(const report::PageDocument& doc, const QString& first, const QString& last,
                                      int page = 0)
{
    QList<QStringList> rows;
    bool inside = false;
    for (const QStringList& row : PageRows(doc, page)) {
        if (row.contains(first))
            inside = true;
        if (row.contains(last))
            break;
        if (inside)
            rows << row;
    }
    return rows;
}
