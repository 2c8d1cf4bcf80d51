/*
 * Builds the age report: persons with their birth date and their age in years, months and days,
 * placed in one of up to six bracket columns. The user types the bracket limits as a comma list.
 * MakeAgeReport checks that list before a form exists and shows a warning instead of creating one.
 * Prepare parses the list again and throws if it fails, fills the bracket headings and parameters,
 * and sends the day, grouping, row mode and optional age range.
 */
#include "reports/r_Wiek.h"

#include "core/errors.h"
#include "core/f_dialog.h"
#include "core/report_params.h"

namespace {

// Five limits split ages into six brackets, so six RMD columns are always built, however many
// limits are typed.
constexpr int MaxLimits = 5;
constexpr int Brackets = MaxLimits + 1;
constexpr int HighestLimit = 150;

std::vector<TPersonListForm::Column> Columns()
{
    std::vector<TPersonListForm::Column> columns{
        {{}, QStringLiteral("Lp"), {}, 30, {}, Qt::AlignRight},
        {{}, QStringLiteral("Nazwisko i imię (nr ETO)"), QStringLiteral("Osoba"), 210},
        {QStringLiteral("Data"), QStringLiteral("urodzenia"), QStringLiteral("DataUr"), 80, {}, Qt::AlignHCenter},
    };
    // Bracket column k reads field RMDk and has header label lPk, all under the group label lPx.
    // BracketHeadings finds the headers by these names.
    for (int k = 1; k <= Brackets; ++k)
        columns.push_back({{}, {}, QStringLiteral("RMD%1").arg(k), 65, {}, Qt::AlignRight, false,
                           QStringLiteral("Lata / Miesiace / Dni"), QStringLiteral("lPx"), QStringLiteral("lP%1").arg(k)});
    return columns;
}

}  // namespace

std::optional<QList<int>> AgeBracketLimits(const QString& text)
{
    // An empty text splits into one empty part, which fails toInt and rejects the list; a trailing
    // comma is rejected the same way.
    const QStringList parts = text.split(u',');
    if (parts.size() > MaxLimits)
        return std::nullopt;
    QList<int> limits;
    for (const QString& part : parts) {
        bool ok = false;
        const int limit = part.trimmed().toInt(&ok);
        // Parts are trimmed, so "18, 30" is accepted, while 0, 151 or a non-number rejects the
        // whole list. The order of the limits and duplicates are not checked.
        if (!ok || limit < 1 || limit > HighestLimit)
            return std::nullopt;
        limits << limit;
    }
    return limits;
}

std::unique_ptr<TReportForm> MakeAgeReport()
{
    // Only a list that parses yields a form; otherwise the warning is shown and the caller gets
    // nullptr.
    if (AgeBracketLimits(ReportParams.Text5))
        return std::make_unique<TrWiek>();
    ShowDialog(QStringLiteral(" U W A G A !!!"),
               QStringLiteral("\r\nGranice przedziałów lat: od jednej do pięciu liczb całkowitych od 1 do 150, "
                              "oddzielonych przecinkami."),
               2, true);
    return nullptr;
}

TrWiek::TrWiek()
    : TCountedPersonsForm(QStringLiteral("rWiek"), QStringLiteral("Wiek"), QStringLiteral("Wiek"), Columns(),
                          QStringLiteral("Nazwa"))
{
    DeclareProcedure(QStringLiteral("plr_Wiek;1"),
                     {{"@JK", data::FieldType::SmallInt}, {"@Osoby", data::FieldType::TinyInt},
                      {"@Dzien", data::FieldType::DateTime}, {"@Listy", data::FieldType::Text, 50},
                      {"@Jedn", data::FieldType::Text, 15}, {"@Komorka", data::FieldType::Text, 10},
                      {"@Uklad", data::FieldType::TinyInt}, {"@Jak", data::FieldType::TinyInt},
                      {"@P1", data::FieldType::TinyInt}, {"@P2", data::FieldType::TinyInt},
                      {"@P3", data::FieldType::TinyInt}, {"@P4", data::FieldType::TinyInt},
                      {"@P5", data::FieldType::TinyInt}, {"@Uz", data::FieldType::Text, 20},
                      {"@JakSr", data::FieldType::TinyInt}, {"@OdW", data::FieldType::TinyInt},
                      {"@DoW", data::FieldType::TinyInt}, {"@JakW", data::FieldType::TinyInt}});
}

void TrWiek::Prepare()
{
    const std::optional<QList<int>> limits = AgeBracketLimits(ReportParams.Text5);
    // If Text5 no longer parses at print time, the exception stops Prepare before any heading or
    // parameter is touched.
    if (!limits)
        throw EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(ReportParams.Text5));
    // Choice2 of 1 turns m_printCount off; the same value is sent as @Jak.
    m_printCount = ReportParams.Choice2 != 1;
    SetDataLine(AsOfDayLine(ReportParams.DataOdText));
    SetTitle(ByPersons(ReportParams.Choice1, QStringLiteral("Wiek"), QStringLiteral("Wiek pracowników"),
                       QStringLiteral("Wiek (pozostali)")));
    BracketHeadings(*limits);
    SetParam(QStringLiteral("@Osoby"), ReportParams.Choice1);
    SetParam(QStringLiteral("@Dzien"), ReportParams.DataOd);
    SetParam(QStringLiteral("@Uklad"), ReportParams.Sortowanie);
    SetParam(QStringLiteral("@Jak"), ReportParams.Choice2);
    SetParam(QStringLiteral("@JakSr"), ReportParams.Option);
    SetParam(QStringLiteral("@OdW"), ReportParams.MiesOd);
    SetParam(QStringLiteral("@DoW"), ReportParams.MiesDo);
    SetParam(QStringLiteral("@JakW"), ReportParams.Choice3);
    UnitCostCentreListsLines();
    AgeLine();
}

void TrWiek::BracketHeadings(const QList<int>& limits)
{
    // The lambda returns a reference to the found item's caption, so assigning through it changes
    // the header.
    auto heading = [this](int k) -> QString& { return Find(QStringLiteral("lP%1").arg(k)).caption; };
    // All six headers are cleared first, so the captions of a longer list from an earlier print do
    // not remain.
    for (int k = 1; k <= Brackets; ++k)
        heading(k).clear();
    // For limits 18,30,50: lP1 is "<18", lP2 is ">=   <30", lP3 is ">=   <50", lP4 is ">=", and
    // lP5 and lP6 stay empty. @P1 to @P3 get 18, 30 and 50, while @P4 and @P5 are not set.
    heading(1) = QStringLiteral("<") + QString::number(limits[0]);
    SetParam(QStringLiteral("@P1"), limits[0]);
    for (int k = 2; k <= MaxLimits; ++k)
        if (k <= limits.size()) {
            SetParam(QStringLiteral("@P%1").arg(k), limits[k - 1]);
            heading(k) = QStringLiteral(">=   <") + QString::number(limits[k - 1]);
        }
    // The bracket after the last limit is the open top bracket; with five limits it is lP6.
    heading(limits.size() + 1) = QStringLiteral(">=");
}

void TrWiek::AgeLine()
{
    // MiesOd and MiesDo carry the age range in years here and are also sent as @OdW and @DoW; 0
    // means no bound on that side.
    const uint16_t lowest = ReportParams.MiesOd;
    const uint16_t highest = ReportParams.MiesDo;
    if (lowest == 0 && highest == 0)
        return;
    // 20 and 0 give "tylko osoby w wieku od: 20 lat", 0 and 60 give "...do: 60 lat", and 20 and 60
    // give "...od: 20   do:  60 lat".
    QString line = lowest != 0 ? QStringLiteral("tylko osoby w wieku od: ") + QString::number(lowest)
                               : QStringLiteral("tylko osoby w wieku do: ") + QString::number(highest);
    if (lowest != 0 && highest != 0)
        line += QStringLiteral("   do:  ") + QString::number(highest);
    AddFilterLine(line + QStringLiteral(" lat"));
}
