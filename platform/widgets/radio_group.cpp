/*
 * Keeps the radio buttons in a button group whose ids equal their positions. So the checked id is
 * the chosen index, and a click's id is the index the signal reports. Replacing the items reuses
 * the buttons in place, deletes surplus ones from the end and appends new ones.
 */
#include "platform/widgets/radio_group.h"

#include "platform/widgets/error_sink.h"

#include <QtWidgets/QButtonGroup>

#include <algorithm>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QVBoxLayout>

namespace widgets {

RadioGroup::RadioGroup(const QString& caption, const QStringList& items, QWidget* parent)
    : QGroupBox(caption, parent), m_buttons(new QButtonGroup(this))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 2, 6, 2);
    layout->setSpacing(0);
    setItems(items);
    connectGuarded(m_buttons, &QButtonGroup::idClicked, this, &RadioGroup::itemClicked);
}

// New items start with none chosen. The buttons there are keep their place in
// the window's tab order; new ones follow the last of them.
void RadioGroup::setItems(const QStringList& items)
{
    // Unchecking first means no kept button carries the old choice over to the new items.
    setItemIndex(-1);
    const int kept = std::min(itemCount(), int(items.size()));
    // Removing from the last id downward keeps the ids of the remaining buttons at 0 to kept-1.
    for (int i = itemCount() - 1; i >= kept; --i) {
        QAbstractButton* button = m_buttons->button(i);
        m_buttons->removeButton(button);
        delete button;
    }
    for (int i = 0; i < kept; ++i)
        m_buttons->button(i)->setText(items[i]);
    for (int i = kept; i < items.size(); ++i) {
        auto* button = new QRadioButton(items[i], this);
        m_buttons->addButton(button, i);
        layout()->addWidget(button);
        if (i > 0)
            QWidget::setTabOrder(m_buttons->button(i - 1), button);
    }
}

int RadioGroup::itemIndex() const
{
    return m_buttons->checkedId();
}

void RadioGroup::setItemIndex(int index)
{
    if (QAbstractButton* button = m_buttons->button(index)) {
        button->setChecked(true);
        return;
    }
    // An exclusive group does not let its checked button be unchecked, so exclusivity is lifted
    // while all are cleared. Any index with no button, such as -1, takes this path.
    m_buttons->setExclusive(false);
    for (QAbstractButton* button : m_buttons->buttons())
        button->setChecked(false);
    m_buttons->setExclusive(true);
}

QRadioButton* RadioGroup::item(int index) const
{
    return static_cast<QRadioButton*>(m_buttons->button(index));
}

int RadioGroup::itemCount() const
{
    return int(m_buttons->buttons().size());
}

} // namespace widgets
