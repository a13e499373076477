#pragma once
// A small user record: id, names and the sound switches. Nothing requests it yet.
#include <string>

#include "core/LocalData.h"

namespace Vexlo {

class BasicUserData : public SavedRecord<BasicUserData> {
 public:
  std::string userID;
  std::string userName;
  std::string facebookID;
  bool soundOn = true;
  bool musicOn = true;
  NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(BasicUserData, userID, userName, facebookID, soundOn, musicOn)
};

}  // namespace Vexlo
