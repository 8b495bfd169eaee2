#pragma once
// Sprites, sprite frames and textures, kept as state: which frame or image a
// sprite shows, its size, flips, blend function and program state. No pixels.
//
// Textures. A texture records its file name and size. Image sizes come from the
// image manifest "images.json" at the asset root (resolved through the file
// search paths), an object of name -> [width, height]:
//     {"traditional/most1.jpg": [720, 1280], "raise/wind_regular.png": [96, 96]}
// An image exists when the manifest lists it or the file exists; an image that
// exists but is not listed gets the default size 64 x 64.
//
// Sheets. A sheet is the project's own JSON file under the ".plist" name: the frame
// names with their sizes, and optionally the name of the sheet's texture (default:
// the sheet's name with ".plist" replaced by ".png"):
//     {"texture": "canon/isolation/api_graph.png",
//      "frames": {"canon/isolation/a.png": [120, 80], "canon/isolation/b.png": [64, 64]}}
//
// Missing art never crashes: a sprite asked for a frame or image that does not
// exist logs one line and records the requested name; a new sprite stays empty
// (no frame, size 0 x 0), an existing one keeps what it showed. A frame name that
// is not in the frame cache but names an existing image shows that whole image.
#include <map>
#include <set>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/Node.h"
#include "engine/Renderer.h"

namespace engine {

class ProgramState;

class Texture2D : public Ref {
public:
    static Texture2D* create(const std::string& path, const Size& size);
    bool init(const std::string& path, const Size& size);

    const std::string& getPath() const { return path_; }
    const Size& getContentSize() const { return size_; }
    int getPixelsWide() const { return int(size_.width); }
    int getPixelsHigh() const { return int(size_.height); }

    // A render texture's texture: the name paths of the nodes captured into it, in order.
    const std::vector<std::string>& getCapturedPaths() const { return captured_; }
    std::vector<std::string>& capturedPaths() { return captured_; }
    // The addresses of those nodes, in the same order: they may be gone since,
    // so a reader compares them with live nodes and never follows them blindly.
    const std::vector<const Node*>& getCapturedNodes() const { return capturedNodes_; }
    std::vector<const Node*>& capturedNodes() { return capturedNodes_; }

private:
    std::string path_;
    Size size_;
    std::vector<std::string> captured_;
    std::vector<const Node*> capturedNodes_;
};

class TextureCache {
public:
    static TextureCache* getInstance();
    static constexpr const char* MANIFEST = "images.json";
    static constexpr float DEFAULT_SIZE = 64;

    // The texture of an image file, made once and kept by the cache. Null, with
    // a log line, when the image does not exist.
    Texture2D* addImage(const std::string& file);
    // A kept texture, or null.
    Texture2D* getTextureForKey(const std::string& file) const;
    // The texture a sheet names: made even when the image itself is absent (the
    // sheet vouches for it).
    Texture2D* textureForSheet(const std::string& file);
    bool hasImage(const std::string& file);
    // The manifest size, else the default.
    Size imageSize(const std::string& file);

    void removeAllTextures();
    // Back to a new process: textures dropped, the manifest read again on next use.
    void reset();

private:
    TextureCache() = default;
    void loadManifest();
    Texture2D* make(const std::string& file);

    // A name that was no image, with the state it was missed under: this cache's
    // change count and the files' generation.
    struct Miss {
        unsigned long textures = 0;
        unsigned files = 0;
    };

    std::map<std::string, Texture2D*> textures_;
    std::map<std::string, Size> manifest_;
    bool manifestLoaded_ = false;
    // Counts the changes of what hasImage answers from the cache itself (a texture
    // made, the textures dropped, the manifest dropped).
    unsigned long generation_ = 0;
    std::unordered_map<std::string, Miss> misses_;
};

class SpriteFrame : public Ref {
public:
    static SpriteFrame* create(const std::string& name, Texture2D* texture, const Rect& rect);
    // A frame showing the whole texture, named after it.
    static SpriteFrame* createWithTexture(Texture2D* texture);
    bool init(const std::string& name, Texture2D* texture, const Rect& rect);
    ~SpriteFrame() override;

    const std::string& getName() const { return name_; }
    Texture2D* getTexture() const { return texture_; }
    const Rect& getRect() const { return rect_; }
    const Size& getOriginalSize() const { return rect_.size; }

private:
    std::string name_;
    Texture2D* texture_ = nullptr;
    Rect rect_;
};

class SpriteFrameCache {
public:
    static SpriteFrameCache* getInstance();

    // Adds every frame of a sheet (format above). A sheet already loaded is not read
    // again; a missing or unparsable sheet adds nothing and logs a line.
    void addSpriteFramesWithFile(const std::string& sheet);
    bool isSpriteFramesWithFileLoaded(const std::string& sheet) const { return sheets_.count(sheet) != 0; }
    // Adds or replaces one frame under name.
    void addSpriteFrame(SpriteFrame* frame, const std::string& name);
    SpriteFrame* getSpriteFrameByName(const std::string& name) const;
    void removeSpriteFrameByName(const std::string& name);
    void removeSpriteFrames();
    size_t getFrameCount() const { return frames_.size(); }
    // Counts the changes of the frame table (a frame added, replaced or removed):
    // a frame pointer looked up under a generation stays the cache's own while
    // the generation holds.
    unsigned long generation() const { return generation_; }
    // Back to a new process: no frames, no sheets loaded.
    void reset();

private:
    SpriteFrameCache() = default;
    // Hashed: a board looks up a frame name for every tile it deals.
    std::unordered_map<std::string, SpriteFrame*> frames_;
    std::unordered_set<std::string> sheets_;
    // The sheet last asked for and loaded (empty once the sheets are dropped).
    std::string lastSheet_;
    unsigned long generation_ = 0;
};

class Sprite : public Node {
public:
    static Sprite* create();
    static Sprite* create(const std::string& file);
    static Sprite* createWithSpriteFrameName(const std::string& frameName);
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    static Sprite* createWithTexture(Texture2D* texture);

    Sprite();
    ~Sprite() override;
    bool init() override;
    // Each of these succeeds also when the art is missing (the sprite stays empty).
    virtual bool initWithFile(const std::string& file);
    virtual bool initWithSpriteFrameName(const std::string& frameName);
    virtual bool initWithSpriteFrame(SpriteFrame* frame);
    virtual bool initWithTexture(Texture2D* texture);
    const char* typeName() const override { return "Sprite"; }

    // ---- what it shows
    // A frame from the frame cache, else an image of that name.
    void setSpriteFrame(const std::string& frameName);
    // A null frame changes nothing.
    virtual void setSpriteFrame(SpriteFrame* frame);
    SpriteFrame* getSpriteFrame() const { return frame_; }
    // Shows the whole image file.
    void setTexture(const std::string& file);
    virtual void setTexture(Texture2D* texture);
    Texture2D* getTexture() const { return texture_; }
    const Rect& getTextureRect() const { return rect_; }
    // The name of the frame (or image) shown; "" when empty.
    const std::string& getFrameName() const;
    // The frame or image name last asked for, whether or not it was found.
    const std::string& getRequestedFrameName() const {
        return requestedIsFrame_ && frame_ ? frame_->getName() : requested_;
    }

    void setFlippedX(bool f);
    void setFlippedY(bool f);
    bool isFlippedX() const { return flippedX_; }
    bool isFlippedY() const { return flippedY_; }

    // ---- drawing
    void setBlendFunc(const BlendFunc& b) { blend_ = b; }
    const BlendFunc& getBlendFunc() const { return blend_; }
    // Retained; null draws with the default program.
    void setProgramState(ProgramState* state);
    ProgramState* getProgramState() const { return programState_; }
    // The one quad (node space, displayed colour and opacity, texture coordinates) and
    // the same quad as two triangles; refreshed on every draw, and when read after
    // the frame, the image or a flip changed.
    const Quad& getQuad() const;
    const Triangles& getTriangles() const;

    // Marks FLAGS_TRANSFORM_DIRTY / FLAGS_CONTENT_SIZE_DIRTY when the world transform
    // or the size differ from the last draw, and credits commands to this sprite.
    using Node::visit;
    void visit(Renderer* renderer, const Affine& parentTransform, uint32_t parentFlags) override;
    // Hands over the triangles command when the sprite has a texture and lies inside
    // the view (tested again only when the flags say something moved).
    void draw(Renderer* renderer, const Affine& transform, uint32_t flags) override;

protected:
    void showFrame(SpriteFrame* frame);
    // Shows the whole image of texture, asked for as file.
    void showImage(const std::string& file, Texture2D* texture);
    void requestName(const std::string& name);
    void updateGeometry();
    // The frame, the image or a flip changed: the quad is made again before the
    // sprite is next drawn or read (a sprite made and replaced before a draw, as
    // a dealt tile's face, makes it once).
    void geometryChanged() { geometryStale_ = true; }

    SpriteFrame* frame_ = nullptr;
    Texture2D* texture_ = nullptr;
    ProgramState* programState_ = nullptr;
    Rect rect_;
    // The name last asked for; while requestedIsFrame_, it is the name of the
    // frame shown (no copy of a long frame name per sprite).
    std::string requested_;
    bool requestedIsFrame_ = false;
    bool flippedX_ = false;
    bool flippedY_ = false;
    bool geometryStale_ = true;
    bool insideBounds_ = true;
    BlendFunc blend_ = BlendFunc::ALPHA_PREMULTIPLIED;

private:
    bool drawnBefore_ = false;
    // The quad, its triangles and the draw command exist from the first
    // updateGeometry on (the geometry is stale until then, so every read of
    // them, and every draw, comes after it): a sprite made and dropped before
    // it is drawn never writes them, and one that is drawn builds them once,
    // where the geometry is made anyway.
    bool drawStateMade_ = false;
    Affine lastTransform_;
    Size lastSize_;

protected:
    union {
        Quad quad_;
    };
    union {
        Triangles triangles_;
    };
    union {
        TrianglesCommand trianglesCommand_;
    };
};

}  // namespace engine
