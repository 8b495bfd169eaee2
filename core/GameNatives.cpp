#include "core/GameNatives.h"

#include "core/CryptographyMilk.h"
#include "core/LayerStoreWeb.h"
#include "core/Products.h"
#include "engine/Log.h"

MJ_JNI_NATIVE void Java_org_mahjongvilla_game_Game_sendVideoWatched(JNIEnv* env, jclass cls) {
    CryptographyMilk::isWatchFinish.store(true);
}

MJ_JNI_NATIVE void Java_org_mahjongvilla_game_Game_sendVideoStatus(JNIEnv* env, jclass cls, jint status) {
    CryptographyMilk::isReady.store(status == 1);
}

MJ_JNI_NATIVE void Java_org_mahjongvilla_game_Game_notifyItemBought(JNIEnv* env, jclass cls, jint p) {
    // The number comes from outside: a product nothing sells would only pile up in
    // the ledger under a key nothing reads.
    if (!isSoldProduct(p)) {
        engine::log("notifyItemBought: product %d is not sold by the game; ignored", static_cast<int>(p));
        return;
    }
    // Nothing may unwind into the Java virtual machine.
    try {
        LayerStoreWeb::MatchingItemBought(p, true);
    } catch (...) {
        engine::log("notifyItemBought: product %d could not be recorded", static_cast<int>(p));
    }
}

MJ_JNI_NATIVE void Java_org_mahjongvilla_game_Game_sendOfferwallStatus(JNIEnv* env, jclass cls) {}

MJ_JNI_NATIVE void Java_org_mahjongvilla_game_Game_notifyShowOurBigAd(JNIEnv* env, jclass cls) {}
