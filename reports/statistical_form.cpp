/*
 * Gives the statistical forms their employer header. AddEmployerLabels creates empty labels while
 * the design is built. ReadEmployer later queries the current unit's parameters and fills the
 * labels through FillEmployerLabels, so the labels must already exist when it runs. Title adds a
 * centred, bold heading sized from its point size.
 */
#include "reports/statistical_form.h"

#include "core/globals.h"

TStatisticalForm::TStatisticalForm(const QString& name, const QString& reportTitle) : TReportForm(name)
{
    qRep.title = reportTitle;
}

void TStatisticalForm::ReadEmployer()
{
    qPom->close();
    qPom->setCommandText(QStringLiteral(
        "SELECT PKD,Regon,NazwaF=NazwaFirmy, MiastoF=IsNull(Kod,'')+' '+IsNull(Miasto,''),UlicaF= "
        "Rtrim(IsNull(Ulica,''))+' '+Rtrim(IsNull(NrDomu,''))+CASE WHEN Len(IsNull(NrLokalu,''))>0 THEN "
        "'/'+Rtrim(NrLokalu) ELSE '' END  FROM kdsParametry WHERE JK=") + QString::number(CurrentJK));
    qPom->open();
    // If there is no parameter row for CurrentJK, all three texts are empty, and the REGON label
    // prints only its prefix.
    const bool found = !qPom->isEmpty();
    const auto text = [&](const char* field) {
        return found ? qPom->field(QString::fromLatin1(field)).asString() : QString();
    };
    m_regon = text("Regon");
    m_pkd = text("PKD");
    const QString name = text("NazwaF");
    // The name is copied out before the query is closed, because the field values are read from
    // the open query.
    qPom->close();
    qRep.findItem(QStringLiteral("LNazwaFirmy"))->caption = name;
    FillEmployerLabels();
}

void TStatisticalForm::AddEmployerLabels(report::Band& band, qreal top, const QString& pkdPrefix)
{
    m_pkdPrefix = pkdPrefix;
    Label(band, QStringLiteral("LNazwaFirmy"), {0, top, PageWidth(), 16}, {});
    Label(band, QStringLiteral("lRegon"), {0, top + 16, 300, 15}, {});
    // A null prefix adds no PKD label; an empty but non-null prefix adds one showing just the
    // code. FillEmployerLabels checks for lPKD, so it handles both cases.
    if (!pkdPrefix.isNull())
        Label(band, QStringLiteral("lPKD"), {0, top + 31, 300, 15}, {});
}

void TStatisticalForm::FillEmployerLabels()
{
    qRep.findItem(QStringLiteral("lRegon"))->caption = QStringLiteral("REGON:  ") + m_regon;
    if (report::Item* pkd = qRep.findItem(QStringLiteral("lPKD")))
        pkd->caption = m_pkdPrefix + m_pkd;
}

report::Item& TStatisticalForm::Title(report::Band& band, const QString& name, qreal top, const QString& text,
                                      int pointSize)
{
    // The box is twice the point size high, for example 28 for the default 14.
    report::Item& title = Label(band, name, {0, top, PageWidth(), pointSize * 2.}, text, Qt::AlignHCenter);
    title.font.setPointSize(pointSize);
    title.setBold(true);
    return title;
}
