#pragma once
// What the six forms of the overtime settlement (report 43) share: two families
// on two procedures (the standard one and "Wersja B", which takes fewer
// parameters and prints at most five description lines), each in three layouts:
// detailed (each overtime entry with the time off taken against it), general
// (one line per entry) and short (date, code, hours left).

#include "reportkit/report_form.h"

class TOvertimeSettlementForm : public TReportForm {
public:
    enum class Family { Standard, VersionB };
    enum class Layout { Detailed, General, Short };

    // The number of description lines counted (the person's included, found or not).
    int LinesCounted() const { return NextFilterLine() - 1; }

protected:
    TOvertimeSettlementForm(const QString& name, Family family, Layout layout);

    void Prepare() override;
    void DataOpened() override;

private:
    void BuildDetailed();
    void BuildGeneral();
    void BuildShort();
    void BuildSummary();
    void DeclareParameters();
    // The person group `QRGroup1` on `UIDx`, its header the person's text.
    report::Group& AddPersonGroup();
    // The ten values of an overtime entry, left to right, from `left`.
    void EntryValues(report::Band& band, qreal left);
    // Headings over the values of EntryValues, the block "N A D G O D Z I N Y"
    // included; `timeOff` adds the block "O D B I Ó R  G O D Z I N".
    void EntryHeadings(report::Band& band, qreal left, bool timeOff);
    QString Note() const;

    Family m_family;
    Layout m_layout;
};
