#pragma once
// Plugs the declarations subsystem's windows into the core: the main window's
// actions "Pit11" and "Pit40" and the person picker's hand-backs. Called once at
// start-up.

void RegisterDeclarations();
