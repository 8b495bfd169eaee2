/*
 * Holds one retained sprite and a clamped percentage, and records one triangles command per draw
 * without working out the revealed shape here.
 */
#include "engine/ProgressTimer.h"

#include <algorithm>

#include "engine/Renderer.h"
#include "engine/Sprite.h"

namespace engine {

ProgressTimer* ProgressTimer::create(Sprite* sprite) { return createObject<ProgressTimer>(sprite); }

ProgressTimer::ProgressTimer() { anchor_ = Vec2(0.5f, 0.5f); }

ProgressTimer::~ProgressTimer() {
    if (sprite_) sprite_->release();
}

bool ProgressTimer::init(Sprite* sprite) {
    if (!Node::init()) return false;
    setSprite(sprite);
    return true;
}

void ProgressTimer::setSprite(Sprite* sprite) {
    if (sprite == sprite_) return;
    // Retaining first matters when the old sprite holds the last reference to the new one:
    // releasing the old would free both.
    if (sprite) sprite->retain();
    if (sprite_) sprite_->release();
    sprite_ = sprite;
    // The size is read only on a change of sprite, so passing the same sprite again does not
    // refresh it.
    setContentSize(sprite_ ? sprite_->getContentSize() : Size::ZERO);
}

void ProgressTimer::setPercentage(float percent) {
    // NaN would survive clamping and poison every later comparison.
    if (!(percent == percent)) percent = 0;
    percentage_ = std::min(100.0f, std::max(0.0f, percent));
}

void ProgressTimer::draw(Renderer* renderer, const Affine& transform, uint32_t flags) {
    if (!renderer || !sprite_ || !sprite_->getTexture() || percentage_ <= 0) return;
    RenderCommand c;
    c.kind = RenderCommand::Kind::Triangles;
    // Percentage, type and midpoint are not copied into the command; this pointer is its link to
    // them.
    c.node = this;
    c.globalZ = globalZ_;
    c.texture = sprite_->getTexture();
    c.blend = sprite_->getBlendFunc();
    c.transform = transform;
    c.flags = flags;
    renderer->record(std::move(c));
}

}  // namespace engine
