#pragma once
// What the person lists share (the time-clock lists, the person, position,
// seniority, age, examination, relative and contract-end lists): columns laid
// out from one table into the column header and the detail band, the running
// number `lLp`, the first-level group heading, the person group that numbers a
// person and prints its first-row columns once, the summary with the
// restricted-access note, and the unit, cost-centre and payroll-list lines.

#include "reportkit/report_form.h"

#include <vector>

class TPersonListForm : public TReportForm {
public:
    // One column: its heading (two lines; `block` is a caption centred over the
    // consecutive columns that share it), its field (empty for the running
    // number) and how it prints.
    struct Column {
        QString top;
        QString bottom;
        QString field;
        qreal width;
        QString mask = {};
        Qt::Alignment alignment = Qt::AlignLeft;
        bool firstRowOnly = false;  // printed on the first row of a person only
        QString block = {};
        QString blockItem = {};    // the block caption's item name, when a handler changes it
        QString headingItem = {};  // the heading's item name, likewise
    };

protected:
    static constexpr qreal RowHeight = 15;

    TPersonListForm(const QString& name, report::Orientation orientation, const QString& reportTitle,
                    const QString& title);

    // The second title line `lData` under `lTyt` (the page header grows by it).
    report::Item& AddDataLine();
    // The description labels l1..lCount in the title band `TB1`.
    void AddDescriptionBand(int count);
    // The column header (headings between two rules) and the detail band's
    // items, left to right. The detail item of a column is named after its
    // field ("lLp" for the running number).
    void BuildColumns(const std::vector<Column>& columns);
    // Group `QRGroup1` on `Symbol`: its header prints `headingField` underlined.
    report::Group& AddHeadingGroup(const QString& headingField);
    // Group `QRGroup2` on `UID`, one unit high: a new person raises the running
    // number; the number and the first-row columns print on the person's first
    // detail row only.
    report::Group& AddPersonGroup();
    // Every detail row gets the next running number.
    void NumberEachRow();
    // Summary band `SummaryBand1` with the restricted-access note (when `Tak`
    // is not 0); the running number starts again after it.
    report::Band& BuildSummary();

    // "jednostka: ", "komórka: " and "listy płac: " lines, each when given.
    void UnitCostCentreListsLines();
    // "typ umowy: " and the mask as typed, with the type's name when the mask
    // holds no wildcard; the parameter gets the mask in LIKE form.
    void ContractTypeLine(const QString& mask, const QString& param = QStringLiteral("@TypUmowy"));
    // The title `lTyt` and the second title line.
    void SetTitle(const QString& text);
    void SetDataLine(const QString& text);

    report::Item& Find(const QString& name) const;
    void ShowFirstRowItems(bool show);

    int m_lp = 0;

private:
    std::vector<report::Item*> m_firstRowItems;
};

// The person choice of the summaries window (0 all, 1 employees, 2 others)
// picks one of three texts.
QString ByPersons(int choice, const QString& all, const QString& employees, const QString& others);
// "stan na dzień  " and the day as typed.
QString AsOfDayLine(const QString& dayText);
