/*
 * Keeps every hook in a function-local static, built on first use, so any start-up code can
 * register whatever the order of initialisation. Windows sit in a vector, one per form name. The
 * openers, the printer and the preview are each one function that a later registration overwrites
 * and that does nothing while empty. Start-up tasks are kept by name and requesting-row sources by
 * report number.
 */
#include "core/subsystem_hooks.h"

#include "core/child_windows.h"
#include "core/f_glowny.h"

#include <QtCore/QHash>
#include <QtWidgets/QWidget>
#include <map>

namespace {

QHash<QString, ActionHandler>& actionHandlers()
{
    static QHash<QString, ActionHandler> handlers;
    return handlers;
}

std::vector<WindowRegistration>& windows()
{
    static std::vector<WindowRegistration> registered;
    return registered;
}

SummariesOpener& summariesOpener()
{
    static SummariesOpener opener;
    return opener;
}

ReportPrinter& reportPrinter()
{
    static ReportPrinter printer;
    return printer;
}

PreviewRegistration& previewRegistration()
{
    static PreviewRegistration registration;
    return registration;
}

DueChangesOpener& dueChangesOpener()
{
    static DueChangesOpener opener;
    return opener;
}

std::map<QString, std::function<void()>>& startupTasks()
{
    static std::map<QString, std::function<void()>> tasks;
    return tasks;
}

std::map<int, RequestingRowSource>& requestingRows()
{
    static std::map<int, RequestingRowSource> sources;
    return sources;
}

} // namespace

void RegisterWindow(WindowRegistration window)
{
    // Binds each action to this window's open function, taking the action over from any earlier
    // handler; an empty open removes those actions instead.
    for (const QString& action : window.actions)
        RegisterActionHandler(action, window.open);
    // Erasing before appending keeps one entry per form name and moves a re-registered window to
    // the end.
    std::erase_if(windows(), [&](const WindowRegistration& known) { return known.formName == window.formName; });
    windows().push_back(std::move(window));
}

const WindowRegistration* FindWindow(const QString& formName)
{
    for (const WindowRegistration& window : windows())
        if (window.formName == formName)
            return &window;
    return nullptr;
}

std::vector<WindowRegistration> RegisteredWindows()
{
    // Answers a copy, so the list does not change under a caller that registers windows while
    // going through it.
    return windows();
}

void RegisterActionHandler(const QString& actionName, ActionHandler handler)
{
    if (handler)
        actionHandlers().insert(actionName, std::move(handler));
    else
        actionHandlers().remove(actionName);
}

const ActionHandler* FindActionHandler(const QString& actionName)
{
    const auto it = actionHandlers().constFind(actionName);
    // Points into the hash; a later insert or remove may rehash it and leave the pointer dangling.
    return it == actionHandlers().cend() ? nullptr : &it.value();
}

QStringList RegisteredActionNames()
{
    // QHash gives its keys in no set order.
    return actionHandlers().keys();
}

void RegisterSummariesWindow(SummariesOpener opener)
{
    summariesOpener() = std::move(opener);
}

const SummariesOpener& SummariesWindowOpener()
{
    return summariesOpener();
}

void RegisterSummariesAction(const QString& actionName, int reportNumber)
{
    // The main window is looked up each time the action runs, not when it is registered.
    RegisterActionHandler(actionName, [reportNumber] { CheckedForm<TfGlowny>()->OpenSummaries(reportNumber); });
}

void RegisterPrintReport(ReportPrinter printer)
{
    reportPrinter() = std::move(printer);
}

void PrintReport(int reportNumber)
{
    if (reportPrinter())
        reportPrinter()(reportNumber);
}

void RegisterPreviewInterface(PreviewRegistration registration)
{
    previewRegistration() = std::move(registration);
}

void InstallPreviewInterface()
{
    if (previewRegistration())
        previewRegistration()();
}

void RegisterStartupTask(const QString& name, std::function<void()> task)
{
    startupTasks()[name] = std::move(task);
}

void RunStartupTasks()
{
    // std::map walks its keys in ascending order, so the tasks run sorted by name; a task that
    // throws stops the rest.
    for (const auto& [name, task] : startupTasks())
        task();
}

void RegisterDueChangesWindow(DueChangesOpener opener)
{
    dueChangesOpener() = std::move(opener);
}

const DueChangesOpener& DueChangesWindowOpener()
{
    return dueChangesOpener();
}

void RegisterRequestingRow(int reportNumber, RequestingRowSource source)
{
    requestingRows()[reportNumber] = std::move(source);
}

std::optional<RequestingRow> RequestingRowOf(int reportNumber)
{
    const auto found = requestingRows().find(reportNumber);
    // A number registered with an empty source answers nothing, just like one that was never
    // registered.
    if (found == requestingRows().end() || !found->second)
        return std::nullopt;
    return found->second();
}
