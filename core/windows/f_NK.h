#pragma once
// The awards-and-penalties window; this program holds the part that the general
// person picker calls back: a new award for the picked person.

#include "core/windows/picked_window.h"

#include <QtCore/QDate>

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
    // Opens the list of awards and penalties of the unit.
    void OpenList();
    // The row being added: its person, day and kind; an empty person when no
    // row is being added.
    struct NewRow {
        QString person;
        QDate day;
        int kind = 0;
    };
    NewRow RowBeingAdded() const;
    // The kinds shown: 0 awards, otherwise penalties.
    int TypNK = 0;
    // The code of the first kind of the list of kinds ("N" award, "K" penalty),
    // empty when the list is not open.
    QString FirstKindCode() const;

private:
    data::DataSet* qWykaz;
    data::DataSet* qNK;
    data::DataSet* qPom;
    widgets::BoundLabel* tOsoba;
    QLabel* lOsoba;
    QLabel* lStanowisko;
    widgets::DataSource* dsWykaz;
    widgets::BoundLabel* tStanowisko;
};
