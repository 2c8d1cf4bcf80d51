#pragma once
// The editing panels of the ZUS certificates, described as data: a panel is a
// list of items laid out left to right, a NewLine item starting the next line.
// Each bound item becomes a control named "w" + its field, so that tests and the
// error log find it.
//
//   BuildPanel(panEdit, dsZasw, {
//       Caption(" 1. Pan(Pani)"), Edit("P11"), Caption("ur."), Edit("P12", 10), NewLine(),
//       Radio("P14", "", {"był(a)", "jest"}),
//   });

#include "platform/widgets/bound_controls.h"
#include "platform/widgets/radio_group.h"

#include <QtCore/QStringList>
#include <vector>

class QGridLayout;

struct PanelItem {
    enum Kind { Caption, Edit, Date, DateText, Memo, Radio, Check, NewLine };
    Kind kind = Caption;
    QString field;
    QString text;      // the caption; the check box's or the radio group's caption
    QStringList items; // radio items, values 0, 1, 2 ...
    int width = 0;     // characters shown by an edit; 0 lets it stretch
    int firstValue = 0; // the value of the first radio item
    QString displayFormat; // an edit's number mask while the user is elsewhere
    bool takesFocus = false; // the control that editing starts in
};
using PanelItems = std::vector<PanelItem>;

inline PanelItem Item(PanelItem::Kind kind, const QString& field, const QString& text = {}, int width = 0)
{
    return PanelItem{kind, field, text, {}, width, 0, {}};
}
inline PanelItem Caption(const QString& text) { return Item(PanelItem::Caption, {}, text); }
inline PanelItem Edit(const QString& field, int width = 0) { return Item(PanelItem::Edit, field, {}, width); }
// An edit of a money field, shown as "### ### ##0.00".
inline PanelItem AmountEdit(const QString& field, int width)
{
    PanelItem item = Edit(field, width);
    item.displayFormat = QStringLiteral("### ### ##0.00");
    return item;
}
// A date field edited as "dd-MM-yyyy".
inline PanelItem Date(const QString& field) { return Item(PanelItem::Date, field, {}, 10); }
// A text field that holds a date typed through a mask (DateTextEdit).
inline PanelItem DateText(const QString& field) { return Item(PanelItem::DateText, field, {}, 10); }
inline PanelItem Memo(const QString& field) { return Item(PanelItem::Memo, field); }
inline PanelItem Radio(const QString& field, const QString& caption, const QStringList& items, int firstValue = 0)
{
    return PanelItem{PanelItem::Radio, field, caption, items, 0, firstValue, {}};
}
inline PanelItem Check(const QString& field, const QString& caption) { return Item(PanelItem::Check, field, caption); }
inline PanelItem NewLine() { return Item(PanelItem::NewLine, {}); }
// The item whose control editing starts in (the navigator's edit focus).
inline PanelItem Focused(PanelItem item)
{
    item.takesFocus = true;
    return item;
}

// A radio group whose items stand for the values firstValue, firstValue + 1 ...
// of a small-integer field.
class BoundRadioGroup : public widgets::RadioGroup {
    Q_OBJECT
public:
    BoundRadioGroup(widgets::DataSource* source, const QString& field, const QString& caption,
                    const QStringList& items, int firstValue = 0, QWidget* parent = nullptr);
    widgets::FieldLink* link() const { return m_link; }

private:
    void choose(int index);
    widgets::FieldLink* m_link;
    int m_firstValue;
};

// A text field of the Z-3 that holds a date: while the edit has the focus the
// field takes a mask of eight required digits, two, dash, two, dash, four (day,
// month, year, the dashes stored with the digits); the digits are not checked
// as a calendar date. Leaving it with a changed entry that does not fill the
// mask is refused (the focus stays, the error goes to the error handler); Del
// empties the field at once.
class DateTextEdit : public widgets::BoundEdit {
    Q_OBJECT
public:
    static inline const QString Mask = QStringLiteral("99-99-9999"); // Qt's "9": a digit is required

    DateTextEdit(widgets::DataSource* source, const QString& field, QWidget* parent = nullptr);

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void refuse();
    void dropMask();
};

// Fills the panel with its items, a vertical stack of lines; answers the
// control of the Focused item, or nullptr.
QWidget* BuildPanel(QWidget* panel, widgets::DataSource* source, const PanelItems& items);

// The edit of a grid of text fields named prefix + row + column ("P12_" "01" "3"),
// with the column titles above and the row captions (when given) on the left.
struct FieldTable {
    QString prefix;
    QStringList rows;        // the row part of the field names
    QStringList rowCaptions; // empty: none
    QStringList titles;      // one per column, columns numbered from 1
    QList<int> widths;       // characters per column
};
QWidget* BuildFieldTable(QWidget* parent, widgets::DataSource* source, const FieldTable& table);
