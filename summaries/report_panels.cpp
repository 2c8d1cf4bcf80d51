#include "summaries/report_panels.h"

#include "core/f_dane.h"
#include "core/globals.h"
#include "core/report_params.h"
#include "core/subsystem_hooks.h"
#include "platform/data/command.h"
#include "summaries/f_Zestawienia.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <algorithm>

namespace {

constexpr int TempTablesTimeoutSeconds = 3000;
const int RequestingRowNumbers[] = {501, 514, 515, 517, 518, 530, 547, 559};

// The note line of the window that asked for the report; none while it is closed.
void showRequestingHeading(TfZestawienia& window, int number, bool bold = false)
{
    QLabel* caption = PanelCaption(window.Panel(QStringLiteral("paNapis")));
    QFont font = caption->font();
    font.setBold(bold);
    caption->setFont(font);
    const std::optional<RequestingRow> row = RequestingRowOf(number);
    caption->setText(row ? row->heading : QString());
    if (row && number == 547)
        ReportParams.UIDs = row->uid;
}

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

void setCaption(TfZestawienia& window, const char* panel, const char* caption)
{
    SetPanelCaption(window.Panel(QString::fromLatin1(panel)), QString::fromUtf8(caption));
}

void setText(TfZestawienia& window, std::initializer_list<const char*> edits, const QString& text)
{
    for (const char* edit : edits)
        window.Ctl<QLineEdit>(QString::fromLatin1(edit))->setText(text);
}

// Work certificates: the defaults before a person and an ended position are chosen.
void setUpCertificate(TfZestawienia& window, int number)
{
    if (number == 553)
        createCertificateTables();
    setCaption(window, "paTak", "  Data zatrudnienia z pierwszego stanowiska (ciągłości pracy)");
    setCaption(window, "paZatw", "  Tylko ostatnie stanowisko");
    window.Ctl<QCheckBox>(QStringLiteral("xZatw"))->setChecked(false);
    window.Ctl<QCheckBox>(QStringLiteral("xS"))->hide();
    window.Ctl<QCheckBox>(QStringLiteral("xN"))->hide();
    window.Ctl<QCheckBox>(QStringLiteral("xW"))->setText(QString());
    window.Ctl<QCheckBox>(QStringLiteral("xW"))->setChecked(false);
    setCaption(window, "paPrzS", "  Uwzględnić podział stanowisk");
    setText(window, {"xKwota", "xOkresW", "xInf1", "xInf2", "xInf3", "xUwagi", "xEkwU", "xInf4", "xInf5", "xInf6",
                     "xInf7", "xInf8"},
            QStringLiteral("-nie-"));
    setText(window, {"xUrlW", "xUrlZ"}, QStringLiteral("0"));
    for (const char* white : {"xPracownik", "xStanowiskoZ", "xKwota", "xOkresW", "xInf1", "xInf2", "xInf3", "xUwagi"})
        SetWhite(window.Ctl<QWidget>(QString::fromLatin1(white)));
    setCaption(window, "paKwota", "  Dni zwolnienia wg art.188 KP");
    setCaption(window, "paOkresW", "  Skrócony okres wypowiedzenia");
    setCaption(window, "paUwagi", "  Informacje uzupełniające");
    if (number == 553) {
        setCaption(window, "paDaty1", "  Dokumenty można odebrać");
        setCaption(window, "paDataDo", "");
        window.Ctl<QWidget>(QStringLiteral("xDataDo"))->move(352, 2);
        window.Ctl<QWidget>(QStringLiteral("paLata"))->show();
    }
}

const std::vector<const char*> CertificatePanels = {
    "paTak", "paZatw", "paPrzS", "paPracownik", "paStanowiskoZ", "paUrlW", "paUrlZ", "paEkwU", "paKwota",
    "paOkresW", "paInf1", "paInf2", "paInf3", "paUwagi"};

// The panels with more after them and, where given, some before them.
std::vector<const char*> plus(std::vector<const char*> panels, std::initializer_list<const char*> after,
                              std::initializer_list<const char*> before = {})
{
    panels.insert(panels.end(), after);
    panels.insert(panels.begin(), before);
    return panels;
}

void showCsvButton(TfZestawienia& window, int)
{
    window.klCSV->show();
}

const std::vector<NumberPanels>& numberPanels()
{
    static const std::vector<const char*> byPeriod = {"paMR", "paMR1", "paDataOd", "paDataDo", "paPracownik",
                                                      "paJedn", "paKom", "paRZ", "paSP", "paListy"};
    static const std::vector<NumberPanels> rows = {
        // payroll, tax and statistical reports
        {{1}, plus(byPeriod, {"paTypyPod", "paGodz", "paZatw"}, {"paOsoby"})},
        {{552}, {"paOsoby", "paMR", "paMR1", "paDataOd", "paDataDo", "paPracownik", "paJedn", "paKom", "paTak", "paRZ",
                 "paSP", "paListy", "paTypyPod", "paGodz", "paZatw"}},
        {{408}, plus(byPeriod, {"paZatw"})},
        {{516}, plus(byPeriod, {"paZatw", "paWybrSkl"}), showCsvButton},
        {{5}, plus(byPeriod, {"paTypyPod", "paZatw"}, {"paCzas"})},
        {{6}, plus(byPeriod, {"paZatw"}, {"paCzas"})},
        {{409}, plus(byPeriod, {"paZatw", "paJak"}, {"paCzas"})},
        {{4}, {"paMR", "paPracownik", "paJedn", "paKom", "paRZ", "paSP", "paListy", "paTypyPod", "paZatw", "paJak1"}},
        {{544}, {"paTypMM", "paMR", "paMR1", "paPracownik", "paJedn", "paKom", "paRZ", "paSP", "paListy", "paTypyPod",
                 "paZatw", "paJak1"}},
        {{7}, {"paLista", "paZatw", "paTak"}},
        {{546}, {"paLista"}},
        {{513}, {"paLista", "paOsoby"}},
        {{502}, {"paLista", "paOsoba", "paPrzS", "paCzas", "paJak", "paZatw", "paTak"}},
        {{22, 23}, {"paMR", "paJedn", "paKom", "paRZ", "paSP", "paListy", "paZatw"}},
        {{27}, {"paMR", "paMR1", "paNFZ", "paZatw"}},
        {{28}, {"paMR", "paListy", "paZatw"}},
        {{54}, {"paMR", "paCzas"}},
        {{29}, {"paMR", "paPrzS", "paJedn", "paKom", "paRZ", "paSP", "paListy", "paZatw"}},
        {{424}, {"paMR", "paKwota", "paGodz", "paPrzS", "paJak1", "paJedn", "paKom", "paRZ", "paSP", "paListy",
                 "paZatw"}},
        {{543}, {"paDataOd", "paOsoby", "paJedn", "paKom", "paListy", "paKwota", "paSortowanie"}},
        {{557}, {"paOsoby", "paPracownik", "paDataOd", "paJedn", "paKom", "paListy", "paKwota", "paGodz", "paTak",
                 "paSkladniki", "paNapis", "paSkladniki1", "paMR", "paMR1", "paZatw", "paSortowanie"}},
        {{56}, {"paDataOd"}},
        {{57}, {"paMR", "paSkladniki", "paInf1"}},
        {{58}, {"paNapis", "paMR"}},
        {{59}, {"paMR"}},
        // working-time, absence and leave reports
        {{12}, {"paMR", "paPracownik", "paJedn", "paKom", "paListy", "paTak"}},
        {{13}, {"paMR", "paPracownik", "paJedn", "paKom", "paListy", "paZatw", "paTak", "paGodz"}},
        {{17}, {"paMR", "paPracownik", "paJedn", "paKom", "paListy", "paOsoby", "paUwagi"}},
        {{520, 521}, {"paMR", "paPracownik", "paJedn", "paKom", "paListy", "paOsoby"}},
        {{540}, {"paMR", "paPracownik", "paJedn", "paKom", "paListy", "paOsoby", "paGodz", "paNazwa"},
         [](TfZestawienia& w, int) {
             data::DataSet* rowNames = w.Lists.set(QStringLiteral("qZestCzasy"));
             rowNames->param(QStringLiteral("wJK")).setValue(CurrentJK);
             rowNames->open();
         }},
        {{14}, {"paDataOd", "paDataDo", "paPracownik", "paJedn", "paKom", "paListy", "paRZ", "paGodz", "paCzas"}},
        {{526}, {"paDataOd", "paDataDo", "paPracownik", "paJedn", "paKom", "paListy", "paCzas"}},
        {{18}, {"paDataOd", "paDataDo", "paPracownik", "paJedn", "paKom", "paListy", "paTak"}},
        {{43}, {"paDataOd", "paDataDo", "paPracownik", "paJedn", "paKom", "paListy", "paCzas", "paSortowanie", "paTak",
                "paInf1", "paInf2", "paZatw", "paInf3", "paOkresW", "paUwagi", "paPrzS"}},
        {{10}, {"paPracownik", "paDataOd", "paDataDo", "paTypAbs", "paKodZus", "paUwagi", "paListy"}},
        {{15}, {"paJak1", "paDataOd", "paDataDo", "paPracownik", "paTypyAbs", "paKodZus", "paJedn", "paKom", "paListy",
                "paRZ", "paJak", "paTak"},
         showCsvButton},
        {{16}, {"paDaty2", "paDaty3", "paZatw", "paPracownik", "paTypAbs", "paKodZus", "paJedn", "paKom", "paListy"}},
        {{60}, {"paDataOd", "paPracownik", "paTypyAbs", "paKodyZus", "paJedn", "paKom", "paListy", "paJak", "paKwota"},
         showCsvButton},
        {{30}, {"paPracownik", "paJedn", "paKom", "paListy", "paTypAbs", "paKodZus", "paZatw", "paSortowanie"}},
        {{31}, {"paPracownik", "paJedn", "paKom", "paListy", "paTypAbs", "paSortowanie"}},
        {{538}, {"paMR", "paPracownik", "paJedn", "paKom", "paListy", "paTypAbs", "paKodZus", "paSortowanie"}},
        {{44}, {"paDataDo", "paTypU", "paTypZ", "paTak", "paZatw", "paGodz", "paMR1"}},
        {{45}, {"paDataOd", "paTypU", "paTypZ", "paPracownik", "paJedn", "paKom", "paListy", "paZatw", "paSortowanie"}},
        {{46}, {"paMR", "paJedn", "paWersjaKal", "paSortowanie", "paCzas"}},
        {{42}, {"paJak1", "paDataOd", "paOsoby", "paJedn", "paKom", "paListy", "paSortowanie"}},
        {{49, 50, 51, 53}, {"paDataOd", "paJedn", "paKom", "paListy", "paSortowanie"}},
        {{52}, {"paDataOd", "paDataDo", "paJedn", "paKom", "paListy", "paSortowanie"}},
        {{47}, {"paMR", "paMR1", "paPracownik", "paJedn", "paKom", "paListy", "paTak", "paCo", "paZatw"}},
        {{531}, {"paDaty1", "paJedn", "paKom", "paListy", "paCo"}},
        {{555}, {"paDataOd", "paDataDo", "paPracownik", "paJedn", "paKom", "paListy", "paSortowanie"}},
        {{558}, {"paMR"}},
        // staff lists and HR reports
        {{26}, {"paOsoby", "paDataOd", "paPrzS", "paJedn", "paKom", "paListy", "paKwota", "paZatw", "paSortowanie"}},
        {{33}, {"paOsoby", "paDataOd", "paCo", "paTypUmowy", "paJedn", "paKom", "paListy", "paStanowisko",
                "paSortowanie"}},
        {{34}, {"paOsoby", "paDataOd", "paJedn", "paKom", "paListy", "paOkrStazu", "paSortowanie"}},
        {{48}, {"paOsoby", "paDataOd", "paJedn", "paKom", "paListy", "paInf1", "paTak", "paZatw", "panOdDo",
                "paSortowanie"}},
        {{549}, {"paDataOd", "paOsoby", "paPracownik", "paJedn", "paKom", "paListy"}},
        {{550}, {"paDataOd", "paZatw", "paPracownik", "paJedn", "paKom", "paListy", "paSortowanie"}},
        {{545}, {"paOsoby", "paGodz", "paJedn", "paKom", "paListy", "paSortowanie"}},
        {{519}, {"paMR", "paPracownik", "paJedn", "paKom", "paListy", "paOsoby"}},
        {{55}, {"paOsoby", "paPracownik", "paJedn", "paKom", "paListy", "paInf1"}},
        {{39}, {"paOsoby", "paDaty1", "paSortowanie"}},
        {{40}, {"paOsoby", "paDaty1", "paZatw", "paTypUmowy", "paJedn", "paKom", "paListy", "paSortowanie", "paTak"}},
        {{541, 542}, {"paOsoby", "paDaty1", "paSortowanie", "paTak"}},
        {{551}, {"paOsoby", "paDataOd", "paZatw", "paPracownik", "paJedn", "paKom", "paListy", "paSortowanie"}},
        {{539}, {"paKwota", "paDaty1", "paOsoby", "paJedn", "paKom", "paListy", "paSortowanie"}},
        {{38}, {"paOsoby", "paPokrew", "paDaty1", "paPracownik", "paJedn", "paKom", "paListy", "paSortowanie"}},
        {{535}, {"paDaty1", "paPracownik", "paGodz", "paTypNK", "paSortowanie"}},
        {{548}, {"paJak1", "paOsoby", "paMR", "paInf2", "paJedn", "paKom", "paListy", "paSortowanie"}},
        {{20}, {"paCo", "paDaty1", "paDaty2", "paDaty3", "paSkladnikPlac", "paPracownik", "paListy", "paJedn", "paKom",
                "paSortowanie"}},
        {{25}, {"paCo", "paDataOd", "paDataDo", "paZatw", "paSkladniki", "paPracownik", "paJedn", "paKom", "paListy",
                "paSortowanie"}},
        {{32}, {"paTypBadan", "paJedn", "paKom", "paListy", "paSortowanie"}},
        {{533}, {"paDaty1", "paDaty2", "paPracownik", "paTypBadan", "paJedn", "paKom", "paListy", "paDataOd",
                 "paTypyAbs", "paSortowanie"},
         showCsvButton},
        {{534}, {"paDaty1", "paDaty2", "paPracownik", "paTypUprawnien", "paJedn", "paKom", "paListy", "paDataOd",
                 "paTypyAbs", "paSortowanie"},
         showCsvButton},
        {{537}, {"paPracownik", "paInf1", "paZatw", "paSortowanie"}},
        // personal documents, contracts and certificates
        {{500}, {}},
        {{501, 514, 515, 530, 547}, {"paNapis"},
         [](TfZestawienia& w, int number) { showRequestingHeading(w, number); }},
        {{559}, {"paNapis"}, [](TfZestawienia& w, int number) { showRequestingHeading(w, number, true); }},
        {{517}, {"paNapis", "paOkresW", "paInf1", "paInf2", "paJak1", "paInf3", "paZatw"},
         [](TfZestawienia& w, int number) { showRequestingHeading(w, number, true); }},
        {{518}, {"paNapis", "paOkresW", "paInf1", "paInf2", "paInf3"},
         [](TfZestawienia& w, int number) { showRequestingHeading(w, number, true); }},
        {{510}, {"paPracownik"}},
        {{504}, {"paNapis", "paPracownik", "paStanowiskoO", "paListy", "paUwagi", "paZatw", "paPrzS", "paInf2",
                 "paOpis"}},
        {{505}, {"paPracownik", "paStanowiskoO", "paListy", "paKwota", "paOkresW", "paUwagi"}},
        {{506}, {"paPracownik", "paStanowiskoO", "paOkresW", "paDataOd", "paOpis"}},
        {{507}, {"paPracownik", "paStanowiskoO", "paOkresW", "paDataOd", "paUwagi", "paInf1", "paInf2"}},
        {{508}, {"paPracownik", "paStanowiskoO", "paUwagi"}},
        {{528}, {"paDataOd", "paJedn", "paKom", "paListy", "paZatw", "paUwagi"}},
        {{525}, {"paPracownik", "paDaty1", "paUwagi"}},
        {{503}, CertificatePanels, setUpCertificate},
        {{553}, plus(CertificatePanels, {"paInf4", "paInf5", "paInf6", "paInf7", "paInf8", "paDataDo", "paDaty1"}),
         setUpCertificate},
        {{509}, {"paPracownik", "paTypMM", "paMR", "paMR1", "paCzas", "paJak", "paJak1", "paListy", "paZatw", "paPrzS",
                 "paTypyPod", "paWybrSkl"}},
        {{529}, {"paPracownik", "paTypMM", "paMR", "paMR1", "paJak", "paJak1", "paListy", "paZatw", "paPrzS",
                 "paTypyPod", "paWybrSkl"}},
        {{511}, {"paDaty1", "paPracownik", "paTypZlec", "paJedn", "paKom", "paRZ", "paSP"}},
        {{512}, {"paDaty1", "paDaty2", "paPracownik", "paTypZlec", "paJedn", "paKom", "paRZ", "paSP", "paGodz",
                 "paSortowanie"}},
        {{532}, {"paLista", "paOsoba", "paWybrSkl"}},
        {{522}, {"paMR", "paKwota", "paSortowanie"}},
        {{523, 524}, {"paMR", "paKwota"}},
    };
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
