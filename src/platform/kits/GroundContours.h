#pragma once
#include <vector>

#include "platform/engine/Math.h"
#include "platform/kits/CellRect.h"
#include "platform/kits/GroundChain.h"
#include "platform/kits/MarchingSquares.h"

namespace bv {

class GroundMask;

struct ContourSettings {
  int chunkCells = 64;            // squares per chunk side
  float toleranceCells = 0.55f;   // simplification tolerance, in cells
  float minLoopAreaCells = 6.0f;  // closed loops smaller than this (in cells) are dropped
  int ghostSteps = 3;             // outline steps walked past a chunk end for its ghost vertex
};

// The collision outline of a mask, cut into square chunks so a stamp rebuilds only the
// chunks it touches. Inside a chunk the outline is traced whole; where it crosses into the
// next chunk it is cut into an open chain, and both chunks' chains end on the same point, so
// the seam has neither a gap nor a made-up wall inside the ground. Loops wholly inside a chunk
// (islands, holes) stay closed; an air pocket of a cell or two is simplified away, which no
// body notices since nothing can get into it. A chunk id is cy * ChunksX() + cx, chunk (0, 0) at
// the mask's lower-left corner.
class GroundContours {
 public:
  GroundContours() = default;
  // Traces every chunk; all of them count as changed.
  explicit GroundContours(const GroundMask& mask, ContourSettings settings = {});

  // Retraces the chunks whose outline can depend on the given cells.
  void Rebuild(const GroundMask& mask, CellRect changedCells);
  void RebuildAll(const GroundMask& mask);

  int ChunksX() const { return chunksX; }
  int ChunksY() const { return chunksY; }
  int ChunkCount() const { return chunksX * chunksY; }
  int ChunkId(int cx, int cy) const { return cy * chunksX + cx; }
  const std::vector<GroundChain>& Chains(int chunkId) const { return chunks[chunkId]; }
  // The chunk's squares in local units: the outline of this chunk stays inside.
  Rect ChunkBounds(int chunkId) const;

  // Ids of the chunks whose chains differ from when this was last called, ascending, each
  // once; then forgets them. A chunk retraced to the same chains does not count.
  std::vector<int> TakeChangedChunks();

 private:
  void RebuildChunk(const GroundMask& mask, int cx, int cy);
  CellRect ChunkSquares(int cx, int cy) const;
  void MarkChanged(int id);

  ContourSettings settings;
  int maskWidth = 0;
  int maskHeight = 0;
  float cellSize = 0.0f;
  Vector2 origin;
  int chunksX = 0;
  int chunksY = 0;
  std::vector<std::vector<GroundChain>> chunks;
  std::vector<char> changedFlags;
  std::vector<int> changed;
  MarchingSquares tracer;
  std::vector<MarchingSquares::Chain> raw;
};

}  // namespace bv
