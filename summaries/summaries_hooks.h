#pragma once
// What the summaries window hands its runs to, and the day it counts from.
//
// The template runner and the CSV dialog live in their own parts of this
// subsystem and register themselves at start-up; until they do, a run of a
// template report or a CSV export does nothing. Tests register recording fakes
// and fix the day.

#include <QtCore/QDate>
#include <functional>

// Runs the template report of the number: its preview (design false) or its
// template in the designer (design true). It reads ReportParams of the open
// summaries window. Answers false when the template file could not be used
// (missing or unreadable; the user has been told).
using TemplateRunner = std::function<bool(int reportNumber, bool design)>;
void RegisterTemplateRunner(TemplateRunner runner);
bool RunTemplateReport(int reportNumber, bool design);

// Opens the CSV dialog (or brings it to the front); the code is in CsvOperation.
using CsvDialogOpener = std::function<void()>;
void RegisterCsvDialog(CsvDialogOpener opener);
void OpenCsvDialog();

// Today, for the date defaults and the print date; the system's date unless set.
QDate SummariesToday();
void SetSummariesToday(std::function<QDate()> today);
