#pragma once
// Registers the rows that the contracts and certificate windows offer the
// summaries window for the reports they ask for (501, 517, 518, 559).

void RegisterRequestingRows();
