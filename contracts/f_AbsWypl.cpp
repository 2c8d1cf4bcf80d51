/*
 * A side window of the payroll lists for editing one person's rows of kdtAbsencjeWypl. qSU reads
 * the person's rows, newest month first, with a computed Czas column; the edit panel, the grid and
 * the navigator share its data source dsSU. LoadData reopens the absence types for the combo,
 * stores the person and the list's year and month, and opens qSU for that person; afterInsert
 * fills new rows from those stored values.
 */
#include "contracts/f_AbsWypl.h"

#include "core/f_dane.h"
#include "core/f_glowny.h"
#include "core/shared_data.h"
#include "platform/data/dataset.h"
#include "platform/widgets/bound_controls.h"
#include "platform/widgets/data_grid.h"

#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>

TfAbsWypl::TfAbsWypl() : TListSideWindow("fAbsWypl", QStringLiteral("Absencje do wypłaty (funkcja; Abs)"))
{
    resize(720, 420);
    qSU = NewSharedDataSet(this, QStringLiteral("qSU"), {}, 300);
    // Czas passes pl_czasM the working time in minutes, 60 × hours + minutes with nulls as 0:
    // GodzRob 7 and MinRob 30 give 450.
    qSU->setCommandText(QStringLiteral(
        "SELECT * , Czas=dbo.pl_czasM(60*IsNull(GodzRob,0)+IsNull(MinRob,0))\r\nFROM kdtAbsencjeWypl\r\n"
        "WHERE UID_tblPracownicy=:wUID\r\nORDER BY Rok DESC, Miesiac DESC, TypAbsencji"));
    qSU->setUpdateTable(QStringLiteral("kdtAbsencjeWypl"));
    qSU->setKeyFields(QStringLiteral("ID"));
    // Czas is not a column of kdtAbsencjeWypl, the update table, so it is declared as a Computed
    // text field five characters wide.
    qSU->declareField(QStringLiteral("Czas"), data::FieldType::Text, 5, data::Computed);
    // Defaults come from the values LoadData stored; a row inserted before any LoadData gets an
    // empty person and year and month 0.
    qSU->afterInsert = [this](data::DataSet& ds) {
        ds.field(QStringLiteral("UID_tblPracownicy")).setValue(PersonUID);
        ds.field(QStringLiteral("Rok")).setValue(ListYear);
        ds.field(QStringLiteral("Miesiac")).setValue(ListMonth);
        // DataDo gets today as a date-time at midnight.
        ds.field(QStringLiteral("DataDo")).setValue(QDate::currentDate().startOfDay());
    };
    qTypAbs = NewSharedDataSet(
        this, QStringLiteral("qTypAbs"),
        QStringLiteral("SELECT *,\r\nNapis=Symbol+' - '+IsNull(Nazwa,'')\r\nFROM kdsTypyAbsencji\r\nORDER BY Symbol"), 600);
    dsSU = new widgets::DataSource(qSU, this);

    panEdit = new QWidget(this);
    panEdit->setObjectName(QStringLiteral("panEdit"));
    auto* grid = new QGridLayout(panEdit);
    // A maxLength of 0 keeps the edit's own limit; each edit is at most 90 pixels wide.
    auto edit = [&](const char* name, const char* field, int maxLength) {
        auto* e = new widgets::BoundEdit(dsSU, QLatin1String(field), panEdit);
        e->setObjectName(QLatin1String(name));
        if (maxLength > 0)
            e->setMaxLength(maxLength);
        e->setMaximumWidth(90);
        return e;
    };
    wRok = edit("wRok", "Rok", 4);
    grid->addWidget(new QLabel(QStringLiteral("   Rok"), panEdit), 0, 0);
    grid->addWidget(wRok, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("   Miesiąc"), panEdit), 0, 2);
    grid->addWidget(edit("wMiesiac", "Miesiac", 4), 0, 3);
    // The combo writes Symbol into TypAbsencji and shows Napis, the symbol and name joined by " -
    // ".
    wTypAbs = new widgets::LookupCombo(new widgets::DataSource(qTypAbs, this), QStringLiteral("Symbol"), QStringLiteral("Napis"), panEdit);
    wTypAbs->setObjectName(QStringLiteral("wTypAbs"));
    wTypAbs->bind(dsSU, QStringLiteral("TypAbsencji"));
    grid->addWidget(new QLabel(QStringLiteral("   Typ absencji"), panEdit), 1, 0);
    grid->addWidget(wTypAbs, 1, 1, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("   Robocze"), panEdit), 2, 0);
    auto* time = new QHBoxLayout;
    time->addWidget(edit("wGodzRob", "GodzRob", 0));
    time->addWidget(new QLabel(QStringLiteral(":"), panEdit));
    time->addWidget(edit("wMinRob", "MinRob", 2));
    time->addWidget(edit("wDniRob", "DniRob", 0));
    grid->addLayout(time, 2, 1, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("   Kalendarzowe"), panEdit), 3, 0);
    grid->addWidget(edit("wDniKal", "DniKal", 0), 3, 1);
    grid->addWidget(new QLabel(QStringLiteral("    Do dnia"), panEdit), 3, 2);
    grid->addWidget(edit("wDataDo", "DataDo", 10), 3, 3);
    body()->addWidget(panEdit);

    DBGrid1 = new widgets::DataGrid(dsSU, {
        widgets::GridColumn{"Rok", "Rok", 50}.right(),
        widgets::GridColumn{"Miesiac", "Miesic", 50}.right(),
        {"TypAbsencji", "Typ absencji", 80},
        {"DataDo", "do daty ", 90},
        widgets::GridColumn{"DniKal", "Dni kalendarzowe", 110}.right(),
        widgets::GridColumn{"DniRob", "Dni robocze", 90}.right(),
        widgets::GridColumn{"Czas", "Czas absencji (dni rob)", 140}.right(),
    }, this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    body()->addWidget(DBGrid1, 1);
    Nav1 = new TR27_DBNav(this);
    Nav1->setObjectName(QStringLiteral("Nav1"));
    Nav1->SetDataSource(dsSU);
    Nav1->SetEditFocus(wRok);
    Nav1->SetEditPanel(panEdit);
    // The panel starts disabled; the navigator holds it as its edit panel and puts focus in wRok.
    panEdit->setEnabled(false);
    body()->addWidget(Nav1);
}

void TfAbsWypl::FormCreate()
{
    // When the aListy action is read-only, the editing buttons are removed and the rows can only
    // be viewed.
    if (IsReadOnlyAction(QStringLiteral("aListy")))
        Nav1->RemoveButtons(EditingButtons);
}

void TfAbsWypl::CloseData() { qSU->close(); }

void TfAbsWypl::LoadData(const ListPerson& person)
{
    // Closing first makes each LoadData read the absence types again.
    qTypAbs->close();
    qTypAbs->open();
    PersonUID = person.UID_tblPracownicy;
    ListYear = person.Rok;
    ListMonth = person.Miesiac;
    // wUID is set before opening; CloseData closes qSU so the next LoadData opens it for another
    // person.
    qSU->param(QStringLiteral("wUID")).setValue(PersonUID);
    qSU->open();
}
