/*
 * Builds one tab of a declaration form from an `AmountTabPlan`. The tab has an optional bold
 * heading, a grid of income rows whose edits are bound to one data row, and an optional lower
 * block of captioned sections, which is placed in a scroll area when `belowScrolls` is set. Every
 * edit is kept by object name in `m_edits`, each row's income panel by row number in `m_panels`,
 * and lower panels by name in `m_namedPanels`. Leaving an edit calls `rowEditLeft` or `fieldLeft`
 * when they are set, and `showIncome` fills the row panels from `rowIncome`.
 */
#include "declarations/amount_tab.h"

#include "core/formats.h"
#include "core/u_SysExceptions.h"
#include "platform/widgets/bound_controls.h"

#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QScrollArea>
#include <algorithm>

namespace {

// Grid columns of the income section.
enum GridColumn { CaptionColumn, IncomeColumn, CostsColumn, RowIncomeColumn, ExemptColumn, AdvanceColumn };

// One title per `GridColumn`, in the same order; the grid puts the letters a to f beneath them.
const QStringList ColumnTitles = {QStringLiteral("Źródla przychodów "), QStringLiteral("Przychód (P)"),
                                  QStringLiteral("Koszty uzyskania  (K)"), QStringLiteral("Dochód (b-c)"),
                                  QStringLiteral("Dochód zwolniony (Pz)"), QStringLiteral("Zaliczka (Z)")};

// `RowIncomeColumn` is never returned here, because that column holds the computed panel rather
// than an edit.
int gridColumnOf(AmountColumn column)
{
    switch (column) {
    case AmountColumn::Income: return IncomeColumn;
    case AmountColumn::Costs: return CostsColumn;
    case AmountColumn::Exempt: return ExemptColumn;
    case AmountColumn::Advance: return AdvanceColumn;
    }
    return IncomeColumn;
}

QLabel* sunkenPanel(const QString& name, QWidget* parent)
{
    auto* panel = new QLabel(parent);
    panel->setObjectName(name);
    panel->setFrameShape(QFrame::Panel);
    panel->setFrameShadow(QFrame::Sunken);
    panel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    panel->setMinimumWidth(90);
    return panel;
}

QLabel* bold(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    return label;
}

} // namespace

// Negative values become zero; the others are cut with `truncatedTo(2)`.
Currency CutAmount(Currency value)
{
    return value.isNegative() ? Currency() : value.truncatedTo(2);
}

// A zero amount leaves the panel blank instead of showing a zero.
QString PanelAmountText(Currency value)
{
    return value.isZero() ? QString() : FormatCurrency(value, 2);
}

AmountTab::AmountTab(const AmountTabPlan& plan, widgets::DataSource* row, QWidget* window)
    : QObject(window), m_plan(plan), m_row(row), m_widget(new QWidget(window))
{
    m_widget->setObjectName(plan.name);
    auto* column = new QVBoxLayout(m_widget);
    column->setContentsMargins(4, 4, 4, 4);
    if (!plan.sectionTitle.isEmpty())
        column->addWidget(bold(plan.sectionTitle, m_widget));
    auto* rows = new QWidget(m_widget);
    buildRows(rows);
    column->addWidget(rows);
    if (!plan.below.empty()) {
        QWidget* below = buildBelow(m_widget);
        if (plan.belowScrolls) {
            auto* scroll = new QScrollArea(m_widget);
            scroll->setObjectName(plan.name + QStringLiteral("_sb"));
            scroll->setWidgetResizable(true);
            scroll->setWidget(below);
            column->addWidget(scroll, 1);
        } else {
            column->addWidget(below, 1);
        }
    }
}

widgets::BoundEdit* AmountTab::newEdit(const QString& name, const QString& field, QWidget* parent)
{
    auto* edit = new widgets::BoundEdit(m_row, field, parent);
    edit->setObjectName(name);
    edit->setMinimumWidth(90);
    m_edits.insert(name, edit);
    return edit;
}

void AmountTab::buildRows(QWidget* parent)
{
    auto* grid = new QGridLayout(parent);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(4);
    grid->setVerticalSpacing(2);
    for (int c = 0; c < ColumnTitles.size(); ++c) {
        grid->addWidget(bold(ColumnTitles[c], parent), 0, c, Qt::AlignCenter);
        grid->addWidget(new QLabel(QString(QChar(u'a' + c)), parent), 1, c, Qt::AlignCenter);
    }
    grid->setColumnStretch(CaptionColumn, 1);
    int line = 2;
    for (const AmountRowPlan& row : m_plan.rows) {
        const int lines = std::max<int>(int(row.captions.size()), 1);
        for (int l = 0; l < lines; ++l)
            grid->addWidget(new QLabel(row.captions.value(l), parent), line + l, CaptionColumn);
        for (const AmountEditPlan& plan : row.edits) {
            widgets::BoundEdit* edit = newEdit(plan.name, plan.field, parent);
            // Edits planned as shown are read-only.
            edit->setReadOnly(plan.shown);
            grid->addWidget(edit, line + plan.line, gridColumnOf(plan.column));
            // The row number and the edit plan are captured by value, so each edit reports its own
            // row even after the loop moves on.
            connectGuarded(edit, &widgets::BoundEdit::exited, this, [this, number = row.number, plan] {
                if (rowEditLeft)
                    rowEditLeft(number, plan);
            });
        }
        // The income panel sits on the row's first line, whatever its caption count.
        QLabel* panel = sunkenPanel(row.panelName, parent);
        m_panels.insert(row.number, panel);
        grid->addWidget(panel, line, RowIncomeColumn);
        line += lines;
    }
}

// Edits fill the columns that end at column 2. Field index f of n goes to column 3-n+f, so two
// fields use columns 1 and 2 and a single field uses column 2. A field with a panel name gets a
// panel in column 2 instead of edits.
QWidget* AmountTab::buildBelow(QWidget* parent)
{
    auto* below = new QWidget(parent);
    auto* grid = new QGridLayout(below);
    grid->setContentsMargins(0, 4, 0, 0);
    grid->setVerticalSpacing(2);
    grid->setColumnStretch(0, 1);
    int line = 0;
    for (const AmountSectionPlan& section : m_plan.below) {
        if (!section.title.isEmpty())
            grid->addWidget(bold(section.title, below), line++, 0, 1, 3);
        for (const AmountFieldPlan& field : section.fields) {
            auto* caption = new QLabel(field.caption, below);
            caption->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred); // long captions give way to the edits
            caption->setToolTip(field.caption.trimmed());
            grid->addWidget(caption, line, 0);
            if (!field.panelName.isEmpty()) {
                QLabel* panel = sunkenPanel(field.panelName, below);
                m_namedPanels.insert(field.panelName, panel);
                grid->addWidget(panel, line++, 2);
                continue;
            }
            for (int f = 0; f < field.fields.size(); ++f) {
                // When `names` is shorter than `fields`, the edit is named after the tab and the
                // field, for example tab name plus "_" plus the field.
                const QString name = field.names.value(f, m_plan.name + QLatin1Char('_') + field.fields[f]);
                widgets::BoundEdit* edit = newEdit(name, field.fields[f], below);
                edit->setReadOnly(field.shown);
                grid->addWidget(edit, line, 3 - int(field.fields.size()) + f);
                // The callback receives the bound field name, not the edit's object name.
                connectGuarded(edit, &widgets::BoundEdit::exited, this, [this, name = field.fields[f]] {
                    if (fieldLeft)
                        fieldLeft(name);
                });
            }
            ++line;
        }
    }
    // The stretch row below the last line keeps the sections packed at the top.
    grid->setRowStretch(line, 1);
    return below;
}

// Sums the plan's plus fields and subtracts its minus fields from the given row. A row number that
// is not in the plan gives zero.
Currency AmountTab::rowIncome(data::DataSet& row, int number) const
{
    for (const AmountRowPlan& plan : m_plan.rows) {
        if (plan.number != number)
            continue;
        Currency income;
        for (const QString& field : plan.plus)
            income += row.field(field).asCurrency();
        for (const QString& field : plan.minus)
            income -= row.field(field).asCurrency();
        return income;
    }
    return Currency();
}

// A number of 0 refreshes every row panel; any other number refreshes only the panel of that row.
void AmountTab::showIncome(data::DataSet& row, int number) const
{
    for (const AmountRowPlan& plan : m_plan.rows)
        if (number == 0 || plan.number == number)
            m_panels.value(plan.number)->setText(PanelAmountText(rowIncome(row, plan.number)));
}
