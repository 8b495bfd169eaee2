#pragma once
// The host's script: one step per line. Each kind of step is one entry of the
// step table (name, how to read its arguments, how to run it), so adding a step is
// adding an entry.
#include <string>
#include <vector>

namespace host {

class Host;

struct Step {
    int line = 0;                 // 1-based line number in the script
    std::string kind;             // the step's name ("tap", "wait" ...)
    std::string text;             // a text argument (the node path of a tap)
    std::vector<double> numbers;  // numeric arguments
};

struct StepKind {
    const char* name;
    const char* usage;
    // Reads the arguments (the rest of the line, trimmed) into step. Answers an
    // error message, or empty when they are fine.
    std::string (*parse)(const std::string& args, Step& step);
    // Runs the step. Answers an error message, or empty when it succeeded.
    std::string (*run)(Host& host, const Step& step);
};

const std::vector<StepKind>& stepKinds();
const StepKind* findStepKind(const std::string& name);

// Reads one script line. Answers false with a message on a bad line. A blank or
// comment line answers true and leaves step.kind empty.
bool parseStepLine(const std::string& text, int line, Step& step, std::string& error);

}  // namespace host
