#pragma once
// The employee-parameters window; this program holds the part that the
// multi-person picker calls back: giving the marked persons the arrival time of
// the current time parameter.

#include "core/windows/picked_window.h"

class TfParamPrac : public TPickedWindow {
    Q_OBJECT
public:
    TfParamPrac();

    void PersonsPicked();
    // Shows the parameters of the person: the first of them is the current one.
    void ShowPerson(const QString& uid);

    // Set to 1 when arrival times were handed to the marked persons.
    int CzasyPrzypisane = 0;

private:
    data::DataSet* qPar2;
    data::Command* qZmC;
};
