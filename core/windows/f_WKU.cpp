/*
 * Sets up the military-records window with a per-unit list procedure whose updates go to kdtWKU by
 * ID, plus a scratch data set for checking whether the picked person has a record. PersonPicked
 * inserts an empty record for a person without one, reopens the list, and puts the list into edit
 * on that person. PersonOfEditedRecord reads the person back only while the list is in edit.
 */
#include "core/windows/f_WKU.h"

#include "core/globals.h"
#include "core/shared_data.h"

TfWKU::TfWKU()
    : TPickedWindow(QStringLiteral("fWKU"), QStringLiteral("Wojsko - przydziały WKU")),
      qWykaz(NewProcedure(QStringLiteral("qWykaz"), QStringLiteral("pl_WKU;1"))),
      qDodany(NewDataSet(QStringLiteral("qDodany")))
{
    qWykaz->parameters().add(QStringLiteral("@JK"), data::FieldType::SmallInt);
    qWykaz->parameters().add(QStringLiteral("@Sortowanie"), data::FieldType::TinyInt);
    qWykaz->setUpdateTable(QStringLiteral("kdtWKU"));
    qWykaz->setKeyFields(QStringLiteral("ID"));
    // These three list columns are declared with the Computed flag, unknown type and size 0, apart
    // from the stored kdtWKU columns.
    for (const char* computed : {"NrEto", "Osoba", "Stanowisko"})
        qWykaz->declareField(QLatin1String(computed), data::FieldType::Unknown, 0, data::Computed);
}

void TfWKU::PersonPicked(const QString& uid)
{
    PickerCaller.clear();
    if (!OpenWithParams(*qDodany, QStringLiteral("SELECT * FROM kdtWKU WHERE UID_tblPracownicy=:UID"),
                        {{QStringLiteral("UID"), uid}})) {
        qDodany->append();
        qDodany->field(QStringLiteral("UID_tblPracownicy")).setValue(uid);
        qDodany->post();
        // Reopening without setting @JK again keeps the value last set by OpenList, so OpenList
        // must have run before a pick. The reopened list includes the new record.
        qWykaz->close();
        qWykaz->open();
    }
    qDodany->close();
    // Edit starts only when LocateOrFirst reports success. Otherwise PersonOfEditedRecord stays
    // empty.
    if (LocateOrFirst(*qWykaz, QStringLiteral("UID_tblPracownicy"), uid))
        qWykaz->edit();
}

void TfWKU::OpenList()
{
    qWykaz->close();
    qWykaz->param(QStringLiteral("@JK")).setValue(CurrentJK);
    qWykaz->open();
}

QString TfWKU::PersonOfEditedRecord() const
{
    if (qWykaz->state() != data::DataSet::State::Edit)
        return {};
    return qWykaz->field(QStringLiteral("UID_tblPracownicy")).asString();
}
