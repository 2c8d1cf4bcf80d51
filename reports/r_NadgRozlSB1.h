#pragma once
// Report 43, "Wersja B" settlement, general layout: one line per overtime entry.

#include "reports/overtime_form.h"

class TrNadgRozlSB1 : public TOvertimeSettlementForm {
public:
    TrNadgRozlSB1() : TOvertimeSettlementForm(QStringLiteral("rNadgRozlSB1"), Family::VersionB, Layout::General) {}
};
