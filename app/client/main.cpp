// sniper: the desktop game. See docs/controls.md for the controls and --help for the options.
#include "ads/AdPlatform.h"
#include "app/client/ClientApp.h"
#include "app/client/ClientOptions.h"

int main(int argc, char** argv) {
  client::ClientOptions options;
  if (const auto exit = client::ClientOptions::Parse(argc, argv, options)) return *exit;
  AdPlatform::SetConfigPath(options.contentDir + "/ads.json");
  client::ClientApp app(std::move(options));
  return app.Run();
}
