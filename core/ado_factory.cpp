#include "core/ado_factory.h"

#include "core/f_dane.h"

bool NewAdoCommand(std::unique_ptr<data::Command>& command)
{
    if (!BazaDanych)
        return false;
    command = std::make_unique<data::Command>(BazaDanych->SERWER);
    command->setCommandType(data::CommandType::Text);
    command->setCommandTimeout(AdoObjectTimeoutSeconds);
    return true;
}

bool NewAdoDataSet(std::unique_ptr<data::DataSet>& dataSet)
{
    if (!BazaDanych)
        return false;
    dataSet = std::make_unique<data::DataSet>(BazaDanych->SERWER);
    dataSet->setCommandTimeout(AdoObjectTimeoutSeconds);
    return true;
}
