#pragma once
// The pool of parameter panels of the summaries window and the look-up lists
// behind them. Every parameter any report may ask for is one panel of the pool,
// built once, hidden; the window shows the panels of its report number.
//
// A panel is a strip with a caption at its left and its controls from about 160
// pixels on; its controls are found by their names (`xMM`, `xDataOd` ...). A
// picker is a narrow look-up at the right end of an edit: choosing in it puts
// the chosen key into the edit (the window wires that).

#include <QtCore/QHash>
#include <QtCore/QString>

class QGroupBox;
class QLabel;
class QObject;
class QWidget;
namespace data {
class Connection;
class DataSet;
} // namespace data
namespace widgets {
class DataSource;
} // namespace widgets

// The look-up data sets of the window (`qJedn` ...) and their sources (`dsJedn` ...).
struct LookupLists {
    QHash<QString, data::DataSet*> sets;
    QHash<QString, widgets::DataSource*> sources;

    data::DataSet* set(const QString& name) const;
    widgets::DataSource* source(const QString& name) const;
};

// Makes the look-up data sets on the connection, closed, owned by `owner`.
LookupLists CreateLookupLists(QObject* owner, data::Connection* connection);

// Builds every panel of the pool into `pool`, in the pool's order.
void BuildParameterPool(QWidget* pool, const LookupLists& lists);

// The names of every panel of the pool, in the pool's order.
const QStringList& PoolPanelNames();

// The caption label of a panel (every panel has one, empty where it shows none).
QLabel* PanelCaption(const QWidget* panel);
// Sets the caption; a caption wider than its column moves the controls right.
void SetPanelCaption(QWidget* panel, const QString& caption);
void FitPanelCaption(QWidget* panel);
// Moves the controls of the panels shown together to one column, right of the
// widest of their captions.
void AlignPanelControls(const QList<QWidget*>& panels);
// Lays a radio group's items out side by side.
void LayOutInColumns(QGroupBox* group);

// Colours of the entry controls: grey is the button face, white the window.
void SetGrey(QWidget* control);
void SetWhite(QWidget* control);
