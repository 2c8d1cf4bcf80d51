#pragma once
// The collection of the shown parameter controls into ReportParams before a run.
//
// The rules that the collections of the report numbers share are the methods
// here; each report number's collection is a row of the table in
// report_collections.cpp, written with these rules. A rule that refuses answers
// false: the collection stops there, with the fields written so far kept. A
// refusal for a choice that was not made names the control (MissingControl), so
// that the window can say what is missing and put the focus on it; the one
// message of the collector itself is that of a person the user may not see.

#include "core/report_params.h"
#include "summaries/parameter_pool.h"

#include <QtCore/QString>

#include <functional>
#include <optional>

class QWidget;
class QCheckBox;
class QComboBox;
class QLineEdit;
class TR27_DateTime;
class TfZestawienia;
namespace widgets {
class LookupCombo;
class RadioGroup;
} // namespace widgets

class TParamCollector {
public:
    // The controls are the window's parameter controls, by name;
    // `personRestricted` tells whether the user may not see the person
    // ReportParams.UIDp.
    TParamCollector(TfZestawienia& window, TReportParams& params, std::function<bool()> personRestricted);

    TReportParams& params() { return m_params; }
    TfZestawienia& window() const { return m_window; }

    // Empties the fields that every collection starts from.
    void Reset();

    // --- periods: xMM/xRR, xMM1/xRR1 ----------------------------------------------
    bool StartPeriod(int lastYear = 3000);
    bool OptionalStartPeriod();
    bool OptionalEndPeriod(int lastYear = 3000);
    bool EndPeriodOrStart(int lastYear = 3000);
    // The year of the edit, which must be given and lie in firstYear..lastYear.
    bool Year(ParameterName edit, int32_t& year, int lastYear = 3000);
    // The month of the edit, which must lie in 1..12.
    bool Month(ParameterName edit, uint16_t& month);

    // --- dates ----------------------------------------------------------------------
    enum class DatesNeeded { Nothing, Both, Either, FirstWhenLast };
    // DataOd/DataOdText from `first`, DataDo/DataDoText from `last`.
    bool DateRange(DatesNeeded needed, ParameterName first = "xDataOd", ParameterName last = "xDataDo");
    // The text and date of a nullable date editor; no value gives an empty text
    // and a null date, never the date the editor keeps hidden.
    void ReadDate(ParameterName editor, QString& text, QDateTime& date);
    // The value text of a nullable date editor (empty when it holds no value).
    QString DateText(ParameterName editor) const;

    // --- filters and options -------------------------------------------------------
    void UnitFilters();
    void KindFilters();
    void ApprovedLists();
    bool TemplateRule();
    // Refuses an empty UIDp when the person is required, then a person the user
    // may not see, with the message.
    bool PersonAccess(bool personRequired = false);
    // The amount of xKwota: blanks removed, "," or "." the decimal sign. An empty
    // edit gives 0; a text that cannot be read gives nothing.
    std::optional<Currency> Amount() const;

    // --- control values ---------------------------------------------------------------
    QString Text(ParameterName edit) const;
    // The text read as a whole number; 0 when it is not one.
    int Value(ParameterName edit) const;
    bool Ticked(ParameterName box) const;
    // The item index of a radio group or combo box, `fallback` outside lo..hi.
    int Index(ParameterName control, int lo, int hi, int fallback) const;
    bool ShowsChoice(ParameterName lookup) const;
    // Whether the look-up shows a choice; refuses naming it otherwise.
    bool Chosen(ParameterName lookup);
    // Refuses, naming the control whose value is missing or wrong.
    bool Missing(ParameterName control);
    // The control named by the last refusal; empty when none was named.
    const std::optional<ParameterName>& MissingControl() const { return m_missing; }
    QString KeyOf(ParameterName lookup) const;
    // The first list field of a look-up as it shows it.
    QString Displayed(ParameterName lookup) const;

    template <class Control>
    Control* control(ParameterName name) const
    {
        return m_controls.Get<Control>(name);
    }

private:
    bool period(ParameterName month, ParameterName year, uint16_t& monthOut, int32_t& yearOut, int lastYear);

    TfZestawienia& m_window;
    const ParameterControls& m_controls;
    TReportParams& m_params;
    std::function<bool()> m_personRestricted;
    std::optional<ParameterName> m_missing;
};

// The per-number collection: run after the reset; false refuses.
using NumberCollection = std::function<bool(TParamCollector& c, int number)>;
// The collection of the number, or nullptr for a number that collects nothing
// beyond the reset.
const NumberCollection* FindNumberCollection(int number);
