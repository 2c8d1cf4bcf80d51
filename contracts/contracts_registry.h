#pragma once
// Plugs the contracts subsystem's windows into the core: the main window's
// actions and the offer of the due FP/FGŚP changes. Called once at start-up.

void RegisterContracts();
