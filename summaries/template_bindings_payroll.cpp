// Payroll summaries.
#include "core/text_routines.h"
#include "platform/template/template_report.h"
#include "summaries/template_bindings.h"

using namespace binding;
using reportdata::ParamValues;

namespace {

const TReportParams& P = ReportParams;

QVariant paySystem()
{
    return P.SP.isEmpty() ? QVariant() : QVariant(P.SP.toInt());
}

QString item(const QString& label, const QString& value)
{
    return value.isEmpty() ? QString() : label + value;
}

// The filter description of the payroll summaries, with the parameters its items set.
QString filterDescription(ParamValues& values, bool withPerson)
{
    QString person;
    if (withPerson) {
        if (const std::optional<QString> name = PersonName(P.UIDp)) {
            person = *name;
            values.append({QStringLiteral("@UIDp"), P.UIDp});
        }
    }
    if (P.Flag == 1)
        values.append({QStringLiteral("@Zatw"), 1});
    values += ParamValues{{QStringLiteral("@Jedn"), MaskConverted(P.Jedn)},
                          {QStringLiteral("@Komorka"), MaskConverted(P.Komorka)},
                          {QStringLiteral("@Listy"), Given(P.Listy)},
                          {QStringLiteral("@Rz"), MaskConverted(P.RZ)},
                          {QStringLiteral("@Sp"), paySystem()}};
    return JoinItems({person, P.Flag == 1 ? QStringLiteral("tylko listy zatwierdzone") : QString(),
                      item(QStringLiteral("jedn.org: "), P.Jedn), item(QStringLiteral("kom.kosztów: "), P.Komorka),
                      item(QStringLiteral("listy: "), P.Listy), item(QStringLiteral("rodzaj zatr.: "), P.RZ),
                      item(QStringLiteral("system płac: "), P.SP)});
}

ParamValues unitAndLogin()
{
    return {{QStringLiteral("@JK"), JK()}, {QStringLiteral("@Zatw"), 0}, {QStringLiteral("@Uz"), Uz()}};
}

bool payrollLists(TemplateBinding& run)
{
    run.refreshEmployer();
    ParamValues values = unitAndLogin();
    run.text(QStringLiteral("Okres"), PeriodText(values, "@RokOd", "@MiesOd", "@RokDo", "@MiesDO"));
    run.text(QStringLiteral("DatyWypl"),
             PaymentDatesText(values, "@DataWyplOd", "@DataWyplDo", QStringLiteral("data wypłaty: "),
                              QStringLiteral("data wypłaty: ")));
    run.text(QStringLiteral("OpisParametrow"), filterDescription(values, true));
    run.open(QStringLiteral("frxZest"), QStringLiteral("qZestList"), values);
    return true;
}

bool paymentCards(TemplateBinding& run)
{
    run.refreshEmployer();
    ParamValues values = unitAndLogin()
                         + ParamValues{{QStringLiteral("@Typ"), P.Option},
                                       {QStringLiteral("@Suma"), P.Choice2},
                                       {QStringLiteral("@UIDp"), Given(P.UIDp)}};
    const QString period = PeriodText(values, "@RokOd", "@MiesOd", "@RokDo", "@MiesDo");
    const QString dates = PaymentDatesText(values, "@DataWyplOd", "@DataWyplDo", QStringLiteral("data wypłaty: "),
                                           QStringLiteral("daty wypłaty od : "));
    run.text(QStringLiteral("Okres"), JoinItems({period, dates}, QStringLiteral(",  ")));
    run.text(QStringLiteral("OpisParametrow"), filterDescription(values, false));
    run.text(QStringLiteral("TypMiesiecy"),
             P.Option == 0 ? QStringLiteral("Miesiące księgowe") : QStringLiteral("Miesiące podatkowe"));
    run.open(QStringLiteral("frxZest"), QStringLiteral("qKartWypl"), values);
    // Summed over everybody, the rows have no person to head and total.
    const bool byPerson = P.Choice2 == 1;
    run.report().setBandVisible(QStringLiteral("GroupHeader25"), byPerson);
    run.report().setBandVisible(QStringLiteral("GroupFooter41"), byPerson);
    return true;
}

bool belowAmount(TemplateBinding& run)
{
    run.refreshEmployer();
    ParamValues values{{QStringLiteral("@JK"), JK()},
                       {QStringLiteral("@Rok"), P.RokOd},
                       {QStringLiteral("@Mies"), P.MiesOd},
                       {QStringLiteral("@Podatkowo"), P.Option},
                       {QStringLiteral("@Zatw"), P.Flag},
                       {QStringLiteral("@Kwota"), QVariant::fromValue(P.Kwota)},
                       {QStringLiteral("@W"), Flag(PanelTicked("xW"))},
                       {QStringLiteral("@S"), Flag(PanelTicked("xS"))},
                       {QStringLiteral("@N"), Flag(PanelTicked("xN"))},
                       {QStringLiteral("@Uz"), Uz()},
                       {QStringLiteral("@Co"), P.Choice2},
                       {QStringLiteral("@Co1"), P.Choice3}};
    run.text(QStringLiteral("Okres"), (P.Option == 1 ? QStringLiteral("podatkowo: ") : QStringLiteral("księgowo: "))
                                          + MonthName(P.MiesOd) + u' ' + QString::number(P.RokOd) + QStringLiteral(" r."));
    QStringList kinds;
    if (PanelTicked("xW"))
        kinds << QStringLiteral("płace(W)");
    if (PanelTicked("xS"))
        kinds << QStringLiteral("świadczenia(S)");
    if (PanelTicked("xN"))
        kinds << QStringLiteral("pozostałe(N)");
    run.text(QStringLiteral("Kwota"), QStringLiteral("Kwota = ") + (kinds.isEmpty() ? QStringLiteral("0") : kinds.join(QStringLiteral(" + "))));
    run.text(QStringLiteral("PonizejKwoty"), PanelText("xKwota"));
    run.text(QStringLiteral("Sprawdzane"), P.Choice2 == 1   ? QStringLiteral("sprawdzane: Brutto")
                                           : P.Choice2 == 2 ? QStringLiteral("sprawdzane: Do wypłaty")
                                                            : QStringLiteral("sprawdzane: Kwota"));
    run.text(QStringLiteral("OpisParametrow"), filterDescription(values, false));
    run.open(QStringLiteral("frxZest"), QStringLiteral("qPonKw"), values);
    return true;
}

bool chosenComponents(TemplateBinding& run)
{
    TReportParams& params = ReportParams;
    run.refreshEmployer();
    ParamValues values = unitAndLogin()
                         + ParamValues{{QStringLiteral("@Skl1"), PanelText("xSkl1")},
                                       {QStringLiteral("@UIDp"), PersonExists(params.UIDp) ? QVariant(params.UIDp) : QVariant()}};
    PeriodText(values, "@RokOd", "@MiesOd", "@RokDo", "@MiesDO");
    PaymentDatesText(values, "@DataWyplOd", "@DataWyplDo", QString(), QString());
    values += ParamValues{{QStringLiteral("@Zatw"), Flag(params.Flag == 1)},
                          {QStringLiteral("@Jedn"), MaskStored(params.Jedn)},
                          {QStringLiteral("@Komorka"), MaskStored(params.Komorka)},
                          {QStringLiteral("@Rz"), MaskStored(params.RZ)},
                          {QStringLiteral("@Sp"), paySystem()},
                          {QStringLiteral("@Listy"), Given(params.Listy)}};
    const ParameterName more[] = {"xSkl2", "xSkl3", "xSkl4", "xSkl5", "xSkl6"};
    for (int i = 0; i < 5; ++i)
        values.append({QStringLiteral("@Skl%1").arg(i + 2), Given(PanelText(more[i]))});
    run.open(QStringLiteral("frxWybrSkl"), QStringLiteral("qWybrSkl"), values);
    return true;
}

QString unitItems(ParamValues& values, const QString& unitLabel, const QString& centreLabel, const QString& listsLabel,
                  bool extended)
{
    values += ParamValues{{QStringLiteral("@Jedn"), MaskConverted(P.Jedn)},
                          {QStringLiteral("@Komorka"), MaskConverted(P.Komorka)},
                          {QStringLiteral("@Listy"), Given(P.Listy)}};
    const auto named = [extended](const QString& text, const QString& table, const QString& mask) -> QString {
        if (text.isEmpty() || !extended || ConvertedMask(mask) != mask)
            return text;
        return text + DictionaryName(table, mask, true);
    };
    return JoinItems({named(item(unitLabel, P.Jedn), QStringLiteral("kdsJednostki"), P.Jedn),
                      named(item(centreLabel, P.Komorka), QStringLiteral("kdsKomorkiKosztow"), P.Komorka),
                      item(listsLabel, P.Listy)});
}

bool bankAccounts(TemplateBinding& run)
{
    run.refreshEmployer();
    ParamValues values{{QStringLiteral("@JK"), JK()},
                       {QStringLiteral("@Osoby"), P.Choice1},
                       {QStringLiteral("@Kto"), P.Choice2},
                       {QStringLiteral("@Sort"), P.Sortowanie},
                       {QStringLiteral("@Uz"), Uz()}};
    const QString persons = P.Choice1 == 1 ? QStringLiteral("tylko pracownicy")
                            : P.Choice1 == 2 ? QStringLiteral("tylko nie pracownicy") : QString();
    const QString employed = P.Choice2 == 1 ? QStringLiteral("tylko zatrudnieni")
                             : P.Choice2 == 2 ? QStringLiteral("tylko zwolnieni") : QString();
    const QString units = unitItems(values, QStringLiteral("jedn.org: "), QStringLiteral("kom.kosztów: "),
                                    QStringLiteral("listy: "), false);
    run.text(QStringLiteral("OpisParametrow"), JoinItems({persons, employed, units}));
    run.open(QStringLiteral("frxZest"), QStringLiteral("qBankiP"), values);
    return true;
}

bool rateChanges(TemplateBinding& run)
{
    run.date(QStringLiteral("OdDnia"), P.DataOd);
    const QString persons = P.Choice1 == 1 ? QStringLiteral("tylko pracownicy")
                            : P.Choice1 == 2 ? QStringLiteral("tylko pozostali (bez pracowników)") : QString();
    const QString restriction = JoinItems({persons, P.Flag == 1 ? QStringLiteral("bez zwolnionych") : QString()});
    run.text(QStringLiteral("Ogr1"), restriction);
    run.refreshEmployer();
    ParamValues values{{QStringLiteral("@JK"), JK()},         {QStringLiteral("@Osoby"), P.Choice1},
                       {QStringLiteral("@DataOd"), P.DataOd}, {QStringLiteral("@BezZw"), P.Flag},
                       {QStringLiteral("@Sort"), P.Sortowanie}, {QStringLiteral("@Uz"), Uz()},
                       {QStringLiteral("@UIDp"), Given(P.UIDp)}};
    const QString units = unitItems(values, QStringLiteral("jednostka: "), QStringLiteral("komórka: "),
                                    QStringLiteral("listy płac: "), true);
    run.text(QStringLiteral("OpisParametrow"), JoinItems({restriction, units}));
    run.open(QStringLiteral("frxZest"), QStringLiteral("qZestZmianaStawek"), values);
    return true;
}

// The tax types of 552: a blank, " ," or "," stand for the statutory type.
QString taxTypes(ParamValues& values)
{
    if (P.Text2.isEmpty())
        return {};
    if (P.Text2 == u' ' || P.Text2 == QLatin1String(" ,") || P.Text2 == u',') {
        values.append({QStringLiteral("@TypyPod"), QStringLiteral(" ,")});
        return QStringLiteral("Typ podatku: ustawowe(spacja)");
    }
    values.append({QStringLiteral("@TypyPod"), P.Text2});
    const QVariant name = LookUp(QStringLiteral("SELECT Nazwa FROM kdsTypyPodatkow WHERE  (TypPodatku=:wTyp)"),
                                 {{QStringLiteral("wTyp"), P.Text2}});
    if (name.isValid())
        return QStringLiteral("Typ podatku: ") + P.Text2 + QStringLiteral(" - ") + name.toString();
    return QStringLiteral("Typy podatków: ") + P.Text2;
}

bool componentSums(TemplateBinding& run)
{
    run.refreshEmployer();
    ParamValues values{{QStringLiteral("@JK"), JK()},       {QStringLiteral("@Zatw"), 0},
                       {QStringLiteral("@Uz"), Uz()},       {QStringLiteral("@Osoby"), 0},
                       {QStringLiteral("@TakSta"), P.Option}, {QStringLiteral("@Plec"), Given(P.Text1)}};
    const std::optional<QString> person = PersonName(P.UIDp);
    run.text(QStringLiteral("Osoba"), person.value_or(QString()));
    if (person)
        values.append({QStringLiteral("@UIDp"), P.UIDp});
    QStringList restrictions;
    restrictions << PeriodText(values, "@RokOd", "@MiesOd", "@RokDo", "@MiesDo")
                 << PaymentDatesText(values, "@DataWyplOd", "@DataWyplDo", QStringLiteral("data wypłaty: "),
                                     QStringLiteral("daty wypłaty: "));
    if (P.Flag == 1) {
        values.append({QStringLiteral("@Zatw"), 1});
        restrictions << QStringLiteral("tylko listy zatwierdzone");
    }
    if (P.Choice1 > 0) {
        values.append({QStringLiteral("@Osoby"), P.Choice1});
        restrictions << (P.Choice1 == 1 ? QStringLiteral("tylko pracownicy")
                                        : QStringLiteral("tylko pozostali (osoby nie będące pracownikami)"));
    }
    const auto extended = [](const QString& label, const QString& mask, const QString& table, bool ofUnit) -> QString {
        if (mask.isEmpty())
            return QString();
        return label + mask + (ConvertedMask(mask) == mask ? DictionaryName(table, mask, ofUnit) : QString());
    };
    values += ParamValues{{QStringLiteral("@Jedn"), MaskConverted(P.Jedn)},
                          {QStringLiteral("@Komorka"), MaskConverted(P.Komorka)},
                          {QStringLiteral("@Rz"), MaskConverted(P.RZ)},
                          {QStringLiteral("@Sp"), paySystem()},
                          {QStringLiteral("@Listy"), Given(P.Listy)}};
    restrictions << extended(QStringLiteral("jednostka: "), P.Jedn, QStringLiteral("kdsJednostki"), true)
                 << extended(QStringLiteral("komórka: "), P.Komorka, QStringLiteral("kdsKomorkiKosztow"), true)
                 << extended(QStringLiteral("rodzaj zatr.: "), P.RZ, QStringLiteral("kdsRodzajeZatrudnienia"), false)
                 << (P.SP.isEmpty() ? QString()
                                    : QStringLiteral("system płac: ") + P.SP
                                          + DictionaryName(QStringLiteral("kdsSystemyPlac"), P.SP, false))
                 << item(QStringLiteral("listy płac: "), P.Listy) << taxTypes(values)
                 << (P.Text1.isEmpty() ? QString() : P.Text1 == u'K' ? QStringLiteral("Kobiety") : QStringLiteral("Mężczyźni"));
    restrictions.removeAll(QString());
    for (int i = restrictions.size(); i < 10; ++i)
        restrictions << QString();
    for (int i = 0; i < restrictions.size(); ++i)
        run.text(QStringLiteral("Ogr%1").arg(i + 1), restrictions[i]);
    run.open(QStringLiteral("frxZest"), QStringLiteral("qZestPlacS"), values);
    return true;
}

bool wages(TemplateBinding& run)
{
    run.date(QStringLiteral("StanNaDzien"), P.DataOd);
    run.refreshEmployer();
    ParamValues values{{QStringLiteral("@JK"), JK()},          {QStringLiteral("@Osoby"), P.Choice1},
                       {QStringLiteral("@Dzien"), P.DataOd},   {QStringLiteral("@Sort"), P.Sortowanie},
                       {QStringLiteral("@Godz"), QVariant::fromValue(P.Kwota)},
                       {QStringLiteral("@S"), P.Choice2},      {QStringLiteral("@Skl"), Given(P.Text1)},
                       {QStringLiteral("@BezSklF"), Given(P.RZ)}, {QStringLiteral("@Uz"), Uz()},
                       {QStringLiteral("@UIDp"), Given(P.UIDp)}, {QStringLiteral("@BezPPK"), Flag(PanelTicked("xZatw"))}};
    run.text(QStringLiteral("Staz"), P.Choice2 == 1   ? QStringLiteral("Staż pracy w zakładzie")
                                     : P.Choice2 == 0 ? QStringLiteral("Staż pracy ogółem")
                                                      : QStringLiteral("Staż pracy - nie liczony"));
    QString wagesText, components, period;
    if (!P.Text1.isEmpty()) {
        values += ParamValues{{QStringLiteral("@Mod"), P.MiesOd}, {QStringLiteral("@Rod"), P.RokOd},
                              {QStringLiteral("@Mdo"), P.MiesDo}, {QStringLiteral("@Rdo"), P.RokDo}};
        components = P.Text1;
        const QString start = QStringLiteral("%1/%2").arg(P.MiesOd).arg(P.RokOd);
        const bool oneMonth = P.MiesOd == P.MiesDo && P.RokOd == P.RokDo;
        period = oneMonth ? start : start + QStringLiteral(" - %1/%2").arg(P.MiesDo).arg(P.RokDo);
        wagesText = oneMonth ? QStringLiteral("składniki płac ") + P.Text1 + QStringLiteral("  z miesiąca: ") + period
                             : QStringLiteral("średnia składników płac: ") + P.Text1 + QStringLiteral("  z okresu: ") + period;
    }
    run.text(QStringLiteral("Wynagr"), wagesText);
    run.text(QStringLiteral("DodSkl"), components);
    run.text(QStringLiteral("Okres"), period);
    run.text(QStringLiteral("BezSkl"), P.RZ);
    const QString persons = P.Choice1 == 1 ? QStringLiteral("pracownicy")
                            : P.Choice1 == 2 ? QStringLiteral("pozostałe osoby") : QString();
    const QString units = unitItems(values, QStringLiteral("jednostka: "), QStringLiteral("komórka: "),
                                    QStringLiteral("listy płac: "), true);
    run.text(QStringLiteral("OpisParametrow"), JoinItems({persons, units}));
    run.open(QStringLiteral("frxZest"), QStringLiteral("qZestWynagr"), values);
    return true;
}

} // namespace

void AddPayrollBindings(BindingTable& table)
{
    table[408] = payrollLists;
    table[409] = paymentCards;
    table[424] = belowAmount;
    table[516] = chosenComponents;
    table[545] = bankAccounts;
    table[551] = rateChanges;
    table[552] = componentSums;
    table[557] = wages;
    table[502] = [](TemplateBinding& run) {
        run.refreshEmployer();
        run.open(QStringLiteral("frxPaski"), QStringLiteral("qPaski"),
                 {{QStringLiteral("@JK"), JK()},           {QStringLiteral("@UIDl"), Given(P.UIDl)},
                  {QStringLiteral("@UIDp"), Given(P.UIDs)}, {QStringLiteral("@Czas"), P.Option},
                  {QStringLiteral("@Pozyczki"), P.Choice1}, {QStringLiteral("@Uz"), Uz()},
                  {QStringLiteral("@Ucinac"), P.Choice2},   {QStringLiteral("@DniA"), P.Choice3},
                  {QStringLiteral("@Co"), P.Choice4}});
        return true;
    };
    table[513] = [](TemplateBinding& run) {
        run.refreshEmployer();
        run.open(QStringLiteral("frxListaK"), QStringLiteral("qListaK"),
                 {{QStringLiteral("@UIDl"), Given(P.UIDl)}, {QStringLiteral("@TylkoKasa"), P.Option},
                  {QStringLiteral("@Uz"), Uz()}});
        return true;
    };
    table[543] = [](TemplateBinding& run) {
        run.refreshEmployer();
        run.open(QStringLiteral("frxZest"), QStringLiteral("qZestWynNom"),
                 {{QStringLiteral("@JK"), JK()},          {QStringLiteral("@Osoby"), P.Choice1},
                  {QStringLiteral("@Dzien"), P.DataOd},   {QStringLiteral("@Sort"), P.Sortowanie},
                  {QStringLiteral("@Godz"), P.Option},    {QStringLiteral("@Uz"), Uz()},
                  {QStringLiteral("@Jedn"), Given(P.Jedn)}, {QStringLiteral("@Komorka"), Given(P.Komorka)},
                  {QStringLiteral("@Listy"), Given(P.Listy)}});
        return true;
    };
    table[544] = [](TemplateBinding& run) {
        run.refreshEmployer();
        run.open(QStringLiteral("frxZest"), QStringLiteral("qZestPlacO"),
                 {{QStringLiteral("@JK"), JK()},          {QStringLiteral("@Rok"), P.RokOd},
                  {QStringLiteral("@MM"), P.MiesOd},      {QStringLiteral("@Rok1"), P.RokDo},
                  {QStringLiteral("@MM1"), P.MiesDo},     {QStringLiteral("@Typ"), P.Option},
                  {QStringLiteral("@Osoby"), Flag(PanelIndex("xJak1") == 1)},
                  {QStringLiteral("@Zatw"), Flag(P.Flag == 1)}, {QStringLiteral("@Uz"), Uz()},
                  {QStringLiteral("@UIDp"), Given(P.UIDp)}, {QStringLiteral("@Jedn"), Given(P.Jedn)},
                  {QStringLiteral("@Komorka"), Given(P.Komorka)}, {QStringLiteral("@Rz"), Given(P.RZ)},
                  {QStringLiteral("@Sp"), paySystem()},   {QStringLiteral("@Listy"), Given(P.Listy)},
                  {QStringLiteral("@TypyPod"), Given(P.Text2)}});
        return true;
    };
    table[546] = [](TemplateBinding& run) {
        run.refreshEmployer();
        run.open(QStringLiteral("frxZest"), QStringLiteral("qListaSzczD"),
                 {{QStringLiteral("@JK"), JK()}, {QStringLiteral("@UIDl"), Given(P.UIDl)}, {QStringLiteral("@Uz"), Uz()}});
        return true;
    };
}
