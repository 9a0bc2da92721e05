/*
 * Turns the mask's edge into simplified chains, stored chunk by chunk so that a stamp retraces
 * just the chunks near it. Each chunk is traced, sharpened, simplified and compared with what it
 * held before. Chunks that differ are queued by id, and the caller collects them with
 * TakeChangedChunks.
 */
#include "platform/kits/GroundContours.h"

#include <algorithm>
#include <cmath>

#include "platform/kits/ContourSimplifier.h"
#include "platform/kits/GroundMask.h"
#include "platform/kits/PolygonMath.h"

namespace bv {
namespace {

// Twice the physics' linear slop, so no chain edge is ever short enough to trip its checks.
constexpr float kMinVertexGap = 0.01f;

// Plain division rounds towards zero and would put -1 in chunk 0. Here, with b = 32, -1 gives -1
// and -33 gives -2. b must be positive.
int FloorDiv(int a, int b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

}  // namespace

GroundContours::GroundContours(const GroundMask& mask, ContourSettings settings_)
    : settings(settings_) {
  settings.chunkCells = std::max(settings.chunkCells, 4);
  RebuildAll(mask);
}

void GroundContours::RebuildAll(const GroundMask& mask) {
  maskWidth = mask.Width();
  maskHeight = mask.Height();
  cellSize = mask.CellSize();
  origin = mask.Origin();
  int n = settings.chunkCells;
  // There is one more square than cells along each axis, as squares reach past both borders. A
  // width of 64 with chunks of 32 gives 3 chunks, the last one square wide.
  chunksX = (maskWidth + 1 + n - 1) / n;
  chunksY = (maskHeight + 1 + n - 1) / n;
  chunks.assign(static_cast<std::size_t>(ChunkCount()), {});
  changedFlags.assign(static_cast<std::size_t>(ChunkCount()), 0);
  changed.clear();
  for (int cy = 0; cy < chunksY; ++cy)
    for (int cx = 0; cx < chunksX; ++cx) {
      RebuildChunk(mask, cx, cy);
      // RebuildChunk reports nothing for a chunk that stays empty, so each is marked here as well;
      // whoever holds chains from an earlier grid then learns to drop them.
      MarkChanged(ChunkId(cx, cy));
    }
}

void GroundContours::Rebuild(const GroundMask& mask, CellRect changedCells) {
  // Stored chains and chunk ids fit one grid only, so a change in its size or place means starting
  // over.
  if (mask.Width() != maskWidth || mask.Height() != maskHeight || mask.CellSize() != cellSize ||
      mask.Origin() != origin) {
    RebuildAll(mask);
    return;
  }
  if (changedCells.Empty()) return;
  // Square i reads cells i - 1 and i; a ghost vertex reads a few squares further.
  int reach = settings.ghostSteps + 1;
  int n = settings.chunkCells;
  // With chunks of 32 and a reach of 3, changed cells 30 to 34 widen to 27 to 37 and touch chunks
  // 0 and 1. Near the border the lower end can go negative, hence the rounding down and the clamp.
  int cx0 = std::max(0, FloorDiv(changedCells.x0 - reach, n));
  int cy0 = std::max(0, FloorDiv(changedCells.y0 - reach, n));
  int cx1 = std::min(chunksX - 1, FloorDiv(changedCells.x1 + reach, n));
  int cy1 = std::min(chunksY - 1, FloorDiv(changedCells.y1 + reach, n));
  for (int cy = cy0; cy <= cy1; ++cy)
    for (int cx = cx0; cx <= cx1; ++cx) RebuildChunk(mask, cx, cy);
}

CellRect GroundContours::ChunkSquares(int cx, int cy) const {
  int n = settings.chunkCells;
  return {cx * n, cy * n, std::min((cx + 1) * n, maskWidth + 1),
          std::min((cy + 1) * n, maskHeight + 1)};
}

Rect GroundContours::ChunkBounds(int chunkId) const {
  CellRect s = ChunkSquares(chunkId % chunksX, chunkId / chunksX);
  // Square i spans from the centre of cell i - 1 to that of cell i.
  return {origin.x + (s.x0 - 0.5f) * cellSize, origin.y + (s.y0 - 0.5f) * cellSize,
          s.Width() * cellSize, s.Height() * cellSize};
}

void GroundContours::RebuildChunk(const GroundMask& mask, int cx, int cy) {
  tracer.Trace(mask, ChunkSquares(cx, cy), raw);
  float half = cellSize * 0.5f;
  auto local = [&](LatticePoint p) {
    // Lattice points count in half cells: with cells of 0.05, an x of 3 lies 0.075 from the
    // origin.
    return Vector2{origin.x + p.x * half, origin.y + p.y * half};
  };
  float tolerance = settings.toleranceCells * cellSize;
  float minArea = settings.minLoopAreaCells * cellSize * cellSize;

  std::vector<GroundChain> built;
  std::vector<Vector2> points;
  std::vector<LatticePoint> lattice;
  for (const MarchingSquares::Chain& chain : raw) {
    // Sharpening works on a copy, because the ghost walk below must start from the points as they
    // were traced.
    lattice = chain.points;
    MarchingSquares::SharpenCorners(lattice, chain.closed);
    points.clear();
    for (LatticePoint p : lattice) points.push_back(local(p));
    GroundChain out;
    out.closed = chain.closed;
    out.points = ContourSimplifier::Simplify(points, chain.closed, tolerance);
    // This comes last, so that the gap holds for the points that are really handed on.
    ContourSimplifier::RemoveCloseVertices(out.points, chain.closed, kMinVertexGap);
    if (chain.closed) {
      // The sign of the area depends on the walk's direction, so its size is compared; small
      // islands and small holes are dropped alike.
      if (out.points.size() < 3 || std::fabs(PolygonMath::SignedArea(out.points)) < minArea)
        continue;
    } else {
      LatticePoint before = chain.points.front(), after = chain.points.back();
      for (int s = 0; s < settings.ghostSteps; ++s) {
        LatticePoint step;
        if (MarchingSquares::Previous(mask, before, step)) before = step;
        if (MarchingSquares::Next(mask, after, step)) after = step;
      }
      const std::vector<Vector2>& pts = out.points;
      // When no step could be taken, the ghost is the first edge carried straight on: points (1,
      // 0) and (3, 0) give (-1, 0).
      out.ghostPrevious = before == chain.points.front() ? pts[0] * 2.0f - pts[1] : local(before);
      out.ghostNext =
          after == chain.points.back() ? pts.back() * 2.0f - pts[pts.size() - 2] : local(after);
    }
    built.push_back(std::move(out));
  }
  std::vector<GroundChain>& slot = chunks[ChunkId(cx, cy)];
  // An equal result is not reported, so neighbours retraced merely for being in reach cause no
  // further work.
  if (built != slot) {
    slot = std::move(built);
    MarkChanged(ChunkId(cx, cy));
  }
}

void GroundContours::MarkChanged(int id) {
  if (changedFlags[id]) return;
  changedFlags[id] = 1;
  changed.push_back(id);
}

std::vector<int> GroundContours::TakeChangedChunks() {
  std::vector<int> taken = std::move(changed);
  changed.clear();
  std::sort(taken.begin(), taken.end());
  // Clearing the flags lets these chunks be queued again by the next stamp.
  for (int id : taken) changedFlags[id] = 0;
  return taken;
}

}  // namespace bv
