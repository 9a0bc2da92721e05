/*
 * Breaks marked-up text into positioned runs and lines, in device pixels. Build first has Parse
 * cut the source into spans of one size, then feeds words to AddPiece and closes lines with
 * EndLine, and finally shifts the runs for alignment. The runs view the caller's text, so that
 * text must outlive them. Each Build overwrites the previous result but reuses the vectors.
 */
#include "platform/render/TextLayout.h"

#include <cmath>
#include <cstdlib>
#include <string>

namespace bv {

namespace {

// "<size=N>" or "</size>" at the start of s: the tag length, and N (0 for the closing tag).
size_t MatchSizeTag(std::string_view s, float& value) {
  constexpr std::string_view close = "</size>";
  if (s.substr(0, close.size()) == close) {
    // Zero marks the closing tag without ambiguity, because an opening tag must have a size above
    // zero to match.
    value = 0;
    return close.size();
  }
  constexpr std::string_view open = "<size=";
  if (s.substr(0, open.size()) != open) return 0;
  size_t i = open.size();
  size_t digits = i;
  while (i < s.size() && ((s[i] >= '0' && s[i] <= '9') || s[i] == '.')) ++i;
  if (i == digits || i >= s.size() || s[i] != '>') return 0;
  // strtof needs a terminated string, so the digits are copied out of the view. For "<size=20>" i
  // stops at 8 and the tag length is 9.
  value = std::strtof(std::string(s.substr(digits, i - digits)).c_str(), nullptr);
  return value > 0 ? i + 1 : 0;
}

bool IsSpace(char c) { return c == ' ' || c == '\t'; }

}  // namespace

int TextLayout::DeviceSize(float logicalSize, float scale) {
  // The clamp keeps tiny text at 1 pixel and bounds huge sizes at 512.
  float px = std::round(logicalSize * scale);
  return static_cast<int>(Mathf::Clamp(px, 1.0f, 512.0f));
}

// Keeps open sizes on a stack whose bottom entry is the base size. With base 32 and scale 2,
// "a<size=20>b</size>c" gives a at 32, b at 40 and c at 32.
void TextLayout::Parse(std::string_view text, int baseSize, float scale) {
  spans.clear();
  sizes.clear();
  sizes.push_back(baseSize);
  size_t runStart = 0;
  auto flush = [&](size_t end) {
    if (end > runStart) spans.push_back({text.substr(runStart, end - runStart), sizes.back()});
  };
  for (size_t i = 0; i < text.size();) {
    char c = text[i];
    if (c == '\n') {
      flush(i);
      // The break carries the current size so that an empty line still gets a height.
      spans.push_back({{}, sizes.back(), true});
      runStart = ++i;
      continue;
    }
    float tagSize = 0;
    size_t tagLength = c == '<' ? MatchSizeTag(text.substr(i), tagSize) : 0;
    // A closing tag with nothing open is text like any other.
    if (tagLength == 0 || (tagSize == 0 && sizes.size() == 1)) {
      ++i;
      continue;
    }
    // The text before the tag must be flushed while its own size is still on top of the stack.
    flush(i);
    if (tagSize > 0)
      sizes.push_back(DeviceSize(tagSize, scale));
    else
      sizes.pop_back();
    runStart = i += tagLength;
  }
  flush(text.size());
}

void TextLayout::AddPiece(std::string_view piece, int size) {
  // Pieces that follow each other in the source at one size join into one run.
  if (runs.size() > lineStart) {
    TextRun& last = runs.back();
    // Comparing addresses shows whether the two views touch in the source. A tag between them
    // leaves a gap, and joining would then draw the tag.
    if (last.size == size && last.text.data() + last.text.size() == piece.data()) {
      last.text = std::string_view(last.text.data(), last.text.size() + piece.size());
      return;
    }
  }
  runs.push_back({piece, size, 0, 0, 0});
}

// Finds the tallest ascent first, because no run can be put on the shared baseline until it is
// known. The size argument matters only for a line without runs.
void TextLayout::EndLine(int size) {
  TextLine line;
  line.y = height;
  line.firstRun = lineStart;
  line.runCount = runs.size() - lineStart;
  for (size_t i = lineStart; i < runs.size(); ++i) {
    line.height = std::max(line.height, metrics->LineHeight(runs[i].size, bold));
    line.ascent = std::max(line.ascent, metrics->Ascent(runs[i].size, bold));
  }
  if (runs.size() == lineStart) {
    line.height = metrics->LineHeight(size, bold);
    line.ascent = metrics->Ascent(size, bold);
  }
  // Runs are measured whole once placed, so kerning inside a run counts.
  float x = 0;
  for (size_t i = lineStart; i < runs.size(); ++i) {
    TextRun& r = runs[i];
    r.x = x;
    r.width = metrics->Width(r.text, r.size, bold);
    // A smaller run moves down by the difference in ascent: with ascents of 30 and 12 it starts 18
    // pixels below the line's top.
    r.y = std::round(line.y + line.ascent - metrics->Ascent(r.size, bold));
    x += r.width;
  }
  line.width = x;
  lines.push_back(line);
  height += line.height;
  width = std::max(width, line.width);
  lineStart = runs.size();
}

void TextLayout::Build(std::string_view text, float size, float scale, bool isBold, float wrapWidth,
                       TextAlign align, FontMetrics& fontMetrics) {
  metrics = &fontMetrics;
  bold = isBold;
  runs.clear();
  lines.clear();
  lineStart = 0;
  lineFromWrap = false;
  width = height = 0;
  int baseSize = DeviceSize(size, scale);
  Parse(text, baseSize, scale);

  float x = 0;
  std::string_view pendingSpace;
  int pendingSize = 0, lastSize = baseSize;
  for (const Span& span : spans) {
    lastSize = span.size;
    if (span.lineBreak) {
      EndLine(span.size);
      x = 0;
      pendingSpace = {};
      lineFromWrap = false;
      continue;
    }
    if (wrapWidth <= 0) {
      AddPiece(span.text, span.size);
      continue;
    }
    // Greedy wrap: words go whole; spaces wait until a word follows them on the same line.
    std::string_view rest = span.text;
    while (!rest.empty()) {
      bool space = IsSpace(rest[0]);
      size_t n = 1;
      while (n < rest.size() && IsSpace(rest[n]) == space) ++n;
      std::string_view piece = rest.substr(0, n);
      rest.remove_prefix(n);
      if (space) {
        // Spaces that a wrap left at the start of a line are dropped; an indent is kept.
        if (x > 0 || !lineFromWrap) {
          pendingSpace = piece;
          pendingSize = span.size;
        }
        continue;
      }
      // This width only decides where to wrap. EndLine measures the joined runs again, so the
      // final line width can differ slightly.
      float w = metrics->Width(piece, span.size, bold);
      float spaceW = pendingSpace.empty() ? 0 : metrics->Width(pendingSpace, pendingSize, bold);
      // With wrap 100, x 60 and a space of 5, a word of 35 fits and one of 36 wraps. The x > 0
      // test lets a word wider than the limit stand on its own line instead of leaving an empty
      // one before it.
      if (x > 0 && x + spaceW + w > wrapWidth) {
        EndLine(span.size);
        x = 0;
        lineFromWrap = true;
      } else if (!pendingSpace.empty()) {
        AddPiece(pendingSpace, pendingSize);
        x += spaceW;
      }
      pendingSpace = {};
      AddPiece(piece, span.size);
      x += w;
    }
  }
  // The last line has no break after it, so it is closed here. Empty text therefore still yields
  // one line of the base size.
  EndLine(lastSize);

  float k = align == TextAlign::Left ? 0.0f : (align == TextAlign::Centre ? 0.5f : 1.0f);
  for (const TextLine& l : lines) {
    // Alignment is relative to the widest line, not the wrap width: a line of 60 under one of 100
    // moves 20 when centred.
    float shift = std::round((width - l.width) * k);
    for (size_t i = l.firstRun; i < l.firstRun + l.runCount; ++i) runs[i].x += shift;
  }
}

}  // namespace bv
