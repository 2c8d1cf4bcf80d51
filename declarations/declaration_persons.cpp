// The declaration window's person list: loading it with its marks, marking,
// the person picker, moving a person from the other declaration, deleting and
// looking a person up for the marking parameters.

#include "declarations/declaration_window.h"
#include "declarations/declaration_window_parts.h"

#include "core/f_WyborOsob.h"
#include "core/f_dane.h"
#include "core/globals.h"
#include "core/person_pickers.h"
#include "core/shared_data.h"
#include "platform/widgets/data_grid.h"

#include <QtCore/QScopeGuard>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QTabWidget>

using namespace declaration_window;

// --- the person list -----------------------------------------------------------------------

void TDeclarationForm::LoadPersonList(int co, int locateId, int mode)
{
    // Parameters are cleared and rebuilt on each load, so filters from an earlier call never carry
    // over. @BezZw and @WW start at 0, and only mode 1 reads the filter texts and check boxes.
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
        // Each filter text is passed only when it is not empty, so an empty box leaves its
        // parameter unset after clearValues rather than set to empty text.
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
    // A negative locateId, or an ID no longer in the list, falls back to the first row.
    if (locateId < 0 || !qPitw->locate(QStringLiteral("ID"), locateId))
        qPitw->first();
    // While an edit tab is showing, qPit11_1 is cancelled; an exception from cancel is swallowed
    // so the reload still finishes.
    if (m_editTabs.contains(PC->currentWidget())) {
        try {
            qPit11_1->cancel();
        } catch (const std::exception&) {
        }
    }
    // Any tab other than Ts2 switches back to Ts0.
    if (PC->currentWidget() != Ts2)
        switchTo(Ts0);
    // Mode 4 is what PersonPicked passes to the other window after moving a person there, and it
    // skips PCChange.
    if (mode != 4)
        PCChange();
    // Only mode 1 reapplies the marked-only view from xPok; the other modes never call
    // ShowMarkedOnly here.
    if (mode == 1)
        ShowMarkedOnly(xPok->isChecked());
}

void TDeclarationForm::ShowMarkedOnly(bool markedOnly)
{
    // The current ID is read before the filter changes, so the same person stays current if still
    // visible; otherwise the first row becomes current.
    const int id = currentId();
    // A row counts as marked when its tak field, trimmed, equals Marked. When the view is off, an
    // empty std::function is passed.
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
    // There is no WHERE clause, so every row of the person table changes, not only the visible
    // ones. Unmarking writes a single space, the same value DBwDblClick writes.
    execute(QStringLiteral("UPDATE %1 SET tak=:tak").arg(QLatin1String(m_kind.personTable)),
            {{QStringLiteral("tak"), marked ? Marked : QStringLiteral(" ")}});
    // After all marks are cleared, a marked-only view would show no rows, so it is switched off.
    LoadPersonList(2, -1, 0);
    if (!marked)
        ShowMarkedOnly(false);
}

void TDeclarationForm::DBwDblClick()
{
    if (qPitw->isEmpty())
        return;
    const int id = currentId();
    // Toggles the current row: a marked row gets a single space, and any other value gets Marked.
    const bool marked = qPitw->field(QStringLiteral("tak")).asString().trimmed() == Marked;
    execute(QStringLiteral("UPDATE %1 SET tak=:tak WHERE ID=:ID").arg(QLatin1String(m_kind.personTable)),
            {{QStringLiteral("tak"), marked ? QStringLiteral(" ") : Marked}, {QStringLiteral("ID"), id}});
    // Reloading with the same ID keeps the toggled person current.
    LoadPersonList(2, id, 0);
}

// --- persons: picker, search, delete -------------------------------------------------------

void TDeclarationForm::OpenPersonPicker()
{
    // Any PickMode other than 1 makes PersonPicked add the chosen person to the declaration
    // instead of only setting the search filter.
    PickMode = 2;
    ::OpenPersonPicker<TfWyborOsob>(QLatin1String(m_kind.formName));
}

void TDeclarationForm::PersonPicked(const QString& personUid, const QString& name)
{
    // PickMode goes back to 0 on every exit, including the early returns and exceptions.
    const auto reset = qScopeGuard([this] { PickMode = 0; });
    if (PickMode == 1) {
        PersonFilterUID = personUid;
        xPracownik->setText(name);
        return;
    }
    // Looks up the person's kdtPity row for the current unit and year. When found, qPom stays open
    // on it so ID and Typ can be read.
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
    // qPom is closed on every exit after the lookups.
    const auto closeLookup = qScopeGuard([this] { qPom->close(); });
    // With no row yet, one is inserted with this window's type, read back for its ID, added to the
    // person list and recalculated. If the read-back finds nothing, the method just returns.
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
    // A row of any type other than the other window's is only located in the list, with the
    // marked-only view cleared so the row can be seen.
    if (qPom->field(QStringLiteral("Typ")).asString().trimmed() != QLatin1String(m_kind.otherType)) {
        ShowMarkedOnly(false);
        LoadPersonList(2, id, 0);
        return;
    }
    // The row belongs to the other declaration's type, and it is moved here only after the user
    // answers Yes.
    const QString question = name + QStringLiteral(" ma Pit-%1 \r\nCzy zmienić na Pit-%2 ?")
                                        .arg(QLatin1String(m_kind.otherType), QLatin1String(m_kind.type));
    if (answer(Question, question, YesNoButtons) != AnswerYes)
        return;
    movePersonHere(id);
    // The other window, if open, reloads its list with mode 4. Its failures are swallowed so the
    // recalculation here still runs.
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
    // The type change and the person-table insert share one transaction; if either throws,
    // unit.commit is never reached.
    Transaction unit(SharedConnection());
    execute(QStringLiteral("UPDATE kdtPity SET Typ=:Typ WHERE ID=:ID"),
            {{QStringLiteral("Typ"), QLatin1String(m_kind.type)}, {QStringLiteral("ID"), id}});
    addPersonToList(id);
    unit.commit();
}

void TDeclarationForm::addPersonToList(int id)
{
    // The new list row is built from the kdtPity row joined to its tblPracownicy person. The name
    // is surname, first and second name joined by spaces, with nulls read as empty text.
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
    // At eof the cursor moves back to the last row, so the name and currentId refer to a real
    // person.
    if (qPitw->eof())
        qPitw->last();
    const QString question = QStringLiteral("Czy usunąć osobę:  ") + qPitw->field(QStringLiteral("Osoba")).asString()
                             + QStringLiteral("\r\nCzy napewno nie ma ona Pit_11 ani Pit-40 !!!");
    if (answer(Question, question, YesNoButtons) != AnswerYes)
        return;
    const int id = currentId();
    // The neighbour's ID is read before the delete so the reload can land next to the removed row.
    const int neighbour = neighbourId();
    // The person stays current until the row is gone (a refused delete leaves it so).
    qPitw->locate(QStringLiteral("ID"), id);
    // The kdtPity row goes first, then the person table's row; both deletes use the same ID.
    execute(QStringLiteral("DELETE FROM kdtPity WHERE ID=:ID"), {{QStringLiteral("ID"), id}});
    execute(QStringLiteral("DELETE FROM %1 WHERE ID=:ID").arg(QLatin1String(m_kind.personTable)), {{QStringLiteral("ID"), id}});
    LoadPersonList(2, neighbour, 0);
}

void TDeclarationForm::xPracownikExit()
{
    // An empty box clears the person filter.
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
    // A UID already chosen is kept only while the box still shows exactly that person's name; any
    // edit starts a new search.
    if (!PersonFilterUID.isEmpty()) {
        const auto [uid, osoba] = lookUp(QStringLiteral(" AND (UID=:UID)"), {{QStringLiteral("UID"), PersonFilterUID}});
        if (uid.isEmpty() || osoba != text)
            PersonFilterUID.clear();
        else
            return;
    }
    bool isNumber = false;
    // A positive whole number is searched as NrEto. Anything else is read as surname, first name
    // and the rest: "X Y Z W" gives Nazwisko X, Imie Y and ImieDrugie "Z W". Zero or a negative
    // number is searched as a surname.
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
        // Only the name parts given become conditions. TOP 1 returns a single person when several
        // share them.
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
    // With no match, both the filter UID and the box are cleared.
    PersonFilterUID = found.first;
    xPracownik->setText(found.first.isEmpty() ? QString() : found.second);
}
