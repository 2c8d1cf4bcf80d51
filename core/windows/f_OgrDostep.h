#pragma once
// The access restrictions window of a calculation unit: whether ordinary users
// get restricted access to the unit's persons, which persons each user may see
// (organisational unit, cost centre and payroll list masks), and which tabs of
// the person, working-time and contract windows are blocked per user.

#include "core/child_windows.h"
#include "core/R27_DBNav.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QPushButton;
class QTabWidget;
namespace widgets {
class BoundEdit;
class DataGrid;
class LookupCombo;
} // namespace widgets

class TfOgrDostep : public TChildForm {
    Q_OBJECT
public:
    TfOgrDostep();
    ~TfOgrDostep() override;

    void FormCreate() override;

    // "*" -> "%", "?" -> "_"; an empty mask matches everything ("%").
    static QString MaskToSql(const QString& mask);

private:
    QTabWidget* PC = nullptr;
    QWidget* Ts1 = nullptr;
    QWidget* Ts2 = nullptr;
    QWidget* Ts3 = nullptr;
    QButtonGroup* xJakiItems = nullptr;
    QPushButton* ZapiszBtn = nullptr;
    QPushButton* AnulujBtn = nullptr;

    data::DataSet* qPar = nullptr;
    data::DataSet* qJedn = nullptr;
    data::DataSet* qAlg = nullptr;
    data::DataSet* qAlg1 = nullptr;

    QWidget* panEdit = nullptr;
    widgets::BoundEdit* wUz = nullptr;
    widgets::BoundEdit* wJedn = nullptr;
    widgets::BoundEdit* wKom = nullptr;
    widgets::BoundEdit* wLista = nullptr;
    widgets::LookupCombo* xJedn = nullptr;
    TR27_DBNav* Nav0 = nullptr;
    widgets::DataGrid* DBa = nullptr;

    QComboBox* wFormularz = nullptr;
    QWidget* panEdit1 = nullptr;
    widgets::BoundEdit* wUzB = nullptr;
    QList<QCheckBox*> b; // b1 to b13, then DBCheckBox1 ("E.PPK")
    TR27_DBNav* Nav1 = nullptr;
    widgets::DataGrid* DBGrid1 = nullptr;

    void buildAccessTab();
    void buildUsersTab();
    void buildTabBlocksTab();
    TR27_DBNav* navigator(const QString& name, widgets::DataSource* source, QWidget* editFocus, QWidget* editEnable);
    void ensureSettingsRow(bool readOnly);
    void ZapiszBtnClick();
    void deriveMasks();
    void wFormularzChange();
    void openBlocks(const QString& form);

    int m_formIndex = 0;

    QGroupBox* xJaki = nullptr;
    data::DataSet* qKom = nullptr;
    widgets::DataSource* dsJedn = nullptr;
    widgets::DataSource* dsKom = nullptr;
    widgets::DataSource* dsAlg = nullptr;
    widgets::DataSource* dsAlg1 = nullptr;
    widgets::LookupCombo* xKom = nullptr;
};
