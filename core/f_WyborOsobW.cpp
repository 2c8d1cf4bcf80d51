/*
 * A multiple-choice picker for adding persons to a payroll list. The list query runs in batch mode
 * with an extra @Bez flag, taken from the "only without limits" box. A leading Dopisać column
 * holds each person's mark. A grid choice toggles the mark in the server table #Osoby, through a
 * separate command on the shared connection, and also in the current row. The Dopisz button hands
 * the persons back through HandPersonsBack and then closes the picker.
 */
#include "core/f_WyborOsobW.h"

#include "core/f_dane.h"
#include "core/f_dialog.h"
#include "core/u_SysExceptions.h"

#include "platform/widgets/data_grid.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QFrame>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QHBoxLayout>

namespace {

// Five minutes for each mark update on #Osoby.
constexpr int MarkTimeoutSeconds = 300;

widgets::GridColumns markColumns()
{
    widgets::GridColumns columns = PersonListColumns();
    // Inserted at the front, so the mark is the grid's leftmost column.
    columns.insert(columns.begin(), widgets::GridColumn{QStringLiteral("Tak"), QStringLiteral("Dopisać"), 46, Qt::AlignHCenter});
    return columns;
}

const QString marked = QStringLiteral("V");

} // namespace

TfWyborOsobW::TfWyborOsobW()
    : TPersonPickerForm(QStringLiteral("fWyborOsobW"), QStringLiteral("pl_WykazOsobW;1"), markColumns()),
      m_qTak(std::make_unique<data::Command>(SharedConnection()))
{
    setWindowTitle(QStringLiteral("Wybór osób  do dopisania na listę płac"));
    resize(667, 438);
    qTak = m_qTak.get();
    qTak->setCommandTimeout(MarkTimeoutSeconds);
    qWykaz->setBatchMode(true);
    qWykaz->parameters().add(QStringLiteral("@Bez"), data::FieldType::TinyInt);
    klWybor->setText(QStringLiteral("&Dopisz"));

    xBez = new QCheckBox(QStringLiteral("Tylko bez ograniczeń"), Panel1);
    xBez->setObjectName(QStringLiteral("xBez"));
    FilterLayout()->insertWidget(3, xBez);
    connectGuarded(xBez, &QCheckBox::clicked, this, [this] { bezClicked(); });
}

void TfWyborOsobW::FormCreate()
{
    Service().Serve(PickerCaller);
    setWindowTitle(PickerCallerCaption(windowTitle()));
    // Bez starts at 0, so the first load includes persons with limits.
    Bez = 0;
    StartFilters(0, 1, 1);
}

void TfWyborOsobW::SetListParameters()
{
    qWykaz->param(QStringLiteral("@Bez")).setValue(Bez);
}

void TfWyborOsobW::bezClicked()
{
    const qint16 ticked = xBez->isChecked() ? 1 : 0;
    // An unchanged flag needs no reload.
    if (ticked == Bez)
        return;
    Bez = ticked;
    RefreshList();
}

void TfWyborOsobW::GridChoice()
{
    ToggleMark();
}

void TfWyborOsobW::ToggleMark()
{
    if (!StandOnRow())
        return;
    const bool isMarked = qWykaz->field(QStringLiteral("Tak")).asString() == marked;
    // A person the server marks as locked for the login cannot be marked; a mark may be cleared.
    if (!isMarked && RefuseLocked(QStringLiteral("\r\nMasz ograniczony dostęp do danego pracownika")))
        return;
    const QString mark = isMarked ? QStringLiteral(" ") : marked;
    // The mark itself is written into the SQL text; only UID is a parameter.
    qTak->setCommandText(isMarked ? QStringLiteral("UPDATE #Osoby SET Tak=' ' WHERE (UID=:UID)")
                                  : QStringLiteral("UPDATE #Osoby SET Tak='V' WHERE (UID=:UID)"));
    qTak->param(QStringLiteral("UID")).setValue(qWykaz->field(QStringLiteral("UID")).asString());
    qTak->execute();
    // The grid shows the mark only once the table holds it.
    qWykaz->edit();
    qWykaz->field(QStringLiteral("Tak")).setValue(mark);
    qWykaz->post();
}

void TfWyborOsobW::ChoosePersons()
{
    Service().Serve(PickerCaller);
    // The persons are handed back before closing, so a throw from ClosePicker comes after the
    // hand-over and is caught below.
    HandPersonsBack(this);
    try {
        ClosePicker();
    } catch (const std::exception&) {
        // the picker goes all the same
    }
}
