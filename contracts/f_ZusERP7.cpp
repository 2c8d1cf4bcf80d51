#include "contracts/f_ZusERP7.h"

#include "contracts/zus_panel.h"
#include "core/f_dialog.h"
#include "platform/widgets/data_grid.h"

#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QTabWidget>

namespace {

using data::FieldType;

const ZusWindowKind Erp7Kind{"fZusERP7",    QStringLiteral("ERP-7 - zaświadczenie o zatrudnieniu i wynagrodzeniu"),
                             "ZusERP7",     2,
                             "kdtZusERP7",  "ID",
                             "StanNa",      "pl_ZusERP7n;1",
                             559,           QStringLiteral("Zaświadczenia"),
                             false};

const WageRulesKind Erp7Rules{
    QStringLiteral("kdsZusERP7"),
    {QStringLiteral("(2) Wynagrodzenia/uposażenia – stanowiące podstawę wymiaru składek na ubezpieczenie społeczne/ubezpieczenia "
                    "emerytalne i rentowe"),
     QStringLiteral("(3) Świadczeń (wynagrodzenia za czas niezdolności do pracy, zasiłków: chorobowego, opiekuńczego, "
                    "macierzyńskiego)"),
     QStringLiteral("(4) Swiadczeń (świadczenia rehabilitacyjnego/ zasiłku/świadczenia/dodatku – wyrównawczego)"),
     QStringLiteral("(5) Wynagrodzenia – wypłacone obok wynagrodzenia za czas niezdolności do pracy, zasiłku chorobowego, "
                    "macierzyńskiego, opiekuńczego, świadczenia rehabilitacyjnego, które w okresie pobierania ww. świadczeń nie "
                    "stanowiły podstawy wymiaru składek na ubezpieczenie społeczne/ ubezpieczenia emerytalne i rentowe"),
     QStringLiteral("(6) Przychód, który nie stanowił podstawy wymiaru składek na ubezpieczenia emerytalne i rentowe, a stanowił "
                    "podstawę wymiaru składek na ubezpieczenie wypadkowe (dotyczy lat po 1998 r.)"),
     QStringLiteral("(7) Inne przychody, które nie zostały wykazane w kolumnach 2–6 i ich rodzaj – o ile są one wliczane do "
                    "podstawy wymiaru świadczeń ")},
    {7},
    30};

constexpr int ExcessPairs = 20;
constexpr int ExcessRowsPerColumn = 5;

} // namespace

TfZusERP7::TfZusERP7() : TZusWagesForm(Erp7Kind, Erp7Rules)
{
    std::vector<std::pair<QString, FieldType>> fields{{"ID", FieldType::Integer},
                                                      {"UID_tblPracownicy", FieldType::Guid},
                                                      {"StanNa", FieldType::DateTime}};
    for (const char* name : {"NKP", "DowToz", "Zatr", "NiepWym", "UrlBezpl", "UrlWych", "UrlWychDzieci", "WynChor", "ZasChor",
                             "SwRech"})
        fields.emplace_back(name, FieldType::Text);
    for (int i = 1; i <= ExcessPairs; ++i) {
        fields.emplace_back(QStringLiteral("PwR%1").arg(i), FieldType::SmallInt);
        fields.emplace_back(QStringLiteral("PwM%1").arg(i), FieldType::Text);
    }
    for (const char* name : {"Uwagi", "Pelnomocnik", "InfDok"})
        fields.emplace_back(name, FieldType::Text);
    fields.emplace_back("Zal", FieldType::Boolean);
    fields.emplace_back("DataZasw", FieldType::DateTime);
    fields.emplace_back("Aktualizacja", FieldType::DateTime);
    fields.emplace_back("Uzytkownik", FieldType::Text);
    declareCertificates(QStringLiteral("SELECT*\r\nFROM kdtZusERP7\r\nWHERE UID_tblPracownicy=:UIDp\r\nORDER BY StanNa DESC"),
                        fields, {{"StanNa", "Stan na dzień", 100}});

    buildEditor();
    buildExcessTab();
    addWageTabs({"qWyn", QStringLiteral("SELECT *\r\nFROM kdtZusERP7w\r\nWHERE ID_kdtZusERP7=:IDp\r\nORDER BY W1\r\n"), "IDp",
                 "kdtZusERP7w", "ID", "ID_kdtZusERP7", "Nav2", "panEdit2"},
                QStringLiteral("Wynagrodzenia"),
                {"qZal",
                 QStringLiteral("SELECT *,\r\nTyp=CASE WHEN Ztyp=1 THEN ' wynagrodzenie chorobowe'\r\nWHEN Ztyp=2 THEN "
                                "'zasiłekchorobowy/opiekuńczy/macieryzński'\r\nWHEN Ztyp=3 THEN 'świadczenie "
                                "rechabilitacyjne'\r\nELSE '??\?' END\r\nFROM kdtZusERP7z\r\nWHERE ID_kdtZusERP7=:IDp\r\nORDER BY "
                                "Ztyp,Zod"),
                 "IDp", "kdtZusERP7z", "ID", "ID_kdtZusERP7", "Nav3", "panEdit3"},
                QStringLiteral("Załącznik"));
    buildWages();
    buildAttachments();
    Nav1->OnAfterClick = [this](TR27_DBNav*, TR27NavBtn button) { Nav1AfterClick(button); };
}

void TfZusERP7::buildEditor()
{
    auto* head = new QWidget(panEdit);
    Nav1->SetEditFocus(BuildPanel(
        head, dsZasw,
        {Caption(QStringLiteral("     Stan na dzień")), Focused(Date("StanNa")), Caption(QStringLiteral("(wynagrodzenia)")),
         NewLine(), Caption(QStringLiteral("     Numer Konta Płatnika (NKP) przed 1999")), Edit("NKP", 20),
         Caption(QStringLiteral("jeżeli zgłaszałeś pracwowników w deklaracjach rozliczeniowych imiennych"))}));
    editHead()->addWidget(head);

    BuildPanel(panPoints, dsZasw,
               {Caption(QStringLiteral("Dane osoby ubezpieaczonej - pracownika")), NewLine(),
                Caption(QStringLiteral("    Rodzaj,seria i numer dokumentu potwierdzającego tożsamość ")), Edit("DowToz"),
                Caption(QStringLiteral("jeżeli brak PESEL")), NewLine(),
                Caption(QStringLiteral("Informacje o pracowniku")), NewLine(),
                Caption(QStringLiteral("1. Okres zatrudnienia (daty od -do)")), Edit("Zatr", 30), NewLine(),
                Caption(QStringLiteral("2. Niepełny wymiar czasu pracy przed 15 listopada 1991 r, (podać okresy od-do i wymiar)")),
                NewLine(), Edit("NiepWym"), NewLine(),
                Caption(QStringLiteral("3. Urlop bezpłatny (podać okresy)")), Edit("UrlBezpl"), NewLine(),
                Caption(QStringLiteral("4. Urlop wychowawczy / urlop bezpłatny na wychowanie dzieci ")), NewLine(),
                Caption(QStringLiteral("          podać okresy od-do")), Edit("UrlWych"), NewLine(),
                Caption(QStringLiteral("          podać imię i datę urodzenia dziecka/dzieci")), Edit("UrlWychDzieci"), NewLine(),
                Caption(QStringLiteral("Informacja o wypłaconych świadczeniach")), NewLine(),
                Caption(QStringLiteral("1. Wynagrodzenie za czas niezdolności do pracy na podstawie art. 92 Kodeksu pracy lub "
                                       "innych odrębnych przepisów (podać okresy od-do)")),
                NewLine(), Memo("WynChor"), NewLine(),
                Caption(QStringLiteral("2. Zasiłek chorobowy/opiekuńczy/ macierzyński wypłacony po 14 listopada 1991 r. (podać "
                                       "okresy od-do)")),
                NewLine(), Memo("ZasChor"), NewLine(),
                Caption(QStringLiteral("3. Świadczenie rehabilitacyjne (podac okresy od-do)")), Edit("SwRech"), NewLine(),
                Caption(QStringLiteral("Dodatkowe informacje/ uwagi")), Memo("Uwagi"), NewLine(),
                Caption(QStringLiteral("Informacje dotyczące pełnomocnika upoważnionego przez płatnika składek do wystawienia "
                                       "zaświadczenia")),
                NewLine(), Memo("Pelnomocnik"), NewLine(),
                Caption(QStringLiteral("Informacja o dokumentach")), Memo("InfDok"), NewLine(),
                Check("Zal", QStringLiteral("Załącznik uzupełniający informację o okresach wypłacania świadczeń ")),
                Caption(QStringLiteral("Data wystawienia")), Date("DataZasw")});
}

void TfZusERP7::buildExcessTab()
{
    Ts5 = new QWidget;
    Ts5->setObjectName(QStringLiteral("Ts5"));
    PC->addTab(Ts5, QStringLiteral("Przekroczenie podstawy"));
    auto* column = new QVBoxLayout(Ts5);
    column->addWidget(PersonAndDateHeader(Ts5));
    for (const char* text :
         {"Informacja o przekroczeniu rocznej podstawy wymiaru składek na ubezpieczania emerytalne i rentowe",
          "Wypełnij wyłącznie w przypadku przekroczenia przez pracownika rocznej podstawy wymiaru składek na ubezpieczenia "
          "emerytalne i rentowe",
          "Podaj rok i miesiąc, w którym nastąpiło przekroczenie przez pracownika rocznej podstawy wymiaru składek na "
          "ubezpieczenia emerytalne i rentowe"}) {
        auto* label = new QLabel(QString::fromUtf8(text), Ts5);
        label->setWordWrap(true);
        column->addWidget(label);
    }
    panPrzekr = new QWidget(Ts5);
    panPrzekr->setObjectName(QStringLiteral("panPrzekr"));
    auto* grid = new QGridLayout(panPrzekr);
    for (int c = 0; c < ExcessPairs / ExcessRowsPerColumn; ++c) {
        grid->addWidget(new QLabel(QStringLiteral("Rok"), panPrzekr), 0, 2 * c);
        grid->addWidget(new QLabel(QStringLiteral("Miesiąc"), panPrzekr), 0, 2 * c + 1);
        for (int r = 0; r < ExcessRowsPerColumn; ++r) {
            const int number = c * ExcessRowsPerColumn + r + 1;
            for (const char* prefix : {"PwR", "PwM"}) {
                const QString field = QString::fromLatin1(prefix) + QString::number(number);
                auto* edit = new widgets::BoundEdit(dsZasw, field, panPrzekr);
                edit->setObjectName(QStringLiteral("w") + field);
                edit->setFixedWidth(prefix[2] == 'R' ? 50 : 110);
                grid->addWidget(edit, r + 1, 2 * c + (prefix[2] == 'R' ? 0 : 1));
            }
        }
    }
    grid->setColumnStretch(ExcessPairs / ExcessRowsPerColumn * 2, 1);
    panPrzekr->setEnabled(false);
    column->addWidget(panPrzekr);
    column->addStretch();
}

void TfZusERP7::buildWages()
{
    Ts2->declareFields({{"ID", FieldType::Integer},
                        {"ID_kdtZusERP7", FieldType::Integer},
                        {"W1", FieldType::Text},
                        {"W2", FieldType::Currency},
                        {"W3", FieldType::Currency},
                        {"W4", FieldType::Currency},
                        {"W5", FieldType::Currency},
                        {"W6", FieldType::Currency},
                        {"W7", FieldType::Currency},
                        {"R7", FieldType::Text},
                        {"Aktualizacja", FieldType::DateTime},
                        {"Uzytkownik", FieldType::Text}});
    Ts2->buildPanel({Caption(QStringLiteral("(1) Rok")), Focused(Edit("W1", 4)), NewLine(),
         Caption(QStringLiteral("(2) Kwoty stałych i zmiennych składników wynagrodzenia/uposażenia – należnych za dany rok "
                                "kalendarzowy, które stanowiły podstawę wymiaru składek na ubezpieczenie społeczne\n"
                                "     /ubezpieczenia emerytalne i rentowe")),
         Edit("W2", 12), NewLine(),
         Caption(QStringLiteral("(3) Kwoty świadczeń należnych za dany rok kalendarzowy (wynagrodzenia za czas niezdolności do pracy, "
                                "zasiłków: chorobowego, opiekuńczego, macierzyńskiego)")),
         Edit("W3", 12), NewLine(),
         Caption(QStringLiteral("(4) Kwoty świadczeń – należnych za dany rok kalendarzowy (świadczenia rehabilitacyjnego/ "
                                "zasiłku/świadczenia/dodatku – wyrównawczego)")),
         Edit("W4", 12), NewLine(),
         Caption(QStringLiteral("(5) Kwoty składników wynagrodzenia – należnych za dany rok kalendarzowy")), Edit("W5", 12),
         NewLine(), Caption(QStringLiteral("(6) Kwoty przychodu należnego za dany rok kalendarzowy")), Edit("W6", 12), NewLine(),
         Caption(QStringLiteral("(7) Kwoty innych wypłaconych należności, które nie zostały wykazane w kolumnach 2–6 i ich rodzaj – o "
                                "ile są one wliczane do podstawy wymiaru świadczeń ")),
         NewLine(), Caption(QStringLiteral("kwota")), Edit("W7", 12), Caption(QStringLiteral("rodzaj")), Edit("R7", 40)});
    Ts2->setGridColumns({{"W1", "Rok (1)", 50},
                         widgets::GridColumn{"W2", "Wynagrodzenia  1 (2)", 110}.right(),
                         widgets::GridColumn{"W3", "Świadczenia 1 (3)", 100}.right(),
                         widgets::GridColumn{"W4", "Świadczenia  2 (4)", 100}.right(),
                         widgets::GridColumn{"W5", "Wynagrodzenia 2 (5)", 110}.right(),
                         widgets::GridColumn{"W6", " Przychód bez składek(6)", 130}.right(),
                         widgets::GridColumn{"W7", "Inne prychody (7)", 100}.right(),
                         {"R7", "Rodzaj (7)", 120}});
}

void TfZusERP7::buildAttachments()
{
    Ts3->declareFields({{"ID", FieldType::Integer},
                        {"ID_kdtZusERP7", FieldType::Integer},
                        {"Ztyp", FieldType::Word},
                        {"Zod", FieldType::DateTime},
                        {"Zdo", FieldType::DateTime},
                        {"Aktualizacja", FieldType::DateTime},
                        {"Uzytkownik", FieldType::Text}});
    qZal->declareField(QStringLiteral("Typ"), FieldType::Text, 0, data::Computed);
    Ts3->newRow = [](data::DataSet& row) { row.field(QStringLiteral("Ztyp")).setValue(1); };
    qZal->afterPost = [this](data::DataSet&) { UpdateZalFlag(); };
    qZal->afterDelete = [this](data::DataSet&) { UpdateZalFlag(); };
    Ts3->buildPanel({Radio("Ztyp", QStringLiteral(" Typ nieobecności "),
                      {QStringLiteral("1 - wynagrodzenie chorobowe (331)"),
                       QStringLiteral("2 - zasiłek chorobowy/opiekuńczy/macierzyński (311,312,313,314)"),
                       QStringLiteral("3 - świadczenie rehabilitacyjny (321,322)")},
                      1),
                NewLine(), Caption(QStringLiteral("od dnia")), Focused(Date("Zod")), Caption(QStringLiteral("do dnia")), Date("Zdo")});
    Ts3->setGridColumns({{"Typ", "Typ nieobecności", 260}, {"Zod", "od dnia", 90}, {"Zdo", "do dnia", 90}});
}

bool TfZusERP7::editsCertificate(QWidget* tab) const
{
    return tab == Ts1 || tab == Ts5;
}

// Switching between the certificate and base-excess tabs keeps the certificate.
void TfZusERP7::certificateTabShown()
{
    if (!certificatesOfCurrentPerson())
        reopenCertificates(QVariant());
}

void TfZusERP7::newCertificate(data::DataSet& certificate)
{
    const QDate today = QDate::currentDate();
    certificate.field(QStringLiteral("StanNa")).setValue(today);
    certificate.field(QStringLiteral("DataZasw")).setValue(today);
}

void TfZusERP7::Nav1AfterClick(TR27NavBtn button)
{
    panPrzekr->setEnabled(button == navbADD || button == navbEDIT);
}

void TfZusERP7::UpdateZalFlag()
{
    if (qZal->eof() && !qZal->isEmpty())
        qZal->last();
    qZasw->edit();
    qZasw->field(QStringLiteral("Zal")).setValue(!qZal->isEmpty());
    qZasw->post();
}

// A certificate being edited is saved first; a new one is filled under the key
// its insert gave it, and both come back in edit state.
void TfZusERP7::fillCertificate()
{
    const bool inserting = qZasw->state() == data::DataSet::State::Insert;
    const bool editing = certificatesEditing();
    QVariant key;
    if (editing) {
        qZasw->post();
        key = qZasw->field(QStringLiteral("ID")).value();
        if (inserting) {
            if (key.isNull() || key.toInt() <= 0) {
                reopenCertificates(QVariant());
                ShowDialog(QStringLiteral(" U W A G A !!!"),
                           QStringLiteral("\r\nNie udało się odczytać numeru nowego zaświadczenia.\r\nDane nie zostały "
                                          "podstawione."),
                           2, true);
                return;
            }
            reopenCertificates(QVariant());
            if (!qZasw->locate(QStringLiteral("ID"), key)) {
                qZasw->first();
                return;
            }
        }
    } else {
        key = currentKey();
        if (key.isNull() || !key.isValid())
            return;
    }
    runFill(key);
    if (editing && qZasw->field(QStringLiteral("ID")).value() == key)
        qZasw->edit();
}
