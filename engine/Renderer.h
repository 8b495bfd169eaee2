#pragma once
// A recording renderer: headless drawing hands commands to it, and tests read
// them back in order. Nothing is rasterised.
//
// Nodes draw in one of two ways: the short form addCommand(kind, node, programState,
// globalZ), or by setting up a QuadCommand or TrianglesCommand (texture, program
// state, blend function, geometry, transform, flags, global z) and handing it over
// with addCommand(&command). The recorded entry names the node that handed it over:
// the node given, or else the node whose draw is running (see setDrawingNode).
//
// Between beginCapture(sink) and endCapture() (a render texture's begin/end),
// visitNode(n) appends n's name path to the sink and draws n; commands drawn while
// capturing go to the capture, not to the recorded list.
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/Types.h"

namespace engine {

class Node;
class ProgramState;
class Ref;
class Texture2D;

// Flags handed down the visit: what changed since the node was last drawn.
enum : uint32_t {
    FLAGS_TRANSFORM_DIRTY = 1u << 0,
    FLAGS_CONTENT_SIZE_DIRTY = 1u << 1,
    FLAGS_DIRTY_MASK = FLAGS_TRANSFORM_DIRTY | FLAGS_CONTENT_SIZE_DIRTY,
};

// Blend factors, with the values of the usual graphics API.
enum BlendFactor : uint32_t {
    BLEND_ZERO = 0,
    BLEND_ONE = 1,
    BLEND_SRC_COLOR = 0x0300,
    BLEND_ONE_MINUS_SRC_COLOR = 0x0301,
    BLEND_SRC_ALPHA = 0x0302,
    BLEND_ONE_MINUS_SRC_ALPHA = 0x0303,
    BLEND_DST_ALPHA = 0x0304,
    BLEND_ONE_MINUS_DST_ALPHA = 0x0305,
    BLEND_DST_COLOR = 0x0306,
    BLEND_ONE_MINUS_DST_COLOR = 0x0307,
};

struct BlendFunc {
    uint32_t src = BLEND_ONE;
    uint32_t dst = BLEND_ONE_MINUS_SRC_ALPHA;
    bool operator==(const BlendFunc& o) const { return src == o.src && dst == o.dst; }
    bool operator!=(const BlendFunc& o) const { return !(*this == o); }
    // Premultiplied alpha: the default of sprites.
    static const BlendFunc ALPHA_PREMULTIPLIED;
    static const BlendFunc ALPHA_NON_PREMULTIPLIED;
    // Source ONE, destination ONE: pure additive light (motion streaks).
    static const BlendFunc ADDITIVE;
    static const BlendFunc DISABLE;
};
inline constexpr BlendFunc BlendFunc::ALPHA_PREMULTIPLIED{BLEND_ONE, BLEND_ONE_MINUS_SRC_ALPHA};
inline constexpr BlendFunc BlendFunc::ALPHA_NON_PREMULTIPLIED{BLEND_SRC_ALPHA, BLEND_ONE_MINUS_SRC_ALPHA};
inline constexpr BlendFunc BlendFunc::ADDITIVE{BLEND_ONE, BLEND_ONE};
inline constexpr BlendFunc BlendFunc::DISABLE{BLEND_ONE, BLEND_ZERO};

// One corner of a quad or triangle mesh: position in node space, colour, texture coordinates.
struct Vertex {
    Vec2 position;
    Color4B color;
    Vec2 texCoord;
};

// Four corners: bottom-left, bottom-right, top-left, top-right.
struct Quad {
    Vertex bl, br, tl, tr;
};

// Up to N items held in place: a mesh of a few corners costs no allocation.
template <class T, size_t N>
class FixedList {
public:
    FixedList() = default;
    FixedList(std::initializer_list<T> items) { *this = items; }
    // Takes the first N items (a longer list is a caller's fault).
    FixedList& operator=(std::initializer_list<T> items) {
        assert(items.size() <= N);
        size_ = 0;
        for (const T& item : items)
            if (size_ < N) items_[size_++] = item;
        return *this;
    }
    size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    const T* data() const { return items_; }
    const T* begin() const { return items_; }
    const T* end() const { return items_ + size_; }
    const T& operator[](size_t i) const { return items_[i]; }

private:
    T items_[N] = {};
    size_t size_ = 0;
};

// A sprite's quad as two triangles: four corners, six indices.
struct Triangles {
    FixedList<Vertex, 4> vertices;
    FixedList<uint16_t, 6> indices;
};

// A draw of one or more textured quads.
class QuadCommand {
public:
    void init(float globalZ, Texture2D* texture, ProgramState* programState, const BlendFunc& blend, const Quad* quads,
              size_t quadCount, const Affine& transform, uint32_t flags);
    float getGlobalZ() const { return globalZ_; }
    Texture2D* getTexture() const { return texture_; }
    ProgramState* getProgramState() const { return programState_; }
    const BlendFunc& getBlendFunc() const { return blend_; }
    const Quad* getQuads() const { return quads_; }
    size_t getQuadCount() const { return quadCount_; }
    const Affine& getTransform() const { return transform_; }
    uint32_t getFlags() const { return flags_; }

private:
    float globalZ_ = 0;
    Texture2D* texture_ = nullptr;
    ProgramState* programState_ = nullptr;
    BlendFunc blend_;
    const Quad* quads_ = nullptr;
    size_t quadCount_ = 0;
    Affine transform_;
    uint32_t flags_ = 0;
};

// A draw of an indexed triangle mesh (a sprite's usual command).
class TrianglesCommand {
public:
    void init(float globalZ, Texture2D* texture, ProgramState* programState, const BlendFunc& blend,
              const Triangles& triangles, const Affine& transform, uint32_t flags);
    float getGlobalZ() const { return globalZ_; }
    Texture2D* getTexture() const { return texture_; }
    ProgramState* getProgramState() const { return programState_; }
    const BlendFunc& getBlendFunc() const { return blend_; }
    const Triangles* getTriangles() const { return triangles_; }
    const Affine& getTransform() const { return transform_; }
    uint32_t getFlags() const { return flags_; }

private:
    float globalZ_ = 0;
    Texture2D* texture_ = nullptr;
    ProgramState* programState_ = nullptr;
    BlendFunc blend_;
    const Triangles* triangles_ = nullptr;
    Affine transform_;
    uint32_t flags_ = 0;
};

// What the renderer keeps of each command handed to it.
struct RenderCommand {
    enum class Kind { Quad, Triangles, Custom };
    Kind kind = Kind::Quad;
    Node* node = nullptr;  // who handed it over (valid only during the pass)
    std::string nodeName;  // its name, kept for later inspection
    const Ref* programState = nullptr;
    float globalZ = 0;
    const Texture2D* texture = nullptr;  // valid only during the pass
    std::string textureName;             // the texture's file name, kept
    BlendFunc blend;
    Affine transform;
    uint32_t flags = 0;
    size_t quadCount = 0;    // quad commands
    size_t vertexCount = 0;  // triangles commands
    size_t indexCount = 0;
};

// One node of a draw pass as a picture of the screen needs it: the node, its
// world transform and the world box its scroll-view ancestors clip it to.
struct DrawItem {
    const Node* node = nullptr;
    Affine world;
    bool clipped = false;
    Rect clip;  // world coordinates, when clipped
};

class Renderer {
public:
    static Renderer& instance();

    void addCommand(RenderCommand::Kind kind, Node* node, const Ref* programState, float globalZ);
    void addCommand(const QuadCommand* command);
    void addCommand(const TrianglesCommand* command);
    // Records a prepared entry; its node name is filled in from its node.
    void record(RenderCommand command);

    // The node whose draw is running; commands handed over without a node are
    // credited to it. Returns the previous one.
    Node* setDrawingNode(Node* node);
    Node* drawingNode() const { return drawingNode_; }

    // Visibility test of a node's box under a transform; answers true unless a test says otherwise.
    bool checkVisibility(const Affine& transform, const Size& size) const { return visibleAnswer_; }
    void setVisibilityAnswer(bool v) { visibleAnswer_ = v; }

    // Visits the running scene in draw order and records the commands.
    void renderScene(Node* scene);
    const std::vector<RenderCommand>& commands() const { return commands_; }
    // Lists the visible nodes below root (root included) in the order a draw pass
    // draws them: hidden subtrees skipped, children below local z 0 before their
    // parent, the rest after it, then stable by global z. Changes nothing: no node
    // is drawn and no command recorded.
    static void collectDrawList(const Node* root, std::vector<DrawItem>& out);
    void clear() { commands_.clear(); }
    void reset();

    // When set, the director records a pass at the end of every step.
    void setRecordEveryStep(bool b) { everyStep_ = b; }
    bool recordEveryStep() const { return everyStep_; }

    // ---- captures (render textures). Captures nest; the innermost one receives.
    // capturedNodes, when given, receives each visited node's address beside its
    // path (for a picture of the screen, which redraws the live ones).
    void beginCapture(std::vector<std::string>* capturedPaths, std::vector<const Node*>* capturedNodes = nullptr);
    // Ends the innermost capture into capturedPaths (the innermost one of all when null).
    void endCapture(const std::vector<std::string>* capturedPaths = nullptr);
    bool isCapturing() const { return !captures_.empty(); }
    // Draws node n (and its subtree) in world space; while capturing, records
    // n's name path in the capture first.
    void visitNode(Node* n);
    // Names from the outermost ancestor down to n joined by '/'; a scene at the
    // top is left out ("root/6/7").
    static std::string namePath(const Node* n);

private:
    struct Capture {
        std::vector<std::string>* paths = nullptr;
        std::vector<const Node*>* nodes = nullptr;
        std::vector<RenderCommand> commands;
    };
    std::vector<RenderCommand>& sink() { return captures_.empty() ? commands_ : captures_.back().commands; }

    std::vector<RenderCommand> commands_;
    std::vector<Capture> captures_;
    Node* drawingNode_ = nullptr;
    bool visibleAnswer_ = true;
    bool everyStep_ = false;
};

}  // namespace engine
