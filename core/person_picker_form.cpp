#include "core/person_picker_form.h"

#include "core/R27_DBNav.h"
#include "core/f_dane.h"
#include "core/f_dialog.h"
#include "core/person_list.h"
#include "core/shared_data.h"
#include "core/text_routines.h"
#include "core/u_SysExceptions.h"
#include "core/wheel_rule.h"
#include "platform/widgets/data_grid.h"
#include "platform/widgets/data_source.h"
#include "platform/widgets/radio_group.h"

#include <QtGui/QCloseEvent>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMdiSubWindow>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace {

constexpr int ListTimeoutSeconds = 600;
constexpr int SearchTimeoutSeconds = 300;
constexpr int FilterPanelHeight = 89;

// The name search of a typed mask; the filters of the list narrow it.
QString maskSearchText(int who, int employed)
{
    QString sql = QStringLiteral(
        "SELECT TOP 1 * FROM tblPracownicy WHERE (JK=:JK) AND "
        "(Rtrim(IsNull(Nazwisko,''))+' '+Rtrim(IsNull(Imie,''))+' '+Rtrim(IsNull(ImieDrugie,'')) LIKE :Maska)");
    if (who == 1)
        sql += QStringLiteral(" AND (IsNull(Pracownik,0)=1)");
    else if (who == 2)
        sql += QStringLiteral(" AND (IsNull(Pracownik,0)=0)");
    if (employed == 1)
        sql += QStringLiteral(" AND (DataZwolnienia Is Null)");
    else if (employed == 2)
        sql += QStringLiteral(" AND (DataZwolnienia Is Not Null)");
    return sql + QStringLiteral(" ORDER By Nazwisko,Imie,ImieDrugie");
}

// A whole number above 0 is a personal number.
} // namespace

widgets::GridColumns PersonListColumns()
{
    using widgets::GridColumn;
    return {
        GridColumn{QStringLiteral("OgrDostep"), QStringLiteral("Ogr"), 30, Qt::AlignHCenter},
        GridColumn{QStringLiteral("NrEto"), QStringLiteral("Nr Eto"), 50}.right(),
        GridColumn{QStringLiteral("Osoba"), QString(), 200},
        GridColumn{QStringLiteral("Nazwisko")}.hidden(),
        GridColumn{QStringLiteral("Imie")}.hidden(),
        GridColumn{QStringLiteral("ImieDrugie")}.hidden(),
        GridColumn{QStringLiteral("Stanowisko"), QStringLiteral("Stanowisko "), 160},
        GridColumn{QStringLiteral("Jedn"), QStringLiteral("Jednostka")},
        GridColumn{QStringLiteral("Komorka"), QStringLiteral("Komórka")},
        GridColumn{QStringLiteral("UID")}.hidden(),
    };
}

TPersonPickerForm::TPersonPickerForm(const QString& formName, const QString& procedure, widgets::GridColumns columns)
    : qWykaz(NewSharedProcedure(this, QStringLiteral("qWykaz"), procedure, ListTimeoutSeconds)),
      dsWykaz(new widgets::DataSource(qWykaz, this)),
      ApplicationEvents1(new TWheelRule(this)),
      m_formLayout(new QVBoxLayout(this)),
      qPom(NewSharedDataSet(this, QStringLiteral("qPom"), {}, SearchTimeoutSeconds))
{
    setObjectName(formName);
    m_formLayout->setContentsMargins(0, 0, 0, 0);
    m_formLayout->setSpacing(0);

    DeclarePersonListParameters(*qWykaz);
    dsWykaz->setObjectName(QStringLiteral("dsWykaz"));
    dsWykaz->setAutoEdit(false);
    ApplicationEvents1->setObjectName(QStringLiteral("ApplicationEvents1"));

    buildFilterPanel();
    buildSearchPanel();

    DBGrid1 = new widgets::DataGrid(dsWykaz, std::move(columns), this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->installEventFilter(this);
    connectGuarded(DBGrid1, &QAbstractItemView::doubleClicked, this, [this] { GridChoice(); });
    m_formLayout->addWidget(DBGrid1, 1);

    R27_DBNav1 = new TR27_DBNav(this);
    R27_DBNav1->setObjectName(QStringLiteral("R27_DBNav1"));
    // A picker only reads: its navigator has no editing buttons at all.
    R27_DBNav1->RemoveButtons({navbADD, navbUPDATE, navbEDIT, navbCANCEL, navbDELETE});
    R27_DBNav1->SetDataSource(dsWykaz);
    m_formLayout->addWidget(R27_DBNav1);
}

TPersonPickerForm::~TPersonPickerForm() = default;

Qt::WindowFlags TPersonPickerForm::FrameFlags() const
{
    // minimise and maximise only: no close box, no system menu
    return Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowMinMaxButtonsHint;
}

void TPersonPickerForm::buildFilterPanel()
{
    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFrameShape(QFrame::StyledPanel);
    Panel1->setFixedHeight(FilterPanelHeight);
    m_filterLayout = new QHBoxLayout(Panel1);
    m_filterLayout->setContentsMargins(4, 2, 4, 4);

    xCo = NewPersonKindFilter(Panel1);
    xCo1 = NewEmploymentFilter(Panel1);
    xKolejnosc = new widgets::RadioGroup(QStringLiteral(" Kolejność "),
                                 {QStringLiteral("Nr Eto"), QStringLiteral("Nazwisko"), QStringLiteral("Jedn")}, Panel1);
    xKolejnosc->setObjectName(QStringLiteral("xKolejnosc"));
    for (widgets::RadioGroup* group : {xCo, xCo1, xKolejnosc})
        m_filterLayout->addWidget(group);
    const auto follow = [this](widgets::RadioGroup* group, qint16& value) {
        connectGuarded(group, &widgets::RadioGroup::itemClicked, this,
                       [this, &value](int index) { filterClicked(value, index); });
    };
    follow(xCo, Kto1);
    follow(xCo1, Kto2);
    follow(xKolejnosc, Kolejnosc);
    m_formLayout->addWidget(Panel1);
}

void TPersonPickerForm::buildSearchPanel()
{
    Panel2 = new QFrame(Panel1);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    Panel2->setFrameShape(QFrame::StyledPanel);
    auto* layout = new QVBoxLayout(Panel2);
    layout->setContentsMargins(6, 2, 6, 4);
    layout->addWidget(new QLabel(QStringLiteral("      Szukaj "), Panel2));
    xSzukaj = new QLineEdit(Panel2);
    xSzukaj->setObjectName(QStringLiteral("xSzukaj"));
    // A hint "short|long": the short part is the tooltip, the long one the status tip.
    xSzukaj->setToolTip(QStringLiteral("Poaj numer ETO lub maskę OSOBY"));
    xSzukaj->setStatusTip(QStringLiteral("Poaj numer ETO lub maskę OSOBY"));
    xSzukaj->setMinimumWidth(140);
    layout->addWidget(xSzukaj);
    klWybor = new QPushButton(QStringLiteral("&Wybierz"), Panel2);
    klWybor->setObjectName(QStringLiteral("klWybor"));
    QFont bold = klWybor->font();
    bold.setBold(true);
    klWybor->setFont(bold);
    layout->addWidget(klWybor);
    m_filterLayout->addStretch(1);
    m_filterLayout->addWidget(Panel2);
    // Enter and leaving the edit both search.
    connectGuarded(xSzukaj, &QLineEdit::editingFinished, this, [this] { SearchPerson(); });
    connectGuarded(klWybor, &QPushButton::clicked, this, [this] { ButtonChoice(); });
}

void TPersonPickerForm::StartFilters(int kto1, int kto2, int kolejnosc)
{
    Kto1 = qint16(kto1);
    Kto2 = qint16(kto2);
    Kolejnosc = qint16(kolejnosc);
    xCo->setItemIndex(kto1);
    xCo1->setItemIndex(kto2);
    xKolejnosc->setItemIndex(kolejnosc);
    RefreshList();
}

void TPersonPickerForm::filterClicked(qint16& value, int index)
{
    if (index == value)
        return;
    value = qint16(index);
    RefreshList();
}

QString TPersonPickerForm::currentUid()
{
    try {
        if (qWykaz->active() && !qWykaz->isEmpty())
            return qWykaz->field(QStringLiteral("UID")).asString();
    } catch (const std::exception&) {
        // no current person
    }
    return {};
}

void TPersonPickerForm::returnTo(const QString& uid)
{
    if (uid.isEmpty() || !qWykaz->locate(QStringLiteral("UID"), uid))
        qWykaz->first();
}

void TPersonPickerForm::RefreshList()
{
    const QString uid = currentUid();
    qWykaz->close();
    SetPersonListParameters(*qWykaz, Kto1, Kto2, Kolejnosc);
    SetListParameters();
    qWykaz->open();
    returnTo(uid);
}

std::optional<QString> TPersonPickerForm::findPersonUid(const QString& text)
{
    QString uid;
    try {
        uid = SearchPersonByNumberOrMask(text, [this](PersonSearchKey key, const QVariant& value) {
            if (key == PersonSearchKey::Number)
                return LookUpText(*qPom, QStringLiteral("SELECT * FROM tblPracownicy WHERE (JK=:JK) AND (NrEto=:NrEto)"),
                                  {{QStringLiteral("JK"), CurrentJK}, {QStringLiteral("NrEto"), value}}, QStringLiteral("UID"));
            return LookUpText(*qPom, maskSearchText(xCo->itemIndex(), xCo1->itemIndex()),
                              {{QStringLiteral("JK"), CurrentJK}, {QStringLiteral("Maska"), value}}, QStringLiteral("UID"));
        });
    } catch (const std::exception&) {
        // a failed search finds nobody
    }
    return uid.isEmpty() ? std::nullopt : std::optional<QString>(uid);
}

void TPersonPickerForm::SearchPerson()
{
    const QString text = xSzukaj->text().trimmed();
    if (text.isEmpty())
        return;
    const QString remembered = currentUid();
    const auto uid = findPersonUid(text);
    if (!uid)
        return;
    try {
        if (!qWykaz->locate(QStringLiteral("UID"), *uid))
            returnTo(remembered);
    } catch (const std::exception&) {
        // the list stays where it is
    }
}

bool TPersonPickerForm::StandOnRow()
{
    if (!qWykaz->active() || qWykaz->isEmpty())
        return false;
    if (qWykaz->eof())
        qWykaz->last();
    return true;
}

bool TPersonPickerForm::RefuseLocked(const QString& text)
{
    if (qWykaz->field(QStringLiteral("OgrDostep")).asString() != QLatin1String("V"))
        return false;
    ShowDialog(QStringLiteral("Uwaga!!!!"), text, 2, true);
    return true;
}

void TPersonPickerForm::ClosePicker()
{
    // A callback may have closed it already; the protocol's closing runs once.
    if (QMdiSubWindow* frame = ChildFrame(this))
        frame->close();
    else
        close();
}

bool TPersonPickerForm::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == DBGrid1 && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            event->accept();
            RunGuarded(DBGrid1, [this] { GridChoice(); });
            return true;
        }
        if (key == Qt::Key_Escape) {
            event->accept();
            RunGuarded(DBGrid1, [this] { ClosePicker(); });
            return true;
        }
    }
    return TChildForm::eventFilter(watched, event);
}

void TPersonPickerForm::keyPressEvent(QKeyEvent* event)
{
    if (event->key() != Qt::Key_Escape)
        return TChildForm::keyPressEvent(event);
    event->accept();
    RunGuarded(this, [this] { ClosePicker(); });
}

void TPersonPickerForm::FormClose()
{
    m_service.Release();
}
