#include "contracts/zus_wages_form.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QTabWidget>

namespace {
const QString Wyn31 = QStringLiteral("Wyn31");
}

TZusWagesForm::TZusWagesForm(const ZusWindowKind& kind, const WageRulesKind& rules)
    : TZusCertificateForm(kind), m_rules(rules)
{
    xRoczne = new QCheckBox(QStringLiteral("Wyn.roczne (31) przypisywać do poprzedniego roku"), Ts1);
    xRoczne->setObjectName(QStringLiteral("xRoczne"));
    certificateOptions()->addWidget(xRoczne);
    qPodstaw.parameters().add(QStringLiteral("@Wyn31"), data::FieldType::Boolean);
}

void TZusWagesForm::addWageTabs(const TZusRowsTab::Rows& wages, const QString& wagesCaption,
                                const TZusRowsTab::Rows& attachments, const QString& attachmentsCaption)
{
    Ts2 = new TZusRowsTab(this, wages);
    Ts2->setObjectName(QStringLiteral("Ts2"));
    qWyn = Ts2->rows;
    addRowsTab(Ts2, wagesCaption);
    Ts3 = new TZusRowsTab(this, attachments);
    Ts3->setObjectName(QStringLiteral("Ts3"));
    qZal = Ts3->rows;
    addRowsTab(Ts3, attachmentsCaption);
    Ts4 = new TZusWageRules(m_rules);
    PC->addTab(Ts4, QStringLiteral("Zasady przenoszenia wynagrodzeń"));
}

void TZusWagesForm::FormCreate()
{
    TZusCertificateForm::FormCreate();
    Ts4->Start();
    PC->setCurrentWidget(Ts0);
    xRoczne->setChecked(readFlag(Wyn31));
    readSettings();
}

void TZusWagesForm::setFillOptions(data::Command& fill)
{
    fill.param(QStringLiteral("@Wyn31")).setValue(xRoczne->isChecked());
}

void TZusWagesForm::FormClose()
{
    writeFlag(Wyn31, xRoczne->isChecked());
    writeSettings();
}
