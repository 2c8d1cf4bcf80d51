#pragma once
// What the PIT-11 and PIT-40 windows share: the persons of a unit's year with
// their marks (the connection's table #Osoby11 / #Osoby40) on the tab "Wybór
// osób", marking by parameters, adding persons through the picker and moving
// them between the two declarations, deleting, the year field, printing from the
// template and writing the XML files on "Wydruk/XML", the year's rules on
// "Algorytmy", the persons of the written XML files on "Osoby w plikach XML",
// the settings of each calculation unit and the read-only access level. Each
// window adds its computation, its edit tabs and what the kind below names.

#include "core/child_windows.h"
#include "core/R27_DBNav.h"
#include "declarations/xml_run.h"
#include "platform/data/command.h"
#include "platform/widgets/grid_model.h"

#include <QtCore/QPointer>
#include <optional>

class QAction;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTabWidget;
class QVBoxLayout;
namespace widgets {
class BoundEdit;
class DataGrid;
class LookupCombo;
class RadioGroup;
} // namespace widgets

// What differs between the two declaration windows.
struct DeclarationKind {
    const char* formName;          // "fPit11"
    QString caption;               // "PIT - 11"
    const char* actionName;        // "Pit11": the access level
    const char* type;              // "11": `Typ` of its kdtPity rows
    const char* otherType;         // "40"
    int logType;                   // 1: `Typ` of its kdtPityZ rows and "@Co" of its XML list
    const char* personTable;       // "#Osoby11"
    const char* listName;          // "qPit11w"
    const char* listProcedure;     // "pl_Pit11_pok;1"
    const char* gridName;          // "DBw"
    const char* rulesProcedure;    // "pl_Pit11_a;1"
    const char* printName;         // "qPit11"
    const char* printProcedure;    // "pl_Pit11_Wydr;1"
    const char* printDataSetName;  // "frxPit11"
    const char* templateName;      // "Pit_11"
    const char* filePrefix;        // "Pit11_"
    QString collectiveItem;        // item 1 of "Jakie pliki XML"
    DeclarationWindow window;
    widgets::GridColumns amountColumns; // the person grid's columns after the person's own
    widgets::GridColumns rulesColumns;  // the rules grid
};

// An amount column of the person grid: two decimals, nothing for 0.
widgets::GridColumn DeclarationAmountColumn(const QString& field, const QString& title = {});

class TDeclarationForm : public TChildForm {
    Q_OBJECT
public:
    explicit TDeclarationForm(const DeclarationKind& kind);
    ~TDeclarationForm() override;

    void FormCreate() override;
    const DeclarationKind& Kind() const { return m_kind; }

    // --- operations ---------------------------------------------------------------
    // Reopens the person list: Co as "@Co"; LocateID the row to return to (-1
    // none); Mode 0 plain, 1 with the marking parameters, 4 ordered by the other
    // declaration window (no tab refresh).
    void LoadPersonList(int co, int locateId, int mode);
    // The picker's hand-back (mode 1: the person filter; else add the person).
    void PersonPicked(const QString& personUid, const QString& name);
    void DeletePerson();
    void OpenPersonPicker();
    // The year as its field shows it, perhaps typed and not yet taken.
    QString YearText() const;

    // The year shown.
    int Year = 0;
    QString PrefsPrefix;
    int PickMode = 0;
    int ReloadPending = 0;
    QString PersonFilterUID, JednMask, KomorkaMask, FirstLetter, ListNumber;
    QString TemplatePath, XmlFileUID, ReportFileUID;
    bool ReadOnlyAccess = false;

    // Folder and file dialogs, replaceable for tests (an empty answer cancels).
    static std::function<QString(const QString& title, const QString& folder)>& FolderChooser();
    static std::function<QString(const QString& title, const QString& path, const QString& filter)>& FileChooser();

protected:
    // --- what each window adds ------------------------------------------------------
    // The edit tab of the shown year.
    virtual QWidget* editTab() const = 0;
    // Shows the edit tab of the row just opened, with its panels.
    virtual void showEditTab() = 0;
    // The year changed (after the rules were reopened).
    virtual void yearChanged() = 0;
    // Computes the person's row after the picker added it or moved it here.
    virtual void recalculatePerson(int id, const QString& personUid) = 0;
    // The other declaration window, reloaded after a person moved (nullptr: not open).
    virtual TDeclarationForm* otherWindow() const = 0;
    // Whether leaving the year field sets the collective file name.
    virtual bool collectiveNameFollowsYear() const { return false; }

    // --- for the windows --------------------------------------------------------------
    // The page of the persons tab where the window's buttons go (after "Wy&druk/XML").
    QLayout* personButtons() const { return m_personButtons; }
    // The panel above the tabs, right of the year.
    QLayout* yearLine() const { return m_yearLine; }
    // The rules tab's edit panel (panEditA), which each window fills.
    QVBoxLayout* rulesPanel() const { return m_rulesPanel; }
    // Adds an edit tab (hidden): the person and year above it, "&Porzuć" and
    // "&Zapisz" below it under the names given.
    void addEditTab(QWidget* tab, const char* cancelName, const char* saveName);
    // A field of the rules' edit panel in its own titled panel, with a note below it.
    struct RuleField {
        QGroupBox* panel;
        widgets::BoundEdit* edit;
        QLabel* note;
    };
    RuleField addRuleField(const char* panelName, const QString& caption, const QString& field, const QString& note = {});
    // Shows or hides the person grid's column of the field.
    void showGridColumn(const QString& field, bool visible);
    // The amount rule of the edited row's income and cost fields.
    void cutField(const QString& field);
    // Shows a tab without running the tab change.
    void switchTo(QWidget* tab);
    // The current row's ID (after a move past the end to the last row), -1 with no row.
    int currentId();
    // The ID of the row after the current one, or before it when it is the last.
    int neighbourId();
    QString currentPersonUid();
    // Runs an SQL text with bound values on the window's command.
    void execute(const QString& sql, const QVariantMap& values = {});
    bool isEditing(const data::DataSet* dataSet) const;
    // The per-person computation: the progress tab shows, the window takes no
    // input and cannot be closed until the returned guard goes.
    struct Busy {
        explicit Busy(TDeclarationForm* form);
        ~Busy();
        Busy(const Busy&) = delete;
        Busy& operator=(const Busy&) = delete;
        QPointer<TDeclarationForm> form;
    };
    void showProgress(const QString& text);
    // Tells the user that a computation started by a button ended: how many
    // persons it computed, or -1 when the server computed them in one call.
    void tellComputed(int persons);
    // Disables the controls that write (read-only access).
    virtual void applyReadOnly();
    // Moves the person's row here (type change and list) as one unit.
    void movePersonHere(int id);
    // Adds the person of the kdtPity row to the list, marked.
    void addPersonToList(int id);

    bool CanClose() override;
    void FormClose() override;
    void showEvent(QShowEvent* event) override;

    // --- what the windows share of the controls and data sets -------------------------
    QLineEdit* wRok = nullptr;
    QWidget* Ts0 = nullptr; // "Wybór osób"
    QWidget* Ts1 = nullptr; // "Wydruk/XML"
    data::DataSet* qPitw = nullptr;    // the person list
    data::DataSet* qPit11_1 = nullptr; // the row being edited
    data::DataSet* qAlg = nullptr;
    data::DataSet* qPom = nullptr;
    QPushButton* btnNal = nullptr;
    widgets::DataGrid* DBw = nullptr;
    QAction* recomputePerson = nullptr;
    TR27_DBNav* Nav2 = nullptr;

    data::DataSet* qPrint = nullptr;
    data::DataSet* qKom = nullptr;
    widgets::DataSource* dsPitw = nullptr;
    widgets::DataSource* dsPit_1 = nullptr;
    widgets::DataSource* dsAlg = nullptr;
    widgets::DataSource* dsXML = nullptr;
    QMenu* PMw = nullptr;
    // "Wydruk/XML"
    widgets::RadioGroup* wCel = nullptr;
    QWidget* panEditA = nullptr;
    TR27_DBNav* Nav4 = nullptr;
    QMenu* PMx = nullptr;

private:
    // --- handlers ---------------------------------------------------------------------
    void PCChange();
    void wRokExit();
    void DBwDblClick();
    void ShowMarkedOnly(bool markedOnly);
    void MarkAll(bool marked);
    void xPracownikExit();
    void xTypClick();
    void klSciezkaClick();
    void klWzorzecClick();
    void btnDClick();
    void klEdWydrClick();
    void btnXClick();
    void btnWClick();
    void PrintDeclarations(bool design, bool reload);
    bool CanPrint() const;
    bool ReadyToPrint();
    // The XML files tab.
    void printPersonsOfFile();
    void deleteFileInformation();
    void filterByPerson();
    void filterByFile();
    void filterByDate();
    void showAllFiles();
    void btnZClick();
    void btnPClick();

    // --- the window's own controls and data sets ---------------------------------------
    QTabWidget* PC = nullptr;
    QWidget *Ts2 = nullptr, *Ts3 = nullptr, *Ts4 = nullptr, *Ts10 = nullptr;
    data::DataSet* qXML = nullptr;
    data::DataSet* qPar = nullptr;
    data::DataSet* qJedn = nullptr;
    data::Command zbTym;

    // "Wybór osób"
    QLabel* lOsoba = nullptr;
    QPushButton *btnD1 = nullptr, *btnZazn = nullptr;
    TR27_DBNav* Nav0 = nullptr;
    QAction *showMarkedOnly = nullptr, *showEveryPerson = nullptr, *markEveryPerson = nullptr;
    QAction* unmarkEveryPerson = nullptr;
    QLineEdit *xImie = nullptr, *xNazwisko = nullptr, *xWzorzec = nullptr, *wSc = nullptr, *wPlik = nullptr;
    QPushButton *klWzorzec = nullptr, *klEdWydr = nullptr, *klSciezka = nullptr;
    widgets::RadioGroup *xTyp = nullptr, *sXML = nullptr;
    QPushButton *btnNO = nullptr, *btnW = nullptr, *btnX = nullptr, *btnD = nullptr;
    // "Algorytmy"
    widgets::DataGrid* DBa = nullptr;
    // marking by parameters
    QLineEdit *xPracownik = nullptr, *xJedn = nullptr, *xKom = nullptr, *xLista = nullptr, *xLitera = nullptr;
    QPushButton *Sz_Prac = nullptr, *Button3 = nullptr, *Button1 = nullptr;
    widgets::LookupCombo *pJedn = nullptr, *pKom = nullptr;
    QCheckBox *xBezXML = nullptr, *xBezZW = nullptr, *xPok = nullptr;
    // "Osoby w plikach XML"
    widgets::DataGrid* DBc = nullptr;
    QAction *printFilePersons = nullptr, *deleteFileRecord = nullptr;
    QAction *filterFilesByPerson = nullptr, *filterFilesByName = nullptr, *filterFilesByDate = nullptr, *showEveryFile = nullptr;
    // "Naliczanie"
    QLabel* panOsoba = nullptr;

    void buildPersonTab();
    void buildPrintTab();
    void buildRulesTab();
    void buildMarkingTab();
    void buildXmlTab();
    void buildProgressTab();
    void readSettings();
    void setCollectiveNameOfYear();
    void markRow();
    void reopenRules();
    void reopenXmlList();
    void setXmlFilter(std::function<bool(const data::Record&)> predicate, const QString& hint);
    void removeXmlFilter();
    std::optional<QString> findPerson(const QString& text);
    int answer(const QString& caption, const QString& text, quint8 buttons);
    XmlRunOutcome runXml(bool xmlOnly);
    void previewFileReport();
    QString prefsName(const QString& name) const { return PrefsPrefix + name; }
    QString section() const;

    const DeclarationKind m_kind;
    QLayout* m_personButtons = nullptr;
    QLayout* m_yearLine = nullptr;
    QVBoxLayout* m_rulesPanel = nullptr;
    QList<QWidget*> m_editTabs;
    bool m_busy = false;
    bool m_shown = false;
};
