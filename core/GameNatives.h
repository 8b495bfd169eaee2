#pragma once
// The native methods of the Java side's class "Game" (package org.mahjongvilla.game),
// named by the JNI rule. They run on the Java side's thread at any time after the
// library is loaded, also while no scene exists, so they touch nothing but the two
// video flags of CryptographyMilk and the purchase ledger; the main thread picks
// both up in its one-second ticks.
#include "core/JniTypes.h"

// A rewarded video was watched to the end.
MJ_JNI_NATIVE void Java_org_mahjongvilla_game_Game_sendVideoWatched(JNIEnv* env, jclass cls);
// A rewarded video is available (status 1) or not (anything else).
MJ_JNI_NATIVE void Java_org_mahjongvilla_game_Game_sendVideoStatus(JNIEnv* env, jclass cls, jint status);
// One paid unit of product p, on disk when this returns. Numbers the game does not
// sell are logged and ignored.
MJ_JNI_NATIVE void Java_org_mahjongvilla_game_Game_notifyItemBought(JNIEnv* env, jclass cls, jint p);
// Reports the game has no use for.
MJ_JNI_NATIVE void Java_org_mahjongvilla_game_Game_sendOfferwallStatus(JNIEnv* env, jclass cls);
MJ_JNI_NATIVE void Java_org_mahjongvilla_game_Game_notifyShowOurBigAd(JNIEnv* env, jclass cls);
