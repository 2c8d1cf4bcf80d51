/*
 * Configures the balance report of absence entitlements for one year on the leave-balance base,
 * and declares its procedure's parameters. Prepare dates the heading with today, then sends the
 * year from RokOd and the ordering. It then adds the person parameter, the absence type and ZUS
 * code filters, and the lines shared with the base.
 */
#include "reports/r_WykorzystanieUrlopow.h"

#include "core/text_routines.h"
#include "core/report_params.h"

TrWykorzystanieUrlopow::TrWykorzystanieUrlopow()
    : TLeaveBalanceForm(QStringLiteral("rWykorzystanieUrlopow"), QStringLiteral("Stan niewykorzystania wymiarów absencji"),
                        6, QStringLiteral("Nazwa"), 240)
{
    DeclareProcedure(QStringLiteral("plr_NiewykUrlopow;1"), {{"@JK", data::FieldType::SmallInt},
                                                             {"@Rok", data::FieldType::SmallInt},
                                                             {"@UIDp", data::FieldType::Guid},
                                                             {"@Listy", data::FieldType::Text, 50},
                                                             {"@Jedn", data::FieldType::Text, 15},
                                                             {"@Komorka", data::FieldType::Text, 10},
                                                             {"@TypAbsencji", data::FieldType::Text, 3},
                                                             {"@KodZus", data::FieldType::Text, 3},
                                                             {"@Sortowanie", data::FieldType::Word},
                                                             {"@Uz", data::FieldType::Text, 20}});
}

void TrWykorzystanieUrlopow::Prepare()
{
    // The heading uses today's date, not a chosen day; only the year is taken from the parameters.
    SetDataLine(AsOfDayLine(DateToDmyText(today())));
    SetParam(QStringLiteral("@Rok"), ReportParams.RokOd);
    SetParam(QStringLiteral("@Sortowanie"), ReportParams.Sortowanie);
    PersonParameter();
    // Text3 filters by absence type and Text4 by ZUS absence code. Each goes to DictionaryLine
    // with its parameter, its line prefix and the dictionary it belongs to.
    DictionaryLine(ReportParams.Text3, QStringLiteral("@TypAbsencji"), QStringLiteral("typ absencji: "),
                   QStringLiteral("kdsTypyAbsencji"));
    DictionaryLine(ReportParams.Text4, QStringLiteral("@KodZus"), QStringLiteral("kod absencji wg ZUS: "),
                   QStringLiteral("kdsKodyAbsencjiZus"));
    // CommonLines gets the wording of the overdue-only choice. This report declares no @TylkoZal
    // parameter of its own.
    CommonLines(QStringLiteral(" tylko wymiary zaległe"));
}
