/*
 * Sets up scenes, fades and layers, taking their default size from the director. A scene's camera
 * is a node held outside the child list, so entering, leaving and cleanup are passed on to it by
 * hand. The scene also owns its optional physics world, and a fade holds a reference to the scene
 * it wraps.
 */
#include "engine/Scene.h"

#include "engine/Director.h"
#include "engine/Physics.h"
#include "engine/Renderer.h"

namespace engine {

Camera* Camera::create() { return createObject<Camera>(); }

Scene* Scene::create() { return createObject<Scene>(); }

bool Scene::init() {
    if (!Node::init()) return false;
    ignoreAnchor_ = true;
    size_ = Director::getInstance()->getVisibleSize();
    Size s = size_;
    camera_ = Camera::create();
    camera_->retain();
    // For a visible size of 720 by 1280 this gives (360, 640, 1108.5), the same as the camera's
    // default position.
    camera_->setPosition3D(Vec3(s.width / 2, s.height / 2, s.height / 1.1547005f));
    return true;
}

void Scene::onEnter() {
    Node::onEnter();
    if (camera_) camera_->onEnter();
}

void Scene::onExit() {
    // The reverse of onEnter(): the camera leaves before the scene does.
    if (camera_) camera_->onExit();
    Node::onExit();
}

void Scene::cleanup() {
    if (camera_) camera_->cleanup();
    Node::cleanup();
}

Scene* Scene::createWithPhysics() { return createObject<Scene>(&Scene::initWithPhysics); }

bool Scene::initWithPhysics() {
    if (!init()) return false;
    physicsWorld_ = new PhysicsWorld(this);
    return true;
}

Scene::~Scene() {
    // The world was given a pointer to this scene, so it is deleted here, while the Node part
    // still exists.
    delete physicsWorld_;
    if (camera_) camera_->release();
}

TransitionFade* TransitionFade::create(float duration, Scene* scene) {
    return createObject<TransitionFade>(duration, scene);
}

bool TransitionFade::init(float duration, Scene* scene) {
    // On failure inScene_ stays null, so the destructor has no reference to give back.
    if (!scene || !Scene::init()) return false;
    inScene_ = scene;
    inScene_->retain();
    duration_ = duration;
    return true;
}

TransitionFade::~TransitionFade() {
    if (inScene_) inScene_->release();
}

Layer* Layer::create() { return createObject<Layer>(); }

bool Layer::init() {
    if (!Node::init()) return false;
    ignoreAnchor_ = true;
    size_ = Director::getInstance()->getVisibleSize();
    return true;
}

LayerColor* LayerColor::create() { return createObject<LayerColor>(); }
LayerColor* LayerColor::create(const Color4B& c) { return createObject<LayerColor>(c); }
LayerColor* LayerColor::create(const Color4B& c, float w, float h) { return createObject<LayerColor>(c, w, h); }

bool LayerColor::init() { return init(Color4B(0, 0, 0, 0)); }

bool LayerColor::init(const Color4B& c) {
    Size s = Director::getInstance()->getVisibleSize();
    return init(c, s.width, s.height);
}

bool LayerColor::init(const Color4B& c, float w, float h) {
    // The qualified call matters: a plain init() would pick LayerColor's own override, which leads
    // back here without end. It also sets the size to the visible size, so the given size must be
    // stored after it.
    if (!Layer::init()) return false;
    color_ = Color3B(c.r, c.g, c.b);
    // Alpha is kept apart from the colour: (255, 0, 0, 128) becomes colour (255, 0, 0) with
    // opacity 128.
    opacity_ = c.a;
    size_ = Size(w, h);
    return true;
}

void LayerColor::draw(Renderer* renderer, const Affine& transform, uint32_t flags) {
    if (renderer) renderer->addCommand(RenderCommand::Kind::Quad, this, nullptr, globalZ_);
}

}  // namespace engine
