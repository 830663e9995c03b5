#pragma once
// The command-line options of the simulated platform services and their set-up for a run.

#include <filesystem>
#include <string>

namespace CLI {
class App;
}

namespace og {

struct ServiceOptions {
    std::string ads = "fill";       // fill | nofill
    std::string adUser = "watch";   // watch | close-early
    std::string signIn = "accept";  // accept | decline
};

void AddServiceOptions(CLI::App& app, ServiceOptions& options);
// Configures the platform services from the shipped settings and the options; the
// leaderboard goes into `databasePath`, analytics events beside it.
void ConfigureServices(const ServiceOptions& options, const std::filesystem::path& databasePath);

}  // namespace og
