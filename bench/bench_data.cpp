// Fetch of a 100,000-row, 20-column SELECT of the embedded server through a
// DataSet against raw sqlite3 stepping of the same translated query, in the same
// run. Both sides do the same work, checked by equal checksums: every value of every
// row read in the type the program uses (integers, amounts as Currency, dates as
// QDateTime, texts and GUIDs as QString). Each side runs once to warm up, then the
// timed runs alternate between the two; the best run of each counts. Prints:
//   data-fetch-ratio: <data set time / raw time> (goal: 1.5; both times)
//   data-fetch-rss-mb: <resident MB that the fetched rows take> (goal: 150; the database file's size)

#include "platform/data/dataset.h"
#include "platform/embedded/embedded_server.h"
#include "platform/embedded/tsql/tsql_translator.h"
#include "timing.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryDir>
#include <cmath>
#include <cstdio>
#include <vector>
#include <sqlite3.h>

namespace {

constexpr int Rows = 100000;
constexpr int Runs = 5;

const char* const Query = "SELECT * FROM Wiersze ORDER BY ID";

void exec(sqlite3* db, const char* sql)
{
    if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
        throw std::runtime_error(sqlite3_errmsg(db));
}

void build(sqlite3* db)
{
    exec(db, "CREATE TABLE Wiersze (ID INT PRIMARY KEY, JK SMALLINT, NrEto INT, Rok SMALLINT, Miesiac SMALLINT,"
             " Kwota MONEY, Podatek MONEY, Skladka DECIMAL(12,2), DataOd DATETIME, DataDo DATETIME,"
             " UID UNIQUEIDENTIFIER, Nazwisko VARCHAR(50), Imie VARCHAR(30), Jedn VARCHAR(15), Komorka VARCHAR(10),"
             " Stanowisko VARCHAR(55), Miasto VARCHAR(40), Ulica VARCHAR(60), Uwagi VARCHAR(100), Aktywny BIT)");
    exec(db, "BEGIN");
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO Wiersze VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)", -1, &insert, nullptr);
    for (int i = 0; i < Rows; ++i) {
        auto text = [&](int column, const QByteArray& value) {
            sqlite3_bind_text(insert, column, value.constData(), int(value.size()), SQLITE_TRANSIENT);
        };
        sqlite3_bind_int(insert, 1, i);
        sqlite3_bind_int(insert, 2, 1 + i % 2);
        sqlite3_bind_int(insert, 3, 1000 + i);
        sqlite3_bind_int(insert, 4, 2020 + i % 4);
        sqlite3_bind_int(insert, 5, 1 + i % 12);
        sqlite3_bind_double(insert, 6, 1000 + (i % 9973) / 100.0);
        sqlite3_bind_double(insert, 7, (i % 1234) / 100.0);
        sqlite3_bind_int(insert, 8, i % 500);
        text(9, QByteArray("2022-") + QByteArray::number(10 + i % 3) + "-1" + QByteArray::number(i % 10) + " 00:00:00.000");
        text(10, QByteArray("2023-0") + QByteArray::number(1 + i % 9) + "-2" + QByteArray::number(i % 9) + " 12:30:00.000");
        text(11, QByteArray("{") + QByteArray::number(0x10000000 + i, 16).toUpper() + "-0000-0000-0000-000000000000}");
        text(12, QByteArray("Kowalski-") + QByteArray::number(i));
        text(13, "Jan");
        text(14, "JEDN" + QByteArray::number(i % 7));
        text(15, "K" + QByteArray::number(i % 13));
        text(16, "Specjalista do spraw kadr i płac");
        text(17, "Warszawa");
        text(18, "ul. Marszałkowska " + QByteArray::number(i % 200));
        if (i % 3)
            text(19, "uwagi do pozycji " + QByteArray::number(i));
        else
            sqlite3_bind_null(insert, 19);
        sqlite3_bind_int(insert, 20, i % 2);
        sqlite3_step(insert);
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    exec(db, "COMMIT");
}

double residentMb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toDouble() / 1024.0;
    }
    return 0;
}

// Raw stepping, each column read once and made the value the program uses.
long long rawFetch(sqlite3* db, const QString& sql)
{
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &stmt, nullptr);
    long long sum = 0;
    const int columns = sqlite3_column_count(stmt);
    std::vector<data::FieldType> types;
    for (int c = 0; c < columns; ++c)
        types.push_back(data::fieldTypeFromSqlType(QString::fromUtf8(sqlite3_column_decltype(stmt, c))));
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        for (int c = 0; c < columns; ++c) {
            const data::FieldType type = types[std::size_t(c)];
            switch (sqlite3_column_type(stmt, c)) {
            case SQLITE_INTEGER:
                sum += type == data::FieldType::Currency ? Currency::fromUnits(sqlite3_column_int64(stmt, c)).truncatedUnits()
                                                         : sqlite3_column_int64(stmt, c);
                break;
            case SQLITE_FLOAT:
                sum += Currency::fromScaled(std::llround(sqlite3_column_double(stmt, c) * Currency::Scale)).truncatedUnits();
                break;
            case SQLITE_TEXT: {
                const char* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, c));
                const int length = sqlite3_column_bytes(stmt, c);
                std::int64_t key = 0;
                if (type == data::FieldType::DateTime && data::parseIsoDateTimeKey(text, std::size_t(length), &key))
                    sum += data::dateTimeFromKey(key).date().day();
                else
                    sum += QString::fromUtf8(text, length).size();
                break;
            }
            default:
                break;
            }
        }
    }
    sqlite3_finalize(stmt);
    return sum;
}

// The data set's way: open, then every field of every row through its typed accessor.
long long dataSetFetch(data::DataSet& ds)
{
    ds.close();
    ds.open();
    long long sum = 0;
    const int fields = ds.fieldCount();
    for (; !ds.eof(); ds.next()) {
        for (int c = 0; c < fields; ++c) {
            data::Field field = ds.field(c);
            switch (field.type()) {
            case data::FieldType::Currency:
                sum += field.asCurrency().truncatedUnits();
                break;
            case data::FieldType::DateTime:
                sum += field.asDateTime().date().day();
                break;
            case data::FieldType::Boolean:
                sum += field.asBoolean();
                break;
            case data::FieldType::Text:
            case data::FieldType::Guid:
                sum += field.asString().size();
                break;
            default:
                sum += field.asInteger();
            }
        }
    }
    return sum;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    const QString folder = dir.path() + QStringLiteral("/serwer");
    data::sqlite::ServerFolder server(folder);
    server.create(QStringLiteral("BENCH"), QStringLiteral("bench"), true, data::sqlite::PasswordCost::Minimal);
    server.createDatabase(QStringLiteral("BENCHDB"), build);

    data::Connection connection;
    data::ConnectionParams params;
    params.server = QStringLiteral("(WBUDOWANY)");
    params.user = QStringLiteral("BENCH");
    params.password = QStringLiteral("bench");
    params.database = QStringLiteral("BENCHDB");
    connection.setParams(params);
    connection.open(data::sqlite::makeEmbeddedBackend({folder, -1}));

    data::sqlite::TsqlTranslator translator;
    const QString translated = translator.translate(QString::fromLatin1(Query)).first().sql;
    sqlite3* raw = data::sqlite::nativeHandle(connection.backend());

    long long rawSum = 0, setSum = 0;
    data::DataSet ds(&connection);
    ds.setCommandText(QString::fromLatin1(Query));
    const double before = residentMb();
    ds.open();
    const double rowsMb = residentMb() - before;
    const auto [rawMs, setMs] = bench::bestWarmMs(Runs, [&] { rawSum = rawFetch(raw, translated); }, [&] { setSum = dataSetFetch(ds); });
    const double fileMb = double(QFileInfo(folder + QStringLiteral("/BENCHDB.sqlite")).size()) / 1024.0 / 1024.0;

    std::printf("data-fetch-ratio: %.2f (goal: 1.5; data set %.1f ms, sqlite3 %.1f ms, best of %d warm runs each)\n",
                setMs / rawMs, setMs, rawMs, Runs);
    std::printf("data-fetch-rss-mb: %.1f (goal: 150; the database file holds %.1f MB)\n", rowsMb, fileMb);
    if (rawSum != setSum) {
        std::fprintf(stderr, "the two sides read different values: checksums %lld/%lld\n", rawSum, setSum);
        return 1;
    }
    return 0;
}
