/*
 * Configures the annual-leave balance report as of a chosen day on the same leave-balance base as
 * report 30, and declares its procedure's parameters. Prepare dates the heading and @Dzien with
 * DataOd. It passes the two leave codes from Text3 and Text4, the overdue-only flag and the
 * ordering, then the person parameter and the shared lines.
 */
#include "reports/r_WykorzystanieUrlopowD.h"

#include "core/report_params.h"
#include "core/text_routines.h"

TrWykorzystanieUrlopowD::TrWykorzystanieUrlopowD()
    : TLeaveBalanceForm(QStringLiteral("rWykorzystanieUrlopowD"), QStringLiteral("Stan niewykorzystania urlopów"), 5,
                        QStringLiteral("TypAbsencji"), 64)
{
    DeclareProcedure(QStringLiteral("plr_NiewykUrlopowD;1"), {{"@JK", data::FieldType::SmallInt},
                                                              {"@Dzien", data::FieldType::DateTime},
                                                              {"@Urlop", data::FieldType::Text, 3},
                                                              {"@UrlopZ", data::FieldType::Text, 3},
                                                              {"@UIDp", data::FieldType::Guid},
                                                              {"@Listy", data::FieldType::Text, 50},
                                                              {"@Jedn", data::FieldType::Text, 15},
                                                              {"@Komorka", data::FieldType::Text, 10},
                                                              {"@TylkoZal", data::FieldType::Word},
                                                              {"@Sortowanie", data::FieldType::Word},
                                                              {"@Uz", data::FieldType::Text, 20}});
}

void TrWykorzystanieUrlopowD::Prepare()
{
    // Unlike report 30, the day is the chosen DataOd, which is both printed and sent as @Dzien.
    SetDataLine(AsOfDayLine(DateToDmyText(ReportParams.DataOd.date())));
    SetParam(QStringLiteral("@Dzien"), ReportParams.DataOd);
    // Text3 and Text4 go out as text parameters for @Urlop and @UrlopZ, which are declared three
    // characters long.
    SetTextParam(QStringLiteral("@Urlop"), ReportParams.Text3);
    SetTextParam(QStringLiteral("@UrlopZ"), ReportParams.Text4);
    // Only Flag 1 asks for overdue leave only; any other value sends 0.
    SetParam(QStringLiteral("@TylkoZal"), ReportParams.Flag == 1 ? 1 : 0);
    SetParam(QStringLiteral("@Sortowanie"), ReportParams.Sortowanie);
    PersonParameter();
    // The wording passed to CommonLines describes the same choice that @TylkoZal sends above.
    CommonLines(QStringLiteral(" tylko urlopy zaległe"));
}
