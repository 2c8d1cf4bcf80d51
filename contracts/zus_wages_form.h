#pragma once
// What the Rp-7 and ERP-7 windows add to the certificate frame: the tab of the
// certificate's yearly wages, the tab of its attachment rows, the tab of the
// wage-transfer rules, and the option "Wyn.roczne (31) przypisywać do
// poprzedniego roku" of the fill, kept in the settings per calculation unit.

#include "contracts/zus_frame.h"
#include "contracts/zus_wage_rules.h"

class QCheckBox;

class TZusWagesForm : public TZusCertificateForm {
    Q_OBJECT
public:
    TZusWagesForm(const ZusWindowKind& kind, const WageRulesKind& rules);

    void FormCreate() override;

protected:
    // Adds the wages, attachment and rules tabs, in this order.
    void addWageTabs(const TZusRowsTab::Rows& wages, const QString& wagesCaption, const TZusRowsTab::Rows& attachments,
                     const QString& attachmentsCaption);
    void setFillOptions(data::Command& fill) override;
    void FormClose() override;
    // The window's further settings, read after the person tab is shown and
    // written as the window closes.
    virtual void readSettings() {}
    virtual void writeSettings() {}

    TZusRowsTab* Ts2 = nullptr; // wages, qWyn / Nav2 / panEdit2
    TZusRowsTab* Ts3 = nullptr; // attachment rows, qZal / Nav3 / panEdit3
    data::DataSet* qWyn = nullptr;
    data::DataSet* qZal = nullptr;

private:
    WageRulesKind m_rules;
    QCheckBox* xRoczne = nullptr;
    TZusWageRules* Ts4 = nullptr;
};
