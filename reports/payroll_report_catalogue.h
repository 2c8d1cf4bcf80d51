#pragma once
// The report forms of the payroll lists' reports (7, 20, 22, 23, 25, 27, 28, 29,
// 54, 59), registered by number with the dispatcher.

void RegisterPayrollReportForms();
