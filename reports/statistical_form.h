#pragma once
// What the statistical forms (Z-03, Z-05, Z-10) share: the employer's name with
// its REGON and PKD, the procedure's figures printed under their masks, and no
// description lines, no restricted-access note.

#include "reportkit/report_form.h"

class TStatisticalForm : public TReportForm {
public:
    // The employer's REGON and PKD as the forms print them.
    QString Regon() const { return m_regon; }
    QString Pkd() const { return m_pkd; }

protected:
    TStatisticalForm(const QString& name, const QString& reportTitle);

    // Reads the employer's name, REGON and PKD (the name into `LNazwaFirmy`).
    void ReadEmployer();
    // `lRegon` "REGON:  " and the number, and `lPKD` with the prefix, at the left.
    void AddEmployerLabels(report::Band& band, qreal top, const QString& pkdPrefix);
    // Sets the captions of the labels AddEmployerLabels made.
    void FillEmployerLabels();
    report::Item& Title(report::Band& band, const QString& name, qreal top, const QString& text, int pointSize = 14);

private:
    QString m_regon;
    QString m_pkd;
    QString m_pkdPrefix;
};
