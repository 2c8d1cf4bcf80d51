#pragma once
// Report 7, "Szczegółowa lista wypłat": one payroll list person by person, up to
// four items a line. TrListaSzcz is the office variant; the cash-desk variant
// TrListaSzczK adds the signatures and the cash summary.

#include "reportkit/report_form.h"

class TrListaSzcz : public TReportForm {
    Q_OBJECT
public:
    TrListaSzcz();

protected:
    // The layout shared by both variants; signatureWidth is the room the cash
    // variant keeps at the right for the signature column.
    TrListaSzcz(const QString& name, report::Orientation orientation, const QString& reportTitle,
                qreal signatureWidth);

    void Prepare() override;
    void DataOpened() override;

    // Left edge and width of the item columns 1 to 3, and of the amount column 4.
    qreal ColumnLeft(int column) const;
    qreal ColumnWidth() const { return m_columnWidth; }
    report::Item& Find(const QString& name) const;

private:
    void BuildHeader();
    void BuildColumnHeader(qreal signatureWidth);
    void BuildPersonGroup();
    void BuildDetail();
    // Fonts and masks of one item column by its type flag and amount.
    void FormatItem(int column);
    void FormatCashColumn();

    qreal m_columnWidth = 0;
    int m_lp = 0;
};
