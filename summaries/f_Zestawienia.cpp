/*
 * Collects the parameters of one numbered summary report and runs it as a direct printout, a
 * template printout or a CSV export. The constructor builds a stacked frame. Its first page has a
 * scroll area, a template choice, a print date and buttons. Its second page is a grid for editing
 * row names. Parameter panels wait hidden in a pool, and FormShow moves the ones the report number
 * lists into the scroll area, then restores saved choices and orders Tab by screen position. Each
 * run refreshes the print date, collects parameters into the shared ReportParams, and then prints
 * or runs the template. FormClose writes settings under one section, saving each listed value only
 * if its control was shown or its field was collected.
 */
#include "summaries/f_Zestawienia.h"

#include "core/R27_ImprovedControls.h"
#include "core/f_dialog.h"
#include "core/f_WyborOsob.h"
#include "core/f_dane.h"
#include "core/f_glowny.h"
#include "core/globals.h"
#include "core/person_list.h"
#include "core/person_pickers.h"
#include "core/report_params.h"
#include "core/shared_data.h"
#include "core/subsystem_hooks.h"
#include "core/summaries_controls.h"
#include "core/u_SysExceptions.h"
#include "platform/data/command.h"
#include "platform/settings/settings.h"
#include "platform/widgets/bound_controls.h"
#include "platform/widgets/data_grid.h"
#include "platform/widgets/file_dialog_filter.h"
#include "platform/widgets/radio_group.h"
#include "summaries/param_collector.h"
#include "summaries/report_catalogue.h"
#include "summaries/report_panels.h"
#include "summaries/report_panels_steps.h"
#include "summaries/summaries_hooks.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMdiArea>
#include <QtWidgets/QMdiSubWindow>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QVBoxLayout>
#include <algorithm>

namespace {

// Used as the object name, the window registration name and the person-picked route.
const QString FormName = QStringLiteral("fZestawienia");
// Every setting this window reads or writes lives in this one section.
const QString Section = QStringLiteral("WinPrefs\\fZestawienia");

// The chooser is a function-local static, so one installed through SetFileChooser serves every
// later browse of every window; by default it is empty.
TfZestawienia::FileChooser& fileChooser()
{
    static TfZestawienia::FileChooser chooser;
    return chooser;
}

QString chooseFile(const QString& caption, const QString& folder, const QString& file, const QString& filter)
{
    // An installed chooser wins; otherwise a non-native Qt open dialog is parented to the open
    // window and starts at folder joined with file.
    if (fileChooser())
        return fileChooser()(caption, folder, file, filter);
    return QFileDialog::getOpenFileName(FindForm<TfZestawienia>(), caption, QDir(folder).filePath(file), widgets::FileDialogFilter(filter),
                                        nullptr, QFileDialog::DontUseNativeDialog);
}

// The prefix is CurrentJK plus an underscore, set by FormCreate, so saved choices are kept per
// CurrentJK: JK 3 and "Sort20" give "3_Sort20".
QString prefsName(const QString& name)
{
    return ReportParams.PrefsPrefix + name;
}

QString readPref(const QString& name)
{
    // The missing-setting marker becomes an empty string, so callers treat a missing setting and
    // an empty one alike.
    const QString value = ReadSetting(Section, prefsName(name));
    return value == SettingMissing ? QString() : value;
}

// --- values saved on close -------------------------------------------------------------

enum class SavedFrom { Index, IsItemOne, PositiveIndex, Check, Text, Trimmed, Key, Text1, Text6 };

// One row of the table written on close: the report numbers it applies to, the setting name, how
// the text is taken, and the pool control it comes from.
struct SavedValue {
    std::vector<int> numbers;
    const char* name; // "%1" stands for the report number
    SavedFrom from;
    // Left empty for Text1 and Text6, which read ReportParams instead of a control.
    ParameterName control = {};
    // When set, an empty text deletes the setting instead of storing an empty value.
    bool deleteWhenEmpty = false;
};

const std::vector<SavedValue>& savedValues()
{
    using F = SavedFrom;
    // A number may match several rows, and each matching row is written separately; report 20
    // matches only "Sort%1", while 43 matches nine rows.
    static const std::vector<SavedValue> values = {
        {{1, 552}, "Osoby1", F::Index, "xOsoby"},
        {{4}, "Jak4", F::IsItemOne, "xJak1"},
        {{7}, "Kasa", F::Check, "xZatw"},
        {{17}, "Uwagi17", F::Text, "xUwagi"},
        {{17}, "TakWz17", F::Check, "xWgWzorca"},
        {{20, 34, 522, 40, 43, 46, 48, 512, 533, 534, 543, 548, 557}, "Sort%1", F::Index, "xSortowanie"},
        {{26}, "PPK26", F::Check, "xZatw"},
        {{40}, "B40", F::Check, "xTak"},
        {{43}, "Stawka143", F::Text, "xInf1", true},
        {{43}, "Stawka243", F::Text, "xInf2", true},
        {{43}, "Inf343", F::Text, "xInf3", true},
        {{43}, "InfN43", F::Text, "xOkresW", true},
        {{43}, "InfO43", F::Text, "xUwagi", true},
        {{43}, "Mies43", F::Check, "xZatw"},
        {{43}, "OdbNadg", F::Check, "xCh"},
        {{44, 45}, "Url", F::Key, "xTypU", true},
        {{44, 45}, "UrlZ", F::Key, "xTypZ", true},
        {{44}, "Podzial", F::Check, "xZatw"},
        {{44}, "Tak", F::Check, "xTak"},
        {{44}, "TypStawki", F::Index, "xGodz"},
        {{45}, "TylkoZal", F::Check, "xZatw"},
        {{48}, "PrzLat48", F::Text, "xInf1"},
        {{48}, "Srednia48", F::Check, "xTak"},
        {{55}, "Nagr55", F::Text, "xInf1"},
        {{57}, "Odszk57", F::Text, "xSkladniki", true},
        {{57}, "OdszkW57", F::Text, "xInf1", true},
        {{424}, "Jak424", F::Index, "xGodz"},
        {{424}, "Jak1424", F::Index, "xJak1"},
        {{424}, "Kwota424", F::Text, "xKwota"},
        {{502}, "Czas2", F::Index, "xCzas"},
        {{502}, "DniA2", F::Index, "xJak"},
        {{502}, "Pozyczki2", F::Check, "xZatw"},
        {{502}, "Ucinac", F::Check, "xTak"},
        {{502}, "EMAIL", F::Check, "xW"},
        {{503, 553}, "B503", F::Check, "xTak"},
        {{504}, "MiejscePracy", F::Text, "xListy"},
        {{505}, "OkresRozl", F::Text, "xListy"},
        {{509}, "Co509", F::Index, "xCzas"},
        {{509, 529}, "Typ%1", F::Index, "xTypMM"},
        {{509, 529}, "Jak%1", F::Index, "xJak"},
        {{509, 529}, "Ja1%1", F::Index, "xJak1"},
        {{509, 529}, "SklD", F::Text1},
        {{512}, "Co512", F::Index, "xGodz"},
        {{532}, "SklR", F::Text1},
        {{517, 518}, "NIPp", F::Text, "xOkresW", true},
        {{517, 518}, "REGONp", F::Text, "xInf1", true},
        {{517, 518}, "PESELp", F::Text, "xInf2", true},
        {{517, 518}, "DOWp", F::Text, "xInf3", true},
        {{517}, "DOWpt", F::PositiveIndex, "xJak1", true},
        {{525}, "Uwagi", F::Text, "xUwagi", true},
        {{533, 534}, "Abs%1", F::Trimmed, "xTypyAbs"},
        {{541, 542}, "B%1", F::Check, "xTak"},
        {{543}, "GodzNom543", F::Text, "xKwota"},
        {{548}, "Lata548", F::Text6},
        {{557}, "GodzNom557", F::Text, "xKwota"},
        {{557}, "Skl557", F::Text, "xSkladniki"},
        {{557}, "Skl1557", F::Text, "xSkladniki1"},
        {{557}, "PPK557", F::Check, "xZatw"},
    };
    // Built once on first call and shared by every window.
    return values;
}

// Returns -1 for any control that is neither a radio group nor a combo box. Index then writes
// "-1", IsItemOne writes "0" and PositiveIndex writes empty.
int itemIndex(QWidget* control)
{
    if (auto* group = qobject_cast<widgets::RadioGroup*>(control))
        return group->itemIndex();
    if (auto* combo = qobject_cast<QComboBox*>(control))
        return combo->currentIndex();
    return -1;
}

// Checks and the Zamknij setting are stored as "1" or "0"; FormCreate only tests for "0".
QString flag(bool on)
{
    return on ? QStringLiteral("1") : QStringLiteral("0");
}

// The controls the reports read, remembered under their declarations: the
// close box and the pool's controls of the declared names and classes.
void rememberReadControls(QWidget* window, const ParameterControls& controls, QCheckBox* closeBox)
{
    // Each declared summaries control is remembered. The close box is matched by slot. Any other
    // control needs a listed parameter name and is fetched from the pool as its declared class. A
    // name that is not listed throws AppError while the frame is being built, not at the first
    // report that reads it.
    ForEachSummariesControl([&](auto name) {
        using ReadAs = typename decltype(name)::Control;
        if (name.slot == summaries_controls::kZamknij.slot)
            RememberSummariesControl(window, summaries_controls::kZamknij, closeBox);
        else if (const std::optional<ParameterName> listed = ParameterName::Listed(name.name))
            RememberSummariesControl(window, name, controls.Get<ReadAs>(*listed));
        else
            throw AppError(QStringLiteral("The summaries window has no control %1").arg(name.objectName()));
    });
}

} // namespace

// --- building ------------------------------------------------------------------------------

TfZestawienia::TfZestawienia()
{
    setObjectName(FormName);
    setWindowTitle(QStringLiteral("Zestawienia"));
    setMinimumSize(360, 350);
    resize(640, 560);
    // Created before the frame, because the pool and the row-name grid take their sources and data
    // sets from m_lists.
    m_lists = CreateLookupLists(this, SharedConnection());
    // qPom is the scratch data set behind openPomFirst's look-ups.
    qPom = NewSharedDataSet(this, QStringLiteral("qPom"), {}, data::DataSet::DefaultTimeoutSeconds);
    // The frame is built first, so that its widgets exist when they are taken and wired.
    buildFrame();
    takeControls();
    wireHandlers();
}

Qt::WindowFlags TfZestawienia::FrameFlags() const
{
    // The window has no close, minimise or maximise buttons; it closes through Nie, Escape, an
    // unknown number or the close box after a run.
    return Qt::CustomizeWindowHint | Qt::WindowTitleHint;
}

void TfZestawienia::buildFrame()
{
    // Ts1 holds the parameters and Ts2 the row names; the navigator's exit button switches back to
    // Ts1.
    PC = new QStackedWidget(this);
    PC->setObjectName(QStringLiteral("PC"));
    (new QVBoxLayout(this))->addWidget(PC);
    layout()->setContentsMargins(0, 0, 0, 0);
    Ts1 = new QWidget(PC);
    Ts1->setObjectName(QStringLiteral("Ts1"));
    Ts2 = new QWidget(PC);
    Ts2->setObjectName(QStringLiteral("Ts2"));
    PC->addWidget(Ts1);
    PC->addWidget(Ts2);

    auto* page = new QVBoxLayout(Ts1);
    page->setContentsMargins(2, 2, 2, 2);
    sPar = new QScrollArea(Ts1);
    sPar->setObjectName(QStringLiteral("sPar"));
    sPar->setWidgetResizable(true);
    auto* shown = new QWidget(sPar);
    auto* shownLayout = new QVBoxLayout(shown);
    shownLayout->setContentsMargins(0, 0, 0, 0);
    shownLayout->setSpacing(0);
    // The stretch stays the last item: ShowPanel inserts at count()-1, so shown panels stack at
    // the top in the order they are shown.
    shownLayout->addStretch(1);
    sPar->setWidget(shown);
    page->addWidget(sPar, 1);
    buildTemplatePanels(Ts1);
    buildButtons(Ts1);
    // wPar stays hidden and holds the whole pool. A panel leaves it only when ShowPanel or
    // ShowPanelAbove reparents it into the scroll area, and PanelShown tests exactly that parent.
    wPar = new QWidget(Ts1);
    wPar->setObjectName(QStringLiteral("wPar"));
    wPar->hide();
    BuildParameterPool(wPar, m_lists, m_controls);
    // The template choices are read by name as the pool's controls are.
    m_controls.Add(xWgWzorca);
    m_controls.Add(xWzorzec);
    // Names are checked after the two template controls are added, so they are covered too.
    m_controls.CheckNames();
    // Must follow the pool and the buttons, because it fetches their controls.
    rememberReadControls(this, m_controls, kZamknij);
    buildRowNames();
}

void TfZestawienia::buildTemplatePanels(QWidget* page)
{
    paWzorzec = new QWidget(page);
    paWzorzec->setObjectName(QStringLiteral("paWzorzec"));
    auto* wzorzec = new QVBoxLayout(paWzorzec);
    wzorzec->setContentsMargins(0, 0, 0, 0);
    paWgWzorca = new QWidget(paWzorzec);
    paWgWzorca->setObjectName(QStringLiteral("paWgWzorca"));
    xWgWzorca = new QCheckBox(QStringLiteral("Wydruk wg szablonu wydruku  (puste ->wydruk podstawowy)"), paWgWzorca);
    xWgWzorca->setObjectName(QStringLiteral("xWgWzorca"));
    (new QHBoxLayout(paWgWzorca))->addWidget(xWgWzorca);
    // FormCreate shows this panel for report 17 only; it shows paWzorzec and paEdWydr only for
    // template reports.
    paWgWzorca->hide();
    auto* panel18 = new QWidget(paWzorzec);
    panel18->setObjectName(QStringLiteral("Panel18"));
    auto* row = new QHBoxLayout(panel18);
    row->setContentsMargins(4, 0, 4, 0);
    row->addWidget(new QLabel(QStringLiteral(" Szablon wydruku"), panel18));
    xWzorzec = new QLineEdit(panel18);
    xWzorzec->setObjectName(QStringLiteral("xWzorzec"));
    row->addWidget(xWzorzec, 1);
    klWzorzec = new QPushButton(QStringLiteral("Przeglądaj.."), panel18);
    klWzorzec->setObjectName(QStringLiteral("klWzorzec"));
    // With auto-default off on every other button, btnYES stays the dialog's default button.
    klWzorzec->setAutoDefault(false);
    row->addWidget(klWzorzec);
    wzorzec->addWidget(paWgWzorca);
    wzorzec->addWidget(panel18);
    paWzorzec->hide();
    page->layout()->addWidget(paWzorzec);

    paEdWydr = new QWidget(page);
    paEdWydr->setObjectName(QStringLiteral("paEdWydr"));
    auto* edWydr = new QHBoxLayout(paEdWydr);
    edWydr->setContentsMargins(4, 0, 4, 0);
    klEdWydr = new QPushButton(QStringLiteral("Edycja wydruku"), paEdWydr);
    klEdWydr->setObjectName(QStringLiteral("klEdWydr"));
    klEdWydr->setAutoDefault(false);
    QFont bold = klEdWydr->font();
    bold.setBold(true);
    klEdWydr->setFont(bold);
    edWydr->addWidget(klEdWydr);
    edWydr->addStretch(1);
    auto* paDataWydruku = new QWidget(paEdWydr);
    paDataWydruku->setObjectName(QStringLiteral("paDataWydruku"));
    auto* dataRow = new QHBoxLayout(paDataWydruku);
    dataRow->setContentsMargins(0, 0, 0, 0);
    dataRow->addWidget(new QLabel(QStringLiteral("  Data wydruku"), paDataWydruku));
    // the date editor of every other date field, so that the print date is
    // typed by the same rule
    xDataWydruku = new TR27_DateTime(paDataWydruku);
    xDataWydruku->setObjectName(QStringLiteral("xDataWydruku"));
    dataRow->addWidget(xDataWydruku);
    edWydr->addWidget(paDataWydruku);
    paEdWydr->hide();
    page->layout()->addWidget(paEdWydr);
}

void TfZestawienia::buildButtons(QWidget* page)
{
    paKlawisze = new QWidget(page);
    paKlawisze->setObjectName(QStringLiteral("paKlawisze"));
    auto* row = new QHBoxLayout(paKlawisze);
    row->setContentsMargins(4, 2, 4, 2);
    auto button = [&](const char* name, const QString& caption) {
        auto* b = new QPushButton(caption, paKlawisze);
        b->setObjectName(QString::fromLatin1(name));
        b->setAutoDefault(false);
        row->addWidget(b);
        return b;
    };
    btnYES = button("btnYES", QStringLiteral("&Tak"));
    btnYES->setDefault(true);
    btnNO = button("btnNO", QStringLiteral("&Nie"));
    kZamknij = new QCheckBox(QStringLiteral("zamknij"), paKlawisze);
    kZamknij->setObjectName(summaries_controls::kZamknij.objectName());
    // Checked by default; FormCreate unchecks it when the saved Zamknij setting is "0", and
    // closeAfterRun reads it.
    kZamknij->setChecked(true);
    row->addWidget(kZamknij);
    row->addStretch(1);
    klCSV = button("klCSV", QStringLiteral("Plik CSV"));
    QFont bold = klCSV->font();
    bold.setBold(true);
    klCSV->setFont(bold);
    // Stays hidden until a report calls OfferCsvExport.
    klCSV->hide();
    page->layout()->addWidget(paKlawisze);
}

void TfZestawienia::buildRowNames()
{
    auto* page = new QVBoxLayout(Ts2);
    page->setContentsMargins(2, 2, 2, 2);
    auto* title = new QLabel(QStringLiteral("Nazwy wierszy - nazwy czasów pracy "), Ts2);
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    page->addWidget(title);
    widgets::DataSource* source = m_lists.source(QStringLiteral("dsZestCzasy"));
    // Auto edit lets typing into the bound editors put the set into edit state.
    source->setAutoEdit(true);
    data::DataSet* rows = m_lists.set(QStringLiteral("qZestCzasy"));
    // Changes are written back to kdsZestCzasy, with rows identified by JK together with Lp.
    rows->setUpdateTable(QStringLiteral("kdsZestCzasy"));
    rows->setKeyFields(QStringLiteral("JK;Lp"));
    DBGrid1 = new widgets::DataGrid(source, {{"LP", "Lp", 40}, {"Nazwa", "Nazwa", 300}}, Ts2);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    page->addWidget(DBGrid1, 1);
    CtrlPanel = new QWidget(Ts2);
    CtrlPanel->setObjectName(QStringLiteral("CtrlPanel"));
    auto* edits = new QHBoxLayout(CtrlPanel);
    Ed_1 = new widgets::BoundEdit(source, QStringLiteral("LP"), CtrlPanel);
    Ed_1->setObjectName(QStringLiteral("Ed_1"));
    Ed_1->setReadOnly(true);
    Ed_1->setMaximumWidth(50);
    Ed_2 = new TR27_DBEdit(source, QStringLiteral("Nazwa"), CtrlPanel);
    Ed_2->setObjectName(QStringLiteral("Ed_2"));
    edits->addWidget(Ed_1);
    edits->addWidget(Ed_2, 1);
    // The edit panel starts disabled and is handed to Nav2 as its edit panel.
    CtrlPanel->setEnabled(false);
    page->addWidget(CtrlPanel);
    Nav2 = new TR27_DBNav(Ts2);
    Nav2->setObjectName(QStringLiteral("Nav2"));
    Nav2->SetEditPanel(CtrlPanel);
    Nav2->SetEditFocus(Ed_2);
    Nav2->SetDataSource(source);
    // Exit cancels the navigator's own action and returns to the parameters page. Update on an
    // inserted row is posted by postNewRowName and the navigator's own post is cancelled. Updating
    // an existing row returns false there, so go stays true and the navigator posts it.
    Nav2->OnBeforeClick = [this](TR27_DBNav*, TR27NavBtn button, bool& go) {
        if (button == navbEXIT) {
            go = false;
            PC->setCurrentWidget(Ts1);
        } else if (button == navbUPDATE) {
            go = !postNewRowName();
        }
    };
    // Every inserted row gets CurrentJK, so it belongs to the rows of the current JK.
    rows->afterInsert = [](data::DataSet& set) { set.field(QStringLiteral("JK")).setValue(CurrentJK); };
    page->addWidget(Nav2);
}

// A new row name is inserted with the next number of the unit in one statement,
// so that two users adding at once never get the same number.
bool TfZestawienia::postNewRowName()
{
    data::DataSet* rows = m_lists.set(QStringLiteral("qZestCzasy"));
    // Only inserts are handled here; false tells the caller to let the navigator post normally.
    if (rows->state() != data::DataSet::State::Insert)
        return false;
    // Emitted before Nazwa is read, so that controls bound to the set can hand in the text being
    // typed.
    Q_EMIT rows->updatingRecord();
    const QString name = rows->field(QStringLiteral("Nazwa")).asString();
    data::Command insert(SharedConnection());
    // Lp is the largest Lp of this JK plus one, or 1 when the JK has no rows yet; with rows 1, 2
    // and 5 the new row gets 6.
    insert.setCommandText(QStringLiteral(
        "INSERT INTO kdsZestCzasy (JK, Lp, Nazwa, Aktualizacja, Uzytkownik) "
        "SELECT :wJK, IsNull(MAX(Lp),0)+1, :wNazwa, GetDate(), :wUz FROM kdsZestCzasy WHERE JK=:wJK2"));
    insert.param(QStringLiteral("wJK")).setValue(CurrentJK);
    insert.param(QStringLiteral("wJK2")).setValue(CurrentJK);
    insert.param(QStringLiteral("wNazwa")).setValue(name);
    insert.param(QStringLiteral("wUz")).setValue(LoginName);
    insert.execute();
    // The pending row is cancelled, since the statement already stored it, and the set is reopened
    // so the grid shows the stored row; last() moves the cursor to the final row.
    rows->cancel();
    rows->close();
    rows->open();
    rows->last();
    return true;
}

// --- creating, showing, closing --------------------------------------------------------------

void TfZestawienia::FormCreate()
{
    // Each creation starts on the parameters page.
    PC->setCurrentWidget(Ts1);
    // ReportParams is shared and reset on every creation; ReportNumber is the number this window
    // was opened for.
    ReportParams = TReportParams();
    ReportParams.Choice4 = 0;
    ReportParams.ReportNo = ReportNumber;
    ReportParams.ReportNoText = QString::number(ReportParams.ReportNo).trimmed();
    // A report counts as a template report until the catalogue says otherwise. A number missing
    // from the catalogue keeps this value and an empty title, and FormShow then closes the window.
    ReportParams.IsTemplateReport = true;
    // Read by prefsName for every saved choice.
    ReportParams.PrefsPrefix = QString::number(CurrentJK).trimmed() + QLatin1Char('_');
    ReportParams.DataWydruku = QDateTime(SummariesToday(), QTime(0, 0));
    ReportParams.VersionLine = VersionText();
    if (ReadSetting(Section, QStringLiteral("Zamknij")) == QLatin1String("0"))
        kZamknij->setChecked(false);
    if (const ReportCatalogueRow* row = FindCatalogueRow(ReportParams.ReportNo)) {
        ReportParams.Title = QString::fromUtf8(row->title);
        if (row->kind == ReportKind::Template)
            ReportParams.TemplateName = QString::fromUtf8(row->templateName);
        else
            ReportParams.IsTemplateReport = false;
    }
    // Only report 17 offers the choice of printing by template.
    if (ReportParams.ReportNo == 17)
        paWgWzorca->show();
    if (!ReportParams.IsTemplateReport) {
        paEdWydr->hide();
        paWzorzec->hide();
        return;
    }
    // A saved path for this report number wins; with none, the path is TemplatesFolder, then the
    // template name, then ".fr3".
    const QString saved = readPref(QStringLiteral("Wzorzec") + ReportParams.ReportNoText);
    xWzorzec->setText(!saved.isEmpty() ? saved : TemplatesFolder + ReportParams.TemplateName + QStringLiteral(".fr3"));
    // Remembered as the last usable path, so runClick can put it back after a failed template run.
    m_usableTemplatePath = xWzorzec->text();
    // Pipe-separated pairs of description and pattern. A title "X" and template "abc" give "X
    // (abc*.fr3)|abc*.fr3|Wszystkie (*. *)|*.*"; chooseFile passes the string through
    // FileDialogFilter.
    m_templateFilter = ReportParams.Title + QStringLiteral(" (") + ReportParams.TemplateName + QStringLiteral("*.fr3)|")
                    + ReportParams.TemplateName + QStringLiteral("*.fr3|Wszystkie (*. *)|*.*");
    paEdWydr->show();
    paWzorzec->show();
}

void TfZestawienia::showEvent(QShowEvent* event)
{
    TChildForm::showEvent(event);
    // FormShow runs on the first show only, so later shows neither move panels again nor restore
    // choices again.
    if (m_shown)
        return;
    m_shown = true;
    RunGuarded(this, [this] { FormShow(); });
}

void TfZestawienia::FormShow()
{
    setWindowTitle(ReportParams.Title);
    // The print date editor gets a value and today's date on that first show.
    xDataWydruku->SetHasValue(true);
    xDataWydruku->SetDate(SummariesToday());
    // For an unknown number the close is queued, so it runs after the show event has returned
    // rather than inside it.
    if (!FindCatalogueRow(ReportParams.ReportNo)) {
        QMetaObject::invokeMethod(this, [this] { RunGuarded(this, [this] { CloseChildWindow(this); }); },
                                  Qt::QueuedConnection);
        return;
    }
    showPanelsOfNumber();
    QCoreApplication::processEvents();
}

void TfZestawienia::showPanelsOfNumber()
{
    // A number without a panels row shows no parameter panels.
    const NumberPanels* row = FindNumberPanels(ReportParams.ReportNo);
    if (!row)
        return;
    // Panels are shown in listed order, each one placed below the ones before it.
    for (ParameterName panel : row->panels)
        ShowPanel(panel);
    // A shown order list starts on its first item unless the number says otherwise.
    if (PanelShown("paSortowanie"))
        xSortowanie->setCurrentIndex(0);
    // The setup step runs after the listed panels are shown, so it can act on them; saved choices
    // are restored after it.
    if (row->setup) {
        PanelSteps steps(*this);
        row->setup(steps, ReportParams.ReportNo);
    }
    RestoreSavedChoices(*this, ReportParams.ReportNo);
    // Alignment and Tab order come last, because both depend on the final set of shown panels.
    const QList<QWidget*> panels = shownPanels();
    AlignPanelControls(panels);
    orderTabsAsShown(panels);
}

namespace {

// The controls of a panel that Tab stops at, without the parts of compound
// controls (the edit inside a combo box), row by row from the left.
QList<QWidget*> tabStopsOf(QWidget* panel)
{
    QList<QWidget*> stops;
    // findChildren is recursive, so every descendant is examined.
    for (QWidget* child : panel->findChildren<QWidget*>()) {
        if (!(child->focusPolicy() & Qt::TabFocus) || !child->isVisibleTo(panel))
            continue;
        bool part = false;
        // A child counts as a part when any ancestor below the panel also takes Tab focus, like
        // the line edit inside an editable combo box.
        for (QWidget* owner = child->parentWidget(); owner && owner != panel; owner = owner->parentWidget())
            part = part || (owner->focusPolicy() & Qt::TabFocus);
        if (!part)
            stops << child;
    }
    // A radio group's buttons stand where the group stands, so that Tab reaches
    // the group in its place on the screen whichever button is chosen.
    auto centre = [panel](QWidget* w) {
        if (auto* group = qobject_cast<widgets::RadioGroup*>(w->parentWidget()))
            w = group;
        return w->mapTo(panel, w->rect().center());
    };
    // A stable sort by vertical centre first; each row is then sorted by its horizontal centre.
    std::stable_sort(stops.begin(), stops.end(), [&centre](QWidget* a, QWidget* b) { return centre(a).y() < centre(b).y(); });
    // Controls whose middles lie within a few pixels of a row's first stand in that row.
    constexpr int RowTolerance = 6;
    // A row runs from its first stop to the first stop centred more than RowTolerance below it.
    // Centres at y 10, 14, 15 and 30 give the row 10, 14, 15 (all at most 16), and then a row with
    // 30 alone.
    for (auto row = stops.begin(); row != stops.end();) {
        const int rowY = centre(*row).y();
        const auto end = std::find_if(row, stops.end(), [&](QWidget* w) { return centre(w).y() > rowY + RowTolerance; });
        std::stable_sort(row, end, [&centre](QWidget* a, QWidget* b) { return centre(a).x() < centre(b).x(); });
        row = end;
    }
    return stops;
}

} // namespace

QList<QWidget*> TfZestawienia::shownPanels() const
{
    QLayout* shown = sPar->widget()->layout();
    shown->activate();
    QList<QWidget*> panels;
    for (int i = 0; i < shown->count(); ++i)
        if (QWidget* panel = shown->itemAt(i)->widget(); panel && !panel->isHidden())
            panels << panel;
    return panels;
}

// Tab goes through the shown panels as they stand on the screen, whatever the
// order in which the pool made their controls.
void TfZestawienia::orderTabsAsShown(const QList<QWidget*>& panels)
{
    QWidget* previous = nullptr;
    for (QWidget* panel : panels) {
        // Activating the layout sets the children's positions before tabStopsOf maps them.
        if (panel->layout())
            panel->layout()->activate();
        for (QWidget* stop : tabStopsOf(panel)) {
            // The chain crosses panel borders: the last stop of one panel leads to the first stop
            // of the next.
            if (previous)
                QWidget::setTabOrder(previous, stop);
            previous = stop;
        }
    }
}

QString TfZestawienia::SavedChoice(const QString& name)
{
    return readPref(name);
}

QWidget* TfZestawienia::Panel(ParameterName name) const
{
    return m_controls.Get<ParameterPanel>(name);
}

bool TfZestawienia::PanelShown(ParameterName name) const
{
    // A panel counts as shown exactly while its parent is the scroll area's widget; pool panels
    // have wPar as parent.
    return Panel(name)->parentWidget() == sPar->widget();
}

void TfZestawienia::ShowPanel(ParameterName name)
{
    QWidget* panel = Panel(name);
    auto* shown = static_cast<QVBoxLayout*>(sPar->widget()->layout());
    // Removing the panel first means a panel that is already shown is moved to the bottom rather
    // than added twice.
    shown->removeWidget(panel);
    panel->setParent(sPar->widget());
    // Inserting at count()-1 keeps the trailing stretch last.
    shown->insertWidget(shown->count() - 1, panel);
    panel->show();
}

void TfZestawienia::ShowPanelAbove(ParameterName name, ParameterName below)
{
    auto* shown = static_cast<QVBoxLayout*>(sPar->widget()->layout());
    QWidget* moved = Panel(name);
    // The moved panel lands directly above below, so below must already be shown in the scroll
    // area.
    if (QLayout* pool = moved->parentWidget()->layout())
        pool->removeWidget(moved);
    moved->setParent(sPar->widget());
    shown->insertWidget(shown->indexOf(Panel(below)), moved);
    moved->show();
}

bool TfZestawienia::PrintsByTemplate() const
{
    // runClick uses this to send a report number below 400 to the template run.
    return xWgWzorca->isChecked();
}

void TfZestawienia::OfferCsvExport()
{
    klCSV->show();
}

void TfZestawienia::FocusRunButton()
{
    btnYES->setFocus();
}

void TfZestawienia::FormClose()
{
    // Zamknij is written on every close, whether or not a report ran.
    WriteSetting(Section, QStringLiteral("Zamknij"), flag(kZamknij->isChecked()));
    saveValues();
    // The template path is written only for report numbers of 400 and above.
    if (ReportParams.ReportNo >= 400)
        WriteSetting(Section, prefsName(QStringLiteral("Wzorzec") + ReportParams.ReportNoText), xWzorzec->text());
    // When the main window has exactly two sub-windows and one of them is the preview form, the
    // context choice is enabled again.
    if (FindForm<TfGlowny>()) {
        const QList<QMdiSubWindow*> children = CheckedForm<TfGlowny>()->mdiArea()->subWindowList();
        const bool previewOpen = std::any_of(children.begin(), children.end(), [](QMdiSubWindow* child) {
            return child->widget() && child->widget()->objectName() == QLatin1String("prPreviewForm");
        });
        if (children.size() == 2 && previewOpen)
            CheckedForm<TfGlowny>()->EnableContextChoice(true);
    }
}

// A value is written only when this window had it: a control of a shown (and
// so restored) panel, or a field that a run of this window collected.
void TfZestawienia::saveValues()
{
    const int number = ReportParams.ReportNo;
    for (const SavedValue& value : savedValues()) {
        // Rows that do not list this report number are skipped.
        if (std::find(value.numbers.begin(), value.numbers.end(), number) == value.numbers.end())
            continue;
        QString name = QString::fromLatin1(value.name);
        // "%1" takes the number before prefixing: "Sort%1" for report 34 with JK 3 becomes
        // "3_Sort34".
        name = prefsName(name.contains(QLatin1String("%1")) ? name.arg(number) : name);
        QString text;
        if (value.from == SavedFrom::Text1 || value.from == SavedFrom::Text6) {
            // Text1 and Text6 come from ReportParams, so they are written only after a successful
            // CollectParams in this window.
            if (!m_collected)
                continue;
            text = value.from == SavedFrom::Text1 ? ReportParams.Text1 : ReportParams.Text6.trimmed();
        } else {
            auto* control = m_controls.Find<QWidget>(value.control);
            // xWgWzorca sits outside the scroll area, so its own panel's visibility decides. Every
            // other control must lie in the scroll area and be visible there. A control of a panel
            // that was not shown leaves its earlier setting untouched.
            if (!control || !(control == xWgWzorca ? !paWgWzorca->isHidden() : shownInPanels(control)))
                continue;
            switch (value.from) {
            case SavedFrom::Index:
                text = QString::number(itemIndex(control));
                break;
            case SavedFrom::IsItemOne:
                text = flag(itemIndex(control) == 1);
                break;
            case SavedFrom::PositiveIndex:
                // An index of 0 or none gives empty text, and with deleteWhenEmpty (DOWpt) the
                // setting is removed.
                text = itemIndex(control) >= 1 ? QString::number(itemIndex(control)) : QString();
                break;
            case SavedFrom::Check:
                text = flag(static_cast<QCheckBox*>(control)->isChecked());
                break;
            case SavedFrom::Text:
                text = static_cast<QLineEdit*>(control)->text();
                break;
            case SavedFrom::Trimmed:
                text = static_cast<QLineEdit*>(control)->text().trimmed();
                break;
            case SavedFrom::Key: {
                auto* lookup = static_cast<widgets::LookupCombo*>(control);
                // The key is stored only while the combo shows text; an empty combo gives empty
                // text, and Url and UrlZ are then deleted.
                text = lookup->currentText().isEmpty() ? QString() : lookup->keyValue().toString();
                break;
            }
            default:
                break;
            }
        }
        if (value.deleteWhenEmpty && text.isEmpty())
            DeleteSetting(Section, name);
        else
            WriteSetting(Section, name, text);
    }
}

bool TfZestawienia::shownInPanels(const QWidget* control) const
{
    // The control must sit inside the scroll area and be visible there, so a control hidden inside
    // a shown panel is not saved.
    return sPar->widget()->isAncestorOf(control) && control->isVisibleTo(sPar->widget());
}

void TfZestawienia::keyPressEvent(QKeyEvent* event)
{
    // Escape closes the window on every page, guarded as a press of btnNO.
    if (event->key() == Qt::Key_Escape) {
        RunGuarded(btnNO, [this] { CloseChildWindow(this); });
        return;
    }
    // Return runs the report only on the parameters page; on the row-names page the key goes on to
    // the grid and editors.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && PC->currentWidget() == Ts1) {
        RunGuarded(btnYES, [this] { runClick(); });
        return;
    }
    TChildForm::keyPressEvent(event);
}

// --- parameters --------------------------------------------------------------------------------

bool TfZestawienia::CollectParams()
{
    // The collector gets the person-restriction check as a callback and fills ReportParams.
    TParamCollector collector(*this, ReportParams, [this] { return IsPersonRestricted(); });
    collector.Reset();
    // A report about a row of another window runs only while that window is open.
    if (NeedsRequestingRow(ReportParams.ReportNo) && !RequestingRowOf(ReportParams.ReportNo))
        return false;
    // A number without a collection step goes straight on to the person-access check.
    if (const NumberCollection* collect = FindNumberCollection(ReportParams.ReportNo)) {
        if (!(*collect)(collector, ReportParams.ReportNo)) {
            // When the collection step fails and names a control, the user is told about that
            // control.
            if (collector.MissingControl())
                TellMissingChoice(m_controls.Get<QWidget>(*collector.MissingControl()));
            return false;
        }
    }
    // The access check comes last, after every collection step has passed.
    if (!collector.PersonAccess())
        return false;
    // Set only here, it allows saveValues to write Text1 and Text6.
    m_collected = true;
    QCoreApplication::processEvents();
    return true;
}

bool TfZestawienia::IsPersonRestricted()
{
    // Tak is 0 when the locked condition holds for person UIDp. With no matching row the result is
    // empty, toInt gives 0, and the person also counts as restricted.
    const QString tak = openPomFirst(
        QStringLiteral("SELECT Tak= CASE WHEN ") + PersonLockedCondition(QStringLiteral("p"))
            + QStringLiteral(" THEN 0 ELSE 1 END FROM tblPracownicy p WHERE p.UID=:wUID"),
        {{QLatin1String(LockingLoginParameter), LockingLogin()}, {QStringLiteral("wUID"), ReportParams.UIDp}},
        QStringLiteral("Tak"));
    return tak.toInt() == 0;
}

QString TfZestawienia::FindPayrollList()
{
    // All three fields must parse as integers after trimming; " 5 " passes, while an empty field
    // returns empty without any query.
    bool yearOk = false;
    bool monthOk = false;
    bool numberOk = false;
    const int year = xRok->text().trimmed().toInt(&yearOk);
    const int month = xMiesiac->text().trimmed().toInt(&monthOk);
    const int number = xNumer->text().trimmed().toInt(&numberOk);
    if (!yearOk || !monthOk || !numberOk)
        return {};
    try {
        return openPomFirst(QStringLiteral("SELECT UID FROM kdtListy_wykaz WHERE (JK=:wJK) AND (Rok=:wRok) "
                                           "AND (Miesiac=:wMiesiac) AND (Numer=:wNumer)"),
                            {{QStringLiteral("wJK"), CurrentJK},
                             {QStringLiteral("wRok"), year},
                             {QStringLiteral("wMiesiac"), month},
                             {QStringLiteral("wNumer"), number}},
                            QStringLiteral("UID"));
    } catch (const std::exception&) {
        // On a failed query the scratch set is closed and empty is returned, the same as finding
        // no list.
        qPom->close();
        return {};
    }
}

// The column of the first row of a look-up on the scratch data set; empty
// without a row. The data set is closed again.
QString TfZestawienia::openPomFirst(const QString& sql, const QVariantMap& params, const QString& column)
{
    return LookUpText(*qPom, sql, params, column);
}

// --- running ---------------------------------------------------------------------------------------

void TfZestawienia::refreshPrintDate()
{
    // The date defaults to today. The editor's date is used only while its panel is visible and
    // holds a value.
    ReportParams.DataWydruku = QDateTime(SummariesToday(), QTime(0, 0));
    // a print date emptied or refused as typed leaves today
    if (paEdWydr->isVisible() && xDataWydruku->HasValue())
        ReportParams.DataWydruku = QDateTime(xDataWydruku->Date(), QTime(0, 0));
}

void TfZestawienia::closeAfterRun()
{
    if (kZamknij->isChecked())
        CloseChildWindow(this);
}

void TfZestawienia::runClick()
{
    refreshPrintDate();
    // The template path is taken before collecting, so collection steps read the current text.
    ReportParams.TemplatePath = xWzorzec->text();
    if (!CollectParams())
        return;
    const int number = ReportParams.ReportNo;
    // Numbers below 400 print directly unless printing by template is chosen, and only report 17
    // offers that choice. Numbers of 400 and above always run through a template.
    if (number < 400 && !xWgWzorca->isChecked()) {
        PrintReport(number);
        return;
    }
    if (!RunTemplateReport(number, false)) {
        // The window stays for another choice, and the template path it keeps
        // is the one it had, not the file that is not there.
        xWzorzec->setText(m_usableTemplatePath);
        return;
    }
    // A successful run makes this path the one to fall back to.
    m_usableTemplatePath = xWzorzec->text();
    closeAfterRun();
}

void TfZestawienia::editPrintoutClick()
{
    refreshPrintDate();
    ReportParams.TemplatePath = xWzorzec->text();
    if (!CollectParams())
        return;
    RunTemplateReport(ReportParams.ReportNo, true);
}

void TfZestawienia::csvClick()
{
    refreshPrintDate();
    if (!CollectParams())
        return;
    // Numbers below 100 are shifted by 200, so 43 becomes 243; numbers of 100 and above, such as
    // 502, are passed unchanged.
    CsvOperation = ReportParams.ReportNo < 100 ? ReportParams.ReportNo + 200 : ReportParams.ReportNo;
    OpenCsvDialog();
}

void TfZestawienia::templateBrowseClick()
{
    const QString current = xWzorzec->text();
    // The dialog starts in the folder and at the file of the current path; a cancelled choice
    // comes back empty and leaves the text unchanged.
    const QString chosen = chooseFile(QStringLiteral("Gdzie jest plik szablonu wydruku ?"), QFileInfo(current).path(),
                                      QFileInfo(current).fileName(), m_templateFilter);
    if (!chosen.isEmpty())
        xWzorzec->setText(chosen);
}

// --- registration ------------------------------------------------------------------------------

void TfZestawienia::SetFileChooser(FileChooser chooser)
{
    // The chooser is stored in the shared static, so it serves every window from now on.
    fileChooser() = std::move(chooser);
}

void TfZestawienia::TakePickedPerson(const PickedPerson& person)
{
    // UIDp is the person IsPersonRestricted checks.
    ReportParams.UIDp = person.UID;
    xPracownik->setText(person.Osoba);
    PersonPicked();
}

void RegisterSummariesWindowOfSubsystem()
{
    // Registered under FormName with an opener and a factory that builds a fresh window.
    RegisterWindow(WindowRegistration{FormName, [] { OpenChildWindow<TfZestawienia>(); },
                                      [] { return std::unique_ptr<QWidget>(new TfZestawienia()); }, {}});
    RegisterSummariesWindow([] { OpenChildWindow<TfZestawienia>(); });
    RegisterSummariesWindowLookup([]() -> QWidget* { return FindForm<TfZestawienia>(); });
    // A picked person is handed to the open summaries window, which stores the UID and shows the
    // name.
    RegisterPersonPickedRoute(FormName, [](const PickedPerson& person) {
        CheckedForm<TfZestawienia>()->TakePickedPerson(person);
    });
}
