/*
 * Assigns the picked person as the one who settles the current employee's matters; the link is
 * kept in kdtPracownicy_UID, keyed by the employee. PersonPicked refuses the employee themself and
 * any picked person who has such a row of their own. It then inserts or updates the row depending
 * on whether the list's OsobaG is empty, and LocatePerson reloads qWykaz to show the change.
 * RefreshList and LocatePerson share the filters Kto1 and Kto2 and the order Kolejnosc, and the
 * two radio groups start from these filters.
 */
#include "core/windows/f_Pracownicy.h"

#include "core/f_dialog.h"
#include "core/person_list.h"
#include "core/shared_data.h"
#include "platform/widgets/radio_group.h"

#include <QtWidgets/QHBoxLayout>

namespace {

const QString warningCaption = QStringLiteral(" U W A G A !!!");

// UIDs are compared ignoring letter case, so two spellings of the same id match.
bool sameUid(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

} // namespace

TfPracownicy::TfPracownicy()
    : TPickedWindow(QStringLiteral("fPracownicy"), QStringLiteral("Pracownicy")),
      qWykaz(NewProcedure(QStringLiteral("qWykaz"), QStringLiteral("pl_WykazOsobPP;1"))),
      qPom(NewDataSet(QStringLiteral("qPom"))),
      qZm(NewCommand())
{
    DeclarePersonListParameters(*qWykaz);

    auto* layout = new QHBoxLayout(this);
    xCo = NewPersonKindFilter(this);
    xCo1 = NewEmploymentFilter(this);
    xCo->setItemIndex(Kto1);
    xCo1->setItemIndex(Kto2);
    layout->addWidget(xCo);
    layout->addWidget(xCo1);
}

void TfPracownicy::PersonPicked(const QString& uid)
{
    if (!qWykaz->active() || qWykaz->isEmpty())
        return;
    const QString current = qWykaz->field(QStringLiteral("UID")).asString();
    if (current.isEmpty())
        return;
    // Picking the current employee is refused with a warning.
    if (sameUid(uid, current)) {
        ShowDialog(warningCaption, QStringLiteral("\r\nTo musi być inna osoba !!!"), 2, true);
        return;
    }
    const bool hasOwnSettlementPerson =
        OpenWithParams(*qPom, QStringLiteral("SELECT * FROM kdtPracownicy_UID WHERE  UID=:UID"), {{QStringLiteral("UID"), uid}});
    qPom->close();
    // A picked person who has a row of their own in kdtPracownicy_UID cannot be assigned to
    // someone else.
    if (hasOwnSettlementPerson) {
        ShowDialog(warningCaption, QStringLiteral("\r\nWybrana osoba nie może być przydzielona do innej osoby !!!"), 2, true);
        return;
    }
    const QVariantMap params{{QStringLiteral("UID"), current}, {QStringLiteral("UIDp"), uid}};
    // An empty OsobaG means the employee has no row yet, so one is inserted; otherwise the
    // existing row is changed.
    if (qWykaz->field(QStringLiteral("OsobaG")).asString().isEmpty())
        ExecuteWithParams(*qZm, QStringLiteral("INSERT INTO kdtPracownicy_UID (UID,UID_tblPracownicy) VALUES(:UID,:UIDp)"), params);
    else
        ExecuteWithParams(*qZm, QStringLiteral("UPDATE kdtPracownicy_UID SET UID_tblPracownicy=:UIDp WHERE UID=:UID"), params);
    LocatePerson(current);
}

void TfPracownicy::RefreshList()
{
    // The current UID is remembered so the reopened list returns to the same person, or to the
    // first row when that person is gone.
    QString remembered;
    if (qWykaz->active() && !qWykaz->isEmpty())
        remembered = qWykaz->field(QStringLiteral("UID")).asString();
    qWykaz->close();
    SetPersonListParameters(*qWykaz, Kto1, Kto2, Kolejnosc);
    qWykaz->open();
    LocateOrFirst(*qWykaz, QStringLiteral("UID"), remembered);
}

void TfPracownicy::LocatePerson(const QString& uid)
{
    // Reopens with unchanged parameters so the new settlement person shows. If the employee falls
    // outside the current filters, both filters go back to item 0 and the list is refreshed before
    // locating the employee again.
    qWykaz->close();
    qWykaz->open();
    if (qWykaz->locate(QStringLiteral("UID"), uid))
        return;
    xCo->setItemIndex(0);
    xCo1->setItemIndex(0);
    Kto1 = 0;
    Kto2 = 0;
    RefreshList();
    LocateOrFirst(*qWykaz, QStringLiteral("UID"), uid);
}

QString TfPracownicy::CurrentPerson() const
{
    return currentField(QStringLiteral("UID"));
}

QString TfPracownicy::CurrentSettlementPerson() const
{
    return currentField(QStringLiteral("OsobaG"));
}

QString TfPracownicy::currentField(const QString& name) const
{
    // A closed or empty list gives an empty string instead of a field read.
    if (!qWykaz->active() || qWykaz->isEmpty())
        return {};
    return qWykaz->field(name).asString();
}
