#pragma once
#include <string>

#include "platform/engine/Behaviour.h"

namespace bv {
class Text;
}

// Shares a screenshot of the game with an invitation, and opens the game's social pages.
// On the desktop the picture goes to the private cache folder, the invitation onto the
// clipboard, and the first social page opens in the browser for the player to post them.
class ShareManager : public bv::Behaviour {
 public:
  static constexpr const char* kFileName = "shared img.png";

  // Configured: the store page named in the invitation and the two social pages.
  std::string storeLink;
  std::string faceBookLink;
  std::string vkLink;
  // Optional: tells the player where the picture went.
  bv::Ref<bv::Text> statusText;

  void Share();
  void FaceBook();
  void Vk();

  // "Download Game Link: " + link + "\n #Brontovale".
  static std::string ShareText(const std::string& link);

  void Fields(bv::FieldVisitor& v) override;
  // A button on the same object is bound to Share().
  void Start() override;

 private:
  bv::Routine TakeSSAndShare();
  void Say(const std::string& text);

  bool sharing = false;
};
