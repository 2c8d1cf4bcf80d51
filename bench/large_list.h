#pragma once
// A large payroll list on the demo database, written straight into its file
// before the server opens it: a list of January 2025 in unit 1 with persons of
// its own, each with contributions, tax and three pay components.

#include "platform/embedded/tsql/tsql_translator.h"

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <cstdio>
#include <cstdlib>
#include <sqlite3.h>

namespace bench {

inline void ExecOrExit(sqlite3* db, const QByteArray& sql)
{
    char* message = nullptr;
    if (sqlite3_exec(db, sql.constData(), nullptr, nullptr, &message) != SQLITE_OK) {
        std::fprintf(stderr, "%s\n", message);
        std::exit(1);
    }
}

// The list's UID is `listUid`; its persons and positions get UIDs of their own
// beginning "{0B0B0B0B" and "{0C0C0C0C", personnel numbers from 100001.
inline void AddLargeList(const QString& databaseFile, int persons, const char* listUid)
{
    sqlite3* db = nullptr;
    sqlite3_open(databaseFile.toUtf8().constData(), &db);
    data::sqlite::registerTsqlRuntime(db);
    ExecOrExit(db, "BEGIN");
    ExecOrExit(db, "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " + QByteArray::number(persons)
                       + ") INSERT INTO tblPracownicy (UID, JK, NrEto, Nazwisko, Imie, Pracownik, Jedn, Komorka) "
                         "SELECT printf('{0B0B0B0B-0000-4000-8000-%012d}', i), 1, 100000 + i, 'Nowicki' || i, 'Adam', 1, "
                         "'PROD', '501' FROM n");
    const QByteArray list(listUid);
    ExecOrExit(db, "INSERT INTO kdtListy_wykaz (UID, JK, Rok, Miesiac, Numer, Nazwa, DataWyplaty) VALUES ('" + list
                       + "', 1, 2025, 1, 1, 'Płace - styczeń 2025', '2025-02-10 00:00:00.000')");
    ExecOrExit(db, "INSERT INTO kdtListy_pozycje (UID, UID_kdtListy_wykaz, UID_tblPracownicy, Jedn, Komorka, "
                   "RodzajZatrudnienia, SystemPlac, Ubezpieczenie, PodstawaER, PodstawaCH, PodstawaZUS, SklEm, SklRe, "
                   "SklCh, SklEm1, SklRe1, SklWy, SklFP, SklFG, PodstawaZdr, SklZdr, Koszt, Ulga, PodstawaPod, ZalPod) "
                   "SELECT replace(UID, '{0B0B0B0B', '{0C0C0C0C'), '"
                       + list
                       + "', UID, 'PROD', '501', 'PE', 1, 1, 6000, 6000, 6000, 585.6, 90, 147, 585.6, 390, 100.2, 147, 6, "
                         "5177.4, 465.97, 250, 300, 4927, 291 FROM tblPracownicy WHERE NrEto > 100000");
    ExecOrExit(db, "INSERT INTO kdtListy_kwoty (UID, UID_kdtListy_pozycje, SkladnikPlac, Kwota) "
                   "SELECT tsql_newid(), p.UID, s.Symbol, s.Kwota FROM kdtListy_pozycje p "
                   "CROSS JOIN (SELECT 'W001' AS Symbol, 5500 AS Kwota UNION ALL SELECT 'W003', 500 "
                   "UNION ALL SELECT 'B001', 4317.43) s WHERE p.UID LIKE '{0C0C0C0C%'");
    ExecOrExit(db, "COMMIT");
    sqlite3_close(db);
}

} // namespace bench
