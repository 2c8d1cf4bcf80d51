#pragma once
// The program's own improved controls:
//  - TR27_DBEdit: the data-aware edit of the dictionary and settings windows; it
//    capitalises a character typed at the start of the text and lets Delete
//    empty a date field;
//  - TR27_DateTime: a date (or time) editor that can also hold no value; an
//    empty editor means "not given".
// Both sound TripleBeep when Delete empties a value, and both take a date typed
// as ParseTypedDate reads it or refuse it, saying so.

#include "platform/widgets/bound_controls.h"
#include "platform/widgets/typed_date.h"

#include <QtCore/QDate>
#include <QtCore/QPointer>
#include <QtCore/QTime>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QWidget>
#include <functional>
#include <optional>

class QCalendarWidget;
class QDateTimeEdit;
class QLineEdit;

// A date as the user types it, and what a refused one says (typed_date.h).
using widgets::ParseTypedDate;
using widgets::TypedDateRefusal;
// How the user knows a control (bound_controls.h).
using widgets::ControlCaption;

// Three tones, 3000 Hz, 5000 Hz and 3000 Hz, 30 ms each.
void TripleBeep();
// Where tones go (tests listen here); unset, each tone rings the desktop's bell.
using ToneFunction = std::function<void(int frequencyHz, int durationMs)>;
void SetToneFunction(ToneFunction tone);

class TR27_DBEdit : public widgets::BoundEdit {
    Q_OBJECT
public:
    TR27_DBEdit(widgets::DataSource* source, const QString& field, QWidget* parent = nullptr);

    // A character typed with the caret at position 0 is upper-cased.
    bool UCase1stLetter = true;
    // Delete empties a bound date field. The windows' edits all have it on.
    bool NullFieldOnDeleteKey = true;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
};

// The data-aware memo: a text field over several lines. Line breaks are stored
// as CR LF and shown as lines; typing starts the edit (auto-edit) or is refused
// when the field cannot change; the text goes into the field when the focus
// leaves and whenever the row is posted.
class TR27_DBMemo : public QPlainTextEdit {
    Q_OBJECT
public:
    TR27_DBMemo(widgets::DataSource* source, const QString& field, QWidget* parent = nullptr);
    widgets::FieldLink* link() const { return m_link; }

Q_SIGNALS:
    void exited();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void insertFromMimeData(const QMimeData* source) override;

private:
    void show(const std::optional<data::Field>& field);
    void write(data::Field& field);
    bool startEdit();

    widgets::FieldLink* m_link;
    bool m_showing = false;
};

class TR27_DateTime : public QWidget {
    Q_OBJECT
public:
    enum TDateTimeKind { dtkDate, dtkTime };
    enum TDTDateFormat { dfShort, dfLong };
    enum TDTDateMode { dmComboBox, dmUpDown };

    explicit TR27_DateTime(QWidget* parent = nullptr);
    ~TR27_DateTime() override;

    QDate Date() const;
    void SetDate(const QDate& value);
    QTime Time() const;
    void SetTime(const QTime& value);
    QString ValueAsString() const;
    void SetValueAsString(const QString& text);
    QVariant ValueAsVariant() const;
    void SetValueAsVariant(const QVariant& value);

    TDateTimeKind Kind() const { return m_kind; }
    void SetKind(TDateTimeKind kind);
    TDTDateFormat DateFormat() const { return m_dateFormat; }
    void SetDateFormat(TDTDateFormat format);
    TDTDateMode DateMode() const;
    void SetDateMode(TDTDateMode mode);
    QDate MinDate() const;
    void SetMinDate(const QDate& value);
    QDate MaxDate() const;
    void SetMaxDate(const QDate& value);
    QColor Color() const;
    void SetColor(const QColor& colour);

    // The one switch between the empty state and the value state.
    void SetHasValue(bool hasValue);
    bool HasValue() const;

    std::function<void(TR27_DateTime* sender)> OnChange;

    QLineEdit* EmptyEdit() const { return m_edit; }
    QDateTimeEdit* Picker() const { return m_picker; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void applyDisplayFormat();
    void applyEnabling();
    void FocusActiveControl();
    void postLeftRight();
    void fireChange();
    void watchCalendar();
    void startTyping(const QString& typed);
    void takeTypedDate();

    QLineEdit* m_edit;
    QDateTimeEdit* m_picker;
    QPointer<QCalendarWidget> m_calendar;
    TDateTimeKind m_kind = dtkDate;
    TDTDateFormat m_dateFormat = dfShort;
};
