#pragma once
// The program's one registration place: every subsystem's registration
// function fills the hooks of core/subsystem_hooks.h (windows, actions, picker
// routes, summaries, printing, preview, due changes). Run once at start-up,
// before the main window is created.

void RegisterSubsystems();
