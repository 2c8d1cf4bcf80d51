#include "summaries/parameter_pool.h"

#include "core/R27_ImprovedControls.h"
#include "core/summaries_controls.h"
#include "core/unit_lookups.h"
#include "platform/data/dataset.h"
#include "platform/widgets/bound_controls.h"
#include "platform/widgets/row_caption.h"
#include "platform/widgets/data_source.h"
#include "platform/widgets/radio_group.h"

#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>
#include <algorithm>

namespace {

constexpr int ControlsLeft = 160;
constexpr int RowHeight = 26;
constexpr int ControlHeight = 22;
constexpr int PickerWidth = 20;
constexpr int TitledRadioHeight = 44;

// --- look-up lists -------------------------------------------------------------------

// A list on an SQL text; an empty text is the procedure of the persons' last positions.
struct LookupListDef {
    const char* name;
    QString sql;
    int timeout = 300;
};

const LookupListDef LookupListDefs[] = {
    {"qJedn", UnitListSql(UnitList::Units)},
    {"qKom", UnitListSql(UnitList::CostCentres)},
    {"qRZ", "SELECT * FROM kdsRodzajeZatrudnienia\r\nORDER BY Symbol\r\n"},
    {"qSP", "SELECT * FROM kdsSystemyPlac\r\nORDER BY Symbol\r\n"},
    {"qListy",
     "SELECT Napis=Convert(varchar(10),Numer)+'/'+Convert(varchar(2),Miesiac)+'/'+Convert(varchar(4),Rok)+'  '"
     "+IsNull(Nazwa,''),UID ,Rok,Miesiac,Numer\r\nFROM kdtListy_wykaz\r\nWHERE JK=:wJK\r\n"
     "ORDER BY Rok DESC,Miesiac DESC,Numer DESC\r\n"},
    {"qOsobyL",
     "SELECT Osoba=Rtrim(IsNull(o.Nazwisko,''))+' '+Rtrim(IsNull(o.Imie,''))+' '+Rtrim(IsNull(o.ImieDrugie,''))"
     "+' ('+Convert(varchar(10),o.NrEto)+')',p.UID,p.UID_kdtListy_wykaz\r\n"
     "FROM kdtListy_pozycje p INNER JOIN tblPracownicy o\r\nON p.UID_tblPracownicy=o.UID\r\n"
     "WHERE UID_kdtListy_wykaz=:wUID\r\nORDER BY o.Nazwisko,o.Imie,IsNull(o.ImieDrugie,''),o.NrEto"},
    {"qTP", "SELECT Symbol=IsNull(TypPodatku,' '),* FROM kdsTypyPodatkow\r\nORDER BY TypPodatku\r\n"},
    {"qTypAbs", "SELECT *,\r\nNapis=Symbol+' - '+IsNull(Nazwa,'')\r\nFROM kdsTypyAbsencji\r\nORDER BY Symbol", 600},
    {"qKodZus", "SELECT *,\r\nNapis=Symbol+' - '+IsNull(Nazwa,'')\r\nFROM kdsKodyAbsencjiZUS\r\nORDER BY Symbol", 600},
    {"qStanowiskoO",
     "SELECT s.* ,Napis=Convert(varchar(10),s.DataOd,105)+'   '+IsNull(n.Nazwa,'')+' ('"
     "+convert(varchar(3),IsNull(s.Nr,1))+') '\r\nFROM kdtStanowiska s\r\n"
     "INNER JOIN kdsStanowiska n ON s.Stanowisko=n.Symbol\r\nWHERE s.UID_tblPracownicy=:wUID \r\n"
     "ORDER BY s.DataOd DESC\r\n"},
    {"qSkl", "SELECT * \r\nFROM kdsSkladnikiPlac\r\nWHERE (JK=:wJK) AND (Kolejnosc=4)\r\nORDER BY Kolejnosc,Symbol \r\n"},
    {"qNFZ", "SELECT Napis=Symbol+' - '+Isnull(Nazwa,''),* FROM kdsKasyChorych\r\nORDER BY Symbol\r\n"},
    {"qTypUmowy", "SELECT * FROM kdsTypyUmow\r\nORDER BY Symbol\r\n"},
    {"qTypUpr", "SELECT * FROM kdsTypyUprawnien\r\nORDER BY Symbol\r\n"},
    {"qPokrew", "SELECT  Napis=Symbol+' - '+Isnull(Nazwa,''),* FROM kdsPokrewienstwo\r\nORDER BY Symbol\r\n"},
    {"qStanowiskoZ",
     "SELECT s.* ,Napis=Convert(varchar(10),s.DataDo,105)+'   '+IsNull(n.Nazwa,'')\r\nFROM kdtStanowiska s\r\n"
     "INNER JOIN kdsSposobyRozwiazaniaUmowy n ON s.SposobZwolnienia=n.Symbol\r\n"
     "WHERE (s.UID_tblPracownicy=:wUID)   \r\nAND (s.DataDo Is Not Null)\r\n"
     "AND (len(IsNull(SposobZwolnienia,''))>0)\r\nORDER BY s.DataDo DESC\r\n"},
    {"qOstStanow", QString()},
    {"qTypZlec", "SELECT * FROM kdsTypyZlecen\r\nORDER BY Symbol\r\n"},
    {"qTypZ",
     "SELECT Napis=Symbol+' - '+IsNull(Nazwa,''),* \r\nFROM kdsTypyAbsencji\r\n"
     "WHERE (IsNull(PodlegaWymiarowaniu,0)>0) \r\nORDER BY Symbol\r\n"},
    {"qTypU",
     "SELECT Napis=Symbol+' - '+IsNull(Nazwa,''),* \r\nFROM kdsTypyAbsencji\r\n"
     "WHERE IsNull(PodlegaWymiarowaniu,0)=4\r\nORDER BY Symbol\r\n"},
    {"qWKal", "SELECT Napis=convert(varchar(10),Symbol)+' - '+Isnull(Nazwa,''),* FROM kdsWersjeKalendarza\r\nORDER BY Symbol\r\n"},
    {"qTypBad", "SELECT * FROM kdsTypyBadan\r\nORDER BY Symbol\r\n"},
    {"qTypNK", "SELECT *,\r\nNapis=Symbol+' - '+IsNull(Nazwa,'')\r\nFROM kdsTypyNK\r\nORDER BY Symbol", 30},
    {"qStanowisko", "SELECT *\r\nFROM kdsStanowiska\r\nORDER BY Symbol"},
    {"qZestCzasy", "SELECT * FROM kdsZestCzasy\r\nWHERE JK=:wJK \r\nORDER BY Lp\r\n"},
};

data::DataSet* makeLookupSet(QObject* owner, data::Connection* connection, const LookupListDef& def)
{
    auto* set = new data::DataSet(connection, owner);
    set->setObjectName(QString::fromLatin1(def.name));
    set->setCommandTimeout(def.timeout);
    if (!def.sql.isEmpty()) {
        set->setCommandText(def.sql);
    } else {
        set->setProcedure(QStringLiteral("pl_OstStanowiskaOsoby;1"));
        for (const char* param : {"@JK", "@UID", "@Typ"})
            set->parameters().add(QString::fromLatin1(param));
    }
    return set;
}

// --- panels ----------------------------------------------------------------------------

enum class PanelKind { Edit, Lookup, Date, Check, Combo, Radio, TwoDates, Memo, Composite };

struct PanelDef {
    const char* panel;
    const char* caption;
    PanelKind kind;
    const char* control = nullptr;
    const char* endControl = nullptr; // the second date of two
    int maxLength = 0;
    bool grey = false;
    int width = 200;
    const char* source = nullptr; // the look-up box's or the picker's list
    const char* keyField = "Symbol";
    const char* listFields = "Symbol;Nazwa";
    const char* picker = nullptr;
    const char* items = nullptr; // "first|second|..."
    int itemIndex = 0;
    const char* controlCaption = "";
    bool ticked = false;
};

using K = PanelKind;

const PanelDef PanelDefs[] = {
    {.panel = "paDataOd", .caption = "  Data wypłaty od (=)", .kind = K::Date,
     .control = summaries_controls::xDataOd.name},
    {.panel = "paDataDo", .caption = "  Data wypłaty do", .kind = K::Composite},
    {.panel = "paCzas", .caption = "  Czas pracy", .kind = K::Combo, .control = "xCzas",
     .items = "Bez|Ogólnie|Szczególowo", .itemIndex = 1},
    {.panel = "paPracownik", .caption = "  Pracownik", .kind = K::Composite},
    {.panel = "paMR", .caption = "  Księgowo od (=)-> Miesiąc   Rok", .kind = K::Composite},
    {.panel = "paMR1", .caption = "  Księgowo do -> Miesiąc   Rok", .kind = K::Composite},
    {.panel = "paZatw", .caption = "  Tylko listy zatwierdzone", .kind = K::Check,
     .control = summaries_controls::xZatw.name, .ticked = true},
    {.panel = "paListy", .caption = "  Listy płac", .kind = K::Edit, .control = "xListy", .maxLength = 50, .grey = true},
    {.panel = "paJedn", .caption = "  Jednostka (maska)", .kind = K::Edit, .control = "xJedn", .maxLength = 15,
     .grey = true, .source = "dsJedn", .picker = "pJedn"},
    {.panel = "paKom", .caption = "  Komórka (maska)", .kind = K::Edit, .control = "xKom", .maxLength = 10,
     .grey = true, .source = "dsKom", .picker = "pKom"},
    {.panel = "paRZ", .caption = "  Rodzaj zatrudnienia  (maska)", .kind = K::Edit, .control = "xRZ", .grey = true,
     .source = "dsRZ", .picker = "pRZ"},
    {.panel = "paSP", .caption = "  System płac", .kind = K::Lookup, .control = "xSP", .grey = true, .source = "dsSP"},
    {.panel = "paLista", .caption = "", .kind = K::Composite},
    {.panel = "paOsoba", .caption = "  Tylko osoba z listy", .kind = K::Lookup, .control = "xOsoba", .grey = true,
     .width = 320, .source = "dsOsobyL", .keyField = "UID", .listFields = "Osoba"},
    {.panel = "paTypyPod", .caption = "  Typy podatków", .kind = K::Edit, .control = "xTypyPod", .grey = true,
     .source = "dsTP", .picker = "pTypyPod"},
    {.panel = "paUwagi", .caption = "  Uwagi", .kind = K::Edit, .control = summaries_controls::xUwagi.name,
     .maxLength = 250, .grey = true, .width = 360},
    {.panel = "paTypAbs", .caption = "  Typ absencji", .kind = K::Lookup, .control = "xTypAbs", .grey = true,
     .width = 280, .source = "dsTypAbs", .listFields = "Napis"},
    {.panel = "paKodZus", .caption = "  Kod ZUS", .kind = K::Lookup, .control = "xKodZus", .grey = true, .width = 280,
     .source = "dsKodZus", .listFields = "Napis"},
    {.panel = "paTypMM", .caption = "  Miesiące", .kind = K::Radio, .control = "xTypMM", .width = 240,
     .items = "Księgowo|Podatkowo"},
    {.panel = "paJak1", .caption = "", .kind = K::Radio, .control = summaries_controls::xJak1.name, .width = 240,
     .items = "Razem|Średnia"},
    {.panel = "paJak", .caption = "  Jak pokazać", .kind = K::Radio, .control = "xJak", .width = 240,
     .items = "Sumarycznie|Miesiącami"},
    {.panel = "paStanowiskoO", .caption = "  Stanowisko pracownika", .kind = K::Lookup, .control = "xStanowiskoO",
     .grey = true, .width = 320, .source = "dsStanowiskoO", .keyField = "UID", .listFields = "Napis"},
    {.panel = "paDaty1", .caption = "  Data pożyczki ", .kind = K::TwoDates,
     .control = summaries_controls::xDaty1Od.name, .endControl = summaries_controls::xDaty1Do.name},
    {.panel = "paDaty2", .caption = "  Początek spłaty", .kind = K::TwoDates,
     .control = summaries_controls::xDaty2Od.name, .endControl = summaries_controls::xDaty2Do.name, .grey = true},
    {.panel = "paDaty3", .caption = "  Koniec spłaty", .kind = K::TwoDates,
     .control = summaries_controls::xDaty3Od.name, .endControl = summaries_controls::xDaty3Do.name, .grey = true},
    {.panel = "paSkladnikPlac", .caption = "  Składnik płac (spłata)", .kind = K::Lookup, .control = "xSkl",
     .grey = true, .source = "dsSkl"},
    {.panel = "paCo", .caption = "  Drukować", .kind = K::Combo, .control = "xCo",
     .items = "Wszystko|Tylko niespłacone|Tyko spłacone"},
    {.panel = "paPrzS", .caption = "  Uwzględnij", .kind = K::Composite},
    {.panel = "paKwota", .caption = "  Kwota", .kind = K::Edit, .control = "xKwota", .maxLength = 20, .grey = true,
     .width = 120},
    {.panel = "paSkladniki", .caption = "  Składniki płac", .kind = K::Edit, .control = "xSkladniki", .grey = true,
     .width = 280, .source = "dsSkl", .picker = "pSkladniki"},
    {.panel = "paSortowanie", .caption = "  Układ", .kind = K::Combo, .control = "xSortowanie", .width = 280,
     .items = "Nazwisko|Jednostka org, nazwisko|Komórka kosztów, nazwisko|Lista płac, nazwisko", .itemIndex = -1},
    {.panel = "paOsoby", .caption = "", .kind = K::Radio, .control = "xOsoby", .width = 360,
     .items = "Wszyscy|Pracownicy|Pozostali", .itemIndex = 1},
    {.panel = "paNFZ", .caption = "  Oddział NFZ", .kind = K::Lookup, .control = "xNFZ", .grey = true, .width = 280,
     .source = "dsNFZ", .listFields = "Napis"},
    {.panel = "paTypUmowy", .caption = "  Typ umowy (maska)", .kind = K::Edit, .control = "xTypUmowy", .maxLength = 3,
     .grey = true, .width = 80, .source = "dsTypUmowy", .picker = "pTypUmowy"},
    {.panel = "paTypUprawnien", .caption = "  Typy uprawnień (maski", .kind = K::Edit, .control = "xTypUprawnien",
     .maxLength = 5, .grey = true, .source = "dsTypUpr", .picker = "pTypUprawnien"},
    {.panel = "paPokrew", .caption = "  Stopień pokrewieństwa", .kind = K::Lookup, .control = "xPokrew", .grey = true,
     .width = 280, .source = "dsPokrew", .listFields = "Napis"},
    {.panel = "paOkresW", .caption = "  Okres  wypowiedzenia", .kind = K::Edit, .control = "xOkresW",
     .maxLength = 250, .grey = true, .width = 360},
    {.panel = "paStanowiskoZ", .caption = "  Zwolnienie", .kind = K::Lookup, .control = "xStanowiskoZ", .grey = true,
     .width = 320, .source = "dsStanowiskoZ", .keyField = "UID", .listFields = "Napis"},
    {.panel = "paInf1", .caption = "  Szczególne warunki...", .kind = K::Edit, .control = "xInf1", .maxLength = 250,
     .grey = true, .width = 360},
    {.panel = "paInf2", .caption = "  Dodatkowy urlop...", .kind = K::Edit, .control = "xInf2", .maxLength = 250,
     .grey = true, .width = 360},
    {.panel = "paInf3", .caption = "  Zajęcie wynagrodzenia", .kind = K::Edit, .control = "xInf3", .maxLength = 250,
     .grey = true, .width = 360},
    {.panel = "paTypZlec", .caption = "  Typ zlecenia", .kind = K::Lookup, .control = "xTypZlec", .grey = true,
     .source = "dsTypZlec"},
    {.panel = "paNapis", .caption = "", .kind = K::Composite},
    {.panel = "paOkrStazu", .caption = "", .kind = K::Composite},
    {.panel = "paWybrSkl", .caption = "  Składnik płac ", .kind = K::Composite},
    {.panel = "paTypU", .caption = "  Symbol urlopu wypoczynk.", .kind = K::Lookup,
     .control = summaries_controls::xTypU.name, .width = 280, .source = "dsTypU", .listFields = "Napis"},
    {.panel = "paTypZ", .caption = "  Symbol urlopu na żądanie", .kind = K::Lookup,
     .control = summaries_controls::xTypZ.name, .grey = true, .width = 280, .source = "dsTypZ", .listFields = "Napis"},
    {.panel = "paTak", .caption = "  Ucinać wiersze", .kind = K::Check, .control = summaries_controls::xTak.name},
    {.panel = "paWersjaKal", .caption = "  Wersja kalendarza", .kind = K::Lookup,
     .control = summaries_controls::xWersjaKal.name, .grey = true, .width = 280, .source = "dsWKal",
     .listFields = "Napis"},
    {.panel = "paGodz", .caption = "", .kind = K::Radio, .control = "xGodz", .width = 480,
     .items = "Nie pokazywać|Pokazywać wszystkie|Pokazywać - tylko z zazn.sumować",
     .controlCaption = " Składniki ewidencji czasu pracy "},
    {.panel = "paUrlW", .caption = "  Wykorzystany urlop wypoczynkowy", .kind = K::Composite},
    {.panel = "paUrlZ", .caption = "  Wykorzystany urlop na żądanie", .kind = K::Composite},
    {.panel = "paEkwU", .caption = "  Ekwiwalent za urlop", .kind = K::Composite},
    {.panel = "paTypBadan", .caption = "  Typy badań (maski)", .kind = K::Edit, .control = "xTypBadan",
     .maxLength = 5, .grey = true, .source = "dsTypBad", .picker = "pTypBadan"},
    {.panel = "paOpis", .caption = "  Opis", .kind = K::Memo, .control = "xOpis", .maxLength = 500, .grey = true,
     .width = 360},
    {.panel = "paTypyAbs", .caption = "  Typy absencji", .kind = K::Edit, .control = "xTypyAbs", .maxLength = 300,
     .grey = true, .width = 280, .source = "dsTypAbs", .picker = "pTypAbs"},
    {.panel = "paTypNK", .caption = "  Rodzaj nagrody / kary", .kind = K::Lookup, .control = "xTypNK", .grey = true,
     .width = 280, .source = "dsTypNK"},
    {.panel = "paStanowisko", .caption = "  Nazwa stanowiska (maska)", .kind = K::Edit, .control = "xStanowisko",
     .maxLength = 15, .grey = true, .source = "dsStanowisko", .keyField = "Nazwa", .picker = "pStanowisko"},
    {.panel = "paNazwa", .caption = "", .kind = K::Composite},
    {.panel = "paKodyZus", .caption = "  Kody ZUS", .kind = K::Edit, .control = "xKodyZus", .maxLength = 300,
     .grey = true, .width = 280, .source = "dsKodZus", .picker = "pKodyZus"},
    {.panel = "paInf4", .caption = "  Urlop bezpłatny (okres, podstawa prawna)", .kind = K::Edit, .control = "xInf4",
     .maxLength = 250, .width = 360},
    {.panel = "paInf5", .caption = "  Podstawa prawna urlopu rodzicielskiego", .kind = K::Edit, .control = "xInf5",
     .maxLength = 250, .width = 360},
    {.panel = "paInf6", .caption = "  Podstawa prawna urlopu wychowawczego", .kind = K::Edit, .control = "xInf6",
     .maxLength = 250, .width = 360},
    {.panel = "paInf7", .caption = "", .kind = K::Composite},
    {.panel = "paInf8", .caption = "", .kind = K::Composite},
    {.panel = "paSkladniki1", .caption = "  Składniki płac", .kind = K::Edit, .control = "xSkladniki1", .grey = true,
     .width = 280, .source = "dsSkl", .picker = "pSkladniki1"},
    {.panel = "panOdDo", .caption = "Tylko osoby w wieku  (lata)", .kind = K::Composite},
};

QString name(const char* text)
{
    return QString::fromLatin1(text);
}

QWidget* makePanel(QWidget* pool, const PanelDef& def, int height = RowHeight)
{
    auto* panel = new ParameterPanel(QString::fromUtf8(def.caption), pool);
    panel->setObjectName(name(def.panel));
    panel->setFixedHeight(height);
    panel->Caption()->setGeometry(0, 0, ControlsLeft - 2, height);
    return panel;
}

template <class Control>
Control* place(Control* control, const QString& controlName, int left, int width, int top = 2)
{
    control->setObjectName(controlName);
    control->setGeometry(left, top, width, ControlHeight);
    return control;
}

QLineEdit* makeEdit(QWidget* panel, const QString& editName, int left, int width, int maxLength, bool grey)
{
    auto* edit = place(new QLineEdit(panel), editName, left, width);
    if (maxLength > 0)
        edit->setMaxLength(maxLength);
    grey ? SetGrey(edit) : SetWhite(edit);
    return edit;
}

widgets::LookupCombo* makeLookup(QWidget* panel, const LookupLists& lists, const PanelDef& def,
                                 const QString& controlName, int left, int width)
{
    auto* lookup = new widgets::LookupCombo(lists.source(name(def.source)), name(def.keyField),
                                            name(def.listFields), panel);
    place(lookup, controlName, left, width);
    lookup->setCurrentIndex(-1);
    return lookup;
}

TR27_DateTime* makeDate(QWidget* panel, const QString& dateName, int left, bool grey = false)
{
    auto* date = place(new TR27_DateTime(panel), dateName, left, 110);
    if (grey)
        SetGrey(date->EmptyEdit());
    return date;
}

QLabel* makeLabel(QWidget* panel, const QString& text, int left, int width)
{
    auto* label = new QLabel(text, panel);
    label->setGeometry(left, 2, width, ControlHeight);
    return label;
}

QStringList itemsOf(const char* items)
{
    return QString::fromUtf8(items).split(u'|');
}

void buildEdit(QWidget* panel, const PanelDef& def, const LookupLists& lists)
{
    makeEdit(panel, name(def.control), ControlsLeft, def.width, def.maxLength, def.grey);
    if (def.picker)
        makeLookup(panel, lists, def, name(def.picker), ControlsLeft + def.width, PickerWidth)
            ->view()
            ->setMinimumWidth(260);
}

void buildSimple(QWidget* panel, const PanelDef& def, const LookupLists& lists)
{
    const QString control = name(def.control);
    switch (def.kind) {
    case K::Edit:
        buildEdit(panel, def, lists);
        break;
    case K::Lookup:
        def.grey ? SetGrey(makeLookup(panel, lists, def, control, ControlsLeft, def.width))
                  : SetWhite(makeLookup(panel, lists, def, control, ControlsLeft, def.width));
        break;
    case K::Date:
        makeDate(panel, control, ControlsLeft);
        break;
    case K::Check: {
        auto* box = place(new QCheckBox(QString::fromUtf8(def.controlCaption), panel), control, ControlsLeft, 300);
        box->setChecked(def.ticked);
        break;
    }
    case K::Combo: {
        auto* combo = place(new QComboBox(panel), control, ControlsLeft, def.width);
        combo->addItems(itemsOf(def.items));
        combo->setCurrentIndex(def.itemIndex);
        break;
    }
    case K::Radio: {
        auto* group = new widgets::RadioGroup(QString::fromUtf8(def.controlCaption), itemsOf(def.items), panel);
        group->setObjectName(control);
        LayOutInColumns(group);
        group->setGeometry(ControlsLeft, 0, def.width, panel->height());
        group->setItemIndex(def.itemIndex);
        break;
    }
    case K::TwoDates:
        makeLabel(panel, QStringLiteral("od"), ControlsLeft, 20);
        makeDate(panel, control, ControlsLeft + 20, def.grey);
        makeLabel(panel, QStringLiteral("do"), ControlsLeft + 140, 20);
        makeDate(panel, name(def.endControl), ControlsLeft + 160, def.grey);
        break;
    case K::Memo: {
        auto* memo = new QPlainTextEdit(panel);
        memo->setObjectName(control);
        memo->setGeometry(ControlsLeft, 2, def.width, panel->height() - 4);
        SetGrey(memo);
        break;
    }
    case K::Composite:
        break;
    }
}

int panelHeight(const PanelDef& def)
{
    if (def.kind == K::Radio)
        return def.controlCaption[0] ? TitledRadioHeight : 32;
    if (def.kind == K::Memo)
        return 3 * 18 + 8;
    return RowHeight;
}

// Three lines: the kind of seniority, then "from" and "to" in years and months.
void buildSeniority(QWidget* panel)
{
    makeLabel(panel, QStringLiteral("  Tylko osoby ze stażem pracy"), 0, ControlsLeft - 2);
    auto* kind = place(new QComboBox(panel), QStringLiteral("xCoStaz"), ControlsLeft, 140);
    kind->addItems({QStringLiteral("w zakładzie"), QStringLiteral("ogółem")});
    kind->setCurrentIndex(-1);
    SetGrey(kind);
    const struct { const char* caption; const char* years; const char* months; } lines[] = {
        {"od ->   ", "xLod", "xMod"}, {"do ->   ", "xLdo", "xMdo"}};
    int top = RowHeight;
    for (const auto& line : lines) {
        auto* caption = makeLabel(panel, QString::fromLatin1(line.caption), 90, 60);
        caption->move(90, top + 2);
        makeLabel(panel, QStringLiteral("Lata"), ControlsLeft, 30)->move(ControlsLeft, top + 2);
        makeEdit(panel, name(line.years), ControlsLeft + 32, 50, 4, true)->move(ControlsLeft + 32, top + 2);
        makeLabel(panel, QStringLiteral("Miesiąe"), ControlsLeft + 90, 50)->move(ControlsLeft + 90, top + 2);
        makeEdit(panel, name(line.months), ControlsLeft + 142, 30, 2, true)->move(ControlsLeft + 142, top + 2);
        top += RowHeight;
    }
}

// The panels whose controls are not one of the common kinds.
void buildComposite(QWidget* panel, const PanelDef& def, const LookupLists& lists)
{
    const QLatin1String id(def.panel);
    if (id == QLatin1String("paDataDo")) {
        makeDate(panel, QStringLiteral("xDataDo"), ControlsLeft);
        auto* lata = new QWidget(panel);
        lata->setObjectName(QStringLiteral("paLata"));
        lata->setGeometry(0, 0, 350, RowHeight);
        lata->hide();
        makeLabel(lata, QStringLiteral("  Ilość lat przechowywania dokumentów"), 0, 230);
        makeEdit(lata, QStringLiteral("xPLata"), 232, 50, 4, false);
        makeLabel(lata, QStringLiteral("tj do dnia"), 288, 60);
    } else if (id == QLatin1String("paPracownik")) {
        auto* search = place(new QPushButton(QStringLiteral("Szukaj"), panel), QStringLiteral("Sz_Prac"), 90, 64);
        search->setAutoDefault(false);
        makeEdit(panel, QStringLiteral("xPracownik"), ControlsLeft, 280, 0, true);
    } else if (id == QLatin1String("paMR")) {
        makeEdit(panel, summaries_controls::xMM.objectName(), ControlsLeft, 30, 2, false);
        makeEdit(panel, summaries_controls::xRR.objectName(), ControlsLeft + 40, 50, 4, false);
        auto* typ = new widgets::RadioGroup(QString(), {QStringLiteral("Księgowo"), QStringLiteral("Podatkowo")}, panel);
        typ->setObjectName(QStringLiteral("xTyp"));
        LayOutInColumns(typ);
        typ->setGeometry(ControlsLeft + 100, 0, 200, 30);
        typ->setItemIndex(0);
        typ->hide();
    } else if (id == QLatin1String("paMR1")) {
        makeEdit(panel, QStringLiteral("xMM1"), ControlsLeft, 30, 2, true);
        makeEdit(panel, QStringLiteral("xRR1"), ControlsLeft + 40, 50, 4, true);
    } else if (id == QLatin1String("paLista")) {
        makeLabel(panel, QStringLiteral("  Lista płac ->"), 0, 90);
        makeLabel(panel, QStringLiteral("Numer"), 92, 40);
        makeEdit(panel, QStringLiteral("xNumer"), 134, 56, 6, false);
        makeLabel(panel, QStringLiteral("Miesiąc"), 196, 46);
        makeEdit(panel, QStringLiteral("xMiesiac"), 244, 30, 2, false);
        makeLabel(panel, QStringLiteral("Rok"), 280, 26);
        makeEdit(panel, QStringLiteral("xRok"), 306, 50, 4, false);
        PanelDef listy{.panel = "paLista", .caption = "", .kind = K::Lookup, .source = "dsListy", .keyField = "UID",
                        .listFields = "Napis"};
        makeLookup(panel, lists, listy, QStringLiteral("pLista"), 356, PickerWidth)->view()->setMinimumWidth(260);
    } else if (id == QLatin1String("paPrzS")) {
        const struct { const char* box; const char* text; int left; } boxes[] = {
            {summaries_controls::xW.name, "Płace(W)", 0},
            {summaries_controls::xS.name, "Świadczenia(S)", 90},
            {summaries_controls::xN.name, "Pozostałe(N)", 210},
            {"xCh", "Chorobowe", 320}};
        for (const auto& b : boxes) {
            auto* box = place(new QCheckBox(QString::fromUtf8(b.text), panel), name(b.box), ControlsLeft + b.left, 110);
            const bool sickPay = QLatin1String(b.box) == QLatin1String("xCh");
            box->setChecked(!sickPay);
            if (sickPay)
                box->hide();
        }
    } else if (id == QLatin1String("paNapis")) {
        PanelCaption(panel)->setMinimumWidth(600);
        PanelCaption(panel)->resize(760, RowHeight);
    } else if (id == QLatin1String("paOkrStazu")) {
        buildSeniority(panel);
    } else if (id == QLatin1String("paWybrSkl")) {
        PanelDef skl{.panel = "paWybrSkl", .caption = "", .kind = K::Lookup, .source = "dsSkl"};
        for (int i = 1; i <= 6; ++i) {
            auto* box = makeLookup(panel, lists, skl, QStringLiteral("xSkl%1").arg(i), ControlsLeft + (i - 1) * 90, 86);
            i == 1 ? SetWhite(box) : SetGrey(box);
        }
    } else if (id == QLatin1String("paUrlW") || id == QLatin1String("paEkwU")) {
        const bool urlW = id == QLatin1String("paUrlW");
        const QString base = urlW ? QStringLiteral("xUrlW") : QStringLiteral("xEkwU");
        makeEdit(panel, base, ControlsLeft + 40, 100, 250, !urlW);
        makeLabel(panel, QStringLiteral("dni"), ControlsLeft + 142, 30);
        makeEdit(panel, base + QStringLiteral("g"), ControlsLeft + 180, 100, 250, !urlW);
        makeLabel(panel, QStringLiteral("godziny"), ControlsLeft + 282, 60);
    } else if (id == QLatin1String("paUrlZ")) {
        makeEdit(panel, QStringLiteral("xUrlZ"), ControlsLeft + 40, 100, 250, false);
        makeLabel(panel, QStringLiteral("dni"), ControlsLeft + 142, 30);
    } else if (id == QLatin1String("paNazwa")) {
        auto* button = place(new QPushButton(QStringLiteral("Nazwa wierszy "), panel), QStringLiteral("klNazwa"),
                             ControlsLeft, 140);
        button->setAutoDefault(false);
    } else if (id == QLatin1String("paInf7") || id == QLatin1String("paInf8")) {
        const bool seven = id == QLatin1String("paInf7");
        auto* line = new QLabel(seven ? QStringLiteral("  Okresy ochrony stosunku pracy, o której mowa w art.186 8 "
                                                       "par.1 pkt 2 Kodeksu pracy")
                                      : QStringLiteral("  Dni, za które pracownik nie zachował prawa do "
                                                       "wuynagrodzenia, przypadające w roku 2003, zgodnie z art.92 "
                                                       "pa 1 1 Kodeksu pracy"),
                                panel);
        line->setGeometry(0, 0, 760, 20);
        makeEdit(panel, seven ? QStringLiteral("xInf7") : QStringLiteral("xInf8"), ControlsLeft, 360, 250, false)
            ->move(ControlsLeft, 22);
    } else if (id == QLatin1String("panOdDo")) {
        makeLabel(panel, QStringLiteral("od"), ControlsLeft, 20);
        makeEdit(panel, QStringLiteral("xOd"), ControlsLeft + 20, 50, 250, true);
        makeLabel(panel, QStringLiteral("do"), ControlsLeft + 80, 20);
        makeEdit(panel, QStringLiteral("xDo"), ControlsLeft + 100, 50, 250, true);
        auto* both = place(new QCheckBox(QStringLiteral("Włacznie z latami granicznymi"), panel),
                           QStringLiteral("xOdDo"), ControlsLeft + 160, 220);
        both->setChecked(true);
    }
}

int compositeHeight(const PanelDef& def)
{
    const QLatin1String id(def.panel);
    if (id == QLatin1String("paOkrStazu"))
        return 3 * RowHeight;
    if (id == QLatin1String("paInf7") || id == QLatin1String("paInf8"))
        return 48;
    return RowHeight;
}

// What names a control of a panel as the user reads it: the nearest label left
// of it on its row (the panel's caption for its first control), "od" and "do"
// read with the caption ("Data urodzenia do"), else the lowest label above it;
// empty when none does.
QString captionOf(const QWidget* control)
{
    const QRect place = control->geometry();
    QList<const QLabel*> onRow;
    const QLabel* above = nullptr;
    for (const QLabel* label : control->parentWidget()->findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
        const QRect at = label->geometry();
        if (label->isHidden() || label->text().trimmed().isEmpty())
            continue;
        if (at.top() < place.bottom() && at.bottom() > place.top() && at.left() < place.left())
            onRow << label;
        else if (at.bottom() <= place.top() && (!above || at.bottom() > above->geometry().bottom()))
            above = label;
    }
    std::stable_sort(onRow.begin(), onRow.end(), [](const QLabel* a, const QLabel* b) { return a->x() < b->x(); });
    QStringList texts;
    for (const QLabel* label : std::as_const(onRow))
        texts << label->text().trimmed();
    if (texts.isEmpty())
        return above ? above->text().trimmed() : QString();
    const QString& nearest = texts.last();
    return nearest == QLatin1String("od") || nearest == QLatin1String("do") ? widgets::CaptionOfRow({texts.first(), nearest})
                                                                            : nearest;
}

// Gives the named entry controls of the panel the text of their label, so that
// a message about a missing choice names the field as the window shows it.
void nameControlsByLabels(QWidget* panel)
{
    for (QWidget* child : panel->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (child->metaObject() == &QWidget::staticMetaObject)
            nameControlsByLabels(child);
        else if (child->objectName().isEmpty() || qobject_cast<QLabel*>(child) || qobject_cast<QAbstractButton*>(child))
            continue;
        else if (const QString caption = captionOf(child); !caption.isEmpty())
            child->setAccessibleName(caption);
    }
}

} // namespace

data::DataSet* LookupLists::set(const QString& name) const
{
    return sets.value(name);
}

widgets::DataSource* LookupLists::source(const QString& name) const
{
    return sources.value(name);
}

LookupLists CreateLookupLists(QObject* owner, data::Connection* connection)
{
    LookupLists lists;
    for (const LookupListDef& def : LookupListDefs) {
        data::DataSet* set = makeLookupSet(owner, connection, def);
        auto* source = new widgets::DataSource(set, owner);
        const QString sourceName = QStringLiteral("ds") + set->objectName().mid(1);
        source->setObjectName(sourceName);
        source->setAutoEdit(false);
        lists.sets.insert(set->objectName(), set);
        lists.sources.insert(sourceName, source);
    }
    return lists;
}

void ParameterControls::Add(QWidget* control)
{
    const QString name = control->objectName();
    if (name.isEmpty() || m_controls.contains(name))
        throw AppError(QStringLiteral("Control named twice or not at all: %1").arg(name));
    m_controls.insert(name, control);
}

void ParameterControls::AddPanel(QWidget* panel)
{
    Add(panel);
    for (QWidget* child : panel->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (child->objectName().isEmpty())
            continue;
        if (child->metaObject() == &QWidget::staticMetaObject)
            AddPanel(child);
        else
            Add(child);
    }
}

void ParameterControls::CheckNames() const
{
    if (const QStringList mismatches = ParameterNameMismatches(Names()); !mismatches.isEmpty())
        throw AppError(QStringLiteral("The parameter controls are not those named in code: %1").arg(mismatches.join(u", ")));
}

QStringList ParameterNameMismatches(const QStringList& registered)
{
    QStringList mismatches;
    for (std::string_view name : ParameterNameList)
        if (!registered.contains(QLatin1String(name.data(), qsizetype(name.size()))))
            mismatches << QStringLiteral("%1 is not registered").arg(QLatin1String(name.data(), qsizetype(name.size())));
    for (const QString& name : registered)
        if (!IsParameterName(name.toStdString()))
            mismatches << QStringLiteral("%1 is not on the list").arg(name);
    return mismatches;
}

void BuildParameterPool(QWidget* pool, const LookupLists& lists, ParameterControls& controls)
{
    auto* layout = new QVBoxLayout(pool);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    for (const PanelDef& def : PanelDefs) {
        const int height = def.kind == K::Composite ? compositeHeight(def) : panelHeight(def);
        QWidget* panel = makePanel(pool, def, height);
        def.kind == K::Composite ? buildComposite(panel, def, lists) : buildSimple(panel, def, lists);
        FitPanelCaption(panel);
        nameControlsByLabels(panel);
        layout->addWidget(panel);
        controls.AddPanel(panel);
    }
}

const QStringList& PoolPanelNames()
{
    static const QStringList names = [] {
        QStringList list;
        for (const PanelDef& def : PanelDefs)
            list << name(def.panel);
        return list;
    }();
    return names;
}

ParameterPanel::ParameterPanel(const QString& caption, QWidget* pool)
    : QWidget(pool), m_caption(new QLabel(caption, this))
{
    setMinimumWidth(ControlsLeft + 200);
    m_caption->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
}

QLabel* PanelCaption(const QWidget* panel)
{
    const auto* poolPanel = qobject_cast<const ParameterPanel*>(panel);
    return poolPanel ? poolPanel->Caption() : nullptr;
}

void SetPanelCaption(QWidget* panel, const QString& caption)
{
    PanelCaption(panel)->setText(caption);
    FitPanelCaption(panel);
    nameControlsByLabels(panel);
}

namespace {

// How far a panel's controls must move right for its caption to show whole, or
// nothing for a panel whose caption is its content (a note line) or none.
std::optional<int> captionShiftNeeded(QWidget* panel)
{
    QLabel* caption = PanelCaption(panel);
    if (caption->height() > TitledRadioHeight + 4 || caption->text().isEmpty())
        return std::nullopt;
    if (panel->property("captionShift").toInt() == 0 && caption->width() > ControlsLeft)
        return std::nullopt;
    return std::max(0, caption->sizeHint().width() + 4 - ControlsLeft);
}

void shiftControls(QWidget* panel, int shift)
{
    QLabel* caption = PanelCaption(panel);
    const int shifted = panel->property("captionShift").toInt();
    if (shift == shifted)
        return;
    for (QWidget* child : panel->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (child != caption && child->x() >= ControlsLeft + shifted)
            child->move(child->x() + shift - shifted, child->y());
    caption->resize(ControlsLeft + shift - 2, caption->height());
    panel->setProperty("captionShift", shift);
}

} // namespace

// A caption wider than its column pushes the panel's controls to the right, so
// that no caption is cut off.
void FitPanelCaption(QWidget* panel)
{
    if (const std::optional<int> shift = captionShiftNeeded(panel))
        shiftControls(panel, *shift);
}

void AlignPanelControls(const QList<QWidget*>& panels)
{
    int widest = 0;
    for (QWidget* panel : panels)
        widest = std::max(widest, captionShiftNeeded(panel).value_or(0));
    for (QWidget* panel : panels)
        if (captionShiftNeeded(panel))
            shiftControls(panel, widest);
}

void LayOutInColumns(QGroupBox* group)
{
    if (auto* box = qobject_cast<QBoxLayout*>(group->layout()))
        box->setDirection(QBoxLayout::LeftToRight);
}

void SetGrey(QWidget* control)
{
    QPalette palette = control->palette();
    palette.setColor(QPalette::Base, palette.color(QPalette::Button));
    control->setPalette(palette);
}

void SetWhite(QWidget* control)
{
    QPalette palette = control->palette();
    palette.setColor(QPalette::Base, Qt::white);
    control->setPalette(palette);
}
