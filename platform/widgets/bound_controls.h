#pragma once
// Data-aware controls: each shows one field of the current row of a data
// source and, where it takes input, writes it back (starting the edit itself
// when the source allows auto-edit).
//
//   new widgets::BoundEdit(dsAlg, "Uz", panEdit);
//   new widgets::BoundCheckBox(dsAlg1, "Z1", "1.Dane podst.", panEdit1);
//   auto* xJedn = new widgets::LookupCombo(dsJedn, "Symbol", "Symbol;Nazwa", panEdit);
//   xJedn->bind(dsAlg, "Jedn");          // optional: the field it sets
//   new widgets::BoundLabel(dsWykaz, "Osoba", this);

#include "platform/widgets/field_link.h"
#include "platform/widgets/grid_model.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <functional>

namespace widgets {

// A key that changes the text of an edit (typing, deleting, pasting, undoing).
bool changesText(QKeyEvent* event);

// How the user knows a control: its accessible name, the label that names it
// (its buddy, or the labels before it, or before the row of controls it stands
// in, on its row of the layout), the title of its group box, else its object name.
QString ControlCaption(const QWidget* control);

// Marks a button that abandons the edit (a navigator's Cancel): a bound edit
// left for it does not write (and check) its typed text first, so that the
// click is not taken by a refusal of what it abandons.
void markAbandonsEdit(QWidget* button);

// A number that the field's integer column cannot hold, or an amount its column
// cannot keep, is refused, named by the edit's caption, and nothing is stored.
// A date field takes a date typed as ParseTypedDate reads it (typed_date.h) or
// refuses it naming the edit's caption; typing into the date it shows replaces
// the date rather than changing the middle of it.
class BoundEdit : public QLineEdit {
    Q_OBJECT
    // The number mask ("### ### ##0.00;;- ") the edit shows its numeric field
    // with while the user is elsewhere; in the edit the plain value is shown and
    // typed. Empty: the plain value always.
    Q_PROPERTY(QString displayFormat READ displayFormat WRITE setDisplayFormat)
public:
    BoundEdit(DataSource* source, const QString& field, QWidget* parent = nullptr);
    FieldLink* link() const { return m_link; }
    const QString& displayFormat() const { return m_displayFormat; }
    void setDisplayFormat(const QString& mask);

Q_SIGNALS:
    // The focus left the edit, after its text went into the field (OnExit).
    void exited();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void show(const std::optional<data::Field>& field);
    void showAgainUnlessTyped();
    void write(data::Field& field);
    bool holdsDate() const;
    QDate typedDate() const;
    bool startEdit();
    void onTextEdited();

    FieldLink* m_link;
    QString m_displayFormat;
};

class BoundCheckBox : public QCheckBox {
    Q_OBJECT
public:
    BoundCheckBox(DataSource* source, const QString& field, const QString& caption, QWidget* parent = nullptr);
    FieldLink* link() const { return m_link; }

protected:
    void nextCheckState() override;

private:
    FieldLink* m_link;
};

// A drop-down list of the rows of another data set: shows the list fields
// ("Symbol;Nazwa"; the first one in the box), chooses by the key field, and,
// when bound, writes the chosen key into its field.
class LookupCombo : public QComboBox {
    Q_OBJECT
public:
    LookupCombo(DataSource* listSource, const QString& keyField, const QString& listFields,
                QWidget* parent = nullptr);

    void bind(DataSource* source, const QString& field);
    FieldLink* link() const { return m_link; }
    DataSetModel* listModel() const { return m_listModel; }

    // Key of the chosen item (null when none).
    QVariant keyValue() const;
    // Chooses the item of that key (none when no item has it).
    void setKeyValue(const QVariant& key);

    // The list the items are chosen from: a table of the list fields when there
    // are several. Built when it is first asked for or shown, not with the box:
    // a window's lookups are mostly never opened.
    QAbstractItemView* view() const;
    void showPopup() override;

Q_SIGNALS:
    // The user chose an item.
    void keyChosen(const QVariant& key);

private:
    QVariant keyAt(int row) const;
    void onActivated(int row);
    void buildListView();

    QString m_keyField;
    DataSetModel* m_listModel;
    FieldLink* m_link = nullptr;
    bool m_listViewBuilt = false;
};

class BoundLabel : public QLabel {
    Q_OBJECT
    // The number mask a numeric field is shown with ("### ### ##0.00;;- ");
    // empty: the field's text.
    Q_PROPERTY(QString displayFormat READ displayFormat WRITE setDisplayFormat)
public:
    // Shows the field's text; `text` shows it otherwise (an amount with its decimals).
    using FieldText = std::function<QString(const data::Field&)>;
    BoundLabel(DataSource* source, const QString& field, QWidget* parent = nullptr);
    BoundLabel(DataSource* source, const QString& field, FieldText text, QWidget* parent = nullptr);
    FieldLink* link() const { return m_link; }
    const QString& displayFormat() const { return m_displayFormat; }
    void setDisplayFormat(const QString& mask);

private:
    FieldLink* m_link;
    FieldText m_fieldText;
    QString m_displayFormat;
};

} // namespace widgets
