#pragma once
// The application-wide error handler and the program's log file.
//
// Every error that no window catches ends up in HandleAppException: database
// errors are told error by error from the connection's error list, every other
// error is logged as a LOCAL entry and shown with a Polish text. The log file
// lives in "Raporty" beside the program file and is written in Windows-1250
// with CR LF line ends; a failure to write it is ignored.

#include "platform/data/provider_error.h"
#include "platform/widgets/error_sink.h"

#include <QtCore/QDateTime>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <exception>
#include <functional>

class QObject;

// Where the handler reads the connection's error list: the data module's
// connection `SERWER` unless another list is installed (tests, tools).
struct ConnectionErrorAccess {
    std::function<data::ProviderErrorList()> errors;
    std::function<void()> clear;
};
void SetConnectionErrorAccess(ConnectionErrorAccess access);

// What the log needs of its surroundings; tests give a fixed clock and host.
struct LogEnvironment {
    QString programDir;                      // the program file's folder
    QString hostName;                        // the computer's network name
    std::function<QDateTime()> now;          // the clock of the time stamps

    static LogEnvironment system();
};

// The Polish text for an error kind (class names of core/errors.h), or an
// empty text when the kind has none.
QString ErrorKindText(const QString& className);
// The class name under which an error is reported and logged: the program's own
// error kinds answer their name, standard exceptions the kind they stand for.
QString ErrorClassName(const std::exception& error);
// The Polish text of a server message that arrived as a local error, or the
// text itself when no rule matches. currentDatabase is the chosen work database.
QString TranslateServerMessage(const QString& text, const QString& currentDatabase);
// A server error as a window tells it to its user, in Polish: a procedure's own
// message (raised for the user, error 50000) as it is, a column, object or
// procedure the server does not know named, the program's texts of known
// errors, else the error's number; the server's own (English) text never.
QString ServerErrorForUser(const data::ProviderErrorRecord& error);
// The path of objectName()s from the control up to its form, each followed by
// "\"; "NIL" when the object is not a control.
QString ErrorSourcePath(const QObject* sender);
// The log file's computer name: the host name's first label, at most 15
// characters, "(Nieznany)" when there is none.
QString LogComputerName(const QString& hostName);

inline const QString AccessViolationText =
    QStringLiteral("Błąd dostępu do pamięci (odwołanie do nieistniejącego wskaźnika lub o wartości NIL)");
inline const QString AbstractErrorText = QStringLiteral("Błąd metody Abstract");

class TSysExceptions {
public:
    explicit TSysExceptions(LogEnvironment environment = LogEnvironment::system());

    const QString& logFileName() const { return m_logFileName; }

    void HandleAppException(const QObject* sender, const std::exception& error);
    void ShowServerErrors();
    static QString TranslateAdoError(const data::ProviderErrorRecord& error);
    void LogLocal(const QObject* sender, const std::exception& error);
    void LogServerError(const data::ProviderErrorRecord& error, int index);
    void LogInfo(const QString& text);
    void JoinAdoErrors(bool clear, QString& text);

private:
    QString timeStamp() const;
    void appendToLog(const QString& entry) const;
    void tellLogUnwritable(const QString& reason) const;

    LogEnvironment m_environment;
    QString m_logFileName;
    mutable bool m_toldUnwritable = false;
};

// The handler that every guarded handler and the application object's last
// resort call for an error. Unset, such errors are only written to the standard
// error stream. SetAppExceptionHandler installs any function (tests);
// InstallErrorHandler installs the program's handler, whose log also notes the
// errors that reached the last resort (nullptr uninstalls).
using AppExceptionHandler = std::function<void(const QObject* sender, const std::exception& error)>;
void SetAppExceptionHandler(AppExceptionHandler handler);
void InstallErrorHandler(TSysExceptions* handler);
// Writes an INFO entry into the installed handler's log; without one, nothing.
void LogInfoNote(const QString& text) noexcept;
// Passes the error in flight (inside a catch block) to the installed handler;
// outside a catch block there is none and nothing happens.
void HandleCurrentException(const QObject* sender) noexcept;
// The application object's last resort, inside its catch block: an error left
// an event handler that did not run through the guard. The log notes that,
// then the error is handled like any other.
void HandleUnguardedException(const QObject* receiver) noexcept;

// The guard: runs the step and passes what it throws to the installed handler.
// Every event handler runs its work through it, and every handler of a widget's
// signal is connected through connectGuarded, which does the same: Qt's widget
// code between a handler and the application object is built without
// exception support, so unwinding through it would skip its clean-up.
template <class Step>
void RunGuarded(const QObject* sender, Step&& step) noexcept
{
    widgets::guarded(sender, std::forward<Step>(step));
}

using widgets::connectGuarded;
