/*
 * Tests the error handler TSysExceptions and its free helpers. It covers where and how errors are
 * logged, how server error records and local exceptions become Polish dialog texts, how the
 * control that raised an error is named, and that the application keeps delivering events after a
 * slot throws. Each handler test builds a Fixture: its handler writes into a temporary folder with
 * a fixed host and clock, and its DialogScript records each dialog request instead of showing it.
 * Server errors reach the handler through a global access hook that the Fixture points at its own
 * list, so a test fills that list before raising a data::DatabaseError and then checks the
 * recorded dialogs, the log's bytes and the list.
 */
#include "core/errors.h"
#include "core/f_dialog.h"
#include "core/globals.h"
#include "core/u_Application.h"
#include "core/u_SysExceptions.h"
#include "platform/data/field_type.h"

#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>
#include <QtTest/QtTest>
#include <QtWidgets/QFrame>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMdiArea>
#include <QtWidgets/QMdiSubWindow>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QDateEdit>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QTableView>
#include <QtWidgets/QToolButton>
#include <QtCore/QDir>

namespace {

// A fixed clock makes the timestamps the handler writes repeatable, so a whole log can be compared
// byte for byte with a stored file.
const QDateTime fixedTime(QDate(2021, 3, 5), QTime(14, 2, 3));

// Builds a provider error record with one fixed source text and, unless given, SQL state "42000",
// so each test varies only the number, native code and description.
data::ProviderErrorRecord record(quint32 number, qint32 native, const QString& description,
                                 const QString& sqlState = QStringLiteral("42000"))
{
    return {number, native, description, QStringLiteral("Microsoft OLE DB Provider for SQL Server"), sqlState};
}

// A handler with a fixed clock and host, a log folder of its own, a recorded
// dialog and a connection error list the test fills.
class Fixture {
public:
    // The handler gets the temporary folder as log root, the host name and a clock returning
    // fixedTime. Members are initialised in declaration order, so dir exists before handler reads
    // its path.
    explicit Fixture(const QString& host = QStringLiteral("KSIEGOWOSC-PLACE-01.firma.pl"))
        : handler({dir.path(), host, [] { return fixedTime; }})
    {
        // The hook's two lambdas capture this to read and clear serverErrors, so the destructor
        // resets the hook; otherwise a later test would call into a destroyed Fixture.
        SetConnectionErrorAccess({[this] { return serverErrors; }, [this] { serverErrors.clear(); }});
    }
    ~Fixture() { SetConnectionErrorAccess({}); }

    // Reads the whole log, or gives an empty array when no file was written, so content checks
    // need no separate existence check.
    QByteArray log() const
    {
        QFile file(handler.logFileName());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Declared before handler, which takes this folder's path while it is being constructed.
    QTemporaryDir dir;
    DialogScript script;
    // Bound to the script's own list of requests; script is declared first, so it exists when this
    // reference is taken.
    const QList<DialogRequest>& dialogs = script.requests();
    // The connection's error list that the access hook hands to the handler; the handler's clear
    // call empties it.
    data::ProviderErrorList serverErrors;
    TSysExceptions handler;
};

} // namespace

// QTest runs these slots in declaration order: log file tests, then server error texts, then local
// errors and source paths, then the event loop.
class TestSysExceptions : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void goldenLogFile();
    void logFileNameUsesComputerName_data();
    void logFileNameUsesComputerName();
    void anUnwritableLogIsSaidOnce();
    void logIsReadableByItsOwnerOnly();

    void serverErrorTranslation_data();
    void serverErrorTranslation();
    void serverErrorsReachTheUserInPolish_data();
    void serverErrorsReachTheUserInPolish();
    void serverErrorsAreShownNumberedAndCleared();
    void emptyServerErrorListShowsEmptyDialog();
    void joinAdoErrors();

    void localErrorTexts_data();
    void localErrorTexts();
    void accessViolationIsNeitherLoggedNorShown();
    void abstractErrorIsLoggedNotShown();
    void sourcePath_data();
    void sourcePath();

    void applicationKeepsRunningAfterErrors_data();
    void applicationKeepsRunningAfterErrors();
    void noErrorInFlightIsNoError();
};

// Writes a conversion error from a nested control, a group of three server errors and an
// information line into one log. It then compares that log byte for byte with the stored golden
// file; the Polish letters in a description and in the user name check the log's text encoding.
void TestSysExceptions::goldenLogFile()
{
    Fixture f;
    QWidget form;
    // Names form, panel and edit, so the logged source path runs from the edit up to the form.
    form.setObjectName(QStringLiteral("fZlecenia"));
    auto* panel = new QFrame(&form);
    panel->setObjectName(QStringLiteral("panDaty"));
    auto* edit = new QLineEdit(panel);
    edit->setObjectName(QStringLiteral("xDataOd"));

    f.handler.HandleAppException(edit, EConvertError(QStringLiteral("'31-02-2021' is not a valid date")));
    f.serverErrors = {
        record(0x80040E14, 2627,
               QStringLiteral("Violation of PRIMARY KEY constraint 'PK_kdtZlecenia'. Cannot insert duplicate key in "
                              "object 'kdtZlecenia'."),
               QStringLiteral("23000")),
        record(0x80040E14, 3621, QStringLiteral("The statement has been terminated."), QStringLiteral("01000")),
        record(0x80040E14, 50000, QStringLiteral("Błędna kwota rachunku: żółć")),
    };
    // The handler takes its records from the connection's list through the hook, not from the
    // error (emptyServerErrorListShowsEmptyDialog shows this), so filling serverErrors is what
    // puts these three records in the log.
    f.handler.HandleAppException(nullptr, data::DatabaseError(f.serverErrors));
    f.handler.LogInfo(QStringLiteral("Program START. Version:1.0.0.1. User:KSIĘGOWA"));

    // R27_TEST_SOURCE_DIR must point at the source tree, or the open fails and the test stops
    // here.
    QFile golden(qEnvironmentVariable("R27_TEST_SOURCE_DIR") + QStringLiteral("/core/tests/data/golden_log.txt"));
    QVERIFY(golden.open(QIODevice::ReadOnly));
    QCOMPARE(f.log(), golden.readAll());
    // The host's first label, cut to 15 characters, ends the file name, and the file sits in a
    // Raporty subfolder of the log root.
    QVERIFY(f.handler.logFileName().endsWith(QStringLiteral("/Raporty/R27-MOVITZ_LOG_KSIEGOWOSC-PLAC.TXT")));
}

// The log holds names and figures: no other user of the machine reads it.
void TestSysExceptions::logIsReadableByItsOwnerOnly()
{
    Fixture f;
    // Two writes, so the check covers the file as it is after more than one entry.
    f.handler.LogInfo(QStringLiteral("Program START. Version:1.0.0.1. User:KSIĘGOWA"));
    f.handler.LogInfo(QStringLiteral("Program STOP."));
    const QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ReadOther
                                            | QFileDevice::WriteOther;
    QVERIFY(QFile::exists(f.handler.logFileName()));
    // Masks the group and other read and write bits; every one of them must be clear.
    QCOMPARE(QFileInfo(f.handler.logFileName()).permissions() & others, QFileDevice::Permissions());
}

void TestSysExceptions::logFileNameUsesComputerName_data()
{
    // Rows map a host to the log's file name. Only the part before the first dot is used, cut to
    // 15 characters, and an empty host becomes "(Nieznany)".
    QTest::addColumn<QString>("host");
    QTest::addColumn<QString>("fileName");
    QTest::newRow("short") << "kadry" << "R27-MOVITZ_LOG_kadry.TXT";
    QTest::newRow("first label") << "kadry.firma.local" << "R27-MOVITZ_LOG_kadry.TXT";
    // "stanowisko-kadrowe-2" has 20 characters; its first 15 are "stanowisko-kadr".
    QTest::newRow("cut to 15") << "stanowisko-kadrowe-2" << "R27-MOVITZ_LOG_stanowisko-kadr.TXT";
    QTest::newRow("unknown") << "" << "R27-MOVITZ_LOG_(Nieznany).TXT";
}

void TestSysExceptions::logFileNameUsesComputerName()
{
    QFETCH(QString, host);
    QFETCH(QString, fileName);
    Fixture f(host);
    QCOMPARE(QFileInfo(f.handler.logFileName()).fileName(), fileName);
    // Whatever the host, the file's parent folder is named Raporty.
    QCOMPARE(QFileInfo(f.handler.logFileName()).dir().dirName(), QStringLiteral("Raporty"));
}

// A log that cannot be written is said once, in the message dialog, before
// the error's own message; the errors themselves are still shown.
void TestSysExceptions::anUnwritableLogIsSaidOnce()
{
    Fixture f;
    // A file where the folder "Raporty" should be: the log cannot be written.
    QFile blocker(f.dir.filePath(QStringLiteral("Raporty")));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // Two errors and one information line give three dialogs: the log warning before the first
    // error's message, and each error's own text. The warning is not repeated for the second
    // error, and the information line opens no dialog.
    f.handler.HandleAppException(nullptr, EConvertError(QStringLiteral("x")));
    f.handler.HandleAppException(nullptr, EConvertError(QStringLiteral("y")));
    f.handler.LogInfo(QStringLiteral("notatka"));
    QCOMPARE(f.dialogs.size(), 3);
    QCOMPARE(f.dialogs[0].caption, QStringLiteral("Dziennik błędów"));
    // The warning opens with CRLF, names the log with native separators and gives the failure
    // reason in parentheses; the reason's own wording is not checked.
    QVERIFY2(f.dialogs[0].text.startsWith(QStringLiteral("\r\nNie można zapisać dziennika błędów ")
                                          + QDir::toNativeSeparators(f.handler.logFileName()) + QStringLiteral(" (")),
             qPrintable(f.dialogs[0].text));
    QVERIFY(f.dialogs[0].text.endsWith(QStringLiteral(").\r\nBłędy nie będą w nim zapisywane.")));
    QCOMPARE(f.dialogs[1].text, QStringLiteral("Nieprawidłowa wartość"));
    QCOMPARE(f.dialogs[2].text, QStringLiteral("Nieprawidłowa wartość"));
    // The log's path runs through the plain file, so no log file can exist there.
    QVERIFY(!QFile::exists(f.handler.logFileName()));
}

void TestSysExceptions::serverErrorTranslation_data()
{
    // Rows of error number, native code and expected Polish text. The same native code can
    // translate differently by number: 547 gives one text under 0x80040E14 and another under
    // 0x80040E2F.
    QTest::addColumn<quint32>("number");
    QTest::addColumn<qint32>("native");
    QTest::addColumn<QString>("text");
    const QString duplicate =
        QStringLiteral("Podana wartość klucza już istnieje. Nie można wstawić drugiej pozycji z takim samym kluczem");
    const QString stopped = QStringLiteral("Instrukcja została zatrzymana");
    QTest::newRow("E14 2627") << 0x80040E14u << 2627 << duplicate;
    QTest::newRow("E2F 2627") << 0x80040E2Fu << 2627 << duplicate;
    QTest::newRow("E14 515") << 0x80040E14u << 515 << "Wartość pola nie może być pusta";
    QTest::newRow("E2F 515") << 0x80040E2Fu << 515 << "Wartość pola nie może być pusta";
    QTest::newRow("E14 547") << 0x80040E14u << 547 << "Aktualizacja nie powiodła się z powodu przekroczenia ograniczenia";
    QTest::newRow("E2F 547") << 0x80040E2Fu << 547 << "Nastąpiło naruszenie ograniczenia w połączeniu kluczy tabel";
    QTest::newRow("E14 3621") << 0x80040E14u << 3621 << stopped;
    QTest::newRow("E57 3621") << 0x80040E57u << 3621 << stopped;
    QTest::newRow("E2F 3621") << 0x80040E2Fu << 3621 << stopped;
    QTest::newRow("E14 170") << 0x80040E14u << 170 << "Nieprawidłowa składnia zapytania SQL w linii";
    QTest::newRow("E14 156") << 0x80040E14u << 156 << "Nieprawidłowa składnia zapytania SQL w pobliżu słowa kluczowego";
    QTest::newRow("E14 213") << 0x80040E14u << 213
                             << "Błąd dodania pozycji. Nazwa kolumny lub liczba podanych wartości nie odpowiada "
                                "definicji tabeli";
    QTest::newRow("E07 241") << 0x80040E07u << 241 << "Błąd składni dla konwersji wartości daty/czasu z ciągu znaków";
    QTest::newRow("E07 242") << 0x80040E07u << 242
                             << "Wartość daty/czasu poza dopuszczalnym zakresem przy konwersji z ciągu znaków";
    const QString notANumber = QStringLiteral("Błąd konwersji ciągu znaków na wartość liczbową");
    QTest::newRow("E07 245") << 0x80040E07u << 245 << notANumber;
    QTest::newRow("E14 245") << 0x80040E14u << 245 << notANumber;
    QTest::newRow("E14 8101") << 0x80040E14u << 8101
                              << "Bieżące zapytanie SQL nie może bezpośrednio nadać wartości dla kolumny IDENTITY";
    QTest::newRow("E14 544") << 0x80040E14u << 544
                             << "Nie można bezpośrednio nadać wartości dla kolumny IDENTITY, gdy IDENTITY_INSERT jest "
                                "wyłączone";
    QTest::newRow("E14 8102") << 0x80040E14u << 8102 << "Nie można zmieniać wartości kolumny IDENTITY";
    QTest::newRow("E38 32") << 0x80040E38u << 32
                            << "Pozycja do aktualizacji nie może być znaleziona. Dane mogły być zmienione od "
                               "ostatniego odczytu";
    QTest::newRow("E14 2748") << 0x80040E14u << 2748 << "Niewłaściwy typ danych parametru funkcji RAISERROR";
    QTest::newRow("E57 8115") << 0x80040E57u << 8115 << "Błąd przepełnienia przy konwersji zmiennych typu numeric";
    QTest::newRow("E14 2757") << 0x80040E14u << 2757 << "Błąd w instrukcji RAISERROR. Nieprawidłowe parametry";
    QTest::newRow("E21 0") << 0x80040E21u << 0 << "Nieprawidłowa wartość znaku dla instrukcji CAST";
    QTest::newRow("E10 201") << 0x80040E10u << 201 << "Procedura SQL wymaga dodatkowego paramteru";
    QTest::newRow("4005 1009") << 0x80004005u << 1009
                               << "Informacja o kluczowej kolumnie jest niedostateczna lub nieprawidłowa";
    QTest::newRow("4005 0") << 0x80004005u << 0 << "Błąd połączenia";
    // What the embedded server and SQL Server answer in English reaches the
    // clerk in Polish: a text too long for its column, a column or a table of
    // a schema the program does not find.
    const QString tooLong = QStringLiteral("Tekst lub wartość są za długie dla pola bazy danych. Nie można zapisać");
    QTest::newRow("E14 8152 truncated") << 0x80040E14u << 8152 << tooLong;
    QTest::newRow("E57 8152 truncated") << 0x80040E57u << 8152 << tooLong;
    QTest::newRow("E14 207 invalid column")
        << 0x80040E14u << 207 << "Nieprawidłowa nazwa kolumny (baza danych nie odpowiada wersji programu)";
    QTest::newRow("E14 208 invalid object")
        << 0x80040E14u << 208 << "Nieprawidłowa nazwa obiektu (baza danych nie odpowiada wersji programu)";
    // The last three rows keep the record's own description: a native code with no entry, a known
    // code under a number it is not listed for, and a negative code, which does not match the text
    // of its positive value.
    QTest::newRow("unknown native keeps server text") << 0x80040E14u << 2628 << "server's own text";
    QTest::newRow("native of another number") << 0x80040E57u << 2627 << "server's own text";
    QTest::newRow("negative native") << 0x80040E14u << -2627 << "server's own text";
}

void TestSysExceptions::serverErrorTranslation()
{
    QFETCH(quint32, number);
    QFETCH(qint32, native);
    QFETCH(QString, text);
    // Each record carries "server's own text" as description, so rows with no translation can show
    // that the description passes through unchanged.
    QCOMPARE(TSysExceptions::TranslateAdoError(record(number, native, QStringLiteral("server's own text"))), text);
}

// What a window tells its user of a server's error: never the server's English.
void TestSysExceptions::serverErrorsReachTheUserInPolish_data()
{
    // ServerErrorForUser keeps the name quoted in the server's text for an unknown column, object
    // or procedure: 'Kwota7' reappears in "Nieprawidłowa nazwa kolumny 'Kwota7'.".
    // TranslateAdoError gives a fixed text for 207 and 208 instead.
    QTest::addColumn<quint32>("number");
    QTest::addColumn<qint32>("native");
    QTest::addColumn<QString>("server");
    QTest::addColumn<QString>("told");
    QTest::newRow("unknown column") << 0x80040E14u << 207 << "Invalid column name 'Kwota7'." << "Nieprawidłowa nazwa kolumny 'Kwota7'.";
    // The number here is not one the translation rows list for 208, yet the object's name is still
    // carried over.
    QTest::newRow("unknown object") << 0x80040E37u << 208 << "Invalid object name 'kdtBrak'." << "Nieprawidłowa nazwa obiektu 'kdtBrak'.";
    QTest::newRow("unknown procedure") << 0x80040E14u << 2812 << "Could not find stored procedure 'pl_Brak'."
                                       << "Nie można odnaleźć procedury składowanej 'pl_Brak'.";
    QTest::newRow("duplicate key") << 0x80040E2Fu << 2627
                                   << "Violation of PRIMARY KEY constraint 'PK_kdtPityZ'. Cannot insert duplicate key in object 'dbo.kdtPityZ'."
                                   << "Podana wartość klucza już istnieje. Nie można wstawić drugiej pozycji z takim samym kluczem";
    // A native code with no text of its own, such as 8134 here or 787 below, becomes a generic
    // refusal that names the code.
    QTest::newRow("division by zero") << 0x80040E14u << 8134 << "Divide by zero error encountered."
                                      << "Serwer bazy danych odrzucił zapytanie (błąd nr 8134).";
    QTest::newRow("constraint of the embedded server") << 0x80040E2Fu << 787 << "FOREIGN KEY constraint failed"
                                                       << "Serwer bazy danych odrzucił zapytanie (błąd nr 787).";
    // Native 50000 carries a procedure's own message, which is passed on with its trailing space
    // removed.
    QTest::newRow("a procedure's own message") << 0x80040E14u << 50000 << "Brak tabeli podatkowej na rok 2025 "
                                               << "Brak tabeli podatkowej na rok 2025";
}

void TestSysExceptions::serverErrorsReachTheUserInPolish()
{
    QFETCH(quint32, number);
    QFETCH(qint32, native);
    QFETCH(QString, server);
    QFETCH(QString, told);
    QCOMPARE(ServerErrorForUser(record(number, native, server)), told);
}

void TestSysExceptions::serverErrorsAreShownNumberedAndCleared()
{
    Fixture f;
    f.serverErrors = {record(0x80040E14, 2627, QStringLiteral("dup")), record(0x80040E14, 3621, QStringLiteral("t")),
                      record(0x80040E14, 99999, QStringLiteral("Własny komunikat procedury"))};
    // The error carries an empty list; the dialog text is built from serverErrors, which the
    // Fixture's hook supplies.
    f.handler.HandleAppException(nullptr, data::DatabaseError({}));
    QCOMPARE(f.dialogs.size(), 1);
    QCOMPARE(f.dialogs[0].caption, QStringLiteral("Błąd z serwera!"));
    QCOMPARE(f.dialogs[0].buttons, quint8(2));
    // Each entry is numbered from 1 and followed by CRLF; native 99999 has no translation, so its
    // description is shown as it is.
    QCOMPARE(f.dialogs[0].text,
             QStringLiteral("1.Podana wartość klucza już istnieje. Nie można wstawić drugiej pozycji z takim samym "
                            "kluczem\r\n2.Instrukcja została zatrzymana\r\n3.Własny komunikat procedury\r\n"));
    // After showing them, the handler clears the connection's list through the hook.
    QVERIFY(f.serverErrors.isEmpty());
    // One empty line before the group, none between its entries.
    QVERIFY(f.log().startsWith("\r\n"));
    QCOMPARE(f.log().count("\r\n\r\n"), 0);
    QCOMPARE(f.log().count(".SERVER."), 1);
}

void TestSysExceptions::emptyServerErrorListShowsEmptyDialog()
{
    Fixture f;
    // The error carries one record, but the connection's list is empty: the dialog still opens,
    // with empty text, and nothing is logged.
    f.handler.HandleAppException(nullptr, data::DatabaseError({record(0x80040E14, 2627, QStringLiteral("copy"))}));
    QCOMPARE(f.dialogs.size(), 1);
    QCOMPARE(f.dialogs[0].caption, QStringLiteral("Błąd z serwera!"));
    QCOMPARE(f.dialogs[0].text, QString());
    QVERIFY(!QFile::exists(f.handler.logFileName()));
}

void TestSysExceptions::joinAdoErrors()
{
    Fixture f;
    f.serverErrors = {record(0x80040E14, 50000, QStringLiteral("Brak stawki")), record(0x80040E14, 3621, QStringLiteral("x"))};
    QString text = QStringLiteral("old");
    // With false the text is replaced, so "old" is gone. Each description is followed by CRLF,
    // with no translation (3621 shows "x"), and the list is kept.
    f.handler.JoinAdoErrors(false, text);
    QCOMPARE(text, QStringLiteral("Brak stawki\r\nx\r\n"));
    QCOMPARE(f.serverErrors.size(), 2);
    // With true the same text results from the same list, which is then cleared.
    f.handler.JoinAdoErrors(true, text);
    QCOMPARE(text, QStringLiteral("Brak stawki\r\nx\r\n"));
    QVERIFY(f.serverErrors.isEmpty());
    // Joining opens no dialog.
    QVERIFY(f.dialogs.isEmpty());
}

void TestSysExceptions::localErrorTexts_data()
{
    // Rows give the kind of exception to throw, its message and the text the dialog should show.
    // Lower-case kinds and EConvertError pick a concrete exception in the test; any other kind is
    // thrown as an AppError reporting that kind as its class name.
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("shown");
    // Makes a row's kind a QString from Latin-1 bytes.
    const auto own = [](const char* name) { return QString::fromLatin1(name); };
    QTest::newRow("EConvertError") << own("EConvertError") << "'x' is not a valid integer value"
                                   << "Nieprawidłowa wartość";
    QTest::newRow("EDivByZero") << own("EDivByZero") << "m" << "Dzielenie przez zero";
    QTest::newRow("EZeroDivide") << own("EZeroDivide") << "m" << "Dzielenie przez zero";
    QTest::newRow("ERangeError") << own("ERangeError") << "m" << "Przekroczono dopuszczalny zakres";
    QTest::newRow("EStackOverflow") << own("EStackOverflow") << "m" << "Przepełnienie stosu";
    QTest::newRow("EOutOfMemory") << own("EOutOfMemory") << "m" << "Brak pamięci dla operacji";
    QTest::newRow("EInvalidPointer") << own("EInvalidPointer") << "m" << "Nieprawidłowy wskaźnik pamięci";
    QTest::newRow("EOverflow") << own("EOverflow") << "m" << "Przepełnienie zakresu zmiennej w obliczeniach";
    QTest::newRow("EIntOverflow") << own("EIntOverflow") << "m" << "Przepełnienie zakresu zmiennej w obliczeniach";
    QTest::newRow("EUnderflow") << own("EUnderflow") << "m" << "Wartość zbyt mała";
    QTest::newRow("EInvalidOp") << own("EInvalidOp") << "m" << "Błąd obliczeń";
    QTest::newRow("EVariantError") << own("EVariantError") << "m" << "Błąd zmiennej typu VARIANT";
    QTest::newRow("std::overflow_error") << own("overflow") << "m" << "Przepełnienie zakresu zmiennej w obliczeniach";
    QTest::newRow("std::invalid_argument") << own("invalid") << "m" << "Nieprawidłowa wartość";
    QTest::newRow("data conversion error") << own("dataConversion") << "'abc' is not a valid integer value"
                                           << "Nieprawidłowa wartość";
    QTest::newRow("std::domain_error") << own("domain") << "m" << "Dzielenie przez zero";
    QTest::newRow("std::out_of_range") << own("range") << "m" << "Przekroczono dopuszczalny zakres";
    QTest::newRow("plain error keeps its text") << own("Exception") << "Brak pliku wzorca" << "Brak pliku wzorca";
    QTest::newRow("std::runtime_error keeps its text") << own("runtime") << "Coś poszło źle" << "Coś poszło źle";
    // Messages that begin with a known server phrase are replaced by fixed texts that themselves
    // start with a space.
    QTest::newRow("primary key") << own("Exception")
                                 << "Violation of PRIMARY KEY constraint 'PK_x'. Cannot insert duplicate key."
                                 << " Zdublowana pozycja. Nie można zapisać";
    QTest::newRow("update reference") << own("Exception")
                                      << "UPDATE statement conflicted with COLUMN REFERENCE constraint 'FK_a'."
                                      << " Nie można zmieniać wartości kluczowej, jezeli była już używana";
    QTest::newRow("delete reference") << own("Exception")
                                      << "DELETE statement conflicted with COLUMN REFERENCE constraint 'FK_a'."
                                      << " Nie można usuwać pozycji, jezeli była już używana";
    // The two null-account rows differ only in the table's database. "FIRMA" matches the
    // CurrentDatabase the test sets and gives the account text; "INNA" falls back to the general
    // empty-field text.
    QTest::newRow("account null, this database")
        << own("Exception")
        << "Cannot insert the value NULL into column 'UID_fktPlanKont', table 'FIRMA.dbo.fktDowodyKsSzcz'; column "
           "does not allow nulls. INSERT fails"
        << "Wybierz poprawnie konto";
    QTest::newRow("account null, another database")
        << own("Exception")
        << "Cannot insert the value NULL into column 'UID_fktPlanKont', table 'INNA.dbo.fktDowodyKsSzcz'; column "
           "does not allow nulls. INSERT fails"
        << "Uzupełnij pozycje. Nie mogą być puste";
    QTest::newRow("null column") << own("Exception")
                                 << "Cannot insert the value NULL into column 'Nazwa', table 'FIRMA.dbo.kdsTypyZlecen'"
                                 << "Uzupełnij pozycje. Nie mogą być puste";
    // With a leading space the phrase no longer starts the message, so the message is shown
    // unchanged.
    QTest::newRow("prefix must start the text") << own("Exception") << " Violation of PRIMARY KEY constraint"
                                                << " Violation of PRIMARY KEY constraint";
}

void TestSysExceptions::localErrorTexts()
{
    QFETCH(QString, kind);
    QFETCH(QString, message);
    QFETCH(QString, shown);
    Fixture f;
    // CurrentDatabase is a global: it is set before the error is raised and cleared before the
    // checks, so a failing check does not leave it set for later rows.
    CurrentDatabase = QStringLiteral("FIRMA");
    // The error is passed by reference to std::exception, so its concrete type survives and the
    // handler can tell the kinds apart.
    const auto raise = [&](const std::exception& error) { f.handler.HandleAppException(nullptr, error); };
    const std::string text = message.toStdString();
    if (kind == QLatin1String("overflow"))
        raise(std::overflow_error(text));
    else if (kind == QLatin1String("invalid"))
        raise(std::invalid_argument(text));
    else if (kind == QLatin1String("dataConversion"))
        raise(data::ConversionError(message));
    else if (kind == QLatin1String("domain"))
        raise(std::domain_error(text));
    else if (kind == QLatin1String("range"))
        raise(std::out_of_range(text));
    else if (kind == QLatin1String("runtime"))
        raise(std::runtime_error(text));
    else if (kind == QLatin1String("EConvertError"))
        raise(EConvertError(message));
    else {
        // Every kind of core/errors.h is reported by its class name.
        struct Named : AppError {
            Named(const QString& m, QByteArray n) : AppError(m), name(std::move(n)) {}
            // Returns the kind's bytes held in the member, which live as long as the thrown object
            // the handler inspects.
            const char* className() const override { return name.constData(); }
            QByteArray name;
        };
        raise(Named(message, kind.toLatin1()));
    }
    CurrentDatabase.clear();
    QCOMPARE(f.dialogs.size(), 1);
    // Local errors open one dialog titled "Błąd lokalny !" with button set 2, where server errors
    // use "Błąd z serwera!".
    QCOMPARE(f.dialogs[0].caption, QStringLiteral("Błąd lokalny !"));
    QCOMPARE(f.dialogs[0].buttons, quint8(2));
    QCOMPARE(f.dialogs[0].text, shown);
    // The log keeps the error's own message.
    QStringEncoder toLog("windows-1250");
    QVERIFY(f.log().contains(QByteArray(QByteArray(".Msg:") + QByteArray(toLog.encode(message)))));
}

void TestSysExceptions::accessViolationIsNeitherLoggedNorShown()
{
    Fixture f;
    // An access violation opens no dialog and creates no log file.
    f.handler.HandleAppException(nullptr, EAccessViolation(QStringLiteral("fZlecenia is not open")));
    QVERIFY(f.dialogs.isEmpty());
    QVERIFY(!QFile::exists(f.handler.logFileName()));
}

void TestSysExceptions::abstractErrorIsLoggedNotShown()
{
    Fixture f;
    // An abstract error is logged with its class name on an ".Except:" line but opens no dialog.
    f.handler.HandleAppException(nullptr, EAbstractError(QStringLiteral("Abstract Error")));
    QVERIFY(f.dialogs.isEmpty());
    QVERIFY(f.log().contains(".Except:EAbstractError\r\n"));
}

void TestSysExceptions::sourcePath_data()
{
    // Each path lists names followed by backslashes, from the control up through its named parents
    // to the form. Labels and tool buttons name only themselves. A grid's viewport and a date
    // edit's inner line edit are reported as the named widget owning them. The tab widget's inner
    // stack is left out, and a non-widget or null gives "NIL".
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("path");
    QTest::newRow("button on a panel") << "btnYES" << "btnYES\\panDol\\fTest\\";
    QTest::newRow("label names itself only") << "labInfo" << "labInfo\\";
    QTest::newRow("speed button names itself only") << "sbSzukaj" << "sbSzukaj\\";
    QTest::newRow("form itself") << "fTest" << "fTest\\";
    // A window inside an MDI area ends its path at its own name; the sub-window and the area are
    // not included.
    QTest::newRow("module window stops at the form") << "xNazwa" << "xNazwa\\fModul\\";
    QTest::newRow("grid's viewport is the grid") << "qt_scrollarea_viewport" << "DBGrid1\\Ts2\\PC\\fTest\\";
    QTest::newRow("inner edit of a date edit") << "qt_spinbox_lineedit" << "xData\\Ts2\\PC\\fTest\\";
    QTest::newRow("page of a tab widget") << "Ts2" << "Ts2\\PC\\fTest\\";
    QTest::newRow("not a control") << "timer" << "NIL";
    QTest::newRow("nothing") << "" << "NIL";
}

void TestSysExceptions::sourcePath()
{
    QFETCH(QString, control);
    QFETCH(QString, path);
    QWidget form;
    form.setObjectName(QStringLiteral("fTest"));
    auto* panel = new QFrame(&form);
    panel->setObjectName(QStringLiteral("panDol"));
    (new QPushButton(panel))->setObjectName(QStringLiteral("btnYES"));
    (new QLabel(panel))->setObjectName(QStringLiteral("labInfo"));
    (new QToolButton(panel))->setObjectName(QStringLiteral("sbSzukaj"));
    auto* tabs = new QTabWidget(&form);
    tabs->setObjectName(QStringLiteral("PC"));
    // Created without a parent; addTab reparents it into the tab widget's page stack.
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("Ts2"));
    tabs->addTab(page, QStringLiteral("Strona"));
    (new QTableView(page))->setObjectName(QStringLiteral("DBGrid1"));
    (new QDateEdit(page))->setObjectName(QStringLiteral("xData"));
    // A child of the form that is not a widget, for the "NIL" row.
    QTimer timer(&form);
    timer.setObjectName(QStringLiteral("timer"));
    // The area is separate from the form, so the module window has its own chain of parents.
    QMdiArea area;
    auto* module = new QWidget;
    module->setObjectName(QStringLiteral("fModul"));
    (new QLineEdit(module))->setObjectName(QStringLiteral("xNazwa"));
    area.addSubWindow(module);

    // An empty name gives no sender, and "fTest" gives the form itself. Otherwise the first
    // matching descendant of the form is used, or, if the form has none, one of the module window.
    // findChild searches recursively, so the viewport and inner line edit found are those of the
    // grid and date edit.
    const QObject* sender = control.isEmpty() ? nullptr
                            : control == QLatin1String("fTest")
                                ? &form
                                : form.findChild<QObject*>(control) ? form.findChild<QObject*>(control)
                                                                    : module->findChild<QObject*>(control);
    QCOMPARE(ErrorSourcePath(sender), path);
}

void TestSysExceptions::applicationKeepsRunningAfterErrors_data()
{
    // Three ways a slot can throw: a signal from a simulated mouse click, a zero-delay timer with
    // the button as context, and a queued call on the button.
    QTest::addColumn<QString>("route");
    QTest::newRow("event handler") << "event";
    QTest::newRow("timer") << "timer";
    QTest::newRow("queued call") << "queued";
}

void TestSysExceptions::applicationKeepsRunningAfterErrors()
{
    QFETCH(QString, route);
    QList<QString> handled;
    // Installs a global handler that records each sender's path and the error's text. It captures
    // a local list by reference, so it is removed at the end.
    SetAppExceptionHandler([&](const QObject* sender, const std::exception& error) {
        handled.append(ErrorSourcePath(sender) + QLatin1Char('|') + QString::fromUtf8(error.what()));
    });
    QPushButton button;
    button.setObjectName(QStringLiteral("btnLicz"));
    // Each click throws, so the first route and the later click both raise from this slot.
    connect(&button, &QPushButton::clicked, [] { throw EDivByZero(QStringLiteral("clicked")); });
    if (route == QLatin1String("event")) {
        QTest::mouseClick(&button, Qt::LeftButton);
    } else if (route == QLatin1String("timer")) {
        QTimer::singleShot(0, &button, [] { throw EDivByZero(QStringLiteral("timer")); });
    } else {
        QMetaObject::invokeMethod(&button, [] { throw EDivByZero(QStringLiteral("queued")); }, Qt::QueuedConnection);
    }
    // QTRY_COMPARE keeps the event loop running until the handler has been called once, or its
    // timeout runs out.
    QTRY_COMPARE(handled.size(), 1);
    // Still running: the next event is delivered and handled as well.
    QTest::mouseClick(&button, Qt::LeftButton);
    QTRY_COMPARE(handled.size(), 2);
    // The button has no parent, so its path is just "btnLicz\"; the error's text follows the '|'.
    QCOMPARE(handled.last(), QStringLiteral("btnLicz\\|clicked"));
    SetAppExceptionHandler({});
}

// Called outside a catch block there is no error to hand on: nothing happens
// and the program goes on.
void TestSysExceptions::noErrorInFlightIsNoError()
{
    int handled = 0;
    SetAppExceptionHandler([&](const QObject*, const std::exception&) { ++handled; });
    HandleCurrentException(nullptr);
    // A guarded body that throws nothing must not reach the handler either.
    RunGuarded(nullptr, [] {});
    SetAppExceptionHandler({});
    QCOMPARE(handled, 0);
}

int main(int argc, char* argv[])
{
    // The program's own application object is built first, so every test runs inside it; qExec
    // then runs the slots.
    TApplication app(argc, argv);
    TestSysExceptions test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_sysexceptions.moc"
