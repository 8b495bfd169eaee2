/*
 * Turns lines of script text into steps and carries them out on a Host. parseStepLine cuts a line
 * into a step name and its arguments, finds the name in the step table and lets that entry's parse
 * function fill the Step. The entry's run function later reads the Step and passes its values to
 * one Host call, so both functions of an entry must agree on which of text and numbers holds the
 * argument. Errors travel as strings, and an empty one means success.
 */
#include "host/Script.h"

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>

#include "host/Host.h"
#include "host/Options.h"

namespace host {

namespace {

std::string trim(const std::string& s) {
    size_t b = s.find_first_not_of(" \t\r\n");
    if (b == std::string::npos) return "";
    size_t e = s.find_last_not_of(" \t\r\n");
    return s.substr(b, e - b + 1);
}

// Runs of blanks and tabs count as one separator, so "3   4" gives two words and a blank string
// gives none.
std::vector<std::string> words(const std::string& s) {
    std::vector<std::string> out;
    size_t pos = 0;
    while (true) {
        size_t b = s.find_first_not_of(" \t", pos);
        if (b == std::string::npos) break;
        size_t e = s.find_first_of(" \t", b);
        out.push_back(s.substr(b, e == std::string::npos ? std::string::npos : e - b));
        if (e == std::string::npos) break;
        pos = e;
    }
    return out;
}

// The whole string has to be a number: "12s" fails because strtod stops at the "s". strtod also
// reads "inf" and "nan", which isfinite turns away, and errno catches values out of range. out
// changes only on success.
bool parseNumber(const std::string& s, double& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    errno = 0;
    double v = std::strtod(s.c_str(), &end);
    if (errno != 0 || *end != '\0' || !std::isfinite(v)) return false;
    out = v;
    return true;
}

std::string parseTap(const std::string& args, Step& step) {
    if (args.empty()) return "tap needs a node path or two coordinates";
    std::vector<std::string> w = words(args);
    double x = 0, y = 0;
    // Coordinates win over a path: "120 45" fills numbers, while "Shop 2" fails on its first word
    // and goes on as a path. A path that reads as two numbers therefore cannot be tapped by name.
    if (w.size() == 2 && parseNumber(w[0], x) && parseNumber(w[1], y)) {
        step.numbers = {x, y};
        return "";
    }
    // Anything else is a path of child names; names may contain spaces.
    if (args.front() == '/' || args.back() == '/' || args.find("//") != std::string::npos) {
        return "bad node path '" + args + "' (names joined by single slashes)";
    }
    step.text = args;
    return "";
}

std::string runTap(Host& host, const Step& step) {
    // parseTap fills either numbers or text, so the count of numbers tells which form was given.
    if (step.numbers.size() == 2) return host.tapPoint(float(step.numbers[0]), float(step.numbers[1]));
    return host.tapPath(step.text);
}

std::string parseWait(const std::string& args, Step& step) {
    std::vector<std::string> w = words(args);
    double s = 0;
    // The order matters: w[0] exists only once the count is known to be 1, and s holds the
    // script's value only after parseNumber succeeds.
    if (w.size() != 1 || !parseNumber(w[0], s) || s < 0 || s > kMaxSeconds)
        return "wait needs one number of seconds from 0 to 86400";
    step.numbers = {s};
    return "";
}

std::string runWait(Host& host, const Step& step) { return host.runFrames(step.numbers[0]); }

std::string parseNoArgs(const std::string& args, Step& step) {
    if (!args.empty()) return step.kind + " takes no arguments";
    return "";
}

std::string parseBuy(const std::string& args, Step& step) {
    std::vector<std::string> w = words(args);
    double p = 0;
    // floor rejects fractions such as 2.5 but lets "3.0" and "1e3" through. The bounds keep the
    // cast to int in runBuy defined, since a double outside the int range has no valid conversion.
    if (w.size() != 1 || !parseNumber(w[0], p) || p != std::floor(p) || p < INT_MIN || p > INT_MAX)
        return "buy needs one whole product number";
    step.numbers = {p};
    return "";
}

std::string runBuy(Host& host, const Step& step) { return host.buy(static_cast<int>(step.numbers[0])); }

std::string parsePost(const std::string& args, Step& step) {
    // args arrives trimmed, so when it holds one word it is exactly that word and can be stored as
    // it is.
    if (args.empty() || words(args).size() != 1) return "post needs one notification name";
    step.text = args;
    return "";
}

std::string runPost(Host& host, const Step& step) { return host.post(step.text); }

std::string parseLevel(const std::string& args, Step& step) {
    std::vector<std::string> w = words(args);
    double n = 0;
    if (w.size() != 1 || !parseNumber(w[0], n) || n != std::floor(n) || n < INT_MIN || n > INT_MAX)
        return "level needs one whole level number";
    step.numbers = {n};
    return "";
}

std::string runLevel(Host& host, const Step& step) { return host.startLevel(static_cast<int>(step.numbers[0])); }

std::string parseAutoplay(const std::string& args, Step& step) {
    std::vector<std::string> w = words(args);
    // No argument is valid here and leaves numbers empty, which runAutoplay passes on as -1.
    // Negative counts are refused below, so -1 can only mean that no count was given, and "0"
    // stays a count of its own.
    if (w.empty()) return "";
    double n = 0;
    if (w.size() != 1 || !parseNumber(w[0], n) || n != std::floor(n) || n < 0 || n > INT_MAX)
        return "autoplay takes nothing, or a whole number of pairs (0 or more)";
    step.numbers = {n};
    return "";
}

std::string runAutoplay(Host& host, const Step& step) {
    return host.autoplay(step.numbers.empty() ? -1 : static_cast<int>(step.numbers[0]));
}

std::string parseShot(const std::string& args, Step& step) {
    if (!isPngName(args)) return "shot needs a file name ending in .png";
    step.text = args;
    return "";
}

std::string runShot(Host& host, const Step& step) { return host.shot(step.text); }

std::string runDump(Host& host, const Step&) { return host.dump(); }
std::string runQuit(Host& host, const Step&) { return host.quit(); }
std::string runCheck(Host& host, const Step&) { return host.checkScreen(); }
std::string runColumns(Host& host, const Step&) { return host.fillColumns(); }
std::string runBack(Host& host, const Step&) { return host.back(); }

}  // namespace

const std::vector<StepKind>& stepKinds() {
    // Built on the first call and never changed afterwards, so references and the pointers from
    // findStepKind stay valid while the program runs. The fields follow the order of StepKind:
    // name, usage, parse, run.
    static const std::vector<StepKind> kinds = {
        {"tap", "tap NAME/NAME/... | tap X Y", parseTap, runTap},
        {"wait", "wait SECONDS", parseWait, runWait},
        {"dump", "dump", parseNoArgs, runDump},
        {"shot", "shot FILE.png", parseShot, runShot},
        {"quit", "quit", parseNoArgs, runQuit},
        {"back", "back", parseNoArgs, runBack},
        {"buy", "buy PRODUCT", parseBuy, runBuy},
        {"post", "post NAME", parsePost, runPost},
        {"level", "level N", parseLevel, runLevel},
        {"autoplay", "autoplay [PAIRS]", parseAutoplay, runAutoplay},
        {"check", "check", parseNoArgs, runCheck},
        {"columns", "columns", parseNoArgs, runColumns},
    };
    return kinds;
}

const StepKind* findStepKind(const std::string& name) {
    // Names match exactly, including case; an unknown name gives null, which the caller has to
    // test.
    for (const StepKind& k : stepKinds())
        if (name == k.name) return &k;
    return nullptr;
}

bool parseStepLine(const std::string& text, int line, Step& step, std::string& error) {
    // Clearing everything first lets a caller reuse one Step without old numbers or text leaking
    // into the next line, which would mislead runTap and runAutoplay.
    step = Step{};
    step.line = line;
    std::string t = trim(text);
    if (t.empty() || t[0] == '#') return true;
    size_t space = t.find_first_of(" \t");
    // Without a blank, space is npos and substr takes the whole line as the name. "tap  Menu/Play"
    // gives the name "tap" and the arguments "Menu/Play".
    std::string name = t.substr(0, space);
    std::string args = space == std::string::npos ? "" : trim(t.substr(space));
    const StepKind* kind = findStepKind(name);
    if (!kind) {
        error = "unknown step '" + name + "' (steps:";
        for (const StepKind& k : stepKinds()) error += std::string(" ") + k.name;
        error += ")";
        return false;
    }
    // Set before parse runs because parseNoArgs puts step.kind into its message.
    step.kind = name;
    // Success also clears any message left in error by an earlier line; a blank or comment line
    // returns before this and leaves error alone.
    error = kind->parse(args, step);
    if (!error.empty()) {
        error += " (usage: " + std::string(kind->usage) + ")";
        return false;
    }
    return true;
}

}  // namespace host
