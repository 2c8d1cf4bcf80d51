/*
 * Holds one report template together with the program's bindings. loadFromFile fills the model and
 * seeds variables from the file. The variable and data-set maps are keyed by lower-cased names,
 * beside maps that keep the spelling last given. prepare copies the model, variables and data sets
 * into a LayoutInput for layoutTemplate. showPreview and design run modally on that state, and
 * saveToFile writes the model back.
 */
#include "platform/template/template_report.h"

#include "platform/files/file_safety.h"
#include "platform/report/dataset_rows.h"
#include "platform/report/report_printer.h"
#include "platform/template/template_designer.h"
#include "platform/template/template_preview.h"
#include "platform/template/template_expression.h"

#include <QtCore/QFileInfo>

namespace templates {

TemplateReport::TemplateReport() = default;
TemplateReport::~TemplateReport() = default;

void TemplateReport::reset() {
    m_model = Template();
    m_error.reset();
    m_variables.clear();
    m_variableNames.clear();
}

TemplateReport::LoadState TemplateReport::loadFromFile(const QString& path) {
    // Resetting first means a Missing or Failed result leaves an empty model and no variables;
    // bound data sets are not touched and survive a reload.
    reset();
    m_fileName = path;
    if (!QFileInfo(path).isFile())
        return m_state = LoadState::Missing;
    try {
        m_model = Template::fromFile(path);
    } catch (const TemplateError& error) {
        m_error = std::make_unique<TemplateError>(error);
        return m_state = LoadState::Failed;
    }
    // Only variables without a category are seeded; an expression that fails to parse still
    // registers its name.
    for (const VariableDefinition& variable : m_model.variables)
        if (!variable.category)
            setVariableExpression(variable.name, variable.expression);
    noteScript();
    return m_state = LoadState::Loaded;
}

void TemplateReport::noteScript() {
    if (m_model.hasScript && log)
        log(QObject::tr("Wzorzec %1 zawiera skrypt; skrypty wzorców nie są wykonywane, wydruk powstaje bez niego.")
                .arg(QFileInfo(m_fileName).fileName()));
}

void TemplateReport::clearVariables() {
    m_variables.clear();
    m_variableNames.clear();
}

void TemplateReport::setVariable(const QString& name, const QVariant& value) {
    // Lookups ignore case, and m_variableNames keeps the latest spelling: after
    // setVariable("Total", 5) and setVariable("TOTAL", 6), hasVariable("total") is true and
    // variableNames() lists only "TOTAL".
    m_variables.insert(name.toLower(), VariableValue{value, nullptr});
    m_variableNames.insert(name.toLower(), name);
}

QVariant TemplateReport::variableValue(const QString& name) const {
    const auto found = m_variables.constFind(name.toLower());
    return found == m_variables.constEnd() ? QVariant() : found->value;
}

void TemplateReport::setVariableExpression(const QString& name, const QString& expression) {
    VariableValue variable;
    // A blank or unparsable expression leaves the name with neither value nor expression; parse
    // errors go to log when it is set.
    if (!expression.trimmed().isEmpty()) {
        try {
            variable.expression = std::make_shared<Expression>(Expression::parse(expression));
        } catch (const ExpressionError& error) {
            if (log)
                log(error.message());
        }
    }
    m_variables.insert(name.toLower(), variable);
    m_variableNames.insert(name.toLower(), name);
}

bool TemplateReport::hasVariable(const QString& name) const {
    return m_variables.contains(name.toLower());
}

QStringList TemplateReport::variableNames() const {
    QStringList names = m_variableNames.values();
    names.sort(Qt::CaseInsensitive);
    return names;
}

void TemplateReport::setDataSet(const QString& name, data::DataSet& dataSet) {
    auto rows = std::make_unique<report::DataSetRows>(dataSet);
    setDataSet(name, rows.get());
    // The adapter is stored only after the pointer overload has bound it, because that overload
    // erases any owned adapter under the name; moving it in first would destroy it.
    m_ownedRows[name.toLower()] = std::move(rows);
}

void TemplateReport::setDataSet(const QString& name, report::TwoWayRowSource* rows) {
    // Rebinding destroys an adapter made here for the name; a pointer passed in stays the caller's
    // to keep alive, and null unbinds the name.
    m_ownedRows.erase(name.toLower());
    if (rows) {
        m_dataSets.insert(name.toLower(), rows);
        m_dataSetNames.insert(name.toLower(), name);
    } else {
        m_dataSets.remove(name.toLower());
        m_dataSetNames.remove(name.toLower());
    }
}

report::TwoWayRowSource* TemplateReport::dataSet(const QString& name) const {
    return m_dataSets.value(name.toLower());
}

QStringList TemplateReport::boundDataSetNames() const {
    QStringList names = m_dataSetNames.values();
    names.sort(Qt::CaseInsensitive);
    return names;
}

bool TemplateReport::setPageVisible(const QString& name, bool visible) {
    TemplatePage* page = m_model.findPage(name);
    if (page)
        page->visible = visible;
    return page != nullptr;
}

report::PageDocument TemplateReport::prepare() {
    LayoutInput input;
    input.model = &m_model;
    input.dataSets = m_dataSets;
    input.variables = m_variables;
    // E.g. with an empty title and no ReportOptions.Name attribute, the file sales.v2.xml gives
    // the title sales.v2.
    input.title = title.isEmpty() ? m_model.root().attribute(u"ReportOptions.Name") : title;
    if (input.title.isEmpty())
        input.title = QFileInfo(m_fileName).completeBaseName();
    input.printTime = printTime.isValid() ? printTime : QDateTime::currentDateTime();
    input.log = log;
    return layoutTemplate(input);
}

void TemplateReport::showPreview(QWidget* parent) {
    report::ReportPrinter printer;
    printer.exportFilters = templateExportFilters();
    printer.setDocument(prepare());
    // A registered preview interface takes precedence over the built-in dialog; both return only
    // when closed, so the local printer outlives them.
    if (report::PreviewInterface* preview = report::previewInterface()) {
        preview->ShowModal(&printer);
        return;
    }
    TemplatePreviewDialog dialog(printer, parent);
    dialog.exec();
}

bool TemplateReport::design(QWidget* parent) {
    // A damaged file is not opened as a new template: saving would replace it.
    if (m_state == LoadState::Failed)
        throw *m_error;
    // Empty and Missing both open the designer on a blank template.
    if (m_state != LoadState::Loaded)
        m_model = Template::blank();
    TemplateDesigner designer(*this, parent);
    designer.exec();
    return designer.saved();
}

void TemplateReport::saveToFile(const QString& path) {
    try {
        // A FileError becomes a TemplateError naming the path, and the file name changes only
        // after a successful write.
        files::writeFileAtomically(path, m_model.save());
    } catch (const files::FileError& failure) {
        throw TemplateError(QObject::tr("Nie można zapisać wzorca %1: %2").arg(path, failure.reason()));
    }
    m_fileName = path;
}

}  // namespace templates
