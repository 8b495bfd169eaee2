#pragma once
// The few JNI types the Java side's natives receive. The natives never use the
// environment or the class, so both are opaque pointers here; jint is a 32-bit int,
// as the JVM passes it. Pointers and a 32-bit int keep the C calling convention of
// the real JNI types, so the exported natives link with the JVM unchanged.
#include <cstdint>

struct JNIEnv;
struct MjJavaClass;
using jclass = MjJavaClass*;
using jint = std::int32_t;

// MJ_ANDROID_JNI (set by the Android build) exports the natives under their
// unmangled JNI names, where the JVM looks for them. Elsewhere they are plain
// functions that the desktop host and the tests call.
#if defined(MJ_ANDROID_JNI)
#define MJ_JNI_NATIVE extern "C" __attribute__((visibility("default")))
#else
#define MJ_JNI_NATIVE
#endif
