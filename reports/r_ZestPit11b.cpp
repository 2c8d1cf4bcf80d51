/*
 * Builds the list of persons missing PIT-11 data on the person-list form. The constructor enlarges
 * the title, adds a warning line to the title band, lays out the address columns and declares the
 * stored procedure with its @Rok and @JK parameters. Prepare puts the year from the report
 * parameters into both the printed title and @Rok. Each time the warning band is about to print,
 * it asks TaxOfficeCodesMissing, which runs up to three lookups against the employer's parameters
 * and the tax office list.
 */
#include "reports/r_ZestPit11b.h"

#include "core/globals.h"
#include "core/report_params.h"
#include "reports/titled_list_form.h"

#include <exception>

namespace {

// One string serves as both titles given to the base form; Prepare later appends the year to it.
const QString DesignedTitle = QStringLiteral("Wykaz osób z brakującymi danymi do PIT-11");

}  // namespace

TrZestPit11b::TrZestPit11b()
    : TPersonListForm(QStringLiteral("rZestPit11b"), report::Orientation::Portrait, DesignedTitle, DesignedTitle)
{
    // The title font grows to 16 points, so its item height and the page header height are raised
    // to 26 and 46 to fit it.
    report::Item& title = Find(QStringLiteral("lTyt"));
    title.font.setPointSize(16);
    title.setHeight(26);
    qRep.pageHeader().height = 46;

    report::Band& warningBand = qRep.titleBand();
    warningBand.height = 22;
    report::Item& warning = Label(warningBand, QStringLiteral("lBrUrz"), {0, 2, PageWidth(), 18},
                                  QStringLiteral(" Sprawdź kody urzędów skarbowych -> ustawienia, słowniki"));
    warning.font.setPointSize(12);
    warning.setBold(true);
    // The band's print decision comes from the check each time the band prints, so it shows only
    // when codes are reported missing.
    warningBand.beforePrint = [this](report::Band&, bool& print) { print = TaxOfficeCodesMissing(); };

    const Qt::Alignment right = Qt::AlignRight;
    // The Lp column has no data field; its item, found below as lLp, is handed to ShowDetailNumber
    // instead.
    BuildColumns({
        {{}, QStringLiteral("Lp"), {}, 30},
        {{}, QStringLiteral("Nazwisko i imię (nr ETO)"), QStringLiteral("Osoba"), 170, {}, right},
        {QStringLiteral("Urz."), QStringLiteral("skarb"), QStringLiteral("Urz"), 40, {}, right},
        {{}, QStringLiteral("Kraj"), QStringLiteral("Kraj"), 30, {}, right},
        {{}, QStringLiteral("Woj."), QStringLiteral("Woj"), 70, {}, right},
        {{}, QStringLiteral("Powiat"), QStringLiteral("Pow"), 70, {}, right},
        {{}, QStringLiteral("Gmina"), QStringLiteral("Gm"), 70, {}, right},
        {QStringLiteral("Nr"), QStringLiteral("domu"), QStringLiteral("Dom"), 35, {}, right},
        {{}, QStringLiteral("Miasto"), QStringLiteral("Miasto"), 70, {}, right},
        {QStringLiteral("Kod"), QStringLiteral("poczt."), QStringLiteral("Kod"), 45, {}, right},
        {{}, QStringLiteral("Poczta"), QStringLiteral("Poczta"), 70, {}, right},
    });
    // The person column wraps and stretches, so a long name makes its row taller.
    Find(QStringLiteral("Osoba")).wordWrap = true;
    Find(QStringLiteral("Osoba")).autoStretch = true;
    ShowDetailNumber(qRep, Find(QStringLiteral("lLp")));
    // Both parameters are small integers; Prepare fills @Rok from the year.
    DeclareProcedure(QStringLiteral("pl_Pit11_brak;1"), {{"@Rok", data::FieldType::SmallInt}, {"@JK", data::FieldType::SmallInt}});
}

void TrZestPit11b::Prepare()
{
    // With RokOd equal to Y, the title reads the designed title followed by " (rok: Y)".
    SetTitle(DesignedTitle + QStringLiteral(" (rok: ") + QString::number(ReportParams.RokOd) + QStringLiteral(")"));
    SetParam(QStringLiteral("@Rok"), ReportParams.RokOd);
}

bool TrZestPit11b::TaxOfficeCodesMissing()
{
    try {
        // The employer's tax office type and ID for the current JK come from two separate queries
        // on kdsParametry.
        const QString type = LookUp(QStringLiteral("SELECT UrzSkarbowyT FROM kdsParametry WHERE JK=:JK"),
                                    {{QStringLiteral("JK"), CurrentJK}}, QStringLiteral("UrzSkarbowyT"))
                                 .toString();
        const int office = LookUp(QStringLiteral("SELECT UrzSkarbowyID FROM kdsParametry WHERE JK=:JK"),
                                  {{QStringLiteral("JK"), CurrentJK}}, QStringLiteral("UrzSkarbowyID"))
                               .toInt();
        // An empty type or an ID of zero or less counts as missing, so the warning prints when the
        // employer has no office set.
        if (type.isEmpty() || office <= 0)
            return true;
        // Offices of that type whose KodU is null or empty match this query; a valid TypU result
        // is taken to mean at least one such office exists.
        return LookUp(QStringLiteral("SELECT  * FROM fksUrzedyWykaz WHERE (TypU=:TypU) AND (len(IsNull(KodU,''))=0)"),
                      {{QStringLiteral("TypU"), type}}, QStringLiteral("TypU"))
            .isValid();
    } catch (const std::exception&) {
        // Any failure in the lookups counts as missing codes, so an error shows the warning rather
        // than hiding it.
        return true;
    }
}
