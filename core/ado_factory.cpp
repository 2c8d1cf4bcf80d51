#include "core/ado_factory.h"

#include "core/f_dane.h"

bool NewAdoCommand(std::unique_ptr<data::Command>& command)
{
    const TBazaDanych* dataModule = FindForm<TBazaDanych>();
    if (!dataModule)
        return false;
    command = std::make_unique<data::Command>(dataModule->SERWER);
    command->setCommandType(data::CommandType::Text);
    command->setCommandTimeout(AdoObjectTimeoutSeconds);
    return true;
}

bool NewAdoDataSet(std::unique_ptr<data::DataSet>& dataSet)
{
    const TBazaDanych* dataModule = FindForm<TBazaDanych>();
    if (!dataModule)
        return false;
    dataSet = std::make_unique<data::DataSet>(dataModule->SERWER);
    dataSet->setCommandTimeout(AdoObjectTimeoutSeconds);
    return true;
}
