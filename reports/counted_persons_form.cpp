/*
 * Builds the counting person list: the data line, five description lines and the columns, then a
 * heading group on headingField whose header restarts the numbering. The detail band numbers and
 * counts each new person, and the summary prints the count. m_lp and m_count are shared by these
 * band handlers and reset both in DataOpened and after the summary prints.
 */
#include "reports/counted_persons_form.h"

TCountedPersonsForm::TCountedPersonsForm(const QString& name, const QString& reportTitle, const QString& title,
                                         const std::vector<Column>& columns, const QString& headingField)
    : TPersonListForm(name, report::Orientation::Portrait, reportTitle, title)
{
    m_readsForward = true;
    AddDataLine();
    AddDescriptionBand(5);
    BuildColumns(columns);

    report::Group& group = AddHeadingGroup(headingField);
    group.header().beforePrint = [this](report::Band&, bool&) { m_lp = 0; };
    Rule(group.addFooter(QStringLiteral("kg"), 4), QStringLiteral("RuleGroup"), 1);

    qRep.detail().beforePrint = [this](report::Band&, bool&) {
        QString number;
        // An Lp1 of 0 or 1 both start a person; continuation rows print an empty number and are
        // not counted.
        if (Row().asInteger(QStringLiteral("Lp1")) < 2) {
            ++m_count;
            number = QString::number(++m_lp);
        }
        Find(QStringLiteral("lLp")).caption = number;
    };

    report::Band& summary = qRep.summary();
    summary.height = 20;
    Label(summary, QStringLiteral("lLp1"), {0, 3, PageWidth(), RowHeight}, {}).setBold(true);
    summary.beforePrint = [this](report::Band&, bool& print) {
        Find(QStringLiteral("lLp1")).caption = QStringLiteral("Ilość osób ogółem:  ") + QString::number(m_count);
        m_count = 0;
        m_lp = 0;
        print = m_printCount;
    };
    AddRestrictedNote(summary.addChild(QStringLiteral("ChildBand1"), 18), 2, true);
}

void TCountedPersonsForm::DataOpened()
{
    m_count = 0;
    m_lp = 0;
}
