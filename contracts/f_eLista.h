#pragma once
// The downtime-list wizard: a new payroll list for an economic downtime or a
// reduction of working time with co-financing, made from a base list. The user
// names the new list, chooses the base list, marks its persons and pay components
// to take over, and gives the minimum wage, the reduction and the two components;
// the server builds the positions, and the wizard computes each of them with the
// computation chain. Opened from the payroll-lists window.

#include "contracts/computation_chain.h"
#include "core/child_windows.h"

#include <QtCore/QDate>
#include <QtCore/QStringList>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class TListHeaderEntry;
namespace data {
class DataSet;
}
namespace widgets {
class DataGrid;
class DataSource;
class LookupCombo;
class RadioGroup;
} // namespace widgets

// The pay date of a list of the month: the unit's pay day (0 is the 1st; beyond
// the month's end, its last day), in the next month when the unit pays then. A
// month or year that gives no date gives the zero date, 30-12-1899.
QDate DowntimePayDate(int payDay, bool nextMonth, int month, int year);

class TfeLista : public TChildForm {
    Q_OBJECT
public:
    enum Page { PageList, PagePersons, PageComponents };

    TfeLista();

    void FormCreate() override;

    bool ReadOnlyAccess = false;
    QString NewListUID;
    QString BaseListUID;
    QString LoadedBaseListUID;
    PayrollSettings Settings;
    // The positions whose steps failed in the last run: "person: step".
    QStringList FailedSteps;
    bool Computing() const { return m_computing; }

protected:
    // No closing while the list is being computed.
    bool CanClose() override;
    void FormClose() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* buildListPage();
    QWidget* buildBaseListBox(QWidget* parent);
    QWidget* buildMarksPage(widgets::DataGrid*& grid, data::DataSet* marks, const char* name, const char* keyCaption,
                            const char* keyField, const char* nameField);
    QLineEdit* numberEdit(QWidget* parent, const char* name, int length, const QString& text = QString());
    void CreateTemporaryTables();
    void ReadSettings();
    void TakeCurrentListAsBase();
    void SetDefaultName();
    void wMMExit();
    void pListaClick(const QVariant& uid);
    void xNumerBExit();
    QString FindBaseList();
    void LoadBaseList();
    void ToggleMark(data::DataSet* marks);
    bool CheckFields();
    void kTakClick();
    void BuildPositions();
    bool ComputePositions();
    // False when the chain refused the position.
    bool ComputePosition(const ChainContext& context, const QString& person);
    void Finish();
    void ReportFailures(const QString& heading);
    void kNieClick();
    void CloseDataSets();
    std::optional<int> Number(const QLineEdit* edit) const;
    bool CheckRange(QLineEdit* edit, int lowest, int highest);

    bool m_computing = false;

    data::DataSet* qOsoby = nullptr;
    data::DataSet* qSkl = nullptr;
    data::DataSet* qListy = nullptr;
    data::DataSet* qSkl1 = nullptr;
    data::DataSet* qSkl2 = nullptr;
    QTabWidget* PC = nullptr;
    TListHeaderEntry* panLista = nullptr;
    widgets::RadioGroup* xTyp = nullptr;
    QLineEdit* wProc = nullptr;
    QLineEdit* xRokB = nullptr;
    QLineEdit* xMiesiacB = nullptr;
    QLineEdit* xNumerB = nullptr;
    widgets::LookupCombo* wSklP = nullptr;
    widgets::LookupCombo* wSklD = nullptr;
    widgets::DataGrid* DBo = nullptr;
    widgets::DataGrid* DBs = nullptr;
    QLabel* panCzekaj = nullptr;
    QPushButton* kTak = nullptr;
    QPushButton* kNie = nullptr;
    widgets::RadioGroup* xJak = nullptr;
    QLineEdit* wMin = nullptr;
    QLineEdit* xGodz = nullptr;
    widgets::LookupCombo* pLista = nullptr;
    QLabel* panUwagi = nullptr;
};
