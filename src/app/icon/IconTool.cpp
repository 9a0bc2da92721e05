// Build-time helper: writes the game's icon as PNG files for the desktop.
// Usage: brontovale-icon SIZE FILE [SIZE FILE ...]
#include <cstdio>
#include <cstdlib>

#include "app/IconArt.h"
#include "platform/render/ImageFile.h"

int main(int argc, char** argv) {
  if (argc < 3 || argc % 2 == 0) {
    std::fprintf(stderr, "usage: %s SIZE FILE [SIZE FILE ...]\n", argv[0]);
    return 2;
  }
  for (int i = 1; i + 1 < argc; i += 2) {
    int size = std::atoi(argv[i]);
    if (size < 16 || size > 1024) {
      std::fprintf(stderr, "%s: size %s is not between 16 and 1024\n", argv[0], argv[i]);
      return 2;
    }
    if (!bv::ImageFile::SavePng(bv::IconArt::Paint(size), argv[i + 1])) return 1;
  }
  return 0;
}
