// The declaration window's pages: the persons with their grid and pop-up menu,
// printing and XML, the rules, marking by parameters, the persons of the XML
// files, the progress page and the edit pages the windows add.

#include "declarations/declaration_window.h"
#include "declarations/declaration_window_parts.h"

#include "core/f_WyborOsob.h"
#include "core/formats.h"
#include "core/person_pickers.h"
#include "core/u_SysExceptions.h"
#include "declarations/amount_tab.h"
#include "platform/widgets/bound_controls.h"
#include "platform/widgets/data_grid.h"
#include "platform/widgets/popup_menu.h"
#include "platform/widgets/radio_group.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStyledItemDelegate>
#include <QtWidgets/QTabWidget>

namespace declaration_window {

QPushButton* newButton(QWidget* parent, const char* name, const QString& caption)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QLatin1String(name));
    return button;
}

QLineEdit* newEdit(QWidget* parent, const char* name, int maxLength)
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

} // namespace declaration_window

using namespace declaration_window;

namespace {

const QColor MarkedRowColour(255, 255, 180);
const QColor SelectedRowColour(0, 0, 128);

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
    column->addWidget(DBw, 1);
    connectGuarded(DBw, &QAbstractItemView::doubleClicked, this, [this] { DBwDblClick(); });

    PMw = new QMenu(this);
    PMw->setObjectName(QStringLiteral("PMw"));
    showMarkedOnly = newItem(PMw, "showMarkedOnly", QStringLiteral("Pokaż tylko zaznaczone"));
    showEveryPerson = newItem(PMw, "showEveryPerson", QStringLiteral("Pokaż wszystkie"));
    PMw->addSeparator();
    markEveryPerson = newItem(PMw, "markEveryPerson", QStringLiteral("Zaznacz wszystkie osoby"));
    unmarkEveryPerson = newItem(PMw, "unmarkEveryPerson", QStringLiteral("Cofnij zaznaczenie wszystkim"));
    PMw->addSeparator();
    recomputePerson = newItem(PMw, "recomputePerson", QStringLiteral("Przelicz  osobę"));
    widgets::attachPopupMenu(DBw, PMw);
    connectGuarded(showMarkedOnly, &QAction::triggered, this, PMw, [this] { ShowMarkedOnly(true); });
    connectGuarded(showEveryPerson, &QAction::triggered, this, PMw, [this] { ShowMarkedOnly(false); });
    connectGuarded(markEveryPerson, &QAction::triggered, this, PMw, [this] { MarkAll(true); });
    connectGuarded(unmarkEveryPerson, &QAction::triggered, this, PMw, [this] { MarkAll(false); });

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
    xmlGrid->addWidget(new QLabel(QStringLiteral(" Katalog plików XML"), xmlBox), 0, 0);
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
    // The rules are edited, never added or deleted: those buttons are not shown.
    Nav2->RemoveButtons({navbADD, navbDELETE});
    Nav2->SetEditPanel(panEditA);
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
        ::OpenPersonPicker<TfWyborOsob>(QLatin1String(m_kind.formName));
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
    column->addWidget(DBc, 1);
    PMx = new QMenu(this);
    PMx->setObjectName(QStringLiteral("PMx"));
    printFilePersons = newItem(PMx, "printFilePersons", QStringLiteral("Wydruk - Wykaz osób w pliku"));
    deleteFileRecord = newItem(PMx, "deleteFileRecord", QStringLiteral("Kasowanie informacji o pliku"));
    PMx->addSeparator()->setObjectName(QStringLiteral("N1"));
    filterFilesByPerson = newItem(PMx, "filterFilesByPerson", QStringLiteral("Filtr - osoba"));
    filterFilesByName = newItem(PMx, "filterFilesByName", QStringLiteral("Filtr - plik"));
    filterFilesByDate = newItem(PMx, "filterFilesByDate", QStringLiteral("Filtr - data"));
    showEveryFile = newItem(PMx, "showEveryFile", QStringLiteral("Wszystko"));
    widgets::attachPopupMenu(DBc, PMx);
    const std::pair<QAction*, void (TDeclarationForm::*)()> items[] = {
        {printFilePersons, &TDeclarationForm::printPersonsOfFile}, {deleteFileRecord, &TDeclarationForm::deleteFileInformation},
        {filterFilesByPerson, &TDeclarationForm::filterByPerson}, {filterFilesByName, &TDeclarationForm::filterByFile},
        {filterFilesByDate, &TDeclarationForm::filterByDate}, {showEveryFile, &TDeclarationForm::showAllFiles}};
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

TDeclarationForm::RuleField TDeclarationForm::addRuleField(const char* panelName, const QString& caption, const QString& field,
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
    return {panel, edit, remark};
}
