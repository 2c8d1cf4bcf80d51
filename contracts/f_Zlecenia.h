#pragma once
// The contracts window: the civil-law contracts of the calculation unit with their
// bills. The list page keeps the contracts (numbering, person filter and search,
// persons locked for a restricted login); the bill page keeps the bills of the
// current contract, computed by the bill computation while a bill is edited; a
// hidden page hosts the hand-over of a bill to a payroll list. "Wydruk" asks the
// summaries window for report 501, for the contract or with its current bill.

#include "contracts/bill_computation.h"
#include "contracts/list_header_entry.h"
#include "contracts/sql_bill_rates.h"
#include "core/R27_DBNav.h"
#include "core/child_windows.h"

#include <memory>
#include <optional>

class QAction;
class QCheckBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTabWidget;
class QVBoxLayout;
class TR27_DBEdit;
class TR27_DBMemo;
struct PickedPerson;
struct PickedPosition;

namespace widgets {
class DataGrid;
class LookupCombo;
class RadioGroup;
} // namespace widgets

class TfZlecenia : public TChildForm {
    Q_OBJECT
public:
    TfZlecenia();
    ~TfZlecenia() override;

    void FormCreate() override;

    // --- what the pickers and the summaries window reach ---------------------------------
    void RefreshList();
    void SearchPerson();
    // The general picker's hand-back: the person lands in the contract that asked.
    void PersonPicked(const PickedPerson& person);
    // The position picker's hand-back: the person with the position's data.
    void PositionPicked(const PickedPosition& position);
    // The day for the position picker: the current contract's date.
    QDate PickerDay() const;

    // What "Wydruk" asks the summaries window to print: the current contract and,
    // asked on the bill page, the contract's current bill.
    struct PrintedContract {
        QString uid;
        QString number; // "NrZlec/Rok"
        QDate date;
        QString billUid; // empty for the contract alone
        QDate billDate;
    };
    // Nothing while the list shows no contract.
    std::optional<PrintedContract> ContractToPrint() const;

    // Makes the contract current in the list, as a choice of its row does; false
    // when the list does not show it.
    bool ShowContract(const QString& uid);
    // Makes the bill of the current contract current on the bill page; false when
    // the bill page does not show it.
    bool ShowBill(const QString& uid);

    // The computation of the current contract's bills (none off the bill page).
    bill::BillComputation* Computation() const { return m_bill.get(); }

protected:
    void FormClose() override;
    // Entering an organisational look-up of a contract without a person moves to "&Szukaj".
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // list page (f_Zlecenia.cpp)
    void makeDataSets();
    void buildListPage();
    void buildContractEditor();
    void buildListMenu();
    TR27_DBNav* navigator(const QString& name, widgets::DataSource* source, QWidget* editFocus, QWidget* editEnable);
    void readUnitSettings();
    void readWindowSettings();
    bool locked() const;
    void qWykazAfterScroll();
    void qWykazAfterInsert();
    int highestContractNumber(int year);
    void Nav0BeforeClick(TR27NavBtn button, bool& proceed);
    void Nav0AfterClick(TR27NavBtn button);
    void saveContract();
    void renumberNewContract();
    QString contractBefore();
    QString currentUid() const;
    void klPracownikClick();
    bool pickerTargetStands() const;
    void copyFirstPosition(const QString& person, bool personChanged);
    QString searchContract(const QString& text);
    void PCChange();
    void showPage(QWidget* page);
    void printRequest(int variant);

    // bill page (f_Zlecenia_bills.cpp)
    void buildBillPage();
    void buildBillEditor(QWidget* page);
    // A contribution row of the bill editor: its check box and its amount.
    struct BillContribution {
        TR27_DBEdit*& edit;
        const char* editName;
        const char* field;
        QCheckBox*& check;
        const char* boxName;
        QString caption;
    };
    TR27_DBEdit* billEdit(QWidget* parent, const char* name, const char* field, int width = 80);
    void addContributionRow(QGridLayout* grid, const BillContribution& contribution);
    QWidget* buildBillAmounts();
    QWidget* buildEmployerCosts();
    QWidget* buildEmployerContributions(QWidget* parent);
    QWidget* buildBillPayment();
    QWidget* buildAdvance2021(QWidget* parent);
    void buildBillDescription(QWidget* parent, QVBoxLayout* column);
    void wireBillTriggers();
    void openBills();
    void makeComputation();
    void qRachunkiAfterScroll();
    void qRachunkiAfterInsert();
    bool billEditing() const;
    bill::ContributionBoxes insuranceBoxes();
    int insuranceRecordOn(const QDate& day);
    void runBillStep(const std::function<void(bill::BillComputation&)>& step);
    void showBillState();
    void saveBill();

    // hand-over page (f_Zlecenia_handover.cpp)
    void buildHandOverPage();
    void klListaClick();
    void prepareHandOver();
    QString personTransferComponent();
    void lookUpExistingList();
    void kTakClick();
    bool contractFitsAList();
    void handOver(const std::optional<ExistingList>& existing);
    bool putBillOnList();
    void kNieClick();
    void returnToBills(const QString& bill);
    void setWaiting(const QString& text);

    int PrintVariant = 0;            // 0: the contract, 1: the contract with its current bill
    QString PersonFilter;            // the person the list is limited to, empty for all
    bool AddingContract = false;
    QString ReturnToUid;             // the contract to show after a delete
    int PersonPickerKind = 0;        // 1: the picker by position
    QString DefaultPayComponent;     // remembered per unit for the hand-over
    QString DefaultTransferComponent;
    QString HandOverListUid;         // the list the bill goes to

    data::DataSet* qWykaz = nullptr;
    data::DataSet* qRachunki = nullptr;
    data::DataSet* qPom = nullptr;
    data::DataSet* qJedn = nullptr;
    data::DataSet* qTypZ = nullptr;

    // the window and the list page
    QTabWidget* PC = nullptr;
    QWidget* Ts0 = nullptr;
    QWidget* Ts1 = nullptr;
    QWidget* Ts2 = nullptr;
    QWidget* panEdit0 = nullptr;
    TR27_DBEdit* wNrZlec = nullptr;
    TR27_DBEdit* wRok = nullptr;
    TR27_DBEdit* wTresc = nullptr;
    TR27_DBEdit* wDataOd = nullptr;
    QWidget* paKwota = nullptr;
    QLabel* wStanowisko = nullptr;
    widgets::LookupCombo* wJedn = nullptr;
    widgets::LookupCombo* wRZ = nullptr;
    widgets::LookupCombo* wSP = nullptr;
    TR27_DBMemo* wUwagi = nullptr;
    TR27_DBNav* Nav0 = nullptr;
    QMenu* contractMenu = nullptr;
    QAction* printContract = nullptr; // "Wydruk"

    // the bill page
    QWidget* panEdit1 = nullptr;
    TR27_DBEdit* wDataR = nullptr;
    TR27_DBEdit* pPod = nullptr;
    TR27_DBEdit* edUlga = nullptr;
    widgets::LookupCombo* wUbe = nullptr;
    TR27_DBEdit *sEm = nullptr, *sRe = nullptr, *sCh = nullptr, *sZdr = nullptr, *sZdr_p = nullptr;
    TR27_DBEdit *sEm1 = nullptr, *sRe1 = nullptr, *sWy = nullptr, *sFP = nullptr, *sFG = nullptr, *sFEP = nullptr;
    TR27_DBEdit *sZalPod = nullptr, *sKoszt = nullptr, *prKoszt = nullptr, *sPPK = nullptr, *sPPKz = nullptr;
    TR27_DBEdit *dbeZalPod2021 = nullptr, *dbeNadwZal = nullptr, *wZakladPracy = nullptr, *wOpis = nullptr;
    QCheckBox *tEm = nullptr, *tRe = nullptr, *tCH = nullptr, *tZdr = nullptr, *tWyp = nullptr;
    QCheckBox *tFP = nullptr, *tFG = nullptr, *tFEP = nullptr, *tPPK = nullptr;
    TR27_DBNav* Nav1 = nullptr;
    QAction* printBill = nullptr; // "Wydruk"

    // the hand-over page
    TListHeaderEntry* panLista = nullptr; // the header of a new list the bill may go to
    QLabel* panCzekaj = nullptr;
    QPushButton* kTak = nullptr;
    QPushButton* kNie = nullptr;

    std::unique_ptr<bill::SqlBillRates> m_rates;
    std::unique_ptr<bill::BillComputation> m_bill;
    QString m_settingsPrefix;
    QString m_pickerTargetUid;
    bool m_healthCapOn = false;
    int m_advanceRounding = bill::UnitDefaultAdvanceRounding;
    bool m_changingPage = false;

    data::DataSet* qUbezp = nullptr;
    data::DataSet* qKom = nullptr;
    data::DataSet* qRZ = nullptr;
    data::DataSet* qSP = nullptr;
    widgets::DataSource* dsWykaz = nullptr;
    widgets::DataSource* dsRachunki = nullptr;
    TR27_DBEdit* wDataZlec = nullptr;
    widgets::LookupCombo* wTypZ = nullptr;
    TR27_DBEdit* wDataDo = nullptr;
    TR27_DBEdit* wStawka = nullptr;
    widgets::RadioGroup* wTypK = nullptr;
    widgets::LookupCombo* wKomorka = nullptr;
    QAction* showAllContracts = nullptr; // "Wszystkie zlecenia"
    QAction* showContractorsContracts = nullptr; // "Tylko aktualnego zleceniobiorcy"
    TR27_DBEdit* pZwoln26 = nullptr;
    widgets::DataGrid* DBr = nullptr;
    QMenu* billMenu = nullptr;
    QCheckBox* xPodpDR = nullptr;
    QPushButton* klPracownik = nullptr;
    QLabel* wOsoba = nullptr;
    widgets::DataGrid* DBz = nullptr;
    QLineEdit* xSzukaj = nullptr;
    QWidget* panSklZdrOdl = nullptr;
    QWidget* panZalPod2021 = nullptr;
    QLabel* SklPrac = nullptr;
    QLabel* DoWypl = nullptr;
    QPushButton* klPrzelicz = nullptr;
    QPushButton* btK = nullptr;
    widgets::RadioGroup* wWsk = nullptr;
    QPushButton* klLista = nullptr;
};

// Registers the window on its action and its picker routes.
void RegisterZlecenia();
