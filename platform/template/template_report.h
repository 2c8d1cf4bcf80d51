#pragma once
// A report template as the program runs it: loaded from its file, with report
// variables, data-set adapters by name and pages shown or hidden, laid out into
// a page document, previewed modally, edited in the designer and saved.
//
// Scripts of templates are never run; a template with one prints without it,
// and the log is told once per load.

#include "platform/report/page_document.h"
#include "platform/template/template_layout.h"
#include "platform/template/template_model.h"

#include <QtCore/QDateTime>
#include <QtCore/QHash>
#include <functional>
#include <map>
#include <memory>

class QWidget;

namespace data {
class DataSet;
}
namespace report {
class TwoWayRowSource;
}

namespace templates {

class TemplateReport {
public:
    enum class LoadState {
        Empty,    // nothing loaded yet
        Loaded,   // the file was read
        Missing,  // no file at the path: the report is empty
        Failed,   // the file could not be read: the report is empty (see loadError)
    };

    TemplateReport();
    ~TemplateReport();

    // Empties the report and reads the file. A missing file leaves the report
    // empty (Missing); a file that cannot be read leaves it empty too (Failed),
    // with the error, its line and column in loadError().
    LoadState loadFromFile(const QString& path);
    LoadState state() const { return m_state; }
    const TemplateError* loadError() const { return m_error.get(); }
    const QString& fileName() const { return m_fileName; }

    Template& model() { return m_model; }
    const Template& model() const { return m_model; }

    // ---- variables: the file's own ones until cleared ----------------------------
    void clearVariables();
    // A value as it is: a text prints as it stands, quotes and all; dates,
    // integers, floats and Currency amounts keep their type.
    void setVariable(const QString& name, const QVariant& value);
    // An expression of the report's language, as template files hold them.
    void setVariableExpression(const QString& name, const QString& expression);
    bool hasVariable(const QString& name) const;
    // The value set by the program; invalid for an expression or a name not set.
    QVariant variableValue(const QString& name) const;
    QStringList variableNames() const;

    // ---- data sets -----------------------------------------------------------------
    // Binds the name to a data set, which is read where it stands: it is neither
    // opened nor closed; data bands move it from its first row.
    void setDataSet(const QString& name, data::DataSet& dataSet);
    // Group footers print over the row before a break: the rows must go back.
    void setDataSet(const QString& name, report::TwoWayRowSource* rows);
    report::TwoWayRowSource* dataSet(const QString& name) const;
    // The names bound, and the names the template uses.
    QStringList boundDataSetNames() const;

    // ---- pages ---------------------------------------------------------------------
    TemplatePage* findPage(const QString& name) { return m_model.findPage(name); }
    // False when the template has no page of that name.
    bool setPageVisible(const QString& name, bool visible);
    // False when the template has no band of that name.
    bool setBandVisible(const QString& name, bool visible);

    // ---- running -------------------------------------------------------------------
    // Lays the report out (twice when it prints the page count).
    report::PageDocument prepare();
    // Shows the prepared report in the registered preview window (or a plain one)
    // and returns when it closes.
    void showPreview(QWidget* parent = nullptr);
    // Opens the designer modally (on a new template when there was no file);
    // true when the template was saved. Throws the load error of a file that
    // could not be read, which the designer would otherwise overwrite.
    bool design(QWidget* parent = nullptr);
    // Writes the template to the file in one step (a temporary file renamed).
    void saveToFile(const QString& path);

    // Where the designer saves when the template's own folder is not writable.
    QString fallbackFolder;
    // The title the program gives the report (its preview's caption); when empty,
    // the template's own report name, else its file name.
    QString title;
    // Fixed print time for tests; the current time when invalid.
    QDateTime printTime;
    // Where notes go (script not run, unknown functions, unbound data sets).
    std::function<void(const QString&)> log;

private:
    void reset();
    void noteScript();

    Template m_model;
    LoadState m_state = LoadState::Empty;
    std::unique_ptr<TemplateError> m_error;
    QString m_fileName;
    QHash<QString, VariableValue> m_variables;
    QHash<QString, QString> m_variableNames;  // lower-case -> as given
    QHash<QString, report::TwoWayRowSource*> m_dataSets;
    QHash<QString, QString> m_dataSetNames;
    std::map<QString, std::unique_ptr<report::TwoWayRowSource>> m_ownedRows;
};

}  // namespace templates
