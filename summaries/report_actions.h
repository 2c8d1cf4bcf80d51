#pragma once
// The main-window actions that open the summaries window on a report of this
// subsystem: one table, matched by the menu items' captions and the reports'
// titles. The contract lists (511, 512, 532) are the contracts subsystem's own.

#include <span>

struct ReportAction {
    const char* action;  // the main-window action's name
    int number;          // the report the summaries window opens on
};

std::span<const ReportAction> ReportActions();

// Registers every action of the table with the core.
void RegisterReportActions();
