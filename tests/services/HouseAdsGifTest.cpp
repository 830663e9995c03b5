// A house-ad GIF fetched from an S3 emulator (s3rver, installed by scripts/emulators.sh) at the
// address AwsComponent builds, and played by the GIF player.

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <optional>
#include <thread>

#include "effects/GifImageWidget.h"
#include "engine/app/Application.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "services/AwsComponent.h"
#include "support/LocalServer.h"
#include "support/TempDir.h"

namespace {

std::optional<engine::HttpResponse> Put(const std::string& url, std::string body) {
    engine::HttpClient client;
    std::optional<engine::HttpResponse> got;
    client.Send({"PUT", url, {{"Content-Type", "image/gif"}}, std::move(body)},
                [&](const engine::HttpResponse& r) { got = r; });
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!got && std::chrono::steady_clock::now() < limit) {
        client.Pump();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return got;
}

}  // namespace

TEST(HouseAdsGif, TheBannerDownloadsFromTheBucketAndPlays) {
    const auto script = std::filesystem::path(ORBITGUARD_BINARY).parent_path() / "emulators/node_modules/s3rver/bin/s3rver.js";
    const std::string node = og::test::FindProgram("node");
    if (node.empty() || !std::filesystem::exists(script))
        GTEST_SKIP() << "s3rver is not installed; run scripts/emulators.sh to fetch it";
    engine::Application::Reset();
    og::test::TempDir dir;
    std::filesystem::create_directories(dir.path() / "s3");
    const int port = og::test::FreeLoopbackPort();
    og::test::LocalServer s3({node, script.string(), "-d", (dir.path() / "s3").string(), "-a", "127.0.0.1", "-p",
                              std::to_string(port), "--configure-bucket", "gifs"},
                             port, dir.path() / "s3rver.txt");
    ASSERT_TRUE(s3.ready());

    std::ifstream in(std::filesystem::path(ORBITGUARD_TESTDATA_DIR) / "gif/valid/anim-gr.gif", std::ios::binary);
    std::string gif((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const auto put = Put(s3.base() + "/gifs/ads/anim-gr.gif", gif);
    ASSERT_TRUE(put && put->ok()) << (put ? put->Describe() : "no reply");

    og::AwsSettings settings = og::AwsSettings::Get();
    settings.houseAdsBucketUrl = s3.base() + "/gifs/";
    og::AwsSettings::Set(settings);
    const std::string url = og::AwsComponent::GetUrl("ads/anim-gr.gif");
    EXPECT_EQ(url, s3.base() + "/gifs/ads/anim-gr.gif");

    engine::Runtime runtime;
    auto& banner = runtime.CreateObject("HouseAdBanner");
    banner.AddComponent<engine::UiTexture>();
    auto& player = banner.AddComponent<og::GifImageWidget>();
    runtime.Step(1.0f / 60.0f);
    player.SetGifFromUrl(url, true);
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (player.nowState() == og::GifImageWidget::State::Loading && std::chrono::steady_clock::now() < limit) {
        runtime.Step(1.0f / 60.0f);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_EQ(player.nowState(), og::GifImageWidget::State::Playing);
    EXPECT_EQ(player.frameCount(), 2u);
    EXPECT_EQ(player.width(), 100);
    EXPECT_EQ(player.height(), 50);
    engine::Application::Reset();
}
