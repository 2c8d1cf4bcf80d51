/*
 * Both choice paths end in ChoosePerson. With no current row the picker simply closes. A locked
 * person is refused and the picker stays open. Otherwise the person goes back to the caller and
 * the picker closes.
 */
#include "core/f_WyborOsob.h"

TfWyborOsob::TfWyborOsob()
    : TPersonPickerForm(QStringLiteral("fWyborOsob"), QStringLiteral("pl_WykazOsob;1"), PersonListColumns())
{
    setWindowTitle(QStringLiteral("Wybór osób"));
    resize(603, 351);
}

void TfWyborOsob::FormCreate()
{
    Service().Serve(PickerCaller);
    StartFilters(1, 1, 1);
}

void TfWyborOsob::ChoosePerson()
{
    if (!StandOnRow()) {
        ClosePicker();
        return;
    }
    if (RefuseLocked(QStringLiteral("\r\nMasz ograniczony dostęp do danego pracownika")))
        return;
    Service().Serve(PickerCaller);
    HandPersonBack(this, PickedPerson::FromCurrentRow(*qWykaz));
    ClosePicker();
}
