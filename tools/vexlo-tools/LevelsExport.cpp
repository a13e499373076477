// vexlo-tools levels export: the classic level table of the developer console, written at once
// from the headless game after its boot.
#include <cstdio>

#include "Commands.h"
#include "GameRunner.h"
#include "debug/LevelExport.h"

namespace tools {
namespace {

// Writes a table of the first --count levels from the headless game. The options fill count_ and
// out_, Prepare rejects unusable ones, and Play builds the table, writes it and keeps the row
// count for Summary.
class LevelsExport : public GameRunner {
 public:
  LevelsExport() : GameRunner("levels export") {}

 protected:
  size_t PlainArguments() const override { return 0; }
  std::vector<std::string> ToolOptions() const override { return {"--count", "-o"}; }
  std::string SetToolOption(const std::string& flag, const std::string& value) override {
    if (flag == "-o") {
      out_ = value;
      return value.empty() ? "an empty -o" : std::string{};
    }
    // Only --count gets here, as -o has returned above.
    const std::optional<int64_t> n = WholeNumber(value);
    if (!n || *n < 1 || *n > Vexlo::LevelTableExport::kConsoleLast + 1)
      return "--count wants a number of levels from 1 to 20000, got '" + value + "'";
    count_ = static_cast<int32_t>(*n);
    return {};
  }
  std::string Prepare(const std::vector<std::string>&) override {
    // Zero can only mean the flag was not given, since SetToolOption refuses values below 1.
    if (count_ == 0) return "--count is missing";
    if (!out_.empty() && !CanWriteOutput("levels export", out_)) return "nothing was exported";
    return {};
  }
  void SetLevelCounters(Vexlo::UserProfileData&) const override {}
  std::string Play() override {
    // Levels are numbered from 0, so --count 5 passes 0 and 4 as the bounds.
    Vexlo::LevelTableExport table(0, count_ - 1, Vexlo::LevelTableSources::Game());
    table.Step(1e9);
    if (!WriteOutput("levels export", out_, table.Text())) return "the table was not written";
    // Set only after a successful write, so a failed one leaves 0.
    rows_ = table.Rows();
    return {};
  }
  std::string Summary() const override { return "levels export rows " + std::to_string(rows_); }

 private:
  int32_t count_ = 0, rows_ = 0;
  std::string out_;
};

}  // namespace

int RunLevelsExport(const Args& args) { return LevelsExport().Run(args, 1); }

}  // namespace tools
