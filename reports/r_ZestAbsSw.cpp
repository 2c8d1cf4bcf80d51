/*
 * Builds the listing of benefits and breaks on the shared absence form. It adds payment columns,
 * an amount aligned right and to the top, per-person totals of calendar days and amount, and
 * overall totals of both. BenefitPeriodLine composes the second title from the start dates and the
 * payment dates. Prepare sends each date only when its editor text is non-empty, passes the
 * no-payment flag as @BezW and adds the filter lines.
 */
#include "reports/r_ZestAbsSw.h"

#include "core/report_params.h"

namespace {

const QString AmountMask = QStringLiteral("### ### ### ##0.00");

// One part of the title by the dates given: both different, both equal, only the
// first, only the last, none.
QString DatesPart(const QString& from, const QString& to, const QString& range, const QString& day,
                  const QString& since, const QString& until)
{
    // With both dates the result is a range, or the one-day wording when they are equal. With one
    // date it is an open-ended since or until, and with none it is empty, so the caller can tell
    // that nothing was given.
    if (!from.isEmpty() && !to.isEmpty())
        return from != to ? QString(range + from + QStringLiteral(" - ") + to) : QString(day + from);
    if (!from.isEmpty())
        return since + from;
    if (!to.isEmpty())
        return until + to;
    return {};
}

} // namespace

QString BenefitPeriodLine(const QString& from, const QString& to, const QString& paidFrom, const QString& paidTo,
                          bool withoutPaymentOnly)
{
    // Example: the start dates are both set and differ, no payment dates are given and
    // withoutPaymentOnly is true. line holds the start range, payment becomes "bez daty wypłaty",
    // and the two are joined by ",  ".
    QString line = DatesPart(from, to, QStringLiteral("daty początku (data od) z okresu: "),
                             QStringLiteral("data początku (data od) w dniu: "),
                             QStringLiteral("data początku (data od) od dnia: "),
                             QStringLiteral("data początku (data od) do dnia: "));
    QString payment = DatesPart(paidFrom, paidTo, QStringLiteral("daty wypaty z okresu: "),
                                QStringLiteral("data wypłaty w dniu: "), QStringLiteral("data wypłaty od dnia: "),
                                QStringLiteral("data wypłaty do dnia: "));
    // The no-payment wording fills only an empty payment part. Payment dates, when given, take
    // precedence.
    if (payment.isEmpty() && withoutPaymentOnly)
        payment = QStringLiteral("bez daty wypłaty");
    // The separator is added only when both parts are present, so a lone part never carries a
    // stray comma.
    if (!payment.isEmpty() && !line.isEmpty())
        line += QStringLiteral(",  ");
    return line + payment;
}

TrZestAbsSw::TrZestAbsSw()
    : TAbsenceForm(QStringLiteral("rZestAbsSw"), QStringLiteral("ZestAbsSw"),
                   QStringLiteral("Zestawienie świadczeń i przerw w pracy"))
{
    BuildColumns({{{}, QStringLiteral("Data od"), QStringLiteral("DataOd"), 62},
                  {{}, QStringLiteral("Data do"), QStringLiteral("DataDo"), 62},
                  {QStringLiteral("Typ"), QStringLiteral("abs."), QStringLiteral("TypAbsencji"), 32},
                  {QStringLiteral("Kod"), QStringLiteral("wg.ZUS"), QStringLiteral("KodZus"), 44},
                  {QStringLiteral("Dni"), QStringLiteral("kalend,"), QStringLiteral("DniKal"), 40},
                  {QStringLiteral("Wypłacono"), QStringLiteral("za dni"), QStringLiteral("WyplZaDni"), 60},
                  {QStringLiteral("Data"), QStringLiteral("wypłaty"), QStringLiteral("DataWyplaty"), 62},
                  {QStringLiteral("% "), QStringLiteral("wypł."), QStringLiteral("ProcWyp"), 30},
                  {QStringLiteral("Kwota"), QStringLiteral("wypłaty"), QStringLiteral("KwotaWypl"), 80, AmountMask}},
                 true);
    // The amount is aligned right and to the top, like both of its totals below, so the amounts
    // line up on their last digit.
    qRep.detail().item(QStringLiteral("KwotaWypl"))->alignment = Qt::AlignRight | Qt::AlignTop;
    report::Group& person = AddPersonGroup();
    report::Band& footer = person.addFooter(QStringLiteral("QRBand1"), RowHeight + 6);
    ColumnTotal(footer, QStringLiteral("DniKal"));
    ColumnTotal(footer, QStringLiteral("KwotaWypl"), AmountMask).alignment = Qt::AlignRight | Qt::AlignTop;
    // BuildSummary is given only DniKal. The amount's overall total is added on its own so it can
    // carry AmountMask and the same alignment.
    BuildSummary({QStringLiteral("DniKal")});
    ColumnTotal(qRep.summary(), QStringLiteral("KwotaWypl"), AmountMask).alignment = Qt::AlignRight | Qt::AlignTop;
    DeclareProcedure(QStringLiteral("plr_ZestAbsSw;1"), {{"@JK", data::FieldType::SmallInt},
                                                         {"@DataOd", data::FieldType::DateTime},
                                                         {"@DataDo", data::FieldType::DateTime},
                                                         {"@TypAbsencji", data::FieldType::Text, 3},
                                                         {"@KodZus", data::FieldType::Text, 3},
                                                         {"@UIDp", data::FieldType::Guid},
                                                         {"@Listy", data::FieldType::Text, 50},
                                                         {"@Jedn", data::FieldType::Text, 15},
                                                         {"@Komorka", data::FieldType::Text, 10},
                                                         {"@Uz", data::FieldType::Text, 20},
                                                         {"@DataWOd", data::FieldType::DateTime},
                                                         {"@DataWDo", data::FieldType::DateTime},
                                                         {"@BezW", data::FieldType::Boolean}});
}

void TrZestAbsSw::Prepare()
{
    SetSecondTitle(BenefitPeriodLine(ReportParams.DataOdText, ReportParams.DataDoText, ReportParams.DataWOdText,
                                     ReportParams.DataWDoText, ReportParams.Flag == 1));
    if (!ReportParams.DataOdText.isEmpty())
        SetParam(QStringLiteral("@DataOd"), ReportParams.DataOd);
    if (!ReportParams.DataDoText.isEmpty())
        SetParam(QStringLiteral("@DataDo"), ReportParams.DataDo);
    if (!ReportParams.DataWOdText.isEmpty())
        SetParam(QStringLiteral("@DataWOd"), ReportParams.DataWOd);
    if (!ReportParams.DataWDoText.isEmpty())
        SetParam(QStringLiteral("@DataWDo"), ReportParams.DataWDo);
    // Flag 1 both adds "bez daty wypłaty" to the title, when no payment dates are given, and sets
    // @BezW.
    SetParam(QStringLiteral("@BezW"), ReportParams.Flag == 1);
    PersonFilterLine();
    AbsenceTypeLine(ReportParams.Text3, false);
    ZusCodeLine(ReportParams.Text4, false);
    PayrollListsLine(ReportParams.Listy);
    UnitLine(ReportParams.Jedn);
    CostCentreLine(ReportParams.Komorka);
}
