#pragma once
// Lays a template out into the page document of the banded engine, over the
// rows of its bound data sets: report title and summary, page header and
// footer, column header and footer, data bands nested as master, detail and
// sub-detail with their headers, footers and groups, child bands, page and band
// columns, growing and shrinking texts, and pages printed once per row of a
// page data set. Total pages take a second pass.

#include "platform/report/page_document.h"
#include "platform/template/template_model.h"

#include <QtCore/QDateTime>
#include <QtCore/QHash>
#include <functional>
#include <memory>

namespace report {
class TwoWayRowSource;
}

namespace templates {

class Expression;

// A report variable: a value set by the program, or an expression of the file.
struct VariableValue {
    QVariant value;
    std::shared_ptr<Expression> expression;
};

struct LayoutInput {
    const Template* model = nullptr;
    // Data sources by name, case-insensitive (lower-case keys).
    QHash<QString, report::TwoWayRowSource*> dataSets;
    // Variables by lower-case name.
    QHash<QString, VariableValue> variables;
    QString title;
    QDateTime printTime;
    // Rows of all data bands together; nested bands with large row counts stop here.
    qint64 maxRows = 5000000;
    // Notes about what was skipped (each told once per run).
    std::function<void(const QString&)> log;
};

report::PageDocument layoutTemplate(const LayoutInput& input);

}  // namespace templates
