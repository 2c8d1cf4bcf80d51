#pragma once
// What the absence summaries (reports 15, 16 and 60) share: the fixed title over
// the second title line `lTyt`, the seven description lines (the person, the
// absence type, the ZUS code, payroll lists, unit, cost centre), columns laid
// out from one table, the "Razem" summary that prints only when no person was
// given, and the restricted-access note below it.

#include "reportkit/report_form.h"

#include <vector>

class TAbsenceForm : public TReportForm {
public:
    static constexpr int DescriptionLines = 7;

    // One column: its two heading lines, its field and mask, its width.
    struct Column {
        QString top;
        QString bottom;
        QString field;
        qreal width;
        QString mask = {};
    };

protected:
    static constexpr qreal RowHeight = 15;
    // Where the columns of an absence begin, right of the person's number and name.
    static constexpr qreal PersonWidth = 250;

    TAbsenceForm(const QString& name, const QString& reportTitle, const QString& fixedTitle);

    // The column header ("Lp" and the person's name over the person's header when
    // `personGroup`) and the detail band's items; a column's item takes its field's name.
    void BuildColumns(const std::vector<Column>& columns, bool personGroup);
    // Group `QRGroup1` on `UIDx`: its header numbers the person and prints `Osoba`.
    report::Group& AddPersonGroup();
    // The running sum of a column's field under the column, in bold.
    report::Item& ColumnTotal(report::Band& band, const QString& field, const QString& mask = {});
    // Summary band "Razem" with the totals of these fields, printed only when no
    // person was given; the restricted-access note in its child band.
    void BuildSummary(const QStringList& totals, const QString& mask = {});

    void SetSecondTitle(const QString& text);
    void SetFixedTitle(const QString& text);
    // The person (line 1, only when found; no summary either way).
    void PersonFilterLine();
    // "typ absencji: " or, for several symbols joined by "," when `several`,
    // "typy absencji: " without a name.
    void AbsenceTypeLine(const QString& text, bool several);
    // "kod absencji wg ZUS: " or "kody absencji wg ZUS: " likewise.
    void ZusCodeLine(const QString& text, bool several);

    int m_lp = 0;
    bool m_summaryAllowed = true;

private:
    // Several values joined by ",": the "many" prefix and no name; else the
    // dictionary line of the one value.
    void ListOrDictionaryLine(const QString& text, bool several, const QString& param, const QString& one,
                              const QString& many, const QString& table);
};
