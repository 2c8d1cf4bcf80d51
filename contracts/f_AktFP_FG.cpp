/*
 * Lists the insurance records of the current unit whose change date DataA has come and, on
 * confirmation, flips their FP (and optionally FG) flags and clears DataA in one UPDATE. The
 * listing and both updates use the same join and WHERE clause with the wJK and wData parameters,
 * so for the same unit and day they select the same rows. FormCreate fills the list for CurrentJK
 * and today; either switching button asks, runs its update on the shared connection and closes the
 * window.
 */
#include "contracts/f_AktFP_FG.h"

#include "core/f_dane.h"
#include "core/f_dialog.h"
#include "core/globals.h"
#include "core/shared_data.h"
#include "core/u_SysExceptions.h"
#include "core/wheel_rule.h"
#include "core/subsystem_hooks.h"
#include "platform/data/command.h"
#include "platform/widgets/data_grid.h"

#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

namespace {

constexpr int TimeoutSeconds = 300;
constexpr quint8 YesNo = 12;
constexpr int Yes = 6;

// The records of the unit whose change date has come and whose person was not
// dismissed before it.
const QString DueRecords = QStringLiteral(
    "SELECT Osoba=Rtrim(IsNull(o.Nazwisko,''))+' '+Rtrim(IsNull(o.Imie,''))+' '+Rtrim(IsNull(o.ImieDrugie,''))+' "
    "('+Convert(varchar(10),o.NrEto)+')', s.NrKolejny,s.DataOd,s.DataDo,s.FP,s.FG, s.DataA\r\n"
    "FROM kdtUbezpieczenia s \r\n"
    "INNER JOIN tblPracownicy o ON s.UID_tblPracownicy=o.UID \r\n"
    "WHERE (o.JK=:wJK) AND (s.DataA<=:wData) AND (IsNull(o.DataZwolnienia,s.DataA)>=s.DataA)");

// Each flag flips, null or 0 becoming 1 and anything else 0: FP 1 with FG null becomes FP 0 with
// FG 1; DataA is set to null, so a switched record drops out of the listing and is not switched
// again.
const QString SwitchBoth = QStringLiteral(
    "UPDATE kdtUbezpieczenia\r\n"
    "SET FP=CASE WHEN IsNull(FP,0)=0 THEN 1 ELSE 0 END,\r\n"
    "FG=CASE WHEN IsNull(FG,0)=0 THEN 1 ELSE 0 END,\r\n"
    "DataA=Null\r\n"
    "FROM kdtUbezpieczenia s \r\n"
    "INNER JOIN tblPracownicy o ON s.UID_tblPracownicy=o.UID \r\n"
    "WHERE (o.JK=:wJK) AND (s.DataA<=:wData) AND (IsNull(o.DataZwolnienia,s.DataA)>=s.DataA)");

// As SwitchBoth but FG stays; the record still loses DataA, so a later run of either update does
// not reach its FG.
const QString SwitchFP = QStringLiteral(
    "UPDATE kdtUbezpieczenia SET FP=CASE WHEN IsNull(FP,0)=0 THEN 1 ELSE 0 END,DataA=Null FROM kdtUbezpieczenia s "
    "INNER JOIN tblPracownicy o ON s.UID_tblPracownicy=o.UID WHERE (o.JK=:wJK) AND (s.DataA<=:wData) AND "
    "(IsNull(o.DataZwolnienia,s.DataA)>=s.DataA)");

} // namespace

TfAktFP_FG::TfAktFP_FG()
{
    setObjectName(QStringLiteral("fAktFP_FG"));
    setWindowTitle(QStringLiteral("Zmiana FP i FGŚP"));
    resize(720, 380);
    new TWheelRule(this); // ApplicationEvents1

    // The dismissal test keeps people with no dismissal date and those dismissed on or after the
    // change date: DataA 1 March with dismissal on 28 February is left out, dismissal on 1 March
    // is kept.
    qSU = NewSharedDataSet(this, QStringLiteral("qSU"), DueRecords, TimeoutSeconds);
    dsSU = new widgets::DataSource(qSU, this);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    Label1 = new QLabel(QStringLiteral("Uwaga!  Zmień automatycznie FP i FGŚP  - zmienia FP i FGŚP na przeciwne i usuwa datę akt."),
                        this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setStyleSheet(QStringLiteral("color: #c00000; font-weight: bold"));
    layout->addWidget(Label1);

    DBGrid1 = new widgets::DataGrid(dsSU, {
        {"Osoba", "Osoba", 260},
        widgets::GridColumn{"NrKolejny", "Nr ubezp.", 70}.right(),
        {"DataOd", "od dnia", 80},
        {"DataDo", "do dnia", 80},
        {"FP", "FP", 40, Qt::AlignCenter},
        {"FG", "FGŚP", 40, Qt::AlignCenter},
        {"DataA", "Data akt.", 80},
    }, this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    layout->addWidget(DBGrid1, 1);

    auto* buttons = new QHBoxLayout;
    auto button = [&](const char* name, const QString& caption) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(QString::fromLatin1(name));
        buttons->addWidget(b);
        return b;
    };
    kNalicz = button("kNalicz", QStringLiteral("&Zmień automatycznie FP i FGŚP"));
    kNalicz1 = button("kNalicz1", QStringLiteral("&Zmień automatycznie FP "));
    buttons->addStretch();
    kPodatki = button("kPodatki", QStringLiteral("&Rezygnuje"));
    kPodatki->setToolTip(QStringLiteral("Przeliczanie składek ubezpieczeniowych i podatków "));
    layout->addLayout(buttons);

    connectGuarded(kNalicz, &QPushButton::clicked, this, [this] { kNaliczClick(); });
    connectGuarded(kNalicz1, &QPushButton::clicked, this, [this] { kNalicz1Click(); });
    // The third button only closes the window.
    connectGuarded(kPodatki, &QPushButton::clicked, this, [this] { CloseChildWindow(this); });
}

void TfAktFP_FG::FormCreate()
{
    // Today is read here for the listing and again at each update, so an update after midnight
    // matches by the new date.
    qSU->param(QStringLiteral("wJK")).setValue(CurrentJK);
    qSU->param(QStringLiteral("wData")).setValue(QDate::currentDate());
    qSU->open();
}

void TfAktFP_FG::kNaliczClick()
{
    switchIfConfirmed(QStringLiteral("\r\nCzy napewno zmienić FP i FGŚP ?"), SwitchBoth);
}

void TfAktFP_FG::kNalicz1Click()
{
    switchIfConfirmed(QStringLiteral("\r\nCzy napewno zmienić FP ?"), SwitchFP);
}

// The window closes whatever the answer; a failing update leaves it open.
void TfAktFP_FG::switchIfConfirmed(const QString& question, const QString& update)
{
    // YesNo is passed to ShowDialog, and only a result equal to Yes runs the update.
    if (ShowDialog(QStringLiteral("U W A G A !!!"), question, YesNo, true) == Yes) {
        data::Command qZm(SharedConnection());
        qZm.setCommandText(update);
        qZm.setCommandTimeout(TimeoutSeconds);
        qZm.param(QStringLiteral("wJK")).setValue(CurrentJK);
        qZm.param(QStringLiteral("wData")).setValue(QDate::currentDate());
        // qSU is not reopened, as the window closes right after.
        qZm.execute();
    }
    CloseChildWindow(this);
}

void RegisterAktFP_FG()
{
    RegisterDueChangesWindow([] { OpenChildWindow<TfAktFP_FG>(); });
}
