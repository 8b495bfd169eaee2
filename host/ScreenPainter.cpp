#include "host/ScreenPainter.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <unordered_set>

#include "engine/FileUtils.h"
#include "engine/Node.h"
#include "engine/ProgressTimer.h"
#include "engine/Scene.h"
#include "engine/Skeleton.h"
#include "engine/Sprite.h"
#include "engine/UIButton.h"
#include "engine/UIImageView.h"
#include "engine/UILoadingBar.h"
#include "engine/UIText.h"
#include "host/Png.h"
#include "host/TextRaster.h"
#include "host/TileSymbols.h"
#include "level/NodePlanPaddle.h"
#include "level/deskPack.h"

namespace host {

namespace {

using engine::Affine;
using engine::Color3B;
using engine::Node;
using engine::Rect;
using engine::Size;
using engine::Sprite;
using engine::Vec2;

constexpr float kPi = 3.14159265358979f;
constexpr uint8_t kSkeletonAlpha = 120;  // of a skeleton's placeholder

uint8_t mul(uint8_t a, uint8_t b) { return uint8_t((unsigned(a) * b + 127) / 255); }

// c coloured by a node's displayed colour and opacity.
Rgba tinted(Rgba c, Rgba tint) { return Rgba{mul(c.r, tint.r), mul(c.g, tint.g), mul(c.b, tint.b), mul(c.a, tint.a)}; }

Rgba displayed(const Node* n) {
    Color3B c = n->getDisplayedColor();
    return Rgba{c.r, c.g, c.b, n->getDisplayedOpacity()};
}

Rect boxOf(const Node* n) { return Rect(0, 0, n->getContentSize().width, n->getContentSize().height); }

float pixelScale(const Affine& m) { return std::sqrt(std::fabs(m.a * m.d - m.b * m.c)); }

// Dark text on light colours, white on dark ones.
Rgba labelColour(Rgba fill) {
    int luma = (fill.r * 299 + fill.g * 587 + fill.b * 114) / 1000;
    return luma > 140 ? Rgba{30, 30, 40, 230} : Rgba{255, 255, 255, 235};
}

// A short label fitted into a box: at most 30 units high, shrunk to the width.
void paintLabel(const std::string& text, const Rect& box, const Affine& m, Rgba colour, Canvas& canvas) {
    if (text.empty() || box.size.width <= 0 || box.size.height <= 0) return;
    float size = std::min(box.size.height * 0.3f, 30.0f);
    // A margin on both sides; paintText shrinks the label to what is left.
    Rect inner(box.getMinX() + box.size.width * 0.04f, box.getMinY(), box.size.width * 0.92f, box.size.height);
    paintText(text, size, 0.5f, inner, m, colour, canvas);
}

// Names that say what kind of file or widget a node is, not what it is for.
bool isGenericName(const std::string& name) {
    static const char* const kGeneric[] = {"",       "button",  "btn",          "icon",       "content",
                                           "look",   "bg",      "background",   "backdrop",   "image",
                                           "img",    "picture", "sprite",       "node",       "root",
                                           "panel",  "holder",  "frame",        "box",        "text",
                                           "layout", "item",    "main",         "body",       "group",
                                           "title",  "pic",     "green_button", "red_button", "main_button"};
    std::string lower;
    for (char c : name) lower += char(std::tolower(static_cast<unsigned char>(c)));
    if (lower[0] == '#' || lower.find_first_not_of("0123456789_") == std::string::npos) return true;
    for (const char* g : kGeneric)
        if (lower == g) return true;
    return false;
}

// A file name that says only what kind of widget it is ("green_button", "panel_video").
bool isGenericFile(const std::string& shortName) {
    return isGenericName(shortName) || shortName.find("button") != std::string::npos ||
           shortName.find("panel") != std::string::npos;
}

// "booster_hint" -> "hint", "close_button" -> "close", "day_3" -> "day 3".
std::string roleWords(std::string name) {
    if (name.rfind("booster_", 0) == 0 && name.size() > 8) name.erase(0, 8);
    for (const char* suffix : {"_button", "_btn", "_icon", "_holder", "_bg", "_group", "_node", "_anchor"}) {
        size_t n = std::strlen(suffix);
        if (name.size() > n && name.compare(name.size() - n, n, suffix) == 0) {
            name.erase(name.size() - n);
            break;
        }
    }
    std::replace(name.begin(), name.end(), '_', ' ');
    return name;
}

// The box a node without a size of its own gets for a picture of w x h units,
// placed around its anchor.
Rect boxAround(const Node* n, float w, float h) {
    const Vec2 a = n->getAnchorPoint();
    return Rect(-w * a.x, -h * a.y, w, h);
}

// The part of box that an image of w x h fills when it keeps its shape, centred.
Rect fitted(const Rect& box, float w, float h, float share) {
    if (w <= 0 || h <= 0) return box;
    float s = std::min(box.size.width / w, box.size.height / h) * share;
    return Rect(box.getMidX() - w * s / 2, box.getMidY() - h * s / 2, w * s, h * s);
}

struct Sweep {
    float cx, cy, angle;  // centre in local units, swept angle in radians
    bool reverse;
};

// Keeps the points inside a clockwise sweep from 12 o'clock (counter-clockwise when reversed).
bool insideSweep(float x, float y, const void* context) {
    const Sweep& s = *static_cast<const Sweep*>(context);
    float a = std::atan2(x - s.cx, y - s.cy);  // 0 up, growing clockwise
    if (s.reverse) a = -a;
    if (a < 0) a += 2 * kPi;
    return a <= s.angle;
}

}  // namespace

void paintText(const std::string& text, float fontSize, float align, const Rect& box, const Affine& m, Rgba colour,
               Canvas& canvas) {
    float s = pixelScale(m);
    if (text.empty() || s <= 0 || colour.a == 0) return;
    float px = fontSize * s;
    // The game fits texts to their boxes with its own width model; a real font may
    // run wider, so the text shrinks until it fits the box.
    if (box.size.width > 0) {
        float real = TextRaster::instance().measure(text, px) / s;
        if (real > box.size.width) px *= box.size.width / real;
    }
    if (px < 3) return;  // too small to read
    const AlphaMask* mask = TextRaster::instance().render(text, px, align);
    if (!mask) return;
    float w = float(mask->width) / s, h = float(mask->height) / s;
    float x0 = box.getMinX() + align * (box.size.width - w);
    float top = box.getMidY() + h / 2;
    Affine maskToLocal{1 / s, 0, 0, -1 / s, x0, top};
    canvas.drawMask(*mask, m * maskToLocal, colour);
}

Rgba ScreenPainter::placeholderColour(const std::string& name) {
    uint32_t h = 2166136261u;
    for (char c : name) h = (h ^ uint8_t(c)) * 16777619u;
    // A hue from the hash at a middle saturation and value: distinct, never glaring.
    float hue = float(h % 360u), sat = 0.35f + float((h >> 9) % 30u) / 100.0f,
          val = 0.62f + float((h >> 17) % 25u) / 100.0f;
    float c = val * sat, x = c * (1 - std::fabs(std::fmod(hue / 60.0f, 2.0f) - 1)), mm = val - c;
    float r = 0, g = 0, b = 0;
    switch (int(hue / 60) % 6) {
        case 0: r = c, g = x; break;
        case 1: r = x, g = c; break;
        case 2: g = c, b = x; break;
        case 3: g = x, b = c; break;
        case 4: r = x, b = c; break;
        default: r = c, b = x; break;
    }
    auto byte = [&](float v) { return uint8_t(std::lround((v + mm) * 255)); };
    return Rgba{byte(r), byte(g), byte(b), 255};
}

std::string ScreenPainter::shortName(const std::string& name) {
    size_t slash = name.find_last_of('/');
    std::string base = slash == std::string::npos ? name : name.substr(slash + 1);
    size_t dot = base.find_last_of('.');
    if (dot != std::string::npos && dot > 0) base.erase(dot);
    return base;
}

std::string ScreenPainter::roleOf(const Node* node) {
    int depth = 0;
    for (const Node* n = node; n && depth < 8; n = n->getParent(), ++depth) {
        if (dynamic_cast<const engine::Scene*>(n)) break;
        const std::string& name = n->getName();
        if (isGenericName(name)) continue;
        std::string words = roleWords(name);
        if (!isGenericName(words)) return words;
    }
    return "";
}

const Image* ScreenPainter::art(const std::string& name) {
    if (name.empty() || name[0] == '<') return nullptr;
    std::string path = "art/" + name;
    size_t dot = path.find_last_of('.');
    if (dot != std::string::npos && dot > path.find_last_of('/')) path.erase(dot);
    return imageFile(path + ".png");
}

const Image* ScreenPainter::roleArt(const Node* node) {
    std::string role = roleOf(node);
    if (role.empty()) return nullptr;
    std::replace(role.begin(), role.end(), ' ', '_');
    return imageFile("art/role/" + role + ".png");
}

const Image* ScreenPainter::nodeArt(const Node* node) {
    const Size& size = node->getContentSize();
    if (size.width <= 0 || size.height <= 0 || isGenericName(node->getName())) return nullptr;
    std::string role = roleOf(node);
    if (role.empty()) return nullptr;
    std::replace(role.begin(), role.end(), ' ', '_');
    return imageFile("art/node/" + role + ".png");
}

bool ScreenPainter::coversCanvas(const engine::DrawItem& item, const Affine& toPixel, const Canvas& canvas) {
    const Node* n = item.node;
    const Rgba tint = displayed(n);
    if (item.clipped || tint.r != 255 || tint.g != 255 || tint.b != 255 || tint.a != 255) return false;
    const Image* image = nullptr;
    Rect box;
    if (auto* sprite = dynamic_cast<const Sprite*>(n)) {
        // A sprite whose frame is missing, shown by a stand-in (a backdrop).
        if (!sprite->getFrameName().empty() || !(image = art(sprite->getRequestedFrameName()))) return false;
        const Size& size = sprite->getContentSize();
        box = size.width > 0 && size.height > 0 ? boxOf(sprite)
                                                : boxAround(sprite, float(image->width), float(image->height));
    } else if (std::strcmp(n->typeName(), "Node") == 0) {
        if (!(image = nodeArt(n))) return false;
        box = boxOf(n);
    } else {
        return false;
    }
    const Affine m = toPixel * item.world;
    if (std::fabs(m.b) > 1e-4f || std::fabs(m.c) > 1e-4f || !isOpaque(*image)) return false;
    const Vec2 a = m.apply(box.origin), b = m.apply(Vec2(box.getMaxX(), box.getMaxY()));
    return std::min(a.x, b.x) <= 0 && std::min(a.y, b.y) <= 0 && std::max(a.x, b.x) >= float(canvas.width()) &&
           std::max(a.y, b.y) >= float(canvas.height());
}

const Image* ScreenPainter::imageFile(const std::string& path) {
    auto it = images_.find(path);
    if (it != images_.end()) return it->second.get();
    std::unique_ptr<Image> image;
    engine::FileUtils& files = engine::FileUtils::instance();
    if (!path.empty() && files.isFileExist(path)) {
        auto loaded = std::make_unique<Image>();
        if (decodePng(files.getDataFromFile(path), *loaded)) image = std::move(loaded);
    }
    return images_.emplace(path, std::move(image)).first->second.get();
}

ScreenPainter::Picture ScreenPainter::picture(const std::string& name, bool isFrame) {
    Picture p;
    if (isFrame) {
        if (engine::SpriteFrame* f = engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(name)) {
            if (f->getTexture() && (p.image = imageFile(f->getTexture()->getPath()))) {
                const Rect& r = f->getRect();
                // Frame rectangles count from the sheet's top-left corner.
                p.src = r;
            }
            return p;
        }
    }
    if ((p.image = imageFile(name))) p.src = Rect(0, 0, float(p.image->width), float(p.image->height));
    return p;
}

void ScreenPainter::paintImageOrPlaceholder(const Node* node, const std::string& name, bool isFrame, const Rect& box,
                                            const Affine& m, Rgba tint, bool label, Canvas& canvas) {
    // A widget without a file shows nothing, as on the phone.
    if (name.empty() || box.size.width <= 0 || box.size.height <= 0) return;
    Picture pic = picture(name, isFrame);
    if (pic.image) {
        canvas.drawImage(*pic.image, pic.src, box, m, tint);
        return;
    }
    const std::string role = roleOf(node);
    if (const Image* a = art(name)) {
        // Stretched over the box, as a picture of the game would be.
        canvas.drawImage(*a, Rect(0, 0, float(a->width), float(a->height)), box, m, tint);
        // A plain button or panel says what it is for when no caption does.
        if (label && isGenericFile(shortName(name)) && !role.empty())
            paintLabel(roleWords(role), box, m, Rgba{255, 255, 255, mul(235, tint.a)}, canvas);
        return;
    }
    // The placeholder: coloured from the file's name, labelled with the node's role.
    Rgba fill = tinted(placeholderColour(name), tint);
    float radius = std::min(box.size.width, box.size.height) * 0.12f;
    canvas.fillRoundRect(box, radius, m, fill);
    // A small box whose role has a drawn symbol (a booster's kind) shows it.
    if (box.size.width <= 200 && box.size.height <= 200) {
        if (const Image* a = roleArt(node)) {
            Rect src(0, 0, float(a->width), float(a->height));
            canvas.drawImage(*a, src, fitted(box, src.size.width, src.size.height, 0.82f), m, tint);
            return;
        }
    }
    // A placeholder as large as a screen is a backdrop: a label there would only
    // run under what stands on it.
    if (label && box.size.width * box.size.height < 500.0f * 700.0f) {
        std::string text = role;
        if (text.empty() && !isGenericFile(shortName(name))) text = roleWords(shortName(name));
        Rgba colour = labelColour(fill);
        colour.a = mul(colour.a, tint.a);
        paintLabel(text, box, m, colour, canvas);
    }
}

void ScreenPainter::paintSkeleton(const Node* skeleton, const Affine& m, Canvas& canvas) {
    const auto* sk = static_cast<const engine::Skeleton*>(skeleton);
    Rgba tint = displayed(skeleton);
    const Size& size = skeleton->getContentSize();
    if (const Image* a = art(sk->getSkeletonFile())) {
        Rect box = size.width > 0 && size.height > 0 ? boxOf(skeleton)
                                                     : boxAround(skeleton, float(a->width), float(a->height));
        Rect src(0, 0, float(a->width), float(a->height));
        canvas.drawImage(*a, src, fitted(box, src.size.width, src.size.height, 1), m, tint);
        return;
    }
    Rect box =
        size.width > 0 && size.height > 0 ? boxOf(skeleton) : boxAround(skeleton, 2 * kDefaultBox, 2 * kDefaultBox);
    // See-through: a skeleton is mostly an effect over other art.
    Rgba fill = tinted(placeholderColour(sk->getSkeletonFile()), tint);
    fill.a = mul(fill.a, kSkeletonAlpha);
    canvas.fillRoundRect(box, std::min(box.size.width, box.size.height) * 0.2f, m, fill);
    // Its own name, else its file's: an ancestor's name would rather name the screen.
    std::string label = isGenericName(skeleton->getName()) ? "" : roleWords(skeleton->getName());
    if (label.empty()) label = roleWords(shortName(sk->getSkeletonFile()));
    Rgba colour = labelColour(fill);
    colour.a = mul(colour.a, tint.a);
    paintLabel(label, box, m, colour, canvas);
}

void ScreenPainter::paintCaptured(const Sprite* sprite, const Affine& toPixel, const Affine& m, Canvas& canvas) {
    const std::vector<const Node*>& captured = sprite->getTexture()->getCapturedNodes();
    if (captured.empty()) return;
    // Only addresses of nodes on the screen now are used: a captured node may be
    // gone since the capture.
    std::unordered_set<const Node*> wanted(captured.begin(), captured.end());
    again_.clear();
    for (const engine::DrawItem& item : items_) {
        for (const Node* n = item.node; n; n = n->getParent()) {
            if (wanted.count(n)) {
                again_.push_back(item);
                break;
            }
        }
    }
    if (again_.empty()) return;
    // What the texture can hold: the sprite's box on the screen.
    Rect box = boxOf(sprite);
    Vec2 a = m.apply(box.origin), b = m.apply(Vec2(box.getMaxX(), box.getMaxY()));
    PixelClip within{int(std::floor(std::min(a.x, b.x))), int(std::floor(std::min(a.y, b.y))),
                     int(std::ceil(std::max(a.x, b.x))), int(std::ceil(std::max(a.y, b.y)))};
    std::vector<engine::DrawItem> items;
    items.swap(again_);
    for (const engine::DrawItem& item : items) {
        if (auto* s = dynamic_cast<const Sprite*>(item.node);
            s && s->getTexture() && !s->getTexture()->getCapturedNodes().empty())
            continue;  // no texture inside itself
        canvas.setClip(within);
        paintNode(item, toPixel, canvas);
    }
    canvas.resetClip();
}

void ScreenPainter::paintTile(const Sprite* face, const Node* tile, const Affine& m, Rgba tint, Canvas& canvas) {
    Rect box = boxOf(face);
    float w = box.size.width, h = box.size.height;
    // The face covers the tile spacing (176 x 228 of the 192 x 256 frame); the rest
    // is the tile's side, below and right of the face: upper layers sit up and left.
    float sideX = w * (16.0f / 192.0f), sideY = h * (28.0f / 256.0f);
    float radius = std::min(w, h) * 0.1f, edge = std::min(w, h) * 0.025f;
    canvas.fillRoundRect(box, radius, m, tinted(Rgba{158, 132, 90, 255}, tint));
    Rect faceBox(edge, sideY + edge, w - sideX - 2 * edge, h - sideY - 2 * edge);
    canvas.fillRoundRect(faceBox, radius * 0.8f, m, tinted(Rgba{250, 246, 232, 255}, tint));

    TileSymbol sym;
    if (auto* normal = dynamic_cast<const deskPack*>(tile)) {
        sym = tileSymbol(normal->face);
    } else {
        std::string kind = tile->typeName();
        sym = {kind == "NodeCommandTips"    ? "?"
               : kind == "BoyMahjongRocket" ? "\u27B6"
                                            : "\u25A1",
               kind == "NodeCommandTips"    ? "hint"
               : kind == "BoyMahjongRocket" ? "rocket"
                                            : "bucket",
               Rgba{120, 40, 160, 255}};
    }
    Rect symbolBox(faceBox.getMinX(), faceBox.getMinY() + faceBox.size.height * 0.28f, faceBox.size.width,
                   faceBox.size.height * 0.66f);
    paintText(sym.symbol, faceBox.size.height * 0.5f, 0.5f, symbolBox, m, tinted(sym.colour, tint), canvas);
    Rect captionBox(faceBox.getMinX(), faceBox.getMinY() + faceBox.size.height * 0.04f, faceBox.size.width,
                    faceBox.size.height * 0.26f);
    paintText(sym.caption, faceBox.size.height * 0.15f, 0.5f, captionBox, m, tinted(sym.colour, tint), canvas);
}

void ScreenPainter::paintSprite(const Sprite* sprite, const Affine& m, Canvas& canvas) {
    const std::string& frame = sprite->getFrameName();
    Rgba tint = displayed(sprite);
    // A tile's face is drawn as a tile, with its face's picture or without.
    const Node* holder = sprite->getParent();
    const Node* tileNode = holder ? holder->getParent() : nullptr;
    if (auto* tile = dynamic_cast<const NodePlanPaddle*>(tileNode); tile && tile->faceSprite == sprite) {
        if (frame.empty() && sprite->getRequestedFrameName().empty()) return;
        paintTile(sprite, tile, m, tint, canvas);
        return;
    }
    if (frame.empty()) {
        // An empty sprite shows nothing; one whose frame is missing shows its
        // stand-in, in its own box or, without one, at the picture's size.
        const std::string& wanted = sprite->getRequestedFrameName();
        if (wanted.empty()) return;
        const Size& size = sprite->getContentSize();
        bool sized = size.width > 0 && size.height > 0;
        const Image* a = art(wanted);
        Rect box = sized ? boxOf(sprite)
                   : a   ? boxAround(sprite, float(a->width), float(a->height))
                         : boxAround(sprite, kDefaultBox, kDefaultBox);
        paintImageOrPlaceholder(sprite, wanted, true, box, m, tint, sprite->getChildrenCount() == 0, canvas);
        return;
    }
    Rect box = boxOf(sprite);
    Affine flip = Affine::IDENTITY;
    if (sprite->isFlippedX()) flip = Affine{-1, 0, 0, 1, box.size.width, 0};
    if (sprite->isFlippedY()) flip = flip * Affine{1, 0, 0, -1, 0, box.size.height};
    Picture pic = picture(frame, true);
    if (pic.image) {
        canvas.drawImage(*pic.image, pic.src, box, m * flip, tint);
        return;
    }
    // Placeholders keep their label readable: no flip.
    paintImageOrPlaceholder(sprite, frame, true, box, m, tint, sprite->getChildrenCount() == 0, canvas);
}

void ScreenPainter::paintNode(const engine::DrawItem& item, const Affine& toPixel, Canvas& canvas) {
    const Node* n = item.node;
    Affine m = toPixel * item.world;
    if (auto* layer = dynamic_cast<const engine::LayerColor*>(n)) {
        canvas.fillRoundRect(boxOf(layer), 0, m, displayed(layer));
    } else if (auto* sprite = dynamic_cast<const Sprite*>(n)) {
        if (sprite->getTexture() && !sprite->getTexture()->getCapturedNodes().empty()) {
            paintCaptured(sprite, toPixel, m, canvas);
        } else if (sprite->getTexture() && sprite->getTexture()->getPath() == "<render texture>") {
            // A render texture nothing was drawn into: clear.
        } else {
            paintSprite(sprite, m, canvas);
        }
    } else if (dynamic_cast<const engine::Skeleton*>(n)) {
        paintSkeleton(n, m, canvas);
    } else if (std::strcmp(n->typeName(), "Node") == 0) {
        if (const Image* a = nodeArt(n))
            canvas.drawImage(*a, Rect(0, 0, float(a->width), float(a->height)), boxOf(n), m, displayed(n));
    } else if (auto* text = dynamic_cast<const engine::ui::Text*>(n)) {
        Rgba colour =
            tinted(Rgba{text->getTextColor().r, text->getTextColor().g, text->getTextColor().b, text->getTextColor().a},
                   displayed(text));
        paintText(text->getString(), text->getFontSize(), text->getAnchorPoint().x, boxOf(text), m, colour, canvas);
    } else if (auto* bm = dynamic_cast<const engine::ui::TextBMFont*>(n)) {
        paintText(bm->getString(), engine::ui::TextBMFont::kNominalFontSize, bm->getAnchorPoint().x, boxOf(bm), m,
                  displayed(bm), canvas);
    } else if (auto* button = dynamic_cast<const engine::ui::Button*>(n)) {
        bool off = !button->isEnabled();
        const std::string& image = off && !button->getDisabledTextureName().empty() ? button->getDisabledTextureName()
                                                                                    : button->getNormalTextureName();
        auto type = off && !button->getDisabledTextureName().empty() ? button->getDisabledTextureType()
                                                                     : button->getNormalTextureType();
        Rgba tint = displayed(button);
        if (off) tint = tinted(tint, Rgba{150, 150, 150, 255});
        bool captioned = false;
        for (const Node* child : button->getTreeChildren())
            if (auto* caption = dynamic_cast<const engine::ui::Text*>(child);
                caption && caption->isVisible() && !caption->getString().empty())
                captioned = true;
        paintImageOrPlaceholder(button, image, type == engine::ui::Widget::TextureResType::PLIST, boxOf(button), m,
                                tint, !captioned, canvas);
    } else if (auto* view = dynamic_cast<const engine::ui::ImageView*>(n)) {
        paintImageOrPlaceholder(view, view->getTextureName(),
                                view->getTextureType() == engine::ui::Widget::TextureResType::PLIST, boxOf(view), m,
                                displayed(view), view->getTreeChildren().empty(), canvas);
    } else if (auto* bar = dynamic_cast<const engine::ui::LoadingBar*>(n)) {
        Rect box = boxOf(bar);
        Rgba fill =
            tinted(placeholderColour(bar->getTextureName().empty() ? "bar" : bar->getTextureName()), displayed(bar));
        float radius = std::min(box.size.width, box.size.height) * 0.3f;
        canvas.fillRoundRect(box, radius, m, Rgba{40, 40, 50, mul(150, fill.a)});
        float w = box.size.width * bar->getPercent() / 100.0f;
        float x = bar->getDirection() == engine::ui::LoadingBar::Direction::LEFT ? 0 : box.size.width - w;
        canvas.fillRoundRect(Rect(x, 0, w, box.size.height), std::min(radius, w / 2), m, fill);
    } else if (auto* timer = dynamic_cast<const engine::ProgressTimer*>(n)) {
        const Sprite* s = timer->getSprite();
        if (!s || s->getFrameName().empty()) return;
        Rect box = boxOf(s);
        Rgba fill = tinted(tinted(placeholderColour(s->getFrameName()), displayed(s)), displayed(timer));
        float p = timer->getPercentage() / 100.0f;
        if (timer->getType() == engine::ProgressTimer::Type::BAR) {
            Vec2 mid = timer->getMidpoint(), rate = timer->getBarChangeRate();
            float fx = 1 - rate.x * (1 - p), fy = 1 - rate.y * (1 - p);
            Rect shown(box.size.width * (mid.x - mid.x * fx), box.size.height * (mid.y - mid.y * fy),
                       box.size.width * fx, box.size.height * fy);
            canvas.fillRoundRect(shown, 0, m, fill);
        } else if (p > 0) {
            Sweep sweep{box.size.width * timer->getMidpoint().x, box.size.height * timer->getMidpoint().y, 2 * kPi * p,
                        timer->isReverseDirection()};
            canvas.fillRoundRect(box, 0, m, fill, insideSweep, &sweep);
        }
    }
}

void ScreenPainter::paint(const Node* root, const Size& design, Canvas& canvas) {
    canvas.resetClip();
    if (!root || design.width <= 0 || design.height <= 0) {
        canvas.clear(Rgba{0, 0, 0, 255});
        return;
    }
    float sx = float(canvas.width()) / design.width, sy = float(canvas.height()) / design.height;
    // Design points have y up; pixel rows count down from the top.
    Affine toPixel{sx, 0, 0, -sy, 0, float(canvas.height())};
    engine::Renderer::collectDrawList(root, items_);
    // What lies under the last opaque picture over the whole screen is never seen.
    size_t first = items_.size();
    while (first > 0 && !coversCanvas(items_[first - 1], toPixel, canvas)) --first;
    if (first > 0) {
        --first;
    } else {
        canvas.clear(Rgba{0, 0, 0, 255});
    }
    for (size_t i = first; i < items_.size(); ++i) {
        const engine::DrawItem& item = items_[i];
        if (item.clipped) {
            Vec2 a = toPixel.apply(item.clip.origin), b = toPixel.apply({item.clip.getMaxX(), item.clip.getMaxY()});
            canvas.setClip(PixelClip{int(std::floor(std::min(a.x, b.x))), int(std::floor(std::min(a.y, b.y))),
                                     int(std::ceil(std::max(a.x, b.x))), int(std::ceil(std::max(a.y, b.y)))});
        } else {
            canvas.resetClip();
        }
        paintNode(item, toPixel, canvas);
    }
    canvas.resetClip();
}

}  // namespace host
