/*
 * Brackets a capture on the shared renderer and keeps the result on a texture. begin() lends the
 * texture's path and node lists to the renderer, which appends to them until end() closes the
 * capture, found again by the address of its path list.
 */
#include "engine/RenderTexture.h"

#include "engine/Renderer.h"
#include "engine/Sprite.h"

namespace engine {

RenderTexture* RenderTexture::create(int width, int height) { return createObject<RenderTexture>(width, height); }

bool RenderTexture::init(int width, int height) {
    if (!Node::init() || width <= 0 || height <= 0) return false;
    setContentSize(Size(float(width), float(height)));
    texture_ = Texture2D::create("<render texture>", Size(float(width), float(height)));
    // create() returns an autoreleased object; without this reference the next pool drain could
    // delete it.
    texture_->retain();
    sprite_ = Sprite::createWithTexture(texture_);
    sprite_->retain();
    sprite_->setFlippedY(true);
    return true;
}

RenderTexture::~RenderTexture() {
    // Must come before the releases: an open capture holds raw pointers to lists inside the
    // texture.
    end();
    if (sprite_) sprite_->release();
    if (texture_) texture_->release();
}

void RenderTexture::begin() {
    if (capturing_ || !texture_) return;
    capturing_ = true;
    Renderer::instance().beginCapture(&texture_->capturedPaths(), &texture_->capturedNodes());
}

void RenderTexture::beginWithClear(float r, float g, float b, float a) {
    clear(r, g, b, a);
    begin();
}

void RenderTexture::end() {
    if (!capturing_) return;
    capturing_ = false;
    Renderer::instance().endCapture(&texture_->capturedPaths());
}

void RenderTexture::clear(float r, float g, float b, float a) {
    if (texture_) {
        texture_->capturedPaths().clear();
        texture_->capturedNodes().clear();
    }
}

const std::vector<std::string>& RenderTexture::getCapturedPaths() const {
    static const std::vector<std::string> none;
    return texture_ ? texture_->getCapturedPaths() : none;
}

}  // namespace engine
