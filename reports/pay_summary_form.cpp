/*
 * Holds the shared setup of the pay summaries of reports 1, 4, 5 and 6: the constructor declares
 * the procedure's parameters once, and Prepare later fills them from ReportParams and writes the
 * description lines. The Kind chosen at construction decides which parameters exist and which
 * lines are written, so DeclareParameters and Prepare must agree on it. Each line helper both sets
 * its parameters and adds its line, so the order of calls in Prepare is the order in which the
 * lines print.
 */
#include "reports/pay_summary_form.h"

#include "core/report_params.h"
#include "core/text_routines.h"

namespace {

using data::FieldType;

QString PeriodText(uint16_t month, int32_t year) {
    return MonthName(month) + QStringLiteral(" ") + QString::number(year);
}

// Tax types typed as a lone blank or comma mean the statutory type.
bool MeansStatutoryTax(const QString& text) {
    return text == QStringLiteral(" ") || text == QStringLiteral(" ,") || text == QStringLiteral(",");
}

}  // namespace

TPaySummaryForm::TPaySummaryForm(const QString& name, Kind kind, const QString& procedure,
                                 report::Orientation orientation)
    : TReportForm(name, orientation), m_kind(kind) {
    m_readsForward = true;
    DeclareParameters(procedure);
}

void TPaySummaryForm::DeclareParameters(const QString& procedure) {
    DeclareProcedure(procedure, {{"@JK", FieldType::SmallInt}});
    // Which parameters exist depends on the kind. Report 4 gets the single @Rok and no payment
    // dates. Report 6 gets no @TypyPod. Only report 1 lacks @Typ and gets @Osoby and @Plec.
    data::Parameters& list = qZest->parameters();
    if (HasPeriod()) {
        list.add(QStringLiteral("@RokOd"), FieldType::SmallInt);
        list.add(QStringLiteral("@MiesOd"), FieldType::Word);
        list.add(QStringLiteral("@RokDo"), FieldType::SmallInt);
        list.add(QStringLiteral("@MiesDo"), FieldType::Word);
    } else {
        list.add(QStringLiteral("@Rok"), FieldType::SmallInt);
    }
    if (m_kind != Kind::Components)
        list.add(QStringLiteral("@Typ"), m_kind == Kind::ComponentsByMonth ? FieldType::Boolean : FieldType::Word);
    if (HasPeriod()) {
        list.add(QStringLiteral("@DataWyplOd"), FieldType::DateTime);
        list.add(QStringLiteral("@DataWyplDo"), FieldType::DateTime);
    }
    list.add(QStringLiteral("@Zatw"), FieldType::Boolean);
    list.add(QStringLiteral("@UIDp"), FieldType::Guid);
    list.add(QStringLiteral("@Listy"), FieldType::Text, 50);
    list.add(QStringLiteral("@Jedn"), FieldType::Text, 15);
    list.add(QStringLiteral("@Komorka"), FieldType::Text, 10);
    list.add(QStringLiteral("@Rz"), FieldType::Text, 3);
    list.add(QStringLiteral("@Sp"), FieldType::SmallInt);
    if (HasTaxTypes())
        list.add(QStringLiteral("@TypyPod"), FieldType::Text, 20);
    list.add(QStringLiteral("@Uz"), FieldType::Text, 20);
    if (m_kind == Kind::Components) {
        list.add(QStringLiteral("@Osoby"), FieldType::Word);
        list.add(QStringLiteral("@Plec"), FieldType::Text, 1);
    }
}

void TPaySummaryForm::Prepare() {
    const TReportParams& p = ReportParams;
    // Report 4 has no period, so its year comes from RokOd. Option 1 titles the months as tax
    // months, and any other value as accounting months.
    if (m_kind == Kind::ComponentsByMonth) {
        report::Item* title = qRep.findItem(QStringLiteral("lTyt"));
        const QString months = p.Option == 1 ? QStringLiteral("miesiące podatkowe") : QStringLiteral("miesiące księgowe");
        title->caption += QStringLiteral(" - ") + QString::number(p.RokOd) + QStringLiteral("r. - ") + months;
        SetParam(QStringLiteral("@Rok"), p.RokOd);
    }
    if (m_kind != Kind::Components)
        SetParam(QStringLiteral("@Typ"), p.Option);
    // @Zatw starts at 0 here, before ApprovedOnlyLine runs with the flag.
    SetParam(QStringLiteral("@Zatw"), 0);
    if (m_kind == Kind::Components) {
        // @Osoby is preset to 0 because PersonsLine sets it only for a positive choice. A null
        // Text1 goes to @Plec as an empty string instead.
        SetParam(QStringLiteral("@Osoby"), 0);
        SetParam(QStringLiteral("@Plec"), p.Text1.isNull() ? QStringLiteral("") : p.Text1);
    }

    // The calls below run in the order the description lines should appear.
    const bool personFound = PersonLine(p.UIDp);
    if (m_kind == Kind::Components && !personFound)
        SetNextFilterLine(2);  // line 1 stays the person's
    if (HasPeriod()) {
        PeriodLine();
        PaymentDateLine();
    }
    ApprovedOnlyLine(p.Flag);
    if (m_kind == Kind::Components)
        PersonsLine();
    UnitLine(p.Jedn);
    CostCentreLine(p.Komorka);
    EmploymentKindLine(p.RZ);
    PaySystemLine(p.SP);
    PayrollListsLine(p.Listy);
    if (HasTaxTypes())
        TaxTypesLine();
    if (m_kind == Kind::Components)
        SexLine();
}

void TPaySummaryForm::PeriodLine() {
    const TReportParams& p = ReportParams;
    // A year below 1 means no period was given. Then neither the period parameters nor the line
    // are set.
    if (p.RokOd < 1)
        return;
    SetParam(QStringLiteral("@RokOd"), p.RokOd);
    SetParam(QStringLiteral("@MiesOd"), p.MiesOd);
    QString line = PeriodText(p.MiesOd, p.RokOd);
    if (p.RokDo >= 1) {
        SetParam(QStringLiteral("@RokDo"), p.RokDo);
        SetParam(QStringLiteral("@MiesDo"), p.MiesDo);
        // A closing month equal to the opening one prints a single period, not a range. When RokDo
        // is below 1, only the opening month is sent.
        if (p.RokDo != p.RokOd || p.MiesDo != p.MiesOd)
            line += QStringLiteral("  -  ") + PeriodText(p.MiesDo, p.RokDo);
    }
    AddFilterLine(line);
}

void TPaySummaryForm::PaymentDateLine() {
    const TReportParams& p = ReportParams;
    if (p.DataOdText.isEmpty() && p.DataDoText.isEmpty())
        return;
    SetParam(QStringLiteral("@DataWyplOd"), p.DataOd);
    // Both texts equal sends both dates under the singular heading. An empty closing text sends
    // only @DataWyplOd. When only the closing text is given, the texts differ and the closing one
    // is not empty, so the last branch runs and prints the range with an empty start.
    if (p.DataOdText == p.DataDoText) {
        SetParam(QStringLiteral("@DataWyplDo"), p.DataDo);
        AddFilterLine(QStringLiteral("data wypłaty: ") + p.DataOdText);
    } else if (p.DataDoText.isEmpty()) {
        AddFilterLine(QStringLiteral("daty wypłaty: ") + p.DataOdText);
    } else {
        SetParam(QStringLiteral("@DataWyplDo"), p.DataDo);
        AddFilterLine(QStringLiteral("daty wypłat: ") + p.DataOdText + QStringLiteral("  -  ") + p.DataDoText);
    }
}

void TPaySummaryForm::PersonsLine() {
    const int32_t persons = ReportParams.Choice1;
    if (persons <= 0)
        return;
    SetParam(QStringLiteral("@Osoby"), persons);
    // Choice 1 keeps employees only. Any other positive choice keeps the others.
    AddFilterLine(persons == 1 ? QStringLiteral("tylko pracownicy")
                               : QStringLiteral("tylko pozostali (osoby nie będące pracownikami)"));
}

void TPaySummaryForm::TaxTypesLine() {
    const QString& types = ReportParams.Text2;
    if (types.isEmpty())
        return;
    // A lone blank or comma is always sent as " ,", whatever form was typed.
    if (MeansStatutoryTax(types)) {
        SetParam(QStringLiteral("@TypyPod"), QStringLiteral(" ,"));
        AddFilterLine(QStringLiteral("Typ podatku: ustawowe(spacja)"));
        return;
    }
    SetParam(QStringLiteral("@TypyPod"), types);
    // The typed text is looked up as a single tax type. When a name comes back it is printed next
    // to the code; otherwise the text is listed as typed.
    const QVariant name = LookUp(QStringLiteral("SELECT Nazwa FROM kdsTypyPodatkow WHERE  (TypPodatku=:TypPodatku)"),
                                 {{QStringLiteral("TypPodatku"), types}}, QStringLiteral("Nazwa"));
    if (name.isValid())
        AddFilterLine(QStringLiteral("Typ podatku: ") + types + QStringLiteral(" - ") + name.toString());
    else
        AddFilterLine(QStringLiteral("Typy podatków: ") + types);
}

void TPaySummaryForm::SexLine() {
    const QString& sex = ReportParams.Text1;
    if (!sex.isEmpty())
        AddFilterLine(sex == QStringLiteral("K") ? QStringLiteral("Kobiety") : QStringLiteral("Mężczyźni"));
}
