#pragma once
// A new, empty payroll list of the unit: the list header entry with "&Utwórz" and
// "&Rezygnuje". Opened by the main window's action "nLista" (the payroll-lists
// window's Add runs it); the payroll-lists window reloads its lists afterwards.

#include "core/child_windows.h"

class QLabel;
class QPushButton;
class TListHeaderEntry;

class TfnLista : public TChildForm {
    Q_OBJECT
public:
    TfnLista();

    void FormCreate() override;

private:
    TListHeaderEntry* panLista = nullptr;
    QLabel* panCzekaj = nullptr;
    QPushButton* kTak = nullptr;
    QPushButton* kNie = nullptr;

    void kTakClick();
    void kNieClick();

    bool m_readOnly = false;
};
