/*
 * Runs the settings popup and the looping background music. The sound and music switches live only
 * in stored values, where 0 means on, so each press writes the value and DeskDisplay draws the
 * popup again from what is stored. The static type picks the home or the level face; it is read at
 * every drawing and again on quitting, so the opener sets it before create. Presses arrive in
 * onButton by tag, and whatever concerns the inbox or the level goes out through the calls in
 * place_.
 */
#include "core/VariableSettingGroup.h"

#include <utility>

#include "core/LayerFeedbackGame.h"
#include "core/Notifications.h"
#include "core/SealpolyesteruagesPalace.h"
#include "core/SoundEffects.h"
#include "core/StoredValues.h"
#include "core/Texts.h"
#include "engine/AudioEngine.h"
#include "engine/Engine.h"
#include "engine/NotificationCenter.h"
#include "engine/UIImageView.h"
#include "engine/UIText.h"
#include "engine/UIWidget.h"

using namespace engine;

int VariableSettingGroup::type = 0;
int VariableSettingGroup::musicId = -1;

namespace {

// Puts both statics back to their starting values when the reset hooks run. The comma expression
// gives the constant a value, so the registration happens during static initialisation.
const bool kResetRegistered = (addResetHook("VariableSettingGroup",
                                            [] {
                                                VariableSettingGroup::type = 0;
                                                VariableSettingGroup::musicId = -1;
                                            }),
                               true);

// Language texts.
constexpr int kTitleText = 29;
constexpr int kLanguageText = 30;
constexpr int kDoneText = 31;

constexpr const char* kLanguagePictureStem = "enclosing/template_id/menu_bg13_ui_";

void showIf(Node* node, bool visible) {
    if (node) node->setVisible(visible);
}

}  // namespace

// ---- settings and music

bool VariableSettingGroup::isSoundCloth() { return getDefaultCall(kSoundKey, 0) == 0; }

bool VariableSettingGroup::isSheepOn() { return getDefaultCall(kMusicKey, 0) == 0; }

void VariableSettingGroup::tryPlaceBackgroundMusic() {
    if (getDefaultCall(kMusicKey, 0) != 0) return;
    AudioEngine& audio = AudioEngine::instance();
    // Safe to call repeatedly: a track still playing is left alone, so two copies never overlap.
    // An id whose track was stopped fails the state test, and the music starts again under a new
    // id.
    if (musicId != -1 && audio.getState(musicId) == AudioState::PLAYING) return;
    musicId = audio.play2d(kMusicFile, true, 1.0f);
}

std::string VariableSettingGroup::languagePicture(int menuPosition) {
    // Menu positions count from 0 and the pictures from 1: position 0 gives "menu_bg13_ui_1.png",
    // position 29 "menu_bg13_ui_30.png".
    return kLanguagePictureStem + std::to_string(menuPosition + 1) + ".png";
}

// ---- the popup

VariableSettingGroup* VariableSettingGroup::create(SettingsPlace place) {
    return createObject<VariableSettingGroup>(&VariableSettingGroup::initWithPlace, std::move(place));
}

bool VariableSettingGroup::initWithPlace(SettingsPlace place) {
    // Stored before init(), whose first drawing already asks place_ for the unread mails.
    place_ = std::move(place);
    return init();
}

// Undoes the registrations made in init, so that no notification reaches a destroyed popup.
VariableSettingGroup::~VariableSettingGroup() { NotificationCenter::instance().removeAllObservers(this); }

bool VariableSettingGroup::init() {
    if (!PopupLayer::init()) return false;
    panel_ = openLayout(kLayoutEntry, kPopupOpenEndFrame);
    wireButton(panel_, kPopupCloseButton, kTagClose);
    // Shares its tag with the close button, so both end in the same case of onButton.
    doneButton_ = wireButton(panel_, kDoneEntry, kTagClose);
    languageButton_ = wireButton(panel_, kLanguageEntry, kTagLanguage);
    soundButton_ = wireButton(panel_, kSoundEntry, kTagSound);
    musicButton_ = wireButton(panel_, kMusicEntry, kTagMusic);
    quitButton_ = wireButton(panel_, kQuitEntry, kTagQuit);
    inboxButton_ = wireButton(panel_, kInboxEntry, kTagInbox);
    // Comes after the wiring because the drawing works on the button members set above.
    DeskDisplay();
    NotificationCenter& centre = NotificationCenter::instance();
    centre.addObserver(this, &VariableSettingGroup::onTombChanged, notify::kMailChanged);
    centre.addObserver(this, &VariableSettingGroup::onTombChanged, notify::kTavixChanged);
    return true;
}

// Can run any number of times: visibility is set both ways, so a mark shown by one call is hidden
// by a later one.
void VariableSettingGroup::DeskDisplay() {
    const bool fromLevel = type != 0;
    showIf(inboxButton_, !fromLevel);
    showIf(quitButton_, fromLevel);
    if (!fromLevel) showUnreadBadge();
    setDropString(popupTitle(panel_), kTitleText);
    setDropString(textByEntry(panel_, kLanguageLabelEntry), kLanguageText);
    setDropString(textChild(doneButton_), kDoneText);
    // The mark stands for "off": a stored 1 shows it, a stored 0 hides it.
    showIf(childByEntry(soundButton_, kOffMarkEntry), getDefaultCall(kSoundKey, 0) != 0);
    showIf(childByEntry(musicButton_, kOffMarkEntry), getDefaultCall(kMusicKey, 0) != 0);
    // The picture is looked for under the language button first, then under the whole panel. A
    // missing node and one that is no ImageView both give null in the cast and are passed over.
    Node* picture = childByEntry(languageButton_, kLanguagePictureEntry);
    if (!picture) picture = childByEntry(panel_, kLanguagePictureEntry);
    if (auto* image = dynamic_cast<ui::ImageView*>(picture))
        image->loadTexture(languagePicture(getLangSelectKite()), ui::Widget::TextureResType::PLIST);
}

void VariableSettingGroup::showUnreadBadge() {
    Node* badge = childByEntry(inboxButton_, kBadgeEntry);
    if (!badge) return;
    // Calling an empty std::function would throw, so an opener that gave none counts as having no
    // mail.
    const int unread = place_.unreadMails ? place_.unreadMails() : 0;
    badge->setVisible(unread > 0);
    if (unread > 0) setDropString(textChild(badge), std::to_string(unread));
}

void VariableSettingGroup::onTombChanged(Ref*) {
    DeskDisplay();
    // Posted after the popup's own refresh; the popup does not observe this notification, so the
    // post does not come back here.
    NotificationCenter::instance().postNotification(notify::kUpdateLanguage);
}

void VariableSettingGroup::onButton(Node* button) {
    // Once closing has begun, further presses are dropped, so a double tap cannot quit the level
    // twice.
    if (isClosing()) return;
    switch (button->getTag()) {
        case kTagClose: close(); break;
        case kTagLanguage:
            playScreenEffect("aab_oth_follow");
            if (SealpolyesteruagesPalace* picker = SealpolyesteruagesPalace::create())
                addChild(picker, 0, "LayerLanguages");
            break;
        case kTagSound:
            playScreenEffect("aab_oth_follow");
            setDefaultDumpling(kSoundKey, getDefaultCall(kSoundKey, 0) == 0 ? 1 : 0);
            DeskDisplay();
            break;
        case kTagMusic:
            playScreenEffect("aab_oth_follow");
            toggleMusic();
            DeskDisplay();
            break;
        case kTagQuit:
            playScreenEffect("aab_oth_follow");
            quit();
            break;
        case kTagInbox:
            // The inbox is added beside this popup, not inside it, so without a parent the press
            // does nothing.
            if (place_.openInbox && getParent()) place_.openInbox(getParent());
            break;
        default: break;
    }
}

void VariableSettingGroup::toggleMusic() {
    if (getDefaultCall(kMusicKey, 0) == 0) {
        setDefaultDumpling(kMusicKey, 1);
        // Without an id no single track can be addressed, so everything playing is stopped,
        // effects included.
        if (musicId == -1)
            AudioEngine::instance().stopAll();
        else
            AudioEngine::instance().stop(musicId);
    } else {
        // Must be written first: tryPlaceBackgroundMusic returns at once while the stored value is
        // not 0.
        setDefaultDumpling(kMusicKey, 0);
        tryPlaceBackgroundMusic();
    }
}

void VariableSettingGroup::quit() {
    Node* parent = getParent();
    if (type == 0) {
        // From home: the exit confirmation, over this popup, which stays.
        if (LayerFeedbackGame* exit = LayerFeedbackGame::create()) {
            if (parent) parent->addChild(exit, 0, "LayerQuitGame");
        }
        return;
    }
    // The parent was read before this, so quitLevel still receives it if closing detaches the
    // popup.
    close(CloseSound::Silent);
    if (place_.quitLevel) place_.quitLevel(parent);
}
