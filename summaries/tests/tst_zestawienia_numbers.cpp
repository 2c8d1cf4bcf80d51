// The summaries window per report number on the demo database: the panels each
// number shows with their defaults on a fixed day, the choices it puts back, and
// what its collection takes and refuses when the run button is pressed.
#include "core/f_dialog.h"
#include "core/tests/demo_window_fixture.h"
#include "core/tests/snapshot.h"
#include "summaries/report_catalogue.h"
#include "summaries/summaries_hooks.h"
#include "summaries/tests/zestawienia_driver.h"

#include <QtWidgets/QMdiSubWindow>
#include <QtWidgets/QPushButton>
#include <optional>

using namespace zestawienia_test;

namespace {

const QDate Today(2025, 4, 15);

// "name=value" pairs of a table cell.
QList<std::pair<QString, QString>> pairs(const QStringList& cells)
{
    QList<std::pair<QString, QString>> result;
    for (const QString& cell : cells) {
        const qsizetype sign = cell.indexOf(u'=');
        result.append({cell.left(sign), cell.mid(sign + 1)});
    }
    return result;
}

// What the window shows for a key of the tables: "panels" the shown panels in
// order, "caption:X" and "items:X" the caption and items of X, "button:C"
// whether a button with the caption C is shown, else X's state.
QString shown(const QString& key)
{
    if (key == QLatin1String("panels"))
        return shownPanels();
    if (key.startsWith(QLatin1String("button:")))
        return user::buttonCaptions(window()).contains(key.mid(7)) ? QStringLiteral("shown") : QStringLiteral("hidden");
    if (key.startsWith(QLatin1String("caption:")))
        return captionOf(key.mid(8));
    if (key.startsWith(QLatin1String("items:")))
        return itemsOf(key.mid(6)).join(u'|');
    return state(key);
}

} // namespace

class TestZestawieniaNumbers : public QObject {
    Q_OBJECT

    DemoWindowFixture demo;
    QDate today = Today;
    QList<int> runs;
    std::optional<DialogScript> dialogs; // what is missing is told, not waited on

    void verifyShown(const QStringList& expected)
    {
        for (const auto& [key, value] : pairs(expected))
            QVERIFY2(shown(key) == value, qPrintable(QStringLiteral("%1: %2, expected %3").arg(key, shown(key), value)));
    }

private Q_SLOTS:
    // The window writes nothing to the database here: one demo database serves
    // every test, and each starts without saved choices.
    void initTestCase()
    {
        RegisterSummariesWindowOfSubsystem();
        SetSummariesToday([this] { return today; });
        RegisterTemplateRunner([this](int number, bool) {
            runs.append(number);
            return true;
        });
        RegisterPrintReport([this](int number) { runs.append(number); });
        demo.start();
    }
    void cleanupTestCase() { demo.stop(); }
    void init()
    {
        forgetSavedChoices();
        CurrentJK = 1;
        RestrictedLogin.clear();
        today = Today;
        runs.clear();
        demo.errors.clear();
        dialogs.emplace();
    }
    void cleanup()
    {
        closeWindow();
        dialogs.reset();
    }

    // --- panels and defaults ------------------------------------------------------------

    void datedDefaults_data()
    {
        QTest::addColumn<int>("number");
        QTest::addColumn<QDate>("day");
        QTest::addColumn<int>("unit");
        QTest::addColumn<QStringList>("expected");
        const auto row = [](const char* name, int number, QDate day, QStringList expected, int unit = 1) {
            QTest::newRow(name) << number << day << unit << expected;
        };
        // payroll, tax and statistical reports
        row("1 on 15 January 2025", 1, {2025, 1, 15},
            {"panels=paOsoby,paMR,paMR1,paDataOd,paDataDo,paPracownik,paJedn,paKom,paRZ,paSP,paListy,paTypyPod,paGodz,"
             "paZatw",
             "xMM=12", "xRR=2024", "xDataOd=(01-12-2024)", "xDataDo=(31-12-2024)", "xOsoby=#1", "xGodz=#2",
             "caption:xGodz= Płeć ", "items:xGodz=Kobiety|Mężczyżni|Wszyscy"});
        row("4 shows only the year", 4, Today,
            {"caption:paMR= Rok", "xMM=hidden", "xRR=2025", "xTyp=#0", "caption:paJak1= Układ strony ",
             "items:xJak1=pionowa|pozioma", "xJak1=#0"});
        row("544 in June 2025", 544, {2025, 6, 10},
            {"panels=paTypMM,paMR,paMR1,paPracownik,paJedn,paKom,paRZ,paSP,paListy,paTypyPod,paZatw,paJak1", "xMM=1",
             "xRR=2025", "xMM1=6", "xRR1=2025", "caption:paMR= Okres od", "caption:xJak1= Drukować ",
             "xJak1=#0"});
        row("7 without payroll lists", 7, Today,
            {"panels=paLista,paZatw,paTak", "xNumer=", "xMiesiac=", "xRok=", "xZatw=[ ]",
             "caption:paZatw=  Lista do kasy"},
            3);
        row("502", 502, Today,
            {"xCzas=#1:Ogólnie", "xW=[ ]", "xS=hidden", "xN=hidden", "xZatw=[ ]", "xTak=[ ]", "xJak=#0",
             "caption:paJak=         Absencje ", "items:xJak=robocze|kalendarzowe"});
        row("54 in the current month", 54, Today, {"xMM=4", "xRR=2025", "xCzas=#0:Emerytalna - pracownik"});
        row("424", 424, Today,
            {"xMM=4", "xRR=2025", "xTyp=#0", "xKwota=", "xGodz=#0", "items:xGodz=Kwotę|Brutto|Do wypłaty",
             "xJak1=#0", "caption:paKwota=  Poniżej kwoty"});
        row("543", 543, Today, {"xDataOd=15-04-2025", "xKwota=168", "xSortowanie=#1:Jednostka org, nazwisko"});
        row("557", 557, Today,
            {"xDataOd=15-04-2025", "xMM=3", "xRR=2025", "xMM1=", "xRR1=", "xTak=hidden", "xGodz=#1",
             "xSortowanie=#0:Nazwisko", "xZatw=[ ]"});
        row("59 on 2 January 2025", 59, {2025, 1, 2}, {"xRR=2024", "xMM=hidden"});
        // working-time, absence and leave reports
        row("12 on 10 March 2025", 12, {2025, 3, 10},
            {"panels=paMR,paPracownik,paJedn,paKom,paListy,paTak", "xMM=2", "xRR=2025",
             "caption:xTak=drukować opis kodów dnia"});
        row("17 on 10 March 2025", 17, {2025, 3, 10},
            {"xMM=3", "xRR=2025", "xUwagi=Uwagi", "xWgWzorca=[ ]", "caption:paUwagi=  Ostatnia kolumna"});
        row("10", 10, Today, {"xListy=1", "xDataOd=01-03-2025", "xDataDo=31-03-2025"});
        row("43", 43, Today,
            {"xSortowanie=#0:Standard", "button:Plik CSV=hidden", "paUwagi=shown", "paOkresW=shown", "paPrzS=shown",
             "xCh=[ ]", "xW=hidden", "xCzas=#0:Szczegółowo", "xDataOd=01-03-2025"});
        row("44", 44, Today, {"xDataDo=15-04-2025", "xGodz=#2", "xZatw=[x]", "xTak=[ ]", "xMM1=hidden", "xRR1="});
        row("47", 47, Today, {"xMM=3", "xRR=2025", "xMM1=3", "xRR1=2025", "xCo=#0:Brak", "xZatw=[ ]"});
        row("60", 60, Today, {"button:Plik CSV=shown", "xDataOd=15-04-2025", "xJak=#0"});
        // staff lists and HR reports
        row("20 on 5 May 2025", 20, {2025, 5, 5},
            {"xDaty1Od=(01-04-2025)", "xDaty2Od=(01-04-2025)", "xDaty3Od=(01-04-2025)", "xDaty1Do=(30-04-2025)",
             "xDaty2Do=(30-04-2025)", "xDaty3Do=(30-04-2025)", "xSortowanie=#0:Data pożyczki, nazwisko"});
        row("39 on 20 May 2025", 39, {2025, 5, 20}, {"xDaty1Od=01-05-2025", "xDaty1Do=20-05-2025", "xOsoby=#0"});
        row("34 where seniority counts", 34, Today,
            {"panels=paOsoby,paDataOd,paJedn,paKom,paListy,paOkrStazu,paZatw,paSortowanie", "xZatw=[ ]",
             "caption:paZatw=  Bez wykształcenia"});
        row("34 where it does not", 34, Today, {"panels=paOsoby,paDataOd,paJedn,paKom,paListy,paOkrStazu,paSortowanie"},
            2);
        row("548", 548, Today,
            {"panels=paJak1,paOsoby,paZatw,paMR,paInf2,paJedn,paKom,paListy,paSortowanie",
             "xSortowanie=#4:Data rocznicy", "xInf2=5,20,25,30,35,40,45", "xJak1=#1", "xRR=2025", "xMM=hidden"});
        row("539", 539, Today, {"xKwota=50", "xDaty1Od=15-04-2025", "xDaty1Do=30-04-2025"});
        row("535", 535, Today, {"xGodz=#2", "xSortowanie=#2:Data", "xDaty1Od=15-04-2025"});
        // personal documents, contracts and certificates
        row("509 in January 2026", 509, {2026, 1, 20},
            {"xMM=10", "xRR=2025", "xMM1=12", "xRR1=2025", "xTypMM=#0", "xJak=#0", "xJak1=#0", "xCzas=#0:Wszystko",
             "xSkl2=hidden"});
        row("509 in April 2025", 509, Today, {"xMM=1", "xRR=2025", "xMM1=3", "xRR1=2025"});
        row("517", 517, Today,
            {"panels=paNapis,paOkresW,paInf1,paInf2,paJak1,paInf3,paZatw", "xOkresW=677-214-95-38",
             "xInf1=356941273", "xInf2=", "xInf3=", "xJak1=#0", "items:xJak1=0  |1 - dowód osobisty|2 - inny"});
        row("505", 505, Today, {"xListy=1 miesiąc", "xKwota=40:00"});
        row("512", 512, Today,
            {"xDaty1Od=(15-04-2025)", "xDaty2Do=(15-04-2025)", "xGodz=#0",
             "xSortowanie=#0:Data zlecenia, data rachunku"});
        row("522", 522, Today, {"xMM=4", "xRR=2025", "xSortowanie=#0:Nazwisko"});
    }
    void datedDefaults()
    {
        QFETCH(int, number);
        QFETCH(QDate, day);
        QFETCH(int, unit);
        QFETCH(QStringList, expected);
        today = day;
        CurrentJK = unit;
        QVERIFY(open(number));
        verifyShown(expected);
        QVERIFY2(demo.errors.isEmpty(), qPrintable(demo.errors.join(u'\n')));
    }

    // --- restored choices ------------------------------------------------------------------

    void restoredChoices_data()
    {
        QTest::addColumn<int>("number");
        QTest::addColumn<QStringList>("saved");
        QTest::addColumn<QStringList>("expected");
        const auto row = [](const char* name, int number, QStringList saved, QStringList expected) {
            QTest::newRow(name) << number << saved << expected;
        };
        row("1 Osoby1 not a number", 1, {"Osoby1=x"}, {"xOsoby=#1"});
        row("1 Osoby1 0", 1, {"Osoby1=0"}, {"xOsoby=#0"});
        row("502 Czas2 5", 502, {"Czas2=5"}, {"xCzas=#1:Ogólnie"});
        row("502 Czas2 2", 502, {"Czas2=2", "DniA2=1", "EMAIL=1"}, {"xCzas=#2:Szczególowo", "xJak=#1", "xW=[x]"});
        row("424 Jak424 0", 424, {"Jak424=0"}, {"xGodz=#0"});
        row("424 Jak424 2", 424, {"Jak424=2", "Jak1424=1", "Kwota424=1500"},
            {"xGodz=#2", "xJak1=#1", "xKwota=1500"});
        row("43 Sort43 1", 43, {"Sort43=1"},
            {"xSortowanie=#1:Wersja B", "button:Plik CSV=shown", "paUwagi=hidden", "paOkresW=hidden", "paPrzS=hidden"});
        row("43 nothing saved", 43, {"Sort43="},
            {"xSortowanie=#0:Standard", "button:Plik CSV=hidden", "paUwagi=shown", "paOkresW=shown", "paPrzS=shown"});
        row("44 TypStawki 2", 44, {"TypStawki=2", "Podzial="}, {"xGodz=#2", "xZatw=[x]"});
        row("44 TypStawki 0", 44, {"TypStawki=0", "Podzial=0"}, {"xGodz=#0", "xZatw=[ ]"});
        row("46 Sort46 1", 46, {"Sort46=1"}, {"xSortowanie=#1:Data zmiany,Nazwisko"});
        row("46 Sort46 x", 46, {"Sort46=x"}, {"xSortowanie=#0:Nazwisko"});
        row("548 Sort548 0", 548, {"Sort548=0"}, {"xSortowanie=#0:Nazwisko"});
        row("548 Sort548 7", 548, {"Sort548=7", "Lata548=10,20"}, {"xSortowanie=#4:Data rocznicy", "xInf2=10,20"});
        row("533 Sort533 2", 533, {"Sort533=2", "Abs533=UW"},
            {"xSortowanie=#2:Komórka kosztów, nazwisko", "xTypyAbs=UW"});
        row("509 Typ509 1", 509, {"Typ509=1"}, {"xTypMM=#1"});
        row("509 Typ509 x", 509, {"Typ509=x", "Co509=3"}, {"xTypMM=#1", "xCzas=#3:Netto"});
        row("509 Typ509 3", 509, {"Typ509=3", "Co509="}, {"xTypMM=#0", "xCzas=#0:Wszystko"});
        row("517 saved numbers", 517, {"NIPp=111-222-33-44", "DOWpt=2", "DOWp=ABC123456"},
            {"xOkresW=111-222-33-44", "xInf1=356941273", "xJak1=#2", "xInf3=ABC123456"});
        row("17 saved column", 17, {"Uwagi17=Podpis", "TakWz17=1"}, {"xUwagi=Podpis", "xWgWzorca=[x]"});
    }
    void restoredChoices()
    {
        QFETCH(int, number);
        QFETCH(QStringList, saved);
        QFETCH(QStringList, expected);
        for (const auto& [name, value] : pairs(saved))
            save(name, value);
        QVERIFY(open(number));
        verifyShown(expected);
    }

    void closingSavesWhatOpeningPutsBack_data()
    {
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("value");
        QTest::addColumn<int>("apart");
        QTest::newRow("541 apart from 542") << 541 << "xTak" << "[x]" << 542;
        QTest::newRow("542 apart from 541") << 542 << "xTak" << "[x]" << 541;
        QTest::newRow("512 order") << 512 << "xSortowanie" << "#1:Data rachunku, data zlecenia" << 0;
        QTest::newRow("44 rate") << 44 << "xGodz" << "#0" << 0;
        QTest::newRow("502 saldo") << 502 << "xZatw" << "[x]" << 0;
    }
    void closingSavesWhatOpeningPutsBack()
    {
        QFETCH(int, number);
        QFETCH(QString, control);
        QFETCH(QString, value);
        QFETCH(int, apart);
        open(number);
        const QString untouched = state(control);
        set(control, value.section(u':', 0, 0));
        closeWindow();
        open(number);
        QCOMPARE(state(control), value);
        if (apart) {
            closeWindow();
            open(apart);
            QCOMPARE(state(control), untouched);
        }
    }

    // --- collection -------------------------------------------------------------------------

    void collectionEdges_data()
    {
        QTest::addColumn<int>("number");
        QTest::addColumn<QStringList>("actions");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QStringList>("expected");
        const auto row = [](const char* name, int number, QStringList actions, bool accepted, QStringList expected) {
            QTest::newRow(name) << number << actions << accepted << expected;
        };
        row("1 with no period at all", 1, {"xMM=", "xRR="}, true, {"MiesOd=0", "RokOd=0", "Text1=", "Choice1=1"});
        row("1 with only the last date", 1, {"xDataDo=31-03-2025"}, false, {});
        row("4 with only the year", 4, {"xRR=2024"}, true, {"RokOd=2024", "Option=0"});
        row("544 with an end month and no end year", 544, {"xRR1="}, false, {});
        row("7 cash list ticked", 7, {"xNumer=1", "xMiesiac=1", "xRok=2024", "xZatw=[x]"}, true, {"Option=0"});
        row("7 cash list unticked", 7, {"xNumer=1", "xMiesiac=1", "xRok=2024", "xZatw=[ ]"}, true, {"Option=1"});
        row("10 with letters as the first number", 10, {"person=1", "xListy=ab"}, true, {"Option=1"});
        row("10 with 5 as the first number", 10, {"person=1", "xListy=5"}, true, {"Option=5"});
        row("10 without a person", 10, {"xListy=5"}, false, {});
        row("26 with only sick pay", 26, {"xW=[ ]", "xS=[ ]", "xN=[ ]", "xCh=[x]"}, true,
            {"Option=1", "Choice4=1", "Choice2=1", "Choice3=1", "xN=[x]", "xS=[x]"});
        row("26 with an amount that cannot be read", 26, {"xKwota=1.234,5"}, true, {"Kwota=0.00"});
        row("34 seniority kind and no bounds", 34, {"xCoStaz=#1"}, true,
            {"Option=0", "RokOd=-1", "RokDo=-1", "MiesOd=13", "MiesDo=13"});
        row("34 seniority from 5 years", 34, {"xCoStaz=#1", "xLod=5"}, true, {"Option=2", "RokOd=5", "MiesDo=13"});
        row("34 a month of 13", 34, {"xCoStaz=#0", "xMod=13"}, false, {});
        row("44 reserves of 2999", 44, {"xTypU=#0", "xRR1=2999"}, true, {"RokOd=2999"});
        row("44 reserves of 3000", 44, {"xTypU=#0", "xRR1=3000"}, true, {"RokOd=0", "xRR1="});
        row("47 with no end", 47, {"xMM1=", "xRR1="}, true, {"MiesDo=3", "RokDo=2025"});
        row("48 upper age 150", 48, {"xDo=150", "xOd=x"}, true, {"MiesDo=100", "MiesOd=0", "Choice3=0"});
        row("424 options whatever the amount", 424, {"xKwota=12,5", "xGodz=#2", "xJak1=#1"}, true,
            {"Kwota=12.50", "Choice2=2", "Choice3=1"});
        row("424 an amount that cannot be read", 424, {"xKwota=1.234,5", "xGodz=#2", "xJak1=#1"}, false,
            {"Choice2=2", "Choice3=1"});
        row("502 a person of the list", 502, {"xNumer=1", "xMiesiac=1", "xRok=2024", "xOsoba=enter#0"}, true,
            {"Choice4=0", "Option=1"});
        row("502 a person of another list", 502,
            {"xNumer=1", "xMiesiac=1", "xRok=2024", "xOsoba=enter#0", "xMiesiac=2"}, false, {});
        row("504 pay and extras", 504, {"person=1"}, true, {"Choice2=1", "Choice3=0"});
        row("504 only extras", 504, {"person=1", "xW=[ ]", "xZatw=[x]"}, true, {"Choice2=3", "Choice3=1"});
        row("506 a last position of the person", 506, {"person=1"}, true, {});
        row("506 without the notice date", 506, {"person=1", "xDataOd="}, false, {});
        row("507 without the new terms", 507, {"person=1", "xInf1=Stanowisko"}, false, {});
        row("509 with equal months", 509, {"person=1", "xMM=3", "xMM1=3", "xJak=#1", "xJak1=#1"}, true,
            {"Choice2=0", "Choice3=0", "MiesDo=3", "RokDo=2025"});
        row("509 over three months", 509, {"person=1", "xJak=#1", "xJak1=#1"}, true,
            {"Choice2=1", "Choice3=1", "MiesOd=1", "MiesDo=3"});
        row("529 takes the tax types and the component", 529, {"person=1", "xTypyPod=A", "xSkl1=#0"}, true,
            {"Text2=A", "Text1=skl1"});
        row("517 NIP typed with dashes", 517, {"xOkresW=123-456-78-90", "xInf2=850 1010 1234"}, true,
            {"RZ=1234567890", "Text1=85010101234"});
        row("532 a person of another list", 532,
            {"xSkl1=#0", "xNumer=1", "xMiesiac=1", "xRok=2024", "xOsoba=enter#0", "xMiesiac=2"}, false, {});
        row("532 without a component", 532, {"xNumer=1", "xMiesiac=1", "xRok=2024"}, false, {});
        row("535 with an empty first date", 535, {"xDaty1Od="}, false, {});
        row("535 with both dates", 535, {"xGodz=#1"}, true, {"Option=1", "DataOdText=15-04-2025"});
        row("539 letters as the age", 539, {"xKwota=ab"}, true, {"Option=50", "xKwota=50"});
        row("543 letters as the hours", 543, {"xKwota=ab"}, true, {"Option=168", "xKwota=168"});
        row("548 any year", 548, {"xRR=12"}, true, {"RokOd=12", "Text6=5,20,25,30,35,40,45", "Choice3=1"});
    }
    void collectionEdges()
    {
        QFETCH(int, number);
        QFETCH(QStringList, actions);
        QFETCH(bool, accepted);
        QFETCH(QStringList, expected);
        RegisterRequestingRow(517, [] { return std::optional<RequestingRow>({QStringLiteral("Osoba"), QString(), QString()}); });
        QVERIFY(open(number));
        for (const auto& [name, value] : pairs(actions)) {
            if (name == QLatin1String("person")) {
                typePerson(value);
            } else if (value.startsWith(QLatin1String("enter"))) {
                enter(name);
                set(name, value.mid(5));
            } else {
                set(name, value);
            }
        }
        QVERIFY(runKeepingTheWindow());
        QCOMPARE(runs.contains(number), accepted);
        const QString component = control<widgets::LookupCombo>("xSkl1")->keyValue().toString();
        for (const auto& [key, value] : pairs(expected)) {
            const QString got = key.startsWith(u'x') ? state(key) : field(key);
            const QString wanted = value == QLatin1String("skl1") ? component : value;
            QVERIFY2(got == wanted, qPrintable(QStringLiteral("%1: %2, expected %3").arg(key, got, wanted)));
        }
        RegisterRequestingRow(517, {});
        QVERIFY2(demo.errors.isEmpty(), qPrintable(demo.errors.join(u'\n')));
    }

    // Every number opens, collects what it shows by default and hands the run over
    // without an error against the demo database.
    void everyNumberRunsWithItsDefaults()
    {
        for (const ReportCatalogueRow& row : ReportCatalogue()) {
            QVERIFY2(open(row.number), qPrintable(QString::number(row.number)));
            QVERIFY2(runKeepingTheWindow(), qPrintable(QString::number(row.number)));
            closeWindow();
            const QString errors = demo.errors.join(u'\n');
            QVERIFY2(errors.isEmpty(), qPrintable(QStringLiteral("%1: %2").arg(row.number).arg(errors)));
        }
        QVERIFY(runs.size() > 60);
    }

    void snapshotsOfTheFamilies_data()
    {
        QTest::addColumn<int>("number");
        QTest::addColumn<QStringList>("actions");
        QTest::newRow("424") << 424 << QStringList{"xKwota=2500", "xGodz=#1", "xJak1=#1", "xJedn=01"};
        QTest::newRow("43") << 43 << QStringList{"xInf1=N50", "xInf2=N100", "xSortowanie=#1"};
        QTest::newRow("548") << 548 << QStringList{"xOsoby=#0", "xJedn=01"};
        QTest::newRow("502") << 502 << QStringList{"xNumer=1", "xMiesiac=1", "xRok=2024", "xZatw=[x]"};
        QTest::newRow("60") << 60 << QStringList{"xJak=#2", "xKwota=10"};
        QTest::newRow("517") << 517 << QStringList{"xInf2=85010101234", "xJak1=#1", "xInf3=ABC123456"};
        QTest::newRow("509") << 509 << QStringList{"xPracownik=Wójcik Jarosław", "xJak=#1", "xSkl1=#0"};
    }
    void snapshotsOfTheFamilies()
    {
        QFETCH(int, number);
        QFETCH(QStringList, actions);
        TfZestawienia* w = open(number);
        for (const auto& [name, value] : pairs(actions))
            set(name, value);
        w->resize(760, 640);
        SaveSnapshot(ChildFrame(w), QStringLiteral("zestawienia_panels_%1").arg(number));
        QVERIFY(demo.errors.isEmpty());
    }
};

QTEST_MAIN(TestZestawieniaNumbers)
#include "tst_zestawienia_numbers.moc"
