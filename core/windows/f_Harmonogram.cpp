/*
 * Holds the schedule window's grid and the two steps that the multi-person picker triggers.
 * PersonsPicked adds the marked persons to the shown group's schedule through pl_HarmonogramDG and
 * then reloads with co = 1. RefreshList hides the day columns the month lacks and reopens
 * pl_Harmonogram1 either for the chosen set of groups or for one group symbol. Both steps read the
 * public fields Rok, Miesiac, GroupSymbol and GroupSetUid together with the global CurrentJK.
 */
#include "core/windows/f_Harmonogram.h"

#include "core/f_WyborOsobW.h"
#include "core/globals.h"
#include "core/shared_data.h"
#include "platform/widgets/data_grid.h"
#include "platform/widgets/data_source.h"

#include <QtCore/QDate>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QVBoxLayout>

namespace {

// Nine fixed columns come first, so K1 lands at index 9, the value of FirstDayColumn, and K31 at
// 39.
widgets::GridColumns scheduleColumns()
{
    using widgets::GridColumn;
    widgets::GridColumns columns{
        GridColumn{QStringLiteral("OgrDostep"), QStringLiteral("Ogr"), 30, Qt::AlignHCenter},
        GridColumn{QStringLiteral("Grupa"), QString(), 40},
        GridColumn{QStringLiteral("Rok"), QString(), 40},
        GridColumn{QStringLiteral("Miesiac"), QStringLiteral("Mies."), 36},
        GridColumn{QStringLiteral("Osoba"), QString(), 180},
        GridColumn{QStringLiteral("Stanowisko"), QString(), 140},
        GridColumn{QStringLiteral("Nazwa"), QString(), 120},
        GridColumn{QStringLiteral("SCs"), QString(), 40},
        GridColumn{QStringLiteral("SD"), QString(), 30},
    };
    // All 31 day columns always exist; showDayColumns hides the ones that the month does not have.
    for (int day = 1; day <= 31; ++day)
        columns.push_back(GridColumn{QStringLiteral("K%1").arg(day), QString::number(day), 26, Qt::AlignHCenter});
    return columns;
}

} // namespace

TfHarmonogram::TfHarmonogram()
    : TPickedWindow(QStringLiteral("fHarmonogram"), QStringLiteral("Harmonogram czasu pracy")),
      qGrupa(NewProcedure(QStringLiteral("qGrupa"), QStringLiteral("pl_Harmonogram1;1"))),
      qZbH(NewCommand())
{
    // The parameters are declared once, with their server types and sizes; RefreshList only sets
    // their values.
    data::Parameters& params = qGrupa->parameters();
    params.add(QStringLiteral("@JK"), data::FieldType::SmallInt);
    params.add(QStringLiteral("@Rok"), data::FieldType::SmallInt);
    params.add(QStringLiteral("@Miesiac"), data::FieldType::TinyInt);
    params.add(QStringLiteral("@Co"), data::FieldType::TinyInt);
    params.add(QStringLiteral("@Grupa"), data::FieldType::Text, 3);
    params.add(QStringLiteral("@UIDg"), data::FieldType::Guid);
    params.add(QStringLiteral("@Uz"), data::FieldType::Text, 20);

    auto* layout = new QVBoxLayout(this);
    wGrupy = new QCheckBox(QStringLiteral(" Wybrane grupy"), this);
    wGrupy->setObjectName(QStringLiteral("wGrupy"));
    layout->addWidget(wGrupy);
    PC = new QTabWidget(this);
    PC->setObjectName(QStringLiteral("PC"));
    Ts1 = new QWidget(PC);
    Ts1->setObjectName(QStringLiteral("Ts1"));
    PC->addTab(Ts1, QStringLiteral("Harmonogram"));
    layout->addWidget(PC);
    dsGrupa = new widgets::DataSource(qGrupa, this);
    DBg = new widgets::DataGrid(dsGrupa, scheduleColumns(), Ts1);
    DBg->setObjectName(QStringLiteral("DBg"));
    (new QVBoxLayout(Ts1))->addWidget(DBg);
}

QString TfHarmonogram::PickerCaption() const
{
    return QStringLiteral("Wybór osób do dopisania do harmonogramu grupy ") + GroupSymbol;
}

void TfHarmonogram::PersonsPicked()
{
    PickerCaller.clear();
    // The procedure takes its arguments by position; the symbol travels bound.
    ExecuteWithParams(*qZbH, QStringLiteral("EXEC pl_HarmonogramDG :JK,:Rok,:Miesiac,:Grupa"),
                      {{QStringLiteral("JK"), CurrentJK},
                       {QStringLiteral("Rok"), Rok},
                       {QStringLiteral("Miesiac"), Miesiac},
                       {QStringLiteral("Grupa"), GroupSymbol}});
    // co = 1 tells the procedure that the group was just filled, and it also makes RefreshList
    // skip going back to the remembered row.
    RefreshList(1);
    PC->setCurrentWidget(Ts1);
    // An error while closing the picker is caught here, so the persons already added and the
    // reloaded list stay as they are.
    try {
        if (auto* form = FindForm<TfWyborOsobW>())
            form->ClosePicker();
    } catch (const std::exception&) {
        // the picker closes itself next
    }
}

void TfHarmonogram::showDayColumns()
{
    // K29 sits at index 9 + 28 = 37, with K30 and K31 at 38 and 39.
    const int day29 = FirstDayColumn + 28;
    const auto show = [this](int column, bool visible) { DBg->setColumnHidden(column, !visible); };
    // A 30-day month shows K29 and K30 and hides K31.
    if (Miesiac == 4 || Miesiac == 6 || Miesiac == 9 || Miesiac == 11) {
        show(day29, true);
        show(day29 + 1, true);
        show(day29 + 2, false);
    } else if (Miesiac == 2) {
        // February's last day is the day before 1 March: Rok 2024 gives 29 and shows K29, while
        // 2023 gives 28 and hides it.
        show(day29, QDate(Rok, 3, 1).addDays(-1).day() == 29);
        show(day29 + 1, false);
        show(day29 + 2, false);
    } else {
        // Every other month shows all three columns, and so does Miesiac 0 before a month has been
        // set.
        for (int column = day29; column <= day29 + 2; ++column)
            show(column, true);
    }
}

void TfHarmonogram::RefreshList(int co)
{
    showDayColumns();
    // The current row's ID is remembered so an ordinary reload can return to it; a closed or empty
    // set, or an error while reading it, leaves 0.
    int remembered = 0;
    try {
        if (qGrupa->active() && !qGrupa->isEmpty())
            remembered = qGrupa->field(QStringLiteral("ID")).asInteger();
    } catch (const std::exception&) {
        remembered = 0;
    }
    // The set is closed before the parameters change, so in single-group mode without a symbol the
    // method returns with the list closed and empty.
    qGrupa->close();
    qGrupa->param(QStringLiteral("@JK")).setValue(CurrentJK);
    qGrupa->param(QStringLiteral("@Rok")).setValue(Rok);
    qGrupa->param(QStringLiteral("@Miesiac")).setValue(Miesiac);
    qGrupa->param(QStringLiteral("@Co")).setValue(co);
    // With wGrupy checked, the set UID selects the groups and the symbol is sent empty; otherwise
    // only the symbol is sent and the UID is cleared.
    if (wGrupy->isChecked()) {
        qGrupa->param(QStringLiteral("@Grupa")).setValue(QString());
        qGrupa->param(QStringLiteral("@UIDg")).setValue(GroupSetUid);
    } else {
        if (GroupSymbol.isEmpty())
            return;
        qGrupa->param(QStringLiteral("@Grupa")).setValue(GroupSymbol);
        qGrupa->param(QStringLiteral("@UIDg")).clear();
    }
    qGrupa->param(QStringLiteral("@Uz")).setValue(RestrictedLogin);
    qGrupa->open();
    // Setting @Co back to 0 after the open means a reopen that does not go through RefreshList
    // runs as an ordinary load and not as a fill.
    qGrupa->param(QStringLiteral("@Co")).setValue(0);
    // Only an ordinary reload goes back to the remembered ID; after a fill the position stays
    // where the open left it.
    if (co == 0)
        LocateOrFirst(*qGrupa, QStringLiteral("ID"), remembered);
}
