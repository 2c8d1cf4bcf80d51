#pragma once
// Report 7 at the cash desk: the landscape list with a signature line for every
// person paid in cash and a summary with the cash and transfer totals in figures
// and in words and the three signatures.

#include "reports/r_ListaSzcz.h"

class TrListaSzczK : public TrListaSzcz {
    Q_OBJECT
public:
    TrListaSzczK();

private:
    void BuildSignatureColumn();
    void BuildSummary();
};
