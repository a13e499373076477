// vexlo-tools ui check: the layout check of the home screen in the headless game.
#include <cstdio>

#include "Commands.h"
#include "GameRunner.h"
#include "engine/UiCheck.h"

namespace tools {
namespace {

constexpr const char* kHelp =
    "usage: vexlo-tools ui check [--screen WxH] [--data-dir DIR] [--script FILE] ...\n"
    "  --variant ftec|msl|findcar (repeatable) switches a developer variant on, as vexlo --variant does.\n"
    "  boots the game to the home screen and prints one line per layout fault of what is shown:\n"
    "  text-fit, off-screen, off-safe-area, overlap, unreached, contrast; then 'findings N'. A\n"
    "  script runs after the check, where 'check ui' lines check the screens it opens. Exits 1 when\n"
    "  the home screen has findings, 2 on a usage error.\n";

constexpr int kSettleFrames = 180;

class UiCheckRun : public GameRunner {
 public:
  UiCheckRun() : GameRunner("ui check") {}

 protected:
  size_t PlainArguments() const override { return 0; }
  std::string Prepare(const std::vector<std::string>&) override { return {}; }
  void SetLevelCounters(Vexlo::UserProfileData&) const override {}
  std::string Play() override {
    // The home screen settles (the HUD fades out, the buttons slide in) before it is checked.
    Frames(kSettleFrames);
    const std::vector<std::string> findings = engine::UiCheck::Findings();
    for (const std::string& f : findings) Print(f);
    Print("findings " + std::to_string(findings.size()));
    return findings.empty() ? std::string() : "the home screen has layout faults";
  }
};

}  // namespace

int RunUi(const Args& args) {
  if (WantsHelp(args) || args.empty() || args[0] != "check") {
    std::fputs(kHelp, WantsHelp(args) ? stdout : stderr);
    return WantsHelp(args) ? 0 : 2;
  }
  return UiCheckRun().Run(args, 1);
}

}  // namespace tools
