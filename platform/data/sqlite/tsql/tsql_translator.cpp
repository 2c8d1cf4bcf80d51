/*
 * Translates each distinct T-SQL text once and keeps the result in a cache keyed by the exact
 * text.
 */
#include "platform/data/sqlite/tsql/tsql_translator.h"

#include "platform/data/sqlite/tsql/tsql_parser.h"

namespace data::sqlite {

const TranslatedBatch& TsqlTranslator::translate(const QString& tsql)
{
    const auto found = m_cache.find(tsql);
    if (found != m_cache.end())
        return found->second;
    TranslatedBatch batch = tsql::translateBatch(tsql);
    // A full cache is emptied before the new batch goes in, which invalidates references returned
    // earlier.
    if (m_cache.size() >= CacheLimit)
        m_cache.clear();
    return m_cache.emplace(tsql, std::move(batch)).first->second;
}

} // namespace data::sqlite
