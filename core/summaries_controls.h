#pragma once
// The controls of the summaries window that the report dispatcher, the report
// catalogue and the report forms read, while their report is created, never in
// band handlers. Each is declared here once, by its name and the class it is
// read as: the summaries window names its controls by these declarations and
// remembers each under its declaration as it is built (RememberSummariesControl),
// where the readers take it (SummariesControl), so a control can be read only
// by a declared name. A test opens the summaries window and checks that it
// holds every declared name once, on a control of the declared class.

#include "core/errors.h"
#include "core/report_params.h"

#include <QtCore/QPointer>
#include <QtCore/QString>
#include <QtWidgets/QWidget>

#include <array>
#include <type_traits>

class QAbstractButton;
class QCheckBox;
class QLineEdit;
class TR27_DateTime;
namespace widgets {
class LookupCombo;
class RadioGroup;
} // namespace widgets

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

// The declared controls in the order of their declarations.
enum class SummariesControlSlot {
#define R27_SUMMARIES_CONTROL_SLOT(name, ReadAs) name,
    R27_SUMMARIES_CONTROLS(R27_SUMMARIES_CONTROL_SLOT)
#undef R27_SUMMARIES_CONTROL_SLOT
    Count
};

// The name of a control of the summaries window read as a `ReadAs`.
template <class ReadAs>
struct SummariesControlName {
    using Control = ReadAs;
    const char* name;
    SummariesControlSlot slot;
    QString objectName() const { return QString::fromLatin1(name); }
};

namespace summaries_controls {
#define R27_DECLARE_SUMMARIES_CONTROL(name, ReadAs) \
    inline constexpr SummariesControlName<ReadAs> name{#name, SummariesControlSlot::name};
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

// The declared controls of one summaries window, remembered as the window is
// built: one reference per declared name. It lives under the window.
class SummariesControlTable : public QObject {
    Q_OBJECT
public:
    explicit SummariesControlTable(QWidget* window) : QObject(window) {}
    QWidget* Control(SummariesControlSlot slot) const { return m_controls[std::size_t(slot)]; }
    void Remember(SummariesControlSlot slot, QWidget* control) { m_controls[std::size_t(slot)] = control; }

private:
    std::array<QPointer<QWidget>, std::size_t(SummariesControlSlot::Count)> m_controls;
};

// The window's table, or nullptr when it has remembered nothing.
inline SummariesControlTable* SummariesControlsOf(const QWidget* window)
{
    if (window)
        for (QObject* child : window->children())
            if (auto* table = qobject_cast<SummariesControlTable*>(child))
                return table;
    return nullptr;
}

// Remembers the summaries window's control under its declared name; the
// control must be there and of the class it is read as.
template <class Made, class ReadAs>
Made* RememberSummariesControl(QWidget* window, SummariesControlName<ReadAs> name, Made* control)
{
    static_assert(std::is_base_of_v<ReadAs, Made>, "the readers read the control as its declared class");
    if (!control)
        throw AppError(QStringLiteral("The summaries window has no control %1").arg(name.objectName()));
    SummariesControlTable* table = SummariesControlsOf(window);
    if (!table)
        table = new SummariesControlTable(window);
    table->Remember(name.slot, control);
    return control;
}

// The control of the open summaries window, or nullptr when the window is
// closed or holds no such control.
template <class ReadAs>
ReadAs* SummariesControl(SummariesControlName<ReadAs> control)
{
    const SummariesControlTable* table = SummariesControlsOf(OpenSummariesWindow());
    return table ? static_cast<ReadAs*>(table->Control(control.slot)) : nullptr;
}
