#pragma once
// Hooks by which the subsystems plug their windows and reports into the core at
// start-up, so that the core includes no subsystem header.

#include <QtCore/QString>
#include <functional>

// Working actions of the main window: the subsystem that owns an action's
// window registers what the action does. An action without a registered
// handler does nothing (it stands for a module that is not part of the system).
using ActionHandler = std::function<void()>;
void RegisterActionHandler(const QString& actionName, ActionHandler handler);
// The handler registered for the action, or nullptr.
const ActionHandler* FindActionHandler(const QString& actionName);

// The summaries window: opens it through the child-window protocol (the report
// number is in `ReportNumber`). Unset, a placeholder window stands in for it.
using SummariesOpener = std::function<void()>;
void RegisterSummariesWindow(SummariesOpener opener);
const SummariesOpener& SummariesWindowOpener();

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
