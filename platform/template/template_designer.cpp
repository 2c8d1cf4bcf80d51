/*
 * A dialog for editing a template: a tree of pages, bands and objects, a property table for the
 * chosen element, a list of data fields and variables to insert, and a live preview. Tree items
 * hold raw pointers to the model's Node objects, and m_selected points at the element being
 * edited. Every edit goes through modelChanged, which rebuilds the model, refills the tree
 * (reselecting m_selected) and prepares the preview again. m_filling is set while code fills the
 * tree or table, so the change signals that filling raises are ignored.
 */
#include "platform/template/template_designer.h"

#include "platform/report/preview_widget.h"
#include "platform/report/row_source.h"
#include "platform/template/template_report.h"
#include "platform/widgets/error_sink.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSplitter>
#include <QtWidgets/QTableWidget>
#include <QtWidgets/QTreeWidget>
#include <QtWidgets/QVBoxLayout>

namespace templates {
namespace {

// Item data roles: NodeRole holds a structure item's Node pointer, InsertRole the text a field
// item inserts; items without InsertRole insert nothing.
constexpr int NodeRole = Qt::UserRole + 1;
constexpr int InsertRole = Qt::UserRole + 2;

// Null for a null item.
Node* nodeOf(const QTreeWidgetItem* item) {
    return item ? static_cast<Node*>(item->data(0, NodeRole).value<void*>()) : nullptr;
}

// Tag TfrxMemoView with Name Memo1 gives "Memo1 (MemoView)"; without a name just "MemoView".
QString label(const Node& node) {
    const QString type = node.tag.startsWith(u"Tfrx") ? node.tag.mid(4) : node.tag;
    const QString name = node.attribute(u"Name");
    return name.isEmpty() ? type : name + QStringLiteral(" (") + type + u')';
}

QTreeWidgetItem* addNode(QTreeWidgetItem* parent, QTreeWidget* tree, Node& node) {
    // Items without a parent go straight into the tree as top-level items.
    auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(tree);
    item->setText(0, label(node));
    item->setData(0, NodeRole, QVariant::fromValue<void*>(&node));
    return item;
}

QPushButton* button(QWidget* parent, const QString& name, const QString& text) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(name);
    return b;
}

}  // namespace

TemplateDesigner::TemplateDesigner(TemplateReport& report, QWidget* parent)
    : QDialog(parent), m_report(report), m_structure(new QTreeWidget(this)), m_properties(new QTableWidget(0, 2, this)),
      m_fields(new QTreeWidget(this)), m_preview(new report::PreviewWidget(this)), m_status(new QLabel(this)),
      m_document(std::make_unique<report::PageDocument>()) {
    setObjectName(QStringLiteral("TemplateDesigner"));
    setWindowTitle(tr("Edycja wydruku") + QStringLiteral(" - ") + QDir::toNativeSeparators(report.fileName()));
    m_structure->setObjectName(QStringLiteral("tvStruktura"));
    m_structure->setHeaderLabel(tr("Strony, pasma i obiekty"));
    m_properties->setObjectName(QStringLiteral("tvWlasciwosci"));
    m_properties->setHorizontalHeaderLabels({tr("Właściwość"), tr("Wartość")});
    m_properties->horizontalHeader()->setStretchLastSection(true);
    m_properties->verticalHeader()->hide();
    m_fields->setObjectName(QStringLiteral("tvDane"));
    m_fields->setHeaderLabel(tr("Dane i zmienne"));
    m_preview->setObjectName(QStringLiteral("podglad"));
    m_status->setObjectName(QStringLiteral("lStatus"));

    QPushButton* priorPage = button(this, QStringLiteral("btnPoprzednia"), QStringLiteral("<"));
    QPushButton* nextPage = button(this, QStringLiteral("btnNastepna"), QStringLiteral(">"));
    priorPage->setToolTip(tr("Poprzednia strona podglądu"));
    nextPage->setToolTip(tr("Następna strona podglądu"));
    widgets::connectGuarded(priorPage, &QPushButton::clicked, this,
                            [this] { m_preview->setPageNumber(m_preview->pageNumber() - 1); });
    widgets::connectGuarded(nextPage, &QPushButton::clicked, this,
                            [this] { m_preview->setPageNumber(m_preview->pageNumber() + 1); });
    QPushButton* insert = button(this, QStringLiteral("btnWstaw"), tr("Wstaw do tekstu"));
    QPushButton* saveButton = button(this, QStringLiteral("btnZapisz"), tr("Zapisz"));
    QPushButton* close = button(this, QStringLiteral("btnZamknij"), tr("Zamknij"));
    widgets::connectGuarded(insert, &QPushButton::clicked, this, [this] { insertChosenField(); });
    widgets::connectGuarded(saveButton, &QPushButton::clicked, this, [this] { save(); });
    widgets::connectGuarded(close, &QPushButton::clicked, this, [this] { accept(); });
    // Ignores the changes fillStructure makes while it clears and refills the tree, so m_selected
    // keeps pointing at the element being edited.
    widgets::connectGuarded(m_structure, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
        if (m_filling)
            return;
        m_selected = nodeOf(item);
        showProperties();
    });
    widgets::connectGuarded(m_properties, &QTableWidget::cellChanged, this,
                            [this](int row, int column) { propertyEdited(row, column); });
    widgets::connectGuarded(m_fields, &QTreeWidget::itemDoubleClicked, this, [this] { insertChosenField(); });

    auto* left = new QSplitter(Qt::Vertical, this);
    left->addWidget(m_structure);
    left->addWidget(m_properties);
    auto* right = new QWidget(this);
    auto* rightLayout = new QVBoxLayout(right);
    rightLayout->setContentsMargins(0, 0, 0, 0);
    rightLayout->addWidget(m_fields, 1);
    rightLayout->addWidget(insert);
    auto* split = new QSplitter(Qt::Horizontal, this);
    split->addWidget(left);
    split->addWidget(m_preview);
    split->addWidget(right);
    // Only the preview pane grows with the dialog; 300, 600 and 220 are the starting widths of the
    // three panes.
    split->setStretchFactor(1, 1);
    split->setSizes({300, 600, 220});

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(priorPage);
    buttons->addWidget(nextPage);
    buttons->addWidget(m_status, 1);
    buttons->addWidget(saveButton);
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(split, 1);
    layout->addLayout(buttons);
    resize(1280, 860);

    // refreshPreview gives the widget its document before zoomToWidth runs.
    fillStructure();
    fillFields();
    refreshPreview();
    m_preview->zoomToWidth();
}

TemplateDesigner::~TemplateDesigner() = default;

// The same object for the dialog's lifetime; refreshPreview replaces its contents.
const report::PageDocument& TemplateDesigner::previewDocument() const {
    return *m_document;
}

void TemplateDesigner::fillStructure() {
    m_filling = true;
    m_structure->clear();
    // Under each page its own objects come first, then its bands, each with its objects.
    for (const TemplatePage& page : m_report.model().pages) {
        QTreeWidgetItem* pageItem = addNode(nullptr, m_structure, *page.node);
        for (const TemplateObject& object : page.objects)
            addNode(pageItem, m_structure, *object.node);
        for (const TemplateBand& band : page.bands) {
            QTreeWidgetItem* bandItem = addNode(pageItem, m_structure, *band.node);
            for (const TemplateObject& object : band.objects)
                addNode(bandItem, m_structure, *object.node);
        }
    }
    m_structure->expandAll();
    // Reselecting inside the m_filling guard keeps currentItemChanged from resetting m_selected
    // and the table.
    if (m_selected)
        select(m_selected);
    m_filling = false;
}

void TemplateDesigner::fillFields() {
    m_fields->clear();
    for (const QString& name : m_report.boundDataSetNames()) {
        auto* dataSet = new QTreeWidgetItem(m_fields, {name});
        // A bound data set without a row source still appears, just with no fields.
        if (report::RowSource* rows = m_report.dataSet(name))
            for (const QString& field : rows->fieldNames()) {
                auto* item = new QTreeWidgetItem(dataSet, {field});
                // Data set Dane with field Kwota inserts [Dane."Kwota"].
                item->setData(0, InsertRole, QStringLiteral("[%1.\"%2\"]").arg(name, field));
            }
    }
    // This category node has no InsertRole, so choosing it inserts nothing.
    auto* variables = new QTreeWidgetItem(m_fields, {tr("Zmienne")});
    for (const QString& name : m_report.variableNames()) {
        auto* item = new QTreeWidgetItem(variables, {name});
        item->setData(0, InsertRole, QString(u'[' + name + u']'));
    }
    // System variables follow the report's own, in the same bracket form.
    for (const char* system : {"Page#", "TotalPages#", "Line#", "Date", "Time"}) {
        auto* item = new QTreeWidgetItem(variables, {QString::fromLatin1(system)});
        item->setData(0, InsertRole, QString(u'[' + QString::fromLatin1(system) + u']'));
    }
    m_fields->expandAll();
}

// Makes the first item holding this node current; does nothing when no item holds it.
void TemplateDesigner::select(const Node* node) {
    for (QTreeWidgetItemIterator it(m_structure); *it; ++it)
        if (nodeOf(*it) == node) {
            m_structure->setCurrentItem(*it);
            return;
        }
}

void TemplateDesigner::showProperties() {
    m_filling = true;
    m_properties->setRowCount(0);
    if (m_selected) {
        // The last row adds a property that the element does not have yet.
        m_properties->setRowCount(int(m_selected->attributes.size()) + 1);
        m_properties->setItem(int(m_selected->attributes.size()), 0, new QTableWidgetItem);
        m_properties->setItem(int(m_selected->attributes.size()), 1, new QTableWidgetItem);
        int row = 0;
        for (const auto& [name, value] : m_selected->attributes) {
            auto* key = new QTableWidgetItem(name);
            // Names of existing properties are read-only; only the blank last row takes a name.
            key->setFlags(key->flags() & ~Qt::ItemIsEditable);
            m_properties->setItem(row, 0, key);
            m_properties->setItem(row, 1, new QTableWidgetItem(value));
            ++row;
        }
    }
    m_filling = false;
}

void TemplateDesigner::propertyEdited(int row, int column) {
    if (m_filling || !m_selected)
        return;
    const QString name = m_properties->item(row, 0)->text().trimmed();
    // The edited row counts as added only when it is the row just past the attributes.
    const bool added = row == int(m_selected->attributes.size());
    // A blank name, or an edit of an existing row's name column, changes nothing; on the added row
    // an edit of either column stores the pair, even with an empty value.
    if (name.isEmpty() || (column == 0 && !added))
        return;
    m_selected->setAttribute(name, m_properties->item(row, 1)->text());
    modelChanged();
    // Redraws the table so the new property gets its own row and a fresh blank row follows it.
    if (added)
        showProperties();
}

void TemplateDesigner::insertChosenField() {
    const QTreeWidgetItem* chosen = m_fields->currentItem();
    const QString insertion = chosen ? chosen->data(0, InsertRole).toString() : QString();
    // Only objects whose tag contains MemoView take insertions; category nodes, which have no
    // InsertRole, are ignored.
    if (insertion.isEmpty() || !m_selected || !m_selected->tag.contains(QLatin1String("MemoView")))
        return;
    // Appends to Memo.Text when the node has it, otherwise to Text.
    const QString attribute = m_selected->has(u"Memo.Text") ? QStringLiteral("Memo.Text") : QStringLiteral("Text");
    m_selected->setAttribute(attribute, m_selected->attribute(attribute) + insertion);
    modelChanged();
    showProperties();
}

void TemplateDesigner::modelChanged() {
    // The model is rebuilt before the tree and preview are refilled, so both show the edited
    // nodes.
    m_report.model().rebuild();
    fillStructure();
    refreshPreview();
}

void TemplateDesigner::refreshPreview() {
    *m_document = m_report.prepare();
    m_preview->setDocument(m_document.get());
    m_preview->documentChanged();
}

void TemplateDesigner::save() {
    QString path = m_report.fileName();
    if (path.isEmpty())
        path = QStringLiteral("wzorzec.fr3");
    // When the target folder is not writable and a fallback folder is set, the same file name goes
    // there instead, after the folder is created.
    if (!QFileInfo(QFileInfo(path).absolutePath()).isWritable() && !m_report.fallbackFolder.isEmpty()) {
        QDir().mkpath(m_report.fallbackFolder);
        path = QDir(m_report.fallbackFolder).filePath(QFileInfo(path).fileName());
    }
    m_report.saveToFile(path);
    m_saved = true;
    m_status->setText(tr("Zapisano: %1").arg(QDir::toNativeSeparators(path)));
}

}  // namespace templates
