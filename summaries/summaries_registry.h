#pragma once

// Registers the summaries subsystem with the core: the summaries window, the
// person picker's hand-back to it, the lookup of the open window and the
// main-window actions that open it on a report.
void RegisterSummaries();
