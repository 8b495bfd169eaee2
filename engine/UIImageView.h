#pragma once
// An image widget: records the image name and where it is looked up. The
// content size comes from the layout or from setContentSize.
#include <string>

#include "engine/UIWidget.h"

namespace engine {
namespace ui {

class ImageView : public Widget {
public:
    static ImageView* create();
    static ImageView* create(const std::string& imageName, TextureResType type = TextureResType::LOCAL);
    bool init() override;
    bool init(const std::string& imageName, TextureResType type);
    const char* typeName() const override { return "ImageView"; }

    void loadTexture(const std::string& imageName, TextureResType type = TextureResType::LOCAL);
    const std::string& getTextureName() const { return texture_; }
    TextureResType getTextureType() const { return type_; }

private:
    std::string texture_;
    TextureResType type_ = TextureResType::LOCAL;
};

}  // namespace ui
}  // namespace engine
