#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/render/FontMetrics.h"

struct _TTF_Font;

namespace bv {

// DejaVu Sans and Sans Bold opened once per pixel size (and outline width). When the font
// files are missing it warns once and answers with rough metrics, so layout still works.
class FontCache : public FontMetrics {
 public:
  FontCache();
  ~FontCache() override;
  FontCache(const FontCache&) = delete;
  FontCache& operator=(const FontCache&) = delete;

  // Null when the font cannot be opened.
  _TTF_Font* Get(int size, bool bold, int outline = 0);

  float Width(std::string_view text, int size, bool bold) override;
  float Ascent(int size, bool bold) override;
  float LineHeight(int size, bool bold) override;

  // Where DejaVuSans.ttf and DejaVuSans-Bold.ttf are looked for (BV_FONT_DIR by default).
  static void SetDirectory(const std::string& dir);

 private:
  struct Entry {
    int size = 0, outline = 0;
    bool bold = false;
    _TTF_Font* font = nullptr;
    uint64_t lastUse = 0;
  };

  std::vector<Entry> fonts;
  std::string scratch;
  uint64_t clock = 0;
  bool ready = false;
  bool warned = false;
};

}  // namespace bv
