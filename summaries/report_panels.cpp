#include "summaries/report_panels.h"

#include "core/f_dane.h"
#include "core/globals.h"
#include "core/report_params.h"
#include "core/subsystem_hooks.h"
#include "platform/data/command.h"
#include "platform/data/dataset.h"
#include "platform/widgets/data_source.h"
#include "summaries/f_Zestawienia.h"
#include "summaries/report_panels_steps.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <algorithm>
#include <iterator>

namespace {

constexpr int TempTablesTimeoutSeconds = 3000;
const int RequestingRowNumbers[] = {501, 514, 515, 517, 518, 530, 547, 559};

// The temporary tables that the work certificate's data sets read.
void createCertificateTables()
{
    data::Command command(SharedConnection());
    command.setCommandTimeout(TempTablesTimeoutSeconds);
    const QString tab(u'\t');
    const QString statements[] = {
        QStringLiteral("IF ((SELECT OBJECT_ID('tempdb..#SW_WOR')) IS NOT NULL) DROP TABLE #SW_WOR"),
        QStringLiteral("CREATE TABLE #SW_WOR(Typ tinyint,Dziecko nvarchar(100),Wymiar int,Czesci int,Czesci1 int,Okresy")
            + tab + QStringLiteral("varchar(500),DataOd") + tab + QStringLiteral("datetime,DataDo") + tab
            + QStringLiteral("datetime,DniR int,DniK int)"),
        QStringLiteral("IF ((SELECT OBJECT_ID('tempdb..#SW_Wym')) IS NOT NULL) DROP TABLE #SW_Wym"),
        QStringLiteral("CREATE TABLE #SW_Wym (DataOd Datetime,DataDo Datetime,Etat varchar(80),WymEtatu varchar(20))"),
        QStringLiteral("IF ((SELECT OBJECT_ID('tempdb..#SW_Sta')) IS NOT NULL) DROP TABLE #SW_Sta"),
        QStringLiteral("CREATE TABLE #SW_Sta (DataOd Datetime,Stanowisko") + tab + QStringLiteral("varchar(250))"),
    };
    for (const QString& statement : statements) {
        command.setCommandText(statement);
        command.execute();
    }
}

using Steps = PanelSteps;

// --- payroll, tax and statistical reports ------------------------------------------------

// Pay summaries over a period: the previous month, the two dates only preset.
void overPeriod(Steps& s)
{
    s.grey({"xMM", "xRR", "xDataOd", "xDataDo"})
        .monthYear("xMM", "xRR", s.previousMonthFirst())
        .preset("xDataOd", s.previousMonthFirst())
        .preset("xDataDo", s.previousMonthLast())
        .openBaseLists();
}

void sexChoice(Steps& s, const char* men)
{
    s.label("xGodz", " Płeć ").items("xGodz", {"Kobiety", men, "Wszyscy"}, 2).left("xGodz", 162).width("xGodz", 300);
}

void payByPerson(Steps& s, int number)
{
    overPeriod(s);
    sexChoice(s, "Mężczyżni");
    s.open({"qTP"});
    if (number == 552)
        s.caption("paTak", "     Uwzględniać podział komórek (stanowiska)").left("xTak", 240);
}

void payHowPrinted(Steps& s, int number)
{
    overPeriod(s);
    if (number == 5) {
        s.caption("paCzas", "  Jak drukować")
            .items("xCzas", {"Nazwiskami", "Typami podatków", "Urzędami skarbowymi", "Sumarycznie"}, 2)
            .open({"qTP"});
    } else if (number == 6) {
        s.caption("paCzas", "  Jak drukować").items("xCzas", {"Nazwiskami", "Sumarycznie"}, 1);
    } else {
        s.caption("paCzas", "  Miesiące")
            .items("xCzas", {"Ksiegowe", "Podatkowe"}, 0)
            .items("xJak", {"sumarycznie", "nazwiskami"}, 0)
            .width("xJak", 200);
    }
}

void payComponents(Steps& s, int)
{
    overPeriod(s);
    s.everyComponent();
    s.window().OfferCsvExport();
}

// "Rok" alone: the month hidden, the year where the month was.
void yearOnly(Steps& s, const char* caption)
{
    s.caption("paMR", caption).height("paMR", 32).hide({"xMM"}).left("xRR", 160).top("xRR", 5);
}

void payOfYear(Steps& s, int number)
{
    s.openBaseLists().open({"qTP"}).year("xRR", s.today().year());
    if (number == 4) {
        yearOnly(s, " Rok");
        s.show({"xTyp"})
            .items("xTyp", {"Księgowo", "Podatkowo"}, 0)
            .caption("paJak1", " Układ strony ")
            .items("xJak1", {"pionowa", "pozioma"}, 0);
        return;
    }
    s.caption("paMR", " Okres od")
        .caption("paMR1", " Okres do")
        .caption("paJak1", "")
        .label("xJak1", " Drukować ")
        .width("xJak1", 240)
        .items("xJak1", {"pracownikami", "sumarycznie"}, 0)
        .text({"xMM"}, QStringLiteral("1"))
        .monthYear("xMM1", "xRR1", s.today());
}

void payrollList(Steps& s, int number)
{
    s.newestPayrollList();
    if (number == 7) {
        s.caption("paZatw", "  Lista do kasy").tick({"xZatw"}, false).caption("paTak", "  Składki pracodawcy");
    } else if (number == 513) {
        s.items("xOsoby", {"Wszystko", "Tylko kasa", "Tylko przelewy"}, 0);
    } else if (number == 502) {
        s.caption("paPrzS", "")
            .width("xW", 500)
            .label("xW", "bez E-PASKÓW (pusty E_MAIL w adresie zamieszkania lub odznaczony parametr: wysyłać E-PASKI)")
            .tick({"xW"}, false)
            .hide({"xS", "xN", "xCh"})
            .caption("paJak", "         Absencje ")
            .label("xJak", " dni ")
            .items("xJak", {"robocze", "kalendarzowe"}, 0)
            .caption("paZatw", "  Pokazywać salda pożyczek do spłaty")
            .tick({"xZatw"}, false)
            .left("xZatw", 200)
            .label("xTak", "  (max 28 wierszy z prawej strony)")
            .left("xTak", 200)
            .tick({"xTak"}, false);
    }
}

void taxYear(Steps& s, int)
{
    s.openBaseLists().caption("paMR", " Rok podatkowy").hide({"xMM"}).year("xRR", s.today().year());
}

void monthlyLists(Steps& s, int number)
{
    if (number == 54) {
        s.caption("paMR", "  Podatkowo -> Miesiąc Rok")
            .caption("paCzas", "  Typ składek ZUS")
            .items("xCzas",
                   {"Emerytalna - pracownik", "Emerytalna - pracdawca", "Renotowa - pracownik", "Rentowa - pracdawca",
                    "Chorobowa", "Wypadkowa", "Fundusz pracy", "Fundusz gwaranowanych świadczeń pracowniczych",
                    "Fundusz emerytur pomostowych", "Zdrowotna", "Zdrowotna - odliczona"},
                   0)
            .monthYear("xMM", "xRR", s.today());
        return;
    }
    s.monthYear("xMM", "xRR", s.previousMonthFirst());
    if (number == 27)
        s.open({"qNFZ"})
            .caption("paMR", "  Od(=) -> Miesiąc   Rok")
            .caption("paMR1", "  Do    -> Miesiąc   Rok");
    else
        s.caption("paMR", "  Księgowo -> Miesiąc   Rok");
}

// Payments below a rate or an amount, in one month kept by books or by tax.
void belowRate(Steps& s, int number)
{
    s.openBaseLists()
        .caption("paMR", "   Miesiąc   Rok")
        .height("paMR", 32)
        .top("xMM", 5)
        .top("xRR", 5)
        .show({"xTyp"})
        .left("xTyp", 300)
        .items("xTyp", {"Księgowo", "Podatkowo"}, 0)
        .monthYear("xMM", "xRR", s.today());
    if (number != 424)
        return;
    s.caption("paKwota", "  Poniżej kwoty")
        .white({"xKwota"})
        .label("xGodz", " Sprawdzać ")
        .items("xGodz", {"Kwotę", "Brutto", "Do wypłaty"}, 0)
        .left("xGodz", 162)
        .width("xGodz", 300)
        .caption("paPrzS", "  Kwota = suma -> ")
        .caption("paJak1", "  Pokazywać i sprawdzać")
        .label("xJak1", "")
        .width("xJak1", 240)
        .items("xJak1", {"Listami", "Sumarycznie"}, 0);
}

void net(Steps& s)
{
    s.caption("paZatw", "  W netto wg stawki nie uwzględniać PPK")
        .tick({"xZatw"}, false)
        .left("xZatw", 248)
        .append("xSortowanie", {"Netto", "Stawka płac"}, 0);
}

void wagesAtDate(Steps& s, int number)
{
    s.openUnitLists().give("xDataOd", s.today());
    if (number == 543) {
        s.caption("paDataOd", "  Na dzień")
            .caption("paKwota", "  Godziny nominalne miesiąca")
            .white({"xKwota"})
            .text({"xKwota"}, QStringLiteral("168"))
            .choose("xSortowanie", 1);
        return;
    }
    s.everyComponent()
        .caption("paDataOd", "  Stan na dzień")
        .caption("paKwota", "  Czas nominalny miesiąca")
        .label("xGodz", " Staż pracy ")
        .items("xGodz", {"Ogółem", "W zakładzie", "Nie liczyć"}, 1)
        .width("xGodz", 500)
        .caption("paTak", "  Średnia z wyszczególnionych składników płac w podanym okresie")
        .hide({"xTak"})
        .caption("paNapis", "  Faktyczne wynagodzenie - bez list ze składnikami płac")
        .monthYear("xMM", "xRR", s.previousMonthFirst())
        .text({"xMM1", "xRR1"}, QString());
    net(s);
}

void accidents(Steps& s, int)
{
    s.everyComponent();
    yearOnly(s, " Rok");
    s.hide({"xTyp"})
        .caption("paSkladniki", "  Wypadki przy pracy i choroby zawodowe")
        .left("xSkladniki", 200)
        .narrower("xSkladniki", 40)
        .text({"xSkladniki"}, QString())
        .caption("paInf1", "   w tym: wypadki przy pracy")
        .left("xInf1", 200)
        .narrower("xInf1", 40)
        .text({"xInf1"}, QString())
        .year("xRR", s.today().year());
}

void statistics(Steps& s, int number)
{
    if (number == 56) {
        s.caption("paDataOd", "  Stan na dzień").give("xDataOd", s.today());
    } else if (number == 58) {
        s.caption("paNapis", "             Algorytmy wg Z-06")
            .caption("paMR", "      Miesiąc   Rok")
            .hide({"xTyp"})
            .monthYear("xMM", "xRR", s.previousMonthFirst());
    } else {
        s.caption("paMR", "                Rok").hide({"xMM"}).left("xRR", 160).year("xRR", s.today().year() - 1);
    }
}

// --- working-time, absence and leave reports ------------------------------------------------

void timeSheets(Steps& s, int number)
{
    const bool previous = number == 12 || number == 13;
    s.openUnitLists()
        .preset("xDataDo", s.previousMonthLast())
        .monthYear("xMM", "xRR", previous ? s.previousMonthFirst() : s.today())
        .caption("paMR", "  Miesiąc   Rok");
    if (previous)
        s.preset("xDataOd", s.previousMonthFirst());
    switch (number) {
    case 12:
        s.caption("paTak", "").label("xTak", "drukować opis kodów dnia");
        break;
    case 13:
        s.caption("paMR", "  Rok")
            .hide({"xMM"})
            .left("xRR", 160)
            .caption("paZatw", "  Pokazywać absencje")
            .tick({"xZatw"}, false)
            .caption("paTak", "  Pokazywać czas we./ wy.");
        break;
    case 17:
        s.caption("paUwagi", "  Ostatnia kolumna").text({"xUwagi"}, QStringLiteral("Uwagi"));
        break;
    case 540:
        s.caption("paJedn", "  Jednostka")
            .caption("paKom", "  Komórka")
            .caption("paListy", "  Numer listy płac")
            .label("xGodz", " Zaznaczyć X ")
            .items("xGodz", {"Nigdzie", "Wolne święta i niedziele", "Wszystkie dni wolne"}, 2)
            .width("xGodz", 500)
            .open({"qZestCzasy"});
        break;
    default:
        break;
    }
}

// From and to a date, both given the previous month.
void previousMonthDates(Steps& s, const char* from, const char* to)
{
    s.caption("paDataOd", from)
        .caption("paDataDo", to)
        .give("xDataOd", s.previousMonthFirst())
        .give("xDataDo", s.previousMonthLast());
}

const char* const SumOnlyMarked = "  Nadgodziny i odbiór tylko z zaznaczonym: Sumować";

void overtime(Steps& s, int number)
{
    s.openUnitLists();
    previousMonthDates(s, "  Od daty", "  Do daty");
    switch (number) {
    case 14:
        sexChoice(s, "Mężczyźni");
        s.open({"qRZ"});
        [[fallthrough]];
    case 526:
        s.caption("paCzas", "  Jak drukować")
            .items("xCzas", {"Nazwiskami i dniami", "Sumarycznie nazwiskami"}, number == 14 ? 1 : 0);
        break;
    case 18:
        s.caption("paTak", SumOnlyMarked).left("xTak", 280);
        break;
    default:
        s.caption("paCzas", "  Jak drukować")
            .items("xCzas",
                   {"Szczegółowo", "Ogólnie", "Ogólnie - tylko nadgodziny do odbioru",
                    "Skrócone - tylko nadgodziny do odbioru"},
                   0)
            .caption("paSortowanie", "  Wersja rozliczania nadgodzin")
            .items("xSortowanie", {"Standard", "Wersja B"}, 0)
            .caption("paTak", SumOnlyMarked)
            .left("xTak", 280)
            .caption("paInf1", "  Nadgodziny ze stawką x 0,5")
            .caption("paInf2", "  Nadgodziny ze stawką x 2")
            .caption("paZatw", "  Dla miesięcznych stawka x 2")
            .left("xZatw", 280)
            .tick({"xZatw"}, false)
            .caption("paInf3", "  Pokazać tylko nadgodziny")
            .caption("paOkresW", "  Rozliczać tylko nadgodziny")
            .caption("paUwagi", "  Uwzględniać tylko odbiory")
            .caption("paPrzS", " Odbiór może być przed nadgodzinami")
            .hide({"xW", "xS", "xN"})
            .show({"xCh"})
            .label("xCh", "")
            .left("xCh", 280);
        break;
    }
}

void absences(Steps& s, int number)
{
    s.open({"qTypAbs", "qKodZus"});
    switch (number) {
    case 10:
        s.white({"xPracownik"})
            .caption("paDataOd", "  Początek okresu niezdolności do pracy od")
            .left("xDataOd", 214)
            .caption("paDataDo", "  Początek okresu niezdolności do pracy do")
            .left("xDataDo", 214)
            .give("xDataOd", s.previousMonthFirst())
            .give("xDataDo", s.previousMonthLast())
            .caption("paListy", "  Zacznij od numeru (Lp)")
            .text({"xListy"}, QStringLiteral("1"))
            .width("xListy", 100);
        break;
    case 15:
        s.openUnitLists()
            .open({"qRZ"})
            .left("xJak1", 40)
            .width("xJak1", 400)
            .items("xJak1", {"z okresu (pocz.absencji)", "w okresie"}, 0)
            .caption("paJak", "")
            .left("xJak", 40)
            .width("xJak", 600)
            .items("xJak", {"wszystkie", "zapisane w kalendarzu indywid.", "bez zapisu w kalendarzu indywid,"}, 0)
            .caption("paTak", "")
            .label("xTak", "Drukować uwagi");
        previousMonthDates(s, "  Od daty", "  Do daty");
        s.window().OfferCsvExport();
        break;
    case 16:
        s.openUnitLists()
            .caption("paDaty2", "  Początek absencji")
            .caption("paDaty3", "  Data wypłaty")
            .caption("paZatw", "  Tylko bez daty wypłaty")
            .tick({"xZatw"}, false)
            .preset("xDaty2Od", s.previousMonthFirst())
            .preset("xDaty3Od", s.previousMonthFirst())
            .preset("xDaty2Do", s.previousMonthLast())
            .preset("xDaty3Do", s.previousMonthLast());
        break;
    default:
        s.openUnitLists()
            .caption("paDataOd", "  dzień")
            .give("xDataOd", s.today())
            .caption("paJak", "")
            .left("xJak", 40)
            .width("xJak", 600)
            .items("xJak", {"wszystkie", "> dni rob.", "> dni kal.", "< dni rob.", "< dni kal.", "= dni rob.",
                            "= dni kal."},
                   0)
            .caption("paKwota", "                ilość dni");
        s.window().OfferCsvExport();
        break;
    }
}

const char* const DimensionedAbsences =
    "SELECT *, Napis=Symbol+' - '+IsNull(Nazwa,'') FROM kdsTypyAbsencji WHERE PodlegaWymiarowaniu>0 ORDER BY Symbol";

void leaveEntitlements(Steps& s, int number)
{
    s.openUnitLists();
    if (number == 31) {
        s.listText("qTypAbs", "SELECT *, Napis=Symbol+' - '+IsNull(Nazwa,'') FROM kdsTypyAbsencji WHERE "
                              "PodlegaWymiarowaniu=4 ORDER BY Symbol")
            .open({"qTypAbs"});
        return;
    }
    s.listText("qTypAbs", DimensionedAbsences).open({"qTypAbs", "qKodZus"});
    if (number == 30) {
        s.caption("paZatw", " Tylko wymiary zaległe").tick({"xZatw"}, false);
    } else {
        yearOnly(s, " Rok");
        s.year("xRR", s.today().year());
    }
}

void leaveReserves(Steps& s, int number)
{
    s.open({"qTypU", "qTypZ"});
    if (number == 45) {
        s.openUnitLists()
            .caption("paDataOd", "  Stan na dzień")
            .give("xDataOd", s.today())
            .caption("paZatw", " Tylko urlopy zaległe")
            .tick({"xZatw"}, false);
        return;
    }
    s.caption("paDataDo", "  Stan na dzień")
        .give("xDataDo", s.today())
        .caption("paTak", "  Uwzględnić podział stanowisk")
        .left("xTak", 180)
        .tick({"xTak"}, false)
        .caption("paZatw", "  Pominąć kwoty zerowe")
        .left("xZatw", 180)
        .tick({"xZatw"})
        .label("xGodz", "  Stawka ")
        .items("xGodz", {"stawka", "średnia urlopowa", "śr.url.(godz.), śr.url+stawka(mies.)"}, 2)
        .width("xGodz", 600)
        .caption("paMR1", "  Tylko rezerwy za rok")
        .hide({"xMM1"})
        .left("xRR1", 160)
        .text({"xRR1"}, QString());
}

void leavePlan(Steps& s, int)
{
    s.open({"qJedn", "qWKal"});
    yearOnly(s, " Rok");
    s.hide({"xTyp"})
        .year("xRR", s.today().year())
        .caption("paSortowanie", "  Kolejność")
        .items("xSortowanie", {"Nazwisko", "Data zmiany,Nazwisko"}, 0)
        .caption("paCzas", "  Planowana data zmiany")
        .items("xCzas",
               {"Tylko na wydruku", "Zapisać w kartotece pracownika - jeżeli pusta",
                "Zapisać w kartotece pracownika - zawsze"},
               0);
}

void presence(Steps& s, int number)
{
    s.openUnitLists().give("xDataOd", s.today());
    if (number == 52) {
        s.caption("paDataOd", "  Od dnia ").caption("paDataDo", "  do dnia ").give("xDataDo", s.today());
        return;
    }
    s.caption("paDataOd", "  Dzień");
    if (number == 42)
        s.items("xJak1", {"nieobecni", "obecni"}, 0);
}

void settlements(Steps& s, int number)
{
    if (number == 558) {
        s.caption("paMR", "  Okres ->   Miesiąc   Rok").monthYear("xMM", "xRR", s.previousMonthFirst());
        return;
    }
    s.openUnitLists();
    if (number == 47) {
        s.caption("paMR", " Od ->  Miesiąc   Rok     (=)")
            .caption("paMR1", " Do ->  Miesiąc   Rok")
            .monthYear("xMM", "xRR", s.previousMonthFirst())
            .monthYear("xMM1", "xRR1", s.previousMonthFirst())
            .preset("xDataDo", s.monthFirst())
            .caption("paTak", "  Pokazywać czas we./ wy.")
            .caption("paCo", " Wersja rozliczania nadgodzin")
            .width("xCo", 280)
            .items("xCo", {"Brak", "Wersja B"}, 0)
            .caption("paZatw", "")
            .label("xZatw", "drukować opis kodów dnia")
            .tick({"xZatw"}, false);
    } else if (number == 531) {
        s.caption("paDaty1", "  Okres")
            .give("xDaty1Od", s.previousMonthFirst())
            .give("xDaty1Do", s.today())
            .caption("paCo", "  Drukować")
            .width("xCo", 280)
            .items("xCo",
                   {"Wszystko", "Tylko osoby z przekroczeniem", "Tylko osoby z przekroczeniem w okresie",
                    "Tylko osoby z przekroczeniem w roku"},
                   1);
    } else {
        previousMonthDates(s, "  Od daty", "  Do daty");
        s.items("xSortowanie", {"Nazwisko i imę, Dzień", "Nr ETO, Dzień", "Dzień, Nazwisko i imę", "Dzień, Nr ETO"},
                0);
    }
}

// --- staff lists and HR reports -------------------------------------------------------------------

// Whether the unit counts seniority: then a few lists can leave out education.
void withoutEducation(Steps& s, ParameterName below)
{
    if (s.unitSetting("Staz").toInt() <= 0)
        return;
    s.showPanelAbove("paZatw", below).caption("paZatw", "  Bez wykształcenia").tick({"xZatw"}, false);
}

void personsAtDate(Steps& s, int number)
{
    s.openUnitLists().give("xDataOd", s.today()).caption("paDataOd", "  Stan na dzień");
    switch (number) {
    case 26:
        s.caption("paPrzS", "  Pokazać        staż pracy")
            .label("xW", "ogółem")
            .tick({"xW"}, false)
            .label("xS", "w zakł.")
            .tick({"xS", "xN"})
            .label("xN", "stawki płac")
            .show({"xCh"})
            .caption("paKwota", "  Czas nominalny miesiąca");
        net(s);
        break;
    case 33:
        s.open({"qTypUmowy"})
            .caption("paCo", "  Płeć")
            .width("xCo", 280)
            .items("xCo", {"Wszyscy", "Kobiety", "Mężczyźni"}, 0);
        if (s.unitSetting("PodpS") == QLatin1String("1"))
            s.listText("qStanowisko", "SELECT * FROM kdsStanowiska ORDER BY Nazwa");
        s.open({"qStanowisko"});
        break;
    case 34:
        withoutEducation(s, "paSortowanie");
        break;
    case 48:
        s.caption("paInf1", " Granice przedzałów lat (max 5)")
            .white({"xInf1"})
            .text({"xInf1"}, QStringLiteral("20,30,40,50,60"))
            .caption("paTak", " Średnia - wersja B")
            .tick({"xTak"}, false)
            .caption("paZatw", " Tylko podsumowania")
            .tick({"xZatw"}, false);
        break;
    case 549:
        s.caption("paDataOd", "  Na dzień");
        break;
    default:
        s.caption("paDataOd", "  Na dzień").caption("paZatw", "  Uwzględnić uprawnienia").tick({"xZatw"});
        break;
    }
}

void staffLists(Steps& s, int number)
{
    s.openUnitLists();
    if (number == 545) {
        s.label("xGodz", "")
            .width("xGodz", s.window().Controls().Get<QWidget>("xOsoby")->width())
            .items("xGodz", {"Wszyscy", "Zatrudnieni", "Zwolnieni"}, 1);
    } else if (number == 519) {
        yearOnly(s, " Rok");
        s.year("xRR", s.today().year()).items("xOsoby", {"Wszystko", "Składki", "Absencje"}, 0);
    } else {
        s.caption("paJedn", "  Jednostki (maski)")
            .caption("paKom", "  Komórki (maski)")
            .caption("paInf1", " Składniki nagrody")
            .text({"xInf1"}, QString());
    }
}

// Persons over a period: this month up to today unless the number says otherwise.
void overMonth(Steps& s, const char* caption)
{
    s.caption("paDaty1", caption).give("xDaty1Od", s.monthFirst()).give("xDaty1Do", s.today());
}

void personsOverPeriod(Steps& s, int number)
{
    switch (number) {
    case 39:
        overMonth(s, "  Okres");
        s.choose("xOsoby", 0).items("xSortowanie", {"Jednostka org", "Komórka kosztów", "Stanowisko"}, 0);
        break;
    case 40:
        overMonth(s, "  Okres");
        s.openUnitLists()
            .open({"qTypUmowy"})
            .caption("paZatw", "  Bez zwolnionych")
            .items("xSortowanie",
                   {"Nazwisko", "Jednostka org, nazwisko", "Komórka kosztów, nazwisko", "Lista płac(kadry), nazwisko",
                    "Data końca umowy, nazwisko"},
                   0)
            .caption("paTak", "  Kolejne okresy w STANOWISKACH bez względu na typy umów ")
            .left("xTak", 340);
        break;
    case 541:
    case 542:
        overMonth(s, number == 541 ? "  Data zatrudnienia" : "  Data zwolnienia");
        s.items("xSortowanie",
                {"Nazwisko", "Jednostka org, nazwisko", "Komórka kosztów, nazwisko",
                 "Jednostka org. stanowisk, nazwisko", "Komórka kosztów stanowisk, nazwisko"},
                0)
            .caption("paTak", number == 541
                                  ? "  Uwzględniąć tylko najwcześniejsze zatrudnienie  (ciągłość zatrudnienia) "
                                  : "  Nie uwzględniać osób dalej zatrudnionych  (jeżeli zachowana ciągłość) ")
            .left("xTak", 380);
        break;
    case 551:
        s.openUnitLists()
            .caption("paDataOd", "  Zmiany od daty")
            .give("xDataOd", s.monthFirst())
            .caption("paZatw", "  Bez zwolnionych")
            .items("xSortowanie", {"Nazwisko", "Jednostka org, nazwisko", "Komórka kosztów, nazwisko"}, 0);
        break;
    case 539:
        s.openUnitLists()
            .caption("paKwota", "  Wiek")
            .white({"xKwota"})
            .text({"xKwota"}, QStringLiteral("50"))
            .caption("paDaty1", "  w okresie")
            .give("xDaty1Od", s.today())
            .give("xDaty1Do", s.monthLast());
        break;
    case 38:
        s.openUnitLists()
            .open({"qPokrew"})
            .items("xOsoby", {"Wszyscy", "Ubezpieczeni", "Bez ubezpieczenia"}, 0)
            .caption("paDaty1", "  Data urodzenia")
            .preset("xDaty1Od", s.today())
            .preset("xDaty1Do", s.today())
            .grey({"xDaty1Od", "xDaty1Do"})
            .items("xSortowanie", {"Nazwisko", "Jednostka org, nazwisko", "Komórka kosztów, nazwisko"}, 0);
        break;
    case 535:
        s.open({"qTypNK"})
            .caption("paDaty1", " Z okresu")
            .give("xDaty1Od", s.today())
            .give("xDaty1Do", s.today())
            .label("xGodz", " Pokazać ")
            .items("xGodz", {"Nagrody", "Kary", "Wszystko"}, 2)
            .left("xGodz", 160)
            .width("xGodz", 400)
            .items("xSortowanie", {"Nazwisko", "Nr ETO", "Data"}, 2);
        break;
    default: // 548
        s.openUnitLists()
            .caption("paJak1", "")
            .label("xJak1", "")
            .left("xJak1", 56)
            .width("xJak1", 240)
            .items("xJak1", {"W zakładzie", "Ogółem"}, 1)
            .caption("paMR", "  Rok")
            .hide({"xMM"})
            .left("xRR", 160)
            .year("xRR", s.today().year())
            .caption("paInf2", "  Lata stażu")
            .white({"xInf2"})
            .text({"xInf2"}, QStringLiteral("5,20,25,30,35,40,45"))
            .append("xSortowanie", {"Data rocznicy"}, 4);
        withoutEducation(s, "paMR");
        break;
    }
}

void loans(Steps& s, int)
{
    s.openUnitLists()
        .open({"qSkl"})
        .grey({"xDaty1Od", "xDaty1Do"})
        .items("xSortowanie", {"Data pożyczki, nazwisko", "Nazwisko,data pożyczki"}, 0);
    for (ParameterName from : ControlNames{"xDaty1Od", "xDaty2Od", "xDaty3Od"})
        s.preset(from, s.previousMonthFirst());
    for (ParameterName to : ControlNames{"xDaty1Do", "xDaty2Do", "xDaty3Do"})
        s.preset(to, s.previousMonthLast());
}

void componentsOverPeriod(Steps& s, int)
{
    s.openUnitLists()
        .everyComponent()
        .caption("paCo", "  Wybrać składniki")
        .width("xCo", 280)
        .items("xCo",
               {"Wszystkie", "Tylko przyznane w podanym okresie (data od)",
                "Tylko kończące się w podanym okresie (data do)", "Tylko obowiązujące się w podanym okresie"},
               0)
        .caption("paDataOd", "  Od daty")
        .caption("paDataDo", "  Do daty")
        .caption("paZatw", "  Tylko osoby zatrudnione")
        .grey({"xDataOd", "xDataDo"})
        .preset("xDataOd", s.monthFirst())
        .preset("xDataDo", s.today());
}

void records(Steps& s, int number)
{
    if (number == 537) {
        s.caption("paInf1", "  Symbol wprowadzającego")
            .caption("paZatw", "  Bez osób zwolnionych")
            .tick({"xZatw"})
            .items("xSortowanie", {"Nazwisko", "Nr ETO", "Symbol wprowadzającego", "Data wprowadzenia"}, 0);
        return;
    }
    s.openUnitLists().open({number == 534 ? "qTypUpr" : "qTypBad"});
    if (number == 32)
        return;
    s.open({"qTypAbs"})
        .caption("paDaty1", number == 533 ? " Data badania" : " Data zdobycia")
        .caption("paDaty2", " Data ważności")
        .caption("paDataOd", "  Pokazać absencje w dniu")
        .grey({"xDataOd", "xDaty1Od", "xDaty1Do"})
        .caption("paTypyAbs", "  Tylko typy absencji")
        .preset("xDataOd", s.today());
    for (ParameterName date : ControlNames{"xDaty1Od", "xDaty1Do", "xDaty2Od", "xDaty2Do"})
        s.preset(date, s.today());
    s.window().OfferCsvExport();
}

// --- personal documents, contracts and certificates --------------------------------------------------

// The note line of the window that asked for the report; none while it is closed.
void requestingHeading(Steps& s, int number)
{
    const bool bold = number == 517 || number == 518 || number == 559;
    QLabel* caption = PanelCaption(s.window().Panel("paNapis"));
    QFont font = caption->font();
    font.setBold(bold);
    caption->setFont(font);
    const std::optional<RequestingRow> row = RequestingRowOf(number);
    caption->setText(row ? row->heading : QString());
    if (row && number == 547) {
        ReportParams.UIDs = row->uid;
        s.window().FocusRunButton();
    }
}

// The payer's and the person's numbers of the social insurance certificates.
void payerAndIdentity(Steps& s, int number)
{
    requestingHeading(s, number);
    s.caption("paOkresW", "  NIP platnika składek")
        .text({"xOkresW"}, s.unitSetting("NIP"))
        .caption("paInf1", "  REGON ")
        .text({"xInf1"}, s.unitSetting("Regon"))
        .caption("paInf2", "  PESEL")
        .text({"xInf2"}, QString())
        .caption("paInf3", "  Seria nr dok. potw. tożsamość")
        .text({"xInf3"}, QString());
    if (number == 518)
        return;
    s.caption("paJak1", "  Rodzaj dok. potw. tożsamość")
        .label("xJak1", "")
        .width("xJak1", 400)
        .items("xJak1", {"0  ", "1 - dowód osobisty", "2 - inny"}, 0)
        .caption("paZatw", "  Poprzednia wersja (<2016)")
        .tick({"xZatw"}, false);
}

const char* const PositionsWithContractType =
    "SELECT s.* ,Napis=Convert(varchar(10),s.DataOd,105)+'   '+IsNull(n.Nazwa,'')+' ('+convert(varchar(3),"
    "IsNull(s.Nr,1))+') ', TypUmowyN=IsNull(u.Nazwa,'') FROM kdtStanowiska s  INNER JOIN kdsStanowiska n ON "
    "s.Stanowisko=n.Symbol  LEFT OUTER JOIN kdsTypyUmow u ON s.TypUmowy=u.Symbol WHERE (s.UID_tblPracownicy=:wUID) "
    "AND (IsNull(Zatrudnienie,0)=1) ORDER BY s.DataOd DESC";

// Notices (506, 507) name one of the person's last positions.
void notice(Steps& s, int number)
{
    const LookupLists& lists = s.window().Lookups();
    lists.source(QStringLiteral("dsStanowiskoO"))->setDataSet(lists.set(QStringLiteral("qOstStanow")));
    s.caption("paDataOd", "  Termin wypowiedzenia").give("xDataOd", s.today());
    if (number == 506)
        s.caption("paOpis", "  Przyczyna").text({"xOpis"}, QString());
    else
        s.caption("paUwagi", "  Przyczyna")
            .caption("paInf1", "  Wypowiadane warunki")
            .caption("paInf2", "  Nowe warunki")
            .white({"xInf1", "xInf2"})
            .text({"xUwagi", "xInf1", "xInf2"}, QString());
}

void employmentDocument(Steps& s, int number)
{
    s.white({"xPracownik"});
    if (number == 510 || number == 525 || number == 528) {
        if (number == 525)
            s.caption("paDaty1", "  Okres")
                .caption("paUwagi", "  w celu")
                .give("xDaty1Od", s.previousMonthFirst())
                .give("xDaty1Do", s.today());
        if (number == 528)
            s.openUnitLists()
                .caption("paDataOd", "  z dnia")
                .give("xDataOd", s.today())
                .caption("paZatw", "  Uwzględnić dodatki płacowe")
                .caption("paUwagi", "  Uzasadnienie")
                .white({"xUwagi"})
                .text({"xUwagi"}, QStringLiteral("Podwyżka"));
        return;
    }
    s.white({"xStanowiskoO"});
    switch (number) {
    case 504:
        PanelCaption(s.window().Panel("paNapis"))->setAlignment(Qt::AlignCenter);
        s.listText("qStanowiskoO", PositionsWithContractType)
            .caption("paListy", "  Miejsce pracy")
            .maxLength("xListy", 250)
            .text({"xListy", "xUwagi", "xInf2", "xOpis"}, QString())
            .caption("paUwagi", "  Uwagi")
            .caption("paZatw", " Uwzględnić podział stanowisk")
            .tick({"xZatw"}, false)
            .left("xZatw", 200)
            .caption("paPrzS", " Uwzględnić dodatki płacowe")
            .hide({"xS"})
            .tick({"xW", "xN"})
            .left("xW", 200)
            .caption("paInf2", "  Liczba godzin, po których zaczynają się nagdodziny ")
            .left("xInf2", 300)
            .width("xInf2", 200)
            .caption("paOpis", " Przyczyna zawarcia umowy ");
        break;
    case 505:
        s.caption("paListy", "  Okres rozliczeniowy")
            .text({"xListy"}, QStringLiteral("1 miesiąc"))
            .caption("paKwota", "  Tygodniowa norma czasu pracy")
            .text({"xKwota"}, QStringLiteral("40:00"))
            .caption("paUwagi", "  Uwagi")
            .text({"xUwagi"}, QString());
        break;
    case 508:
        s.caption("paUwagi", "  Uzasadnienie").white({"xUwagi"}).text({"xUwagi"}, QStringLiteral("Podwyżka"));
        break;
    default:
        notice(s, number);
        break;
    }
}

// Work certificates: the defaults before a person and an ended position are chosen.
void workCertificate(Steps& s, int number)
{
    if (number == 553)
        createCertificateTables();
    s.caption("paTak", "  Data zatrudnienia z pierwszego stanowiska (ciągłości pracy)")
        .left("xTak", 340)
        .caption("paZatw", "  Tylko ostatnie stanowisko")
        .tick({"xZatw"}, false)
        .hide({"xS", "xN"})
        .label("xW", "")
        .tick({"xW"}, false)
        .caption("paPrzS", "  Uwzględnić podział stanowisk")
        .white({"xPracownik", "xStanowiskoZ", "xKwota", "xOkresW", "xInf1", "xInf2", "xInf3", "xUwagi"})
        .text({"xKwota", "xOkresW", "xInf1", "xInf2", "xInf3", "xUwagi", "xEkwU", "xInf4", "xInf5", "xInf6", "xInf7",
               "xInf8"},
              QStringLiteral("-nie-"))
        .text({"xUrlW", "xUrlZ"}, QStringLiteral("0"))
        .caption("paKwota", "  Dni zwolnienia wg art.188 KP")
        .caption("paOkresW", "  Skrócony okres wypowiedzenia")
        .caption("paUwagi", "  Informacje uzupełniające");
    s.window().Lookups().set(QStringLiteral("qStanowiskoZ"))->close();
    if (number == 553)
        s.caption("paDaty1", "  Dokumenty można odebrać")
            .caption("paDataDo", "")
            .left("xDataDo", 352)
            .show({"paLata"});
}

// Earnings certificates: the three months that end with the previous one.
void earningsCertificate(Steps& s, int number)
{
    const QDate last = s.previousMonthFirst();
    s.white({"xPracownik"})
        .caption("paMR", "  Od(=) -> Miesiąc   Rok")
        .caption("paMR1", "  Do    -> Miesiąc   Rok")
        .monthYear("xMM1", "xRR1", last)
        .monthYear("xMM", "xRR", last.addMonths(-2))
        .caption("paPrzS", "  Uwzględnić składniki nie będące płacami")
        .hide({"xW", "xS", "xCh"})
        .tick({"xN"}, false)
        .left("xN", 220)
        .caption("paTypyPod", "  Tylko typy podatków")
        .open({"qTP"})
        .caption("paWybrSkl", "  Dodatkowo kwota ze składnika płac")
        .left("xSkl1", 200)
        .grey({"xSkl1"})
        .hide({"xSkl2", "xSkl3", "xSkl4", "xSkl5", "xSkl6"})
        .everyComponent();
    if (number == 509)
        s.caption("paCzas", "  Co pokazać ").items("xCzas", {"Wszystko", "Brutto i netto", "Brutto", "Netto"}, 0);
}

void contracts(Steps& s, int number)
{
    s.openBaseLists()
        .open({"qTypZlec"})
        .caption("paDaty1", "  Daty zleceń")
        .grey({"xDaty1Od", "xDaty1Do"})
        .preset("xDaty1Od", s.today())
        .preset("xDaty1Do", s.today());
    if (number == 511)
        return;
    s.caption("paDaty2", "  Daty rachunków")
        .preset("xDaty2Od", s.today())
        .preset("xDaty2Do", s.today())
        .label("xGodz", " Pokazać rachnuki ")
        .items("xGodz", {"wszystkie", "tylko z listami płac", "tylko bez list płac"}, 0)
        .caption("paSortowanie", "  Kolejność")
        .items("xSortowanie",
               {"Data zlecenia, data rachunku", "Data rachunku, data zlecenia", "Nazwisko,data zlecenia, data rachunku",
                "Nazwisko,data rachunku, data zlecenia"},
               0);
}

void billsOfList(Steps& s, int)
{
    s.newestPayrollList()
        .everyComponent()
        .caption("paWybrSkl", "  Kwota rachunku (składnik płac)")
        .left("xSkl1", 200)
        .hide({"xSkl2", "xSkl3", "xSkl4", "xSkl5", "xSkl6"});
}

void usefulWork(Steps& s, int number)
{
    s.monthYear("xMM", "xRR", s.today()).caption("paMR", "  Miesiąc   Rok").caption("paKwota", " Lista");
    number == 523 ? s.grey({"xKwota"}) : s.white({"xKwota"});
    if (number == 522)
        s.caption("paSortowanie", "  Kolejność").items("xSortowanie", {"Nazwisko", "Jednostka,Nazwisko"}, 0);
}

const std::vector<ParameterName> CertificatePanels = {
    "paTak", "paZatw", "paPrzS", "paPracownik", "paStanowiskoZ", "paUrlW", "paUrlZ", "paEkwU", "paKwota",
    "paOkresW", "paInf1", "paInf2", "paInf3", "paUwagi"};

// The panels with more after them and, where given, some before them.
std::vector<ParameterName> plus(std::vector<ParameterName> panels, std::initializer_list<ParameterName> after,
                              std::initializer_list<ParameterName> before = {})
{
    panels.insert(panels.end(), after);
    panels.insert(panels.begin(), before);
    return panels;
}

// The panels of a report over a period, and those that choose units and lists.
const std::vector<ParameterName> ByPeriod = {"paMR", "paMR1", "paDataOd", "paDataDo", "paPracownik",
                                           "paJedn", "paKom", "paRZ", "paSP", "paListy"};
const std::vector<ParameterName> Units = {"paJedn", "paKom", "paListy"};

// The payroll, tax and statistical reports.
std::vector<NumberPanels> payrollReportPanels()
{
    return {
        {{1}, plus(ByPeriod, {"paTypyPod", "paGodz", "paZatw"}, {"paOsoby"}), payByPerson},
        {{552}, {"paOsoby", "paMR", "paMR1", "paDataOd", "paDataDo", "paPracownik", "paJedn", "paKom", "paTak", "paRZ",
                 "paSP", "paListy", "paTypyPod", "paGodz", "paZatw"},
         payByPerson},
        {{408}, plus(ByPeriod, {"paZatw"}), [](Steps& s, int) { overPeriod(s); }},
        {{516}, plus(ByPeriod, {"paZatw", "paWybrSkl"}), payComponents},
        {{5}, plus(ByPeriod, {"paTypyPod", "paZatw"}, {"paCzas"}), payHowPrinted},
        {{6}, plus(ByPeriod, {"paZatw"}, {"paCzas"}), payHowPrinted},
        {{409}, plus(ByPeriod, {"paZatw", "paJak"}, {"paCzas"}), payHowPrinted},
        {{4}, {"paMR", "paPracownik", "paJedn", "paKom", "paRZ", "paSP", "paListy", "paTypyPod", "paZatw", "paJak1"},
         payOfYear},
        {{544}, {"paTypMM", "paMR", "paMR1", "paPracownik", "paJedn", "paKom", "paRZ", "paSP", "paListy", "paTypyPod",
                 "paZatw", "paJak1"},
         payOfYear},
        {{7}, {"paLista", "paZatw", "paTak"}, payrollList},
        {{546}, {"paLista"}, payrollList},
        {{513}, {"paLista", "paOsoby"}, payrollList},
        {{502}, {"paLista", "paOsoba", "paPrzS", "paCzas", "paJak", "paZatw", "paTak"}, payrollList},
        {{22, 23}, {"paMR", "paJedn", "paKom", "paRZ", "paSP", "paListy", "paZatw"}, taxYear},
        {{27}, {"paMR", "paMR1", "paNFZ", "paZatw"}, monthlyLists},
        {{28}, {"paMR", "paListy", "paZatw"}, monthlyLists},
        {{54}, {"paMR", "paCzas"}, monthlyLists},
        {{29}, {"paMR", "paPrzS", "paJedn", "paKom", "paRZ", "paSP", "paListy", "paZatw"}, belowRate},
        {{424}, {"paMR", "paKwota", "paGodz", "paPrzS", "paJak1", "paJedn", "paKom", "paRZ", "paSP", "paListy",
                 "paZatw"},
         belowRate},
        {{543}, {"paDataOd", "paOsoby", "paJedn", "paKom", "paListy", "paKwota", "paSortowanie"}, wagesAtDate},
        {{557}, {"paOsoby", "paPracownik", "paDataOd", "paJedn", "paKom", "paListy", "paKwota", "paGodz", "paTak",
                 "paSkladniki", "paNapis", "paSkladniki1", "paMR", "paMR1", "paZatw", "paSortowanie"},
         wagesAtDate},
        {{56}, {"paDataOd"}, statistics},
        {{57}, {"paMR", "paSkladniki", "paInf1"}, accidents},
        {{58}, {"paNapis", "paMR"}, statistics},
        {{59}, {"paMR"}, statistics},
    };
}

// The working-time, absence and leave reports.
std::vector<NumberPanels> workingTimeReportPanels()
{
    return {
        {{12}, plus(Units, {"paTak"}, {"paMR", "paPracownik"}), timeSheets},
        {{13}, plus(Units, {"paZatw", "paTak", "paGodz"}, {"paMR", "paPracownik"}), timeSheets},
        {{17}, plus(Units, {"paOsoby", "paUwagi"}, {"paMR", "paPracownik"}), timeSheets},
        {{520, 521}, plus(Units, {"paOsoby"}, {"paMR", "paPracownik"}), timeSheets},
        {{540}, plus(Units, {"paOsoby", "paGodz", "paNazwa"}, {"paMR", "paPracownik"}), timeSheets},
        {{14}, plus(Units, {"paRZ", "paGodz", "paCzas"}, {"paDataOd", "paDataDo", "paPracownik"}), overtime},
        {{526}, plus(Units, {"paCzas"}, {"paDataOd", "paDataDo", "paPracownik"}), overtime},
        {{18}, plus(Units, {"paTak"}, {"paDataOd", "paDataDo", "paPracownik"}), overtime},
        {{43}, plus(Units,
                    {"paCzas", "paSortowanie", "paTak", "paInf1", "paInf2", "paZatw", "paInf3", "paOkresW", "paUwagi",
                     "paPrzS"},
                    {"paDataOd", "paDataDo", "paPracownik"}),
         overtime},
        {{10}, {"paPracownik", "paDataOd", "paDataDo", "paTypAbs", "paKodZus", "paUwagi", "paListy"}, absences},
        {{15}, {"paJak1", "paDataOd", "paDataDo", "paPracownik", "paTypyAbs", "paKodZus", "paJedn", "paKom", "paListy",
                "paRZ", "paJak", "paTak"},
         absences},
        {{16}, plus(Units, {}, {"paDaty2", "paDaty3", "paZatw", "paPracownik", "paTypAbs", "paKodZus"}), absences},
        {{60}, plus(Units, {"paJak", "paKwota"}, {"paDataOd", "paPracownik", "paTypyAbs", "paKodyZus"}), absences},
        {{30}, plus(Units, {"paTypAbs", "paKodZus", "paZatw", "paSortowanie"}, {"paPracownik"}), leaveEntitlements},
        {{31}, plus(Units, {"paTypAbs", "paSortowanie"}, {"paPracownik"}), leaveEntitlements},
        {{538}, plus(Units, {"paTypAbs", "paKodZus", "paSortowanie"}, {"paMR", "paPracownik"}), leaveEntitlements},
        {{44}, {"paDataDo", "paTypU", "paTypZ", "paTak", "paZatw", "paGodz", "paMR1"}, leaveReserves},
        {{45}, plus(Units, {"paZatw", "paSortowanie"}, {"paDataOd", "paTypU", "paTypZ", "paPracownik"}),
         leaveReserves},
        {{46}, {"paMR", "paJedn", "paWersjaKal", "paSortowanie", "paCzas"}, leavePlan},
        {{42}, plus(Units, {"paSortowanie"}, {"paJak1", "paDataOd", "paOsoby"}), presence},
        {{49, 50, 51, 53}, plus(Units, {"paSortowanie"}, {"paDataOd"}), presence},
        {{52}, plus(Units, {"paSortowanie"}, {"paDataOd", "paDataDo"}), presence},
        {{47}, plus(Units, {"paTak", "paCo", "paZatw"}, {"paMR", "paMR1", "paPracownik"}), settlements},
        {{531}, plus(Units, {"paCo"}, {"paDaty1"}), settlements},
        {{555}, plus(Units, {"paSortowanie"}, {"paDataOd", "paDataDo", "paPracownik"}), settlements},
        {{558}, {"paMR"}, settlements},
    };
}

// The staff lists and HR reports.
std::vector<NumberPanels> staffReportPanels()
{
    return {
        {{26}, plus(Units, {"paKwota", "paZatw", "paSortowanie"}, {"paOsoby", "paDataOd", "paPrzS"}), personsAtDate},
        {{33}, plus(Units, {"paStanowisko", "paSortowanie"}, {"paOsoby", "paDataOd", "paCo", "paTypUmowy"}),
         personsAtDate},
        {{34}, plus(Units, {"paOkrStazu", "paSortowanie"}, {"paOsoby", "paDataOd"}), personsAtDate},
        {{48}, plus(Units, {"paInf1", "paTak", "paZatw", "panOdDo", "paSortowanie"}, {"paOsoby", "paDataOd"}),
         personsAtDate},
        {{549}, plus(Units, {}, {"paDataOd", "paOsoby", "paPracownik"}), personsAtDate},
        {{550}, plus(Units, {"paSortowanie"}, {"paDataOd", "paZatw", "paPracownik"}), personsAtDate},
        {{545}, plus(Units, {"paSortowanie"}, {"paOsoby", "paGodz"}), staffLists},
        {{519}, plus(Units, {"paOsoby"}, {"paMR", "paPracownik"}), staffLists},
        {{55}, plus(Units, {"paInf1"}, {"paOsoby", "paPracownik"}), staffLists},
        {{39}, {"paOsoby", "paDaty1", "paSortowanie"}, personsOverPeriod},
        {{40}, plus(Units, {"paSortowanie", "paTak"}, {"paOsoby", "paDaty1", "paZatw", "paTypUmowy"}),
         personsOverPeriod},
        {{541, 542}, {"paOsoby", "paDaty1", "paSortowanie", "paTak"}, personsOverPeriod},
        {{551}, plus(Units, {"paSortowanie"}, {"paOsoby", "paDataOd", "paZatw", "paPracownik"}), personsOverPeriod},
        {{539}, plus(Units, {"paSortowanie"}, {"paKwota", "paDaty1", "paOsoby"}), personsOverPeriod},
        {{38}, plus(Units, {"paSortowanie"}, {"paOsoby", "paPokrew", "paDaty1", "paPracownik"}), personsOverPeriod},
        {{535}, {"paDaty1", "paPracownik", "paGodz", "paTypNK", "paSortowanie"}, personsOverPeriod},
        {{548}, plus(Units, {"paSortowanie"}, {"paJak1", "paOsoby", "paMR", "paInf2"}), personsOverPeriod},
        {{20}, {"paCo", "paDaty1", "paDaty2", "paDaty3", "paSkladnikPlac", "paPracownik", "paListy", "paJedn", "paKom",
                "paSortowanie"},
         loans},
        {{25}, plus(Units, {"paSortowanie"}, {"paCo", "paDataOd", "paDataDo", "paZatw", "paSkladniki", "paPracownik"}),
         componentsOverPeriod},
        {{32}, plus(Units, {"paSortowanie"}, {"paTypBadan"}), records},
        {{533}, plus(Units, {"paDataOd", "paTypyAbs", "paSortowanie"}, {"paDaty1", "paDaty2", "paPracownik",
                                                                          "paTypBadan"}),
         records},
        {{534}, plus(Units, {"paDataOd", "paTypyAbs", "paSortowanie"}, {"paDaty1", "paDaty2", "paPracownik",
                                                                          "paTypUprawnien"}),
         records},
        {{537}, {"paPracownik", "paInf1", "paZatw", "paSortowanie"}, records},
    };
}

// The personal documents, contracts and certificates.
std::vector<NumberPanels> documentPanels()
{
    return {
        {{500}, {}},
        {{501, 514, 515, 530, 547, 559}, {"paNapis"}, requestingHeading},
        {{517}, {"paNapis", "paOkresW", "paInf1", "paInf2", "paJak1", "paInf3", "paZatw"}, payerAndIdentity},
        {{518}, {"paNapis", "paOkresW", "paInf1", "paInf2", "paInf3"}, payerAndIdentity},
        {{510}, {"paPracownik"}, employmentDocument},
        {{504}, {"paNapis", "paPracownik", "paStanowiskoO", "paListy", "paUwagi", "paZatw", "paPrzS", "paInf2",
                 "paOpis"},
         employmentDocument},
        {{505}, {"paPracownik", "paStanowiskoO", "paListy", "paKwota", "paOkresW", "paUwagi"}, employmentDocument},
        {{506}, {"paPracownik", "paStanowiskoO", "paOkresW", "paDataOd", "paOpis"}, employmentDocument},
        {{507}, {"paPracownik", "paStanowiskoO", "paOkresW", "paDataOd", "paUwagi", "paInf1", "paInf2"},
         employmentDocument},
        {{508}, {"paPracownik", "paStanowiskoO", "paUwagi"}, employmentDocument},
        {{528}, plus(Units, {"paZatw", "paUwagi"}, {"paDataOd"}), employmentDocument},
        {{525}, {"paPracownik", "paDaty1", "paUwagi"}, employmentDocument},
        {{503}, CertificatePanels, workCertificate},
        {{553}, plus(CertificatePanels, {"paInf4", "paInf5", "paInf6", "paInf7", "paInf8", "paDataDo", "paDaty1"}),
         workCertificate},
        {{509}, {"paPracownik", "paTypMM", "paMR", "paMR1", "paCzas", "paJak", "paJak1", "paListy", "paZatw", "paPrzS",
                 "paTypyPod", "paWybrSkl"},
         earningsCertificate},
        {{529}, {"paPracownik", "paTypMM", "paMR", "paMR1", "paJak", "paJak1", "paListy", "paZatw", "paPrzS",
                 "paTypyPod", "paWybrSkl"},
         earningsCertificate},
        {{511}, {"paDaty1", "paPracownik", "paTypZlec", "paJedn", "paKom", "paRZ", "paSP"}, contracts},
        {{512}, {"paDaty1", "paDaty2", "paPracownik", "paTypZlec", "paJedn", "paKom", "paRZ", "paSP", "paGodz",
                 "paSortowanie"},
         contracts},
        {{532}, {"paLista", "paOsoba", "paWybrSkl"}, billsOfList},
        {{522}, {"paMR", "paKwota", "paSortowanie"}, usefulWork},
        {{523, 524}, {"paMR", "paKwota"}, usefulWork},
    };
}

const std::vector<NumberPanels>& numberPanels()
{
    static const std::vector<NumberPanels> rows = [] {
        std::vector<NumberPanels> all;
        for (auto group : {payrollReportPanels, workingTimeReportPanels, staffReportPanels, documentPanels})
            std::ranges::move(group(), std::back_inserter(all));
        return all;
    }();
    return rows;
}

} // namespace

const NumberPanels* FindNumberPanels(int number)
{
    for (const NumberPanels& row : numberPanels())
        if (std::find(row.numbers.begin(), row.numbers.end(), number) != row.numbers.end())
            return &row;
    return nullptr;
}

bool NeedsRequestingRow(int number)
{
    return std::find(std::begin(RequestingRowNumbers), std::end(RequestingRowNumbers), number)
           != std::end(RequestingRowNumbers);
}
