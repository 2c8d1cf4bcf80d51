/*
 * Builds the absence listing on the shared absence form. Its columns show the dates, type, ZUS
 * code, working and calendar days and DW1, and an optional italic comment line can follow each
 * absence. A per-person footer totals both day counts, and a summary gives the same totals.
 * Prepare maps the report parameters to the procedure's inputs and to the filter lines of the
 * heading. It also sets m_commentsHidden, which the comment band's beforePrint reads at print
 * time.
 */
#include "reports/r_ZestAbs.h"

#include "core/report_params.h"

namespace {

// "w okresie: " or "w dniu: " (absences within the period), or the same for the
// absences that begin in it.
QString PeriodLine(bool within, const QString& from, const QString& to)
{
    // Equal texts mean a one-day period and give the day wording followed by that date. Otherwise
    // from and to are joined by " - ". within chooses between wording for absences inside the
    // period and wording for absences that begin in it.
    if (from == to)
        return (within ? QStringLiteral("w dniu: ") : QStringLiteral("data początku absencji (data od) z dnia: ")) + from;
    return (within ? QStringLiteral("w okresie: ") : QStringLiteral("daty początku absencji (data od) z okresu: ")) + from +
           QStringLiteral(" - ") + to;
}

} // namespace

TrZestAbs::TrZestAbs()
    : TAbsenceForm(QStringLiteral("rZestAbs"), QStringLiteral("Zestawienie absencji"),
                   QStringLiteral("Zestawienie absencji"))
{
    BuildColumns({{{}, QStringLiteral("Data od"), QStringLiteral("DataOd"), 75},
                  {{}, QStringLiteral("Data do"), QStringLiteral("DataDo"), 75},
                  {QStringLiteral("Typ"), QStringLiteral("abs."), QStringLiteral("TypAbsencji"), 45},
                  {QStringLiteral("Kod"), QStringLiteral("wg.ZUS"), QStringLiteral("KodZus"), 50},
                  {QStringLiteral("Dni"), QStringLiteral("robocze"), QStringLiteral("DniRob"), 65},
                  {QStringLiteral("Dni"), QStringLiteral("kalendarzowe"), QStringLiteral("DniKal"), 75},
                  {QStringLiteral("N"), QStringLiteral("Z"), QStringLiteral("DW1"), 30}},
                 true);
    // A child of the detail band, one row high, whose Opis value runs from PersonWidth to the
    // page's right edge.
    report::Band& comment = qRep.detail().addChild(QStringLiteral("ChildBand2"), RowHeight);
    Value(comment, QStringLiteral("Opis"), {PersonWidth, 0, PageWidth() - PersonWidth, RowHeight}, QStringLiteral("Opis"),
          {}, Qt::AlignLeft)
        .font.setItalic(true);
    comment.beforePrint = [this](report::Band&, bool& print) {
        // Prints only when comments were asked for and the row has a non-empty Opis, so rows
        // without a comment take no extra space.
        print = print && !m_commentsHidden && !Row().asString(QStringLiteral("Opis")).isEmpty();
    };
    report::Group& person = AddPersonGroup();
    report::Band& footer = person.addFooter(QStringLiteral("QRBand1"), RowHeight + 6);
    // 245 equals the widths of the four columns before DniRob (75 + 75 + 45 + 50), and 140 equals
    // those of DniRob and DniKal (65 + 75), so the rule spans the two totals.
    Rule(footer, QStringLiteral("RulePerson"), 1, PersonWidth + 245, 140);
    ColumnTotal(footer, QStringLiteral("DniRob"));
    ColumnTotal(footer, QStringLiteral("DniKal"));
    BuildSummary({QStringLiteral("DniRob"), QStringLiteral("DniKal")});
    DeclareProcedure(QStringLiteral("plr_ZestAbs;1"), {{"@JK", data::FieldType::SmallInt},
                                                       {"@Typ", data::FieldType::Word},
                                                       {"@DataOd", data::FieldType::DateTime},
                                                       {"@DataDo", data::FieldType::DateTime},
                                                       {"@TypAbsencji", data::FieldType::Text, 300},
                                                       {"@KodZus", data::FieldType::Text, 3},
                                                       {"@UIDp", data::FieldType::Guid},
                                                       {"@Listy", data::FieldType::Text, 50},
                                                       {"@Jedn", data::FieldType::Text, 15},
                                                       {"@Komorka", data::FieldType::Text, 10},
                                                       {"@Uz", data::FieldType::Text, 20},
                                                       {"@Co", data::FieldType::Word},
                                                       {"@RZ", data::FieldType::Text, 3}});
}

void TrZestAbs::Prepare()
{
    // Comments print only when Choice1 is 1; any other value hides them.
    m_commentsHidden = ReportParams.Choice1 != 1;
    SetSecondTitle(PeriodLine(ReportParams.Option == 1, ReportParams.DataOdText, ReportParams.DataDoText));
    // Option feeds both the wording of the second title and @Typ, so the heading and the
    // procedure's selection agree.
    SetParam(QStringLiteral("@Typ"), ReportParams.Option);
    // An editor that shows no date sends none.
    if (!ReportParams.DataOdText.isEmpty())
        SetParam(QStringLiteral("@DataOd"), ReportParams.DataOd);
    if (!ReportParams.DataDoText.isEmpty())
        SetParam(QStringLiteral("@DataDo"), ReportParams.DataDo);
    SetParam(QStringLiteral("@Co"), ReportParams.Choice3);
    PersonFilterLine();
    AbsenceTypeLine(ReportParams.Text3, true);
    ZusCodeLine(ReportParams.Text4, false);
    PayrollListsLine(ReportParams.Listy);
    UnitLine(ReportParams.Jedn);
    CostCentreLine(ReportParams.Komorka);
    EmploymentKindLine(ReportParams.RZ, QStringLiteral("@RZ"), QStringLiteral("rodzaj zatrudnienia: "));
}
