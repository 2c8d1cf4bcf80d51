#pragma once
// The demo's payroll lists carry what the lists' own computation gives for their
// pay dates: once the demo's rows are laid (and moved to their day), the computation
// chain's stand-ins (bases, PPK, contributions, costs, tax, transfers) run over every
// position, as "Przelicz" of the payroll-lists window runs them with the window's
// switches as a unit's settings set them, and on the positions that carry the
// month's pay after the pay algorithms, as its "Składniki" runs them. The demo scripts hold only what a clerk
// types: persons, posts, pay components, insurance records, kinds of employment.

struct sqlite3;

namespace workdb {

// Computes every position of every payroll list, in the order the year's limits
// count them (pay date, list number, position), so that each reads the earlier
// ones already computed. Raises WorkDbError with the failing stand-in's message.
void computeDemoPay(sqlite3* db);

// What becomes of the PIT-11 rows of persons the demo's lists paid nothing in the
// row's year (dismissed before it): computed, such a row holds nothing, and neither
// its declaration nor its sent file would be real. The demo laid for a day has them
// removed (with their XML log rows); the scripts' own demo keeps them as typed.
enum class UnpaidDeclarations { Removed, KeptAsTyped };

// Computes the demo's PIT-11 and PIT-40 rows from the pay of their years, as the
// declaration windows' "Nalicz" computes them.
void computeDemoDeclarations(sqlite3* db, UnpaidDeclarations unpaid);

} // namespace workdb
