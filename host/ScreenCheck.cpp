/*
 * Finds touch controls that stick out of the screen or lie over one another. checkScreen takes the
 * reachable boxes from touchableNodes, which walks the renderer's draw list from front to back,
 * then tests each box against the screen and each pair against one another. Boxes are axis-aligned
 * and in world space, so a rotated node is judged by its bounding box. Path patterns let
 * deliberate cases through. The tiles of a running level are read from
 * DirtyMahjongSerialize::instance, so the result depends on that level as well as on root.
 */
#include "host/ScreenCheck.h"

#include <fnmatch.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/Renderer.h"
#include "engine/UIWidget.h"
#include "level/DirtyMahjongSerialize.h"
#include "level/NodePlanPaddle.h"

namespace host {

namespace {

// Boxes that share an edge, or overlap by less than this, are apart: a finger
// cannot tell such a sliver from the edge.
constexpr float kSlack = 1;

// All four corners are transformed because a rotation or flip can make any of them the outermost:
// a 10 x 4 box turned by 90 degrees comes out as 4 x 10.
engine::Rect boundsOf(const engine::Affine& m, const engine::Rect& local) {
    const engine::Vec2 corners[4] = {
        m.apply(local.origin),
        m.apply({local.getMaxX(), local.getMinY()}),
        m.apply({local.getMinX(), local.getMaxY()}),
        m.apply({local.getMaxX(), local.getMaxY()}),
    };
    float x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
    for (const engine::Vec2& c : corners) {
        x0 = std::min(x0, c.x);
        x1 = std::max(x1, c.x);
        y0 = std::min(y0, c.y);
        y1 = std::max(y1, c.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

engine::Rect localBox(const engine::Node* node) {
    const engine::Size& s = node->getContentSize();
    return {0, 0, s.width, s.height};
}

// The common part of a and b; a zero size when they do not meet.
engine::Rect intersection(const engine::Rect& a, const engine::Rect& b) {
    // Spans 0..10 and 8..20 share 8..10, a width of 2. With 0..10 and 15..20 the difference is -5,
    // which the clamp below turns into 0.
    const float x0 = std::max(a.getMinX(), b.getMinX()), x1 = std::min(a.getMaxX(), b.getMaxX());
    const float y0 = std::max(a.getMinY(), b.getMinY()), y1 = std::min(a.getMaxY(), b.getMaxY());
    return {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
}

// The slack works inward here: on a screen 720 wide, a box from 1 to 719 still covers it.
bool coversScreen(const engine::Rect& r, const engine::Size& screen) {
    return r.getMinX() <= kSlack && r.getMinY() <= kSlack && r.getMaxX() >= screen.width - kSlack &&
           r.getMaxY() >= screen.height - kSlack;
}

// The slack works outward here: on a screen 720 wide, a box from -1 to 721 still counts as inside.
bool insideScreen(const engine::Rect& r, const engine::Size& screen) {
    return r.getMinX() >= -kSlack && r.getMinY() >= -kSlack && r.getMaxX() <= screen.width + kSlack &&
           r.getMaxY() <= screen.height + kSlack;
}

// The walk starts at the parent, so a node is not its own ancestor.
bool isAncestorOf(const engine::Node* a, const engine::Node* n) {
    for (const engine::Node* p = n->getParent(); p; p = p->getParent())
        if (p == a) return true;
    return false;
}

bool matches(const char* pattern, const std::string& path) { return fnmatch(pattern, path.c_str(), 0) == 0; }

// Both orders are tried because the pair arrives in drawing order, which need not be the order of
// the patterns. Entries with an empty second pattern belong to mayLeave and are skipped.
bool excused(const std::vector<ScreenException>& exceptions, const std::string& a, const std::string& b) {
    for (const ScreenException& e : exceptions) {
        if (!*e.second) continue;
        if ((matches(e.first, a) && matches(e.second, b)) || (matches(e.first, b) && matches(e.second, a))) return true;
    }
    return false;
}

bool mayLeave(const std::vector<ScreenException>& exceptions, const std::string& path) {
    for (const ScreenException& e : exceptions)
        if (!*e.second && matches(e.first, path)) return true;
    return false;
}

// Tests the node itself and then its ancestors, since one hidden ancestor hides the whole branch.
bool isVisibleUpward(const engine::Node* n) {
    for (; n; n = n->getParent())
        if (!n->isVisible()) return false;
    return true;
}

}  // namespace

engine::Rect screenRect(const engine::Node* node) {
    if (!node) return {};
    // A tile's box is given in its parent's space, so the parent's transform is applied and not
    // the tile's own.
    if (auto* tile = dynamic_cast<const NodePlanPaddle*>(node)) {
        const engine::Node* parent = tile->getParent();
        const engine::Affine m = parent ? parent->getNodeToWorldTransform() : engine::Affine::IDENTITY;
        return boundsOf(m, tile->getBox());
    }
    return boundsOf(node->getNodeToWorldTransform(), localBox(node));
}

std::string describeRect(const engine::Rect& r) {
    auto num = [](float v) {
        char buf[32];
        // Adding 0.0 turns a negative zero into a plain one: -0.04 rounds to -0 and would
        // otherwise print as "-0".
        std::snprintf(buf, sizeof buf, "%g", std::round(double(v) * 10) / 10 + 0.0);
        return std::string(buf);
    };
    return "rect=(" + num(r.origin.x) + "," + num(r.origin.y) + "," + num(r.size.width) + "," + num(r.size.height) +
           ")";
}

std::vector<Touchable> touchableNodes(const engine::Node* root, const engine::Size& screen) {
    std::vector<engine::DrawItem> items;
    engine::Renderer::collectDrawList(root, items);
    // The board of a running level takes taps on its tiles: one touchable box
    // around them all, in the place of the node that holds them.
    const engine::Node* tileHolder = nullptr;
    engine::Rect board;
    if (const DirtyMahjongSerialize* level = DirtyMahjongSerialize::instance) {
        for (const NodePlanPaddle* tile : level->tiles) {
            if (!isVisibleUpward(tile)) continue;
            const engine::Rect r = screenRect(tile);
            if (!tileHolder) {
                // The first visible tile sets the holder and starts the box; later tiles only
                // widen it. Starting from an empty rectangle would pull the point 0,0 into the
                // board.
                tileHolder = tile->getParent();
                board = r;
                continue;
            }
            const float x0 = std::min(board.getMinX(), r.getMinX()), y0 = std::min(board.getMinY(), r.getMinY());
            const float x1 = std::max(board.getMaxX(), r.getMaxX()), y1 = std::max(board.getMaxY(), r.getMaxY());
            board = {x0, y0, x1 - x0, y1 - y0};
        }
    }
    std::vector<Touchable> out;
    // The draw list runs from back to front, so it is read in reverse to meet a shield before the
    // nodes it hides.
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        // Checked ahead of the widget test, because the holder has to be reported even when it is
        // not a widget.
        if (tileHolder && it->node == tileHolder) out.push_back({tileHolder, engine::pathOf(tileHolder, root), board});
        auto* w = dynamic_cast<const engine::ui::Widget*>(it->node);
        if (!w || !w->isTouchEnabled() || !isVisibleUpward(w)) continue;
        const engine::Size& size = w->getContentSize();
        if (size.width <= 0 || size.height <= 0) continue;
        engine::Rect rect = screenRect(w);
        // Uses the box before clipping. A full-screen widget that lets touches through is left
        // out, but the walk goes on to what lies behind it.
        if (coversScreen(rect, screen)) {
            // A shield: when it takes touches, nothing behind it is on this screen.
            if (w->isTouchEligible() && w->isSwallowTouches()) break;
            continue;
        }
        if (it->clipped) rect = intersection(rect, it->clip);         // scrolled out of sight, or partly
        if (rect.size.width <= 0 || rect.size.height <= 0) continue;  // or scaled to nothing
        out.push_back({w, engine::pathOf(w, root), rect});
    }
    return out;
}

const std::vector<ScreenException>& screenExceptions() {
    // Built on the first call and kept, so the returned reference stays valid. The patterns match
    // paths that begin below the root given to checkScreen or deeper, as pathOf yields them.
    static const std::vector<ScreenException> list = {
        {"*GuideOverlay/*button", "",
         "the tutorial guide parks the tap buttons it does not use at x = 820, right of the screen"},
        {"GameVillaMatrix/*", "HomeScene/*",
         "the villa lies behind the home's controls and pans under them (the home hands its touches to it)"},
        {"GameVillaMatrix/house_*/house_content/*", "", "the house is larger than the screen: the player pans it"},
        {"LayerAsiaJourney/AsiaJourney/content/scroll", "",
         "the journey's map, a scroll view of the screen's size, stands 80 higher on the tall screen"},
        {"LayerAsiaJourney/AsiaJourney/content/scroll", "LayerAsiaJourney/*",
         "the journey's buttons lie on its map, which the player scrolls beneath them"},
    };
    return list;
}

std::vector<std::string> checkScreen(const engine::Node* root, const engine::Size& screen,
                                     const std::vector<ScreenException>& exceptions) {
    const std::vector<Touchable> nodes = touchableNodes(root, screen);
    std::vector<std::string> faults;
    for (const Touchable& t : nodes)
        if (!insideScreen(t.rect, screen) && !mayLeave(exceptions, t.path))
            faults.push_back(t.path + " leaves the screen: " + describeRect(t.rect));
    for (size_t i = 0; i < nodes.size(); ++i) {
        // Starting at i + 1 visits each pair once and skips a node against itself. The list is
        // front-most first, so a fault names the node in front before the one behind.
        for (size_t j = i + 1; j < nodes.size(); ++j) {
            const Touchable& a = nodes[i];
            const Touchable& b = nodes[j];
            // A button inside a touchable panel lies on it by construction.
            if (isAncestorOf(a.node, b.node) || isAncestorOf(b.node, a.node)) continue;
            const engine::Rect common = intersection(a.rect, b.rect);
            // Both sides must exceed the slack to count: a shared strip of 40 x 1 passes, one of
            // 40 x 2 goes on to the exceptions.
            if (common.size.width <= kSlack || common.size.height <= kSlack) continue;
            if (excused(exceptions, a.path, b.path)) continue;
            faults.push_back(a.path + " and " + b.path + " overlap: " + describeRect(a.rect) + " " +
                             describeRect(b.rect));
        }
    }
    return faults;
}

}  // namespace host
