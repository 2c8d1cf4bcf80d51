#include "contracts/zus_panel.h"

#include "core/R27_ImprovedControls.h"
#include "core/errors.h"
#include "platform/widgets/error_sink.h"

#include <QtCore/QTimer>
#include <QtGui/QFontMetrics>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>

// --- BoundRadioGroup ------------------------------------------------------------------

BoundRadioGroup::BoundRadioGroup(widgets::DataSource* source, const QString& field, const QString& caption,
                                 const QStringList& items, int firstValue, QWidget* parent)
    : widgets::RadioGroup(caption, items, parent), m_link(new widgets::FieldLink(this)), m_firstValue(firstValue)
{
    m_link->showField = [this](const std::optional<data::Field>& f) {
        setItemIndex(f && !f->isNull() ? f->asInteger() - m_firstValue : -1);
    };
    m_link->setFieldName(field);
    m_link->setDataSource(source);
    widgets::connectGuarded(this, &widgets::RadioGroup::itemClicked, this, [this](int index) { choose(index); });
}

void BoundRadioGroup::choose(int index)
{
    widgets::guarded(this, [&] {
        if (!m_link->edit()) {
            m_link->reset();
            return;
        }
        if (std::optional<data::Field> f = m_link->field())
            f->setValue(index + m_firstValue);
    });
}

// --- DateTextEdit -----------------------------------------------------------------------

DateTextEdit::DateTextEdit(widgets::DataSource* source, const QString& field, QWidget* parent)
    : widgets::BoundEdit(source, field, parent)
{
}

void DateTextEdit::focusInEvent(QFocusEvent* event)
{
    if (inputMask().isEmpty())
        setInputMask(Mask);
    widgets::BoundEdit::focusInEvent(event);
}

void DateTextEdit::focusOutEvent(QFocusEvent* event)
{
    if (event->reason() != Qt::PopupFocusReason && link()->modified() && !hasAcceptableInput()) {
        refuse();
        return;
    }
    widgets::BoundEdit::focusOutEvent(event);
    if (event->reason() != Qt::PopupFocusReason)
        dropMask();
}

// The entry stays as typed and takes the focus back once the focus change is
// over; the error handler tells the user why.
void DateTextEdit::refuse()
{
    QTimer::singleShot(0, this, [this] { setFocus(Qt::OtherFocusReason); });
    widgets::guarded(this, [] {
        throw AppError(QStringLiteral("Nieprawidłowa wartość wejściowa. Użyj klawisza ESC, aby porzucić zmiany"));
    });
}

void DateTextEdit::dropMask()
{
    setInputMask(QString());
    link()->reset();
}

void DateTextEdit::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Delete && event->modifiers() == Qt::NoModifier) {
        widgets::guarded(this, [this] {
            if (!link()->edit())
                return;
            dropMask();
            if (std::optional<data::Field> f = link()->field())
                f->clear();
            link()->reset();
        });
    }
    widgets::BoundEdit::keyPressEvent(event);
}

// --- building ------------------------------------------------------------------------------

namespace {

constexpr int LongCaption = 60;

int charactersWide(const QWidget* control, int characters)
{
    return QFontMetrics(control->font()).horizontalAdvance(QLatin1Char('0')) * (characters + 2) + 8;
}

QWidget* makeControl(QWidget* panel, widgets::DataSource* source, const PanelItem& item)
{
    QWidget* control = nullptr;
    switch (item.kind) {
    case PanelItem::Caption: {
        auto* label = new QLabel(item.text, panel);
        label->setWordWrap(item.text.size() > LongCaption); // a long point text takes several lines
        return label;
    }
    case PanelItem::Edit: {
        auto* edit = new widgets::BoundEdit(source, item.field, panel);
        edit->setDisplayFormat(item.displayFormat);
        control = edit;
        break;
    }
    case PanelItem::Memo:
        control = new TR27_DBMemo(source, item.field, panel);
        control->setFixedHeight(control->fontMetrics().lineSpacing() * 3 + 12);
        break;
    case PanelItem::Date:
        control = new TR27_DBEdit(source, item.field, panel);
        break;
    case PanelItem::DateText:
        control = new DateTextEdit(source, item.field, panel);
        break;
    case PanelItem::Radio: {
        auto* group = new BoundRadioGroup(source, item.field, item.text, item.items, item.firstValue, panel);
        control = group;
        break;
    }
    case PanelItem::Check:
        control = new widgets::BoundCheckBox(source, item.field, item.text, panel);
        break;
    case PanelItem::NewLine:
        return nullptr;
    }
    control->setObjectName(QStringLiteral("w") + item.field);
    if (item.width > 0)
        control->setFixedWidth(charactersWide(control, item.width));
    return control;
}

} // namespace

QWidget* BuildPanel(QWidget* panel, widgets::DataSource* source, const PanelItems& items)
{
    QWidget* focused = nullptr;
    auto* column = qobject_cast<QVBoxLayout*>(panel->layout());
    if (!column) {
        column = new QVBoxLayout(panel);
        column->setContentsMargins(4, 4, 4, 4);
        column->setSpacing(2);
    }
    QHBoxLayout* line = nullptr;
    bool stretches = false;
    auto endLine = [&] {
        if (line && !stretches)
            line->addStretch();
        line = nullptr;
        stretches = false;
    };
    for (const PanelItem& item : items) {
        if (item.kind == PanelItem::NewLine) {
            endLine();
            continue;
        }
        if (!line) {
            line = new QHBoxLayout;
            column->addLayout(line);
        }
        QWidget* control = makeControl(panel, source, item);
        if (item.takesFocus)
            focused = control;
        const bool stretching = item.kind != PanelItem::Caption && item.kind != PanelItem::Check
                                && item.kind != PanelItem::Radio && item.width == 0;
        line->addWidget(control, stretching ? 1 : 0);
        stretches = stretches || stretching;
    }
    endLine();
    return focused;
}

QWidget* BuildFieldTable(QWidget* parent, widgets::DataSource* source, const FieldTable& table)
{
    auto* box = new QWidget(parent);
    box->setObjectName(QStringLiteral("tab") + QString(table.prefix).remove(u'_'));
    auto* grid = new QGridLayout(box);
    grid->setContentsMargins(2, 2, 2, 2);
    grid->setHorizontalSpacing(2);
    grid->setVerticalSpacing(1);
    const int firstColumn = table.rowCaptions.isEmpty() ? 0 : 1;
    for (int k = 0; k < table.titles.size(); ++k) {
        auto* title = new QLabel(table.titles[k], box);
        title->setWordWrap(true);
        title->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
        grid->addWidget(title, 0, firstColumn + k);
    }
    for (int r = 0; r < table.rows.size(); ++r) {
        if (firstColumn)
            grid->addWidget(new QLabel(table.rowCaptions[r], box), r + 1, 0);
        for (int k = 0; k < table.titles.size(); ++k) {
            const QString field = table.prefix + table.rows[r] + QString::number(k + 1);
            auto* edit = new widgets::BoundEdit(source, field, box);
            edit->setObjectName(QStringLiteral("w") + field);
            edit->setFixedWidth(charactersWide(edit, qMin(table.widths[k], 12)));
            grid->addWidget(edit, r + 1, firstColumn + k);
        }
    }
    grid->setColumnStretch(firstColumn + int(table.titles.size()), 1);
    return box;
}
