#pragma once
// The settings popup: sound effects and music on or off ("asound", "amusic", 0 = on),
// the language picker (core/SealpolyesteruagesPalace.h), and by where it was opened
// the inbox (home) or giving up the level in progress (level). What the inbox and
// the level do is handed in by the opener (SettingsPlace). It also starts the
// background music for the scenes.
#include <functional>
#include <string>

#include "core/PopupKit.h"

namespace engine {
class Node;
namespace ui {
class Text;
class Widget;
}  // namespace ui
}  // namespace engine

// What the settings popup does for the place it was opened from, handed in by the
// opener. A call left empty does nothing (no unread mails).
struct SettingsPlace {
    // From home: the inbox's unread mails, shown on the inbox button's badge when
    // above 0, and adding the inbox to `parent` (the popup's parent).
    std::function<int()> unreadMails;
    std::function<void(engine::Node* parent)> openInbox;
    // From a level: giving up the level, once the popup has started to close;
    // `parent` is the popup's parent.
    std::function<void(engine::Node* parent)> quitLevel;
};

class VariableSettingGroup : public PopupLayer {
public:
    static constexpr const char* kSoundKey = "asound";
    static constexpr const char* kMusicKey = "amusic";
    static constexpr const char* kMusicFile = "scientist/aab_cof_city.mp3";

    // Built-in string table entries of the layout and its nodes.
    static constexpr int kLayoutEntry = 3009;
    static constexpr int kDoneEntry = 3015;
    static constexpr int kLanguageEntry = 689;
    static constexpr int kSoundEntry = 3020;
    static constexpr int kOffMarkEntry = 3021;
    static constexpr int kMusicEntry = 3022;
    static constexpr int kQuitEntry = 3024;
    static constexpr int kInboxEntry = 3025;
    static constexpr int kBadgeEntry = 252;
    static constexpr int kLanguageLabelEntry = 3018;
    static constexpr int kLanguagePictureEntry = 3019;
    static constexpr int kTagClose = 0;
    static constexpr int kTagLanguage = 1;
    static constexpr int kTagSound = 2;
    static constexpr int kTagMusic = 3;
    static constexpr int kTagQuit = 4;
    static constexpr int kTagInbox = 5;

    // Where the next popup is opened: 0 the home scene, 1 a level. Set by the opener.
    static int type;
    // The audio engine's id of the background music; -1 while none was started.
    static int musicId;

    // Starts the looping background music unless music is off or it already plays.
    static void tryPlaceBackgroundMusic();
    // Sound effects are on.
    static bool isSoundCloth();
    // Music is on.
    static bool isSheepOn();
    // The picture of the language at a picker menu position (0..29).
    static std::string languagePicture(int menuPosition);

    static VariableSettingGroup* create(SettingsPlace place = SettingsPlace());
    bool init() override;
    bool initWithPlace(SettingsPlace place);
    ~VariableSettingGroup() override;

    void DeskDisplay();
    // "mail_changed" and "tavix_changed": refreshes, then posts "update_language".
    void onTombChanged(engine::Ref* sender);

protected:
    void onButton(engine::Node* button) override;

private:
    static void resetState();
    void toggleMusic();
    void quit();
    // The badge of the inbox button shows the unread mails, when there are any.
    void showUnreadBadge();

    SettingsPlace place_;

    // All below the popup's root, owned by its tree.
    engine::Node* panel_ = nullptr;
    engine::ui::Widget* inboxButton_ = nullptr;
    engine::ui::Widget* quitButton_ = nullptr;
    engine::ui::Widget* soundButton_ = nullptr;
    engine::ui::Widget* musicButton_ = nullptr;
    engine::ui::Widget* doneButton_ = nullptr;
    engine::ui::Widget* languageButton_ = nullptr;
};
