#include "workdb/procedures.h"

#include "platform/data/sqlite/embedded_server.h"

namespace workdb {

void registerStandInProcedures()
{
    data::sqlite::addProcedureProvider(data::sqlite::folderProcedures(QString::fromLatin1(ProcedureFolder)));
}

} // namespace workdb
