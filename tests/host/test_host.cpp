// The desktop host run in-process: options, scripts, dumps and its Java side.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <thread>

#include "engine/Application.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/JavaBridge.h"
#include "engine/KeyValueStore.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/UIButton.h"
#include "engine/UIText.h"
#include "engine/View.h"
#include "host/DesktopJavaSide.h"
#include "host/Host.h"
#include "host/Options.h"
#include "host/Png.h"
#include "host/Script.h"
#include "tests/host/HostTest.h"
#include "tests/support/GameTest.h"

namespace {

// The first two lines of a dump of the scene a new profile starts in: the
// level scene of level 1, at the design height.
std::string gameScene(int height) {
    // The height goes into both the size and the rect, so 1280 gives size=720x1280 and
    // rect=(0,0,720,1280). The tile counts are part of the exact text compared, so a change to
    // level 1 or to its deal shows up in each test that calls this.
    return "board: level 1, tiles left 14, free tiles 10, free matching pairs 5\nPreferBubbleGame \"\" visible "
           "pos=(0,0) size=720x" +
           std::to_string(height) + " rect=(0,0,720," + std::to_string(height) + ")\n";
}

// The first two lines of out.
std::string head2(const std::string& out) {
    size_t first = out.find('\n');
    // A missing first newline is carried over as npos, so the search is not restarted from npos +
    // 1, which would wrap to 0.
    size_t second = first == std::string::npos ? first : out.find('\n', first + 1);
    // Text with fewer than two newlines comes back whole, so a failed comparison prints all there
    // was. Otherwise the second newline is kept, because gameScene ends with one.
    return second == std::string::npos ? out : out.substr(0, second + 1);
}

TEST_F(HostTest, BadScriptLineExitsWithTwoNamingTheLineBeforeAnythingRuns) {
    struct Case {
        std::string line;
        std::string message;
    };
    // The messages are matched as substrings, so the short wait text also accepts a message that
    // goes on with the range. Where the range is spelled out, the input is a number that is too
    // large: 86400.5 is just past the limit of 86400.
    const Case cases[] = {
        {"jump", "unknown step 'jump'"},
        {"wait", "wait needs one number of seconds"},
        {"wait -1", "wait needs one number of seconds"},
        {"wait soon", "wait needs one number of seconds"},
        {"wait 1 2", "wait needs one number of seconds"},
        {"wait 1e19", "wait needs one number of seconds from 0 to 86400"},
        {"wait 86400.5", "wait needs one number of seconds from 0 to 86400"},
        {"wait inf", "wait needs one number of seconds"},
        {"wait nan", "wait needs one number of seconds"},
        {"tap", "tap needs a node path or two coordinates"},
        {"tap a//b", "bad node path 'a//b'"},
        {"tap /a", "bad node path '/a'"},
        {"dump all", "dump takes no arguments"},
        {"quit now", "quit takes no arguments"},
        {"buy", "buy needs one whole product number"},
        {"buy 1.5", "buy needs one whole product number"},
        {"buy pack", "buy needs one whole product number"},
        {"buy 1 2", "buy needs one whole product number"},
        {"post", "post needs one notification name"},
        {"post show coins", "post needs one notification name"},
        {"shot", "shot needs a file name ending in .png"},
        {"shot board.jpg", "shot needs a file name ending in .png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        std::string path = writeScript("# a comment\n\ndump\n" + c.line + "\nquit\n");
        HostRun r = run({"--script", path});
        EXPECT_EQ(r.status, host::kExitUsage);
        EXPECT_NE(r.err.find("script line 4: " + c.message), std::string::npos) << r.err;
        EXPECT_EQ(r.out, "") << "a script with a bad line runs nothing";
    }
}

TEST_F(HostTest, DumpListsTheRunningScene) {
    HostRun r = run({"--script", writeScript("dump\n")});
    EXPECT_EQ(r.status, host::kExitOk) << r.err;
    EXPECT_EQ(head2(r.out), gameScene(1280));

    // This time the script comes through standard input, and the tall shape raises the design
    // height from 1280 to 1440 while the width stays 720.
    r = run({"--tall", "1", "--script", "-"}, "wait 0.1\ndump\n");
    EXPECT_EQ(r.status, host::kExitOk) << r.err;
    EXPECT_EQ(head2(r.out), gameScene(1440));
}

TEST_F(HostTest, StepsReadFromStandardInputRunAsTheyCome) {
    // A bad line stops the run there; the steps before it have run.
    HostRun r = run({"--script", "-"}, "dump\nwait 0.05\nfly away\ndump\n");
    // The exit status is the same as for a bad line in a script file, but here the first dump has
    // already been printed, since a line from standard input is checked only when it is reached.
    EXPECT_EQ(r.status, host::kExitUsage);
    EXPECT_NE(r.err.find("script line 3: unknown step 'fly'"), std::string::npos) << r.err;
    EXPECT_EQ(head2(r.out), gameScene(1280));

    // Nothing after quit runs.
    r = run({"--script", "-"}, "quit\ndump\n");
    EXPECT_EQ(r.status, host::kExitOk);
    EXPECT_EQ(r.out, "");
}

TEST_F(HostTest, FailingTapExitsWithOneNamingTheLineAndTheMissingNode) {
    HostRun r = run({"--script", writeScript("tap 100 200\ntap menu/play\n")});
    EXPECT_EQ(r.status, host::kExitFailure);
    EXPECT_NE(r.err.find("script line 2: tap menu/play: no child named 'menu' under the scene"), std::string::npos)
        << r.err;
}

TEST_F(HostTest, SecondsEndTheRunAndCutALongerWait) {
    // The wait reaches the end of the run: the script stops there.
    HostRun r = run({"--seconds", "0.5", "--script", writeScript("wait 1\ndump\n")});
    // The run ends at 0.5 s, inside the wait of 1 s. That counts as a normal end, so the status is
    // OK, and the empty output shows that the dump was not reached.
    EXPECT_EQ(r.status, host::kExitOk) << r.err;
    EXPECT_EQ(r.out, "");
    // A wait that fits runs the script on.
    r = run({"--seconds", "1", "--script", writeScript("wait 1\ndump\n")});
    // The wait and the limit are both exactly 1 s: a wait that ends together with the run still
    // lets the next step run.
    EXPECT_EQ(r.status, host::kExitOk) << r.err;
    EXPECT_NE(r.out, "");
    // Without a script, --seconds alone ends the run.
    r = run({"--seconds", "0.25"});
    EXPECT_EQ(r.status, host::kExitOk) << r.err;
}

// Without a start-up the host runs the game's base scene: a posted
// "show_coins_store" opens the store, a tapped pack asks the Java side to buy it,
// the Java side reports the purchase, and the next tick delivers the coins to the
// open store and confirms them.
TEST_F(HostTest, TheCoinStoreSellsAPackEndToEnd) {
    const std::string pack = "LayerStoreWeb/CoinStore/content/panel/packs/pack_2/buy_button";
    HostRun r =
        run({"--script", writeScript("post show_coins_store\nwait 0.5\ntap " + pack + "\nbuy 2\nwait 1\ndump\n")});
    ASSERT_EQ(r.status, host::kExitOk) << r.err;
    // A new profile starts with 5,000 coins and the pack adds 50,000. The balance is written with
    // a comma and the confirmation without one, so neither search can be satisfied by the other's
    // text.
    EXPECT_NE(r.out.find("text=\"55,000\""), std::string::npos) << "the store's balance\n" << r.out;
    EXPECT_NE(r.out.find("text=\"50000\""), std::string::npos) << "the confirmation\n" << r.out;
    EXPECT_NE(r.out.find("text=\"Purchase complete\""), std::string::npos) << r.out;
    EXPECT_NE(r.err.find("buy 2 answers the game's purchase request of product 2"), std::string::npos) << r.err;
    // The absence of warnings also proves that the post was observed, that the button took the
    // tap, and that the purchase request came before the buy step. A buy without a request is
    // delivered too, but with a warning.
    EXPECT_EQ(r.err.find("warning"), std::string::npos) << r.err;

    std::ifstream log(profileDir() + "/host/java_calls.log");
    std::stringstream text;
    text << log.rdbuf();
    // Times in the log are game time, moved by the wait steps: after the wait of 0.5 the tap and
    // the buy both fall at 0.500. The two lines are searched as one string, so the request must
    // come directly before the purchase.
    EXPECT_NE(text.str().find("[t=0.500] gameSendMessage 52\n[t=0.500] notifyItemBought 2\n"), std::string::npos)
        << text.str();

    // The coins were saved with the profile; the ledger is empty again.
    r = run({"--script", writeScript("post show_coins_store\nwait 0.1\ndump\n")});
    // The second run uses the same default profile folder as the first, so it starts from what
    // that one saved. Only the balance may show up again, not the confirmation.
    ASSERT_EQ(r.status, host::kExitOk) << r.err;
    EXPECT_NE(r.out.find("text=\"55,000\""), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("text=\"50000\""), std::string::npos) << "nothing left to deliver\n" << r.out;
}

// An application object standing in for the game on the launch path: a menu
// with a play button that sends message 30, a hidden button and an exit button
// that ends the director.
class MenuApp : public engine::Application {
public:
    // Returned by applicationDidFinishLaunching, so a test has to change it before it calls run.
    bool launchResult = true;
    int plays = 0;
    int unnamedTaps = 0;
    // The counters are read by the tests after run has returned. The object is not passed to run:
    // having created it beforehand is what makes the host launch it in place of the base scene.
    int backs = 0;

    bool applicationDidFinishLaunching() override {
        using namespace engine;
        Director* d = Director::getInstance();
        // The view and the design resolution have the same size, so a design unit equals a pixel
        // and a script can tap a button by the position given below.
        d->setOpenGLView(GLView::createWithRect("menu", Rect(0, 0, 720, 1280), 1.0f));
        d->setDesignResolutionSize(720, 1280, ResolutionPolicy::EXACT_FIT);
        Scene* scene = Scene::create();
        auto* menu = Node::create();
        menu->setName("menu");
        scene->addChild(menu);
        // The helper captures menu by reference, which is fine because it is called only inside
        // this function, while each listener keeps its own copy of onClick. The order of the calls
        // sets the child indexes: play 0, secret 1, exit 2 and the unnamed one 3. At 80 high and
        // 200 apart, the buttons do not overlap.
        auto button = [&](const std::string& name, float y, std::function<void()> onClick) {
            auto* b = ui::Button::create();
            b->setName(name);
            b->setContentSize(Size(200, 80));
            b->setPosition(Vec2(360, y));
            b->addClickEventListener([onClick](Ref*) { onClick(); });
            menu->addChild(b);
            return b;
        };
        // The handler keeps this, so the MenuApp must outlive any run that can click its buttons.
        auto* play = button("play", 800, [this] {
            ++plays;
            JavaBridge& bridge = JavaBridge::instance();
            // The lookup may give nothing, and then no message is sent; the tap has been counted
            // by then either way.
            if (auto m = bridge.findStaticMethod(java::kCJni, java::kGameSendMessage, java::kSigVoidInt))
                bridge.callStaticVoid(*m, 30);
        });
        // The caption is a child of the button and has no listener of its own, so a tap on
        // menu/play/Text tests that the touch reaches the button.
        auto* caption = ui::Text::create("Play", "", 20);
        caption->setName("Text");
        play->addChild(caption);
        // A hidden button remains a child: dump still lists it, and the index of the buttons after
        // it does not change.
        button("secret", 600, [] {})->setVisible(false);
        button("exit", 400, [] { Director::getInstance()->end(); });
        button("", 200, [this] { ++unnamedTaps; });
        auto* keys = EventListenerKeyboard::create();
        keys->onKeyReleased = [this](EventKeyboard::KeyCode k, Event*) {
            // The comparison adds 1 for the back key and 0 for other keys. Counting on release
            // alone makes one full press of the key count once.
            backs += k == EventKeyboard::KeyCode::KEY_BACK;
        };
        EventDispatcher::instance().addEventListenerWithSceneGraphPriority(keys, scene);
        d->runWithScene(scene);
        // The scene is already running at this point, so a false result tests a launch that fails
        // after it has set everything up.
        return launchResult;
    }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}
};

TEST_F(HostTest, LaunchesTheApplicationAndDrivesItThroughTheScript) {
    MenuApp app;
    HostRun r = run({"--verbose", "--script", writeScript("dump\ntap menu/play\nwait 0.1\ntap menu/play/Text\n")});
    ASSERT_EQ(r.status, host::kExitOk) << r.err;
    EXPECT_TRUE(app.hasLaunched());
    // One press comes from the tap on the button and one from the tap on its caption.
    EXPECT_EQ(app.plays, 2);
    // The indentation shows the depth, two spaces a level: the menu under the scene has two, its
    // buttons four and the caption six.
    EXPECT_NE(r.out.find("\n  Node \"menu\" visible"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("\n    Button \"play\" visible pos=(360,800) size=200x80"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("\n      Text \"Text\" visible"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("text=\"Play\""), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("\n    Button \"secret\" hidden"), std::string::npos) << r.out;
    EXPECT_NE(r.err.find("java: gameSendMessage 30\n"), std::string::npos) << r.err;

    std::ifstream log(profileDir() + "/host/java_calls.log");
    std::stringstream text;
    text << log.rdbuf();
    // The first tap comes before any wait and is logged at 0.000, the second after the wait of
    // 0.1. The dump step takes no game time.
    EXPECT_NE(text.str().find("[t=0.000] gameSendMessage 30\n[t=0.100] gameSendMessage 30\n"), std::string::npos)
        << text.str();
}

// dump shows each node's tap path, "#N" for an unnamed one, and tap takes it.
TEST_F(HostTest, TapTakesThePathsDumpShows) {
    {
        // The inner block destroys this application before the next one is created, so the two
        // runs do not share one.
        MenuApp app;
        HostRun r = run({"--script", writeScript("dump\ntap menu/#3\n")});
        ASSERT_EQ(r.status, host::kExitOk) << r.err;
        // The button is centred on its position: 360 - 100 = 260 and 200 - 40 = 160 give the
        // corner of the touch rect. Its path ends in #3 because it is the fourth child and the
        // count starts at 0.
        EXPECT_NE(r.out.find(
                      "Button \"\" visible pos=(360,200) size=200x80 touch rect=(260,160,200,80) path=menu/#3\n"),
                  std::string::npos)
            << r.out;
        EXPECT_NE(r.out.find(" path=menu/play/Text\n"), std::string::npos) << r.out;
        EXPECT_EQ(app.unnamedTaps, 1);
    }
    MenuApp app;
    HostRun r = run({"--script", writeScript("tap menu/#9\n")});
    EXPECT_EQ(r.status, host::kExitFailure);
    // The menu has children #0 to #3, so #9 is reported like a name that does not exist.
    EXPECT_NE(r.err.find("tap menu/#9: no child '#9' under 'menu'"), std::string::npos) << r.err;
}

// One script with one seed on two new profiles: the same deal, the same
// popups, the same dump.
TEST_F(HostTest, ASeedMakesAScriptRepeatOnANewProfile) {
    const std::string script = writeScript("level 40\nwait 0.5\ndump\nautoplay 3\nwait 0.5\ndump\n");
    HostRun runs[2];
    for (int i = 0; i < 2; ++i) {
        // HostTest::run puts its own --profile in front, and the test relies on the later one
        // replacing it. Each run needs a folder of its own, or the second would start from what
        // the first had saved.
        runs[i] = run({"--seed", "7", "--profile", profileDir() + "/run" + std::to_string(i), "--script", script});
        ASSERT_EQ(runs[i].status, host::kExitOk) << runs[i].err;
    }
    // Two runs that did nothing would also print equal text, so these checks first make sure that
    // the level was up and that the three pairs were tapped.
    EXPECT_NE(runs[0].out.find("board: level 40"), std::string::npos) << runs[0].out;
    EXPECT_NE(runs[0].out.find("autoplay: 3 pairs tapped"), std::string::npos) << runs[0].out;
    EXPECT_EQ(runs[0].out, runs[1].out);
}

// With a set clock the home's countdowns repeat on any day: the tournament's
// round ends at the end of tomorrow, 38 h after 10:00, and its countdown falls
// with the frames run (7 s to reach the home, then 60 s more), not with the
// wall clock, which runs these frames in well under a second.
TEST_F(HostTest, ASetClockStartsAtItsTimeAndMovesWithTheFrames) {
    // The route leaves a level through its settings and the quit confirmation to reach the home
    // scene. The waits add up to 1 + 1 + 1 + 4 = 7 s, and the countdown expected below depends on
    // that sum: changing a wait means changing those times too.
    const std::string toHome =
        "level 301\nwait 1\ntap #2/#3/LevelHud/settings_button\nwait 1\n"
        "tap #2/LayerSetting/Settings/content/panel/level_quit_button\nwait 1\n"
        "tap #2/LayerQuitLevel/QuitConfirm/content/panel/quit_button\nwait 4\n";
    const std::string script = writeScript(toHome + "dump\nwait 60\ndump\n");
    HostRun runs[2];
    for (int i = 0; i < 2; ++i) {
        runs[i] = run({"--seed", "7", "--clock", "2026-06-10 10:00:00", "--profile",
                       profileDir() + "/run" + std::to_string(i), "--script", script});
        ASSERT_EQ(runs[i].status, host::kExitOk) << runs[i].err;
    }
    EXPECT_EQ(runs[0].out, runs[1].out);
    // The rect and the full path are part of the text searched for, so another label with the same
    // time cannot match.
    auto tournamentLeft = [](const std::string& left) {
        return "text=\"" + left +
               "\" rect=(25,993.2,90,19.6) path=HomeScene/Panel/top_panel/help_holder/tournament_anchor/button/"
               "label_holder/Text\n";
    };
    // From 10:00:00 to the end of the next day is 38 h, or 1d 14:00:00. Less the 7 s of the route
    // that leaves 1d 13:59:53, and the wait of 60 s brings it to 1d 13:58:53. The second search
    // starts at the first match, so the later time must come from the later dump.
    const size_t first = runs[0].out.find(tournamentLeft("1d 13:59:53"));
    ASSERT_NE(first, std::string::npos) << runs[0].out;
    EXPECT_NE(runs[0].out.find(tournamentLeft("1d 13:58:53"), first), std::string::npos) << runs[0].out;
}

TEST_F(HostTest, TheBackStepPressesTheBackKey) {
    MenuApp app;
    HostRun r = run({"--script", writeScript("back\nwait 0.1\nback\n")});
    ASSERT_EQ(r.status, host::kExitOk) << r.err;
    // Each back step must deliver exactly one release of the key, with the wait between them
    // making no difference.
    EXPECT_EQ(app.backs, 2);
}

// A missing frame, sound or file is named once, in the profile's missing.log
// (and on the terminal with --verbose); the run ends with one line counting them.
TEST_F(HostTest, MissingAssetsAreNamedOnceAndCounted) {
    HostRun r = run({"--seconds", "0.5"});
    ASSERT_EQ(r.status, host::kExitOk) << r.err;
    // Without --verbose the names stay in the log file, and the terminal gets only the line with
    // the count.
    EXPECT_EQ(r.err.find("not found"), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find("log: click"), std::string::npos) << r.err;
    const std::string count = "mahjong_host: missing assets: ";
    ASSERT_NE(r.err.find(count), std::string::npos) << r.err;
    // The first and the last occurrence are the same, so the line appears exactly once.
    EXPECT_EQ(r.err.find(count), r.err.rfind(count)) << "one line";

    std::ifstream in(profileDir() + "/host/missing.log");
    std::vector<std::string> names;
    for (std::string line; std::getline(in, line);) names.push_back(line);
    EXPECT_NE(std::find(names.begin(), names.end(), "frame enclosing/hud/star.png"), names.end());
    // A sorted copy brings equal names next to each other, so adjacent_find reaching the end means
    // that no name is there twice.
    std::vector<std::string> sorted = names;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end()) << "each name once";

    // A separate profile lets the verbose run start as fresh as the first one did.
    r = run({"--seconds", "0.5", "--verbose", "--profile", profileDir() + "/loud"});
    ASSERT_EQ(r.status, host::kExitOk) << r.err;
    const std::string star = "sprite frame not found: enclosing/hud/star.png\n";
    ASSERT_NE(r.err.find(star), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find(star), r.err.rfind(star)) << "named once though three stars ask for it";
}

// Taps that nothing takes and posts that nobody hears warn; the run goes on.
TEST_F(HostTest, TapsOnNothingAndUnheardPostsWarn) {
    MenuApp app;
    // The first four steps each cause a warning: an empty spot, a plain node that takes no touch,
    // a name without observers and a purchase that was not requested. The last tap shows that the
    // script got past them. A path that is missing or hidden is different and ends the run with a
    // failure.
    HostRun r = run({"--script", writeScript("tap 10 10\ntap menu\npost nobody_hears_this\nbuy 3\ntap menu/play\n")});
    EXPECT_EQ(r.status, host::kExitOk) << r.err;
    EXPECT_NE(r.err.find("warning: buy 3: the game has sent no purchase request of product 3; delivered all the same"),
              std::string::npos)
        << r.err;
    EXPECT_NE(r.err.find("warning: tap 10 10 hits nothing"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("warning: tap menu: nothing takes the touch"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("warning: post nobody_hears_this: nobody observes this name"), std::string::npos) << r.err;
    EXPECT_EQ(app.plays, 1) << "the script ran on";
    // A tap that a button takes warns of nothing.
    MenuApp again;
    // The coordinates are the centre of the play button. The application created last gets the
    // click, although the first one still exists.
    r = run({"--script", writeScript("tap 360 800\n")});
    EXPECT_EQ(r.err.find("warning"), std::string::npos) << r.err;
    EXPECT_EQ(again.plays, 1);
}

TEST_F(HostTest, ShotsArePngFilesOfTheDesignSize) {
    struct Case {
        std::vector<std::string> args;
        std::string file;
        int height;
    };
    const std::string dir = profileDir();
    // There are two ways to take a shot: a step in the script, and the option that writes one when
    // the run ends. The second case also uses the tall shape to show that the image follows the
    // design height.
    const Case cases[] = {
        {{"--script", writeScript("wait 0.1\nshot " + dir + "/step.png\n")}, dir + "/step.png", 1280},
        {{"--tall", "1", "--seconds", "0.1", "--shot", dir + "/end.png"}, dir + "/end.png", 1440},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        HostRun r = run(c.args);
        ASSERT_EQ(r.status, host::kExitOk) << r.err;
        EXPECT_NE(r.out.find("shot: wrote " + c.file + "\n"), std::string::npos) << r.out;
        std::ifstream in(c.file, std::ios::binary);
        std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        host::Image image;
        // Decoding the file shows that it is a readable image, which its existence and the message
        // on the output would not.
        ASSERT_TRUE(host::decodePng(bytes, image));
        EXPECT_EQ(image.width, 720);
        EXPECT_EQ(image.height, c.height);
    }
    HostRun r = run({"--script", writeScript("shot " + dir + "/no-such-folder/x.png\nwait 1\n")});
    // A wrong extension is a usage error found when the line is read, but a folder that does not
    // exist shows up only on writing, so this is a failure of the run and carries the step's line
    // number.
    EXPECT_EQ(r.status, host::kExitFailure);
    EXPECT_NE(r.err.find("script line 1: shot: cannot write '" + dir + "/no-such-folder/x.png'"), std::string::npos)
        << r.err;
}

TEST_F(HostTest, AHiddenNodeFailsTheTap) {
    MenuApp app;
    HostRun r = run({"--script", writeScript("wait 0.1\ntap menu/secret\n")});
    EXPECT_EQ(r.status, host::kExitFailure);
    // The path does lead to a node, so the message gives its type and says it is hidden, where an
    // unknown name would be reported as a missing child.
    EXPECT_NE(r.err.find("script line 2: tap menu/secret: Button 'menu/secret' is hidden"), std::string::npos) << r.err;
}

TEST_F(HostTest, TheGameEndingEndsTheRun) {
    MenuApp app;
    HostRun r = run({"--script", "-"}, "tap menu/exit\ndump\n");
    EXPECT_EQ(r.status, host::kExitOk) << r.err;
    // The exit button ends the director while steps are still waiting. The host treats this as a
    // normal end, drops the dump and returns OK.
    EXPECT_EQ(r.out, "") << "nothing runs after the game has ended";
}

TEST_F(HostTest, AFailedLaunchExitsWithOne) {
    MenuApp app;
    // This has to be set before run, because the launch happens inside it.
    app.launchResult = false;
    HostRun r = run({"--seconds", "1"});
    EXPECT_EQ(r.status, host::kExitFailure);
    EXPECT_NE(r.err.find("the game failed to launch"), std::string::npos) << r.err;
}

TEST_F(HostTest, HelpAndBadOptions) {
    HostRun r = run({"--help"});
    EXPECT_EQ(r.status, host::kExitOk);
    EXPECT_NE(r.out.find("--profile DIR"), std::string::npos);
    EXPECT_NE(r.out.find("tap NAME/NAME"), std::string::npos);

    struct Case {
        std::vector<std::string> args;
        std::string message;
    };
    // The cases sit just outside what is accepted: language 30 is one past the last, and
    // 4294967296 is one more than an unsigned 32-bit number can hold. The clock cases cover both
    // form and calendar: a month of one digit, a trailing space, 29 February in 2026, which is not
    // a leap year, and 31 April. Most clock cases match only the end of the message, which holds
    // the rejected value.
    const Case cases[] = {
        {{"--frobnicate"}, "unknown option '--frobnicate'"},
        {{"extra"}, "unknown option 'extra'"},
        {{"--tall", "2"}, "--tall takes 0 or 1, not '2'"},
        {{"--language", "30"}, "--language takes a number from 0 to 29, not '30'"},
        {{"--language", "1x"}, "--language takes a number from 0 to 29, not '1x'"},
        {{"--seconds", "-1"}, "--seconds takes a number of seconds from 0 to 86400, not '-1'"},
        {{"--seconds", "1e19"}, "--seconds takes a number of seconds from 0 to 86400, not '1e19'"},
        {{"--seconds"}, "option --seconds needs a value"},
        {{"--verbose=yes"}, "option --verbose takes no value"},
        {{"--shot", "screen.bmp"}, "option --shot needs a file name ending in .png, not 'screen.bmp'"},
        {{"--window=1"}, "option --window takes no value"},
        {{"--seed", "-1"}, "option --seed takes a whole number from 0 to 4294967295, not '-1'"},
        {{"--seed", "4294967296"}, "option --seed takes a whole number from 0 to 4294967295, not '4294967296'"},
        {{"--seed", "7x"}, "option --seed takes a whole number from 0 to 4294967295, not '7x'"},
        {{"--clock"}, "option --clock needs a value"},
        {{"--clock", "2026-6-10 10:00:00"},
         "option --clock takes a local date and time that exists, as "
         "\"YYYY-MM-DD HH:MM:SS\", not '2026-6-10 10:00:00'"},
        {{"--clock", "2026-06-10 10:00"}, "as \"YYYY-MM-DD HH:MM:SS\", not '2026-06-10 10:00'"},
        {{"--clock", "2026-06-10T10:00:00"}, "as \"YYYY-MM-DD HH:MM:SS\", not '2026-06-10T10:00:00'"},
        {{"--clock", "2026-06-10 10:00:00 "}, "as \"YYYY-MM-DD HH:MM:SS\", not '2026-06-10 10:00:00 '"},
        {{"--clock", "2026-02-29 10:00:00"}, "as \"YYYY-MM-DD HH:MM:SS\", not '2026-02-29 10:00:00'"},
        {{"--clock", "2026-04-31 10:00:00"}, "as \"YYYY-MM-DD HH:MM:SS\", not '2026-04-31 10:00:00'"},
        {{"--clock", "2026-13-01 10:00:00"}, "as \"YYYY-MM-DD HH:MM:SS\", not '2026-13-01 10:00:00'"},
        {{"--clock", "2026-06-10 24:00:00"}, "as \"YYYY-MM-DD HH:MM:SS\", not '2026-06-10 24:00:00'"},
        {{"--clock", "2026-06-10 10:60:00"}, "as \"YYYY-MM-DD HH:MM:SS\", not '2026-06-10 10:60:00'"},
        {{"--clock", "2026-06-10 10:00:60"}, "as \"YYYY-MM-DD HH:MM:SS\", not '2026-06-10 10:00:60'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        r = run(c.args);
        EXPECT_EQ(r.status, host::kExitUsage);
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    }

    r = run({"--script", profileDir() + "/no-such-script"});
    // A script that cannot be read is a usage error, like a bad option, and not a failure of the
    // run.
    EXPECT_EQ(r.status, host::kExitUsage);
    EXPECT_NE(r.err.find("cannot read the script"), std::string::npos) << r.err;

    r = run({"--assets", profileDir() + "/no-such-assets", "--seconds", "0"});
    EXPECT_EQ(r.status, host::kExitUsage);
    EXPECT_NE(r.err.find("asset folder"), std::string::npos) << r.err;
}

TEST_F(HostTest, OptionValuesMayFollowAnEqualsSign) {
    host::Options o;
    std::string error;
    // Both forms are mixed in one call, and the clock value contains a space, which must survive
    // as part of one argument. Calling the parser directly shows the values without starting the
    // host.
    ASSERT_TRUE(host::parseOptions({"--tall=1", "--language", "12", "--seconds=2.5", "--verbose",
                                    "--clock=2028-02-29 23:59:58"},
                                   o, error))
        << error;
    EXPECT_EQ(o.tall, 1);
    EXPECT_EQ(o.language, 12);
    // The assertion stops the test before an empty optional is dereferenced.
    ASSERT_TRUE(o.seconds.has_value());
    EXPECT_DOUBLE_EQ(*o.seconds, 2.5);
    EXPECT_TRUE(o.verbose);
    // a leap day
    ASSERT_TRUE(o.clock.has_value());
    // Both arrays hold six values in the same order, from year to second, so one comparison covers
    // the whole date. The year 2028 is a leap year, which makes 29 February valid.
    const int clock[] = {o.clock->year, o.clock->month, o.clock->day, o.clock->hour, o.clock->minute, o.clock->second};
    const int expected[] = {2028, 2, 29, 23, 59, 58};
    EXPECT_TRUE(std::equal(std::begin(clock), std::end(clock), std::begin(expected)));
}

TEST_F(HostTest, TheProfileGetsTheCallLog) {
    // A run of zero seconds still opens the log, so its header can be tested without playing
    // anything.
    HostRun r = run({"--language", "7", "--seconds", "0"});
    ASSERT_EQ(r.status, host::kExitOk) << r.err;
    std::ifstream log(profileDir() + "/host/java_calls.log");
    std::string first;
    ASSERT_TRUE(std::getline(log, first));
    // Searching backwards from position 0 can match only at the start, so this tests that the line
    // begins with the text.
    EXPECT_EQ(first.rfind("# session ", 0), 0u) << first;
    // The shape was not given on the command line, so 0 is its default.
    EXPECT_NE(first.find("tall=0 language=7"), std::string::npos) << first;
}

TEST(DesktopJavaSide, AnswersTheDeviceQueriesAndLogsEveryCall) {
    std::ostringstream log, echo;
    // The two numbers are the answers to the shape and the language query. The calls go to log
    // with their time, and the echo stream gets them with the java: prefix.
    host::DesktopJavaSide side(1, 12, log, &echo);
    EXPECT_EQ(side.gameGetValue(host::kQueryScreenShape), 1);
    EXPECT_EQ(side.gameGetValue(host::kQueryLanguage), 12);
    // A query the host has no answer for returns -1 and is logged all the same.
    EXPECT_EQ(side.gameGetValue(2), -1);
    side.gameSendMessage(53);
    side.onEventNew("a_game_install", "lang@12#screen1");
    side.logString("two\nlines \"quoted\"");
    // Newlines and quotes inside a string are escaped, so one call stays on one line of the log.
    // The times stay at 0.000 because nothing moves the clock here.
    EXPECT_EQ(log.str(),
              "[t=0.000] gameGetValue 1 -> 1\n"
              "[t=0.000] gameGetValue 3 -> 12\n"
              "[t=0.000] gameGetValue 2 -> -1\n"
              "[t=0.000] gameSendMessage 53\n"
              "[t=0.000] onEventNew \"a_game_install\" \"lang@12#screen1\"\n"
              "[t=0.000] logString \"two\\nlines \\\"quoted\\\"\"\n");
    EXPECT_NE(echo.str().find("java: gameSendMessage 53\n"), std::string::npos);
}

TEST(HostOptions, DefaultProfileFollowsXdgDataHome) {
    // Puts an environment variable back as it was.
    struct SavedEnv {
        std::string name;
        // An empty optional means that the variable was not set, which is different from being set
        // to an empty string. The value is copied because a later setenv may invalidate the
        // pointer from getenv.
        std::optional<std::string> value;
        explicit SavedEnv(const char* n) : name(n) {
            if (const char* v = std::getenv(n)) value = v;
        }
        // A variable that did not exist before is removed again, so later tests in the same
        // process see the environment as it was.
        ~SavedEnv() {
            if (value)
                setenv(name.c_str(), value->c_str(), 1);
            else
                unsetenv(name.c_str());
        }
    } xdg("XDG_DATA_HOME"), home("HOME");

    setenv("XDG_DATA_HOME", "/data/home", 1);
    EXPECT_EQ(host::defaultProfileDir(), "/data/home/mahjong-villa");
    // A relative XDG_DATA_HOME is ignored, as the convention says.
    setenv("XDG_DATA_HOME", "relative", 1);
    setenv("HOME", "/home/player", 1);
    EXPECT_EQ(host::defaultProfileDir(), "/home/player/.local/share/mahjong-villa");
}

}  // namespace

// ---- what the host refuses at start

TEST_F(HostTest, AnEmptyAssetFolderExitsWithTwoNamingWhatIsMissing) {
    const std::string empty = profileDir() + "/empty-assets";
    // The call returns true only when it creates the folder, so the folder is certain to be new
    // and empty. An existing but empty folder is a different case from a path that does not exist.
    ASSERT_TRUE(std::filesystem::create_directory(empty));
    HostRun r = run({"--assets", empty, "--seconds", "0"});
    EXPECT_EQ(r.status, host::kExitUsage);
    EXPECT_NE(r.err.find("the asset folder '" + empty + "'"), std::string::npos) << r.err;
    // All three names must appear after a single run, so the check may not stop at the first file
    // it misses.
    for (const char* file : {"integer/tavix.csv", "store/coin_store.json", "polyester/throughout_1.json"})
        EXPECT_NE(r.err.find(file), std::string::npos) << file << " in " << r.err;
    // The call log is created when a run starts, so its absence shows that the refusal came first.
    EXPECT_FALSE(std::filesystem::exists(profileDir() + "/host/java_calls.log")) << "nothing ran";
}

TEST_F(HostTest, AnUnreadableProfileExitsWithOneAndIsLeftAlone) {
    const std::string file = profileDir() + "/host/" + engine::KeyValueStore::kFileName;
    // A directory takes the place of the store's file: it exists, but reading it fails with "Is a
    // directory". The call also creates the profile folder above it.
    ASSERT_TRUE(std::filesystem::create_directories(file));  // exists, cannot be read as a file
    // The file inside serves as a marker: it would be gone from here if the host replaced the
    // directory or moved it aside.
    std::ofstream(file + "/keep") << "x";
    HostRun r = run({"--script", "-"}, "buy 2\nquit\n");
    EXPECT_EQ(r.status, host::kExitFailure);
    EXPECT_NE(r.err.find("cannot use the profile: cannot read " + file + ": Is a directory"), std::string::npos)
        << r.err;
    EXPECT_TRUE(std::filesystem::exists(file + "/keep"));
    // The unreadable entry must not be set aside as a previous copy either; the purchase in the
    // script gives the host something to save if it went on.
    EXPECT_FALSE(std::filesystem::exists(file + ".prev"));
}

// A second host on a profile in use is refused; the first keeps its purchases.
TEST_F(HostTest, ASecondHostOnTheSameProfileIsRefused) {
    const std::string profile = profileDir() + "/host";
    const std::string lock = profile + "/" + engine::KeyValueStore::kLockFileName;
    // The first host needs a process of its own, because it has to hold the profile while this
    // process tries to use it.
    pid_t first = fork();
    ASSERT_GE(first, 0);
    if (first == 0) {
        std::istringstream in("buy 2\nwait 1.5\nbuy 2\n");
        std::ostringstream sink;
        host::HostIO io;
        io.in = &in;
        io.out = &sink;
        io.err = &sink;
        // The child must not return into the test runner, which would go on to run the remaining
        // tests a second time. Leaving through _exit also skips the exit handlers inherited from
        // the parent, and the host's status becomes the exit code read below.
        _exit(host::runHost({"--profile", profile, "--script", "-"}, io));
    }
    // Wait until the first host holds the profile.
    bool held = false;
    // The parent tries up to 500 times with a pause of 5 ms, so it sleeps for at most 2.5 s before
    // the test fails.
    for (int i = 0; i < 500 && !held; ++i) {
        // The file is opened without O_CREAT, so this fails until the first host has created it,
        // and the probe does not create the lock file itself.
        const int fd = ::open(lock.c_str(), O_RDWR | O_CLOEXEC);
        if (fd >= 0) {
            // The lock is requested without blocking: a refusal means that another process holds
            // it. If it is granted, nobody held it, and closing the descriptor gives it up again.
            held = ::flock(fd, LOCK_EX | LOCK_NB) != 0;
            ::close(fd);
        }
        if (!held) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ASSERT_TRUE(held);
    // This runs while the first host is still in its wait. It must be refused before its own
    // purchase can reach the profile, or the coins counted at the end would be wrong.
    HostRun r = run({"--script", "-"}, "buy 2\nquit\n");
    EXPECT_EQ(r.status, host::kExitFailure);
    EXPECT_NE(r.err.find("cannot use the profile: the profile folder " + profile + " is in use by another process"),
              std::string::npos)
        << r.err;
    int status = 0;
    // The store may be read only after the first host has ended, when its last purchase has been
    // saved and the profile is free. WIFEXITED rules out an end by a signal, for which there is no
    // exit code.
    ASSERT_EQ(waitpid(first, &status, 0), first);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), host::kExitOk);
    engine::KeyValueStore& kv = engine::KeyValueStore::instance();
    kv.reset(profile);
    // The first purchase was delivered during the wait (pack 2: 50,000 coins); the
    // second, bought as the script ended, is still in the ledger.
    EXPECT_EQ(kv.getInt("goldCount"), 5000 + 50000);
    EXPECT_EQ(kv.getInt("item_bought2"), 1);
    // The store is a single shared instance, so it is pointed back at the folder of this test
    // before the test ends.
    kv.reset(profileDir());
}
