/*
 * Creates the application, whose notify reports escaped errors, then runs the program.
 */
#include "frame/SodamApplication.h"
#include "frame/Startup.h"

int main(int argc, char* argv[])
{
    SodamApplication app(argc, argv);
    return RunProgram(app);
}
