#pragma once
// The catalogue of reports: every report number the summaries window knows, with
// its title and, for a report printed from a template file, the beginning of the
// template's file name. A number missing from the catalogue has neither and
// counts as a template report.

#include <span>

enum class ReportKind {
    Form,     // printed by a report form of the dispatcher
    Template, // run from a template file
};

struct ReportCatalogueRow {
    int number;
    const char* title;
    const char* templateName; // "" for the form kind
    ReportKind kind;
};

std::span<const ReportCatalogueRow> ReportCatalogue();
// The row of the number, or nullptr.
const ReportCatalogueRow* FindCatalogueRow(int number);
