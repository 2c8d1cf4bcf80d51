#pragma once
// The awards-and-penalties window; this program holds the part that the general
// person picker calls back: a new award for the picked person.

#include "core/windows/picked_window.h"

class QLabel;
namespace widgets {
class BoundLabel;
class DataSource;
}

class TfNK : public TPickedWindow {
    Q_OBJECT
public:
    TfNK();

    void PersonPicked(const QString& uid);

    data::DataSet* qWykaz;
    data::DataSet* qNK;
    data::DataSet* qPom;
    widgets::BoundLabel* tOsoba;
    QLabel* lOsoba;
    QLabel* lStanowisko;
    // The kinds shown: 0 awards, otherwise penalties.
    int TypNK = 0;

private:
    widgets::DataSource* dsWykaz;
    widgets::BoundLabel* tStanowisko;
};
