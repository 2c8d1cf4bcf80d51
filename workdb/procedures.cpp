#include "workdb/procedures.h"
#include "workdb/schema.h"

#include "platform/embedded/embedded_server.h"
#include "platform/embedded/tsql/server_error.h"

#include <QtCore/QFile>
#include <initializer_list>
#include <optional>
#include <utility>
#include <sqlite3.h>

namespace workdb {

namespace {

// Scalar functions of the work database: a SELECT whose first column of the first
// row answers the call, with the arguments bound as ?1, ?2 ...
struct ScalarFunction {
    const char* name;
    // The arity SQLite registers the function with; the SELECT's ?1 to ?N must match it.
    int arguments;
};
// createScalarFunctions pairs entry i of this array with text i of its static list, so the two
// share one order.
constexpr ScalarFunction ScalarFunctions[] = {
    {"pl_KosztyA", 4},
    {"pl_StazDni", 4},
    {"pl_czasM", 1},
    {"pl_Slownie", 1},
    {"pl_PracTak", 5},
    {"FK_UserName", 1},
    {"wdb_PozycjaWybrana", 10},
    {"wdb_OkresPozycji", 7},
    {"wdb_MiesiacWOkresie", 5},
    {"wdb_OsobaWybrana", 9},
    {"wdb_PlacaStanowiska", 3},
    {"wdb_WersjaKalendarza", 1},
    {"wdb_RokWynagrodzenia", 3},
    {"wdb_DodatkiOsoby", 3},
    {"wdb_PasujeDoMasek", 2},
    {"wdb_OsobyUkryte", 2},
    {"wdb_WyplataOkresu", 6},
    {"wdb_ZatrudnionyDnia", 3},
    {"wdb_PraceWMiesiacu", 3},
    {"wdb_AbsencjaDnia", 3},
    {"wdb_AdresOsoby", 1},
    {"wdb_NapisNadgodzin", 2},
    {"wdb_NapisOdbioru", 1},
    {"wdb_StanowiskoDokumentu", 2},
    {"wdb_AdresFirmy", 1},
    {"wdb_OkresWypowiedzenia", 2},
    {"wdb_KoniecWypowiedzenia", 3},
    {"wdb_DniRobocze", 4},
};

// Stand-ins that are one procedure with other values: the shared body
// (":/workdb/procedures/shared/<body>.sql") with each "{{Name}}" replaced by the
// procedure's value.
struct SharedBodyProcedure {
    const char* name;
    const char* body;
    // Each pair is a mark name and its value; "Typ" replaces every "{{Typ}}" in the body.
    std::initializer_list<std::pair<const char*, const char*>> values;
};
const SharedBodyProcedure SharedBodyProcedures[] = {
    {"pl_Pit11_pok", "pl_Pit_pok", {{"Typ", "11"}, {"TypPliku", "1"}}},
    {"pl_Pit40_pok", "pl_Pit_pok", {{"Typ", "40"}, {"TypPliku", "2"}}},
    {"pl_Pit11_a", "pl_Pit_a", {{"Typ", "11"}}},
    {"pl_Pit40_a", "pl_Pit_a", {{"Typ", "40"}}},
    {"plr_SwiadectwoUrlB", "plr_SwiadectwoUrlopu", {{"KodZus", "121"}}},
    {"plr_SwiadectwoWych", "plr_SwiadectwoUrlopu", {{"KodZus", "111"}}},
};

std::optional<QString> sharedBodyProcedure(const QString& name)
{
    for (const SharedBodyProcedure& procedure : SharedBodyProcedures) {
        // Names match case-insensitively, and the first matching entry answers.
        if (name.compare(QLatin1String(procedure.name), Qt::CaseInsensitive) != 0)
            continue;
        QFile file(QString::fromLatin1(ProcedureFolder) + QStringLiteral("shared/") + QString::fromLatin1(procedure.body)
                   + QStringLiteral(".sql"));
        // A body file that cannot be opened gives no procedure, as an unknown name does.
        if (!file.open(QIODevice::ReadOnly))
            return std::nullopt;
        QString text = QString::fromUtf8(file.readAll());
        for (const auto& [mark, value] : procedure.values)
            text.replace(QStringLiteral("{{%1}}").arg(QLatin1String(mark)), QLatin1String(value));
        return text;
    }
    return std::nullopt;
}

void runScalarFunction(sqlite3_context* context, int argc, sqlite3_value** argv)
{
    // The user data is this function's SQL text, an entry of the static list in
    // createScalarFunctions, which lasts for the rest of the program.
    const auto* sql = static_cast<const QByteArray*>(sqlite3_user_data(context));
    sqlite3* db = sqlite3_context_db_handle(context);
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, sql->constData(), int(sql->size()), &statement, nullptr) != SQLITE_OK) {
        sqlite3_result_error(context, sqlite3_errmsg(db), -1);
        return;
    }
    // Argument i is bound to ?(i+1), so the first argument is ?1.
    for (int i = 0; i < argc; ++i)
        sqlite3_bind_value(statement, i + 1, argv[i]);
    const int step = sqlite3_step(statement);
    // sqlite3_result_value copies the column value, so the result outlives the finalize below. No
    // row gives NULL, and a failed step passes on SQLite's message.
    if (step == SQLITE_ROW)
        sqlite3_result_value(context, sqlite3_column_value(statement, 0));
    else if (step == SQLITE_DONE)
        sqlite3_result_null(context);
    else
        sqlite3_result_error(context, sqlite3_errmsg(db), -1);
    sqlite3_finalize(statement);
}

QByteArray functionText(const char* name)
{
    QFile file(QString::fromLatin1(FunctionFolder) + QString::fromLatin1(name) + QStringLiteral(".sql"));
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

// wdb_Odmowa(text): a stand-in's refusal, raised as RAISERROR raises a message of
// its own (50000), so that the caller shows the text and nothing after it runs.
void refuse(sqlite3_context* context, int, sqlite3_value** argv)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(argv[0])));
    // 50000 is the number RAISERROR uses for a message given as text, which the server's error
    // format carries to the caller.
    const QByteArray message = data::sqlite::serverErrorMessage(50000, text);
    sqlite3_result_error(context, message.constData(), int(message.size()));
}

void createScalarFunctions(sqlite3* db)
{
    // The static list is built on the first call and never changes, so the pointers handed to
    // SQLite stay valid for every later handle.
    static const QList<QByteArray> texts = [] {
        QList<QByteArray> list;
        for (const ScalarFunction& function : ScalarFunctions)
            list.append(functionText(function.name));
        return list;
    }();
    for (qsizetype i = 0; i < texts.size(); ++i)
        sqlite3_create_function_v2(db, ScalarFunctions[i].name, ScalarFunctions[i].arguments, SQLITE_UTF8,
                                   const_cast<QByteArray*>(&texts[i]), runScalarFunction, nullptr, nullptr, nullptr);
    // wdb_Odmowa takes one argument and needs no user data; it always ends its statement with an
    // error.
    sqlite3_create_function_v2(db, "wdb_Odmowa", 1, SQLITE_UTF8, nullptr, refuse, nullptr, nullptr, nullptr);
}

} // namespace

void addStandInFunctions(sqlite3* db)
{
    createScalarFunctions(db);
}

void registerStandInProcedures()
{
    data::sqlite::addProcedureProvider(data::sqlite::folderProcedures(QString::fromLatin1(ProcedureFolder)));
    data::sqlite::addProcedureProvider(sharedBodyProcedure);
    data::sqlite::addHandleSetup(createScalarFunctions);
    // Each handle the server opens is also checked against the program's schema version, and a
    // database with an older schema is refused.
    data::sqlite::addHandleSetup(refuseOlderSchema);
}

} // namespace workdb
