#pragma once
// A button: a touch-enabled widget that records its three images (normal,
// pressed, disabled). Its caption, when it has one, is an ordinary child
// label (named "Text" in the layouts).
#include <string>

#include "engine/UIWidget.h"

namespace engine {
namespace ui {

class Button : public Widget {
public:
    static Button* create();
    static Button* create(const std::string& normalImage, const std::string& pressedImage = "",
                          const std::string& disabledImage = "", TextureResType type = TextureResType::LOCAL);
    Button();
    bool init() override;
    bool init(const std::string& normalImage, const std::string& pressedImage, const std::string& disabledImage,
              TextureResType type);
    const char* typeName() const override { return "Button"; }

    // The content size is not taken from the images (headless, no textures):
    // it comes from the layout or from setContentSize.
    void loadTextures(const std::string& normal, const std::string& pressed, const std::string& disabled,
                      TextureResType type = TextureResType::LOCAL);
    void loadTextureNormal(const std::string& name, TextureResType type = TextureResType::LOCAL);
    void loadTexturePressed(const std::string& name, TextureResType type = TextureResType::LOCAL);
    void loadTextureDisabled(const std::string& name, TextureResType type = TextureResType::LOCAL);
    const std::string& getNormalTextureName() const { return normal_; }
    const std::string& getPressedTextureName() const { return pressed_; }
    const std::string& getDisabledTextureName() const { return disabled_; }
    TextureResType getNormalTextureType() const { return normalType_; }
    TextureResType getPressedTextureType() const { return pressedType_; }
    TextureResType getDisabledTextureType() const { return disabledType_; }

private:
    std::string normal_, pressed_, disabled_;
    TextureResType normalType_ = TextureResType::LOCAL;
    TextureResType pressedType_ = TextureResType::LOCAL;
    TextureResType disabledType_ = TextureResType::LOCAL;
};

}  // namespace ui
}  // namespace engine
