#pragma once
// Parses a T-SQL batch and writes each statement as SQLite text with SQL Server's
// meaning (see tsql_translator.h for the rules). Internal to the translator.

#include "platform/embedded/tsql/tsql_translator.h"

namespace data::sqlite::tsql {

// Throws TsqlSyntaxError for a text that cannot be translated. The types asked of
// `types` (may be null) are added to `answers`.
TranslatedBatch translateBatch(const QString& text, const TypeLookup* types, QList<TypeAnswer>& answers);

// An identifier as SQLite must read it: bare when it can be, else in double quotes.
QString sqliteIdentifier(const QString& name);

// A SQLite string literal.
QString sqliteString(const QString& value);

} // namespace data::sqlite::tsql
