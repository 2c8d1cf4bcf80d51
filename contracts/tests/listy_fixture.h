#pragma once
// The payroll-lists window on the demo database, with the computation procedures
// recorded: every call of a chain procedure is written, with its arguments but the
// position, into the connection's table ChainCalls before the stand-in runs; one
// procedure can be made to fail, and at the start of one procedure what another
// connection reads (what a process stopped there would leave) can be recorded.

#include "contracts/f_Listy.h"
#include "contracts/tests/contracts_demo_fixture.h"
#include "platform/embedded/embedded_server.h"
#include "platform/embedded/tsql/tsql_translator.h"
#include "platform/widgets/bound_controls.h"
#include "platform/widgets/data_grid.h"
#include "platform/widgets/tests/user_actions.h"

#include <QtCore/QFile>
#include <QtCore/QHash>
#include <QtCore/QRegularExpression>
#include <QtWidgets/QApplication>
#include <QtWidgets/QTabWidget>
#include <sqlite3.h>

namespace listy_test {

inline const QStringList RecordedProcedures = {
    QStringLiteral("pl_Podstawy"), QStringLiteral("pl_PPK"), QStringLiteral("pl_SkladkiZUS"),
    QStringLiteral("pl_PodstawaZdr"), QStringLiteral("pl_Koszty"), QStringLiteral("pl_Podatek"),
    QStringLiteral("pl_Przelewy"), QStringLiteral("pl_Obliczenia"), QStringLiteral("pl_ZlecNaListe"),
    QStringLiteral("pl_NowaListaZ"), QStringLiteral("pl_NowaListaE1"), QStringLiteral("pl_NowaListaE2")};

// The committed state probe: at the start of each procedure named in the
// connection's table CrashProbe, the procedure's query is run on a connection of
// its own and "procedure=rows" (fields joined by "/", rows by "|") is added to `seen`.
struct CommittedStateProbe {
    QHash<QString, QString> queries;
    QStringList seen;
};

inline CommittedStateProbe& CommittedState()
{
    static CommittedStateProbe probe;
    return probe;
}

// The rows of the query as a connection of its own reads them from the file.
inline QString ReadCommitted(const char* file, const QString& query)
{
    sqlite3* reader = nullptr;
    QString rows = QStringLiteral("<unreadable>");
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_open_v2(file, &reader, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        data::sqlite::registerTsqlRuntime(reader);
        if (sqlite3_prepare_v2(reader, query.toUtf8().constData(), -1, &statement, nullptr) == SQLITE_OK) {
            QStringList read;
            int rc;
            while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
                QStringList fields;
                for (int i = 0; i < sqlite3_column_count(statement); ++i)
                    fields << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, i)));
                read << fields.join(u'/');
            }
            if (rc == SQLITE_DONE)
                rows = read.join(u'|');
        }
    }
    sqlite3_finalize(statement);
    sqlite3_close(reader);
    return rows;
}

inline void ReadCommittedState(sqlite3_context* context, int, sqlite3_value** argv)
{
    const char* file = sqlite3_db_filename(sqlite3_context_db_handle(context), "main");
    const QString procedure = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(argv[0])));
    CommittedState().seen << procedure + u'=' + ReadCommitted(file, CommittedState().queries.value(procedure));
    sqlite3_result_int(context, 1);
}

// The stand-in's text with the recording statement before its body, and a step
// that fails when the connection's table ChainFail names the procedure: with
// division by zero for the kind "8134", else with a NOT NULL violation. (The
// server keeps a procedure's text once read, so the failure is decided by data.)
inline std::optional<QString> RecordingProcedure(const QString& name)
{
    if (!RecordedProcedures.contains(name, Qt::CaseInsensitive))
        return std::nullopt;
    QFile file(QStringLiteral(":/workdb/procedures/") + name + QStringLiteral(".sql"));
    file.open(QIODevice::ReadOnly);
    const QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n');
    QStringList header, body, arguments;
    static const QRegularExpression parameter(QStringLiteral("^-- (@\\w+) "));
    for (const QString& line : lines) {
        if (body.isEmpty() && line.startsWith(QLatin1String("--"))) {
            header << line;
            const auto match = parameter.match(line);
            if (match.hasMatch() && match.captured(1).compare(QLatin1String("@UID"), Qt::CaseInsensitive) != 0)
                arguments << QStringLiteral("ifnull(%1, 'NULL')").arg(match.captured(1));
        } else {
            body << line;
        }
    }
    const QString record = QStringLiteral(
        "CREATE TEMP TABLE IF NOT EXISTS ChainCalls (ID INTEGER PRIMARY KEY AUTOINCREMENT, Call TEXT);\n"
        "CREATE TEMP TABLE IF NOT EXISTS ChainFail (Name TEXT, Kind TEXT);\n"
        "CREATE TEMP TABLE IF NOT EXISTS CrashProbe (Name TEXT, Seen INT);\n"
        "UPDATE CrashProbe SET Seen = read_committed_state(Name) WHERE Name = '%1';\n"
        "INSERT INTO ChainCalls (Call) VALUES ('%1' || ' ' || %2);\n"
        "SELECT tsql_divide(1, 0) FROM ChainFail WHERE Name = '%1' AND Kind = '8134';\n"
        "INSERT INTO kdtListy_kwoty (UID_kdtListy_pozycje) SELECT NULL FROM ChainFail WHERE Name = '%1' AND Kind <> '8134';\n")
                               .arg(name, arguments.isEmpty() ? QStringLiteral("''") : arguments.join(QStringLiteral(" || ',' || ")));
    return header.join(u'\n') + u'\n' + record + body.join(u'\n');
}

inline void RegisterRecordingProcedures()
{
    static const bool registered = [] {
        data::sqlite::addProcedureProvider(RecordingProcedure);
        data::sqlite::addHandleSetup([](sqlite3* db) {
            sqlite3_create_function_v2(db, "read_committed_state", 1, SQLITE_UTF8, nullptr, ReadCommittedState, nullptr,
                                       nullptr, nullptr);
        });
        return true;
    }();
    Q_UNUSED(registered);
}

struct ListyFixture {
    ContractsDemoFixture demo;

    void start()
    {
        RegisterRecordingProcedures();
        demo.start();
        CurrentJK = 1;
        CurrentDatabase = QStringLiteral("KADRY_DEMO");
        demo.mainWindow->EnableActions(true);
        LoginName = QStringLiteral("KADRY");
        RestrictedLogin.clear();
        PickerCaller.clear();
    }
    void stop() { demo.stop(); }

    void exec(const char* sql) const
    {
        sqlite3_exec(data::sqlite::nativeHandle(demo.module->SERWER->backend()), sql, nullptr, nullptr, nullptr);
    }
    // The procedure fails from now on, with division by zero for the kind "8134".
    void fail(const QString& procedure, const QString& kind = QString()) const
    {
        exec("CREATE TEMP TABLE IF NOT EXISTS ChainFail (Name TEXT, Kind TEXT)");
        exec(QStringLiteral("INSERT INTO temp.ChainFail VALUES ('%1', '%2')").arg(procedure, kind).toUtf8().constData());
    }
    void failNothing() const { exec("DELETE FROM temp.ChainFail"); }
    // From now on, the start of the procedure records what `query` reads on
    // another connection (CommittedState().seen).
    void probe(const QString& procedure, const QString& query) const
    {
        exec("CREATE TEMP TABLE IF NOT EXISTS CrashProbe (Name TEXT, Seen INT)");
        exec(QStringLiteral("INSERT INTO temp.CrashProbe (Name) VALUES ('%1')").arg(procedure).toUtf8().constData());
        CommittedState().queries.insert(procedure, query);
    }
    // What the query reads now on a connection of its own.
    QString committed(const QString& query) const
    {
        return ReadCommitted(sqlite3_db_filename(data::sqlite::nativeHandle(demo.module->SERWER->backend()), "main"), query);
    }
    void probeNothing() const
    {
        exec("DELETE FROM temp.CrashProbe");
        CommittedState() = {};
    }

    QStringList calls() const
    {
        QStringList list;
        sqlite3* db = data::sqlite::nativeHandle(demo.module->SERWER->backend());
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT Call FROM temp.ChainCalls ORDER BY ID", -1, &statement, nullptr) != SQLITE_OK)
            return list;
        while (sqlite3_step(statement) == SQLITE_ROW)
            list << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0))).trimmed();
        sqlite3_finalize(statement);
        return list;
    }
    void clearCalls() const { exec("DELETE FROM temp.ChainCalls"); }

    // The UID of the unit's list of 2024 with that month and number.
    QString list(int month, int number, int jk = 1) const
    {
        return demo.value(QStringLiteral("SELECT UID FROM kdtListy_wykaz WHERE JK=%1 AND Rok=2024 AND Miesiac=%2 AND Numer=%3")
                              .arg(jk)
                              .arg(month)
                              .arg(number));
    }

    TfListy* open()
    {
        TfListy* w = OpenChildWindow<TfListy>();
        demo.mainWindow->activateWindow();
        QApplication::setActiveWindow(demo.mainWindow.get());
        return w;
    }

    // Opens the window on the list and shows the page, on the person when given.
    TfListy* openOn(const QString& listUid, TfListy::Page page, const QString& personUid = QString())
    {
        TfListy* w = FindForm<TfListy>() ? FindForm<TfListy>() : open();
        if (!w->GoToList(listUid))
            return nullptr;
        if (page == TfListy::PageLists)
            return w;
        w->ShowPage(TfListy::PagePersons);
        if (!personUid.isEmpty() && !w->GoToPerson(personUid))
            return nullptr;
        if (page == TfListy::PageAmounts)
            w->ShowPage(TfListy::PageAmounts);
        return w;
    }

    // Closes the window when it is open and waits until it has gone.
    static bool closeLists()
    {
        if (TfListy* w = FindForm<TfListy>())
            CloseChildWindow(w);
        return QTest::qWaitFor([] { return !FindForm<TfListy>(); });
    }
};

// What the user sees of the window's current page: its grid, its navigator.
inline QTableView* shownGrid(QWidget* window) { return user::find<QTableView>(window); }
inline TR27_DBNav* shownNavigator(QWidget* window) { return user::find<TR27_DBNav>(window); }
inline int shownPage(QWidget* window) { return user::find<QTabWidget>(window)->currentIndex(); }
// The amount edit of the amounts page under its caption in the titled group
// ("Podatek/Koszt").
inline QLineEdit* amountEdit(QWidget* window, const QString& groupAndCaption)
{
    QWidget* group = user::titled(window, groupAndCaption.section(u'/', 0, 0));
    return group ? user::labelled<QLineEdit>(group, groupAndCaption.section(u'/', 1, -1)) : nullptr;
}
// The amount an edit shows ("4 321,00"), as a number.
inline double shownAmount(const QLineEdit* edit)
{
    QString text = edit->text();
    text.remove(u' ').remove(QChar(0x00a0)).replace(u',', u'.');
    return text.toDouble();
}

// Clicks the row of the lists grid with the number, month and year; false when none.
inline bool chooseList(QWidget* window, int number, int month, int year)
{
    QTableView* grid = shownGrid(window);
    for (int row = 0; row < grid->model()->rowCount(); ++row)
        if (user::cell(grid, row, QStringLiteral("Numer")).trimmed() == QString::number(number)
            && user::cell(grid, row, QStringLiteral("Miesiac")).trimmed() == QString::number(month)
            && user::cell(grid, row, QStringLiteral("Rok")).trimmed() == QString::number(year))
            return user::chooseRow(grid, row);
    return false;
}

// Types the text into the edit as a user does: focus, select all, type, leave.
inline void TypeInto(QLineEdit* edit, const QString& text, QWidget* next)
{
    edit->setFocus();
    QCoreApplication::processEvents();
    edit->selectAll();
    if (text.isEmpty())
        QTest::keyClick(edit, Qt::Key_Delete);
    else
        QTest::keyClicks(edit, text);
    next->setFocus();
    QCoreApplication::processEvents();
}

} // namespace listy_test
