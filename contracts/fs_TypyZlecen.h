#pragma once
// The dictionary of contract types: each type's one-letter symbol, name, tax type
// and cost percentage, which the contracts window takes for its bills.

#include "core/child_windows.h"
#include "core/R27_DBNav.h"

#include <optional>

namespace widgets {
class BoundEdit;
class DataGrid;
class LookupCombo;
} // namespace widgets

class TfsTypyZlecen : public TChildForm {
    Q_OBJECT
public:
    TfsTypyZlecen();

    void FormCreate() override;

private:
    void buildEditor();
    void Nav0BeforeClick(TR27NavBtn button);
    void Nav0AfterClick(TR27NavBtn button);
    QString symbolAfter(const QString& symbol);
    void reopenAt(const std::optional<QString>& symbol, const std::optional<QString>& fallback);
    bool locateSymbol(const QString& symbol);

    std::optional<QString> m_returnSymbol;
    std::optional<QString> m_nextSymbol;

    data::DataSet* qZb = nullptr;
    data::DataSet* qKod = nullptr;
    data::DataSet* qPom = nullptr;
    widgets::DataSource* dsZb = nullptr;
    widgets::DataSource* dsKod = nullptr;

    QWidget* panEdit = nullptr;
    widgets::BoundEdit* wSymbol = nullptr;
    widgets::BoundEdit* wNazwa = nullptr;
    widgets::LookupCombo* wKodZUS = nullptr;
    widgets::BoundEdit* wProcent = nullptr;
    widgets::DataGrid* DBs = nullptr;
    TR27_DBNav* Nav0 = nullptr;
};

