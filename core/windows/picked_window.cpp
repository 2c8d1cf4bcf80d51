/*
 * Gives the windows that take persons from pickers a common base. The base names the form, sets
 * its caption, and makes data sets, procedures and commands on the shared connection. Commands are
 * owned by the window through m_commands and freed with it. The free helpers set a text, bind each
 * map entry to the parameter of the same name, and then open or execute.
 */
#include "core/windows/picked_window.h"

#include "core/f_dane.h"
#include "core/shared_data.h"


namespace {

// Each map key is bound to the statement's parameter of that name. Keys are visited in QVariantMap
// order, which is sorted by key, and values are set as they are.
template <class Statement>
void bindAll(Statement& statement, const QVariantMap& params)
{
    for (auto it = params.cbegin(); it != params.cend(); ++it)
        statement.param(it.key()).setValue(it.value());
}

} // namespace

TPickedWindow::TPickedWindow(const QString& formName, const QString& caption)
{
    setObjectName(formName);
    setWindowTitle(caption);
}

TPickedWindow::~TPickedWindow() = default;

data::DataSet* TPickedWindow::NewDataSet(const QString& name, int timeoutSeconds)
{
    return NewSharedDataSet(this, name, {}, timeoutSeconds);
}

data::DataSet* TPickedWindow::NewProcedure(const QString& name, const QString& procedure, int timeoutSeconds)
{
    return NewSharedProcedure(this, name, procedure, timeoutSeconds);
}

data::Command* TPickedWindow::NewCommand(int timeoutSeconds)
{
    // Each command lives as long as the window. The returned pointer stays valid as the vector
    // grows, because the vector moves only the unique_ptrs.
    m_commands.push_back(std::make_unique<data::Command>(SharedConnection()));
    m_commands.back()->setCommandTimeout(timeoutSeconds);
    return m_commands.back().get();
}

bool OpenWithParams(data::DataSet& dataSet, const QString& sql, const QVariantMap& params)
{
    // Closing first makes the new text and parameters take effect on this open. Callers use the
    // empty-or-not answer to decide whether to insert a row.
    dataSet.close();
    dataSet.setCommandText(sql);
    bindAll(dataSet, params);
    dataSet.open();
    return !dataSet.isEmpty();
}

void ExecuteWithParams(data::Command& command, const QString& sql, const QVariantMap& params)
{
    command.setCommandType(data::CommandType::Text);
    command.setCommandText(sql);
    bindAll(command, params);
    command.execute();
}
