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
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QStackedWidget;
class TR27_DBEdit;
namespace widgets {
class BoundEdit;
class DataGrid;
class LookupCombo;
} // namespace widgets

class TfZestawienia : public TChildForm {
    Q_OBJECT
public:
    TfZestawienia();

    void FormCreate() override;
    Qt::WindowFlags FrameFlags() const override;

    // Moves a panel of the pool to the bottom of the shown panels.
    void ShowPanel(const QString& panel);
    QWidget* Panel(const QString& name) const;
    // The value saved under the name for the current calculation unit; empty when none.
    static QString SavedChoice(const QString& name);
    bool PanelShown(const QString& name) const;
    // A control of the window by its name; an error when there is none.
    template <class Control>
    Control* Ctl(const QString& name) const;

    // Copies the shown controls of the report number into ReportParams;
    // false refuses the run.
    bool CollectParams();
    bool IsPersonRestricted();
    QString FindPayrollList();

    // The run buttons.
    void btnYESClick();
    void klEdWydrClick();
    void klCSVClick();

    // Field handlers.
    void PersonPicked(const PickedPerson& person);
    void ResolvePerson();
    void xPracownikExit();
    void xStanowiskoOEnter();
    void xStanowiskoOClick();
    void xStanowiskoZEnter();
    void xStanowiskoZExit();
    void pListaClick();
    void xOsobaEnter();
    void xSortowanieChange();
    void klWzorzecClick();
    void klNazwaClick();
    // The notice period proposed for a person employed since `hired`, on `today`.
    static QString NoticePeriod(const QDate& hired, const QDate& today);

    // The file dialog of "Przeglądaj.." (tests answer it): caption, folder, file
    // name and filter in; the chosen file out, empty when cancelled.
    using FileChooser = std::function<QString(const QString& caption, const QString& folder,
                                              const QString& file, const QString& filter)>;
    static void SetFileChooser(FileChooser chooser);
    // The filter of the template dialog, as the window keeps it ("name|mask|...").
    QString OpZbiorFilter;

    QStackedWidget* PC = nullptr;
    QWidget* Ts1 = nullptr;
    QWidget* Ts2 = nullptr;
    QScrollArea* sPar = nullptr;
    QWidget* paWzorzec = nullptr;
    QCheckBox* xWgWzorca = nullptr;
    QLineEdit* xWzorzec = nullptr;
    QPushButton* klWzorzec = nullptr;
    QWidget* paEdWydr = nullptr;
    QPushButton* klEdWydr = nullptr;
    QDateEdit* xDataWydruku = nullptr;
    QPushButton* btnYES = nullptr;
    QPushButton* btnNO = nullptr;
    QCheckBox* kZamknij = nullptr;
    QPushButton* klCSV = nullptr;

    LookupLists Lists;
    data::DataSet* qPom = nullptr;

    widgets::DataGrid* DBGrid1 = nullptr;
    TR27_DBNav* Nav2 = nullptr;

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
    void pickInto(const char* picker, const char* edit, bool multiple);
    void clearLookup(widgets::LookupCombo* lookup);
    void proposeFromPerson();
    bool postNewRowName();
    QString openPomFirst(const QString& sql, const QVariantMap& params, const QString& column);

    bool m_shown = false;
    bool m_collected = false;
    // The template path shown before the last run that found no usable template.
    QString m_usableTemplatePath;

    QWidget* wPar = nullptr;
    QWidget* paWgWzorca = nullptr;
    QWidget* paKlawisze = nullptr;
    QWidget* CtrlPanel = nullptr;
    widgets::BoundEdit* Ed_1 = nullptr;
    TR27_DBEdit* Ed_2 = nullptr;
};

extern QPointer<TfZestawienia> fZestawienia;

// Registers the summaries window, its picker route and the lookup of the open window.
void RegisterSummariesWindowOfSubsystem();

// --- template definitions ----------------------------------------------------------

template <class Control>
Control* TfZestawienia::Ctl(const QString& name) const
{
    auto* found = findChild<Control*>(name);
    if (!found)
        throw AppError(QStringLiteral("Missing control %1").arg(name));
    return found;
}
