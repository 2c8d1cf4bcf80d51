/*
 * Registers the person-picker routes of the core's own windows. Five windows receive only the UID,
 * the public works window also fills two labels, and two windows receive the multi-person signal.
 * Each route reaches its window through the window's global pointer, which Checked resolves when
 * the route runs rather than when it is registered.
 */
#include "core/picker_routes.h"

#include "core/f_Harmonogram.h"
#include "core/f_NK.h"
#include "core/f_ParamPrac.h"
#include "core/f_PraceS.h"
#include "core/f_Pracownicy.h"
#include "core/f_RcpPar.h"
#include "core/f_WKU.h"
#include "core/f_sListy.h"
#include "core/person_pickers.h"

#include <QtWidgets/QLabel>

namespace {

// The route of a window whose callback takes only the person's UID.
template <class Form>
void registerUidRoute(const QString& caller, QPointer<Form>& form)
{
    // The lambda keeps a reference to the global pointer, not its current value, so the route
    // follows the window when it is recreated; the pointer variable must outlive the route table.
    RegisterPersonPickedRoute(caller, [&form](const PickedPerson& person) { Checked(form)->PersonPicked(person.UID); });
}

} // namespace

void RegisterCorePickerRoutes()
{
    registerUidRoute(QStringLiteral("fPracownicy"), fPracownicy);
    registerUidRoute(QStringLiteral("fRcpPar"), fRcpPar);
    registerUidRoute(QStringLiteral("fWKU"), fWKU);
    registerUidRoute(QStringLiteral("fNK"), fNK);
    registerUidRoute(QStringLiteral("fsListy"), fsListy);
    RegisterPersonPickedRoute(QStringLiteral("fPraceS"), [](const PickedPerson& person) {
        TfPraceS* form = Checked(fPraceS);
        // Both labels are filled before the window's PersonPicked runs.
        form->wOsoba->setText(person.PersonText());
        form->wStanowisko->setText(person.Stanowisko);
        form->PersonPicked(person.UID);
    });
    RegisterPersonsPickedRoute(QStringLiteral("fHarmonogram"), [] { Checked(fHarmonogram)->PersonsPicked(); });
    RegisterPersonsPickedRoute(QStringLiteral("fParamPrac"), [] { Checked(fParamPrac)->PersonsPicked(); });
}
