/*
 * Builds the clock-card conditions window: a per-unit list procedure, a conditions data set bound
 * to the lateness edit on the second tab, and a scratch data set. Picking a person makes sure that
 * person has a conditions row, then reopens or keeps the list and stands on the person. ShowPage
 * then opens qWar on the list's current person and puts it into edit. When the list is empty, or
 * opening or editing throws, the window goes back to the first tab instead.
 */
#include "core/windows/f_RcpPar.h"

#include "core/globals.h"
#include "core/shared_data.h"
#include "platform/widgets/bound_controls.h"
#include "platform/widgets/data_source.h"

#include <QtWidgets/QFormLayout>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QVBoxLayout>

TfRcpPar::TfRcpPar()
    : TPickedWindow(QStringLiteral("fRcpPar"), QStringLiteral("Warunki przenoszenia czasów z KART ZEGAROWYCH")),
      qWykaz(NewProcedure(QStringLiteral("qWykaz"), QStringLiteral("pl_RCP_warunki;1"))),
      qWar(NewDataSet(QStringLiteral("qWar"))),
      qPom(NewDataSet(QStringLiteral("qPom")))
{
    qWykaz->parameters().add(QStringLiteral("@JK"), data::FieldType::SmallInt);
    // ShowPage binds :wUID from the list's current row, so qWar holds only the conditions rows of
    // the person the list stands on.
    qWar->setCommandText(QStringLiteral("SELECT * FROM kdtRcpWar \r\nWHERE UID_tblPracownicy=:wUID"));
    dsWar = new widgets::DataSource(qWar, this);

    auto* layout = new QVBoxLayout(this);
    PC = new QTabWidget(this);
    PC->setObjectName(QStringLiteral("PC"));
    Ts2 = new QWidget(PC);
    Ts2->setObjectName(QStringLiteral("Ts2"));
    Ts3 = new QWidget(PC);
    Ts3->setObjectName(QStringLiteral("Ts3"));
    PC->addTab(Ts2, QStringLiteral("Indywidualne"));
    PC->addTab(Ts3, QStringLiteral("Warunki"));
    auto* editLayout = new QFormLayout(Ts3);
    wSpoznienia = new widgets::BoundEdit(dsWar, QStringLiteral("Spoznienia"), Ts3);
    wSpoznienia->setObjectName(QStringLiteral("wSpoznienia"));
    editLayout->addRow(QStringLiteral("Spóźnienia"), wSpoznienia);
    layout->addWidget(PC);
}

void TfRcpPar::openList()
{
    qWykaz->close();
    qWykaz->param(QStringLiteral("@JK")).setValue(CurrentJK);
    qWykaz->open();
}

void TfRcpPar::PersonPicked(const QString& uid)
{
    // The caller is cleared before any database work, so it stays cleared even when a later step
    // throws.
    PickerCaller.clear();
    // OpenWithParams answers false when the person has no conditions row. A default row is then
    // posted with TylkoNom false and Spoznienia 0, which is why a newly picked person shows "0".
    // The list is reopened so that it includes the person.
    if (!OpenWithParams(*qPom, QStringLiteral("SELECT * from kdtRcpWar WHERE UID_tblPracownicy=:UID"),
                        {{QStringLiteral("UID"), uid}})) {
        qPom->append();
        qPom->field(QStringLiteral("UID_tblPracownicy")).setValue(uid);
        qPom->field(QStringLiteral("TylkoNom")).setValue(false);
        qPom->field(QStringLiteral("Spoznienia")).setValue(QVariant(0));
        qPom->post();
        openList();
    }
    // qPom only serves this existence check and is closed either way.
    qPom->close();
    if (!qWykaz->active())
        openList();
    LocateOrFirst(*qWykaz, QStringLiteral("UID_tblPracownicy"), uid);
    // LocateOrFirst may leave the cursor on the first row. The case-insensitive UID comparison
    // confirms that the cursor really is on the picked person before the conditions page is shown.
    if (!qWykaz->isEmpty()
        && qWykaz->field(QStringLiteral("UID_tblPracownicy")).asString().compare(uid, Qt::CaseInsensitive) == 0) {
        PC->setCurrentWidget(Ts3);
        ShowPage();
    }
}

void TfRcpPar::ShowPage()
{
    // While qWar is in edit or insert, the page is only switched and nothing is reopened, so
    // pending changes are not dropped by the OpenWithParams close below.
    const auto state = qWar->state();
    if (state == data::DataSet::State::Edit || state == data::DataSet::State::Insert) {
        PC->setCurrentWidget(Ts3);
        return;
    }
    if (PC->currentWidget() == Ts2) {
        if (!qWykaz->active())
            openList();
        return;
    }
    // A cursor past the last row of a non-empty list is moved back onto the last row, so the UID
    // read below comes from a real row.
    if (qWykaz->active() && qWykaz->eof() && !qWykaz->isEmpty())
        qWykaz->last();
    if (!qWykaz->active() || qWykaz->isEmpty()) {
        PC->setCurrentWidget(Ts2);
        return;
    }
    // Any std::exception from opening or editing falls back to the list tab and skips the focus
    // step.
    try {
        OpenWithParams(*qWar, qWar->commandText(),
                       {{QStringLiteral("wUID"), qWykaz->field(QStringLiteral("UID_tblPracownicy")).asString()}});
        qWar->edit();
    } catch (const std::exception&) {
        PC->setCurrentWidget(Ts2);
        return;
    }
    wSpoznienia->setFocus();
}
