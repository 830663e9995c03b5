/*
 * Sends each failed check through AssertFail, which alone adds the prefix, and logs before asking
 * for the debug break, so the message is handed over before execution can stop.
 */
#include "util/AssertHelper.h"

#include <string>

#include "engine/render/ScreenEffects.h"
#include "util/LogHelper.h"

namespace og {

void AssertHelper::Assert(bool isAssumeThisIsTrue, std::string_view message) {
    if (isAssumeThisIsTrue) return;
    AssertFail(message);
    engine::DebugDraw::Current().Break();
}

void AssertHelper::Assert(bool isAssumeThisIsTrue) {
    Assert(isAssumeThisIsTrue, isAssumeThisIsTrue ? "True" : "False");
}

void AssertHelper::AssertFail(std::string_view msg) { LogHelper::LogError(std::string("Assert Failed! ").append(msg)); }

}  // namespace og
