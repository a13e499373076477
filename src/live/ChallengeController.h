#pragma once
// The challenges' rewards and their red dot.
namespace Vexlo {

class ChallengeController {
 public:
};

}  // namespace Vexlo
