#pragma once
// A 3-D model kept as state: the model file, the texture put on it and (from
// Node) its 3-D rotation and global z. No mesh is loaded.
#include <string>

#include "engine/Node.h"

namespace engine {

class Texture2D;

class Sprite3D : public Node {
public:
    static Sprite3D* create();
    // A missing model file is logged and its name kept; the node is still made.
    static Sprite3D* create(const std::string& modelFile);
    bool init() override;
    bool initWithFile(const std::string& modelFile);
    Sprite3D();
    ~Sprite3D() override;
    const char* typeName() const override { return "Sprite3D"; }

    const std::string& getModelFile() const { return model_; }
    // A missing image is logged; the name is kept and the texture stays as it was.
    void setTexture(const std::string& file);
    void setTexture(Texture2D* texture);
    Texture2D* getTexture() const { return texture_; }
    // The image last asked for, found or not.
    const std::string& getTextureFile() const { return textureFile_; }

    void draw(Renderer* renderer, const Affine& transform, uint32_t flags) override;

private:
    std::string model_;
    std::string textureFile_;
    Texture2D* texture_ = nullptr;
};

}  // namespace engine
