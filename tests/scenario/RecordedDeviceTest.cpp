// A recording's header keeps the online settings a run was given, as one word, and reads
// them back; a header without them leaves the command line's.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <stdexcept>
#include <string>

#include "app/RecordedDevice.h"

namespace og {
namespace {

// The tests pass a device through a recording header with WriteDevice and ReadDevice and look at
// what becomes of its online settings. Settings found in the header are restored, absent ones
// leave the caller's value alone, and invalid ones raise std::invalid_argument.
AwsSettings Cloud() {
    return AwsSettings::Parse({{"apiBaseUrl", "http://127.0.0.1:9/api/"},
                               {"region", "local"},
                               {"identityPoolId", "local:test pool"},
                               {"cognitoEndpoint", "http://127.0.0.1:9/"},
                               {"dynamoDbEndpoint", "http://127.0.0.1:9/"},
                               {"houseAdsBucketUrl", "http://127.0.0.1:9/bucket/"}});
}

// A device as the options give one, which a header can hold.
RecordedDevice Phone() {
    // onlineSettings stays unset here; the test of a header without them relies on that.
    RecordedDevice device;
    device.screenWidth = 1080;
    device.screenHeight = 1920;
    device.ads = "fill";
    device.adUser = "watch";
    device.signIn = "accept";
    return device;
}

TEST(RecordedDeviceTest, TheOnlineSettingsGoThroughTheHeaderAsOneWord) {
    RecordedDevice written = Phone();
    written.onlineSettings = Cloud();
    engine::RecordingHeader header;
    WriteDevice(written, header);
    const auto value = header.Get("online-settings");
    ASSERT_TRUE(value);
    // The pool id contains a space, so the value passes only if the writer escapes whitespace.
    EXPECT_EQ(value->find_first_of(" \t\n"), std::string::npos) << *value;

    // Starts without settings, so whatever is found afterwards came from the header.
    RecordedDevice read;
    ReadDevice(header, read);
    ASSERT_TRUE(read.onlineSettings);
    EXPECT_EQ(read.onlineSettings->ToJson(), Cloud().ToJson());
}

TEST(RecordedDeviceTest, AHeaderWithoutOnlineSettingsLeavesThoseGiven) {
    engine::RecordingHeader header;
    WriteDevice(Phone(), header);
    // The key must be left out altogether, not written with an empty value.
    EXPECT_FALSE(header.Get("online-settings"));
    RecordedDevice device;
    device.onlineSettings = Cloud();
    ReadDevice(header, device);
    ASSERT_TRUE(device.onlineSettings);
    EXPECT_EQ(device.onlineSettings->identityPoolId, "local:test pool");
}

TEST(RecordedDeviceTest, BrokenOnlineSettingsInTheHeaderAreRefused) {
    for (const char* value : {"%7Bnot-json", "%7B%7D", "%7B%22apiBaseUrl%22%3A%22ftp%3A%2F%2Fx%2F%22%7D"}) {
        // Built by hand, because WriteDevice would only produce a valid value.
        const engine::RecordingHeader header{1, {{"online-settings", value}}};
        RecordedDevice device;
        try {
            ReadDevice(header, device);
            // This records a failure without throwing, so the catch below is not entered and the
            // remaining values are still tried.
            ADD_FAILURE() << "accepted " << value;
        } catch (const std::invalid_argument& e) {
            EXPECT_NE(std::string(e.what()).find("the header's online-settings is not valid"), std::string::npos)
                << e.what();
        }
        // A refused value must leave the device as it was, with no settings half filled in.
        EXPECT_FALSE(device.onlineSettings) << value;
    }
}

}  // namespace
}  // namespace og
