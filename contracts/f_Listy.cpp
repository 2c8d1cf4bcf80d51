#include "contracts/f_Listy.h"

#include "contracts/child_activation.h"
#include "contracts/f_AbsWypl.h"
#include "contracts/f_AktStawki.h"
#include "contracts/f_SrUrlopowe.h"
#include "contracts/f_eLista.h"
#include "contracts/f_nLista.h"
#include "contracts/pending_messages.h"
#include "core/f_WyborOsob.h"
#include "core/f_WyborOsobW.h"
#include "core/f_dane.h"
#include "core/f_dialog.h"
#include "core/f_glowny.h"
#include "core/formats.h"
#include "core/globals.h"
#include "core/person_pickers.h"
#include "core/shared_data.h"
#include "core/subsystem_hooks.h"
#include "core/u_SysExceptions.h"
#include "core/wheel_rule.h"
#include "platform/data/command.h"
#include "platform/data/currency.h"
#include "platform/data/provider_error.h"
#include "platform/widgets/bound_controls.h"
#include "platform/widgets/data_grid.h"
#include "platform/widgets/popup_menu.h"

#include <QtCore/QScopeGuard>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabWidget>

#include <algorithm>

QPointer<TfListy> fListy;

namespace {

constexpr int ListTimeoutSeconds = 600;
constexpr int LookupTimeoutSeconds = 300;
constexpr quint8 YesNo = 12;
constexpr quint8 CloseButton = 2;
constexpr int Yes = 6;
constexpr int DivisionByZero = 8134;
const QDate HalfYearEnd(2022, 6, 30);
const QString Caution = QStringLiteral(" U W A G A !!!");
const QString CompleteData =
    QStringLiteral("Uzupełnij dane -> Kadry\\Pracownicy\\4.Stanowiska \r\n(system płac, rodzaj zatr. ...) !!!");

const QString AmountsSql = QStringLiteral(
    "SELECT k.* , Skladnik=IsNull(k.SkladnikPlac,'')+' - '+IsNull((SELECT TOP 1 Nazwa FROM kdsSkladnikiPlac WHERE "
    "(JK=:wJK) AND (Symbol=k.SkladnikPlac)),'')\r\nFROM kdtListy_kwoty  k\r\nWHERE k.UID_kdtListy_pozycje=:wUID\r\n"
    "ORDER BY CASE WHEN substring(k.SkladnikPlac,1,1)='W' THEN 1 WHEN substring(k.SkladnikPlac,1,1)='S' THEN 2 WHEN "
    "substring(k.SkladnikPlac,1,1)='N' THEN 3 WHEN substring(k.SkladnikPlac,1,1)='P' THEN 4 WHEN "
    "substring(k.SkladnikPlac,1,1)='B' THEN 5 ELSE 6 END, k.SkladnikPlac ");

// "### ### ##0.00;; ": zero shows blank.
QString AmountText(const QVariant& value)
{
    if (value.isNull())
        return {};
    const Currency amount = value.canConvert<Currency>() && value.userType() == qMetaTypeId<Currency>()
                                ? value.value<Currency>()
                                : Currency::parse(value.toString()).value_or(Currency());
    return amount == Currency() ? QString() : FormatCurrency(amount);
}

widgets::GridColumn Amount(const char* field, const char* title, int width = 80)
{
    widgets::GridColumn column{QLatin1String(field), QString::fromUtf8(title), width, Qt::AlignRight};
    column.format = AmountText;
    return column;
}

QPushButton* Button(QWidget* parent, const char* name, const QString& caption)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QLatin1String(name));
    return button;
}

bool Editing(data::DataSet* dataSet)
{
    return dataSet->state() == data::DataSet::State::Edit || dataSet->state() == data::DataSet::State::Insert;
}

bool IsDivisionByZero(const data::DatabaseError& error)
{
    return !error.records().isEmpty() && error.records().first().nativeError == DivisionByZero;
}

} // namespace

TfListy::TfListy()
{
    setObjectName(QStringLiteral("fListy"));
    setWindowTitle(QStringLiteral("Listy płac"));
    resize(980, 640);
    new TWheelRule(this); // ApplicationEvents1

    auto dataSet = [this](const char* name, const QString& sql, int timeout) {
        return NewSharedDataSet(this, QLatin1String(name), sql, timeout);
    };
    auto procedure = [this](const char* name, const char* procedureName) {
        return NewSharedProcedure(this, QLatin1String(name), QLatin1String(procedureName), ListTimeoutSeconds);
    };
    qWykaz = procedure("qWykaz", "pl_WykazList;1");
    qWykaz->setUpdateTable(QStringLiteral("kdtListy_wykaz"));
    qWykaz->setKeyFields(QStringLiteral("UID"));
    for (const char* shown : {"Zatw", "NazwaUz", "ZatwN", "Lista"})
        qWykaz->declareField(QLatin1String(shown), data::FieldType::Text, 0, data::Computed);
    qPozycje = procedure("qPozycje", "pl_ListaOsoby;1");
    qPozycja = dataSet("qPozycja", QStringLiteral("SELECT *  FROM kdtListy_pozycje WHERE UID=:wUID"), ListTimeoutSeconds);
    qPozycja->setUpdateTable(QStringLiteral("kdtListy_pozycje"));
    qPozycja->setKeyFields(QStringLiteral("UID"));
    qKwoty = dataSet("qKwoty", AmountsSql, ListTimeoutSeconds);
    qKwoty->setUpdateTable(QStringLiteral("kdtListy_kwoty"));
    qKwoty->setKeyFields(QStringLiteral("UID"));
    qKwoty->declareField(QStringLiteral("Skladnik"), data::FieldType::Text, 57, data::Computed);
    qSumy = procedure("qSumy", "pl_ListaOsoba;1");
    qJedn = dataSet("qJedn", QStringLiteral("SELECT * FROM kdsJednostki\r\nWHERE JK=:wJK \r\nORDER BY Symbol\r\n"), LookupTimeoutSeconds);
    qKom = dataSet("qKom", QStringLiteral("SELECT * FROM kdsKomorkiKosztow\r\nWHERE JK=:wJK \r\nORDER BY Symbol\r\n"), LookupTimeoutSeconds);
    qRZ = dataSet("qRZ", QStringLiteral("SELECT * FROM kdsRodzajeZatrudnienia\r\nORDER BY Symbol\r\n"), LookupTimeoutSeconds);
    qSP = dataSet("qSP", QStringLiteral("SELECT * FROM kdsSystemyPlac\r\nORDER BY Symbol\r\n"), LookupTimeoutSeconds);
    qPod = dataSet("qPod", QStringLiteral("SELECT * FROM kdsTypyPodatkow\r\nORDER BY TypPodatku"), LookupTimeoutSeconds);
    qUbezp = dataSet("qUbezp", QStringLiteral("SELECT * FROM kdtUbezpieczenia \r\nWHERE UID_tblPracownicy=:wUID\r\nORDER BY NrKolejny \r\n"),
                     LookupTimeoutSeconds);
    qSkl = dataSet("qSkl", QStringLiteral("SELECT * , Skladnik=Symbol+' - '+IsNull(Nazwa,'')\r\nFROM kdsSkladnikiPlac\r\nWHERE JK=:wJK\r\nORDER BY Kolejnosc,Symbol "),
                   ListTimeoutSeconds);
    qPom = dataSet("qPom", QString(), LookupTimeoutSeconds);
    dsWykaz = new widgets::DataSource(qWykaz, this);
    dsPozycje = new widgets::DataSource(qPozycje, this);
    dsPozycja = new widgets::DataSource(qPozycja, this);
    dsKwoty = new widgets::DataSource(qKwoty, this);
    dsSumy = new widgets::DataSource(qSumy, this);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    panOrgDostep = new QLabel(this);
    panOrgDostep->setObjectName(QStringLiteral("panOrgDostep"));
    panOrgDostep->setStyleSheet(QStringLiteral("color: #c00000; font-weight: bold"));
    panOrgDostep->hide();
    layout->addWidget(panOrgDostep);
    PC = new QTabWidget(this);
    PC->setObjectName(QStringLiteral("PC"));
    layout->addWidget(PC, 1);
    auto page = [&](const char* name, const QString& caption) {
        auto* w = new QWidget(PC);
        w->setObjectName(QLatin1String(name));
        PC->addTab(w, caption);
        return w;
    };
    buildListsPage(page("Ts1", QStringLiteral("Wykaz list")));
    buildPersonsPage(page("Ts2", QStringLiteral("Osoby")));
    buildAmountsPage(page("Ts3", QStringLiteral("Kwoty")));
    buildMenus();
    resize(size().expandedTo(minimumSizeHint())); // wide enough for every caption and amount of "Kwoty"

    qWykaz->afterScroll = [this](data::DataSet&) { qWykazAfterScroll(); };
    qKwoty->afterInsert = [this](data::DataSet& ds) {
        ds.field(QStringLiteral("UID_kdtListy_pozycje")).setValue(qPozycje->field(QStringLiteral("UID")).asString());
    };
    connectGuarded(PC, &QTabWidget::tabBarClicked, this, [this](int index) {
        PC->setCurrentIndex(index);
        PCChange();
    });
    OnChildActivated(this, [this] { FormActivate(); });
}

// --- building -------------------------------------------------------------------------

void TfListy::buildListsPage(QWidget* page)
{
    auto* layout = new QVBoxLayout(page);
    auto* top = new QHBoxLayout;
    panEdit = new QWidget(page);
    panEdit->setObjectName(QStringLiteral("panEdit"));
    auto* edit = new QGridLayout(panEdit);
    wNazwa = new widgets::BoundEdit(dsWykaz, QStringLiteral("Nazwa"), panEdit);
    wNazwa->setObjectName(QStringLiteral("wNazwa"));
    wDataWypl = new widgets::BoundEdit(dsWykaz, QStringLiteral("DataWyplaty"), panEdit);
    wDataWypl->setObjectName(QStringLiteral("wDataWypl"));
    auto* zatwN = new widgets::BoundLabel(dsWykaz, QStringLiteral("ZatwN"), panEdit);
    zatwN->setStyleSheet(QStringLiteral("color: red; font-weight: bold"));
    edit->addWidget(new QLabel(QStringLiteral("Nazwa"), panEdit), 0, 0);
    edit->addWidget(wNazwa, 0, 1, 1, 2);
    edit->addWidget(new QLabel(QStringLiteral("Data wypłaty"), panEdit), 1, 0);
    edit->addWidget(wDataWypl, 1, 1);
    edit->addWidget(zatwN, 1, 2);
    top->addWidget(panEdit, 1);

    auto* search = new QGroupBox(QStringLiteral("Szukaj listy"), page);
    auto* row = new QHBoxLayout(search);
    auto searchEdit = [&](const char* name, const QString& caption, int width) {
        auto* e = new QLineEdit(search);
        e->setObjectName(QLatin1String(name));
        e->setFixedWidth(width);
        row->addWidget(new QLabel(caption, search));
        row->addWidget(e);
        return e;
    };
    wNumer = searchEdit("wNumer", QStringLiteral("Numer"), 60);
    wMiesiac = searchEdit("wMiesiac", QStringLiteral("Miesiąc"), 40);
    wRok = searchEdit("wRok", QStringLiteral("Rok"), 60);
    kSzukajL = Button(search, "kSzukajL", QStringLiteral("&Szukaj"));
    row->addWidget(kSzukajL);
    top->addWidget(search);
    kZatw = Button(page, "kZatw", QStringLiteral("Za&twierdż"));
    top->addWidget(kZatw);
    layout->addLayout(top);

    DBl = new widgets::DataGrid(dsWykaz, {
        widgets::GridColumn{"Numer", "Numer", 60}.right(),
        widgets::GridColumn{"Miesiac", "Miesiac", 60}.right(),
        widgets::GridColumn{"Rok", "Rok", 60}.right(),
        {"Nazwa", "Nazwa", 300},
        {"DataWyplaty", "Data wypłaty", 100},
        {"Zatw", "Zatw.", 50, Qt::AlignCenter},
        {"NazwaUz", "Osoba odp.", 160},
    }, page);
    DBl->setObjectName(QStringLiteral("DBl"));
    DBl->installEventFilter(this);
    layout->addWidget(DBl, 1);
    Nav0 = new TR27_DBNav(page);
    Nav0->setObjectName(QStringLiteral("Nav0"));
    Nav0->SetDataSource(dsWykaz);
    Nav0->EditFocus = wNazwa;
    Nav0->EditEnable = panEdit;
    Nav0->OnBeforeClick = [this](TR27_DBNav*, TR27NavBtn button, bool& go) { Nav0BeforeClick(button, go); };
    layout->addWidget(Nav0);

    connectGuarded(kSzukajL, &QPushButton::clicked, this, [this] { kSzukajLClick(); });
    connectGuarded(kZatw, &QPushButton::clicked, this, [this] { kZatwClick(); });
    connectGuarded(wDataWypl, &widgets::BoundEdit::exited, this, [this] { wDataWyplExit(); });
    for (widgets::BoundEdit* e : {wNazwa, wDataWypl})
        e->installEventFilter(this);
}

void TfListy::buildPersonsPage(QWidget* page)
{
    auto* layout = new QVBoxLayout(page);
    DBp = new widgets::DataGrid(dsPozycje, {
        {"OgrDostep", "Ogr", 30, Qt::AlignCenter},
        widgets::GridColumn{"NrEto", "Nr Eto", 50}.right(),
        {"Osoba", "Osoba", 200},
        Amount("Kasa", "Kasa"),
        Amount("Przelewy", "Przelewy"),
        Amount("DoWypl", "Do wypłaty"),
        {"Stanowisko", "Stanowisko", 160},
        Amount("Brutto", "Brutto"),
        Amount("Netto", "Netto"),
        Amount("Place", "Płace"),
        Amount("Inne", "Świadczenia"),
        Amount("Pozostale", "Pozostałe"),
        Amount("Potracenia", "Potrącenia"),
        Amount("SklUbezp", "Skł. ubezp."),
        Amount("SklPracodawcy", "Skł. pracodawcy"),
        Amount("SklZdr", "Skł. zdrow."),
        Amount("ZalPod", "Zaliczka"),
        Amount("PodstawaER", "Podst. em.-rent."),
        Amount("PodstawaPod", "Podst. podatku"),
        {"Jedn", "Jedn.", 60},
        {"Komorka", "Komórka", 60},
        {"RodzajZatrudnienia", "RZ", 40},
        widgets::GridColumn{"SystemPlac", "SP", 40}.right(),
    }, page);
    DBp->setObjectName(QStringLiteral("DBp"));
    DBp->installEventFilter(this);
    layout->addWidget(DBp, 1);
    Nav1 = new TR27_DBNav(page);
    Nav1->setObjectName(QStringLiteral("Nav1"));
    Nav1->SetButtons(TR27NavButtons{navbADD, navbCANCEL, navbDELETE, navbEXIT, navbFIRST, navbPREV, navbNEXT, navbLAST});
    Nav1->SetDataSource(dsPozycje);
    Nav1->OnBeforeClick = [this](TR27_DBNav*, TR27NavBtn button, bool& go) { Nav1BeforeClick(button, go); };
    layout->addWidget(Nav1);
}

namespace {
// The amounts of the person's position, and the totals of the position.
const QString PositionAmountFormat = QStringLiteral("### ### ##0.00");
const QString TotalsFormat = QStringLiteral("### ### ##0.00;;- ");
} // namespace

widgets::BoundEdit* TfListy::amountEdit(QWidget* parent, const char* name, const char* field)
{
    auto* edit = new widgets::BoundEdit(dsPozycja, QLatin1String(field), parent);
    edit->setObjectName(QLatin1String(name));
    edit->setAlignment(Qt::AlignRight);
    edit->setMinimumWidth(edit->fontMetrics().horizontalAdvance(QStringLiteral("9 999 999,99")) + 12);
    edit->setMaximumWidth(110);
    edit->setDisplayFormat(PositionAmountFormat);
    return edit;
}

QWidget* TfListy::buildAmountEdits(QWidget* parent)
{
    panEdit1 = new QWidget(parent);
    panEdit1->setObjectName(QStringLiteral("panEdit1"));
    auto* columns = new QHBoxLayout(panEdit1);
    columns->setContentsMargins(0, 0, 0, 0);
    auto group = [&](const QString& caption) {
        auto* box = new QGroupBox(caption, panEdit1);
        auto* grid = new QGridLayout(box);
        grid->setVerticalSpacing(1);
        columns->addWidget(box);
        return grid;
    };
    auto line = [&](QGridLayout* grid, const QString& caption, widgets::BoundEdit* edit, QWidget* panel = nullptr) {
        QWidget* host = panel ? panel : nullptr;
        if (host) {
            auto* row = new QHBoxLayout(host);
            row->setContentsMargins(0, 0, 0, 0);
            row->addWidget(new QLabel(caption, host), 1);
            row->addWidget(edit);
            grid->addWidget(host, grid->rowCount(), 0, 1, 2);
            return;
        }
        const int r = grid->rowCount();
        auto* label = new QLabel(caption, edit->parentWidget());
        // Captions show whole: a short one on its line, a long one on two.
        constexpr int WrapWidth = 200;
        const int textWidth = label->fontMetrics().horizontalAdvance(caption);
        label->setWordWrap(textWidth > WrapWidth);
        label->setMinimumWidth(std::min(textWidth, WrapWidth));
        grid->addWidget(label, r, 0);
        grid->addWidget(edit, r, 1);
    };
    auto panel = [&](const char* name) {
        auto* w = new QWidget(panEdit1);
        w->setObjectName(QLatin1String(name));
        return w;
    };
    auto watch = [&](widgets::BoundEdit* edit, int stage) {
        watchAmount(edit, [this, stage](widgets::BoundEdit*) { RunChainFromStage(stage); });
    };

    QGridLayout* bases = group(QStringLiteral("Podstawy składek "));
    auto* pEm = amountEdit(panEdit1, "pEm", "PodstawaER");
    auto* pCh = amountEdit(panEdit1, "pCh", "PodstawaCH");
    auto* pCh1 = amountEdit(panEdit1, "pCh1", "PodstawaCHobn");
    auto* pZdr = amountEdit(panEdit1, "pZdr", "PodstawaZdr");
    auto* sKwOB = amountEdit(panEdit1, "sKwOB", "KwotaOB");
    line(bases, QStringLiteral("- emeryt.-rent."), pEm);
    line(bases, QStringLiteral("- chor.-wypadk."), pCh);
    line(bases, QStringLiteral("- chor.-obniżone"), pCh1);
    line(bases, QStringLiteral("- zdrowotnych"), pZdr);
    line(bases, QStringLiteral("- kwota obn.(III filar)"), sKwOB);
    panUlgaUKSInfo = panel("panUlgaUKSInfo");
    (new QHBoxLayout(panUlgaUKSInfo))->addWidget(new QLabel(QStringLiteral("Ulga klasy średniej"), panUlgaUKSInfo));
    bases->addWidget(panUlgaUKSInfo, bases->rowCount(), 0, 1, 2);
    panUlgaUKSPodstawa = panel("panUlgaUKSPodstawa");
    auto* dbePodstawaUKS = amountEdit(panUlgaUKSPodstawa, "dbePodstawaUKS", "PodstawaUKS");
    line(bases, QStringLiteral("- podstawa"), dbePodstawaUKS, panUlgaUKSPodstawa);
    panUlgaUKSUlga = panel("panUlgaUKSUlga");
    auto* dbeUlgaUKS = amountEdit(panUlgaUKSUlga, "dbeUlgaUKS", "UlgaUKS");
    line(bases, QStringLiteral("- ulga"), dbeUlgaUKS, panUlgaUKSUlga);
    bases->setRowStretch(bases->rowCount(), 1);

    QGridLayout* insured = group(QStringLiteral("UBEZPIECZONY"));
    auto* sEm = amountEdit(panEdit1, "sEm", "SklEm");
    auto* sRe = amountEdit(panEdit1, "sRe", "SklRe");
    auto* sCh = amountEdit(panEdit1, "sCh", "SklCh");
    auto* sZdr = amountEdit(panEdit1, "sZdr", "SklZdr");
    auto* sPPK = amountEdit(panEdit1, "sPPK", "PPK");
    line(insured, QStringLiteral("- emerytalna"), sEm);
    line(insured, QStringLiteral("- rentowa"), sRe);
    line(insured, QStringLiteral("- chorobowa"), sCh);
    line(insured, QStringLiteral("- zdrowotne"), sZdr);
    line(insured, QStringLiteral("- PPK/PPE"), sPPK);
    auto* razem = new widgets::BoundLabel(dsSumy, QStringLiteral("Ubezpieczenia"), panEdit1);
    razem->setDisplayFormat(TotalsFormat);
    insured->addWidget(new QLabel(QStringLiteral(" Razem skl.ubezp."), panEdit1), insured->rowCount(), 0);
    insured->addWidget(razem, insured->rowCount() - 1, 1);
    insured->setRowStretch(insured->rowCount(), 1);

    QGridLayout* employer = group(QStringLiteral("PRACODAWCA"));
    auto* sEm1 = amountEdit(panEdit1, "sEm1", "SklEm1");
    auto* sRe1 = amountEdit(panEdit1, "sRe1", "SklRe1");
    auto* sWy = amountEdit(panEdit1, "sWy", "SklWy");
    auto* sFP = amountEdit(panEdit1, "sFP", "SklFP");
    auto* sFG = amountEdit(panEdit1, "sFG", "SklFG");
    auto* sFEP = amountEdit(panEdit1, "sFEP", "SklFEP");
    auto* sPPKz = amountEdit(panEdit1, "sPPKz", "PPKz");
    line(employer, QStringLiteral("- emerytalna"), sEm1);
    line(employer, QStringLiteral("- rentowa"), sRe1);
    line(employer, QStringLiteral("- wypadkowa"), sWy);
    line(employer, QStringLiteral("- FP (fundusz pracy)"), sFP);
    line(employer, QStringLiteral("- FGŚP (fundusz gwarantowanych świadczeń pracown.)"), sFG);
    line(employer, QStringLiteral("- FEP (fundusz emerytur pomostowych)"), sFEP);
    line(employer, QStringLiteral("- PPK/PPE"), sPPKz);
    auto* razemP = new widgets::BoundLabel(dsSumy, QStringLiteral("UbezpPrac"), panEdit1);
    razemP->setDisplayFormat(TotalsFormat);
    employer->addWidget(new QLabel(QStringLiteral(" Razem skl.ubezp."), panEdit1), employer->rowCount(), 0);
    employer->addWidget(razemP, employer->rowCount() - 1, 1);
    auto* podstawaZus = new widgets::BoundLabel(dsPozycja, QStringLiteral("PodstawaZUS"), panEdit1);
    podstawaZus->setDisplayFormat(PositionAmountFormat);
    employer->addWidget(new QLabel(QStringLiteral("PPK/PPE podstawa składek"), panEdit1), employer->rowCount(), 0);
    employer->addWidget(podstawaZus, employer->rowCount() - 1, 1);
    employer->setRowStretch(employer->rowCount(), 1);

    QGridLayout* tax = group(QStringLiteral("Podatek"));
    auto* sUlga = amountEdit(panEdit1, "sUlga", "Ulga");
    auto* sKoszt = amountEdit(panEdit1, "sKoszt", "Koszt");
    auto* pPod = amountEdit(panEdit1, "pPod", "PodstawaPod");
    auto* sZal = amountEdit(panEdit1, "sZal", "ZalPod");
    line(tax, QStringLiteral(" Ulga"), sUlga);
    line(tax, QStringLiteral(" Koszt"), sKoszt);
    line(tax, QStringLiteral(" Przychód do opodatkowania"), pPod);
    line(tax, QStringLiteral(" Zaliczka na podatek"), sZal);
    wPod = new widgets::LookupCombo(new widgets::DataSource(qPod, this), QStringLiteral("TypPodatku"), QStringLiteral("TypPodatku;Nazwa"), panEdit1);
    wPod->setObjectName(QStringLiteral("wPod"));
    wPod->bind(dsPozycja, QStringLiteral("TypPodatku"));
    tax->addWidget(new QLabel(QStringLiteral(" Typ podatku (inny)"), panEdit1), tax->rowCount(), 0);
    tax->addWidget(wPod, tax->rowCount() - 1, 1);
    panSklZdrOdlicz = panel("panSklZdrOdlicz");
    auto* sZdr_p = amountEdit(panSklZdrOdlicz, "sZdr_p", "SklZdr_p");
    line(tax, QStringLiteral(" Skł.zdrowotna odliczona"), sZdr_p, panSklZdrOdlicz);
    auto* pPodZ = amountEdit(panEdit1, "pPodZ", "Zwoln26");
    line(tax, QStringLiteral(" Przychód zwolniony (PIT-0)"), pPodZ);
    panZalPod2021 = panel("panZalPod2021");
    auto* dbeZalPod2021 = amountEdit(panZalPod2021, "dbeZalPod2021", "ZalPod2021");
    line(tax, QStringLiteral(" Zaliczka na pod wg 2021"), dbeZalPod2021, panZalPod2021);
    panNadwZal = panel("panNadwZal");
    auto* edNadwZal = amountEdit(panNadwZal, "edNadwZal", "NadwZal");
    line(tax, QStringLiteral("Różnica w zaliczce"), edNadwZal, panNadwZal);
    wUbe = new widgets::LookupCombo(new widgets::DataSource(qUbezp, this), QStringLiteral("NrKolejny"),
                                    QStringLiteral("NrKolejny;KodUbezp;DataOd;DataDo"), panEdit1);
    wUbe->setObjectName(QStringLiteral("wUbe"));
    wUbe->bind(dsPozycja, QStringLiteral("Ubezpieczenie"));
    tax->addWidget(new QLabel(QStringLiteral(" Numer ubezpieczenia"), panEdit1), tax->rowCount(), 0);
    tax->addWidget(wUbe, tax->rowCount() - 1, 1);
    tax->setRowStretch(tax->rowCount(), 1);

    watch(sKwOB, 1);
    for (widgets::BoundEdit* e : {pEm, pCh, pCh1, dbePodstawaUKS, dbeUlgaUKS})
        watch(e, 2);
    for (widgets::BoundEdit* e : {sEm, sRe, sCh})
        watch(e, 3);
    watch(pZdr, 4);
    watchAmount(sPPKz, [this](widgets::BoundEdit*) {
        data::Command ppk(SharedConnection());
        ppk.setCommandType(data::CommandType::StoredProcedure);
        ppk.setCommandText(QStringLiteral("pl_PPK;1"));
        ppk.parameters().add(QStringLiteral("@UID")).setValue(qPozycje->field(QStringLiteral("UID")).asString());
        ppk.parameters().add(QStringLiteral("@Typ")).setValue(1);
        ppk.execute();
        RunChainFromStage(4);
    });
    watch(sZdr, 5);
    watch(pPodZ, 6);
    watch(sKoszt, 7);
    watch(sUlga, 8);
    watchAmount(sPPK, [this](widgets::BoundEdit*) {
        if (Settings.AutPrzelew) {
            RunTransfers(SharedConnection(), Settings, CurrentChainContext());
            ReopenAmounts();
        }
        ReopenPosition(true);
        ReopenSums();
    });
    for (widgets::BoundEdit* e : {pPod, sZdr_p})
        watchAmount(e, [this](widgets::BoundEdit*) { qPozycja->edit(); });
    for (widgets::BoundEdit* e : {sZal, dbeZalPod2021, edNadwZal})
        watchAmount(e, [this](widgets::BoundEdit*) {
            qPozycja->edit();
            ReopenSums();
        });
    for (widgets::BoundEdit* e : {sEm1, sRe1, sWy, sFP, sFG, sFEP}) {
        connectGuarded(e, &widgets::BoundEdit::exited, this, [this] {
            auto reopenSums = qScopeGuard([this] { ReopenSums(); });
            qPozycja->post();
            qPozycja->edit();
            PersonsChanged = true;
        });
    }
    watchClassification(wUbe, [this] {
        qPozycja->post();
        try {
            qPozycja->edit();
        } catch (const std::exception&) {
            // The row stays in browse state.
        }
        PersonsChanged = true;
    });
    watchClassification(wPod, [this] {
        try {
            qPozycja->post();
            qPozycja->edit();
        } catch (const std::exception&) {
            // The tax run below computes on what the server holds.
        }
        kPodatkiClick();
        PersonsChanged = true;
    });
    return panEdit1;
}

void TfListy::buildAmountsPage(QWidget* page)
{
    auto* layout = new QVBoxLayout(page);
    layout->setSpacing(2);
    panOs = new QWidget(page);
    panOs->setObjectName(QStringLiteral("panOs"));
    auto* os = new QHBoxLayout(panOs);
    os->setContentsMargins(0, 0, 0, 0);
    nbtnPrev = Button(panOs, "nbtnPrev", QStringLiteral("<"));
    nbtnPrev->setToolTip(QStringLiteral("Poprzednia osoba"));
    nbtnNext = Button(panOs, "nbtnNext", QStringLiteral(">"));
    nbtnNext->setToolTip(QStringLiteral("Następna osoba"));
    auto* person = new widgets::BoundLabel(dsPozycje, QStringLiteral("Osoba"), panOs);
    person->setStyleSheet(QStringLiteral("font-weight: bold"));
    os->addWidget(nbtnPrev);
    os->addWidget(nbtnNext);
    os->addWidget(person, 1);
    auto classification = [&](const char* name, data::DataSet* list, const char* key, const char* shown, const char* field,
                              const QString& caption) {
        auto* box = new widgets::LookupCombo(new widgets::DataSource(list, this), QLatin1String(key), QLatin1String(shown), panOs);
        box->setObjectName(QLatin1String(name));
        box->bind(dsPozycja, QLatin1String(field));
        os->addWidget(new QLabel(caption, panOs));
        os->addWidget(box);
        watchClassification(box, [this] {
            if (PersonLocked()) {
                qPozycja->cancel();
                return;
            }
            try {
                qPozycja->post();
                qPozycja->edit();
                PersonsChanged = true;
            } catch (const std::exception&) {
                // The classification stays as it was.
            }
        });
        return box;
    };
    wJedn = classification("wJedn", qJedn, "Symbol", "Symbol;Nazwa", "Jedn", QStringLiteral("Jedn."));
    wKom = classification("wKom", qKom, "Symbol", "Symbol;Nazwa", "Komorka", QStringLiteral("Komórka"));
    wRZ = classification("wRZ", qRZ, "Symbol", "Symbol;Nazwa", "RodzajZatrudnienia", QStringLiteral("RZ"));
    wSP = classification("wSP", qSP, "Symbol", "Symbol;Nazwa", "SystemPlac", QStringLiteral("SP"));
    layout->addWidget(panOs);

    auto* switches = new QHBoxLayout;
    xTylkoPracodawca = new QCheckBox(page);
    xTylkoPracodawca->setObjectName(QStringLiteral("xTylkoPracodawca"));
    l1 = new QLabel(QStringLiteral("Składki ZUS (em,re)"), page);
    l1->setObjectName(QStringLiteral("l1"));
    l2 = new QLabel(QStringLiteral("w całości pracod."), page);
    l2->setObjectName(QStringLiteral("l2"));
    wZawszeKU = new QCheckBox(QStringLiteral("Uwzględnić koszty ustawowe i ulgę"), page);
    wZawszeKU->setObjectName(QStringLiteral("wZawszeKU"));
    wZawszeKU->hide();
    kNalicz = Button(page, "kNalicz", QStringLiteral("&Składniki"));
    kNalicz->setToolTip(QStringLiteral("Naliczanie algorytmów płac"));
    kPodatki = Button(page, "kPodatki", QStringLiteral("Pod&atki"));
    kPodatki->setToolTip(QStringLiteral("Przeliczanie składek ubezpieczeniowych i podatków "));
    switches->addWidget(xTylkoPracodawca);
    switches->addWidget(l1);
    switches->addWidget(l2);
    switches->addWidget(wZawszeKU);
    switches->addStretch();
    switches->addWidget(kNalicz);
    switches->addWidget(kPodatki);
    layout->addLayout(switches);
    layout->addWidget(buildAmountEdits(page));

    panEdit2 = new QWidget(page);
    panEdit2->setObjectName(QStringLiteral("panEdit2"));
    auto* lower = new QHBoxLayout(panEdit2);
    lower->setContentsMargins(0, 0, 0, 0);
    auto* sums = new QGroupBox(panEdit2);
    auto* sumGrid = new QGridLayout(sums);
    sumGrid->setVerticalSpacing(1);
    const std::pair<const char*, const char*> totals[] = {
        {" Płace", "Place"}, {"Świadczenia", "Inne"}, {" Pozostałe", "Pozostale"}, {"      BRUTTO", "Brutto"},
        {" Ubezpieczenia", "Ubezpieczenia"}, {" Podatki", "Podatki"}, {"     NETTO", "Netto"},
        {" Potrącenia", "Potracenia"}, {"     DO WYPŁATY", "DoWypl"}, {" Przelewy", "Przelewy"},
        {" Kasa", "Kasa"}, {" PPK/PPE", "PPK"}};
    for (const auto& [caption, field] : totals) {
        const int r = sumGrid->rowCount();
        sumGrid->addWidget(new QLabel(QString::fromUtf8(caption), sums), r, 0);
        auto* value = new widgets::BoundLabel(dsSumy, QLatin1String(field), sums);
        value->setObjectName(QStringLiteral("Suma") + QLatin1String(field));
        value->setDisplayFormat(TotalsFormat);
        value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        value->setMinimumWidth(90);
        sumGrid->addWidget(value, r, 1);
    }
    lower->addWidget(sums);
    auto* components = new QVBoxLayout;
    DBk = new widgets::DataGrid(dsKwoty, {{"Skladnik", "Składnik płac", 300}, Amount("Kwota", "Kwota", 110)}, panEdit2);
    DBk->setObjectName(QStringLiteral("DBk"));
    DBk->installEventFilter(this);
    components->addWidget(DBk, 1);
    panEk = new QWidget(panEdit2);
    panEk->setObjectName(QStringLiteral("panEk"));
    auto* ek = new QHBoxLayout(panEk);
    ek->setContentsMargins(0, 0, 0, 0);
    wSkl = new widgets::LookupCombo(new widgets::DataSource(qSkl, this), QStringLiteral("Symbol"), QStringLiteral("Skladnik"), panEk);
    wSkl->setObjectName(QStringLiteral("wSkl"));
    wSkl->bind(dsKwoty, QStringLiteral("SkladnikPlac"));
    wKwota = new widgets::BoundEdit(dsKwoty, QStringLiteral("Kwota"), panEk);
    wKwota->setObjectName(QStringLiteral("wKwota"));
    wKwota->setAlignment(Qt::AlignRight);
    ek->addWidget(wSkl, 1);
    ek->addWidget(wKwota);
    components->addWidget(panEk);
    Nav2 = new TR27_DBNav(panEdit2);
    Nav2->setObjectName(QStringLiteral("Nav2"));
    Nav2->SetDataSource(dsKwoty);
    Nav2->EditFocus = wSkl;
    Nav2->EditEnable = panEk;
    panEk->setEnabled(false);
    Nav2->OnBeforeClick = [this](TR27_DBNav*, TR27NavBtn button, bool& go) { Nav2BeforeClick(button, go); };
    Nav2->OnAfterClick = [this](TR27_DBNav*, TR27NavBtn button) { Nav2AfterClick(button); };
    components->addWidget(Nav2);
    lower->addLayout(components, 1);
    layout->addWidget(panEdit2, 1);

    connectGuarded(nbtnPrev, &QPushButton::clicked, this, [this] { MovePerson(-1); });
    connectGuarded(nbtnNext, &QPushButton::clicked, this, [this] { MovePerson(1); });
    connectGuarded(kNalicz, &QPushButton::clicked, this, [this] { kNaliczClick(); });
    connectGuarded(kPodatki, &QPushButton::clicked, this, [this] { kPodatkiClick(); });
}

void TfListy::buildMenus()
{
    auto item = [this](QMenu* menu, const char* name, const QString& caption, std::function<void()> run) {
        QAction* action = menu->addAction(caption);
        action->setObjectName(QLatin1String(name));
        connectGuarded(action, &QAction::triggered, this, std::move(run));
        return action;
    };
    PM = new QMenu(this);
    PM->setObjectName(QStringLiteral("PM"));
    item(PM, "PM_s", QStringLiteral("Szukaj"), [this] { wNumer->setFocus(); });
    item(PM, "PM_w", QStringLiteral("Wszystlie listy"), [this] {
        ReopenLists(QVariant());
        DBl->setToolTip(QString());
    });
    item(PM, "PM_m", QStringLiteral("Tylko moje listy"), [this] {
        ReopenLists(LoginName);
        DBl->setToolTip(QStringLiteral("Filtr: tylko listy danego użytkownika"));
    });
    item(PM, "PM_z", QStringLiteral("Zatwierdź"), [this] { kZatwClick(); });
    item(PM, "PM_e1", QStringLiteral("Przestój  ekonomiczny / obniżenie czasu pracy"), [] { OpenChildWindow(feLista); });
    widgets::attachPopupMenu(DBl, PM);

    PM1 = new QMenu(this);
    PM1->setObjectName(QStringLiteral("PM1"));
    item(PM1, "PM1_1", QStringLiteral("Dopisz osoby na liste płac"), [this] { OpenPersonPicker(true); });
    widgets::attachPopupMenu(DBp, PM1);

    PM2 = new QMenu(this);
    PM2->setObjectName(QStringLiteral("PM2"));
    item(PM2, "PM2_1", QStringLiteral("Pokaż średnie urlopowe"), [] { OpenChildWindow(fSrUrlopowe); });
    item(PM2, "PM2_2", QStringLiteral("Stawki płac / Dodatki"), [] { OpenChildWindow(fAktStawki); });
    item(PM2, "PM2_3", QStringLiteral("Absencje do wypłaty (funkcja:Abs)"), [] { OpenChildWindow(fAbsWypl); });
    item(PM2, "PM2_4", QStringLiteral("Przelicz składniki płac"), [this] {
        if (kNalicz->isVisible())
            kNaliczClick();
    });
    item(PM2, "PM2_5", QStringLiteral("Przelicz podatki"), [this] {
        if (kPodatki->isVisible())
            kPodatkiClick();
    });
    item(PM2, "PM2_6", QStringLiteral("Dodatkowe naliczenia"), [this] { kNaliczClick(3); });
    widgets::attachPopupMenu(PC->widget(PageAmounts), PM2);
    widgets::attachPopupMenu(DBk, PM2);
}

// --- creation, activation, closing ----------------------------------------------------

void TfListy::FormCreate()
{
    if (IsReadOnlyAction(QStringLiteral("aListy"))) {
        ReadOnlyAccess = true;
        PositionsLocked = true;
        for (TR27_DBNav* nav : {Nav0, Nav1, Nav2})
            nav->SetButtons(nav->Buttons() - TR27NavButtons{navbADD, navbDELETE});
        for (TR27_DBNav* nav : {Nav0, Nav2})
            nav->SetButtons(nav->Buttons() - TR27NavButtons{navbEDIT});
    }
    Settings = PayrollSettings::Read(SharedConnection(), CurrentJK);
    if (Settings.rowFound) {
        for (QWidget* w : std::initializer_list<QWidget*>{xTylkoPracodawca, l1, l2})
            w->setVisible(Settings.WTylkoPracodawca);
        xTylkoPracodawca->setChecked(Settings.WTylkoPracodawca && Settings.TylkoPracodawca);
    }
    AmountsTransfers = Settings.AutPrzelew;
    for (data::DataSet* lookUp : {qJedn, qKom, qSkl})
        lookUp->param(QStringLiteral("wJK")).setValue(CurrentJK);
    for (data::DataSet* lookUp : {qJedn, qKom, qRZ, qSP, qPod, qSkl})
        lookUp->open();
    ReopenLists(QVariant());
    PC->setCurrentIndex(PageLists);
    data::Command qZm(SharedConnection());
    CreatePersonsTable(qZm);
}

void TfListy::FormActivate()
{
    if (ListsChanged) {
        PC->setCurrentIndex(PageLists);
        ListsChanged = false;
        ReopenLists(m_listsUser);
        qPozycje->close();
        qPozycja->close();
        m_personsListUID.clear();
        m_positionUID.clear();
    }
    if (PersonsChanged) {
        if (PC->currentIndex() == PageAmounts)
            PC->setCurrentIndex(PagePersons);
        PersonsChanged = false;
        LoadPersons(true);
        qPozycja->close();
        m_positionUID.clear();
    }
}

void TfListy::FormClose()
{
    m_closing = true;
    if (IsChildWindowOpen<TfSrUrlopowe>())
        CloseChildWindow(fSrUrlopowe);
}

bool TfListy::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn) {
        if (auto* edit = qobject_cast<QLineEdit*>(watched))
            EnteredText = edit->text();
        if (watched == wNazwa || watched == wDataWypl) {
            RunGuarded(watched, [this] {
                if (!HasList() || ListApproved())
                    DBl->setFocus();
            });
        }
    } else if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
        if (watched == DBl && (enter || key == Qt::Key_Escape)) {
            RunGuarded(DBl, [this, enter] {
                if (!enter)
                    CloseChildWindow(this);
                else if (HasList())
                    ShowPage(PagePersons);
            });
            return true;
        }
        if (watched == DBp && (enter || key == Qt::Key_Escape)) {
            RunGuarded(DBp, [this, enter] {
                if (enter && HasPerson())
                    ShowPage(PageAmounts);
                else if (!enter) {
                    PC->setCurrentIndex(PageLists);
                    PCChange();
                    DBl->setFocus();
                }
            });
            return true;
        }
        if (watched == DBk && key == Qt::Key_Escape) {
            RunGuarded(DBk, [this] {
                ShowPage(PagePersons);
                DBp->setFocus();
            });
            return true;
        }
    }
    return TChildForm::eventFilter(watched, event);
}

// --- the current rows -------------------------------------------------------------------

bool TfListy::HasList() const { return qWykaz->active() && !qWykaz->isEmpty(); }
bool TfListy::HasPerson() const { return qPozycje->active() && !qPozycje->isEmpty(); }
QString TfListy::ListUID() const { return HasList() ? qWykaz->field(QStringLiteral("UID")).asString() : QString(); }
int TfListy::ListNumber() const { return HasList() ? qWykaz->field(QStringLiteral("Numer")).asInteger() : 0; }
bool TfListy::ListApproved() const
{
    return HasList() && qWykaz->field(QStringLiteral("Zatw")).asString() == QLatin1String("V");
}
QDate TfListy::PayDate() const { return HasList() ? qWykaz->field(QStringLiteral("DataWyplaty")).asDate() : QDate(); }
bool TfListy::PersonLocked() const
{
    return HasPerson() && qPozycje->field(QStringLiteral("OgrDostep")).asString() == QLatin1String("V");
}

ChainContext TfListy::CurrentChainContext() const
{
    ChainContext context;
    context.positionUid = qPozycje->field(QStringLiteral("UID")).asString();
    context.listNumber = ListNumber();
    context.payDate = PayDate();
    context.liczUlgeZlec = qPozycje->field(QStringLiteral("LiczUlgeZlec")).asInteger();
    context.tylkoPracodawca = xTylkoPracodawca->isChecked();
    context.zawszeKU = wZawszeKU->isChecked();
    context.authorCosts = AuthorCostsFlag;
    return context;
}

// --- lists page -----------------------------------------------------------------------

void TfListy::ReopenLists(const QVariant& user)
{
    m_listsUser = user;
    qWykaz->close();
    qWykaz->parameters().add(QStringLiteral("@JK")).setValue(CurrentJK);
    qWykaz->parameters().add(QStringLiteral("@Uz")).setValue(user);
    qWykaz->open();
    qWykazAfterScroll();
}

void TfListy::ApplyPayDatePanels()
{
    const QDate payDate = PayDate();
    const bool firstHalf2022 = payDate >= Year2022 && payDate <= HalfYearEnd;
    panSklZdrOdlicz->setVisible(payDate < Year2022);
    panZalPod2021->setVisible(firstHalf2022);
    panNadwZal->setVisible(firstHalf2022);
}

void TfListy::qWykazAfterScroll()
{
    if (!HasList()) {
        panEdit->setEnabled(false);
        return;
    }
    ApplyPayDatePanels();
    const bool open = !ListApproved();
    panEdit->setEnabled(open && Nav0->InEditMode());
    if (open)
        wDataWyplExit();
}

void TfListy::wDataWyplExit()
{
    AuthorCostsFlag = false;
    if (!HasList())
        return;
    AuthorCostsFlag = TaxTableHasAuthorCosts(SharedConnection(), PayDate());
}

// The typed number, month and year are bound as integers: a text that is not a
// number finds nothing.
void TfListy::kSzukajLClick()
{
    if (!HasList())
        return;
    bool numberOk = false, monthOk = false, yearOk = false;
    const int number = wNumer->text().trimmed().toInt(&numberOk);
    const int month = wMiesiac->text().trimmed().toInt(&monthOk);
    const int year = wRok->text().trimmed().toInt(&yearOk);
    if (!numberOk || !monthOk || !yearOk)
        return;
    const QString remembered = ListUID();
    const QString found = LookUpText(
        *qPom, QStringLiteral("SELECT * FROM kdtListy_wykaz WHERE (JK=:wJK) AND (Numer=:wNumer) AND (Miesiac=:wMiesiac) AND (Rok=:wRok)"),
        {{QStringLiteral("wJK"), CurrentJK}, {QStringLiteral("wNumer"), number}, {QStringLiteral("wMiesiac"), month},
         {QStringLiteral("wRok"), year}},
        QStringLiteral("UID"));
    if (!found.isEmpty() && !qWykaz->locate(QStringLiteral("UID"), found))
        qWykaz->locate(QStringLiteral("UID"), remembered);
}

void TfListy::kZatwClick()
{
    if (ReadOnlyAccess || !HasList())
        return;
    if (qWykaz->eof())
        qWykaz->last();
    if (ListApproved())
        return;
    const QString uid = ListUID();
    qWykaz->edit();
    qWykaz->field(QStringLiteral("DataZatw")).setValue(QDate::currentDate().startOfDay());
    qWykaz->post();
    ReopenLists(m_listsUser);
    if (!qWykaz->locate(QStringLiteral("UID"), uid))
        qWykaz->first();
}

void TfListy::Nav0BeforeClick(TR27NavBtn button, bool& go)
{
    if (button == navbADD) {
        go = false;
        if (fGlowny)
            fGlowny->ExecuteActionByName(QStringLiteral("nLista"));
    } else if (button == navbDELETE) {
        go = false;
        DeleteLista();
    } else if (button == navbEDIT && ListApproved()) {
        go = false;
    }
}

// Moves to the row after the current one (at the end: the one before it).
void TfListy::MoveToNeighbour(data::DataSet* dataSet)
{
    dataSet->next();
    if (dataSet->eof()) {
        dataSet->last();
        dataSet->prior();
    }
}

// A failed delete is reported and the grid stays on the list.
void TfListy::DeleteLista()
{
    if (!HasList())
        return;
    if (qWykaz->eof())
        qWykaz->last();
    if (ListApproved())
        return;
    if (ShowDialog(QStringLiteral("U W A G A !!!"),
                   QStringLiteral("\r\nCzy usunąć liste płac:  ") + qWykaz->field(QStringLiteral("Lista")).asString(), YesNo,
                   true) != Yes)
        return;
    const QString uid = ListUID();
    MoveToNeighbour(qWykaz);
    const QString neighbour = ListUID();
    qPozycja->close();
    try {
        data::Command qZap(SharedConnection());
        qZap.setCommandText(QStringLiteral("DELETE FROM kdtListy_wykaz WHERE UID=:wUID"));
        qZap.param(QStringLiteral("wUID")).setValue(uid);
        qZap.execute();
    } catch (const std::exception&) {
        ReopenLists(m_listsUser);
        qWykaz->locate(QStringLiteral("UID"), uid);
        throw;
    }
    ReopenLists(m_listsUser);
    if (neighbour == uid || !qWykaz->locate(QStringLiteral("UID"), neighbour))
        qWykaz->first();
    wDataWyplExit();
}

// --- page change ------------------------------------------------------------------------

void TfListy::ShowPage(Page page)
{
    PC->setCurrentIndex(page);
    PCChange();
}

void TfListy::PCChange()
{
    wZawszeKU->hide();
    if (qWykaz->active() && qWykaz->eof())
        qWykaz->last();
    if (!HasList()) {
        PC->setCurrentIndex(PageLists);
    }
    if (Editing(qKwoty))
        PC->setCurrentIndex(PageAmounts);
    panOrgDostep->setVisible(PC->currentIndex() != PageLists);
    const bool personsLoaded = qPozycje->active() && m_personsListUID == ListUID();
    if (PC->currentIndex() == PageAmounts && !personsLoaded)
        PC->setCurrentIndex(PagePersons);
    if (PC->currentIndex() == PagePersons) {
        PositionsLocked = ReadOnlyAccess || ListApproved();
        if (!ReadOnlyAccess) {
            const TR27NavButtons editing{navbADD, navbDELETE};
            Nav1->SetButtons(ListApproved() ? Nav1->Buttons() - editing : Nav1->Buttons() + editing);
        }
        if (!personsLoaded || PersonsChanged) {
            const bool keep = PersonsChanged;
            PersonsChanged = false;
            LoadPersons(keep);
        }
        DBp->setFocus();
    }
    if (PC->currentIndex() == PageAmounts) {
        if (qPozycje->eof())
            qPozycje->last();
        if (!HasPerson()) {
            PC->setCurrentIndex(PagePersons);
            panOs->hide();
            return;
        }
        LoadPosition();
    } else {
        panOs->hide();
        if (qPozycja->state() == data::DataSet::State::Edit)
            qPozycja->cancel();
    }
    const QDate payDate = PayDate();
    const bool firstHalf2022 = payDate >= Year2022 && payDate <= HalfYearEnd;
    for (QWidget* w : {panUlgaUKSInfo, panUlgaUKSPodstawa, panUlgaUKSUlga})
        w->setVisible(firstHalf2022);
}

void TfListy::LoadPersons(bool keepPosition)
{
    const QString current = HasPerson() ? qPozycje->field(QStringLiteral("UID")).asString() : QString();
    qPozycje->close();
    qPozycje->parameters().add(QStringLiteral("@JK")).setValue(CurrentJK);
    qPozycje->parameters().add(QStringLiteral("@UID")).setValue(ListUID());
    qPozycje->parameters().add(QStringLiteral("@Uz")).setValue(RestrictedLogin);
    qPozycje->open();
    m_personsListUID = ListUID();
    if (!keepPosition || current.isEmpty() || !qPozycje->locate(QStringLiteral("UID"), current))
        qPozycje->first();
    panOrgDostep->setText(HasPerson() ? qPozycje->field(QStringLiteral("NapisDostep")).asString() : QString());
}

void TfListy::LoadPosition()
{
    wZawszeKU->setVisible(ListNumber() >= Settings.ListaSpecjalna);
    if (Settings.WTylkoPracodawca)
        for (QWidget* w : std::initializer_list<QWidget*>{xTylkoPracodawca, l1, l2})
            w->setVisible(!ListApproved());
    panOrgDostep->setText(qPozycje->field(QStringLiteral("NapisDostep")).asString());
    const bool locked = PersonLocked();
    for (QWidget* w : std::initializer_list<QWidget*>{panEdit1, panEdit2, kNalicz, kPodatki})
        w->setVisible(!locked);
    for (QWidget* w : std::initializer_list<QWidget*>{wJedn, wKom, wRZ, wSP})
        w->setEnabled(!locked);
    if (!locked) {
        for (QWidget* w : std::initializer_list<QWidget*>{panEdit1, kNalicz, kPodatki})
            w->setEnabled(!PositionsLocked);
        if (!ReadOnlyAccess) {
            const TR27NavButtons editing{navbADD, navbDELETE, navbEDIT};
            Nav2->SetButtons(PositionsLocked ? Nav2->Buttons() - editing : Nav2->Buttons() + editing);
        }
    }
    const QString position = qPozycje->field(QStringLiteral("UID")).asString();
    if (!qPozycja->active() || m_positionUID != position) {
        m_positionUID = position;
        ReopenPosition(!PositionsLocked && !locked);
        ReopenAmounts();
        ReopenSums();
        qUbezp->close();
        qUbezp->param(QStringLiteral("wUID")).setValue(qPozycje->field(QStringLiteral("UID_tblPracownicy")).asString());
        qUbezp->open();
    }
    DBk->setFocus();
    panOs->show();
}

void TfListy::ReopenPosition(bool editing)
{
    qPozycja->close();
    qPozycja->param(QStringLiteral("wUID")).setValue(qPozycje->field(QStringLiteral("UID")).asString());
    qPozycja->open();
    if (editing && !qPozycja->isEmpty())
        qPozycja->edit();
}

void TfListy::ReopenSums()
{
    qSumy->close();
    qSumy->parameters().add(QStringLiteral("@JK")).setValue(CurrentJK);
    qSumy->parameters().add(QStringLiteral("@UID")).setValue(qPozycje->field(QStringLiteral("UID")).asString());
    qSumy->open();
}

void TfListy::ReopenAmounts()
{
    qKwoty->close();
    qKwoty->param(QStringLiteral("wJK")).setValue(CurrentJK);
    qKwoty->param(QStringLiteral("wUID")).setValue(qPozycje->field(QStringLiteral("UID")).asString());
    qKwoty->open();
}

void TfListy::MovePerson(int step)
{
    if (Editing(qKwoty))
        return;
    if (step < 0)
        qPozycje->prior();
    else
        qPozycje->next();
    if (qPozycje->eof())
        qPozycje->last();
    PCChange();
}

// --- persons page -------------------------------------------------------------------------

void TfListy::Nav1BeforeClick(TR27NavBtn button, bool& go)
{
    if (button == navbADD) {
        go = false;
        OpenPersonPicker(false);
    } else if (button == navbDELETE) {
        go = false;
        DeletePerson();
    }
}

void TfListy::OpenPersonPicker(bool manyPersons)
{
    if (!HasList() || ListApproved() || !PickerCaller.isEmpty())
        return;
    PickerListUID = ListUID();
    if (manyPersons)
        ::OpenPersonPicker(fWyborOsobW, QStringLiteral("fListy"));
    else
        ::OpenPersonPicker(fWyborOsob, QStringLiteral("fListy"));
}

void TfListy::AddPersons(const std::function<void()>& procedure, const QString& chosen)
{
    PickerCaller.clear();
    if (!HasList() || ListApproved() || ListUID() != PickerListUID)
        return;
    const QString remembered = HasPerson() ? qPozycje->field(QStringLiteral("UID")).asString() : QString();
    try {
        procedure();
    } catch (const std::exception&) {
        ShowDialog(Caution, CompleteData, CloseButton, true);
        return;
    }
    LoadPersons(false);
    if (!(!chosen.isEmpty() && qPozycje->locate(QStringLiteral("UID_tblPracownicy"), chosen))
        && !(!remembered.isEmpty() && qPozycje->locate(QStringLiteral("UID"), remembered)))
        qPozycje->first();
    ShowPage(PagePersons);
}

void TfListy::PersonPicked(const QString& personUid)
{
    AddPersons([this, personUid] {
        data::Command qDopOsobe(SharedConnection());
        qDopOsobe.setCommandType(data::CommandType::StoredProcedure);
        qDopOsobe.setCommandText(QStringLiteral("pl_NowaOsoba;1"));
        qDopOsobe.setCommandTimeout(300);
        qDopOsobe.parameters().add(QStringLiteral("@UIDl")).setValue(ListUID());
        qDopOsobe.parameters().add(QStringLiteral("@UIDp")).setValue(personUid);
        qDopOsobe.execute();
    }, personUid);
}

void TfListy::PersonsPicked()
{
    AddPersons([this] {
        data::Command qDopOsoby(SharedConnection());
        qDopOsoby.setCommandType(data::CommandType::StoredProcedure);
        qDopOsoby.setCommandText(QStringLiteral("pl_NoweOsoby;1"));
        qDopOsoby.setCommandTimeout(300);
        qDopOsoby.parameters().add(QStringLiteral("@UIDl")).setValue(ListUID());
        qDopOsoby.execute();
    }, QString());
}

// A failed delete is reported and the grid stays on the person.
void TfListy::DeletePerson()
{
    if (!HasPerson() || ListApproved())
        return;
    if (qPozycje->eof())
        qPozycje->last();
    if (ShowDialog(QStringLiteral("U W A G A !!!"),
                   QStringLiteral("\r\nCzy usunąć osobę:  ") + qPozycje->field(QStringLiteral("Osoba")).asString(), YesNo,
                   true) != Yes)
        return;
    const QString uid = qPozycje->field(QStringLiteral("UID")).asString();
    MoveToNeighbour(qPozycje);
    const QString neighbour = qPozycje->field(QStringLiteral("UID")).asString();
    qPozycja->close();
    m_positionUID.clear();
    try {
        data::Command qZap(SharedConnection());
        qZap.setCommandText(QStringLiteral("DELETE FROM kdtListy_pozycje WHERE UID=:wUID"));
        qZap.param(QStringLiteral("wUID")).setValue(uid);
        qZap.execute();
    } catch (const std::exception&) {
        LoadPersons(false);
        qPozycje->locate(QStringLiteral("UID"), uid);
        throw;
    }
    LoadPersons(false);
    if (neighbour == uid || !qPozycje->locate(QStringLiteral("UID"), neighbour))
        qPozycje->first();
}

// --- amounts page ---------------------------------------------------------------------------

void TfListy::watchAmount(widgets::BoundEdit* edit, std::function<void(widgets::BoundEdit*)> afterPost)
{
    edit->installEventFilter(this);
    connectGuarded(edit, &widgets::BoundEdit::exited, this, [this, edit, afterPost] {
        if (edit->text() != EnteredText)
            AmountChanged(edit, afterPost);
    });
}

void TfListy::watchClassification(widgets::LookupCombo* box, std::function<void()> changed)
{
    connectGuarded(box, &widgets::LookupCombo::keyChosen, this, [this, changed](const QVariant&) {
        if (qPozycja->active())
            changed();
    });
}

// A typed amount is cut to whole grosze and posted; a failing post is reported, the
// edit keeps its value and the focus, and nothing is computed.
void TfListy::AmountChanged(widgets::BoundEdit* edit, const std::function<void(widgets::BoundEdit*)>& afterPost)
{
    if (!qPozycja->active() || !Editing(qPozycja))
        return;
    try {
        data::Field field = qPozycja->field(edit->link()->fieldName());
        if (!field.isNull())
            field.setValue(field.asCurrency().truncatedTo(2));
    } catch (const std::exception&) {
        // A value that does not read as an amount goes to the post as typed.
    }
    try {
        qPozycja->post();
    } catch (const std::exception&) {
        edit->setFocus();
        throw;
    }
    PersonsChanged = true;
    afterPost(edit);
}

void TfListy::RunChainFromStage(int stage)
{
    RunComputationChain(stage, ListNumber(), Settings.AutPrzelew);
    if (qPozycja->active() && !PositionsLocked)
        qPozycja->edit();
}

// A failing step ends the run; the position row and its totals are shown again
// as the server holds them.
void TfListy::RunComputationChain(int stage, int listNumber, bool transfers)
{
    ChainContext context = CurrentChainContext();
    context.listNumber = listNumber;
    qPozycja->close();
    auto reopen = qScopeGuard([this] {
        ReopenPosition(false);
        ReopenSums();
        PersonsChanged = true;
    });
    ::RunComputationChain(SharedConnection(), Settings, context, stage, transfers);
    if (transfers)
        ReopenAmounts();
}

bool TfListy::ComputationAllowed() const
{
    return HasPerson() && !Editing(qKwoty) && !PersonLocked() && !PositionsLocked;
}

void TfListy::kPodatkiClick()
{
    if (!ComputationAllowed())
        return;
    RunComputationChain(0, ListNumber(), true);
}

// The algorithms' errors are told as numbered messages; division by zero passes
// silently, and the button's work goes on.
void TfListy::RunAlgorithms(int type, bool processMessages)
{
    try {
        data::Command qObliczenia(SharedConnection());
        qObliczenia.setCommandType(data::CommandType::StoredProcedure);
        qObliczenia.setCommandText(QStringLiteral("pl_Obliczenia;1"));
        qObliczenia.setCommandTimeout(600);
        qObliczenia.parameters().add(QStringLiteral("@UID")).setValue(qPozycje->field(QStringLiteral("UID")).asString());
        qObliczenia.parameters().add(QStringLiteral("@Typ")).setValue(type);
        qObliczenia.execute();
    } catch (const data::DatabaseError& error) {
        if (IsDivisionByZero(error))
            return;
        ShowDialog(Caution, QStringLiteral("\r\nBłąd liczenia algorytmów (%1) !!!").arg(type), CloseButton, true);
        if (processMessages)
            LetPendingMessagesThrough();
    }
}

void TfListy::kNaliczClick(int algorithmsType)
{
    if (!ComputationAllowed())
        return;
    const bool processMessages = algorithmsType == 1;
    PersonsChanged = true;
    qPozycja->close();
    qKwoty->close();
    auto reopen = qScopeGuard([this] {
        ReopenPosition(false);
        ReopenAmounts();
        ReopenSums();
    });
    RunAlgorithms(algorithmsType, processMessages);
    RunComputationChain(0, ListNumber(), true);
    qPozycja->close();
    RunAlgorithms(2, processMessages);
    RunTransfers(SharedConnection(), Settings, CurrentChainContext());
}

void TfListy::Nav2BeforeClick(TR27NavBtn button, bool& go)
{
    switch (button) {
    case navbADD:
        PreviousComponent.clear();
        break;
    case navbEDIT:
        PreviousComponent = qKwoty->field(QStringLiteral("SkladnikPlac")).asString();
        break;
    case navbUPDATE:
        SavedComponent = wSkl->keyValue().toString();
        break;
    case navbDELETE:
        go = false;
        DeleteSkladnik();
        break;
    default:
        break;
    }
}

void TfListy::Nav2AfterClick(TR27NavBtn button)
{
    if (button == navbUPDATE && !Editing(qKwoty))
        RecalculateAfterKwotyEdit();
}

// The saved row is found again by its component's key.
void TfListy::RecalculateAfterKwotyEdit()
{
    AmountsTransfers = Settings.AutPrzelew;
    if (!SavedComponent.startsWith(u'B')) {
        RunComputationChain(0, ListNumber(), AmountsTransfers);
    } else {
        AmountsTransfers = false;
        if (!PreviousComponent.isEmpty() && !PreviousComponent.startsWith(u'B'))
            RunComputationChain(0, ListNumber(), false);
        else
            ReopenSums();
    }
    ReopenAmounts();
    if (!qKwoty->locate(QStringLiteral("SkladnikPlac"), SavedComponent))
        qKwoty->first();
    if (qPozycja->active() && !PositionsLocked)
        qPozycja->edit();
}

void TfListy::DeleteSkladnik()
{
    if (!qKwoty->active() || qKwoty->isEmpty())
        return;
    const QString component = qKwoty->field(QStringLiteral("SkladnikPlac")).asString();
    if (ShowDialog(QStringLiteral("U W A G A !!!"), QStringLiteral("\r\nCzy usunąć składnik płac ") + component, YesNo, true)
        != Yes)
        return;
    try {
        qKwoty->deleteRecord();
    } catch (const std::exception&) {
        // The row stays; the totals are computed on what the server holds.
    }
    if (!component.startsWith(u'B'))
        RunComputationChain(0, ListNumber(), Settings.AutPrzelew);
    else
        ReopenSums();
    ReopenAmounts();
    qKwoty->first();
}

// --- registration ---------------------------------------------------------------------------

void RegisterListy()
{
    RegisterWindow(fListy, QStringLiteral("fListy"), {QStringLiteral("aListy")});
    RegisterWindow(fnLista, QStringLiteral("fnLista"), {QStringLiteral("nLista")});
    RegisterWindow(feLista, QStringLiteral("feLista"));
    RegisterPersonPickedRoute(QStringLiteral("fListy"),
                              [](const PickedPerson& person) { Checked(fListy)->PersonPicked(person.UID); });
    RegisterPersonsPickedRoute(QStringLiteral("fListy"), [] { Checked(fListy)->PersonsPicked(); });
    RegisterPersonsPickerCaption(QStringLiteral("fListy"),
                                 [] { return QStringLiteral("Wybór osób do dopisania na listę płac"); });
}
