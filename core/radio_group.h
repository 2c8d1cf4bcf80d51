#pragma once
// A framed group of radio buttons with one chosen item (the original platform's
// radio group): items by index, the chosen one by ItemIndex.

#include <QtWidgets/QGroupBox>
#include <QtCore/QStringList>

class QButtonGroup;
class QRadioButton;

class TRadioGroup : public QGroupBox {
    Q_OBJECT
public:
    TRadioGroup(const QString& caption, const QStringList& items, QWidget* parent = nullptr);

    int ItemIndex() const;
    // Chooses the item without telling anybody; -1 chooses none.
    void SetItemIndex(int index);
    QRadioButton* Item(int index) const;
    int ItemCount() const;

Q_SIGNALS:
    // The user clicked an item (also the one already chosen).
    void itemClicked(int index);

private:
    QButtonGroup* m_buttons;
};
