#include "core/f_WyborOsob.h"

QPointer<TfWyborOsob> fWyborOsob;

namespace {

widgets::GridColumns personColumns()
{
    return {
        Column(QStringLiteral("OgrDostep"), QStringLiteral("Ogr"), 30, Qt::AlignHCenter),
        Column(QStringLiteral("NrEto"), QStringLiteral("Nr Eto"), 50).right(),
        Column(QStringLiteral("Osoba"), QString(), 200),
        Column(QStringLiteral("Nazwisko")).hidden(),
        Column(QStringLiteral("Imie")).hidden(),
        Column(QStringLiteral("ImieDrugie")).hidden(),
        Column(QStringLiteral("Stanowisko"), QStringLiteral("Stanowisko "), 160),
        Column(QStringLiteral("Jedn"), QStringLiteral("Jednostka")),
        Column(QStringLiteral("Komorka"), QStringLiteral("Komórka")),
        Column(QStringLiteral("UID")).hidden(),
    };
}

} // namespace

TfWyborOsob::TfWyborOsob()
    : TPersonPickerForm(QStringLiteral("fWyborOsob"), QStringLiteral("pl_WykazOsob;1"), personColumns())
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
