/*
 * Builds the application; RunProgram does all start-up and gives the exit code.
 */
#include "app/gui/SodamApplication.h"
#include "app/gui/Startup.h"

int main(int argc, char* argv[])
{
    SodamApplication app(argc, argv);
    return RunProgram(app);
}
