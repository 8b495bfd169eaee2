#pragma once
// Draws a scene into the picture buffer as the phone would show it at the design
// size: every visible node from the engine's draw list, in draw order, in its
// world place (position, scale, rotation) with its displayed colour and opacity.
// The one drawing used by both the PNG shot and the desktop window.
//
// What each kind of node shows:
// - colour layers (dim layers too): their rectangle in their colour and alpha;
// - sprites, buttons and image views: the picture file when the asset tree has
//   it; else our drawn stand-in under art/ of the asset tree (art/<frame name>,
//   or art/role/<role>.png for the node's role); else a placeholder, a rounded
//   rectangle in a colour taken from the frame or image name with the node's
//   role written on it (see roleOf; a button with a caption shows only the
//   caption). A sprite whose frame is missing and that has no size of its own
//   shows its stand-in at the picture's size, or a 64-unit placeholder;
// - skeletons: art/<skeleton file>.png, else a placeholder of their bounds
//   with their name;
// - a plain node with a size: art/node/<role>.png when there is one (the
//   villa's house under its furniture);
// - the sprite of a render texture: the nodes drawn into it that are still on
//   the screen, drawn again over what lies between (a guide's dim layer with
//   the guided node clear);
// - tiles: an ivory tile with its side, the face's symbol (see TileSymbols.h);
//   the locked grey and the selection tint colour it as they colour the face;
// - texts: in a real font at their size, placed in their box by their anchor;
// - loading bars and progress timers: filled to their percent.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Renderer.h"
#include "engine/Types.h"
#include "host/Canvas.h"

namespace engine {
class Node;
class Sprite;
}  // namespace engine

namespace host {

class ScreenPainter {
public:
    // Paints root and everything below it onto canvas; the design size fills the canvas.
    void paint(const engine::Node* root, const engine::Size& design, Canvas& canvas);

    // The placeholder colour of a frame or image name.
    static Rgba placeholderColour(const std::string& name);
    // "ui/buttons/btn_ok.png" -> "btn_ok".
    static std::string shortName(const std::string& name);
    // What a node is to a player, for its placeholder's label: the first name
    // from the node up its parents that says more than a kind of file or widget
    // ("button", "icon", "bg" ...), without a "booster_" prefix or a suffix
    // such as "_button", "_icon" or "_anchor", underscores as spaces ("booster_hint/content/button" ->
    // "hint"); empty when no name says anything.
    static std::string roleOf(const engine::Node* node);
    // The size of a stand-in picture's box when the node has no size: 64 units.
    static constexpr float kDefaultBox = 64;

private:
    struct Picture {
        const Image* image = nullptr;
        engine::Rect src;  // pixels of image, y down
    };
    void paintNode(const engine::DrawItem& item, const engine::Affine& toPixel, Canvas& canvas);
    void paintSprite(const engine::Sprite* sprite, const engine::Affine& m, Canvas& canvas);
    void paintImageOrPlaceholder(const engine::Node* node, const std::string& name, bool isFrame,
                                 const engine::Rect& box, const engine::Affine& m, Rgba tint, bool label,
                                 Canvas& canvas);
    void paintSkeleton(const engine::Node* skeleton, const engine::Affine& m, Canvas& canvas);
    // Draws again, above everything so far, the live nodes captured into the
    // render texture that sprite shows, limited to the sprite's box.
    void paintCaptured(const engine::Sprite* sprite, const engine::Affine& toPixel, const engine::Affine& m,
                       Canvas& canvas);
    // Our drawn stand-in for a frame or image name, or for a role; null when none.
    const Image* art(const std::string& name);
    const Image* roleArt(const engine::Node* node);
    // art/node/<role>.png of a plain node with a size; null when none.
    const Image* nodeArt(const engine::Node* node);
    // The item draws an opaque picture, untinted, over the whole canvas.
    bool coversCanvas(const engine::DrawItem& item, const engine::Affine& toPixel, const Canvas& canvas);
    void paintTile(const engine::Sprite* face, const engine::Node* tile, const engine::Affine& m, Rgba tint,
                   Canvas& canvas);
    // Picture of a sprite frame or image name, when the asset tree has its file.
    Picture picture(const std::string& name, bool isFrame);
    const Image* imageFile(const std::string& path);

    std::vector<engine::DrawItem> items_;
    std::vector<engine::DrawItem> again_;                   // the items paintCaptured draws again
    std::map<std::string, std::unique_ptr<Image>> images_;  // null: no such picture
};

// Draws text (lines split on "\n") in the local box: font size in local units,
// align 0 left .. 1 right, centred vertically, shrunk to the box's width when the
// font runs wider; m maps local units to pixels.
void paintText(const std::string& text, float fontSize, float align, const engine::Rect& box, const engine::Affine& m,
               Rgba colour, Canvas& canvas);

}  // namespace host
