// Tavelor: adds public holidays to the user's calendar. The calendar backends
// come from the module the program loads when it first needs them.
#include "app/Program.h"
#include "calendar/module/ModuleLoader.h"

int main(int argc, char** argv) { return app::runProgram(argc, argv, calendar::module::moduleAccess()); }
