#include "declarations/declaration_window.h"

#include "core/f_WyborOsob.h"
#include "core/f_dane.h"
#include "core/f_dialog.h"
#include "core/f_glowny.h"
#include "core/formats.h"
#include "core/globals.h"
#include "core/person_pickers.h"
#include "core/shared_data.h"
#include "core/templates_folder.h"
#include "core/u_SysExceptions.h"
#include "declarations/amount_tab.h"
#include "declarations/r_PIT11XML.h"
#include "platform/settings/settings.h"
#include "platform/template/template_report.h"
#include "platform/widgets/bound_controls.h"
#include "platform/widgets/data_grid.h"
#include "platform/widgets/file_dialog_filter.h"
#include "platform/widgets/radio_group.h"
#include "reportkit/report_dispatcher.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QScopeGuard>
#include <QtCore/QSignalBlocker>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMdiSubWindow>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStyledItemDelegate>
#include <QtWidgets/QTabBar>
#include <QtWidgets/QTabWidget>

namespace {

constexpr int ListTimeoutSeconds = 600;
constexpr int CommandTimeoutSeconds = 3000;
constexpr int LookupTimeoutSeconds = 300;
constexpr quint8 CloseButton = 2;
constexpr quint8 YesNoButtons = 12;
constexpr int AnswerYes = 6;
const QString Warning = QStringLiteral(" U W A G A !!!");
const QString Question = QStringLiteral("U W A G A !!!");
const QColor MarkedRowColour(255, 255, 180);
const QColor SelectedRowColour(0, 0, 128);
const QString Marked = QStringLiteral("tak");

QPushButton* newButton(QWidget* parent, const char* name, const QString& caption)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QLatin1String(name));
    return button;
}

// A page of the tab control that the window shows itself when its work needs it.
void addHiddenTab(QTabWidget* pages, QWidget* tab, const QString& caption)
{
    pages->addTab(tab, caption);
    pages->setTabVisible(pages->indexOf(tab), false);
}

QWidget* newHiddenTab(QTabWidget* pages, const char* name, const QString& caption)
{
    auto* tab = new QWidget;
    tab->setObjectName(QLatin1String(name));
    addHiddenTab(pages, tab, caption);
    return tab;
}

QLineEdit* newEdit(QWidget* parent, const char* name, int maxLength = 0)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    if (maxLength > 0)
        edit->setMaxLength(maxLength);
    return edit;
}

QCheckBox* newCheck(QWidget* parent, const char* name, const QString& caption)
{
    auto* box = new QCheckBox(caption, parent);
    box->setObjectName(QLatin1String(name));
    return box;
}

QAction* newItem(QMenu* menu, const char* name, const QString& caption)
{
    QAction* item = menu->addAction(caption);
    item->setObjectName(QLatin1String(name));
    return item;
}

// Paints the rows a predicate names light yellow, the selected row navy, and
// cuts texts that do not fit with an ellipsis.
class RowShade : public QStyledItemDelegate {
public:
    RowShade(std::function<bool(int row)> shaded, QObject* parent)
        : QStyledItemDelegate(parent), m_shaded(std::move(shaded))
    {
    }

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        option->textElideMode = Qt::ElideRight;
        option->features &= ~QStyleOptionViewItem::WrapText;
        if (m_shaded(index.row()))
            option->backgroundBrush = MarkedRowColour;
    }

private:
    std::function<bool(int row)> m_shaded;
};

void shadeRows(widgets::DataGrid* grid, std::function<bool(int row)> shaded)
{
    grid->setItemDelegate(new RowShade(std::move(shaded), grid));
    QPalette palette = grid->palette();
    palette.setColor(QPalette::Highlight, SelectedRowColour);
    palette.setColor(QPalette::HighlightedText, Qt::white);
    grid->setPalette(palette);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
}

// A date column in the program's date format, whatever form the server sends the date in.
widgets::GridColumn dateColumn(const QString& field, const QString& title, int width)
{
    widgets::GridColumn column{field, title, width};
    column.format = [](const QVariant& value) { return value.isNull() ? QString() : FormatDate(value.toDate()); };
    return column;
}

// The text of a row's field by the grid's row, empty when the field is missing.
QString textOfRow(data::DataSet* rows, int row, const QString& field)
{
    const int column = rows->fieldIndex(field);
    return column < 0 ? QString() : rows->valueAt(row, column).toString().trimmed();
}

// A year field's number: 0 when the text is no number.
int yearNumber(const QLineEdit* field)
{
    bool ok = false;
    const int number = field->text().trimmed().toInt(&ok);
    return ok ? number : 0;
}

} // namespace

widgets::GridColumn DeclarationAmountColumn(const QString& field, const QString& title)
{
    widgets::GridColumn column{field, title.isEmpty() ? field : title, 80, Qt::AlignRight};
    column.format = [](const QVariant& value) {
        if (value.isNull())
            return QString();
        const Currency amount = value.userType() == qMetaTypeId<Currency>() ? value.value<Currency>()
                                                                             : Currency::parse(value.toString()).value_or(Currency());
        return PanelAmountText(amount);
    };
    return column;
}

// --- construction ----------------------------------------------------------------------------

TDeclarationForm::TDeclarationForm(const DeclarationKind& kind) : m_kind(kind)
{
    setObjectName(QLatin1String(kind.formName));
    setWindowTitle(kind.caption);
    resize(940, 640);
    data::Connection* connection = SharedConnection();
    auto dataSet = [this](const char* name, int timeout) {
        return NewSharedDataSet(this, QLatin1String(name), {}, timeout);
    };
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

    qPit11_1 = dataSet("qPit11_1", ListTimeoutSeconds);
    qPit11_1->setCommandText(QStringLiteral("SELECT * \r\nFROM kdtPity  WHERE ID=:wID"));
    qPit11_1->setUpdateTable(QStringLiteral("kdtPity"));
    qPit11_1->setKeyFields(QStringLiteral("ID"));

    qAlg = dataSet("qAlg", ListTimeoutSeconds);
    qAlg->setProcedure(QLatin1String(kind.rulesProcedure));
    qAlg->parameters().add(QStringLiteral("@JK"), data::FieldType::SmallInt);
    qAlg->parameters().add(QStringLiteral("@Rok"), data::FieldType::SmallInt);
    qAlg->setUpdateTable(QStringLiteral("kdtPityA"));
    qAlg->setKeyFields(QStringLiteral("UID"));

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

    qPom = dataSet("qPom", data::DataSet::DefaultTimeoutSeconds);
    qJedn = dataSet("qJedn", LookupTimeoutSeconds);
    qJedn->setCommandText(QStringLiteral("SELECT * FROM kdsJednostki\r\nWHERE JK=:wJK \r\nORDER BY Symbol\r\n"));
    qKom = dataSet("qKom", LookupTimeoutSeconds);
    qKom->setCommandText(QStringLiteral("SELECT * FROM kdsKomorkiKosztow\r\nWHERE JK=:wJK \r\nORDER BY Symbol\r\n"));

    zbTym.setConnection(connection);
    zbTym.setCommandTimeout(CommandTimeoutSeconds);

    dsPitw = new widgets::DataSource(qPitw, this);
    dsPit_1 = new widgets::DataSource(qPit11_1, this);
    dsAlg = new widgets::DataSource(qAlg, this);
    dsXML = new widgets::DataSource(qXML, this);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(2, 2, 2, 2);
    auto* yearLine = new QHBoxLayout;
    yearLine->addWidget(new QLabel(QStringLiteral(" Rok "), this));
    wRok = newEdit(this, "wRok", 4);
    wRok->setFixedWidth(60);
    yearLine->addWidget(wRok);
    yearLine->addStretch();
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

    connectGuarded(wRok, &QLineEdit::editingFinished, this, [this] { wRokExit(); });
    connectGuarded(PC, &QTabWidget::currentChanged, this, [this] { PCChange(); });
}

TDeclarationForm::~TDeclarationForm() = default;

QString TDeclarationForm::section() const
{
    return QStringLiteral("WinPrefs\\") + QLatin1String(m_kind.formName);
}

void TDeclarationForm::buildPersonTab()
{
    Ts0 = new QWidget;
    Ts0->setObjectName(QStringLiteral("Ts0"));
    PC->addTab(Ts0, QStringLiteral("Wybór osób"));
    auto* column = new QVBoxLayout(Ts0);
    column->setContentsMargins(2, 2, 2, 2);
    auto* buttons = new QHBoxLayout;
    lOsoba = new widgets::BoundLabel(dsPitw, QStringLiteral("Osoba"), Ts0);
    lOsoba->setObjectName(QStringLiteral("lOsoba"));
    lOsoba->setFrameShape(QFrame::Panel);
    lOsoba->setFrameShadow(QFrame::Sunken);
    lOsoba->setMinimumWidth(260);
    buttons->addWidget(lOsoba);
    btnD1 = newButton(Ts0, "btnD1", QStringLiteral("Wy&druk/XML"));
    btnNal = newButton(Ts0, "btnNal", QStringLiteral("Nalicz "));
    btnZazn = newButton(Ts0, "btnZazn", QStringLiteral("Zaznacz wiele"));
    btnZazn->setToolTip(QStringLiteral("Zaznacz osoby do wydruku/XML wg wybranych parametrów"));
    for (QPushButton* b : {btnD1, btnNal, btnZazn})
        buttons->addWidget(b);
    auto* own = new QHBoxLayout;
    own->setContentsMargins(0, 0, 0, 0);
    buttons->addLayout(own);
    m_personButtons = own;
    buttons->addStretch();
    column->addLayout(buttons);

    widgets::GridColumns columns{
        {QStringLiteral("tak"), QStringLiteral("tak"), 30, Qt::AlignCenter},
        {QStringLiteral("BB"), QStringLiteral("plik"), 30, Qt::AlignCenter},
        {QStringLiteral("Osoba"), QStringLiteral("Osoba"), 200},
        widgets::GridColumn{QStringLiteral("NrEto"), QStringLiteral("NrEto"), 50}.right(),
        {QStringLiteral("Jedn"), QStringLiteral("Jedn"), 60},
        {QStringLiteral("Komorka"), QStringLiteral("Komorka"), 60},
        widgets::GridColumn{QStringLiteral("NrListy"), QStringLiteral("Nr listy"), 50}.right(),
        dateColumn(QStringLiteral("DataZw"), QStringLiteral("Data zwoln."), 80),
    };
    columns.insert(columns.end(), m_kind.amountColumns.begin(), m_kind.amountColumns.end());
    DBw = new widgets::DataGrid(dsPitw, std::move(columns), Ts0);
    DBw->setObjectName(QLatin1String(m_kind.gridName));
    shadeRows(DBw, [this](int row) { return textOfRow(qPitw, row, QStringLiteral("tak")) == Marked; });
    DBw->setContextMenuPolicy(Qt::CustomContextMenu);
    column->addWidget(DBw, 1);
    connectGuarded(DBw, &QAbstractItemView::doubleClicked, this, [this] { DBwDblClick(); });

    PMw = new QMenu(this);
    PMw->setObjectName(QStringLiteral("PMw"));
    PMw_1 = newItem(PMw, "PMw_1", QStringLiteral("Pokaż tylko zaznaczone"));
    PMw_2 = newItem(PMw, "PMw_2", QStringLiteral("Pokaż wszystkie"));
    PMw->addSeparator();
    PMw_6 = newItem(PMw, "PMw_6", QStringLiteral("Zaznacz wszystkie osoby"));
    PMw_7 = newItem(PMw, "PMw_7", QStringLiteral("Cofnij zaznaczenie wszystkim"));
    PMw->addSeparator();
    PMw_5 = newItem(PMw, "PMw_5", QStringLiteral("Przelicz  osobę"));
    connectGuarded(DBw, &QWidget::customContextMenuRequested, this,
                   [this](const QPoint& at) { PMw->popup(DBw->viewport()->mapToGlobal(at)); });
    connectGuarded(PMw_1, &QAction::triggered, this, PMw, [this] { ShowMarkedOnly(true); });
    connectGuarded(PMw_2, &QAction::triggered, this, PMw, [this] { ShowMarkedOnly(false); });
    connectGuarded(PMw_6, &QAction::triggered, this, PMw, [this] { MarkAll(true); });
    connectGuarded(PMw_7, &QAction::triggered, this, PMw, [this] { MarkAll(false); });

    Nav0 = new TR27_DBNav(Ts0);
    Nav0->setObjectName(QStringLiteral("Nav0"));
    Nav0->SetDataSource(dsPitw);
    Nav0->OnBeforeClick = [this](TR27_DBNav*, TR27NavBtn button, bool& go) {
        if (button == navbEDIT) {
            go = false;
            if (qPitw->eof() && !qPitw->isEmpty())
                qPitw->last();
            if (qPitw->isEmpty())
                return;
            qPit11_1->close();
            qPit11_1->parameters().setValue(QStringLiteral("wID"), currentId());
            qPit11_1->open();
            if (qPit11_1->isEmpty())
                return;
            showEditTab();
            qPit11_1->edit();
        } else if (button == navbADD) {
            go = false;
            OpenPersonPicker();
        } else if (button == navbDELETE) {
            go = false;
            DeletePerson();
        }
    };
    column->addWidget(Nav0);

    connectGuarded(btnD1, &QPushButton::clicked, this, [this] { PC->setCurrentWidget(Ts1); });
    connectGuarded(btnZazn, &QPushButton::clicked, this, [this] { switchTo(Ts3); });
}

void TDeclarationForm::buildPrintTab()
{
    Ts1 = new QWidget;
    Ts1->setObjectName(QStringLiteral("Ts1"));
    PC->addTab(Ts1, QStringLiteral("Wydruk/XML"));
    auto* grid = new QGridLayout(Ts1);

    wCel = new widgets::RadioGroup(QStringLiteral(" Cel złożenia formularza "),
                                   {QStringLiteral("1. złożenie formularza"), QStringLiteral("2. korekta formularza")}, Ts1);
    wCel->setObjectName(QStringLiteral("wCel"));
    wCel->setItemIndex(0);
    grid->addWidget(wCel, 0, 0);

    auto* signatory = new QGroupBox(QStringLiteral("     Osoba składająca PITy"), Ts1);
    auto* names = new QFormLayout(signatory);
    xImie = newEdit(signatory, "xImie", 50);
    xNazwisko = newEdit(signatory, "xNazwisko", 50);
    names->addRow(QStringLiteral(" Imie"), xImie);
    names->addRow(QStringLiteral(" Nazwisko"), xNazwisko);
    grid->addWidget(signatory, 0, 1);

    auto* templateBox = new QGroupBox(QStringLiteral(" Szablon wydruku"), Ts1);
    templateBox->setObjectName(QStringLiteral("paWzorzec"));
    auto* templateLine = new QHBoxLayout(templateBox);
    xWzorzec = newEdit(templateBox, "xWzorzec");
    klWzorzec = newButton(templateBox, "klWzorzec", QStringLiteral("Przeglądaj.."));
    klEdWydr = newButton(templateBox, "klEdWydr", QStringLiteral("Edycja wydruku"));
    templateLine->addWidget(xWzorzec, 1);
    templateLine->addWidget(klWzorzec);
    templateLine->addWidget(klEdWydr);
    grid->addWidget(templateBox, 1, 0, 1, 2);

    auto* xmlBox = new QGroupBox(QStringLiteral(" Pliki XML "), Ts1);
    auto* xmlGrid = new QGridLayout(xmlBox);
    wSc = newEdit(xmlBox, "wSc");
    klSciezka = newButton(xmlBox, "klSciezka", QStringLiteral("Przeglądaj.."));
    wPlik = newEdit(xmlBox, "wPlik");
    xmlGrid->addWidget(new QLabel(QStringLiteral("Katalog "), xmlBox), 0, 0);
    xmlGrid->addWidget(wSc, 0, 1);
    xmlGrid->addWidget(klSciezka, 0, 2);
    xmlGrid->addWidget(new QLabel(QStringLiteral("Nazwa pliku zbiorczego "), xmlBox), 1, 0);
    xmlGrid->addWidget(wPlik, 1, 1);
    xTyp = new widgets::RadioGroup(QStringLiteral(" Jakie pliki XML "),
                                   {QStringLiteral("osobny plik na każdą osobę "), m_kind.collectiveItem}, xmlBox);
    xTyp->setObjectName(QStringLiteral("xTyp"));
    sXML = new widgets::RadioGroup(QStringLiteral(" Sposób zapisu XML "),
                                   {QStringLiteral("plik i zapis do bazy"), QStringLiteral("plik"), QStringLiteral("zapis do bazy")},
                                   xmlBox);
    sXML->setObjectName(QStringLiteral("sXML"));
    xmlGrid->addWidget(xTyp, 2, 0, 1, 2);
    xmlGrid->addWidget(sXML, 2, 2);
    grid->addWidget(xmlBox, 2, 0, 1, 2);

    auto* keys = new QWidget(Ts1);
    keys->setObjectName(QStringLiteral("paKlawisze"));
    auto* keyLine = new QHBoxLayout(keys);
    btnNO = newButton(keys, "btnNO", QStringLiteral("&Nie"));
    btnW = newButton(keys, "btnW", QStringLiteral("&Wydruk+XML"));
    btnX = newButton(keys, "btnX", QStringLiteral("&XML"));
    btnD = newButton(keys, "btnD", QStringLiteral("Wy&druk"));
    keyLine->addStretch();
    for (QPushButton* b : {btnNO, btnW, btnX, btnD})
        keyLine->addWidget(b);
    grid->addWidget(keys, 3, 0, 1, 2);
    grid->setRowStretch(4, 1);

    connectGuarded(xTyp, &widgets::RadioGroup::itemClicked, this, [this] { xTypClick(); });
    connectGuarded(klSciezka, &QPushButton::clicked, this, [this] { klSciezkaClick(); });
    connectGuarded(klWzorzec, &QPushButton::clicked, this, [this] { klWzorzecClick(); });
    connectGuarded(klEdWydr, &QPushButton::clicked, this, [this] { klEdWydrClick(); });
    connectGuarded(btnD, &QPushButton::clicked, this, [this] { btnDClick(); });
    connectGuarded(btnX, &QPushButton::clicked, this, [this] { btnXClick(); });
    connectGuarded(btnW, &QPushButton::clicked, this, [this] { btnWClick(); });
    connectGuarded(btnNO, &QPushButton::clicked, this, [this] { CloseChildWindow(this); });
}

void TDeclarationForm::buildRulesTab()
{
    Ts2 = new QWidget;
    Ts2->setObjectName(QStringLiteral("Ts2"));
    PC->addTab(Ts2, QStringLiteral("Algorytmy"));
    auto* column = new QVBoxLayout(Ts2);
    column->setContentsMargins(2, 2, 2, 2);
    auto* body = new QHBoxLayout;
    panEditA = new QWidget(Ts2);
    panEditA->setObjectName(QStringLiteral("panEditA"));
    m_rulesPanel = new QVBoxLayout(panEditA);
    DBa = new widgets::DataGrid(dsAlg, m_kind.rulesColumns, Ts2);
    DBa->setObjectName(QStringLiteral("DBa"));
    body->addWidget(DBa, 3);
    body->addWidget(panEditA, 2);
    column->addLayout(body, 1);
    Nav2 = new TR27_DBNav(Ts2);
    Nav2->setObjectName(QStringLiteral("Nav2"));
    Nav2->SetButtons({navbUPDATE, navbEDIT, navbCANCEL, navbEXIT, navbFIRST, navbPREV, navbNEXT, navbLAST});
    Nav2->EditEnable = panEditA;
    Nav2->SetDataSource(dsAlg);
    panEditA->setEnabled(false);
    column->addWidget(Nav2);
}

void TDeclarationForm::buildMarkingTab()
{
    Ts3 = newHiddenTab(PC, "Ts3", QStringLiteral("Zaznacz"));
    auto* column = new QVBoxLayout(Ts3);
    auto* title = new QLabel(QStringLiteral("Zaznacz tylko osoby wg  podanych parametrów"), Ts3);
    QFont font = title->font();
    font.setBold(true);
    title->setFont(font);
    column->addWidget(title);
    auto* grid = new QGridLayout;
    xPracownik = newEdit(Ts3, "xPracownik");
    Sz_Prac = newButton(Ts3, "Sz_Prac", QStringLiteral("Szukaj"));
    xJedn = newEdit(Ts3, "xJedn", 15);
    xKom = newEdit(Ts3, "xKom", 10);
    xLista = newEdit(Ts3, "xLista", 5);
    xLitera = newEdit(Ts3, "xLitera", 1);
    auto* units = new widgets::DataSource(qJedn, this);
    auto* centres = new widgets::DataSource(qKom, this);
    pJedn = new widgets::LookupCombo(units, QStringLiteral("Symbol"), QStringLiteral("Symbol;Nazwa"), Ts3);
    pJedn->setObjectName(QStringLiteral("pJedn"));
    pKom = new widgets::LookupCombo(centres, QStringLiteral("Symbol"), QStringLiteral("Symbol;Nazwa"), Ts3);
    pKom->setObjectName(QStringLiteral("pKom"));
    grid->addWidget(new QLabel(QStringLiteral("  Pracownik"), Ts3), 0, 0);
    grid->addWidget(xPracownik, 0, 1);
    grid->addWidget(Sz_Prac, 0, 2);
    grid->addWidget(new QLabel(QStringLiteral("  Jednostka (maska)"), Ts3), 1, 0);
    grid->addWidget(xJedn, 1, 1);
    grid->addWidget(pJedn, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("  Komórka (maska)"), Ts3), 2, 0);
    grid->addWidget(xKom, 2, 1);
    grid->addWidget(pKom, 2, 2);
    grid->addWidget(new QLabel(QStringLiteral("  Numer listy płac (kadry)"), Ts3), 3, 0);
    grid->addWidget(xLista, 3, 1);
    grid->addWidget(new QLabel(QStringLiteral("  Pierwsza litera nazwisk"), Ts3), 4, 0);
    grid->addWidget(xLitera, 4, 1);
    column->addLayout(grid);
    xBezXML = newCheck(Ts3, "xBezXML", QStringLiteral("Tylko osoby, które nie były jeszcze w pliku XML"));
    xBezZW = newCheck(Ts3, "xBezZW", QStringLiteral("Bez osób zwolnionych w danym roku"));
    xPok = newCheck(Ts3, "xPok", QStringLiteral("Pokazać tylko zaznaczone osoby"));
    for (QCheckBox* box : {xBezXML, xBezZW, xPok})
        column->addWidget(box);
    auto* keys = new QHBoxLayout;
    Button3 = newButton(Ts3, "Button3", QStringLiteral("Wykonaj"));
    Button1 = newButton(Ts3, "Button1", QStringLiteral("&Nie"));
    keys->addStretch();
    keys->addWidget(Button3);
    keys->addWidget(Button1);
    column->addLayout(keys);
    column->addStretch();

    auto mask = [](const QString& text) {
        QString pattern = text;
        return pattern.replace(u'*', u'%').replace(u'?', u'_');
    };
    connectGuarded(xPracownik, &QLineEdit::editingFinished, this, [this] { xPracownikExit(); });
    connectGuarded(Sz_Prac, &QPushButton::clicked, this, [this] {
        PickMode = 1;
        ::OpenPersonPicker(fWyborOsob, QLatin1String(m_kind.formName));
    });
    connectGuarded(xJedn, &QLineEdit::editingFinished, this, [this, mask] { JednMask = mask(xJedn->text()); });
    connectGuarded(xKom, &QLineEdit::editingFinished, this, [this, mask] { KomorkaMask = mask(xKom->text()); });
    connectGuarded(xLista, &QLineEdit::editingFinished, this, [this] { ListNumber = xLista->text(); });
    connectGuarded(xLitera, &QLineEdit::editingFinished, this, [this] { FirstLetter = xLitera->text(); });
    connectGuarded(pJedn, &widgets::LookupCombo::keyChosen, this, [this, mask](const QVariant& key) {
        xJedn->setText(key.toString());
        JednMask = mask(xJedn->text());
    });
    connectGuarded(pKom, &widgets::LookupCombo::keyChosen, this, [this, mask](const QVariant& key) {
        xKom->setText(key.toString());
        KomorkaMask = mask(xKom->text());
    });
    connectGuarded(Button3, &QPushButton::clicked, this, [this] { LoadPersonList(2, currentId(), 1); });
    connectGuarded(Button1, &QPushButton::clicked, this, [this] {
        switchTo(Ts0);
        PCChange();
    });
}

void TDeclarationForm::buildXmlTab()
{
    Ts4 = new QWidget;
    Ts4->setObjectName(QStringLiteral("Ts4"));
    PC->addTab(Ts4, QStringLiteral("Osoby w plikach XML"));
    auto* column = new QVBoxLayout(Ts4);
    column->setContentsMargins(2, 2, 2, 2);
    DBc = new widgets::DataGrid(dsXML,
                                {{QStringLiteral("Osoba"), QStringLiteral("Osoba"), 300},
                                 {QStringLiteral("Zbior"), QStringLiteral("nazwa pliku XML"), 200},
                                 dateColumn(QStringLiteral("DataZ"), QStringLiteral("Data"), 90),
                                 {QStringLiteral("KtoZ"), QStringLiteral(".."), 80}},
                                Ts4);
    DBc->setObjectName(QStringLiteral("DBc"));
    shadeRows(DBc, [this](int row) { return textOfRow(qXML, row, QStringLiteral("Zbior")).isEmpty(); });
    DBc->setContextMenuPolicy(Qt::CustomContextMenu);
    column->addWidget(DBc, 1);
    PMx = new QMenu(this);
    PMx->setObjectName(QStringLiteral("PMx"));
    PMx_1 = newItem(PMx, "PMx_1", QStringLiteral("Wydruk - Wykaz osób w pliku"));
    PMx_6 = newItem(PMx, "PMx_6", QStringLiteral("Kasowanie informacji o pliku"));
    PMx->addSeparator()->setObjectName(QStringLiteral("N1"));
    PMx_2 = newItem(PMx, "PMx_2", QStringLiteral("Filtr - osoba"));
    PMx_3 = newItem(PMx, "PMx_3", QStringLiteral("Filtr - plik"));
    PMx_4 = newItem(PMx, "PMx_4", QStringLiteral("Filtr - data"));
    PMx_5 = newItem(PMx, "PMx_5", QStringLiteral("Wszystko"));
    connectGuarded(DBc, &QWidget::customContextMenuRequested, this,
                   [this](const QPoint& at) { PMx->popup(DBc->viewport()->mapToGlobal(at)); });
    const std::pair<QAction*, void (TDeclarationForm::*)()> items[] = {
        {PMx_1, &TDeclarationForm::PMx_1Click}, {PMx_6, &TDeclarationForm::PMx_6Click},
        {PMx_2, &TDeclarationForm::PMx_2Click}, {PMx_3, &TDeclarationForm::PMx_3Click},
        {PMx_4, &TDeclarationForm::PMx_4Click}, {PMx_5, &TDeclarationForm::PMx_5Click}};
    for (auto [item, handler] : items)
        connectGuarded(item, &QAction::triggered, this, PMx, [this, handler = handler] { (this->*handler)(); });
    Nav4 = new TR27_DBNav(Ts4);
    Nav4->setObjectName(QStringLiteral("Nav4"));
    Nav4->SetButtons({navbEXIT, navbFIRST, navbPREV, navbNEXT, navbLAST});
    Nav4->SetText(QStringLiteral("OK"));
    Nav4->SetDataSource(dsXML);
    column->addWidget(Nav4);
}

void TDeclarationForm::buildProgressTab()
{
    Ts10 = newHiddenTab(PC, "Ts10", QStringLiteral("Naliczanie"));
    auto* column = new QVBoxLayout(Ts10);
    column->addStretch();
    auto* wait = new QLabel(QStringLiteral("Prosze czekać - naliczam"), Ts10);
    wait->setAlignment(Qt::AlignCenter);
    column->addWidget(wait);
    panOsoba = new QLabel(Ts10);
    panOsoba->setObjectName(QStringLiteral("panOsoba"));
    panOsoba->setAlignment(Qt::AlignCenter);
    panOsoba->setFrameShape(QFrame::Panel);
    panOsoba->setFrameShadow(QFrame::Sunken);
    column->addWidget(panOsoba);
    column->addStretch();
}

void TDeclarationForm::addEditTab(QWidget* tab, const char* cancelName, const char* saveName)
{
    auto* column = qobject_cast<QVBoxLayout*>(tab->layout());
    auto* header = new QHBoxLayout;
    auto* person = new widgets::BoundLabel(dsPitw, QStringLiteral("Osoba"), tab);
    person->setFrameShape(QFrame::Panel);
    person->setFrameShadow(QFrame::Sunken);
    QFont font = person->font();
    font.setBold(true);
    person->setFont(font);
    auto* year = new widgets::BoundLabel(dsPit_1, QStringLiteral("Rok"), tab);
    year->setFont(font);
    header->addWidget(person, 1);
    header->addWidget(new QLabel(QStringLiteral("  rok "), tab));
    header->addWidget(year);
    column->insertLayout(0, header);
    auto* keys = new QHBoxLayout;
    QPushButton* cancel = newButton(tab, cancelName, QStringLiteral("&Porzuć"));
    QPushButton* save = newButton(tab, saveName, QStringLiteral("&Zapisz"));
    keys->addStretch();
    keys->addWidget(cancel);
    keys->addWidget(save);
    column->addLayout(keys);
    connectGuarded(cancel, &QPushButton::clicked, this, [this] { btnPClick(); });
    connectGuarded(save, &QPushButton::clicked, this, [this] { btnZClick(); });
    addHiddenTab(PC, tab, tab->objectName());
    m_editTabs << tab;
}

// --- life cycle ---------------------------------------------------------------------------

void TDeclarationForm::FormCreate()
{
    PickerCaller = QLatin1String(m_kind.formName);
    PersonFilterUID.clear();
    JednMask.clear();
    KomorkaMask.clear();
    FirstLetter.clear();
    ListNumber.clear();
    PickMode = 0;
    ReloadPending = 0;
    PrefsPrefix = QString::number(CurrentJK).trimmed() + QLatin1Char('_');
    readSettings();
    if (IsReadOnlyAction(QLatin1String(m_kind.actionName)))
        applyReadOnly();
    Year = QDate::currentDate().year() - 1;
    wRok->setText(QString::number(Year));
    setCollectiveNameOfYear();
    for (data::DataSet* lookup : {qJedn, qKom}) {
        lookup->parameters().setValue(QStringLiteral("wJK"), CurrentJK);
        lookup->open();
    }
    qPitw->close();
    switchTo(Ts0);
    reopenRules();
    const QString table = QLatin1String(m_kind.personTable);
    SharedConnection()->executeText(QStringLiteral("IF ((SELECT OBJECT_ID('tempdb..%1')) IS NOT NULL) DROP TABLE %1").arg(table));
    SharedConnection()->executeText(
        QStringLiteral("CREATE TABLE %1 (UID uniqueidentifier,ID int,Osoba nvarchar(200),NrEto int,Jedn varchar(15),"
                       "Komorka varchAR(10),NrListy int,DataZw datetime,tak varchar(3),BB varchar(1))")
            .arg(table));
    yearChanged();
    LoadPersonList(1, -1, 0);
}

void TDeclarationForm::readSettings()
{
    auto setting = [this](const char* name) {
        const QString value = ReadSetting(section(), prefsName(QLatin1String(name)));
        return value == SettingMissing ? std::optional<QString>() : std::optional<QString>(value);
    };
    xWzorzec->setText(setting("Wzorzec").value_or(TemplatesFolder + QLatin1String(m_kind.templateName) + QStringLiteral(".fr3")));
    xTyp->setItemIndex(setting("Typ") == QStringLiteral("1") ? 1 : 0);
    const std::optional<QString> storage = setting("sXML");
    sXML->setItemIndex(storage == QStringLiteral("0") ? 0 : storage == QStringLiteral("2") ? 2 : 1);
    xImie->setText(setting("Imie").value_or(QString()));
    xNazwisko->setText(setting("Nazwisko").value_or(QString()));
    wSc->setText(setting("Katalog").value_or(QString()));
}

void TDeclarationForm::FormClose()
{
    WriteSetting(section(), prefsName(QStringLiteral("Imie")), xImie->text());
    WriteSetting(section(), prefsName(QStringLiteral("Nazwisko")), xNazwisko->text());
    WriteSetting(section(), prefsName(QStringLiteral("Wzorzec")), xWzorzec->text());
    WriteSetting(section(), prefsName(QStringLiteral("Katalog")), wSc->text());
    WriteSetting(section(), prefsName(QStringLiteral("Typ")), xTyp->itemIndex() == 1 ? QStringLiteral("1") : QStringLiteral("0"));
    WriteSetting(section(), prefsName(QStringLiteral("sXML")), QString::number(sXML->itemIndex()));
}

bool TDeclarationForm::CanClose()
{
    return !m_busy;
}

void TDeclarationForm::showEvent(QShowEvent* event)
{
    TChildForm::showEvent(event);
    if (m_shown)
        return;
    QMdiSubWindow* frame = ChildFrame(this);
    if (!frame)
        return;
    m_shown = true;
    connectGuarded(frame, &QMdiSubWindow::aboutToActivate, this, this, [this] {
        PickerCaller = QLatin1String(m_kind.formName);
        if (ReloadPending > 0 && PC->currentWidget() == Ts0)
            PCChange();
    });
}

void TDeclarationForm::applyReadOnly()
{
    ReadOnlyAccess = true;
    Nav0->SetButtons(Nav0->Buttons() - TR27NavButtons{navbEDIT, navbADD, navbDELETE});
    Nav2->SetButtons(Nav2->Buttons() - TR27NavButtons{navbEDIT});
    for (QWidget* control : std::initializer_list<QWidget*>{klEdWydr, btnW, btnD, btnX, btnNal})
        control->setEnabled(false);
    for (QAction* item : {PMw_5, PMx_6})
        item->setEnabled(false);
}

TDeclarationForm::Busy::Busy(TDeclarationForm* form) : form(form)
{
    form->m_busy = true;
    form->switchTo(form->Ts10);
}

TDeclarationForm::Busy::~Busy()
{
    if (!form)
        return;
    form->m_busy = false;
    form->switchTo(form->Ts0);
}

void TDeclarationForm::showProgress(const QString& text)
{
    panOsoba->setText(text);
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TDeclarationForm::tellComputed(int persons)
{
    const QString declaration = QStringLiteral("PIT-") + QLatin1String(m_kind.type);
    const QString text = persons < 0    ? QStringLiteral("Naliczono %1  !!!").arg(declaration)
                         : persons == 0 ? QStringLiteral("Nikogo nie naliczono - brak osób do naliczenia  !!!")
                                        : QStringLiteral("Naliczono %1, osób: %2  !!!").arg(declaration).arg(persons);
    answer(Warning, QStringLiteral("\r\n") + text, CloseButton);
}

// --- helpers ---------------------------------------------------------------------------------

QWidget* TDeclarationForm::addRuleField(const char* panelName, const QString& caption, const QString& field,
                                        const QString& note)
{
    auto* panel = new QGroupBox(caption, panEditA);
    panel->setObjectName(QLatin1String(panelName));
    auto* column = new QVBoxLayout(panel);
    auto* edit = new widgets::BoundEdit(dsAlg, field, panel);
    edit->setObjectName(QStringLiteral("w") + field);
    column->addWidget(edit);
    auto* remark = new QLabel(note, panel);
    remark->setObjectName(QStringLiteral("l") + field);
    column->addWidget(remark);
    remark->setVisible(!note.isEmpty());
    m_rulesPanel->addWidget(panel);
    return panel;
}

void TDeclarationForm::showGridColumn(const QString& field, bool visible)
{
    const widgets::GridColumns& columns = DBw->dataModel()->columns();
    for (std::size_t c = 0; c < columns.size(); ++c)
        if (columns[c].field == field)
            DBw->setColumnHidden(int(c), !visible);
}

void TDeclarationForm::cutField(const QString& field)
{
    data::Field value = qPit11_1->field(field);
    value.setValue(CutAmount(value.asCurrency()));
}

void TDeclarationForm::switchTo(QWidget* tab)
{
    const QSignalBlocker blocker(PC);
    PC->setCurrentWidget(tab);
}

bool TDeclarationForm::isEditing(const data::DataSet* dataSet) const
{
    return dataSet->state() == data::DataSet::State::Edit || dataSet->state() == data::DataSet::State::Insert;
}

int TDeclarationForm::currentId()
{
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
    static std::function<QString(const QString&, const QString&)> chooser;
    return chooser;
}

std::function<QString(const QString&, const QString&, const QString&)>& TDeclarationForm::FileChooser()
{
    static std::function<QString(const QString&, const QString&, const QString&)> chooser;
    return chooser;
}

// --- the person list -----------------------------------------------------------------------

void TDeclarationForm::LoadPersonList(int co, int locateId, int mode)
{
    qPitw->close();
    data::Parameters& p = qPitw->parameters();
    p.clearValues();
    p.setValue(QStringLiteral("@JK"), CurrentJK);
    p.setValue(QStringLiteral("@Rok"), yearNumber(wRok));
    p.setValue(QStringLiteral("@Co"), co);
    p.setValue(QStringLiteral("@Uz"), RestrictedLogin.isNull() ? QStringLiteral("") : RestrictedLogin);
    p.setValue(QStringLiteral("@BezZw"), 0);
    p.setValue(QStringLiteral("@WW"), 0);
    if (mode == 1) {
        const std::pair<const char*, const QString*> given[] = {{"@UIDp", &PersonFilterUID}, {"@Jedn", &JednMask},
                                                                {"@Komorka", &KomorkaMask}, {"@LitN", &FirstLetter},
                                                                {"@NrListy", &ListNumber}};
        for (auto [name, value] : given)
            if (!value->isEmpty())
                p.setValue(QLatin1String(name), *value);
        p.setValue(QStringLiteral("@WW"), xBezXML->isChecked() ? 1 : 0);
        p.setValue(QStringLiteral("@BezZw"), xBezZW->isChecked() ? 1 : 0);
    }
    qPitw->open();
    if (locateId < 0 || !qPitw->locate(QStringLiteral("ID"), locateId))
        qPitw->first();
    if (m_editTabs.contains(PC->currentWidget())) {
        try {
            qPit11_1->cancel();
        } catch (const std::exception&) {
        }
    }
    if (PC->currentWidget() != Ts2)
        switchTo(Ts0);
    if (mode != 4)
        PCChange();
    if (mode == 1)
        ShowMarkedOnly(xPok->isChecked());
}

void TDeclarationForm::ShowMarkedOnly(bool markedOnly)
{
    const int id = currentId();
    qPitw->setFilter(markedOnly ? std::function<bool(const data::Record&)>([](const data::Record& row) {
        return row.field(QStringLiteral("tak")).asString().trimmed() == Marked;
    })
                                : std::function<bool(const data::Record&)>());
    qPitw->setFiltered(markedOnly);
    if (id < 0 || !qPitw->locate(QStringLiteral("ID"), id))
        qPitw->first();
}

void TDeclarationForm::MarkAll(bool marked)
{
    execute(QStringLiteral("UPDATE %1 SET tak=:tak").arg(QLatin1String(m_kind.personTable)),
            {{QStringLiteral("tak"), marked ? Marked : QStringLiteral(" ")}});
    LoadPersonList(2, -1, 0);
    if (!marked)
        ShowMarkedOnly(false);
}

void TDeclarationForm::DBwDblClick()
{
    if (qPitw->isEmpty())
        return;
    const int id = currentId();
    const bool marked = qPitw->field(QStringLiteral("tak")).asString().trimmed() == Marked;
    execute(QStringLiteral("UPDATE %1 SET tak=:tak WHERE ID=:ID").arg(QLatin1String(m_kind.personTable)),
            {{QStringLiteral("tak"), marked ? QStringLiteral(" ") : Marked}, {QStringLiteral("ID"), id}});
    LoadPersonList(2, id, 0);
}

void TDeclarationForm::PCChange()
{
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
    qAlg->close();
    qAlg->parameters().setValue(QStringLiteral("@JK"), CurrentJK);
    qAlg->parameters().setValue(QStringLiteral("@Rok"), Year);
    qAlg->open();
}

void TDeclarationForm::wRokExit()
{
    int year = yearNumber(wRok);
    if (year < 1900 || year > 3000) {
        year = Year;
        wRok->setText(QString::number(Year));
    }
    if (year != Year) {
        Year = year;
        for (data::DataSet* edited : {qAlg, qPit11_1}) {
            try {
                edited->cancel();
            } catch (const std::exception&) {
            }
        }
        removeXmlFilter();
        reopenRules();
        yearChanged();
        LoadPersonList(1, -1, 0);
        PCChange();
    }
    if (collectiveNameFollowsYear())
        setCollectiveNameOfYear();
}

void TDeclarationForm::setCollectiveNameOfYear()
{
    const bool collective = xTyp->itemIndex() == 1;
    wPlik->setEnabled(collective);
    wPlik->setText(collective ? QLatin1String(m_kind.filePrefix) + QString::number(Year) + QStringLiteral("_Z") : QString());
}

void TDeclarationForm::xTypClick()
{
    const bool collective = xTyp->itemIndex() == 1;
    wPlik->setEnabled(collective);
    if (!collective)
        wPlik->clear();
    else if (wPlik->text().isEmpty())
        wPlik->setText(QLatin1String(m_kind.filePrefix) + QString::number(Year) + QStringLiteral("_Z"));
}

void TDeclarationForm::klSciezkaClick()
{
    const QString title = QStringLiteral("Wybierz katalog:");
    const QString chosen = FolderChooser() ? FolderChooser()(title, wSc->text())
                                           : QFileDialog::getExistingDirectory(this, title, wSc->text(),
                                                                               QFileDialog::DontUseNativeDialog);
    if (!chosen.isEmpty())
        wSc->setText(QDir::fromNativeSeparators(chosen).endsWith(u'/') ? chosen : chosen + QLatin1Char('/'));
}

void TDeclarationForm::klWzorzecClick()
{
    const QString name = QLatin1String(m_kind.templateName);
    const QString filter = name + QStringLiteral(" (") + name + QStringLiteral("*.fr3)|") + name
                           + QStringLiteral("*.fr3|Wszystkie (*. *)|*.*");
    const QString title = QStringLiteral("Gdzie jest plik szablonu wydruku ?");
    const QString current = xWzorzec->text();
    const QString chosen = FileChooser() ? FileChooser()(title, current, filter)
                                         : QFileDialog::getOpenFileName(this, title, current, widgets::FileDialogFilter(filter), nullptr,
                                                                        QFileDialog::DontUseNativeDialog);
    if (!chosen.isEmpty())
        xWzorzec->setText(chosen);
}

// --- persons: picker, search, delete -------------------------------------------------------

void TDeclarationForm::OpenPersonPicker()
{
    PickMode = 2;
    ::OpenPersonPicker(fWyborOsob, QLatin1String(m_kind.formName));
}

void TDeclarationForm::PersonPicked(const QString& personUid, const QString& name)
{
    const auto reset = qScopeGuard([this] { PickMode = 0; });
    if (PickMode == 1) {
        PersonFilterUID = personUid;
        xPracownik->setText(name);
        return;
    }
    auto findRow = [&] {
        qPom->close();
        qPom->setCommandText(QStringLiteral(
            "SELECT ID, Typ FROM kdtPity WHERE (UID_tblPracownicy=:UID) AND (JK=:JK) AND (Rok=:Rok)"));
        qPom->parameters().setValue(QStringLiteral("UID"), personUid);
        qPom->parameters().setValue(QStringLiteral("JK"), CurrentJK);
        qPom->parameters().setValue(QStringLiteral("Rok"), Year);
        qPom->open();
        return !qPom->isEmpty();
    };
    const auto closeLookup = qScopeGuard([this] { qPom->close(); });
    if (!findRow()) {
        execute(QStringLiteral("INSERT INTO kdtPity (JK,Rok,Typ,UID_tblPracownicy) VALUES (:JK,:Rok,:Typ,:UID)"),
                {{QStringLiteral("JK"), CurrentJK}, {QStringLiteral("Rok"), Year},
                 {QStringLiteral("Typ"), QLatin1String(m_kind.type)}, {QStringLiteral("UID"), personUid}});
        if (!findRow())
            return;
        const int id = qPom->field(QStringLiteral("ID")).asInteger();
        addPersonToList(id);
        recalculatePerson(id, personUid);
        return;
    }
    const int id = qPom->field(QStringLiteral("ID")).asInteger();
    if (qPom->field(QStringLiteral("Typ")).asString().trimmed() != QLatin1String(m_kind.otherType)) {
        ShowMarkedOnly(false);
        LoadPersonList(2, id, 0);
        return;
    }
    const QString question = name + QStringLiteral(" ma Pit-%1 \r\nCzy zmienić na Pit-%2 ?")
                                        .arg(QLatin1String(m_kind.otherType), QLatin1String(m_kind.type));
    if (answer(Question, question, YesNoButtons) != AnswerYes)
        return;
    movePersonHere(id);
    if (TDeclarationForm* other = otherWindow()) {
        try {
            other->LoadPersonList(2, id, 4);
            DBw->setFocus();
        } catch (const std::exception&) {
        }
    }
    recalculatePerson(id, personUid);
}

void TDeclarationForm::movePersonHere(int id)
{
    Transaction unit(SharedConnection());
    execute(QStringLiteral("UPDATE kdtPity SET Typ=:Typ WHERE ID=:ID"),
            {{QStringLiteral("Typ"), QLatin1String(m_kind.type)}, {QStringLiteral("ID"), id}});
    addPersonToList(id);
    unit.commit();
}

void TDeclarationForm::addPersonToList(int id)
{
    execute(QStringLiteral("INSERT INTO %1 (UID,ID,tak,NrEto,Osoba,Jedn,Komorka,NrListy)SELECT p.UID_tblPracownicy,p.ID,'tak',"
                           "o.NrEto,Osoba=IsNull(o.Nazwisko,'')+' '+IsNull(o.Imie,'')+' '+IsNull(o.ImieDrugie,''), "
                           "o.Jedn,o.Komorka,o.NrListy  FROM kdtPity p\tINNER JOIN tblPracownicy o ON "
                           "p.UID_tblPracownicy=o.UID WHERE p.ID=:ID")
                .arg(QLatin1String(m_kind.personTable)),
            {{QStringLiteral("ID"), id}});
}

void TDeclarationForm::DeletePerson()
{
    if (qPitw->isEmpty())
        return;
    if (qPitw->eof())
        qPitw->last();
    const QString question = QStringLiteral("Czy usunąć osobę:  ") + qPitw->field(QStringLiteral("Osoba")).asString()
                             + QStringLiteral("\r\nCzy napewno nie ma ona Pit_11 ani Pit-40 !!!");
    if (answer(Question, question, YesNoButtons) != AnswerYes)
        return;
    const int id = currentId();
    const int neighbour = neighbourId();
    // The person stays current until the row is gone (a refused delete leaves it so).
    qPitw->locate(QStringLiteral("ID"), id);
    execute(QStringLiteral("DELETE FROM kdtPity WHERE ID=:ID"), {{QStringLiteral("ID"), id}});
    execute(QStringLiteral("DELETE FROM %1 WHERE ID=:ID").arg(QLatin1String(m_kind.personTable)), {{QStringLiteral("ID"), id}});
    LoadPersonList(2, neighbour, 0);
}

void TDeclarationForm::xPracownikExit()
{
    const QString text = xPracownik->text();
    if (text.isEmpty()) {
        PersonFilterUID.clear();
        return;
    }
    const QString person = QStringLiteral(
        "SELECT TOP 1 UID, Osoba=Rtrim(IsNull(Nazwisko,''))+' '+Rtrim(IsNull(Imie,''))+' '+Rtrim(IsNull(ImieDrugie,''))  "
        "FROM tblPracownicy WHERE (JK=:JK)");
    auto lookUp = [&](const QString& conditions, const QVariantMap& values) {
        qPom->close();
        qPom->setCommandText(person + conditions);
        qPom->parameters().setValue(QStringLiteral("JK"), CurrentJK);
        for (auto it = values.begin(); it != values.end(); ++it)
            qPom->parameters().setValue(it.key(), it.value());
        qPom->open();
        const bool found = !qPom->isEmpty();
        const QString uid = found ? qPom->field(QStringLiteral("UID")).asString() : QString();
        const QString osoba = found ? qPom->field(QStringLiteral("Osoba")).asString() : QString();
        qPom->close();
        return std::make_pair(uid, osoba);
    };
    if (!PersonFilterUID.isEmpty()) {
        const auto [uid, osoba] = lookUp(QStringLiteral(" AND (UID=:UID)"), {{QStringLiteral("UID"), PersonFilterUID}});
        if (uid.isEmpty() || osoba != text)
            PersonFilterUID.clear();
        else
            return;
    }
    bool isNumber = false;
    const int number = text.trimmed().toInt(&isNumber);
    std::pair<QString, QString> found;
    if (isNumber && number > 0) {
        found = lookUp(QStringLiteral(" AND (NrEto = :NrEto)"), {{QStringLiteral("NrEto"), number}});
    } else {
        const QString trimmed = text.trimmed();
        const QString surname = trimmed.section(u' ', 0, 0);
        const QString rest = trimmed.section(u' ', 1).trimmed().left(50);
        const QString firstName = rest.section(u' ', 0, 0);
        const QString secondName = rest.section(u' ', 1).trimmed().left(50);
        QString conditions = QStringLiteral(" AND (Nazwisko = :Nazwisko)");
        QVariantMap values{{QStringLiteral("Nazwisko"), surname}};
        if (!firstName.isEmpty()) {
            conditions += QStringLiteral(" AND (Imie = :Imie)");
            values.insert(QStringLiteral("Imie"), firstName);
        }
        if (!secondName.isEmpty()) {
            conditions += QStringLiteral(" AND (ImieDrugie = :ImieDrugie)");
            values.insert(QStringLiteral("ImieDrugie"), secondName);
        }
        found = lookUp(conditions, values);
    }
    PersonFilterUID = found.first;
    xPracownik->setText(found.first.isEmpty() ? QString() : found.second);
}

// --- printing and XML --------------------------------------------------------------------------

bool TDeclarationForm::CanPrint() const
{
    return wRok->text().size() == 4 && TemplatePath.size() > 3;
}

void TDeclarationForm::btnDClick()
{
    TemplatePath = xWzorzec->text();
    if (!CanPrint())
        return;
    if (qPitw->isEmpty()) {
        answer(Warning, QStringLiteral("\r\nBrak danych  !!!"), CloseButton);
        return;
    }
    PrintDeclarations(false, true);
}

void TDeclarationForm::klEdWydrClick()
{
    TemplatePath = xWzorzec->text();
    if (CanPrint())
        PrintDeclarations(true, true);
}

void TDeclarationForm::PrintDeclarations(bool design, bool reload)
{
    if (reload) {
        qPar->close();
        qPar->parameters().setValue(QStringLiteral("@JK"), CurrentJK);
        qPar->parameters().setValue(QStringLiteral("@Nazwisko"), xNazwisko->text());
        qPar->parameters().setValue(QStringLiteral("@Imie"), xImie->text());
        qPar->parameters().setValue(QStringLiteral("@Cel"), wCel->itemIndex());
        qPar->parameters().setValue(QStringLiteral("@pitR"), 1);
        qPar->open();
        qPrint->close();
        qPrint->open();
    }
    qPrint->first();
    templates::TemplateReport report;
    report.fallbackFolder = UserTemplatesFolder();
    report.loadFromFile(TemplatePath);
    report.setDataSet(QStringLiteral("frxParPit"), *qPar);
    report.setDataSet(QLatin1String(m_kind.printDataSetName), *qPrint);
    if (design)
        report.design(this);
    else
        report.showPreview(this);
}

XmlRunOutcome TDeclarationForm::runXml(bool xmlOnly)
{
    XmlRunRequest request;
    request.window = m_kind.window;
    request.unit = CurrentJK;
    request.yearText = wRok->text();
    request.purposeIndex = wCel->itemIndex();
    request.signatoryFirstName = xImie->text();
    request.signatoryLastName = xNazwisko->text();
    request.folder = wSc->text();
    request.collectiveName = wPlik->text();
    request.storageIndex = sXML->itemIndex();
    request.xmlOnly = xmlOnly;
    const auto logChanged = qScopeGuard([this] { ReloadPending = 1; });
    const XmlRunOutcome outcome = RunXmlDeclarations(SharedConnection(), request);
    if (!outcome.lastFileUid.isEmpty())
        XmlFileUID = outcome.lastFileUid;
    return outcome;
}

void TDeclarationForm::btnXClick()
{
    if (wRok->text().size() != 4)
        return;
    if (qPitw->isEmpty()) {
        answer(Warning, QStringLiteral("\r\nBrak danych  !!!"), CloseButton);
        return;
    }
    const XmlRunOutcome outcome = runXml(true);
    if (outcome.reportFileUid.isEmpty())
        return;
    ReportFileUID = outcome.reportFileUid;
    previewFileReport();
}

void TDeclarationForm::btnWClick()
{
    TemplatePath = xWzorzec->text();
    if (!CanPrint())
        return;
    if (qPitw->isEmpty()) {
        answer(Warning, QStringLiteral("\r\nBrak danych  !!!"), CloseButton);
        return;
    }
    if (runXml(false).finished)
        PrintDeclarations(false, true);
}

// --- the XML files tab ---------------------------------------------------------------------------

void TDeclarationForm::previewFileReport()
{
    const int type = m_kind.logType;
    const QString file = ReportFileUID;
    PreviewReportForm([type, file] { return std::make_unique<TrPIT11XML>(type, file); });
}

void TDeclarationForm::reopenXmlList()
{
    removeXmlFilter();
    qXML->close();
    qXML->parameters().setValue(QStringLiteral("@JK"), CurrentJK);
    qXML->parameters().setValue(QStringLiteral("@Rok"), Year);
    qXML->parameters().setValue(QStringLiteral("@Co"), m_kind.logType);
    qXML->open();
}

void TDeclarationForm::removeXmlFilter()
{
    qXML->setFiltered(false);
    qXML->setFilter({});
    DBc->setToolTip(QString());
}

void TDeclarationForm::setXmlFilter(std::function<bool(const data::Record&)> predicate, const QString& hint)
{
    const int id = qXML->field(QStringLiteral("ID")).asInteger();
    qXML->setFilter(std::move(predicate));
    qXML->setFiltered(true);
    if (!qXML->locate(QStringLiteral("ID"), id))
        qXML->first();
    DBc->setToolTip(hint);
}

namespace {

// The XML list's cursor on its last row when it stands past it; false with no row.
bool xmlRowAt(data::DataSet* list)
{
    if (!list->active() || list->isEmpty())
        return false;
    if (list->eof())
        list->last();
    return true;
}

QString fieldText(data::DataSet* list, const char* name)
{
    return list->field(QLatin1String(name)).asString().trimmed();
}

std::function<bool(const data::Record&)> sameText(const char* field, const QString& value)
{
    return [field, value](const data::Record& row) { return row.field(QLatin1String(field)).asString().trimmed() == value; };
}

} // namespace

void TDeclarationForm::PMx_1Click()
{
    if (!xmlRowAt(qXML))
        return;
    ReportFileUID = fieldText(qXML, "UID");
    if (!ReportFileUID.isEmpty())
        previewFileReport();
    else if (!fieldText(qXML, "Zbior").isEmpty())
        answer(Warning, QStringLiteral("\r\nStary zapis - nie drukuje !!!"), CloseButton);
}

void TDeclarationForm::PMx_6Click()
{
    if (!xmlRowAt(qXML))
        return;
    const auto reloadPersons = qScopeGuard([this] { ReloadPending = 1; });
    const QString uid = fieldText(qXML, "UID");
    const QString file = fieldText(qXML, "Zbior");
    if (!uid.isEmpty()) {
        if (answer(Question, QStringLiteral("plik:") + file + QStringLiteral("\r\n Czy usunąć informacje o danym pliku ?"),
                   YesNoButtons)
            != AnswerYes)
            return;
        execute(QStringLiteral("DELETE FROM kdtPityZ WHERE (Typ=:Typ) AND (UID=:UID)"),
                {{QStringLiteral("Typ"), m_kind.logType}, {QStringLiteral("UID"), uid}});
    } else if (!file.isEmpty()) {
        if (answer(Question,
                   QStringLiteral("plik:") + file + QStringLiteral("\r\n Czy usunąć wszystkie STARE informacje o danym pliku ?"),
                   YesNoButtons)
            != AnswerYes)
            return;
        execute(QStringLiteral("DELETE FROM kdtPityZ WHERE (Typ=:Typ) AND (JK=:JK) AND (UID Is Null) AND (Zbior=:Zbior)"),
                {{QStringLiteral("Typ"), m_kind.logType}, {QStringLiteral("JK"), CurrentJK}, {QStringLiteral("Zbior"), file}});
    } else {
        return;
    }
    reopenXmlList();
}

void TDeclarationForm::PMx_2Click()
{
    if (xmlRowAt(qXML))
        setXmlFilter(sameText("Osoba", fieldText(qXML, "Osoba")), QStringLiteral("wybrana osoba"));
}

void TDeclarationForm::PMx_3Click()
{
    if (!xmlRowAt(qXML))
        return;
    const QString uid = fieldText(qXML, "UID");
    if (!uid.isEmpty()) {
        setXmlFilter(sameText("UID", uid), QStringLiteral("wybrany plik"));
    } else if (!fieldText(qXML, "Zbior").isEmpty()) {
        answer(Warning, QStringLiteral("\r\nStary zapis - nie filtruje !!!"), CloseButton);
    } else {
        setXmlFilter(
            [](const data::Record& row) {
                return row.field(QStringLiteral("UID")).asString().trimmed().isEmpty()
                       && row.field(QStringLiteral("Zbior")).asString().trimmed().isEmpty();
            },
            QStringLiteral("bez pliku"));
        qXML->first();
    }
}

void TDeclarationForm::PMx_4Click()
{
    if (xmlRowAt(qXML))
        setXmlFilter(sameText("DataZ", fieldText(qXML, "DataZ")), QStringLiteral("wybrana data"));
}

void TDeclarationForm::PMx_5Click()
{
    const int id = qXML->active() && !qXML->isEmpty() ? qXML->field(QStringLiteral("ID")).asInteger() : -1;
    removeXmlFilter();
    if (id < 0 || !qXML->locate(QStringLiteral("ID"), id))
        qXML->first();
}

// --- saving and cancelling the edited row ----------------------------------------------------

void TDeclarationForm::btnZClick()
{
    const int id = qPit11_1->field(QStringLiteral("ID")).asInteger();
    qPit11_1->post();
    switchTo(Ts0);
    LoadPersonList(2, id, 0);
}

void TDeclarationForm::btnPClick()
{
    try {
        qPit11_1->cancel();
    } catch (const std::exception&) {
    }
    switchTo(Ts0);
    PCChange();
}
