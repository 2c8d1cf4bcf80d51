#pragma once
// Report 13, the yearly work-time card: for each person a page (or more) with a
// block of lines per month over the 31 day columns and a total, and the month's
// summary line. TrCzasRokA, chosen when absences are to be shown, adds the
// absence lines and the absences of the summary line.

#include "reports/work_time_form.h"

class TrCzasRok : public TWorkTimeForm {
    Q_OBJECT
public:
    TrCzasRok();

protected:
    // The variant with absences names its own procedure and memo lines.
    TrCzasRok(const QString& name, const QString& procedure, bool absences);
    void Prepare() override;

private:
    bool m_absences;
};
