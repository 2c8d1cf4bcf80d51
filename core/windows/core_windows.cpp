/*
 * Registers the core windows by name and, for the windows that the pickers call back, the routes
 * that carry the picked person or persons to the window. Single-person routes pass either only the
 * UID or the whole PickedPerson, and multi-person routes call PersonsPicked without arguments.
 * fHarmonogram and fParamPrac also register the caption the multi-person picker shows.
 */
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
void registerUidCaller(const QString& formName)
{
    RegisterWindow<Form>(formName);
    // The route looks the window up through CheckedForm each time it runs instead of holding a
    // pointer from registration time.
    RegisterPersonPickedRoute(formName, [](const PickedPerson& person) { CheckedForm<Form>()->PersonPicked(person.UID); });
}

} // namespace

void RegisterCoreWindows()
{
    // Only these two are registered with action names; TF_MenuPr checks the same "InfMenu" name
    // for its read-only level.
    RegisterWindow<TfOgrDostep>(QStringLiteral("fOgrDostep"), {QStringLiteral("OgrDostep")});
    RegisterWindow<TF_MenuPr>(QStringLiteral("F_MenuPr"), {QStringLiteral("InfMenu")});

    registerUidCaller<TfPracownicy>(QStringLiteral("fPracownicy"));
    registerUidCaller<TfRcpPar>(QStringLiteral("fRcpPar"));
    registerUidCaller<TfWKU>(QStringLiteral("fWKU"));
    registerUidCaller<TfNK>(QStringLiteral("fNK"));
    registerUidCaller<TfsListy>(QStringLiteral("fsListy"));

    RegisterWindow<TfPraceS>(QStringLiteral("fPraceS"));
    RegisterPersonPickedRoute(QStringLiteral("fPraceS"),
                              [](const PickedPerson& person) { CheckedForm<TfPraceS>()->PersonPicked(person); });

    RegisterWindow<TfHarmonogram>(QStringLiteral("fHarmonogram"));
    RegisterPersonsPickedRoute(QStringLiteral("fHarmonogram"), [] { CheckedForm<TfHarmonogram>()->PersonsPicked(); });
    // The schedule's picker caption comes from the window and names its shown group, while
    // fParamPrac's caption is a fixed text.
    RegisterPersonsPickerCaption(QStringLiteral("fHarmonogram"), [] { return CheckedForm<TfHarmonogram>()->PickerCaption(); });

    RegisterWindow<TfParamPrac>(QStringLiteral("fParamPrac"));
    RegisterPersonsPickedRoute(QStringLiteral("fParamPrac"), [] { CheckedForm<TfParamPrac>()->PersonsPicked(); });
    RegisterPersonsPickerCaption(QStringLiteral("fParamPrac"),
                                 [] { return QStringLiteral("Wybór osób do przypisania czasu przyjścia "); });
}
