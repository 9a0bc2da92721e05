#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace bv {

// What makes two text drawings look the same, sizes in device pixels. Colours are not part of
// it: text is rendered white and tinted when drawn.
struct TextKey {
  std::string_view text;
  int size = 0;
  int outline = 0;
  int wrap = 0;
  bool bold = false;
  int align = 0;

  uint64_t Hash() const {
    uint64_t h = 1469598103934665603ull;
    auto mix = [&h](uint64_t v) { h = (h ^ v) * 1099511628211ull; };
    for (char c : text) mix(static_cast<unsigned char>(c));
    mix(static_cast<uint64_t>(size) << 1);
    mix(static_cast<uint64_t>(outline) << 3);
    mix(static_cast<uint64_t>(wrap) << 5);
    mix(bold ? 7 : 11);
    mix(static_cast<uint64_t>(align) + 13);
    return h;
  }
};

// The owned copy of a key kept inside a cache.
struct StoredTextKey {
  std::string text;
  int size = 0, outline = 0, wrap = 0, align = 0;
  bool bold = false;

  void Assign(const TextKey& k) {
    text.assign(k.text);
    size = k.size;
    outline = k.outline;
    wrap = k.wrap;
    align = k.align;
    bold = k.bold;
  }
  bool Matches(const TextKey& k) const {
    return size == k.size && outline == k.outline && wrap == k.wrap && align == k.align &&
           bold == k.bold && text == k.text;
  }
};

}  // namespace bv
