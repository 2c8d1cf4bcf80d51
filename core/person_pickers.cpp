/*
 * Keeps one static route table per route type, keyed by caller name, and hands picked persons back
 * through the route registered under the current PickerCaller. Registering a route replaces any
 * earlier route for that name, and UnregisterPickerRoutes removes a name from all five tables at
 * once. Day and caption lookups return the given fallback when no route exists or the route throws
 * a std::exception. Each TPickerService adds itself to a static list of live services when
 * constructed and removes itself when destroyed, so PickerServes can ask whether an open picker
 * still serves a caller before that name is given up.
 */
#include "core/person_pickers.h"

#include "core/u_SysExceptions.h"
#include "platform/data/command.h"
#include "platform/data/dataset.h"

#include <QtCore/QHash>
#include <QtCore/QList>

#include <algorithm>

namespace {

// Each Route type gets its own function-local static table, so the same caller name in different
// route types never collides.
template <class Route>
QHash<QString, Route>& routes()
{
    static QHash<QString, Route> table;
    return table;
}

// The returned pointer points into the table and is valid only until the table changes, so callers
// that run the route copy it first.
template <class Route>
const Route* routeOf(const QString& caller)
{
    const auto& table = routes<Route>();
    const auto found = table.constFind(caller);
    return found == table.constEnd() ? nullptr : &found.value();
}

template <class Route, class... Args>
bool handBack(const QObject* picker, const Args&... args)
{
    const Route* route = routeOf<Route>(PickerCaller);
    if (!route)
        return false;
    const Route call = *route; // the route may unregister itself while it runs
    // The result is true once a route was found, whether or not the guarded call itself failed.
    RunGuarded(picker, [&] { call(args...); });
    return true;
}

} // namespace

QString PickedPerson::PersonText() const
{
    // NrEto 42 with Osoba "X" gives "42 - X".
    return QString::number(NrEto) + QStringLiteral(" - ") + Osoba;
}

PickedPerson PickedPerson::FromCurrentRow(data::DataSet& list)
{
    PickedPerson person;
    person.UID = list.field(QStringLiteral("UID")).asString();
    person.NrEto = list.field(QStringLiteral("NrEto")).asInteger();
    person.Osoba = list.field(QStringLiteral("Osoba")).asString();
    person.Stanowisko = list.field(QStringLiteral("Stanowisko")).asString();
    person.Jedn = list.field(QStringLiteral("Jedn")).asString();
    person.Komorka = list.field(QStringLiteral("Komorka")).asString();
    return person;
}

PickedPosition PickedPosition::FromCurrentRow(data::DataSet& list)
{
    PickedPosition position;
    // Assigning through the base reference fills the inherited person fields from the same row;
    // the position's own three fields are read after that.
    static_cast<PickedPerson&>(position) = PickedPerson::FromCurrentRow(list);
    position.RodzajZatrudnienia = list.field(QStringLiteral("RodzajZatrudnienia")).asString();
    position.SystemPlac = list.field(QStringLiteral("SystemPlac")).asString();
    position.Nr = list.field(QStringLiteral("Nr")).asInteger();
    return position;
}

void RegisterPersonPickedRoute(const QString& caller, PersonPickedRoute route)
{
    // insert replaces a route already registered for this caller, so the last registration wins.
    routes<PersonPickedRoute>().insert(caller, std::move(route));
}

void RegisterPositionPickedRoute(const QString& caller, PositionPickedRoute route)
{
    routes<PositionPickedRoute>().insert(caller, std::move(route));
}

void RegisterPersonsPickedRoute(const QString& caller, PersonsPickedRoute route)
{
    routes<PersonsPickedRoute>().insert(caller, std::move(route));
}

void RegisterPickerDayRoute(const QString& caller, PickerDayRoute route)
{
    routes<PickerDayRoute>().insert(caller, std::move(route));
}

void RegisterPersonsPickerCaption(const QString& caller, PickerCaptionRoute route)
{
    routes<PickerCaptionRoute>().insert(caller, std::move(route));
}

void UnregisterPickerRoutes(const QString& caller)
{
    routes<PersonPickedRoute>().remove(caller);
    routes<PositionPickedRoute>().remove(caller);
    routes<PersonsPickedRoute>().remove(caller);
    routes<PickerDayRoute>().remove(caller);
    routes<PickerCaptionRoute>().remove(caller);
}

QStringList RegisteredPickerCallers()
{
    // A caller registered in several tables appears only once after removeDuplicates.
    QStringList callers = routes<PersonPickedRoute>().keys() + routes<PositionPickedRoute>().keys()
                          + routes<PersonsPickedRoute>().keys() + routes<PickerDayRoute>().keys()
                          + routes<PickerCaptionRoute>().keys();
    callers.removeDuplicates();
    return callers;
}

bool HandPersonBack(const QObject* picker, const PickedPerson& person)
{
    return handBack<PersonPickedRoute>(picker, person);
}

bool HandPositionBack(const QObject* picker, const PickedPosition& position)
{
    return handBack<PositionPickedRoute>(picker, position);
}

bool HandPersonsBack(const QObject* picker)
{
    return handBack<PersonsPickedRoute>(picker);
}

QDate PickerCallerDay(const QDate& fallback)
{
    const PickerDayRoute* route = routeOf<PickerDayRoute>(PickerCaller);
    if (!route)
        return fallback;
    try {
        const QDate day = (*route)();
        // An invalid date from the route is treated like a missing route.
        return day.isValid() ? day : fallback;
    } catch (const std::exception&) {
        return fallback; // the caller's date cannot be read: today
    }
}

QString PickerCallerCaption(const QString& fallback)
{
    const PickerCaptionRoute* route = routeOf<PickerCaptionRoute>(PickerCaller);
    if (!route)
        return fallback;
    try {
        return (*route)();
    } catch (const std::exception&) {
        return fallback; // the caller has gone in the meantime
    }
}

void CreatePersonsTable(data::Command& command)
{
    // Any #Osoby left from an earlier run on this connection is dropped first, so that CREATE
    // TABLE does not fail on an existing table.
    command.setCommandText(QStringLiteral("IF ((SELECT OBJECT_ID('tempdb..#Osoby')) IS NOT NULL) DROP TABLE #Osoby"));
    command.execute();
    command.setCommandText(QStringLiteral(
        "CREATE TABLE #Osoby (UID uniqueidentifier,NrEto int,Jedn varchar(15),Komorka varchar(10),"
        "Nazwisko nvarchar(50),Imie nvarchar(50),ImieDrugie nvarchar(30),OgrDostep varchar(1),Pracownik bit,"
        "DataZwolnienia datetime,Tak varchar(1))"));
    command.execute();
}

namespace {

QList<const TPickerService*>& liveServices()
{
    // Holds raw pointers, added by each TPickerService constructor and removed by its destructor;
    // copying a service is deleted, so no copy can leave a stale entry.
    static QList<const TPickerService*> services;
    return services;
}

}  // namespace

TPickerService::TPickerService()
{
    liveServices().append(this);
}

TPickerService::~TPickerService()
{
    liveServices().removeOne(this);
}

bool PickerServes(const QString& caller)
{
    const auto& services = liveServices();
    // The comparison is exact, so an empty caller matches any live service that has not been given
    // a caller yet.
    return std::any_of(services.cbegin(), services.cend(),
                       [&caller](const TPickerService* service) { return service->ServedCaller() == caller; });
}

void GiveUpPickerCallerUnlessServed(const QString& caller)
{
    if (!PickerServes(caller))
        GiveUpPickerCaller(caller);
}

void GiveUpPickerCaller(const QString& caller)
{
    // The name is cleared only while PickerCaller still holds it, so a late give-up does not wipe
    // a name that another window has set in the meantime.
    if (PickerCaller == caller)
        PickerCaller.clear();
}

void TPickerService::Release() const
{
    GiveUpPickerCaller(m_caller);
}
