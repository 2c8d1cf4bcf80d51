#include "platform/embedded/tsql/tsql_translator.h"

#include "platform/embedded/tsql/tsql_parser.h"

#include <algorithm>

namespace data::sqlite {

namespace {

QString answerNow(const TypeAnswer& answer, const TypeLookup* types)
{
    if (!types)
        return {};
    return answer.parameter ? types->parameterType(answer.name) : types->columnType(answer.table, answer.name);
}

} // namespace

const TranslatedBatch& TsqlTranslator::translate(const QString& tsql, const TypeLookup* types)
{
    const auto found = m_cache.find(tsql);
    if (found != m_cache.end()) {
        const QList<TypeAnswer>& answers = found->second.answers;
        if (std::all_of(answers.begin(), answers.end(), [&](const TypeAnswer& a) { return answerNow(a, types) == a.type; }))
            return found->second.batch;
        m_cache.erase(found);
    }
    Translation translation;
    translation.batch = tsql::translateBatch(tsql, types, translation.answers);
    if (m_cache.size() >= CacheLimit)
        m_cache.clear();
    return m_cache.emplace(tsql, std::move(translation)).first->second.batch;
}

} // namespace data::sqlite
