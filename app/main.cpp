#include "app/SodamApplication.h"
#include "app/Startup.h"

int main(int argc, char* argv[])
{
    SodamApplication app(argc, argv);
    return RunProgram(app);
}
