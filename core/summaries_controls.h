#pragma once
// The controls of the summaries window that the report dispatcher, the report
// catalogue and the report forms read, while their report is created, never in
// band handlers. Each is declared here once, by its name and the class it is
// read as: the summaries window names its controls by these declarations and
// the readers find them by them (SummariesControl), so a control can be read
// only by a declared name. A test opens the summaries window and checks that it
// holds every declared name once, on a control of the declared class.

#include "core/report_params.h"

#include <QtCore/QString>
#include <QtWidgets/QWidget>

class QAbstractButton;
class QCheckBox;
class QLineEdit;
class TR27_DateTime;
namespace widgets {
class LookupCombo;
class RadioGroup;
} // namespace widgets

// The name of a control of the summaries window read as a `ReadAs`.
template <class ReadAs>
struct SummariesControlName {
    using Control = ReadAs;
    const char* name;
    QString objectName() const { return QString::fromLatin1(name); }
};

// Every control read: CONTROL(name, the class it is read as), with its readers.
#define R27_SUMMARIES_CONTROLS(CONTROL)                                                     \
    CONTROL(kZamknij, QAbstractButton)        /* the dispatcher: close after printing */  \
    CONTROL(xJak1, widgets::RadioGroup)       /* the catalogue: report 4's page layout */ \
    CONTROL(xUwagi, QLineEdit)                /* TrKartaZas */                            \
    CONTROL(xDaty1Od, TR27_DateTime)          /* TrPozyczki, TrDzieci */                  \
    CONTROL(xDaty1Do, TR27_DateTime)          /* TrPozyczki, TrDzieci */                  \
    CONTROL(xDaty2Od, TR27_DateTime)          /* TrPozyczki */                            \
    CONTROL(xDaty2Do, TR27_DateTime)          /* TrPozyczki */                            \
    CONTROL(xDaty3Od, TR27_DateTime)          /* TrPozyczki */                            \
    CONTROL(xDaty3Do, TR27_DateTime)          /* TrPozyczki */                            \
    CONTROL(xW, QCheckBox)                    /* TrWyplPonStawki */                       \
    CONTROL(xS, QCheckBox)                    /* TrWyplPonStawki */                       \
    CONTROL(xN, QCheckBox)                    /* TrWyplPonStawki */                       \
    CONTROL(xZatw, QAbstractButton)           /* TrRezerwyU */                            \
    CONTROL(xTak, QAbstractButton)            /* TrRezerwyU */                            \
    CONTROL(xTypU, widgets::LookupCombo)      /* TrRezerwyU */                            \
    CONTROL(xTypZ, widgets::LookupCombo)      /* TrRezerwyU */                            \
    CONTROL(xWersjaKal, widgets::LookupCombo) /* TrPlanowanaZmUrl */                      \
    CONTROL(xDataOd, TR27_DateTime)           /* TrZ05 */                                 \
    CONTROL(xMM, QLineEdit)                   /* TrZ03 */                                 \
    CONTROL(xRR, QLineEdit)                   /* TrZ03 */

namespace summaries_controls {
#define R27_DECLARE_SUMMARIES_CONTROL(name, ReadAs) inline constexpr SummariesControlName<ReadAs> name{#name};
R27_SUMMARIES_CONTROLS(R27_DECLARE_SUMMARIES_CONTROL)
#undef R27_DECLARE_SUMMARIES_CONTROL
} // namespace summaries_controls

// Calls `visit` with every declared name (for the test that checks the window).
template <class Visit>
void ForEachSummariesControl(Visit&& visit)
{
#define R27_VISIT_SUMMARIES_CONTROL(name, ReadAs) visit(summaries_controls::name);
    R27_SUMMARIES_CONTROLS(R27_VISIT_SUMMARIES_CONTROL)
#undef R27_VISIT_SUMMARIES_CONTROL
}

// The control of the open summaries window, or nullptr when the window is
// closed or holds no such control.
template <class ReadAs>
ReadAs* SummariesControl(SummariesControlName<ReadAs> control)
{
    QWidget* window = OpenSummariesWindow();
    return window ? window->findChild<ReadAs*>(control.objectName()) : nullptr;
}
