/*
 * Builds and feeds the leave-balance layout shared by reports 30 and 45. The constructor adds the
 * data line, the description lines, a two-line column header with its detail band, a heading group
 * on NazwaS, a person group on UID and the summary. The detail band counts a person's rows and
 * adds each row's PozostaloG to the person's time. The person footer moves that time into the
 * report total, and the summary prints the total; both texts come from TimeText, which asks the
 * database. DataOpened zeroes these counters and the person number so each run starts from zero.
 */
#include "reports/leave_balance_form.h"

#include "core/errors.h"
#include "core/report_params.h"
#include "platform/format/value_format.h"

#include <cmath>

namespace {

constexpr qreal HeadingLine = 14;
// The three quantity blocks start at 330, 460 and 590, each 130 wide.
constexpr qreal QuantitiesLeft = 330;
constexpr qreal QuantityWidth = 130;

} // namespace

qint64 IntegerValue(const QVariant& value)
{
    if (value.isNull())
        return 0;
    bool ok = false;
    qint64 number = 0;
    if (value.metaType() == QMetaType::fromType<Currency>() || value.typeId() == QMetaType::Double) {
        const double amount = formats::toDouble(value);
        ok = amount == std::trunc(amount);
        number = qint64(amount);
    } else {
        number = value.toString().toLongLong(&ok);
    }
    if (!ok)
        throw EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(value.toString()));
    return number;
}

TLeaveBalanceForm::TLeaveBalanceForm(const QString& name, const QString& title, int descriptionLines, const QString& typeField, qreal typeWidth)
    : TPersonListForm(name, report::Orientation::Portrait, QStringLiteral("WykorzystanieUrlopow"), title)
{
    AddDataLine();
    AddDescriptionBand(descriptionLines);
    BuildColumns(typeField, typeWidth);
    AddHeadingGroup(QStringLiteral("NazwaS"));
    BuildPersonGroup();
    BuildSummary();
}

void TLeaveBalanceForm::BuildColumns(const QString& typeField, qreal typeWidth)
{
    report::Band& header = qRep.columnHeader();
    // Two heading lines of 14 plus 10 make the header 38 high, which puts the bottom rule at 35.
    header.height = 2 * HeadingLine + 10;
    Rule(header, QStringLiteral("RuleHeaderTop"), 1);
    Label(header, QStringLiteral("labLp"), {0, 4, 25, HeadingLine}, QStringLiteral("Lp"), Qt::AlignRight);
    Label(header, QStringLiteral("labOsoba"), {30, 4, 280, HeadingLine}, QStringLiteral("Nazwisko i imię (nr ETO)"));
    Label(header, QStringLiteral("labStanowisko"), {QuantitiesLeft, 4, 300, HeadingLine}, QStringLiteral("Stanowisko"));
    const qreal second = 4 + HeadingLine;
    Label(header, QStringLiteral("labTyp"), {30, second, typeWidth, HeadingLine}, QStringLiteral("Typ absencji"));
    Label(header, QStringLiteral("labRok"), {QuantitiesLeft - 50, second, 40, HeadingLine}, QStringLiteral("Rok"),
          Qt::AlignHCenter);
    // Each heading is centred over a 130-wide block. Below it sit a 40-wide day count with mask
    // ### and, 44 further right, a 70-wide time field; for example, Wymiar is at 330 and WymG at
    // 374.
    const char* const headings[] = {"Wymiar", "Wykorzystanie", "Pozostało"};
    for (int i = 0; i < 3; ++i)
        Label(header, QStringLiteral("labQ%1").arg(i), {QuantitiesLeft + i * QuantityWidth, second, QuantityWidth - 4,
                                                        HeadingLine},
              QString::fromUtf8(headings[i]), Qt::AlignHCenter);
    Rule(header, QStringLiteral("RuleHeaderBottom"), header.height - 3);

    report::Band& detail = qRep.detail();
    detail.height = RowHeight + 1;
    Value(detail, typeField, {30, 0, typeWidth, RowHeight}, typeField, {}, Qt::AlignLeft);
    Value(detail, QStringLiteral("Rok"), {QuantitiesLeft - 50, 0, 40, RowHeight}, QStringLiteral("Rok"), {},
          Qt::AlignHCenter);
    const std::pair<const char*, const char*> quantities[] = {{"Wymiar", "WymG"}, {"Wykorzystanie", "WykG"},
                                                              {"Pozostalo", "PozG"}};
    for (int i = 0; i < 3; ++i) {
        const qreal left = QuantitiesLeft + i * QuantityWidth;
        Value(detail, QString::fromLatin1(quantities[i].first), {left, 0, 40, RowHeight},
              QString::fromLatin1(quantities[i].first), QStringLiteral("###"));
        Value(detail, QString::fromLatin1(quantities[i].second), {left + 44, 0, 70, RowHeight},
              QString::fromLatin1(quantities[i].second), {});
    }
    // Every printed detail row counts toward the current person and adds its PozostaloG.
    // IntegerValue throws if that field holds a fraction.
    detail.beforePrint = [this](report::Band&, bool&) {
        ++m_personRows;
        m_personTime += IntegerValue(Row().value(QStringLiteral("PozostaloG")));
    };
}

void TLeaveBalanceForm::BuildPersonGroup()
{
    report::Group& person = qRep.addGroup(QStringLiteral("QRGroup3"), {QStringLiteral("UID")}, RowHeight + 3);
    report::Band& header = person.header();
    report::Item& lp = RowNumberLabel(header, {0, 2, 25, RowHeight});
    Value(header, QStringLiteral("Osoba"), {30, 2, 290, RowHeight}, QStringLiteral("Osoba"), {}, Qt::AlignLeft)
        .setBold(true);
    Value(header, QStringLiteral("Stanowisko"), {QuantitiesLeft, 2, 380, RowHeight}, QStringLiteral("Stanowisko"), {},
          Qt::AlignLeft);
    // Each person header takes the next number and resets the row count that the detail band
    // increments.
    header.beforePrint = [this, &lp](report::Band&, bool&) {
        lp.caption = QString::number(++m_lp);
        m_personRows = 0;
    };

    // The footer's figures sit under the third block (Pozostało), at 590 for the days and 634 for
    // the time.
    const qreal left = QuantitiesLeft + 2 * QuantityWidth;
    report::Band& footer = person.addFooter(QStringLiteral("rPrac"), RowHeight + 5);
    Rule(footer, QStringLiteral("RulePrac"), 1, QuantitiesLeft, 3 * QuantityWidth);
    Label(footer, QStringLiteral("labPrac"), {QuantitiesLeft, 3, 2 * QuantityWidth, RowHeight},
          QStringLiteral("do wykorzystania "), Qt::AlignRight);
    report::Item& days = Total(footer, QStringLiteral("sPrac"), {left, 3, 40, RowHeight}, QStringLiteral("Pozostalo"),
                               QStringLiteral("###"));
    report::Item& time = Label(footer, QStringLiteral("lPrac"), {left + 44, 3, 70, RowHeight}, {}, Qt::AlignRight);
    // Runs for every person. The person's time goes into the report total before the print
    // decision, so persons with a single row still count in the grand total. With fewer than two
    // rows the footer is hidden and its running sum sPrac is reset by hand, so the next person's
    // sum starts at zero.
    footer.beforePrint = [this, &days, &time](report::Band&, bool& print) {
        m_totalTime += m_personTime;
        const qint64 personTime = m_personTime;
        m_personTime = 0;
        if (m_personRows >= 2) {
            time.caption = TimeText(personTime);
            return;
        }
        days.resetSum();
        print = false;
    };
    Rule(footer.addChild(QStringLiteral("ChildPrac"), 4), QStringLiteral("RulePracChild"), 1);
}

void TLeaveBalanceForm::BuildSummary()
{
    report::Band& summary = qRep.summary();
    summary.height = RowHeight + 6;
    const qreal left = QuantitiesLeft + 2 * QuantityWidth;
    Label(summary, QStringLiteral("labOg"), {QuantitiesLeft - 100, 3, 2 * QuantityWidth + 100, RowHeight},
          QStringLiteral("do wykorzystania ogółem"), Qt::AlignRight)
        .setBold(true);
    Total(summary, QStringLiteral("sOg"), {left, 3, 40, RowHeight}, QStringLiteral("Pozostalo"), QStringLiteral("###"))
        .setBold(true);
    report::Item& time = Label(summary, QStringLiteral("lOg"), {left + 44, 3, 70, RowHeight}, {}, Qt::AlignRight);
    time.setBold(true);
    // The summary restarts person numbering and zeroes the total once it has been turned into
    // text.
    summary.beforePrint = [this, &time](report::Band&, bool&) {
        m_lp = 0;
        time.caption = TimeText(m_totalTime);
        m_totalTime = 0;
    };
    AddRestrictedNote(summary.addChild(QStringLiteral("ChildBand1"), 18), 2, true);
}

// The amount is written into the query text as a number; for example, 450 gives SELECT
// Czas=dbo.pl_czasM(450), and the Czas column of the result is returned as text.
QString TLeaveBalanceForm::TimeText(qint64 amount)
{
    return LookUp(QStringLiteral("SELECT Czas=dbo.pl_czasM(") + QString::number(amount) + QStringLiteral(")"), {},
                  QStringLiteral("Czas"))
        .toString();
}

void TLeaveBalanceForm::PersonParameter()
{
    // An empty UIDp leaves @UIDp unset.
    if (!ReportParams.UIDp.isEmpty())
        SetParam(QStringLiteral("@UIDp"), ReportParams.UIDp);
}

void TLeaveBalanceForm::CommonLines(const QString& arrearsLine)
{
    UnitCostCentreListsLines();
    // Only a Flag of 1 adds the arrears line, placed after the unit, cost-centre and payroll-list
    // lines.
    if (ReportParams.Flag == 1)
        AddFilterLine(arrearsLine);
}

void TLeaveBalanceForm::DataOpened()
{
    m_lp = 0;
    m_personRows = 0;
    m_personTime = 0;
    m_totalTime = 0;
}
