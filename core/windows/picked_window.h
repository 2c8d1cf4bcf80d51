#pragma once
// Base of the windows that take persons from the pickers and of which this
// program holds only the parts the pickers need: the child-window closing and
// the making of their named data sets and commands on the shared connection.

#include "core/child_windows.h"
#include "platform/data/command.h"
#include "platform/data/dataset.h"

#include <memory>
#include <vector>

class TPickedWindow : public TChildForm {
    Q_OBJECT
public:
    TPickedWindow(const QString& formName, const QString& caption);
    ~TPickedWindow() override;

protected:
    data::DataSet* NewDataSet(const QString& name, int timeoutSeconds = 300);
    data::DataSet* NewProcedure(const QString& name, const QString& procedure, int timeoutSeconds = 600);
    data::Command* NewCommand(int timeoutSeconds = 300);

private:
    std::vector<std::unique_ptr<data::Command>> m_commands;
};

// Opens the data set on a text with its parameters bound; answers whether it has a row.
bool OpenWithParams(data::DataSet& dataSet, const QString& sql, const QVariantMap& params);
// Runs the command text with its parameters bound.
void ExecuteWithParams(data::Command& command, const QString& sql, const QVariantMap& params);
