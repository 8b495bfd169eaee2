/*
 * Turns draw calls into recorded entries and, separately, lists what a draw pass would show. Each
 * addCommand() form fills a RenderCommand and hands it to record(), which stores it in the
 * innermost open capture or, with none open, in the frame's list. renderScene() fills that list by
 * visiting the tree and then sorts it, while collectDrawList() walks the nodes itself. Captures
 * form a stack; the path and node lists they point to belong to the callers and must outlive them.
 */
#include "engine/Renderer.h"

#include <algorithm>

#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/Shader.h"
#include "engine/Sprite.h"
#include "engine/UIScrollView.h"

namespace engine {

void QuadCommand::init(float globalZ, Texture2D* texture, ProgramState* programState, const BlendFunc& blend,
                       const Quad* quads, size_t quadCount, const Affine& transform, uint32_t flags) {
    globalZ_ = globalZ;
    texture_ = texture;
    programState_ = programState;
    blend_ = blend;
    quads_ = quads;
    // Null quads force the count to 0, so a command never reports geometry it lacks.
    quadCount_ = quads ? quadCount : 0;
    transform_ = transform;
    flags_ = flags;
}

void TrianglesCommand::init(float globalZ, Texture2D* texture, ProgramState* programState, const BlendFunc& blend,
                            const Triangles& triangles, const Affine& transform, uint32_t flags) {
    globalZ_ = globalZ;
    texture_ = texture;
    programState_ = programState;
    blend_ = blend;
    // Only the address is kept, so the mesh must stay alive until addCommand() has read its sizes.
    triangles_ = &triangles;
    transform_ = transform;
    flags_ = flags;
}

Renderer& Renderer::instance() {
    static Renderer r;
    return r;
}

void Renderer::record(RenderCommand c) {
    // Quad and triangles commands arrive without a node and get the running draw's; with no draw
    // running either, the name stays empty.
    if (!c.node) c.node = drawingNode_;
    c.nodeName = c.node ? c.node->getName() : std::string();
    if (c.texture) c.textureName = c.texture->getPath();
    sink().push_back(std::move(c));
}

void Renderer::addCommand(RenderCommand::Kind kind, Node* node, const Ref* programState, float globalZ) {
    RenderCommand c;
    c.kind = kind;
    c.node = node;
    c.programState = programState;
    c.globalZ = globalZ;
    record(std::move(c));
}

void Renderer::addCommand(const QuadCommand* command) {
    if (!command) return;
    RenderCommand c;
    c.kind = RenderCommand::Kind::Quad;
    c.programState = command->getProgramState();
    c.globalZ = command->getGlobalZ();
    c.texture = command->getTexture();
    c.blend = command->getBlendFunc();
    c.transform = command->getTransform();
    c.flags = command->getFlags();
    c.quadCount = command->getQuadCount();
    record(std::move(c));
}

void Renderer::addCommand(const TrianglesCommand* command) {
    if (!command) return;
    RenderCommand c;
    c.kind = RenderCommand::Kind::Triangles;
    c.programState = command->getProgramState();
    c.globalZ = command->getGlobalZ();
    c.texture = command->getTexture();
    c.blend = command->getBlendFunc();
    c.transform = command->getTransform();
    c.flags = command->getFlags();
    if (const Triangles* t = command->getTriangles()) {
        c.vertexCount = t->vertices.size();
        c.indexCount = t->indices.size();
    }
    record(std::move(c));
}

Node* Renderer::setDrawingNode(Node* node) {
    Node* prev = drawingNode_;
    drawingNode_ = node;
    return prev;
}

void Renderer::renderScene(Node* scene) {
    // Cleared before the null check, so rendering no scene leaves an empty list rather than the
    // previous frame's.
    commands_.clear();
    drawingNode_ = nullptr;
    if (!scene) return;
    scene->visit(this, Affine::IDENTITY, 0);
    // Commands are ordered by global z first; within one global z the tree order stands.
    std::stable_sort(commands_.begin(), commands_.end(),
                     [](const RenderCommand& a, const RenderCommand& b) { return a.globalZ < b.globalZ; });
}

namespace {

// The world-space box of a node's content, as an axis-aligned rectangle.
Rect worldBox(const Affine& t, const Size& s) {
    // All four corners are needed because a rotation can make any of them the extreme one: a 10 by
    // 20 box turned a quarter becomes a rectangle 20 wide and 10 high.
    Vec2 p[4] = {t.apply({0, 0}), t.apply({s.width, 0}), t.apply({0, s.height}), t.apply({s.width, s.height})};
    float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
    for (const Vec2& q : p) {
        x0 = std::min(x0, q.x);
        x1 = std::max(x1, q.x);
        y0 = std::min(y0, q.y);
        y1 = std::max(y1, q.y);
    }
    return Rect(x0, y0, x1 - x0, y1 - y0);
}

// Boxes that don't overlap give a zero size, not a negative one: x ranges 0..10 and 20..30 give x0
// = 20, x1 = 10, and the width -10 is raised to 0.
Rect intersect(const Rect& a, const Rect& b) {
    float x0 = std::max(a.getMinX(), b.getMinX()), y0 = std::max(a.getMinY(), b.getMinY());
    float x1 = std::min(a.getMaxX(), b.getMaxX()), y1 = std::min(a.getMaxY(), b.getMaxY());
    return Rect(x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0));
}

// The same walk as Node::visit: children below z 0, the node, the other children.
void collect(const Node* n, const Affine& parent, DrawItem clip, std::vector<DrawItem>& out) {
    if (!n->isVisible()) return;
    Affine t = parent * n->getNodeToParentTransform();
    // The cast is unchecked and relies on isWidget() being true only for ui::Widget objects.
    const NodeList* children =
        n->isWidget() ? &static_cast<const ui::Widget*>(n)->getTreeChildren() : &n->getChildren();
    // Draw order is (local z, order of arrival); a list not yet sorted is sorted in a copy.
    auto before = [](const Node* a, const Node* b) {
        if (a->getLocalZOrder() != b->getLocalZOrder()) return a->getLocalZOrder() < b->getLocalZOrder();
        return a->getOrderOfArrival() < b->getOrderOfArrival();
    };
    // Declared outside the if because children may point at it until the last loop ends.
    NodeList sorted;
    if (!std::is_sorted(children->begin(), children->end(), before)) {
        sorted = *children;
        std::sort(sorted.begin(), sorted.end(), before);
        children = &sorted;
    }
    // The node itself keeps the clip it inherited; only its children get the narrowed one, so a
    // scroll view isn't cut by its own box. With an inherited x range of 0..100 and a box at
    // 50..150, the children are clipped to 50..100.
    DrawItem self = clip;
    self.node = n;
    self.world = t;
    DrawItem inner = clip;
    if (n->isScrollView()) {
        Rect box = worldBox(t, n->getContentSize());
        inner.clip = clip.clipped ? intersect(clip.clip, box) : box;
        inner.clipped = true;
    }
    size_t i = 0;
    const NodeList& kids = *children;
    // i carries over to the second loop, so each child is visited once. Children with local z -1,
    // 0 and 2 come out as -1, the node, 0, 2.
    for (; i < kids.size() && kids[i]->getLocalZOrder() < 0; ++i) collect(kids[i], t, inner, out);
    out.push_back(self);
    for (; i < kids.size(); ++i) collect(kids[i], t, inner, out);
}

}  // namespace

void Renderer::collectDrawList(const Node* root, std::vector<DrawItem>& out) {
    out.clear();
    if (!root) return;
    // Starting from the parent's world transform puts a root taken from the middle of a tree where
    // it really stands.
    Affine parent = root->getParent() ? root->getParent()->getNodeToWorldTransform() : Affine::IDENTITY;
    collect(root, parent, DrawItem{}, out);
    // Stability keeps the walk's order among equals: A, B, C with global z 0, 1, 0 become A, C, B.
    std::stable_sort(out.begin(), out.end(), [](const DrawItem& a, const DrawItem& b) {
        return a.node->getGlobalZOrder() < b.node->getGlobalZOrder();
    });
}

void Renderer::reset() {
    commands_.clear();
    // Open captures are dropped without touching the callers' lists; a later endCapture() for one
    // of them finds no match and does nothing.
    captures_.clear();
    drawingNode_ = nullptr;
    visibleAnswer_ = true;
    everyStep_ = false;
}

void Renderer::beginCapture(std::vector<std::string>* capturedPaths, std::vector<const Node*>* capturedNodes) {
    Capture c;
    c.paths = capturedPaths;
    c.nodes = capturedNodes;
    captures_.push_back(std::move(c));
}

void Renderer::endCapture(const std::vector<std::string>* capturedPaths) {
    // Searches from the innermost capture outwards and removes one at most. With captures open on
    // lists A, B, A, ending A removes the last; ending B removes the middle one and leaves the
    // others open. The commands recorded in a removed capture go with it, while the paths stay in
    // the caller's list.
    for (size_t i = captures_.size(); i-- > 0;) {
        if (!capturedPaths || captures_[i].paths == capturedPaths) {
            captures_.erase(captures_.begin() + long(i));
            return;
        }
    }
}

void Renderer::visitNode(Node* n) {
    if (!n) return;
    // Only the innermost capture is told of the node, and before the visit, so a node's path
    // precedes those of nodes that its own draw passes to visitNode().
    if (!captures_.empty() && captures_.back().paths) captures_.back().paths->push_back(namePath(n));
    if (!captures_.empty() && captures_.back().nodes) captures_.back().nodes->push_back(n);
    Affine parent = n->getParent() ? n->getParent()->getNodeToWorldTransform() : Affine::IDENTITY;
    // Restored after the visit, so that a draw which calls visitNode() midway still gets credit
    // for its later commands.
    Node* prev = drawingNode_;
    n->visit(this, parent, 0);
    drawingNode_ = prev;
}

std::string Renderer::namePath(const Node* n) {
    std::vector<const Node*> chain;
    for (const Node* p = n; p; p = p->getParent()) chain.push_back(p);
    // The chain runs from n upwards, so its last entry is the topmost ancestor. For a scene
    // without a parent this empties the chain, and the path is an empty string.
    if (!chain.empty() && dynamic_cast<const Scene*>(chain.back())) chain.pop_back();
    std::string path;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        if (it != chain.rbegin()) path += '/';
        path += (*it)->getName();
    }
    return path;
}

}  // namespace engine
