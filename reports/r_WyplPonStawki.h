#pragma once
// Report 29, "Wypłaty poniżej stawki (kadry)": the pay of one month below the
// person's monthly pay rate, payment by payment, in the accounting or tax view.

#include "reports/titled_list_form.h"

class TrWyplPonStawki : public TTitledListForm {
    Q_OBJECT
public:
    TrWyplPonStawki();

protected:
    void Prepare() override;

private:
    // The payment kinds ticked in the summaries window, as parameters and a line.
    void PaymentKinds();
};
