#include "core/windows/core_windows.h"

#include "core/windows/FU_MenuPr.h"
#include "core/windows/f_Harmonogram.h"
#include "core/windows/f_NK.h"
#include "core/windows/f_OgrDostep.h"
#include "core/windows/f_ParamPrac.h"
#include "core/windows/f_PraceS.h"
#include "core/windows/f_Pracownicy.h"
#include "core/windows/f_RcpPar.h"
#include "core/windows/f_WKU.h"
#include "core/windows/f_sListy.h"
#include "core/subsystem_hooks.h"

namespace {

// A window whose general-picker callback takes only the person's UID.
template <class Form>
void registerUidCaller(QPointer<Form>& form, const QString& formName)
{
    RegisterWindow(form, formName);
    RegisterPersonPickedRoute(formName, [&form](const PickedPerson& person) { Checked(form)->PersonPicked(person.UID); });
}

} // namespace

void RegisterCoreWindows()
{
    RegisterWindow(fOgrDostep, QStringLiteral("fOgrDostep"), {QStringLiteral("OgrDostep")});
    RegisterWindow(F_MenuPr, QStringLiteral("F_MenuPr"), {QStringLiteral("InfMenu")});

    registerUidCaller(fPracownicy, QStringLiteral("fPracownicy"));
    registerUidCaller(fRcpPar, QStringLiteral("fRcpPar"));
    registerUidCaller(fWKU, QStringLiteral("fWKU"));
    registerUidCaller(fNK, QStringLiteral("fNK"));
    registerUidCaller(fsListy, QStringLiteral("fsListy"));

    RegisterWindow(fPraceS, QStringLiteral("fPraceS"));
    RegisterPersonPickedRoute(QStringLiteral("fPraceS"),
                              [](const PickedPerson& person) { Checked(fPraceS)->PersonPicked(person); });

    RegisterWindow(fHarmonogram, QStringLiteral("fHarmonogram"));
    RegisterPersonsPickedRoute(QStringLiteral("fHarmonogram"), [] { Checked(fHarmonogram)->PersonsPicked(); });
    RegisterPersonsPickerCaption(QStringLiteral("fHarmonogram"), [] { return Checked(fHarmonogram)->PickerCaption(); });

    RegisterWindow(fParamPrac, QStringLiteral("fParamPrac"));
    RegisterPersonsPickedRoute(QStringLiteral("fParamPrac"), [] { Checked(fParamPrac)->PersonsPicked(); });
    RegisterPersonsPickerCaption(QStringLiteral("fParamPrac"),
                                 [] { return QStringLiteral("Wybór osób do przypisania czasu przyjścia "); });
}
