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
    // Opens the unit's list numbers on the first and the persons of it.
    void OpenNumbers();
    // The persons of the current list number, and the current one of them.
    int PersonCount() const;
    QString CurrentPerson() const;

private:
    data::DataSet* qZb;
    data::DataSet* qZbO;
};
