#pragma once
// "Edycja wydruku": the template designer. A tree of the template's pages,
// bands and objects; the properties of the chosen element, editable; the bound
// data sets with their columns and the variables, to insert into the chosen
// text; a live preview over the bound data; and saving in one step.

#include <QtWidgets/QDialog>
#include <functional>

class QLabel;
class QTableWidget;
class QTreeWidget;
class QTreeWidgetItem;

namespace report {
class PreviewWidget;
class PageDocument;
}

namespace templates {

class TemplateReport;
struct Node;

class TemplateDesigner : public QDialog {
    Q_OBJECT
public:
    TemplateDesigner(TemplateReport& report, QWidget* parent = nullptr);
    ~TemplateDesigner() override;

    QTreeWidget* structure() const { return m_structure; }
    QTableWidget* properties() const { return m_properties; }
    QTreeWidget* fields() const { return m_fields; }
    report::PreviewWidget* preview() const { return m_preview; }
    const report::PageDocument& previewDocument() const;
    Node* selectedNode() const { return m_selected; }
    bool saved() const { return m_saved; }

    // Selects the element of the tree that stands for the node.
    void select(const Node* node);
    // Inserts the chosen column or variable at the end of the chosen text.
    void insertChosenField();
    // Saves the template to its file; where that folder cannot be written, to
    // the fallback folder of the report (the status line tells where).
    void save();

private:
    void fillStructure();
    void fillFields();
    void showProperties();
    void propertyEdited(int row, int column);
    void modelChanged();
    void refreshPreview();

    TemplateReport& m_report;
    QTreeWidget* m_structure;
    QTableWidget* m_properties;
    QTreeWidget* m_fields;
    report::PreviewWidget* m_preview;
    QLabel* m_status;
    std::unique_ptr<report::PageDocument> m_document;
    Node* m_selected = nullptr;
    bool m_filling = false;
    bool m_saved = false;
};

}  // namespace templates
