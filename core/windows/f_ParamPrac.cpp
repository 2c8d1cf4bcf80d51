/*
 * Hands the arrival time of the current parameter row to the persons marked in the temporary
 * #Osoby table. ShowPerson opens qPar2 with the person's parameters ordered by Typ. PersonsPicked
 * then reads CzasOdG and CzasOdM from the current row; if both can be read, it updates the Typ 11
 * rows of marked persons (Tak 'V', OgrDostep not 'V') and inserts Typ 11 rows for those who have
 * none.
 */
#include "core/windows/f_ParamPrac.h"

#include "core/globals.h"

namespace {

// An integer field of the current row; -1 when it is null or cannot be read.
int timePart(data::DataSet& dataSet, const QString& name)
{
    // Any std::exception raised while reading the row, such as one from an unknown field name,
    // also gives -1.
    try {
        if (!dataSet.active() || dataSet.isEmpty())
            return -1;
        data::Field field = dataSet.field(name);
        return field.isNull() ? -1 : field.asInteger();
    } catch (const std::exception&) {
        return -1;
    }
}

} // namespace

TfParamPrac::TfParamPrac()
    : TPickedWindow(QStringLiteral("fParamPrac"), QStringLiteral("Indywidulane parametry pracownika")),
      qPar2(NewDataSet(QStringLiteral("qPar2"))),
      qZmC(NewCommand())
{
    qPar2->setCommandText(QStringLiteral("SELECT * FROM kdtPracownicy_Par WHERE UID_tblPracownicy=:wUID ORDER BY Typ"));
}

void TfParamPrac::PersonsPicked()
{
    // Cleared before the checks, so it is cleared even when nothing is written.
    PickerCaller.clear();
    const int hours = timePart(*qPar2, QStringLiteral("CzasOdG"));
    const int minutes = timePart(*qPar2, QStringLiteral("CzasOdM"));
    // A null or unreadable hour or minute, or a missing current row, writes nothing and leaves
    // CzasyPrzypisane as it was.
    if (hours < 0 || minutes < 0)
        return;
    CzasyPrzypisane = 1;
    const QVariantMap time{{QStringLiteral("G"), hours}, {QStringLiteral("M"), minutes}};
    ExecuteWithParams(*qZmC,
                      QStringLiteral("UPDATE kdtPracownicy_Par SET CzasOdG=:G, CzasOdM=:M FROM kdtPracownicy_Par p "
                                     "INNER JOIN #Osoby o ON p.UID_tblPracownicy=o.UID "
                                     "WHERE (p.Typ=11) AND (o.Tak='V') AND (o.OgrDostep<>'V')"),
                      time);
    // The left join keeps only marked persons without a Typ 11 row, so the insert never gives
    // anyone a second one.
    ExecuteWithParams(*qZmC,
                      QStringLiteral("INSERT INTO  kdtPracownicy_Par (UID_tblPracownicy,Typ,CzasOdG,CzasOdM) "
                                     "SELECT o.UID,11,:G,:M FROM  #Osoby o  LEFT OUTER JOIN  "
                                     "(SELECT * FROM kdtPracownicy_Par WHERE Typ=11) p  ON o.UID=p.UID_tblPracownicy "
                                     "WHERE (o.Tak='V') AND (o.OgrDostep<>'V') AND (p.UID_tblPracownicy Is Null)"),
                      time);
}

void TfParamPrac::ShowPerson(const QString& uid)
{
    OpenWithParams(*qPar2, qPar2->commandText(), {{QStringLiteral("wUID"), uid}});
}
