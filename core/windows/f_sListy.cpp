/*
 * Holds the current unit's payroll-list numbers in qZb and the persons of the current number in
 * qZbO, both filtered through bound parameters. OpenNumbers opens the numbers and then the persons
 * of the number the cursor stands on. PersonPicked appends the picked person to that number,
 * reopens the persons and stands on the person. PersonCount and CurrentPerson read qZbO and answer
 * 0 or an empty string while it is closed or has no rows.
 */
#include "core/windows/f_sListy.h"

#include "core/globals.h"
#include "core/shared_data.h"

TfsListy::TfsListy()
    : TPickedWindow(QStringLiteral("fsListy"), QStringLiteral("Listy płac")),
      qZb(NewDataSet(QStringLiteral("qZb"))),
      qZbO(NewDataSet(QStringLiteral("qZbO")))
{
    qZb->setCommandText(QStringLiteral("SELECT * FROM kdsNumeryListPlac\r\nWHERE JK=:wJK\r\nORDER BY Numer\r\n"));
    qZbO->setCommandText(QStringLiteral("SELECT * FROM kdsOsobyListPlac\r\nWHERE (JK=:wJK) AND (Numer=:wNumer)\r\nORDER BY ID\r\n"));
}

void TfsListy::PersonPicked(const QString& uid)
{
    // When the append or post throws, for example for a person already on this number, a pending
    // insert is cancelled so the close below does not meet an open insert. The person is then only
    // located.
    try {
        qZbO->append();
        qZbO->field(QStringLiteral("JK")).setValue(CurrentJK);
        qZbO->field(QStringLiteral("Numer")).setValue(qZb->field(QStringLiteral("Numer")).asInteger());
        qZbO->field(QStringLiteral("UID_tblPracownicy")).setValue(uid);
        qZbO->post();
    } catch (const std::exception&) {
        // a person already on the list number is only shown
        if (qZbO->state() == data::DataSet::State::Insert)
            qZbO->cancel();
    }
    // The persons are reopened with parameters set by hand on the command text from the
    // constructor, for the number qZb stands on now. Example: a second person added to number 1
    // makes PersonCount answer 2.
    qZbO->close();
    qZbO->param(QStringLiteral("wJK")).setValue(CurrentJK);
    qZbO->param(QStringLiteral("wNumer")).setValue(qZb->field(QStringLiteral("Numer")).asInteger());
    qZbO->open();
    LocateOrFirst(*qZbO, QStringLiteral("UID_tblPracownicy"), uid);
}

void TfsListy::OpenNumbers()
{
    OpenWithParams(*qZb, qZb->commandText(), {{QStringLiteral("wJK"), CurrentJK}});
    OpenWithParams(*qZbO, qZbO->commandText(),
                   {{QStringLiteral("wJK"), CurrentJK}, {QStringLiteral("wNumer"), qZb->field(QStringLiteral("Numer")).asInteger()}});
}

int TfsListy::PersonCount() const
{
    return qZbO->active() ? qZbO->recordCount() : 0;
}

QString TfsListy::CurrentPerson() const
{
    if (!qZbO->active() || qZbO->isEmpty())
        return {};
    return qZbO->field(QStringLiteral("UID_tblPracownicy")).asString();
}
