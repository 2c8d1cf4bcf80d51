#include "workdb/demo_pay.h"

#include "workdb/procedures.h"
#include "workdb/schema.h"

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <QtCore/QVariant>
#include <sqlite3.h>
#include <utility>
#include <vector>

namespace workdb {

namespace {

using Arguments = std::vector<std::pair<QByteArray, QVariant>>;

// A stand-in procedure run on the demo's own connection: its statements, each
// prepared when first reached (a statement may read a table an earlier one makes)
// and kept for the next position, with the "@Name" parameters bound by name.
class StandIn {
public:
    StandIn(sqlite3* db, const char* name)
        : m_db(db), m_name(QString::fromLatin1(name)),
          m_text(resourceText(QString::fromLatin1(ProcedureFolder) + m_name + QStringLiteral(".sql")).toUtf8())
    {
    }
    ~StandIn()
    {
        for (sqlite3_stmt* statement : m_statements)
            sqlite3_finalize(statement);
    }
    StandIn(const StandIn&) = delete;
    StandIn& operator=(const StandIn&) = delete;

    void run(const Arguments& arguments)
    {
        const char* next = m_text.constData();
        for (std::size_t i = 0;; ++i) {
            if (i == m_statements.size() && !prepareNext(next))
                return;
            sqlite3_stmt* statement = m_statements[i];
            next = m_tails[i];
            bind(statement, arguments);
            const int result = sqlite3_step(statement);
            sqlite3_reset(statement);
            if (result != SQLITE_DONE && result != SQLITE_ROW)
                fail();
        }
    }

private:
    bool prepareNext(const char* from)
    {
        const char* end = m_text.constData() + m_text.size();
        while (from < end) {
            sqlite3_stmt* statement = nullptr;
            const char* tail = nullptr;
            if (sqlite3_prepare_v2(m_db, from, int(end - from), &statement, &tail) != SQLITE_OK)
                fail();
            from = tail;
            if (statement) {
                m_statements.push_back(statement);
                m_tails.push_back(tail);
                return true;
            }
        }
        return false;
    }

    static void bind(sqlite3_stmt* statement, const Arguments& arguments)
    {
        sqlite3_clear_bindings(statement);
        for (int i = 1; i <= sqlite3_bind_parameter_count(statement); ++i) {
            const QByteArray name = QByteArray(sqlite3_bind_parameter_name(statement, i)).toLower();
            for (const auto& [argument, value] : arguments) {
                if (argument.toLower() != name)
                    continue;
                if (value.typeId() == QMetaType::Int)
                    sqlite3_bind_int(statement, i, value.toInt());
                else
                    sqlite3_bind_text(statement, i, value.toString().toUtf8().constData(), -1, SQLITE_TRANSIENT);
            }
        }
    }

    [[noreturn]] void fail() const
    {
        throw WorkDbError(QStringLiteral("%1: %2").arg(m_name, sqliteFailure(m_db)));
    }

    sqlite3* m_db;
    QString m_name;
    QByteArray m_text;
    std::vector<sqlite3_stmt*> m_statements;
    std::vector<const char*> m_tails;
};

// Each position with the switches its run takes, in the order the limits count.
// A list numbered from the unit's first special number on is special: no statutory
// costs, the relief only where the position asks for it under the law of 2022 on
// (the pay date's law deducts no health contribution from the advance), and only a nil
// transfer filled; a unit without settings takes the settings' defaults. A position
// that carries the month's pay, of an approved list or an open one, takes the pay
// algorithms too, as the clerk's "Składniki" gives them: the posts' periods of its
// month, and the sickness paid from the bases of the positions computed before it.
constexpr const char* PositionsToCompute = R"(
SELECT p.UID,
       w.Numer >= ifnull(s.ListaSpecjalna, 500) AS Specjalna,
       ifnull((SELECT l.SklZdrOdl IS NULL FROM kdsPrawoOdDnia l
               WHERE substr(l.DataOd, 1, 10) <= substr(w.DataWyplaty, 1, 10)
               ORDER BY l.DataOd DESC LIMIT 1), 0) AS Od2022,
       ifnull(p.LiczUlgeZlec, 0) > 0 AS UlgaZlec,
       ifnull(s.WTylkoPracodawca, 0) = 1 AND ifnull(s.TylkoPracodawca, 0) = 1 AS TylkoPracodawca,
       ifnull(s.ZmZdr, 1) AS ZmZdr, ifnull(s.ZaokrPod, 2) AS ZaokrPod, ifnull(s.ZmZdr1, 1) AS ZmZdr1,
       ifnull(s.ZmKoszty, 0) AS ZmKoszty, ifnull(s.PrzelewP, 1) AS PrzelewP,
       ifnull((trim(ifnull(t.SklA, '')) <> '' OR trim(ifnull(t.TypA, '')) <> '') AND t.KwotaA > 1, 0) AS KosztyAutorskie,
       EXISTS (SELECT 1 FROM kdvPozycjeAlgorytmow a WHERE a.UID = p.UID) AS Algorytmy
FROM kdtListy_pozycje p
JOIN kdtListy_wykaz w ON w.UID = p.UID_kdtListy_wykaz
LEFT JOIN kdsParametry s ON s.JK = w.JK
LEFT JOIN kdsTabelaPodatkowa t ON t.Rok = CAST(substr(w.DataWyplaty, 1, 4) AS INTEGER)
ORDER BY substr(w.DataWyplaty, 1, 10), w.Numer, p.UID
)";

struct PositionRun {
    QString uid;
    bool special = false, from2022 = false, reliefOnContract = false, employerOnly = false;
    int healthDeducted = 1, rounding = 2, healthCapBefore2022 = 0, lowerCosts = 0, zeroTransfersOnly = 1;
    bool authorCosts = false;
    bool algorithms = false;
};

std::vector<PositionRun> positionsToCompute(sqlite3* db)
{
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, PositionsToCompute, -1, &statement, nullptr) != SQLITE_OK)
        throw WorkDbError(QString::fromUtf8(sqlite3_errmsg(db)));
    std::vector<PositionRun> runs;
    while (sqlite3_step(statement) == SQLITE_ROW) {
        PositionRun run;
        run.uid = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)));
        run.special = sqlite3_column_int(statement, 1) != 0;
        run.from2022 = sqlite3_column_int(statement, 2) != 0;
        run.reliefOnContract = sqlite3_column_int(statement, 3) != 0;
        run.employerOnly = sqlite3_column_int(statement, 4) != 0;
        run.healthDeducted = sqlite3_column_int(statement, 5);
        run.rounding = sqlite3_column_int(statement, 6);
        run.healthCapBefore2022 = sqlite3_column_int(statement, 7);
        run.lowerCosts = sqlite3_column_int(statement, 8);
        run.zeroTransfersOnly = sqlite3_column_int(statement, 9);
        run.authorCosts = sqlite3_column_int(statement, 10) != 0;
        run.algorithms = sqlite3_column_int(statement, 11) != 0;
        runs.push_back(run);
    }
    sqlite3_finalize(statement);
    return runs;
}

int bit(bool on) { return on ? 1 : 0; }

int reliefOf(const PositionRun& run)
{
    if (!run.special)
        return 1;
    return bit(run.from2022 && run.reliefOnContract);
}

// The declarations' kinds of the demo, by unit and year.
constexpr const char* DeclarationsToCompute =
    "SELECT DISTINCT JK, Rok, Typ = '40' FROM kdtPity WHERE Typ IN ('11', '40') ORDER BY Typ, JK, Rok";

struct DeclarationRun {
    int jk = 0, year = 0;
    bool pit40 = false;
};

std::vector<DeclarationRun> declarationsToCompute(sqlite3* db)
{
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, DeclarationsToCompute, -1, &statement, nullptr) != SQLITE_OK)
        throw WorkDbError(QString::fromUtf8(sqlite3_errmsg(db)));
    std::vector<DeclarationRun> runs;
    while (sqlite3_step(statement) == SQLITE_ROW)
        runs.push_back({sqlite3_column_int(statement, 0), sqlite3_column_int(statement, 1), sqlite3_column_int(statement, 2) != 0});
    sqlite3_finalize(statement);
    return runs;
}

// The persons paid in a unit's year (those the PIT-11 computation has figures of),
// and the type "11" rows of the others.
constexpr const char* UnpaidDeclarationsFound =
    "CREATE TEMP TABLE PaidInYear AS SELECT DISTINCT JK, Rok, UID FROM kdvPitRok;"
    "CREATE TEMP TABLE UnpaidDeclarations AS SELECT * FROM kdtPity k WHERE k.Typ = '11' AND NOT EXISTS (SELECT 1 "
    "FROM PaidInYear y WHERE y.JK = k.JK AND y.Rok = k.Rok AND y.UID = k.UID_tblPracownicy);"
    "DROP TABLE PaidInYear;";

// The rows of the unpaid with their XML log rows go.
constexpr const char* UnpaidDeclarationsRemoved =
    "DELETE FROM kdtPityZ WHERE Typ = 1 AND EXISTS (SELECT 1 FROM UnpaidDeclarations u WHERE u.JK = kdtPityZ.JK "
    "AND u.Rok = kdtPityZ.Rok AND u.UID_tblPracownicy = kdtPityZ.UID_tblPracownicy);"
    "DELETE FROM kdtPity WHERE ID IN (SELECT ID FROM UnpaidDeclarations);"
    "DROP TABLE UnpaidDeclarations;";

// The rows of the unpaid take back what the scripts typed into them.
constexpr const char* UnpaidDeclarationsRestored =
    "DELETE FROM kdtPity WHERE ID IN (SELECT ID FROM UnpaidDeclarations);"
    "INSERT INTO kdtPity SELECT * FROM UnpaidDeclarations;"
    "DROP TABLE UnpaidDeclarations;";

} // namespace

void computeDemoDeclarations(sqlite3* db, UnpaidDeclarations unpaid)
{
    addStandInFunctions(db);
    runScript(db, QString::fromLatin1(UnpaidDeclarationsFound));
    if (unpaid == UnpaidDeclarations::Removed)
        runScript(db, QString::fromLatin1(UnpaidDeclarationsRemoved));
    StandIn pit11(db, "pl_Pit11_nal"), pit40(db, "pl_Pit40_nal");
    // The person left out (NULL): every row of the year.
    for (const DeclarationRun& run : declarationsToCompute(db)) {
        if (run.pit40)
            pit40.run({{"@JK", run.jk}, {"@Rok", run.year}, {"@Co", 0}});
        else
            pit11.run({{"@JK", run.jk}, {"@Rok", run.year}, {"@Dop", 1}});
    }
    if (unpaid == UnpaidDeclarations::KeptAsTyped)
        runScript(db, QString::fromLatin1(UnpaidDeclarationsRestored));
}

void computeDemoPay(sqlite3* db)
{
    addStandInFunctions(db);
    StandIn bases(db, "pl_Podstawy"), ppk(db, "pl_PPK"), contributions(db, "pl_SkladkiZUS"), costs(db, "pl_Koszty"),
        tax(db, "pl_Podatek"), transfers(db, "pl_Przelewy"), algorithms(db, "pl_Obliczenia");
    for (const PositionRun& run : positionsToCompute(db)) {
        const QVariant uid(run.uid);
        if (run.algorithms)
            algorithms.run({{"@UID", uid}, {"@Typ", 1}});
        bases.run({{"@UID", uid}, {"@Typ", 0}});
        ppk.run({{"@UID", uid}, {"@Typ", 0}});
        contributions.run({{"@UID", uid}, {"@TylkoPracodawca", bit(run.employerOnly)}});
        costs.run({{"@UID", uid},
                   {"@KosztUst", bit(!run.special)},
                   {"@KosztAut", bit(run.authorCosts)},
                   {"@ZmKoszty", run.lowerCosts}});
        tax.run({{"@UID", uid},
                 {"@Ulga", reliefOf(run)},
                 {"@Zdr", 1},
                 {"@ZmniejszacZdr", run.healthDeducted},
                 {"@JakZaokrZal", run.rounding},
                 {"@ZmZdr", run.from2022 ? 1 : run.healthCapBefore2022},
                 {"@ZmUlge", 1}});
        if (run.algorithms)
            algorithms.run({{"@UID", uid}, {"@Typ", 2}});
        transfers.run({{"@UID", uid}, {"@TylkoZero", bit(run.special && run.zeroTransfersOnly != 0)}});
    }
}

} // namespace workdb
