/*
 * Adds a picked person to a list of public works. qWykaz holds the unit's lists, and qWykazL holds
 * the rows of one list, written back to kdtPraceS1 by ID. AddRowToList must come first: it opens
 * both sets on the list and appends a row. PersonPicked then uses qPom to check whether the person
 * is already on the current qWykaz list and, if not, writes the person into that row, which
 * PersonOfEditedRow reads back.
 */
#include "core/windows/f_PraceS.h"

#include "core/globals.h"
#include "core/shared_data.h"

#include <QtWidgets/QFormLayout>
#include <QtWidgets/QLabel>

TfPraceS::TfPraceS()
    : TPickedWindow(QStringLiteral("fPraceS"), QStringLiteral("Prace społeczno-użyteczne")),
      qWykaz(NewProcedure(QStringLiteral("qWykaz"), QStringLiteral("pl_PraceS;1"))),
      qWykazL(NewProcedure(QStringLiteral("qWykazL"), QStringLiteral("pl_PraceS1;1"))),
      qPom(NewDataSet(QStringLiteral("qPom")))
{
    qWykaz->parameters().add(QStringLiteral("@JK"), data::FieldType::SmallInt);
    qWykazL->parameters().add(QStringLiteral("@UID"), data::FieldType::Guid);
    qWykazL->setUpdateTable(QStringLiteral("kdtPraceS1"));
    qWykazL->setKeyFields(QStringLiteral("ID"));
    qWykazL->declareField(QStringLiteral("Osoba"), data::FieldType::Text, 200, data::Computed);
    qWykazL->declareField(QStringLiteral("Stanowisko"), data::FieldType::Text, 200, data::Computed);

    auto* layout = new QFormLayout(this);
    wOsoba = new QLabel(this);
    wOsoba->setObjectName(QStringLiteral("wOsoba"));
    wStanowisko = new QLabel(this);
    wStanowisko->setObjectName(QStringLiteral("wStanowisko"));
    layout->addRow(QStringLiteral("Osoba"), wOsoba);
    layout->addRow(QStringLiteral("Stanowisko"), wStanowisko);
}

void TfPraceS::PersonPicked(const PickedPerson& person)
{
    wOsoba->setText(person.PersonText());
    wStanowisko->setText(person.Stanowisko);
    const QString& uid = person.UID;
    // The list is taken from the current row of qWykaz, which AddRowToList placed on the requested
    // list.
    const QString list = qWykaz->field(QStringLiteral("UID")).asString();
    const bool alreadyOnList =
        OpenWithParams(*qPom, QStringLiteral("SELECT * FROM kdtPraceS1 WHERE (UID_kdtPraceS=:UIDl) AND (UID_tblPracownicy=:UID)"),
                       {{QStringLiteral("UIDl"), list}, {QStringLiteral("UID"), uid}});
    qPom->close();
    // A person already on the list clears the labels and leaves the new row without a person.
    if (alreadyOnList) {
        wOsoba->clear();
        wStanowisko->clear();
        return;
    }
    qWykazL->field(QStringLiteral("UID_tblPracownicy")).setValue(uid);
}

void TfPraceS::AddRowToList(const QString& listUid)
{
    qWykaz->close();
    qWykaz->param(QStringLiteral("@JK")).setValue(CurrentJK);
    qWykaz->open();
    LocateOrFirst(*qWykaz, QStringLiteral("UID"), listUid);
    qWykazL->close();
    qWykazL->param(QStringLiteral("@UID")).setValue(listUid);
    qWykazL->open();
    qWykazL->append();
    qWykazL->field(QStringLiteral("UID_kdtPraceS")).setValue(listUid);
}

QString TfPraceS::PersonOfEditedRow() const
{
    const auto state = qWykazL->state();
    // Only an inserted or edited row reports its person; a row that is only being browsed gives an
    // empty string.
    if (state != data::DataSet::State::Insert && state != data::DataSet::State::Edit)
        return {};
    return qWykazL->field(QStringLiteral("UID_tblPracownicy")).asString();
}
