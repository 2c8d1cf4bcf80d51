#pragma once
// The military-records window; this program holds the part that the general
// person picker calls back: a record for the picked person, opened for editing.

#include "core/windows/picked_window.h"

class TfWKU : public TPickedWindow {
    Q_OBJECT
public:
    TfWKU();

    void PersonPicked(const QString& uid);
    // Opens the unit's list of military records.
    void OpenList();
    // The person of the record being edited; empty when none is.
    QString PersonOfEditedRecord() const;

private:
    data::DataSet* qWykaz;
    data::DataSet* qDodany;
};
