#include "engine/Renderer.h"

#include <algorithm>

#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/Shader.h"
#include "engine/Sprite.h"

namespace engine {

void QuadCommand::init(float globalZ, Texture2D* texture, ProgramState* programState, const BlendFunc& blend,
                       const Quad* quads, size_t quadCount, const Affine& transform, uint32_t flags) {
    globalZ_ = globalZ;
    texture_ = texture;
    programState_ = programState;
    blend_ = blend;
    quads_ = quads;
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
    triangles_ = &triangles;
    transform_ = transform;
    flags_ = flags;
}

Renderer& Renderer::instance() {
    static Renderer r;
    return r;
}

void Renderer::record(RenderCommand c) {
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
    commands_.clear();
    drawingNode_ = nullptr;
    if (!scene) return;
    scene->visit(this, Affine::IDENTITY, 0);
    // Commands are ordered by global z first; within one global z the tree order stands.
    std::stable_sort(commands_.begin(), commands_.end(),
                     [](const RenderCommand& a, const RenderCommand& b) { return a.globalZ < b.globalZ; });
}

void Renderer::reset() {
    commands_.clear();
    captures_.clear();
    drawingNode_ = nullptr;
    visibleAnswer_ = true;
    everyStep_ = false;
}

void Renderer::beginCapture(std::vector<std::string>* capturedPaths) {
    Capture c;
    c.paths = capturedPaths;
    captures_.push_back(std::move(c));
}

void Renderer::endCapture(const std::vector<std::string>* capturedPaths) {
    for (size_t i = captures_.size(); i-- > 0;) {
        if (!capturedPaths || captures_[i].paths == capturedPaths) {
            captures_.erase(captures_.begin() + long(i));
            return;
        }
    }
}

void Renderer::visitNode(Node* n) {
    if (!n) return;
    if (!captures_.empty() && captures_.back().paths) captures_.back().paths->push_back(namePath(n));
    Affine parent = n->getParent() ? n->getParent()->getNodeToWorldTransform() : Affine::IDENTITY;
    Node* prev = drawingNode_;
    n->visit(this, parent, 0);
    drawingNode_ = prev;
}

std::string Renderer::namePath(const Node* n) {
    std::vector<const Node*> chain;
    for (const Node* p = n; p; p = p->getParent()) chain.push_back(p);
    if (!chain.empty() && dynamic_cast<const Scene*>(chain.back())) chain.pop_back();
    std::string path;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        if (it != chain.rbegin()) path += '/';
        path += (*it)->getName();
    }
    return path;
}

}  // namespace engine
