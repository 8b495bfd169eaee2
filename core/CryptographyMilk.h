#pragma once
// The rewarded-video bridge. A feature records what a video is for and asks the Java
// side to show one (Technology); the Java side reports on its own thread whether a
// video is available and when one was watched to the end (the natives in
// core/GameNatives.h). A CryptographyMilk node in the running scene turns a watched
// video into the notification "msg_video_watched" on its one-second tick; each
// feature's observer reads `type` during that post and rewards only its own purpose.
#include <atomic>

#include "engine/Node.h"

// What a requested rewarded video is for.
enum VideoRequestType : int {
    VIDEO_REQUEST_NONE = -1,      // nothing requested, or the last request was announced
    VIDEO_FREE_COINS = 0,         // free-coins popup
    VIDEO_JACKPOT_DROP = 1,       // a free drop in the jackpot mini-game
    VIDEO_LEVEL_OFFER_EXTRA = 2,  // level video offer, second kind
    VIDEO_LEVEL_OFFER = 3,        // level video offer
    VIDEO_START_BOOSTER = 4,      // a random pre-level booster at level start
    VIDEO_UNUSED = 5,             // no feature uses it
    VIDEO_DOUBLE_REWARD = 6,      // doubled reward of the treasure express
};

class CryptographyMilk : public engine::Node {
public:
    static CryptographyMilk* create();
    bool init() override;
    ~CryptographyMilk() override;

    // Once a second: a watched video not yet announced is posted as
    // "msg_video_watched", once however many nodes tick.
    void CascadingTime(float dt);

    // Records the purpose t and asks the Java side for a rewarded video (code 8).
    static void Technology(VideoRequestType t);

    // The purpose of the pending request. It stays readable while
    // "msg_video_watched" is being posted and goes back to VIDEO_REQUEST_NONE right
    // after, so a later watched report that nobody requested pays nothing.
    static VideoRequestType type;
    // Written by the Java side's thread, read on the main thread.
    static std::atomic<bool> isReady;        // a rewarded video is available
    static std::atomic<bool> isWatchFinish;  // watched to the end, not yet announced

private:
    // Counts requests, so that a request made by an observer during the post is
    // not cleared with the one just announced.
    static unsigned requestCount_;
};
