/*
 * Builds and runs the per-position chain of server stored procedures, each a ChainStep holding the
 * procedure's name and a closure that executes it with the position's UID and its own parameters.
 * ComputationChainSteps chooses the steps from the start stage, the unit's PayrollSettings and the
 * ChainContext; RunComputationChain runs them in order inside one transaction, and RunTransfers
 * runs only the transfer step. TaxTableHasAuthorCosts and PayDateHasRulesOf2022 look up facts of
 * the pay date that a context carries.
 */
#include "contracts/computation_chain.h"

#include "contracts/sql_bill_rates.h"
#include "core/shared_data.h"
#include "platform/data/command.h"
#include "platform/data/currency.h"
#include "platform/data/dataset.h"

#include <utility>
#include <vector>

namespace {

// Timeouts in seconds; only the pl_Podatek step gets TaxTimeoutSeconds.
constexpr int StepTimeoutSeconds = 600;
constexpr int TaxTimeoutSeconds = 6000;

using Arguments = std::vector<std::pair<const char*, QVariant>>;

void Execute(data::Connection* connection, const char* procedure, const QString& position, const Arguments& arguments,
             int timeout)
{
    data::Command command(connection);
    command.setCommandType(data::CommandType::StoredProcedure);
    // Every procedure name gets ";1" appended; "@UID" is always the first parameter, then the
    // step's own in their given order.
    command.setCommandText(QLatin1String(procedure) + QStringLiteral(";1"));
    command.setCommandTimeout(timeout);
    command.parameters().add(QStringLiteral("@UID")).setValue(position);
    for (const auto& [name, value] : arguments)
        command.parameters().add(QLatin1String(name)).setValue(value);
    command.execute();
}

// The closure captures by value, so a step can run after the context it was built from is gone;
// only the procedure's pointer is captured, so it must be a literal or otherwise outlive the step.
ChainStep Step(data::Connection* connection, const char* procedure, const QString& position, Arguments arguments,
               int timeout = StepTimeoutSeconds)
{
    return {QLatin1String(procedure),
            [=] { Execute(connection, procedure, position, arguments, timeout); }};
}

int Bit(bool on) { return on ? 1 : 0; }

bool SpecialList(const PayrollSettings& settings, const ChainContext& context)
{
    // A list at or above the unit's ListaSpecjalna (500 without a settings row) is special: list
    // 500 is, list 499 is not.
    return context.listNumber >= settings.ListaSpecjalna;
}

bool StatutoryCosts(const PayrollSettings& settings, const ChainContext& context)
{
    // An explicit choice in the context wins; otherwise statutory costs apply on an ordinary list,
    // and on a special list only with zawszeKU.
    return context.statutoryCostsAndRelief.value_or(!SpecialList(settings, context) || context.zawszeKU);
}

// Checked in this order: stage 8 sends 0, then an explicit context choice, then an ordinary list
// sends 1, then under the 2022 rules a positive liczUlgeZlec sends 1, else zawszeKU decides; e.g.
// a special list under the 2022 rules, liczUlgeZlec 0, zawszeKU false gives 0.
int ReliefArgument(const PayrollSettings& settings, const ChainContext& context, int stage, bool rulesFrom2022)
{
    if (stage == 8)
        return 0;
    if (context.statutoryCostsAndRelief)
        return Bit(*context.statutoryCostsAndRelief);
    if (!SpecialList(settings, context))
        return 1;
    if (rulesFrom2022 && context.liczUlgeZlec > 0)
        return 1;
    return Bit(context.zawszeKU);
}

ChainStep TransfersStep(data::Connection* connection, const PayrollSettings& settings, const ChainContext& context)
{
    // @TylkoZero is 1 only when the unit's PrzelewP is set and the list is special.
    return Step(connection, "pl_Przelewy", context.positionUid,
                {{"@TylkoZero", Bit(settings.PrzelewP && SpecialList(settings, context))}});
}

} // namespace

PayrollSettings PayrollSettings::Read(data::Connection* connection, int jk)
{
    PayrollSettings settings;
    data::DataSet qPom(connection);
    qPom.setCommandText(QStringLiteral("SELECT * FROM kdsParametry WHERE JK=") + QString::number(jk));
    qPom.open();
    if (qPom.isEmpty())
        return settings;
    auto flag = [&](const char* name) { return qPom.field(QLatin1String(name)).asBoolean(); };
    auto number = [&](const char* name) { return qPom.field(QLatin1String(name)).asInteger(); };
    settings.rowFound = true;
    settings.WTylkoPracodawca = flag("WTylkoPracodawca");
    settings.TylkoPracodawca = flag("TylkoPracodawca");
    settings.ZmZdr = flag("ZmZdr");
    settings.ZaokrPod = number("ZaokrPod");
    settings.ZmZdr1 = number("ZmZdr1");
    settings.ListaSpecjalna = number("ListaSpecjalna");
    settings.AutPrzelew = flag("AutPrzelew");
    settings.PrzelewP = flag("PrzelewP");
    settings.ZmKoszty = flag("ZmKoszty");
    return settings;
}

std::vector<ChainStep> ComputationChainSteps(data::Connection* connection, const PayrollSettings& settings,
                                             const ChainContext& context, int stage, bool transfers)
{
    const QString& uid = context.positionUid;
    // A value in the context saves a query; otherwise each call looks up the law of the pay date.
    const bool rulesFrom2022 =
        context.rulesOf2022 ? *context.rulesOf2022 : PayDateHasRulesOf2022(connection, context.payDate);
    std::vector<ChainStep> steps;
    // Steps by stage: 0 and 1 run Podstawy (with @Typ equal to the stage), PPK, SkladkiZUS,
    // Koszty, Podatek; 2 runs SkladkiZUS, Koszty, Podatek; 3 runs PodstawaZdr, Koszty, Podatek; 4
    // and 6 run Koszty, Podatek; 5, 7 and 8 run only Podatek.
    if (stage < 2) {
        steps.push_back(Step(connection, "pl_Podstawy", uid, {{"@Typ", stage}}));
        steps.push_back(Step(connection, "pl_PPK", uid, {{"@Typ", 0}}));
    }
    if (stage < 3)
        steps.push_back(Step(connection, "pl_SkladkiZUS", uid, {{"@TylkoPracodawca", Bit(context.tylkoPracodawca)}}));
    if (stage == 3)
        steps.push_back(Step(connection, "pl_PodstawaZdr", uid, {}));
    if (stage <= 4 || stage == 6)
        steps.push_back(Step(connection, "pl_Koszty", uid,
                             {{"@KosztUst", Bit(StatutoryCosts(settings, context))},
                              {"@KosztAut", Bit(context.authorCosts)},
                              {"@ZmKoszty", Bit(settings.ZmKoszty)}}));
    // Every run has this step; @Zdr is 0 only from stage 5, and under the 2022 rules @ZmZdr is 1
    // whatever ZmZdr1 holds.
    steps.push_back(Step(connection, "pl_Podatek", uid,
                         {{"@Ulga", ReliefArgument(settings, context, stage, rulesFrom2022)},
                          {"@Zdr", Bit(stage != 5)},
                          {"@ZmniejszacZdr", Bit(settings.ZmZdr)},
                          {"@JakZaokrZal", settings.ZaokrPod},
                          {"@ZmZdr", rulesFrom2022 ? 1 : settings.ZmZdr1},
                          {"@ZmUlge", Bit(stage != 8)}},
                         TaxTimeoutSeconds));
    if (transfers)
        steps.push_back(TransfersStep(connection, settings, context));
    return steps;
}

void RunComputationChain(data::Connection* connection, const PayrollSettings& settings, const ChainContext& context,
                         int stage, bool transfers)
{
    // A failing step keeps the steps before it; a process stopped halfway leaves
    // the position as it was.
    Transaction chain(connection, Transaction::Unfinished::Commit);
    // All steps are built before the first runs; a step that throws skips the commit below.
    for (const ChainStep& step : ComputationChainSteps(connection, settings, context, stage, transfers))
        step.run();
    chain.commit();
}

void RunTransfers(data::Connection* connection, const PayrollSettings& settings, const ChainContext& context)
{
    TransfersStep(connection, settings, context).run();
}

bool TaxTableHasAuthorCosts(data::Connection* connection, const QDate& payDate)
{
    data::DataSet qPom(connection);
    qPom.setCommandText(QStringLiteral("SELECT * FROM kdsTabelaPodatkowa WHERE Rok=") + QString::number(payDate.year()));
    qPom.open();
    // A year without a tax table row has no author's costs.
    if (qPom.isEmpty())
        return false;
    // Only the first row of the year is read; SklA or TypA must hold more than blanks, e.g. both
    // blank gives false whatever KwotaA is.
    const bool named = !qPom.field(QStringLiteral("SklA")).asString().trimmed().isEmpty()
                       || !qPom.field(QStringLiteral("TypA")).asString().trimmed().isEmpty();
    return named && qPom.field(QStringLiteral("KwotaA")).asCurrency() > Currency::fromUnits(1);
}

bool PayDateHasRulesOf2022(data::Connection* connection, const QDate& payDate)
{
    // The 2022 rules are taken to hold when the day's law has a valid healthDeductibleUntil date;
    // each call builds its own SqlBillRates.
    return bill::SqlBillRates(connection).lawOfDay(payDate).healthDeductibleUntil.isValid();
}
