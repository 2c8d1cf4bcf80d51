// Work certificates, earnings certificates and the certificates for the social insurer.
#include "core/f_dane.h"
#include "core/subsystem_hooks.h"
#include "platform/data/dataset.h"
#include "platform/template/template_report.h"
#include "summaries/template_bindings.h"

using namespace binding;
using reportdata::ParamValues;

namespace {

const TReportParams& P = ReportParams;

// With the option "first position" (Choice1 1): the first day of employment, or
// Null; a record without one turns the option off for the whole certificate.
QVariant firstEmploymentDate()
{
    if (ReportParams.Choice1 != 1)
        return {};
    data::DataSet& first = reportdata::OpenReportDataSet(
        QStringLiteral("qSwDataZatr"), {{QStringLiteral("@UIDs"), Given(P.UIDs)}, {QStringLiteral("@Pierwsza"), 1}});
    const QVariant date = first.isEmpty() ? QVariant() : first.field(QStringLiteral("DataZatr")).value();
    if (date.isNull())
        ReportParams.Choice1 = 0;
    return date;
}

void closeFirstEmploymentDate()
{
    reportdata::ReportDataSet(QStringLiteral("qSwDataZatr")).close();
}

QVariant sickDaysOfEmployer()
{
    return CheckedForm<TBazaDanych>()->qPar->field(QStringLiteral("S_DniCh")).asInteger();
}

ParamValues personAndRecord()
{
    return {{QStringLiteral("@UID"), Given(P.UIDp)}, {QStringLiteral("@UIDs"), Given(P.UIDs)}};
}

bool workCertificate(TemplateBinding& run)
{
    run.refreshEmployer();
    const QVariant since = firstEmploymentDate();
    const ParamValues panel{{QStringLiteral("@DniZW"), PanelText("xKwota")},   {QStringLiteral("@SkrOkr"), PanelText("xOkresW")},
                            {QStringLiteral("@WarSzcz"), PanelText("xInf1")}, {QStringLiteral("@DodUrl"), PanelText("xInf2")},
                            {QStringLiteral("@ZajWyn"), PanelText("xInf3")},  {QStringLiteral("@InfUzup"), PanelText("xUwagi")},
                            {QStringLiteral("@DniU"), PanelText("xUrlW")},    {QStringLiteral("@GodzU"), PanelText("xUrlWg")},
                            {QStringLiteral("@DniUZ"), PanelText("xUrlZ")},   {QStringLiteral("@DniEkw"), PanelText("xEkwU")},
                            {QStringLiteral("@GodzEkw"), PanelText("xEkwUg")}};
    run.open(QStringLiteral("frxSwia"), QStringLiteral("qSwiadectwo"),
             personAndRecord() + ParamValues{{QStringLiteral("@UrZ"), P.Text3}, {QStringLiteral("@ChP"), sickDaysOfEmployer()}}
                 + panel + ParamValues{{QStringLiteral("@DataZa"), since}});
    run.open(QStringLiteral("frxSwiaSta"), QStringLiteral("qSwiadectwoSta"),
             personAndRecord()
                 + ParamValues{{QStringLiteral("@TylkoOst"), P.Choice2},
                               {QStringLiteral("@Podzial"), P.Choice3},
                               {QStringLiteral("@DataZa"), since}});
    const std::pair<const char*, const char*> periods[] = {
        {"frxSwiaUrlB", "qSwiadectwoUrlB"}, {"frxSwiaAbs", "qSwiadectwoAbs"}, {"frxSwiaWych", "qSwiadectwoWych"}};
    for (const auto& [adapter, dataSet] : periods)
        run.open(QString::fromLatin1(adapter), QString::fromLatin1(dataSet),
                 personAndRecord() + ParamValues{{QStringLiteral("@DataZa"), since}});
    closeFirstEmploymentDate();
    return true;
}

// The variables of the newer work certificate, each the text of its panel control.
struct CertificateText {
    const char* variable;
    ParameterName control;
};
const CertificateText CertificateTexts[] = {
    {"DniZW", "xKwota"},           {"SkrOkr", "xOkresW"},         {"WarSzcz", "xInf1"},
    {"DodUrl", "xInf2"},           {"ZajWyn", "xInf3"},           {"InfUzup", "xUwagi"},
    {"DniU", "xUrlW"},             {"GodzU", "xUrlWg"},           {"DniUZ", "xUrlZ"},
    {"DniEkw", "xEkwU"},           {"GodzEkw", "xEkwUg"},         {"UrlopBezpl", "xInf4"},
    {"PodstPrawnaRodz", "xInf5"},  {"PodstPrawnaWych", "xInf6"},  {"OkresOchrony", "xInf7"},
    {"Dni2003", "xInf8"},          {"PrzechDok_Lata", "xPLata"},  {"PrzechDok_DoDnia", "xDataDo"},
    {"OdbDok_OdDnia", "xDaty1Od"}, {"OdbDok_DoDnia", "xDaty1Do"},
};

bool workCertificate2018(TemplateBinding& run)
{
    run.refreshEmployer();
    const QVariant since = firstEmploymentDate();
    for (const auto& [variable, control] : CertificateTexts)
        run.text(QString::fromLatin1(variable), PanelText(control));
    run.open(QStringLiteral("frxSwia"), QStringLiteral("qSW"),
             personAndRecord()
                 + ParamValues{{QStringLiteral("@UrZ"), P.Text3},
                               {QStringLiteral("@ChP"), sickDaysOfEmployer()},
                               {QStringLiteral("@DataZa"), since}});
    closeFirstEmploymentDate();
    run.open(QStringLiteral("frxSwiaWym"), QStringLiteral("qSW_st1"),
             personAndRecord()
                 + ParamValues{{QStringLiteral("@TylkoOst"), P.Choice2},
                               {QStringLiteral("@Podzial"), P.Choice3},
                               {QStringLiteral("@Pierwsza"), P.Choice1}});
    const std::pair<const char*, const char*> temporary[] = {{"frxSwiaSta", "qSW_st2"}, {"frxSwiaO", "qSW_O"},
                                                             {"frxSwiaR", "qSW_R"},     {"frxSwiaWych", "qSW_W"},
                                                             {"frxSwiaAbs", "qSW_A"}};
    for (const auto& [adapter, dataSet] : temporary)
        run.open(QString::fromLatin1(adapter), QString::fromLatin1(dataSet), {});
    return true;
}

// The months the earnings certificate covers, as its month column names a month:
// "9/2026 - 11/2026", or "9/2026" for one month.
QString EarningsPeriod()
{
    const QString from = QStringLiteral("%1/%2").arg(P.MiesOd).arg(P.RokOd);
    const QString to = QStringLiteral("%1/%2").arg(P.MiesDo).arg(P.RokDo);
    return from == to ? from : from + QStringLiteral(" - ") + to;
}

// 509 and 529: the earnings certificate with the tax types, the extra component and
// the option of other payments that both windows collect; 529 has no choice of
// what to show ("@Co").
Binding earnings(const char* dataSet, bool withWhatToShow)
{
    return [=](TemplateBinding& run) {
        run.refreshEmployer();
        ParamValues values{{QStringLiteral("@JK"), JK()},        {QStringLiteral("@UID"), Given(P.UIDp)},
                           {QStringLiteral("@Typ"), P.Option},   {QStringLiteral("@Jak"), P.Choice2},
                           {QStringLiteral("@JakS"), P.Choice3}, {QStringLiteral("@RokOd"), P.RokOd},
                           {QStringLiteral("@MiesOd"), P.MiesOd}, {QStringLiteral("@RokDo"), P.RokDo},
                           {QStringLiteral("@MiesDo"), P.MiesDo}, {QStringLiteral("@Zatw"), Flag(P.Flag == 1)},
                           {QStringLiteral("@Listy"), Given(P.Listy)}, {QStringLiteral("@N"), P.Choice4},
                           {QStringLiteral("@TypyPod"), P.Text2},  {QStringLiteral("@SklD"), P.Text1}};
        if (withWhatToShow)
            values += ParamValues{{QStringLiteral("@Co"), P.Choice1}};
        run.text(QStringLiteral("Okres"), EarningsPeriod());
        run.open(QStringLiteral("frxZasw"), QString::fromLatin1(dataSet), values);
        return true;
    };
}

// The payer's numbers typed in the panel of 517 and 518.
ParamValues payer()
{
    return {{QStringLiteral("@NIP"), P.RZ},
            {QStringLiteral("@Regon"), P.SP},
            {QStringLiteral("@Pesel"), P.Text1},
            {QStringLiteral("@Dok"), P.Text3}};
}

const QString NoCertificateChosen =
    QStringLiteral("\r\nNie wybrano zaświadczenia do wydruku.\r\nWybierz zaświadczenie w oknie zaświadczeń.");

bool certificateZ3(TemplateBinding& run)
{
    run.refreshEmployer();
    const std::optional<RequestingRow> row = RequestingWindowRow(517);
    if (!row)
        return false;
    if (row->uid.isEmpty())
        return run.refuse(NoCertificateChosen);
    run.open(QStringLiteral("frxZusZ3"), QStringLiteral("qZusZ3"),
             ParamValues{{QStringLiteral("@JK"), JK()}, {QStringLiteral("@UID"), Given(row->uid)}} + payer()
                 + ParamValues{{QStringLiteral("@TypDok"), qMax(PanelIndex("xJak1"), 0)},
                               {QStringLiteral("@Typ"), PanelTicked("xZatw") ? 0 : 1}});
    return true;
}

// 518 and 559: the certificate and its wage and attachment rows, read through the
// adapters of the Rp-7 template.
Binding employmentAndWages(int number, const char* certificate, const char* wages, const char* attachments,
                           const char* rowsKey, std::function<ParamValues(const QVariant& key)> certificateKey)
{
    return [=](TemplateBinding& run) {
        run.refreshEmployer();
        const std::optional<RequestingRow> row = RequestingWindowRow(number);
        if (!row)
            return false;
        if (row->uid.isEmpty())
            return run.refuse(NoCertificateChosen);
        const QVariant key = Given(row->uid);
        run.open(QStringLiteral("frxZusRp7"), QString::fromLatin1(certificate), certificateKey(key));
        run.open(QStringLiteral("frxZusRp7_w"), QString::fromLatin1(wages), {{QString::fromLatin1(rowsKey), key}});
        run.open(QStringLiteral("frxZusRp7_z"), QString::fromLatin1(attachments), {{QString::fromLatin1(rowsKey), key}});
        return true;
    };
}

// The attachment page of the ERP-7 prints only when the certificate has attachments.
bool certificateERP7(TemplateBinding& run)
{
    static const Binding rows = employmentAndWages(559, "qZusERP7", "qZusERP7_w", "qZusERP7_z", "IDp",
                                                   [](const QVariant& key) { return ParamValues{{QStringLiteral("ID"), key}}; });
    if (!rows(run))
        return false;
    data::DataSet& certificate = reportdata::ReportDataSet(QStringLiteral("qZusERP7"));
    const bool attached = !certificate.isEmpty() && certificate.field(QStringLiteral("TakZal")).asString() == u'X';
    run.report().setPageVisible(QStringLiteral("PZal"), attached);
    return true;
}

bool insuredPersonReport(TemplateBinding& run)
{
    TReportParams& params = ReportParams;
    run.refreshEmployer();
    run.open(QStringLiteral("frxZusM"), QStringLiteral("qZusM"),
             {{QStringLiteral("@JK"), JK()},
              {QStringLiteral("@Rok"), params.RokOd},
              {QStringLiteral("@Zatw"), 1},
              {QStringLiteral("@UIDp"), PersonExists(params.UIDp) ? QVariant(params.UIDp) : QVariant()},
              {QStringLiteral("@Jedn"), MaskStored(params.Jedn)},
              {QStringLiteral("@Komorka"), MaskStored(params.Komorka)},
              {QStringLiteral("@Listy"), Given(params.Listy)},
              {QStringLiteral("@Typ"), params.Choice1},
              {QStringLiteral("@Uz"), Uz()}});
    return true;
}

} // namespace

void AddCertificateBindings(BindingTable& table)
{
    table[503] = workCertificate;
    table[553] = workCertificate2018;
    table[509] = earnings("qZaswZar", true);
    table[529] = earnings("qZaswZar1", false);
    table[517] = certificateZ3;
    table[518] = employmentAndWages(518, "qZusRp7", "qZusRp7_w", "qZusRp7_z", "UIDp", [](const QVariant& key) {
        return ParamValues{{QStringLiteral("@UID"), key}} + payer();
    });
    table[559] = certificateERP7;
    table[519] = insuredPersonReport;
}
