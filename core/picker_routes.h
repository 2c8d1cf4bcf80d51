#pragma once
// The picker routes of the core's own windows (employees, schedule, employee
// parameters, clock-card conditions, public works, military records, awards and
// penalties, payroll-list numbers). Registered once at start-up.

void RegisterCorePickerRoutes();
