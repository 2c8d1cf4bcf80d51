#pragma once
// Base of the side windows of the payroll lists: each activation reads the current
// person and list of the payroll-lists window, shows the person's name and
// position, and loads the window's data for a person the user may see.

#include "contracts/f_Listy.h"
#include "core/child_windows.h"

class QLabel;
class QVBoxLayout;

class TListSideWindow : public TChildForm {
    Q_OBJECT
public:
    TListSideWindow(const char* formName, const QString& caption);

    void FormActivate();

protected:
    QVBoxLayout* body() const { return m_body; }
    // Closes the window's data sets.
    virtual void CloseData() = 0;
    // Loads the window's data for the person (not locked).
    virtual void LoadData(const ListPerson& person) = 0;

private:
    QVBoxLayout* m_body;

    QLabel* paNazwisko = nullptr;
    QLabel* paStanowisko = nullptr;
};
