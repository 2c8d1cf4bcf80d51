#include "declarations/declarations_registry.h"

#include "core/subsystem_hooks.h"
#include "declarations/f_Pit11.h"
#include "declarations/f_Pit40.h"

void RegisterDeclarations()
{
    RegisterWindow(fPit11, QStringLiteral("fPit11"), {QStringLiteral("Pit11")});
    RegisterWindow(fPit40, QStringLiteral("fPit40"), {QStringLiteral("Pit40")});
    RegisterPersonPickedRoute(QStringLiteral("fPit11"),
                              [](const PickedPerson& p) { Checked(fPit11)->PersonPicked(p.UID, p.Osoba); });
    RegisterPersonPickedRoute(QStringLiteral("fPit40"),
                              [](const PickedPerson& p) { Checked(fPit40)->PersonPicked(p.UID, p.Osoba); });
}
