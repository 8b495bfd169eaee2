// The shared message dialog and the double-coins information popup: their texts,
// the dim layer, press feedback and closing; and the popup skeleton itself,
// through a small popup built on it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/LayerCoins100Eai.h"
#include "core/PopupKit.h"
#include "core/RulerPublicStaticShow.h"
#include "core/TallScreen.h"
#include "core/Texts.h"
#include "engine/Engine.h"
#include "engine/FileUtils.h"
#include "engine/Layouts.h"
#include "engine/NotificationCenter.h"
#include "engine/Scene.h"
#include "engine/Timeline.h"
#include "engine/UIButton.h"
#include "engine/UIText.h"
#include "tests/support/GameTest.h"

using namespace engine;

namespace {

// Layout nodes are looked up by table entry, never by a literal name. With the inline layout used
// further down, closePath() resolves entries 6, 7 and 8 to content/panel/close_button.
std::string e(int entry) { return getEncEnterBothId(entry); }

// Paths below a popup's root.
std::string panelPath() { return e(6) + "/" + e(7); }
std::string closePath() { return panelPath() + "/" + e(8); }
std::string actionPath() { return panelPath() + "/" + e(319); }

// Has to stay the same entry as the one in actionPath(): TagPopup wires the button by this number,
// while the other tests find it by the path built from the entry's name.
constexpr int kActionEntry = 319;

// Built on the skeleton: records the tag of every acted-on button, then does what
// a popup does by default.
class TagPopup : public PopupLayer {
public:
    using PopupLayer::init;
    static TagPopup* create(const std::string& layout) { return createObject<TagPopup>(layout); }
    bool init(const std::string& layout) {
        if (!PopupLayer::init()) return false;
        // Opening the layout must come before the wiring, which searches inside the panel returned
        // here. For a missing layout the panel is null, and wireButton then gives back null too,
        // so init still succeeds.
        panel = openLayout(layout, 35);
        // The last argument becomes the button's tag, and onButton records that tag: 4 for the
        // close button, 7 for the action button.
        closeButton = wireButton(panel, kPopupCloseButton, 4);
        actionButton = wireButton(panel, kActionEntry, 7);
        // Entry 3999 has no node in the layout. The null result shows that an absent button
        // neither fails init nor disturbs the two wired before it.
        missingButton = wireButton(panel, 3999, 9);
        return true;
    }

    Node* panel = nullptr;
    ui::Widget* closeButton = nullptr;
    ui::Widget* actionButton = nullptr;
    ui::Widget* missingButton = nullptr;
    // Tags in the order the buttons acted. A tap that arrives while the popup is already closing
    // is added as well.
    std::vector<int> acted;

    // The home queue's steps asked for so far.
    static int queuePosts() {
        // Counts over the whole list of recorded posts, including those made before the popup
        // existed, so a test has to compare with a count it took earlier.
        const auto& posts = NotificationCenter::instance().posts();
        return static_cast<int>(std::count_if(posts.begin(), posts.end(), [](const NotificationCenter::PostRecord& p) {
            return p.name == "check_show_layer";
        }));
    }
    // Stays at -1 until onClosed has run. A real count is zero or more, so a popup that was
    // removed without the call cannot pass for one that saw no posts.
    int postsBeforeOnClosed = -1;

protected:
    void onButton(Node* button) override {
        // Recorded before the base handler runs, so the entry is made whether or not that handler
        // goes on to close the popup.
        acted.push_back(button->getTag());
        PopupLayer::onButton(button);
    }
    // Takes the count at the moment of the call. If the queue's post came before onClosed, this
    // number would already be one higher than the test's own earlier count.
    void onClosed() override { postsBeforeOnClosed = queuePosts(); }
};

class Dialogs : public mjtest::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        InitInitializationString();
    }
    void TearDown() override {
        // Drops inline layout files and the layouts parsed from them, so that a later test asking
        // for the same name does not get this test's version.
        FileUtils::instance().clearOverlay();
        Layouts::resetCache();
        GameTest::TearDown();
    }

    RulerPublicStaticShow* openDialog(const std::string& layout, int title, int body, int button, int lines) {
        RulerPublicStaticShow* d = RulerPublicStaticShow::create();
        if (!d) return nullptr;
        // The dialog joins the scene before init builds its contents. The name is what the closing
        // tests search for afterwards: a null result from getChildByName means the dialog has
        // gone.
        scene()->addChild(d, 10, "dialog");
        // The result of init is not passed on, so a caller gets a dialog even when its layout is
        // missing and has to check the labels for null.
        d->init(layout, title, body, button, lines);
        return d;
    }

    Node* under(Node* root, const std::string& path) { return findByPath(root, path); }

    int plays(const std::string& sound) const {
        const auto paths = playedPaths();
        // Matches the full path exactly and counts every play so far, which lets a test tell one
        // closing sound from two.
        return static_cast<int>(std::count(paths.begin(), paths.end(), "scientist/" + sound + ".ogg"));
    }

    // The black alpha-200 layer inside the dim holder, as large as the holder.
    void expectDimmed(Node* root) {
        Node* holder = under(root, e(1));
        // A failed ASSERT returns from this helper only. The calling test is marked as failed but
        // carries on with its next line.
        ASSERT_NE(holder, nullptr);
        LayerColor* dim = nullptr;
        for (Node* c : holder->getChildren())
            if (auto* l = dynamic_cast<LayerColor*>(c)) dim = l;
        ASSERT_NE(dim, nullptr);
        EXPECT_EQ(dim->getColor(), Color3B::BLACK);
        EXPECT_EQ(dim->getOpacity(), 200);
        EXPECT_EQ(dim->getContentSize().width, holder->getContentSize().width);
        EXPECT_EQ(dim->getContentSize().height, holder->getContentSize().height);
    }
};

// Title, body and button are text ids, not layout entries. From two lines up the body is broken
// into that many lines; below two it is shown as stored.
struct DialogUse {
    const char* layout;
    int title, body, button, lines;
};

class DialogUses : public Dialogs, public ::testing::WithParamInterface<DialogUse> {};

TEST_P(DialogUses, ShowsTitleBodyAndButtonTextsInTheOpeningFrames) {
    const DialogUse& u = GetParam();
    RulerPublicStaticShow* d = openDialog(u.layout, u.title, u.body, u.button, u.lines);
    ASSERT_NE(d, nullptr);
    // No frame has been stepped yet, so the opening sound and all the texts checked below must
    // come from init itself and not from a later update.
    EXPECT_EQ(plays("aab_thi_dhtml"), 1);
    ASSERT_NE(d->getRoot(), nullptr);
    EXPECT_EQ(d->getRoot()->getPosition(), Vec2(0, 0));
    expectDimmed(d->getRoot());

    ASSERT_NE(d->getTitleLabel(), nullptr);
    ASSERT_NE(d->getBodyLabel(), nullptr);
    ASSERT_NE(d->getButtonLabel(), nullptr);
    // Compares node pointers, not texts: each getter must return the very node of the layout,
    // which a label created beside it would not satisfy.
    EXPECT_EQ(d->getTitleLabel(), under(d->getRoot(), panelPath() + "/" + e(9) + "/Text"));
    EXPECT_EQ(d->getBodyLabel(), under(d->getRoot(), panelPath() + "/" + e(1400)));
    EXPECT_EQ(d->getButtonLabel(), under(d->getRoot(), actionPath() + "/Text"));
    // Without this check a missing title text would make the next comparison pass, with an empty
    // string on both sides.
    EXPECT_FALSE(getStringById(u.title).empty());
    EXPECT_EQ(d->getTitleLabel()->getString(), getStringById(u.title));
    EXPECT_EQ(d->getButtonLabel()->getString(), getStringById(u.button));
    const std::string body = d->getBodyLabel()->getString();
    if (u.lines >= 2) {
        EXPECT_EQ(body, DifficultLongStringToMainland(getStringById(u.body), u.lines));
        // A body of n lines holds n - 1 line breaks, so the uses with lines = 2 must contain
        // exactly one.
        EXPECT_EQ(std::count(body.begin(), body.end(), '\n'), u.lines - 1);
    } else {
        EXPECT_EQ(body, getStringById(u.body));
    }
}

INSTANTIATE_TEST_SUITE_P(TheFourUses, DialogUses,
                         ::testing::Values(DialogUse{"ccd_terr_translation.csb", 17, 0, 3, 1},
                                           DialogUse{"ccd_terr_sad.csb", 46, 47, 48, 2},
                                           DialogUse{"ccd_terr_mistake.csb", 8, 0, 3, 1},
                                           DialogUse{"formal/wind_ice.csb", 303, 305, 302, 2}));

TEST_F(Dialogs, BuildsOnlyOnce) {
    RulerPublicStaticShow* d = openDialog("ccd_terr_mistake.csb", 8, 0, 3, 1);
    ASSERT_NE(d, nullptr);
    Node* root = d->getRoot();
    // A second init is refused and must leave the first build alone: same root, still one child,
    // and title 8 instead of 46.
    EXPECT_FALSE(d->init("ccd_terr_sad.csb", 46, 47, 48, 2));
    EXPECT_EQ(d->getRoot(), root);
    EXPECT_EQ(d->getChildrenCount(), 1u);
    EXPECT_EQ(d->getTitleLabel()->getString(), getStringById(8));
}

// Which popup and which of its buttons is tapped.
struct CloseCase {
    bool infoPopup;
    bool actionButton;
};

class Closing : public Dialogs, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(Closing, PressFeedbackThenRemovalAThirdOfASecondAfterTheTap) {
    const CloseCase& c = GetParam();
    Layer* popup = nullptr;
    if (c.infoPopup) {
        // This popup is complete when create returns, whereas the shared dialog needs the separate
        // init call made by openDialog.
        popup = LayerCoins100Eai::create();
        ASSERT_NE(popup, nullptr);
        scene()->addChild(popup, 10, "dialog");
    } else {
        popup = openDialog("ccd_terr_sad.csb", 46, 47, 48, 2);
        ASSERT_NE(popup, nullptr);
    }
    // Both popups are handled as a plain Layer here, which has no getRoot, so the test relies on
    // the root being the first child in each.
    Node* root = popup->getChildren().at(0);
    // Lets the opening frames finish, so that the button has its resting size and place before the
    // touch point is taken from it.
    step(40);

    auto* button = dynamic_cast<ui::Widget*>(under(root, c.actionButton ? actionPath() : closePath()));
    ASSERT_NE(button, nullptr);
    const Vec2 at = worldCentre(button);

    // Pressed: smaller and grey; a cancelled touch restores it and closes nothing.
    ASSERT_TRUE(touchBegin(at));
    EXPECT_FLOAT_EQ(button->getScale(), 0.9f);
    EXPECT_EQ(button->getColor(), Color3B(180, 180, 180));
    ASSERT_TRUE(touchCancel(at));
    EXPECT_FLOAT_EQ(button->getScale(), 1.0f);
    EXPECT_EQ(button->getColor(), Color3B::WHITE);
    // Thirty frames is longer than the 20 a close takes, so a close wrongly started by the
    // cancelled touch would have removed the popup by now.
    step(30);
    EXPECT_EQ(popup->getParent(), scene());
    EXPECT_EQ(plays("aab_she_container"), 0);

    ASSERT_TRUE(touchBegin(at));
    ASSERT_TRUE(touchEnd(at));
    EXPECT_FLOAT_EQ(button->getScale(), 1.0f);
    EXPECT_EQ(button->getColor(), Color3B::WHITE);
    EXPECT_EQ(plays("aab_she_container"), 1);
    // A second tap while it closes changes nothing.
    ASSERT_TRUE(tapNode(button));
    // The second tap does reach the button, as tapNode reports, but the sound count stays at 1
    // because a running close is not started again.
    EXPECT_EQ(plays("aab_she_container"), 1);

    // A third of a second is 20 frames at 60 per second. The popup must still be there after 19
    // and be gone after 21, which leaves one frame of tolerance on either side.
    step(19);
    EXPECT_EQ(popup->getParent(), scene());
    step(2);
    EXPECT_EQ(scene()->getChildByName("dialog"), nullptr);
    EXPECT_EQ(plays("aab_oth_follow"), 0);
}

INSTANTIATE_TEST_SUITE_P(BothButtonsOfBothPopups, Closing,
                         ::testing::Values(CloseCase{false, false}, CloseCase{false, true}, CloseCase{true, false},
                                           CloseCase{true, true}));

TEST_F(Dialogs, ClosingPlaysTheClosingFrames) {
    RulerPublicStaticShow* d = openDialog("ccd_terr_translation.csb", 17, 0, 3, 1);
    ASSERT_NE(d, nullptr);
    Node* content = under(d->getRoot(), e(6));
    step(40);
    EXPECT_FLOAT_EQ(content->getScale(), 1.0f);
    ASSERT_TRUE(tapNode(under(d->getRoot(), closePath())));
    // The popup may leave the scene during the 20 frames below. This extra reference keeps it and
    // its content node alive until the opacity has been read, and the release at the end balances
    // it.
    d->retain();
    step(20);
    // The layout's closing frames shrink and fade the content out.
    EXPECT_LT(content->getOpacity(), 20);
    d->release();
}

TEST_F(Dialogs, ALayoutWithoutTheActionButtonStillShowsAndClosesByItsCloseButton) {
    // The overlay is stored as .json while the dialog asks for the .csb name, so the loader has to
    // map one to the other. This layout has no action button and its timeline holds no closing
    // frames, only a duration.
    FileUtils::instance().setOverlayFile("notice_plain.json", R"({
      "name": "Plain", "size": [720, 1280],
      "children": [
        {"type": "Panel", "name": "dim_holder", "anchor": [0, 0], "size": [720, 1280], "touchEnabled": true},
        {"name": "content", "position": [360, 640], "children": [
          {"type": "Image", "name": "panel", "size": [600, 440], "children": [
            {"type": "Button", "name": "close_button", "position": [560, 400], "size": [72, 72]},
            {"name": "title", "position": [300, 380], "children": [{"type": "Text", "name": "Text"}]},
            {"type": "Text", "name": "body", "position": [300, 235]}
          ]}
        ]}
      ],
      "timeline": {"duration": 100}
    })");
    RulerPublicStaticShow* d = openDialog("notice_plain.csb", 46, 47, 48, 2);
    ASSERT_NE(d, nullptr);
    ASSERT_NE(d->getTitleLabel(), nullptr);
    EXPECT_EQ(d->getTitleLabel()->getString(), getStringById(46));
    EXPECT_EQ(d->getBodyLabel()->getString(), DifficultLongStringToMainland(getStringById(47), 2));
    // The missing button only costs its own label. Title and body are filled in as usual, so each
    // label has to be checked for null separately.
    EXPECT_EQ(d->getButtonLabel(), nullptr);
    expectDimmed(d->getRoot());

    // A tap elsewhere on the dim layer is swallowed and closes nothing.
    step(40);
    // The content sits at y 640 and the panel is 440 high, so a point at y 100 lies below the
    // panel. The tap is still taken because the dim holder is touch enabled.
    ASSERT_TRUE(tapAt(Vec2(100, 100)));
    step(30);
    ASSERT_EQ(d->getParent(), scene());
    ASSERT_TRUE(tapNode(under(d->getRoot(), closePath())));
    // One frame past the 20 of a close: removal keeps its time even though this layout has nothing
    // to animate.
    step(21);
    EXPECT_EQ(scene()->getChildByName("dialog"), nullptr);
}

TEST_F(Dialogs, InfoPopupShowsItsTextsAndTags) {
    auto* info = LayerCoins100Eai::create();
    ASSERT_NE(info, nullptr);
    scene()->addChild(info);
    EXPECT_EQ(plays("aab_thi_dhtml"), 1);
    Node* root = info->getRoot();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->getPosition(), Vec2(0, 0));
    expectDimmed(root);
    // The tags come from the popup's own constants, which is how its handler can tell the two
    // buttons apart.
    EXPECT_EQ(under(root, closePath())->getTag(), LayerCoins100Eai::kTagClose);
    EXPECT_EQ(under(root, actionPath())->getTag(), LayerCoins100Eai::kTagOk);
    auto text = [&](const std::string& path) { return dynamic_cast<ui::Text*>(under(root, path))->getString(); };
    EXPECT_EQ(text(panelPath() + "/" + e(9) + "/Text"), getStringById(41));
    EXPECT_EQ(text(panelPath() + "/" + e(1400)), DifficultLongStringToMainland(getStringById(42), 2));
    EXPECT_EQ(text(actionPath() + "/Text"), getStringById(3));
}

TEST_F(Dialogs, MissingLayoutGivesAnEmptyDialogThatDoesNotCrash) {
    RulerPublicStaticShow* d = openDialog("no_such_dialog.csb", 17, 0, 3, 1);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->getTitleLabel(), nullptr);
    EXPECT_EQ(d->getBodyLabel(), nullptr);
    EXPECT_EQ(d->getButtonLabel(), nullptr);
    step(60);
    // With no layout there is no button to tap, and the dialog does not remove itself: it stays in
    // the scene until someone takes it out.
    EXPECT_EQ(d->getParent(), scene());
}

class TallDialogs : public Dialogs {
protected:
    // Set in the constructor because the test framework runs that before SetUp, so the base
    // fixture already finds the tall setting when it starts.
    TallDialogs() { setup.tallScreen = true; }
    void SetUp() override {
        Dialogs::SetUp();
        Expression_18_9(1);
    }
};

TEST_F(TallDialogs, BothPopupsRaiseTheirRootBy80) {
    RulerPublicStaticShow* d = openDialog("ccd_terr_translation.csb", 17, 0, 3, 1);
    ASSERT_NE(d, nullptr);
    // The tall screen is 1440 high and the layouts 1280. Half of the 160 left over is 80, which
    // centres the popup vertically.
    EXPECT_EQ(d->getRoot()->getPosition(), Vec2(0, 80));
    auto* info = LayerCoins100Eai::create();
    scene()->addChild(info, 11);
    EXPECT_EQ(info->getRoot()->getPosition(), Vec2(0, 80));
    // The dim layer still covers the whole tall screen.
    Node* dim = under(d->getRoot(), e(1));
    // Because the root is raised by 80, the dim holder has to reach at least 80 below the root's
    // origin and 1360 above it. Otherwise a strip at the bottom or top of the 1440 would stay
    // bright.
    EXPECT_LE(dim->convertToWorldSpace(Vec2(0, 0)).y, 0.0f);
    EXPECT_GE(dim->convertToWorldSpace(Vec2(0, dim->getContentSize().height)).y, 1440.0f);
}

TEST_F(Dialogs, SkeletonButtonsActAtTheEndOfATouchAndTheCloseHappensOnce) {
    TagPopup* popup = TagPopup::create("ccd_terr_translation.csb");
    ASSERT_NE(popup, nullptr);
    scene()->addChild(popup, 0, "popup");
    EXPECT_EQ(plays("aab_thi_dhtml"), 1);
    ASSERT_NE(popup->closeButton, nullptr);
    ASSERT_NE(popup->actionButton, nullptr);
    // The absent entry 3999 gives null while the buttons wired before it keep working.
    EXPECT_EQ(popup->missingButton, nullptr);
    EXPECT_EQ(popup->actionButton->getTag(), 7);
    step(40);

    // Pressed: smaller and grey; a cancelled touch gives the look back and does nothing.
    popup->onPopupTouch(popup->actionButton, ui::Widget::TouchEventType::BEGAN);
    EXPECT_FLOAT_EQ(popup->actionButton->getScale(), 0.9f);
    EXPECT_EQ(popup->actionButton->getColor(), Color3B(180, 180, 180));
    popup->onPopupTouch(popup->actionButton, ui::Widget::TouchEventType::CANCELED);
    EXPECT_FLOAT_EQ(popup->actionButton->getScale(), 1.0f);
    EXPECT_EQ(popup->actionButton->getColor(), Color3B::WHITE);
    // Neither the press nor the cancel may reach onButton; only the end of a touch does.
    EXPECT_TRUE(popup->acted.empty());
    EXPECT_FALSE(popup->isClosing());

    // A tap acts with the button's tag; the default action closes. A tap on the
    // other button while closing still arrives, but closes nothing again.
    ASSERT_TRUE(tapNode(popup->actionButton));
    EXPECT_TRUE(popup->isClosing());
    // A close that is already running makes close() return false, so callers can tell whether
    // their own call started it.
    EXPECT_FALSE(popup->close());
    ASSERT_TRUE(tapNode(popup->closeButton));
    // Both taps reach onButton, in this order, yet the sound is played once: the guard against a
    // double close sits in close() and not in the touch handling.
    EXPECT_EQ(popup->acted, (std::vector<int>{7, 4}));
    EXPECT_EQ(plays("aab_she_container"), 1);
    // Read before any frame is stepped after the tap, so the close itself must have moved the
    // timeline to frame 80.
    EXPECT_EQ(popup->getTimeline()->getCurrentFrame(), 80);

    step(19);
    EXPECT_EQ(popup->getParent(), scene());
    step(2);
    EXPECT_EQ(scene()->getChildByName("popup"), nullptr);
}

TEST_F(Dialogs, SkeletonWithAMissingLayoutGivesAnEmptyPopupThatStillCloses) {
    TagPopup* popup = TagPopup::create("no_such_popup.csb");
    ASSERT_NE(popup, nullptr);
    scene()->addChild(popup, 0, "popup");
    // Root and timeline exist even without a layout. Code that uses them needs no null check for
    // this case, but code that uses the panel or its buttons does.
    ASSERT_NE(popup->getRoot(), nullptr);
    ASSERT_NE(popup->getTimeline(), nullptr);
    EXPECT_EQ(popup->panel, nullptr);
    EXPECT_EQ(popup->closeButton, nullptr);
    // The missing layout is not silent: the log has to name the file, so the empty popup can be
    // traced to it.
    const auto lines = logged();
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& l) {
        return l.find("no_such_popup.csb has no dim holder") != std::string::npos;
    }));

    // The first close returns true even for an empty popup. Silent leaves out the sound only; the
    // removal still follows after the usual time.
    EXPECT_TRUE(popup->close(CloseSound::Silent));
    EXPECT_EQ(plays("aab_she_container"), 0);
    step(21);
    EXPECT_EQ(scene()->getChildByName("popup"), nullptr);
}

// The home queue's next step comes with the removal of a popup that asked for it:
// after its own onClosed, in the frame it goes, once; never for one that did not
// ask or took it back, nor before its time is up.
struct QueueCase {
    const char* name;
    // set asks for the queue step before the tap, and cleared takes the request back once the
    // close is already running.
    bool set, cleared;
    int expected;
};

class HomeQueueOnClose : public Dialogs, public ::testing::WithParamInterface<QueueCase> {};

TEST_P(HomeQueueOnClose, PostsAsThePopupGoes) {
    const QueueCase& c = GetParam();
    TagPopup* popup = TagPopup::create("ccd_terr_translation.csb");
    ASSERT_NE(popup, nullptr);
    scene()->addChild(popup, 0, "popup");
    if (c.set) popup->continueHomeQueueOnClose();
    step(40);
    // Taken after the opening, so posts made up to then do not count towards the expected number.
    const int before = TagPopup::queuePosts();
    ASSERT_TRUE(tapNode(popup->closeButton));
    // Withdrawn after the close has begun and still effective, so the request must be read when
    // the popup goes and not when it is tapped.
    if (c.cleared) popup->continueHomeQueueOnClose(false);
    // A second tap during the close must not lead to a second post.
    ASSERT_TRUE(tapNode(popup->actionButton));
    step(19);
    EXPECT_EQ(TagPopup::queuePosts(), before);
    // The removal would otherwise drop the last reference, and the popup's parent and recorded
    // count are read after it.
    popup->retain();
    step(2);
    EXPECT_EQ(popup->getParent(), nullptr);
    // Equal to the earlier count even when a post was asked for, which places that post after
    // onClosed. In the Asked case the total then rises by one.
    EXPECT_EQ(popup->postsBeforeOnClosed, before);
    EXPECT_EQ(TagPopup::queuePosts(), before + c.expected);
    popup->release();
    // Waits well past the removal to show that the post is not repeated, and that letting go of
    // the popup posts nothing either.
    step(30);
    EXPECT_EQ(TagPopup::queuePosts(), before + c.expected);
}

// The name becomes part of the test's name, so it may hold only letters, digits and underscores
// and must differ from case to case.
INSTANTIATE_TEST_SUITE_P(Cases, HomeQueueOnClose,
                         ::testing::Values(QueueCase{"Asked", true, false, 1}, QueueCase{"NotAsked", false, false, 0},
                                           QueueCase{"TakenBack", true, true, 0}),
                         [](const ::testing::TestParamInfo<QueueCase>& i) { return std::string(i.param.name); });

// Each look of the press feedback: what a press, a move, a cancel and the end of
// a touch do to the button and to its holder, and that only the end answers it.
struct LookCase {
    const char* name;
    PressLook look;
    // pressedScale is the button's own scale while held, holderScale that of its parent. They are
    // kept apart because a look may change one and leave the other alone.
    float pressedScale;
    Color3B pressedColor;
    float holderScale;
};

class PressLooks : public Dialogs, public ::testing::WithParamInterface<LookCase> {};

TEST_P(PressLooks, PressMoveCancelAndEnd) {
    const LookCase& c = GetParam();
    Node* holder = Node::create();
    scene()->addChild(holder);
    auto* button = ui::Button::create();
    holder->addChild(button);
    // A resting scale other than 1 shows whether a look touches the scale at all: one that does
    // not must leave 1.2 throughout.
    button->setScale(1.2f);
    // Looks that scale the button set it back to 1.0 on release and do not remember the 1.2 it
    // had. A button with another resting scale therefore needs a look that leaves scale alone.
    const float restScale = c.look.scaleButton ? 1.0f : 1.2f;

    EXPECT_EQ(pressFeedback(button, ui::Widget::TouchEventType::BEGAN, c.look), nullptr);
    // Gives a look that changes over several frames time to arrive before its values are read.
    step(5);
    EXPECT_FLOAT_EQ(button->getScale(), c.pressedScale);
    EXPECT_EQ(button->getColor(), c.pressedColor);
    EXPECT_FLOAT_EQ(holder->getScale(), c.holderScale);
    EXPECT_EQ(pressFeedback(button, ui::Widget::TouchEventType::MOVED, c.look), nullptr);
    EXPECT_EQ(button->getColor(), c.pressedColor);

    EXPECT_EQ(pressFeedback(button, ui::Widget::TouchEventType::CANCELED, c.look), nullptr);
    step(5);
    EXPECT_FLOAT_EQ(button->getScale(), restScale);
    EXPECT_EQ(button->getColor(), Color3B::WHITE);
    EXPECT_FLOAT_EQ(holder->getScale(), 1.0f);

    pressFeedback(button, ui::Widget::TouchEventType::BEGAN, c.look);
    step(5);
    // Only this event returns the sender. Callers can treat a non-null result as the signal to
    // act, and null as feedback only.
    EXPECT_EQ(pressFeedback(button, ui::Widget::TouchEventType::ENDED, c.look), button);
    step(5);
    EXPECT_FLOAT_EQ(button->getScale(), restScale);
    EXPECT_EQ(button->getColor(), Color3B::WHITE);
    EXPECT_FLOAT_EQ(holder->getScale(), 1.0f);

    // A sender that is no node gets nothing and is never answered.
    EXPECT_EQ(pressFeedback(nullptr, ui::Widget::TouchEventType::ENDED, c.look), nullptr);
}

// The fields of PressLook show in the results. OwnGrey turns grey on with level 213 and gives
// Color3B(213, 213, 213); ScaleOnly carries 180 but has grey off, so the button stays white and
// only shrinks to 0.9.
INSTANTIATE_TEST_SUITE_P(
    TheLooks, PressLooks,
    ::testing::Values(LookCase{"Popup", kPopupPress, 0.9f, Color3B(180, 180, 180), 1.0f},
                      LookCase{"GreyOnly", kGreyPress, 1.2f, Color3B(180, 180, 180), 1.0f},
                      LookCase{"OwnGrey", PressLook{false, true, 213, false}, 1.2f, Color3B(213, 213, 213), 1.0f},
                      LookCase{"ScaleOnly", PressLook{true, false, 180, false}, 0.9f, Color3B::WHITE, 1.0f},
                      LookCase{"HolderGrows", kHolderGrowPress, 1.2f, Color3B::WHITE, 1.05f}),
    [](const ::testing::TestParamInfo<LookCase>& i) { return std::string(i.param.name); });

}  // namespace
