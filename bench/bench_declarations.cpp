// A per-person PIT-11 XML run for 10,000 persons on the embedded server (documents
// built, stored in the declarations table, logged and written as files), against
// writing the same bytes to the same number of files the way the run must write
// them: each file whole or not at all, on the disk before anything names it,
// which is Qt's QSaveFile (synced, then renamed over the old file). Each is
// timed alike (bench::bestWarmMs); the stored rows and the log of a run are
// cleared, untimed, before the next. The time of a plain overwrite of the same
// files, with none of that safety, is printed beside them. Prints:
//   pit11-xml-run-vs-write: <run time / write time> (goal: 2.0; run .. ms, write .. ms, plain write .. ms)

#include "bench/demo_bench_server.h"
#include "core/f_dialog.h"
#include "declarations/xml_run.h"
#include "platform/data/command.h"
#include "platform/embedded/embedded_server.h"
#include "platform/embedded/tsql/tsql_translator.h"
#include "platform/files/file_safety.h"
#include "workdb/demo_server.h"
#include "workdb/procedures.h"
#include "timing.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QSaveFile>
#include <QtCore/QTemporaryDir>
#include <QtWidgets/QApplication>
#include <cstdio>
#include <string>
#include <sqlite3.h>

namespace {

constexpr int Persons = 10000;
constexpr int Runs = 5;

void exec(sqlite3* db, const char* sql)
{
    if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
        throw std::runtime_error(sqlite3_errmsg(db));
}

// Ten thousand persons of unit 1 with a 2023 PIT-11 row each.
void addPersons(const QString& databaseFile)
{
    sqlite3* db = nullptr;
    sqlite3_open(QFile::encodeName(databaseFile).constData(), &db);
    data::sqlite::registerTsqlRuntime(db);
    exec(db, "BEGIN");
    exec(db, ("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " + std::to_string(Persons) + ") "
             "INSERT INTO tblPracownicy (UID, JK, NrEto, Nazwisko, Imie, DataUrodzenia, Pesel, Ulica, NrDomu, Kod, Miasto,"
             " IDGminy, UrzSkarbowyID) "
             "SELECT printf('{%08X-0000-4000-8000-%012d}', i, i), 1, 100000 + i, 'Łukaszewicz-' || i, 'Zofia',"
             " '1980-01-01 00:00:00.000', printf('800101%05d', i), 'ul. Długa', '1', '31-188', 'Kraków', '1261011', 1208 "
             "FROM n").c_str());
    exec(db, "INSERT INTO kdtPity (JK, Rok, Typ, UID_tblPracownicy, Koszt, P1, K1, Z1, SklSpol, SklZdr) "
             "SELECT 1, 2023, '11', UID, 1, 60000 + NrEto % 1000, 3000, 4100, 8226, 4659.18 FROM tblPracownicy WHERE NrEto > 100000");
    exec(db, "COMMIT");
    sqlite3_close(db);
}

// The files of the run's folder, written again to another folder.
class SameBytes {
public:
    SameBytes(QString from, QString to) : m_from(std::move(from)), m_to(std::move(to)) {}

    void writeSafely()
    {
        files::StagedFiles staged;
        int inBatch = 0;
        for (const auto& [path, bytes] : files()) {
            staged.stage(path, bytes);
            if (++inBatch == XmlRunEnvironment::system().personsPerCommit) {
                staged.publish();
                inBatch = 0;
            }
        }
        staged.publish();
    }

    void overwrite()
    {
        for (const auto& [path, bytes] : files()) {
            QFile out(path);
            out.open(QIODevice::WriteOnly);
            out.write(bytes);
        }
    }

private:
    const QList<QPair<QString, QByteArray>>& files()
    {
        if (m_files.isEmpty())
            readRunFiles();
        return m_files;
    }

    void readRunFiles()
    {
        QDir().mkpath(m_to);
        for (const QString& name : QDir(m_from).entryList(QDir::Files)) {
            QFile in(m_from + u'/' + name);
            in.open(QIODevice::ReadOnly);
            m_files.append({m_to + u'/' + name, in.readAll()});
        }
    }

    QString m_from, m_to;
    QList<QPair<QString, QByteArray>> m_files;
};

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QTemporaryDir dir;
    const QString serverFolder = dir.filePath(QStringLiteral("serwer"));
    bench::PrepareDemoServer(serverFolder);
    addPersons(bench::DemoDatabaseFile(serverFolder));

    data::Connection connection;
    bench::OpenDemoDatabase(connection, serverFolder);
    data::Command command(&connection);
    command.setCommandText(QStringLiteral(
        "CREATE TABLE #Osoby11 (UID uniqueidentifier,ID int,Osoba nvarchar(200),NrEto int,Jedn varchar(15),"
        "Komorka varchAR(10),NrListy int,DataZw datetime,tak varchar(3),BB varchar(1))"));
    command.execute();
    command.setCommandText(QStringLiteral("INSERT INTO #Osoby11 (UID, ID, NrEto, tak) SELECT k.UID_tblPracownicy, k.ID, "
                                          "p.NrEto, 'tak' FROM kdtPity k JOIN tblPracownicy p ON p.UID = k.UID_tblPracownicy "
                                          "WHERE p.NrEto > 100000"));
    command.execute();

    XmlRunRequest request;
    request.unit = 1;
    request.yearText = QStringLiteral("2023");
    request.folder = dir.filePath(QStringLiteral("xml"));
    request.storageIndex = 0;
    DialogScript answers;
    SameBytes copies(request.folder, dir.filePath(QStringLiteral("kopie")));
    const auto [run, write] = bench::bestWarmMs(
        Runs, [&] { RunXmlDeclarations(&connection, request); }, [&] { copies.writeSafely(); },
        [&] { connection.executeText(QStringLiteral("DELETE FROM tblDeklaracje DELETE FROM kdtPityZ")); });
    const double plainWrite = bench::bestWarmMs(Runs, [&] { copies.overwrite(); }, [] {}).first;
    std::printf("pit11-xml-run-vs-write: %.2f (goal: 2.0; run %.1f ms, write %.1f ms, plain write %.1f ms)\n", run / write,
                run, write, plainWrite);
    return 0;
}
