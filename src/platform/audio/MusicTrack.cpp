/*
 * Holds the two built-in tracks and the parser and checks for the pattern format. The tracks are
 * written as text, which ParseNotes splits into tokens and ParseNote turns into MIDI numbers or
 * the rest and hold markers. Menu and Battle build their track on first use and keep it; Find and
 * Names go through them, so they build both when needed. Valid checks that the pattern lengths
 * agree with the bar count.
 */
#include "platform/audio/MusicTrack.h"

#include <sstream>

namespace bv {

namespace {
std::vector<int> Chord(const std::string& text) { return MusicTrack::ParseNotes(text); }

// Repeats a list of bars `times` times, so patterns that do not change read short.
std::vector<std::string> Repeat(const std::vector<std::string>& bars, int times) {
  std::vector<std::string> out;
  for (int i = 0; i < times; ++i) out.insert(out.end(), bars.begin(), bars.end());
  return out;
}

MusicTrack MakeMenu() {
  MusicTrack t;
  t.name = "menu";
  t.bpm = 84.0f;
  t.lead = MusicTrack::Lead::Horn;
  // D major, I - vi - IV - V twice, the second time lifting to the high D.
  t.chords = {Chord("D3 F#3 A3"), Chord("B2 D3 F#3"), Chord("G2 B2 D3"), Chord("A2 C#3 E3"),
              Chord("D3 F#3 A3"), Chord("B2 D3 F#3"), Chord("G2 B2 D3"), Chord("A2 C#3 E3 G3")};
  // The bar count follows the chord list, so adding a chord also calls for 8 more melody and bass
  // entries and one more bar for each drum.
  t.bars = static_cast<int>(t.chords.size());
  t.melody = MusicTrack::ParseNotes(
      "D4 - - A4 - - F#4 -  "
      "B4 - - A4 F#4 - D4 -  "
      "G4 - - B4 - - D5 -  "
      "C#5 - B4 - A4 - - -  "
      "D5 - - A4 - - F#4 A4  "
      "B4 - D5 - F#5 - - -  "
      "E5 - D5 - B4 - G4 -  "
      "A4 - - - E4 - C#4 -");
  t.bass = MusicTrack::ParseNotes(
      "D2 - - - D2 - A2 -  B1 - - - B1 - F#2 -  G1 - - - G1 - D2 -  A1 - - - A1 - E2 -  "
      "D2 - - - D2 - A2 -  B1 - - - B1 - F#2 -  G1 - - - G1 - D2 -  A1 - - - A1 - C#2 -");
  // Two bars repeated four times cover the 8 bars; the hat repeats a single bar 8 times.
  t.kick = Repeat({"x.......x.......", "x.......x...x..."}, 4);
  t.snare = Repeat({"................", "............x..."}, 4);
  t.hat = Repeat({"x...x...x...x..."}, 8);
  t.leadLevel = 0.28f;
  t.padLevel = 0.14f;
  t.bassLevel = 0.32f;
  t.drumLevel = 0.35f;
  return t;
}

MusicTrack MakeBattle() {
  MusicTrack t;
  t.name = "battle";
  t.bpm = 132.0f;
  t.lead = MusicTrack::Lead::Square;
  // E minor, i - VI - III - VII, with a turn to the dominant at the end of the loop.
  t.chords = {Chord("E3 G3 B3"), Chord("C3 E3 G3"), Chord("G3 B3 D4"), Chord("D3 F#3 A3"),
              Chord("E3 G3 B3"), Chord("C3 E3 G3"), Chord("A2 C3 E3"), Chord("B2 D#3 F#3")};
  t.bars = static_cast<int>(t.chords.size());
  // Eight tokens per bar, 64 in all. Unlike a hold, a "." releases the lead, which gives the
  // short, separated notes here.
  t.melody = MusicTrack::ParseNotes(
      "E5 . E5 G5 . B5 A5 G5  "
      "E5 - - . C5 D5 E5 .  "
      "D5 . D5 B4 . G4 A4 B4  "
      "A4 - - . F#4 G4 A4 .  "
      "E5 . E5 G5 . B5 A5 G5  "
      "C6 - B5 - G5 - E5 .  "
      "A5 . G5 . E5 . C5 .  "
      "B4 - - - D#5 - F#5 -");
  t.bass = MusicTrack::ParseNotes(
      "E2 E2 E3 E2 E2 E2 E3 E2  C2 C2 C3 C2 C2 C2 C3 C2  G1 G1 G2 G1 G1 G1 G2 G1  "
      "D2 D2 D3 D2 D2 D2 D3 D2  E2 E2 E3 E2 E2 E2 E3 E2  C2 C2 C3 C2 C2 C2 C3 C2  "
      "A1 A1 A2 A1 A1 A1 A2 A1  B1 B1 B2 B1 B1 B1 B2 B1");
  t.kick = Repeat({"x.....x.x.......", "x.....x.x...x.x."}, 4);
  t.snare = Repeat({"....x.......x...", "....x.......x..x"}, 4);
  // The closing 'o' opens the hat on the last sixteenth of each bar.
  t.hat = Repeat({"x.x.x.x.x.x.x.xo"}, 8);
  t.leadLevel = 0.18f;
  t.padLevel = 0.09f;
  t.bassLevel = 0.34f;
  t.drumLevel = 0.55f;
  return t;
}
}  // namespace

// The static local is built once, on the first call, and lives until the program ends, so callers
// may keep the reference.
const MusicTrack& MusicTrack::Menu() {
  static const MusicTrack track = MakeMenu();
  return track;
}

const MusicTrack& MusicTrack::Battle() {
  static const MusicTrack track = MakeBattle();
  return track;
}

// The pointer refers to the shared built-in track and must not be deleted; an unknown name gives
// null. The match is exact, including case.
const MusicTrack* MusicTrack::Find(const std::string& name) {
  if (name == Menu().name) return &Menu();
  if (name == Battle().name) return &Battle();
  return nullptr;
}

std::vector<std::string> MusicTrack::Names() { return {Menu().name, Battle().name}; }

// Computes 12 * (octave + 1) plus the semitone above C. "C4" gives 60, "F#3" gives 12 * 4 + 6 = 54
// and "Bb5" gives 72 + 10 = 82. Valid notes run from 11 ("Cb0") to 120 ("B#8"), so they never
// collide with the negative markers.
int MusicTrack::ParseNote(const std::string& token) {
  if (token == "-") return kHold;
  // Catches "." and the empty string, and guarantees that token[1] exists below.
  if (token.size() < 2) return kRest;
  static const int offsets[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  char letter = token[0];
  if (letter < 'A' || letter > 'G') return kRest;
  int semitone = offsets[letter - 'A'];
  size_t i = 1;
  if (token[i] == '#') {
    ++semitone;
    ++i;
  } else if (token[i] == 'b') {
    --semitone;
    ++i;
  }
  // Exactly one octave digit must remain, so "C10" and "C4x" are rests. The length is tested
  // first, which stops "C#" from reading past its last character.
  if (i + 1 != token.size() || token[i] < '0' || token[i] > '8') return kRest;
  int octave = token[i] - '0';
  return 12 * (octave + 1) + semitone;
}

// Splits on any whitespace, so the double spaces and string breaks between bars are only for the
// reader. Each token yields one entry, even an unreadable one, which keeps later notes in their
// places.
std::vector<int> MusicTrack::ParseNotes(const std::string& text) {
  std::vector<int> notes;
  std::istringstream in(text);
  std::string token;
  while (in >> token) notes.push_back(ParseNote(token));
  return notes;
}

// Stops at the first mismatch and writes its reason if why is given; on success why is left
// unchanged. Only lengths and tempo are checked, not the note values or drum characters.
bool MusicTrack::Valid(std::string* why) const {
  auto fail = [why](const std::string& reason) {
    if (why) *why = reason;
    return false;
  };
  if (bars <= 0) return fail("no bars");
  // Written as a negation so that a NaN tempo fails too.
  if (!(bpm > 0)) return fail("tempo not positive");
  if (static_cast<int>(chords.size()) != bars) return fail("chords do not cover every bar");
  if (static_cast<int>(melody.size()) != bars * 8) return fail("melody is not 8 notes per bar");
  if (static_cast<int>(bass.size()) != bars * 8) return fail("bass is not 8 notes per bar");
  for (const auto* drum : {&kick, &snare, &hat}) {
    if (static_cast<int>(drum->size()) != bars) return fail("drums do not cover every bar");
    for (const std::string& bar : *drum)
      if (bar.size() != 16) return fail("drum bar is not 16 steps");
  }
  return true;
}

}  // namespace bv
