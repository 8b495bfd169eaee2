/*
 * Runs Chipmunk spaces in step with the node tree. A body keeps its settings itself and has
 * Chipmunk objects only while it is in a world: enterWorld builds them from the node's pose and
 * scale, leaveWorld saves the velocities and frees them. One director hook steps the worlds whose
 * scene is running; a step copies node poses to bodies, simulates fixed substeps, writes dynamic
 * bodies back to their nodes and then calls the contact listeners. Contacts found during the
 * simulation are only queued, because Chipmunk forbids adding or removing bodies and shapes while
 * its space is stepping.
 */
#include "engine/Physics.h"

#include <chipmunk/chipmunk.h>

#include <algorithm>
#include <cmath>

#include "engine/Director.h"
#include "engine/Node.h"

namespace engine {

namespace {

constexpr double kPiD = 3.14159265358979323846;
// Tolerance in seconds when counting substeps, so that rounding in the summed frame times does not
// delay a substep by a frame.
constexpr double kEps = 1e-6;
constexpr const char* kHookKey = "physics";

// Worlds enter this list in their constructor and leave it in their destructor; the pointers do
// not own them.
std::vector<PhysicsWorld*>& liveWorlds() {
    static std::vector<PhysicsWorld*> worlds;
    return worlds;
}

cpVect toCp(const Vec2& v) { return cpv(v.x, v.y); }
Vec2 fromCp(cpVect v) { return Vec2(float(v.x), float(v.y)); }

// Gravity only for bodies that have it on.
void velocityUpdate(cpBody* body, cpVect gravity, cpFloat damping, cpFloat dt) {
    // enterWorld stores the owner as user data. With gravity off a zero vector is passed on, so
    // damping and applied forces still work.
    auto* owner = static_cast<PhysicsBody*>(cpBodyGetUserData(body));
    cpBodyUpdateVelocity(body, owner && owner->isGravityEnabled() ? gravity : cpvzero, damping, dt);
}

// Brings an angle difference into -pi to pi, so a turn goes the short way round: from 10 to 350
// degrees the difference of 340 becomes -20.
double wrapAngle(double a) {
    while (a > kPiD) a -= 2 * kPiD;
    while (a < -kPiD) a += 2 * kPiD;
    return a;
}

}  // namespace

// ---------------------------------------------------------------- shape

void PhysicsShape::setRestitution(float r) {
    // The material keeps the value for the next world entry; parts_ is empty outside a world, so
    // the loop then does nothing.
    material_.restitution = r;
    for (cpShape* s : parts_) cpShapeSetElasticity(s, r);
}

void PhysicsShape::setFriction(float f) {
    material_.friction = f;
    for (cpShape* s : parts_) cpShapeSetFriction(s, f);
}

// Uses the points as given, without the node's scale. Segments count as 0 and so add nothing to a
// mass taken from densities.
float PhysicsShape::area() const {
    switch (kind_) {
        case Kind::Circle: return float(cpAreaForCircle(0, radius_));
        case Kind::Polygon: {
            std::vector<cpVect> v;
            for (const Vec2& p : points_) v.push_back(toCp(p));
            // Chipmunk's polygon area is signed by the winding of the corners; the absolute value
            // makes either order work.
            return float(std::fabs(cpAreaForPoly(int(v.size()), v.data(), 0)));
        }
        case Kind::Segments: return 0;
    }
    return 0;
}

// ---------------------------------------------------------------- body

PhysicsBody* PhysicsBody::make(Type type, PhysicsShape::Kind kind, const PhysicsMaterial& m, float radius,
                               std::vector<Vec2> points) {
    auto* body = new PhysicsBody();
    // The caller gets an autoreleased body and must retain it to keep it. The shape is a plain
    // pointer owned by the body, whose destructor deletes it.
    body->autorelease();
    body->type_ = type;
    auto* shape = new PhysicsShape();
    shape->body_ = body;
    shape->kind_ = kind;
    shape->material_ = m;
    shape->radius_ = radius;
    shape->points_ = std::move(points);
    body->shapes_.push_back(shape);
    return body;
}

PhysicsBody* PhysicsBody::createCircle(float radius, const PhysicsMaterial& m, const Vec2& offset) {
    return make(Type::Dynamic, PhysicsShape::Kind::Circle, m, radius, {offset});
}

PhysicsBody* PhysicsBody::createBox(const Size& size, const PhysicsMaterial& m, const Vec2& offset) {
    // Corners run counter-clockwise from the bottom left: a 40 by 20 box without offset gives
    // (-20,-10), (20,-10), (20,10), (-20,10).
    const float w = size.width / 2, h = size.height / 2;
    return make(Type::Dynamic, PhysicsShape::Kind::Polygon, m, 0,
                {offset + Vec2(-w, -h), offset + Vec2(w, -h), offset + Vec2(w, h), offset + Vec2(-w, h)});
}

PhysicsBody* PhysicsBody::createEdgeBox(const Size& size, const PhysicsMaterial& m, float border, const Vec2& offset) {
    const float w = size.width / 2, h = size.height / 2;
    // Four sides need five points, the first repeated at the end, since each segment joins two
    // neighbours. Chipmunk takes a segment's radius, hence half the border.
    return make(Type::Static, PhysicsShape::Kind::Segments, m, border / 2,
                {offset + Vec2(-w, -h), offset + Vec2(w, -h), offset + Vec2(w, h), offset + Vec2(-w, h),
                 offset + Vec2(-w, -h)});
}

PhysicsBody* PhysicsBody::createEdgePolygon(const Vec2* points, int count, const PhysicsMaterial& m, float border) {
    // A negative count is taken as 0 and gives a body without segments.
    std::vector<Vec2> pts(points, points + std::max(count, 0));
    if (!pts.empty()) pts.push_back(pts.front());
    return make(Type::Static, PhysicsShape::Kind::Segments, m, border / 2, std::move(pts));
}

PhysicsBody* PhysicsBody::createEdgeChain(const Vec2* points, int count, const PhysicsMaterial& m, float border) {
    return make(Type::Static, PhysicsShape::Kind::Segments, m, border / 2,
                std::vector<Vec2>(points, points + std::max(count, 0)));
}

PhysicsBody::~PhysicsBody() {
    // Must come before the shapes are deleted: leaving frees their Chipmunk parts and drops queued
    // contacts, and both steps read the shapes.
    leaveWorld();
    for (PhysicsShape* s : shapes_) delete s;
}

void PhysicsBody::setType(Type t) {
    if (t == type_) return;
    // The Chipmunk body is rebuilt for the new type. It has to leave under the old type, so that a
    // dynamic body's velocities are saved, and enter under the new one.
    PhysicsWorld* w = world_;
    if (w) leaveWorld();
    type_ = t;
    if (w) enterWorld(w);
}

void PhysicsBody::setRotationEnable(bool on) {
    rotation_ = on;
    if (cp_ && type_ == Type::Dynamic) {
        applyMassAndMoment();
        // The infinite moment set above stops torques from changing the spin but would let a
        // present spin go on, so it is cleared.
        if (!on) cpBodySetAngularVelocity(cp_, 0);
    }
}

void PhysicsBody::setVelocity(const Vec2& v) {
    // Kept for bodies that are outside a world or not dynamic; enterWorld applies it once the body
    // joins as a dynamic one.
    velocity_ = v;
    if (cp_ && type_ == Type::Dynamic) cpBodySetVelocity(cp_, toCp(v));
}

Vec2 PhysicsBody::getVelocity() const {
    return cp_ && type_ == Type::Dynamic ? fromCp(cpBodyGetVelocity(cp_)) : velocity_;
}

void PhysicsBody::setAngularVelocity(float w) {
    angularVelocity_ = w;
    if (cp_ && type_ == Type::Dynamic) cpBodySetAngularVelocity(cp_, w * kPiD / 180.0);
}

float PhysicsBody::getAngularVelocity() const {
    return cp_ && type_ == Type::Dynamic ? float(cpBodyGetAngularVelocity(cp_) * 180.0 / kPiD) : angularVelocity_;
}

void PhysicsBody::setMass(float m) {
    // Zero or a negative value goes back to the mass given by the densities.
    mass_ = m > 0 ? m : -1;
    if (cp_ && type_ == Type::Dynamic) applyMassAndMoment();
}

float PhysicsBody::getMass() const {
    if (mass_ > 0) return mass_;
    float m = 0;
    // Density times unscaled area: a 40 by 20 box of density 1 has mass 800, whatever the scale of
    // its node.
    for (const PhysicsShape* s : shapes_) m += s->getDensity() * s->area();
    return m;
}

Vec2 PhysicsBody::getPosition() const {
    if (cp_) return fromCp(cpBodyGetPosition(cp_));
    Vec2 origin;
    float angle = 0;
    nodePose(origin, angle);
    return origin;
}

void PhysicsBody::setPositionOffset(const Vec2& offset) {
    // The offset is built into the Chipmunk shapes on entry, so a body in a world leaves and
    // enters again to take it up.
    PhysicsWorld* w = world_;
    if (w) leaveWorld();
    offset_ = offset;
    if (w) enterWorld(w);
}

void PhysicsBody::setCategoryBitmask(uint32_t m) {
    category_ = m;
    applyFilter();
}

void PhysicsBody::setCollisionBitmask(uint32_t m) {
    collision_ = m;
    applyFilter();
}

void PhysicsBody::applyFilter() {
    // Chipmunk applies the same two-way test of category against mask. A pair it rejects never
    // reaches onCpBegin, so the contact test mask only matters for pairs that also collide.
    const cpShapeFilter f = cpShapeFilterNew(CP_NO_GROUP, category_, collision_);
    for (PhysicsShape* s : shapes_)
        for (cpShape* part : s->parts_) cpShapeSetFilter(part, f);
}

void PhysicsBody::applyMassAndMoment() {
    // Needs cp_ and a dynamic type, since Chipmunk refuses a mass on other bodies. The lower bound
    // keeps the mass positive for a body of segments only, whose area is 0.
    const double mass = std::max(getMass(), 1e-3f);
    double weight = 0;
    for (const PhysicsShape* sh : shapes_) weight += sh->getDensity() * sh->area();
    // An infinite moment is how Chipmunk keeps a body from being turned by collisions.
    double moment = INFINITY;
    if (rotation_) {
        moment = 0;
        for (const PhysicsShape* sh : shapes_) {
            // Each shape carries its share of the mass by density and area.
            const double m = weight > 0 ? mass * sh->getDensity() * sh->area() / weight : mass / shapes_.size();
            if (sh->kind() == PhysicsShape::Kind::Circle) {
                moment += cpMomentForCircle(m, 0, sh->radius() * scale_.x, toCp(place(sh->points().front())));
            } else if (sh->kind() == PhysicsShape::Kind::Polygon) {
                std::vector<cpVect> v;
                for (const Vec2& p : sh->points()) v.push_back(toCp(place(p)));
                moment += cpMomentForPoly(m, int(v.size()), v.data(), cpvzero, 0);
            }
        }
        // Segments add no moment. A moment of 0 cannot be inverted by the solver, so the mass
        // stands in as a positive number.
        if (moment <= 0) moment = mass;
    }
    cpBodySetMass(cp_, mass);
    cpBodySetMoment(cp_, moment);
}

// The offset is added before scaling, so it is in node units: x 10 with offset 5 and scale 2 gives
// 30.
Vec2 PhysicsBody::place(const Vec2& p) const {
    return Vec2((p.x + offset_.x) * scale_.x, (p.y + offset_.y) * scale_.y);
}

void PhysicsBody::nodePose(Vec2& origin, float& angle) const {
    // A body without a node sits at the world origin, unturned.
    if (!node_) {
        origin = Vec2::ZERO;
        angle = 0;
        return;
    }
    const Affine t = node_->getNodeToWorldTransform();
    origin = t.apply(node_->getAnchorPointInPoints());
    // A mirrored node (negative x scale) turns by the angle of its unmirrored x axis.
    const bool mirrored = t.a * t.d - t.b * t.c < 0;
    // A node flipped in x has its x axis pointing to (-1, 0), which would read as 180 degrees;
    // negating both parts gives 0, and the flip itself goes into scale_.
    angle = mirrored ? float(std::atan2(-double(t.b), -double(t.a))) : float(std::atan2(double(t.b), double(t.a)));
}

void PhysicsBody::enterWorld(PhysicsWorld* world) {
    if (!world || world_ == world) return;
    // A body belongs to one world at a time, so it leaves its former one first.
    leaveWorld();
    world_ = world;
    switch (type_) {
        case Type::Static: cp_ = cpBodyNewStatic(); break;
        case Type::Kinematic: cp_ = cpBodyNewKinematic(); break;
        case Type::Dynamic:
            // Mass and moment of 1 are placeholders until applyMassAndMoment runs below, once the
            // scale is known.
            cp_ = cpBodyNew(1, 1);
            cpBodySetVelocityUpdateFunc(cp_, &velocityUpdate);
            break;
    }
    cpBodySetUserData(cp_, this);
    nodePose(syncedOrigin_, syncedAngle_);
    // Has to be set before the shapes are built, because place() reads it.
    scale_ = Vec2(1, 1);
    if (node_) {
        const Affine t = node_->getNodeToWorldTransform();
        // A negative determinant means the node is mirrored; the sign is put on x, matching the
        // angle from nodePose. Scales of -2 and 1 give (-2, 1).
        const float mirror = t.a * t.d - t.b * t.c < 0 ? -1.0f : 1.0f;
        scale_ = Vec2(mirror * float(std::hypot(t.a, t.b)), float(std::hypot(t.c, t.d)));
    }
    cpBodySetPosition(cp_, toCp(syncedOrigin_));
    cpBodySetAngle(cp_, syncedAngle_);
    cpSpaceAddBody(world->space_, cp_);
    for (PhysicsShape* s : shapes_) {
        const auto& pts = s->points();
        if (s->kind() == PhysicsShape::Kind::Circle) {
            s->parts_.push_back(cpCircleShapeNew(cp_, s->radius() * scale_.x, toCp(place(pts.front()))));
        } else if (s->kind() == PhysicsShape::Kind::Polygon) {
            std::vector<cpVect> v;
            for (const Vec2& p : pts) v.push_back(toCp(place(p)));
            s->parts_.push_back(cpPolyShapeNewRaw(cp_, int(v.size()), v.data(), 0));
        } else {
            // Written as i + 1 < size so that an empty list does not wrap around; a single point
            // gives no segment either.
            for (size_t i = 0; i + 1 < pts.size(); ++i)
                s->parts_.push_back(cpSegmentShapeNew(cp_, toCp(place(pts[i])), toCp(place(pts[i + 1])), s->radius()));
        }
        for (cpShape* part : s->parts_) {
            cpShapeSetElasticity(part, s->material_.restitution);
            cpShapeSetFriction(part, s->material_.friction);
            // Lets onCpBegin find the engine shape that a Chipmunk part belongs to.
            cpShapeSetUserData(part, s);
            cpSpaceAddShape(world->space_, part);
        }
    }
    applyFilter();
    if (type_ == Type::Dynamic) {
        applyMassAndMoment();
        cpBodySetVelocity(cp_, toCp(velocity_));
        cpBodySetAngularVelocity(cp_, rotation_ ? angularVelocity_ * kPiD / 180.0 : 0);
    }
    world->add(this);
}

void PhysicsBody::leaveWorld() {
    if (!world_) return;
    if (cp_ && type_ == Type::Dynamic) {
        // Saved so that a later entry goes on with the same motion; this is what lets setType and
        // setPositionOffset rebuild a moving body.
        velocity_ = fromCp(cpBodyGetVelocity(cp_));
        angularVelocity_ = float(cpBodyGetAngularVelocity(cp_) * 180.0 / kPiD);
    }
    for (PhysicsShape* s : shapes_) {
        for (cpShape* part : s->parts_) {
            cpSpaceRemoveShape(world_->space_, part);
            cpShapeFree(part);
        }
        s->parts_.clear();
    }
    cpSpaceRemoveBody(world_->space_, cp_);
    cpBodyFree(cp_);
    cp_ = nullptr;
    // Also drops queued contacts of this body, whose shapes may be about to be deleted.
    world_->remove(this);
    world_ = nullptr;
}

// ---------------------------------------------------------------- world

PhysicsWorld::PhysicsWorld(Node* scene) : scene_(scene) {
    space_ = cpSpaceNew();
    cpSpaceSetIterations(space_, 10);
    // No other handlers are registered and no collision types are set here, so this one sees the
    // begins of all pairs.
    cpCollisionHandler* h = cpSpaceAddDefaultCollisionHandler(space_);
    h->beginFunc = &PhysicsWorld::onCpBegin;
    h->userData = this;
    liveWorlds().push_back(this);
    Director::getInstance()->setStepHook(StepPhase::Physics, kHookKey, &PhysicsWorld::stepAll);
}

PhysicsWorld::~PhysicsWorld() {
    auto& worlds = liveWorlds();
    worlds.erase(std::remove(worlds.begin(), worlds.end(), this), worlds.end());
    while (!bodies_.empty()) bodies_.back()->leaveWorld();
    // cpSpaceFree does not free bodies or shapes; the loop above had each body take out its own
    // first.
    cpSpaceFree(space_);
}

void PhysicsWorld::setGravity(const Vec2& g) {
    gravity_ = g;
    cpSpaceSetGravity(space_, toCp(g));
}

// The list does not retain: a body's destructor takes it out through leaveWorld.
void PhysicsWorld::add(PhysicsBody* body) { bodies_.push_back(body); }

void PhysicsWorld::remove(PhysicsBody* body) {
    bodies_.erase(std::remove(bodies_.begin(), bodies_.end(), body), bodies_.end());
    begins_.erase(std::remove_if(begins_.begin(), begins_.end(),
                                 [body](const Pending& p) { return p.a->body_ == body || p.b->body_ == body; }),
                  begins_.end());
}

void PhysicsWorld::addContactListener(Node* owner, std::function<bool(PhysicsContact&)> onBegin) {
    if (owner) owner->markPhysicsListener();
    listeners_.push_back(Listener{owner, std::move(onBegin)});
}

void PhysicsWorld::removeContactListeners(const Node* owner) {
    // Entries are only disowned, not erased, because step compares listeners_ by index with its
    // copy while it delivers contacts.
    for (Listener& l : listeners_)
        if (l.owner == owner) l.owner = nullptr;
}

void PhysicsWorld::removeListenersOfNode(const Node* owner) {
    for (PhysicsWorld* w : liveWorlds()) w->removeContactListeners(owner);
}

void PhysicsWorld::stepAll(double dt) {
    // Listeners may create or destroy worlds, so the loop walks a copy and looks each world up in
    // the live list before touching it.
    const std::vector<PhysicsWorld*> worlds = liveWorlds();
    for (PhysicsWorld* w : worlds) {
        auto& live = liveWorlds();
        if (std::find(live.begin(), live.end(), w) == live.end()) continue;
        if (w->scene_ && w->scene_->isRunning()) w->step(dt);
    }
}

unsigned char PhysicsWorld::onCpBegin(cpArbiter* arb, cpSpace*, void* data) {
    cpShape* a = nullptr;
    cpShape* b = nullptr;
    cpArbiterGetShapes(arb, &a, &b);
    auto* sa = static_cast<PhysicsShape*>(cpShapeGetUserData(a));
    auto* sb = static_cast<PhysicsShape*>(cpShapeGetUserData(b));
    if (sa && sb) static_cast<PhysicsWorld*>(data)->queueBegin(sa, sb);
    // True lets Chipmunk resolve the collision. The listeners run later, so their return value has
    // no say in it.
    return cpTrue;
}

void PhysicsWorld::queueBegin(PhysicsShape* a, PhysicsShape* b) {
    const PhysicsBody* ba = a->body_;
    const PhysicsBody* bb = b->body_;
    // Both directions must match: category 1 with test 2 meets category 2 with test 1. The default
    // test mask of 0 reports nothing.
    if (!(ba->category_ & bb->test_) || !(bb->category_ & ba->test_)) return;
    // A chain touched on two of its segments at once is one contact.
    for (const Pending& p : begins_)
        if ((p.a == a && p.b == b) || (p.a == b && p.b == a)) return;
    begins_.push_back(Pending{a, b});
}

void PhysicsWorld::step(double dt) {
    // Time that does not fill a substep is carried over: a frame of 1/60 s gives 4 substeps, one
    // of 1/100 s gives 2 and leaves 1/600 s.
    pending_ += dt;
    int n = 0;
    while (pending_ >= kStep - kEps) {
        pending_ -= kStep;
        ++n;
    }
    if (pending_ < 0) pending_ = 0;
    // Too little time for a substep: node moves stay unread until a later frame that has one.
    if (n == 0) return;
    const double span = n * kStep;

    // Node to body: game moves of dynamic bodies, kinematic velocities, moved statics.
    const std::vector<PhysicsBody*> bodies = bodies_;
    for (PhysicsBody* b : bodies) {
        Vec2 origin;
        float angle = 0;
        b->nodePose(origin, angle);
        switch (b->type_) {
            case PhysicsBody::Type::Dynamic:
                // The tolerances keep float rounding from counting as a game move. A real move
                // places the body anew but leaves its velocity alone.
                if (origin.distance(b->syncedOrigin_) > 1e-3f || std::fabs(angle - b->syncedAngle_) > 1e-5f) {
                    cpBodySetPosition(b->cp_, toCp(origin));
                    cpBodySetAngle(b->cp_, angle);
                    b->syncedOrigin_ = origin;
                    b->syncedAngle_ = angle;
                }
                break;
            case PhysicsBody::Type::Kinematic: {
                const cpVect p = cpBodyGetPosition(b->cp_);
                // The velocity covers the distance in exactly the substeps of this frame: 4 points
                // in 1/60 s is 240 points per second.
                cpBodySetVelocity(b->cp_, cpv((origin.x - p.x) / span, (origin.y - p.y) / span));
                cpBodySetAngularVelocity(b->cp_, wrapAngle(angle - cpBodyGetAngle(b->cp_)) / span);
                b->syncedOrigin_ = origin;
                b->syncedAngle_ = angle;
                break;
            }
            case PhysicsBody::Type::Static:
                if (origin != b->syncedOrigin_ || angle != b->syncedAngle_) {
                    cpBodySetPosition(b->cp_, toCp(origin));
                    cpBodySetAngle(b->cp_, angle);
                    // Chipmunk does not refresh the collision index of static shapes by itself;
                    // without this they would still be hit at the old place.
                    cpSpaceReindexShapesForBody(space_, b->cp_);
                    b->syncedOrigin_ = origin;
                    b->syncedAngle_ = angle;
                }
                break;
        }
    }

    for (int i = 0; i < n; ++i) cpSpaceStep(space_, kStep);

    // Body to node: kinematic bodies land exactly on their node's pose, dynamic
    // bodies move their node.
    for (PhysicsBody* b : bodies_) {
        if (b->type_ == PhysicsBody::Type::Kinematic) {
            cpBodySetPosition(b->cp_, toCp(b->syncedOrigin_));
            cpBodySetAngle(b->cp_, b->syncedAngle_);
            continue;
        }
        if (b->type_ != PhysicsBody::Type::Dynamic || !b->node_) continue;
        Node* node = b->node_;
        const Vec2 world = fromCp(cpBodyGetPosition(b->cp_));
        // A body that did not move leaves its node exactly where the game put it.
        if (world == b->syncedOrigin_ && float(cpBodyGetAngle(b->cp_)) == b->syncedAngle_) continue;
        Node* parent = node->getParent();
        Vec2 local = parent ? parent->convertToNodeSpace(world) : world;
        // Such a node's position names its corner, not its anchor: an anchor of (20, 10) at local
        // (100, 50) gives position (80, 40).
        if (node->isIgnoreAnchorPointForPosition()) local -= node->getAnchorPointInPoints();
        node->setPosition(local);
        if (b->rotation_) {
            float parentAngle = 0;
            if (parent) {
                const Affine pt = parent->getNodeToWorldTransform();
                parentAngle = float(std::atan2(double(pt.b), double(pt.a)));
            }
            // Node rotation is in degrees, clockwise and relative to the parent: a body at 90
            // degrees under a parent at 30 gives -60.
            node->setRotation(float(-(cpBodyGetAngle(b->cp_) - parentAngle) * 180.0 / kPiD));
        }
        // The pose is read back from the node, not copied from the body, so rounding in the
        // conversion is not taken for a game move in the next step.
        b->nodePose(b->syncedOrigin_, b->syncedAngle_);
    }

    // The frame's contact-begins, in order. Their bodies stay alive until all are
    // handled, so a handler may remove any of them.
    std::vector<Pending> begins;
    // After the swap a listener that removes a body changes begins_, not the list walked here.
    // Retaining the bodies keeps their shapes valid too.
    begins.swap(begins_);
    for (const Pending& p : begins) {
        p.a->body_->retain();
        p.b->body_->retain();
    }
    for (const Pending& p : begins) {
        PhysicsBody* ba = p.a->body_;
        PhysicsBody* bb = p.b->body_;
        PhysicsContact contact(p.a, p.b);
        // Copied anew for each contact: a listener added by a handler is first called for the next
        // contact.
        const std::vector<Listener> listeners = listeners_;
        for (size_t k = 0; k < listeners.size(); ++k) {
            // An earlier listener may have taken one of the bodies out of this world; the others
            // are then not told.
            if (ba->world_ != this || bb->world_ != this) break;
            const Node* owner = listeners[k].owner;
            // The copy still holds the old owner, so the live entry is compared to notice a
            // removal. Additions go to the end and leave the indices valid.
            if (!owner || listeners_[k].owner != owner || !owner->isRunning()) continue;
            listeners[k].onBegin(contact);
        }
    }
    for (const Pending& p : begins) {
        p.a->body_->release();
        p.b->body_->release();
    }
    // Disowned entries can go now that no loop relies on their indices.
    listeners_.erase(std::remove_if(listeners_.begin(), listeners_.end(), [](const Listener& l) { return !l.owner; }),
                     listeners_.end());
}

}  // namespace engine
