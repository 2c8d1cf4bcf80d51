#pragma once
// Report 10: the benefit card of one insured person: the person's insurance data
// in the page header and a row per benefit payment whose incapacity period starts
// in the chosen period; the rows are numbered from the number typed, so that a
// card kept on paper can go on.

#include "reportkit/report_form.h"

class TrKartaZas : public TReportForm {
public:
    TrKartaZas();

protected:
    void Prepare() override;

private:
    void BuildPageHeader();
    void BuildColumns();
    int m_startNumber = 0;
    int m_rowNumber = 0;
};
