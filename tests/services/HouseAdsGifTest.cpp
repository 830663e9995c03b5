// The house-ad banner end to end on local emulators: the GIF served by an S3 emulator
// (s3rver) at the address AwsComponent builds plays in the GIF player; and the lobby's whole
// chain (Cognito from moto_server, the records from dynalite, the GIF from s3rver) ends with
// the other app's link kept and its GIF's frames in the banner's texture.

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <optional>
#include <thread>

#include "effects/GifImageWidget.h"
#include "engine/app/Application.h"
#include "engine/core/SceneObject.h"
#include "engine/render/RuntimeTexture.h"
#include "engine/runtime/Runtime.h"
#include "services/AwsComponent.h"
#include "support/HouseAdsEmulator.h"
#include "support/TempDir.h"
#include "support/TwoPixelGif.h"

namespace {

using State = og::GifImageWidget::State;

// Plays house-ad GIFs fetched from servers on the local machine. The fixture starts the bucket
// server, points the shared AwsSettings at it and owns the runtime whose steps drive the GIF
// player. Put stores a GIF there before a test asks for it, pumping its own client until a reply
// comes or ten seconds pass. One test hands the built address straight to the player; the other
// lets AwsComponent find the record first, and its callback starts the player. A test whose
// emulator does not start is skipped.
std::optional<engine::HttpResponse> Put(const std::string& url, std::string body) {
    engine::HttpClient client;
    std::optional<engine::HttpResponse> got;
    client.Send({"PUT", url, {{"Content-Type", "image/gif"}}, std::move(body)},
                [&](const engine::HttpResponse& r) { got = r; });
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // Pump moves the request on, so the loop has to keep calling it until the callback fills got.
    // On a timeout got stays empty, which Upload reports as "no reply".
    while (!got && std::chrono::steady_clock::now() < limit) {
        client.Pump();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return got;
}

// Steps `runtime` until `done` holds or ten seconds pass.
template <class Done>
void StepUntil(engine::Runtime& runtime, Done done) {
    // The limit is real time because the servers answer in real time, while each step moves the
    // game by a fixed 1/60 s. A timeout returns quietly, so the caller must check the state
    // afterwards.
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done() && std::chrono::steady_clock::now() < limit) {
        runtime.Step(1.0f / 60.0f);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

class HouseAdsGif : public ::testing::Test {
protected:
    void SetUp() override {
        _s3 = og::test::StartS3rver(_dir, "gifs");
        // A skip in SetUp also keeps the test body from running, so the tests can use _s3 without
        // a null check.
        if (!_s3) GTEST_SKIP() << og::test::kNoS3rver;
        _settings = og::AwsSettings::Get();
        // The closing slash matters: the object's key is expected right behind it, as in
        // "/gifs/ads/anim-gr.gif".
        _settings.houseAdsBucketUrl = _s3->base() + "/gifs/";
        og::AwsSettings::Set(_settings);
    }

    void Upload(const std::string& key, std::string gif) {
        const auto put = Put(_s3->base() + "/gifs/" + key, std::move(gif));
        ASSERT_TRUE(put && put->ok()) << (put ? put->Describe() : "no reply");
    }
    // Puts the texture and the player on one object and steps once, so both have been through a
    // frame before a GIF is set. It keeps the texture in _texture for reading the shown pixels
    // later.
    og::GifImageWidget& MakeBanner() {
        auto& banner = _runtime.CreateObject("HouseAdBanner");
        _texture = &banner.AddComponent<engine::UiTexture>();
        auto& player = banner.AddComponent<og::GifImageWidget>();
        _runtime.Step(1.0f / 60.0f);
        return player;
    }

    // Members are destroyed in reverse order: the runtime goes before the server it downloads
    // from, and the server before the directory it was started on.
    og::test::TempDir _dir;
    std::unique_ptr<og::test::LocalServer> _s3;
    og::AwsSettings _settings;
    engine::Runtime _runtime;
    engine::UiTexture* _texture = nullptr;
};

}  // namespace

TEST_F(HouseAdsGif, TheBannerDownloadsFromTheBucketAndPlays) {
    std::ifstream in(std::filesystem::path(ORBITGUARD_TESTDATA_DIR) / "gif/valid/anim-gr.gif", std::ios::binary);
    Upload("ads/anim-gr.gif", std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()));
    const std::string url = og::AwsComponent::GetUrl("ads/anim-gr.gif");
    EXPECT_EQ(url, _s3->base() + "/gifs/ads/anim-gr.gif");

    auto& player = MakeBanner();
    player.SetGifFromUrl(url, true);
    // Waiting for the end of Loading, not for Playing, lets a failed load stop the wait at once
    // instead of using up the ten seconds.
    StepUntil(_runtime, [&] { return player.nowState() != State::Loading; });
    EXPECT_EQ(player.nowState(), State::Playing);
    EXPECT_EQ(player.frameCount(), 2u);
    EXPECT_EQ(player.width(), 100);
    EXPECT_EQ(player.height(), 50);
}

TEST_F(HouseAdsGif, TheLobbysChainKeepsTheLinkAndPlaysTheOtherAppsGif) {
    og::test::TempDir servers;
    const auto moto = og::test::StartMoto(servers);
    if (!moto) GTEST_SKIP() << og::test::kNoMoto;
    const auto dynalite = og::test::StartDynalite(servers);
    if (!dynalite) GTEST_SKIP() << og::test::kNoDynalite;
    // Only starfall's GIF is uploaded. The orbitguard record seeded below points to a file that is
    // not in the bucket, so choosing the app's own ad could not end in Playing.
    Upload("ads/starfall.gif", og::test::MakeTwoPixelGif());
    og::test::SeedHouseAds(
        dynalite->base(), {"orbitguard", "starfall"},
        {og::test::AdItem("starfall", "ads/starfall.gif"), og::test::AdItem("orbitguard", "ads/orbitguard.gif")});
    _settings.region = og::test::kEmulatorRegion;
    _settings.identityPoolId = og::test::CreateIdentityPool(moto->base());
    ASSERT_FALSE(_settings.identityPoolId.empty());
    _settings.cognitoEndpoint = moto->base() + "/";
    _settings.dynamoDbEndpoint = dynalite->base() + "/";
    // The cloud keys are complete only now, and they have to be in place before FindHouseAdsDb is
    // called.
    og::AwsSettings::Set(_settings);
    engine::Application::SetIdentity("com.example.orbitguard", "1.0");
    engine::Application::SetInternetReachability(engine::NetworkReachability::ViaLocalAreaNetwork);

    auto& player = MakeBanner();
    auto& aws = _runtime.CreateObject("GameMgr").AddComponent<og::AwsComponent>();
    // What the lobby does with the record.
    std::string link;
    // The callback refers to link and player, so both must outlive the stepping that delivers the
    // record.
    aws.FindHouseAdsDb([&](const og::HouseAdsDb& record) {
        link = record.AosUrl;
        player.SetGifFromUrl(og::AwsComponent::GetUrl(record.GifPath), true);
    });
    StepUntil(_runtime, [&] { return player.nowState() == State::Playing; });
    EXPECT_EQ(link, "https://play.example.com/starfall");
    ASSERT_EQ(player.nowState(), State::Playing);
    const engine::RuntimeTexture* shown = engine::RuntimeTexture::Find(_texture->runtimeTexture());
    ASSERT_NE(shown, nullptr);
    // No step runs between the end of the wait and this comparison, so the first frame is still
    // the one shown.
    EXPECT_EQ(std::vector<uint8_t>(shown->pixels().begin(), shown->pixels().end()), og::test::TwoPixelGifFrame(0));
    StepUntil(_runtime, [&] { return player.frameIndex() == 1; });
    // The same texture pointer is read again: the player has to write its next frame into the
    // texture already on show.
    EXPECT_EQ(std::vector<uint8_t>(shown->pixels().begin(), shown->pixels().end()), og::test::TwoPixelGifFrame(1));
}
