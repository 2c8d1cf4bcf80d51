#pragma once
// What the summaries window shows for each report number: the panels of the
// pool in their order on the screen, then the number's own setup (captions,
// defaults, look-up lists, restored choices). A catalogue number without a row
// shows only the frame.

#include "summaries/parameter_names.h"

#include <functional>
#include <vector>

class PanelSteps;
class TfZestawienia;

struct NumberPanels {
    std::vector<int> numbers;
    std::vector<ParameterName> panels;
    std::function<void(PanelSteps& steps, int number)> setup = {};
};

// The row of the number, or nullptr.
const NumberPanels* FindNumberPanels(int number);

// Numbers whose parameters name a row of the window that asked for the report:
// without that window open there is neither heading nor run.
bool NeedsRequestingRow(int number);

// Puts back the choices of the number saved when its window was last closed.
void RestoreSavedChoices(TfZestawienia& window, int number);
