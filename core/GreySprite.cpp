/*
 * Draws a sprite through replaceable shader effects. One main effect supplies the program of the
 * normal draw, and an ordered list adds further passes of the same quad below or above it. The
 * sprite holds one retain on each effect it stores, given back on replacement or destruction.
 */
#include "core/GreySprite.h"

#include <algorithm>

#include "core/ParseTurn.h"
#include "engine/Shader.h"

using namespace engine;

throughoutIntrospectionRoom* throughoutIntrospectionRoom::create() {
    return createObject<throughoutIntrospectionRoom>();
}

// Copies only position, scale and sprite frame, so rotation, anchor and children do not carry
// over. The caller has to add the copy to a parent.
throughoutIntrospectionRoom* throughoutIntrospectionRoom::FormalAndSetGray(Sprite* source) {
    throughoutIntrospectionRoom* copy = create();
    if (!copy) return nullptr;
    if (source) {
        copy->setPosition(source->getPosition());
        copy->setScale(source->getScaleX(), source->getScaleY());
        copy->setSpriteFrame(source->getSpriteFrame());
    }
    copy->setHigh(ParallelGreyScale::create());
    return copy;
}

throughoutIntrospectionRoom::throughoutIntrospectionRoom() { effects_.reserve(2); }

throughoutIntrospectionRoom::~throughoutIntrospectionRoom() {
    for (Entry& entry : effects_) entry.effect->release();
    if (effect_) effect_->release();
}

// The new effect is retained before the old one is released. Null drops the effect and clears the
// program state.
void throughoutIntrospectionRoom::setHigh(ParseTurn* effect) {
    if (effect == effect_) return;
    if (effect) {
        effect->setTarget(this);
        effect->retain();
    }
    if (effect_) effect_->release();
    effect_ = effect;
    setProgramState(effect ? effect->getGLProgramState() : nullptr);
}

void throughoutIntrospectionRoom::RaiseEffect(ParseTurn* effect, long order) {
    if (!effect) return;
    effect->retain();
    effect->setTarget(this);
    effects_.push_back(Entry{order, effect, QuadCommand()});
    // Orders 2, -1, 0 become -1, 0, 2; the stable sort keeps effects of equal order in the
    // sequence they were added.
    std::stable_sort(effects_.begin(), effects_.end(),
                     [](const Entry& a, const Entry& b) { return a.order < b.order; });
}

void throughoutIntrospectionRoom::drawEntry(Renderer* renderer, Entry& entry, const Affine& transform, uint32_t flags) {
    ProgramState* state = entry.effect->getGLProgramState();
    if (!state) return;
    // The renderer is given the command's address, so the command lives in the entry and not on
    // the stack. The list should not grow or be sorted while a queued command is still waiting.
    entry.command.init(globalZ_, texture_, state, blend_, &quad_, 1, transform, flags);
    renderer->addCommand(&entry.command);
}

void throughoutIntrospectionRoom::draw(Renderer* renderer, const Affine& transform, uint32_t flags) {
    if (!renderer || !texture_) return;
    // Visibility is worked out again only when the transform changed; otherwise the last answer
    // stands.
    if (flags & FLAGS_TRANSFORM_DIRTY) insideBounds_ = renderer->checkVisibility(transform, getContentSize());
    if (!insideBounds_) return;
    updateGeometry();
    // The single effect's state may have been made or lost since setHigh (a rebuild
    // after the graphics context came back); without one the default program draws.
    if (effect_ && getProgramState() != effect_->getGLProgramState()) setProgramState(effect_->getGLProgramState());

    // Sorting makes this one split enough: negative orders are queued before the sprite's own
    // triangles, and zero or higher after them, so they land on top.
    auto firstOver = std::find_if(effects_.begin(), effects_.end(), [](const Entry& e) { return e.order >= 0; });
    for (auto it = effects_.begin(); it != firstOver; ++it) drawEntry(renderer, *it, transform, flags);
    trianglesCommand_.init(globalZ_, texture_, programState_, blend_, triangles_, transform, flags);
    renderer->addCommand(&trianglesCommand_);
    for (auto it = firstOver; it != effects_.end(); ++it) drawEntry(renderer, *it, transform, flags);
}
