// Personnel lists, time and attendance, and the analysis windows.
#include "core/subsystem_hooks.h"
#include "core/text_routines.h"
#include "summaries/template_bindings.h"

#include <QtWidgets/QLineEdit>

using namespace binding;
using reportdata::ParamValues;

namespace {

const TReportParams& P = ReportParams;

// A list printed from one data set; the values are read when it runs.
Binding listOn(const char* adapter, const char* dataSet, std::function<ParamValues()> values)
{
    return [=](TemplateBinding& run) {
        run.refreshEmployer();
        run.open(QString::fromLatin1(adapter), QString::fromLatin1(dataSet), values());
        return true;
    };
}

// The lists of the generic adapter frxZest.
Binding summary(const char* dataSet, std::function<ParamValues()> values)
{
    return listOn("frxZest", dataSet, std::move(values));
}

ParamValues unitFilters()  // as typed
{
    return {{QStringLiteral("@Listy"), Given(P.Listy)},
            {QStringLiteral("@Jedn"), Given(P.Jedn)},
            {QStringLiteral("@Komorka"), Given(P.Komorka)}};
}

ParamValues storedUnitFilters()
{
    TReportParams& params = ReportParams;
    return {{QStringLiteral("@Listy"), Given(params.Listy)},
            {QStringLiteral("@Jedn"), MaskStored(params.Jedn)},
            {QStringLiteral("@Komorka"), MaskStored(params.Komorka)}};
}

// --- the person file ----------------------------------------------------------------

bool personFile(TemplateBinding& run)
{
    struct Part {
        const char* adapter;
        const char* dataSet;
        bool procedureWithUnit;
    };
    static const Part parts[] = {
        {"frxPodst", "qOsoba", true},          {"frxStanowiska", "qOsobaStanowiska", true},
        {"frxOstStanowisko", "qOsobaOstStanowisko", true}, {"frxBadania", "qOsobaBadania", false},
        {"frxDodatki", "qOsobaDodatki", true}, {"frxDzieci", "qOsobaDzieci", false},
        {"frxUwagi", "qOsobaUwagi", false},    {"frxAdresy", "qOsobaAdresy", false},
        {"frxUprawn", "qOsobaUprawn", false},  {"frxHistoria", "qOsobaHistoria", false},
        {"frxUbezp", "qOsobaUbezp", false},
    };
    run.refreshEmployer();
    for (const Part& part : parts) {
        const QString dataSet = QString::fromLatin1(part.dataSet);
        const bool procedure = reportdata::DataSetDefOf(dataSet).kind == reportdata::CommandKind::Procedure;
        ParamValues values{{procedure ? QStringLiteral("@UID") : QStringLiteral("wUID"), Given(P.UIDp)}};
        if (part.procedureWithUnit)
            values.prepend({QStringLiteral("@JK"), JK()});
        run.open(QString::fromLatin1(part.adapter), dataSet, values);
    }
    return true;
}

// 533 and 534: examinations or entitlements in two date ranges, with the absences of a day.
Binding validityList(const char* dataSet, const char* first, const char* last, const char* typesParam)
{
    return [=](TemplateBinding& run) {
        run.refreshEmployer();
        ParamValues values{{QStringLiteral("@JK"), JK()},
                           {QString::fromLatin1(first) + QStringLiteral("Od") + QString::fromLatin1(last), PanelDateWhenGiven("xDaty1Od")},
                           {QString::fromLatin1(first) + QStringLiteral("Do") + QString::fromLatin1(last), PanelDateWhenGiven("xDaty1Do")},
                           {QStringLiteral("@DataOdW"), PanelDateWhenGiven("xDaty2Od")},
                           {QStringLiteral("@DataDoW"), PanelDateWhenGiven("xDaty2Do")},
                           {QStringLiteral("@UIDp"), Given(P.UIDp)},
                           {QString::fromLatin1(typesParam), Given(P.Text3)},
                           {QStringLiteral("@Sortowanie"), P.Sortowanie},
                           {QStringLiteral("@Uz"), Uz()}};
        values += unitFilters();
        QString absences;
        const QVariant day = PanelDateWhenGiven("xDataOd");
        if (day.isValid()) {
            absences = QStringLiteral("absencje w dniu: ") + PanelText("xDataOd");
            values.append({QStringLiteral("@DataA"), day});
            const QString types = PanelText("xTypyAbs").trimmed();
            if (!types.isEmpty()) {
                absences += QStringLiteral(", tylko wybrane typy absencji: ") + types;
                values.append({QStringLiteral("@TypAbsencji"), types});
            }
        }
        run.text(QStringLiteral("Absencje"), absences);
        run.open(QStringLiteral("frxZest"), QString::fromLatin1(dataSet), values);
        return true;
    };
}

bool seniorityYears(TemplateBinding& run)
{
    run.refreshEmployer();
    ParamValues values{{QStringLiteral("@JK"), JK()},          {QStringLiteral("@Osoby"), P.Choice1},
                       {QStringLiteral("@Rok"), P.RokOd},      {QStringLiteral("@Sort"), P.Sortowanie},
                       {QStringLiteral("@Typ"), P.Choice3},    {QStringLiteral("@BezWykszt"), Flag(P.Flag == 1)},
                       {QStringLiteral("@Lata"), P.Text6},     {QStringLiteral("@Uz"), Uz()},
                       {QStringLiteral("@Jedn"), MaskConverted(P.Jedn)},
                       {QStringLiteral("@Komorka"), MaskConverted(P.Komorka)},
                       {QStringLiteral("@Listy"), Given(P.Listy)}};
    const QString persons = P.Choice1 == 1 ? QStringLiteral("tylko pracownicy")
                            : P.Choice1 == 2 ? QStringLiteral("tylko nie pracownicy") : QString();
    run.text(QStringLiteral("OpisParametrow"),
             JoinItems({persons, P.Flag == 1 ? QStringLiteral("nie doliczane wykształcenie") : QString(),
                        P.Jedn.isEmpty() ? QString() : QStringLiteral("jedn.org: ") + P.Jedn,
                        P.Komorka.isEmpty() ? QString() : QStringLiteral("kom.kosztów: ") + P.Komorka,
                        P.Listy.isEmpty() ? QString() : QStringLiteral("listy: ") + P.Listy}));
    run.text(QStringLiteral("Rok"), QString::number(P.RokOd));
    run.open(QStringLiteral("frxZest"), QStringLiteral("qStazPrR"), values);
    return true;
}

// --- attendance lists -----------------------------------------------------------------

Binding attendance(const char* dataSet, ParamValues extra, bool withNote)
{
    return [=](TemplateBinding& run) {
        run.refreshEmployer();
        if (withNote)
            run.text(QStringLiteral("Uwagi"), P.Text5);
        run.open(QStringLiteral("frxListaO"), QString::fromLatin1(dataSet),
                 ParamValues{{QStringLiteral("@JK"), JK()},
                             {QStringLiteral("@Rok"), P.RokOd},
                             {QStringLiteral("@Mies"), P.MiesOd},
                             {QStringLiteral("@Kto1"), P.Choice1},
                             {QStringLiteral("@UIDp"), Given(P.UIDp)}}
                     + extra + storedUnitFilters());
        return true;
    };
}

// 540: the list number must be a whole number; another text is emptied on the screen.
bool workTimeSheet(TemplateBinding& run)
{
    run.refreshEmployer();
    bool whole = false;
    const int list = P.Listy.toInt(&whole);
    if (!P.Listy.isEmpty() && !whole) {
        if (auto* edit = PanelControl<QLineEdit>("xListy"))
            edit->clear();
    }
    run.open(QStringLiteral("frxListaO"), QStringLiteral("qListaObecnCz"),
             {{QStringLiteral("@JK"), JK()},
              {QStringLiteral("@Rok"), P.RokOd},
              {QStringLiteral("@Mies"), P.MiesOd},
              {QStringLiteral("@Kto1"), P.Choice1},
              {QStringLiteral("@IleX"), P.Choice2},
              {QStringLiteral("@UIDp"), Given(P.UIDp)},
              {QStringLiteral("@Lista"), whole ? QVariant(list) : QVariant()},
              {QStringLiteral("@Jedn"), Given(P.Jedn)},
              {QStringLiteral("@Komorka"), Given(P.Komorka)}});
    return true;
}

bool individualCalendars(TemplateBinding& run)
{
    TReportParams& params = ReportParams;
    run.date(QStringLiteral("OdDnia"), params.DataOd);
    run.date(QStringLiteral("DoDnia"), params.DataDo);
    run.text(QStringLiteral("Okres"), params.DataOdText == params.DataDoText
                                          ? QString(QStringLiteral("dzień: ") + params.DataOdText)
                                          : QStringLiteral("okres od: ") + params.DataOdText + QStringLiteral("  do: ")
                                                + params.DataDoText);
    run.refreshEmployer();
    const QString unit = params.Jedn.isEmpty() ? QString() : QString(QStringLiteral("jednostka: ") + params.Jedn);
    const QString centre = params.Komorka.isEmpty() ? QString() : QString(QStringLiteral("komórka: ") + params.Komorka);
    run.text(QStringLiteral("OpisParametrow"),
             JoinItems({unit.isEmpty() || ConvertedMask(params.Jedn) != params.Jedn
                            ? unit : unit + DictionaryName(QStringLiteral("kdsJednostki"), params.Jedn, true),
                        centre.isEmpty() || ConvertedMask(params.Komorka) != params.Komorka
                            ? centre : centre + DictionaryName(QStringLiteral("kdsKomorkiKosztow"), params.Komorka, true),
                        params.Listy.isEmpty() ? QString() : QStringLiteral("listy płac: ") + params.Listy}));
    run.open(QStringLiteral("frxZest"), QStringLiteral("qZestKalInd"),
             {{QStringLiteral("@JK"), JK()},
              {QStringLiteral("@DataOd"), params.DataOd},
              {QStringLiteral("@DataDo"), params.DataDo},
              {QStringLiteral("@Sort"), params.Sortowanie},
              {QStringLiteral("@Uz"), Uz()},
              {QStringLiteral("@UIDp"), Given(params.UIDp)},
              {QStringLiteral("@Jedn"), MaskConverted(params.Jedn)},
              {QStringLiteral("@Komorka"), MaskConverted(params.Komorka)},
              {QStringLiteral("@Listy"), Given(params.Listy)}});
    return true;
}

bool timeCards(TemplateBinding& run)
{
    const QDate first(P.RokOd, P.MiesOd, 1);
    run.number(QStringLiteral("Mies"), P.MiesOd);
    run.text(QStringLiteral("NazwaMies"), MonthName(P.MiesOd));
    run.number(QStringLiteral("Rok"), P.RokOd);
    run.refreshEmployer();
    run.open(QStringLiteral("frxZest"), QStringLiteral("qRcpKartyCzas"),
             {{QStringLiteral("@JK"), JK()},
              {QStringLiteral("@DataOd"), QDateTime(first, QTime(0, 0))},
              {QStringLiteral("@DataDo"), QDateTime(first.addMonths(1).addDays(-1), QTime(0, 0))},
              {QStringLiteral("@Uz"), Uz()},
              {QStringLiteral("@Typ"), 0}});
    return true;
}

// Reports printed for the current row of a window that is not part of the program.
Binding ofRequestingRow(int number, const char* adapter, const char* dataSet)
{
    return [=](TemplateBinding& run) {
        run.refreshEmployer();
        const std::optional<RequestingRow> row = RequestingWindowRow(number);
        if (!row)
            return false;
        run.open(QString::fromLatin1(adapter), QString::fromLatin1(dataSet), {{QStringLiteral("@UID"), Given(row->uid)}});
        return true;
    };
}

// The analysis windows print what they have computed; without the window nothing prints.
Binding analysisWindow(int number)
{
    return [=](TemplateBinding& run) {
        run.refreshEmployer();
        return RequestingWindowRow(number).has_value();
    };
}

} // namespace

void AddPersonnelBindings(BindingTable& table)
{
    table[510] = personFile;
    table[533] = validityList("qBadania", "@Data", "B", "@TypBadania");
    table[534] = validityList("qUprawnienia", "@Data", "Z", "@TypUprawnienia");
    table[535] = summary("qNK", [] {
        return ParamValues{{QStringLiteral("@JK"), JK()},
                           {QStringLiteral("@DataOd"), PanelDate("xDaty1Od")},
                           {QStringLiteral("@DataDo"), PanelDate("xDaty1Do")},
                           {QStringLiteral("@Typ"), P.Option},
                           {QStringLiteral("@Sortowanie"), P.Sortowanie},
                           {QStringLiteral("@UIDp"), Given(P.UIDp)},
                           {QStringLiteral("@Symbol"), Given(P.Text3)}};
    });
    table[537] = summary("qInfUz", [] {
        return ParamValues{{QStringLiteral("@JK"), JK()},
                           {QStringLiteral("@Kolejnosc"), P.Sortowanie},
                           {QStringLiteral("@Co"), P.Choice1},
                           {QStringLiteral("@UID"), Given(P.UIDp)},
                           {QStringLiteral("@Uz"), Given(P.Text3)}};
    });
    table[538] = summary("qWykAbs", [] {
        return ParamValues{{QStringLiteral("@JK"), JK()},
                           {QStringLiteral("@Rok"), P.RokOd},
                           {QStringLiteral("@Sortowanie"), P.Sortowanie},
                           {QStringLiteral("@Uz"), Uz()},
                           {QStringLiteral("@UIDp"), Given(P.UIDp)},
                           {QStringLiteral("@TypAbsencji"), Given(P.Text3)},
                           {QStringLiteral("@KodZus"), Given(P.Text4)}}
               + unitFilters();
    });
    table[539] = summary("qWiekOkr", [] {
        return ParamValues{{QStringLiteral("@JK"), JK()},         {QStringLiteral("@Osoby"), P.Choice1},
                           {QStringLiteral("@Wiek"), P.Option},   {QStringLiteral("@DataOd"), P.DataOd},
                           {QStringLiteral("@DataDo"), P.DataDo}, {QStringLiteral("@Uklad"), P.Sortowanie},
                           {QStringLiteral("@Uz"), Uz()}}
               + unitFilters();
    });
    const auto staffChanges = [](const char* dataSet, const char* choice) {
        return summary(dataSet, [=] {
            return ParamValues{{QStringLiteral("@JK"), JK()},
                               {QStringLiteral("@Osoby"), P.Choice1},
                               {QStringLiteral("@DataOd"), PanelDate("xDaty1Od")},
                               {QStringLiteral("@DataDo"), PanelDate("xDaty1Do")},
                               {QStringLiteral("@Sort"), P.Sortowanie},
                               {QStringLiteral("@Uz"), Uz()},
                               {QString::fromLatin1(choice), P.Choice2}};
        });
    };
    table[541] = staffChanges("qZatr", "@ZatrPierwsze");
    table[542] = staffChanges("qZwoln", "@BezZ");
    table[547] = summary("qPodstChor", [] { return ParamValues{{QStringLiteral("@UID"), Given(P.UIDs)}}; });
    table[548] = seniorityYears;
    table[549] = summary("qKartaStanowisk", [] {
        return ParamValues{{QStringLiteral("@JK"), JK()},
                           {QStringLiteral("@Dzien"), PanelDate("xDataOd")},
                           {QStringLiteral("@Osoby"), P.Choice1},
                           {QStringLiteral("@Uz"), Uz()},
                           {QStringLiteral("@UIDp"), Given(P.UIDp)}}
               + unitFilters();
    });
    table[550] = summary("qWyksztalcenie", [] {
        return ParamValues{{QStringLiteral("@JK"), JK()},
                           {QStringLiteral("@Dzien"), PanelDate("xDataOd")},
                           {QStringLiteral("@Uprawnienia"), P.Choice1},
                           {QStringLiteral("@Sortowanie"), P.Sortowanie},
                           {QStringLiteral("@Uz"), Uz()},
                           {QStringLiteral("@UIDp"), Given(P.UIDp)}}
               + unitFilters();
    });
}

void AddTimeBindings(BindingTable& table)
{
    table[17] = attendance("qListaObecn", {}, true);
    table[520] = attendance("qListaObecn3", {{QStringLiteral("@Ile"), 3}}, false);
    table[521] = attendance("qListaObecnW", {}, false);
    table[540] = workTimeSheet;
    const auto communityWork = [](const char* adapter, const char* dataSet, bool allListsForZero) {
        return [=](TemplateBinding& run) {
            run.refreshEmployer();
            ParamValues values{{QStringLiteral("@JK"), JK()},
                               {QStringLiteral("@Rok"), P.RokOd},
                               {QStringLiteral("@Miesiac"), P.MiesOd},
                               {QStringLiteral("@Numer"), allListsForZero && P.Option <= 0 ? QVariant() : QVariant(P.Option)}};
            if (QString::fromLatin1(dataSet) == QLatin1String("qPraceSL"))
                values.append({QStringLiteral("@Sortowanie"), P.Sortowanie});
            run.open(QString::fromLatin1(adapter), QString::fromLatin1(dataSet), values);
            return true;
        };
    };
    table[522] = communityWork("frxPraceSL", "qPraceSL", false);
    table[523] = communityWork("frxPraceSR", "qPraceSR", true);
    table[524] = communityWork("frxPraceSZ", "qPraceSZ", false);
    table[525] = [](TemplateBinding& run) {
        run.refreshEmployer();
        run.open(QStringLiteral("frxPraceSZ"), QStringLiteral("qPraceSZ1"),
                 {{QStringLiteral("@JK"), JK()},
                  {QStringLiteral("@UID"), Given(P.UIDp)},
                  {QStringLiteral("@DataOd"), P.DataOd},
                  {QStringLiteral("@DataDo"), P.DataDo},
                  {QStringLiteral("@Cel"), PanelText("xUwagi")}});
        return true;
    };
    table[526] = listOn("frxCzasP", "qCzasP", [] {
        return ParamValues{{QStringLiteral("@JK"), JK()},
                           {QStringLiteral("@DataOd"), P.DataOd},
                           {QStringLiteral("@DataDo"), P.DataDo},
                           {QStringLiteral("@Typ"), P.Option},
                           {QStringLiteral("@Uz"), Uz()},
                           {QStringLiteral("@UIDp"), PersonExists(P.UIDp) ? QVariant(P.UIDp) : QVariant()}}
               + unitFilters();
    });
    table[530] = ofRequestingRow(530, "frxZest", "qKartaUrl");
    table[531] = summary("qPrzekrNadg", [] {
        return ParamValues{{QStringLiteral("@JK"), JK()},
                           {QStringLiteral("@DataOd"), P.DataOd},
                           {QStringLiteral("@DataDo"), P.DataDo},
                           {QStringLiteral("@Typ"), P.Choice1}}
               + unitFilters();
    });
    table[555] = individualCalendars;
    table[558] = timeCards;
}

void AddAnalysisBindings(BindingTable& table)
{
    table[514] = analysisWindow(514);
    table[515] = analysisWindow(515);
}
