// The declaration window's core: its data sets and layout, its life cycle and
// settings, the tab changes and the year, and the helpers its parts share.

#include "declarations/declaration_window.h"
#include "declarations/declaration_window_parts.h"

#include "core/f_dane.h"
#include "core/f_dialog.h"
#include "core/f_glowny.h"
#include "core/globals.h"
#include "core/person_pickers.h"
#include "core/shared_data.h"
#include "core/templates_folder.h"
#include "core/u_SysExceptions.h"
#include "core/unit_lookups.h"
#include "declarations/amount_tab.h"
#include "platform/settings/settings.h"
#include "platform/widgets/data_grid.h"
#include "platform/widgets/radio_group.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QSignalBlocker>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMdiArea>
#include <QtWidgets/QMdiSubWindow>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabWidget>

namespace {

// The list, rules, XML and print data sets get the list timeout, qPar, qJedn and qKom the lookup
// one, and only the command zbTym gets the command timeout.
constexpr int ListTimeoutSeconds = 600;
constexpr int CommandTimeoutSeconds = 3000;
constexpr int LookupTimeoutSeconds = 300;

} // namespace

namespace declaration_window {

// A year field's number: 0 when the text is no number.
int yearNumber(const QLineEdit* field)
{
    bool ok = false;
    // The text is trimmed before conversion, so " 2024 " gives 2024, while "20x4" fails and gives
    // 0, which the range check in wRokExit then rejects.
    const int number = field->text().trimmed().toInt(&ok);
    return ok ? number : 0;
}

} // namespace declaration_window

using namespace declaration_window;

// --- construction ----------------------------------------------------------------------------

TDeclarationForm::TDeclarationForm(const DeclarationKind& kind) : m_kind(kind)
{
    // The same form name is used for the settings section and for PickerCaller, so one kind's
    // window keeps its own settings and picker hand-backs.
    setObjectName(QLatin1String(kind.formName));
    setWindowTitle(kind.caption);
    resize(940, 640);
    data::Connection* connection = SharedConnection();
    auto dataSet = [this](const char* name, int timeout) {
        return NewSharedDataSet(this, QLatin1String(name), {}, timeout);
    };
    // The person list runs the kind's own procedure; Text parameters carry a maximum length, for
    // example @Uz up to 20 characters and @LitN a single one.
    qPitw = dataSet(kind.listName, ListTimeoutSeconds);
    qPitw->setProcedure(QLatin1String(kind.listProcedure));
    data::Parameters& list = qPitw->parameters();
    list.add(QStringLiteral("@JK"), data::FieldType::SmallInt);
    list.add(QStringLiteral("@Rok"), data::FieldType::SmallInt);
    list.add(QStringLiteral("@Co"), data::FieldType::TinyInt);
    list.add(QStringLiteral("@Uz"), data::FieldType::Text, 20);
    list.add(QStringLiteral("@UIDp"), data::FieldType::Guid);
    list.add(QStringLiteral("@Jedn"), data::FieldType::Text, 15);
    list.add(QStringLiteral("@Komorka"), data::FieldType::Text, 10);
    list.add(QStringLiteral("@LitN"), data::FieldType::Text, 1);
    list.add(QStringLiteral("@NrListy"), data::FieldType::Integer);
    list.add(QStringLiteral("@WW"), data::FieldType::TinyInt);
    list.add(QStringLiteral("@BezZw"), data::FieldType::TinyInt);

    // One kdtPity row chosen by :wID; with the update table and the key field ID, post() writes
    // the edited row back to kdtPity.
    qPit11_1 = dataSet("qPit11_1", ListTimeoutSeconds);
    qPit11_1->setCommandText(QStringLiteral("SELECT * \r\nFROM kdtPity  WHERE ID=:wID"));
    qPit11_1->setUpdateTable(QStringLiteral("kdtPity"));
    qPit11_1->setKeyFields(QStringLiteral("ID"));

    // The rules of one unit (@JK) and year (@Rok), written back to kdtPityA by UID; reopenRules
    // fills both parameters before every open.
    qAlg = dataSet("qAlg", ListTimeoutSeconds);
    qAlg->setProcedure(QLatin1String(kind.rulesProcedure));
    qAlg->parameters().add(QStringLiteral("@JK"), data::FieldType::SmallInt);
    qAlg->parameters().add(QStringLiteral("@Rok"), data::FieldType::SmallInt);
    qAlg->setUpdateTable(QStringLiteral("kdtPityA"));
    qAlg->setKeyFields(QStringLiteral("UID"));

    // The persons of the written XML files; reopenXmlList sets @Co to the kind's logType, so each
    // window lists only its own declaration's files.
    qXML = dataSet("qXML", ListTimeoutSeconds);
    qXML->setProcedure(QStringLiteral("pl_Pit11_xml;1"));
    qXML->parameters().add(QStringLiteral("@JK"), data::FieldType::SmallInt);
    qXML->parameters().add(QStringLiteral("@Rok"), data::FieldType::SmallInt);
    qXML->parameters().add(QStringLiteral("@Co"), data::FieldType::TinyInt);

    qPar = dataSet("qPar", LookupTimeoutSeconds);
    qPar->setProcedure(QStringLiteral("plr_ParPIT;1"));
    qPar->parameters().add(QStringLiteral("@JK"), data::FieldType::SmallInt);
    qPar->parameters().add(QStringLiteral("@Nazwisko"), data::FieldType::Text, 50);
    qPar->parameters().add(QStringLiteral("@Imie"), data::FieldType::Text, 50);
    qPar->parameters().add(QStringLiteral("@Cel"), data::FieldType::TinyInt);
    qPar->parameters().add(QStringLiteral("@pitR"), data::FieldType::TinyInt);
    qPrint = dataSet(kind.printName, ListTimeoutSeconds);
    qPrint->setProcedure(QLatin1String(kind.printProcedure));

    // qPom is the helper data set that the XML tab hands to LookUpValue for its lock check.
    qPom = dataSet("qPom", data::DataSet::DefaultTimeoutSeconds);
    qJedn = dataSet("qJedn", LookupTimeoutSeconds);
    // The unit and cost-centre lookups are only given their SQL here; FormCreate binds wJK and
    // opens them.
    qJedn->setCommandText(UnitListSql(UnitList::Units));
    qKom = dataSet("qKom", LookupTimeoutSeconds);
    qKom->setCommandText(UnitListSql(UnitList::CostCentres));

    // zbTym runs every statement that execute() is given, with the longest timeout of the window.
    zbTym.setConnection(connection);
    zbTym.setCommandTimeout(CommandTimeoutSeconds);

    dsPitw = new widgets::DataSource(qPitw, this);
    dsPit_1 = new widgets::DataSource(qPit11_1, this);
    dsAlg = new widgets::DataSource(qAlg, this);
    dsXML = new widgets::DataSource(qXML, this);

    // The year line sits above the tab widget; the tab builders run after PC exists because they
    // add their pages to it.
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(2, 2, 2, 2);
    auto* yearLine = new QHBoxLayout;
    yearLine->addWidget(new QLabel(QStringLiteral(" Rok "), this));
    wRok = newEdit(this, "wRok", 4);
    wRok->setFixedWidth(60);
    yearLine->addWidget(wRok);
    yearLine->addStretch();
    // Kept so that each window can add its own controls right of the year through yearLine().
    m_yearLine = yearLine;
    column->addLayout(yearLine);
    PC = new QTabWidget(this);
    PC->setObjectName(QStringLiteral("PC"));
    column->addWidget(PC);
    buildPersonTab();
    buildPrintTab();
    buildRulesTab();
    buildXmlTab();
    buildMarkingTab();
    buildProgressTab();

    // Connected only after all tabs are built, because PCChange reads Ts0, Ts2, Ts4 and DBw.
    connectGuarded(wRok, &QLineEdit::editingFinished, this, [this] { wRokExit(); });
    connectGuarded(PC, &QTabWidget::currentChanged, this, [this] { PCChange(); });
}

TDeclarationForm::~TDeclarationForm() = default;

QString TDeclarationForm::section() const
{
    // For example "WinPrefs\fPit11"; the keys inside it carry PrefsPrefix, so each calculation
    // unit keeps separate values.
    return QStringLiteral("WinPrefs\\") + QLatin1String(m_kind.formName);
}

// --- life cycle ---------------------------------------------------------------------------

void TDeclarationForm::FormCreate()
{
    // This window claims the picker first, and the filters, marks and modes from any earlier use
    // are reset.
    PickerCaller = QLatin1String(m_kind.formName);
    PersonFilterUID.clear();
    JednMask.clear();
    KomorkaMask.clear();
    FirstLetter.clear();
    ListNumber.clear();
    PickMode = 0;
    ReloadPending = 0;
    // For CurrentJK 5 the prefix is "5_", so "Typ" is stored as "5_Typ"; it must be set before
    // readSettings and before FormClose writes.
    PrefsPrefix = QString::number(CurrentJK).trimmed() + QLatin1Char('_');
    readSettings();
    // Read-only access is applied after the settings, so the loaded values still show while
    // writing controls are disabled.
    if (IsReadOnlyAction(QLatin1String(m_kind.actionName)))
        applyReadOnly();
    // The default year is the previous calendar year, for example 2024 while the clock is in 2025.
    Year = QDate::currentDate().year() - 1;
    wRok->setText(QString::number(Year));
    // This depends on the xTyp item that readSettings just restored.
    setCollectiveNameOfYear();
    for (data::DataSet* lookup : {qJedn, qKom}) {
        lookup->parameters().setValue(QStringLiteral("wJK"), CurrentJK);
        lookup->open();
    }
    // Closing the list first makes LoadPersonList open it afresh.
    qPitw->close();
    // switchTo blocks the tab-change signal, so PCChange does not run while the window is still
    // being set up.
    switchTo(Ts0);
    // The rules are reopened before yearChanged, as the contract of yearChanged requires.
    reopenRules();
    const QString table = QLatin1String(m_kind.personTable);
    // The connection's temporary table is dropped when it exists and created again, so every
    // FormCreate starts with no persons; its `tak` column holds the Marked text.
    SharedConnection()->executeText(QStringLiteral("IF ((SELECT OBJECT_ID('tempdb..%1')) IS NOT NULL) DROP TABLE %1").arg(table));
    SharedConnection()->executeText(
        QStringLiteral("CREATE TABLE %1 (UID uniqueidentifier,ID int,Osoba nvarchar(200),NrEto int,Jedn varchar(15),"
                       "Komorka varchAR(10),NrListy int,DataZw datetime,tak varchar(3),BB varchar(1))")
            .arg(table));
    yearChanged();
    // Co 1, no row to return to (-1), plain mode 0.
    LoadPersonList(1, -1, 0);
}

void TDeclarationForm::readSettings()
{
    // Returns no value only when the key is missing, so a stored empty string stays empty instead
    // of falling back to a default.
    auto setting = [this](const char* name) {
        const QString value = ReadSetting(section(), prefsName(QLatin1String(name)));
        return value == SettingMissing ? std::optional<QString>() : std::optional<QString>(value);
    };
    // The default template is TemplatesFolder plus the kind's template name plus ".fr3", for
    // example "Pit_11.fr3".
    xWzorzec->setText(setting("Wzorzec").value_or(TemplatesFolder + QLatin1String(m_kind.templateName) + QStringLiteral(".fr3")));
    // Only the text "1" picks item 1; a missing key or any other text picks 0.
    xTyp->setItemIndex(setting("Typ") == QStringLiteral("1") ? 1 : 0);
    const std::optional<QString> storage = setting("sXML");
    // "0" gives item 0 and "2" gives item 2; anything else, including a missing key, gives item 1.
    sXML->setItemIndex(storage == QStringLiteral("0") ? 0 : storage == QStringLiteral("2") ? 2 : 1);
    xImie->setText(setting("Imie").value_or(QString()));
    xNazwisko->setText(setting("Nazwisko").value_or(QString()));
    wSc->setText(setting("Katalog").value_or(QString()));
}

void TDeclarationForm::FormClose()
{
    // The six keys that readSettings reads are written under the current unit's prefix, with Typ
    // stored as "1" or "0" to match.
    GiveUpPickerCaller(QLatin1String(m_kind.formName));
    WriteSetting(section(), prefsName(QStringLiteral("Imie")), xImie->text());
    WriteSetting(section(), prefsName(QStringLiteral("Nazwisko")), xNazwisko->text());
    WriteSetting(section(), prefsName(QStringLiteral("Wzorzec")), xWzorzec->text());
    WriteSetting(section(), prefsName(QStringLiteral("Katalog")), wSc->text());
    WriteSetting(section(), prefsName(QStringLiteral("Typ")), xTyp->itemIndex() == 1 ? QStringLiteral("1") : QStringLiteral("0"));
    WriteSetting(section(), prefsName(QStringLiteral("sXML")), QString::number(sXML->itemIndex()));
}

bool TDeclarationForm::CanClose()
{
    // Closing is refused while a Busy guard is alive.
    return !m_busy;
}

void TDeclarationForm::showEvent(QShowEvent* event)
{
    TChildForm::showEvent(event);
    // m_shown is set only once a frame is found, so a show without an MDI frame tries again on the
    // next show.
    if (m_shown)
        return;
    QMdiSubWindow* frame = ChildFrame(this);
    if (!frame)
        return;
    m_shown = true;
    // When the frame activates again, it takes the picker back and runs a reload that was left
    // pending while the persons tab was showing.
    connectGuarded(frame, &QMdiSubWindow::aboutToActivate, this, this, [this] {
        PickerCaller = QLatin1String(m_kind.formName);
        if (ReloadPending > 0 && PC->currentWidget() == Ts0)
            PCChange();
    });
    if (QMdiArea* area = frame->mdiArea())
        connectGuarded(area, &QMdiArea::subWindowActivated, this, this, [this, frame](QMdiSubWindow* active) {
            if (active && active != frame)
                GiveUpPickerCallerUnlessServed(QLatin1String(m_kind.formName));
        });
}

void TDeclarationForm::applyReadOnly()
{
    ReadOnlyAccess = true;
    // The editing buttons go from both navigators, and the writing buttons and menu items are
    // disabled.
    Nav0->RemoveButtons(EditingButtons);
    Nav2->RemoveButtons(TR27NavButtons{navbEDIT});
    for (QWidget* control : std::initializer_list<QWidget*>{klEdWydr, btnW, btnD, btnX, btnNal})
        control->setEnabled(false);
    for (QAction* item : {recomputePerson, deleteFileRecord})
        item->setEnabled(false);
}

TDeclarationForm::Busy::Busy(TDeclarationForm* form) : form(form)
{
    // Shows the progress tab through switchTo, so PCChange does not run; the destructor goes back
    // to Ts0.
    form->m_busy = true;
    form->switchTo(form->Ts10);
}

TDeclarationForm::Busy::~Busy()
{
    // The QPointer is null when the form was destroyed during the computation, and then nothing is
    // restored.
    if (!form)
        return;
    form->m_busy = false;
    form->switchTo(form->Ts0);
}

void TDeclarationForm::showProgress(const QString& text)
{
    panOsoba->setText(text);
    // User input is excluded, so the label repaints but no click reaches the window
    // mid-computation.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TDeclarationForm::tellComputed(int persons)
{
    // For kind type "11": -1 gives "Naliczono PIT-11", 0 the no-persons text, and 7 the text with
    // "osób: 7".
    const QString declaration = QStringLiteral("PIT-") + QLatin1String(m_kind.type);
    const QString text = persons < 0    ? QStringLiteral("Naliczono %1  !!!").arg(declaration)
                         : persons == 0 ? QStringLiteral("Nikogo nie naliczono - brak osób do naliczenia  !!!")
                                        : QStringLiteral("Naliczono %1, osób: %2  !!!").arg(declaration).arg(persons);
    answer(Warning, QStringLiteral("\r\n") + text, CloseButton);
}

// --- helpers ---------------------------------------------------------------------------------

void TDeclarationForm::showGridColumn(const QString& field, bool visible)
{
    const widgets::GridColumns& columns = DBw->dataModel()->columns();
    // Every column bound to the field is hidden or shown, not only the first match.
    for (std::size_t c = 0; c < columns.size(); ++c)
        if (columns[c].field == field)
            DBw->setColumnHidden(int(c), !visible);
}

void TDeclarationForm::cutField(const QString& field)
{
    data::Field value = qPit11_1->field(field);
    // The current value is read as currency and replaced with what CutAmount returns for it.
    value.setValue(CutAmount(value.asCurrency()));
}

void TDeclarationForm::switchTo(QWidget* tab)
{
    // The blocker silences currentChanged until the scope ends, so PCChange does not run.
    const QSignalBlocker blocker(PC);
    PC->setCurrentWidget(tab);
}

bool TDeclarationForm::isEditing(const data::DataSet* dataSet) const
{
    return dataSet->state() == data::DataSet::State::Edit || dataSet->state() == data::DataSet::State::Insert;
}

int TDeclarationForm::currentId()
{
    // Gives -1 with no open or non-empty list; a cursor past the end is first moved back to the
    // last row.
    if (!qPitw->active() || qPitw->isEmpty())
        return -1;
    if (qPitw->eof())
        qPitw->last();
    return qPitw->field(QStringLiteral("ID")).asInteger();
}

QString TDeclarationForm::currentPersonUid()
{
    return qPitw->field(QStringLiteral("UID")).asString();
}

int TDeclarationForm::neighbourId()
{
    // The cursor moves and is not restored. With 3 rows on row 3, next() reaches eof, last() and
    // prior() reach row 2, and its ID is returned. With a single row, prior() stays on it, so the
    // result is -1.
    const int row = qPitw->recNo();
    qPitw->next();
    if (qPitw->eof() || qPitw->recNo() == row) {
        qPitw->last();
        qPitw->prior();
        if (qPitw->recNo() == row)
            return -1;
    }
    return qPitw->field(QStringLiteral("ID")).asInteger();
}

void TDeclarationForm::execute(const QString& sql, const QVariantMap& values)
{
    zbTym.setCommandText(sql);
    // Only the named parameters in the map are set, by name, before the command runs.
    for (auto it = values.begin(); it != values.end(); ++it)
        zbTym.parameters().setValue(it.key(), it.value());
    zbTym.execute();
}

int TDeclarationForm::answer(const QString& caption, const QString& text, quint8 buttons)
{
    return ShowDialog(caption, text, buttons, true);
}

std::function<QString(const QString&, const QString&)>& TDeclarationForm::FolderChooser()
{
    // A function-local static: one chooser is shared by every window, and it is empty until
    // something assigns it.
    static std::function<QString(const QString&, const QString&)> chooser;
    return chooser;
}

std::function<QString(const QString&, const QString&, const QString&)>& TDeclarationForm::FileChooser()
{
    static std::function<QString(const QString&, const QString&, const QString&)> chooser;
    return chooser;
}

void TDeclarationForm::PCChange()
{
    // While a rules row or a person row is being edited, the tab change is undone by showing its
    // edit tab again; the rules are checked first.
    if (isEditing(qAlg)) {
        switchTo(Ts2);
        return;
    }
    if (isEditing(qPit11_1)) {
        switchTo(editTab());
        return;
    }
    QWidget* shown = PC->currentWidget();
    if (shown == Ts0) {
        if (ReloadPending > 0) {
            // The current ID is taken before the reset, so the reload (Co 2) returns to the same
            // person.
            const int id = currentId();
            ReloadPending = 0;
            LoadPersonList(2, id, 0);
        }
        DBw->setFocus();
    } else if (shown == Ts2) {
        reopenRules();
    } else if (shown == Ts4) {
        reopenXmlList();
    }
}

void TDeclarationForm::reopenRules()
{
    // Closing first makes open() run again with the current unit and year.
    qAlg->close();
    qAlg->parameters().setValue(QStringLiteral("@JK"), CurrentJK);
    qAlg->parameters().setValue(QStringLiteral("@Rok"), Year);
    qAlg->open();
}

void TDeclarationForm::wRokExit()
{
    int year = yearNumber(wRok);
    // A non-number (0) or a year outside 1900 to 3000, for example "99", puts the last accepted
    // year back into the field.
    if (year < 1900 || year > 3000) {
        year = Year;
        wRok->setText(QString::number(Year));
    }
    if (year != Year) {
        Year = year;
        // Pending edits of the old year are dropped; exceptions from cancel are swallowed so they
        // cannot stop the year change.
        for (data::DataSet* edited : {qAlg, qPit11_1}) {
            try {
                edited->cancel();
            } catch (const std::exception&) {
            }
        }
        // The XML filter is removed because it targets the old year's rows.
        removeXmlFilter();
        reopenRules();
        yearChanged();
        LoadPersonList(1, -1, 0);
        // Refreshes whichever tab is showing for the new year.
        PCChange();
    }
    // This runs even when the year did not change.
    if (collectiveNameFollowsYear())
        setCollectiveNameOfYear();
}

QString TDeclarationForm::YearText() const
{
    return wRok->text();
}

void TDeclarationForm::setCollectiveNameOfYear()
{
    const bool collective = xTyp->itemIndex() == 1;
    wPlik->setEnabled(collective);
    // With prefix "Pit11_" and year 2024 the name is "Pit11_2024_Z"; when the file is not
    // collective, the field is emptied and disabled.
    wPlik->setText(collective ? QLatin1String(m_kind.filePrefix) + QString::number(Year) + QStringLiteral("_Z") : QString());
}

void TDeclarationForm::xTypClick()
{
    const bool collective = xTyp->itemIndex() == 1;
    wPlik->setEnabled(collective);
    // Unlike setCollectiveNameOfYear, a name the user already typed is kept when switching to the
    // collective item.
    if (!collective)
        wPlik->clear();
    else if (wPlik->text().isEmpty())
        wPlik->setText(QLatin1String(m_kind.filePrefix) + QString::number(Year) + QStringLiteral("_Z"));
}

// --- saving and cancelling the edited row ----------------------------------------------------

void TDeclarationForm::btnZClick()
{
    // The ID is read before post(), and the list is then reloaded with Co 2 to return to this row.
    const int id = qPit11_1->field(QStringLiteral("ID")).asInteger();
    qPit11_1->post();
    switchTo(Ts0);
    LoadPersonList(2, id, 0);
}

void TDeclarationForm::btnPClick()
{
    try {
        // Failures of cancel are ignored, and PCChange on Ts0 then runs any pending list reload.
        qPit11_1->cancel();
    } catch (const std::exception&) {
    }
    switchTo(Ts0);
    PCChange();
}
