#pragma once
// A test that runs the desktop host in-process on its own profile, with the
// script on standard input or in a file, and reads back its exit status and output.
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "host/Host.h"
#include "tests/support/GameTest.h"

struct HostRun {
    int status = -1;
    std::string out, err;
};

class HostTest : public mjtest::GameTest {
protected:
    // Runs the host on this test's profile; script text, when given, comes on standard input.
    HostRun run(std::vector<std::string> args, const std::string& stdinText = "") {
        args.insert(args.begin(), {"--profile", profileDir() + "/host"});
        std::istringstream in(stdinText);
        std::ostringstream out, err;
        host::HostIO io;
        io.in = &in;
        io.out = &out;
        io.err = &err;
        io.realTime = false;
        HostRun r;
        r.status = host::runHost(args, io);
        r.out = out.str();
        r.err = err.str();
        return r;
    }
    std::string writeScript(const std::string& text) {
        std::string path = profileDir() + "/script.txt";
        std::ofstream(path) << text;
        return path;
    }
};
