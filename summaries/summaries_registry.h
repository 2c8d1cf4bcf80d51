#pragma once

// Registers the summaries subsystem with the core: the summaries window, the
// person picker's hand-back to it and the lookup of the open window.
void RegisterSummaries();
