#pragma once
// Report 15: the absences of each person over a period with their working and
// calendar days, per-person and overall totals and, on request, each absence's
// comment.

#include "reports/absence_form.h"

class TrZestAbs : public TAbsenceForm {
public:
    TrZestAbs();

protected:
    void Prepare() override;

private:
    bool m_commentsHidden = true;
};
