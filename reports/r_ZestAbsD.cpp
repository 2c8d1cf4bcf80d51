/*
 * Lists the absences that cover one day, with the person, the dates and both day counts, plus a
 * summary of the day totals. DayCountCondition turns Choice3 and the count in Option into optional
 * condition text. Prepare shows that text as the second title and sends @Co as 0 whenever the text
 * is empty, so the heading and the procedure's filter agree.
 */
#include "reports/r_ZestAbsD.h"

#include "core/report_params.h"

QString DayCountCondition(int choice, int days)
{
    // A choice outside 1 to 6, or a count of zero or less, gives no condition.
    if (days <= 0 || choice < 1 || choice > 6)
        return {};
    static const char* const Relations[] = {"powyżej ", "poniżej ", "równe "};
    // Odd choices count working days and even ones calendar days. (choice − 1) / 2 picks the
    // relation: choices 1–2 give above, 3–4 below and 5–6 equal. Example: choice 4 with 10 days
    // gives index 1, calendar days, and "poniżej 10 dni kalend.".
    const QString unit = choice % 2 ? QStringLiteral(" dni rob.") : QStringLiteral(" dni kalend.");
    return QString::fromUtf8(Relations[(choice - 1) / 2]) + QString::number(days) + unit;
}

TrZestAbsD::TrZestAbsD()
    : TAbsenceForm(QStringLiteral("rZestAbsD"), QStringLiteral("Absencje w dniu"), QStringLiteral("Absencje w dniu"))
{
    BuildColumns({{{}, QStringLiteral("Nazwisko i imię (nr ETO)"), QStringLiteral("Osoba"), 250},
                  {{}, QStringLiteral("Data od"), QStringLiteral("DataOd"), 80},
                  {{}, QStringLiteral("Data do"), QStringLiteral("DataDo"), 80},
                  {QStringLiteral("Dni"), QStringLiteral("robocze"), QStringLiteral("DniRob"), 70},
                  {QStringLiteral("Dni"), QStringLiteral("kalendarzowe"), QStringLiteral("DniKal"), 80}},
                 false);
    BuildSummary({QStringLiteral("DniRob"), QStringLiteral("DniKal")});
    DeclareProcedure(QStringLiteral("plr_ZestAbsD;1"), {{"@JK", data::FieldType::SmallInt},
                                                        {"@Data", data::FieldType::DateTime},
                                                        {"@TypAbsencji", data::FieldType::Text, 300},
                                                        {"@KodZus", data::FieldType::Text, 300},
                                                        {"@UIDp", data::FieldType::Guid},
                                                        {"@Listy", data::FieldType::Text, 50},
                                                        {"@Jedn", data::FieldType::Text, 15},
                                                        {"@Komorka", data::FieldType::Text, 10},
                                                        {"@Uz", data::FieldType::Text, 20},
                                                        {"@Co", data::FieldType::Word},
                                                        {"@Dni", data::FieldType::SmallInt}});
}

void TrZestAbsD::Prepare()
{
    SetFixedTitle(QStringLiteral("Absencje w dniu") + QStringLiteral(" ") + ReportParams.DataOdText);
    const QString condition = DayCountCondition(ReportParams.Choice3, ReportParams.Option);
    SetSecondTitle(condition);
    if (!ReportParams.DataOdText.isEmpty())
        SetParam(QStringLiteral("@Data"), ReportParams.DataOd);
    // A count of 0 days is no condition.
    SetParam(QStringLiteral("@Co"), condition.isEmpty() ? 0 : ReportParams.Choice3);
    // @Dni is sent as given even when @Co is 0.
    SetParam(QStringLiteral("@Dni"), ReportParams.Option);
    PersonFilterLine();
    AbsenceTypeLine(ReportParams.Text3, true);
    ZusCodeLine(ReportParams.Text4, true);
    PayrollListsLine(ReportParams.Listy);
    UnitLine(ReportParams.Jedn);
    CostCentreLine(ReportParams.Komorka);
}
