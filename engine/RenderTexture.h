#pragma once
// An off-screen target kept as state: between begin() and end(), every node drawn
// into it through the renderer's visitNode (a node's visit()) is recorded by its
// name path ("root/6/7") on the texture; its draw commands stay out of the
// recorded frame. getSprite() shows the texture flipped in y, as drawn targets are.
#include <string>
#include <vector>

#include "engine/Node.h"

namespace engine {

class Sprite;
class Texture2D;

class RenderTexture : public Node {
public:
    static RenderTexture* create(int width, int height);
    bool init(int width, int height);
    ~RenderTexture() override;
    const char* typeName() const override { return "RenderTexture"; }

    void begin();
    // Clears what was captured, then begins.
    void beginWithClear(float r, float g, float b, float a);
    void end();
    bool isCapturing() const { return capturing_; }
    // Forgets what was captured.
    void clear(float r, float g, float b, float a);

    Texture2D* getTexture() const { return texture_; }
    Sprite* getSprite() const { return sprite_; }
    const std::vector<std::string>& getCapturedPaths() const;

private:
    Texture2D* texture_ = nullptr;
    Sprite* sprite_ = nullptr;
    bool capturing_ = false;
};

}  // namespace engine
