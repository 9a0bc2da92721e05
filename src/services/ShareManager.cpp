#include "services/ShareManager.h"

#include <filesystem>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Log.h"
#include "platform/sdk/DesktopShare.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

BV_COMPONENT(ShareManager);
BV_METHOD(ShareManager, Share);
BV_METHOD(ShareManager, FaceBook);
BV_METHOD(ShareManager, Vk);

void ShareManager::Fields(bv::FieldVisitor& v) {
  Behaviour::Fields(v);
  v("storeLink", storeLink);
  v("faceBookLink", faceBookLink);
  v("vkLink", vkLink);
  v("statusText", statusText);
}

void ShareManager::Start() {
  if (auto* button = GetComponent<bv::Button>()) {
    bv::Ref<ShareManager> self = this;
    button->onClick.AddListener([self] {
      if (self) self->Share();
    });
  }
}

std::string ShareManager::ShareText(const std::string& link) {
  return "Download Game Link: " + link + "\n #Brontovale";
}

void ShareManager::Share() {
  // A second press while the first waits for its frame shares that one picture once.
  if (sharing) return;
  sharing = true;
  StartCoroutine(TakeSSAndShare());
}

void ShareManager::FaceBook() {
  if (bv::DesktopShare* share = bv::DesktopShare::Current()) share->OpenPage(faceBookLink);
}

void ShareManager::Vk() {
  if (bv::DesktopShare* share = bv::DesktopShare::Current()) share->OpenPage(vkLink);
}

void ShareManager::Say(const std::string& text) {
  if (statusText) statusText->text = text;
}

bv::Routine ShareManager::TakeSSAndShare() {
  // The picture is the frame as drawn, so wait for the drawing to finish.
  co_await bv::EndOfFrame();
  sharing = false;
  bv::DesktopShare* share = bv::DesktopShare::Current();
  if (!share) {
    BV_LOG(Warning, "share", "sharing is not available in this build");
    co_return;
  }
  std::filesystem::path written;
  if (!share->WriteFrame(kFileName, written)) {
    // The reason is in the log already; an older picture is never offered instead.
    Say("Could not take the picture");
    co_return;
  }
  const bool copied = share->CopyText(ShareText(storeLink));
  share->OpenPage(faceBookLink);
  BV_LOG(Info, "share", "picture written to " << written.string());
  Say("Picture saved to " + written.string() +
      (copied ? "\nThe invitation is on your clipboard" : ""));
}
