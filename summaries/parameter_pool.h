#pragma once
// The pool of parameter panels of the summaries window and the look-up lists
// behind them. Every parameter any report may ask for is one panel of the pool,
// built once, hidden; the window shows the panels of its report number.
//
// A panel is a strip with a caption at its left and its controls from about 160
// pixels on; its controls are known by their names (`xMM`, `xDataOd` ...),
// registered in the window's ParameterControls as the pool is built. A picker
// is a narrow look-up at the right end of an edit: choosing in it puts the
// chosen key into the edit (the window wires that).

#include "core/errors.h"
#include "summaries/parameter_names.h"

#include <QtCore/QHash>
#include <QtCore/QString>
#include <QtWidgets/QWidget>

class QGroupBox;
class QLabel;
class QObject;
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

// The named parameter controls of the summaries window (the panels of the pool,
// the controls on them and the window's own template choice), registered as
// they are built. The window, its panel steps, the parameter collector, the CSV
// writers and the template bindings reach a control through here, by its name
// (a ParameterName, which the compiler checks against the list of names), as
// the class they use it as.
class ParameterControls {
public:
    // Registers the control under its name; a second control of one name is an error.
    void Add(QWidget* control);
    // Registers the panel and the named controls on it (and on a plain sub-panel).
    void AddPanel(QWidget* panel);

    // The control of the name as `Control`; an error when it is not one.
    template <class Control>
    Control* Get(ParameterName name) const;
    // The control of the name as `Control`, or nullptr when it is not one.
    template <class Control>
    Control* Find(ParameterName name) const
    {
        return qobject_cast<Control*>(m_controls.value(name.text()));
    }
    // The names registered.
    QStringList Names() const { return m_controls.keys(); }
    // Throws when the registered names are not the list of ParameterName.
    void CheckNames() const;

private:
    QHash<QString, QWidget*> m_controls;
};

// Builds every panel of the pool into `pool`, in the pool's order, registering
// the panels and their controls.
void BuildParameterPool(QWidget* pool, const LookupLists& lists, ParameterControls& controls);

// The names of every panel of the pool, in the pool's order.
const QStringList& PoolPanelNames();

// A panel of the pool: a strip with its caption label at the left.
class ParameterPanel : public QWidget {
    Q_OBJECT
public:
    ParameterPanel(const QString& caption, QWidget* pool);
    QLabel* Caption() const { return m_caption; }

private:
    QLabel* m_caption;
};

// The caption label of a panel of the pool (every panel has one, empty where it
// shows none); nullptr for any other widget.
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

// --- template definitions ----------------------------------------------------------

template <class Control>
Control* ParameterControls::Get(ParameterName name) const
{
    auto* found = Find<Control>(name);
    if (!found)
        throw AppError(QStringLiteral("Missing control %1").arg(name.text()));
    return found;
}
