#include "platform/data/sqlite/tsql/tsql_translator.h"

#include "platform/data/sqlite/tsql/tsql_parser.h"

namespace data::sqlite {

const TranslatedBatch& TsqlTranslator::translate(const QString& tsql)
{
    auto found = m_cache.constFind(tsql);
    if (found != m_cache.constEnd())
        return *found;
    return *m_cache.insert(tsql, tsql::translateBatch(tsql));
}

} // namespace data::sqlite
