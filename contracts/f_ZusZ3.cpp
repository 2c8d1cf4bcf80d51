/*
 * Builds the Z-3 payer's certificate window on the certificate form. Z3Fields lists every
 * certificate column and Z3DateFields names the text columns that hold dates. The constructor
 * declares the per-person certificate query, creates two shared lookup data sets (absence types,
 * and the person's base periods), and builds the editor. Panel helpers name their fields prefix +
 * row + column, the same scheme FieldGrid uses to declare them, so each edit matches a declared
 * column. certificateTabShown reloads both lookups for the current person before it reopens the
 * certificates.
 */
#include "contracts/f_ZusZ3.h"

#include "contracts/zus_panel.h"
#include "core/f_dane.h"
#include "core/R27_ImprovedControls.h"
#include "core/shared_data.h"
#include "platform/widgets/bound_controls.h"
#include "platform/widgets/data_grid.h"

#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QLabel>

namespace {

using FieldList = std::vector<std::pair<QString, data::FieldType>>;
using data::FieldType;

// Passed as the last argument of NewSharedDataSet for both lookups.
constexpr int LookupTimeoutSeconds = 600;

// Describes the window to the base form: its name "fZusZ3" and caption, the certificate table
// kdtZusZ3 keyed by UID and dated by DataAbsOd, and the procedure name "pl_ZusZ3n;1"; the
// remaining values are passed on as they stand.
const ZusWindowKind Z3Kind{"fZusZ3",        QStringLiteral("Z3 - zaświadczenie platnika składek"),
                           "ZusZ3",         0,
                           "kdtZusZ3",      "UID",
                           "DataAbsOd",     "pl_ZusZ3n;1",
                           517,             QStringLiteral("Zaswiadczenia"),
                           true};

QString TwoDigits(int n)
{
    // Left-pads with zeros to width 2, so 3 gives "03" and 12 gives "12"; QString::arg does not
    // cut longer numbers, so 100 stays "100".
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

// Names prefix + row + column for rows 1..rows (two digits when asked) and columns 1..columns.
QStringList FieldGrid(const QString& prefix, int rows, int columns, bool twoDigitRows = false)
{
    // Row-major order; ("P6_", 4, 3) gives P6_11, P6_12, P6_13, P6_21 … P6_43, 12 names, and
    // ("P12_", 12, 9, true) gives P12_011 … P12_129, 108 names.
    QStringList names;
    for (int r = 1; r <= rows; ++r)
        for (int k = 1; k <= columns; ++k)
            names << prefix + (twoDigitRows ? TwoDigits(r) : QString::number(r)) + QString::number(k);
    return names;
}

void Append(FieldList& fields, const QStringList& names, FieldType type)
{
    for (const QString& name : names)
        fields.emplace_back(name, type);
}

// The rows of a table of the panel: for each row the captioned date and text fields.
PanelItems PeriodRows(const QString& prefix, int rows, const QList<std::pair<QString, bool>>& columns)
{
    // Builds field names the way FieldGrid does with single-digit rows, so column 4 of row 2 under
    // "P10_" is P10_24. A column flagged true gets a date-text editor, and any other gets a text
    // edit 20 wide. NewLine ends each row.
    PanelItems items;
    for (int r = 1; r <= rows; ++r) {
        for (int k = 0; k < columns.size(); ++k) {
            const QString field = prefix + QString::number(r) + QString::number(k + 1);
            items.push_back(Caption(columns[k].first));
            items.push_back(columns[k].second ? DateText(field) : Edit(field, 20));
        }
        items.push_back(NewLine());
    }
    return items;
}

PanelItems operator+(PanelItems a, const PanelItems& b)
{
    // a is taken by value, so each + in a chain copies the left side once and appends b to the
    // copy.
    a.insert(a.end(), b.begin(), b.end());
    return a;
}


// The benefit the person asks for, with the periods of the medical certificates.
PanelItems RequestItems()
{
    // A0 stores the chosen benefit index 0 to 6; the three rows A0_1x hold two dates and a medical
    // certificate number, declared as A0_11 to A0_33.
    return PanelItems{Radio("A0", QStringLiteral(" Pracownik występuje o: "),
                            {QStringLiteral("0 "), QStringLiteral("1 - zasiłek chorobowy"), QStringLiteral("2 - zasiłek opiekuńczyi"),
                             QStringLiteral("3 - zasiłek maczierzyński"),
                             QStringLiteral("4 - zasiłek w wysokości zasiłku macierzyńskiego"),
                             QStringLiteral("5 - zasiłek wyrównawczy"), QStringLiteral("6 - świadczenie rehabilitacyjne")}),
                      NewLine()}
           + PeriodRows(QStringLiteral("A0_"), 3,
                        {{QStringLiteral("za okres od dnia"), true},
                         {QStringLiteral("do dnia"), true},
                         {QStringLiteral("seria i numer zaśw.lek."), false}});
}

// Points 1 to 5: the employment, the insurance periods and the cause of the incapacity.
PanelItems EmploymentItems()
{
    // The A1_1 and A1_2 check boxes are the only Boolean columns; the radios P4, P4_0, P5 and P5_0
    // store indexes in Word columns, and the P1_ dates are text edited as dates.
    return PanelItems{
        Caption(QStringLiteral(" 1. Jest zatrudniony(a) od dnia")), DateText("P1_1"),
        Caption(QStringLiteral("do dnia")), DateText("P1_2"),
        Caption(QStringLiteral("w wymiarze czasu pracy")), Edit("P1_3", 10),
        Caption(QStringLiteral("od dnia")), DateText("P1_4"), NewLine(),
        Check("A1_1", QStringLiteral("Jest zatrudniony na podstawie umowy o pracę tymczasową")),
        Check("A1_2", QStringLiteral("Wykonuje pracę za granicą")), NewLine(),
        Caption(QStringLiteral(" 2. Posiada poprzednie okresy ubezpieczenia chorobowego")), Edit("P2"), NewLine(),
        Caption(QStringLiteral(" 3. Posiada poprzednie okresy ubezpieczenia społecznego")), Edit("P3_1"), NewLine(),
        Edit("P3_2"), NewLine(),
        Radio("P4", QStringLiteral(" 4. Niezdolność do pracy powstała z powodu "),
              {QStringLiteral("0 "), QStringLiteral("1 - choroby zawodowej"), QStringLiteral("2 - wypadku przy pracy"),
               QStringLiteral("3 - wypadku w drodze do pracy lub z pracy ")}),
        Radio("P4_0", QString(),
              {QStringLiteral("0"), QStringLiteral("1 - Decyzja"), QStringLiteral("2 - protokół"),
               QStringLiteral("3 - karta wypadków")}),
        NewLine(), Caption(QStringLiteral("dla 1,2 lub3")), Caption(QStringLiteral("nr")), Edit("P4_1", 15),
        Caption(QStringLiteral("z dnia")), DateText("P4_2"), NewLine(),
        Radio("P5", QStringLiteral(" 5. W okresie niezdolności do pracy  z powodu "),
              {QStringLiteral("0 "), QStringLiteral("1 - choroby"), QStringLiteral("2 - sprawowania opieki"),
               QStringLiteral("3 - macierzyństwa")}),
        Radio("P5_0", QString(),
              {QStringLiteral("0  "), QStringLiteral("1 - korzysta z urlopu bezpłatnego"),
               QStringLiteral("2 - korzysta z urlopu wychowawczego "),
               QStringLiteral("3 - przebywa w areszcie tymczasowym "),
               QStringLiteral("4 - odbywa karę pozbawienia wolności")}),
        NewLine(), Caption(QStringLiteral("Jeżeli tak, to podać okresy")), Edit("P5_1"), NewLine()};
}

// Points 6 to 9: what the payer paid, the medical certificates and the number of the insured.
PanelItems PaymentItems()
{
    // Two 4×3 tables, P6_ and P7_, of two dates and a code, around the P7_0 radio, followed by the
    // two medical certificates P8_ and the count P9.
    return PanelItems{Caption(QStringLiteral(" 6. Płatnik składek wypłacił wynagrodzenie za okresy orzeczonej niezdolności "
                                             "do pracy w danym roku kalendarzowym na podstawie art.92 Kodeksu pracy:")),
                      NewLine()}
           + PeriodRows(QStringLiteral("P6_"), 4,
                        {{QStringLiteral("  od dnia"), true}, {QStringLiteral("do dnia"), true}, {QStringLiteral("kod literowy"), false}})
           + PanelItems{Radio("P7_0", QStringLiteral(" 7. Płatnik składek wypłacił "),
                              {QStringLiteral("0 "), QStringLiteral("1 - zasiłek chorobowy"),
                               QStringLiteral("2 - zasiłek maczierzyński"), QStringLiteral("3 - świadczenia rehabilitacyjne")}),
                        NewLine()}
           + PeriodRows(QStringLiteral("P7_"), 4,
                        {{QStringLiteral("  od dnia"), true},
                         {QStringLiteral("do dnia"), true},
                         {QStringLiteral("kod literowy / stawka % zasiłku macierzyńskiego"), false}})
           + PanelItems{Caption(QStringLiteral("               W przypadku zasiłku chorobowego należy podać okresy wliczone do "
                                               "jednego okresu zasiłkowego")),
                        NewLine(), Caption(QStringLiteral(" 8. Załączone zaświadczenie lekarskie (seria,nr)")), Edit("P8_11", 10),
                        Caption(QStringLiteral("wpłyneło do płatnika składek w dniu")), DateText("P8_12"), NewLine(),
                        Caption(QStringLiteral("                                                           ")), Edit("P8_21", 10),
                        Caption(QStringLiteral("wpłyneło do płatnika składek w dniu")), DateText("P8_22"), NewLine(),
                        Caption(QStringLiteral(" 9. Liczba ubezpieczonych zgłoszonych przez płatnika składek do ubezpieczenia "
                                               "chorobowego")),
                        Edit("P9", 10), NewLine()};
}

// Point 10: the leaves granted.
PanelItems LeaveItems()
{
    // Four leave rows of four columns each; columns 1, 2 and 4 are dates and column 3 is the kind
    // of leave.
    return PanelItems{Radio("P10_0", QStringLiteral(" 10. Udzielono "),
                            {QStringLiteral("0 "), QStringLiteral("1 - urlopu macierzyńskiego"),
                             QStringLiteral("2 - urlopu na warunkach urlopu macierzyńskiego"),
                             QStringLiteral("3 - dodatkowego urlopu macierzyńskiego"),
                             QStringLiteral("4 - dodatkowego urlopu  na warunkach urlopu macierzyńskiego"),
                             QStringLiteral("5 - urlopu rodzicielskiego"), QStringLiteral("6 - urlopu ojcowskiego ")}),
                      NewLine()}
           + PeriodRows(QStringLiteral("P10_"), 4,
                        {{QStringLiteral("  od dnia"), true},
                         {QStringLiteral("do dnia"), true},
                         {QStringLiteral("rodzaj urlopu"), false},
                         {QStringLiteral("data wniosku"), true}});
}

// One table of the wage points, with the caption shown above the table built from it.
struct WageTable {
    QString caption;
    FieldTable table;
};

// Each table's header and width lists have as many entries as Z3Fields declares columns for that
// prefix (9, 7, 6 and 6), and its row keys match the declared rows. The P12_ months are two-digit
// keys "01" to "12", just as Z3Fields declares P12_ with two-digit rows.
std::vector<WageTable> WageTables()
{
    const QString daysWorked = QStringLiteral("Liczba dni, które pracownik\nprzepracował");
    const QString daysDue = QStringLiteral("Liczba dni, które pracownik\nbył obowiązany przepracować");
    QStringList months;
    for (int m = 1; m <= 12; ++m)
        months << TwoDigits(m);
    return {
        {QStringLiteral(" 11. Skladnik wynagrodzenia z okresy miesięczne"),
         {QStringLiteral("P12_"), months, {},
          {QStringLiteral("Rok"), QStringLiteral("Miesiąc"), daysWorked, daysDue,
           QStringLiteral("Przyczyna nieprzepracowania całego miesiąca"), QStringLiteral("Wynagrodzenie stałe w pełnej wysokości"),
           QStringLiteral("Wynagrodzenie zmienne zmniejszone proporcjonalnie"),
           QStringLiteral("Premie i składniki w faktycznej wysokości"), QStringLiteral("% potrąconej składki")},
          {4, 4, 2, 2, 20, 10, 10, 10, 6}}},
        {QStringLiteral(" 12. Składnik wynagrodzenia z okresy kwartalne"),
         {QStringLiteral("P13_"), {"1", "2", "3", "4"}, {},
          {QStringLiteral("Rok"), QStringLiteral("Kwartał"), QStringLiteral("Kwota"), daysWorked, daysDue,
           QStringLiteral("Przyczyna nieprzepracowania całego kwartału"), QStringLiteral("% potrąconej składki")},
          {4, 4, 10, 3, 3, 20, 6}}},
        {QStringLiteral(" 13. Składnik wynagrodzenia z okresy roczne"),
         {QStringLiteral("P14_"), {"1", "2"}, {},
          {QStringLiteral("Rok"), QStringLiteral("Kwota"), daysWorked, daysDue, QStringLiteral("Przyczyna"),
           QStringLiteral("% potrąconej składki")},
          {4, 10, 3, 3, 20, 6}}},
        {QStringLiteral(" 14. Składnik wynagrodzenia za inne okresy"),
         {QStringLiteral("P15_"), {"1", "2", "3", "4"}, {},
          {QStringLiteral("Okres"), QStringLiteral("Kwota"), daysWorked, daysDue, QStringLiteral("Przyczyna"),
           QStringLiteral("% potrąconej składki")},
          {10, 10, 3, 3, 20, 6}}},
    };
}

} // namespace

FieldList Z3Fields()
{
    // Declaration order sets the column order; the lists below come to 256 names in all, and dates
    // such as P1_1 or P6_11 are declared as Text.
    FieldList fields{{"UID", FieldType::Guid},
                     {"UID_tblPracownicy", FieldType::Guid},
                     {"UID_podstawy", FieldType::Guid},
                     {"DataAbsOd", FieldType::DateTime},
                     {"TypAbs", FieldType::Text}};
    Append(fields, {"P1_1", "P1_2", "P1_3", "P1_4", "P2", "P3_1", "P3_2"}, FieldType::Text);
    Append(fields, {"P4", "P4_0"}, FieldType::Word);
    Append(fields, {"P4_1", "P4_2"}, FieldType::Text);
    Append(fields, {"P5", "P5_0"}, FieldType::Word);
    Append(fields, {"P5_1"}, FieldType::Text);
    Append(fields, FieldGrid(QStringLiteral("P6_"), 4, 3), FieldType::Text);
    Append(fields, {"P7_0"}, FieldType::Word);
    Append(fields, FieldGrid(QStringLiteral("P7_"), 4, 3), FieldType::Text);
    Append(fields, {"P8_11", "P8_12", "P8_21", "P8_22", "P9"}, FieldType::Text);
    Append(fields, {"P10_0"}, FieldType::Word);
    Append(fields, FieldGrid(QStringLiteral("P10_"), 4, 4), FieldType::Text);
    Append(fields, {"P11"}, FieldType::Text);
    // Two-digit rows keep names unambiguous past row 9: row 1 column 1 is P12_011 and row 11
    // column 1 is P12_111.
    Append(fields, FieldGrid(QStringLiteral("P12_"), 12, 9, true), FieldType::Text);
    Append(fields, FieldGrid(QStringLiteral("P13_"), 4, 7), FieldType::Text);
    Append(fields, FieldGrid(QStringLiteral("P14_"), 2, 6), FieldType::Text);
    Append(fields, FieldGrid(QStringLiteral("P15_"), 4, 6), FieldType::Text);
    Append(fields, {"P16_1", "P16_2", "P17"}, FieldType::Text);
    fields.emplace_back("Aktualizacja", FieldType::DateTime);
    fields.emplace_back("Uzytkownik", FieldType::Text);
    fields.emplace_back("A0", FieldType::Word);
    Append(fields, FieldGrid(QStringLiteral("A0_"), 3, 3), FieldType::Text);
    Append(fields, {"A1_1", "A1_2"}, FieldType::Boolean);
    return fields;
}

QStringList Z3DateFields()
{
    // The text columns edited through DateText in the panels, 40 names in all.
    QStringList dates{"P1_1", "P1_2", "P1_4", "P4_2"};
    auto columns = [&](const QString& prefix, int rows, std::initializer_list<int> dateColumns) {
        for (int r = 1; r <= rows; ++r)
            for (int k : dateColumns)
                dates << prefix + QString::number(r) + QString::number(k);
    };
    columns(QStringLiteral("P6_"), 4, {1, 2});
    columns(QStringLiteral("P7_"), 4, {1, 2});
    dates << "P8_12" << "P8_22";
    // Columns 1, 2 and 4 of each of the four rows give P10_11, P10_12, P10_14 … P10_44, the same
    // columns LeaveItems flags as dates.
    columns(QStringLiteral("P10_"), 4, {1, 2, 4});
    columns(QStringLiteral("A0_"), 3, {1, 2});
    return dates;
}

TfZusZ3::TfZusZ3() : TZusCertificateForm(Z3Kind)
{
    // The certificates of the current person with the newest absence start first; the list grid
    // shows the start date and the type.
    declareCertificates(QStringLiteral("SELECT*\r\nFROM kdtZusZ3\r\nWHERE UID_tblPracownicy=:UIDp\r\nORDER BY DataAbsOd DESC"),
                        Z3Fields(),
                        {{"DataAbsOd", "Absencja od dnia", 100}, {"TypAbs", "Typ", 40}});

    // Absence types whose ZUS code has three characters and starts with 2 or 3, or is exactly 121
    // or 122. Napis joins Symbol and Nazwa with IsNull, so a missing Nazwa still gives a non-null
    // label.
    qTypAbs = NewSharedDataSet(this, QStringLiteral("qTypAbs"), {}, LookupTimeoutSeconds);
    qTypAbs->setCommandText(QStringLiteral(
        "SELECT *,\r\nNapis=Symbol+' - '+IsNull(Nazwa,'')\r\nFROM kdsTypyAbsencji \r\nWHERE (len(IsNull(KodZUS,''))=3) AND "
        "((Substring(KodZUS,1,1)='2') OR (Substring(KodZUS,1,1)='3') OR (KodZus='121') OR  (KodZus='122') )\r\nORDER BY Symbol"));
    // Base periods from kdTZUSRSA_Stawki for the person in :UIDp, newest Aktualizacja first; the
    // parameter is declared Guid here and set in certificateTabShown.
    qOkresyP = NewSharedDataSet(
        this, QStringLiteral("qOkresyP"),
        QStringLiteral("SELECT*\r\nFROM kdTZUSRSA_Stawki\r\nWHERE UID_tblPracownicy=:UIDp\r\nORDER BY Aktualizacja DESC"),
        LookupTimeoutSeconds);
    qOkresyP->parameters().add(QStringLiteral("UIDp"), data::FieldType::Guid);
    buildEditor();
}

void TfZusZ3::buildEditor()
{
    buildHead();
    // Layout order follows call order: the head, then points 0 to 10, then the wage tables of
    // points 11 to 14, then the closing points.
    BuildPanel(panPoints, dsZasw, RequestItems() + EmploymentItems() + PaymentItems() + LeaveItems());
    buildWageTables();
    BuildPanel(panPoints, dsZasw,
               {Caption(QStringLiteral("15.  Czy jest zawarta z pracownikiem umowa zlecenia, umowa o dzieło lub inna umowa, czy "
                                       "przysługuje pracownikowi składnik wynagrodzenia przyznany")),
                NewLine(), Edit("P16_1"), NewLine(), Edit("P16_2"), NewLine(), Caption(QStringLiteral(" 16. Uwagi")), Memo("P17"),
                NewLine(), Caption(QStringLiteral(" 17. Numer rachunku bankowego")), Edit("P11", 26)});
}

// The start of the absence, its type and the period of the benefit's base.
void TfZusZ3::buildHead()
{
    auto* head = new QWidget(panEdit);
    auto* line = new QHBoxLayout(head);
    line->setContentsMargins(0, 0, 0, 0);
    line->addWidget(new QLabel(QStringLiteral("     Absencja od dnia"), head));
    // Bound to DataAbsOd, the certificate's date; the edit is also kept as wDataOd so Nav1 can
    // focus it.
    auto* dateEdit = new TR27_DBEdit(dsZasw, QStringLiteral("DataAbsOd"), head);
    dateEdit->setObjectName(QStringLiteral("wDataOd"));
    dateEdit->setFixedWidth(90);
    wDataOd = dateEdit;
    line->addWidget(dateEdit);
    line->addWidget(new QLabel(QStringLiteral(" Typ absencji"), head));
    // Lists qTypAbs by Napis and writes the chosen row's Symbol into TypAbs.
    wTypAbs = new widgets::LookupCombo(new widgets::DataSource(qTypAbs, this), QStringLiteral("Symbol"),
                                       QStringLiteral("Napis"), head);
    wTypAbs->setObjectName(QStringLiteral("wTypAbs"));
    wTypAbs->bind(dsZasw, QStringLiteral("TypAbs"));
    line->addWidget(wTypAbs, 1);
    line->addWidget(new QLabel(QStringLiteral(" Okres podstawy"), head));
    // Lists the person's base periods by Opis and Podstawa and writes the chosen row's UID into
    // UID_podstawy; its drop-down is at least 400 wide so both texts fit.
    xOkres = new widgets::LookupCombo(new widgets::DataSource(qOkresyP, this), QStringLiteral("UID"),
                                      QStringLiteral("Opis;Podstawa"), head);
    xOkres->setObjectName(QStringLiteral("xOkres"));
    xOkres->bind(dsZasw, QStringLiteral("UID_podstawy"));
    xOkres->view()->setMinimumWidth(400);
    line->addWidget(xOkres, 1);
    editHead()->addWidget(head);
    // Editing starts in the absence date.
    Nav1->SetEditFocus(wDataOd);
}

// Points 11 to 14: the wage components of the months, quarters, years and other periods.
void TfZusZ3::buildWageTables()
{
    // Needs panPoints to have a vertical box layout, because static_cast does not check the type.
    auto* column = static_cast<QVBoxLayout*>(panPoints->layout());
    // Each caption label is added just above its table, in the order of points 11 to 14.
    for (const auto& [caption, table] : WageTables()) {
        column->addWidget(new QLabel(caption, panPoints));
        column->addWidget(BuildFieldTable(panPoints, dsZasw, table));
    }
}

void TfZusZ3::newCertificate(data::DataSet& certificate)
{
    // The new row receives its key, and the absence start defaults to today.
    GiveNewRowItsKey(certificate);
    certificate.field(QStringLiteral("DataAbsOd")).setValue(QDate::currentDate());
}

void TfZusZ3::certificateTabShown()
{
    // Closing and reopening re-reads the absence types, so types added meanwhile appear in the
    // combo.
    qTypAbs->close();
    qTypAbs->open();
    // qOkresyP is closed before its parameter changes and then reopened, so it holds only the
    // current person's base periods.
    qOkresyP->close();
    qOkresyP->param(QStringLiteral("UIDp")).setValue(currentPersonUID());
    qOkresyP->open();
    // The lookups are refreshed before the certificates reload, so the type and base-period combos
    // already hold current lists for the rows shown.
    reopenCertificates(QVariant());
}
