#pragma once
// The report data sets of the data module: what each one calls on the work
// database (a "plr_" procedure or a SELECT), the parameters it declares with
// their types, its time-out and, where the result is fixed, its columns. The
// template runner binds them to templates; the CSV writers run them again.
//
// The data sets themselves are created on the data module's connection when
// first asked for and live as long as it: a data set stays open with its last
// result, and every run gives every declared parameter a value before opening.

#include "platform/data/field_type.h"

#include <QtCore/QList>
#include <QtCore/QPair>
#include <QtCore/QString>
#include <QtCore/QVariant>
#include <functional>
#include <initializer_list>
#include <vector>

namespace data {
class DataSet;
}

namespace reportdata {

// Parameter types as the client declares them; Word is a 16-bit unsigned integer.
enum class ParamType { SmallInt, Word, Int, Guid, DateTime, Bit, Decimal, Text };

struct ParamDef {
    const char* name;  // "@JK" for procedures, "wUID" for SQL texts
    ParamType type;
    int size = 0;      // texts: the longest text
};

// A column that the result must carry, with its display format ("" for none).
struct ColumnDef {
    const char* name;
    data::FieldType type;
    int size = 0;
    bool readOnly = false;
    const char* displayFormat = "";
};

enum class CommandKind { Procedure, Sql };
// Static cursor with optimistic or batch-optimistic locking, or a keyset cursor.
enum class Access { StaticOptimistic, StaticBatch, Keyset };

struct DataSetDef {
    const char* name;     // "qZlec"
    CommandKind kind;
    const char* command;  // "plr_ZlecRach;1" or the SELECT text
    int timeoutSeconds;
    Access access;
    std::vector<ParamDef> params;
    std::vector<ColumnDef> columns = {};  // empty: whatever the result holds

    const ParamDef* param(const QString& name) const;  // without regard to case
    // The procedure's name without ";1"; empty for a SELECT.
    QString procedureName() const;
};

// Every report data set, in the data module's order.
const std::vector<DataSetDef>& DataSetDefs();
// The data set's declaration; throws std::out_of_range for a name not declared.
const DataSetDef& DataSetDefOf(const QString& name);

data::FieldType FieldTypeOf(ParamType type);

// Parameter values by name, in the order they are given. A parameter the list
// does not name gets Null; a null QVariant is Null.
using ParamValues = QList<QPair<QString, QVariant>>;

// The data module's data set of that name (created on first use).
data::DataSet& ReportDataSet(const QString& name);

// Closes the data set and gives every declared parameter its value (Null when not
// named; a name the data set does not declare throws DataSetError) ...
data::DataSet& PrepareReportDataSet(const QString& name, const ParamValues& values);
// ... and opens it.
data::DataSet& OpenReportDataSet(const QString& name, const ParamValues& values);

// Tests record or replace the opening: the replacement gets the data set with
// its parameters set and opens it (or not).
using OpenStep = std::function<void(data::DataSet& dataSet)>;
void SetOpenStep(OpenStep step);

}  // namespace reportdata
