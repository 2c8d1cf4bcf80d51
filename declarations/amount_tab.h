#pragma once
// The edit tabs of a declaration's amounts, laid out from tables: the rows of the
// form's income section (captions, the edits of income P, costs K, exempt income
// Pz and advances Z, the row's income panel D) and the fields below them. Every
// edit is bound to a column of the edited `kdtPity` row; the window hears when
// the user leaves an edit and decides what to recompute.

#include "platform/data/currency.h"

#include <QtCore/QHash>
#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <functional>
#include <vector>

class QLabel;
class QWidget;
namespace widgets {
class BoundEdit;
class DataSource;
} // namespace widgets
namespace data {
class DataSet;
}

enum class AmountColumn { Income, Costs, Exempt, Advance };

struct AmountEditPlan {
    QString name;       // the edit's objectName
    QString field;
    AmountColumn column;
    int line = 0;       // 1: the row's second line (P1a, K1a ...)
    bool shown = false; // computed: shown, not typed
};

struct AmountRowPlan {
    int number;
    QStringList captions;          // one line, or two
    std::vector<AmountEditPlan> edits;
    QStringList plus, minus;       // the row's income: the sum of `plus` less that of `minus`
    QString panelName;             // the income panel's objectName
};

// A field below the rows: a caption and one or two edits (the second one right of
// the first: "of it from abroad" before the whole amount ...).
struct AmountFieldPlan {
    QString caption;
    QStringList fields;
    QStringList names;   // objectNames; empty: the tab's name + "_" + the field
    bool shown = false;  // computed: shown, not typed
    QString panelName;   // a panel of the window's own instead of edits
};

// A titled block of fields below the rows ("G. ODLICZENIA OD DOCHODU" ...).
struct AmountSectionPlan {
    QString title;                  // empty: no title line
    std::vector<AmountFieldPlan> fields;
};

struct AmountTabPlan {
    QString name;                   // Ts5, Ts6, Ts7
    QString sectionTitle;           // above the column titles; empty: none
    std::vector<AmountRowPlan> rows;
    std::vector<AmountSectionPlan> below;
    bool belowScrolls = true;       // the fields below in a scrolling box
};

// The built tab: its edits by objectName and its income panels by row number.
// It lives as long as its window (its QObject parent).
class AmountTab : public QObject {
    Q_OBJECT
public:
    AmountTab(const AmountTabPlan& plan, widgets::DataSource* row, QWidget* window);

    QWidget* widget() const { return m_widget; }
    const AmountTabPlan& plan() const { return m_plan; }
    widgets::BoundEdit* edit(const QString& name) const { return m_edits.value(name); }
    QList<widgets::BoundEdit*> edits() const { return m_edits.values(); }
    QLabel* panel(int row) const { return m_panels.value(row); }
    QLabel* namedPanel(const QString& name) const { return m_namedPanels.value(name); }

    // The row's income from the edited row's fields.
    Currency rowIncome(data::DataSet& row, int number) const;
    // Shows the income of the row (0: every row); an income of 0 shows nothing.
    void showIncome(data::DataSet& row, int number) const;

    // The user left an edit of a row's section (row number and the edit's plan).
    std::function<void(int row, const AmountEditPlan& edit)> rowEditLeft;
    // The user left an edit below the rows (its field).
    std::function<void(const QString& field)> fieldLeft;

private:
    void buildRows(QWidget* parent);
    QWidget* buildBelow(QWidget* parent);
    widgets::BoundEdit* newEdit(const QString& name, const QString& field, QWidget* parent);

    AmountTabPlan m_plan;
    widgets::DataSource* m_row;
    QWidget* m_widget;
    QHash<QString, widgets::BoundEdit*> m_edits;
    QHash<int, QLabel*> m_panels;
    QHash<QString, QLabel*> m_namedPanels;
};

// Whole grosze towards zero for an amount of 0 or more, 0 for a negative one.
Currency CutAmount(Currency value);
// The amount as the income panels show it: "1 234,56", nothing for 0.
QString PanelAmountText(Currency value);
