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

using ControlNames = std::initializer_list<const char*>;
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
    PanelSteps& caption(const char* panel, const char* text);
    // The own caption of a check box or the title of a radio group.
    PanelSteps& label(const char* control, const char* text);
    // New items of a radio group or combo box, with the chosen one.
    PanelSteps& items(const char* control, ItemTexts items, int chosen);
    // Items added after those there, with the chosen one.
    PanelSteps& append(const char* combo, ItemTexts items, int chosen);
    PanelSteps& choose(const char* control, int index);
    PanelSteps& left(const char* control, int x);
    PanelSteps& top(const char* control, int y);
    PanelSteps& width(const char* control, int width);
    PanelSteps& narrower(const char* control, int by);
    PanelSteps& height(const char* panel, int height);
    PanelSteps& maxLength(const char* edit, int length);
    PanelSteps& hide(ControlNames controls);
    PanelSteps& show(ControlNames controls);
    // Shows a panel of the pool right above one already shown.
    PanelSteps& showPanelAbove(const char* panel, const char* below);

    // --- values and colours -----------------------------------------------------------
    PanelSteps& tick(ControlNames boxes, bool ticked = true);
    PanelSteps& text(ControlNames edits, const QString& text);
    PanelSteps& white(ControlNames controls);
    PanelSteps& grey(ControlNames controls);

    // --- look-up lists ----------------------------------------------------------------
    // Closes each list, gives it the unit where it takes one, opens it.
    PanelSteps& open(ControlNames lists);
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
    PanelSteps& monthYear(const char* month, const char* year, const QDate& date);
    PanelSteps& year(const char* edit, int year);
    // A preset date shows nothing until the user starts typing; a given one counts.
    PanelSteps& preset(const char* editor, const QDate& date);
    PanelSteps& give(const char* editor, const QDate& date);

private:
    template <class Control>
    Control* ctl(const char* name) const;

    TfZestawienia& m_window;
    QDate m_today;
};
