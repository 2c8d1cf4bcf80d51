#pragma once
// The ERP-7 window: certificates of employment and wages (kdtZusERP7, integer
// identity `ID`) of the unit's persons, dated by `StanNa`, with their yearly
// wages, their attachment rows of benefit periods, up to twenty months in which
// the person exceeded the annual contribution base (tab "Przekroczenie
// podstawy") and the unit's wage-transfer rules (kdsZusERP7). "Podstaw dane"
// saves a certificate being edited before filling it, and fills a new one under
// the key its insert gave it.
//
// The summaries window reads the open window's current certificate through
// the form registry:
//   if (auto* w = FindForm<TfZusERP7>()) if (auto c = w->CurrentCertificate()) ... c->key (ID), c->osoba, c->date (StanNa)

#include "contracts/zus_wages_form.h"

class TfZusERP7 : public TZusWagesForm {
    Q_OBJECT
public:
    TfZusERP7();

    // The certificate's attachment flag follows its attachment rows.
    void UpdateZalFlag();

protected:
    bool editsCertificate(QWidget* tab) const override;
    void certificateTabShown() override;
    void newCertificate(data::DataSet& certificate) override;
    void fillCertificate() override;

private:
    void buildEditor();
    void buildExcessTab();
    void buildWages();
    void buildAttachments();
    void Nav1AfterClick(TR27NavBtn button);

    QWidget* Ts5 = nullptr;
    QWidget* panPrzekr = nullptr;
};

