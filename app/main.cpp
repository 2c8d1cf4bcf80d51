#include "core/startup.h"
#include "core/u_Application.h"

int main(int argc, char* argv[])
{
    TApplication app(argc, argv);
    return RunProgram(app);
}
