#pragma once
// The per-person computation chain of a payroll list: the server procedures that
// compute a position (bases, PPK, social contributions, health base, costs, tax,
// transfers), run from a start stage so that what was typed by hand before that
// stage stays and only what depends on it is computed again. Every caller (the
// payroll-lists window, the list creators) runs it through RunComputationChain.

#include <QtCore/QDate>
#include <QtCore/QString>
#include <functional>
#include <optional>
#include <vector>

namespace data {
class Connection;
}

// The calculation unit's payroll settings (its kdsParametry row), with the
// defaults of a unit without a row.
struct PayrollSettings {
    bool WTylkoPracodawca = false;
    bool TylkoPracodawca = false;
    bool ZmZdr = true;
    int ZaokrPod = 2;
    int ZmZdr1 = 1;
    int ListaSpecjalna = 500;
    bool AutPrzelew = true;
    bool PrzelewP = true;
    bool ZmKoszty = false;
    bool rowFound = false; // the unit has a settings row

    static PayrollSettings Read(data::Connection* connection, int jk);
};

// The list, the position and the window's switches a run depends on.
struct ChainContext {
    QString positionUid;        // the position's UID ("@UID")
    int listNumber = 0;         // the list's Numer
    QDate payDate;              // the list's DataWyplaty
    int liczUlgeZlec = 0;       // the position's LiczUlgeZlec
    bool tylkoPracodawca = false; // the employer pays the pension and disability parts (xTylkoPracodawca)
    bool zawszeKU = false;      // statutory costs and relief on a special list (wZawszeKU)
    bool authorCosts = false;   // the pay date's tax table defines author's costs
    // Set: whether statutory costs and the tax relief apply, whatever the list's
    // number (the kind of a downtime list decides); unset: the special-list rules.
    std::optional<bool> statutoryCostsAndRelief;
    // Set: whether the pay date's law holds the rules of 2022, as a run over the
    // positions of one list looks it up once (PayDateHasRulesOf2022); unset: each
    // run looks it up.
    std::optional<bool> rulesOf2022;
};

// Stages at which a run starts: 0 all, 1 after the lowering amount, 2 after a base,
// 3 after a contribution, 4 after the health base or the employer's PPK, 5 after
// the health contribution, 6 after the exempt income, 7 after the costs, 8 after
// the relief.
inline constexpr int ChainStageCount = 9;

// One step of the chain: the procedure it runs on the server and the run.
struct ChainStep {
    QString procedure;
    std::function<void()> run;
};

// The steps of a run from the stage, in their order, for the context's position.
// A caller that goes on after a failing step runs them one by one.
std::vector<ChainStep> ComputationChainSteps(data::Connection* connection, const PayrollSettings& settings,
                                             const ChainContext& context, int stage, bool transfers);

// Runs the chain on the server for the context's position. A server error ends it
// at that step and passes on; the steps after it do not run.
void RunComputationChain(data::Connection* connection, const PayrollSettings& settings, const ChainContext& context,
                         int stage, bool transfers);

// The transfer step alone ("@TylkoZero" as the chain sends it).
void RunTransfers(data::Connection* connection, const PayrollSettings& settings, const ChainContext& context);

// True when the tax table of the pay date's year defines author's costs: its
// author's component or tax type is given and its cost limit is above 1.00.
bool TaxTableHasAuthorCosts(data::Connection* connection, const QDate& payDate);

// True when the law of the pay date no longer deducts the health contribution
// from the advance: the rules the reform of 2022 brought hold.
bool PayDateHasRulesOf2022(data::Connection* connection, const QDate& payDate);
