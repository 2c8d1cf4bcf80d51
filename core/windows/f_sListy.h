#pragma once
// The payroll-list numbers dictionary; this program holds the part that the
// general person picker calls back: the picked person added to the current
// list number.

#include "core/windows/picked_window.h"

class TfsListy : public TPickedWindow {
    Q_OBJECT
public:
    TfsListy();

    void PersonPicked(const QString& uid);

    data::DataSet* qZb;
    data::DataSet* qZbO;
};
