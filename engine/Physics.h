#pragma once
// 2-D physics on a Chipmunk space: the world of a physics scene, bodies attached
// to nodes, their shapes and materials, and contact-begin listeners.
//
// Units are design points and seconds (gravity in points per s²). A body sits at its
// node's anchor point and turns with the node's world rotation; shape coordinates
// are in the node's space around that point, scaled by the node's world scale at
// the time the body enters the world (later scale changes are not followed).
//  - Dynamic bodies move by the simulation and write their position (and, with
//    rotation on, their rotation) back to their node after each step; a node moved
//    by the game (setPosition, actions) carries its body along at the next step.
//  - Kinematic bodies follow their node's world transform (a parent's rotation
//    included) with the velocities of each frame's displacement, so that they push
//    what they touch.
//  - Static bodies do not move; a static whose node was moved is put in place.
// Two shapes collide when (catA & colB) and (catB & colA) are non-zero; a
// contact-begin is reported when (catA & testB) and (catB & testA) are non-zero.
// Restitution and friction of a contact are the products of the two shapes' values.
//
// The director steps every world of a running scene once per frame (phase
// Physics) in fixed substeps of 1/240 s; the contact-begins of the frame are queued
// and delivered after it, in order, so listeners may change or remove bodies. Same
// inputs, same results: nothing depends on time or addresses.
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/Ref.h"
#include "engine/Types.h"

struct cpArbiter;
struct cpBody;
struct cpShape;
struct cpSpace;

namespace engine {

class Node;
class PhysicsBody;
class PhysicsWorld;

struct PhysicsMaterial {
    float density = 1.0f;
    float restitution = 0.5f;
    float friction = 0.5f;
};

inline constexpr PhysicsMaterial PHYSICSBODY_MATERIAL_DEFAULT{};

// One shape of a body: a circle, a solid box or polygon, or a set of segments of a
// given border width (edge box, edge polygon, edge chain).
class PhysicsShape {
public:
    enum class Kind { Circle, Polygon, Segments };

    PhysicsBody* getBody() const { return body_; }
    Kind kind() const { return kind_; }
    const PhysicsMaterial& getMaterial() const { return material_; }
    void setRestitution(float r);
    void setFriction(float f);
    float getRestitution() const { return material_.restitution; }
    float getFriction() const { return material_.friction; }
    float getDensity() const { return material_.density; }
    // The circle's radius, 0 for the others.
    float radius() const { return radius_; }
    // Points in node space: the circle's centre, the polygon's corners, or the
    // segments' ends (segment i joins points i and i + 1).
    const std::vector<Vec2>& points() const { return points_; }
    float area() const;

private:
    friend class PhysicsBody;
    friend class PhysicsWorld;
    PhysicsBody* body_ = nullptr;
    Kind kind_ = Kind::Circle;
    PhysicsMaterial material_;
    float radius_ = 0;  // circle radius, or half the border of segments
    std::vector<Vec2> points_;
    std::vector<::cpShape*> parts_;  // while in a world
};

class PhysicsBody : public Ref {
public:
    enum class Type { Static, Kinematic, Dynamic };

    // A dynamic body with one circle (centre at offset).
    static PhysicsBody* createCircle(float radius, const PhysicsMaterial& m = PHYSICSBODY_MATERIAL_DEFAULT,
                                     const Vec2& offset = Vec2::ZERO);
    // A dynamic body with a solid box of size centred at offset.
    static PhysicsBody* createBox(const Size& size, const PhysicsMaterial& m = PHYSICSBODY_MATERIAL_DEFAULT,
                                  const Vec2& offset = Vec2::ZERO);
    // Static outlines: the four sides of a box centred at offset, a closed polygon,
    // an open chain (close it by repeating the first point). border is the width.
    static PhysicsBody* createEdgeBox(const Size& size, const PhysicsMaterial& m = PHYSICSBODY_MATERIAL_DEFAULT,
                                      float border = 1, const Vec2& offset = Vec2::ZERO);
    static PhysicsBody* createEdgePolygon(const Vec2* points, int count,
                                          const PhysicsMaterial& m = PHYSICSBODY_MATERIAL_DEFAULT, float border = 1);
    static PhysicsBody* createEdgeChain(const Vec2* points, int count,
                                        const PhysicsMaterial& m = PHYSICSBODY_MATERIAL_DEFAULT, float border = 1);
    ~PhysicsBody() override;

    Node* getNode() const { return node_; }
    PhysicsWorld* getWorld() const { return world_; }
    const std::vector<PhysicsShape*>& getShapes() const { return shapes_; }
    PhysicsShape* getFirstShape() const { return shapes_.empty() ? nullptr : shapes_.front(); }

    // ---- type
    void setType(Type t);
    Type getType() const { return type_; }
    // Dynamic, or static (the engine's usual switch).
    void setDynamic(bool dynamic) { setType(dynamic ? Type::Dynamic : Type::Static); }
    bool isDynamic() const { return type_ == Type::Dynamic; }

    // ---- switches and motion (dynamic bodies)
    void setGravityEnable(bool on) { gravity_ = on; }
    bool isGravityEnabled() const { return gravity_; }
    void setRotationEnable(bool on);
    bool isRotationEnabled() const { return rotation_; }
    void setVelocity(const Vec2& v);
    Vec2 getVelocity() const;
    // Degrees per second, counter-clockwise.
    void setAngularVelocity(float w);
    float getAngularVelocity() const;
    // The mass; setting it overrides what the shapes' densities give.
    void setMass(float m);
    float getMass() const;
    // The body's point in world space (its node's anchor, plus the offset).
    Vec2 getPosition() const;
    // Moves every shape by offset in node space.
    void setPositionOffset(const Vec2& offset);
    const Vec2& getPositionOffset() const { return offset_; }

    // ---- filters
    void setCategoryBitmask(uint32_t m);
    void setCollisionBitmask(uint32_t m);
    void setContactTestBitmask(uint32_t m) { test_ = m; }
    uint32_t getCategoryBitmask() const { return category_; }
    uint32_t getCollisionBitmask() const { return collision_; }
    uint32_t getContactTestBitmask() const { return test_; }

    // ---- for the node and the world
    void attachTo(Node* node) { node_ = node; }
    // Joins the world of node's scene (no world: stays out); leaves it.
    void enterWorld(PhysicsWorld* world);
    void leaveWorld();

private:
    friend class PhysicsWorld;
    static PhysicsBody* make(Type type, PhysicsShape::Kind kind, const PhysicsMaterial& m, float radius,
                             std::vector<Vec2> points);
    void applyFilter();
    void applyMassAndMoment();
    // The node's anchor in world space and its world angle (radians, counter-clockwise).
    void nodePose(Vec2& origin, float& angle) const;
    // A shape point in body space: offset, then the node's world scale.
    Vec2 place(const Vec2& p) const;

    Node* node_ = nullptr;
    PhysicsWorld* world_ = nullptr;
    std::vector<PhysicsShape*> shapes_;
    Type type_ = Type::Dynamic;
    bool gravity_ = true;
    bool rotation_ = true;
    float mass_ = -1;  // -1: from the densities
    Vec2 offset_;
    Vec2 scale_{1, 1};  // the node's world scale when the body entered the world
    Vec2 velocity_;
    float angularVelocity_ = 0;  // degrees per second
    uint32_t category_ = 0xFFFFFFFFu;
    uint32_t collision_ = 0xFFFFFFFFu;
    uint32_t test_ = 0;
    ::cpBody* cp_ = nullptr;
    // The node pose the body was last put at or wrote back, to tell game moves.
    Vec2 syncedOrigin_;
    float syncedAngle_ = 0;
};

// A contact between two shapes, handed to contact-begin listeners.
class PhysicsContact {
public:
    PhysicsContact(PhysicsShape* a, PhysicsShape* b) : a_(a), b_(b) {}
    PhysicsShape* getShapeA() const { return a_; }
    PhysicsShape* getShapeB() const { return b_; }

private:
    PhysicsShape* a_;
    PhysicsShape* b_;
};

class PhysicsWorld {
public:
    // Substeps of the simulation, each this long.
    static constexpr double kStep = 1.0 / 240.0;

    // The world of scene (the scene owns it); it steps while the scene runs.
    explicit PhysicsWorld(Node* scene);
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    void setGravity(const Vec2& g);
    const Vec2& getGravity() const { return gravity_; }
    const std::vector<PhysicsBody*>& getAllBodies() const { return bodies_; }

    // Calls onBegin for every contact-begin while owner is running; removed when the
    // owner is cleaned up or destroyed.
    void addContactListener(Node* owner, std::function<bool(PhysicsContact&)> onBegin);
    void removeContactListeners(const Node* owner);
    // Every world's listeners of owner (a node being cleaned up).
    static void removeListenersOfNode(const Node* owner);

    // One frame: node to body sync, the fixed substeps that fit into the time
    // stepped so far, body to node sync, then the queued contact-begins.
    void step(double dt);

private:
    friend class PhysicsBody;
    struct Listener {
        Node* owner;
        std::function<bool(PhysicsContact&)> onBegin;
    };
    struct Pending {
        PhysicsShape* a;
        PhysicsShape* b;
    };
    static void stepAll(double dt);
    void add(PhysicsBody* body);
    void remove(PhysicsBody* body);
    void queueBegin(PhysicsShape* a, PhysicsShape* b);
    static unsigned char onCpBegin(::cpArbiter* arb, ::cpSpace* space, void* data);

    Node* scene_;
    ::cpSpace* space_ = nullptr;
    Vec2 gravity_;
    double pending_ = 0;
    std::vector<PhysicsBody*> bodies_;
    std::vector<Listener> listeners_;
    std::vector<Pending> begins_;
};

}  // namespace engine
