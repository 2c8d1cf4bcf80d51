#pragma once
// The steps that set up the shown panels of a report number: captions, items,
// positions, colours, texts, look-up lists and the date defaults, each on the
// controls of the summaries window by their names. Every step answers the
// steps, so that one number's setup reads as one chain.

#include <QtCore/QDate>
#include <QtCore/QString>
#include <initializer_list>

class QWidget;
class TfZestawienia;

#include "summaries/parameter_names.h"

using ControlNames = std::initializer_list<ParameterName>;
using ListNames = std::initializer_list<const char*>;
using ItemTexts = std::initializer_list<const char*>;

class PanelSteps {
public:
    explicit PanelSteps(TfZestawienia& window);

    TfZestawienia& window() const { return m_window; }
    QDate today() const { return m_today; }
    // The first and last day of the previous month, the first of the current one.
    QDate previousMonthFirst() const;
    QDate previousMonthLast() const;
    QDate monthFirst() const;
    QDate monthLast() const;

    // --- captions, items, places -------------------------------------------------------
    PanelSteps& caption(ParameterName panel, const char* text);
    // The own caption of a check box or the title of a radio group.
    PanelSteps& label(ParameterName control, const char* text);
    // New items of a radio group or combo box, with the chosen one.
    PanelSteps& items(ParameterName control, ItemTexts items, int chosen);
    // Items added after those there, with the chosen one.
    PanelSteps& append(ParameterName combo, ItemTexts items, int chosen);
    PanelSteps& choose(ParameterName control, int index);
    PanelSteps& left(ParameterName control, int x);
    PanelSteps& top(ParameterName control, int y);
    PanelSteps& width(ParameterName control, int width);
    PanelSteps& narrower(ParameterName control, int by);
    PanelSteps& height(ParameterName panel, int height);
    PanelSteps& maxLength(ParameterName edit, int length);
    PanelSteps& hide(ControlNames controls);
    PanelSteps& show(ControlNames controls);
    // Shows a panel of the pool right above one already shown.
    PanelSteps& showPanelAbove(ParameterName panel, ParameterName below);

    // --- values and colours -----------------------------------------------------------
    PanelSteps& tick(ControlNames boxes, bool ticked = true);
    PanelSteps& text(ControlNames edits, const QString& text);
    PanelSteps& white(ControlNames controls);
    PanelSteps& grey(ControlNames controls);

    // --- look-up lists ----------------------------------------------------------------
    // Closes each list, gives it the unit where it takes one, opens it.
    PanelSteps& open(ListNames lists);
    PanelSteps& openUnitLists();
    PanelSteps& openBaseLists();
    PanelSteps& listText(const char* list, const char* sql);
    // qSkl lists every pay component of the unit, not only those of order 4.
    PanelSteps& everyComponent();
    // Opens qListy and puts its newest list into the list panel.
    PanelSteps& newestPayrollList();
    // The value of a column of the unit's settings row (empty without a row).
    QString unitSetting(const char* column);

    // --- dates --------------------------------------------------------------------------
    PanelSteps& monthYear(ParameterName month, ParameterName year, const QDate& date);
    PanelSteps& year(ParameterName edit, int year);
    // A preset date shows nothing until the user starts typing; a given one counts.
    PanelSteps& preset(ParameterName editor, const QDate& date);
    PanelSteps& give(ParameterName editor, const QDate& date);

private:
    template <class Control>
    Control* ctl(ParameterName name) const;

    TfZestawienia& m_window;
    QDate m_today;
};
