#pragma once
// The CSV writers of report data: six summaries run the same server procedure
// as their printed report again, with the report parameters of the open
// summaries window, and write its rows in a layout of their own.


#include <QtCore/QList>
#include <QtCore/QPair>
#include <QtCore/QString>
#include <QtCore/QVariant>
#include <functional>

namespace data {
class DataSet;
}

// Parameter values of a report data set by name; a parameter not named is Null.
using ReportDataSetValues = QList<QPair<QString, QVariant>>;
// Gives every parameter of the data module's report data set of that name its
// value; the writer reads the rows of its command forward, without opening it.
using ReportDataSetPreparer = std::function<data::DataSet&(const QString& name, const ReportDataSetValues& values)>;
void RegisterReportDataSetPreparer(ReportDataSetPreparer preparer);

// Registers the writers of the codes 215, 243, 260, 516, 533 and 534 with the
// CSV dialog. A writer throws when the summaries window is closed or it fails
// (no file then, an old one unchanged).
void RegisterReportCsvWriters();
