#include "core/subsystem_hooks.h"

#include <QtCore/QHash>

namespace {

QHash<QString, ActionHandler>& actionHandlers()
{
    static QHash<QString, ActionHandler> handlers;
    return handlers;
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

} // namespace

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
    return it == actionHandlers().cend() ? nullptr : &it.value();
}

void RegisterSummariesWindow(SummariesOpener opener)
{
    summariesOpener() = std::move(opener);
}

const SummariesOpener& SummariesWindowOpener()
{
    return summariesOpener();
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
