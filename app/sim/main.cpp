// sniper-sim: runs a scenario script against the game's scenes without a window or sound card.
#include <CLI/CLI.hpp>
#include <exception>
#include <iostream>
#include <memory>

#include "app/sim/KitShooterActions.h"
#include "app/sim/RunOptions.h"
#include "app/sim/ScenarioRunner.h"
#include "app/sim/ScriptParser.h"
#include "app/sim/TempDirectory.h"
#include "ads/AdPlatform.h"

int main(int argc, char** argv) {
  CLI::App app{"Runs a scenario script against the game's scenes, headless"};
  std::string scriptPath;
  sim::RunOptions options;
  std::string storePath;
  app.add_option("script", scriptPath, "The scenario script (.scn)")->required();
  app.add_option("--store", storePath, "Saved progress store file to use (default: a fresh temporary one)");
  app.add_option("--seed", options.seed, "Seed of the process's random numbers")->capture_default_str();
  app.add_flag("--trace", options.trace, "Print each statement as it runs");
  app.add_option("--content", options.contentDir, "Content directory (scenes/, templates/)")->capture_default_str();
  CLI11_PARSE(app, argc, argv);
  if (!storePath.empty()) options.storePath = storePath;

  // Ad network events arrive in frame order instead of from a worker thread, so a script gives the
  // same output every run; analytics lines go to a folder of this run, not the player's.
  AdPlatform::SetDelivery(eng::adnet::CallbackQueue::Mode::Pump);
  const sim::TempDirectory adsData("sniper-sim-ads-");
  AdPlatform::SetDataFolder(adsData.Path());
  AdPlatform::SetConfigPath(options.contentDir + "/ads.json");

  try {
    const sim::Script script = sim::ScriptParser::ParseFile(scriptPath);
    sim::ScenarioRunner runner(options, std::cout);
    runner.SetShooterActions(std::make_unique<sim::KitShooterActions>());
    return runner.Run(script);
  } catch (const std::exception& e) {
    std::cout << "error: " << e.what() << std::endl;
    return sim::ScenarioRunner::kScriptError;
  }
}
