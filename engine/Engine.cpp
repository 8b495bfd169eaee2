/*
 * Resets the engine to a fresh state, translates between nodes and name paths, prints node trees
 * as text, and taps nodes through the view. A tap by path is resolved by findByPath and handed to
 * tapNode, which sends a touch down, reads from the event dispatcher who claimed it, and only then
 * decides between touch up and cancel. The error texts of a tap are built from pathOf, so they use
 * the same slash-separated names. The state kept here is the table of reset hooks; resetEngine
 * runs them last because they may refer to engine modules.
 */
#include "engine/Engine.h"

#include <map>

#include <cstdio>
#include <sstream>
#include <vector>

#include "engine/ActionManager.h"
#include "engine/Application.h"
#include "engine/AudioEngine.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/FileUtils.h"
#include "engine/JavaBridge.h"
#include "engine/KeyValueStore.h"
#include "engine/Layouts.h"
#include "engine/Log.h"
#include "engine/MotionStreak.h"
#include "engine/Node.h"
#include "engine/NotificationCenter.h"
#include "engine/Particles.h"
#include "engine/Platform.h"
#include "engine/Ref.h"
#include "engine/Renderer.h"
#include "engine/Scene.h"
#include "engine/Scheduler.h"
#include "engine/Skeleton.h"
#include "engine/Sprite.h"
#include "engine/UIButton.h"
#include "engine/UIScrollView.h"
#include "engine/UIText.h"
#include "engine/UIWidget.h"
#include "engine/View.h"

namespace engine {

namespace {
// Built at the first call, so a hook can be registered from another file's static initialiser
// without depending on the order in which files are initialised.
std::map<std::string, std::function<void()>>& resetHooks() {
    static std::map<std::string, std::function<void()>> hooks;
    return hooks;
}
}  // namespace

void addResetHook(const std::string& key, std::function<void()> hook) { resetHooks()[key] = std::move(hook); }

void resetEngine(const EngineConfig& config) {
    // Scenes first: their destructors unregister from the modules reset below.
    Director::getInstance()->reset();
    // Scene teardown above may still touch the action, schedule and listener tables, so they are
    // emptied only after it.
    ActionManager::instance().clear();
    Scheduler::instance().clear();
    EventDispatcher::instance().reset();
    // Destroys objects that the steps above left in the autorelease pool, while the modules reset
    // below still have their state for any destructor that calls them.
    drainPool();

    Renderer::instance().reset();
    AudioEngine::instance().reset();
    NotificationCenter::instance().reset();
    JavaBridge::instance().reset();
    Layouts::resetCache();
    SpriteFrameCache::getInstance()->reset();
    TextureCache::getInstance()->reset();
    ParticleSystem::clearCreatedFiles();
    MotionStreak::clearCreatedTextures();
    ui::Text::resetMeasurer();

    // The asset root and the writable path are set again here, before the game's hooks run, so a
    // hook that reads files already sees the new configuration.
    FileUtils::instance().reset(config.assetRoot);
    FileUtils::instance().setWritablePath(config.profileDir);
    KeyValueStore::instance().reset(config.profileDir);
    platform::reset();
    Application::resetGLContextAttrs();
    setLogSink({});
    clearLog();
    // The game's own process-wide state, after the engine it may refer to is reset.
    auto hooks = resetHooks();
    // Runs on a copy of the table, so a hook that registers another hook does not disturb the
    // loop; the new one first runs at the next reset. Hooks run in key order, not in order of
    // registration, and stay registered afterwards.
    for (auto& kv : hooks) kv.second();
    // Objects that the hooks put into the pool go now, so a live count taken after the reset does
    // not include them.
    drainPool();
}

long liveObjectCount() { return Ref::liveCount(); }

// With a baseline of 10 and 12 objects alive it reports 2 still alive. A count below the baseline
// gives an empty string too, so the two numbers are never subtracted into a negative result.
std::string leakReport(long baseline) {
    long now = liveObjectCount();
    if (now <= baseline) return "";
    return std::to_string(now - baseline) + " engine object(s) still alive after the reset (" + std::to_string(now) +
           " alive, " + std::to_string(baseline) + " before)";
}

// ---------------------------------------------------------------- paths

Node* findByPath(Node* root, const std::string& path, std::string* error) {
    // Writes the reason only when the caller asked for one, and answers null so each check can
    // return in one statement. On success the error string is left untouched.
    auto fail = [&](const std::string& why) -> Node* {
        if (error) *error = why;
        return nullptr;
    };
    if (!root) return fail("there is no running scene");
    if (path.empty()) return fail("empty path");
    Node* at = root;
    std::string walked;
    size_t pos = 0;
    // Each round cuts one name out of the path. For "6/7/Text" pos goes 0, 2, 4 and the names are
    // "6", "7" and "Text"; the last has no slash after it, which ends the loop.
    while (true) {
        size_t slash = path.find('/', pos);
        std::string name = path.substr(pos, slash == std::string::npos ? std::string::npos : slash - pos);
        // Catches a leading, doubled or trailing slash. For "a/" pos becomes 2, the length of the
        // string, where substr still works and gives an empty name.
        if (name.empty()) return fail("empty name in path '" + path + "'");
        Node* next = at->getChildByName(name);
        if (!next) {
            // walked holds the part of the path already matched, so the message names the exact
            // parent where the search stopped.
            return fail("no child named '" + name + "' under " +
                        (!walked.empty()              ? "'" + walked + "'"
                         : dynamic_cast<Scene*>(root) ? std::string("the scene")
                                                      : std::string("the root node")));
        }
        at = next;
        walked += (walked.empty() ? "" : "/") + name;
        if (slash == std::string::npos) break;
        pos = slash + 1;
    }
    return at;
}

namespace {

// The parent as the child lookups see it: a scroll view answers for the children
// of its inner container, so the container itself is skipped.
const Node* lookupParent(const Node* n) {
    const Node* p = n->getParent();
    // Only a parent that has a parent itself can be the inner container of a scroll view, so the
    // cast is tried only then.
    if (p && p->getParent()) {
        auto* scroll = dynamic_cast<const ui::ScrollView*>(p->getParent());
        if (scroll && scroll->getInnerContainer() == p) return scroll;
    }
    return p;
}

}  // namespace

// Climbs from the node to root and leaves root's own name out. Without a root, or when root is not
// above the node, it climbs to the topmost node and leaves that name out instead. A null node, or
// root itself, gives an empty path.
std::string pathOf(const Node* node, const Node* root) {
    std::vector<std::string> parts;
    for (const Node* n = node; n && n != root && lookupParent(n); n = lookupParent(n)) {
        if (!n->getName().empty()) {
            parts.push_back(n->getName());
        } else {
            // The index counts positions among the siblings, so it changes when children are
            // added, removed or reordered. findByPath looks up names only and does not resolve
            // such a "#2" as a position.
            const auto& siblings = lookupParent(n)->getChildren();
            size_t index = 0;
            while (index < siblings.size() && siblings[index] != n) ++index;
            parts.push_back("#" + std::to_string(index));
        }
    }
    std::string out;
    // The parts were collected from the node upwards, so they are joined in reverse.
    for (auto it = parts.rbegin(); it != parts.rend(); ++it) out += (out.empty() ? "" : "/") + *it;
    return out;
}

// ---------------------------------------------------------------- dump

namespace {

// %g keeps six significant digits and drops trailing zeros: 360 prints as "360" and 0.5 as "0.5",
// which keeps dump lines short and stable.
std::string num(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", double(v));
    return buf;
}

// Escapes quotes, backslashes and control characters so that a node's text cannot break the rule
// of one line per node.
std::string quoted(const std::string& s) {
    std::string out = "\"";
    for (char c : s) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (c == '\n') {
            // A newline gets its short form; other control bytes are written in hex, a tab as
            // \x09.
            out += "\\n";
        } else if (static_cast<unsigned char>(c) < 0x20) {
            // The cast to unsigned char in the test matters: where char is signed, UTF-8 bytes
            // above 0x7f are negative and would be taken for control characters.
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\x%02x", unsigned(static_cast<unsigned char>(c)));
            out += buf;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

// The kind-specific part of a node's dump line.
void describeContent(const Node* n, std::string& line) {
    // The first type that matches supplies the text and the rest of the chain is skipped. A sprite
    // whose requested frame was not found is shown as missing-frame instead of frame.
    if (auto* s = dynamic_cast<const Sprite*>(n)) {
        if (!s->getFrameName().empty())
            line += " frame=" + quoted(s->getFrameName());
        else if (!s->getRequestedFrameName().empty())
            line += " missing-frame=" + quoted(s->getRequestedFrameName());
    } else if (auto* t = dynamic_cast<const ui::Text*>(n)) {
        line += " text=" + quoted(t->getString());
    } else if (auto* b = dynamic_cast<const ui::TextBMFont*>(n)) {
        line += " text=" + quoted(b->getString());
    } else if (auto* btn = dynamic_cast<const ui::Button*>(n)) {
        if (!btn->getNormalTextureName().empty()) line += " image=" + quoted(btn->getNormalTextureName());
    } else if (auto* sk = dynamic_cast<const Skeleton*>(n)) {
        const std::string& anim = sk->getCurrentAnimationName(0);
        if (!anim.empty()) line += " animation=" + quoted(anim) + (sk->isLoop(0) ? " loop" : "");
    } else if (auto* ps = dynamic_cast<const ParticleSystem*>(n)) {
        line += " file=" + quoted(ps->getFile());
    }
    // Tested apart from the chain above, so a node that already matched there can still get its
    // widget flags.
    if (auto* w = dynamic_cast<const ui::Widget*>(n)) {
        if (!w->isEnabled()) line += " disabled";
        if (w->isTouchEnabled()) line += " touch";
    }
}

// Appends the node's line, then its children's, so a parent always precedes its subtree. Default
// values are left out: tag -1, a zero size, white and full opacity do not appear.
void dumpNode(const Node* n, int depth, std::string& out) {
    std::string line(size_t(depth) * 2, ' ');
    line += n->typeName();
    line += " " + quoted(n->getName());
    if (n->getTag() != -1) line += " tag=" + std::to_string(n->getTag());
    line += n->isVisible() ? " visible" : " hidden";
    line += " pos=(" + num(n->getPositionX()) + "," + num(n->getPositionY()) + ")";
    const Size& sz = n->getContentSize();
    if (sz.width != 0 || sz.height != 0) line += " size=" + num(sz.width) + "x" + num(sz.height);
    // Colour and opacity are the displayed values, not the node's own settings.
    Color3B c = n->getDisplayedColor();
    if (c != Color3B::WHITE) {
        line += " color=" + std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b);
    }
    if (n->getDisplayedOpacity() != 255) line += " opacity=" + std::to_string(n->getDisplayedOpacity());
    describeContent(n, line);
    out += line + "\n";
    for (const Node* child : n->getChildren()) dumpNode(child, depth + 1, out);
}

}  // namespace

std::string dumpTree(const Node* root) {
    std::string out;
    if (root) dumpNode(root, 0, out);
    return out;
}

// ---------------------------------------------------------------- taps

Vec2 worldCentre(const Node* node) {
    // A content size of 100 by 40 gives the local point (50, 20), which the node's own transform
    // then carries to the world. The node must not be null.
    const Size& s = node->getContentSize();
    return node->convertToWorldSpace(Vec2(s.width / 2, s.height / 2));
}

namespace {

// Goes the way of a real touch in reverse: world to top-left coordinates, then times the view
// scale. With a scale of 0.5 the point (360, 280) is sent as (180, 140). Callers check that the
// view exists.
void viewTouch(GLView* view, const Vec2& world, TouchPhase phase) {
    Vec2 ui = Director::getInstance()->convertToUI(world);
    intptr_t ids[1] = {0};
    float xs[1] = {ui.x * view->getScaleX()};
    float ys[1] = {ui.y * view->getScaleY()};
    switch (phase) {
        case TouchPhase::Began: view->handleTouchesBegin(1, ids, xs, ys); break;
        case TouchPhase::Moved: view->handleTouchesMove(1, ids, xs, ys); break;
        case TouchPhase::Ended: view->handleTouchesEnd(1, ids, xs, ys); break;
        case TouchPhase::Cancelled: view->handleTouchesCancel(1, ids, xs, ys); break;
    }
}

// Strict: a node is not its own ancestor, so callers compare for equality separately.
bool isAncestor(const Node* a, const Node* n) {
    for (const Node* p = n ? n->getParent() : nullptr; p; p = p->getParent())
        if (p == a) return true;
    return false;
}

std::string describe(const Node* n) {
    Scene* scene = Director::getInstance()->getRunningScene();
    std::string path = pathOf(n, scene);
    std::string kind = n->typeName();
    if (path.empty()) return kind + " (the scene)";
    return kind + " '" + path + "'";
}

}  // namespace

// True means that the event was sent, not that anything took it.
bool touchAt(TouchPhase phase, const Vec2& world, std::string* error) {
    GLView* view = Director::getInstance()->getOpenGLView();
    if (!view) {
        if (error) *error = "there is no view to touch";
        return false;
    }
    viewTouch(view, world, phase);
    return true;
}

bool tapAt(const Vec2& world, std::string* error) {
    return touchAt(TouchPhase::Began, world, error) && touchAt(TouchPhase::Ended, world, error);
}

// A missing scene is reported by findByPath, which accepts a null root; node then stays null in
// the result.
TapResult tapPath(const std::string& path) {
    TapResult r;
    Node* node = findByPath(Director::getInstance()->getRunningScene(), path, &r.error);
    if (!node) return r;
    return tapNode(node);
}

TapResult tapNode(Node* node) {
    TapResult r;
    r.node = node;
    if (!node) {
        r.error = "no node";
        return r;
    }
    // Handlers may remove the node while it is being tapped.
    struct Hold {
        Node* n;
        // Gives the reference back on every return path below, including the early failures.
        ~Hold() { n->release(); }
    } hold{node};
    node->retain();
    Director* director = Director::getInstance();
    Scene* scene = director->getRunningScene();
    if (!scene || (node != scene && !isAncestor(scene, node))) {
        r.error = describe(node) + " is not in the running scene";
        return r;
    }
    // Checks the node and then each ancestor, so the message names the nearest hidden one.
    for (const Node* n = node; n; n = n->getParent()) {
        if (!n->isVisible()) {
            r.error = describe(node) + " is hidden";
            if (n != node) r.error += ": " + describe(n) + " is hidden";
            return r;
        }
    }
    if (auto* w = dynamic_cast<ui::Widget*>(node); w && !w->isEnabled()) {
        r.error = describe(node) + " is disabled";
        return r;
    }
    GLView* view = director->getOpenGLView();
    if (!view) {
        r.error = "there is no view to touch";
        return r;
    }
    // Computed before the touch goes down, so the up or cancel lands on the same point even if a
    // handler moves the node.
    r.point = worldCentre(node);
    EventDispatcher& dispatcher = EventDispatcher::instance();
    viewTouch(view, r.point, TouchPhase::Began);
    // Read straight after the touch down, before the touch ends and its claims are given up.
    std::vector<Node*> claimers = dispatcher.touchClaimers();
    bool reached = false;
    for (Node* c : claimers) {
        // A descendant's claim counts, as with a label inside a button, and so does an ancestor's.
        // The scene is excluded because a listener on it may claim touches anywhere, which says
        // nothing about this node.
        bool related = c == node || isAncestor(node, c) || (c != scene && isAncestor(c, node));
        if (related) {
            reached = true;
            break;
        }
    }
    if (reached) {
        viewTouch(view, r.point, TouchPhase::Ended);
        r.ok = true;
        return r;
    }
    std::string at = " at (" + num(r.point.x) + ", " + num(r.point.y) + ")";
    // The first claimer is the one earliest in dispatch order. The message is built before the
    // cancel below, whose handlers may change the tree.
    if (!claimers.empty()) {
        r.error = describe(node) + " is covered: " + describe(claimers.front()) + " takes the touch" + at;
    } else if (director->isInTransition()) {
        r.error = "a scene transition is running: touches" + at + " are dropped";
    } else {
        r.error = "nothing takes the touch on " + describe(node) + at;
    }
    // Skipped when no touch is down, for instance because the dispatcher dropped the touch during
    // a transition.
    if (dispatcher.isTouchActive()) viewTouch(view, r.point, TouchPhase::Cancelled);
    return r;
}

}  // namespace engine
