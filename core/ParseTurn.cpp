/*
 * Compiles a fragment shader into a program state and keeps it usable across a lost graphics
 * context. The constructor subscribes to the recreation event; the handler then either rebuilds
 * the existing program from the text kept in memory or, without a program state, reads the file
 * again.
 */
#include "core/ParseTurn.h"

#include "engine/EventDispatcher.h"
#include "engine/FileUtils.h"
#include "engine/Shader.h"
#include "engine/Touch.h"

using namespace engine;

ParseTurn::ParseTurn() {
    listener_ = EventListenerCustom::create(RENDERER_RECREATED, [this](EventCustom*) { onRendererRecreated(); });
    listener_->retain();
    EventDispatcher::instance().addEventListenerWithFixedPriority(listener_, -1);
}

ParseTurn::~ParseTurn() {
    if (programState_) programState_->release();
    // The listener's callback captures this, so it is removed before the effect is gone.
    EventDispatcher::instance().removeEventListener(listener_);
    listener_->release();
}

bool ParseTurn::initGLProgramHealthily(const std::string& fragFile) {
    fragmentFile_ = fragFile;
    return build(FileUtils::instance().getStringFromFile(fragFile));
}

bool ParseTurn::build(const std::string& fragmentText) {
    fragmentSource_ = fragmentText;
    Program* program = Program::createWithSources(Program::POSITION_TEXTURE_COLOR_NO_MVP_VERT, fragmentText);
    if (!program || !program->link()) return false;
    program->updateUniforms();
    ProgramState* state = ProgramState::get(program);
    if (!state) return false;
    // The new state is retained before the old one is released, and a failed build returns
    // earlier, leaving programState_ as it was.
    state->retain();
    if (programState_) programState_->release();
    programState_ = state;
    return true;
}

void ParseTurn::onRendererRecreated() {
    if (!programState_) {
        // The first build failed: the file may be readable now.
        if (!fragmentFile_.empty()) initGLProgramHealthily(fragmentFile_);
        return;
    }
    // The same program object is refilled, so programState_ stays valid for whoever uses it.
    Program* program = programState_->getProgram();
    program->reset();
    program->initWithSources(Program::POSITION_TEXTURE_COLOR_NO_MVP_VERT, fragmentSource_);
    program->link();
    program->updateUniforms();
}

ParallelGreyScale* ParallelGreyScale::create() {
    auto* effect = new ParallelGreyScale();
    effect->init();
    effect->autorelease();
    return effect;
}

bool ParallelGreyScale::init() { return initGLProgramHealthily(FRAGMENT_FILE); }
