/*
 * Keeps a program's sources, linked flag and call counters without compiling anything. Sources are
 * stored or dropped as a pair, and link() succeeds exactly when they are present.
 */
#include "engine/Shader.h"

namespace engine {

namespace {
// True for an empty string too, so a source of nothing but spaces and line breaks is refused like
// an empty one.
bool blank(const std::string& s) { return s.find_first_not_of(" \t\r\n") == std::string::npos; }
}  // namespace

const char* const Program::POSITION_TEXTURE_COLOR_NO_MVP_VERT =
    "attribute vec4 a_position;\n"
    "attribute vec2 a_texCoord;\n"
    "attribute vec4 a_color;\n"
    "varying vec4 v_fragmentColor;\n"
    "varying vec2 v_texCoord;\n"
    "void main()\n"
    "{\n"
    "    gl_Position = a_position;\n"
    "    v_fragmentColor = a_color;\n"
    "    v_texCoord = a_texCoord;\n"
    "}\n";

Program* Program::createWithSources(const std::string& vertexSource, const std::string& fragmentSource) {
    return createObject<Program>(&Program::initWithSources, vertexSource, fragmentSource);
}

bool Program::initWithSources(const std::string& vertexSource, const std::string& fragmentSource) {
    ++inits_;
    // Even a failed rebuild unlinks the program, so link() has to follow.
    linked_ = false;
    if (blank(vertexSource) || blank(fragmentSource)) {
        vertex_.clear();
        fragment_.clear();
        return false;
    }
    vertex_ = vertexSource;
    fragment_ = fragmentSource;
    return true;
}

bool Program::link() {
    ++links_;
    // hasSources() looks at the vertex source alone, which suffices because both are set or
    // cleared together.
    linked_ = hasSources();
    return linked_;
}

void Program::updateUniforms() { ++uniformUpdates_; }

void Program::reset() {
    ++resets_;
    vertex_.clear();
    fragment_.clear();
    linked_ = false;
}

ProgramState* ProgramState::get(Program* program) { return createObject<ProgramState>(program); }

bool ProgramState::init(Program* program) {
    if (!program) return false;
    program_ = program;
    program_->retain();
    return true;
}

ProgramState::~ProgramState() {
    // program_ is still null when init() refused a null program.
    if (program_) program_->release();
}

}  // namespace engine
