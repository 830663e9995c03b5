#pragma once
// Assertions that log instead of aborting, so a release build keeps running.

#include <string_view>

namespace og {

class AssertHelper {
public:
    // When false: logs "Assert Failed! " + message at error level and asks for a debug break.
    static void Assert(bool isAssumeThisIsTrue, std::string_view message);
    // The same with "True"/"False" as the message.
    static void Assert(bool isAssumeThisIsTrue);
    // Logs "Assert Failed! " + msg at error level; no debug break.
    static void AssertFail(std::string_view msg);
};

}  // namespace og
