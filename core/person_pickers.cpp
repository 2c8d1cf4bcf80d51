#include "core/person_pickers.h"

#include "core/u_SysExceptions.h"
#include "platform/data/command.h"
#include "platform/data/dataset.h"

#include <QtCore/QHash>

namespace {

template <class Route>
QHash<QString, Route>& routes()
{
    static QHash<QString, Route> table;
    return table;
}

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
    RunGuarded(picker, [&] { call(args...); });
    return true;
}

} // namespace

QString PickedPerson::PersonText() const
{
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
    static_cast<PickedPerson&>(position) = PickedPerson::FromCurrentRow(list);
    position.RodzajZatrudnienia = list.field(QStringLiteral("RodzajZatrudnienia")).asString();
    position.SystemPlac = list.field(QStringLiteral("SystemPlac")).asString();
    position.Nr = list.field(QStringLiteral("Nr")).asInteger();
    return position;
}

void RegisterPersonPickedRoute(const QString& caller, PersonPickedRoute route)
{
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

void UnregisterPickerRoutes(const QString& caller)
{
    routes<PersonPickedRoute>().remove(caller);
    routes<PositionPickedRoute>().remove(caller);
    routes<PersonsPickedRoute>().remove(caller);
    routes<PickerDayRoute>().remove(caller);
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
        return day.isValid() ? day : fallback;
    } catch (const std::exception&) {
        return fallback; // the caller's date cannot be read: today
    }
}

void CreatePersonsTable(data::Command& command)
{
    command.setCommandText(QStringLiteral("IF ((SELECT OBJECT_ID('tempdb..#Osoby')) IS NOT NULL) DROP TABLE #Osoby"));
    command.execute();
    command.setCommandText(QStringLiteral(
        "CREATE TABLE #Osoby (UID uniqueidentifier,NrEto int,Jedn varchar(15),Komorka varchar(10),"
        "Nazwisko nvarchar(50),Imie nvarchar(50),ImieDrugie nvarchar(30),OgrDostep varchar(1),Pracownik bit,"
        "DataZwolnienia datetime,Tak varchar(1))"));
    command.execute();
}

void TPickerService::Release() const
{
    if (PickerCaller == m_caller)
        PickerCaller.clear();
}
