#pragma once
// Plugs the subsystems' windows, picker routes and the preview window into the
// core's hooks; run once at start-up, before the main window is created.

void RegisterSubsystems();
