#pragma once
// The command-line options of the simulated platform services and their set-up for a run.

#include <filesystem>
#include <string>

namespace CLI {
class App;
}

namespace og {

struct ServiceOptions {
    std::string ads = "fill";      // fill | nofill
    std::string adUser = "watch";  // watch | close-early
    std::string signIn;            // accept | decline; empty when not given
};

void AddServiceOptions(CLI::App& app, ServiceOptions& options);
// Configures the platform services from the shipped settings and the options; the
// leaderboard goes into `databasePath`, analytics events beside it. Without --signin the
// sign-in prompt waits for the player when `playerAtWindow`, else it is accepted.
void ConfigureServices(const ServiceOptions& options, const std::filesystem::path& databasePath, bool playerAtWindow);

}  // namespace og
