#pragma once
// What the two leave-balance forms (reports 30 and 45) share: per person the
// entitlements with the days and time allowed, used and left; the time left is
// summed in the client per person and over the report and turned into its text
// by the database's dbo.pl_czasM. A person's footer prints only for two or more
// rows.

#include "reports/person_list_form.h"

#include <functional>

class TLeaveBalanceForm : public TPersonListForm {
public:
    // Today, for the as-of line of report 30 (tests fix it).
    std::function<QDate()> today = [] { return QDate::currentDate(); };

protected:
    // typeField: the field printed under "Typ absencji" and its width.
    TLeaveBalanceForm(const QString& name, const QString& title, int descriptionLines, const QString& typeField,
                      qreal typeWidth);

    // The unit, cost-centre and payroll-list lines, then the arrears line when
    // the flag is set.
    void CommonLines(const QString& arrearsLine);
    // The person given, without a line (the procedure takes it as it is).
    void PersonParameter();
    void DataOpened() override;

private:
    void BuildColumns(const QString& typeField, qreal typeWidth);
    void BuildPersonGroup();
    void BuildSummary();
    // The text of an amount of time as the database writes it.
    QString TimeText(qint64 amount);

    int m_personRows = 0;
    qint64 m_personTime = 0;
    qint64 m_totalTime = 0;
};

// The integer a field holds; a value that is no integer is refused (EConvertError).
qint64 IntegerValue(const QVariant& value);
