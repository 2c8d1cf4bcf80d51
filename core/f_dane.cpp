/*
 * Sets up the data module, which holds the one database connection and two data sets that several
 * windows use. Other code reaches the connection through SharedConnection, which finds the
 * remembered module. It also installs showLockWait, which the data layer calls while a statement
 * waits on another program's lock. qParSql builds the statement behind qPar; the caller fills its
 * three parameters before opening it.
 */
#include "core/f_dane.h"

#include "core/f_glowny.h"

#include <QtCore/QTimer>
#include <QtGui/QGuiApplication>
#include <utility>

data::Connection* SharedConnection()
{
    // Before the data module is constructed, or once it is gone, there is no remembered form, so
    // callers get nullptr.
    const TBazaDanych* dataModule = FindForm<TBazaDanych>();
    return dataModule ? dataModule->SERWER : nullptr;
}

namespace {

data::DataSet* makeDataSet(data::Connection* connection, QObject* owner, const QString& name)
{
    auto* dataSet = new data::DataSet(connection, owner);
    dataSet->setObjectName(name);
    return dataSet;
}

// A statement that waits for another program's lock holds the program: the
// busy cursor and the status text say what it waits for until the program is
// idle again, when the text it showed before comes back.
void showLockWait(const QString& database)
{
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return;
    // One burst of waiting sets the busy cursor once. The zero-delay timer fires only when the
    // event loop runs again, so it undoes that single override. It brings back the status text
    // captured at the first call, not the wait notice shown by a later call.
    static bool shown = false;
    if (!std::exchange(shown, true)) {
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        QTimer::singleShot(0, QCoreApplication::instance(), [before = StatusText()] {
            shown = false;
            QGuiApplication::restoreOverrideCursor();
            SetStatusTextWhenIdle(before);
        });
    }
    SetStatusText(QStringLiteral("Czekam, aż inny użytkownik skończy zapis w bazie danych %1...").arg(database));
}

} // namespace

TBazaDanych::TBazaDanych(QObject* parent)
    : QObject(parent),
      SERWER(new data::Connection(this)),
      qPom(makeDataSet(SERWER, this, QStringLiteral("qPom"))),
      qPar(makeDataSet(SERWER, this, QStringLiteral("qPar")))
{
    setObjectName(QStringLiteral("BazaDanych"));
    SERWER->setObjectName(QStringLiteral("SERWER"));
    SERWER->setConnectionTimeout(ConnectionTimeoutSeconds);
    SERWER->setCommandTimeout(ConnectionTimeoutSeconds);

    qPar->setCommandTimeout(ParTimeoutSeconds);
    qPar->setCommandText(qParSql());
    qPar->parameters().add(QStringLiteral("wWersja"), data::FieldType::Text);
    qPar->parameters().add(QStringLiteral("wDataWydruku"), data::FieldType::DateTime);
    qPar->parameters().add(QStringLiteral("wJK"), data::FieldType::SmallInt);
    // The print date comes back as it was sent; templates format it as a date.
    qPar->declareField(QStringLiteral("DataWydruku"), data::FieldType::DateTime);

    // From here on, the data layer calls showLockWait with the database name whenever a statement
    // waits on a lock.
    data::setLockWaitNotice(showLockWait);
    RememberForm<TBazaDanych>(this);
}

QString TBazaDanych::qParSql()
{
    QString sql = QStringLiteral("SELECT p. * , Gmina=g.Nazwa,\r\n");
    // Spaces and dashes are stripped before the split. For example, a NIP of "123-456-78-90"
    // becomes "1234567890", which gives NipP1 = '1' and NipP10 = '0'.
    for (int i = 1; i <= 10; ++i)
        sql += QStringLiteral("NipP%1=SUBSTRING(Replace(Replace(NIP,' ',''),'-',''),%1,1), ").arg(i);
    sql += QStringLiteral("\r\n");
    // REGON is split as stored, one column per character, up to 14 characters.
    for (int i = 1; i <= 14; ++i)
        sql += QStringLiteral("RegonP%1=SUBSTRING(Regon,%1,1), ").arg(i);
    sql += QStringLiteral("\r\nWersja=:wWersja, DataWydruku=:wDataWydruku\r\n"
                          "FROM kdsParametry p\r\n"
                          "LEFT OUTER JOIN tslGminy g ON p.IDGminy=g.Symbol\r\n"
                          "WHERE p.JK=:wJK");
    return sql;
}
