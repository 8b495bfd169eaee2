// The picture of the screen and the desktop window: a small fixture scene drawn
// into the picture buffer, and the window's input through the real touch dispatch
// under SDL's dummy video driver.
#include <gtest/gtest.h>

#include <SDL.h>
#include <png.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/FileUtils.h"
#include "engine/ProgressTimer.h"
#include "engine/RenderTexture.h"
#include "engine/Renderer.h"
#include "engine/Scene.h"
#include "engine/Skeleton.h"
#include "engine/Sprite.h"
#include "engine/UIButton.h"
#include "engine/UILoadingBar.h"
#include "engine/UIScrollView.h"
#include "engine/UIText.h"
#include "host/Canvas.h"
#include "host/DesktopWindow.h"
#include "host/Png.h"
#include "host/ScreenPainter.h"
#include "tests/support/GameTest.h"

namespace {

using namespace engine;
using host::Rgba;

constexpr Rgba kBackground{200, 0, 0, 255};

bool near(Rgba a, Rgba b, int tolerance = 3) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

// A colour channel of above at alpha drawn over below.
uint8_t over(int below, int above, int alpha) { return uint8_t((above * alpha + below * (255 - alpha) + 127) / 255); }

std::string show(Rgba c) {
    return "(" + std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + ")";
}

LayerColor* layer(Node* parent, Color4B colour, Rect box) {
    LayerColor* l = LayerColor::create(colour, box.size.width, box.size.height);
    l->setPosition(box.origin);
    parent->addChild(l);
    return l;
}

class ScreenTest : public mjtest::GameTest {
protected:
    // The running scene drawn at the design size (720 x 1280).
    host::Canvas draw() {
        host::Canvas canvas(720, 1280);
        host::ScreenPainter painter;
        painter.paint(scene(), Size(720, 1280), canvas);
        return canvas;
    }
    // The pixel at a design point (y up).
    static Rgba at(const host::Canvas& c, float x, float y) { return c.pixel(int(x), int(1280 - y)); }
};

TEST_F(ScreenTest, NodesShowInTheirPlaceOrderAndColour) {
    layer(scene(), Color4B(200, 0, 0, 255), Rect(0, 0, 720, 1280));
    // Order: the later sibling covers the earlier one; a higher global z covers both.
    layer(scene(), Color4B(0, 0, 255, 255), Rect(0, 0, 100, 100));
    layer(scene(), Color4B(0, 255, 0, 255), Rect(50, 0, 100, 100));
    layer(scene(), Color4B(255, 255, 0, 255), Rect(0, 200, 100, 100))->setGlobalZOrder(1);
    layer(scene(), Color4B(0, 255, 255, 255), Rect(50, 200, 100, 100));
    // Hidden: itself, or through its parent.
    layer(scene(), Color4B(255, 255, 255, 255), Rect(300, 0, 50, 50))->setVisible(false);
    Node* hiddenParent = Node::create();
    scene()->addChild(hiddenParent);
    hiddenParent->setVisible(false);
    layer(hiddenParent, Color4B(255, 255, 255, 255), Rect(400, 0, 50, 50));
    // A child under its parent's transform: scaled by 2, then turned a quarter clockwise.
    Node* parent = Node::create();
    parent->setPosition(Vec2(400, 600));
    parent->setScale(2);
    scene()->addChild(parent);
    layer(parent, Color4B(255, 0, 255, 255), Rect(0, 0, 20, 10));
    Node* turned = Node::create();
    turned->setPosition(Vec2(400, 900));
    turned->setRotation(90);
    turned->setScale(2);
    scene()->addChild(turned);
    layer(turned, Color4B(255, 0, 255, 255), Rect(0, 0, 20, 10));
    // A dim layer: black at half alpha over the background.
    layer(scene(), Color4B(0, 0, 0, 128), Rect(0, 1100, 720, 100));
    // Opacity of a node.
    layer(scene(), Color4B(0, 0, 255, 255), Rect(600, 0, 50, 50))->setOpacity(64);

    host::Canvas c = draw();
    struct Case {
        const char* what;
        Vec2 point;
        Rgba expected;
    };
    const Rgba magenta{255, 0, 255, 255};
    const Case cases[] = {
        {"blue alone", {25, 50}, {0, 0, 255, 255}},
        {"green over blue", {75, 50}, {0, 255, 0, 255}},
        {"yellow above by global z", {75, 250}, {255, 255, 0, 255}},
        {"cyan beside it", {125, 250}, {0, 255, 255, 255}},
        {"hidden node", {325, 25}, kBackground},
        {"child of hidden parent", {425, 25}, kBackground},
        {"scaled child inside", {435, 615}, magenta},
        {"scaled child beyond its box", {445, 615}, kBackground},
        {"turned child: +x goes down", {410, 870}, magenta},
        {"turned child: not to the right", {430, 910}, kBackground},
        {"dim layer at half alpha", {360, 1150}, {100, 0, 0, 255}},
        {"opacity 64", {625, 25}, {150, 0, 64, 255}},
    };
    for (const Case& k : cases) {
        Rgba got = at(c, k.point.x, k.point.y);
        EXPECT_TRUE(near(got, k.expected)) << k.what << ": " << show(got) << " not " << show(k.expected);
    }
}

TEST_F(ScreenTest, ATextIsDrawnInsideItsBoxInItsColour) {
    layer(scene(), Color4B(200, 0, 0, 255), Rect(0, 0, 720, 1280));
    // Wider in the real font than by the width model: it shrinks into its box.
    ui::Text* text = ui::Text::create("WWWW", "", 40);
    text->setTextColor(Color4B(255, 255, 255, 255));
    text->setPosition(Vec2(360, 640));
    text->setAnchorPoint(Vec2(0.5f, 0.5f));
    scene()->addChild(text);
    Size box = text->getContentSize();
    host::Canvas c = draw();
    int inside = 0, outside = 0;
    for (int y = 500; y < 780; ++y) {
        for (int x = 200; x < 520; ++x) {
            Rgba p = at(c, float(x), float(y));
            if (near(p, kBackground, 10)) continue;
            bool in = std::abs(float(x) - 360) <= box.width / 2 + 1 && std::abs(float(y) - 640) <= box.height / 2 + 1;
            ++(in ? inside : outside);
            // White ink over red: green and blue rise together.
            EXPECT_NEAR(p.g, p.b, 3) << x << "," << y;
        }
    }
    EXPECT_GT(inside, 100) << "the text is drawn";
    EXPECT_EQ(outside, 0) << "nothing outside its " << box.width << " x " << box.height << " box";
}

TEST_F(ScreenTest, PicturesPlaceholdersAndPercentBars) {
    layer(scene(), Color4B(200, 0, 0, 255), Rect(0, 0, 720, 1280));
    // A picture file: drawn as it is (one colour here).
    host::Canvas green(4, 4);
    green.clear(Rgba{0, 180, 0, 255});
    std::string file = profileDir() + "/green.png";
    ASSERT_EQ(host::writePng(file, green), "");
    FileUtils::instance().setOverlayFile("pics/green.png", FileUtils::instance().getStringFromFile(file));
    Sprite* pic = Sprite::create("pics/green.png");
    pic->setPosition(Vec2(100, 100));
    scene()->addChild(pic);
    // No picture: a placeholder in the name's colour.
    SpriteFrameCache::getInstance()->addSpriteFramesWithFile("winter/newspaper/neither.plist");
    Sprite* none = Sprite::createWithSpriteFrameName("winter/newspaper/neither/dump_bb.png");
    none->setPosition(Vec2(400, 300));
    scene()->addChild(none);
    // A sprite whose art is missing: a placeholder in the name's colour, 64 units wide.
    Sprite* missing = Sprite::create("pics/absent.png");
    missing->setPosition(Vec2(600, 100));
    scene()->addChild(missing);
    // A bar at 25 %, filled from the left.
    ui::LoadingBar* bar = ui::LoadingBar::create("bars/level.png", 25);
    bar->setContentSize(Size(400, 20));
    bar->setAnchorPoint(Vec2(0, 0));
    bar->setPosition(Vec2(100, 800));
    scene()->addChild(bar);
    // A radial timer at 25 %: the first quarter clockwise from 12 o'clock.
    ProgressTimer* timer =
        ProgressTimer::create(Sprite::createWithSpriteFrameName("winter/newspaper/neither/dump_bb.png"));
    timer->setContentSize(timer->getSprite()->getContentSize());
    timer->setAnchorPoint(Vec2(0, 0));
    timer->setPosition(Vec2(100, 950));
    timer->setPercentage(25);
    scene()->addChild(timer);

    host::Canvas c = draw();
    Rgba frameColour = host::ScreenPainter::placeholderColour("winter/newspaper/neither/dump_bb.png");
    Rgba barColour = host::ScreenPainter::placeholderColour("bars/level.png");
    EXPECT_TRUE(near(at(c, 100, 100), Rgba{0, 180, 0, 255})) << show(at(c, 100, 100));
    EXPECT_TRUE(near(at(c, 400 - 80, 300 - 110), frameColour)) << show(at(c, 320, 190));
    Rgba absentColour = host::ScreenPainter::placeholderColour("pics/absent.png");
    EXPECT_TRUE(near(at(c, 600 - 24, 100 - 24), absentColour)) << show(at(c, 576, 76));
    EXPECT_TRUE(near(at(c, 600 - 36, 100), kBackground)) << "beyond its box: " << show(at(c, 564, 100));
    EXPECT_TRUE(near(at(c, 140, 810), barColour)) << "filled: " << show(at(c, 140, 810));
    EXPECT_FALSE(near(at(c, 300, 810), barColour)) << "not filled: " << show(at(c, 300, 810));
    Size s = timer->getContentSize();
    EXPECT_TRUE(near(at(c, 100 + s.width * 0.75f, 950 + s.height * 0.75f), frameColour)) << "swept quarter";
    EXPECT_TRUE(near(at(c, 100 + s.width * 0.25f, 950 + s.height * 0.75f), kBackground)) << "not swept";
}

// A one-colour picture of w x h pixels (alpha included) in the asset tree at path.
void overlayPicture(const std::string& dir, const std::string& path, int w, int h, Rgba colour) {
    std::vector<uint8_t> rgba;
    for (int i = 0; i < w * h; ++i) rgba.insert(rgba.end(), {colour.r, colour.g, colour.b, colour.a});
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = png_uint_32(w);
    image.height = png_uint_32(h);
    image.format = PNG_FORMAT_RGBA;
    std::string file = dir + "/picture.png";
    ASSERT_TRUE(png_image_write_to_file(&image, file.c_str(), 0, rgba.data(), 0, nullptr)) << image.message;
    FileUtils::instance().setOverlayFile(path, FileUtils::instance().getStringFromFile(file));
}

TEST_F(ScreenTest, RolesNameWhatANodeIsForNotItsFile) {
    struct Case {
        std::vector<std::string> chain;  // names from the top node down to the one labelled
        std::string role;
    };
    const Case cases[] = {
        {{"booster_hint", "content", "button"}, "hint"},
        {{"settings", "close_button"}, "close"},
        {{"day_row", "day_3", "icon"}, "day 3"},
        {{"", "#2", "bg"}, ""},
    };
    for (const Case& c : cases) {
        Node* parent = scene();
        for (const std::string& name : c.chain) {
            Node* n = Node::create();
            n->setName(name);
            parent->addChild(n);
            parent = n;
        }
        EXPECT_EQ(host::ScreenPainter::roleOf(parent), c.role) << c.chain.back();
    }
}

// What the painter shows for art the game lacks: our drawn stand-in when there
// is one (for the frame's name, or the node's role), a placeholder of a
// skeleton's bounds; and a render texture shows the live nodes drawn into it,
// so a guide's dim layer keeps a clear hole over the guided node.
TEST_F(ScreenTest, StandInsSkeletonsAndTheGuidesSpotlight) {
    layer(scene(), Color4B(200, 0, 0, 255), Rect(0, 0, 720, 1280));
    // The guide: a dim layer over the screen, then the copy of the guided node.
    LayerColor* guided = layer(scene(), Color4B(0, 255, 0, 255), Rect(100, 1000, 100, 100));
    layer(scene(), Color4B(0, 0, 0, 200), Rect(0, 0, 720, 1280));
    RenderTexture* texture = RenderTexture::create(720, 1280);
    texture->begin();
    Renderer::instance().visitNode(guided);
    texture->end();
    Sprite* copy = Sprite::createWithTexture(texture->getTexture());
    copy->setPosition(Vec2(360, 640));
    copy->setFlippedY(true);
    scene()->addChild(copy);

    const Rgba blue{0, 0, 255, 255}, yellow{255, 255, 0, 255};
    overlayPicture(profileDir(), "art/pics/coin.png", 40, 40, blue);
    overlayPicture(profileDir(), "art/role/reveal.png", 10, 10, yellow);
    // A missing frame with a stand-in and no size: drawn at the picture's size.
    Sprite* coin = Sprite::createWithSpriteFrameName("pics/coin.png");
    coin->setPosition(Vec2(100, 100));
    scene()->addChild(coin);
    // A booster's button whose file is missing: the symbol of its kind.
    Node* booster = Node::create();
    booster->setName("booster_reveal");
    scene()->addChild(booster);
    auto* button = ui::Button::create("enclosing/hud/booster_bg.png");
    button->setContentSize(Size(100, 100));
    button->setPosition(Vec2(300, 100));
    booster->addChild(button);
    // A skeleton without art: a see-through placeholder of its bounds.
    Skeleton* pet = Skeleton::create("fx/pet.skel", "fx/pet.atlas", 1);
    pet->setPosition(Vec2(500, 100));
    scene()->addChild(pet);

    host::Canvas c = draw();
    const Rgba dimmed{over(200, 0, 200), 0, 0, 255};
    Rgba petFill = host::ScreenPainter::placeholderColour("fx/pet.skel");
    Rgba petSeen{over(dimmed.r, petFill.r, 120), over(0, petFill.g, 120), over(0, petFill.b, 120), 255};
    struct Case {
        const char* what;
        Vec2 point;
        Rgba expected;
    };
    const Case cases[] = {
        {"the stand-in", {100 + 15, 100 + 15}, blue},
        {"beyond the stand-in's 40 units", {100 + 25, 100}, dimmed},
        {"the booster's kind", {300, 100}, yellow},
        {"the skeleton's placeholder", {500 - 50, 100 - 50}, petSeen},
        {"beyond the skeleton's 128 units", {500 - 70, 100}, dimmed},
        {"the guided node through the dim", {150, 1050}, {0, 255, 0, 255}},
        {"the dim beside it", {400, 1050}, dimmed},
    };
    for (const Case& k : cases) {
        Rgba got = at(c, k.point.x, k.point.y);
        EXPECT_TRUE(near(got, k.expected, 4)) << k.what << ": " << show(got) << " not " << show(k.expected);
    }
    // The guided node is gone: the copy shows nothing of it (its address is
    // only compared with live nodes).
    guided->removeFromParent();
    drainPool();
    c = draw();
    EXPECT_TRUE(near(at(c, 150, 1050), dimmed, 4)) << show(at(c, 150, 1050));
}

// A backdrop over the whole screen: an opaque one hides what lies under it and
// nothing above; one with see-through pixels hides nothing.
TEST_F(ScreenTest, AnOpaqueFullScreenPictureHidesOnlyWhatLiesUnderIt) {
    const Rgba sky{40, 90, 200, 255};
    overlayPicture(profileDir(), "art/bg/opaque.png", 720, 1280, sky);
    overlayPicture(profileDir(), "art/bg/glass.png", 720, 1280, Rgba{0, 0, 0, 0});
    for (const char* picture : {"bg/opaque.png", "bg/glass.png"}) {
        SCOPED_TRACE(picture);
        scene()->removeAllChildren();
        layer(scene(), Color4B(200, 0, 0, 255), Rect(0, 0, 720, 1280));
        Sprite* backdrop = Sprite::createWithSpriteFrameName(picture);
        backdrop->setPosition(Vec2(360, 640));
        scene()->addChild(backdrop);
        layer(scene(), Color4B(0, 255, 0, 255), Rect(0, 0, 100, 100));
        host::Canvas c = draw();
        const bool opaque = std::string(picture) == "bg/opaque.png";
        EXPECT_TRUE(near(at(c, 360, 640), opaque ? sky : kBackground)) << show(at(c, 360, 640));
        EXPECT_TRUE(near(at(c, 50, 50), Rgba{0, 255, 0, 255})) << "above it: " << show(at(c, 50, 50));
    }
}

TEST_F(ScreenTest, AScrollViewClipsWhatScrollsOutOfItsBox) {
    layer(scene(), Color4B(200, 0, 0, 255), Rect(0, 0, 720, 1280));
    auto* scroll = ui::ScrollView::create();
    scroll->setContentSize(Size(200, 200));
    scroll->setAnchorPoint(Vec2(0, 0));
    scroll->setPosition(Vec2(100, 100));
    scroll->setInnerContainerSize(Size(200, 600));
    scene()->addChild(scroll);
    layer(scroll, Color4B(0, 0, 255, 255), Rect(0, 0, 200, 600));
    host::Canvas c = draw();
    EXPECT_TRUE(near(at(c, 200, 200), Rgba{0, 0, 255, 255})) << show(at(c, 200, 200));
    EXPECT_TRUE(near(at(c, 200, 400), kBackground)) << "clipped: " << show(at(c, 200, 400));
}

// The window under SDL's dummy driver: a mouse press and release on a button
// reaches its handler once through the view and the event dispatcher; Escape
// is the back key; closing the window ends the pumping.
TEST_F(ScreenTest, TheWindowTurnsTheMouseIntoTouchesAndEscapeIntoTheBackKey) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    int clicks = 0;
    auto* button = ui::Button::create("ui/ok.png");
    button->setContentSize(Size(200, 80));
    button->setPosition(Vec2(360, 300));
    button->addClickEventListener([&](Ref*) { ++clicks; });
    scene()->addChild(button);
    int backs = 0;
    auto* keys = EventListenerKeyboard::create();
    keys->onKeyReleased = [&](EventKeyboard::KeyCode k, Event*) { backs += k == EventKeyboard::KeyCode::KEY_BACK; };
    EventDispatcher::instance().addEventListenerWithSceneGraphPriority(keys, scene());

    std::string error;
    auto window = host::DesktopWindow::open("test", Size(720, 1280), error);
    ASSERT_TRUE(window) << error;
    host::Canvas canvas(720, 1280);
    host::ScreenPainter().paint(scene(), Size(720, 1280), canvas);
    window->present(canvas);

    Vec2 p = window->windowPoint(Vec2(360, 300));
    auto mouse = [&](Uint32 type) {
        SDL_Event e{};
        e.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = int(p.x);
        e.button.y = int(p.y);
        SDL_PushEvent(&e);
    };
    auto key = [](Uint32 type) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = SDLK_ESCAPE;
        SDL_PushEvent(&e);
    };
    mouse(SDL_MOUSEBUTTONDOWN);
    mouse(SDL_MOUSEBUTTONUP);
    key(SDL_KEYDOWN);
    key(SDL_KEYUP);
    EXPECT_TRUE(window->pumpEvents());
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(backs, 1);

    // A press that ends outside the button is no click.
    mouse(SDL_MOUSEBUTTONDOWN);
    p = window->windowPoint(Vec2(360, 900));
    mouse(SDL_MOUSEBUTTONUP);
    EXPECT_TRUE(window->pumpEvents());
    EXPECT_EQ(clicks, 1);

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    EXPECT_FALSE(window->pumpEvents());
}

}  // namespace
