#pragma once
// The wait window shown while a report fetches much data; its caption is the
// global `WaitCaption`.

#include "core/child_windows.h"

class TfCzekaj : public TChildForm {
    Q_OBJECT
public:
    TfCzekaj();

    void FormCreate() override;
    bool CentredInMainWindow() const override { return true; }
    Qt::WindowFlags FrameFlags() const override;
};
