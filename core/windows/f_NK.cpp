/*
 * Holds the part of this window that the single-person picker calls. PersonPicked starts a new,
 * unposted qWykaz row for the picked UID, dated today with TypNK 0. It then shows the person's
 * caption and position in two plain labels, filled from a one-off query. The kinds list qNK is
 * reopened filtered to Typ = 0 only when TypNK shows that another kind is loaded. RowBeingAdded
 * and FirstKindCode let other code read the row being added and the TypN letter of qNK's current
 * row.
 */
#include "core/windows/f_NK.h"

#include "core/globals.h"
#include "platform/widgets/bound_controls.h"
#include "platform/widgets/data_source.h"

#include <QtCore/QDate>
#include <QtWidgets/QFormLayout>

TfNK::TfNK()
    : TPickedWindow(QStringLiteral("fNK"), QStringLiteral("Nagrody / kary")),
      qWykaz(NewProcedure(QStringLiteral("qWykaz"), QStringLiteral("pl_NK;1"))),
      qNK(NewDataSet(QStringLiteral("qNK"))),
      qPom(NewDataSet(QStringLiteral("qPom")))
{
    // Edits to the list are written to kdtNK and keyed by ID; Osoba and Stanowisko are declared as
    // computed text fields so that the two bound labels have fields to show.
    qWykaz->setUpdateTable(QStringLiteral("kdtNK"));
    qWykaz->setKeyFields(QStringLiteral("ID"));
    for (const char* computed : {"Osoba", "Stanowisko"})
        qWykaz->declareField(QLatin1String(computed), data::FieldType::Text, 200, data::Computed);
    dsWykaz = new widgets::DataSource(qWykaz, this);

    auto* layout = new QFormLayout(this);
    tOsoba = new widgets::BoundLabel(dsWykaz, QStringLiteral("Osoba"), this);
    tOsoba->setObjectName(QStringLiteral("tOsoba"));
    tStanowisko = new widgets::BoundLabel(dsWykaz, QStringLiteral("Stanowisko"), this);
    tStanowisko->setObjectName(QStringLiteral("tStanowisko"));
    // lOsoba and lStanowisko stay hidden until a person is picked; then they replace the bound
    // labels with the texts from the person's own query.
    lOsoba = new QLabel(this);
    lOsoba->setObjectName(QStringLiteral("lOsoba"));
    lOsoba->hide();
    lStanowisko = new QLabel(this);
    lStanowisko->setObjectName(QStringLiteral("lStanowisko"));
    lStanowisko->hide();
    layout->addRow(QStringLiteral("Osoba"), tOsoba);
    layout->addRow(QString(), lOsoba);
    layout->addRow(QStringLiteral("Stanowisko"), tStanowisko);
    layout->addRow(QString(), lStanowisko);
}

void TfNK::PersonPicked(const QString& uid)
{
    PickerCaller.clear();
    // Repeated picks with kind 0 already loaded do not query the kinds list again.
    if (TypNK != 0) {
        TypNK = 0;
        qNK->close();
        qNK->setCommandText(QStringLiteral("SELECT * ,Napis=Symbol+' - '+IsNull(Nazwa,''),TypN=CASE WHEN Typ=0 THEN 'N' "
                                           "ELSE 'K' END FROM kdsTypyNK  WHERE Typ=")
                            + QStringLiteral("0") + QStringLiteral(" ORDER BY Symbol"));
        qNK->open();
    }
    // The new row is left in insert state and not posted; RowBeingAdded can read it while that
    // state lasts.
    qWykaz->append();
    qWykaz->field(QStringLiteral("UID_tblPracownicy")).setValue(uid);
    qWykaz->field(QStringLiteral("Data")).setValue(QDate::currentDate().startOfDay());
    qWykaz->field(QStringLiteral("TypNK")).setValue(QVariant(0));
    // Osoba is NrEto followed by the surname, first name and second name, each trimmed and
    // NULL-safe. Stanowisko is the person's position with the lowest Nr (the newest DataOd among
    // equal Nr), shown as "(Nr) name". The UID travels as a bound parameter.
    OpenWithParams(*qPom,
                   QStringLiteral("SELECT Osoba=convert(varchar(10),NrEto)+' - '+Rtrim(IsNull(Nazwisko,''))+' '+"
                                  "Rtrim(IsNull(Imie,''))+' '+Rtrim(IsNull(ImieDrugie,'')), "
                                  "Stanowisko=(SELECT TOP 1 St='('+convert(varchar(2),s.Nr)+') '+IsNull(s1.Nazwa,'') "
                                  "FROM kdtStanowiska s INNER JOIN kdsStanowiska s1 ON s.Stanowisko=s1.Symbol  "
                                  "WHERE (s.UID_tblPracownicy=o.UID) ORDER BY s.Nr,s.DataOd DESC) "
                                  "FROM tblPracownicy o WHERE UID=:UID"),
                   {{QStringLiteral("UID"), uid}});
    tOsoba->hide();
    tStanowisko->hide();
    lOsoba->setText(qPom->field(QStringLiteral("Osoba")).asString());
    lStanowisko->setText(qPom->field(QStringLiteral("Stanowisko")).asString());
    lOsoba->show();
    lStanowisko->show();
    qPom->close();
}

void TfNK::OpenList()
{
    // Closing and then opening again forces a fresh read of the procedure's result.
    qWykaz->close();
    qWykaz->open();
}

TfNK::NewRow TfNK::RowBeingAdded() const
{
    // Outside insert state, a default-constructed NewRow is returned.
    if (qWykaz->state() != data::DataSet::State::Insert)
        return {};
    return {qWykaz->field(QStringLiteral("UID_tblPracownicy")).asString(), qWykaz->field(QStringLiteral("Data")).asDate(),
            qWykaz->field(QStringLiteral("TypNK")).asInteger()};
}

QString TfNK::FirstKindCode() const
{
    // A closed or empty kinds list gives an empty text instead of reading a field.
    if (!qNK->active() || qNK->isEmpty())
        return {};
    return qNK->field(QStringLiteral("TypN")).asString();
}
