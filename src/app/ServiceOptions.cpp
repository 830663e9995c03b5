/*
 * Declares the options of the simulated services and lays the chosen values over the shipped
 * settings. CLI11 writes into the ServiceOptions object while parsing, so the object must outlive
 * the parse, and ConfigureServices belongs after it.
 */
#include "app/ServiceOptions.h"

#include <CLI/CLI.hpp>

#include "engine/services/PlatformServices.h"
#include "services/ServicesConfig.h"

namespace og {

namespace {
constexpr const char* kAnalyticsFile = "analytics.jsonl";
}  // namespace

void AddServiceOptions(CLI::App& app, ServiceOptions& options) {
    // The defaults named in these help texts are the initial values in ServiceOptions; change both
    // together.
    app.add_option("--ads", options.ads, "Whether ad requests fill (default: fill)")
        ->check(CLI::IsMember({"fill", "nofill"}));
    app.add_option("--ad-user", options.adUser, "What the simulated viewer does with a full-screen ad (default: watch)")
        ->check(CLI::IsMember({"watch", "close-early"}));
    app.add_option("--signin", options.signIn,
                   "The answer to the sign-in prompt (default: a window asks the player, a headless run accepts)")
        ->check(CLI::IsMember({"accept", "decline"}));
}

void ConfigureServices(const ServiceOptions& options, const std::filesystem::path& databasePath, bool playerAtWindow) {
    engine::ServiceSettings settings = ServicesConfig::Get().services;
    // Only "nofill" overrides the shipped settings; with "fill" both ad sources keep what those
    // say.
    if (options.ads == "nofill") {
        settings.ads.mobileAds.fill = false;
        settings.ads.videoNetwork.fill = false;
    }
    settings.ads.viewer = options.adUser == "close-early" ? engine::AdViewer::CloseEarly : engine::AdViewer::Watch;
    // An answer given on the command line wins even when a player is at the window.
    if (!options.signIn.empty())
        settings.signInAnswer =
            options.signIn == "decline" ? engine::SignInAnswer::Decline : engine::SignInAnswer::Accept;
    else if (playerAtWindow)
        settings.signInAnswer = std::nullopt;  // the window shows the prompt
    else
        settings.signInAnswer = engine::SignInAnswer::Accept;
    settings.databasePath = databasePath;
    // For a bare file name the parent is empty, so the events go to the working directory.
    settings.analyticsPath = databasePath.parent_path() / kAnalyticsFile;
    engine::PlatformServices::Configure(std::move(settings));
}

}  // namespace og
