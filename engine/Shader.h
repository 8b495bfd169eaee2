#pragma once
// Shader programs and their program states, kept as state: the sources, whether
// the program is linked, and how often link, updateUniforms and reset ran.
//
// A program is built from a vertex and a fragment source; building fails (create
// answers null, init answers false) when either source is empty, as a compile of
// no code would. A program state wraps one program, retained, and is what a
// sprite or a draw command carries; whoever keeps a state retains it.
//
// When the graphics context is recreated, owners of a program rebuild it in place:
// reset(), initWithSources(same sources), link(), updateUniforms().
#include <string>

#include "engine/Ref.h"

namespace engine {

class Program : public Ref {
public:
    // The default vertex shader: position, texture coordinates and colour, no
    // model-view-projection matrix (positions arrive already transformed).
    static const char* const POSITION_TEXTURE_COLOR_NO_MVP_VERT;

    static Program* createWithSources(const std::string& vertexSource, const std::string& fragmentSource);
    // Takes the sources; false when one of them is empty (the program then has none).
    bool initWithSources(const std::string& vertexSource, const std::string& fragmentSource);
    // False when the program has no sources.
    bool link();
    void updateUniforms();
    // Back to an unbuilt program: sources dropped, not linked.
    void reset();

    bool isLinked() const { return linked_; }
    bool hasSources() const { return !vertex_.empty(); }
    const std::string& getVertexSource() const { return vertex_; }
    const std::string& getFragmentSource() const { return fragment_; }
    int getInitCount() const { return inits_; }
    int getLinkCount() const { return links_; }
    int getUpdateUniformsCount() const { return uniformUpdates_; }
    int getResetCount() const { return resets_; }

private:
    std::string vertex_;
    std::string fragment_;
    bool linked_ = false;
    int inits_ = 0;
    int links_ = 0;
    int uniformUpdates_ = 0;
    int resets_ = 0;
};

class ProgramState : public Ref {
public:
    // A new (autoreleased) state for program, or null when program is null.
    static ProgramState* get(Program* program);
    bool init(Program* program);
    ~ProgramState() override;
    Program* getProgram() const { return program_; }

private:
    Program* program_ = nullptr;
};

}  // namespace engine
