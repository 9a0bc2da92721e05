#pragma once
#include <string>
#include <vector>

namespace bv {

// A looping piece written as patterns: one chord per bar, melody and bass in eighth
// notes, drums in sixteenths. Notes are MIDI numbers; kRest is silence, kHold ties.
class MusicTrack {
 public:
  static constexpr int kRest = -1;
  static constexpr int kHold = -2;

  enum class Lead { Horn, Square };

  std::string name;
  float bpm = 100.0f;
  int bars = 0;
  std::vector<std::vector<int>> chords;       // per bar: three or four notes
  std::vector<int> melody;                    // 8 per bar
  std::vector<int> bass;                      // 8 per bar
  std::vector<std::string> kick, snare, hat;  // per bar: 16 characters, 'x' hits, 'o' open hat
  Lead lead = Lead::Horn;
  float leadLevel = 0.3f;
  float padLevel = 0.12f;
  float bassLevel = 0.35f;
  float drumLevel = 0.5f;

  // Calm and heroic: the map and the garage.
  static const MusicTrack& Menu();
  // Driving: the battles.
  static const MusicTrack& Battle();
  // The built-in track with this name, or none.
  static const MusicTrack* Find(const std::string& name);
  static std::vector<std::string> Names();

  // "C4", "F#3", "Bb5" to MIDI; "." rest, "-" hold. Unknown text reads as a rest.
  static int ParseNote(const std::string& token);
  static std::vector<int> ParseNotes(const std::string& text);
  // Bars agree in number across every pattern; false with a reason when not.
  bool Valid(std::string* why = nullptr) const;
};

}  // namespace bv
