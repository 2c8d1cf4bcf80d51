#include "summaries/summaries_registry.h"

#include "summaries/f_Zestawienia.h"

void RegisterSummaries()
{
    RegisterSummariesWindowOfSubsystem();
}
