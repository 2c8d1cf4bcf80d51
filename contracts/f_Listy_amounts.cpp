// The Kwoty page of the payroll-lists window: the person bar with the position's
// classifications, the switches and buttons of the computation, and the amount
// edits of the position in their four groups (contribution bases, the insured's
// and the employer's contributions, the tax). What leaving an amount sets off is
// in f_Listy_computation.cpp; the totals and pay components in f_Listy_totals.cpp.
#include "contracts/f_Listy.h"

#include "contracts/f_Listy_parts.h"
#include "core/u_SysExceptions.h"
#include "platform/widgets/bound_controls.h"

#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

#include <algorithm>
#include <span>
#include <stdexcept>
#include <string>

using namespace listy;

namespace {

// One amount of the position: its edit's name, the field it edits and its caption.
// A line shown only for some pay dates sits on a panel of its own.
struct AmountLine {
    // Object name of the edit and its key in m_amountEdits. amountEdit and watchAmountEdits find
    // the edit by this key, and QHash::insert keeps only the last edit for a repeated name.
    const char* name;
    // Name of the field in the position data source that the edit is bound to.
    const char* field;
    const char* caption;
    // When set, the caption and edit sit on a QWidget with this object name, so the whole line can
    // be shown or hidden as one. Null puts the edit straight on the group's parent.
    const char* panelName = nullptr;
};

// In every table, the order of entries is the top-to-bottom order of the rows, because each line
// is appended below the rows already in its grid.
const AmountLine BaseLines[] = {
    {"pEm", "PodstawaER", "- emeryt.-rent."},
    {"pCh", "PodstawaCH", "- chor.-wypadk."},
    {"pCh1", "PodstawaCHobn", "- chor.-obniżone"},
    {"pZdr", "PodstawaZdr", "- zdrowotnych"},
    {"sKwOB", "KwotaOB", "- kwota obn.(III filar)"},
};
// Both lines have panels. addBaseLines recovers them afterwards as panUlgaUKSPodstawa and
// panUlgaUKSUlga through the edits' parent widgets.
const AmountLine MiddleClassReliefLines[] = {
    {"dbePodstawaUKS", "PodstawaUKS", "- podstawa", "panUlgaUKSPodstawa"},
    {"dbeUlgaUKS", "UlgaUKS", "- ulga", "panUlgaUKSUlga"},
};
const AmountLine InsuredLines[] = {
    {"sEm", "SklEm", "- emerytalna"},
    {"sRe", "SklRe", "- rentowa"},
    {"sCh", "SklCh", "- chorobowa"},
    {"sZdr", "SklZdr", "- zdrowotne"},
    {"sPPK", "PPK", "- PPK/PPE"},
};
const AmountLine EmployerLines[] = {
    {"sEm1", "SklEm1", "- emerytalna"},
    {"sRe1", "SklRe1", "- rentowa"},
    {"sWy", "SklWy", "- wypadkowa"},
    {"sFP", "SklFP", "- FP (fundusz pracy)"},
    {"sFG", "SklFG", "- FGŚP (fundusz gwarantowanych świadczeń pracown.)"},
    {"sFEP", "SklFEP", "- FEP (fundusz emerytur pomostowych)"},
    {"sPPKz", "PPKz", "- PPK/PPE"},
};
const AmountLine TaxLines[] = {
    {"sUlga", "Ulga", " Ulga"},
    {"sKoszt", "Koszt", " Koszt"},
    {"pPod", "PodstawaPod", " Przychód do opodatkowania"},
    {"sZal", "ZalPod", " Zaliczka na podatek"},
};
// Three of these lines carry panels, which ApplyPayDatePanels shows or hides by the pay date.
// pPodZ has no panel and sits directly in the grid.
const AmountLine LaterTaxLines[] = {
    {"sZdr_p", "SklZdr_p", " Skł.zdrowotna odliczona", "panSklZdrOdlicz"},
    {"pPodZ", "Zwoln26", " Przychód zwolniony (PIT-0)"},
    {"dbeZalPod2021", "ZalPod2021", " Zaliczka na pod wg 2021", "panZalPod2021"},
    {"edNadwZal", "NadwZal", "Różnica w zaliczce", "panNadwZal"},
};

// Creates an empty widget owned by parent through Qt's parent-child ownership. The caller gives it
// its layout.
QWidget* newPanel(QWidget* parent, const char* name)
{
    auto* panel = new QWidget(parent);
    panel->setObjectName(QLatin1String(name));
    return panel;
}

// Builds a right-aligned amount edit bound to `field` of `position`, named `name`, and shown in
// PositionAmountFormat.
widgets::BoundEdit* newAmountEdit(widgets::DataSource* position, QWidget* parent, const char* name, const char* field)
{
    auto* edit = new widgets::BoundEdit(position, QLatin1String(field), parent);
    edit->setObjectName(QLatin1String(name));
    edit->setAlignment(Qt::AlignRight);
    // The minimum width is the sample amount measured in the edit's own font plus 12 pixels, so an
    // amount that wide fits without scrolling. The maximum is capped at 110 pixels.
    edit->setMinimumWidth(edit->fontMetrics().horizontalAdvance(QStringLiteral("9 999 999,99")) + 12);
    edit->setMaximumWidth(110);
    edit->setDisplayFormat(PositionAmountFormat);
    return edit;
}

// The caption and the value on the next row of the group.
void addLabelled(QGridLayout* grid, const QString& caption, QWidget* value)
{
    // Appends below every row placed so far, with the caption in column 0 and the value in column
    // 1. The label shares the value's parent widget.
    const int row = grid->rowCount();
    grid->addWidget(new QLabel(caption, value->parentWidget()), row, 0);
    grid->addWidget(value, row, 1);
}

// Captions show whole: a short one on its line, a long one on two.
void addCaptionedEdit(QGridLayout* grid, const QString& caption, widgets::BoundEdit* edit)
{
    // Pixel width above which a caption wraps. A caption measuring 250 px wraps and gets a minimum
    // width of 200. One measuring 120 px stays on one line with a minimum width of 120.
    constexpr int WrapWidth = 200;
    const int row = grid->rowCount();
    auto* label = new QLabel(caption, edit->parentWidget());
    const int textWidth = label->fontMetrics().horizontalAdvance(caption);
    label->setWordWrap(textWidth > WrapWidth);
    label->setMinimumWidth(std::min(textWidth, WrapWidth));
    if (label->wordWrap()) // never squeezed below its lines, which would cut the accents of the first
        label->setMinimumHeight(label->heightForWidth(WrapWidth));
    grid->addWidget(label, row, 0);
    grid->addWidget(edit, row, 1);
}

void addPanelEdit(QGridLayout* grid, const QString& caption, widgets::BoundEdit* edit, QWidget* panel)
{
    // The row layout belongs to the panel. Zero margins keep a panelled line aligned with the
    // lines placed directly in the grid.
    auto* row = new QHBoxLayout(panel);
    row->setContentsMargins(0, 0, 0, 0);
    // Stretch 1 on the caption pushes the edit to the right edge of the panel.
    row->addWidget(new QLabel(caption, panel), 1);
    row->addWidget(edit);
    // The panel spans both grid columns, because the caption and the edit are already inside it.
    grid->addWidget(panel, grid->rowCount(), 0, 1, 2);
}

// Adds the lines to the group, their edits (on `parent`) to `edits` by name.
void addAmountLines(widgets::DataSource* position, QWidget* parent, QGridLayout* grid, std::span<const AmountLine> lines,
                    QHash<QString, widgets::BoundEdit*>& edits)
{
    for (const AmountLine& line : lines) {
        const QString caption = QString::fromUtf8(line.caption);
        // The edit is created with the panel as its parent. Because of this,
        // amountEdit(name)->parentWidget() later returns the panel itself.
        QWidget* panel = line.panelName ? newPanel(parent, line.panelName) : parent;
        widgets::BoundEdit* edit = newAmountEdit(position, panel, line.name, line.field);
        edits.insert(QLatin1String(line.name), edit);
        if (line.panelName)
            addPanelEdit(grid, caption, edit, panel);
        else
            addCaptionedEdit(grid, caption, edit);
    }
}

} // namespace

// Lays out the page from top to bottom, with the totals taking the spare height. The buttons are
// connected only after the build calls, because nbtnPrev, nbtnNext, kNalicz and kPodatki are
// created inside them.
void TfListy::buildAmountsPage(QWidget* page)
{
    auto* layout = new QVBoxLayout(page);
    layout->setSpacing(2);
    layout->addWidget(buildPersonBar(page));
    layout->addLayout(buildSwitches(page));
    layout->addWidget(buildAmountEdits(page));
    layout->addWidget(buildTotalsAndComponents(page), 1);
    layout->addStretch(); // with the amounts hidden (a locked person) the bars stay at the top

    // MovePerson steps to the prior row for a negative step and to the next row otherwise.
    connectGuarded(nbtnPrev, &QPushButton::clicked, this, [this] { MovePerson(-1); });
    connectGuarded(nbtnNext, &QPushButton::clicked, this, [this] { MovePerson(1); });
    connectGuarded(kNalicz, &QPushButton::clicked, this, [this] { kNaliczClick(); });
    connectGuarded(kPodatki, &QPushButton::clicked, this, [this] { kPodatkiClick(); });
}

// Builds a lookup combo over `list` that is keyed by `key` and shows the semicolon-separated
// fields in `shown`. Its data source is parented to the window, so it lives as long as the window.
widgets::LookupCombo* TfListy::lookupBox(QWidget* parent, const char* name, data::DataSet* list, const char* key,
                                         const char* shown)
{
    auto* box = new widgets::LookupCombo(new widgets::DataSource(list, this), QLatin1String(key), QLatin1String(shown), parent);
    box->setObjectName(QLatin1String(name));
    return box;
}

// The moves to the neighbouring persons, the person's name and the classifications
// of the position.
QWidget* TfListy::buildPersonBar(QWidget* page)
{
    // panOs is returned for buildAmountsPage to place. LoadPosition shows it each time a position
    // is loaded.
    panOs = new QWidget(page);
    panOs->setObjectName(QStringLiteral("panOs"));
    auto* os = new QHBoxLayout(panOs);
    os->setContentsMargins(0, 0, 0, 0);
    nbtnPrev = Button(panOs, "nbtnPrev", QStringLiteral("<"));
    nbtnPrev->setToolTip(QStringLiteral("Poprzednia osoba"));
    nbtnNext = Button(panOs, "nbtnNext", QStringLiteral(">"));
    nbtnNext->setToolTip(QStringLiteral("Następna osoba"));
    auto* person = new widgets::BoundLabel(dsPozycje, QStringLiteral("Osoba"), panOs);
    person->setStyleSheet(QStringLiteral("font-weight: bold"));
    os->addWidget(nbtnPrev);
    os->addWidget(nbtnNext);
    os->addWidget(person, 1);
    // Each classification gets a combo over its list (Symbol and Nazwa), bound to a field of
    // dsPozycja and preceded by its caption. Choosing a key calls ClassificationChosen, but only
    // while qPozycja is active.
    auto classification = [&](const char* name, data::DataSet* list, const char* field, const QString& caption) {
        auto* box = lookupBox(panOs, name, list, "Symbol", "Symbol;Nazwa");
        box->bind(dsPozycja, QLatin1String(field));
        os->addWidget(new QLabel(caption, panOs));
        os->addWidget(box);
        watchClassification(box, [this] { ClassificationChosen(); });
        return box;
    };
    wJedn = classification("wJedn", qJedn, "Jedn", QStringLiteral("Jedn."));
    wKom = classification("wKom", qKom, "Komorka", QStringLiteral("Komórka"));
    wRZ = classification("wRZ", qRZ, "RodzajZatrudnienia", QStringLiteral("RZ"));
    wSP = classification("wSP", qSP, "SystemPlac", QStringLiteral("SP"));
    return panOs;
}

// The employer-only contributions switch, the statutory costs switch and the buttons
// that compute the position.
QBoxLayout* TfListy::buildSwitches(QWidget* page)
{
    // The layout has no parent yet. buildAmountsPage adds it with addLayout, which makes the page
    // layout its owner.
    auto* switches = new QHBoxLayout;
    xTylkoPracodawca = new QCheckBox(page);
    xTylkoPracodawca->setObjectName(QStringLiteral("xTylkoPracodawca"));
    l1 = new QLabel(QStringLiteral("Składki ZUS (em,re)"), page);
    l1->setObjectName(QStringLiteral("l1"));
    l2 = new QLabel(QStringLiteral("w całości pracod."), page);
    l2->setObjectName(QStringLiteral("l2"));
    wZawszeKU = new QCheckBox(QStringLiteral("Uwzględnić koszty ustawowe i ulgę"), page);
    wZawszeKU->setObjectName(QStringLiteral("wZawszeKU"));
    // Hidden when built. LoadPosition shows it only when the list number is at least
    // Settings.ListaSpecjalna.
    wZawszeKU->hide();
    kNalicz = Button(page, "kNalicz", QStringLiteral("&Składniki"));
    kNalicz->setToolTip(QStringLiteral("Naliczanie algorytmów płac"));
    kPodatki = Button(page, "kPodatki", QStringLiteral("Pod&atki"));
    kPodatki->setToolTip(QStringLiteral("Przeliczanie składek ubezpieczeniowych i podatków "));
    switches->addWidget(xTylkoPracodawca);
    switches->addWidget(l1);
    switches->addWidget(l2);
    switches->addWidget(wZawszeKU);
    switches->addStretch();
    switches->addWidget(kNalicz);
    switches->addWidget(kPodatki);
    return switches;
}

// Places four group boxes side by side, and each add*Lines call fills its grid and registers the
// edits in m_amountEdits. watchAmountEdits must come after all four, since it looks the edits up
// by name and amountEdit throws for a name not yet registered.
QWidget* TfListy::buildAmountEdits(QWidget* parent)
{
    panEdit1 = new QWidget(parent);
    panEdit1->setObjectName(QStringLiteral("panEdit1"));
    auto* columns = new QHBoxLayout(panEdit1);
    columns->setContentsMargins(0, 0, 0, 0);
    auto group = [&](const QString& caption) {
        auto* box = new QGroupBox(caption, panEdit1);
        auto* grid = new QGridLayout(box);
        grid->setVerticalSpacing(1);
        columns->addWidget(box);
        return grid;
    };
    QGridLayout* bases = group(QStringLiteral("Podstawy składek "));
    addBaseLines(bases);
    QGridLayout* insured = group(QStringLiteral("UBEZPIECZONY"));
    addInsuredLines(insured);
    QGridLayout* employer = group(QStringLiteral("PRACODAWCA"));
    addEmployerLines(employer);
    QGridLayout* tax = group(QStringLiteral("Podatek"));
    addTaxLines(tax);
    // An empty stretching row after the last line of each grid keeps the lines packed at the top
    // when the groups differ in height.
    for (QGridLayout* grid : {bases, insured, employer, tax})
        grid->setRowStretch(grid->rowCount(), 1);
    watchAmountEdits();
    return panEdit1;
}

// Looks up an edit by its object name. A missing name throws std::logic_error naming the edit, so
// callers never receive null.
widgets::BoundEdit* TfListy::amountEdit(const char* name) const
{
    widgets::BoundEdit* edit = m_amountEdits.value(QLatin1String(name));
    if (!edit)
        throw std::logic_error(std::string("the payroll-lists window has no amount edit ") + name);
    return edit;
}

// Adds the base lines, then a full-width caption panel, then the two middle-class relief lines,
// each on its own panel.
void TfListy::addBaseLines(QGridLayout* bases)
{
    addAmountLines(dsPozycja, panEdit1, bases, BaseLines, m_amountEdits);
    // The info panel holds only a caption, with no edit, and spans both columns like the panelled
    // lines.
    panUlgaUKSInfo = newPanel(panEdit1, "panUlgaUKSInfo");
    (new QHBoxLayout(panUlgaUKSInfo))->addWidget(new QLabel(QStringLiteral("Ulga klasy średniej"), panUlgaUKSInfo));
    bases->addWidget(panUlgaUKSInfo, bases->rowCount(), 0, 1, 2);
    addAmountLines(dsPozycja, panEdit1, bases, MiddleClassReliefLines, m_amountEdits);
    // The relief panels were created inside addAmountLines. They are taken back as the parents of
    // their edits.
    panUlgaUKSPodstawa = amountEdit("dbePodstawaUKS")->parentWidget();
    panUlgaUKSUlga = amountEdit("dbeUlgaUKS")->parentWidget();
}

void TfListy::addInsuredLines(QGridLayout* insured)
{
    addAmountLines(dsPozycja, panEdit1, insured, InsuredLines, m_amountEdits);
    // Read-only total of the insured's contributions, taken from dsSumy rather than from the
    // position row.
    auto* total = new widgets::BoundLabel(dsSumy, QStringLiteral("Ubezpieczenia"), panEdit1);
    total->setDisplayFormat(TotalsFormat);
    addLabelled(insured, QStringLiteral(" Razem skl.ubezp."), total);
}

void TfListy::addEmployerLines(QGridLayout* employer)
{
    addAmountLines(dsPozycja, panEdit1, employer, EmployerLines, m_amountEdits);
    auto* total = new widgets::BoundLabel(dsSumy, QStringLiteral("UbezpPrac"), panEdit1);
    total->setDisplayFormat(TotalsFormat);
    addLabelled(employer, QStringLiteral(" Razem skl.ubezp."), total);
    // Read-only display of the position's PodstawaZUS, shown under the employer total as the
    // PPK/PPE contribution base.
    auto* ppkBase = new widgets::BoundLabel(dsPozycja, QStringLiteral("PodstawaZUS"), panEdit1);
    ppkBase->setDisplayFormat(PositionAmountFormat);
    addLabelled(employer, QStringLiteral("PPK/PPE podstawa składek"), ppkBase);
}

void TfListy::addTaxLines(QGridLayout* tax)
{
    addAmountLines(dsPozycja, panEdit1, tax, TaxLines, m_amountEdits);
    // The tax-type combo sits between the two runs of tax lines, so it appears after the
    // advance-on-tax line.
    wPod = lookupBox(panEdit1, "wPod", qPod, "TypPodatku", "TypPodatku;Nazwa");
    wPod->bind(dsPozycja, QStringLiteral("TypPodatku"));
    addLabelled(tax, QStringLiteral(" Typ podatku (inny)"), wPod);
    addAmountLines(dsPozycja, panEdit1, tax, LaterTaxLines, m_amountEdits);
    panSklZdrOdlicz = amountEdit("sZdr_p")->parentWidget();
    panZalPod2021 = amountEdit("dbeZalPod2021")->parentWidget();
    panNadwZal = amountEdit("edNadwZal")->parentWidget();
    // The insurance-number combo lists qUbezp, which LoadPosition reopens for the employee of the
    // current position.
    wUbe = lookupBox(panEdit1, "wUbe", qUbezp, "NrKolejny", "NrKolejny;KodUbezp;DataOd;DataDo");
    wUbe->bind(dsPozycja, QStringLiteral("Ubezpieczenie"));
    addLabelled(tax, QStringLiteral(" Numer ubezpieczenia"), wUbe);
    // Choosing an insurance number posts it through InsuranceNumberChosen. Choosing a tax type
    // posts it and reruns the tax computation through TaxTypeChosen.
    watchClassification(wUbe, [this] { InsuranceNumberChosen(); });
    watchClassification(wPod, [this] { TaxTypeChosen(); });
}
