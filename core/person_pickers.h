#pragma once
// The person-picker protocol shared by the three pickers (TfWyborOsob,
// TfWyborOsobSt, TfWyborOsobW) and the windows that ask them for persons.
//
// A calling window stores its form name in `PickerCaller` and opens a picker
// (OpenPersonPicker does both). When the user chooses, the picker looks the name
// up in its routing table and hands the person back to the window of that name,
// then closes itself; closing empties `PickerCaller` when it still holds the name
// the picker was serving. Each window registers its own routes at start-up
// (core/subsystem_hooks.h), so the core knows no window of the subsystems and
// the picker never writes into a window's widgets: the window's route does.
//
// What each caller's route does:
//   general picker (PersonPicked)
//     "fListy", "fPracownicy", "fRcpPar", "fWKU", "fNK", "fsListy":
//         the window's PersonPicked (UID)
//     "fZlecenia":   contract row: UID_tblPracownicy, Jedn, Komorka; labels wOsoba
//                    (person text), wStanowisko; then PersonPicked (UID)
//     "fParZlecen", "fPraceS": labels wOsoba, wStanowisko; then PersonPicked (UID)
//     "fZestawienia": ReportParams.UIDp := UID, edit xPracownik := Osoba; then PersonPicked
//     "fPit11", "fPit40": PersonPicked (UID, Osoba)
//     "fUzupKalInd", "fPrzWymAbs", "fPrzWym", "fDelGodziny", "fZmWym",
//     "fPrzelCzasPracy", "fRcpAktKal", "fRcpAktZeg", "fPozyczki", "fPit8C":
//         windows of other modules; they register their routes when they exist
//   position picker (PositionPicked): "fZlecenia" only; the contract row takes the
//         person and the position's data, no callback of the window runs
//   multi-person picker (PersonsPicked, with the caption the caller gives):
//         "fListy", "fHarmonogram", "fParamPrac"
//
// A name without a route hands nothing back; the picker closes all the same.
// A route runs inside the error handler's guard: an EAccessViolation (the
// calling window has been closed in the meantime) is dropped without a word, as
// the error handler drops every access violation; every other error is shown,
// so that a failed hand-back is seen.

#include "core/errors.h"
#include "core/globals.h"
#include "core/subsystem_hooks.h"

#include <QtCore/QObject>

namespace data {
class Command;
}

// Hand-backs by `PickerCaller` (exact, case-sensitive), each inside the guard;
// the routes are registered through core/subsystem_hooks.h. They answer whether
// a route was found.
bool HandPersonBack(const QObject* picker, const PickedPerson& person);
bool HandPositionBack(const QObject* picker, const PickedPosition& position);
bool HandPersonsBack(const QObject* picker);
// The caller's day for the position picker; `fallback` without a route or when
// the caller cannot give one.
QDate PickerCallerDay(const QDate& fallback);
// The caller's caption for the multi-person picker; `fallback` without a route.
QString PickerCallerCaption(const QString& fallback);

// --- the multi-person picker's marks -------------------------------------------

// Makes the connection's temporary table #Osoby anew, empty: the persons that the
// multi-person picker lists, with their marks in `Tak` ("V" marked).
void CreatePersonsTable(data::Command& command);

// --- opening and closing ---------------------------------------------------------

// A picker remembers the caller it serves, so that closing it leaves a
// `PickerCaller` set for another picker alone.
class TPickerService {
public:
    TPickerService();
    ~TPickerService();
    TPickerService(const TPickerService&) = delete;
    TPickerService& operator=(const TPickerService&) = delete;
    // At creation, and whenever the picker is asked for again.
    void Serve(const QString& caller) { m_caller = caller; }
    const QString& ServedCaller() const { return m_caller; }
    // At closing: empties PickerCaller when it still holds the served caller.
    void Release() const;

private:
    QString m_caller;
};

// Whether an open picker serves the caller.
bool PickerServes(const QString& caller);
// A window that sets `PickerCaller` for itself gives the name up again when
// another window becomes active while no picker serves it, and when it closes,
// so that its name never keeps the other windows from their pickers.
void GiveUpPickerCallerUnlessServed(const QString& caller);
void GiveUpPickerCaller(const QString& caller);

// Steps 1 and 2 of the protocol: PickerCaller := caller, then the picker is
// opened (or brought forward, and then serves this caller). A picker that fails
// to open (its list cannot be loaded) leaves PickerCaller empty again.
template <class Picker>
void OpenPersonPicker(const QString& caller);

// --- template definitions --------------------------------------------------------

#include "core/child_windows.h"

template <class Picker>
void OpenPersonPicker(const QString& caller)
{
    PickerCaller = caller;
    try {
        OpenChildWindow<Picker>();
    } catch (...) {
        if (!FindForm<Picker>() && PickerCaller == caller)
            PickerCaller.clear();
        throw;
    }
    if (Picker* picker = FindForm<Picker>())
        picker->Service().Serve(caller);
}
