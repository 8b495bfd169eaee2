/*
 * Builds streak nodes from a texture file or a ready texture and hands their state to the
 * renderer. Each create passes its arguments to the matching init, which takes hold of the texture
 * first and then calls the shared setUp. Drawing records one command from that state, without
 * computing any trail points. A list shared by all streaks notes the texture name of each one set
 * up.
 */
#include "engine/MotionStreak.h"

#include "engine/Sprite.h"

namespace engine {

namespace {
std::vector<std::string>& createdLog() {
    static std::vector<std::string> log;
    return log;
}
}  // namespace

MotionStreak* MotionStreak::create(float fade, float minSeg, float stroke, const Color3B& color,
                                   const std::string& textureFile) {
    return createObject<MotionStreak>(fade, minSeg, stroke, color, textureFile);
}

MotionStreak* MotionStreak::create(float fade, float minSeg, float stroke, const Color3B& color, Texture2D* texture) {
    return createObject<MotionStreak>(fade, minSeg, stroke, color, texture);
}

MotionStreak::MotionStreak() { anchor_ = Vec2(0.5f, 0.5f); }

MotionStreak::~MotionStreak() {
    // Gives back the reference taken in init; the pointer is null when no texture was obtained.
    if (texture_) texture_->release();
}

void MotionStreak::setUp(float fade, float minSeg, float stroke, const Color3B& color) {
    fade_ = fade;
    minSeg_ = minSeg;
    stroke_ = stroke;
    setColor(color);
    // Copies the name as it stands now, so both init overloads must set textureFile_ before
    // calling setUp.
    createdLog().push_back(textureFile_);
}

bool MotionStreak::init(float fade, float minSeg, float stroke, const Color3B& color, const std::string& textureFile) {
    if (!Node::init()) return false;
    textureFile_ = textureFile;
    texture_ = TextureCache::getInstance()->addImage(textureFile);
    if (texture_) texture_->retain();
    setUp(fade, minSeg, stroke, color);
    return true;
}

bool MotionStreak::init(float fade, float minSeg, float stroke, const Color3B& color, Texture2D* texture) {
    if (!Node::init()) return false;
    texture_ = texture;
    if (texture_) {
        texture_->retain();
        // With a null texture the name stays empty, and setUp still adds that empty entry.
        textureFile_ = texture_->getPath();
    }
    setUp(fade, minSeg, stroke, color);
    return true;
}

void MotionStreak::draw(Renderer* renderer, const Affine& transform, uint32_t flags) {
    if (!renderer) return;
    // Carries state only: no vertices are filled in here, and the texture may be null.
    RenderCommand c;
    c.kind = RenderCommand::Kind::Triangles;
    c.node = this;
    c.globalZ = globalZ_;
    c.texture = texture_;
    c.blend = blend_;
    c.transform = transform;
    c.flags = flags;
    renderer->record(std::move(c));
}

const std::vector<std::string>& MotionStreak::createdTextures() { return createdLog(); }

void MotionStreak::clearCreatedTextures() { createdLog().clear(); }

}  // namespace engine
