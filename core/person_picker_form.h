#pragma once
// What the three person pickers share: the filter panel (`xCo`, `xCo1`,
// `xKolejnosc` with their values `Kto1`, `Kto2`, `Kolejnosc`), the search panel
// (`xSzukaj`, `klWybor`), the person list `qWykaz` in `DBGrid1` with the
// navigator `R27_DBNav1` (Exit and the four moves), the scratch data set `qPom`
// for the search, the mouse-wheel rule, and the closing by the picker protocol.

#include "core/child_windows.h"
#include "core/person_pickers.h"
#include "platform/widgets/grid_model.h"

#include <optional>

class QCheckBox;
class QFrame;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;
class TR27_DBNav;
class TWheelRule;

namespace widgets {
class DataGrid;
class DataSource;
class RadioGroup;
}

// The list columns of the general and the multi-person picker.
widgets::GridColumns PersonListColumns();

class TPersonPickerForm : public TChildForm {
    Q_OBJECT
public:
    TPersonPickerForm(const QString& formName, const QString& procedure, widgets::GridColumns columns);
    ~TPersonPickerForm() override;

    Qt::WindowFlags FrameFlags() const override;

    TPickerService& Service() { return m_service; }

    // Reloads the list with the current filters, keeping the current person.
    virtual void RefreshList();
    // Moves the list to the person that the search text describes.
    void SearchPerson();
    // Closes the picker through its frame.
    void ClosePicker();

    qint16 Kto1 = 1;
    qint16 Kto2 = 1;
    qint16 Kolejnosc = 1;

protected:
    // The layout above the filter panel (the position picker's day panel).
    QVBoxLayout* FormLayout() const { return m_formLayout; }
    QHBoxLayout* FilterLayout() const { return m_filterLayout; }
    // Gives the filters and their values their first items and loads the list.
    void StartFilters(int kto1, int kto2, int kolejnosc);
    // Sets the list's parameters besides the filters; the list is closed.
    virtual void SetListParameters() {}
    // What Enter and a double click in the grid do, and what klWybor does.
    virtual void GridChoice() = 0;
    virtual void ButtonChoice() = 0;

    // Moves a list that stands after its last row onto the last row; false for
    // an empty list.
    bool StandOnRow();
    // The locked-person refusal ("V" in OgrDostep); true when refused.
    bool RefuseLocked(const QString& text);

    bool eventFilter(QObject* watched, QEvent* event) override;
    // Esc closes the picker wherever the focus is (a filter, the search field).
    void keyPressEvent(QKeyEvent* event) override;
    void FormClose() override;

    // The list of persons and the choice button, which the pickers set up.
    data::DataSet* qWykaz;
    QPushButton* klWybor = nullptr;
    QFrame* Panel1;
    QFrame* Panel2;
    widgets::DataSource* dsWykaz;
    TWheelRule* ApplicationEvents1;

private:
    void buildFilterPanel();
    void buildSearchPanel();
    void filterClicked(qint16& value, int index);
    QString currentUid();
    void returnTo(const QString& uid);
    std::optional<QString> findPersonUid(const QString& text);

    QVBoxLayout* m_formLayout;
    QHBoxLayout* m_filterLayout = nullptr;
    data::DataSet* qPom;
    widgets::RadioGroup* xCo = nullptr;
    widgets::RadioGroup* xCo1 = nullptr;
    widgets::RadioGroup* xKolejnosc = nullptr;
    QLineEdit* xSzukaj = nullptr;
    widgets::DataGrid* DBGrid1 = nullptr;
    TR27_DBNav* R27_DBNav1 = nullptr;
    TPickerService m_service;
};
