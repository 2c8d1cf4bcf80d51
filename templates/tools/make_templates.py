#!/usr/bin/env python3
"""Writes the default ".fr3" templates of the template reports into templates/.

Run it from anywhere after changing a description below; the files it writes
are the ones the program ships (they open and save in "Edycja wydruku" like any
template). Templates that are not written here (the contract prints, the social
insurer's certificates, the PIT forms) are kept by hand.
"""
import os
import re
import sys

sys.path.insert(0, os.path.dirname(__file__))
from fr3 import (Column as C, Document, Template, date_of, document_heading, employer_heading, field,  # noqa: E402
                 list_template, page_footer, shown, table)

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
Z = "frxZest"


def z(name):
    return shown(Z, name)


def d(adapter, name):
    return date_of(field(adapter, name))


PERSON = [C("Lp", "#", 4), C("Nr ewid.", "NrEto", 7, "center"), C("Nazwisko i imię", "Osoba", 26)]
UNIT_GROUP = ("frxZest.\"Symbol\"", "[frxZest.\"Symbol\"] [frxZest.\"SymbolN\"]")


def templates():
    out = {}

    # --- payroll ----------------------------------------------------------------------
    out["ListaK"] = list_template(
        "KASOWA LISTA WYPŁAT", "frxListaK",
        [C("Lp", "#", 4), C("Nazwisko i imię", "Osoba", 34), C("Przelew", "Przelewy", 14, "amount"),
         C("Gotówka", "Kasa", 14, "amount"), C("Podpis odbierającego gotówkę", "=", 30)],
        lines=["Lista nr [frxListaK.\"Lista\"]  [frxListaK.\"Nazwa\"]",
               "data wypłaty: " + d("frxListaK", "DataWypl")], row_height=26)
    out["Paski"] = payslips()
    out["ZestList"] = list_template(
        "ZESTAWIENIE LIST PŁAC", Z,
        [C("Lp", "#", 3), C("Lista", "=[frxZest.\"Numer\"]/[frxZest.\"Miesiac\"]/[frxZest.\"Rok\"]", 7, "center"),
         C("Nazwa listy", "Lista", 16), C("Data wypłaty", "DataWyplaty", 8, "date"),
         C("Osób", "Osob", 5, "number", total=True), C("Płace", "Place", 9, "amount"), C("Inne", "Inne", 8, "amount"),
         C("Pozostałe", "Pozostale", 8, "amount"), C("Brutto", "Brutto", 9, "amount"),
         C("Ubezpieczenia", "Ubezpieczenia", 8, "amount"), C("Zaliczka podatku", "ZalPod", 8, "amount"),
         C("Składka zdrowotna", "SklZdr", 9, "amount"), C("PPK", "PPK", 6, "amount"), C("Netto", "Netto", 9, "amount"),
         C("Potrącenia", "Potracenia", 8, "amount"), C("Do wypłaty", "DoWypl", 9, "amount"),
         C("Przelewy", "Przelewy", 9, "amount"), C("Gotówka", "Kasa", 8, "amount")],
        lines=["[Okres]  [DatyWypl]", "[OpisParametrow]"], landscape=True, amounts=-9)
    out["KartotekaW"] = list_template(
        "KARTOTEKA WYPŁAT", Z,
        [C("Miesiąc", "=[frxZest.\"Miesiac\"]/[frxZest.\"Rok\"]", 7, "center"), C("Płace", "Place", 9, "amount"),
         C("Inne", "Inne", 8, "amount"), C("Pozostałe", "Pozostale", 8, "amount"), C("Brutto", "Brutto", 9, "amount"),
         C("Ubezpieczenia", "Ubezpieczenia", 8, "amount"), C("Składka zdrowotna", "SklZdr", 8, "amount"),
         C("Zaliczka podatku", "ZalPod", 8, "amount"), C("PPK", "PPK", 6, "amount"), C("Netto", "Netto", 9, "amount"),
         C("Potrącenia", "Potracenia", 8, "amount"), C("Do wypłaty", "DoWypl", 9, "amount"),
         C("Przelewy", "Przelewy", 9, "amount"), C("Gotówka", "Kasa", 8, "amount")],
        lines=["[Okres]", "[TypMiesiecy]   [OpisParametrow]"], landscape=True, amounts=-10,
        group=("frxZest.\"UIDp\"", "[frxZest.\"Osoba\"]   (nr ewid. [frxZest.\"NrEto\"])"))
    out["PonKw"] = list_template(
        "WYPŁATY PONIŻEJ PODANEJ KWOTY", Z,
        PERSON + [C("Jedn.", "Jedn", 7), C("Lista", "Lista", 16), C("Data wypłaty", "DataWyplaty", 9, "date"),
                  C("Kwota sprawdzana", "Sprawdzana", 10, "amount"), C("Płace", "Place", 10, "amount"),
                  C("Inne", "Inne", 9, "amount"), C("Pozostałe", "Pozostale", 9, "amount"),
                  C("Brutto", "Brutto", 10, "amount"), C("Do wypłaty", "DoWypl", 10, "amount")],
        lines=["[Okres]   [Sprawdzane], poniżej kwoty: [PonizejKwoty]", "[Kwota]   [OpisParametrow]"],
        landscape=True)
    out["WybrSkl"] = list_template(
        "WYBRANE SKŁADNIKI PŁAC", "frxWybrSkl",
        [C("Lp", "#", 4), C("Nr ewid.", "NrEto", 7, "center"), C("Nazwisko i imię", "Osoba", 24),
         C("Jedn.", "AktJedn", 7)]
        + [C("[frxWybrSkl.\"Opis%d\"]" % i, "Kwota%d" % i, 10, "amount") for i in range(1, 7)],
        landscape=True)
    out["WynNom"] = list_template(
        "ZESTAWIENIE NOMINALNYCH WYNAGRODZEŃ", Z,
        PERSON + [C("Jedn.", "Jedn", 6), C("Stanowisko", "NazwaStanowiska", 18), C("Etat", "Etat", 5, "center"),
                  C("System płac", "SystemPlac", 5, "center"), C("Stawka", "Stawka", 9, "amount"),
                  C("Miesięcznie", "Miesiecznie", 9, "amount"), C("Godzinowo", "Godzinowo", 9, "amount"),
                  C("Dodatki", "Dodatki", 9, "amount"), C("Razem", "Razem", 9, "amount")],
        landscape=True)
    out["ZestSkl"] = list_template(
        "ZESTAWIENIE PŁAC SKŁADNIKAMI I MIESIĄCAMI", Z,
        [C("Miesiąc", "=[frxZest.\"Miesiac\"]/[frxZest.\"Rok\"]", 8, "center"), C("Składnik", "Skladnik", 8),
         C("Nazwa składnika", "NazwaS", 30), C("Kwota", "Kwota", 12, "amount")],
        group=("frxZest.\"UIDp\"", "[frxZest.\"Osoba\"]   (nr ewid. [frxZest.\"NrEto\"])"))
    out["KontaP"] = list_template(
        "KONTA BANKOWE PRACOWNIKÓW", Z,
        PERSON + [C("Jedn.", "Jedn", 7), C("Zatrudniony", "DataZatrudnienia", 9, "date"),
                  C("Zwolniony", "DataZwolnienia", 9, "date"), C("Numer rachunku", "KontoBankowe", 30),
                  C("Nr banku", "NrBanku", 9, "center")],
        lines=["[OpisParametrow]"], landscape=True, group=UNIT_GROUP)
    out["ListaSzcz"] = list_template(
        "SZCZEGÓŁOWA LISTA WYPŁAT", Z,
        PERSON + [C("Brutto", "Brutto", 8, "amount"), C("Emerytalna", "SklEm", 7, "amount"),
                  C("Rentowa", "SklRe", 7, "amount"), C("Chorobowa", "SklCh", 7, "amount"),
                  C("Koszty", "Koszt", 6, "amount"), C("Podstawa podatku", "PodstawaPod", 8, "amount"),
                  C("Zaliczka", "ZalPod", 7, "amount"), C("Zdrowotna", "SklZdr", 7, "amount"),
                  C("PPK", "PPK", 5, "amount"), C("Netto", "Netto", 8, "amount"),
                  C("Potrącenia", "Potracenia", 7, "amount"), C("Do wypłaty", "DoWypl", 8, "amount")],
        lines=["Lista nr [frxZest.\"Numer\"] [frxZest.\"Lista\"], [frxZest.\"Miesiac\"]/[frxZest.\"Rok\"], "
               "data wypłaty: " + d(Z, "DataWyplaty")], landscape=True, amounts=-10)
    out["HistZmSt"] = list_template(
        "HISTORIA ZMIAN STANOWISK I STAWEK", Z,
        PERSON + [C("Od dnia", "DataOd", 8, "date"), C("Stanowisko", "Stanowisko", 16), C("Etat", "Etat", 5, "center"),
                  C("Rodzaj stawki", "TypStawki", 8), C("Stawka", "Stawka", 9, "amount", total=False),
                  C("Stanowisko poprzednie", "StanowiskoPoprz", 16),
                  C("Stawka poprzednia", "StawkaPoprz", 9, "amount", total=False),
                  C("Zmiana", "Zmiana", 8, "amount", total=False), C("Zmiana %", "ProcZmiany", 6, "amount", total=False)],
        lines=["zmiany od dnia " + date_of("<OdDnia>"), "[OpisParametrow]"], landscape=True, group=UNIT_GROUP)
    out["SklSum"] = list_template(
        "ZESTAWIENIE PŁAC SKŁADNIKAMI", Z,
        [C("Składnik", "Skladnik", 9), C("Nazwa składnika", "NazwaS", 36), C("Rodzaj", "Rodzaj", 6, "center"),
         C("Osób", "Osob", 6, "number", total=False), C("Kwota", "Kwota", 13, "amount")],
        lines=["[Ogr1]  [Ogr2]", "[Ogr3]  [Ogr4]  [Ogr5]  [Osoba]"],
        group=("frxZest.\"Komorka\"", "komórka kosztów: [frxZest.\"Komorka\"]"))
    out["ZestWynagrS"] = list_template(
        "ZESTAWIENIE WYNAGRODZEŃ", Z,
        PERSON + [C("Jedn.", "Jedn", 6), C("Stanowisko", "NazwaStanowiska", 16), C("Etat", "Etat", 5, "center"),
                  C("Staż lat", "StazLat", 5, "center"), C("Stawka", "Stawka", 9, "amount"),
                  C("Miesięcznie", "Miesiecznie", 9, "amount"), C("Godzinowo", "Godzinowo", 8, "amount"),
                  C("Średnia", "Srednia", 9, "amount"), C("Faktyczne", "Faktyczne", 9, "amount"),
                  C("Netto stawki", "NettoStawki", 9, "amount")],
        lines=["stan na dzień " + date_of("<StanNaDzien>") + "   [Okres]", "[Wynagr]  [Staz]  [OpisParametrow]"],
        landscape=True)

    # --- personnel --------------------------------------------------------------------
    out["Zatr"] = list_template(
        "ZESTAWIENIE OSÓB ZATRUDNIONYCH", Z,
        PERSON + [C("Jedn.", "Jedn", 7), C("Komórka", "Komorka", 7), C("Data zatrudnienia", "DataZatrudnienia", 9, "date"),
                  C("Umowa do", "DataDo", 9, "date"), C("Stanowisko", "Stanowisko", 20),
                  C("Rodzaj umowy", "TypUmowy", 18), C("Etat", "Etat", 5, "center")],
        landscape=True, group=UNIT_GROUP)
    out["Zwoln"] = list_template(
        "ZESTAWIENIE OSÓB ZWOLNIONYCH", Z,
        PERSON + [C("Jedn.", "Jedn", 6), C("Zatrudniony od", "DataOd", 9, "date"),
                  C("Data zwolnienia", "DataZwolnienia", 9, "date"), C("Stanowisko", "Stanowisko", 16),
                  C("Rodzaj umowy", "TypUmowy", 14), C("Etat", "Etat", 5, "center"),
                  C("Sposób rozwiązania umowy", "SposobZwolnieniaN", 20),
                  C("Urlop wyk.", "UrlopWyk", 5, "number", total=False),
                  C("Ekwiwalent dni", "EkwiwalentDni", 6, "number", total=False)],
        landscape=True, group=UNIT_GROUP)
    out["BadaniaO"] = list_template(
        "WYKAZ WAŻNOŚCI BADAŃ OKRESOWYCH", Z,
        PERSON + [C("Jedn.", "Jedn", 7), C("Stanowisko", "Stanowisko", 18), C("Rodzaj badania", "TypBadania", 18),
                  C("Data badania", "DataBadania", 9, "center"), C("Ważne do", "DataWaznosci", 9, "center"),
                  C("Absencja", "Absencja", 12)],
        lines=["[Absencje]"], landscape=True)
    out["Uprawnienia"] = list_template(
        "UPRAWNIENIA PRACOWNIKÓW", Z,
        PERSON + [C("Jedn.", "Jedn", 7), C("Stanowisko", "Stanowisko", 16), C("Uprawnienie", "TypUprawnienia", 18),
                  C("Nr dokumentu", "NrDokumentu", 10), C("Zdobyte", "DataZdobycia", 9, "center"),
                  C("Ważne do", "DataWaznosci", 9, "center"), C("Absencja", "Absencja", 10)],
        lines=["[Absencje]"], landscape=True)
    out["NK"] = list_template(
        "NAGRODY I KARY", Z,
        PERSON + [C("Jedn.", "Jedn", 7), C("Data", "Data", 9, "date"), C("Rodzaj", "Rodzaj", 8),
                  C("Symbol", "Symbol", 7), C("Nazwa", "Nazwa", 18), C("Opis", "Opis", 26)],
        landscape=True)
    out["InfP7"] = list_template(
        "INFORMACJA O OSOBACH WPROWADZAJĄCYCH DANE", Z,
        PERSON + [C("PESEL", "Pesel", 11, "center"), C("Data urodzenia", "DataUrodzenia", 9, "date"),
                  C("Zatrudniony", "DataZatrudnienia", 9, "date"), C("Zwolniony", "DataZwolnienia", 9, "date"),
                  C("Wprowadził", "Kto", 16), C("Data wprowadzenia", "DataWprowadzenia", 9, "date")],
        landscape=True)
    out["WykAbs"] = list_template(
        "WYKORZYSTANE WYMIARY ABSENCJI", Z,
        PERSON + [C("Absencja", "NazwaAbsencji", 14)]
        + [C(m, "M%d" % i, 3, "number", total=True) for i, m in enumerate(
            ["I", "II", "III", "IV", "V", "VI", "VII", "VIII", "IX", "X", "XI", "XII"], 1)]
        + [C("Razem", "Razem", 5, "number", total=True)],
        landscape=True)
    out["WiekOkr"] = list_template(
        "OSOBY OSIĄGAJĄCE PODANY WIEK", Z,
        PERSON + [C("Płeć", "Plec", 4, "center"), C("Jedn.", "Jedn", 7), C("Stanowisko", "Stanowisko", 18),
                  C("Data urodzenia", "DataUrodzenia", 9, "date"), C("Wiek", "Wiek", 5, "center"),
                  C("Osiąga wiek", "DataWieku", 9, "date")],
        group=UNIT_GROUP)
    out["StazPrR"] = list_template(
        "STAŻ PRACY - LATA W ROKU [Rok]", Z,
        PERSON + [C("Zatrudniony", "DataZatrudnienia", 10, "date"), C("Lata stażu", "Lata", 7, "center"),
                  C("Data rocznicy", "DataRocznicy", 10, "date"), C("Staż lat", "StazL", 6, "center"),
                  C("mies.", "StazM", 5, "center"), C("dni", "StazD", 5, "center")],
        lines=["[OpisParametrow]"], group=UNIT_GROUP)
    out["KartaStanowiska"] = list_template(
        "KARTA STANOWISKA", Z,
        PERSON + [C("Jedn.", "Jedn", 6), C("Stanowisko", "NazwaStanowiska", 18), C("Rodzaj umowy", "TypUmowy", 14),
                  C("Etat", "Etat", 5, "center"), C("Od", "DataOd", 8, "date"), C("Do", "DataDo", 8, "date"),
                  C("Stawka", "Stawka", 9, "amount", total=False), C("Miesięcznie", "Miesiecznie", 9, "amount"),
                  C("Dodatki", "Dodatki", 8, "amount")],
        landscape=True)
    out["Wyksztalcenie"] = list_template(
        "WYKSZTAŁCENIE", Z,
        PERSON + [C("Jedn.", "Jedn", 7), C("Wykształcenie", "Wyksztalcenie", 16), C("Poziom", "Poziom", 10),
                  C("Szkoła / uprawnienie", "Nazwa", 22), C("Opis", "Opis", 16), C("Data", "Data", 9, "date"),
                  C("Ważne do", "DataWaznosci", 9, "date")],
        landscape=True, group=UNIT_GROUP)

    # --- time and attendance ------------------------------------------------------------
    for name, adapter, title in (("ListaObecn", "frxListaO", "LISTA OBECNOŚCI"),
                                 ("ListaObKr", "frxListaO", "LISTA OBECNOŚCI"),
                                 ("ListaCzas", "frxListaO", "LISTA CZASU PRACY")):
        out[name] = attendance(adapter, title, with_note=name == "ListaObecn")
    out["ListaObecn3"] = attendance("frxListaO", "LISTA OBECNOŚCI", page_group="Strona")
    out["CzasP"] = list_template(
        "ZESTAWIENIE CZASU PRACY", "frxCzasP",
        [C("Data", "Data", 9, "date"), C("Dzień", "DzienTyg", 5, "center"), C("Kod dnia", "KodDnia", 5, "center"),
         C("Absencja", "TypAbsencji", 8, "center"), C("Nominalny", "Nom", 8, "center"),
         C("Przepracowany", "Pracy", 8, "center"), C("Nadgodz. 50%", "N50", 7, "center"),
         C("Nadgodz. 100%", "N100", 7, "center"), C("Nocne", "Nocne", 7, "center")],
        group=("frxCzasP.\"UIDp\"", "[frxCzasP.\"Osoba\"]   (nr ewid. [frxCzasP.\"NrEto\"])   "
                                      "jedn.: [frxCzasP.\"Jedn\"]"),
        sums=False)
    out["PrzekrN"] = list_template(
        "PRZEKROCZENIE LIMITU NADGODZIN", Z,
        PERSON + [C("Jedn.", "Jedn", 7), C("Nadgodz. 50%", "Nadg50", 7, "center"),
                  C("Nadgodz. 100%", "Nadg100", 7, "center"), C("Nadgodz. w okresie", "NadgOkres", 8, "center"),
                  C("Limit w okresie", "LimitOkres", 8, "center"), C("Nadgodz. w roku", "NadgRok", 8, "center"),
                  C("Limit roczny", "LimitRok", 7, "center")],
        landscape=True)
    out["KalInd"] = list_template(
        "ZESTAWIENIE DANYCH Z KALENDARZY INDYWIDUALNYCH", Z,
        [C("Data", "Data", 9, "date"), C("Dzień", "DzienTyg", 5, "center"), C("Kod dnia", "KodDnia", 6, "center"),
         C("Nazwa dnia", "NazwaDnia", 16), C("Zmiana", "NumerZmiany", 5, "center"), C("Czas nominalny", "Nom", 8, "center"),
         C("Absencja", "TypAbsencji", 8, "center")],
        lines=["[Okres]", "[OpisParametrow]"],
        group=("frxZest.\"UIDp\"", "[frxZest.\"Osoba\"]   (nr ewid. [frxZest.\"NrEto\"])"), sums=False)
    out["RcpKP"] = list_template(
        "KARTY PRACY - [NazwaMies] [Rok]", Z,
        [C("Data", "Data", 9, "date"), C("Dzień", "DzienTyg", 5, "center"), C("Kod dnia", "KodDnia", 6, "center"),
         C("Czas nominalny", "Nom", 8, "center"), C("Wejście", "WeCzas", 7, "center"),
         C("Wyjście", "WyCzas", 7, "center"), C("Czas pracy", "Czas", 7, "center"),
         C("Absencja", "TypAbsencji", 8, "center")],
        group=("frxZest.\"UIDp\"", "[frxZest.\"Osoba\"]   (nr ewid. [frxZest.\"NrEto\"])   przepustka: "
                                     "[frxZest.\"NrPrzepustki\"]   razem: [frxZest.\"CzasRazem\"]"), sums=False)
    out["PraceSL"] = list_template(
        "PRACE SPOŁECZNIE UŻYTECZNE - LISTA", "frxPraceSL",
        [C("Lp", "Lp", 4, "center"), C("Nr ewid.", "NrEto", 6, "center"), C("Nazwisko i imię", "Osoba", 22),
         C("PESEL", "Pesel", 11, "center"), C("Miejsce pracy", "Nazwa", 18), C("Godzin", "Godziny", 6, "number", total=True),
         C("Brutto", "Brutto", 10, "amount"), C("Do wypłaty", "DoWyplaty", 10, "amount"), C("Podpis", "=", 12)],
        lines=["okres: [frxPraceSL.\"Miesiac\"]/[frxPraceSL.\"Rok\"]   lista nr [frxPraceSL.\"Numer\"]"],
        landscape=True)
    out["PraceSR"] = list_template(
        "PRACE SPOŁECZNIE UŻYTECZNE - WNIOSEK O REFUNDACJĘ", "frxPraceSR",
        [C("Miejsce wykonywania prac", "Nazwa", 24), C("Od", "DataOd", 9, "date"), C("Do", "DataDo", 9, "date"),
         C("Osób", "Osob", 6, "number", total=True), C("Godzin", "Godziny", 7, "number", total=True),
         C("Wynagrodzenie brutto", "Brutto", 11, "amount"), C("Składki pracodawcy", "SkladkiPracodawcy", 11, "amount"),
         C("Koszt razem", "Koszt", 11, "amount"), C("Do wypłaty", "DoWyplaty", 11, "amount")],
        lines=["okres: [frxPraceSR.\"Miesiac\"]/[frxPraceSR.\"Rok\"]"], landscape=True)
    out["PraceSZ"] = community_certificates("frxPraceSZ", "Miesiac")
    out["PraceSOZ"] = community_certificates("frxPraceSZ", None)

    # --- certificates and documents -------------------------------------------------
    out["ZusRM"] = list_template(
        "RAPORT DLA OSOBY UBEZPIECZONEJ - ROK [frxZusM.\"Rok\"]", "frxZusM",
        [C("Mies.", "Miesiac", 4, "center"), C("Rodzaj", "Rodzaj", 5, "center"),
         C("Podstawa em.-rent.", "PodstawaER", 9, "amount"), C("Podstawa chorob.", "PodstawaCH", 9, "amount"),
         C("Podstawa zdrow.", "PodstawaZdr", 9, "amount"), C("Emerytalna", "SklEm", 8, "amount"),
         C("Rentowa", "SklRe", 8, "amount"), C("Chorobowa", "SklCh", 7, "amount"),
         C("Emer. płatnik", "SklEm1", 8, "amount"), C("Rent. płatnik", "SklRe1", 8, "amount"),
         C("Wypadkowa", "SklWy", 7, "amount"), C("Zdrowotna", "SklZdr", 8, "amount"),
         C("Kod ZUS", "KodZUS", 5, "center"), C("Przerwa od", "DataOd", 8, "date"), C("do", "DataDo", 8, "date"),
         C("Dni", "Dni", 4, "number", total=True)],
        landscape=True,
        group=("frxZusM.\"UIDp\"", "[frxZusM.\"Osoba\"]   (nr ewid. [frxZusM.\"NrEto\"])"))
    out["D_"] = blank_form()
    out["Umowa"] = employment_contract()
    out["Stanowisko"] = change_of_position("frxUmowaS")
    out["SStanowisko"] = change_of_position("frxUmowaS", group=True)
    out["InfZatr"] = employment_information()
    out["Wypowiedzenie"] = notice(False)
    out["WypWarunkow"] = notice(True)
    out["ZaswZar"] = earnings_certificate("ZAŚWIADCZENIE O ZAROBKACH", detailed=False)
    out["ZasZar"] = earnings_certificate("ZAŚWIADCZENIE O ZAROBKACH", detailed=True)
    out["Osoba"] = person_file()
    out["Swiadectwo"] = work_certificate(newer=False)
    out["Swiad_2018"] = work_certificate(newer=True)
    return out


# --- templates of their own layout ---------------------------------------------------------

def payslips():
    a = "frxPaski"
    template = Template([a])
    page = template.page("Paski")
    w = page.width
    head = page.band("TfrxGroupHeader", 118, Condition='frxPaski."UID_kdtListy_pozycje"', StartNewPage="True")
    head.memo(0, 0, 420, 18, shown("frxPar", "NazwaFirmy"), size=-13, bold=True, valign=None)
    head.memo(w - 250, 0, 250, 18, "[frxPar.\"Miasto\"], dnia " + date_of(field("frxPar", "DataWydruku")),
              align="haRight", valign=None)
    head.memo(0, 22, w, 24, "PASEK WYPŁATY", size=-17, bold=True, align="haCenter", valign=None)
    head.memo(0, 48, w, 18, "Lista nr [frxPaski.\"Numer\"] [frxPaski.\"Lista\"], za [frxPaski.\"Miesiac\"]/"
              "[frxPaski.\"Rok\"], data wypłaty: " + date_of(field(a, "DataWyplaty")), size=-12, align="haCenter",
              valign=None)
    head.memo(0, 70, w, 18, "Pracownik: [frxPaski.\"Osoba\"]   (nr ewid. [frxPaski.\"NrEto\"])   jedn.: "
              "[frxPaski.\"Jedn\"]   komórka: [frxPaski.\"Komorka\"]", size=-12, bold=True, valign=None)
    for left, width, text in ((0, 40, "Lp"), (40, 120, "Składnik"), (160, 380, "Nazwa składnika"), (540, 140, "Kwota")):
        head.memo(left, 94, width, 22, text, bold=True, frame=True, fill=True, align="haCenter")
    rows = page.band("TfrxMasterData", 18, Name="Skladniki", DataSet=a, DataSetName=a)
    rows.memo(0, 0, 40, 18, shown(a, "Lp"), frame=True, align="haCenter")
    rows.memo(40, 0, 120, 18, shown(a, "Skladnik"), frame=True)
    rows.memo(160, 0, 380, 18, shown(a, "NazwaS"), frame=True)
    rows.memo(540, 0, 140, 18, shown(a, "Kwota"), frame=True, amount=True)
    foot = page.band("TfrxGroupFooter", 200)
    left_items = [("Płace", "Place"), ("Inne", "Inne"), ("Pozostałe", "Pozostale"), ("Brutto", "Brutto"),
                  ("Składka emerytalna", "SklEm"), ("Składka rentowa", "SklRe"), ("Składka chorobowa", "SklCh"),
                  ("Ubezpieczenia razem", "Ubezpieczenia"), ("Koszty uzyskania przychodu", "Koszt")]
    right_items = [("Podstawa opodatkowania", "PodstawaPod"), ("Ulga podatkowa", "Ulga"),
                   ("Zaliczka na podatek", "ZalPod"), ("Składka zdrowotna", "SklZdr"), ("PPK", "PPK"),
                   ("Netto", "Netto"), ("Potrącenia", "Potracenia"), ("Przelew", "Przelewy"), ("Gotówka", "Kasa")]
    for column, items in ((0, left_items), (350, right_items)):
        for i, (caption, name) in enumerate(items):
            foot.memo(column, 6 + 18 * i, 210, 18, caption, frame=True)
            foot.memo(column + 210, 6 + 18 * i, 120, 18, shown(a, name), frame=True, amount=True)
    foot.memo(350, 172, 210, 22, "DO WYPŁATY", size=-13, bold=True, frame=True, fill=True)
    foot.memo(560, 172, 120, 22, shown(a, "DoWypl"), size=-13, bold=True, frame=True, fill=True, amount=True)
    foot.memo(0, 172, 330, 22, "Dni absencji: [frxPaski.\"DniAbs\"]  [IIF(<frxPaski.\"CzasPracy\"> = Null, '', "
              "'Czas pracy: ' + <frxPaski.\"CzasPracy\"> + ' z ' + <frxPaski.\"CzasNom\">)]", size=-10)
    page_footer(page)
    return template


def attendance(adapter, title, with_note=False, page_group=None):
    """A page per person (or per sheet of persons) with a row per day to sign."""
    template = Template([adapter])
    page = template.page("Lista")
    employer_heading(page, title, ["[Uwagi]"] if with_note else [])
    if page_group:
        page.band("TfrxGroupHeader", 4, Condition='%s."%s"' % (adapter, page_group), StartNewPage="True")
    head = page.band("TfrxGroupHeader", 50, Condition='%s."UIDx"' % adapter,
                     **({} if page_group else {"StartNewPage": "True"}))
    w = page.width
    head.memo(0, 4, w, 20, "Nazwisko i imię: " + shown(adapter, "Osoba"), size=-13, bold=True, valign=None)
    for left, width, text in ((0, 60, "Dzień"), (60, 180, "Nieobecność / dzień wolny"), (240, w - 240, "Podpis")):
        head.memo(left, 28, width, 22, text, bold=True, frame=True, fill=True, align="haCenter")
    rows = page.band("TfrxMasterData", 22, Name="Dni", DataSet=adapter, DataSetName=adapter)
    rows.memo(0, 0, 60, 22, shown(adapter, "Dzien"), frame=True, align="haCenter")
    rows.memo(60, 0, 180, 22, shown(adapter, "x"), frame=True, align="haCenter")
    rows.memo(240, 0, w - 240, 22, "", frame=True)
    page_footer(page)
    return template


def community_certificates(adapter, month_field):
    template = Template([adapter])
    page = template.page("Zaswiadczenie")
    doc = Document(page, adapter)
    document_heading(doc.band(140), "ZAŚWIADCZENIE")
    a = adapter
    period = ("za okres [%s.\"Miesiac\"]/[%s.\"Rok\"]" % (a, a)) if month_field else \
        ("w okresie od %s do %s" % (d(a, "DataOd"), d(a, "DataDo")))
    doc.text("Zaświadcza się, że Pan/Pani [%s.\"Osoba\"], PESEL [%s.\"Pesel\"], urodzony/urodzona %s, "
             "zamieszkały/zamieszkała: [%s.\"Adres\"]," % (a, a, d(a, "DataUrodzenia"), a))
    doc.text("wykonywał/wykonywała prace społecznie użyteczne %s w miejscu: [%s.\"Nazwa\"], w wymiarze "
             "[%s.\"Godziny\"] godzin." % (period, a, a))
    doc.text("Wynagrodzenie brutto: [FormatFloat('### ### ##0.00', <%s.\"Brutto\">)] zł, do wypłaty: "
             "[FormatFloat('### ### ##0.00', <%s.\"DoWyplaty\">)] zł." % (a, a))
    if not month_field:
        doc.text("Zaświadczenie wydaje się w celu: [%s.\"Cel\"]" % a)
    doc.signatures("", "(podpis i pieczęć pracodawcy)")
    page_footer(page)
    return template


def blank_form():
    template = Template([])
    page = template.page("Druk")
    band = page.band("TfrxReportTitle", 900)
    document_heading(band, "WNIOSEK")
    w = page.width
    top = 150
    for caption in ("Imię i nazwisko", "Stanowisko", "Komórka organizacyjna"):
        band.memo(0, top, 180, 20, caption + ":", valign=None)
        band.memo(180, top, w - 180, 20, "." * 120, valign=None)
        top += 32
    band.memo(0, top + 10, w, 20, "Treść wniosku:", bold=True, valign=None)
    for i in range(10):
        band.memo(0, top + 44 + 28 * i, w, 20, "." * 180, valign=None)
    for left, caption in ((0, "(data i podpis pracownika)"), (w - 260, "(decyzja i podpis przełożonego)")):
        band.memo(left, top + 380, 260, 16, "." * 60, align="haCenter", valign=None)
        band.memo(left, top + 396, 260, 16, caption, size=-9, italic=True, align="haCenter", valign=None)
    page_footer(page)
    return template


def employment_contract():
    a = "frxUmowaS"
    template = Template([a, "frxUmowaD"])
    page = template.page("Umowa")
    doc = Document(page, a)
    document_heading(doc.band(140), "UMOWA O PRACĘ", "[frxUmowaS.\"TypUmowy\"]")
    doc.text("zawarta w dniu %s w miejscowości [frxPar.\"Miasto\"] pomiędzy [frxPar.\"NazwaFirmy\"], "
             "[frxUmowaS.\"AdresPracodawcy\"], zwanym dalej Pracodawcą,\na Panią/Panem [frxUmowaS.\"Imie\"] "
             "[frxUmowaS.\"Nazwisko\"], urodzoną/urodzonym %s w miejscowości [frxUmowaS.\"MiejsceUrodzenia\"], "
             "PESEL [frxUmowaS.\"Pesel\"], zamieszkałą/zamieszkałym: [frxUmowaS.\"Adres\"], zwaną/zwanym dalej "
             "Pracownikiem." % (d(a, "DataZawarcia"), d(a, "DataUrodzenia")), height=60)
    doc.text("1. Strony zawierają umowę o pracę ([frxUmowaS.\"TypUmowy\"]) od dnia %s[IIF(<frxUmowaS.\"DataDo\"> "
             "= Null, '', ' do dnia ' + FormatDateTime('dd-mm-yyyy', <frxUmowaS.\"DataDo\">))]."
             % d(a, "DataOd"))
    doc.text("2. Pracownik będzie zatrudniony na stanowisku: [frxUmowaS.\"Stanowisko\"], w wymiarze "
             "[frxUmowaS.\"Etat\"] etatu.")
    doc.text("3. Miejsce wykonywania pracy: [frxUmowaS.\"MiejscePracy\"]")
    doc.text("4. Wynagrodzenie: stawka [frxUmowaS.\"TypStawki\"] [FormatFloat('### ### ##0.00', "
             "<frxUmowaS.\"Stawka\">)] zł; wynagrodzenie miesięczne [FormatFloat('### ### ##0.00', "
             "<frxUmowaS.\"Miesiecznie\">)] zł brutto.")
    doc.text("5. Praca w godzinach nadliczbowych po przepracowaniu [NadgodzinyOd] godzin.")
    doc.text("6. Przyczyna zawarcia umowy: [PrzyczynaZawarcia]")
    doc.text("7. Uwagi: [frxUmowaS.\"Uwagi\"]")
    doc.signatures("(podpis pracownika)", "(podpis pracodawcy)")
    extras(page, "frxUmowaD", "Dodatki do wynagrodzenia")
    page_footer(page)
    return template


def extras(page, adapter, caption):
    """The pay additions of the document's person, listed below the document."""
    head = page.band("TfrxHeader", 44)
    head.memo(0, 4, page.width, 18, caption + ":", bold=True, valign=None)
    for left, width, text in ((0, 320, "Składnik"), (320, 180, "Kwota / procent"), (500, 180, "Miesięcznie")):
        head.memo(left, 24, width, 20, text, bold=True, frame=True, fill=True, align="haCenter")
    rows = page.band("TfrxDetailData", 18, DataSet=adapter, DataSetName=adapter)
    rows.memo(0, 0, 320, 18, shown(adapter, "Nazwa"), frame=True)
    rows.memo(320, 0, 180, 18, shown(adapter, "Kwota"), frame=True, amount=True)
    rows.memo(500, 0, 180, 18, shown(adapter, "KwotaMies"), frame=True, amount=True)


def change_of_position(a, group=False):
    template = Template([a] + ([] if group else ["frxUmowaD"]))
    page = template.page("Zmiana")
    doc = Document(page, a)
    document_heading(doc.band(140), "ZMIANA WARUNKÓW PRACY I PŁACY")
    doc.text("Pan/Pani [frxUmowaS.\"Osoba\"]", bold=True)
    date_field = "DataZmiany"
    doc.text("Z dniem %s powierza się Panu/Pani stanowisko: [frxUmowaS.\"Stanowisko\"] (dotychczas: "
             "[frxUmowaS.\"StanowiskoPoprz\"]) w wymiarze [frxUmowaS.\"Etat\"] etatu." % d(a, date_field))
    doc.text("Wynagrodzenie zasadnicze wynosi [FormatFloat('### ### ##0.00', <frxUmowaS.\"Stawka\">)] zł "
             "(dotychczas [FormatFloat('### ### ##0.00', <frxUmowaS.\"StawkaPoprz\">)] zł).")
    doc.text("Uzasadnienie: [frxUmowaS.\"Uwagi\"]")
    doc.text("Pozostałe warunki umowy o pracę nie ulegają zmianie.")
    doc.signatures("(podpis pracownika)", "(podpis pracodawcy)")
    if not group:
        extras(page, "frxUmowaD", "Dodatki do wynagrodzenia")
    page_footer(page)
    return template


def employment_information():
    a = "frxInfZatr"
    template = Template([a])
    page = template.page("Informacja")
    doc = Document(page, a)
    document_heading(doc.band(140), "INFORMACJA O WARUNKACH ZATRUDNIENIA")
    doc.text("Pan/Pani [frxInfZatr.\"Imie\"] [frxInfZatr.\"Nazwisko\"], zamieszkały/zamieszkała: "
             "[frxInfZatr.\"Adres\"]", bold=True)
    doc.text("Informuję, że w związku z zatrudnieniem od dnia %s na stanowisku [frxInfZatr.\"Stanowisko\"] "
             "([frxInfZatr.\"TypUmowy\"], [frxInfZatr.\"Etat\"] etatu):" % d(a, "DataOd"))
    doc.text("1. dobowa norma czasu pracy wynosi [frxInfZatr.\"NormaDobowa\"], a tygodniowa "
             "[frxInfZatr.\"NormaTygodniowa\"]; okres rozliczeniowy: [frxInfZatr.\"OkresRozliczeniowy\"];")
    doc.text("2. wynagrodzenie: stawka [frxInfZatr.\"TypStawki\"] [FormatFloat('### ### ##0.00', "
             "<frxInfZatr.\"Stawka\">)] zł, miesięcznie [FormatFloat('### ### ##0.00', <frxInfZatr.\"Miesiecznie\">)]"
             " zł, dodatki [FormatFloat('### ### ##0.00', <frxInfZatr.\"Dodatki\">)] zł; wynagrodzenie jest "
             "wypłacane [frxInfZatr.\"TerminWyplaty\"];")
    doc.text("3. przysługuje Panu/Pani urlop wypoczynkowy w wymiarze [frxInfZatr.\"WymiarUrlopu\"] dni;")
    doc.text("4. okres wypowiedzenia umowy: [frxInfZatr.\"OkresWypowiedzenia\"].")
    doc.text("Uwagi: [frxInfZatr.\"Uwagi\"]")
    doc.signatures("(data i podpis pracownika)", "(podpis pracodawcy)")
    page_footer(page)
    return template


def notice(conditions):
    a = "frxWypWar" if conditions else "frxWypowiedzenie"
    template = Template([a])
    page = template.page("Wypowiedzenie")
    doc = Document(page, a)
    title = "WYPOWIEDZENIE WARUNKÓW UMOWY O PRACĘ" if conditions else "WYPOWIEDZENIE UMOWY O PRACĘ"
    document_heading(doc.band(140), title)
    doc.text("Pan/Pani [%s.\"Imie\"] [%s.\"Nazwisko\"], zamieszkały/zamieszkała: [%s.\"Adres\"]" % (a, a, a),
             bold=True)
    what = "warunki umowy o pracę" if conditions else "umowę o pracę"
    doc.text("Niniejszym wypowiadam %s ([%s.\"TypUmowy\"]) zawartą w dniu %s na stanowisku [%s.\"Stanowisko\"]"
             ", z zachowaniem okresu wypowiedzenia [%s.\"OkresWyp\"], który upłynie dnia %s."
             % (what, a, d(a, "DataOd"), a, a, d(a, "DataRozwiazania")))
    if conditions:
        doc.text("Wypowiadane warunki: [frxWypWar.\"WarunkiWypowiadane\"]")
        doc.text("Nowe warunki: [frxWypWar.\"WarunkiNowe\"]. W razie nieprzyjęcia nowych warunków umowa "
                 "rozwiąże się z upływem okresu wypowiedzenia; jeśli przed upływem połowy tego okresu nie złoży "
                 "Pan/Pani oświadczenia o odmowie ich przyjęcia, uznaje się, że wyraził Pan/wyraziła Pani zgodę.")
    doc.text("Przyczyna wypowiedzenia: [%s.\"Przyczyna\"]" % a)
    doc.text("Od niniejszego wypowiedzenia przysługuje Panu/Pani odwołanie do sądu pracy w terminie 21 dni od "
             "dnia jego doręczenia.", size=-11)
    doc.signatures("(data otrzymania i podpis pracownika)", "(podpis pracodawcy)")
    page_footer(page)
    return template


def earnings_certificate(title, detailed):
    a = "frxZasw"
    template = Template([a])
    page = template.page("Zaswiadczenie")
    employer_heading(page, title, ["Zaświadcza się, że Pan/Pani [frxZasw.\"Osoba\"] (nr ewid. [frxZasw.\"NrEto\"]) "
                                   "osiągnął/osiągnęła w okresie [Okres] następujące wynagrodzenie:"])
    month = C("Miesiąc", "=[IIF(<frxZasw.\"Rok\"> > 0, IntToStr(<frxZasw.\"Miesiac\">) + '/' + "
              "IntToStr(<frxZasw.\"Rok\">), <Okres>)]", 8, "center")
    if detailed:
        columns = [month,
                   C("Składnik", "Skladnik", 8), C("Nazwa składnika", "NazwaS", 30), C("Kwota", "Kwota", 12, "amount")]
    else:
        columns = [month,
                   C("Brutto", "Brutto", 10, "amount"), C("Ubezpieczenia", "Ubezpieczenia", 10, "amount"),
                   C("Zaliczka podatku", "ZalPod", 10, "amount"), C("Składka zdrowotna", "SklZdr", 10, "amount"),
                   C("PPK", "PPK", 8, "amount"), C("Netto", "Netto", 10, "amount")]
    summary = table(page, a, columns, summary_height=100)
    w = page.width
    summary.memo(0, 30, w, 18, "Zaświadczenie wydaje się na prośbę zainteresowanego.", wrap=True, valign=None)
    summary.memo(w - 260, 70, 260, 16, "." * 60, align="haCenter", valign=None)
    summary.memo(w - 260, 86, 260, 14, "(podpis i pieczęć pracodawcy)", size=-9, italic=True, align="haCenter",
                 valign=None)
    page_footer(page)
    return template


def person_file():
    template = Template(["frxPodst", "frxStanowiska", "frxDodatki", "frxDzieci", "frxAdresy"])
    page = template.page("Osoba")
    a = "frxPodst"
    doc = Document(page, a)
    document_heading(doc.band(140), "DANE PRACOWNIKA")
    lines = [("Nazwisko i imiona", "[frxPodst.\"Nazwisko\"] [frxPodst.\"Imie\"] [frxPodst.\"ImieDrugie\"]"),
             ("Nr ewidencyjny", "[frxPodst.\"NrEto\"]   ([frxPodst.\"Rodzaj\"])"),
             ("Nazwisko rodowe", "[frxPodst.\"NazwiskoRodowe\"]"),
             ("Imiona rodziców", "[frxPodst.\"ImieOjca\"], [frxPodst.\"ImieMatki\"]"),
             ("Data i miejsce urodzenia", d(a, "DataUrodzenia") + " [frxPodst.\"MiejsceUrodzenia\"]"),
             ("PESEL / NIP", "[frxPodst.\"Pesel\"] / [frxPodst.\"NIP\"]"),
             ("Dowód osobisty / paszport", "[frxPodst.\"NrDowoduOsob\"] [frxPodst.\"NrPaszportu\"]"),
             ("Obywatelstwo", "[frxPodst.\"Obywatelstwo\"]"),
             ("Adres", "[frxPodst.\"Adres\"]   tel. [frxPodst.\"Telefon\"]"),
             ("Wykształcenie", "[frxPodst.\"Wyksztalcenie\"]"),
             ("Jednostka / komórka", "[frxPodst.\"Jedn\"] [frxPodst.\"JednNazwa\"] / [frxPodst.\"Komorka\"] "
                                     "[frxPodst.\"KomorkaNazwa\"]"),
             ("Zatrudniony / zwolniony", d(a, "DataZatrudnienia") + " / " + d(a, "DataZwolnienia")),
             ("Staż pracy", "[frxPodst.\"StazLat\"] lat [frxPodst.\"StazMiesiecy\"] mies."),
             ("Urząd skarbowy", "[frxPodst.\"UrzadSkarbowy\"]"),
             ("Rachunek bankowy", "[frxPodst.\"KontoBankowe\"]")]
    band = doc.band(22 * len(lines) + 10)
    for i, (caption, value) in enumerate(lines):
        band.memo(0, 22 * i, 200, 20, caption + ":", bold=True, frame=True)
        band.memo(200, 22 * i, page.width - 200, 20, value, frame=True)
    detail_list(page, "frxStanowiska", "Przebieg zatrudnienia",
                [("Od", "=" + d("frxStanowiska", "DataOd"), 80), ("Do", "=" + d("frxStanowiska", "DataDo"), 80),
                 ("Stanowisko", "Stanowisko", 200), ("Rodzaj umowy", "TypUmowy", 160), ("Etat", "Etat", 50),
                 ("Stawka", "Stawka", 110)])
    detail_list(page, "frxDodatki", "Dodatki",
                [("Składnik", "Nazwa", 260), ("Rodzaj", "Rodzaj", 100), ("Kwota", "Kwota", 120),
                 ("Od", "=" + d("frxDodatki", "DataOd"), 100), ("Do", "=" + d("frxDodatki", "DataDo"), 100)])
    detail_list(page, "frxDzieci", "Dzieci",
                [("Imię", "Imie", 240), ("Data urodzenia", "DataUrodzeniaS", 140), ("Pokrewieństwo", "NazwaPokrew", 300)])
    page_footer(page)
    return template


def detail_list(page, adapter, caption, columns):
    head = page.band("TfrxHeader", 42)
    head.memo(0, 4, page.width, 18, caption + ":", bold=True, valign=None)
    rows = page.band("TfrxDetailData", 18, DataSet=adapter, DataSetName=adapter)
    left = 0
    for i, (heading, value, width) in enumerate(columns):
        if i == len(columns) - 1:
            width = page.width - left
        head.memo(left, 22, width, 20, heading, bold=True, frame=True, fill=True, align="haCenter")
        amount = value in ("Stawka", "Kwota")
        rows.memo(left, 0, width, 18, value[1:] if value.startswith("=") else shown(adapter, value), frame=True,
                  amount=amount, wrap=not amount, grow=not amount, stretch=True)
        left += width


def work_certificate(newer):
    a = "frxSwia"
    adapters = [a, "frxSwiaSta", "frxSwiaAbs", "frxSwiaWych"] + ([] if newer else ["frxSwiaUrlB"])
    template = Template(adapters)
    page = template.page("Swiadectwo")
    doc = Document(page, a)
    document_heading(doc.band(140), "ŚWIADECTWO PRACY")
    doc.text("1. Stwierdza się, że Pan/Pani [frxSwia.\"Imie\"] [frxSwia.\"ImieDrugie\"] [frxSwia.\"Nazwisko\"], "
             "imiona rodziców: [frxSwia.\"ImieOjca\"], [frxSwia.\"ImieMatki\"], urodzony/urodzona %s w "
             "[frxSwia.\"MiejsceUrodzenia\"], PESEL [frxSwia.\"Pesel\"], był/była zatrudniony/zatrudniona w "
             "[frxSwia.\"Pracodawca\"], [frxSwia.\"AdresPracodawcy\"], w okresie od %s do %s."
             % (d(a, "DataUrodzenia"), d(a, "DataOd"), d(a, "DataDo")), height=40)
    doc.text("2. Wymiar czasu pracy: [frxSwia.\"Etat\"] etatu; stanowisko: [frxSwia.\"Stanowisko\"] "
             "([frxSwia.\"TypUmowy\"]).")
    doc.text("3. Stosunek pracy ustał w wyniku: [frxSwia.\"SposobRozwiazania\"].")
    # The leave used is what the clerk states in the window (point 6 of the newer form repeats it).
    leave = ("[DniU]", "[GodzU]", "[DniUZ]") if newer else \
        ("[frxSwia.\"DniU\"]", "[frxSwia.\"GodzU\"]", "[frxSwia.\"DniUZ\"]")
    doc.text("4. W okresie zatrudnienia pracownik wykorzystał urlop wypoczynkowy w wymiarze "
             "%s dni (%s godzin), w tym urlop na żądanie %s dni; zwolnienie od pracy na podstawie art. 188 "
             "Kodeksu pracy: [frxSwia.\"Art188Dni\"] dni; z powodu siły wyższej: [frxSwia.\"SilaWyzszaDni\"] dni."
             % leave, height=40)
    doc.text("5. Okres niezdolności do pracy, za który pracownik otrzymał wynagrodzenie zgodnie z art. 92 "
             "Kodeksu pracy: [frxSwia.\"Art92Dni\"] dni; urlop bezpłatny: [frxSwia.\"UrlopBezplDni\"] dni; urlop "
             "wychowawczy: [frxSwia.\"UrlopWychDni\"] dni; urlop macierzyński: [frxSwia.\"UrlopMacierzDni\"] dni.",
             height=40)
    if newer:
        doc.text("6. Dni urlopu: [DniU] ([GodzU] godz.), na żądanie: [DniUZ], ekwiwalent: [DniEkw] dni ([GodzEkw] "
                 "godz.). Zajęcia wynagrodzenia: [ZajWyn]. Informacje uzupełniające: [InfUzup]", height=40)
    else:
        doc.text("6. Zajęcia wynagrodzenia: [frxSwia.\"ZajWyn\"]. Informacje uzupełniające: [frxSwia.\"InfUzup\"]",
                 height=40)
    doc.text("Pracownik może w ciągu 14 dni od otrzymania świadectwa pracy wystąpić z wnioskiem do pracodawcy o "
             "jego sprostowanie, a w razie odmowy - z żądaniem sprostowania do sądu pracy.", size=-10)
    doc.signatures("", "(podpis pracodawcy lub osoby działającej w jego imieniu)")
    absences = page.band("TfrxHeader", 42)
    absences.memo(0, 4, page.width, 18, "Okresy nieobecności:", bold=True, valign=None)
    rows = page.band("TfrxDetailData", 18, DataSet="frxSwiaAbs", DataSetName="frxSwiaAbs")
    left = 0
    for heading, value, width in (("Nieobecność", "TypAbsencji", 340), ("Od", "DataOd", 120), ("Do", "DataDo", 120),
                                  ("Dni", "DniK", 100)):
        absences.memo(left, 22, width, 20, heading, bold=True, frame=True, fill=True, align="haCenter")
        text = date_of(field("frxSwiaAbs", value)) if value.startswith("Data") else shown("frxSwiaAbs", value)
        rows.memo(left, 0, width, 18, text, frame=True, align="haCenter" if left else None)
        left += width
    page_footer(page)
    return template


# The report each template prints, as the summaries window's catalogue numbers it.
REPORTS = {
    "ListaObecn": 17, "ZestList": 408, "KartotekaW": 409, "PonKw": 424, "D_": 500, "Paski": 502, "Swiadectwo": 503,
    "Umowa": 504, "InfZatr": 505, "Wypowiedzenie": 506, "WypWarunkow": 507, "Stanowisko": 508, "ZaswZar": 509,
    "Osoba": 510, "ListaK": 513, "WybrSkl": 516, "ZusRM": 519, "ListaObecn3": 520, "ListaObKr": 521, "PraceSL": 522,
    "PraceSR": 523, "PraceSZ": 524, "PraceSOZ": 525, "CzasP": 526, "SStanowisko": 528, "ZasZar": 529, "PrzekrN": 531,
    "BadaniaO": 533, "Uprawnienia": 534, "NK": 535, "InfP7": 537, "WykAbs": 538, "WiekOkr": 539, "ListaCzas": 540,
    "Zatr": 541, "Zwoln": 542, "WynNom": 543, "ZestSkl": 544, "KontaP": 545, "ListaSzcz": 546, "StazPrR": 548,
    "KartaStanowiska": 549, "Wyksztalcenie": 550, "HistZmSt": 551, "SklSum": 552, "Swiad_2018": 553, "KalInd": 555,
    "ZestWynagrS": 557, "RcpKP": 558,
}
README_MARK = "## Templates written by tools/make_templates.py"


def readme_section(written):
    lines = [README_MARK, "",
             "Lists, payslips, attendance sheets and employment documents, one for every",
             "template report of the catalogue that a window can ask for. Made by",
             "`tools/make_templates.py` (rewrite them with it, then read the change by eye);",
             "each prints the employer from `frxPar`, the title and what the window chose,",
             "and the columns below. Variables are those the report's binding sets.", "",
             "| Template | Report | Data sets and the columns printed |", "|---|---|---|"]
    for name in sorted(written, key=lambda n: REPORTS[n]):
        text = written[name].xml().replace("&#34;", '"')
        fields = {}
        for adapter, column in re.findall(r'(frx\w+)\."(\w+)"', text):
            if adapter != "frxPar":
                fields.setdefault(adapter, [])
                if column not in fields[adapter]:
                    fields[adapter].append(column)
        used = "; ".join("`%s`: %s" % (a, ", ".join("`%s`" % c for c in cols)) for a, cols in fields.items())
        lines.append("| %s | %d | %s |" % (name, REPORTS[name], used or "only `frxPar`"))
    return "\n".join(lines) + "\n"


def main():
    written = templates()
    for name, template in written.items():
        with open(os.path.join(OUT, name + ".fr3"), "w", encoding="utf-8", newline="\n") as f:
            f.write(template.xml())
    readme = os.path.join(OUT, "README.md")
    with open(readme, encoding="utf-8") as f:
        text = f.read().split(README_MARK)[0].rstrip("\n") + "\n\n"
    with open(readme, "w", encoding="utf-8", newline="\n") as f:
        f.write(text + readme_section(written))
    print("%d templates written" % len(written))


if __name__ == "__main__":
    main()
