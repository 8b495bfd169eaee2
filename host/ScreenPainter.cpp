#include "host/ScreenPainter.h"

#include <algorithm>
#include <cmath>

#include "engine/FileUtils.h"
#include "engine/Node.h"
#include "engine/ProgressTimer.h"
#include "engine/Scene.h"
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

void ScreenPainter::paintImageOrPlaceholder(const std::string& name, bool isFrame, const Rect& box, const Affine& m,
                                            Rgba tint, bool label, Canvas& canvas) {
    if (name.empty() || box.size.width <= 0 || box.size.height <= 0) return;
    Picture pic = picture(name, isFrame);
    if (pic.image) {
        canvas.drawImage(*pic.image, pic.src, box, m, tint);
        return;
    }
    Rgba fill = tinted(placeholderColour(name), tint);
    float radius = std::min(box.size.width, box.size.height) * 0.12f;
    canvas.fillRoundRect(box, radius, m, fill);
    if (label) {
        Rgba text = labelColour(fill);
        text.a = mul(text.a, tint.a);
        paintLabel(shortName(name), box, m, text, canvas);
    }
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
    if (frame.empty()) return;  // an empty sprite, or art that is missing: nothing is shown
    Rgba tint = displayed(sprite);
    const Node* holder = sprite->getParent();
    const Node* tileNode = holder ? holder->getParent() : nullptr;
    if (auto* tile = dynamic_cast<const NodePlanPaddle*>(tileNode); tile && tile->faceSprite == sprite) {
        paintTile(sprite, tile, m, tint, canvas);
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
    paintImageOrPlaceholder(frame, true, box, m, tint, sprite->getChildrenCount() == 0, canvas);
}

void ScreenPainter::paintNode(const engine::DrawItem& item, const Affine& toPixel, Canvas& canvas) {
    const Node* n = item.node;
    Affine m = toPixel * item.world;
    if (auto* layer = dynamic_cast<const engine::LayerColor*>(n)) {
        canvas.fillRoundRect(boxOf(layer), 0, m, displayed(layer));
    } else if (auto* sprite = dynamic_cast<const Sprite*>(n)) {
        paintSprite(sprite, m, canvas);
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
            if (dynamic_cast<const engine::ui::Text*>(child) && child->isVisible()) captioned = true;
        paintImageOrPlaceholder(image, type == engine::ui::Widget::TextureResType::PLIST, boxOf(button), m, tint,
                                !captioned, canvas);
    } else if (auto* view = dynamic_cast<const engine::ui::ImageView*>(n)) {
        paintImageOrPlaceholder(view->getTextureName(),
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
    canvas.clear(Rgba{0, 0, 0, 255});
    if (!root || design.width <= 0 || design.height <= 0) return;
    float sx = float(canvas.width()) / design.width, sy = float(canvas.height()) / design.height;
    // Design points have y up; pixel rows count down from the top.
    Affine toPixel{sx, 0, 0, -sy, 0, float(canvas.height())};
    engine::Renderer::collectDrawList(root, items_);
    for (const engine::DrawItem& item : items_) {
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
