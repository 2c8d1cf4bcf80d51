#pragma once
// The military-records window; this program holds the part that the general
// person picker calls back: a record for the picked person, opened for editing.

#include "core/windows/picked_window.h"

class TfWKU : public TPickedWindow {
    Q_OBJECT
public:
    TfWKU();

    void PersonPicked(const QString& uid);

    data::DataSet* qWykaz;

private:
    data::DataSet* qDodany;
};
