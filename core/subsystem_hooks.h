#pragma once
// Every hook by which the subsystems plug their windows, reports and picker
// hand-backs into the core. The core includes no subsystem header: each
// subsystem has one registration function that fills these hooks, and the
// program runs all of them from one place (app/subsystems.cpp) before the main
// window is created. Adding a window is described in windows/README.md.

#include <QtCore/QDate>
#include <QtCore/QPointer>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QWidget;
namespace data {
class DataSet;
}

// --- module windows -------------------------------------------------------------

// A module window the program knows: its form name (the window's objectName and
// the name under which it calls the pickers), how it is opened through the
// child-window protocol, how a bare instance is made (the registration test
// checks its name), and the main-window actions that open it.
struct WindowRegistration {
    QString formName;
    std::function<void()> open;
    std::function<std::unique_ptr<QWidget>()> create;
    QStringList actions;
};
void RegisterWindow(WindowRegistration window);
// The window of that form name, or nullptr.
const WindowRegistration* FindWindow(const QString& formName);
std::vector<WindowRegistration> RegisteredWindows();

// Registers the window class, whose one form the form registry knows: the actions open it.
//   RegisterWindow<TfOgrDostep>("fOgrDostep", {"OgrDostep"});
template <class Form>
void RegisterWindow(const QString& formName, const QStringList& actions = {});

// --- main-window actions ----------------------------------------------------------

// What a working action of the main window does. RegisterWindow registers the
// actions of its window; an action that opens no window of its own registers a
// handler here. An action without a handler does nothing (it stands for a module
// that is not part of the system).
using ActionHandler = std::function<void()>;
void RegisterActionHandler(const QString& actionName, ActionHandler handler);
// The handler registered for the action, or nullptr.
const ActionHandler* FindActionHandler(const QString& actionName);
QStringList RegisteredActionNames();

// --- summaries, printed reports, preview, due changes ---------------------------

// The summaries window: opens it through the child-window protocol (the report
// number is in `ReportNumber`). Unset, asking for a summary opens nothing.
using SummariesOpener = std::function<void()>;
void RegisterSummariesWindow(SummariesOpener opener);
const SummariesOpener& SummariesWindowOpener();
// A main-window action that opens the summaries window for a report of the
// subsystem that owns the action ("ZlecZestUm" for 511).
void RegisterSummariesAction(const QString& actionName, int reportNumber);
// The open summaries window, or nullptr, for OpenSummariesWindow() (see
// core/report_params.h); tests set a stand-in window.
void RegisterSummariesWindowLookup(std::function<QWidget*()> lookup);

// The report dispatcher of the printed reports: creates, previews and frees the
// report form of a number below 400. Unset, nothing is printed.
using ReportPrinter = std::function<void(int reportNumber)>;
void RegisterPrintReport(ReportPrinter printer);
void PrintReport(int reportNumber);

// Registers the program's own preview window with the report engine; run by
// the main window when it is created. Set before the main window exists.
using PreviewRegistration = std::function<void()>;
void RegisterPreviewInterface(PreviewRegistration registration);
void InstallPreviewInterface();

// The window of due FP/FGŚP changes, offered when a calculation unit is chosen.
// Unset, nothing is offered.
using DueChangesOpener = std::function<void()>;
void RegisterDueChangesWindow(DueChangesOpener opener);
const DueChangesOpener& DueChangesWindowOpener();

// --- program start -------------------------------------------------------------------

// Work a subsystem does each time the program starts, once the settings can be
// read (removing what killed runs of the program left, for one). A task
// registered again under its name replaces the earlier one.
void RegisterStartupTask(const QString& name, std::function<void()> task);
// Runs every task, in the order of their names; StartProgram does.
void RunStartupTasks();

// --- rows that a requesting window offers the summaries window --------------------

// The current row of the window that asked for a report, as the summaries window
// shows and runs it: the note line of its parameters and, where the report needs
// one, the key of the row. The window that asks registers a source for its
// report numbers; the source answers nothing while that window is not open.
struct RequestingRow {
    QString heading;
    QString uid;
    QString detailUid;  // a row under it that the report prints too (the contract's current bill)
};
using RequestingRowSource = std::function<std::optional<RequestingRow>()>;
void RegisterRequestingRow(int reportNumber, RequestingRowSource source);
// The row for the report, or nothing when no source is registered or its
// window is not open.
std::optional<RequestingRow> RequestingRowOf(int reportNumber);

// --- picker routes -----------------------------------------------------------------
//
// A window that asks a person picker for persons registers, under its form
// name, what the picker hands back to it. The hand-back goes through the
// window's own routine; the picker never writes into the window's widgets.
//
//   RegisterPersonPickedRoute("fZlecenia", [](const PickedPerson& p) {
//       CheckedForm<TfZlecenia>()->PersonPicked(p);   // gone: EAccessViolation, dropped
//   });

// The current row of a picker's person list.
struct PickedPerson {
    QString UID;
    int NrEto = 0;
    QString Osoba;
    QString Stanowisko;
    QString Jedn;
    QString Komorka;

    // "NrEto - Osoba", what the callers show in their person fields.
    QString PersonText() const;
    // The fields of the current row of a list (`UID`, `NrEto`, `Osoba`, ...).
    static PickedPerson FromCurrentRow(data::DataSet& list);
};

// A row of the position picker: a person with one of its positions.
struct PickedPosition : PickedPerson {
    QString RodzajZatrudnienia;
    QString SystemPlac;
    int Nr = 0;

    static PickedPosition FromCurrentRow(data::DataSet& list);
};

// The general picker's hand-back of one person.
using PersonPickedRoute = std::function<void(const PickedPerson& person)>;
// The position picker's hand-back of a person with a position.
using PositionPickedRoute = std::function<void(const PickedPosition& position)>;
// The multi-person picker's hand-back: the persons marked in #Osoby.
using PersonsPickedRoute = std::function<void()>;
// The day on which the position picker lists positions (the contract date).
using PickerDayRoute = std::function<QDate()>;
// The multi-person picker's caption for the caller (what the marks are for).
using PickerCaptionRoute = std::function<QString()>;

void RegisterPersonPickedRoute(const QString& caller, PersonPickedRoute route);
void RegisterPositionPickedRoute(const QString& caller, PositionPickedRoute route);
void RegisterPersonsPickedRoute(const QString& caller, PersonsPickedRoute route);
void RegisterPickerDayRoute(const QString& caller, PickerDayRoute route);
void RegisterPersonsPickerCaption(const QString& caller, PickerCaptionRoute route);
// Forgets every route of the caller name (tests).
void UnregisterPickerRoutes(const QString& caller);
// Every caller name that has at least one route.
QStringList RegisteredPickerCallers();

// --- template definitions -----------------------------------------------------------

#include "core/child_windows.h"

template <class Form>
void RegisterWindow(const QString& formName, const QStringList& actions)
{
    RegisterWindow(WindowRegistration{
        formName, [] { OpenChildWindow<Form>(); }, [] { return std::unique_ptr<QWidget>(new Form()); }, actions});
}
