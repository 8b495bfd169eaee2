#pragma once
// ParseTurn: a shader effect a sprite can draw with (see core/GreySprite.h).
// It builds a program from the engine's default vertex shader and a fragment shader
// file, keeps the fragment text and file name for rebuilding, and holds the program
// state, retained. When the graphics context is recreated ("event_renderer_recreated")
// it rebuilds the program in place; an effect whose first build failed tries its
// file again then. An effect without a program state is drawn by nobody: the sprite
// that holds it falls back to its own default program.
//
// ParallelGreyScale: the grey effect ("pile/aab_pil_dump.fsh").
#include <string>

#include "engine/Ref.h"

namespace engine {
class EventListenerCustom;
class ProgramState;
class Sprite;
}  // namespace engine

class ParseTurn : public engine::Ref {
public:
    static constexpr const char* RENDERER_RECREATED = "event_renderer_recreated";

    ParseTurn();
    ~ParseTurn() override;
    // What the effect is drawn on; the base does nothing with it.
    virtual void setTarget(engine::Sprite* sprite) {}

    // Reads fragFile through the search paths and builds the program and its state.
    // False (no program state) when the file is empty or missing or the program fails.
    bool initGLProgramHealthily(const std::string& fragFile);
    // Null when building failed.
    engine::ProgramState* getGLProgramState() const { return programState_; }
    const std::string& getFragmentSource() const { return fragmentSource_; }

private:
    void onRendererRecreated();
    bool build(const std::string& fragmentText);

    engine::ProgramState* programState_ = nullptr;
    std::string fragmentFile_;
    std::string fragmentSource_;
    engine::EventListenerCustom* listener_ = nullptr;
};

class ParallelGreyScale : public ParseTurn {
public:
    static constexpr const char* FRAGMENT_FILE = "pile/aab_pil_dump.fsh";
    // A new, autoreleased grey effect, also when its program could not be built.
    static ParallelGreyScale* create();
    // For callers that construct the effect themselves.
    bool init();
};
