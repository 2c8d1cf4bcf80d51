#pragma once
// The public-works window; this program holds the part that the general person
// picker calls back: the picked person for the row being edited in the current
// list of public works.

#include "core/picked_window.h"

class QLabel;

class TfPraceS : public TPickedWindow {
    Q_OBJECT
public:
    TfPraceS();

    void PersonPicked(const QString& uid);

    data::DataSet* qWykaz;
    data::DataSet* qWykazL;
    data::DataSet* qPom;
    QLabel* wOsoba;
    QLabel* wStanowisko;
};

extern QPointer<TfPraceS> fPraceS;
