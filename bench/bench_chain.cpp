// The per-person computation chain of a payroll list over 1,000 persons, as the
// downtime wizard and the recalculation of a list run it (the chain from stage 0
// with transfers, one transaction per person), against calling the same stand-in
// procedures with the same parameters straight on the connection, one
// transaction per person alike. Both are timed alike (bench::bestWarmMs): the
// untimed first run computes the new list and writes every position, which a
// side timed first would pay alone; the timed runs of both find it computed.
// Prints:
//   list-chain-vs-procedures: <chain time / procedures time> (goal: 1.5; both times)

#include "bench/demo_bench_server.h"
#include "bench/large_list.h"
#include "bench/timing.h"
#include "contracts/computation_chain.h"
#include "platform/data/dataset.h"
#include "platform/data/forward_reader.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QTemporaryDir>
#include <cstdio>

namespace {

constexpr int Persons = 1000;
constexpr int Runs = 3;
const char* const ListUid = "{0B0B0B0B-0000-4000-8000-000000001000}";
const QDate PayDate(2025, 2, 10);

QStringList positionsOfList(data::Connection& connection)
{
    data::DataSet positions(&connection);
    positions.setCommandText(QStringLiteral("SELECT UID FROM kdtListy_pozycje WHERE UID_kdtListy_wykaz = :Lista ORDER BY UID"));
    positions.param(QStringLiteral("Lista")).value = QString::fromLatin1(ListUid);
    QStringList uids;
    data::ForwardReader(positions).forEachRow([&](const data::ForwardRow& row) { uids << row.field(0).asString(); });
    return uids;
}

data::Request procedureCall(const char* procedure, const QString& position,
                            std::initializer_list<std::pair<const char*, QVariant>> arguments)
{
    data::Request request;
    request.kind = data::Request::Kind::Procedure;
    request.text = QLatin1String(procedure) + QStringLiteral(";1");
    request.timeoutSeconds = 600;
    request.parameters.append({QStringLiteral("@UID"), data::FieldType::Unknown, 0, position});
    for (const auto& [name, value] : arguments)
        request.parameters.append({QLatin1String(name), data::FieldType::Unknown, 0, value});
    return request;
}

// What the chain sends for a position of list 1 from stage 0 with transfers.
std::vector<data::Request> chainCalls(const PayrollSettings& settings, const ChainContext& context)
{
    const QString& uid = context.positionUid;
    return {procedureCall("pl_Podstawy", uid, {{"@Typ", 0}}),
            procedureCall("pl_PPK", uid, {{"@Typ", 0}}),
            procedureCall("pl_SkladkiZUS", uid, {{"@TylkoPracodawca", 0}}),
            procedureCall("pl_Koszty", uid, {{"@KosztUst", 1}, {"@KosztAut", int(context.authorCosts)},
                                             {"@ZmKoszty", int(settings.ZmKoszty)}}),
            procedureCall("pl_Podatek", uid, {{"@Ulga", 1}, {"@Zdr", 1}, {"@ZmniejszacZdr", int(settings.ZmZdr)},
                                              {"@JakZaokrZal", settings.ZaokrPod}, {"@ZmZdr", 1}, {"@ZmUlge", 1}}),
            procedureCall("pl_Przelewy", uid, {{"@TylkoZero", 0}})};
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    const QString serverFolder = dir.filePath(QStringLiteral("serwer"));
    bench::PrepareDemoServer(serverFolder);
    bench::AddLargeList(bench::DemoDatabaseFile(serverFolder), Persons, ListUid);
    data::Connection connection;
    bench::OpenDemoDatabase(connection, serverFolder);

    const PayrollSettings settings = PayrollSettings::Read(&connection, 1);
    ChainContext context;
    context.listNumber = 1;
    context.payDate = PayDate;
    context.authorCosts = TaxTableHasAuthorCosts(&connection, PayDate);
    context.rulesOf2022 = PayDateHasRulesOf2022(&connection, PayDate);
    const QStringList positions = positionsOfList(connection);
    if (positions.size() != Persons) {
        std::fprintf(stderr, "positions: %lld, expected %d\n", static_cast<long long>(positions.size()), Persons);
        return 1;
    }

    auto chain = [&] {
        for (const QString& position : positions) {
            context.positionUid = position;
            RunComputationChain(&connection, settings, context, 0, true);
        }
    };
    auto procedures = [&] {
        for (const QString& position : positions) {
            context.positionUid = position;
            connection.executeText(QStringLiteral("BEGIN TRANSACTION"));
            for (const data::Request& call : chainCalls(settings, context))
                connection.execute(call);
            connection.executeText(QStringLiteral("COMMIT TRANSACTION"));
        }
    };
    const auto [chainMs, proceduresMs] = bench::bestWarmMs(Runs, chain, procedures);
    std::printf("list-chain-vs-procedures: %.2f (goal: 1.5; chain %.0f ms, procedures %.0f ms, %d persons)\n",
                chainMs / proceduresMs, chainMs, proceduresMs, Persons);
    return 0;
}
