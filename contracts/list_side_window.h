#pragma once
// Base of the side windows of the payroll lists: each activation reads the current
// person and list of the payroll-lists window, shows the person's name and
// position, and loads the window's data for a person the user may see.

#include "core/child_windows.h"

#include <optional>

class QLabel;
class QVBoxLayout;

// The payroll-lists window's current person and list.
struct ListPerson {
    QString NrEto;
    QString Osoba;
    QString Stanowisko;
    bool locked = false; // OgrDostep "V"
    QString UID_tblPracownicy;
    int Rok = 0;
    int Miesiac = 0;

    // Nothing when the payroll-lists window is closed or has no current person.
    static std::optional<ListPerson> Current();
};

class TListSideWindow : public TChildForm {
    Q_OBJECT
public:
    TListSideWindow(const char* formName, const QString& caption);

    void FormActivate();

    QLabel* paNazwisko = nullptr;

protected:
    QVBoxLayout* body() const { return m_body; }
    // Closes the window's data sets.
    virtual void CloseData() = 0;
    // Loads the window's data for the person (not locked).
    virtual void LoadData(const ListPerson& person) = 0;

private:
    QVBoxLayout* m_body;

    QLabel* paStanowisko = nullptr;
};
