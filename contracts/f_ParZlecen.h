#pragma once
// The individual contract parameters: per contractor the place of work that the
// contracts window copies into each new bill and the transfer component of the
// hand-over to a payroll list; one row per person.

#include "core/R27_DBNav.h"
#include "core/child_windows.h"

class QLabel;
class QPushButton;
class TR27_DBEdit;
struct PickedPerson;

namespace widgets {
class DataGrid;
class LookupCombo;
} // namespace widgets

class TfParZlecen : public TChildForm {
    Q_OBJECT
public:
    TfParZlecen();

    void FormCreate() override;
    void RefreshList();
    // The general picker's hand-back: the person's labels, then the row.
    void PersonPicked(const PickedPerson& person);

private:
    void buildEditor();
    QString currentPerson() const;
    bool locked() const;
    void qWykazAfterScroll();
    void Nav0BeforeClick(TR27NavBtn button, bool& proceed);
    void Nav0AfterClick(TR27NavBtn button);
    QString personBefore();

    QString m_returnPerson;

    data::DataSet* qWykaz = nullptr;
    data::DataSet* qSklP = nullptr;
    data::DataSet* qPom = nullptr;
    widgets::DataSource* dsWykaz = nullptr;

    QWidget* panEdit0 = nullptr;
    QLabel* wOsoba = nullptr;
    QLabel* wStanowisko = nullptr;
    QPushButton* Button1 = nullptr;
    TR27_DBEdit* wZakladPracy = nullptr;
    widgets::LookupCombo* wSklP = nullptr;
    widgets::DataGrid* DBz = nullptr;
    TR27_DBNav* Nav0 = nullptr;
};

// Registers the window on its action and its picker route.
void RegisterParZlecen();
