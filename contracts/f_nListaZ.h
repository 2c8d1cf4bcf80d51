#pragma once
// A new payroll list made from contract bills: the list header entry, and the
// choice of bills (period, contract type, unit, cost-centre and kind-of-employment
// masks, pay system, paid or not) that the server puts on the list, one bill per
// person, the earliest. Opened by the main window's action "nListaZ"; several
// lists can be made one after another.

#include "core/child_windows.h"

class QLabel;
class QLineEdit;
class QPushButton;
class TListHeaderEntry;
class TR27_DateTime;
namespace data {
class DataSet;
}
namespace widgets {
class LookupCombo;
class RadioGroup;
} // namespace widgets

class TfnListaZ : public TChildForm {
    Q_OBJECT
public:
    TfnListaZ();

    void FormCreate() override;

    bool ReadOnlyAccess = false;
    bool ListCreated = false; // a list was made in this window

protected:
    // However the window closes, the payroll-lists window learns of the lists made.
    void FormClose() override;

private:
    QWidget* buildBillChoice();
    widgets::LookupCombo* lookup(QWidget* parent, const char* name, data::DataSet* list, const char* shown);
    QLineEdit* mask(QWidget* parent, const char* name, int length, widgets::LookupCombo* chooser);
    void AppendNewList();
    void kTakClick();
    void kNieClick();
    void RememberComponents();
    void FillList();
    void setWaiting(const QString& text);
    QString settingName(const char* suffix) const;

    data::DataSet* qJedn = nullptr;
    data::DataSet* qTypZlec = nullptr;
    data::DataSet* qKom = nullptr;
    data::DataSet* qRZ = nullptr;
    data::DataSet* qSP = nullptr;
    widgets::LookupCombo* xTypZlec = nullptr;
    widgets::LookupCombo* pJedn = nullptr;
    widgets::LookupCombo* pKom = nullptr;
    QLineEdit* xKom = nullptr;
    widgets::LookupCombo* pRZ = nullptr;
    QLineEdit* xRZ = nullptr;
    widgets::LookupCombo* xSP = nullptr;
    widgets::RadioGroup* wCo = nullptr;
    TR27_DateTime* xDataOd = nullptr;
    TR27_DateTime* xdataDo = nullptr;
    QLineEdit* xJedn = nullptr;
    TListHeaderEntry* panLista = nullptr;
    QLabel* panCzekaj = nullptr;
    QPushButton* kTak = nullptr;
    QPushButton* kNie = nullptr;
};
