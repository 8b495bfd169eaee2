// The desktop host's entry point: everything else is in Host.cpp.
#include <string>
#include <vector>

#include "host/Host.h"

int main(int argc, char** argv) {
    host::installSignalHandlers();
    std::vector<std::string> args(argv + 1, argv + argc);
    return host::runHost(args, host::HostIO{});
}
