#pragma once
// The employees window; this program holds the part that the general person
// picker calls back: the choice of the person with whom the current employee's
// ZUS and tax matters are settled ("Osoba do rozliczeń z ZUS i US ->").

#include "core/windows/picked_window.h"

namespace widgets {
class RadioGroup;
}

class TfPracownicy : public TPickedWindow {
    Q_OBJECT
public:
    TfPracownicy();

    void PersonPicked(const QString& uid);
    void RefreshList();
    void LocatePerson(const QString& uid);
    // The current employee and the text of the person settling their matters
    // ("number - name"); empty when the list is empty.
    QString CurrentPerson() const;
    QString CurrentSettlementPerson() const;

    qint16 Kto1 = 1;
    qint16 Kto2 = 1;
    qint16 Kolejnosc = 1;

private:
    QString currentField(const QString& name) const;

    data::DataSet* qWykaz;
    data::DataSet* qPom;
    widgets::RadioGroup* xCo;
    widgets::RadioGroup* xCo1;
    data::Command* qZm;
};
