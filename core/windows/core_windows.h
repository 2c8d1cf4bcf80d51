#pragma once
// The core's own module windows and their picker routes: the access
// restrictions and the menu information (opened by their main-window actions),
// and the windows of which the program holds the part that the pickers call
// back (employees, schedule, employee parameters, clock-card conditions, public
// works, military records, awards and penalties, payroll-list numbers).

// Registers them through core/subsystem_hooks.h; run by the program's one
// registration place at start-up.
void RegisterCoreWindows();
