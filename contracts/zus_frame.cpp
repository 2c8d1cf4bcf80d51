/*
 * Builds the shared frame of the certificate windows. The constructor prepares the person list
 * procedure, the certificates data set and the fill command, then builds the person tab and the
 * certificate tab; a window must then call declareCertificates, add its rows tabs, and only then
 * FormCreate, which sets the filters, the access level and opens the list. Every tab change goes
 * through PCChange: while something is edited it pins the view, a rows tab is reopened for the
 * current certificate through applyRowsTab, and a certificate tab reopens qZasw for the current
 * person. TZusRowsTab keeps its own rows data set, linked to the form's current certificate key.
 */
#include "contracts/zus_frame.h"

#include "contracts/zus_panel.h"
#include "core/f_dane.h"
#include "core/f_dialog.h"
#include "core/f_glowny.h"
#include "core/globals.h"
#include "core/shared_data.h"
#include "core/person_list.h"
#include "core/text_routines.h"
#include "core/u_SysExceptions.h"
#include "core/wheel_rule.h"
#include "platform/settings/settings.h"
#include "platform/widgets/bound_controls.h"
#include "platform/widgets/data_grid.h"
#include "platform/widgets/radio_group.h"

#include <QtCore/QUuid>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QTabWidget>

namespace {

// Timeouts in seconds: the person list and every rows tab use the list value, qPom the scratch
// value, and the fill command gets 3000 s, that is 50 minutes.
constexpr int ListTimeoutSeconds = 600;
constexpr int ScratchTimeoutSeconds = 300;
constexpr int FillTimeoutSeconds = 3000;
// Each hint has the form "short|long"; only the short part becomes a tooltip.
const QString PrintHint = QStringLiteral("Drukuj podstawę chorobowego|Drukuj podstawę chorobowego");
const QString FillHint =
    QStringLiteral("Przeniesienie danych płacowo-kadrowych do zestawienia|Przeniesienie danych płacowo-kadrowych do zestawienia");
const QString SearchHint = QStringLiteral("Poaj numer ETO lub maskę OSOBY|Poaj numer ETO lub maskę OSOBY");

// The short part of a hint "short|long".
QString ShortHint(const QString& hint)
{
    // Returns the text before the first '|', so "a|b" gives "a", and a hint without '|' is
    // returned whole.
    return hint.section(u'|', 0, 0);
}

bool Editing(const data::DataSet* ds)
{
    // A null data set counts as not editing; only the Edit and Insert states count as editing.
    return ds && (ds->state() == data::DataSet::State::Edit || ds->state() == data::DataSet::State::Insert);
}

QLabel* PersonLabel(widgets::DataSource* source, const char* field, int width, QWidget* parent)
{
    // The label shows the field of the source's current row; its object name is "l" plus the
    // field, e.g. "lNrEto". A width of 0 or less leaves the width to the layout.
    auto* label = new widgets::BoundLabel(source, QString::fromLatin1(field), parent);
    label->setObjectName(QStringLiteral("l") + QString::fromLatin1(field));
    label->setFrameShape(QFrame::Panel);
    label->setFrameShadow(QFrame::Sunken);
    if (width > 0)
        label->setFixedWidth(width);
    return label;
}

// The current person, its number, name and position, as the certificate tabs show it.
QWidget* PersonHeader(widgets::DataSource* persons, QWidget* parent)
{
    auto* header = new QWidget(parent);
    auto* line = new QHBoxLayout(header);
    line->setContentsMargins(0, 0, 0, 0);
    // The number is fixed at 50 px; name and position share the rest in a 2:1 ratio.
    line->addWidget(PersonLabel(persons, "NrEto", 50, header));
    line->addWidget(PersonLabel(persons, "Osoba", 0, header), 2);
    line->addWidget(PersonLabel(persons, "Stanowisko", 0, header), 1);
    return header;
}

TR27_DBNav* NewNavigator(QWidget* parent, const QString& name, widgets::DataSource* source, QWidget* editEnable)
{
    auto* nav = new TR27_DBNav(parent);
    nav->setObjectName(name);
    nav->ExitClose = true;
    nav->DoRefresh = true;
    nav->SetEditPanel(editEnable);
    nav->SetDataSource(source);
    // The edit panel starts disabled and is handed to the navigator through SetEditPanel; a null
    // panel is allowed, as for the person list.
    if (editEnable)
        editEnable->setEnabled(false);
    return nav;
}

} // namespace

void GiveNewRowItsKey(data::DataSet& rows, const QString& keyField)
{
    // Qt writes the braced UUID in lower case; toUpper gives the upper-case form the key keeps.
    rows.field(keyField).setValue(QUuid::createUuid().toString(QUuid::WithBraces).toUpper());
}

// --- the frame ---------------------------------------------------------------------------

TZusCertificateForm::TZusCertificateForm(const ZusWindowKind& kind) : m_kind(kind)
{
    // The object name is also the settings group that readFlag and writeFlag use ("WinPrefs\" plus
    // this name).
    setObjectName(QString::fromLatin1(kind.formName));
    setWindowTitle(kind.caption);
    resize(820, 600);
    if (kind.wheelToArrowKeys)
        new TWheelRule(this); // ApplicationEvents1

    data::Connection* connection = SharedConnection();
    // RefreshList sets the parameters by name: "@JK", the four filter values and "@Typ", and "@Uz"
    // as text of up to 20 characters.
    qWykaz = NewSharedProcedure(this, QStringLiteral("qWykaz"), QStringLiteral("pl_WykazOsobZ;1"), ListTimeoutSeconds);
    data::Parameters& list = qWykaz->parameters();
    list.add(QStringLiteral("@JK"), data::FieldType::SmallInt);
    for (const char* name : {"@Kto1", "@Kto2", "@Kto3", "@Kolejnosc", "@Typ"})
        list.add(QString::fromLatin1(name), data::FieldType::TinyInt);
    list.add(QStringLiteral("@Uz"), data::FieldType::Text, 20);

    // No command text here: declareCertificates sets the select and adds the "UIDp" parameter, and
    // reopenCertificates needs that parameter, so a window must declare its certificates before
    // the certificate tab is used.
    qZasw = NewSharedDataSet(this, QStringLiteral("qZasw"), {}, ListTimeoutSeconds);
    qZasw->setUpdateTable(QString::fromLatin1(kind.table));
    qZasw->setKeyFields(QString::fromLatin1(kind.keyField));
    // Any post or delete marks the list stale, so PCChange reloads the person list when its tab is
    // shown again.
    qZasw->afterPost = [this](data::DataSet&) { CertificatesChanged = true; };
    qZasw->afterDelete = [this](data::DataSet&) { CertificatesChanged = true; };
    // The window's defaults run first and the current person is set last, so the person always
    // wins over any value newCertificate gave UID_tblPracownicy.
    qZasw->afterInsert = [this](data::DataSet& ds) {
        newCertificate(ds);
        ds.field(QStringLiteral("UID_tblPracownicy")).setValue(currentPersonUID());
    };

    qPom = NewSharedDataSet(this, QStringLiteral("qPom"), {}, ScratchTimeoutSeconds);

    qPodstaw.setConnection(connection);
    qPodstaw.setCommandType(data::CommandType::StoredProcedure);
    qPodstaw.setCommandText(QString::fromLatin1(kind.fillProcedure));
    qPodstaw.setCommandTimeout(FillTimeoutSeconds);
    // The key parameter is second, at index 1; runFill sets it by position because its name
    // depends on the kind.
    qPodstaw.parameters().add(QStringLiteral("@JK"), data::FieldType::SmallInt);
    // keyField "ID" gives an "@ID" Integer parameter; any other key, such as "UID", gives "@UID"
    // as a Guid.
    const bool integerKey = QLatin1String(kind.keyField) == QLatin1String("ID");
    qPodstaw.parameters().add(integerKey ? QStringLiteral("@ID") : QStringLiteral("@UID"),
                              integerKey ? data::FieldType::Integer : data::FieldType::Guid);

    dsWykaz = new widgets::DataSource(qWykaz, this);
    dsZasw = new widgets::DataSource(qZasw, this);

    PC = new QTabWidget(this);
    PC->setObjectName(QStringLiteral("PC"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(PC);
    buildPersonTab();
    buildCertificateTab();
    // Connected only after both tabs exist, so adding the first tab, which makes it current, does
    // not run PCChange before the window is complete.
    connectGuarded(PC, &QTabWidget::currentChanged, this, [this] { PCChange(); });
}

TZusCertificateForm::~TZusCertificateForm() = default;

void TZusCertificateForm::buildPersonTab()
{
    Ts0 = new QWidget;
    Ts0->setObjectName(QStringLiteral("Ts0"));
    PC->addTab(Ts0, QStringLiteral("Wykaz osób"));
    auto* column = new QVBoxLayout(Ts0);
    column->setContentsMargins(2, 2, 2, 2);

    auto* filters = new QHBoxLayout;
    // Puts a radio group with the given item preselected into the filter row and returns it.
    auto group = [&](const char* name, const QString& caption, const QStringList& items, int index) {
        auto* g = new widgets::RadioGroup(caption, items, Ts0);
        g->setObjectName(QString::fromLatin1(name));
        g->setItemIndex(index);
        filters->addWidget(g);
        return g;
    };
    // The preset indexes 0, 1, 0 and 1 match the stored filter values that FormCreate sets, so the
    // first click on the selected item finds no change.
    xCo = group("xCo", QString(), {QStringLiteral("Wszyscy"), QStringLiteral("Pracownicy"), QStringLiteral("Pozostali")}, 0);
    xCo1 = group("xCo1", QString(), {QStringLiteral("Wszyscy"), QStringLiteral("Zatrudnieni"), QStringLiteral("Zwolnieni")}, 1);
    xCo2 = group("xCo2", QString(),
                 {QStringLiteral("Wszyscy"), QStringLiteral("Tylko z zaświadczeniem"), QStringLiteral("Tylko bez zaświadczenia")},
                 0);
    xKolejnosc = group("xKolejnosc", QStringLiteral(" Kolejność "),
                       {QStringLiteral("Nr Eto"), QStringLiteral("Nazwisko"), QStringLiteral("Jedn"), QStringLiteral("Komórka"),
                        QStringLiteral("Nr listy")},
                       1);
    // Each group is paired with the member that stores its index; the lambda captures the member's
    // address, so filterClicked updates that member.
    const std::pair<widgets::RadioGroup*, qint16*> stored[] = {
        {xCo, &m_kto1}, {xCo1, &m_kto2}, {xCo2, &m_kto3}, {xKolejnosc, &m_kolejnosc}};
    for (auto [g, index] : stored)
        connectGuarded(g, &widgets::RadioGroup::itemClicked, this,
                       [this, g = g, index = index] { filterClicked(g, *index); });

    auto* search = new QWidget(Ts0);
    search->setObjectName(QStringLiteral("panSzukaj"));
    auto* searchColumn = new QVBoxLayout(search);
    searchColumn->addWidget(new QLabel(QStringLiteral("      Szukaj "), search));
    xSzukaj = new QLineEdit(search);
    xSzukaj->setObjectName(QStringLiteral("xSzukaj"));
    xSzukaj->setToolTip(ShortHint(SearchHint));
    searchColumn->addWidget(xSzukaj);
    searchColumn->addStretch();
    filters->addWidget(search);
    filters->addStretch();
    column->addLayout(filters);
    connectGuarded(xSzukaj, &QLineEdit::returnPressed, this, [this] { SearchPerson(); });
    // editingFinished also fires on Return while the field still has focus; the focus check leaves
    // that case to returnPressed, so the search runs once, and leaving the field runs it too.
    connectGuarded(xSzukaj, &QLineEdit::editingFinished, this, [this] {
        if (!xSzukaj->hasFocus())
            SearchPerson();
    });

    widgets::GridColumns columns{
        {"OgrDostep", "Ogr", 30, Qt::AlignCenter},
        {"JestZ", "Z", 24, Qt::AlignCenter},
        widgets::GridColumn{"NrEto", "Nr Eto", 50}.right(),
        {"Osoba", "Osoba", 200},
    };
    // List type 2 adds PESEL and the date of birth after the name; every other type adds the
    // calendar version and the nominal time at the end.
    const bool erp7 = m_kind.listType == 2;
    if (erp7) {
        columns.push_back({"PESEL", "PESEL", 90});
        columns.push_back({"DataUrodzenia", "Data urodzenia", 90});
    }
    columns.push_back({"Stanowisko", "Stanowisko (1)", 160});
    columns.push_back({"Jedn", "Jednostka", 70});
    columns.push_back({"Komorka", "Komórka", 60});
    columns.push_back(widgets::GridColumn{"NrListy", "Nr listy", 50}.right());
    if (!erp7) {
        columns.push_back({"WersjaKalendarza", "Wersja kalendarza", 180});
        columns.push_back(widgets::GridColumn{"CzasN", "Czas nominalny", 100}.right());
    }
    // Width 0 and hidden: these fields are columns of the grid but not shown.
    for (const char* hiddenField : {"Nazwisko", "Imie", "ImieDrugie", "UID"})
        columns.push_back(widgets::GridColumn{hiddenField, hiddenField, 0}.hidden());
    DBw = new widgets::DataGrid(dsWykaz, columns, Ts0);
    DBw->setObjectName(QStringLiteral("DBw"));
    column->addWidget(DBw, 1);

    Nav0 = NewNavigator(Ts0, QStringLiteral("Nav0"), dsWykaz, nullptr);
    // The person list is browse-only and has no edit panel.
    Nav0->BrowseOnly();
    column->addWidget(Nav0);
}

void TZusCertificateForm::buildCertificateTab()
{
    Ts1 = new QWidget;
    Ts1->setObjectName(QStringLiteral("Ts1"));
    PC->addTab(Ts1, m_kind.certificatesCaption);
    auto* column = new QVBoxLayout(Ts1);
    column->setContentsMargins(2, 2, 2, 2);

    auto* top = new QHBoxLayout;
    top->addWidget(PersonHeader(dsWykaz, Ts1), 1);
    // Beside the tabs, so that the tabs that edit the certificate all show it.
    panOs = new QWidget(PC);
    panOs->setObjectName(QStringLiteral("panOs"));
    auto* steps = new QHBoxLayout(panOs);
    steps->setContentsMargins(0, 0, 0, 0);
    nbtnPrev = new QPushButton(QStringLiteral("<"), panOs);
    nbtnPrev->setObjectName(QStringLiteral("nbtnPrev"));
    nbtnPrev->setToolTip(QStringLiteral("Poprzednia osoba"));
    nbtnNext = new QPushButton(QStringLiteral(">"), panOs);
    nbtnNext->setObjectName(QStringLiteral("nbtnNext"));
    nbtnNext->setToolTip(QStringLiteral("Następna osoba"));
    steps->addWidget(nbtnPrev);
    steps->addWidget(nbtnNext);
    PC->setCornerWidget(panOs, Qt::TopRightCorner);
    panOs->hide();
    kDrukuj = new QPushButton(QStringLiteral("Drukuj"), Ts1);
    kDrukuj->setObjectName(QStringLiteral("kDrukuj"));
    kDrukuj->setToolTip(ShortHint(PrintHint));
    kNalicz = new QPushButton(QStringLiteral("Podstaw dane"), Ts1);
    kNalicz->setObjectName(QStringLiteral("kNalicz"));
    kNalicz->setToolTip(ShortHint(FillHint));
    top->addWidget(kDrukuj);
    top->addWidget(kNalicz);
    column->addLayout(top);
    connectGuarded(nbtnPrev, &QPushButton::clicked, this, [this] { StepPerson(false); });
    connectGuarded(nbtnNext, &QPushButton::clicked, this, [this] { StepPerson(true); });
    connectGuarded(kDrukuj, &QPushButton::clicked, this, [this] { kDrukujClick(); });
    connectGuarded(kNalicz, &QPushButton::clicked, this, [this] { kNaliczClick(); });

    // Empty here; windows fill it through certificateOptions().
    m_options = new QVBoxLayout;
    column->addLayout(m_options);

    // The panel takes the stretch; declareCertificates inserts the grid at index 0, to the left of
    // the panel.
    m_body = new QHBoxLayout; // the grid comes first when the window declares its certificates
    panEdit = new QWidget(Ts1);
    panEdit->setObjectName(QStringLiteral("panEdit"));
    auto* editColumn = new QVBoxLayout(panEdit);
    editColumn->setContentsMargins(0, 0, 0, 0);
    m_editHead = new QVBoxLayout;
    editColumn->addLayout(m_editHead);
    scrollEdit = new QScrollArea(panEdit);
    scrollEdit->setObjectName(QStringLiteral("scrollEdit"));
    scrollEdit->setWidgetResizable(true);
    panPoints = new QWidget;
    panPoints->setObjectName(QStringLiteral("panPoints"));
    scrollEdit->setWidget(panPoints);
    editColumn->addWidget(scrollEdit, 1);
    m_body->addWidget(panEdit, 1);
    column->addLayout(m_body, 1);

    // panEdit starts disabled and is handed to the certificate navigator.
    Nav1 = NewNavigator(Ts1, QStringLiteral("Nav1"), dsZasw, panEdit);
    column->addWidget(Nav1);
}

void TZusCertificateForm::declareCertificates(const QString& select,
                                              const std::vector<std::pair<QString, data::FieldType>>& fields,
                                              widgets::GridColumns gridColumns)
{
    // The select must name the person by "UIDp", which reopenCertificates sets to the current
    // person's UID.
    qZasw->setCommandText(select);
    qZasw->parameters().add(QStringLiteral("UIDp"), data::FieldType::Guid);
    // Only a key field named by the kind and of type Integer is declared read-only; a GUID key and
    // all other fields stay writable.
    for (const auto& [name, type] : fields)
        qZasw->declareField(name, type, 0,
                            name == QLatin1String(m_kind.keyField) && type == data::FieldType::Integer
                                ? data::ReadOnlyField
                                : data::NoFlags);
    DBp = new widgets::DataGrid(dsZasw, std::move(gridColumns), Ts1);
    DBp->setObjectName(QStringLiteral("DBp"));
    DBp->setAccessibleName(QStringLiteral("Zaświadczenie"));
    DBp->setMaximumWidth(220);
    // Inserted at index 0 of the body, in front of panEdit.
    m_body->insertWidget(0, DBp);
}

void TZusCertificateForm::addRowsTab(TZusRowsTab* tab, const QString& caption)
{
    // Order matters: PCChange scans the tabs from last to first, and FormCreate only strips
    // editing buttons from tabs added before it runs.
    m_rowsTabs.push_back(tab);
    PC->addTab(tab, caption);
}

void TZusCertificateForm::FormCreate()
{
    // The filters start as All, the second item of the employment group, All, and the second sort
    // item, matching the radio groups' presets.
    m_kto1 = 0;
    m_kto2 = 1;
    m_kto3 = 0;
    m_kolejnosc = 1;
    CertificatesChanged = false;
    // Run here, after the window has filled its panels, so the minimum width of the points is
    // known.
    openWideEnoughForThePoints();
    ReadOnlyAccess = IsReadOnlyAction(QString::fromLatin1(m_kind.actionName));
    if (ReadOnlyAccess) {
        Nav1->RemoveButtons(EditingButtons);
        for (TZusRowsTab* tab : m_rowsTabs)
            tab->takeOffEditingButtons();
    }
    // Last, so the list opens with the filters, unit and access already set.
    RefreshList();
}

// The window's panel is complete by now: the window opens as wide as the points
// need, without a horizontal scroll bar; the user may still make it narrower.
void TZusCertificateForm::openWideEnoughForThePoints()
{
    // Worked example: points 600 px, scroll bar 17, frame 1 gives 619; form hint 700 minus scroll
    // area hint 300 gives 400 beside; the width becomes max(820, 1019) = 1019.
    const int pointsWidth = panPoints->minimumSizeHint().width() + scrollEdit->verticalScrollBar()->sizeHint().width()
                            + 2 * scrollEdit->frameWidth();
    const int besidePoints = sizeHint().width() - scrollEdit->sizeHint().width();
    resize(qMax(width(), besidePoints + pointsWidth), height());
}

bool TZusCertificateForm::readFlag(const QString& name) const
{
    // With unit 1 and name "Wyn31" the value name is "1_Wyn31"; only the text "1" reads as true,
    // so a missing value is false.
    return ReadSetting(QStringLiteral("WinPrefs\\") + objectName(), QString::number(CurrentJK) + u'_' + name)
           == QLatin1String("1");
}

void TZusCertificateForm::writeFlag(const QString& name, bool on) const
{
    WriteSetting(QStringLiteral("WinPrefs\\") + objectName(), QString::number(CurrentJK) + u'_' + name,
                 on ? QStringLiteral("1") : QStringLiteral("0"));
}

// --- the person list -----------------------------------------------------------------------

QString TZusCertificateForm::currentPersonUID() const
{
    // Empty when the list is closed or has no rows.
    if (!qWykaz->active() || qWykaz->isEmpty())
        return {};
    return qWykaz->field(QStringLiteral("UID")).asString();
}

bool TZusCertificateForm::locatePerson(const QString& uid)
{
    // An empty UID is never located; otherwise locate moves the current row when the person is
    // found.
    return !uid.isEmpty() && qWykaz->locate(QStringLiteral("UID"), uid);
}

void TZusCertificateForm::RefreshList()
{
    // The current person is remembered across the reload; if it is gone, the list goes to its
    // first row, and if none was remembered, it stays where open leaves it.
    QString remembered;
    try {
        remembered = currentPersonUID();
    } catch (const std::exception&) {
        // Reading the current person may throw; that counts as having none.
        remembered.clear(); // no current person
    }
    qWykaz->close();
    qWykaz->param(QStringLiteral("@JK")).setValue(CurrentJK);
    qWykaz->param(QStringLiteral("@Kto1")).setValue(m_kto1);
    qWykaz->param(QStringLiteral("@Kto2")).setValue(m_kto2);
    qWykaz->param(QStringLiteral("@Kto3")).setValue(m_kto3);
    qWykaz->param(QStringLiteral("@Kolejnosc")).setValue(m_kolejnosc);
    qWykaz->param(QStringLiteral("@Typ")).setValue(m_kind.listType);
    qWykaz->param(QStringLiteral("@Uz")).setValue(RestrictedLogin);
    qWykaz->open();
    if (!remembered.isEmpty() && !locatePerson(remembered))
        qWykaz->first();
}

void TZusCertificateForm::filterClicked(widgets::RadioGroup* group, qint16& stored)
{
    // Clicking the selected item again does not reload the list.
    if (group->itemIndex() == stored)
        return;
    stored = qint16(group->itemIndex());
    RefreshList();
}

// The first person of the unit whose number is the text (a whole number above
// 0), else whose name matches the text as a mask, first as typed and then with
// "%" appended; the filters of the list apply. Nothing when none is found or the
// look-up fails.
std::optional<QString> TZusCertificateForm::findPerson(const QString& text)
{
    QString join;
    // The join, which counts each person's certificates in the kind's table, is added only for
    // certificate filters 1 and 2, the only tails that use z.IlZ.
    if (m_kto3 == 1 || m_kto3 == 2)
        join = QStringLiteral(" o LEFT OUTER JOIN (SELECT UID_tblPracownicy, IlZ=count(*) FROM %1 GROUP BY UID_tblPracownicy) z "
                              "ON o.UID=z.UID_tblPracownicy")
                   .arg(QLatin1String(m_kind.table));
    const char* const kindTail[] = {"", " AND (IsNull(Pracownik,0)=1)", " AND (IsNull(Pracownik,0)=0)"};
    const char* const employmentTail[] = {"", " AND (DataZwolnienia Is Null)", " AND (DataZwolnienia Is Not Null)"};
    const char* const certificateTail[] = {"", " AND (IsNull(z.IlZ,0)>0)", " AND (IsNull(z.IlZ,0)=0)"};
    // Each index is clamped to 0..2, e.g. m_kto1 = 1 adds " AND (IsNull(Pracownik,0)=1)"; the
    // search applies the same filter choices as the list, but its own name order.
    const QString filters = QLatin1String(kindTail[qBound(0, int(m_kto1), 2)])
                            + QLatin1String(employmentTail[qBound(0, int(m_kto2), 2)])
                            + QLatin1String(certificateTail[qBound(0, int(m_kto3), 2)]);

    const QString uid = SearchPersonByNumberOrMask(text, [&](PersonSearchKey key, const QVariant& value) {
        const bool byNumber = key == PersonSearchKey::Number;
        // For a mask the names are trimmed and joined by spaces, so a person without a second name
        // reads "Ab Cd " with a trailing space; the mask "Ab Cd" misses it, but the retry "Ab Cd%"
        // matches.
        const QString sql =
            QStringLiteral("SELECT TOP 1 * FROM tblPracownicy ") + join + QStringLiteral(" WHERE (JK=:wJK) AND ")
            + (byNumber ? QStringLiteral("(NrEto=:wNrEto)")
                        : QStringLiteral("(Rtrim(IsNull(Nazwisko,''))+' '+Rtrim(IsNull(Imie,''))+' '+"
                                         "Rtrim(IsNull(ImieDrugie,'')) LIKE :wMaska)"))
            + filters + QStringLiteral(" ORDER By Nazwisko,Imie,ImieDrugie");
        try {
            // The look-up leaves qPom open; SearchPerson closes it afterwards.
            return LookUpText(*qPom, sql,
                              {{QStringLiteral("wJK"), CurrentJK},
                               {byNumber ? QStringLiteral("wNrEto") : QStringLiteral("wMaska"), value}},
                              QStringLiteral("UID"));
        } catch (const std::exception&) {
            return QString(); // a failed look-up finds nobody
        }
    });
    return uid.isEmpty() ? std::nullopt : std::optional<QString>(uid);
}

void TZusCertificateForm::SearchPerson()
{
    // Empty text searches nothing and only gives the grid the focus.
    const QString text = xSzukaj->text().trimmed();
    if (!text.isEmpty()) {
        QString remembered;
        try {
            remembered = currentPersonUID();
        } catch (const std::exception&) {
            remembered.clear();
        }
        try {
            if (const std::optional<QString> found = findPerson(text)) {
                // A person found outside the loaded list is not located; the list then returns to
                // the person current before, else to its first row.
                if (!locatePerson(*found) && !locatePerson(remembered))
                    qWykaz->first();
            }
            // qPom is closed only when the search did not throw; on failure the list stays where
            // it was.
            qPom->close();
        } catch (const std::exception&) {
            // the list stays where it was
        }
    }
    DBw->setFocus();
}

// --- tabs -------------------------------------------------------------------------------------

bool TZusCertificateForm::certificatesEditing() const
{
    return Editing(qZasw);
}

bool TZusCertificateForm::certificatesOfCurrentPerson() const
{
    // The certificates belong to the current person when qZasw is open and its "UIDp" equals the
    // person's UID, ignoring case, so "{ab}" matches "{AB}".
    return qZasw->active()
           && qZasw->param(QStringLiteral("UIDp")).value.toString().compare(currentPersonUID(), Qt::CaseInsensitive) == 0;
}

void TZusCertificateForm::switchTo(QWidget* tab)
{
    // Blocks currentChanged, so switching the tab does not run PCChange again from inside itself.
    const QSignalBlocker quiet(PC);
    PC->setCurrentWidget(tab);
}

void TZusCertificateForm::PCChange()
{
    // After a move past the end the list sits on eof; moving back to the last row makes the
    // current row real.
    if (qWykaz->active() && qWykaz->eof() && !qWykaz->isEmpty())
        qWykaz->last();
    // With no person, or a person whose OgrDostep is "V", the view returns to the list tab and the
    // rest of the checks go on from there.
    if (!qWykaz->active() || qWykaz->isEmpty()
        || qWykaz->field(QStringLiteral("OgrDostep")).asString() == QLatin1String("V"))
        switchTo(Ts0);

    // While a certificate is edited, only tabs that edit it may be shown; leaving early keeps
    // panOs as it was.
    if (certificatesEditing()) {
        if (!editsCertificate(PC->currentWidget()))
            switchTo(Ts1);
        return;
    }
    for (TZusRowsTab* tab : m_rowsTabs) {
        // A rows tab being edited pins the view to itself.
        if (tab->editing()) {
            switchTo(tab);
            return;
        }
    }

    panOs->hide();
    QWidget* shown = PC->currentWidget();
    // applyRowsTab may switch to the certificate tab, so the shown tab is read again.
    for (auto it = m_rowsTabs.rbegin(); it != m_rowsTabs.rend(); ++it) {
        if (shown == *it) {
            applyRowsTab(*it);
            shown = PC->currentWidget();
            break;
        }
    }
    // Each visit to a certificate tab reopens qZasw for the current person; the list tab reloads
    // once after any post or delete.
    if (editsCertificate(shown)) {
        panOs->show();
        certificateTabShown();
    } else if (shown == Ts0 && CertificatesChanged) {
        CertificatesChanged = false;
        RefreshList();
    }
}

// A rows tab shows the rows of the current certificate of the current person;
// without one the certificate tab comes instead.
void TZusCertificateForm::applyRowsTab(TZusRowsTab* tab)
{
    // Certificates that are closed or belong to another person send the user to the certificate
    // tab; PCChange then reopens them there.
    if (!certificatesOfCurrentPerson()) {
        switchTo(Ts1);
        return;
    }
    // After a move past the end qZasw sits on eof, so it steps back to the last certificate before
    // its key is read.
    if (qZasw->eof() && !qZasw->isEmpty())
        qZasw->last();
    if (qZasw->isEmpty()) {
        switchTo(Ts1);
        return;
    }
    // The rows tab is reopened with the current certificate's key.
    tab->reopenFor(qZasw->field(QString::fromLatin1(m_kind.keyField)).value());
}

void TZusCertificateForm::certificateTabShown()
{
    // An invalid key: the certificates are reopened without moving to any row.
    reopenCertificates(QVariant());
}

void TZusCertificateForm::reopenCertificates(const QVariant& key)
{
    qZasw->close();
    qZasw->param(QStringLiteral("UIDp")).setValue(currentPersonUID());
    qZasw->open();
    // Only a real key is looked for; a key not found leaves the first certificate current.
    if (key.isValid() && !key.isNull() && !qZasw->locate(QString::fromLatin1(m_kind.keyField), key))
        qZasw->first();
}

void TZusCertificateForm::StepPerson(bool forward)
{
    // The person cannot change while a certificate is edited.
    if (certificatesEditing())
        return;
    if (forward) {
        // Stepping forward past the last person lands on eof, so it moves back to the last row and
        // stays there.
        qWykaz->next();
        if (qWykaz->eof())
            qWykaz->last();
    } else {
        qWykaz->prior();
    }
    // Reapplies the shown tab for the new person: a certificate tab reopens, a rows tab is checked
    // again.
    PCChange();
}

// --- fill and print ----------------------------------------------------------------------------

QVariant TZusCertificateForm::currentKey()
{
    // Gives an invalid value when qZasw is closed or empty; a position past the end is moved back
    // to the last row first.
    if (!qZasw->active())
        return {};
    if (qZasw->eof() && !qZasw->isEmpty())
        qZasw->last();
    if (qZasw->isEmpty())
        return {};
    return qZasw->field(QString::fromLatin1(m_kind.keyField)).value();
}

void TZusCertificateForm::kNaliczClick()
{
    // The read-only check is here, not in fillCertificate, so a window that overrides the fill
    // still keeps it.
    if (ReadOnlyAccess)
        return;
    fillCertificate();
}

void TZusCertificateForm::fillCertificate()
{
    if (certificatesEditing())
        return;
    const QVariant key = currentKey();
    // Without a current certificate nothing is filled.
    if (key.isNull() || !key.isValid())
        return;
    runFill(key);
}

void TZusCertificateForm::runFill(const QVariant& key)
{
    qPodstaw.param(QStringLiteral("@JK")).setValue(CurrentJK);
    // The key goes in by position, after "@JK"; the window's own options are set next, then the
    // procedure runs and the certificates reopen on the same key.
    qPodstaw.parameters().at(1).setValue(key);
    setFillOptions(qPodstaw);
    qPodstaw.execute();
    reopenCertificates(key);
}

void TZusCertificateForm::kDrukujClick()
{
    if (certificatesEditing())
        return;
    const QVariant key = currentKey();
    // Without a current certificate, TellMissingChoice is called with the certificate grid and
    // nothing is printed.
    if (key.isNull() || !key.isValid()) {
        TellMissingChoice(DBp);
        return;
    }
    // Nothing is printed when no main window is found; otherwise it opens the summaries with the
    // kind's report number.
    if (auto* main = FindForm<TfGlowny>())
        main->OpenSummaries(m_kind.reportNumber);
}

QWidget* TZusCertificateForm::PersonAndDateHeader(QWidget* parent) const
{
    auto* header = new QWidget(parent);
    auto* line = new QHBoxLayout(header);
    line->setContentsMargins(0, 0, 0, 0);
    line->addWidget(PersonHeader(dsWykaz, header), 1);
    // The date label follows the certificate source and shows the kind's date field, 90 px wide.
    line->addWidget(PersonLabel(dsZasw, m_kind.dateField, 90, header));
    return header;
}

std::optional<ZusCertificateRef> TZusCertificateForm::CurrentCertificate()
{
    // Nothing while a certificate is edited, when qZasw does not hold the current person's
    // certificates, or when it has no current row.
    if (certificatesEditing() || !certificatesOfCurrentPerson() || qZasw->currentRow() < 0)
        return std::nullopt;
    ZusCertificateRef ref;
    ref.personUID = currentPersonUID();
    ref.osoba = qWykaz->field(QStringLiteral("Osoba")).asString();
    ref.key = qZasw->field(QString::fromLatin1(m_kind.keyField)).value();
    ref.date = qZasw->field(QString::fromLatin1(m_kind.dateField)).asDate();
    // TypAbs is read only when the data set has that field; otherwise it stays empty.
    if (qZasw->fieldIndex(QStringLiteral("TypAbs")) >= 0)
        ref.typAbs = qZasw->field(QStringLiteral("TypAbs")).asString();
    return ref;
}

QVariant TZusCertificateForm::CertificateKey() const
{
    // Reads without checks; rows tabs call it on insert, when applyRowsTab has already made a
    // certificate of the current person current.
    return qZasw->field(QString::fromLatin1(m_kind.keyField)).value();
}

// --- rows of a certificate ------------------------------------------------------------------------

TZusRowsTab::TZusRowsTab(TZusCertificateForm* form, const Rows& tab) : m_keyParameter(tab.keyParameter)
{
    // The key type follows the form's key field, so the key parameter is Integer for "ID" and Guid
    // otherwise.
    const bool integerKeys = QLatin1String(form->Kind().keyField) == QLatin1String("ID");
    rows = NewSharedDataSet(this, tab.dataSetName, tab.select, ListTimeoutSeconds);
    rows->parameters().add(tab.keyParameter, integerKeys ? data::FieldType::Integer : data::FieldType::Guid);
    rows->setUpdateTable(tab.table);
    rows->setKeyFields(tab.rowKey);
    // The tab's description is captured by value, because the reference passed in need not outlive
    // the constructor.
    rows->afterInsert = [this, form, tab, integerKeys](data::DataSet& ds) {
        // GUID rows get their key here; integer keys are left unset on insert.
        if (!integerKeys)
            GiveNewRowItsKey(ds, tab.rowKey);
        // The link to the certificate is set next, and the window's newRow defaults run last, so
        // they may overwrite either value.
        ds.field(tab.linkField).setValue(form->CertificateKey());
        if (newRow)
            newRow(ds);
    };
    source = new widgets::DataSource(rows, this);

    // Order in the column: the header, the panel, then the grid and the navigator, which
    // setGridColumns appends.
    m_column = new QVBoxLayout(this);
    m_column->setContentsMargins(2, 2, 2, 2);
    m_column->addWidget(form->PersonAndDateHeader(this));
    panel = new QWidget(this);
    panel->setObjectName(tab.panelName);
    m_column->addWidget(panel);
    navigator = NewNavigator(this, tab.navigatorName, source, panel);
}

void TZusRowsTab::declareFields(const std::vector<std::pair<QString, data::FieldType>>& fields)
{
    for (const auto& [name, type] : fields)
        rows->declareField(name, type);
}

void TZusRowsTab::buildPanel(const std::vector<PanelItem>& items)
{
    // BuildPanel returns the widget that gets the focus when editing starts.
    navigator->SetEditFocus(BuildPanel(panel, source, items));
}

void TZusRowsTab::takeOffEditingButtons() { navigator->RemoveButtons(EditingButtons); }

void TZusRowsTab::setGridColumns(widgets::GridColumns columns)
{
    grid = new widgets::DataGrid(source, std::move(columns), this);
    // Named after the rows data set, e.g. "DBGrid_qWyn".
    grid->setObjectName(QStringLiteral("DBGrid_") + rows->objectName());
    m_column->addWidget(grid, 1);
    // The navigator is created in the constructor but laid out only here, below the grid.
    m_column->addWidget(navigator);
}

void TZusRowsTab::reopenFor(const QVariant& certificateKey)
{
    // Closed before the key changes; the rows are opened again for the given certificate.
    rows->close();
    rows->param(m_keyParameter).setValue(certificateKey);
    rows->open();
}

bool TZusRowsTab::editing() const
{
    return Editing(rows);
}
