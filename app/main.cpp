#include "core/f_OgrDostep.h"
#include "core/startup.h"
#include "core/u_Application.h"

int main(int argc, char* argv[])
{
    TApplication app(argc, argv);
    RegisterOgrDostep();
    return RunProgram(app);
}
