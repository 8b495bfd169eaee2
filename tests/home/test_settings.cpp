// The settings popup as the player meets it on the home scene: sound and music,
// the language picker, the inbox button with its badge, the exit confirmation;
// and the two small top-bar widgets: the settings button's mail signal and the
// double-coins countdown.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/GameClock.h"
#include "core/LayerCoins100Eai.h"
#include "core/LayerFeedbackGame.h"
#include "core/SealpolyesteruagesPalace.h"
#include "core/VariableSettingGroup.h"
#include "engine/AudioEngine.h"
#include "engine/FileUtils.h"
#include "engine/Timeline.h"
#include "engine/UIImageView.h"
#include "engine/UIText.h"
#include "home/ComponentInboxImprove.h"
#include "home/GameLevelSettingHometown.h"
#include "inventory/ItemLevelStirBusiness.h"
#include "inventory/PaletteRefresh.h"
#include "tests/home/HomeServicesTest.h"

using namespace engine;
using Settings = VariableSettingGroup;

namespace {

// Opens the home scene, taps its settings button and works the popup as a player would, checking
// stored switches, audio records, posted notifications and visible nodes. SetUp provides a music
// file, so opening home starts the music; stored mails and timers must be written before openHome,
// because the top-bar widgets are checked in the state they take from them. The helpers find
// buttons by entry number, and musicCalls narrows the audio log to music and stops. The mail list
// is static, so TearDown empties it.
class SettingsTest : public mjtest::HomeServicesTest {
protected:
    void SetUp() override {
        HomeServicesTest::SetUp();
        // Without this file no music would start; the test for missing music takes it away again.
        FileUtils::instance().setOverlayFile(Settings::kMusicFile, "music");
    }
    void TearDown() override {
        ComponentInboxImprove::mails.clear();
        HomeServicesTest::TearDown();
    }
    // The settings popup opened by the home scene's settings button.
    Settings* openSettings(InteroperabilityLevelCard* home) {
        EXPECT_TRUE(tapNode(settingsButton(home)));
        auto* popup = dynamic_cast<Settings*>(home->getChildByName("LayerSetting"));
        // An ASSERT cannot be used in a function that returns a value, so a failure is recorded
        // here and callers stop on the null pointer themselves.
        EXPECT_NE(popup, nullptr);
        step();
        return popup;
    }
    static Node* settingsButton(InteroperabilityLevelCard* home) {
        return childByEntry(home->rowAnchor(25), GameLevelSettingHometown::kButtonEntry);
    }
    static Node* panel(PopupLayer* popup) { return popupPanel(popup->getRoot()); }
    static Node* button(Settings* s, int entry) { return childByEntry(panel(s), entry); }
    static bool offShown(Settings* s, int entry) {
        // The mark is a child of the toggle button and is visible when that switch is off.
        return childByEntry(button(s, entry), Settings::kOffMarkEntry)->isVisible();
    }
    int postsOf(const std::string& name) const {
        const std::vector<std::string> names = postedNames();
        return int(std::count(names.begin(), names.end(), name));
    }
    std::vector<AudioEngine::Record> musicCalls() const {
        std::vector<AudioEngine::Record> out;
        // Stop calls are taken whatever their path, since they act on an id or on everything. The
        // counts in the tests rely on play and stop both being listed.
        for (const AudioEngine::Record& r : soundRecords())
            if (r.path == Settings::kMusicFile || r.call == AudioEngine::Call::Stop ||
                r.call == AudioEngine::Call::StopAll)
                out.push_back(r);
        return out;
    }
};

TEST_F(SettingsTest, MusicLoopsFromTheFirstSceneAndTheTogglesSwitchItAndTheSounds) {
    InteroperabilityLevelCard* home = openHome();
    std::vector<AudioEngine::Record> calls = musicCalls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_TRUE(calls[0].loop);
    EXPECT_EQ(Settings::musicId, calls[0].id);
    // Kept because switching the music on again starts a new playback with another id.
    const int firstId = Settings::musicId;

    Settings* s = openSettings(home);
    ASSERT_NE(s, nullptr);
    EXPECT_FALSE(offShown(s, Settings::kSoundEntry));
    EXPECT_FALSE(offShown(s, Settings::kMusicEntry));

    ASSERT_TRUE(tapNode(button(s, Settings::kMusicEntry)));
    // The stored value means off: 1 silences the music, 0 lets it play. The sound key works the
    // same way.
    EXPECT_EQ(store().getInt(Settings::kMusicKey), 1);
    EXPECT_TRUE(offShown(s, Settings::kMusicEntry));
    EXPECT_EQ(AudioEngine::instance().getState(firstId), AudioState::NONE);
    Settings::tryPlaceBackgroundMusic();  // a new scene while music is off
    // Still two records, the first play and its stop: the call must not start music while the
    // switch is off.
    EXPECT_EQ(musicCalls().size(), 2u);

    ASSERT_TRUE(tapNode(button(s, Settings::kMusicEntry)));
    EXPECT_EQ(store().getInt(Settings::kMusicKey), 0);
    calls = musicCalls();
    // Play, stop and play again; the new playback is record 2 and its id becomes the current one.
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[2].call, AudioEngine::Call::Play);
    EXPECT_NE(Settings::musicId, firstId);
    EXPECT_EQ(Settings::musicId, calls[2].id);
    Settings::tryPlaceBackgroundMusic();  // already playing
    // A second start would make two loops sound together, so the call adds no record while music
    // plays.
    EXPECT_EQ(musicCalls().size(), 3u);

    ASSERT_TRUE(tapNode(button(s, Settings::kSoundEntry)));
    EXPECT_EQ(store().getInt(Settings::kSoundKey), 1);
    EXPECT_FALSE(Settings::isSoundCloth());
    EXPECT_TRUE(offShown(s, Settings::kSoundEntry));
    // Counted while sound is off. The tap that turns it on adds no record, so the switch still
    // reads off when the tap's sound is due.
    const size_t played = soundRecords().size();
    ASSERT_TRUE(tapNode(button(s, Settings::kSoundEntry)));
    EXPECT_EQ(soundRecords().size(), played) << "the tap's own sound is off still";
    EXPECT_TRUE(Settings::isSoundCloth());
}

TEST_F(SettingsTest, MusicOffBeforeAnyMusicStartedStopsAllAudio) {
    // Has to come before openHome, which would otherwise start the music and give it an id.
    FileUtils::instance().markMissing(Settings::kMusicFile);
    InteroperabilityLevelCard* home = openHome();
    EXPECT_EQ(Settings::musicId, -1);
    Settings* s = openSettings(home);
    ASSERT_NE(s, nullptr);
    ASSERT_TRUE(tapNode(button(s, Settings::kMusicEntry)));
    ASSERT_FALSE(soundRecords().empty());
    // With the id at -1 there is no single playback to stop, so switching off stops all audio
    // instead.
    EXPECT_EQ(soundRecords().back().call, AudioEngine::Call::StopAll);
}

TEST_F(SettingsTest, PickingALanguageStoresItMovesTheHighlightAndRelabelsOnce) {
    InteroperabilityLevelCard* home = openHome();
    Settings* s = openSettings(home);
    ASSERT_NE(s, nullptr);
    ASSERT_TRUE(tapNode(button(s, Settings::kLanguageEntry)));
    auto* picker = dynamic_cast<SealpolyesteruagesPalace*>(s->getChildByName("LayerLanguages"));
    ASSERT_NE(picker, nullptr);
    step();
    // The new profile starts on language 0, which sits at position 0 of the picker.
    EXPECT_EQ(picker->getHighlight()->getPosition(), picker->languageButton(0)->getPosition());

    // Opening the screens may already have posted this, so the check is on the difference: exactly
    // one more after the pick.
    const int before = postsOf("update_language");
    ASSERT_TRUE(tapNode(picker->languageButton(11)));
    // Position and language number differ: the button at position 11 stands for language 21, and
    // it is the language number that is stored.
    EXPECT_EQ(BoundsSelectLang(), 21);
    EXPECT_EQ(store().getInt("tavix_index"), 21);
    EXPECT_EQ(picker->getHighlight()->getPosition(), picker->languageButton(11)->getPosition());
    EXPECT_EQ(postsOf("tavix_changed"), 1);
    EXPECT_EQ(postsOf("update_language"), before + 1);
    // The settings popup lies open under the picker and must change its title at once, without
    // being reopened.
    EXPECT_EQ(popupTitle(panel(s))->getString(), getStringById(29));
    auto* picture = dynamic_cast<ui::ImageView*>(
        childByEntry(button(s, Settings::kLanguageEntry), Settings::kLanguagePictureEntry));
    EXPECT_EQ(picture->getTextureName(), "enclosing/template_id/menu_bg13_ui_12.png");

    ASSERT_TRUE(tapNode(childByEntry(panel(picker), SealpolyesteruagesPalace::kConfirmEntry)));
    // Gives the closing picker time to leave its parent before it is looked up by name.
    advance(0.4);
    EXPECT_EQ(s->getChildByName("LayerLanguages"), nullptr);
    ASSERT_TRUE(tapNode(button(s, Settings::kLanguageEntry)));
    picker = dynamic_cast<SealpolyesteruagesPalace*>(s->getChildByName("LayerLanguages"));
    // The new picker has to work its highlight out from the stored language: 21 leads back to
    // position 11.
    EXPECT_EQ(picker->getHighlight()->getPosition(), picker->languageButton(11)->getPosition());
}

TEST_F(SettingsTest, PickerTableAndItsInverseAgree) {
    for (int p = 0; p < SealpolyesteruagesPalace::kLanguageCount; ++p) {
        RubbishSelectLang(SealpolyesteruagesPalace::languageAt(p));
        // The way back from language to position must undo languageAt for each position, or the
        // highlight would sit on the wrong button.
        EXPECT_EQ(getLangSelectKite(), p);
    }
    // Positions outside the table, above or below, read as language 0.
    EXPECT_EQ(SealpolyesteruagesPalace::languageAt(30), 0);
    EXPECT_EQ(SealpolyesteruagesPalace::languageAt(-1), 0);
}

// From home the inbox button shows the unread count and opens the inbox; reading the
// last mail stops the settings button's signal.
TEST_F(SettingsTest, InboxButtonWithItsBadgeAndTheSettingsButtonsMailSignal) {
    // One unread mail and one read mail, so the badge must say 1 and not 2.
    store().setString(ComponentInboxImprove::kMailsKey,
                      "2*300*0*" + std::to_string(getLoopSecs()) + "*4*100*1*" + std::to_string(getLoopSecs()));
    InteroperabilityLevelCard* home = openHome();
    GameLevelSettingHometown* signal = nullptr;
    // The widget is found by its type among the children of the home scene.
    for (Node* child : home->getChildren())
        if (auto* w = dynamic_cast<GameLevelSettingHometown*>(child)) signal = w;
    ASSERT_NE(signal, nullptr);
    EXPECT_TRUE(signal->getTimeline()->isPlaying());
    EXPECT_TRUE(signal->getTimeline()->isLoop());

    Settings* s = openSettings(home);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(Settings::type, 0);
    // Opened from home the popup has type 0 and hides its quit button.
    EXPECT_FALSE(button(s, Settings::kQuitEntry)->isVisible());
    Node* badge = childByEntry(button(s, Settings::kInboxEntry), Settings::kBadgeEntry);
    ASSERT_TRUE(badge->isVisible());
    EXPECT_EQ(textChild(badge)->getString(), "1");

    ASSERT_TRUE(tapNode(button(s, Settings::kInboxEntry)));
    // The inbox is looked up on the home scene, not on the settings popup, which has to remain
    // open beside it.
    auto* inbox = dynamic_cast<ComponentInboxImprove*>(home->getChildByName("LayerInbox"));
    ASSERT_NE(inbox, nullptr);
    EXPECT_EQ(home->getChildByName("LayerSetting"), s) << "the settings popup stays";
    step();
    ASSERT_TRUE(tapNode(childByEntry(at(inbox->getRoot(), {6, 7, ComponentInboxImprove::kContentPanelEntry}),
                                     ComponentInboxImprove::kClaimEntry)));
    // Long enough for the first coin to land; until then the mail counts as unread and the signal
    // goes on.
    advance(2.0);
    EXPECT_EQ(ComponentInboxImprove::getUnreadJuiceCount(), 0);
    EXPECT_FALSE(signal->getTimeline()->isPlaying());
    // The animation must return to its first frame, not freeze halfway through a swing.
    EXPECT_EQ(signal->getTimeline()->getCurrentFrame(), 0);
    // The settings popup was open all along, so its badge has to follow the change without being
    // rebuilt.
    EXPECT_FALSE(badge->isVisible());
}

TEST_F(SettingsTest, ExitConfirmationEndsTheGameOnlyOnQuit) {
    openHome();
    // Cancel is tried first because quitting ends the director, after which a second round would
    // have nothing to show.
    for (bool quit : {false, true}) {
        LayerFeedbackGame* exit = LayerFeedbackGame::create();
        scene()->addChild(exit, 0, "LayerQuitGame");
        step();
        const int entry = quit ? LayerFeedbackGame::kQuitEntry : LayerFeedbackGame::kCancelEntry;
        ASSERT_TRUE(tapNode(childByEntry(panel(exit), entry)));
        EXPECT_EQ(director()->isEnded(), quit);
        advance(0.4);
        if (!quit) {
            EXPECT_EQ(scene()->getChildByName("LayerQuitGame"), nullptr);
        }
    }
}

TEST_F(SettingsTest, DoubleCoinsIconCountsDownOpensItsPopupAndHidesWhenTheTimeIsUp) {
    // The stored value is the time at which the offer ends, so 90 seconds from now shows as 01:30.
    store().setInt(PaletteRefresh::timerKey(ITEM_DOUBLE_COINS).c_str(), getLoopSecs() + 90);
    InteroperabilityLevelCard* home = openHome();
    Node* anchor = home->rowAnchor(28);
    Node* iconButton = childByEntry(anchor, ItemLevelStirBusiness::kButtonEntry);
    auto* label =
        textChild(at(iconButton, {ItemLevelStirBusiness::kLabelHolderEntry, ItemLevelStirBusiness::kLabelEntry}));
    ASSERT_NE(label, nullptr);
    EXPECT_TRUE(anchor->isVisible());
    EXPECT_EQ(label->getString(), "01:30");
    ASSERT_TRUE(tapNode(iconButton));
    // Counts popups by type; one tap must open exactly one.
    EXPECT_EQ(std::count_if(home->getChildren().begin(), home->getChildren().end(),
                            [](Node* c) { return dynamic_cast<LayerCoins100Eai*>(c) != nullptr; }),
              1);

    // Puts the clock one second past the end. The frames that follow let the countdown notice it
    // and hide the whole anchor.
    advanceClock(91);
    advance(1.0);
    EXPECT_FALSE(anchor->isVisible());
}

TEST_F(SettingsTest, CancelledTouchesOnTheTopBarButtonsRestoreThemAndOpenNothing) {
    // A running timer is needed here, or the double-coins icon would be hidden and could not be
    // touched.
    store().setInt(PaletteRefresh::timerKey(ITEM_DOUBLE_COINS).c_str(), getLoopSecs() + 90);
    InteroperabilityLevelCard* home = openHome();
    // A popup opened by mistake would become a child of the home scene and raise this count.
    const size_t children = home->getChildrenCount();
    for (Node* b : {settingsButton(home), childByEntry(home->rowAnchor(28), ItemLevelStirBusiness::kButtonEntry)}) {
        const Size size = b->getContentSize();
        // Half the content size is the centre in the button's own coordinates; touches need it in
        // world coordinates.
        const Vec2 centre = b->convertToWorldSpace(Vec2(size.width / 2, size.height / 2));
        ASSERT_TRUE(touchBegin(centre));
        // The button shrinks to 0.9 while held. A cancelled touch must undo both the scale and the
        // tint, since no release will follow to do it.
        EXPECT_FLOAT_EQ(b->getScale(), 0.9f);
        ASSERT_TRUE(touchCancel(centre));
        EXPECT_FLOAT_EQ(b->getScale(), 1.0f);
        EXPECT_EQ(b->getColor(), Color3B::WHITE);
    }
    EXPECT_EQ(home->getChildrenCount(), children);
}

}  // namespace
