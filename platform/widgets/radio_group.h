#pragma once
// A framed group of radio buttons with one chosen item: items by index, the
// chosen one by itemIndex().

#include <QtCore/QStringList>
#include <QtWidgets/QGroupBox>

class QButtonGroup;
class QRadioButton;

namespace widgets {

class RadioGroup : public QGroupBox {
    Q_OBJECT
public:
    RadioGroup(const QString& caption, const QStringList& items, QWidget* parent = nullptr);

    int itemIndex() const;
    // Chooses the item without telling anybody; -1 chooses none.
    void setItemIndex(int index);
    QRadioButton* item(int index) const;
    // Replaces the items by `items`; none is chosen afterwards.
    void setItems(const QStringList& items);
    int itemCount() const;

Q_SIGNALS:
    // The user clicked an item (also the one already chosen).
    void itemClicked(int index);

private:
    QButtonGroup* m_buttons;
};

} // namespace widgets
