#pragma once
// Scenes, layers and colour layers. Scenes and layers are placed by their
// bottom-left corner; both take the visible size.
#include "engine/Node.h"

namespace engine {

// The 3-D camera of a scene; headless, only its position is kept (actions move it).
class Camera : public Node {
public:
    static Camera* create();
    const char* typeName() const override { return "Camera"; }
    void setPosition3D(const Vec3& p) { position3D_ = p; }
    const Vec3& getPosition3D() const { return position3D_; }

private:
    Vec3 position3D_{360, 640, 1108.5f};
};

class PhysicsWorld;

class Scene : public Node {
public:
    static Scene* create();
    // A scene that owns a physics world (engine/Physics.h).
    static Scene* createWithPhysics();
    bool init() override;
    bool initWithPhysics();
    // The scene's physics world, or null.
    PhysicsWorld* getPhysicsWorld() const { return physicsWorld_; }
    ~Scene() override;
    const char* typeName() const override { return "Scene"; }
    Camera* getDefaultCamera() const { return camera_; }
    // The camera is not a child, but it runs with the scene so that actions can move it.
    void onEnter() override;
    void onExit() override;
    void cleanup() override;

private:
    Camera* camera_ = nullptr;
    PhysicsWorld* physicsWorld_ = nullptr;
};

// A fade through black used by Director::replaceScene: 0.6 s in the game.
// It only wraps the incoming scene; the director does the timing.
class TransitionFade : public Scene {
public:
    static TransitionFade* create(float duration, Scene* scene);
    bool init(float duration, Scene* scene);
    ~TransitionFade() override;
    const char* typeName() const override { return "TransitionFade"; }
    Scene* getInScene() const { return inScene_; }
    float getDuration() const { return duration_; }

private:
    Scene* inScene_ = nullptr;
    float duration_ = 0;
};

class Layer : public Node {
public:
    static Layer* create();
    bool init() override;
    const char* typeName() const override { return "Layer"; }
};

class LayerColor : public Layer {
public:
    static LayerColor* create();
    static LayerColor* create(const Color4B& color);
    static LayerColor* create(const Color4B& color, float width, float height);
    bool init() override;
    bool init(const Color4B& color);
    bool init(const Color4B& color, float width, float height);
    const char* typeName() const override { return "LayerColor"; }
    void draw(Renderer* renderer, const Affine& transform, uint32_t flags) override;
};

}  // namespace engine
