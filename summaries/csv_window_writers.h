#pragma once
// The CSV writers of the data windows, codes 1 to 25. A data window that asks
// for an export registers what its writer reads through CsvSourceWindow: its
// grids' rows and visible columns, its data sets by name and a few values of
// its state.

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QVariant>
#include <functional>

namespace data {
class DataSet;
}
namespace widgets {
class DataGrid;
}

// A column of a grid as the user sees it: the field it shows and its title.
struct CsvColumn {
    QString field;
    QString title;
};

class CsvSourceWindow {
public:
    virtual ~CsvSourceWindow() = default;
    // The window's scratch data set (the unit's separator, the schedule days).
    virtual data::DataSet& Scratch() = 0;
    // A data set of the window by its name ("qZest", "qAlg" ...); an error when
    // the window has none of that name.
    virtual data::DataSet& DataSetNamed(const QString& name) = 0;
    // The rows of a grid: 0 is the window's list (first) grid, 1 its second, 2 its third.
    virtual data::DataSet& GridRows(int grid) = 0;
    // The grid's visible columns, in the order in which the user sees them.
    virtual QList<CsvColumn> GridColumns(int grid) = 0;
    // A value of the window's state by its name ("xData", "xRR", "ViewMode",
    // "wGrupy", "Rok" ...); an invalid QVariant when the window has none.
    virtual QVariant State(const QString& name) = 0;
};

// The visible columns of a data grid, in the order of its header.
QList<CsvColumn> VisibleColumns(const widgets::DataGrid& grid);

// Where the writer of a code finds its window: nullptr while it is closed.
using CsvWindowLookup = std::function<CsvSourceWindow*()>;
void RegisterCsvWindow(int code, CsvWindowLookup lookup);

// Registers the writers of the codes 1 to 25 with the CSV dialog. A writer
// throws when its window is closed or it fails (no file then).
void RegisterWindowCsvWriters();
