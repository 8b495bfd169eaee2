#pragma once
// A progress bar: a percent from 0 to 100 (clamped when set), a fill direction
// and the recorded image. Progress actions drive it through PercentHolder.
#include <string>

#include "engine/Percent.h"
#include "engine/UIWidget.h"

namespace engine {
namespace ui {

class LoadingBar : public Widget, public PercentHolder {
public:
    enum class Direction { LEFT, RIGHT };

    static LoadingBar* create();
    static LoadingBar* create(const std::string& textureName, float percentage = 0);
    static LoadingBar* create(const std::string& textureName, TextureResType type, float percentage = 0);
    bool init() override;
    bool init(const std::string& textureName, TextureResType type, float percentage);
    const char* typeName() const override { return "LoadingBar"; }

    // Values outside 0..100 are clamped; NaN is refused.
    void setPercent(float percent);
    float getPercent() const { return percent_; }
    void setDirection(Direction d) { direction_ = d; }
    Direction getDirection() const { return direction_; }

    void loadTexture(const std::string& textureName, TextureResType type = TextureResType::LOCAL);
    const std::string& getTextureName() const { return texture_; }
    TextureResType getTextureType() const { return type_; }

    float getProgressPercent() const override { return getPercent(); }
    void setProgressPercent(float percent) override { setPercent(percent); }

private:
    float percent_ = 0;
    Direction direction_ = Direction::LEFT;
    std::string texture_;
    TextureResType type_ = TextureResType::LOCAL;
};

}  // namespace ui
}  // namespace engine
