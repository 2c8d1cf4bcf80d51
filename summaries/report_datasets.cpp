/*
 * Declares a fixed table of report data sets and builds, caches and opens the matching
 * data::DataSet objects on request. Each table entry gives a name, whether the command is a stored
 * procedure or SQL text, the command itself, a timeout, an access mode, parameter definitions and,
 * for some entries, declared columns. ReportDataSet looks a name up in the table and reuses the
 * cached object unless it is gone or bound to a connection other than SharedConnection(), in which
 * case createDataSet builds a fresh one. PrepareReportDataSet closes it and loads parameter
 * values. OpenReportDataSet then opens it either through a hook installed with SetOpenStep or by
 * calling open(). The cache and the hook are function-local statics shared by every caller.
 */
#include "summaries/report_datasets.h"

#include "core/f_dane.h"
#include "platform/data/dataset.h"

#include <QtCore/QHash>
#include <QtCore/QPointer>
#include <stdexcept>

namespace reportdata {

namespace {

using enum ParamType;
using enum CommandKind;

// Amounts of the cash list: zero as a dash, or as two blanks.
constexpr const char* AmountFormat = "### ### ##0.00;;-   ";
// Of the qListaK columns, the dash variant is attached to Kwota1, Kwota2 and SKasa, and the blank
// variant only to SPrzelewy. The formats are stored on the column definitions and are not applied
// by createDataSet.
constexpr const char* AmountOrBlankFormat = "### ### ##0.00;;  ";

// Lookups scan this table from the top with a case-insensitive name match, so the first entry with
// a given name wins and any later duplicate would never be returned. Procedure entries give the
// procedure with a ";1" suffix and "@"-prefixed parameters; Sql entries bind ":name" placeholders
// in their text to parameters named without the colon, e.g. ":wUID" to "wUID". The number after
// the command goes to setCommandTimeout as seconds. Entries with empty parameter lists select from
// "#" temporary tables, which SQL Server keeps only within the session that created them, so they
// return rows only on a connection where those tables already exist.
const std::vector<DataSetDef> Definitions = {
    {"qZlec", Procedure, "plr_ZlecRach;1", 600, Access::StaticOptimistic,
     {{"@UIDz", Guid}, {"@UIDr", Guid}}},
    {"qSwiadectwo", Procedure, "plr_Swiadectwo;1", 600, Access::StaticOptimistic,
     {{"@UID", Guid}, {"@UIDs", Guid}, {"@UrZ", Text, 3}, {"@ChP", Word}, {"@DniZW", Text, 20}, {"@SkrOkr", Text, 250}, {"@WarSzcz", Text, 250}, {"@DodUrl", Text, 250}, {"@ZajWyn", Text, 250}, {"@InfUzup", Text, 250}, {"@DniU", Text, 5}, {"@GodzU", Text, 10}, {"@DniUZ", Text, 5}, {"@DniEkw", Text, 5}, {"@GodzEkw", Text, 10}, {"@DataZa", DateTime}}},
    {"qSwiadectwoUrlB", Procedure, "plr_SwiadectwoUrlB;1", 600, Access::StaticOptimistic,
     {{"@UID", Guid}, {"@UIDs", Guid}, {"@DataZa", DateTime}}},
    {"qSwiadectwoAbs", Procedure, "plr_SwiadectwoAbs;1", 600, Access::StaticOptimistic,
     {{"@UID", Guid}, {"@UIDs", Guid}, {"@DataZa", DateTime}}},
    {"qSwiadectwoWych", Procedure, "plr_SwiadectwoWych;1", 600, Access::StaticOptimistic,
     {{"@UID", Guid}, {"@UIDs", Guid}, {"@DataZa", DateTime}}},
    {"qUmowaS", Procedure, "plr_UmowaS;1", 600, Access::StaticOptimistic,
     {{"@JK", SmallInt}, {"@UID", Guid}, {"@UIDs", Guid}, {"@MiejscePracy", Text, 250}, {"@Uwagi", Text, 250}, {"@Typ", Word}, {"@Podzial", Word}}},
    {"qUmowaD", Procedure, "plr_UmowaD;1", 600, Access::StaticOptimistic,
     {{"@JK", SmallInt}, {"@UID", Guid}, {"@UIDs", Guid}, {"@Typ", Word}}},
    {"qInfZatr", Procedure, "plr_InfZatr;1", 300, Access::Keyset,
     {{"@JK", SmallInt}, {"@UID", Guid}, {"@UIDs", Guid}, {"@CzNomT", Text, 6}, {"@OkresWypow", Text, 20}, {"@OkrRozl", Text, 20}, {"@Uwagi", Text, 250}}},
    {"qWypowiedzenie", Procedure, "plr_Wypowiedzenie;1", 300, Access::StaticOptimistic,
     {{"@JK", SmallInt}, {"@UID", Guid}, {"@UIDs", Guid}, {"@TerminWyp", DateTime}, {"@OkresWyp", Text, 250}, {"@Przyczyna", Text, 500}}},
    {"qWypowiedzenieWar", Procedure, "plr_WypowiedzenieWar;1", 300, Access::StaticOptimistic,
     {{"@JK", SmallInt}, {"@UID", Guid}, {"@UIDs", Guid}, {"@TerminWyp", DateTime}, {"@OkresWyp", Text, 250}, {"@Przyczyna", Text, 250}, {"@WarWyp", Text, 250}, {"@WarNowe", Text, 250}}},
    {"qZaswZar", Procedure, "plr_ZaswZar;1", 600, Access::StaticBatch,
     {{"@JK", SmallInt}, {"@UID", Guid}, {"@Typ", Word}, {"@Jak", Word}, {"@JakS", Word}, {"@Co", Word}, {"@RokOd", SmallInt}, {"@MiesOd", Word}, {"@RokDo", SmallInt}, {"@MiesDo", Word}, {"@Zatw", Bit}, {"@Listy", Text, 50}, {"@N", Word}, {"@TypyPod", Text, 20}, {"@SklD", Text, 4}}},
    {"qOsobaBadania", Sql,
     "SELECT   * ,\r\n"
     "DataWaznosciS=CASE WHEN DataWaznosci Is Null THEN '' ELSE convert(varchar(10),DataWaznosci,105) END\r\n"
     "FROM kdtBadania\r\n"
     "WHERE UID_tblPracownicy=:wUID\r\n"
     "ORDER BY DataBadania ", 600, Access::StaticOptimistic,
     {{"wUID", Guid}}},
    {"qOsobaDzieci", Sql,
     "SELECT  d.*, NazwaPokrew=s.Nazwa,\r\n"
     "DataUrodzeniaS=CASE WHEN d.DataUrodzenia Is Null THEN '' ELSE convert(varchar(10),d.DataUrodzenia,105) END\r\n"
     "FROM kdtDzieci d \r\n"
     "LEFT OUTER JOIN kdsPokrewienstwo s ON d.Pokrew=s.Symbol\r\n"
     "WHERE  d.UID_tblPracownicy=:wUID\r\n"
     "ORDER BY  d.ID", 600, Access::StaticOptimistic,
     {{"wUID", Guid}}},
    {"qOsobaUwagi", Sql,
     "SELECT   * ,Kto=dbo.FK_UserName(Uzytkownik) \r\n"
     "FROM kdtPracownicy_Uwagi\r\n"
     "WHERE UID_tblPracownicy=:wUID\r\n"
     "ORDER BY Data DESC", 600, Access::StaticOptimistic,
     {{"wUID", Guid}}},
    {"qOsobaAdresy", Procedure, "plr_OsobaAdresy;1", 600, Access::StaticOptimistic,
     {{"@UID", Guid}}},
    {"qOsobaUprawn", Sql,
     "SELECT  u. * ,\r\n"
     "DataWaznosciS=CASE WHEN u.DataWaznosci Is Null THEN '' ELSE convert(varchar(10),u.DataWaznosci,105) END,\r\n"
     "NazwaTypuUprawnienia=t.Nazwa\r\n"
     "FROM kdtUprawnienia u\r\n"
     "LEFT OUTER JOIN kdsTypyUprawnien t ON u.TypUprawnienia=t.Symbol\r\n"
     "WHERE u.UID_tblPracownicy=:wUID\r\n"
     "ORDER BY u.DataZdobycia  DESC", 600, Access::StaticOptimistic,
     {{"wUID", Guid}}},
    {"qOsobaUbezp", Sql,
     "SELECT   * , \r\n"
     "Etat=CASE WHEN LicznikE Is Null THEN '' ELSE Convert(varchar(3),LicznikE) END+'/'+CASE WHEN MianownikE Is Null THEN '' ELSE Convert(varchar(3),MianownikE) END,\r\n"
     "UbezpEm=CASE WHEN UbezpEmerytalne=1 THEN 'V' ELSE ' ' END,\r\n"
     "UbezpRe=CASE WHEN UbezpRentowe=1 THEN 'V' ELSE ' ' END,\r\n"
     "UbezpCh=CASE WHEN UbezpChorobowe=1 THEN 'V' ELSE ' ' END,\r\n"
     "UbezpWy=CASE WHEN UbezpWypadkowe=1 THEN 'V' ELSE ' ' END,\r\n"
     "UbezpZdr=CASE WHEN UbezpZdrowotne=1 THEN 'V' ELSE ' ' END,\r\n"
     "UbezpFP=CASE WHEN FP=1 THEN 'V' ELSE ' ' END,\r\n"
     "UbezpFG=CASE WHEN FG=1 THEN 'V' ELSE ' ' END,\r\n"
     "UbezpFEP=CASE WHEN FEP=1 THEN 'V' ELSE ' ' END\r\n"
     "FROM kdtUbezpieczenia \r\n"
     "WHERE UID_tblPracownicy=:wUID\r\n"
     "ORDER BY NrKolejny", 600, Access::StaticOptimistic,
     {{"wUID", Guid}}},
    {"qOsobaHistoria", Sql,
     "SELECT  p. * ,\r\n"
     "AktualnyZakl=CASE WHEN p.AktualnyZaklad=1 THEN 'V' ELSE ' ' END,\r\n"
     "LiczycDoStazu=CASE WHEN p.Staz=1 THEN 'V' ELSE ' ' END,\r\n"
     "SposobZwolnieniaN=zw.Nazwa,\r\n"
     "DataDoS=CASE WHEN p.DataDo Is Null THEN '' ELSE convert(varchar(10),p.DataDo,105) END\r\n"
     "FROM kdtPrzebiegPracy p\r\n"
     "LEFT OUTER JOIN kdsSposobyRozwiazaniaUmowy zw ON p.SposobZwolnienia=zw.Symbol\r\n"
     "WHERE p.UID_tblPracownicy=:wUID\r\n"
     "ORDER BY p.DataOd ", 600, Access::StaticOptimistic,
     {{"wUID", Guid}}},
    {"qOsoba", Procedure, "plr_Osoba;1", 600, Access::StaticOptimistic,
     {{"@JK", SmallInt}, {"@UID", Guid}}},
    {"qOsobaStanowiska", Procedure, "plr_OsobaStanowiska;1", 600, Access::StaticOptimistic,
     {{"@JK", SmallInt}, {"@UID", Guid}}},
    {"qOsobaDodatki", Procedure, "plr_OsobaDodatki;1", 600, Access::StaticOptimistic,
     {{"@JK", SmallInt}, {"@UID", Guid}}},
    {"qOsobaOstStanowisko", Procedure, "plr_OsobaOstStanowisko;1", 600, Access::StaticOptimistic,
     {{"@JK", SmallInt}, {"@UID", Guid}}},
    {"qZlecWUm", Procedure, "plr_ZlecWykaz;1", 600, Access::StaticBatch,
     {{"@JK", SmallInt}, {"@DataOd", DateTime}, {"@DataDo", DateTime}, {"@Typ", Text, 1}, {"@Jedn", Text, 15}, {"@Komorka", Text, 10}, {"@Rz", Text, 3}, {"@Sp", SmallInt}, {"@UIDp", Guid}, {"@Uz", Text, 20}}},
    {"qZlecWRach", Procedure, "plr_ZlecWykazRach;1", 600, Access::StaticBatch,
     {{"@JK", SmallInt}, {"@DataOd", DateTime}, {"@DataDo", DateTime}, {"@DataROd", DateTime}, {"@DataRDo", DateTime}, {"@Typ", Text, 1}, {"@Jedn", Text, 15}, {"@Komorka", Text, 10}, {"@Rz", Text, 3}, {"@Sp", SmallInt}, {"@UIDp", Guid}, {"@Uz", Text, 20}, {"@Co", Word}, {"@Sortowanie", Word}}},
    {"qPaski", Procedure, "plr_Paski;1", 6000, Access::StaticBatch,
     {{"@JK", SmallInt}, {"@UIDl", Guid}, {"@UIDp", Guid}, {"@Czas", Word}, {"@Pozyczki", Word}, {"@Uz", Text, 20}, {"@Ucinac", Word}, {"@DniA", Word}, {"@Co", Word}}},
    {"qListaK", Procedure, "plr_ListaKasowa;1", 6000, Access::StaticBatch,
     {{"@UIDl", Guid}, {"@TylkoKasa", Word}, {"@Uz", Text, 20}},
     {{"UIDp", data::FieldType::Guid, 38},
      {"Lista", data::FieldType::Text, 30, true},
      {"DataWypl", data::FieldType::DateTime, 0, true},
      {"Nazwa", data::FieldType::Text, 50, true},
      {"Osoba", data::FieldType::Text, 145, true},
      {"UID_kdtListy_pozycje", data::FieldType::Guid, 38},
      {"UID_tblPracownicy", data::FieldType::Guid, 38},
      {"Przelewy", data::FieldType::Currency},
      {"Kasa", data::FieldType::Currency},
      {"Opis1", data::FieldType::Text, 20},
      {"Kwota1", data::FieldType::Currency, 0, false, AmountFormat},
      {"Kwota2", data::FieldType::Currency, 0, false, AmountFormat},
      {"Opis2", data::FieldType::Text, 20},
      {"SKasa", data::FieldType::Currency, 0, false, AmountFormat},
      {"SPrzelewy", data::FieldType::Currency, 0, false, AmountOrBlankFormat},
      {"Slownie", data::FieldType::Text, 200}}},
    {"qWybrSkl", Procedure, "plr_ZestWybrSkl;1", 6000, Access::StaticBatch,
     {{"@JK", SmallInt}, {"@RokOd", SmallInt}, {"@MiesOd", Word}, {"@RokDo", SmallInt}, {"@MiesDO", Word}, {"@DataWyplOd", DateTime}, {"@DataWyplDo", DateTime}, {"@Zatw", Bit}, {"@Skl1", Text, 4}, {"@Skl2", Text, 4}, {"@Skl3", Text, 4}, {"@Skl4", Text, 4}, {"@Skl5", Text, 4}, {"@Skl6", Text, 4}, {"@UIDp", Guid}, {"@Listy", Text, 50}, {"@Jedn", Text, 15}, {"@Komorka", Text, 10}, {"@Rz", Text, 3}, {"@Sp", SmallInt}, {"@Uz", Text, 20}}},
    {"qZusZ3", Procedure, "plr_ZusZ3;1", 600, Access::StaticOptimistic,
     {{"@JK", SmallInt}, {"@UID", Guid}, {"@NIP", Text, 10}, {"@Regon", Text, 14}, {"@Pesel", Text, 11}, {"@Dok", Text, 13}, {"@TypDok", Word}, {"@Typ", Word}}},
    {"qZusRp7", Procedure, "plr_ZusRp7;1", 600, Access::StaticOptimistic,
     {{"@UID", Guid}, {"@NIP", Text, 10}, {"@Regon", Text, 14}, {"@Pesel", Text, 11}, {"@Dok", Text, 13}}},
    {"qZusRp7_w", Sql,
     "SELECT * , W10=IsNull(W2,0)+IsNull(W3,0)+IsNull(W4,0)+IsNull(W5,0)+IsNull(W6,0)\r\n"
     "FROM kdtZusRp7_w \r\n"
     "WHERE UID_kdtZusRp7=:UIDp\r\n"
     "ORDER BY W1", 600, Access::StaticOptimistic,
     {{"UIDp", Guid}}},
    {"qZusRp7_z", Sql,
     "SELECT *,\r\n"
     "Typ=CASE WHEN Ztyp=1 THEN ' wynagrodzenie chorobowe'\r\n"
     "WHEN Ztyp=2 THEN 'zasiłekchorobowy'\r\n"
     "WHEN Ztyp=3 THEN 'zasiłek opiekuńczy'\r\n"
     "WHEN Ztyp=4 THEN 'zasiłek rechabilitacyjny'\r\n"
     "WHEN Ztyp=5 THEN 'urlop bezpłatny'\r\n"
     "WHEN Ztyp=6 THEN 'urlop wychowawczy'\r\n"
     "WHEN Ztyp=7 THEN 'zasiłek macierzyński'\r\n"
     "ELSE '?\?\?' END\r\n"
     "FROM kdtZusRp7_z\r\n"
     "WHERE UID_kdtZusRp7=:UIDp\r\n"
     "ORDER BY ZNr,Ztyp,Zod\r\n", 600, Access::StaticOptimistic,
     {{"UIDp", Guid}}},
    {"qZusM", Procedure, "plr_ZestZusM;1", 600, Access::StaticBatch,
     {{"@JK", SmallInt}, {"@Rok", SmallInt}, {"@Zatw", Bit}, {"@UIDp", Guid}, {"@Listy", Text, 50}, {"@Jedn", Text, 15}, {"@Komorka", Text, 10}, {"@Typ", Word}, {"@Uz", Text, 20}}},
    {"qListaObecn3", Procedure, "plr_ListaObecn3;1", 3000, Access::StaticBatch,
     {{"@JK", SmallInt}, {"@Rok", SmallInt}, {"@Mies", Word}, {"@UIDp", Guid}, {"@Listy", Text, 50}, {"@Jedn", Text, 15}, {"@Komorka", Text, 10}, {"@Kto1", Word}, {"@Ile", Word}}},
    {"qListaObecnW", Procedure, "plr_ListaObecnW;1", 3000, Access::StaticBatch,
     {{"@JK", SmallInt}, {"@Rok", SmallInt}, {"@Mies", Word}, {"@UIDp", Guid}, {"@Listy", Text, 50}, {"@Jedn", Text, 15}, {"@Komorka", Text, 10}, {"@Kto1", Word}}},
    {"qPraceSL", Procedure, "plr_PraceS_lista;1", 6000, Access::StaticBatch,
     {{"@JK", SmallInt}, {"@Rok", SmallInt}, {"@Miesiac", Word}, {"@Numer", Int}, {"@Sortowanie", Word}}},
    {"qPraceSR", Procedure, "plr_PraceS_kwR;1", 6000, Access::StaticBatch,
     {{"@JK", SmallInt}, {"@Rok", SmallInt}, {"@Miesiac", Word}, {"@Numer", Int}}},
    {"qPraceSZ", Procedure, "plr_PraceS_zasw;1", 6000, Access::StaticBatch,
     {{"@JK", SmallInt}, {"@Rok", SmallInt}, {"@Miesiac", Word}, {"@Numer", Int}}},
    {"qPraceSZ1", Procedure, "plr_PraceS_zaswS;1", 6000, Access::StaticBatch,
     {{"@JK", SmallInt}, {"@UID", Guid}, {"@DataOd", DateTime}, {"@DataDo", DateTime}, {"@Cel", Text, 250}}},
    {"qCzasP", Procedure, "plr_ZestCzasuP;1", 6000, Access::StaticBatch,
     {{"@JK", SmallInt}, {"@DataOd", DateTime}, {"@DataDo", DateTime}, {"@UIDp", Guid}, {"@Listy", Text, 50}, {"@Jedn", Text, 15}, {"@Komorka", Text, 10}, {"@Typ", Word}, {"@Uz", Text, 20}}},
    {"qUmowaSS", Procedure, "plr_UmowaSS;1", 600, Access::StaticBatch,
     {{"@JK", SmallInt}, {"@Data", DateTime}, {"@Listy", Text, 50}, {"@Jedn", Text, 15}, {"@Komorka", Text, 10}, {"@Uwagi", Text, 250}, {"@Uz", Text, 20}, {"@Dodatki", Word}}},
    {"qSwDataZatr", Procedure, "plr_SwiadectwoDataZatr;1", 600, Access::StaticOptimistic,
     {{"@UIDs", Guid}, {"@Pierwsza", Word}}},
    {"qZaswZar1", Procedure, "plr_ZaswZarD;1", 600, Access::StaticBatch,
     {{"@JK", SmallInt}, {"@UID", Guid}, {"@Typ", Word}, {"@Jak", Word}, {"@JakS", Word}, {"@RokOd", SmallInt}, {"@MiesOd", Word}, {"@RokDo", SmallInt}, {"@MiesDo", Word}, {"@Zatw", Bit}, {"@Listy", Text, 50}, {"@N", Word}, {"@TypyPod", Text, 20}, {"@SklD", Text, 4}}},
    {"qKartaUrl", Procedure, "plr_KartaUrlopowa;1", 600, Access::StaticOptimistic,
     {{"@UID", Guid}}},
    {"qZlecL", Procedure, "plr_ZlecRachL;1", 600, Access::StaticOptimistic,
     {{"@UIDl", Guid}, {"@UIDp", Guid}, {"@SklR", Text, 4}}},
    {"qBadania", Procedure, "plr_BadaniaOkrT;1", 600, Access::StaticOptimistic,
     {{"@JK", SmallInt}, {"@DataOdB", DateTime}, {"@DataDoB", DateTime}, {"@DataOdW", DateTime}, {"@DataDoW", DateTime}, {"@UIDp", Guid}, {"@Listy", Text, 50}, {"@Jedn", Text, 15}, {"@Komorka", Text, 10}, {"@TypBadania", Text, 100}, {"@Sortowanie", Word}, {"@Uz", Text, 20}, {"@DataA", DateTime}, {"@TypAbsencji", Text, 300}}},
    {"qUprawnienia", Procedure, "plr_UprawnieniaT;1", 600, Access::StaticOptimistic,
     {{"@JK", SmallInt}, {"@DataOdZ", DateTime}, {"@DataDoZ", DateTime}, {"@DataOdW", DateTime}, {"@DataDoW", DateTime}, {"@TypUprawnienia", Text, 100}, {"@UIDp", Guid}, {"@Listy", Text, 50}, {"@Jedn", Text, 15}, {"@Komorka", Text, 10}, {"@Sortowanie", Word}, {"@Uz", Text, 20}, {"@DataA", DateTime}, {"@TypAbsencji", Text, 300}}},
    {"qZestAbs", Procedure, "plr_ZestAbs;1", 6000, Access::StaticBatch,
     {{"@JK", SmallInt}, {"@Typ", Word}, {"@DataOd", DateTime}, {"@DataDo", DateTime}, {"@TypAbsencji", Text, 300}, {"@KodZus", Text, 3}, {"@UIDp", Guid}, {"@Listy", Text, 50}, {"@Jedn", Text, 15}, {"@Komorka", Text, 10}, {"@Uz", Text, 20}, {"@Co", Word}}},
    {"qZestRN", Procedure, "plr_NadgRozlSB;1", 6000, Access::StaticBatch,
     {{"@JK", SmallInt}, {"@Kto", Word}, {"@Co", Word}, {"@DataOd", DateTime}, {"@DataDo", DateTime}, {"@UIDp", Guid}, {"@Listy", Text, 50}, {"@Jedn", Text, 15}, {"@Komorka", Text, 10}, {"@Uz", Text, 20}, {"@Stawka2", Text, 100}, {"@Stawka05", Text, 100}, {"@TylkoKodN", Text, 100}}},
    {"qNK", Procedure, "plr_NK;1", 6000, Access::StaticBatch,
     {{"@JK", SmallInt}, {"@DataOd", DateTime}, {"@DataDo", DateTime}, {"@Typ", Word}, {"@Symbol", Text, 5}, {"@UIDp", Guid}, {"@Sortowanie", Word}}},
    {"qInfUz", Procedure, "plr_InfUz;1", 300, Access::StaticOptimistic,
     {{"@JK", SmallInt}, {"@Kolejnosc", Word}, {"@UID", Guid}, {"@Uz", Text, 50}, {"@Co", Word}}},
    {"qPrzekrNadg", Procedure, "plr_PrzekNadg;1", 3000, Access::Keyset,
     {{"@JK", SmallInt}, {"@DataOd", DateTime}, {"@DataDo", DateTime}, {"@Listy", Text, 50}, {"@Jedn", Text, 15}, {"@Komorka", Text, 10}, {"@Typ", Word}}},
    {"qWykAbs", Procedure, "plr_WykorzystanieUrlopow;1", 6000, Access::StaticBatch,
     {{"@JK", SmallInt}, {"@Rok", SmallInt}, {"@UIDp", Guid}, {"@Listy", Text, 50}, {"@Jedn", Text, 15}, {"@Komorka", Text, 10}, {"@TypAbsencji", Text, 3}, {"@KodZus", Text, 3}, {"@Sortowanie", Word}, {"@Uz", Text, 20}}},
    {"qWiekOkr", Procedure, "plr_WiekOkr;1", 6000, Access::StaticBatch,
     {{"@JK", SmallInt}, {"@Osoby", Word}, {"@Wiek", Int}, {"@DataOd", DateTime}, {"@DataDo", DateTime}, {"@Listy", Text, 50}, {"@Jedn", Text, 15}, {"@Komorka", Text, 10}, {"@Uklad", Word}, {"@Uz", Text, 20}}},
    {"qListaObecnCz", Procedure, "plr_ListaObecnCz;1", 3000, Access::StaticBatch,
     {{"@JK", SmallInt}, {"@Rok", SmallInt}, {"@Mies", Word}, {"@UIDp", Guid}, {"@Lista", Int}, {"@Jedn", Text, 15}, {"@Komorka", Text, 10}, {"@Kto1", Word}, {"@IleX", Word}}},
    {"qZestAbsD", Procedure, "plr_ZestAbsD;1", 6000, Access::StaticBatch,
     {{"@JK", SmallInt}, {"@Data", DateTime}, {"@TypAbsencji", Text, 300}, {"@KodZus", Text, 300}, {"@UIDp", Guid}, {"@Listy", Text, 50}, {"@Jedn", Text, 15}, {"@Komorka", Text, 10}, {"@Uz", Text, 20}, {"@Co", Word}, {"@Dni", SmallInt}}},
    {"qZatr", Procedure, "plr_ZestZatr;1", 3000, Access::StaticOptimistic,
     {{"@JK", SmallInt}, {"@Osoby", Word}, {"@DataOd", DateTime}, {"@DataDo", DateTime}, {"@Sort", Word}, {"@Uz", Text, 20}, {"@ZatrPierwsze", Word}}},
    {"qZwoln", Procedure, "plr_ZestZwoln;1", 3000, Access::StaticOptimistic,
     {{"@JK", SmallInt}, {"@Osoby", Word}, {"@DataOd", DateTime}, {"@DataDo", DateTime}, {"@Sort", Word}, {"@Uz", Text, 20}, {"@BezZ", Word}}},
    {"qZestPlacO", Procedure, "plr_ZestPlacO;1", 6000, Access::StaticBatch,
     {{"@JK", SmallInt}, {"@Rok", SmallInt}, {"@MM", Word}, {"@Rok1", SmallInt}, {"@MM1", Word}, {"@Typ", Bit}, {"@Osoby", Bit}, {"@Zatw", Bit}, {"@UIDp", Guid}, {"@Listy", Text, 50}, {"@Jedn", Text, 15}, {"@Komorka", Text, 10}, {"@Rz", Text, 3}, {"@Sp", SmallInt}, {"@TypyPod", Text, 20}, {"@Uz", Text, 20}}},
    {"qZestWynNom", Procedure, "plr_ZestWynNom;1", 6000, Access::StaticBatch,
     {{"@JK", SmallInt}, {"@Osoby", Word}, {"@Dzien", DateTime}, {"@Listy", Text, 50}, {"@Jedn", Text, 15}, {"@Komorka", Text, 10}, {"@Sort", Word}, {"@Godz", Decimal}, {"@Uz", Text, 20}}},
    {"qBankiP", Procedure, "plr_BankiP;1", 3000, Access::StaticOptimistic,
     {{"@JK", SmallInt}, {"@Osoby", Word}, {"@Kto", Word}, {"@Listy", Text, 50}, {"@Jedn", Text, 15}, {"@Komorka", Text, 10}, {"@Sort", Word}, {"@Uz", Text, 20}}},
    {"qListaSzczD", Procedure, "plr_ListaSzczD;1", 3000, Access::StaticBatch,
     {{"@JK", SmallInt}, {"@UIDl", Guid}, {"@Uz", Text, 20}}},
    {"qPodstChor", Procedure, "plr_PodstChor;1", 3000, Access::StaticOptimistic,
     {{"@UID", Guid}}},
    {"qStazPrR", Procedure, "plr_StazPracyRok;1", 3000, Access::StaticBatch,
     {{"@JK", SmallInt}, {"@Osoby", Word}, {"@Rok", SmallInt}, {"@Listy", Text, 50}, {"@Jedn", Text, 15}, {"@Komorka", Text, 10}, {"@Sort", Word}, {"@Typ", Word}, {"@BezWykszt", Word}, {"@Lata", Text, 100}, {"@Uz", Text, 20}}},
    {"qKartaStanowisk", Procedure, "plr_KartyStanowisk;1", 3000, Access::StaticBatch,
     {{"@JK", SmallInt}, {"@Dzien", DateTime}, {"@Osoby", Word}, {"@UIDp", Guid}, {"@Listy", Text, 50}, {"@Jedn", Text, 300}, {"@Komorka", Text, 200}, {"@Uz", Text, 20}}},
    {"qWyksztalcenie", Procedure, "plr_Wyksztalcenie;1", 30, Access::StaticOptimistic,
     {{"@JK", SmallInt}, {"@Dzien", DateTime}, {"@Uprawnienia", Word}, {"@UIDp", Guid}, {"@Listy", Text, 50}, {"@Jedn", Text, 15}, {"@Komorka", Text, 10}, {"@Sortowanie", Word}, {"@Uz", Text, 20}}},
    {"qKartWypl", Procedure, "plr_KartWypl;1", 3000, Access::StaticBatch,
     {{"@JK", SmallInt}, {"@Typ", Bit}, {"@RokOd", SmallInt}, {"@MiesOd", Word}, {"@RokDo", SmallInt}, {"@MiesDo", Word}, {"@DataWyplOd", DateTime}, {"@DataWyplDo", DateTime}, {"@Zatw", Bit}, {"@UIDp", Guid}, {"@Listy", Text, 50}, {"@Jedn", Text, 15}, {"@Komorka", Text, 10}, {"@Rz", Text, 3}, {"@Sp", SmallInt}, {"@Uz", Text, 20}, {"@Suma", Word}}},
    {"qZestList", Procedure, "plr_ZestList;1", 6000, Access::StaticBatch,
     {{"@JK", SmallInt}, {"@RokOd", SmallInt}, {"@MiesOd", Word}, {"@RokDo", SmallInt}, {"@MiesDO", Word}, {"@DataWyplOd", DateTime}, {"@DataWyplDo", DateTime}, {"@Zatw", Bit}, {"@UIDp", Guid}, {"@Listy", Text, 50}, {"@Jedn", Text, 15}, {"@Komorka", Text, 10}, {"@Rz", Text, 3}, {"@Sp", SmallInt}, {"@Uz", Text, 20}}},
    {"qPonKw", Procedure, "plr_ZestPonKwoty;1", 6000, Access::StaticBatch,
     {{"@JK", SmallInt}, {"@Rok", SmallInt}, {"@Mies", Word}, {"@Podatkowo", Bit}, {"@Zatw", Bit}, {"@Kwota", Decimal}, {"@W", Bit}, {"@S", Bit}, {"@N", Bit}, {"@Listy", Text, 50}, {"@Jedn", Text, 15}, {"@Komorka", Text, 10}, {"@Rz", Text, 3}, {"@Sp", SmallInt}, {"@Uz", Text, 20}, {"@Co", Word}, {"@Co1", Word}}},
    {"qZestZmianaStawek", Procedure, "plr_ZestZmianaStawek;1", 6000, Access::StaticBatch,
     {{"@JK", SmallInt}, {"@Osoby", Word}, {"@DataOd", DateTime}, {"@BezZw", Bit}, {"@UIDp", Guid}, {"@Listy", Text, 50}, {"@Jedn", Text, 15}, {"@Komorka", Text, 10}, {"@Sort", Word}, {"@Uz", Text, 20}}},
    {"qZestPlacS", Procedure, "plr_ZestPlacS;1", 6000, Access::StaticBatch,
     {{"@JK", SmallInt}, {"@RokOd", SmallInt}, {"@MiesOd", Word}, {"@RokDo", SmallInt}, {"@MiesDo", Word}, {"@DataWyplOd", DateTime}, {"@DataWyplDo", DateTime}, {"@Zatw", Bit}, {"@UIDp", Guid}, {"@Listy", Text, 50}, {"@Jedn", Text, 15}, {"@Komorka", Text, 10}, {"@Rz", Text, 3}, {"@Sp", SmallInt}, {"@TypyPod", Text, 20}, {"@Uz", Text, 20}, {"@Osoby", Word}, {"@TakSta", Bit}, {"@Plec", Text, 1}}},
    {"qSW_st1", Procedure, "plr_Swiad_Sta;1", 3000, Access::StaticOptimistic,
     {{"@UID", Guid}, {"@UIDs", Guid}, {"@TylkoOst", Word}, {"@Podzial", Word}, {"@Pierwsza", Word}}},
    {"qSW_st2", Sql,
     "select * from #SW_Sta order by DataOd", 600, Access::StaticOptimistic,
     {}},
    {"qSW", Procedure, "plr_Swiad;1", 3000, Access::StaticOptimistic,
     {{"@UID", Guid}, {"@UIDs", Guid}, {"@UrZ", Text, 3}, {"@ChP", Word}, {"@DataZa", DateTime}}},
    {"qSW_O", Sql,
     "select  Dziecko,Wymiar,Czesci\r\n"
     "from #SW_WOR \r\n"
     "where Typ=2\r\n"
     "order by Dziecko,DataOd", 600, Access::StaticOptimistic,
     {}},
    {"qSW_R", Sql,
     "select  Dziecko,Wymiar,Czesci,Czesci1\r\n"
     "from #SW_WOR \r\n"
     "where Typ=3\r\n"
     "order by Dziecko,DataOd", 600, Access::StaticOptimistic,
     {}},
    {"qSW_W", Sql,
     "select  Dziecko,Wymiar,Czesci,Okresy\r\n"
     "from #SW_WOR \r\n"
     "where Typ=4\r\n"
     "order by Dziecko,DataOd", 600, Access::StaticOptimistic,
     {}},
    {"qSW_A", Sql,
     "select TypAbsencji=Dziecko,DataOd,DataDo,DniK,DniR\r\n"
     "from #SW_WOR \r\n"
     "where Typ=5\r\n"
     "order by DataOd", 600, Access::StaticOptimistic,
     {}},
    {"qZestKalInd", Procedure, "plr_ZestKalInd;1", 6000, Access::StaticBatch,
     {{"@JK", SmallInt}, {"@DataOd", DateTime}, {"@DataDo", DateTime}, {"@UIDp", Guid}, {"@Listy", Text, 50}, {"@Jedn", Text, 15}, {"@Komorka", Text, 10}, {"@Uz", Text, 20}, {"@Sort", Word}}},
    {"qZestWynagr", Procedure, "plr_ZestWynagr;1", 6000, Access::StaticBatch,
     {{"@JK", SmallInt}, {"@Osoby", Word}, {"@Dzien", DateTime}, {"@Sort", Word}, {"@Godz", Decimal}, {"@S", Word}, {"@Listy", Text, 50}, {"@Jedn", Text, 15}, {"@Komorka", Text, 10}, {"@Skl", Text, 500}, {"@BezSklF", Text, 500}, {"@Mod", Word}, {"@Rod", SmallInt}, {"@Mdo", Word}, {"@Rdo", SmallInt}, {"@Uz", Text, 20}, {"@UIDp", Guid}, {"@BezPPK", Word}}},
    {"qRcpKartyCzas", Procedure, "plr_RcpKartyCzas;1", 6000, Access::StaticBatch,
     {{"@JK", SmallInt}, {"@DataOd", DateTime}, {"@DataDo", DateTime}, {"@Uz", Text, 20}, {"@Typ", Word}}},
    {"qZusERP7", Sql,
     "SELECT  ImieNazwisko=IsNull(p.Imie,'')+' '+CASE WHEN p.ImieDrugie Is Null THEN '' ELSE IsNull(p.ImieDrugie,'')+' ' END+IsNull(p.Nazwisko,''),\r\n"
     "p.DataUrodzenia, DU1=SUBSTRING(convert(varchar(8),p.DataUrodzenia,112),1,1), DU2=SUBSTRING(convert(varchar(8),p.DataUrodzenia,112),2,1),\r\n"
     "DU3=SUBSTRING(convert(varchar(8),p.DataUrodzenia,112),3,1), DU4=SUBSTRING(convert(varchar(8),p.DataUrodzenia,112),4,1),\r\n"
     "DU5=SUBSTRING(convert(varchar(8),p.DataUrodzenia,112),5,1), DU6=SUBSTRING(convert(varchar(8),p.DataUrodzenia,112),6,1),\r\n"
     "DU7=SUBSTRING(convert(varchar(8),p.DataUrodzenia,112),7,1), DU8=SUBSTRING(convert(varchar(8),p.DataUrodzenia,112),8,1),\r\n"
     "PeselP=p.Pesel, PeP1=SUBSTRING(p.Pesel,1,1),PeP2=SUBSTRING(p.Pesel,2,1),PeP3=SUBSTRING(p.Pesel,3,1),PeP4=SUBSTRING(p.Pesel,4,1),Pep5=SUBSTRING(p.Pesel,5,1),\r\n"
     "PeP6=SUBSTRING(p.Pesel,6,1),Pep7=SUBSTRING(p.Pesel,7,1),Pep8=SUBSTRING(p.Pesel,8,1),Pep9=SUBSTRING(p.Pesel,9,1),Pep10=SUBSTRING(p.Pesel,10,1),Pep11=SUBSTRING(p.Pesel,11,1),\r\n"
     "DokP=CASE WHEN len(IsNull(p.Pesel,''))=0 THEN IsNull(p.NrDowoduOsob,p.NrPaszportu) ELSE '' END, \r\n"
     "DZ1=SUBSTRING(convert(varchar(8),z.DataZasw,112),1,1), DZ2=SUBSTRING(convert(varchar(8),z.DataZasw,112),2,1),\r\n"
     "DZ3=SUBSTRING(convert(varchar(8),z.DataZasw,112),3,1), DZ4=SUBSTRING(convert(varchar(8),z.DataZasw,112),4,1),\r\n"
     "DZ5=SUBSTRING(convert(varchar(8),z.DataZasw,112),5,1), DZ6=SUBSTRING(convert(varchar(8),z.DataZasw,112),6,1),\r\n"
     "DZ7=SUBSTRING(convert(varchar(8),z.DataZasw,112),7,1), DZ8=SUBSTRING(convert(varchar(8),z.DataZasw,112),8,1),\r\n"
     "TakB=CASE WHEN len(IsNull(z.UrlBezpl,''))=0 THEN ' ' ELSE 'X' END,\r\n"
     "TakW=CASE WHEN len(IsNull(z.UrlWych,''))=0 THEN ' ' ELSE 'X' END,\r\n"
     "TakWyn=CASE WHEN len(IsNull(z.WynChor,''))=0 THEN ' ' ELSE 'X' END,\r\n"
     "TakZas=CASE WHEN len(IsNull(z.ZasChor,''))=0 THEN ' ' ELSE 'X' END,\r\n"
     "TakS=CASE WHEN len(IsNull(z.SwRech,''))=0 THEN ' ' ELSE 'X' END,\r\n"
     "TakZal=CASE WHEN z.Zal=0 THEN ' ' ELSE 'X' END,\r\n"
     "NieB=CASE WHEN len(IsNull(z.UrlBezpl,''))>0 THEN ' ' ELSE 'X' END,\r\n"
     "NieW=CASE WHEN len(IsNull(z.UrlWych,''))>0 THEN ' ' ELSE 'X' END,\r\n"
     "NieWyn=CASE WHEN len(IsNull(z.WynChor,''))>0 THEN ' ' ELSE 'X' END,\r\n"
     "NieZas=CASE WHEN len(IsNull(z.ZasChor,''))>0 THEN ' ' ELSE 'X' END,\r\n"
     "NieS=CASE WHEN len(IsNull(z.SwRech,''))>0 THEN ' ' ELSE 'X' END,\r\n"
     "NieZal=CASE WHEN z.Zal=1 THEN ' ' ELSE 'X' END,\r\n"
     "z.*\r\n"
     "FROM kdtZusERP7 z INNER JOIN tblPracownicy p ON z.UID_tblpracownicy=p.UID\r\n"
     "WHERE (ID=:ID)\r\n", 600, Access::StaticOptimistic,
     {{"ID", Int}}},
    {"qZusERP7_w", Sql,
     "SELECT * \r\n"
     "FROM kdtZusERP7w \r\n"
     "WHERE ID_kdtZusERP7=:IDp\r\n"
     "ORDER BY W1", 600, Access::StaticOptimistic,
     {{"IDp", Int}}},
    {"qZusERP7_z", Sql,
     "SELECT *,\r\n"
     "Typ=CASE WHEN Ztyp=1 THEN ' wynagrodzenie chorobowe'\r\n"
     "WHEN Ztyp=2 THEN 'asiłek chorobowy/opiekuńczy/macierzyński '\r\n"
     "WHEN Ztyp=3 THEN 'świadczenie rehabilitacyjne' \r\n"
     "ELSE '?\?\?' END\r\n"
     "FROM kdtZusERP7z\r\n"
     "WHERE ID_kdtZusERP7=:IDp\r\n"
     "ORDER BY Ztyp,Zod\r\n", 600, Access::StaticOptimistic,
     {{"IDp", Int}}},
    {"qListaObecn", Procedure, "plr_ListaObecn;1", 3000, Access::StaticBatch,
     {{"@JK", SmallInt}, {"@Rok", SmallInt}, {"@Mies", Word}, {"@UIDp", Guid}, {"@Listy", Text, 50}, {"@Jedn", Text, 15}, {"@Komorka", Text, 10}, {"@Kto1", Word}}},
    {"qSwiadectwoSta", Procedure, "plr_SwiadectwoSta;1", 600, Access::StaticOptimistic,
     {{"@UID", Guid}, {"@UIDs", Guid}, {"@TylkoOst", Word}, {"@Podzial", Word}, {"@DataZa", DateTime}}},
};

// Cache of data sets built by createDataSet, keyed by the definition's own spelling of the name,
// so "qlistak" and "QListaK" share one entry. QPointer becomes null when the QObject it tracks is
// destroyed, which lets ReportDataSet notice a deleted data set and build a new one instead of
// using a dangling pointer.
QHash<QString, QPointer<data::DataSet>>& createdDataSets()
{
    // A function-local static is built on first use, so the map exists even when this is first
    // called during the initialisation of another static. Entries are never removed; ReportDataSet
    // only overwrites them.
    static QHash<QString, QPointer<data::DataSet>> dataSets;
    return dataSets;
}

// Holds the optional hook used by OpenReportDataSet in place of open(). It starts
// default-constructed, and OpenReportDataSet treats a value that tests false as "no hook".
OpenStep& openStep()
{
    static OpenStep step;
    return step;
}

// Builds one data set from a definition. The command, timeout and batch mode are set first. The
// parameter list is then rebuilt from the definition, and any declared columns are added after
// that. The result is handed to ReportDataSet, which stores it in the cache.
data::DataSet* createDataSet(const DataSetDef& def)
{
    // Every data set is bound to SharedConnection() at construction. ReportDataSet later compares
    // against that same call to decide whether a cached object is stale. The second argument is
    // the result of FindForm<TBazaDanych>().
    auto* dataSet = new data::DataSet(SharedConnection(), FindForm<TBazaDanych>());
    // The object name is the definition's spelling, not the caller's, so it matches the cache key.
    dataSet->setObjectName(QString::fromLatin1(def.name));
    // Procedure commands keep their ";1" suffix when handed to setProcedure. SQL text is decoded
    // as UTF-8 because some of it holds Polish letters in string literals, e.g. in qZusRp7_z.
    // Names and procedure commands are plain ASCII and are decoded as Latin-1.
    if (def.kind == Procedure)
        dataSet->setProcedure(QString::fromLatin1(def.command));
    else
        dataSet->setCommandText(QString::fromUtf8(def.command));
    // For example, qPaski gets 6000, qInfZatr 300 and qWyksztalcenie 30.
    dataSet->setCommandTimeout(def.timeoutSeconds);
    // Only StaticBatch entries switch batch mode on. Keyset and StaticOptimistic both leave it
    // off, and the access mode has no other effect in this function.
    dataSet->setBatchMode(def.access == Access::StaticBatch);
    // The parameter list is taken by reference, so the calls below change the data set's own
    // parameters.
    auto& parameters = dataSet->parameters();
    // Emptying the list first means it holds exactly what the following lines add, whatever
    // setProcedure or setCommandText may have placed there.
    parameters.clear();
    // Procedure data sets get "@RETURN_VALUE" as their first parameter, ahead of the declared
    // ones. Because it is not in def.params, DataSetDef::param never finds it.
    if (def.kind == Procedure)
        parameters.add(QStringLiteral("@RETURN_VALUE"), data::FieldType::Integer);
    // Parameters are added in table order with their mapped type. A Text entry such as {"@Uz",
    // Text, 20} becomes a Text parameter of size 20; entries without a size pass the ParamDef
    // default.
    for (const ParamDef& param : def.params)
        parameters.add(QString::fromLatin1(param.name), FieldTypeOf(param.type), param.size);
    // Only definitions with a column list get fields declared here; in the table that is qListaK.
    // Columns flagged true, such as Lista, DataWypl, Nazwa and Osoba, become read-only; the rest
    // get no flags.
    for (const ColumnDef& column : def.columns)
        dataSet->declareField(QString::fromLatin1(column.name), column.type, column.size,
                              column.readOnly ? data::ReadOnlyField : data::NoFlags);
    // The caller owns placement: ReportDataSet stores this pointer in the cache entry it is
    // refreshing.
    return dataSet;
}

} // namespace

// Finds a declared parameter by name using data::Parameters::sameName for the comparison. It
// returns a pointer into params, which stays valid as long as the definition lives; for entries of
// the static table, that is the whole program. It returns nullptr when no parameter matches,
// including for "@RETURN_VALUE", which exists only on built data sets.
const ParamDef* DataSetDef::param(const QString& name) const
{
    // The first matching parameter is returned, so its order in the table decides any ambiguity.
    for (const ParamDef& p : params) {
        if (data::Parameters::sameName(QString::fromLatin1(p.name), name))
            return &p;
    }
    return nullptr;
}

// Gives the procedure name without its suffix, e.g. "plr_ZlecRach;1" becomes "plr_ZlecRach". A
// command with no ';' comes back whole, and Sql entries give an empty QString.
QString DataSetDef::procedureName() const
{
    // section(u';', 0, 0) keeps the text before the first ';'.
    return kind == Procedure ? QString::fromLatin1(command).section(u';', 0, 0) : QString();
}

// Exposes the whole table in declaration order, by reference, so callers can list or inspect
// definitions without building any data set.
const std::vector<DataSetDef>& DataSetDefs()
{
    return Definitions;
}

// Finds a definition by name case-insensitively, e.g. "qzlec" returns the "qZlec" entry. The scan
// is linear over the table, and an unknown name throws std::out_of_range. ReportDataSet,
// PrepareReportDataSet and OpenReportDataSet call this first, so they throw the same way before
// touching the cache.
const DataSetDef& DataSetDefOf(const QString& name)
{
    for (const DataSetDef& def : Definitions) {
        // Compares against the Latin-1 view of the stored name, without converting it to a
        // QString.
        if (name.compare(QLatin1String(def.name), Qt::CaseInsensitive) == 0)
            return def;
    }
    // The message carries the requested name as given, converted to UTF-8 by toStdString.
    throw std::out_of_range("report data set not declared: " + name.toStdString());
}

// Maps the table's parameter types to data-layer field types. Int becomes Integer, Bit becomes
// Boolean and Decimal becomes Currency; the others keep their names.
data::FieldType FieldTypeOf(ParamType type)
{
    // The switch has no default, so a value outside the listed enumerators falls through to the
    // return after it.
    switch (type) {
    case SmallInt: return data::FieldType::SmallInt;
    case Word: return data::FieldType::Word;
    case Int: return data::FieldType::Integer;
    case Guid: return data::FieldType::Guid;
    case DateTime: return data::FieldType::DateTime;
    case Bit: return data::FieldType::Boolean;
    // Decimal parameters such as "@Godz" and "@Kwota" are therefore bound as Currency.
    case Decimal: return data::FieldType::Currency;
    case Text: return data::FieldType::Text;
    }
    // Reached only for a ParamType value that matches none of the cases above.
    return data::FieldType::Unknown;
}

// Returns the cached data set for a name, building it when needed. For example, "QLISTAK" resolves
// to the "qListaK" definition, uses the cache key "qListaK", and creates the object on the first
// call. The returned reference stays usable until the object is destroyed or replaced by a later
// call that finds it stale. Nothing here opens or closes the data set.
data::DataSet& ReportDataSet(const QString& name)
{
    // Resolving the definition first makes an unknown name throw before any cache entry is
    // created.
    const DataSetDef& def = DataSetDefOf(name);
    // The key is the definition's spelling, so different casings of the same name share one entry.
    // operator[] inserts a null QPointer on first use, which the next check treats as missing.
    QPointer<data::DataSet>& dataSet = createdDataSets()[QString::fromLatin1(def.name)];
    // The null test comes first, so the connection is only read from a live object. Comparing with
    // SharedConnection() on every call means that after the shared connection changes, the next
    // request for each name builds a new data set on it.
    if (!dataSet || dataSet->connection() != SharedConnection())
        dataSet = createDataSet(def);
    return *dataSet;
}

// Gets the data set for a name and readies it for a run with the given values, without opening it.
// Values are assigned by parameter name through dataSet.param, in the iteration order of
// ParamValues.
data::DataSet& PrepareReportDataSet(const QString& name, const ParamValues& values)
{
    data::DataSet& dataSet = ReportDataSet(name);
    // Closing comes first so that parameter values change on a closed data set and the next open
    // runs the command with them.
    dataSet.close();
    // Values are cleared before the new ones are set, so a parameter left out of values does not
    // keep what an earlier call assigned.
    dataSet.parameters().clearValues();
    // Each pair names a parameter as the data set knows it: with "@" for procedures, as in "@UID",
    // and without ":" for SQL text, as in "wUID".
    for (const auto& [param, value] : values)
        dataSet.param(param).setValue(value);
    return dataSet;
}

// Prepares the data set as PrepareReportDataSet does, then opens it. If a hook was installed with
// SetOpenStep, the hook is given the data set and open() is not called here; otherwise open() runs
// directly. Exceptions from the lookup propagate before any of this happens.
data::DataSet& OpenReportDataSet(const QString& name, const ParamValues& values)
{
    data::DataSet& dataSet = PrepareReportDataSet(name, values);
    // Both calls reach the same static, so the hook tested is the one invoked.
    if (openStep())
        openStep()(dataSet);
    else
        dataSet.open();
    return dataSet;
}

// Replaces the hook used by every later OpenReportDataSet call, for all data set names. Passing a
// value that tests false restores the plain open() path.
void SetOpenStep(OpenStep step)
{
    // Moving avoids copying the hook's captured state into the static.
    openStep() = std::move(step);
}

}  // namespace reportdata
