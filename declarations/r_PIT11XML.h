#pragma once
// "Wykaz osób zawartych w pliku": the persons logged under one XML file, made
// and previewed by the declaration windows themselves (it has no report number).

#include "reportkit/report_form.h"

class TrPIT11XML : public TReportForm {
    Q_OBJECT
public:
    // logType: 1 PIT-11 files, 2 PIT-40 files; fileUid: the file's identifier.
    TrPIT11XML(int logType, const QString& fileUid);

protected:
    void Prepare() override;
    void DataOpened() override;

private:
    int m_logType;
    QString m_fileUid;
    int m_lp = 0;
};
