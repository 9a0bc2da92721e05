#pragma once
#include <cstddef>
#include <string_view>
#include <vector>

#include "platform/render/FontMetrics.h"
#include "platform/render/RenderTypes.h"

namespace bv {

// A piece of one line drawn at one size. x and y are the top-left of its glyph box.
struct TextRun {
  std::string_view text;
  int size = 0;
  float x = 0, y = 0, width = 0;
};

struct TextLine {
  float y = 0, width = 0, height = 0, ascent = 0;
  size_t firstRun = 0, runCount = 0;
};

// Lays out a text block in device pixels: '\n' ends a line, <size=N>..</size> (N in logical
// pixels, nestable) changes the size, runs of one line share a baseline, and lines are aligned
// within the widest. A tag that does not parse is kept as text. Runs view the source text.
class TextLayout {
 public:
  // scale turns logical sizes (base and tags) into device pixels; wrapWidth is in device pixels.
  void Build(std::string_view text, float size, float scale, bool bold, float wrapWidth,
             TextAlign align, FontMetrics& metrics);

  const std::vector<TextRun>& Runs() const { return runs; }
  const std::vector<TextLine>& Lines() const { return lines; }
  float Width() const { return width; }
  float Height() const { return height; }

  static int DeviceSize(float logicalSize, float scale);

 private:
  struct Span {
    std::string_view text;
    int size = 0;
    bool lineBreak = false;
  };
  void Parse(std::string_view text, int baseSize, float scale);
  void AddPiece(std::string_view piece, int size);
  void EndLine(int size);

  std::vector<Span> spans;
  std::vector<int> sizes;
  std::vector<TextRun> runs;
  std::vector<TextLine> lines;
  size_t lineStart = 0;
  bool lineFromWrap = false;
  float width = 0, height = 0;
  bool bold = false;
  FontMetrics* metrics = nullptr;
};

}  // namespace bv
