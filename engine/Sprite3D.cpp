/*
 * Keeps a 3-D node's model name and texture and records one custom render command per draw.
 * Setting a texture by file name goes through the texture cache and then the pointer overload,
 * which takes the one reference that the destructor gives back.
 */
#include "engine/Sprite3D.h"

#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/Renderer.h"
#include "engine/Sprite.h"

namespace engine {

Sprite3D* Sprite3D::create() { return createObject<Sprite3D>(); }

Sprite3D* Sprite3D::create(const std::string& modelFile) {
    return createObject<Sprite3D>(&Sprite3D::initWithFile, modelFile);
}

Sprite3D::Sprite3D() { anchor_ = Vec2(0.5f, 0.5f); }

Sprite3D::~Sprite3D() {
    if (texture_) texture_->release();
}

bool Sprite3D::init() { return Node::init(); }

bool Sprite3D::initWithFile(const std::string& modelFile) {
    if (!init()) return false;
    model_ = modelFile;
    if (!FileUtils::instance().isFileExist(modelFile)) log("Sprite3D: model not found: %s", modelFile.c_str());
    return true;
}

void Sprite3D::setTexture(const std::string& file) {
    textureFile_ = file;
    if (Texture2D* t = TextureCache::getInstance()->addImage(file)) setTexture(t);
}

void Sprite3D::setTexture(Texture2D* texture) {
    if (!texture) return;
    textureFile_ = texture->getPath();
    // Asking for the same texture again refreshes only the name and leaves the reference count
    // alone.
    if (texture == texture_) return;
    texture->retain();
    if (texture_) texture_->release();
    texture_ = texture;
}

// The command is recorded even when texture_ is null, and no visibility test is made here.
void Sprite3D::draw(Renderer* renderer, const Affine& transform, uint32_t flags) {
    if (!renderer) return;
    RenderCommand c;
    c.kind = RenderCommand::Kind::Custom;
    c.node = this;
    c.globalZ = globalZ_;
    c.texture = texture_;
    c.transform = transform;
    c.flags = flags;
    renderer->record(std::move(c));
}

}  // namespace engine
