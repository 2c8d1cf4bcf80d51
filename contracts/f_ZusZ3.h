#pragma once
// The Z-3 window: the payer's certificates for the sickness benefits of the
// unit's persons, one row of kdtZusZ3 per certificate, known to the user by the
// start of the absence and its type. Its points are mostly texts; forty of them
// hold dates typed through a mask (Z3DateFields).
//
// The summaries window reads the open window's current certificate through
// the form registry:
//   if (auto* w = FindForm<TfZusZ3>()) if (auto c = w->CurrentCertificate()) ... c->key (UID), c->osoba, c->date, c->typAbs

#include "contracts/zus_frame.h"

namespace widgets {
class LookupCombo;
}

class TfZusZ3 : public TZusCertificateForm {
    Q_OBJECT
public:
    TfZusZ3();

protected:
    void certificateTabShown() override;
    void newCertificate(data::DataSet& certificate) override;

private:
    void buildEditor();
    void buildHead();
    void buildWageTables();

    data::DataSet* qTypAbs = nullptr;
    data::DataSet* qOkresyP = nullptr;
    widgets::LookupCombo* wTypAbs = nullptr;
    QWidget* wDataOd = nullptr;
    widgets::LookupCombo* xOkres = nullptr;
};

// The fields of a Z-3 certificate in their order, with their types.
std::vector<std::pair<QString, data::FieldType>> Z3Fields();
// The forty text fields that hold dates.
QStringList Z3DateFields();

