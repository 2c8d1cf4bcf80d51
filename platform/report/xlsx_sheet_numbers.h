#pragma once
// The spreadsheet library writes a number cell's value with 16 significant
// digits, so that an amount such as 81032.24 reaches the sheet as
// 81032.24000000001. This rewrites the values of the given cells of the
// workbook's first sheet as the decimal texts given.

#include <QtCore/QByteArray>

#include <map>
#include <optional>

namespace report {

// The workbook (the bytes of an XLSX archive) with the `<v>` of each cell
// named by its reference ("C6") replaced by the text; nullopt when the bytes
// are no archive this reads (deflated or stored entries, no ZIP64).
std::optional<QByteArray> withSheetNumbers(const QByteArray& workbook, const std::map<QByteArray, QByteArray>& cellValues);

}  // namespace report
