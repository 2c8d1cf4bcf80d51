#pragma once
// Plugs the printed reports into the core: every report form of the catalogue
// by number, and the report dispatcher as the core's PrintReport. Called once
// at start-up.

void RegisterReports();
// The forms of the catalogue, by number (report_catalogue.cpp).
void RegisterReportForms();
