#pragma once
// The public-works window; this program holds the part that the general person
// picker calls back: the picked person for the row being edited in the current
// list of public works.

#include "core/windows/picked_window.h"
#include "core/subsystem_hooks.h"

class QLabel;

class TfPraceS : public TPickedWindow {
    Q_OBJECT
public:
    TfPraceS();

    // The person and position labels show the picked person; then the person
    // goes onto the list row being edited.
    void PersonPicked(const PickedPerson& person);
    // Opens the unit's lists on the list of the id and starts a new row of it.
    void AddRowToList(const QString& listUid);
    // The person of the row being added or edited; empty when there is none.
    QString PersonOfEditedRow() const;

private:
    data::DataSet* qWykaz;
    data::DataSet* qWykazL;
    data::DataSet* qPom;
    QLabel* wOsoba;
    QLabel* wStanowisko;
};
