#include "declarations/declarations_registry.h"

#include "core/subsystem_hooks.h"
#include "declarations/f_Pit11.h"
#include "declarations/f_Pit40.h"
#include "declarations/xml_run.h"
#include "platform/settings/settings.h"

namespace {

// What killed XML runs left in the folders the two windows write to, as their
// settings name them for every calculation unit ("<JK>_Katalog"): staged
// copies go, files that may have no rows are named and their journals go.
void removeLeftoversOfKilledXmlRuns()
{
    for (const char* form : {"fPit11", "fPit40"}) {
        const QString section = QStringLiteral("WinPrefs\\") + QLatin1String(form);
        for (const QString& name : SettingNames(section)) {
            if (!name.endsWith(QLatin1String("_Katalog")))
                continue;
            const QString folder = ReadSetting(section, name).trimmed();
            if (folder != SettingMissing && !folder.isEmpty())
                NameFilesOfKilledXmlRuns(folder);
        }
    }
}

} // namespace

void RegisterDeclarations()
{
    RegisterWindow<TfPit11>(QStringLiteral("fPit11"), {QStringLiteral("Pit11")});
    RegisterWindow<TfPit40>(QStringLiteral("fPit40"), {QStringLiteral("Pit40")});
    RegisterPersonPickedRoute(QStringLiteral("fPit11"),
                              [](const PickedPerson& p) { CheckedForm<TfPit11>()->PersonPicked(p.UID, p.Osoba); });
    RegisterPersonPickedRoute(QStringLiteral("fPit40"),
                              [](const PickedPerson& p) { CheckedForm<TfPit40>()->PersonPicked(p.UID, p.Osoba); });
    RegisterStartupTask(QStringLiteral("declarations: XML leftovers"), removeLeftoversOfKilledXmlRuns);
}
