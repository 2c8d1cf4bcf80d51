/*
 * Builds the Rp-7 certificate window on the shared wages form: the constructor declares the
 * certificate columns and the per-person query, adds a two-item radio choice for how payouts are
 * filled in, then lays out the certificate editor and two child tabs, yearly wages (qWyn) and
 * attachment periods (qZal), both tied to the certificate through UID_kdtZusRp7. The radio's
 * choice reaches the fill command as @Podatkowo and is stored through the base's flag settings
 * under the name held in Podatkowo. A new certificate gets its key and today's date as StanNa.
 */
#include "contracts/f_ZusRp7.h"

#include "contracts/zus_panel.h"
#include "core/formats.h"
#include "core/R27_ImprovedControls.h"
#include "platform/widgets/data_grid.h"
#include "platform/widgets/radio_group.h"

#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLabel>

namespace {

using data::FieldType;

// Describes the window to the base form: its name "fZusRp7" and caption, the certificate table
// kdtZusRp7 keyed by UID and dated by StanNa, and the procedure name "pl_ZusRp7n;1"; the remaining
// values are passed on as they stand.
const ZusWindowKind Rp7Kind{"fZusRp7",     QStringLiteral("Rp7 - zaświadczenie o zatrudnieniu i wynagrodzeniu"),
                            "ZusRp7",      1,
                            "kdtZusRp7",   "UID",
                            "StanNa",      "pl_ZusRp7n;1",
                            518,           QStringLiteral("Zaświadczenia"),
                            true};

// Wage-transfer rules kept in kdsZusRp7; the five captions follow, in order, the five amount
// fields W2 to W6 of the wage editor below.
const WageRulesKind Rp7Rules{
    QStringLiteral("kdsZusRp7"),
    {QStringLiteral("Składniki stałe"), QStringLiteral("Składniki zmienne"), QStringLiteral("Składniki inne"),
     QStringLiteral("Świadczenia w naturze"),
     QStringLiteral("Wynagrodzenie za czas niezdolności do pracy - świadczenia z ubzpieczenia społecznego wypłacone zamiast "
                    "wynagrodzenia-przychodu")},
    {3, 4, 5},
    20};

// One key for both readSettings and writeSettings, so the saved choice is read back under the same
// name it was written with.
const QString Podatkowo = QStringLiteral("Podatkowo");

// Amounts of the wage grid: "### ### ##0.00"; empty stays empty.
QString AmountText(const QVariant& value)
{
    // A non-null value is converted to Currency before formatting, so with the pattern above
    // 1234.5 shows as "1 234.50"; a null cell gives an empty string rather than 0.00.
    return value.isNull() ? QString() : FormatCurrency(value.value<Currency>());
}

widgets::GridColumn Amount(const char* field, const char* title)
{
    // Every amount column of the wage grid is 90 wide, right-aligned and drawn through AmountText.
    return {field, QString::fromUtf8(title), 90, Qt::AlignRight, true, AmountText};
}

} // namespace

TfZusRp7::TfZusRp7() : TZusWagesForm(Rp7Kind, Rp7Rules)
{
    // Certificate columns in declaration order: key, person link and date first, then the form's
    // points; P14, P3, P40 and P8 are Word because they hold radio indexes or counts, and the rest
    // are text.
    std::vector<std::pair<QString, FieldType>> fields{
        {"UID", FieldType::Guid}, {"UID_tblPracownicy", FieldType::Guid}, {"StanNa", FieldType::DateTime}};
    for (const char* name : {"P11", "P12", "P13"})
        fields.emplace_back(name, FieldType::Text);
    fields.emplace_back("P14", FieldType::Word);
    // i = 5..7 gives P15, P16 and P17, the employment period and the last position.
    for (int i = 5; i <= 7; ++i)
        fields.emplace_back(QStringLiteral("P1%1").arg(i), FieldType::Text);
    // Names are "P2" followed by the number, so i = 1 gives P21, i = 10 gives P210 and i = 23
    // gives P223, which are the names the editor binds in point 2.
    for (int i = 1; i <= 23; ++i)
        fields.emplace_back(QStringLiteral("P2%1").arg(i), FieldType::Text);
    fields.emplace_back("P3", FieldType::Word);
    fields.emplace_back("P40", FieldType::Word);
    for (const char* name : {"P41", "P42", "P51", "P52", "P61", "P62", "P71", "P72"})
        fields.emplace_back(name, FieldType::Text);
    fields.emplace_back("P8", FieldType::Word);
    fields.emplace_back("Aktualizacja", FieldType::DateTime);
    fields.emplace_back("Uzytkownik", FieldType::Text);
    // The certificates of the current person, selected by :UIDp with the newest StanNa first; the
    // list grid shows only the date, 100 wide.
    declareCertificates(QStringLiteral("SELECT*\r\nFROM kdtZusRp7\r\nWHERE UID_tblPracownicy=:UIDp\r\nORDER BY StanNa DESC"),
                        fields, {{"StanNa", "Stan na dzień", 100}});

    // Item 0 "księgowo" is the default; only item 1 "podatkowo" turns the option on.
    xPodatkowo = new widgets::RadioGroup(QStringLiteral(" Podstawianie danych - wypłaty "),
                                         {QStringLiteral("księgowo"), QStringLiteral("podatkowo")}, Ts1);
    xPodatkowo->setObjectName(QStringLiteral("xPodatkowo"));
    xPodatkowo->setItemIndex(0);
    certificateOptions()->addWidget(xPodatkowo);
    // Declares on qPodstaw the parameter name that setFillOptions sets from this radio group.
    qPodstaw.parameters().add(QStringLiteral("@Podatkowo"), FieldType::Boolean);

    buildEditor();
    addWageTabs({"qWyn",
                 QStringLiteral("SELECT *, W10=ISNULL(W2,0)+ISNULL(W3,0)+ISNULL(W4,0)+ISNULL(W5,0)+ISNULL(W6,0)\r\nFROM "
                                "kdtZusRp7_w\r\nWHERE UID_kdtZusRp7=:UIDp\r\nORDER BY W1\r\n"),
                 "UIDp", "kdtZusRp7_w", "UID", "UID_kdtZusRp7", "Nav2", "panEdit2"},
                QStringLiteral("3.Wynagrodzenia"),
                {"qZal",
                 QStringLiteral("SELECT *,\r\nTyp=CASE WHEN Ztyp=1 THEN ' wynagrodzenie chorobowe'\r\nWHEN Ztyp=2 THEN "
                                "'zasiłekchorobowy'\r\nWHEN Ztyp=3 THEN 'zasiłek opiekuńczy'\r\nWHEN Ztyp=4 THEN 'zasiłek "
                                "rechabilitacyjny'\r\nWHEN Ztyp=5 THEN 'urlop bezpłatny'\r\nWHEN Ztyp=6 THEN 'urlop "
                                "wychowawczy'\r\nWHEN Ztyp=7 THEN 'zasiłek macierzyński'\r\nELSE '??\?' END\r\nFROM "
                                "kdtZusRp7_z\r\nWHERE UID_kdtZusRp7=:UIDp\r\nORDER BY ZNr,Ztyp,Zod\r\n"),
                 "UIDp", "kdtZusRp7_z", "UID", "UID_kdtZusRp7", "Nav3", "panEdit3"},
                QStringLiteral("Załączniki"));
    // Runs after addWageTabs, because these methods extend the qWyn and qZal queries and the Ts2
    // and Ts3 tabs that addWageTabs was given.
    buildWages();
    buildAttachments();
}

void TfZusRp7::buildEditor()
{
    auto* head = new QWidget(panEdit);
    // The date is the field marked Focused, and the value BuildPanel returns for this head goes to
    // Nav1->SetEditFocus.
    Nav1->SetEditFocus(BuildPanel(head, dsZasw,
                                  {Caption(QStringLiteral("     Stan na dzień")), Focused(Date("StanNa")),
                                   Caption(QStringLiteral("( stanowisko, wynagrodzenia)"))}));
    editHead()->addWidget(head);

    // Points 1 to 8 of the form bound to dsZasw; NewLine starts a new row, and the radios store
    // the chosen index, for example P14 is 0 for "był(a)" and 1 for "jest", and P40 is 0 to 2.
    BuildPanel(panPoints, dsZasw,
               {Caption(QStringLiteral(" 1. Pan(Pani)")), Edit("P11"), Caption(QStringLiteral("ur.")), Edit("P12", 10),
                Edit("P13", 11), Caption(QStringLiteral("    (numer PESEL)")), NewLine(),
                Radio("P14", QString(), {QStringLiteral("był(a)"), QStringLiteral("jest")}),
                Caption(QStringLiteral("zatrudniony(a) w okresie od")), Edit("P15", 10), Caption(QStringLiteral("do")),
                Edit("P16", 10), NewLine(),
                Caption(QStringLiteral("    ostatnio")), Edit("P17"), NewLine(),
                Caption(QStringLiteral("                      podać - na jakim stanowisku lub rodzaj wykonywanej pracy oraz wymiar "
                                       "czasu pracy")),
                NewLine(),
                Caption(QStringLiteral(" 2. W okresie trwania stasunku pracy Pan(i)")), Edit("P21"), NewLine(),
                Caption(QStringLiteral("    a) pobierał(a) wynagrodzenie za pracę do")), Edit("P22", 10),
                Caption(QStringLiteral("; wynagrodzenie za czas niezdolności do pracy od")), Edit("P23", 10), NewLine(),
                Caption(QStringLiteral("      do")), Edit("P24", 10),
                Caption(QStringLiteral("; zasiłek chorobowy po dniu 14.11.1991 r.  od")), Edit("P25", 10),
                Caption(QStringLiteral("      do")), Edit("P26", 10), NewLine(),
                Caption(QStringLiteral("      okres zasiłkowy wyczerpie z dniem ")), Edit("P27", 10),
                Caption(QStringLiteral("; zasiłek opiekuńczy od")), Edit("P28", 10), Caption(QStringLiteral("      do")),
                Edit("P29", 10), NewLine(),
                Caption(QStringLiteral("      świadczenie rehabilitacyjne od")), Edit("P210", 10), Caption(QStringLiteral("do")),
                Edit("P211", 10), Caption(QStringLiteral("; wynagrodzenie za czas niezdolności do pracy oraz")), NewLine(),
                Caption(QStringLiteral("        zasiłki po dniu 14.11.1991 r. pobrał(a) także w okresach podanych  w załączonym "
                                       "wykazie")),
                NewLine(),
                Caption(QStringLiteral("    b) przebywał(a) na: urlopie bezpłatnym w okresie od")), Edit("P212", 10),
                Caption(QStringLiteral("do")), Edit("P213", 10), Caption(QStringLiteral("od")), Edit("P214", 10),
                Caption(QStringLiteral("do")), Edit("P215", 10), NewLine(),
                Caption(QStringLiteral("       od")), Edit("P216", 10), Caption(QStringLiteral("do")), Edit("P217", 10),
                Caption(QStringLiteral("od")), Edit("P218", 10), Caption(QStringLiteral("do")), Edit("P219", 10),
                Caption(QStringLiteral("(lub wykazać w załączniku)")), NewLine(),
                Caption(QStringLiteral("      urlopie bezpłatnym udzielonym na wychowywanie dzieci - wychowawczym w okresie od")),
                Edit("P220", 10), Caption(QStringLiteral("      do")), Edit("P221", 10), NewLine(),
                Edit("P222"), NewLine(),
                Caption(QStringLiteral("                      podać imię i datę urodzenia dziecka")), NewLine(),
                Edit("P223"), NewLine(),
                Caption(QStringLiteral("                      inne okresy za które nie wypłacono wynagrodzenia lub zasiłku "
                                       "chorobowego, z wyjatkiem pierwszego dnia niezdolności do pracy")),
                NewLine(),
                Radio("P40",
                      QStringLiteral("4. Pracodawca - do dnia 31.12.1998 r. zgłaszał pracowników do ubezpieczenia społecznego w "
                                     "deklaracji rozliczniowej"),
                      {QStringLiteral("nie"), QStringLiteral("bezimiennej"), QStringLiteral("imiennej")}),
                NewLine(),
                Caption(QStringLiteral("      pod numerem konta (NKP)")), Edit("P41", 20),
                Caption(QStringLiteral("w Oddziale ZUS w")), Edit("P42"), NewLine(),
                Caption(QStringLiteral("5. Zaświadczenie niniejsze zostało wystawione na podstawie dokumentów:")), NewLine(),
                Edit("P51"), NewLine(), Edit("P52"), NewLine(),
                Caption(QStringLiteral("6. Dodatkowe informacje (uwagi)")), NewLine(), Edit("P61"), NewLine(), Edit("P62"),
                NewLine(),
                Caption(QStringLiteral("7. Wystawienie zaświadczenia niezgodnego z prawdą pociąga za sobą odpowiedzialność "
                                       "przewidzianą w odpowiednich przepisach prawa.")),
                NewLine(),
                Caption(QStringLiteral("      miejscowość")), Edit("P71", 30), Caption(QStringLiteral("data wystawienia")),
                Edit("P72", 10), NewLine(),
                Caption(QStringLiteral("     Załączniki")), Edit("P8", 4)});
}

void TfZusRp7::buildWages()
{
    // Columns of a yearly wage row, kdtZusRp7_w: year W1, amounts W2 to W6 and the kind texts R3
    // to R5 of the components 3 to 5.
    Ts2->declareFields({{"UID", FieldType::Guid},
                        {"UID_kdtZusRp7", FieldType::Guid},
                        {"W1", FieldType::Text},
                        {"W2", FieldType::Currency},
                        {"W3", FieldType::Currency},
                        {"R3", FieldType::Text},
                        {"W4", FieldType::Currency},
                        {"R4", FieldType::Text},
                        {"W5", FieldType::Currency},
                        {"R5", FieldType::Text},
                        {"W6", FieldType::Currency},
                        {"Aktualizacja", FieldType::DateTime},
                        {"Uzytkownik", FieldType::Text}});
    // W10 exists only in the qWyn result, as the sum computed by its SELECT, so it is declared on
    // the query as Computed and not among the tab's own fields.
    qWyn->declareField(QStringLiteral("W10"), FieldType::Currency, 0, data::Computed);
    // The year is focused first; the component numbers in the captions (2) to (6) match the amount
    // fields W2 to W6.
    Ts2->buildPanel({Caption(QStringLiteral(" Rok")), Focused(Edit("W1", 4)), NewLine(),
                Caption(QStringLiteral("   Stałe składniki  (2)")), Caption(QStringLiteral("kwota")), AmountEdit("W2", 12), NewLine(),
                Caption(QStringLiteral("   Składniki zmienne (3) ")), Caption(QStringLiteral("kwota")), AmountEdit("W3", 12),
                Caption(QStringLiteral("rodzaj")), Edit("R3", 20), NewLine(),
                Caption(QStringLiteral("   Inne  (4)  ")), Caption(QStringLiteral("kwota")), AmountEdit("W4", 12),
                Caption(QStringLiteral("rodzaj")), Edit("R4", 20), NewLine(),
                Caption(QStringLiteral("  Świadczenia w naturze  (5)  ")), Caption(QStringLiteral("kwota")), AmountEdit("W5", 12),
                Caption(QStringLiteral("rodzaj")), Edit("R5", 20), NewLine(),
                Caption(QStringLiteral("Wynagrodzeniaza czas niezdolności do pracy - świadczenia z ubezpieczenia społecznego "
                                       "wypłacone zamiast wynagrodzenia - przychodu")),
                NewLine(), Caption(QStringLiteral("    (6)")), AmountEdit("W6", 12)});
    // The grid lists the year, each amount next to its kind text, and W10 last as the row total.
    Ts2->setGridColumns({{"W1", "Rok", 50},
                         Amount("W2", "Skł.stałe (2)"),
                         Amount("W3", "Skł.zm.(3)"),
                         {"R3", "Rodzaj (3)", 90},
                         Amount("W4", "Inne (4)"),
                         {"R4", "Rodzaj (4)", 90},
                         Amount("W5", "Świadcz. w nat.(5)"),
                         {"R5", "Rodzaj (5)", 90},
                         Amount("W6", "Wyn-św. za nieob(6)"),
                         Amount("W10", "Razem")});
}

void TfZusRp7::buildAttachments()
{
    // Columns of an attachment row, kdtZusRp7_z: number Znr, period Zod to Zdo and absence type
    // Ztyp.
    Ts3->declareFields({{"UID", FieldType::Guid},
                        {"UID_kdtZusRp7", FieldType::Guid},
                        {"Znr", FieldType::Word},
                        {"Zod", FieldType::DateTime},
                        {"Zdo", FieldType::DateTime},
                        {"Ztyp", FieldType::Word},
                        {"Aktualizacja", FieldType::DateTime},
                        {"Uzytkownik", FieldType::Text}});
    // Typ comes only from the CASE over Ztyp in the qZal SELECT, so it is declared Computed on the
    // query.
    qZal->declareField(QStringLiteral("Typ"), FieldType::Text, 0, data::Computed);
    // Each new attachment row starts with number 1.
    Ts3->newRow = [](data::DataSet& row) { row.field(QStringLiteral("Znr")).setValue(1); };
    Ts3->buildPanel({Caption(QStringLiteral("Numer zalącznika")), Focused(Edit("Znr", 4)), Caption(QStringLiteral("od dnia")), Date("Zod"),
                Caption(QStringLiteral("do dnia")), Date("Zdo"), NewLine(),
                Radio("Ztyp", QStringLiteral(" Typ nieobecności "),
                      {QStringLiteral("1 - wynagrodzenie chorobowe (331)"), QStringLiteral("2 - zasiłek chorobowy (313,314)"),
                       QStringLiteral("3 - zasiłek opiekuńczy (312)"), QStringLiteral("4 - zasiłek rehabilitacyjny (321,322)"),
                       QStringLiteral("5 - urlop bezpłatny (111)"), QStringLiteral("6 - urlop wychowawczy (121,122)"),
                       QStringLiteral("7 - zasiłek macierzyński (311)")},
                      1)});
    // The grid shows the computed Typ text instead of the raw Ztyp value.
    Ts3->setGridColumns({widgets::GridColumn{"Znr", "Nr zalącznika", 80}.right(),
                         {"Typ", "Typ nieobecności", 220},
                         {"Zod", "od dnia", 90},
                         {"Zdo", "do dnia", 90}});
}

void TfZusRp7::newCertificate(data::DataSet& certificate)
{
    // The new row receives its key before StanNa is set, and its date defaults to today.
    GiveNewRowItsKey(certificate);
    certificate.field(QStringLiteral("StanNa")).setValue(QDate::currentDate());
}

void TfZusRp7::setFillOptions(data::Command& fill)
{
    // The base options are set first; this adds only @Podatkowo, true when item 1 "podatkowo" is
    // selected.
    TZusWagesForm::setFillOptions(fill);
    fill.param(QStringLiteral("@Podatkowo")).setValue(xPodatkowo->itemIndex() == 1);
}

void TfZusRp7::readSettings()
{
    // A true flag selects item 1 and anything else selects item 0, the reverse of writeSettings.
    xPodatkowo->setItemIndex(readFlag(Podatkowo) ? 1 : 0);
}

void TfZusRp7::writeSettings()
{
    writeFlag(Podatkowo, xPodatkowo->itemIndex() == 1);
}
