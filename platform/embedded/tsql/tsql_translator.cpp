/*
 * Translates each T-SQL text once and caches it with every type answer its translation used. A
 * cached batch is reused while those answers still hold. Column answers are skipped while the
 * schema generation matches the one recorded, and a mismatch drops the entry for a fresh
 * translation.
 */
#include "platform/embedded/tsql/tsql_translator.h"

#include "platform/embedded/tsql/tsql_parser.h"

#include <algorithm>

namespace data::sqlite {

namespace {

QString answerNow(const TypeAnswer& answer, const TypeLookup* types)
{
    if (!types)
        return {};
    // An empty result without a lookup matches an answer that was recorded as not known.
    return answer.parameter ? types->parameterType(answer.name) : types->columnType(answer.table, answer.name);
}

// The schema generation, asked only of a translation that depends on a column's type.
std::optional<quint64> schemaGenerationFor(const QList<TypeAnswer>& answers, const TypeLookup* types)
{
    if (!types || std::none_of(answers.begin(), answers.end(), [](const TypeAnswer& a) { return !a.parameter; }))
        return std::nullopt;
    return types->schemaGeneration();
}

} // namespace

const TranslatedBatch& TsqlTranslator::translate(const QString& tsql, const TypeLookup* types)
{
    const auto found = m_cache.find(tsql);
    if (found != m_cache.end()) {
        Translation& cached = found->second;
        const std::optional<quint64> generation = schemaGenerationFor(cached.answers, types);
        // A missing generation never counts as unchanged, so column answers are then asked one by
        // one. Parameter answers are always asked again.
        const bool columnsUnchanged = generation && generation == cached.checkedAt;
        if (std::all_of(cached.answers.begin(), cached.answers.end(), [&](const TypeAnswer& a) {
                return (columnsUnchanged && !a.parameter) || answerNow(a, types) == a.type;
            })) {
            cached.checkedAt = generation;
            return cached.batch;
        }
        m_cache.erase(found);
    }
    // the generation of the schema it is made in: asked before the types are
    const std::optional<quint64> generation = types ? types->schemaGeneration() : std::nullopt;
    Translation translation;
    translation.batch = tsql::translateBatch(tsql, types, translation.answers);
    translation.checkedAt = generation;
    // Clearing everything here is what invalidates batch references returned by earlier calls.
    if (m_cache.size() >= CacheLimit)
        m_cache.clear();
    return m_cache.emplace(tsql, std::move(translation)).first->second.batch;
}

} // namespace data::sqlite
