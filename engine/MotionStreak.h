#pragma once
// A motion streak kept as state: its fade time, minimum segment, stroke width,
// colour, texture and blend function (additive by default: source ONE,
// destination ONE). No trail is built.
#include <string>
#include <vector>

#include "engine/Node.h"
#include "engine/Renderer.h"

namespace engine {

class Texture2D;

class MotionStreak : public Node {
public:
    // A missing texture is logged and its name kept; the streak is still made.
    static MotionStreak* create(float fade, float minSeg, float stroke, const Color3B& color,
                                const std::string& textureFile);
    static MotionStreak* create(float fade, float minSeg, float stroke, const Color3B& color, Texture2D* texture);
    bool init(float fade, float minSeg, float stroke, const Color3B& color, const std::string& textureFile);
    bool init(float fade, float minSeg, float stroke, const Color3B& color, Texture2D* texture);
    MotionStreak();
    ~MotionStreak() override;
    const char* typeName() const override { return "MotionStreak"; }

    float getFadeTime() const { return fade_; }
    float getMinSeg() const { return minSeg_; }
    float getStroke() const { return stroke_; }
    void setStroke(float s) { stroke_ = s; }
    const std::string& getTextureFile() const { return textureFile_; }
    Texture2D* getTexture() const { return texture_; }
    void setBlendFunc(const BlendFunc& b) { blend_ = b; }
    const BlendFunc& getBlendFunc() const { return blend_; }

    void draw(Renderer* renderer, const Affine& transform, uint32_t flags) override;

    // Test hook: the texture file of every streak created since the last clear, in order.
    static const std::vector<std::string>& createdTextures();
    static void clearCreatedTextures();

private:
    void setUp(float fade, float minSeg, float stroke, const Color3B& color);

    float fade_ = 0;
    float minSeg_ = 0;
    float stroke_ = 0;
    std::string textureFile_;
    Texture2D* texture_ = nullptr;
    BlendFunc blend_ = BlendFunc::ADDITIVE;
};

}  // namespace engine
