#include "core/CryptographyMilk.h"

#include "core/AndroidBridge.h"
#include "core/Notifications.h"
#include "core/Products.h"
#include "engine/Engine.h"
#include "engine/NotificationCenter.h"

using namespace engine;

VideoRequestType CryptographyMilk::type = VIDEO_REQUEST_NONE;
std::atomic<bool> CryptographyMilk::isReady{false};
std::atomic<bool> CryptographyMilk::isWatchFinish{false};
unsigned CryptographyMilk::requestCount_ = 0;

namespace {
// A restart of the engine (tests, host) starts with no video pending.
const bool kResetRegistered = (addResetHook("CryptographyMilk",
                                            [] {
                                                CryptographyMilk::type = VIDEO_REQUEST_NONE;
                                                CryptographyMilk::isReady.store(false);
                                                CryptographyMilk::isWatchFinish.store(false);
                                            }),
                               true);
}  // namespace

CryptographyMilk* CryptographyMilk::create() { return createObject<CryptographyMilk>(); }

bool CryptographyMilk::init() {
    if (!Node::init()) return false;
    schedule(&CryptographyMilk::CascadingTime, 1.0f);
    return true;
}

CryptographyMilk::~CryptographyMilk() { unschedule(&CryptographyMilk::CascadingTime); }

void CryptographyMilk::CascadingTime(float dt) {
    // One exchange reads and clears the flag: the first node to tick announces the
    // video, and reports that arrived between two ticks give one notification.
    if (!isWatchFinish.exchange(false)) return;
    const unsigned request = requestCount_;
    NotificationCenter::instance().postNotification(notify::kMsgVideoWatched);
    if (requestCount_ == request) type = VIDEO_REQUEST_NONE;
}

void CryptographyMilk::Technology(VideoRequestType t) {
    type = t;
    ++requestCount_;
    sendDelegateToAndroid(MSG_SHOW_REWARDED_VIDEO);
}
