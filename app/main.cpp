/*
 * Entry point: registrations first, then RunProgram, handed PrepareDemoServer as its callback.
 */
#include "app/data_access.h"
#include "app/subsystems.h"
#include "core/startup.h"
#include "core/u_Application.h"

int main(int argc, char* argv[])
{
    TApplication app(argc, argv);
    RegisterDataAccess();
    RegisterSubsystems();
    return RunProgram(app, [] { PrepareDemoServer(); });
}
