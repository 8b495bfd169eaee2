// The grey sprite: the copy it makes of a sprite, what it hands the renderer, the
// effect's reference counting, and the rebuild after the graphics context returns.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/GreySprite.h"
#include "core/ParseTurn.h"
#include "engine/EventDispatcher.h"
#include "engine/FileUtils.h"
#include "engine/Scene.h"
#include "engine/Shader.h"
#include "engine/Sprite.h"
#include "tests/support/GameTest.h"

using namespace engine;

namespace {

class GreySpriteTest : public mjtest::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        // The frame is built in memory over a 40 by 30 texture and then put in the cache under its
        // name, so the tests do not depend on a sprite sheet being loaded.
        frame = SpriteFrame::create("ui/mail.png", Texture2D::create("ui/mail.png", Size(40, 30)), Rect(0, 0, 40, 30));
        SpriteFrameCache::getInstance()->addSpriteFrame(frame, "ui/mail.png");
    }
    // The commands the named node handed the renderer, in draw order.
    std::vector<RenderCommand> drawnBy(const std::string& name) {
        std::vector<RenderCommand> out;
        // Commands are picked by node name, so a test must name its sprite before drawing. An
        // unnamed one would give an empty list.
        for (const RenderCommand& c : drawn())
            if (c.nodeName == name) out.push_back(c);
        return out;
    }
    // Sends the same event the effect listens for when the graphics context returns, so the
    // rebuild runs without a real context being lost.
    static void recreateRenderer() { EventDispatcher::instance().dispatchCustomEvent(ParseTurn::RENDERER_RECREATED); }

    SpriteFrame* frame = nullptr;
};

TEST_F(GreySpriteTest, GreyCopyKeepsPlaceScaleAndFrameAndDrawsOnceThroughTheGreyProgram) {
    Sprite* source = Sprite::createWithSpriteFrame(frame);
    source->setPosition(100, 200);
    source->setScale(0.5f);
    scene()->addChild(source);

    throughoutIntrospectionRoom* grey = throughoutIntrospectionRoom::FormalAndSetGray(source);
    ASSERT_NE(grey, nullptr);
    // The copy comes back without a parent even though its source is in the scene. The caller has
    // to add it, and to remove or hide the source if only the grey one should show.
    EXPECT_EQ(grey->getParent(), nullptr);
    EXPECT_EQ(grey->getPosition(), Vec2(100, 200));
    EXPECT_FLOAT_EQ(grey->getScaleX(), 0.5f);
    EXPECT_FLOAT_EQ(grey->getScaleY(), 0.5f);
    EXPECT_EQ(grey->getSpriteFrame(), frame);

    ProgramState* state = grey->getHigh()->getGLProgramState();
    ASSERT_NE(state, nullptr);
    // The effect and the sprite share one program state object, so rebuilding it in the effect
    // also serves the sprite.
    EXPECT_EQ(grey->getProgramState(), state);
    EXPECT_TRUE(state->getProgram()->isLinked());
    EXPECT_EQ(state->getProgram()->getFragmentSource(),
              FileUtils::instance().getStringFromFile(ParallelGreyScale::FRAGMENT_FILE));
    EXPECT_EQ(state->getProgram()->getVertexSource(), Program::POSITION_TEXTURE_COLOR_NO_MVP_VERT);

    grey->setName("grey");
    scene()->addChild(grey);
    std::vector<RenderCommand> cmds = drawnBy("grey");
    // A single command means the grey drawing replaces the ordinary one. Two would mean the
    // coloured sprite is drawn as well.
    ASSERT_EQ(cmds.size(), 1u);
    EXPECT_EQ(cmds[0].kind, RenderCommand::Kind::Triangles);
    EXPECT_EQ(cmds[0].programState, state);
}

TEST_F(GreySpriteTest, SetHighWithTheCurrentEffectChangesNoCountAndAnotherReleasesTheOld) {
    throughoutIntrospectionRoom* sprite = throughoutIntrospectionRoom::create();
    scene()->addChild(sprite);
    ParallelGreyScale* first = ParallelGreyScale::create();
    first->retain();  // our own hold, so counts stay readable
    sprite->setHigh(first);
    // Counts are compared with these values and not with fixed numbers, since references from
    // creation are included in them.
    unsigned held = first->getReferenceCount();
    unsigned stateHeld = first->getGLProgramState()->getReferenceCount();

    // Setting the effect that is already in place must neither add a reference nor drop one, for
    // the effect and for its program state alike.
    sprite->setHigh(first);
    EXPECT_EQ(first->getReferenceCount(), held);
    EXPECT_EQ(first->getGLProgramState()->getReferenceCount(), stateHeld);

    ParallelGreyScale* second = ParallelGreyScale::create();
    sprite->setHigh(second);
    // The sprite gives up exactly one reference to the old effect. Without the test's own hold,
    // the old effect might be destroyed here and could not be read.
    EXPECT_EQ(first->getReferenceCount(), held - 1);
    EXPECT_EQ(sprite->getProgramState(), second->getGLProgramState());
    first->release();
}

TEST_F(GreySpriteTest, RendererRecreationRebuildsTheProgramAndTheSpriteStaysGrey) {
    throughoutIntrospectionRoom* grey =
        throughoutIntrospectionRoom::FormalAndSetGray(Sprite::createWithSpriteFrame(frame));
    grey->setName("grey");
    scene()->addChild(grey);
    // State and program are captured before the event, because the rebuild has to happen inside
    // these same objects: the command drawn afterwards must still carry this state.
    ProgramState* state = grey->getProgramState();
    Program* program = state->getProgram();
    std::string fragment = program->getFragmentSource();

    recreateRenderer();

    EXPECT_EQ(program->getResetCount(), 1);
    // One from creation plus one from the rebuild gives 2, for init, link and uniforms alike,
    // while reset happens only in the rebuild and so stands at 1.
    EXPECT_EQ(program->getInitCount(), 2);
    EXPECT_EQ(program->getLinkCount(), 2);
    EXPECT_EQ(program->getUpdateUniformsCount(), 2);
    EXPECT_TRUE(program->isLinked());
    EXPECT_EQ(program->getFragmentSource(), fragment);
    std::vector<RenderCommand> cmds = drawnBy("grey");
    ASSERT_EQ(cmds.size(), 1u);
    EXPECT_EQ(cmds[0].programState, state);
}

// A shader that cannot be read leaves the effect without a program state: the
// sprite draws with its default program, effects in the list are skipped on both
// sides of it, and a later recreation builds the missing program after all.
TEST_F(GreySpriteTest, EffectWithoutProgramDrawsTheDefaultAndIsBuiltOnRecreation) {
    // Must come before the effects are created, because they read the shader file at that point.
    FileUtils::instance().markMissing(ParallelGreyScale::FRAGMENT_FILE);
    throughoutIntrospectionRoom* sprite =
        throughoutIntrospectionRoom::FormalAndSetGray(Sprite::createWithSpriteFrame(frame));
    sprite->setName("grey");
    ParallelGreyScale* under = ParallelGreyScale::create();
    ParallelGreyScale* over = ParallelGreyScale::create();
    // Added in the order over, under, while the drawing expected below is under, sprite, over. The
    // number decides the place: negative is drawn before the sprite, positive after it.
    sprite->RaiseEffect(over, 1);
    sprite->RaiseEffect(under, -1);
    scene()->addChild(sprite);
    EXPECT_EQ(sprite->getHigh()->getGLProgramState(), nullptr);

    std::vector<RenderCommand> cmds = drawnBy("grey");
    ASSERT_EQ(cmds.size(), 1u);
    // Three effects are attached but only one command comes out, with no program state of its own:
    // the two in the list are left out entirely.
    EXPECT_EQ(cmds[0].programState, nullptr);

    // The file has to be readable again before the event is sent, since the rebuild reads it anew.
    FileUtils::instance().removeOverlay(ParallelGreyScale::FRAGMENT_FILE);
    recreateRenderer();
    ASSERT_NE(sprite->getHigh()->getGLProgramState(), nullptr);

    cmds = drawnBy("grey");
    // One quad for the effect below, the sprite's own triangles, then one quad for the effect
    // above. Each carries the state of its own effect.
    ASSERT_EQ(cmds.size(), 3u);
    EXPECT_EQ(cmds[0].kind, RenderCommand::Kind::Quad);
    EXPECT_EQ(cmds[0].programState, under->getGLProgramState());
    EXPECT_EQ(cmds[1].kind, RenderCommand::Kind::Triangles);
    EXPECT_EQ(cmds[1].programState, sprite->getHigh()->getGLProgramState());
    EXPECT_EQ(cmds[2].kind, RenderCommand::Kind::Quad);
    EXPECT_EQ(cmds[2].programState, over->getGLProgramState());
}

TEST_F(GreySpriteTest, HiddenByTheVisibilityTestDrawsNothing) {
    throughoutIntrospectionRoom* grey =
        throughoutIntrospectionRoom::FormalAndSetGray(Sprite::createWithSpriteFrame(frame));
    grey->setName("grey");
    scene()->addChild(grey);
    Renderer::instance().setVisibilityAnswer(false);
    EXPECT_TRUE(drawnBy("grey").empty());
    // The renderer is a single shared object, so the answer is set back to keep later drawing from
    // being suppressed too.
    Renderer::instance().setVisibilityAnswer(true);
}

}  // namespace
