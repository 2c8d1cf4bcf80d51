#pragma once
// Saving the row of a data window whose Save must never lose what was typed: the
// window takes the navigator's Save over (its own Save cancels the row on a
// server error), so that a post that fails is reported with the row still in
// edit, and a saved row stays current when the data set is reopened.

#include "platform/data/dataset.h"

#include <functional>

namespace contracts {

// Runs `post` (the data set's own post when none is given), then reopens the
// data set on the saved row, found by its key field (the first row when it is
// gone). What `post` throws passes to the caller with the row untouched.
void SaveAndReopen(data::DataSet& dataSet, const QString& keyField, const std::function<void()>& post = {});

// A new GUID as the server writes it: braced, upper case.
QString NewGuidText();

} // namespace contracts
