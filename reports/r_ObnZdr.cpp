/*
 * Builds the landscape list of reduced health contributions. The page header holds the employer
 * block at the left and the title and period at the right. The columns share one amount mask and
 * let the name and address wrap. Prepare reads the employer's address into the header through the
 * shared qPom query and writes the period into the title. It then passes the month range and the
 * approval flag to the procedure and adds the filter lines.
 */
#include "reports/r_ObnZdr.h"

#include "core/globals.h"
#include "core/report_params.h"
#include "core/text_routines.h"
#include "reports/titled_list_form.h"

namespace {

const QString AmountMask = QStringLiteral("### ### ##0.00");
constexpr qreal LineHeight = 14;

}  // namespace

TrObnZdr::TrObnZdr()
    : TPersonListForm(QStringLiteral("rObnZdr"), report::Orientation::Landscape, QStringLiteral("ObnZdr"), {})
{
    BuildHeader();
    AddDescriptionBand(3);
    const QString contribution = QStringLiteral("Składka na ubezp.");
    BuildColumns({
        {{}, QStringLiteral("Lp"), {}, 30, {}, Qt::AlignRight},
        {{}, QStringLiteral("Nazwisko i imię (nr ETO)"), QStringLiteral("Osoba"), 230},
        {{}, QStringLiteral("Pesel"), QStringLiteral("Pesel"), 90},
        {{}, QStringLiteral("Adres"), QStringLiteral("Adres"), 270},
        {{}, QStringLiteral("Podstawa"), QStringLiteral("Podstawa"), 100, AmountMask, Qt::AlignRight},
        {{}, QStringLiteral("wyliczona"), QStringLiteral("SklWyl"), 100, AmountMask, Qt::AlignRight, false, contribution},
        {{}, QStringLiteral("obnizona"), QStringLiteral("SklObn"), 100, AmountMask, Qt::AlignRight, false, contribution},
        {{}, QStringLiteral("Różnica"), QStringLiteral("Roznica"), 100, AmountMask, Qt::AlignRight},
    });
    // Long names and addresses wrap and let the row grow instead of being cut off.
    for (const char* stretching : {"Osoba", "Adres"}) {
        report::Item& item = Find(QString::fromLatin1(stretching));
        item.wordWrap = true;
        item.autoStretch = true;
    }
    ShowDetailNumber(qRep, Find(QStringLiteral("lLp")));
    BuildSummary();
    m_closesWaitWindow = true;
    DeclareProcedure(QStringLiteral("plr_ZestObnZdr;1"),
                     {{"@JK", data::FieldType::SmallInt}, {"@RokOd", data::FieldType::SmallInt},
                      {"@MiesOd", data::FieldType::Word}, {"@RokDo", data::FieldType::SmallInt},
                      {"@MiesDO", data::FieldType::Word}, {"@KodNFZ", data::FieldType::Text, 3},
                      {"@Zatw", data::FieldType::Boolean}, {"@Uz", data::FieldType::Text, 20}});
}

// The employer's name, street, town, REGON and NIP at the left; the title and the
// period at the right.
void TrObnZdr::BuildHeader()
{
    report::Band& header = qRep.pageHeader();
    const qreal half = PageWidth() / 2;
    const qreal titleLeft = half - 90;  // the title is wider than half the page
    // The company name is cut to end where the title starts.
    Find(QStringLiteral("LNazwaFirmy")).geometry.setWidth(titleLeft);
    const char* lines[] = {"lAdres", "lAdres1", "lRegon", "lNip"};
    // Four lines at y 16, 30, 44 and 58, below the company name; they start empty and EmployerData
    // fills them.
    for (int i = 0; i < 4; ++i)
        Label(header, QString::fromLatin1(lines[i]), {0, 16 + i * LineHeight, titleLeft, LineHeight}, {});
    report::Item& title = Label(header, QStringLiteral("lTytul"), {titleLeft, 0, PageWidth() - titleLeft, 26},
                                QStringLiteral("Wykaz osób z obniżoną składką na ubezpieczenie zdrowotne"), Qt::AlignRight);
    title.font.setPointSize(16);
    title.setBold(true);
    Find(QStringLiteral("lTyt")).geometry = {half, 30, half, 20};
    // 16 + 4 * 14 + 4 = 76, which is 4 below the bottom of the last employer line.
    header.height = 16 + 4 * LineHeight + 4;
}

void TrObnZdr::Prepare()
{
    const TReportParams& p = ReportParams;
    EmployerData();
    PeriodTitle();
    SetParam(QStringLiteral("@RokOd"), p.RokOd);
    SetParam(QStringLiteral("@MiesOd"), p.MiesOd);
    SetParam(QStringLiteral("@RokDo"), p.RokDo);
    SetParam(QStringLiteral("@MiesDo"), p.MiesDo);
    SetParam(QStringLiteral("@Zatw"), p.Flag);
    ApprovedOnlyLine(p.Flag);
    HealthFundLine(p.SP);
}

void TrObnZdr::EmployerData()
{
    // qPom is shared, so it is closed before its command is replaced and closed again once the
    // captions are read.
    qPom->close();
    // UlicaF adds "/" and the flat number only when NrLokalu is not empty.
    qPom->setCommandText(
        QStringLiteral("SELECT NazwaF=NazwaFirmy, MiastoF=IsNull(Kod,'')+' '+IsNull(Miasto,''),UlicaF= "
                       "Rtrim(IsNull(Ulica,''))+' '+Rtrim(IsNull(NrDomu,''))+CASE WHEN Len(IsNull(NrLokalu,''))>0 THEN "
                       "'/'+Rtrim(NrLokalu) ELSE '' END,  NIP, Regon FROM kdsParametry WHERE JK=") +
        QString::number(CurrentJK));
    qPom->open();
    // With no row for CurrentJK, the four captions keep the text they had.
    if (!qPom->isEmpty()) {
        auto text = [this](const char* field) { return qPom->field(QString::fromLatin1(field)).asString(); };
        Find(QStringLiteral("lAdres")).caption = text("UlicaF");
        Find(QStringLiteral("lAdres1")).caption = text("MiastoF");
        Find(QStringLiteral("lRegon")).caption = QStringLiteral("Regin: ") + text("Regon");
        Find(QStringLiteral("lNip")).caption = QStringLiteral("NIP: ") + text("NIP");
    }
    qPom->close();
}

void TrObnZdr::PeriodTitle()
{
    const TReportParams& p = ReportParams;
    QString period = MonthName(p.MiesOd);
    // With different years the title reads "<from month> <from year> r.  - <to month> <to year> r.
    // ". With the same year but different months it reads "<from month> - <to month> <year> r. ".
    // With the same month and year it reads "<month> <year> r. ".
    if (p.RokOd != p.RokDo)
        period += QStringLiteral(" ") + QString::number(p.RokOd) + QStringLiteral(" r.  - ") + MonthName(p.MiesDo);
    else if (p.MiesOd != p.MiesDo)
        period += QStringLiteral(" - ") + MonthName(p.MiesDo);
    SetTitle(period + QStringLiteral(" ") + QString::number(p.RokDo) + QStringLiteral(" r. "));
}

void TrObnZdr::HealthFundLine(const QString& branch)
{
    // When no branch is chosen, neither the parameter nor a filter line is set.
    if (branch.isEmpty())
        return;
    SetParam(QStringLiteral("@KodNFZ"), branch);
    QString line = QStringLiteral("oddział NFZ: ") + branch;
    // The branch name is appended only when the lookup finds one.
    if (const QString name = LookUpName(QStringLiteral("kdsKasyChorych"), branch, false); !name.isEmpty())
        line += QStringLiteral(" - ") + name;
    AddFilterLine(line);
}
