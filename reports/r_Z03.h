#pragma once
// Report 58: the figures of the employment and pay report Z-03 from the start of
// the year to the end of a month, one row of figures.

#include "reports/statistical_form.h"

class TrZ03 : public TStatisticalForm {
public:
    TrZ03();

protected:
    void Prepare() override;

private:
    void BuildTitleBand();
    void BuildDetail();
    // A position's caption lines, its number and figure, from `top`.
    void Position(report::Band& band, qreal top, const QStringList& caption, const QString& number, const QString& field);
};
