#pragma once
// The scene-graph node: a tree of reference-counted nodes with a 2-D transform,
// colour and opacity, local and global z order, names and tags, schedules and
// actions. A node is owned by its parent once added; its actions, schedules and
// listeners run only while it is part of the running scene.
#include <functional>
#include <string>
#include <vector>

#include "engine/ActionManager.h"
#include "engine/NodeList.h"
#include "engine/Ref.h"
#include "engine/Types.h"

namespace engine {

class Action;
class PhysicsBody;
class Renderer;

// A component attached to a node by name. Layouts attach one named
// "ComExtensionData" that carries the editor's custom property text.
class Component : public Ref {
public:
    static Component* create(const std::string& name, const std::string& customProperty = "");
    Component();
    bool init(const std::string& name, const std::string& customProperty);
    bool init(const char* name, const std::string& customProperty);
    const std::string& getName() const { return *name_; }
    const std::string& getCustomProperty() const { return custom_; }
    void setCustomProperty(const std::string& s) { custom_ = s; }

private:
    // Components come in a handful of names, each kept once for the process.
    const std::string* name_;
    std::string custom_;
};

class Node : public Ref {
public:
    static Node* create();
    Node();
    ~Node() override;
    virtual bool init();

    // Kind name used by tree dumps ("Node", "Sprite", "Button" ...).
    virtual const char* typeName() const { return "Node"; }
    // The kinds the engine's walks over the tree ask about, kept by the
    // constructors (cheaper than a type test on every node of every walk).
    bool isWidget() const { return (kinds_ & kKindWidget) != 0; }
    bool isScrollView() const { return (kinds_ & kKindScrollView) != 0; }

    // Counts the changes of the running tree that can move a touch target (a
    // touch-enabled widget or a node with a scene-graph listener): a subtree
    // holding one entering or leaving it, or changing its z order in it, or a
    // node in it becoming a target or ceasing to be one. What is kept about
    // the order of the running scene's targets is stale once it moves; effects
    // that come and go without a target leave it as it is.
    static unsigned long treeVersion() { return treeVersion_; }
    // Counts the changes that can change what getChildByName on this node finds:
    // a named child added or removed, a child's name set, a named child's z order
    // changed. A lookup kept from before is still right while it holds.
    virtual unsigned long childNameVersion() const { return childNames_; }
    // Moves with every childNameVersion of every node: while it holds, so do they.
    static unsigned long nameVersion() { return nameVersion_; }
    // The touch-enabled widgets and scene-graph listeners in this node's subtree,
    // itself included.
    size_t touchTargetCount() const { return touchTargets_; }
    // A scene-graph listener of this node came or went (the event dispatcher).
    void countListener(bool added) { touchTargetsChanged(added ? 1 : -1); }

    // ---- tree
    virtual void addChild(Node* child);
    virtual void addChild(Node* child, int localZOrder);
    virtual void addChild(Node* child, int localZOrder, const std::string& name);
    virtual void addChild(Node* child, int localZOrder, int tag);
    void removeFromParent() { removeFromParentAndCleanup(true); }
    void removeFromParentAndCleanup(bool cleanup);
    virtual void removeChild(Node* child, bool cleanup = true);
    virtual void removeChildByName(const std::string& name, bool cleanup = true);
    virtual void removeChildByTag(int tag, bool cleanup = true);
    virtual void removeAllChildren() { removeAllChildrenWithCleanup(true); }
    virtual void removeAllChildrenWithCleanup(bool cleanup);

    Node* getParent() const { return parent_; }
    // In drawing order: local z, then order of arrival.
    virtual const NodeList& getChildren() const { return ownChildren(); }
    virtual size_t getChildrenCount() const { return children_.size(); }
    // Room for n more children of its own, so a tree built in one go grows each
    // list once (the layout loader).
    void reserveChildren(size_t n) { children_.reserve(children_.size() + n); }
    // Direct children only, first match in child order.
    virtual Node* getChildByName(const std::string& name) const;
    virtual Node* getChildByTag(int tag) const;
    template <class T>
    T* getChildByName(const std::string& name) const {
        return dynamic_cast<T*>(getChildByName(name));
    }
    // Depth-first, pre-order search below this node (not the node itself).
    Node* findDescendant(const std::string& name) const;

    bool isRunning() const { return running_; }
    virtual void onEnter();
    virtual void onExit();
    // Stops the actions, schedules and listeners of this node and its descendants.
    virtual void cleanup();

    // ---- identity
    const std::string& getName() const { return name_; }
    void setName(const std::string& n) {
        if (parent_) parent_->childNamesChanged();
        name_ = n;
    }
    int getTag() const { return tag_; }
    void setTag(int t) { tag_ = t; }

    // ---- transform
    virtual void setPosition(const Vec2& p);
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    const Vec2& getPosition() const { return position_; }
    void setPositionX(float x) { setPosition(Vec2(x, position_.y)); }
    void setPositionY(float y) { setPosition(Vec2(position_.x, y)); }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }
    void setNormalizedPosition(const Vec2& p);

    virtual void setScale(float s) { scaleX_ = scaleY_ = s; }
    void setScale(float sx, float sy) {
        scaleX_ = sx;
        scaleY_ = sy;
    }
    virtual void setScaleX(float s) { scaleX_ = s; }
    virtual void setScaleY(float s) { scaleY_ = s; }
    // The uniform scale; when x and y differ it answers the x scale.
    float getScale() const { return scaleX_; }
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }

    virtual void setRotation(float degrees) { rotation_ = degrees; }
    float getRotation() const { return rotation_; }
    void setRotation3D(const Vec3& r) { rotation3D_ = r; }
    const Vec3& getRotation3D() const { return rotation3D_; }

    virtual void setAnchorPoint(const Vec2& a) { anchor_ = a; }
    const Vec2& getAnchorPoint() const { return anchor_; }
    Vec2 getAnchorPointInPoints() const { return {anchor_.x * size_.width, anchor_.y * size_.height}; }
    // Scenes and layers are placed by their bottom-left corner whatever the anchor.
    void setIgnoreAnchorPointForPosition(bool b) { ignoreAnchor_ = b; }
    bool isIgnoreAnchorPointForPosition() const { return ignoreAnchor_; }

    virtual void setContentSize(const Size& s) { size_ = s; }
    virtual const Size& getContentSize() const { return size_; }

    virtual void setVisible(bool v) { visible_ = v; }
    bool isVisible() const { return visible_; }

    void setLocalZOrder(int z);
    int getLocalZOrder() const { return localZ_; }
    void setGlobalZOrder(float z) {
        if (running_ && touchTargets_ && z != globalZ_) ++treeVersion_;
        globalZ_ = z;
    }
    float getGlobalZOrder() const { return globalZ_; }
    unsigned getOrderOfArrival() const { return arrival_; }

    // ---- colour and opacity (own values; displayed values cascade when enabled)
    virtual void setColor(const Color3B& c);
    const Color3B& getColor() const { return color_; }
    virtual void setOpacity(uint8_t o);
    uint8_t getOpacity() const { return opacity_; }
    Color3B getDisplayedColor() const;
    uint8_t getDisplayedOpacity() const;
    void setCascadeColorEnabled(bool b) { cascadeColor_ = b; }
    void setCascadeOpacityEnabled(bool b) { cascadeOpacity_ = b; }
    bool isCascadeColorEnabled() const { return cascadeColor_; }
    bool isCascadeOpacityEnabled() const { return cascadeOpacity_; }

    // ---- spaces
    Affine getNodeToParentTransform() const;
    Affine getNodeToWorldTransform() const;
    Affine getWorldToNodeTransform() const { return getNodeToWorldTransform().inverse(); }
    Vec2 convertToWorldSpace(const Vec2& local) const;
    Vec2 convertToNodeSpace(const Vec2& world) const;
    Vec2 convertToWorldSpaceAR(const Vec2& local) const;
    Vec2 convertToNodeSpaceAR(const Vec2& world) const;
    Rect getBoundingBox() const;
    // True when this node and all its ancestors are visible.
    bool isVisibleInTree() const;
    // The scene this node belongs to, or null.
    class Scene* getScene() const;

    // ---- scheduling
    void scheduleUpdate();
    void unscheduleUpdate();
    virtual void update(float dt) {}
    // Calls fn every interval seconds (0 = every step), `repeat` more times after
    // the first (-1 = for ever), the first call after `delay` (0 = one interval).
    void schedule(std::function<void(float)> fn, float interval, const std::string& key);
    void schedule(std::function<void(float)> fn, float interval, int repeat, float delay, const std::string& key);
    void scheduleOnce(std::function<void(float)> fn, float delay, const std::string& key);
    void unschedule(const std::string& key);
    bool isScheduled(const std::string& key) const;
    void unscheduleAllCallbacks();
    // Member-function schedules, keyed by the member pointer.
    template <class T>
    void schedule(void (T::*fn)(float), float interval) {
        schedule(fn, interval, -1, 0.0f);
    }
    template <class T>
    void schedule(void (T::*fn)(float), float interval, int repeat, float delay) {
        T* self = static_cast<T*>(this);
        schedule([self, fn](float dt) { (self->*fn)(dt); }, interval, repeat, delay, memberKey(fn));
    }
    template <class T>
    void unschedule(void (T::*fn)(float)) {
        unschedule(memberKey(fn));
    }
    template <class T>
    bool isScheduled(void (T::*fn)(float)) const {
        return isScheduled(memberKey(fn));
    }

    // ---- actions
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    Action* getActionByTag(int tag) const;
    size_t getNumberOfRunningActions() const;

    // ---- physics
    // Attaches body (retained; null detaches). The body joins the physics world of
    // the node's scene while the node runs in it.
    void setPhysicsBody(PhysicsBody* body);
    PhysicsBody* getPhysicsBody() const { return physicsBody_; }
    // The node owns a contact listener of a physics world (removed at cleanup).
    void markPhysicsListener() { physicsListener_ = true; }

    // ---- components
    void addComponent(Component* c);
    // The first component of that name, in order of adding.
    Component* getComponent(const std::string& name) const;
    Component* getComponent(const char* name) const;

    // ---- drawing (recorded, see Renderer)
    // Draws this node and its subtree now (into a render texture between begin and end).
    void visit();
    virtual void visit(Renderer* renderer, const Affine& parentTransform, uint32_t parentFlags);
    virtual void draw(Renderer* renderer, const Affine& transform, uint32_t flags) {}

    // Bookkeeping used by the scheduler and the action manager.
    int& engineEntryCount() { return entryCount_; }

protected:
    // This node's own children in drawing order (getChildren() may answer for an
    // inner container). A z-order change only marks the list; it is sorted here,
    // once, when next read.
    const NodeList& ownChildren() const {
        if (childrenUnsorted_) sortChildren();
        return children_;
    }
    void sortChildren() const;
    void insertChild(Node* child, int z);
    template <class F>
    static std::string memberKey(F fn) {
        std::string key = "m:";
        key.append(reinterpret_cast<const char*>(&fn), sizeof(fn));
        return key;
    }

    static constexpr uint8_t kKindWidget = 1, kKindScrollView = 2;
    static unsigned long treeVersion_;
    static unsigned long nameVersion_;
    // Adds delta to the touch-target count of this node and of its ancestors.
    void addTouchTargets(long delta) {
        for (Node* n = this; n; n = n->parent_) n->touchTargets_ = size_t(long(n->touchTargets_) + delta);
    }
    // This node became a touch target (+1) or ceased to be one (-1).
    void touchTargetsChanged(long delta) {
        addTouchTargets(delta);
        if (running_) ++treeVersion_;
    }
    void childNamesChanged() {
        ++childNames_;
        ++nameVersion_;
    }

    // What the walks over the tree (enter, exit, cleanup, destruction) read
    // of every node comes first, so that it shares the node's first cache line.
    uint8_t kinds_ = 0;
    bool running_ = false;
    mutable bool childrenUnsorted_ = false;
    bool physicsListener_ = false;
    int entryCount_ = 0;
    Node* parent_ = nullptr;
    mutable NodeList children_;
    size_t touchTargets_ = 0;
    PhysicsBody* physicsBody_ = nullptr;

    unsigned long childNames_ = 0;
    // The components, in order of adding (retained): most nodes have none or
    // one, so the first is held in place and only the others in a list.
    Component* firstComponent_ = nullptr;
    std::vector<Component*>* moreComponents_ = nullptr;
    std::string name_;
    int tag_ = -1;
    Vec2 position_;
    float scaleX_ = 1, scaleY_ = 1;
    float rotation_ = 0;
    Vec3 rotation3D_;
    Vec2 anchor_;
    Size size_;
    bool visible_ = true;
    bool ignoreAnchor_ = false;
    int localZ_ = 0;
    float globalZ_ = 0;
    unsigned arrival_ = 0;
    Color3B color_;
    uint8_t opacity_ = 255;
    bool cascadeColor_ = false;
    bool cascadeOpacity_ = false;

private:
    friend class ActionManager;
    // The node's running actions, kept by the action manager.
    ActionList actionList_;
};

}  // namespace engine
