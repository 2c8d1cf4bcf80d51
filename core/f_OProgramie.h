#pragma once
// The about box: the program's and the work database's versions.

#include "core/child_windows.h"

class QLabel;

class TfOProgramie : public TChildForm {
    Q_OBJECT
public:
    TfOProgramie();

    void FormCreate() override;
    Qt::WindowFlags FrameFlags() const override;

private:
    QLabel* labVer_Prog = nullptr;
    QLabel* labVer_DB = nullptr;
};
