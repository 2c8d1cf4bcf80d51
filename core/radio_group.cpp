/*
 * Builds a group box with one radio button per item, stacked vertically, and tracks the buttons
 * through a QButtonGroup whose button IDs are the item indexes. ItemIndex, SetItemIndex and Item
 * therefore all work by position. itemClicked is forwarded only from the button group's idClicked
 * signal, so SetItemIndex does not emit it.
 */
#include "core/radio_group.h"

#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QVBoxLayout>

TRadioGroup::TRadioGroup(const QString& caption, const QStringList& items, QWidget* parent)
    : QGroupBox(caption, parent), m_buttons(new QButtonGroup(this))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 2, 6, 2);
    layout->setSpacing(0);
    for (int i = 0; i < items.size(); ++i) {
        auto* button = new QRadioButton(items[i], this);
        // The ID equals the index, which checkedId and button() rely on.
        m_buttons->addButton(button, i);
        layout->addWidget(button);
    }
    connect(m_buttons, &QButtonGroup::idClicked, this, &TRadioGroup::itemClicked);
}

int TRadioGroup::ItemIndex() const
{
    // Returns -1 when no button is checked.
    return m_buttons->checkedId();
}

void TRadioGroup::SetItemIndex(int index)
{
    if (QAbstractButton* button = m_buttons->button(index)) {
        button->setChecked(true);
        return;
    }
    // An exclusive group will not let its checked button be unchecked, so exclusivity is switched
    // off while all buttons are cleared and then restored; any index without a button, not only
    // -1, clears the choice.
    m_buttons->setExclusive(false);
    for (QAbstractButton* button : m_buttons->buttons())
        button->setChecked(false);
    m_buttons->setExclusive(true);
}

QRadioButton* TRadioGroup::Item(int index) const
{
    // Returns nullptr for an index with no button; the static_cast holds because only
    // QRadioButtons are ever added.
    return static_cast<QRadioButton*>(m_buttons->button(index));
}

int TRadioGroup::ItemCount() const
{
    return int(m_buttons->buttons().size());
}
