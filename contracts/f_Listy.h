#pragma once
// The payroll lists of the calculation unit: the lists (approval, deletion, search,
// own lists), the persons of the current list (added through the pickers) and the
// current person's amounts, after whose every change the computation chain runs on
// the server.

#include "contracts/computation_chain.h"
#include "core/child_windows.h"
#include "core/R27_DBNav.h"

#include <QtCore/QHash>
#include <QtCore/QVariant>
#include <functional>
#include <optional>

class QAction;
class QBoxLayout;
class QCheckBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTabWidget;
struct PickedPerson;
namespace widgets {
class BoundEdit;
class BoundLabel;
class DataGrid;
class LookupCombo;
} // namespace widgets

// The payroll-lists window's current person and list.
struct ListPerson {
    QString NrEto;
    QString Osoba;
    QString Stanowisko;
    bool locked = false; // OgrDostep "V"
    QString UID_tblPracownicy;
    int Rok = 0;
    int Miesiac = 0;

    // Nothing when the payroll-lists window is closed or has no current person.
    static std::optional<ListPerson> Current();
};

class TfListy : public TChildForm {
    Q_OBJECT
public:
    enum Page { PageLists, PagePersons, PageAmounts };

    TfListy();

    void FormCreate() override;
    void FormActivate();

    // Picker hand-backs ("fListy").
    void PersonPicked(const QString& personUid);
    void PersonsPicked();

    // Shows the page as a change of the page by the user does.
    void ShowPage(Page page);

    // --- state ---
    bool ReadOnlyAccess = false;
    bool PositionsLocked = false;
    // Set by the windows that make or change lists: the next activation reads
    // the lists (or the persons of the list) again.
    bool ListsChanged = false;
    bool PersonsChanged = false;
    QString PickerListUID;
    PayrollSettings Settings;

    // The current list's fields (empty/0 without a list).
    QString ListUID() const;
    int ListNumber() const;
    int ListMonth() const;
    int ListYear() const;
    bool ListApproved() const;
    QDate PayDate() const;
    bool HasList() const;
    bool HasPerson() const;
    bool PersonLocked() const;
    // The current position's key (empty without a person).
    QString PositionUID() const;
    // The current person of the current list; nothing without one or while closing.
    std::optional<ListPerson> CurrentPerson() const;

    // Makes the list (of the lists shown) current; false when it is not shown.
    bool GoToList(const QString& listUid);
    // Makes the person current on the persons of the list; false when not there.
    bool GoToPerson(const QString& personUid);
    // Lets go of the loaded position (with an edit not yet posted) before another
    // window computes the list's positions.
    void DropPosition();

protected:
    void FormClose() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void createDataSets();
    void buildListsPage(QWidget* page);
    void buildPersonsPage(QWidget* page);
    void buildAmountsPage(QWidget* page);
    QWidget* buildPersonBar(QWidget* page);
    QBoxLayout* buildSwitches(QWidget* page);
    QWidget* buildAmountEdits(QWidget* parent);
    void addBaseLines(QGridLayout* bases);
    void addInsuredLines(QGridLayout* insured);
    void addEmployerLines(QGridLayout* employer);
    void addTaxLines(QGridLayout* tax);
    QWidget* buildTotalsAndComponents(QWidget* page);
    QWidget* buildTotals(QWidget* parent);
    QBoxLayout* buildComponents(QWidget* parent);
    void buildMenus();
    widgets::LookupCombo* lookupBox(QWidget* parent, const char* name, data::DataSet* list, const char* key,
                                    const char* shown);
    widgets::BoundEdit* amountEdit(const char* name) const;
    void watchAmount(widgets::BoundEdit* edit, std::function<void(widgets::BoundEdit*)> afterPost);
    void watchClassification(widgets::LookupCombo* box, std::function<void()> changed);
    void watchAmountEdits();

    // What the page change does; run after the user changes the page.
    void PCChange();
    void kZatwClick();
    void kSzukajLClick();
    void DeleteLista();
    void DeletePerson();
    void OpenPersonPicker(bool manyPersons);
    void kNaliczClick(int algorithmsType = 1);
    void kPodatkiClick();
    void DeleteSkladnik();
    void wDataWyplExit();
    // The computation chain of the current position from the stage.
    void RunComputationChain(int stage, int listNumber, bool transfers);

    void qWykazAfterScroll();
    void Nav0BeforeClick(TR27NavBtn button, bool& go);
    void Nav1BeforeClick(TR27NavBtn button, bool& go);
    void Nav2BeforeClick(TR27NavBtn button, bool& go);
    void Nav2AfterClick(TR27NavBtn button);
    void ReopenLists(const QVariant& user);
    void ApplyPayDatePanels();
    void LoadPersons(bool keepPosition);
    void OpenPickLists();
    void LoadPosition();
    void ReopenPosition(bool editing);
    void ReopenSums();
    void ReopenAmounts();
    void AmountChanged(widgets::BoundEdit* edit, const std::function<void(widgets::BoundEdit*)>& afterPost);
    void EmployerPpkChanged();
    void PersonPpkChanged();
    void EmployerContributionLeft();
    void ClassificationChosen();
    void InsuranceNumberChosen();
    void TaxTypeChosen();
    void RunChainFromStage(int stage);
    bool ComputationAllowed() const;
    void RunAlgorithms(int type, bool processMessages);
    void RecalculateAfterKwotyEdit();
    void AddPersons(const std::function<void()>& procedure, const QString& chosen);
    void MovePerson(int step);
    ChainContext CurrentChainContext() const;
    static void MoveToNeighbour(data::DataSet* dataSet);
    void DeleteCurrentRow(data::DataSet* rows, const QString& table, const std::function<void()>& reload);

    QVariant m_listsUser;              // "@Uz" of the lists: null (all) or LoginName
    QString m_personsListUID;          // the list the persons were loaded for
    QString m_positionUID;             // the position the amounts were loaded for
    bool m_closing = false;
    QString PreviousComponent;
    QString SavedComponent;
    QString EnteredText;
    bool AuthorCostsFlag = false;
    bool AmountsTransfers = true;

    // --- data sets ---
    data::DataSet* qWykaz = nullptr;
    data::DataSet* qPozycje = nullptr;
    data::DataSet* qPozycja = nullptr;
    data::DataSet* qSumy = nullptr;
    data::DataSet* qJedn = nullptr;
    data::DataSet* qSkl = nullptr;
    data::DataSet* qPom = nullptr;
    data::DataSet* qKwoty = nullptr;
    data::DataSet* qKom = nullptr;
    data::DataSet* qRZ = nullptr;
    data::DataSet* qSP = nullptr;
    data::DataSet* qPod = nullptr;
    data::DataSet* qUbezp = nullptr;
    widgets::DataSource* dsWykaz = nullptr;
    widgets::DataSource* dsPozycje = nullptr;
    widgets::DataSource* dsPozycja = nullptr;
    widgets::DataSource* dsKwoty = nullptr;
    widgets::DataSource* dsSumy = nullptr;

    // --- components ---
    QTabWidget* PC = nullptr;
    widgets::DataGrid* DBl = nullptr;
    widgets::DataGrid* DBp = nullptr;
    widgets::DataGrid* DBk = nullptr;
    TR27_DBNav* Nav0 = nullptr;
    TR27_DBNav* Nav1 = nullptr;
    TR27_DBNav* Nav2 = nullptr;
    QWidget* panEdit = nullptr;
    widgets::BoundEdit* wNazwa = nullptr;
    QLineEdit* wNumer = nullptr;
    QLineEdit* wMiesiac = nullptr;
    QLineEdit* wRok = nullptr;
    QPushButton* kSzukajL = nullptr;
    QPushButton* kZatw = nullptr;
    QWidget* panOs = nullptr;
    QPushButton* nbtnPrev = nullptr;
    QPushButton* nbtnNext = nullptr;
    QWidget* panEdit1 = nullptr;
    QWidget* panEdit2 = nullptr;
    widgets::LookupCombo* wSkl = nullptr;
    QPushButton* kNalicz = nullptr;
    QPushButton* kPodatki = nullptr;
    QCheckBox* xTylkoPracodawca = nullptr;
    QCheckBox* wZawszeKU = nullptr;
    QWidget* panSklZdrOdlicz = nullptr;
    QWidget* panZalPod2021 = nullptr;
    QWidget* panNadwZal = nullptr;
    QWidget* panUlgaUKSInfo = nullptr;
    QWidget* panUlgaUKSPodstawa = nullptr;
    QWidget* panUlgaUKSUlga = nullptr;
    widgets::LookupCombo* wJedn = nullptr;
    widgets::LookupCombo* wKom = nullptr;
    widgets::LookupCombo* wRZ = nullptr;
    widgets::LookupCombo* wSP = nullptr;
    widgets::LookupCombo* wUbe = nullptr;
    widgets::BoundEdit* wDataWypl = nullptr;
    QLabel* panOrgDostep = nullptr;
    QWidget* panEk = nullptr;
    widgets::BoundEdit* wKwota = nullptr;
    QLabel* l1 = nullptr;
    QLabel* l2 = nullptr;
    widgets::LookupCombo* wPod = nullptr;
    // The amount edits of the position by name, made with the page.
    QHash<QString, widgets::BoundEdit*> m_amountEdits;
    QMenu* PM = nullptr;
    QMenu* PM1 = nullptr;
    QMenu* PM2 = nullptr;
};

// Registers the window on its action, the picker routes of "fListy" and "nLista".
void RegisterListy();
