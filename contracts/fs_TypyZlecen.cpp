/*
 * Edits the contract-types table through a grid, an edit panel and a navigator. qZb holds the rows
 * and writes edits back keyed on Symbol, qKod lists tax types for the combo, and qPom finds the
 * symbol that follows a given one. Before each navigator click the form stores the symbol to come
 * back to; after the click it rereads or relocates qZb so the current row stays on that symbol,
 * moves to the next one after a delete, or falls back to the first row.
 */
#include "contracts/fs_TypyZlecen.h"

#include "core/f_dane.h"
#include "core/f_glowny.h"
#include "core/shared_data.h"
#include "core/wheel_rule.h"
#include "platform/widgets/bound_controls.h"
#include "platform/widgets/data_grid.h"

#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>

namespace {

const char* const ActionName = "sTypZlec";
constexpr int DictionaryTimeoutSeconds = 300;

} // namespace

TfsTypyZlecen::TfsTypyZlecen()
{
    setObjectName(QStringLiteral("fsTypyZlecen"));
    setWindowTitle(QStringLiteral("Typy zleceń"));
    resize(560, 420);
    new TWheelRule(this); // ApplicationEvents1

    auto dataSet = [this](const QString& name, const QString& sql) {
        return NewSharedDataSet(this, name, sql, DictionaryTimeoutSeconds);
    };
    qZb = dataSet(QStringLiteral("qZb"), QStringLiteral("SELECT * FROM kdsTypyZlecen\r\nORDER BY Symbol\r\n"));
    // The update table and key field let qZb write its edits to kdsTypyZlecen, finding rows by
    // Symbol.
    qZb->setUpdateTable(QStringLiteral("kdsTypyZlecen"));
    qZb->setKeyFields(QStringLiteral("Symbol"));
    qKod = dataSet(QStringLiteral("qKod"), QStringLiteral("SELECT * FROM kdsTypyPodatkow\r\nORDER BY TypPodatku\r\n"));
    // Returns the first symbol sorted after wSymbol, or no row when wSymbol is the last.
    qPom = dataSet(QStringLiteral("qPom"),
                   QStringLiteral("SELECT TOP 1 Symbol FROM kdsTypyZlecen WHERE Symbol>:wSymbol ORDER BY Symbol"));
    dsZb = new widgets::DataSource(qZb, this);
    dsKod = new widgets::DataSource(qKod, this);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    buildEditor();
    layout->addWidget(panEdit);
    DBs = new widgets::DataGrid(dsZb, {
        {"Symbol", "Symbol", 60},
        {"Nazwa", "Nazwa", 260},
        {"TypPodatku", "Typ podatku", 80},
        widgets::GridColumn{"PrKosztu", "Procent kosztu", 100}.right(),
    }, this);
    DBs->setObjectName(QStringLiteral("DBs"));
    layout->addWidget(DBs, 1);

    Nav0 = new TR27_DBNav(this);
    Nav0->setObjectName(QStringLiteral("Nav0"));
    Nav0->SetEditFocus(wSymbol);
    Nav0->SetEditPanel(panEdit);
    Nav0->SetDataSource(dsZb);
    // The panel starts disabled; the navigator is given it, and wSymbol as its focus field, for
    // use while editing.
    panEdit->setEnabled(false);
    // The before-click hook leaves its bool argument untouched, so no click is stopped here.
    Nav0->OnBeforeClick = [this](TR27_DBNav*, TR27NavBtn button, bool&) { Nav0BeforeClick(button); };
    Nav0->OnAfterClick = [this](TR27_DBNav*, TR27NavBtn button) { Nav0AfterClick(button); };
    layout->addWidget(Nav0);
}

void TfsTypyZlecen::buildEditor()
{
    panEdit = new QWidget(this);
    panEdit->setObjectName(QStringLiteral("panEdit"));
    auto* grid = new QGridLayout(panEdit);
    auto edit = [&](const char* name, const char* field, const QString& caption, int row) {
        auto* e = new widgets::BoundEdit(dsZb, QString::fromLatin1(field), panEdit);
        e->setObjectName(QString::fromLatin1(name));
        grid->addWidget(new QLabel(caption, panEdit), row, 0);
        grid->addWidget(e, row, 1);
        return e;
    };
    wSymbol = edit("wSymbol", "Symbol", QStringLiteral("  Symbol"), 0);
    wSymbol->setMaximumWidth(60);
    wNazwa = edit("wNazwa", "Nazwa", QStringLiteral("  Nazwa"), 1);
    wKodZUS = new widgets::LookupCombo(dsKod, QStringLiteral("TypPodatku"), QStringLiteral("TypPodatku;Nazwa"), panEdit);
    wKodZUS->setObjectName(QStringLiteral("wKodZUS"));
    wKodZUS->bind(dsZb, QStringLiteral("TypPodatku"));
    grid->addWidget(new QLabel(QStringLiteral("  Typ podatku"), panEdit), 2, 0);
    grid->addWidget(wKodZUS, 2, 1);
    wProcent = edit("wProcent", "PrKosztu", QStringLiteral("  Procent kosztu"), 3);
    wProcent->setMaximumWidth(100);
    grid->setColumnStretch(1, 1);
}

void TfsTypyZlecen::FormCreate()
{
    // Read-only access removes the buttons in EditingButtons, leaving navigation only.
    if (IsReadOnlyAction(QString::fromLatin1(ActionName)))
        Nav0->RemoveButtons(EditingButtons);
    qKod->open();
    qZb->open();
}

// The grid keeps its place by symbol: a saved type stays current, a cancelled new
// one returns to the type it was added from, a deleted one gives way to the next.
void TfsTypyZlecen::Nav0BeforeClick(TR27NavBtn button)
{
    if (button == navbADD || button == navbUPDATE) {
        // For add and update the symbol in the edit field is stored: update reopens at it
        // afterwards, and a cancelled add returns to it because it still holds the row the add
        // started from.
        m_returnSymbol = wSymbol->text();
    } else if (button == navbDELETE) {
        // For delete the next symbol is looked up now, while the row still exists, so the grid has
        // somewhere to go once it is gone.
        m_returnSymbol = qZb->field(QStringLiteral("Symbol")).asString();
        m_nextSymbol = symbolAfter(m_returnSymbol->trimmed());
    }
}

// The next symbol after the one given, empty when there is none or it cannot be read.
QString TfsTypyZlecen::symbolAfter(const QString& symbol)
{
    QString next;
    try {
        // qPom is closed first so the new parameter takes effect on open, and it is closed again
        // whether the read succeeds or throws.
        qPom->close();
        qPom->param(QStringLiteral("wSymbol")).setValue(symbol);
        qPom->open();
        if (!qPom->isEmpty())
            next = qPom->field(QStringLiteral("Symbol")).asString();
    } catch (const std::exception&) {
        // Without a next symbol the grid goes to the first type.
    }
    qPom->close();
    return next;
}

void TfsTypyZlecen::Nav0AfterClick(TR27NavBtn button)
{
    switch (button) {
    case navbUPDATE:
        reopenAt(m_returnSymbol, std::nullopt);
        break;
    case navbDELETE:
        // An empty next symbol, as after deleting the last type, gives no fallback, so the grid
        // goes to the first row unless the deleted symbol is still found.
        reopenAt(m_returnSymbol, m_nextSymbol && !m_nextSymbol->isEmpty() ? m_nextSymbol : std::nullopt);
        break;
    // Cancel needs no reread; it only moves back to the stored symbol, or to the first row when
    // that is missing.
    case navbCANCEL:
        if (m_returnSymbol && !locateSymbol(*m_returnSymbol))
            qZb->first();
        break;
    default:
        // Add and the moving buttons leave here without clearing, so the symbol stored at add is
        // still there for a later cancel.
        return;
    }
    m_returnSymbol.reset();
    m_nextSymbol.reset();
}

void TfsTypyZlecen::reopenAt(const std::optional<QString>& symbol, const std::optional<QString>& fallback)
{
    // Closing and reopening rereads the table, so a saved or deleted row shows as stored.
    qZb->close();
    qZb->open();
    if (symbol && locateSymbol(*symbol))
        return;
    if (fallback && locateSymbol(*fallback))
        return;
    qZb->first();
}

bool TfsTypyZlecen::locateSymbol(const QString& symbol)
{
    return qZb->locate(QStringLiteral("Symbol"), symbol);
}
