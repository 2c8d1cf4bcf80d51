#pragma once
// The summaries window: the one place where a report is prepared and started.
// It is opened for one report number (ReportNumber), shows the parameter panels
// of that number, collects them into ReportParams and hands the run to the
// report dispatcher (numbers below 400) or to the template runner.

#include "core/child_windows.h"
#include "core/R27_DBNav.h"
#include "core/subsystem_hooks.h"
#include "summaries/parameter_pool.h"

#include <QtCore/QDate>
#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QStackedWidget;
class TR27_DBEdit;
class TR27_DateTime;
namespace widgets {
class BoundEdit;
class DataGrid;
class LookupCombo;
class RadioGroup;
} // namespace widgets

class TfZestawienia : public TChildForm {
    Q_OBJECT
public:
    TfZestawienia();

    void FormCreate() override;
    Qt::WindowFlags FrameFlags() const override;

    // --- what the panel steps, the collections, the CSV writers and the
    // template bindings of the shown report number use
    // The parameter controls by their names.
    const ParameterControls& Controls() const { return m_controls; }
    // A panel of the pool by its name; an error when there is none.
    QWidget* Panel(ParameterName name) const;
    bool PanelShown(ParameterName name) const;
    // Moves a panel of the pool to the bottom of the shown panels.
    void ShowPanel(ParameterName panel);
    // Shows a panel of the pool right above one already shown.
    void ShowPanelAbove(ParameterName panel, ParameterName below);
    // The look-up data sets and their sources.
    const LookupLists& Lookups() const { return m_lists; }
    // The scratch data set for one-off look-ups.
    data::DataSet& Scratch() const { return *qPom; }
    // Whether report 17 is to be printed by its template.
    bool PrintsByTemplate() const;
    // Shows "Plik CSV", for the numbers that export a file.
    void OfferCsvExport();
    // Puts the focus on the run button.
    void FocusRunButton();
    // The UID of the payroll list typed in the list panel; empty when there is none.
    QString FindPayrollList();
    // The person chosen in the person picker: its name into the person field.
    void TakePickedPerson(const PickedPerson& person);

    // The value saved under the name for the current calculation unit; empty when none.
    static QString SavedChoice(const QString& name);
    // The notice period proposed for a person employed since `hired`, on `today`.
    static QString NoticePeriod(const QDate& hired, const QDate& today);

    // The file dialog of "Przeglądaj.." (tests answer it): caption, folder, file
    // name and filter in; the chosen file out, empty when cancelled.
    using FileChooser = std::function<QString(const QString& caption, const QString& folder,
                                              const QString& file, const QString& filter)>;
    static void SetFileChooser(FileChooser chooser);

protected:
    void FormClose() override;
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildFrame();
    void buildButtons(QWidget* page);
    void buildTemplatePanels(QWidget* page);
    void buildRowNames();
    void takeControls();
    void wireHandlers();
    void wirePickers();
    void FormShow();
    void showPanelsOfNumber();
    QList<QWidget*> shownPanels() const;
    void orderTabsAsShown(const QList<QWidget*>& panels);
    void saveValues();
    bool shownInPanels(const QWidget* control) const;
    void closeAfterRun();
    void refreshPrintDate();
    void pickInto(ParameterName picker, ParameterName edit, bool multiple);
    void clearLookup(widgets::LookupCombo* lookup);
    void proposeFromPerson();
    bool postNewRowName();
    QString openPomFirst(const QString& sql, const QVariantMap& params, const QString& column);

    // Copies the shown controls of the report number into ReportParams;
    // false refuses the run.
    bool CollectParams();
    bool IsPersonRestricted();

    // The run buttons.
    void runClick();
    void editPrintoutClick();
    void csvClick();

    // Field handlers.
    void PersonPicked();
    void ResolvePerson();
    void personLeft();
    void positionEntered();
    void positionChosen();
    void endedPositionEntered();
    void endedPositionChosen();
    void payrollListChosen();
    void listPersonEntered();
    void orderChanged();
    void templateBrowseClick();
    void rowNamesClick();

    bool m_shown = false;
    bool m_collected = false;
    // The template path shown before the last run that found no usable template.
    QString m_usableTemplatePath;
    // The filter of the template dialog ("name|mask|...").
    QString m_templateFilter;

    LookupLists m_lists;
    ParameterControls m_controls;
    data::DataSet* qPom = nullptr;

    QStackedWidget* PC = nullptr;
    QWidget* Ts1 = nullptr;
    QWidget* Ts2 = nullptr;
    QScrollArea* sPar = nullptr;
    QWidget* wPar = nullptr;
    QWidget* paWzorzec = nullptr;
    QWidget* paWgWzorca = nullptr;
    QCheckBox* xWgWzorca = nullptr;
    QLineEdit* xWzorzec = nullptr;
    QPushButton* klWzorzec = nullptr;
    QWidget* paEdWydr = nullptr;
    QPushButton* klEdWydr = nullptr;
    TR27_DateTime* xDataWydruku = nullptr;
    QWidget* paKlawisze = nullptr;
    QPushButton* btnYES = nullptr;
    QPushButton* btnNO = nullptr;
    QCheckBox* kZamknij = nullptr;
    QPushButton* klCSV = nullptr;
    widgets::DataGrid* DBGrid1 = nullptr;
    TR27_DBNav* Nav2 = nullptr;
    QWidget* CtrlPanel = nullptr;
    widgets::BoundEdit* Ed_1 = nullptr;
    TR27_DBEdit* Ed_2 = nullptr;

    // The parameter controls the window's own handlers use, taken from the
    // registered ones when the window is built.
    QLineEdit* xPracownik = nullptr;
    QLineEdit* xNumer = nullptr;
    QLineEdit* xMiesiac = nullptr;
    QLineEdit* xRok = nullptr;
    QLineEdit* xOkresW = nullptr;
    QLineEdit* xKwota = nullptr;
    QCheckBox* xTak = nullptr;
    QComboBox* xSortowanie = nullptr;
    widgets::RadioGroup* xOsoby = nullptr;
    widgets::LookupCombo* xStanowiskoO = nullptr;
    widgets::LookupCombo* xStanowiskoZ = nullptr;
    widgets::LookupCombo* pLista = nullptr;
    widgets::LookupCombo* xOsoba = nullptr;
};

// Registers the summaries window, its picker route and the lookup of the open window.
void RegisterSummariesWindowOfSubsystem();
