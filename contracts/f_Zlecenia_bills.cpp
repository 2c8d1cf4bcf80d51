// The bill page of the contracts window: the bills of the current contract, the
// bill editor, and the triggers by which the bill computation follows the user.
#include "contracts/f_Zlecenia.h"

#include "contracts/bill_row.h"
#include "contracts/row_saving.h"
#include "core/R27_ImprovedControls.h"
#include "core/globals.h"
#include "core/u_SysExceptions.h"
#include "platform/widgets/data_grid.h"
#include "platform/widgets/popup_menu.h"
#include "platform/widgets/radio_group.h"

#include <QtGui/QFocusEvent>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabWidget>

namespace {

using bill::Box;

// How the bill's amounts are shown while the user is elsewhere.
QString billDisplayFormat(const QString& field)
{
    // Matching is by the bound field's name and is case-sensitive. Kwota and Zwoln26 get the wider
    // format, the listed contributions get the narrower one, and any other field (DataRach,
    // PrKosztu, OpisRachunku) gets an empty format.
    static const QStringList millions = {QStringLiteral("Kwota"), QStringLiteral("Zwoln26")};
    static const QStringList hundredThousands = {
        QStringLiteral("Koszt"),  QStringLiteral("Ulga"),       QStringLiteral("SklEm"),   QStringLiteral("SklRe"),
        QStringLiteral("SklCh"),  QStringLiteral("SklEm1"),     QStringLiteral("SklRe1"),  QStringLiteral("SklZdr"),
        QStringLiteral("SklZdr_p"), QStringLiteral("ZalPod"),   QStringLiteral("SklWy"),   QStringLiteral("SklFP"),
        QStringLiteral("SklFG"),  QStringLiteral("SklFEP"),     QStringLiteral("ZalPod2021"), QStringLiteral("NadwZal"),
        QStringLiteral("PPK"),    QStringLiteral("PPKz")};
    if (millions.contains(field))
        return QStringLiteral("## ### ##0.00");
    if (hundredThousands.contains(field))
        return QStringLiteral("### ##0.00");
    return {};
}

// Runs the step whenever the focus leaves the watched control (not for a menu
// or list that opens over it).
class FocusLeaving : public QObject {
public:
    // The filter is parented to the watched control, so it is destroyed with that control and
    // needs no separate owner.
    FocusLeaving(QWidget* watched, std::function<void()> step) : QObject(watched), m_step(std::move(step))
    {
        watched->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Focus taken by a popup is skipped so that opening a menu or a drop-down over the control
        // does not run the step. Returning false lets the control still receive its own focus
        // event.
        if (event->type() == QEvent::FocusOut && static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason)
            RunGuarded(watched, m_step);
        return false;
    }

private:
    std::function<void()> m_step;
};

QString amountText(Currency amount)
{
    // Every amount on the bill page and in the grid shows two decimals.
    return amount.toDisplayString(2);
}

} // namespace

// --- building --------------------------------------------------------------------------------------

void TfZlecenia::buildBillPage()
{
    Ts1 = new QWidget;
    Ts1->setObjectName(QStringLiteral("Ts1"));
    // The page must be built after PC, dsRachunki and qUbezp exist: the tab is added to PC, every
    // bill edit binds to dsRachunki, and the insurance combo lists qUbezp.
    PC->addTab(Ts1, QStringLiteral("Rachunki zlecenia"));
    auto* column = new QVBoxLayout(Ts1);
    column->setContentsMargins(2, 2, 2, 2);
    // buildBillEditor sets panEdit1, so it has to run before panEdit1 is added to the column
    // below.
    buildBillEditor(Ts1);
    column->addWidget(panEdit1);

    // Amount columns show an empty cell for a null value; otherwise they show the Currency with
    // two decimals, right-aligned.
    const auto amount = [](const char* field, const char* title, int width) {
        widgets::GridColumn column{QLatin1String(field), QString::fromUtf8(title), width};
        column.format = [](const QVariant& value) { return value.isNull() ? QString() : amountText(value.value<Currency>()); };
        return column.right();
    };
    const auto number = [](const char* field, const char* title, int width) {
        return widgets::GridColumn{QLatin1String(field), QString::fromUtf8(title), width}.right();
    };
    // The grid reads the same dsRachunki as the editor above it, so a row chosen here is the row
    // the edits show and the computation reads.
    DBr = new widgets::DataGrid(dsRachunki, {
        widgets::GridColumn{"DataRach", "Data rach.", 82},
        number("Ubezpieczenie", "Nr ubezp.", 60),
        amount("Kwota", "Kwota rach.", 80),
        amount("Zwoln26", "Przychód zwolniony (do 26)", 160),
        amount("Netto", "Do wypłaty", 80),
        widgets::GridColumn{"Lista", "Lista płac", 85},
        widgets::GridColumn{"SklZ", "SklZ", 45},
        widgets::GridColumn{"SklP", "SklP", 45},
        number("PrKosztu", "% kosztu", 55), amount("Koszt", "Koszt", 70), amount("Ulga", "Ulga", 60),
        amount("SklEm", "SklEm", 65), amount("SklEm1", "SklEm1", 65), amount("SklRe", "SklRe", 65),
        amount("SklRe1", "SklRe1", 65), amount("SklCh", "SklCh", 65), amount("SklZdr", "SklZdr", 65),
        amount("SklZdr_p", "SklZdr_p", 65), amount("ZalPod", "ZalPod", 65), amount("NadwZal", "Różn. zal.", 65),
        amount("SklWy", "SklWy", 60), amount("SklFP", "SklFP", 60), amount("SklFG", "SklFG", 60),
        amount("SklFEP", "SklFEP", 60),
        widgets::GridColumn{"ZakladPracy", "Miejsce pracy (wynar.powyżej minimalnego)", 200},
        number("Wsk", "Zapłacono", 65),
    }, Ts1);
    DBr->setObjectName(QStringLiteral("DBr"));
    column->addWidget(DBr, 1);

    billMenu = new QMenu(DBr);
    billMenu->setObjectName(QStringLiteral("PM1"));
    printBill = billMenu->addAction(QStringLiteral("Wydruk"));
    printBill->setObjectName(QStringLiteral("printBill"));
    widgets::attachPopupMenu(DBr, billMenu);
    // Variant 1 asks for the contract together with its current bill, as opposed to the contract
    // alone.
    connectGuarded(printBill, &QAction::triggered, this, DBr, [this] { printRequest(1); });

    auto* bottom = new QHBoxLayout;
    // wDataR and panEdit1 are passed as the navigator's editFocus and editEnable widgets.
    Nav1 = navigator(QStringLiteral("Nav1"), dsRachunki, wDataR, panEdit1);
    Nav1->OnBeforeClick = [this](TR27_DBNav*, TR27NavBtn button, bool& proceed) {
        // Only Save is intercepted. saveBill does nothing unless the bill is in insert or edit
        // state, and every other button proceeds normally.
        if (button == navbUPDATE) {
            saveBill();
            proceed = false; // saved here: the navigator's own Save would cancel a row that failed
        }
    };
    bottom->addWidget(Nav1, 1);
    klLista = new QPushButton(QStringLiteral("&Lista płac"), Ts1);
    klLista->setObjectName(QStringLiteral("klLista"));
    bottom->addWidget(klLista);
    column->addLayout(bottom);
    // This must come last: it connects to every edit, check box, button and the combo created
    // above, and running it earlier would connect null pointers.
    wireBillTriggers();
}

void TfZlecenia::buildBillEditor(QWidget* page)
{
    panEdit1 = new QWidget(page);
    panEdit1->setObjectName(QStringLiteral("panEdit1"));
    auto* columns = new QHBoxLayout(panEdit1);
    columns->setContentsMargins(2, 2, 2, 2);
    columns->addWidget(buildBillAmounts());
    columns->addWidget(buildEmployerCosts());
    // The payment column takes the stretch, so the amounts and employer columns keep their natural
    // width.
    columns->addWidget(buildBillPayment(), 1);
}

TR27_DBEdit* TfZlecenia::billEdit(QWidget* parent, const char* name, const char* field, int width)
{
    // Each bill edit binds to dsRachunki. Its display format is chosen from the bound field's
    // name, and its width is capped at 80 unless the caller passes another width.
    auto* edit = new TR27_DBEdit(dsRachunki, QString::fromLatin1(field), parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setMaximumWidth(width);
    edit->setDisplayFormat(billDisplayFormat(edit->link()->fieldName()));
    return edit;
}

// A contribution's check box and its amount on the next row of the grid.
void TfZlecenia::addContributionRow(QGridLayout* grid, const BillContribution& contribution)
{
    // The check box and the edit are parented to the widget that carries the grid.
    QWidget* parent = grid->parentWidget();
    // BillContribution holds references to the member pointers, so these assignments fill members
    // such as tEm and sEm, which the trigger wiring and showBillState later use.
    contribution.check = new QCheckBox(contribution.caption, parent);
    contribution.check->setObjectName(QString::fromLatin1(contribution.boxName));
    contribution.edit = billEdit(parent, contribution.editName, contribution.field);
    // Each call appends a row after those already in the grid, so rows appear in call order.
    const int row = grid->rowCount();
    grid->addWidget(contribution.check, row, 0);
    grid->addWidget(contribution.edit, row, 1);
}

// The bill, the person's contributions and the tax.
QWidget* TfZlecenia::buildBillAmounts()
{
    auto* left = new QWidget(panEdit1);
    auto* grid = new QGridLayout(left);
    grid->setContentsMargins(0, 0, 0, 0);
    wDataR = billEdit(left, "wDataR", "DataRach");
    pPod = billEdit(left, "pPod", "Kwota", 100);
    pZwoln26 = billEdit(left, "pZwoln26", "Zwoln26", 100);
    edUlga = billEdit(left, "edUlga", "Ulga");
    // The combo lists the contractor's insurance records keyed by NrKolejny and writes the chosen
    // number into the bill's Ubezpieczenie. qUbezp is reopened for each contract's person in
    // openBills.
    wUbe = new widgets::LookupCombo(new widgets::DataSource(qUbezp, this), QStringLiteral("NrKolejny"),
                                    QStringLiteral("NrKolejny;KodUbezp;DataOd;DataDo"), left);
    wUbe->setObjectName(QStringLiteral("wUbe"));
    wUbe->bind(dsRachunki, QStringLiteral("Ubezpieczenie"));
    const std::pair<QString, QWidget*> rows[] = {
        {QStringLiteral("Data rachunku"), wDataR},
        {QStringLiteral(" Kwota rachunku"), pPod},
        {QStringLiteral(" Przychód zwolniony\n( PIT-0 )"), pZwoln26},
        {QStringLiteral(" Ulga"), edUlga},
        {QStringLiteral("Numer ubezpieczenia"), wUbe},
    };
    for (const auto& [caption, control] : rows) {
        const int row = grid->rowCount();
        grid->addWidget(new QLabel(caption, left), row, 0);
        grid->addWidget(control, row, 1);
    }
    addContributionRow(grid, {sEm, "sEm", "SklEm", tEm, "tEm", QStringLiteral(" Ubezp. emerytalnne")});
    addContributionRow(grid, {sRe, "sRe", "SklRe", tRe, "tRe", QStringLiteral(" Ubezp. rentowe")});
    addContributionRow(grid, {sCh, "sCh", "SklCh", tCH, "tCH", QStringLiteral(" Ubezp. chorobowe")});
    addContributionRow(grid, {sZdr, "sZdr", "SklZdr", tZdr, "tZdr", QStringLiteral(" Ubezp. zdrowotne")});
    // The deducted-health pair spans both columns. showBillState shows it only when the law of the
    // bill's date calls for it.
    panSklZdrOdl = new QWidget(left);
    panSklZdrOdl->setObjectName(QStringLiteral("panSklZdrOdl"));
    auto* deducted = new QHBoxLayout(panSklZdrOdl);
    deducted->setContentsMargins(0, 0, 0, 0);
    deducted->addWidget(new QLabel(QStringLiteral("odliczone od podatku"), panSklZdrOdl));
    sZdr_p = billEdit(panSklZdrOdl, "sZdr_p", "SklZdr_p");
    deducted->addWidget(sZdr_p);
    grid->addWidget(panSklZdrOdl, grid->rowCount(), 0, 1, 2);
    return left;
}

// The employer's contributions, the tax advance with the costs, and PPK.
QWidget* TfZlecenia::buildEmployerCosts()
{
    auto* middle = new QWidget(panEdit1);
    auto* column = new QVBoxLayout(middle);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(buildEmployerContributions(middle));

    auto* tax = new QGroupBox(QStringLiteral(" Zaliczka na podatki"), middle);
    auto* t = new QGridLayout(tax);
    sZalPod = billEdit(tax, "sZalPod", "ZalPod");
    sKoszt = billEdit(tax, "sKoszt", "Koszt");
    prKoszt = billEdit(tax, "prKoszt", "PrKosztu", 55);
    t->addWidget(sZalPod, 0, 0);
    t->addWidget(new QLabel(QStringLiteral("koszty uzyskania"), tax), 0, 1);
    t->addWidget(sKoszt, 0, 2);
    t->addWidget(prKoszt, 0, 3);
    t->addWidget(new QLabel(QStringLiteral("%"), tax), 0, 4);
    column->addWidget(tax);

    auto* ppk = new QGroupBox(QStringLiteral(" PPK"), middle);
    auto* p = new QHBoxLayout(ppk);
    // The PPK box has no caption of its own; its group box gives the title.
    tPPK = new QCheckBox(ppk);
    tPPK->setObjectName(QStringLiteral("tPPK"));
    sPPK = billEdit(ppk, "sPPK", "PPK");
    sPPKz = billEdit(ppk, "sPPKz", "PPKz");
    p->addWidget(tPPK);
    p->addWidget(sPPK);
    p->addWidget(new QLabel(QStringLiteral("PPK - pracodawca"), ppk));
    p->addWidget(sPPKz);
    column->addWidget(ppk);
    return middle;
}

QWidget* TfZlecenia::buildEmployerContributions(QWidget* parent)
{
    auto* employer = new QGroupBox(QStringLiteral("Składki ubezpieczeniowe płacone przez pracodawcę"), parent);
    auto* grid = new QGridLayout(employer);
    // The employer's pension and disability amounts have no check box, unlike the four
    // contributions added below. They are also absent from the box table that drives the
    // computation.
    sEm1 = billEdit(employer, "sEm1", "SklEm1");
    sRe1 = billEdit(employer, "sRe1", "SklRe1");
    grid->addWidget(new QLabel(QStringLiteral("- emerytalna"), employer), 0, 0);
    grid->addWidget(sEm1, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("- rentowa"), employer), 1, 0);
    grid->addWidget(sRe1, 1, 1);
    addContributionRow(grid, {sWy, "sWy", "SklWy", tWyp, "tWyp", QStringLiteral("- wypadkowa")});
    addContributionRow(grid, {sFP, "sFP", "SklFP", tFP, "tFP", QStringLiteral("- FP (fundusz pracy)")});
    addContributionRow(grid, {sFG, "sFG", "SklFG", tFG, "tFG", QStringLiteral("- FGŚP (fundusz gwar. świadcz.pracown.)")});
    addContributionRow(grid, {sFEP, "sFEP", "SklFEP", tFEP, "tFEP", QStringLiteral("- FEP (fundusz emerytur pomostowych)")});
    // showBillState fills this label with the computation's EmployerContributions total.
    SklPrac = new QLabel(employer);
    SklPrac->setObjectName(QStringLiteral("SklPrac"));
    const int total = grid->rowCount();
    grid->addWidget(new QLabel(QStringLiteral("                 Suma składek"), employer), total, 0);
    grid->addWidget(SklPrac, total, 1);
    return employer;
}

// The amount to pay, the 2021 advance, the place of work, the payment and the description.
QWidget* TfZlecenia::buildBillPayment()
{
    auto* right = new QWidget(panEdit1);
    auto* column = new QVBoxLayout(right);
    column->setContentsMargins(0, 0, 0, 0);
    auto* pay = new QHBoxLayout;
    pay->addWidget(new QLabel(QStringLiteral(" Do wypłaty"), right));
    // showBillState fills this label with the computation's AmountToPay.
    DoWypl = new QLabel(right);
    DoWypl->setObjectName(QStringLiteral("DoWypl"));
    DoWypl->setStyleSheet(QStringLiteral("font-weight: bold"));
    pay->addWidget(DoWypl);
    klPrzelicz = new QPushButton(QStringLiteral("Prz&elicz"), right);
    klPrzelicz->setObjectName(QStringLiteral("klPrzelicz"));
    pay->addWidget(klPrzelicz);
    column->addLayout(pay);
    column->addWidget(buildAdvance2021(right));
    column->addWidget(new QLabel(QStringLiteral("Miejsce pracy (wynagrodzenie powyżej minmalnego)"), right));
    wZakladPracy = billEdit(right, "wZakladPracy", "ZakladPracy", 400);
    column->addWidget(wZakladPracy);
    wWsk = new widgets::RadioGroup(QStringLiteral(" Zapłacono "), {QStringLiteral("0 - nie"), QStringLiteral("1 - tak")}, right);
    wWsk->setObjectName(QStringLiteral("wWsk"));
    column->addWidget(wWsk);
    // A choice reaches the Wsk field only when dsRachunki->edit() returns true. Otherwise the
    // field is untouched, and showBillState later sets the radio from the row's Wsk.
    connectGuarded(wWsk, &widgets::RadioGroup::itemClicked, this, [this](int index) {
        if (dsRachunki->edit())
            qRachunki->field(QStringLiteral("Wsk")).setValue(index);
    });
    buildBillDescription(right, column);
    column->addStretch(1);
    return right;
}

QWidget* TfZlecenia::buildAdvance2021(QWidget* parent)
{
    // showBillState shows this panel only when the law of the bill's date calls for it, and hides
    // it for a bill without a valid date.
    panZalPod2021 = new QGroupBox(QStringLiteral(" Zal na pod wg 2021"), parent);
    panZalPod2021->setObjectName(QStringLiteral("panZalPod2021"));
    auto* line = new QHBoxLayout(panZalPod2021);
    dbeZalPod2021 = billEdit(panZalPod2021, "dbeZalPod2021", "ZalPod2021");
    dbeNadwZal = billEdit(panZalPod2021, "dbeNadwZal", "NadwZal");
    line->addWidget(dbeZalPod2021);
    line->addWidget(new QLabel(QStringLiteral("różnica w zaliczce"), panZalPod2021));
    line->addWidget(dbeNadwZal);
    return panZalPod2021;
}

void TfZlecenia::buildBillDescription(QWidget* parent, QVBoxLayout* column)
{
    auto* caption = new QHBoxLayout;
    caption->addWidget(new QLabel(QStringLiteral("Opis rachunku"), parent));
    btK = new QPushButton(QStringLiteral("K"), parent);
    btK->setObjectName(QStringLiteral("btK"));
    btK->setToolTip(QStringLiteral("Kopiuj do opisu rqachunku"));
    btK->setMaximumWidth(24);
    caption->addWidget(btK);
    column->addLayout(caption);
    wOpis = billEdit(parent, "wOpis", "OpisRachunku", 400);
    column->addWidget(wOpis);
    // The button copies the contract's Tresc into the bill's description. It does so only while
    // the bill is in insert or edit state, so a bill being browsed is never changed.
    connectGuarded(btK, &QPushButton::clicked, this, [this] {
        if (billEditing())
            qRachunki->field(QStringLiteral("OpisRachunku")).setValue(qWykaz->field(QStringLiteral("Tresc")).value());
    });
}

// Every step of the bill editor runs the computation's routine for it.
void TfZlecenia::wireBillTriggers()
{
    using Step = std::function<void(bill::BillComputation&)>;
    // Leaving an edit runs its step through runBillStep. The row is read into the computation
    // before the step, and the results are written back only while the bill is edited.
    auto onExit = [this](TR27_DBEdit* edit, Step step) {
        connectGuarded(edit, &widgets::BoundEdit::exited, this, [this, step] { runBillStep(step); });
    };
    onExit(pPod, [](bill::BillComputation& c) { c.AmountLeft(); });
    onExit(wDataR, [](bill::BillComputation& c) { c.DateLeft(); });
    // The emptiness test uses the text shown in pZwoln26, not the stored field value.
    onExit(pZwoln26, [this](bill::BillComputation& c) { c.ExemptLeft(pZwoln26->text().isEmpty()); });
    // Leaving the relief edit also passes whether pZwoln26, not edUlga, is empty.
    onExit(edUlga, [this](bill::BillComputation& c) { c.ReliefLeft(pZwoln26->text().isEmpty()); });
    for (TR27_DBEdit* edit : {sEm, sRe, sCh})
        onExit(edit, [](bill::BillComputation& c) { c.PersonContributionLeft(); });
    onExit(prKoszt, [](bill::BillComputation& c) { c.CostPercentLeft(); });
    for (TR27_DBEdit* edit : {sKoszt, sPPKz})
        onExit(edit, [](bill::BillComputation& c) { c.CostOrEmployerPpkLeft(); });
    // Leaving the other edits runs an empty step, so only the row is read in and the labels are
    // redrawn.
    onExit(sZdr_p, [](bill::BillComputation& c) { c.DeductedHealthLeft(); });
    // Typed employer contributions and amounts only change the labels.
    for (TR27_DBEdit* edit : {sEm1, sRe1, sWy, sFP, sFG, sFEP, sZdr, sZalPod, sPPK, dbeZalPod2021, dbeNadwZal})
        onExit(edit, [](bill::BillComputation&) {});
    // The button does exactly what leaving the bill amount does.
    connectGuarded(klPrzelicz, &QPushButton::clicked, this,
                   [this] { runBillStep([](bill::BillComputation& c) { c.AmountLeft(); }); });

    // This table maps check boxes to computation boxes and must list the same pairs as the table
    // in showBillState.
    const std::pair<QCheckBox*, Box> boxes[] = {{tEm, Box::Em},   {tRe, Box::Re}, {tCH, Box::CH},
                                                {tWyp, Box::Wyp}, {tZdr, Box::Zdr}, {tFP, Box::FP},
                                                {tFG, Box::FG},   {tFEP, Box::FEP}, {tPPK, Box::PPK}};
    for (const auto& [check, which] : boxes) {
        // QCheckBox::clicked fires only for user activation, not for setChecked. As a result,
        // showBillState setting the boxes does not call back into the computation.
        connectGuarded(check, &QCheckBox::clicked, this, [this, which = which](bool on) {
            // Capturing by reference is fine because runBillStep calls the step before returning.
            runBillStep([&](bill::BillComputation& c) {
                // The new state is stored in the computation before BoxClicked, so the routine
                // sees the box as the user left it.
                c.Boxes[which] = on;
                c.BoxClicked(which);
            });
        });
    }
    // Leaving the pension or the disability box computes its pair again, as a click does.
    for (const auto& [check, which] : {std::pair{tEm, Box::Em}, std::pair{tRe, Box::Re}}) {
        // The filter is parented to the check box. It reads the box's current state because focus
        // can leave without a click having changed it.
        new FocusLeaving(check, [this, check = check, which = which] {
            runBillStep([&](bill::BillComputation& c) {
                c.Boxes[which] = check->isChecked();
                c.BoxClicked(which);
            });
        });
    }
    // Choosing a record passes the boxes of the record now numbered in the row to the computation.
    connectGuarded(wUbe, &widgets::LookupCombo::keyChosen, this, [this] {
        const bill::ContributionBoxes record = insuranceBoxes();
        runBillStep([&](bill::BillComputation& c) { c.InsuranceRecordChanged(record); });
    });
}

// --- the bills of the current contract ------------------------------------------------------------

bool TfZlecenia::billEditing() const
{
    // Editing means the dataset is open and in any state other than Browse, that is, inserting or
    // editing.
    return qRachunki->active() && qRachunki->state() != data::DataSet::State::Browse;
}

// The computation for the current contract: its person, its type's tax type and
// cost percentage, and the unit's settings.
void TfZlecenia::makeComputation()
{
    bill::BillContext context;
    context.jk = CurrentJK;
    context.person = qWykaz->field(QStringLiteral("UID_tblPracownicy")).asString();
    context.contractType = qWykaz->field(QStringLiteral("TypZlecenia")).asString();
    context.kindOfWork = qWykaz->field(QStringLiteral("RodzajZatrudnienia")).asString();
    // An empty or unknown contract type skips the lookup, so taxType and typeCostPercent keep
    // their defaults. A type with a null PrKosztu leaves only the percentage at its default.
    if (!context.contractType.isEmpty() && qTypZ->locate(QStringLiteral("Symbol"), context.contractType)) {
        context.taxType = qTypZ->field(QStringLiteral("Podatek")).asString();
        data::Field percent = qTypZ->field(QStringLiteral("PrKosztu"));
        if (!percent.isNull())
            context.typeCostPercent = percent.asCurrency();
    }
    context.healthCapOn = m_healthCapOn;
    context.advanceRounding = m_advanceRounding;
    // The new computation replaces the previous contract's. m_rates must already exist because it
    // is dereferenced here.
    m_bill = std::make_unique<bill::BillComputation>(*m_rates, context);
}

void TfZlecenia::openBills()
{
    // The computation and qUbezp are prepared before qRachunki opens, because the after-scroll
    // handling below locates the bill's insurance record in qUbezp and runs the new computation.
    makeComputation();
    qUbezp->close();
    qUbezp->param(QStringLiteral("wUID")).setValue(qWykaz->field(QStringLiteral("UID_tblPracownicy")).value());
    qUbezp->open();
    qRachunki->close();
    qRachunki->param(QStringLiteral("@UIDz")).setValue(qWykaz->field(QStringLiteral("UID")).value());
    qRachunki->open();
    // This is called directly so that the boxes and labels follow the newly opened contract's
    // first bill.
    qRachunkiAfterScroll();
}

// The boxes of the insurance record numbered by the bill's `Ubezpieczenie`
// (none ticked when the person has no such record).
bill::ContributionBoxes TfZlecenia::insuranceBoxes()
{
    // A bill list that is empty and not being edited gives a null number. That leads straight to
    // an empty box set.
    const QVariant number = qRachunki->isEmpty() && !billEditing() ? QVariant()
                                                                    : qRachunki->field(QStringLiteral("Ubezpieczenie")).value();
    // A successful locate moves qUbezp to the record, which InsuranceRecordBoxes then reads.
    if (number.isNull() || !qUbezp->active() || !qUbezp->locate(QStringLiteral("NrKolejny"), number))
        return {};
    return bill::InsuranceRecordBoxes(*qUbezp);
}

// Runs a step of the computation on the current bill: the row's values go in,
// and, while the bill is edited, the results go back into the row.
void TfZlecenia::runBillStep(const std::function<void(bill::BillComputation&)>& step)
{
    // Without a computation, with the bills closed, or with no row outside editing, nothing runs
    // and the labels and boxes keep what they last showed.
    if (!m_bill || !qRachunki->active() || (qRachunki->isEmpty() && !billEditing()))
        return;
    // The row is read in before every step, so values just typed are what the routine works on.
    m_bill->Bill = bill::ReadBillRow(*qRachunki);
    m_bill->Editing = billEditing();
    step(*m_bill);
    // While browsing, the results only feed the labels and boxes; the stored bill is never
    // changed.
    if (m_bill->Editing)
        bill::WriteBillRow(m_bill->Bill, *qRachunki);
    showBillState();
}

void TfZlecenia::showBillState()
{
    const std::pair<QCheckBox*, Box> boxes[] = {{tEm, Box::Em},   {tRe, Box::Re}, {tCH, Box::CH},
                                                {tWyp, Box::Wyp}, {tZdr, Box::Zdr}, {tFP, Box::FP},
                                                {tFG, Box::FG},   {tFEP, Box::FEP}, {tPPK, Box::PPK}};
    for (const auto& [check, which] : boxes)
        check->setChecked(m_bill->Boxes[which]);
    DoWypl->setText(amountText(m_bill->AmountToPay()));
    SklPrac->setText(amountText(m_bill->EmployerContributions()));
    const QDate date = m_bill->Bill.DataRach;
    // A bill without a valid date gets a default LawOfDay, and both law-dependent panels are
    // hidden.
    const bill::LawOfDay law = date.isValid() ? m_rates->lawOfDay(date) : bill::LawOfDay{};
    panSklZdrOdl->setVisible(date.isValid() && bill::BillComputation::DeductedHealthShown(law));
    panZalPod2021->setVisible(date.isValid() && bill::BillComputation::Advance2021Shown(law));
    // -1 clears the radio group when there is no bill to show.
    wWsk->setItemIndex(qRachunki->isEmpty() && !billEditing() ? -1 : qRachunki->field(QStringLiteral("Wsk")).asInteger());
}

void TfZlecenia::qRachunkiAfterScroll()
{
    const bill::ContributionBoxes record = insuranceBoxes();
    runBillStep([&](bill::BillComputation& c) { c.RowChanged(record); });
}

// A new bill: the contract's defaults, the place of work of the person's
// parameters, a first estimate of the exemption with today's date, then the
// computation on the bill's own date.
void TfZlecenia::qRachunkiAfterInsert()
{
    auto field = [this](const char* name) { return qRachunki->field(QLatin1String(name)); };
    auto contract = [this](const char* name) { return qWykaz->field(QLatin1String(name)); };
    // A new bill gets its own UID, is linked to the current contract, and starts as unpaid.
    field("UID").setValue(contracts::NewGuidText());
    field("UID_kdtZlecenia").setValue(contract("UID").value());
    field("Wsk").setValue(QVariant(0));
    const QDate end = contract("DataDo").asDate();
    // The bill is dated at the contract's end only when xPodpDR is ticked and the contract has a
    // DataDo. In every other case it is dated today.
    const QDate date = xPodpDR->isChecked() && end.isValid() ? end : QDate::currentDate();
    field("DataRach").setValue(date.startOfDay());
    // The insurance record is chosen for the date set just above, before the boxes are read from
    // it.
    field("Ubezpieczenie").setValue(insuranceRecordOn(date));
    field("Kwota").setValue(contract("Kwota").value());
    if (qTypZ->locate(QStringLiteral("Symbol"), contract("TypZlecenia").value()))
        field("PrKosztu").setValue(qTypZ->field(QStringLiteral("PrKosztu")).value());
    // qPom is shared with insuranceRecordOn, so it is closed and given its own command each time.
    // The place of work comes from the first row found for the person.
    qPom->close();
    qPom->setCommandText(QStringLiteral("SELECT * FROM kdtZlecenia1 WHERE UID_tblPracownicy=:wUID"));
    qPom->param(QStringLiteral("wUID")).setValue(contract("UID_tblPracownicy").value());
    qPom->open();
    if (!qPom->isEmpty())
        field("ZakladPracy").setValue(qPom->field(QStringLiteral("ZakladPracy")).value());
    qPom->close();
    const bill::ContributionBoxes record = insuranceBoxes();
    runBillStep([&](bill::BillComputation& c) {
        c.RowChanged(record);
        // ComputeZwoln26 runs between RowChanged and AmountLeft, so the amount step starts from
        // the estimated exemption.
        c.ComputeZwoln26(QDate::currentDate());
        c.AmountLeft();
    });
}

// The number of the contractor's insurance record in force on the day, the
// newest of them when several are; 1 when none is.
int TfZlecenia::insuranceRecordOn(const QDate& day)
{
    qPom->close();
    // ISNULL(DataDo, day) makes a record without an end date match any day from its start.
    // Ordering by DataOd descending puts the newest matching record first. For example, with
    // record 1 and a later record 2 both open-ended, a day after record 2's start gives 2.
    qPom->setCommandText(QStringLiteral("SELECT NrKolejny FROM kdtUbezpieczenia WHERE UID_tblPracownicy=:wUID "
                                        "AND :wData BETWEEN DataOd AND ISNULL(DataDo,:wDataDo) ORDER BY DataOd DESC"));
    qPom->param(QStringLiteral("wUID")).setValue(qWykaz->field(QStringLiteral("UID_tblPracownicy")).value());
    qPom->param(QStringLiteral("wData")).setValue(day);
    qPom->param(QStringLiteral("wDataDo")).setValue(day);
    qPom->open();
    // The fallback of 1 is returned even when the person has no record 1. In that case
    // insuranceBoxes finds nothing and ticks no box.
    const int number = qPom->isEmpty() ? 1 : qPom->field(QStringLiteral("NrKolejny")).asInteger();
    qPom->close();
    return number;
}

void TfZlecenia::saveBill()
{
    // Outside insert or edit state there is nothing to save.
    if (!billEditing())
        return;
    // The bill is saved and the bills reopened on the saved UID. The following after-scroll
    // handling then redraws the boxes and labels from the stored row in browse state.
    contracts::SaveAndReopen(*qRachunki, QStringLiteral("UID"));
    qRachunkiAfterScroll();
}
