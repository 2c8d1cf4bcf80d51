// Contracts, bills and employment documents.
#include "core/subsystem_hooks.h"
#include "summaries/template_bindings.h"

using namespace binding;
using reportdata::ParamValues;

namespace {

const TReportParams& P = ReportParams;

// 501: the contract current in the contracts window, alone or with its current bill.
bool contractWithBill(TemplateBinding& run)
{
    run.refreshEmployer();
    const std::optional<RequestingRow> row = RequestingWindowRow(501);
    if (!row)
        return false;
    run.open(QStringLiteral("frxZlec"), QStringLiteral("qZlec"),
             {{QStringLiteral("@UIDz"), Given(row->uid)}, {QStringLiteral("@UIDr"), Given(row->detailUid)}});
    return true;
}

// The contract filters of 511 and 512: contract dates (and the bill dates of 512),
// type, masks (stored), pay system, person.
void contractFilters(ParamValues& values, bool billDates)
{
    TReportParams& params = ReportParams;
    values += {{QStringLiteral("@DataOd"), PanelDateWhenGiven("xDaty1Od")},
               {QStringLiteral("@DataDo"), PanelDateWhenGiven("xDaty1Do")}};
    if (billDates)
        values += {{QStringLiteral("@DataROd"), PanelDateWhenGiven("xDaty2Od")},
                   {QStringLiteral("@DataRDo"), PanelDateWhenGiven("xDaty2Do")}};
    values += {{QStringLiteral("@Typ"), Given(params.Text1)},
               {QStringLiteral("@Jedn"), MaskStored(params.Jedn)},
               {QStringLiteral("@Komorka"), MaskStored(params.Komorka)},
               {QStringLiteral("@Rz"), MaskStored(params.RZ)},
               {QStringLiteral("@Sp"), Given(params.SP)},
               {QStringLiteral("@UIDp"), Given(params.UIDp)}};
}

bool contractList(TemplateBinding& run)
{
    run.refreshEmployer();
    ParamValues values{{QStringLiteral("@JK"), JK()}, {QStringLiteral("@Uz"), Uz()}};
    contractFilters(values, false);
    run.open(QStringLiteral("frxZlecWyk"), QStringLiteral("qZlecWUm"), values);
    return true;
}

bool billList(TemplateBinding& run)
{
    run.refreshEmployer();
    ParamValues values{{QStringLiteral("@JK"), JK()},
                       {QStringLiteral("@Uz"), Uz()},
                       {QStringLiteral("@Co"), P.Choice1},
                       {QStringLiteral("@Sortowanie"), P.Sortowanie}};
    contractFilters(values, true);
    run.open(QStringLiteral("frxZlecWRach"), QStringLiteral("qZlecWRach"), values);
    return true;
}

bool billsOfList(TemplateBinding& run)
{
    run.refreshEmployer();
    run.open(QStringLiteral("frxZlec"), QStringLiteral("qZlecL"),
             {{QStringLiteral("@UIDl"), Given(P.UIDl)},
              {QStringLiteral("@UIDp"), Given(P.UIDs)},
              {QStringLiteral("@SklR"), P.Text1}});
    return true;
}

// 504 and 508: the contract of employment or the change of position, with its pay additions.
void employmentContract(TemplateBinding& run, const ParamValues& contract, int kind, const QVariant& additions)
{
    const ParamValues person{{QStringLiteral("@JK"), JK()},
                             {QStringLiteral("@UID"), Given(P.UIDp)},
                             {QStringLiteral("@UIDs"), Given(P.UIDs)}};
    run.open(QStringLiteral("frxUmowaS"), QStringLiteral("qUmowaS"),
             person + contract + ParamValues{{QStringLiteral("@Typ"), kind}});
    run.open(QStringLiteral("frxUmowaD"), QStringLiteral("qUmowaD"),
             person + ParamValues{{QStringLiteral("@Typ"), additions}});
}

bool contractOfEmployment(TemplateBinding& run)
{
    run.text(QStringLiteral("NadgodzinyOd"), PanelText("xInf2"));
    run.text(QStringLiteral("PrzyczynaZawarcia"), PanelText("xOpis"));
    run.refreshEmployer();
    employmentContract(run,
                       {{QStringLiteral("@MiejscePracy"), PanelText("xListy")},
                        {QStringLiteral("@Uwagi"), PanelText("xUwagi")},
                        {QStringLiteral("@Podzial"), P.Choice3}},
                       0, P.Choice2);
    return true;
}

bool changeOfPosition(TemplateBinding& run)
{
    run.refreshEmployer();
    employmentContract(run, {{QStringLiteral("@Uwagi"), PanelText("xUwagi")}, {QStringLiteral("@Podzial"), 0}}, 1, 1);
    return true;
}

// 505, 506, 507: one document of a person's employment record; the rest of the
// parameters come from the panel.
Binding personDocument(const char* adapter, const char* dataSet, std::function<ParamValues()> panel)
{
    return [=](TemplateBinding& run) {
        run.refreshEmployer();
        run.open(QString::fromLatin1(adapter), QString::fromLatin1(dataSet),
                 ParamValues{{QStringLiteral("@JK"), JK()},
                             {QStringLiteral("@UID"), Given(P.UIDp)},
                             {QStringLiteral("@UIDs"), Given(P.UIDs)}}
                     + panel());
        return true;
    };
}

bool groupChangeOfPosition(TemplateBinding& run)
{
    TReportParams& params = ReportParams;
    run.refreshEmployer();
    run.open(QStringLiteral("frxUmowaS"), QStringLiteral("qUmowaSS"),
             {{QStringLiteral("@JK"), JK()},
              {QStringLiteral("@Data"), params.DataOd},
              {QStringLiteral("@Uwagi"), PanelText("xUwagi")},
              {QStringLiteral("@Uz"), Uz()},
              {QStringLiteral("@Dodatki"), params.Flag},
              {QStringLiteral("@Jedn"), MaskStored(params.Jedn)},
              {QStringLiteral("@Komorka"), MaskStored(params.Komorka)},
              {QStringLiteral("@Listy"), Given(params.Listy)}});
    return true;
}

} // namespace

void AddDocumentBindings(BindingTable& table)
{
    table[500] = [](TemplateBinding& run) {
        run.refreshEmployer();
        return true;
    };
    table[501] = contractWithBill;
    table[511] = contractList;
    table[512] = billList;
    table[532] = billsOfList;
    table[504] = contractOfEmployment;
    table[508] = changeOfPosition;
    table[528] = groupChangeOfPosition;
    table[505] = personDocument("frxInfZatr", "qInfZatr", [] {
        return ParamValues{{QStringLiteral("@CzNomT"), PanelText("xKwota")},
                           {QStringLiteral("@OkresWypow"), PanelText("xOkresW")},
                           {QStringLiteral("@OkrRozl"), PanelText("xListy")},
                           {QStringLiteral("@Uwagi"), PanelText("xUwagi")}};
    });
    table[506] = personDocument("frxWypowiedzenie", "qWypowiedzenie", [] {
        return ParamValues{{QStringLiteral("@TerminWyp"), PanelDateWhenGiven("xDataOd")},
                           {QStringLiteral("@OkresWyp"), PanelText("xOkresW")},
                           {QStringLiteral("@Przyczyna"), PanelText("xOpis")}};
    });
    table[507] = personDocument("frxWypWar", "qWypowiedzenieWar", [] {
        return ParamValues{{QStringLiteral("@TerminWyp"), PanelDate("xDataOd")},
                           {QStringLiteral("@OkresWyp"), PanelText("xOkresW")},
                           {QStringLiteral("@Przyczyna"), PanelText("xUwagi")},
                           {QStringLiteral("@WarWyp"), PanelText("xInf1")},
                           {QStringLiteral("@WarNowe"), PanelText("xInf2")}};
    });
}
