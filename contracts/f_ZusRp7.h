#pragma once
// The Rp-7 window: certificates of employment and wages (kdtZusRp7) of the
// unit's persons, dated by `StanNa`, with their yearly wages, their attachment
// rows of absence periods and the unit's wage-transfer rules (kdsZusRp7). The
// fill takes two options, "Wyn31" and "Podatkowo", kept per calculation unit.
//
// The summaries window reads the open window's current certificate through
// the form registry:
//   if (auto* w = FindForm<TfZusRp7>()) if (auto c = w->CurrentCertificate()) ... c->key (UID), c->osoba, c->date (StanNa)

#include "contracts/zus_wages_form.h"

namespace widgets {
class RadioGroup;
}

class TfZusRp7 : public TZusWagesForm {
    Q_OBJECT
public:
    TfZusRp7();

protected:
    void newCertificate(data::DataSet& certificate) override;
    void setFillOptions(data::Command& fill) override;
    void readSettings() override;
    void writeSettings() override;

private:
    void buildEditor();
    void buildWages();
    void buildAttachments();

    widgets::RadioGroup* xPodatkowo = nullptr;
};

