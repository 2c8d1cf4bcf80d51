#pragma once
// Commands and data sets made in code on the data module's connection
// (time-out 30 s, command type text). They answer false when none can be made
// (no data module); the caller owns what it gets.

#include "platform/data/command.h"
#include "platform/data/dataset.h"

#include <memory>

inline constexpr int AdoObjectTimeoutSeconds = 30;

bool NewAdoCommand(std::unique_ptr<data::Command>& command);
bool NewAdoDataSet(std::unique_ptr<data::DataSet>& dataSet);
