#pragma once
// Report 25, "Osoby z przyznanymi składnikami płac": the persons granted pay
// components with the period and amount of each grant. TrZestDod lists any number
// of components, a person with a line per component; TrZestDod1 one component,
// named in the page header, a person a line.

#include "reports/titled_list_form.h"

class TComponentHoldersForm : public TTitledListForm {
protected:
    TComponentHoldersForm(const QString& name, bool oneComponent, const std::vector<Column>& columns);
    void Prepare() override;

private:
    // The period title by the choice of grants, with the dates given.
    void PeriodTitle();

    bool m_oneComponent;
};

class TrZestDod : public TComponentHoldersForm {
    Q_OBJECT
public:
    TrZestDod();
};

class TrZestDod1 : public TComponentHoldersForm {
    Q_OBJECT
public:
    TrZestDod1();

protected:
    void DataOpened() override;
};

// The number of component symbols in the summaries window's text ("W002,W003":
// 2); report 25 prints one component with TrZestDod1.
int ComponentSymbolCount(const QString& components);
