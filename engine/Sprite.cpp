/*
 * Loads images and sheets by name into two caches and turns a sprite's frame into textured
 * triangles for the renderer. TextureCache holds textures, with sizes from a manifest;
 * SpriteFrameCache reads sheets and registers their frames on those textures. The sprite setters
 * resolve a name or object to a frame and meet in showFrame(), which swaps the references and the
 * rectangle. visit() works out transform and dirty flags, then draw() fills the sprite's own
 * command. Caches and sprites each retain what they keep, and the look-ups return borrowed
 * pointers.
 */
#include "engine/Sprite.h"

#include <cjson/cJSON.h>

#include <new>
#include <type_traits>
#include <utility>

#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/Shader.h"

namespace engine {

namespace {

// Reads a JSON [w, h] pair; false when it is not one.
bool readSize(const cJSON* item, Size& out) {
    // out is written only on success. Zero sizes pass, negative ones do not.
    if (!cJSON_IsArray(item) || cJSON_GetArraySize(item) != 2) return false;
    const cJSON* w = cJSON_GetArrayItem(item, 0);
    const cJSON* h = cJSON_GetArrayItem(item, 1);
    if (!cJSON_IsNumber(w) || !cJSON_IsNumber(h) || w->valuedouble < 0 || h->valuedouble < 0) return false;
    out = Size(float(w->valuedouble), float(h->valuedouble));
    return true;
}

bool sameAffine(const Affine& x, const Affine& y) {
    // Compared exactly, without tolerance, so even a tiny move marks the transform as changed.
    return x.a == y.a && x.b == y.b && x.c == y.c && x.d == y.d && x.tx == y.tx && x.ty == y.ty;
}

const std::string kEmpty;

// Far more than the image names of the whole game.
constexpr size_t kMaxMisses = 4096;

}  // namespace

// ---------------------------------------------------------------- Texture2D

Texture2D* Texture2D::create(const std::string& path, const Size& size) { return createObject<Texture2D>(path, size); }

bool Texture2D::init(const std::string& path, const Size& size) {
    path_ = path;
    size_ = size;
    return true;
}

// ---------------------------------------------------------------- TextureCache

TextureCache* TextureCache::getInstance() {
    static TextureCache cache;
    return &cache;
}

void TextureCache::loadManifest() {
    if (manifestLoaded_) return;
    // Set before reading, so a missing or broken manifest is not tried again until reset().
    manifestLoaded_ = true;
    FileUtils& fu = FileUtils::instance();
    if (!fu.isFileExist(MANIFEST)) return;
    std::string text = fu.getStringFromFile(MANIFEST);
    cJSON* root = cJSON_Parse(text.c_str());
    if (!cJSON_IsObject(root)) {
        log("TextureCache: cannot parse %s", MANIFEST);
        cJSON_Delete(root);
        return;
    }
    for (const cJSON* e = root->child; e; e = e->next) {
        Size s;
        // Malformed entries are passed over; such an image can still be found as a file and then
        // gets the default size. If a name occurs twice, the later entry wins.
        if (e->string && readSize(e, s)) manifest_[e->string] = s;
    }
    cJSON_Delete(root);
}

bool TextureCache::hasImage(const std::string& file) {
    if (file.empty()) return false;
    // A texture already made counts as an image even without a manifest entry or file, as with
    // sheet textures.
    if (textures_.count(file)) return true;
    // A layout that names art the atlas lacks asks for each name on every build:
    // a miss is known while this cache and the files are as they were when it was
    // made (both counts only grow), so an image added later is found.
    FileUtils& fu = FileUtils::instance();
    // Read before the look-up, so that a write arriving meanwhile shows as a difference when the
    // miss is about to be stored.
    const unsigned files = fu.generation();
    auto it = misses_.find(file);
    if (it != misses_.end() && it->second.textures == generation_ && it->second.files == files) return false;
    loadManifest();
    if (manifest_.count(file) || fu.isFileExist(file)) return true;
    // The look-up itself may have taken in writes: the miss is kept only under the
    // state it was made in, and only when the files kept their answer too (not one
    // found while a write was under way).
    if (fu.generation() == files && fu.answerKept(file)) {
        if (it != misses_.end()) {
            it->second = Miss{generation_, files};
        } else {
            // Names made up at run time must not grow it without end: past the
            // bound it starts over, which costs only look-ups.
            if (misses_.size() >= kMaxMisses) misses_.clear();
            misses_.emplace(file, Miss{generation_, files});
        }
    }
    return false;
}

Size TextureCache::imageSize(const std::string& file) {
    loadManifest();
    auto it = manifest_.find(file);
    return it != manifest_.end() ? it->second : Size(DEFAULT_SIZE, DEFAULT_SIZE);
}

Texture2D* TextureCache::make(const std::string& file) {
    auto it = textures_.find(file);
    if (it != textures_.end()) return it->second;
    Texture2D* t = Texture2D::create(file, imageSize(file));
    // The cache's own reference, given back in removeAllTextures().
    t->retain();
    // A new texture outdates the remembered misses, whatever name they were for.
    ++generation_;
    textures_[file] = t;
    return t;
}

Texture2D* TextureCache::addImage(const std::string& file) {
    // A cached texture is returned before any check of manifest or files.
    if (Texture2D* t = getTextureForKey(file)) return t;
    if (!hasImage(file)) {
        log("TextureCache: image not found: %s", file.c_str());
        return nullptr;
    }
    return make(file);
}

Texture2D* TextureCache::getTextureForKey(const std::string& file) const {
    auto it = textures_.find(file);
    return it != textures_.end() ? it->second : nullptr;
}

// Skips the hasImage() check that addImage() makes, so a sheet gets its texture even when no image
// of that name exists.
Texture2D* TextureCache::textureForSheet(const std::string& file) { return make(file); }

void TextureCache::removeAllTextures() {
    ++generation_;
    std::map<std::string, Texture2D*> old;
    // The map is emptied before the releases, so code run by a texture's destruction finds the
    // cache already cleared and cannot disturb this loop.
    old.swap(textures_);
    for (auto& kv : old) kv.second->release();
}

void TextureCache::reset() {
    removeAllTextures();
    manifest_.clear();
    manifestLoaded_ = false;
    misses_.clear();
    // The count goes on rising through a reset and is not set back, since a repeated value could
    // make an old state look current.
    ++generation_;
}

// ---------------------------------------------------------------- SpriteFrame

SpriteFrame* SpriteFrame::create(const std::string& name, Texture2D* texture, const Rect& rect) {
    return createObject<SpriteFrame>(name, texture, rect);
}

SpriteFrame* SpriteFrame::createWithTexture(Texture2D* texture) {
    if (!texture) return nullptr;
    const Size& s = texture->getContentSize();
    // The frame takes the texture's path as its name and covers the whole texture; showImage()
    // relies on that name.
    return create(texture->getPath(), texture, Rect(0, 0, s.width, s.height));
}

bool SpriteFrame::init(const std::string& name, Texture2D* texture, const Rect& rect) {
    name_ = name;
    texture_ = texture;
    if (texture_) texture_->retain();
    rect_ = rect;
    return true;
}

SpriteFrame::~SpriteFrame() {
    if (texture_) texture_->release();
}

// ---------------------------------------------------------------- SpriteFrameCache

SpriteFrameCache* SpriteFrameCache::getInstance() {
    static SpriteFrameCache cache;
    return &cache;
}

void SpriteFrameCache::addSpriteFramesWithFile(const std::string& sheet) {
    // Callers ask for the same sheet again and again (every tile of a board asks
    // for the tile sheet): the last one asked for is told apart without hashing.
    if (!lastSheet_.empty() && sheet == lastSheet_) return;
    // Only sheets that loaded are listed here, so one that was missing or unparsable is tried, and
    // logged, again at the next request.
    if (sheets_.count(sheet)) {
        lastSheet_ = sheet;
        return;
    }
    FileUtils& fu = FileUtils::instance();
    if (!fu.isFileExist(sheet)) {
        log("SpriteFrameCache: sheet not found: %s", sheet.c_str());
        return;
    }
    std::string text = fu.getStringFromFile(sheet);
    cJSON* root = cJSON_Parse(text.c_str());
    const cJSON* frames = cJSON_GetObjectItemCaseSensitive(root, "frames");
    // Text that did not parse leaves root null, which cJSON's look-up and type checks accept, so
    // it is handled here too.
    if (!cJSON_IsObject(root) || !cJSON_IsObject(frames)) {
        log("SpriteFrameCache: cannot parse sheet %s", sheet.c_str());
        cJSON_Delete(root);
        return;
    }
    std::string textureName;
    const cJSON* tex = cJSON_GetObjectItemCaseSensitive(root, "texture");
    // A texture named in the sheet wins. Otherwise the name comes from the sheet itself:
    // "board.plist" and "board" both give "board.png".
    if (cJSON_IsString(tex) && tex->valuestring[0]) {
        textureName = tex->valuestring;
    } else {
        textureName = sheet;
        const std::string ext = ".plist";
        // The length test comes first because the unsigned subtraction below would wrap for a name
        // shorter than the extension.
        if (textureName.size() >= ext.size() &&
            textureName.compare(textureName.size() - ext.size(), ext.size(), ext) == 0)
            textureName.erase(textureName.size() - ext.size());
        textureName += ".png";
    }
    Texture2D* texture = TextureCache::getInstance()->textureForSheet(textureName);
    for (const cJSON* e = frames->child; e; e = e->next) {
        Size s;
        if (!e->string || !readSize(e, s)) {
            log("SpriteFrameCache: bad frame %s in %s", e->string ? e->string : "?", sheet.c_str());
            // One bad frame does not spoil the sheet; the others are still added.
            continue;
        }
        // The sheet gives sizes only, so frame rectangles start at the texture's origin. A frame
        // of the same name from an earlier sheet is replaced.
        addSpriteFrame(SpriteFrame::create(e->string, texture, Rect(0, 0, s.width, s.height)), e->string);
    }
    cJSON_Delete(root);
    sheets_.insert(sheet);
    lastSheet_ = sheet;
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
    if (!frame) return;
    ++generation_;
    // Retained before the old frame is released: adding the same frame again could otherwise
    // destroy it in between.
    frame->retain();
    auto it = frames_.find(name);
    if (it != frames_.end()) {
        it->second->release();
        it->second = frame;
    } else {
        frames_[name] = frame;
    }
}

SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) const {
    auto it = frames_.find(name);
    return it != frames_.end() ? it->second : nullptr;
}

void SpriteFrameCache::removeSpriteFrameByName(const std::string& name) {
    auto it = frames_.find(name);
    if (it == frames_.end()) return;
    // Saved because the erase invalidates the iterator. Releasing after the erase means the map
    // never holds a frame that may be gone.
    SpriteFrame* f = it->second;
    ++generation_;
    frames_.erase(it);
    f->release();
}

void SpriteFrameCache::removeSpriteFrames() {
    ++generation_;
    std::unordered_map<std::string, SpriteFrame*> old;
    old.swap(frames_);
    for (auto& kv : old) kv.second->release();
    // The loaded sheets are forgotten along with the frames; otherwise asking for a sheet again
    // would return early and its frames would stay missing.
    sheets_.clear();
    lastSheet_.clear();
}

void SpriteFrameCache::reset() { removeSpriteFrames(); }

// ---------------------------------------------------------------- Sprite

Sprite* Sprite::create() { return createObject<Sprite>(); }

// The member function passed along selects which initializer createObject runs on the new sprite.
Sprite* Sprite::create(const std::string& file) { return createObject<Sprite>(&Sprite::initWithFile, file); }

Sprite* Sprite::createWithSpriteFrameName(const std::string& frameName) {
    return createObject<Sprite>(&Sprite::initWithSpriteFrameName, frameName);
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    return createObject<Sprite>(&Sprite::initWithSpriteFrame, frame);
}

Sprite* Sprite::createWithTexture(Texture2D* texture) {
    return createObject<Sprite>(&Sprite::initWithTexture, texture);
}

Sprite::Sprite() { anchor_ = Vec2(0.5f, 0.5f); }

Sprite::~Sprite() {
    // These three are the references taken in showFrame() and setProgramState(); any of them may
    // be null.
    if (frame_) frame_->release();
    if (texture_) texture_->release();
    if (programState_) programState_->release();
}

bool Sprite::init() {
    if (!Node::init()) return false;
    geometryChanged();
    return true;
}

bool Sprite::initWithFile(const std::string& file) {
    if (!init()) return false;
    // A missing image does not fail the creation: the sprite exists without a texture, and draw()
    // skips it until one is set.
    setTexture(file);
    return true;
}

bool Sprite::initWithSpriteFrameName(const std::string& frameName) {
    if (!init()) return false;
    setSpriteFrame(frameName);
    return true;
}

bool Sprite::initWithSpriteFrame(SpriteFrame* frame) {
    if (!init()) return false;
    setSpriteFrame(frame);
    return true;
}

bool Sprite::initWithTexture(Texture2D* texture) {
    if (!init()) return false;
    setTexture(texture);
    return true;
}

void Sprite::requestName(const std::string& name) {
    // The name asked for is kept in one of two ways: as a copy in requested_, or, with
    // requestedIsFrame_ set, as the name of the current frame, which saves the copy.
    requested_ = name;
    requestedIsFrame_ = false;
}

void Sprite::setSpriteFrame(const std::string& frameName) {
    // Registered frames are tried first, then a whole image of that name. If neither exists, the
    // old picture stays and just the request is recorded.
    if (SpriteFrame* f = SpriteFrameCache::getInstance()->getSpriteFrameByName(frameName)) {
        // The two can differ, because addSpriteFrame() takes the cache name separately from the
        // frame's own.
        if (f->getName() == frameName) {
            requested_.clear();
            requestedIsFrame_ = true;
        } else {
            requestName(frameName);
        }
        showFrame(f);
        return;
    }
    TextureCache* tc = TextureCache::getInstance();
    if (tc->hasImage(frameName)) {
        showImage(frameName, tc->addImage(frameName));
        return;
    }
    requestName(frameName);
    log("Sprite: sprite frame not found: %s", frameName.c_str());
}

void Sprite::showImage(const std::string& file, Texture2D* texture) {
    // A new frame is built on each call, so showing the same image again still goes through the
    // whole of showFrame(). A null texture gives a null frame, which leaves the picture as it was.
    SpriteFrame* frame = SpriteFrame::createWithTexture(texture);
    // The whole-image frame is named after the image: the name asked for is its
    // name, with no copy of its own.
    if (frame && frame->getName() == file) {
        requested_.clear();
        requestedIsFrame_ = true;
    } else {
        requestName(file);
    }
    showFrame(frame);
}

void Sprite::setSpriteFrame(SpriteFrame* frame) {
    // Null keeps both the current frame and the recorded request.
    if (!frame) return;
    requested_.clear();
    requestedIsFrame_ = true;
    showFrame(frame);
}

void Sprite::showFrame(SpriteFrame* frame) {
    if (!frame || frame == frame_) return;
    // The new frame is retained before the old one is released, since the old one may hold the
    // last other reference to something they share.
    frame->retain();
    if (frame_) frame_->release();
    frame_ = frame;
    Texture2D* t = frame->getTexture();
    // Same order for the texture: frames of one sheet share it, so t and texture_ are often the
    // same object.
    if (t) t->retain();
    if (texture_) texture_->release();
    texture_ = t;
    rect_ = frame->getRect();
    setContentSize(frame->getOriginalSize());
    geometryChanged();
}

void Sprite::setTexture(const std::string& file) {
    if (Texture2D* t = TextureCache::getInstance()->addImage(file)) {
        showImage(file, t);
        return;
    }
    // addImage() has already logged the miss. The name is recorded and the sprite goes on showing
    // what it had.
    requestName(file);
}

void Sprite::setTexture(Texture2D* texture) {
    if (!texture) return;
    showImage(texture->getPath(), texture);
}

const std::string& Sprite::getFrameName() const { return frame_ ? frame_->getName() : kEmpty; }

void Sprite::setFlippedX(bool f) {
    flippedX_ = f;
    geometryChanged();
}

void Sprite::setFlippedY(bool f) {
    flippedY_ = f;
    geometryChanged();
}

const Quad& Sprite::getQuad() const {
    // The quad is derived data built on demand, so the cast lets a const getter refresh it without
    // changing what the sprite stands for.
    if (geometryStale_) const_cast<Sprite*>(this)->updateGeometry();
    return quad_;
}

const Triangles& Sprite::getTriangles() const {
    if (geometryStale_) const_cast<Sprite*>(this)->updateGeometry();
    return triangles_;
}

void Sprite::setProgramState(ProgramState* state) {
    if (state == programState_) return;
    // Retain first, then release, as in showFrame(). A null state is accepted and removes the
    // current one.
    if (state) state->retain();
    if (programState_) programState_->release();
    programState_ = state;
}

// The sprite never destroys its draw state (it is made in place on first use).
static_assert(std::is_trivially_destructible<Quad>::value && std::is_trivially_destructible<Triangles>::value &&
                  std::is_trivially_destructible<TrianglesCommand>::value,
              "a sprite's draw state needs no destruction");

void Sprite::updateGeometry() {
    geometryStale_ = false;
    // Until the first pass the three members are raw storage without constructed objects. They are
    // built here once and merely assigned afterwards.
    if (!drawStateMade_) {
        drawStateMade_ = true;
        new (&quad_) Quad();
        new (&triangles_) Triangles();
        new (&trianglesCommand_) TrianglesCommand();
    }
    float w = rect_.size.width, h = rect_.size.height;
    // The full range stands when there is no texture or its size is zero, which also avoids
    // dividing by zero.
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
    if (texture_) {
        const Size& ts = texture_->getContentSize();
        if (ts.width > 0 && ts.height > 0) {
            // For a 200 by 100 texture and a 100 by 40 rectangle at (50, 20), u runs from 0.25 to
            // 0.75 and v from 0.2 to 0.6.
            u0 = rect_.origin.x / ts.width;
            u1 = (rect_.origin.x + w) / ts.width;
            // Texture rows run top-down: the rect's top edge has the smaller v.
            v0 = rect_.origin.y / ts.height;
            v1 = (rect_.origin.y + h) / ts.height;
        }
    }
    // Flipping swaps texture coordinates only; the corner positions and the content size stay the
    // same.
    if (flippedX_) std::swap(u0, u1);
    if (flippedY_) std::swap(v0, v1);
    Color3B c = getDisplayedColor();
    Color4B col(c.r, c.g, c.b, getDisplayedOpacity());
    // Positions grow upwards while v grows downwards, so the bottom corners take v1 and the top
    // ones v0.
    quad_.bl = {Vec2(0, 0), col, Vec2(u0, v1)};
    quad_.br = {Vec2(w, 0), col, Vec2(u1, v1)};
    quad_.tl = {Vec2(0, h), col, Vec2(u0, v0)};
    quad_.tr = {Vec2(w, h), col, Vec2(u1, v0)};
    triangles_.vertices = {quad_.tl, quad_.bl, quad_.tr, quad_.br};
    // The indices make the triangles tl, bl, tr and br, tr, bl: they share the diagonal and wind
    // the same way.
    triangles_.indices = {0, 1, 2, 3, 2, 1};
}

void Sprite::visit(Renderer* renderer, const Affine& parentTransform, uint32_t parentFlags) {
    if (!isVisible() || !renderer) return;
    Affine t = parentTransform * getNodeToParentTransform();
    // Starts from the parent's flags and is handed on to the children, so a change higher up
    // reaches the whole subtree.
    uint32_t flags = parentFlags;
    // The first visit counts as changed in both respects, which makes draw() test visibility
    // before it relies on insideBounds_.
    if (!drawnBefore_ || !sameAffine(t, lastTransform_)) flags |= FLAGS_TRANSFORM_DIRTY;
    if (!drawnBefore_ || getContentSize() != lastSize_) flags |= FLAGS_CONTENT_SIZE_DIRTY;
    drawnBefore_ = true;
    lastTransform_ = t;
    lastSize_ = getContentSize();
    // Drawing code of the kinds may read the quad as it stands.
    if (geometryStale_) updateGeometry();
    // Children may not change during a draw pass; index loops keep to the list as it is.
    const NodeList& kids = ownChildren();
    // Shared by both loops: children with negative order are drawn behind the sprite, and the
    // second loop goes on where the first stopped. This needs the list sorted by local order,
    // because the first loop ends at the first child that is not negative.
    size_t i = 0;
    for (; i < kids.size() && kids[i]->getLocalZOrder() < 0; ++i) kids[i]->visit(renderer, t, flags);
    // The previous node is put back after draw(), so commands of the children are not recorded
    // under this sprite.
    Node* prev = renderer->setDrawingNode(this);
    draw(renderer, t, flags);
    renderer->setDrawingNode(prev);
    for (; i < kids.size(); ++i) kids[i]->visit(renderer, t, flags);
}

void Sprite::draw(Renderer* renderer, const Affine& transform, uint32_t flags) {
    if (!renderer || !texture_) return;
    // Visibility is tested again only after a change; otherwise the last answer holds. A sprite
    // out of view skips its own command, but visit() still goes on to its children.
    if (flags & FLAGS_DIRTY_MASK) insideBounds_ = renderer->checkVisibility(transform, getContentSize());
    if (!insideBounds_) return;
    // Rebuilt even when not marked stale, so the vertices carry the colour and opacity displayed
    // at this moment.
    updateGeometry();
    // The command is a member passed by address, so no command is allocated per frame and drawing
    // the sprite again refills the same object.
    trianglesCommand_.init(globalZ_, texture_, programState_, blend_, triangles_, transform, flags);
    renderer->addCommand(&trianglesCommand_);
}

}  // namespace engine
