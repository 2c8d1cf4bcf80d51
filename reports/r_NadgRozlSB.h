#pragma once
// Report 43, "Wersja B" settlement, detailed layout: each overtime entry with the time off taken against it.

#include "reports/overtime_form.h"

class TrNadgRozlSB : public TOvertimeSettlementForm {
public:
    TrNadgRozlSB() : TOvertimeSettlementForm(QStringLiteral("rNadgRozlSB"), Family::VersionB, Layout::Detailed) {}
};
