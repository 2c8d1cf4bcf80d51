/*
 * Builds a side window that shows two grids for the person passed to LoadData: the person's
 * positions with their pay rates, and the person's pay allowances. The constructor creates both
 * data sets as shared stored procedures and binds each one to its grid through a DataSource.
 * LoadData gives both sets the same unit, person and date parameters and opens them. CloseData
 * closes both sets. The rate and amount columns are right-aligned and shown as currency.
 */
#include "contracts/f_AktStawki.h"

#include "core/f_dane.h"
#include "core/formats.h"
#include "core/globals.h"
#include "core/shared_data.h"
#include "platform/data/currency.h"
#include "platform/data/dataset.h"
#include "platform/widgets/data_grid.h"

#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QLabel>

namespace {

// Builds a right-aligned column whose formatter shows a null value as blank. A Currency value is
// formatted directly. Any other value is parsed from its text, and text that does not parse is
// formatted as a default Currency.
widgets::GridColumn AmountColumn(const char* field, const char* title, int width)
{
    widgets::GridColumn column{QLatin1String(field), QString::fromUtf8(title), width, Qt::AlignRight};
    column.format = [](const QVariant& value) {
        return value.isNull() ? QString()
                              : FormatCurrency(value.userType() == qMetaTypeId<Currency>()
                                                   ? value.value<Currency>()
                                                   : Currency::parse(value.toString()).value_or(Currency()));
    };
    return column;
}

} // namespace

TfAktStawki::TfAktStawki() : TListSideWindow("fAktStawki", QStringLiteral("Stawki płac / Dodatki "))
{
    resize(900, 420);
    // Both sets use the same 300-second timeout and run in batch mode.
    auto procedure = [this](const char* name, const char* procedureName) {
        data::DataSet* ds = NewSharedProcedure(this, QLatin1String(name), QLatin1String(procedureName), 300);
        ds->setBatchMode(true);
        return ds;
    };
    qSt = procedure("qSt", "pl_AktStanowiskaOsoby;1");
    qDod = procedure("qDod", "pl_AktDodatkiOsoby;1");
    body()->addWidget(new QLabel(QStringLiteral("Stanowiska"), this));
    DBGrid1 = new widgets::DataGrid(new widgets::DataSource(qSt, this), {
        {"DataOd", "Od dnia", 80},
        {"DataDo", "Do dnia", 80},
        {"Stanowisko", "Stanowisko", 180},
        AmountColumn("Stawka", "Stawka", 80),
        {"TypStawki", "..", 70},
        {"Etat", "Etat", 90},
        {"WymiarEtatu", "Wymiar etatu", 80},
        {"TypUmowy", "Typ umowy", 220},
        {"RodzajZatr", "Rodzaj zatrudnienia", 140},
        {"Jednostka", "Jednostka", 140},
        {"Komorka", "Komórka kosztów", 160},
        {"KatZasz", "Kategoria zaszergowania", 80},
        {"SystemPlac", "System płac", 110},
        {"SposobZwolnienia", "Sposób zwolnienia", 100},
    }, this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    body()->addWidget(DBGrid1, 1);
    body()->addWidget(new QLabel(QStringLiteral("Dodatki płacowe"), this));
    DBGrid2 = new widgets::DataGrid(new widgets::DataSource(qDod, this), {
        {"DataOd", "Od dnia", 80},
        {"DataDo", "Do dnia", 80},
        {"Skladnik", "Składnik płac", 260},
        AmountColumn("Kwota", "Kwota", 80),
        {"Typ", "..", 110},
    }, this);
    DBGrid2->setObjectName(QStringLiteral("DBGrid2"));
    body()->addWidget(DBGrid2, 1);
}

void TfAktStawki::CloseData()
{
    qSt->close();
    qDod->close();
}

void TfAktStawki::LoadData(const ListPerson& person)
{
    // Both procedures get the same three parameters, so the two grids always describe the same
    // person.
    for (data::DataSet* ds : {qSt, qDod}) {
        ds->parameters().add(QStringLiteral("@JK")).setValue(CurrentJK);
        ds->parameters().add(QStringLiteral("@UID")).setValue(person.UID_tblPracownicy);
        // The date is the start of today, so the sets show the positions and allowances that are
        // in force today.
        ds->parameters().add(QStringLiteral("@Dzien")).setValue(QDate::currentDate().startOfDay());
        ds->open();
    }
}
