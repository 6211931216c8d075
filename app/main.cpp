// The desktop program's entry point.
#include "Application.h"
#include "Startup.h"

int main(int argc, char** argv) {
    Q_INIT_RESOURCE(tavo);
    Application app(argc, argv);
    return runTavo(app);
}
