#include "core/R27_ImprovedControls.h"

#include "core/errors.h"
#include "core/formats.h"
#include "core/optional_step.h"
#include "core/u_SysExceptions.h"

#include <QtCore/QCoreApplication>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCalendarWidget>
#include <QtWidgets/QDateTimeEdit>
#include <QtWidgets/QLineEdit>

// --- TripleBeep ------------------------------------------------------------------------------

namespace {

ToneFunction& toneFunction()
{
    static ToneFunction tone;
    return tone;
}

// Numbers of a text split by the separator: "5-3-2021" -> 5, 3, 2021.
std::optional<QList<int>> numberParts(const QString& text, QChar separator, int minParts, int maxParts)
{
    const QStringList parts = text.trimmed().split(separator);
    if (parts.size() < minParts || parts.size() > maxParts)
        return std::nullopt;
    QList<int> numbers;
    for (const QString& part : parts) {
        bool ok = false;
        const int n = part.trimmed().toInt(&ok);
        if (!ok || part.trimmed().isEmpty())
            return std::nullopt;
        numbers << n;
    }
    return numbers;
}

// A date typed in the process's short date order, day-month-year, "-" between
// them; a two-digit year is in the present century.
std::optional<QDate> parseShortDate(const QString& text)
{
    const auto parts = numberParts(text, ProcessFormats().dateSeparator, 3, 3);
    if (!parts)
        return std::nullopt;
    int year = (*parts)[2];
    if (year < 100)
        year += QDate::currentDate().year() / 100 * 100;
    const QDate date(year, (*parts)[1], (*parts)[0]);
    return date.isValid() ? std::optional<QDate>(date) : std::nullopt;
}

// A key that starts typing a date: a digit.
bool startsDate(const QKeyEvent* event)
{
    const QString text = event->text();
    return !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) && text.size() == 1 && text.at(0).isDigit();
}

std::optional<QTime> parseTime(const QString& text)
{
    const auto parts = numberParts(text, ProcessFormats().timeSeparator, 2, 3);
    if (!parts)
        return std::nullopt;
    const QTime time((*parts)[0], (*parts)[1], parts->size() > 2 ? (*parts)[2] : 0);
    return time.isValid() ? std::optional<QTime>(time) : std::nullopt;
}

std::optional<QDateTime> variantDateTime(const QVariant& value)
{
    switch (value.metaType().id()) {
    case QMetaType::QDateTime:
        return value.toDateTime().isValid() ? std::optional<QDateTime>(value.toDateTime()) : std::nullopt;
    case QMetaType::QDate:
        return value.toDate().isValid() ? std::optional<QDateTime>(value.toDate().startOfDay()) : std::nullopt;
    case QMetaType::QTime:
        return value.toTime().isValid() ? std::optional<QDateTime>(QDateTime(QDate(1899, 12, 30), value.toTime()))
                                        : std::nullopt;
    case QMetaType::QString: {
        const QString text = value.toString().trimmed();
        if (const auto date = parseShortDate(text.section(u' ', 0, 0))) {
            const auto time = text.contains(u' ') ? parseTime(text.section(u' ', 1)) : std::optional<QTime>(QTime(0, 0));
            if (time)
                return QDateTime(*date, *time);
        }
        if (const auto time = parseTime(text))
            return QDateTime(QDate(1899, 12, 30), *time);
        return std::nullopt;
    }
    default:
        return std::nullopt;
    }
}

} // namespace

void SetToneFunction(ToneFunction tone) { toneFunction() = std::move(tone); }

void TripleBeep()
{
    for (int frequency : {3000, 5000, 3000}) {
        if (toneFunction())
            toneFunction()(frequency, 30);
        else
            QApplication::beep();
    }
}

// --- TR27_DBEdit ------------------------------------------------------------------------------

TR27_DBEdit::TR27_DBEdit(widgets::DataSource* source, const QString& field, QWidget* parent)
    : widgets::BoundEdit(source, field, parent)
{
}

void TR27_DBEdit::keyPressEvent(QKeyEvent* event)
{
    const int start = hasSelectedText() ? selectionStart() : cursorPosition();
    const QString typed = event->text();
    if (UCase1stLetter && start == 0 && !typed.isEmpty() && typed.at(0).isPrint()
        && typed.toUpper() != typed) {
        QKeyEvent upper(event->type(), event->key(), event->modifiers(), typed.toUpper(), event->isAutoRepeat(),
                        ushort(event->count()));
        widgets::BoundEdit::keyPressEvent(&upper);
        event->setAccepted(upper.isAccepted());
        return;
    }
    widgets::BoundEdit::keyPressEvent(event);
}

void TR27_DBEdit::keyReleaseEvent(QKeyEvent* event)
{
    widgets::BoundEdit::keyReleaseEvent(event);
    if (!NullFieldOnDeleteKey || event->key() != Qt::Key_Delete)
        return;
    std::optional<data::Field> field = link()->field();
    if (!field || field->type() != data::FieldType::DateTime)
        return;
    RunGuarded(this, [&] {
        field->clear();
        TripleBeep();
    });
}

// --- TR27_DBMemo ------------------------------------------------------------------------------

namespace {
const QString StoredLineBreak = QStringLiteral("\r\n");
}

TR27_DBMemo::TR27_DBMemo(widgets::DataSource* source, const QString& field, QWidget* parent) : QPlainTextEdit(parent)
{
    setTabChangesFocus(true);
    m_link = new widgets::FieldLink(this);
    m_link->showField = [this](const std::optional<data::Field>& f) { show(f); };
    m_link->writeField = [this](data::Field& f) { write(f); };
    m_link->setFieldName(field);
    m_link->setDataSource(source);
    connectGuarded(this, &QPlainTextEdit::textChanged, this, [this] {
        if (!m_showing)
            m_link->setModified();
    });
}

void TR27_DBMemo::show(const std::optional<data::Field>& field)
{
    QString text = field ? field->asString() : QString();
    text.replace(StoredLineBreak, QStringLiteral("\n")).replace(u'\r', u'\n');
    if (text == toPlainText())
        return;
    m_showing = true;
    setPlainText(text);
    m_showing = false;
}

void TR27_DBMemo::write(data::Field& field)
{
    const QString text = toPlainText();
    if (text.isEmpty())
        field.clear();
    else
        field.setValue(QString(text).replace(u'\n', StoredLineBreak));
}

bool TR27_DBMemo::startEdit()
{
    bool editing = false;
    RunGuarded(this, [&] { editing = m_link->edit(); });
    return editing;
}

void TR27_DBMemo::keyPressEvent(QKeyEvent* event)
{
    const bool newLine = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (event->key() == Qt::Key_Escape && m_link->modified()) {
        RunGuarded(this, [this] { m_link->reset(); });
        return;
    }
    if ((newLine || widgets::changesText(event)) && !startEdit()) {
        event->accept(); // the field cannot change now: the key is refused
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

void TR27_DBMemo::insertFromMimeData(const QMimeData* source)
{
    if (startEdit())
        QPlainTextEdit::insertFromMimeData(source);
}

void TR27_DBMemo::focusOutEvent(QFocusEvent* event)
{
    QPlainTextEdit::focusOutEvent(event);
    if (event->reason() == Qt::PopupFocusReason)
        return;
    RunGuarded(this, [this] { m_link->updateRecord(); });
    Q_EMIT exited();
}

// --- TR27_DateTime ----------------------------------------------------------------------------

TR27_DateTime::TR27_DateTime(QWidget* parent)
    : QWidget(parent), m_edit(new QLineEdit(this)), m_picker(new QDateTimeEdit(this))
{
    m_edit->setObjectName(QStringLiteral("EmptyEdit"));
    m_edit->setPlaceholderText(QStringLiteral("dd-mm-rrrr"));
    m_picker->setObjectName(QStringLiteral("Picker"));
    m_picker->setCalendarPopup(true);
    m_picker->setDate(QDate::currentDate());
    m_picker->setTime(QTime(0, 0));
    applyDisplayFormat();
    m_edit->installEventFilter(this);
    m_picker->installEventFilter(this);
    watchCalendar();
    connectGuarded(m_picker, &QDateTimeEdit::dateTimeChanged, this, [this] { fireChange(); });
    resize(width(), 21);
    // Every editor of the windows starts empty (their stored value is Null).
    SetHasValue(false);
}

TR27_DateTime::~TR27_DateTime() = default;

void TR27_DateTime::fireChange()
{
    if (OnChange)
        OnChange(this);
}

bool TR27_DateTime::HasValue() const { return !m_picker->isHidden(); }

void TR27_DateTime::SetHasValue(bool hasValue)
{
    const bool hadFocus = m_edit->hasFocus() || m_picker->hasFocus();
    m_edit->setVisible(!hasValue);
    m_picker->setVisible(hasValue);
    applyEnabling();
    m_edit->clear();
    if (hadFocus)
        ignoringErrors([this] { FocusActiveControl(); });
    fireChange();
}

void TR27_DateTime::applyEnabling()
{
    const bool hasValue = HasValue();
    m_picker->setEnabled(hasValue && isEnabled());
    m_edit->setEnabled(!hasValue && isEnabled());
}

void TR27_DateTime::FocusActiveControl()
{
    if (!isEnabled())
        return;
    if (m_picker->isVisible() && m_picker->isEnabled()) {
        m_picker->setFocus(Qt::OtherFocusReason);
        postLeftRight();
    } else if (m_edit->isVisible() && m_edit->isEnabled()) {
        m_edit->setFocus(Qt::OtherFocusReason);
    }
}

// A Left and a Right arrow after the calendar closes or the picker takes the
// focus put the caret back into the day of the picker's text.
void TR27_DateTime::postLeftRight()
{
    for (Qt::Key key : {Qt::Key_Left, Qt::Key_Right})
        QCoreApplication::postEvent(m_picker, new QKeyEvent(QEvent::KeyPress, key, Qt::NoModifier));
}

QDate TR27_DateTime::Date() const { return m_picker->date(); }

void TR27_DateTime::SetDate(const QDate& value)
{
    const QSignalBlocker quiet(m_picker);
    m_picker->setDate(value);
    fireChange();
}

QTime TR27_DateTime::Time() const { return m_picker->time(); }

void TR27_DateTime::SetTime(const QTime& value)
{
    const QSignalBlocker quiet(m_picker);
    m_picker->setTime(value);
    fireChange();
}

QString TR27_DateTime::ValueAsString() const
{
    if (!HasValue())
        return QString();
    return m_kind == dtkDate ? FormatDate(Date()) : FormatTime(Time());
}

void TR27_DateTime::SetValueAsString(const QString& text)
{
    if (text.trimmed().isEmpty()) {
        SetHasValue(false);
        fireChange();
        return;
    }
    // A text that is no date is refused before anything changes, so that the
    // editor never shows a value that was not given.
    std::optional<QDate> date;
    std::optional<QTime> time;
    if (m_kind == dtkDate) {
        date = parseShortDate(text);
        if (!date)
            throw EConvertError(QStringLiteral("'%1' is not a valid date").arg(text));
    } else {
        time = parseTime(text);
        if (!time)
            throw EConvertError(QStringLiteral("'%1' is not a valid time").arg(text));
    }
    if (!HasValue())
        SetHasValue(true);
    {
        const QSignalBlocker quiet(m_picker);
        if (date)
            m_picker->setDate(*date);
        else
            m_picker->setTime(*time);
    }
    fireChange();
}

QVariant TR27_DateTime::ValueAsVariant() const
{
    if (!HasValue())
        return m_kind == dtkDate ? QVariant() : QVariant(QString());
    return ValueAsString();
}

void TR27_DateTime::SetValueAsVariant(const QVariant& value)
{
    if (value.isNull() || !value.isValid()) {
        SetHasValue(false);
    } else {
        if (!HasValue())
            SetHasValue(true);
        if (const std::optional<QDateTime> converted = variantDateTime(value)) {
            const QSignalBlocker quiet(m_picker);
            if (m_kind == dtkDate)
                m_picker->setDate(converted->date());
            else
                m_picker->setTime(converted->time());
        }
    }
    fireChange();
}

void TR27_DateTime::SetKind(TDateTimeKind kind)
{
    m_kind = kind;
    applyDisplayFormat();
}

void TR27_DateTime::SetDateFormat(TDTDateFormat format)
{
    m_dateFormat = format;
    applyDisplayFormat();
}

void TR27_DateTime::applyDisplayFormat()
{
    const FormatSettings& formats = ProcessFormats();
    if (m_kind == dtkTime)
        m_picker->setDisplayFormat(formats.shortTimeFormat);
    else
        m_picker->setDisplayFormat(m_dateFormat == dfShort ? formats.shortDateFormat : formats.longDateFormat);
}

TR27_DateTime::TDTDateMode TR27_DateTime::DateMode() const
{
    return m_picker->calendarPopup() ? dmComboBox : dmUpDown;
}

void TR27_DateTime::SetDateMode(TDTDateMode mode)
{
    m_picker->setCalendarPopup(mode == dmComboBox);
    watchCalendar();
}

// The calendar's closing is what the picker's close-up was.
void TR27_DateTime::watchCalendar()
{
    QCalendarWidget* calendar = m_picker->calendarPopup() ? m_picker->calendarWidget() : nullptr;
    if (calendar == m_calendar)
        return;
    m_calendar = calendar;
    if (calendar)
        calendar->installEventFilter(this);
}

QDate TR27_DateTime::MinDate() const { return m_picker->minimumDate(); }
void TR27_DateTime::SetMinDate(const QDate& value) { m_picker->setMinimumDate(value); }
QDate TR27_DateTime::MaxDate() const { return m_picker->maximumDate(); }
void TR27_DateTime::SetMaxDate(const QDate& value) { m_picker->setMaximumDate(value); }

QColor TR27_DateTime::Color() const { return m_picker->palette().color(QPalette::Base); }

void TR27_DateTime::SetColor(const QColor& colour)
{
    for (QWidget* inner : {static_cast<QWidget*>(m_edit), static_cast<QWidget*>(m_picker)}) {
        QPalette palette = inner->palette();
        palette.setColor(QPalette::Base, colour);
        inner->setPalette(palette);
    }
}

// As tall as the picker it shows, whatever the layout around it.
QSize TR27_DateTime::sizeHint() const { return m_picker->sizeHint(); }
QSize TR27_DateTime::minimumSizeHint() const { return QSize(m_picker->minimumSizeHint().width(), m_picker->sizeHint().height()); }

// A date is typed into the plain edit, whatever the picker shows: the picker's
// sections would take digits only section by section.
void TR27_DateTime::startTyping(const QString& typed)
{
    // the edit takes the focus before the picker hides, so that it never passes
    // on; what the hidden picker does on losing the focus is no change
    const QSignalBlocker quiet(m_picker);
    m_edit->setText(typed);
    m_edit->setVisible(true);
    m_edit->setEnabled(isEnabled());
    m_edit->setFocus(Qt::OtherFocusReason);
    m_picker->setVisible(false);
    applyEnabling();
}

// What was typed becomes the value, or is refused with the field and the
// forms named: the entry stays, with no value, for the user to mend.
void TR27_DateTime::takeTypedDate()
{
    const QString typed = m_edit->text();
    if (typed.trimmed().isEmpty() || m_kind != dtkDate)
        return;
    const std::optional<QDate> date = ParseTypedDate(typed);
    if (!date)
        throw AppError(TypedDateRefusal(widgets::ControlCaption(this), typed));
    {
        const QSignalBlocker quiet(m_picker);
        m_picker->setDate(*date);
    }
    m_picker->setVisible(true);
    m_picker->setEnabled(isEnabled());
    if (m_edit->hasFocus())
        m_picker->setFocus(Qt::OtherFocusReason);
    m_edit->setVisible(false);
    applyEnabling();
    m_edit->clear();
    fireChange();
}

void TR27_DateTime::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    m_edit->setGeometry(0, 0, width(), height());
    m_picker->setGeometry(0, 0, width(), height());
    update();
}

void TR27_DateTime::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::EnabledChange)
        applyEnabling();
}

bool TR27_DateTime::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (watched == m_picker && key == Qt::Key_Delete) {
            RunGuarded(m_picker, [this] {
                SetHasValue(false);
                TripleBeep();
            });
            return true;
        }
        auto* keyEvent = static_cast<QKeyEvent*>(event);
        if (watched == m_picker && m_kind == dtkDate && startsDate(keyEvent)) {
            RunGuarded(m_picker, [&] { startTyping(keyEvent->text()); });
            return true;
        }
        if (watched == m_edit && (key == Qt::Key_Return || key == Qt::Key_Enter) && !m_edit->text().trimmed().isEmpty()) {
            RunGuarded(m_edit, [this] { takeTypedDate(); });
            return true;
        }
        // Tab and Backtab move the focus before a control sees them; a date is
        // typed into the edit itself; any other key (not a modifier alone)
        // shows the picker.
        const bool modifierAlone = key >= Qt::Key_Shift && key <= Qt::Key_ScrollLock;
        if (watched == m_edit && key != Qt::Key_Delete && key != Qt::Key_Tab && key != Qt::Key_Backtab
            && key != Qt::Key_Backspace && !modifierAlone && m_edit->text().isEmpty()
            && !(m_kind == dtkDate && startsDate(keyEvent))) {
            RunGuarded(m_edit, [this] { SetHasValue(true); });
            return true; // the key itself does not reach the picker
        }
    }
    if (watched == m_edit && event->type() == QEvent::FocusOut
        && static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason)
        RunGuarded(m_edit, [this] { takeTypedDate(); });
    if (watched == m_calendar && event->type() == QEvent::Hide)
        postLeftRight();
    return QWidget::eventFilter(watched, event);
}
