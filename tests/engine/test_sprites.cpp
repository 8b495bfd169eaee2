// Sprites, sprite frames, textures, the recorded draw path and shader programs.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/ProgressTimer.h"
#include "engine/RenderTexture.h"
#include "engine/Renderer.h"
#include "engine/Scene.h"
#include "engine/Shader.h"
#include "engine/Sprite.h"
#include "engine/Sprite3D.h"

using namespace engine;

namespace {

// Takes sprites from a name lookup to recorded draw commands, on singletons that the whole process
// shares, so the fixture resets them before and after each test. Tests put small text files into
// the overlay of the file layer, let a cache, sprite or program read them, and check the result
// through getters, reference counts and the log. Drawing is checked on the list of commands the
// renderer records, not on pixels. Order matters: files come before the object that reads them,
// and a scene has to be running before actions can advance.
struct SpriteTest : ::testing::Test {
    void SetUp() override { resetAll(); }
    void TearDown() override { resetAll(); }
    // Static and free of test state, so a table-driven test can also call it between cases;
    // otherwise a frame, texture or log line from one case could answer the next. The log is
    // cleared after the singletons are reset, because some tests compare the whole log and not
    // just a part of it.
    static void resetAll() {
        Director::getInstance()->reset();
        SpriteFrameCache::getInstance()->reset();
        TextureCache::getInstance()->reset();
        Renderer::instance().reset();
        FileUtils::instance().reset("");
        clearLog();
        drainPool();
    }
    Scene* runScene() {
        Scene* s = Scene::create();
        Director::getInstance()->runWithScene(s);
        return s;
    }
    // Matches a part of a line, so most tests depend only on the file name being mentioned and not
    // on the wording around it.
    static bool logged(const std::string& part) {
        for (const std::string& l : logLines())
            if (l.find(part) != std::string::npos) return true;
        return false;
    }
    // An overlay entry counts as an existing file, so tests can supply sheets, manifests and
    // images without touching the disk.
    static void files(const std::string& name, const std::string& text) {
        FileUtils::instance().setOverlayFile(name, text);
    }
    // Two frames of different sizes, 10x20 and 30x40, so a content size alone tells which one a
    // sprite shows.
    static void sheet() {
        files("ui/sheet.plist", R"({"frames": {"ui/a.png": [10, 20], "ui/b.png": [30, 40]}})");
        SpriteFrameCache::getInstance()->addSpriteFramesWithFile("ui/sheet.plist");
    }
};

}  // namespace

TEST_F(SpriteTest, SheetAddsItsFramesOnTheSheetTexture) {
    auto* cache = SpriteFrameCache::getInstance();
    sheet();
    ASSERT_TRUE(cache->isSpriteFramesWithFileLoaded("ui/sheet.plist"));
    SpriteFrame* a = cache->getSpriteFrameByName("ui/a.png");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->getOriginalSize(), Size(10, 20));
    ASSERT_NE(a->getTexture(), nullptr);
    // This sheet has no "texture" entry, so the path is derived from the sheet's own:
    // ui/sheet.plist gives ui/sheet.png.
    EXPECT_EQ(a->getTexture()->getPath(), "ui/sheet.png");
    // Compared by pointer: the frames of one sheet share one texture object.
    EXPECT_EQ(cache->getSpriteFrameByName("ui/b.png")->getTexture(), a->getTexture());
    EXPECT_EQ(cache->getSpriteFrameByName("ui/c.png"), nullptr);

    // A named texture; a missing and an unparsable sheet add nothing and say so.
    files("fx/two.plist", R"({"texture": "fx/atlas.png", "frames": {"fx/c.png": [5, 6], "fx/bad.png": "x"}})");
    // Not valid JSON, while the sheet above parses and has just one bad entry. That entry is
    // dropped alone and its neighbour fx/c.png still loads.
    files("fx/broken.plist", "{frames: oops");
    cache->addSpriteFramesWithFile("fx/two.plist");
    cache->addSpriteFramesWithFile("fx/none.plist");
    cache->addSpriteFramesWithFile("fx/broken.plist");
    EXPECT_EQ(cache->getSpriteFrameByName("fx/c.png")->getTexture()->getPath(), "fx/atlas.png");
    EXPECT_EQ(cache->getSpriteFrameByName("fx/bad.png"), nullptr);
    // Two frames from the first sheet plus fx/c.png. The entry whose size is a string is not
    // counted.
    EXPECT_EQ(cache->getFrameCount(), 3u);
    EXPECT_TRUE(logged("fx/none.plist"));
    EXPECT_TRUE(logged("fx/broken.plist"));
    // A failed load must not mark the sheet as loaded, or a caller that checks the mark would take
    // its frames for present.
    EXPECT_FALSE(cache->isSpriteFramesWithFileLoaded("fx/none.plist"));

    // Frames and loaded marks have to go together: a mark that outlived its frames would claim a
    // sheet whose names can no longer be found.
    cache->reset();
    EXPECT_EQ(cache->getFrameCount(), 0u);
    EXPECT_FALSE(cache->isSpriteFramesWithFileLoaded("ui/sheet.plist"));
}

TEST_F(SpriteTest, MissingFrameKeepsTheOldFrameAndRecordsTheName) {
    sheet();
    Sprite* s = Sprite::createWithSpriteFrameName("ui/a.png");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->getFrameName(), "ui/a.png");
    EXPECT_EQ(s->getContentSize(), Size(10, 20));
    EXPECT_EQ(s->getAnchorPoint(), Vec2(0.5f, 0.5f));

    // A failed lookup changes one thing only, the requested name. Frame, frame name and size stay,
    // so the sprite goes on showing ui/a.png.
    s->setSpriteFrame("ui/missing.png");
    EXPECT_EQ(s->getFrameName(), "ui/a.png");
    EXPECT_EQ(s->getContentSize(), Size(10, 20));
    EXPECT_EQ(s->getRequestedFrameName(), "ui/missing.png");
    EXPECT_TRUE(logged("ui/missing.png"));

    s->setSpriteFrame("ui/b.png");
    EXPECT_EQ(s->getFrameName(), "ui/b.png");
    EXPECT_EQ(s->getContentSize(), Size(30, 40));

    // A new sprite stays empty; null frames and textures change nothing.
    Sprite* empty = Sprite::createWithSpriteFrameName("ui/none.png");
    // An unknown name still gives a sprite and not null, so callers may go on to position it or
    // add it to a parent.
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->getSpriteFrame(), nullptr);
    EXPECT_EQ(empty->getFrameName(), "");
    EXPECT_EQ(empty->getRequestedFrameName(), "ui/none.png");
    EXPECT_EQ(empty->getContentSize(), Size(0, 0));
    // The empty sprite has no frame, so this passes a null frame.
    s->setSpriteFrame(empty->getSpriteFrame());
    // The cast selects the pointer overload, since setTexture also accepts a file name.
    s->setTexture(static_cast<Texture2D*>(nullptr));
    EXPECT_EQ(s->getFrameName(), "ui/b.png");
    ASSERT_NE(Sprite::createWithTexture(nullptr), nullptr);
    ASSERT_NE(Sprite::createWithSpriteFrame(nullptr), nullptr);
}

// A name that was neither a frame nor an image logs its line every time it is
// asked for, and is found as soon as its art arrives, whichever way it comes.
TEST_F(SpriteTest, MissedNameLogsEachTimeAndIsFoundOnceItsArtArrives) {
    namespace fs = std::filesystem;
    // A real folder is needed because one case, and the last part of the test, write the image to
    // disk and not to the overlay.
    const std::string root = (fs::temp_directory_path() / "sprite_missed_names").string();
    fs::remove_all(root);
    fs::create_directories(root + "/art");
    // One way for the art to arrive. The size tells which source answered: 5x6 and 7x8 come from
    // frames, 64x64 is the default for an image with no listed size.
    struct Case {
        const char* how;
        std::function<void()> arrive;
        Size size;
    };
    const Case cases[] = {
        {"a frame added",
         [] {
             // The frame has no texture; being registered under the name is enough for it to be
             // found.
             SpriteFrameCache::getInstance()->addSpriteFrame(SpriteFrame::create("art/x.png", nullptr,
                                                                                 Rect(0, 0, 5, 6)),
                                                             "art/x.png");
         },
         Size(5, 6)},
        {"a sheet loaded",
         [] {
             sheet();
             files("art/sheet.plist", R"({"frames": {"art/x.png": [7, 8]}})");
             SpriteFrameCache::getInstance()->addSpriteFramesWithFile("art/sheet.plist");
         },
         Size(7, 8)},
        {"a sheet naming it as its texture",
         [] {
             // Here the name is no frame at all, only the texture of a sheet that did load. The
             // sprite then shows that whole texture at the default size, although no such image
             // file exists.
             files("art/t.plist", R"({"texture": "art/x.png", "frames": {"art/other.png": [1, 1]}})");
             SpriteFrameCache::getInstance()->addSpriteFramesWithFile("art/t.plist");
         },
         Size(64, 64)},
        {"an overlay file", [] { files("art/x.png", "png"); }, Size(64, 64)},
        {"a file written to disk",
         [&] {
             // The stream is a temporary, so the file is closed by the end of this statement. The
             // write bypasses the file layer, which therefore has to be told before it looks at
             // the disk again; an overlay file goes through the layer and needs no such note.
             std::ofstream(root + "/art/x.png") << "png";
             FileUtils::instance().noteFileWritten();
         },
         Size(64, 64)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        resetAll();
        // Must follow resetAll, which sets the root back to an empty path.
        FileUtils::instance().reset(root);
        fs::remove(root + "/art/x.png");
        // Creation is the first miss and the call after it the second, hence two equal log lines.
        // Comparing the whole log also catches a miss that is logged once only or with extra
        // lines.
        Sprite* s = Sprite::createWithSpriteFrameName("art/x.png");
        s->setSpriteFrame("art/x.png");
        const std::vector<std::string> twice(2, "Sprite: sprite frame not found: art/x.png");
        EXPECT_EQ(logLines(), twice);
        EXPECT_EQ(s->getSpriteFrame(), nullptr);
        c.arrive();
        // Drops the two miss lines and anything the arrival logged, so the check for an empty log
        // covers the successful lookup alone.
        clearLog();
        s->setSpriteFrame("art/x.png");
        EXPECT_TRUE(logLines().empty());
        EXPECT_EQ(s->getFrameName(), "art/x.png");
        EXPECT_EQ(s->getContentSize(), c.size);
    }
    // Missed while a write is under way: the files keep no answer then, and
    // neither does the sprite, so the file that write creates is found.
    resetAll();
    FileUtils& fu = FileUtils::instance();
    fu.reset(root);
    fs::remove(root + "/art/x.png");
    // Between beginWrite and endWrite a miss may be out of date at once, so it must not be
    // remembered. That is why the third lookup finds the file without a call to noteFileWritten.
    fu.beginWrite();
    Sprite* s = Sprite::createWithSpriteFrameName("art/x.png");
    s->setSpriteFrame("art/x.png");
    std::ofstream(root + "/art/x.png") << "png";
    s->setSpriteFrame("art/x.png");
    EXPECT_EQ(s->getFrameName(), "art/x.png");
    fu.endWrite();
    // Two misses before the file existed; the third lookup succeeded and added no line.
    EXPECT_EQ(logLines(), std::vector<std::string>(2, "Sprite: sprite frame not found: art/x.png"));

    resetAll();
    fs::remove_all(root);
}

TEST_F(SpriteTest, ImagesTakeTheirSizeFromTheManifest) {
    // A listed image counts as existing even with no file behind it, and the manifest gives its
    // size.
    files("images.json", R"({"bg/main.jpg": [720, 1280], "die/face1.png": [96, 96]})");
    // The content is not image data: for an unlisted file only its existence counts, and its size
    // is the default.
    files("loose.png", "not really a png");
    Sprite* bg = Sprite::create("bg/main.jpg");
    EXPECT_EQ(bg->getContentSize(), Size(720, 1280));
    EXPECT_EQ(bg->getTexture()->getPath(), "bg/main.jpg");
    EXPECT_EQ(bg->getFrameName(), "bg/main.jpg");
    // Asking again returns the same texture object, so textures may be compared by pointer.
    EXPECT_EQ(TextureCache::getInstance()->addImage("bg/main.jpg"), bg->getTexture());

    // Present on disk (here: in the overlay) but not listed: the default size.
    EXPECT_EQ(Sprite::create("loose.png")->getContentSize(), Size(64, 64));
    // A frame name that is no frame but an existing image shows that image.
    EXPECT_EQ(Sprite::createWithSpriteFrameName("die/face1.png")->getContentSize(), Size(96, 96));

    // Missing image: a new sprite stays empty, an existing one keeps its image.
    Sprite* none = Sprite::create("bg/none.jpg");
    ASSERT_NE(none, nullptr);
    EXPECT_EQ(none->getTexture(), nullptr);
    EXPECT_EQ(none->getRequestedFrameName(), "bg/none.jpg");
    // As with frames, a failed change by name leaves the shown image alone.
    bg->setTexture("bg/none.jpg");
    EXPECT_EQ(bg->getFrameName(), "bg/main.jpg");
    EXPECT_TRUE(logged("bg/none.jpg"));
    bg->setTexture("die/face1.png");
    EXPECT_EQ(bg->getContentSize(), Size(96, 96));
}

TEST_F(SpriteTest, GreyCopyPatternSharesTheFrameAndKeepsAProgramState) {
    sheet();
    Sprite* src = Sprite::createWithSpriteFrameName("ui/a.png");
    src->setPosition(100, 200);
    src->setScale(0.5f);
    Sprite* copy = Sprite::create();
    copy->setPosition(src->getPosition());
    copy->setScale(src->getScale());
    // Sharing the frame brings the content size along. Position and scale belong to the node and
    // had to be copied one by one.
    copy->setSpriteFrame(src->getSpriteFrame());
    EXPECT_EQ(copy->getSpriteFrame(), src->getSpriteFrame());
    EXPECT_EQ(copy->getContentSize(), Size(10, 20));

    Program* p = Program::createWithSources(Program::POSITION_TEXTURE_COLOR_NO_MVP_VERT, "void main(){}");
    ASSERT_NE(p, nullptr);
    ProgramState* st = ProgramState::get(p);
    ASSERT_NE(st, nullptr);
    copy->setProgramState(st);
    // Until now only the pool holds the copy, so without this reference the drain would destroy
    // it. The source sprite is not retained and must not be used after the drain.
    copy->retain();
    drainPool();  // only the sprite keeps the state, and the state its program
    ASSERT_EQ(copy->getProgramState(), st);
    EXPECT_EQ(st->getReferenceCount(), 1u);
    EXPECT_EQ(st->getProgram(), p);
    EXPECT_EQ(p->getReferenceCount(), 1u);
    // With a count of one, releasing the old state before retaining the new one would destroy the
    // very object being set.
    copy->setProgramState(st);  // the same state again changes no count
    EXPECT_EQ(st->getReferenceCount(), 1u);
    // Gives back the reference taken before the drain, so the copy does not outlive the test.
    copy->release();
}

TEST_F(SpriteTest, ProgramFailsOnAMissingFragmentAndRebuildsInPlace) {
    const std::string vert = Program::POSITION_TEXTURE_COLOR_NO_MVP_VERT;
    // The fragment text comes through file access; a missing file reads as empty.
    EXPECT_EQ(Program::createWithSources(vert, FileUtils::instance().getStringFromFile("pile/none.fsh")), nullptr);
    // A source holding only whitespace is treated like an empty one, in the same way as a missing
    // file.
    EXPECT_EQ(Program::createWithSources(vert, " \n"), nullptr);
    EXPECT_EQ(Program::createWithSources("", "void main(){}"), nullptr);
    EXPECT_EQ(ProgramState::get(nullptr), nullptr);

    files("pile/grey.fsh", "void main() { gl_FragColor = vec4(0.5); }");
    Program* p = Program::createWithSources(vert, FileUtils::instance().getStringFromFile("pile/grey.fsh"));
    ASSERT_NE(p, nullptr);
    // Creating a program takes its sources but does not link it; linking is a separate step.
    EXPECT_FALSE(p->isLinked());
    EXPECT_TRUE(p->link());
    p->updateUniforms();
    EXPECT_TRUE(p->isLinked());

    // The renderer was recreated: reset, the same sources again, link, uniforms.
    std::string frag = p->getFragmentSource();
    p->reset();
    EXPECT_FALSE(p->isLinked());
    // After a reset there is nothing to link until initWithSources has run, so the order is reset,
    // sources, link, uniforms. The object stays the same throughout, and pointers to it remain
    // valid.
    EXPECT_FALSE(p->link());
    EXPECT_TRUE(p->initWithSources(vert, frag));
    EXPECT_TRUE(p->link());
    p->updateUniforms();
    EXPECT_EQ(p->getResetCount(), 1);
    // The failed attempt counts too: one link before the reset, one failed right after it, one
    // after the sources were set again.
    EXPECT_EQ(p->getLinkCount(), 3);
    EXPECT_EQ(p->getUpdateUniformsCount(), 2);
    EXPECT_EQ(p->getFragmentSource(), frag);
}

namespace {

// The shape of a sprite that draws extra effect quads under and over itself.
struct LayeredSprite : Sprite {
    static LayeredSprite* create() { return createObject<LayeredSprite>(); }
    void draw(Renderer* r, const Affine& t, uint32_t flags) override {
        // Visibility is worked out again only when the transform changed. In other frames the
        // stored answer is used, so it has to live in the object.
        if (flags & FLAGS_TRANSFORM_DIRTY) visible = r->checkVisibility(t, getContentSize());
        if (!visible) return;
        under.init(globalZ_, texture_, underState, blend_, &quad_, 1, t, flags);
        r->addCommand(&under);
        trianglesCommand_.init(globalZ_, texture_, programState_, blend_, triangles_, t, flags);
        r->addCommand(&trianglesCommand_);
        over.init(globalZ_, texture_, nullptr, blend_, &quad_, 1, t, flags);
        r->addCommand(&over);
    }
    // Starting at false is harmless because the first draw arrives with the transform marked dirty
    // and sets it.
    bool visible = false;
    ProgramState* underState = nullptr;
    QuadCommand under, over;
};

}  // namespace

TEST_F(SpriteTest, RenderPassRecordsCommandsAndRemembersVisibility) {
    sheet();
    Scene* scene = runScene();
    auto* back = Sprite::createWithSpriteFrameName("ui/b.png");
    back->setName("back");
    // This sprite is added first but must be recorded last, which shows that global z outranks the
    // order of children.
    back->setGlobalZOrder(5);
    back->setBlendFunc(BlendFunc::ADDITIVE);
    scene->addChild(back);
    auto* layered = LayeredSprite::create();
    layered->setSpriteFrame("ui/a.png");
    layered->setName("layered");
    ProgramState* st = ProgramState::get(Program::createWithSources("v", "f"));
    layered->underState = st;
    scene->addChild(layered);
    auto* empty = Sprite::create();  // nothing to draw
    scene->addChild(empty);

    Renderer& r = Renderer::instance();
    r.renderScene(scene);
    const auto& cmds = r.commands();
    // Three commands from the layered sprite, one from the back sprite and none from the sprite
    // without a texture.
    ASSERT_EQ(cmds.size(), 4u);
    // The layered sprite's three commands, then the one at global z 5.
    EXPECT_EQ(cmds[0].kind, RenderCommand::Kind::Quad);
    EXPECT_EQ(cmds[0].programState, st);
    EXPECT_EQ(cmds[0].quadCount, 1u);
    EXPECT_EQ(cmds[1].kind, RenderCommand::Kind::Triangles);
    // A plain sprite is one rectangle: four corners, and two triangles of three indices each.
    EXPECT_EQ(cmds[1].vertexCount, 4u);
    EXPECT_EQ(cmds[1].indexCount, 6u);
    EXPECT_EQ(cmds[2].kind, RenderCommand::Kind::Quad);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(cmds[size_t(i)].nodeName, "layered");
        EXPECT_EQ(cmds[size_t(i)].textureName, "ui/sheet.png");
    }
    EXPECT_EQ(cmds[3].nodeName, "back");
    EXPECT_EQ(cmds[3].globalZ, 5);
    EXPECT_EQ(cmds[3].blend, (BlendFunc{BLEND_ONE, BLEND_ONE}));
    EXPECT_NE(cmds[3].flags & FLAGS_TRANSFORM_DIRTY, 0u);  // first draw

    // Nothing moved: the flags stay clean and the remembered answer stands.
    r.setVisibilityAnswer(false);
    r.renderScene(scene);
    ASSERT_EQ(r.commands().size(), 4u);
    EXPECT_EQ(r.commands()[3].flags & FLAGS_DIRTY_MASK, 0u);
    // Moved: both sprites test again and drop out.
    scene->setPosition(1, 0);
    r.renderScene(scene);
    EXPECT_TRUE(r.commands().empty());
}

TEST_F(SpriteTest, RenderTextureRecordsTheNodesCapturedBetweenBeginAndEnd) {
    sheet();
    Scene* scene = runScene();
    Node* root = Node::create();
    root->setName("root");
    scene->addChild(root);
    Node* board = Node::create();
    board->setName("6");
    root->addChild(board);
    Sprite* tile = Sprite::createWithSpriteFrameName("ui/a.png");
    tile->setName("7");
    board->addChild(tile);

    RenderTexture* rt = RenderTexture::create(720, 1280);
    ASSERT_NE(rt, nullptr);
    Renderer& r = Renderer::instance();
    r.visitNode(board);  // outside begin/end: drawn, not captured
    // Removes the command of the uncaptured visit, so the count at the end covers only what
    // follows.
    r.clear();
    rt->begin();
    r.visitNode(board);
    r.visitNode(tile);
    rt->end();
    r.visitNode(root);
    // One path for each visitNode call between begin and end, built from the node names starting
    // at "root". The earlier visit of the board and the later one of the root leave no path.
    EXPECT_EQ(rt->getCapturedPaths(), (std::vector<std::string>{"root/6", "root/6/7"}));
    // Commands drawn into the target stay out of the recorded frame.
    ASSERT_EQ(r.commands().size(), 1u);

    Sprite* shot = Sprite::createWithTexture(rt->getTexture());
    shot->setFlippedY(true);
    // The target's texture has the size of the target and carries the captured paths, so a sprite
    // made from it can tell what was drawn.
    EXPECT_EQ(shot->getContentSize(), Size(720, 1280));
    EXPECT_EQ(shot->getTexture()->getCapturedPaths().size(), 2u);
    EXPECT_TRUE(rt->getSprite()->isFlippedY());
    EXPECT_EQ(rt->getSprite()->getTexture(), rt->getTexture());
    // A zero width is refused with null and does not give an empty target.
    EXPECT_EQ(RenderTexture::create(0, 10), nullptr);
}

TEST_F(SpriteTest, ProgressTimerIsDrivenAsAPercentHolder) {
    sheet();
    Scene* scene = runScene();
    ProgressTimer* pt = ProgressTimer::create(Sprite::createWithSpriteFrameName("ui/b.png"));
    ASSERT_NE(pt, nullptr);
    scene->addChild(pt);
    pt->setType(ProgressTimer::Type::RADIAL);
    // The timer takes its size from the sprite it was given.
    EXPECT_EQ(pt->getContentSize(), Size(30, 40));
    EXPECT_FLOAT_EQ(pt->getPercentage(), 0);

    pt->runAction(ProgressTo::create(1.0, 100));
    Director::getInstance()->advance(0.5);
    // Half of a one-second run from 0 to 100, with a tolerance for the summed time steps.
    EXPECT_NEAR(pt->getPercentage(), 50, 1e-3);
    Director::getInstance()->advance(0.5);
    EXPECT_FLOAT_EQ(pt->getPercentage(), 100);
    // Starts from 80 whatever the current value is, here 100, and ends at 20.
    pt->runAction(ProgressFromTo::create(0.25, 80, 20));
    Director::getInstance()->advance(0.25);
    EXPECT_FLOAT_EQ(pt->getPercentage(), 20);

    PercentHolder* holder = pt;
    // Values are clamped to the range 0 to 100: 150 becomes 100 and -3 becomes 0.
    holder->setProgressPercent(150);
    EXPECT_FLOAT_EQ(pt->getPercentage(), 100);
    holder->setProgressPercent(-3);
    EXPECT_FLOAT_EQ(holder->getProgressPercent(), 0);
    // A timer without a sprite is still created, like a sprite without a frame.
    EXPECT_NE(ProgressTimer::create(nullptr), nullptr);
}

TEST_F(SpriteTest, Sprite3DRecordsModelTextureAndRotation) {
    files("images.json", R"({"robust/skin.png": [128, 128]})");
    Scene* scene = runScene();
    Sprite3D* die = Sprite3D::create("robust/die.c3b");
    ASSERT_NE(die, nullptr);
    // The model file is not there. Its name is logged, but the object exists and keeps the name.
    EXPECT_TRUE(logged("robust/die.c3b"));
    die->setTexture("robust/skin.png");
    die->setRotation3D(Vec3(230, 60, 96));
    die->setGlobalZOrder(1);
    die->setScale(50);
    scene->addChild(die);
    EXPECT_EQ(die->getModelFile(), "robust/die.c3b");
    ASSERT_NE(die->getTexture(), nullptr);
    EXPECT_EQ(die->getTexture()->getPath(), "robust/skin.png");
    die->runAction(RotateBy::create(1.0, Vec3(0, 90, 0)));
    Director::getInstance()->advance(1.0);
    // The turn is added to the starting angle: 60 + 90 = 150 about y.
    EXPECT_NEAR(die->getRotation3D().y, 150, 1e-3);

    die->setTexture("robust/none.png");  // kept name, kept texture
    EXPECT_EQ(die->getTextureFile(), "robust/none.png");
    EXPECT_EQ(die->getTexture()->getPath(), "robust/skin.png");

    Renderer::instance().renderScene(scene);
    // The 3D sprite gives one command, carrying the texture that was kept after the failed change.
    ASSERT_EQ(Renderer::instance().commands().size(), 1u);
    EXPECT_EQ(Renderer::instance().commands()[0].globalZ, 1);
    EXPECT_EQ(Renderer::instance().commands()[0].textureName, "robust/skin.png");
}
