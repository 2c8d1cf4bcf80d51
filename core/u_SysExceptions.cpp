/*
 * Turns errors caught in the program's handlers into Polish messages for the user and into entries
 * of a log file named per computer. SetAppExceptionHandler or InstallErrorHandler install a
 * reporter that rethrows each caught exception and passes it to
 * TSysExceptions::HandleAppException. That method sends database errors to ShowServerErrors and
 * puts the rest through the class-name and server-message tables before logging and showing them.
 * Server errors come from a ConnectionErrorAccess pair, either installed or taken from the data
 * module's connection, and are cleared once shown. Every log write goes through appendToLog, which
 * opens the file for each entry and warns once per handler object when it cannot.
 */
#include "core/u_SysExceptions.h"

#include "core/errors.h"
#include "core/f_dane.h"
#include "core/f_dialog.h"
#include "core/globals.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QRegularExpression>
#include <QtCore/QStringEncoder>
#include <QtCore/QSysInfo>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMdiSubWindow>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QWidget>
#include <cstdio>
#include <cstdlib>
#include <cxxabi.h>
#include <new>
#include <typeinfo>
#include <utility>

namespace {

// A function-local static, so there is one shared slot. It stays empty until
// SetConnectionErrorAccess fills it, and while it is empty connectionErrors falls back to the data
// module.
ConnectionErrorAccess& installedErrorAccess()
{
    static ConnectionErrorAccess access;
    return access;
}

// The data module's connection, unless another list has been installed.
ConnectionErrorAccess connectionErrors()
{
    // The installed pair is used only when its errors function is set. Its clear function may
    // still be empty, and callers check it before calling.
    if (installedErrorAccess().errors)
        return installedErrorAccess();
    // The fallback looks the data module up on every call, so a module created or destroyed later
    // is found. With no module it yields an empty list and clearing does nothing.
    return {[] {
                const TBazaDanych* dataModule = FindForm<TBazaDanych>();
                return dataModule ? dataModule->SERWER->errors() : data::ProviderErrorList{};
            },
            [] {
                if (auto* dataModule = FindForm<TBazaDanych>())
                    dataModule->SERWER->clearErrors();
            }};
}

// The program's handler, whose log notes the errors that left a handler unguarded.
TSysExceptions*& installedErrorLog()
{
    // Null until InstallErrorHandler stores its handler. SetAppExceptionHandler resets it, so only
    // a handler installed through InstallErrorHandler gets the unguarded-error notes.
    static TSysExceptions* handler = nullptr;
    return handler;
}

struct ErrorKind {
    const char* className;
    const char* text;
};

// ErrorKindText compares names exactly, in this order. Several class names share one text, such as
// the two division entries.
const ErrorKind errorKinds[] = {
    {"EConvertError", "Nieprawidłowa wartość"},
    {"EDivByZero", "Dzielenie przez zero"},
    {"EZeroDivide", "Dzielenie przez zero"},
    {"ERangeError", "Przekroczono dopuszczalny zakres"},
    {"EStackOverflow", "Przepełnienie stosu"},
    {"EOutOfMemory", "Brak pamięci dla operacji"},
    {"EInvalidPointer", "Nieprawidłowy wskaźnik pamięci"},
    {"EOverflow", "Przepełnienie zakresu zmiennej w obliczeniach"},
    {"EIntOverflow", "Przepełnienie zakresu zmiennej w obliczeniach"},
    {"EUnderflow", "Wartość zbyt mała"},
    {"EInvalidOp", "Błąd obliczeń"},
    {"EAbstractError", "Błąd metody Abstract"},
    {"EAccessViolation",
     "Błąd dostępu do pamięci (odwołanie do nieistniejącego wskaźnika lub o wartości NIL)"},
    {"EVariantError", "Błąd zmiennej typu VARIANT"},
};

// Both numbers must match one row. number is compared with the record's number and nativeError
// with its native error read as unsigned.
struct ServerErrorText {
    quint32 number;
    quint32 nativeError;
    const char* text;
};

// Shared by the rows that differ only in number, so those rows show the same wording.
const char* const duplicateKey =
    "Podana wartość klucza już istnieje. Nie można wstawić drugiej pozycji z takim samym kluczem";
const char* const statementStopped = "Instrukcja została zatrzymana";
const char* const textTooLong = "Tekst lub wartość są za długie dla pola bazy danych. Nie można zapisać";

// Tried in this order; the first row whose number and native error both match wins.
const ServerErrorText serverErrorTexts[] = {
    {0x80040E14, 0x00000A43, duplicateKey},
    {0x80040E2F, 0x00000A43, duplicateKey},
    {0x80040E14, 0x00000203, "Wartość pola nie może być pusta"},
    {0x80040E2F, 0x00000203, "Wartość pola nie może być pusta"},
    {0x80040E14, 0x00000223, "Aktualizacja nie powiodła się z powodu przekroczenia ograniczenia"},
    {0x80040E2F, 0x00000223, "Nastąpiło naruszenie ograniczenia w połączeniu kluczy tabel"},
    {0x80040E14, 0x00000E25, statementStopped},
    {0x80040E57, 0x00000E25, statementStopped},
    {0x80040E2F, 0x00000E25, statementStopped},
    {0x80040E14, 0x000000AA, "Nieprawidłowa składnia zapytania SQL w linii"},
    {0x80040E14, 0x0000009C, "Nieprawidłowa składnia zapytania SQL w pobliżu słowa kluczowego"},
    {0x80040E14, 0x000000D5,
     "Błąd dodania pozycji. Nazwa kolumny lub liczba podanych wartości nie odpowiada definicji tabeli"},
    {0x80040E07, 0x000000F1, "Błąd składni dla konwersji wartości daty/czasu z ciągu znaków"},
    {0x80040E07, 0x000000F2, "Wartość daty/czasu poza dopuszczalnym zakresem przy konwersji z ciągu znaków"},
    {0x80040E07, 0x000000F5, "Błąd konwersji ciągu znaków na wartość liczbową"},
    {0x80040E14, 0x000000F5, "Błąd konwersji ciągu znaków na wartość liczbową"},
    {0x80040E14, 0x00001FA5,
     "Bieżące zapytanie SQL nie może bezpośrednio nadać wartości dla kolumny IDENTITY"},
    {0x80040E14, 0x00000220,
     "Nie można bezpośrednio nadać wartości dla kolumny IDENTITY, gdy IDENTITY_INSERT jest wyłączone"},
    {0x80040E14, 0x00001FA6, "Nie można zmieniać wartości kolumny IDENTITY"},
    {0x80040E38, 0x00000020,
     "Pozycja do aktualizacji nie może być znaleziona. Dane mogły być zmienione od ostatniego odczytu"},
    {0x80040E14, 0x00000ABC, "Niewłaściwy typ danych parametru funkcji RAISERROR"},
    {0x80040E57, 0x00001FB3, "Błąd przepełnienia przy konwersji zmiennych typu numeric"},
    {0x80040E14, 0x00000AC5, "Błąd w instrukcji RAISERROR. Nieprawidłowe parametry"},
    {0x80040E21, 0x00000000, "Nieprawidłowa wartość znaku dla instrukcji CAST"},
    {0x80040E10, 0x000000C9, "Procedura SQL wymaga dodatkowego paramteru"},
    {0x80004005, 0x000003F1, "Informacja o kluczowej kolumnie jest niedostateczna lub nieprawidłowa"},
    {0x80040E14, 0x00001FD8, textTooLong},
    {0x80040E57, 0x00001FD8, textTooLong},
    {0x80040E14, 0x000000CF, "Nieprawidłowa nazwa kolumny (baza danych nie odpowiada wersji programu)"},
    {0x80040E14, 0x000000D0, "Nieprawidłowa nazwa obiektu (baza danych nie odpowiada wersji programu)"},
    {0x80004005, 0x00000000, "Błąd połączenia"},
};

struct MessagePrefix {
    const char* prefix;
    const char* text;
};

// Compared with startsWith in this order, and the first prefix that matches gives the text. A
// message matching none is returned unchanged.
const MessagePrefix serverMessagePrefixes[] = {
    {"Violation of PRIMARY KEY constraint", " Zdublowana pozycja. Nie można zapisać"},
    {"UPDATE statement conflicted with COLUMN REFERENCE",
     " Nie można zmieniać wartości kluczowej, jezeli była już używana"},
    {"DELETE statement conflicted with COLUMN REFERENCE",
     " Nie można usuwać pozycji, jezeli była już używana"},
    {"Cannot insert the value NULL into column", "Uzupełnij pozycje. Nie mogą być puste"},
};

// The server head "dd-MM-yyyy.HH:mm:ss.SERVER" is 26 characters. Adding the dot and the
// three-digit index gives 30, so continuation lines put ".Msg:" right under the dot after the
// index.
const QString serverBlanks(30, QLatin1Char(' '));
const QString localBlanks(28, QLatin1Char(' '));
const QString crlf = QStringLiteral("\r\n");

// Zero-padded uppercase hexadecimal: index 1 with width 3 gives "001", and 255 with width 8 gives
// "000000FF".
QString hex(quint32 value, int width)
{
    return QStringLiteral("%1").arg(value, width, 16, QLatin1Char('0')).toUpper();
}

QString demangled(const std::type_info& type)
{
    int status = 0;
    // On success __cxa_demangle returns a malloc'd buffer, which std::free releases. On failure
    // name is null, free does nothing, and the raw type name is kept.
    char* name = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    const QString result = QString::fromLatin1(status == 0 && name ? name : type.name());
    std::free(name);
    return result;
}

// A graphic control (label, speed button) counts as having no window of its
// own, and its source path ends with its own name.
bool isGraphicControl(const QWidget* widget)
{
    return qobject_cast<const QLabel*>(widget) || qobject_cast<const QToolButton*>(widget);
}

// The parts Qt builds inside its own controls (a grid's viewport, a spin box's
// edit, a tab widget's page stack) are named "qt_..." and are no controls of
// the program's windows.
bool isQtInnerWidget(const QWidget* widget)
{
    return widget->objectName().startsWith(QLatin1String("qt_"));
}

// A top-level window or a direct child of an MDI subwindow counts as a form, and the upward walks
// in ErrorSourcePath stop there.
bool isForm(const QWidget* widget)
{
    return widget->isWindow() || qobject_cast<QMdiSubWindow*>(widget->parentWidget());
}

} // namespace

void SetConnectionErrorAccess(ConnectionErrorAccess access)
{
    // Installing a pair whose errors function is empty sends connectionErrors back to the data
    // module fallback.
    installedErrorAccess() = std::move(access);
}

LogEnvironment LogEnvironment::system()
{
    // The clock is stored as a callable and read again by each timeStamp call, so every entry gets
    // the time it was written.
    return {ProgramFolder(), QSysInfo::machineHostName(), [] { return QDateTime::currentDateTime(); }};
}

QString ErrorKindText(const QString& className)
{
    for (const auto& kind : errorKinds)
        if (className == QLatin1String(kind.className))
            return QString::fromUtf8(kind.text);
    // An empty result tells HandleAppException to show the exception's own what() text.
    return {};
}

QString ErrorClassName(const std::exception& error)
{
    // AppError is checked first so its own class name wins. The standard types then map onto the
    // names errorKinds knows: for example std::out_of_range gives "ERangeError", which is shown as
    // "Przekroczono dopuszczalny zakres".
    if (const auto* own = dynamic_cast<const AppError*>(&error))
        return QString::fromLatin1(own->className());
    if (dynamic_cast<const std::overflow_error*>(&error))
        return QStringLiteral("EIntOverflow");
    if (dynamic_cast<const std::underflow_error*>(&error))
        return QStringLiteral("EUnderflow");
    if (dynamic_cast<const std::invalid_argument*>(&error))
        return QStringLiteral("EConvertError");
    if (dynamic_cast<const std::domain_error*>(&error))
        return QStringLiteral("EDivByZero");
    if (dynamic_cast<const std::out_of_range*>(&error) || dynamic_cast<const std::range_error*>(&error))
        return QStringLiteral("ERangeError");
    if (dynamic_cast<const std::bad_alloc*>(&error))
        return QStringLiteral("EOutOfMemory");
    // Any other type gives its demangled name, such as "std::runtime_error". Having no errorKinds
    // row, it leads HandleAppException to show what().
    return demangled(typeid(error));
}

QString TranslateServerMessage(const QString& text, const QString& currentDatabase)
{
    const QString accountNull =
        QStringLiteral("Cannot insert the value NULL into column 'UID_fktPlanKont', table '") + currentDatabase
        + QStringLiteral(".dbo.fktDowodyKsSzcz'; column does not allow nulls. INSERT fails");
    // This exact message, built with the current database name, is checked before the prefixes. It
    // also starts with the "Cannot insert the value NULL into column" prefix and would otherwise
    // get the generic wording.
    if (text == accountNull)
        return QStringLiteral("Wybierz poprawnie konto");
    for (const auto& rule : serverMessagePrefixes)
        if (text.startsWith(QLatin1String(rule.prefix)))
            return QString::fromUtf8(rule.text);
    return text;
}

QString ServerErrorForUser(const data::ProviderErrorRecord& error)
{
    constexpr int ProceduresOwnMessage = 50000;
    // Native number 50000 carries a text written by a stored procedure, shown as it is apart from
    // trimming.
    if (error.nativeError == ProceduresOwnMessage)
        return error.description.trimmed();
    // Compiled once. Capture 1 is the first single-quoted name in the description, used only for
    // the three native numbers below.
    static const QRegularExpression quotedName(QStringLiteral("'([^']*)'"));
    if (const QRegularExpressionMatch name = quotedName.match(error.description); name.hasMatch()) {
        switch (error.nativeError) {
        case 207:
            return QStringLiteral("Nieprawidłowa nazwa kolumny '%1'.").arg(name.captured(1));
        case 208:
            return QStringLiteral("Nieprawidłowa nazwa obiektu '%1'.").arg(name.captured(1));
        case 2812:
            return QStringLiteral("Nie można odnaleźć procedury składowanej '%1'.").arg(name.captured(1));
        default:
            break;
        }
    }
    // When the table has no row, the description comes back unchanged and the user gets a generic
    // sentence with the native number instead of the raw server text.
    const QString translated = TSysExceptions::TranslateAdoError(error);
    if (translated != error.description)
        return translated;
    return QStringLiteral("Serwer bazy danych odrzucił zapytanie (błąd nr %1).").arg(error.nativeError);
}

// Climbs past Qt's inner widgets to the first widget of the program, then lists names upward to
// the form, each followed by a backslash and with inner widgets skipped. A button "btnZapisz" on
// "panel" in form "fmMain" gives "btnZapisz\panel\fmMain\". A null or non-widget sender gives
// "NIL".
QString ErrorSourcePath(const QObject* sender)
{
    const auto* widget = qobject_cast<const QWidget*>(sender);
    // The walk also stops at a form, so a form named "qt_..." is still used as the start.
    while (widget && isQtInnerWidget(widget) && !isForm(widget))
        widget = widget->parentWidget();
    if (!widget)
        return QStringLiteral("NIL");
    QString path = widget->objectName() + QLatin1Char('\\');
    if (isGraphicControl(widget))
        return path;
    while (!isForm(widget) && widget->parentWidget()) {
        widget = widget->parentWidget();
        if (!isQtInnerWidget(widget))
            path += widget->objectName() + QLatin1Char('\\');
    }
    return path;
}

QString LogComputerName(const QString& hostName)
{
    // Keeps the part before the first dot, cut to 15 characters. An empty result, for example from
    // an empty host name, gives "(Nieznany)".
    const QString name = hostName.section(QLatin1Char('.'), 0, 0).left(15);
    return name.isEmpty() ? QStringLiteral("(Nieznany)") : name;
}

TSysExceptions::TSysExceptions(LogEnvironment environment) : m_environment(std::move(environment))
{
    // The computer name is part of the file name, so computers sharing one program folder write
    // separate logs under its Raporty folder.
    m_logFileName = QDir(m_environment.programDir).filePath(
        QStringLiteral("Raporty/R27-MOVITZ_LOG_%1.TXT").arg(LogComputerName(m_environment.hostName)));
}

void TSysExceptions::HandleAppException(const QObject* sender, const std::exception& error)
{
    // Database errors are shown from the connection's own error list rather than from what().
    if (dynamic_cast<const data::DatabaseError*>(&error)) {
        ShowServerErrors();
        return;
    }
    QString text = ErrorKindText(ErrorClassName(error));
    if (text.isEmpty())
        text = QString::fromUtf8(error.what());
    text = TranslateServerMessage(text, CurrentDatabase);
    // An access-violation text is dropped entirely: it is neither logged nor shown.
    if (text == AccessViolationText)
        return;
    // Logging comes before the dialog, so the entry exists even while the dialog is open. An
    // abstract-method error is logged but not shown.
    LogLocal(sender, error);
    if (text != AbstractErrorText)
        ShowDialog(QStringLiteral("Błąd lokalny !"), text, 2, true);
}

void TSysExceptions::ShowServerErrors()
{
    const ConnectionErrorAccess access = connectionErrors();
    const data::ProviderErrorList errors = access.errors ? access.errors() : data::ProviderErrorList{};
    QString message;
    // Each record is logged with its zero-based index, while the user's list is numbered from 1:
    // "1.text", "2.text", and so on.
    for (int i = 0; i < errors.size(); ++i) {
        LogServerError(errors[i], i);
        message += QString::number(i + 1) + QLatin1Char('.') + TranslateAdoError(errors[i]) + crlf;
    }
    // The list is cleared after it is shown so the next failure does not repeat these records.
    // With an empty list the dialog still opens with an empty message.
    if (access.clear)
        access.clear();
    ShowDialog(QStringLiteral("Błąd z serwera!"), message, 2, true);
}

QString TSysExceptions::TranslateAdoError(const data::ProviderErrorRecord& error)
{
    // The cast makes a negative native error compare by its bit pattern with the table's unsigned
    // entries.
    const auto native = static_cast<quint32>(error.nativeError);
    for (const auto& row : serverErrorTexts)
        if (row.number == error.number && row.nativeError == native)
            return QString::fromUtf8(row.text);
    return error.description;
}

void TSysExceptions::LogLocal(const QObject* sender, const std::exception& error)
{
    appendToLog(crlf + timeStamp() + QStringLiteral(".LOCAL.Source:") + ErrorSourcePath(sender) + crlf
                + localBlanks + QStringLiteral(".Except:") + ErrorClassName(error) + crlf + localBlanks
                + QStringLiteral(".Msg:") + QString::fromUtf8(error.what()) + crlf);
}

void TSysExceptions::LogServerError(const data::ProviderErrorRecord& error, int index)
{
    const QString head = timeStamp() + QStringLiteral(".SERVER");
    // Only the first record of a batch starts with a blank line and the time stamp. Later records
    // are indented by the head's width so their index columns line up.
    const QString lead = index == 0 ? crlf + head : QString(head.size(), QLatin1Char(' '));
    appendToLog(lead + QLatin1Char('.') + hex(quint32(index), 3) + QLatin1Char('.') + hex(error.number, 8)
                + QLatin1Char('.') + hex(static_cast<quint32>(error.nativeError), 8) + crlf + serverBlanks
                + QStringLiteral(".Msg:") + error.description + crlf + serverBlanks
                + QStringLiteral(".Source:") + error.source + crlf + serverBlanks
                + QStringLiteral(".SQLstate:") + error.sqlState + crlf);
}

void TSysExceptions::LogInfo(const QString& text)
{
    appendToLog(crlf + timeStamp() + QStringLiteral(".INFO.") + text + crlf);
}

// text is emptied first and gets each description followed by CRLF. The list is cleared only when
// asked and when a clear function exists.
void TSysExceptions::JoinAdoErrors(bool clear, QString& text)
{
    const ConnectionErrorAccess access = connectionErrors();
    text.clear();
    if (access.errors)
        for (const auto& error : access.errors())
            text += error.description + crlf;
    if (clear && access.clear)
        access.clear();
}

QString TSysExceptions::timeStamp() const
{
    const QDateTime now = m_environment.now();
    // Gives, for example, "05-03-2021.14:07:09", which is 19 characters in every case.
    return now.toString(QStringLiteral("dd-MM-yyyy")) + QLatin1Char('.') + now.toString(QStringLiteral("HH:mm:ss"));
}

void TSysExceptions::appendToLog(const QString& entry) const
{
    // The folder is created before each write, so a Raporty folder deleted while the program runs
    // is made again.
    QDir().mkpath(QFileInfo(m_logFileName).absolutePath());
    QFile file(m_logFileName);
    QStringEncoder encoder("windows-1250");
    // The log is kept in Windows-1250, the same code page Cp1250ToUtf8 reads.
    const QByteArray bytes = encoder.encode(entry);
    // The log holds names and figures: a new one is readable by its owner only.
    const bool written = file.open(QIODevice::WriteOnly | QIODevice::Append, QFileDevice::ReadOwner | QFileDevice::WriteOwner)
                         && file.write(bytes) == bytes.size() && file.flush();
    // The file is opened and closed for each entry, so earlier entries stay on disk if the program
    // stops. Any failure to open, write in full or flush leads to the one-time warning.
    if (!written)
        tellLogUnwritable(file.errorString());
}

// Said once a run: the entries that follow are lost as well.
void TSysExceptions::tellLogUnwritable(const QString& reason) const
{
    // std::exchange sets the flag and returns its old value. The flag belongs to this handler
    // object, so each object warns at most once.
    if (std::exchange(m_toldUnwritable, true))
        return;
    ShowDialog(QStringLiteral("Dziennik błędów"),
               QStringLiteral("\r\nNie można zapisać dziennika błędów %1 (%2).\r\nBłędy nie będą w nim zapisywane.")
                   .arg(QDir::toNativeSeparators(m_logFileName), reason),
               2, true);
}

void SetAppExceptionHandler(AppExceptionHandler handler)
{
    // Reset first so that a handler installed directly has no log for unguarded notes.
    // InstallErrorHandler sets it again afterwards.
    installedErrorLog() = nullptr;
    if (!handler) {
        widgets::setErrorReporter({});
        return;
    }
    // The reporter rethrows the exception_ptr to recover a std::exception. Anything else reaches
    // the handler as an AppError with "Nieznany błąd".
    widgets::setErrorReporter([handler = std::move(handler)](const QObject* sender, std::exception_ptr error) {
        try {
            std::rethrow_exception(error);
        } catch (const std::exception& known) {
            handler(sender, known);
        } catch (...) {
            handler(sender, AppError(QStringLiteral("Nieznany błąd")));
        }
    });
}

// The pointer is not owned and must stay valid while it is installed. A null pointer removes the
// reporter.
void InstallErrorHandler(TSysExceptions* handler)
{
    if (!handler) {
        SetAppExceptionHandler({});
        return;
    }
    SetAppExceptionHandler(
        [handler](const QObject* sender, const std::exception& error) { handler->HandleAppException(sender, error); });
    // Must follow SetAppExceptionHandler, which clears this slot.
    installedErrorLog() = handler;
}

// noexcept: without an installed handler nothing is written, and a failure while logging is
// swallowed.
void LogInfoNote(const QString& text) noexcept
{
    try {
        if (installedErrorLog())
            installedErrorLog()->LogInfo(text);
    } catch (...) {
        // the log is not written; nothing else depends on it
    }
}

void HandleCurrentException(const QObject* sender) noexcept
{
    widgets::reportCurrentError(sender);
}

// Called from TApplication::notify's catch block, so the exception that escaped is still the
// current one when it is passed on.
void HandleUnguardedException(const QObject* receiver) noexcept
{
    try {
        const QString note = QStringLiteral("Błąd poza osłoną obsługi zdarzenia. Source:") + ErrorSourcePath(receiver);
        // Also goes to stderr, so the note is visible even when no log handler is installed.
        std::fprintf(stderr, "%s\n", note.toLocal8Bit().constData());
        if (installedErrorLog())
            installedErrorLog()->LogInfo(note);
    } catch (...) {
        // the note is lost; the error itself is still handled
    }
    // Kept outside the try so that a failure while writing the note never stops the error itself
    // from being reported.
    HandleCurrentException(receiver);
}
