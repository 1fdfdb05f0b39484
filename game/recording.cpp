// SPDX-License-Identifier: MIT
#include "game/recording.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <initializer_list>
#include <system_error>

#include "game/key_codes.h"
#include "game/state_hash.h"

namespace kestrune {

namespace {

// The words that open the head's second, third and fourth lines; each is followed by one space and
// a single value.
constexpr std::string_view SeedWord = "seed", GameWord = "game", PaceWord = "pace";
// A 64-bit hash is written as 16 hexadecimal digits of 4 bits each, always in lower case.
constexpr std::size_t HashDigits = 16;
// Numbers have at most this many digits: a tick of years of play.
constexpr std::size_t MaxDigits = 12;
// The three flag bits together reach at most 7, so any shift state above 7 is refused.
constexpr int16_t MaxShift = 7;  // Shift 1 | Ctrl 2 | Alt 4

// One table serves both directions: WordOf looks up a kind's word when writing, and Parser::Kind
// looks up a word's kind when reading.
struct EventWord {
  std::string_view Word;
  EventKind Kind;
};
constexpr std::array<EventWord, 8> EventWords{{
    {"down", EventKind::KeyDown},
    {"repeat", EventKind::KeyRepeat},
    {"up", EventKind::KeyUp},
    {"focus-lost", EventKind::FocusLost},
    {"wind", EventKind::Wind},
    {"slider", EventKind::Slider},
    {"check", EventKind::Check},
    {"end", EventKind::End},
}};

// A linear search over the eight entries; a kind not in the table gives an empty word.
std::string_view WordOf(EventKind kind) {
  for (const EventWord& w : EventWords) {
    if (w.Kind == kind) return w.Word;
  }
  return {};
}

// The codes the window hands the key handlers: the arrows, Page Up, Page
// Down and the letters.
bool IsKeyCode(int64_t code) {
  // The arrows are taken as the whole range from Key::Left to Key::Down. The letters are
  // upper-case ASCII only, so 'a' (97) is refused.
  return code == Key::PageUp || code == Key::PageDown || (code >= Key::Left && code <= Key::Down) ||
         (code >= 'A' && code <= 'Z');
}

// Splits a line into its space-separated fields.
class Fields {
 public:
  // Keeps a view of the line and copies nothing, so the line's text must outlive the Fields.
  explicit Fields(std::string_view line) : rest_(line) {}
  bool Empty() const { return rest_.empty(); }
  // For "12 down 37 0" the calls give "12", "down", "37", "0" and then empty views. NextLine
  // refuses doubled and edge spaces, so an empty field only means the line has run out, which the
  // callers report as cut short.
  std::string_view Next() {
    const std::size_t space = rest_.find(' ');
    const std::string_view field = rest_.substr(0, space);
    // With no space left, the whole rest is the last field and nothing remains after it.
    rest_ = space == std::string_view::npos ? std::string_view{} : rest_.substr(space + 1);
    return field;
  }
  // The unread remainder, taken whole for an outcome such as "You Lost!" that holds a space, and
  // quoted when a line has extra fields.
  std::string_view Rest() const { return rest_; }

 private:
  std::string_view rest_;
};

// A decimal integer, "-" allowed only where negative values are.
std::optional<int64_t> Integer(std::string_view text, bool negative) {
  // A "-" alone leaves no digits and is refused. Leading zeros pass, so "007" reads as 7. At most
  // 12 digits keeps the value below 10^12, so the running product cannot overflow int64.
  const bool minus = negative && !text.empty() && text[0] == '-';
  const std::string_view digits = text.substr(minus ? 1 : 0);
  if (digits.empty() || digits.size() > MaxDigits) return std::nullopt;
  int64_t value = 0;
  for (const char c : digits) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  return minus ? -value : value;
}

// Exactly 16 lower-case digits. Each digit shifts the value 4 bits up, so the first digit is the
// top nibble: "000000000000000f" reads as 15.
std::optional<uint64_t> Hash(std::string_view text) {
  if (text.size() != HashDigits) return std::nullopt;
  uint64_t value = 0;
  for (const char c : text) {
    const int digit = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
    if (digit < 0) return std::nullopt;
    value = value << 4 | static_cast<uint64_t>(digit);
  }
  return value;
}

// Reads a recording line by line; each fault is one line of text in error_.
class Parser {
 public:
  // Holds views of the text and the name and a reference to error, so all three must outlive
  // Parse.
  Parser(std::string_view text, std::string_view name, std::string& error)
      : text_(text), name_(name), error_(error) {}

  std::optional<Recording> Parse();

 private:
  // The next line, without its end; false at the end of the text or on a fault.
  bool NextLine(std::string_view& line);
  bool Head(Recording& recording);
  bool Event(std::string_view line, Recording& recording);
  // The parts of an event's line, each read into event.
  bool Tick(std::string_view text, RecordedEvent& event);
  bool Kind(std::string_view word, RecordedEvent& event);
  bool EventFields(Fields& fields, RecordedEvent& event);
  bool KeyFields(Fields& fields, RecordedEvent& event);
  bool SliderFields(Fields& fields, RecordedEvent& event);
  bool HashField(std::string_view text, RecordedEvent& event);
  bool OutcomeField(std::string_view text, RecordedEvent& event);
  // The event comes in its place: in tick order, before the end, and
  // with no checkpoint missed.
  bool InPlace(const RecordedEvent& event);
  bool Fail(std::string_view problem);
  bool FailQuoted(std::string_view problem, std::string_view quoted);

  std::string_view text_;
  std::string_view name_;
  std::string& error_;
  // The count of lines taken so far. It is 0 before the first line, and then Fail names no line.
  std::size_t lineNumber_ = 0;
  // Tells a fault apart from the plain end of the text, since NextLine returns false for both.
  bool failed_ = false;
  int64_t lastTick_ = 0;
  // Starts one interval before zero, so the first checkpoint due is that of tick 0.
  int64_t lastCheck_ = -CheckpointEvery;  // none yet
  bool ended_ = false;
};

// Replaces any earlier message with one line such as "game.rec:7: an empty line". It returns false
// so callers can write return Fail(...).
bool Parser::Fail(std::string_view problem) {
  error_.assign(name_);
  if (lineNumber_ > 0) {
    // Appended piece by piece: a string built from ":" + to_string draws a
    // false -Wrestrict from GCC 12 at -O3.
    error_ += ':';
    error_ += std::to_string(lineNumber_);
  }
  error_ += ": ";
  error_ += problem;
  failed_ = true;
  return false;
}

// Keeps the message to one short line: a 30-character field shows its first 24 characters followed
// by "...".
bool Parser::FailQuoted(std::string_view problem, std::string_view quoted) {
  constexpr std::size_t MaxQuoted = 24;
  std::string text(problem);
  text += " '";
  text += quoted.substr(0, MaxQuoted);
  if (quoted.size() > MaxQuoted) text += "...";
  text += "'";
  return Fail(text);
}

// The line number goes up before any check, so each fault names the line being read. Empty text
// returns false without a fault, which Head and Parse take as the end. A last line with no LF is
// refused.
bool Parser::NextLine(std::string_view& line) {
  if (text_.empty()) return false;
  ++lineNumber_;
  const std::size_t end = text_.find('\n');
  if (end == std::string_view::npos) return Fail("cut short: the last line has no end");
  line = text_.substr(0, end);
  text_ = text_.substr(end + 1);
  if (line.ends_with('\r')) {
    return Fail("the file has Windows line ends (CR LF); a recording's lines end in LF alone");
  }
  // Only printable ASCII, 0x20 to 0x7E, is allowed: a tab or any byte above 0x7E fails.
  for (const char c : line) {
    if (c < ' ' || c > '~') return Fail("not a line of a recording (a byte that is not text)");
  }
  // One space between fields, and none around them: a recording has one
  // way to be written.
  if (line.empty()) return Fail("an empty line");
  if (line.front() == ' ') return Fail("a space at the start of the line");
  if (line.back() == ' ') return Fail("a space at the end of the line");
  if (line.find("  ") != std::string_view::npos) return Fail("two spaces in a row");
  return true;
}

// Reads three head lines for version 1 and four for later versions. The form failed_ ? false :
// Fail(...) keeps NextLine's own fault rather than overwriting it with "cut short".
bool Parser::Head(Recording& recording) {
  std::string_view line;
  if (!NextLine(line)) return failed_ ? false : Fail("empty file, not a recording");
  Fields format(line);
  if (format.Next() != RecordingFormat) return Fail("not a Kestrune recording");
  const std::optional<int64_t> version = Integer(format.Next(), false);
  if (!version || !format.Empty()) return Fail("not a Kestrune recording (no format version)");
  // Both version 0 and any version above RecordingVersion are refused, with a message naming the
  // range this game reads.
  if (*version < 1 || *version > RecordingVersion) {
    return Fail("recording format version " + std::to_string(*version) +
                ", this game reads versions 1 to " + std::to_string(RecordingVersion));
  }
  if (!NextLine(line)) return failed_ ? false : Fail("cut short after the first line");
  Fields game(line);
  if (game.Next() != GameWord) return Fail("the second line is not the game's version");
  const std::string_view gameVersion = game.Next();
  if (gameVersion.empty() || !game.Empty()) return Fail("the game's version is not one word");
  recording.GameVersion = gameVersion;
  if (!NextLine(line)) return failed_ ? false : Fail("cut short before the seed");
  Fields seed(line);
  if (seed.Next() != SeedWord) return Fail("the third line is not the seed");
  const std::optional<int64_t> n = Integer(seed.Next(), false);
  // Integer allows up to 999999999999, so this narrows the seed to the 32 bits the generator
  // takes.
  if (!n || *n > UINT32_MAX || !seed.Empty()) {
    return Fail("the seed is not a number 0 to 4294967295");
  }
  recording.Seed = static_cast<uint32_t>(*n);
  // Version 1 has no pace line and always ran at Version1Pace.
  if (*version == 1) {
    recording.Pace = Version1Pace;
    return true;
  }
  if (!NextLine(line)) return failed_ ? false : Fail("cut short before the pace");
  Fields pace(line);
  if (pace.Next() != PaceWord) return Fail("the fourth line is not the pace");
  const std::optional<int64_t> p = Integer(pace.Next(), false);
  // The pace must lie between 16 and 250 ticks per second.
  if (!p || *p < SlowestRecordedPace || *p > FastestRecordedPace || !pace.Empty()) {
    return Fail("the pace is not a number " + std::to_string(SlowestRecordedPace) + " to " +
                std::to_string(FastestRecordedPace));
  }
  recording.Pace = static_cast<int>(*p);
  return true;
}

// On a bad tick, a field of 13 or more digits gets its own message; anything else, such as "-5" or
// "x", reads as a line with no tick.
bool Parser::Tick(std::string_view text, RecordedEvent& event) {
  const std::optional<int64_t> tick = Integer(text, false);
  if (tick) {
    event.Tick = *tick;
    return true;
  }
  if (text.size() > MaxDigits && text.find_first_not_of("0123456789") == std::string_view::npos) {
    return FailQuoted("a tick of more than " + std::to_string(MaxDigits) + " digits:", text);
  }
  return FailQuoted("not an event: no tick at the start, but", text);
}

// The match is exact and case-sensitive. An empty word means the line held only a tick.
bool Parser::Kind(std::string_view word, RecordedEvent& event) {
  for (const EventWord& w : EventWords) {
    if (w.Word == word) {
      event.Kind = w.Kind;
      return true;
    }
  }
  return word.empty() ? Fail("cut short: a tick with no event") : FailQuoted("unknown event", word);
}

// Reads only the fields of the event's kind. FocusLost and Wind take none, so anything after them
// is caught by Event's check for extra fields. For End, the rest of the line is the outcome, and
// fields is emptied so that check passes.
bool Parser::EventFields(Fields& fields, RecordedEvent& event) {
  switch (event.Kind) {
    case EventKind::KeyDown:
    case EventKind::KeyRepeat:
    case EventKind::KeyUp: return KeyFields(fields, event);
    case EventKind::FocusLost:
    case EventKind::Wind: return true;
    case EventKind::Slider: return SliderFields(fields, event);
    case EventKind::Check: return HashField(fields.Next(), event);
    case EventKind::End: {
      if (!HashField(fields.Next(), event)) return false;
      const std::string_view outcome = fields.Rest();
      fields = Fields({});
      return OutcomeField(outcome, event);
    }
  }
  return false;
}

// Both fields are taken before either is checked. An exhausted Fields gives empty views, so an
// empty shift covers a missing code as well.
bool Parser::KeyFields(Fields& fields, RecordedEvent& event) {
  const std::string_view code = fields.Next(), shift = fields.Next();
  if (shift.empty()) return Fail("cut short: a key needs its code and shift state");
  const std::optional<int64_t> c = Integer(code, false);
  if (!c || !IsKeyCode(*c)) return FailQuoted("unknown key code", code);
  const std::optional<int64_t> s = Integer(shift, false);
  if (!s || *s > MaxShift) return FailQuoted("not a shift state 0 to 7:", shift);
  event.Code = static_cast<int16_t>(*c);
  event.Value = static_cast<int16_t>(*s);
  return true;
}

// The slider number, 1 to 3, picks its range in HScrollRanges. The value may be negative because
// sliders 1 and 2 start at -50, so "2 -60" fails with the range -50 to 150. Both casts stay in
// range because the limits are int16.
bool Parser::SliderFields(Fields& fields, RecordedEvent& event) {
  const std::string_view slider = fields.Next(), value = fields.Next();
  if (value.empty()) return Fail("cut short: a slider needs its number and value");
  const std::optional<int64_t> n = Integer(slider, false);
  if (!n || *n < 1 || *n > 3) return FailQuoted("no slider", slider);
  const SliderRange& range = HScrollRanges[static_cast<std::size_t>(*n - 1)];
  const std::optional<int64_t> v = Integer(value, true);
  if (!v || *v < range.Minimum || *v > range.Maximum) {
    return FailQuoted("slider " + std::to_string(*n) + " out of its range " +
                          std::to_string(range.Minimum) + " to " + std::to_string(range.Maximum) +
                          ":",
                      value);
  }
  event.Code = static_cast<int16_t>(*n);
  event.Value = static_cast<int16_t>(*v);
  return true;
}

// A 16-digit hash written in upper case gets its own message; any other bad text is reported as
// not a number.
bool Parser::HashField(std::string_view text, RecordedEvent& event) {
  if (text.empty()) return Fail("cut short: no hash");
  if (const std::optional<uint64_t> hash = Hash(text)) {
    event.Hash = *hash;
    return true;
  }
  const bool upperCase = text.size() == HashDigits &&
                         text.find_first_not_of("0123456789abcdefABCDEF") == std::string_view::npos;
  return upperCase ? FailQuoted("a hash in upper case (16 lower-case hexadecimal digits):", text)
                   : FailQuoted("a checkpoint that is not a number (16 hexadecimal digits):", text);
}

// Compares the outcome with OutcomeText, so the reader and the recorder share one spelling.
bool Parser::OutcomeField(std::string_view text, RecordedEvent& event) {
  for (const Outcome o : {Outcome::Lost, Outcome::Won, Outcome::Closed}) {
    if (text == OutcomeText(o)) {
      event.Ending = o;
      return true;
    }
  }
  return text.empty() ? Fail("cut short: no outcome") : FailQuoted("unknown outcome", text);
}

// Several events may share a tick, but the tick may never go back. With checkpoints at 250 and
// every 250 ticks, due is 500: a key at 499 passes, a key at 500 fails until the checkpoint of 500
// comes, and a checkpoint at 750 fails because 500 is missing. A Lost or Won end at 500 needs no
// checkpoint of 500. A Closed end at 500 does.
bool Parser::InPlace(const RecordedEvent& event) {
  if (ended_) {
    return Fail("a line after the end of the game (tick " + std::to_string(lastTick_) +
                "): the end is the last line");
  }
  if (event.Tick < lastTick_) {
    return Fail("out of order: tick " + std::to_string(event.Tick) + " after tick " +
                std::to_string(lastTick_));
  }
  // A checkpoint every CheckpointEvery ticks from tick 0, before the inputs
  // of its tick: nothing may pass one that is missing. The frame that ends
  // the game leaves no checkpoint of its own.
  const int64_t due = lastCheck_ + CheckpointEvery;
  const bool gameOver = event.Kind == EventKind::End && event.Ending != Outcome::Closed;
  if (event.Kind == EventKind::Check) {
    // The multiple test comes first, so a checkpoint at tick 300 is reported as misplaced rather
    // than as the missing checkpoint of 500.
    if (event.Tick % CheckpointEvery != 0) {
      return Fail("a checkpoint at tick " + std::to_string(event.Tick) + ", not a multiple of " +
                  std::to_string(CheckpointEvery));
    }
    if (event.Tick != due) {
      return Fail("the checkpoint of tick " + std::to_string(due) + " is missing");
    }
  } else if (event.Tick > due || (event.Tick == due && !gameOver)) {
    return Fail("the checkpoint of tick " + std::to_string(due) + " is missing");
  }
  return true;
}

// The parser's state changes only after the event has fully parsed and been placed, so a failed
// line leaves it as it was.
bool Parser::Event(std::string_view line, Recording& recording) {
  Fields fields(line);
  RecordedEvent event;
  if (!Tick(fields.Next(), event) || !Kind(fields.Next(), event) ||
      !EventFields(fields, event)) {
    return false;
  }
  if (!fields.Empty()) return FailQuoted("more than the event takes:", fields.Rest());
  if (!InPlace(event)) return false;
  if (event.Kind == EventKind::Check) lastCheck_ = event.Tick;
  // Set by an End of any outcome, so any line after it fails in InPlace.
  ended_ = event.Kind == EventKind::End;
  lastTick_ = event.Tick;
  recording.Events.push_back(event);
  return true;
}

// The size is checked before any line is read, so that message names no line; 16 << 20 shifted
// down by 20 prints as 16 MB. InPlace makes the first event the checkpoint of tick 0 unless it is
// a Lost or Won end at tick 0. A recording with no end line parses and is reported later as cut
// short.
std::optional<Recording> Parser::Parse() {
  Recording recording;
  if (text_.size() > MaxRecordingBytes) {
    Fail("larger than " + std::to_string(MaxRecordingBytes >> 20) +
         " MB, too large for a recording");
    return std::nullopt;
  }
  if (!Head(recording)) return std::nullopt;
  std::string_view line;
  while (NextLine(line)) {
    if (!Event(line, recording)) return std::nullopt;
  }
  if (failed_) return std::nullopt;
  if (recording.Events.empty()) {
    Fail("no events, not even the checkpoint of tick 0");
    return std::nullopt;
  }
  return recording;
}

}  // namespace

// The same texts are shown in the game's messages and written as the recording's outcome field.
std::string_view OutcomeText(Outcome outcome) {
  switch (outcome) {
    case Outcome::Lost: return "You Lost!";
    case Outcome::Won: return "You Win!";
    case Outcome::Closed: return "closed";
  }
  return {};
}

// A fresh Parser for each call, so no state carries over from one text to the next.
std::optional<Recording> ParseRecording(std::string_view text, std::string_view name,
                                        std::string& error) {
  return Parser(text, name, error).Parse();
}

// Resets every field, so the same Recorder can be opened again. The head reads "kestrune-recording
// 2", "game <version>", "seed 42", "pace 64", one per line. The game version is written as given,
// and the reader accepts it only if it is one word of printable text. A failed write puts its
// reason in error and discards the sink.
bool Recorder::Open(RecordingSink& sink, uint32_t seed, int pace, std::string_view gameVersion,
                    std::string& error) {
  sink_ = &sink;
  started_ = failed_ = failureSaid_ = false;
  tick_ = 0;
  used_ = 0;
  Text(RecordingFormat);
  Arg(RecordingVersion);
  Text("\n");
  Text(GameWord);
  Text(" ");
  Text(gameVersion);
  Text("\n");
  Text(SeedWord);
  Arg(seed);
  Text("\n");
  Text(PaceWord);
  Arg(pace);
  Text("\n");
  if (Write()) return true;
  TakeFailure(error);
  sink.Discard();
  return false;
}

// With no sink it returns true, because not recording is not a fault. The tick-0 checkpoint is
// written before Keep. If Keep fails, it has filled error itself and the sink is dropped. started_
// is set only on success, and End relies on it.
bool Recorder::Started(const Form1State& state, std::string& error) {
  if (sink_ == nullptr) return true;
  RecordingSink& sink = *sink_;
  Begin(0, WordOf(EventKind::Check));
  HashField(HashOf(state));
  Finish();
  if (!Write()) {
    TakeFailure(error);
  } else if (!sink.Keep(error)) {
    sink_ = nullptr;
  } else {
    started_ = true;
    return true;
  }
  sink.Discard();
  return false;
}

// tick_ counts the frames run, so an input arriving between frames n and n+1 is recorded at tick
// n. Input lines are formatted even with no sink; Write drops them.
void Recorder::KeyDown(int16_t keyCode, int16_t shift, bool autoRepeat) {
  Begin(tick_, WordOf(autoRepeat ? EventKind::KeyRepeat : EventKind::KeyDown));
  Arg(keyCode);
  Arg(shift);
  Finish();
}

void Recorder::KeyUp(int16_t keyCode, int16_t shift) {
  Begin(tick_, WordOf(EventKind::KeyUp));
  Arg(keyCode);
  Arg(shift);
  Finish();
}

void Recorder::FocusLost() {
  Begin(tick_, WordOf(EventKind::FocusLost));
  Finish();
}

void Recorder::Wind() {
  Begin(tick_, WordOf(EventKind::Wind));
  Finish();
}

void Recorder::Slider(int slider, int16_t value) {
  Begin(tick_, WordOf(EventKind::Slider));
  Arg(slider);
  Arg(value);
  Finish();
}

// Counts ticks only while recording. Tick 250 writes "250 check <hash>" and then sends the buffer,
// so each regular batch ends with a checkpoint.
void Recorder::FrameDone(const Form1State& state) {
  if (sink_ == nullptr) return;
  ++tick_;
  if (tick_ % CheckpointEvery != 0) return;
  Begin(tick_, WordOf(EventKind::Check));
  HashField(HashOf(state));
  Finish();
  Write();
}

// A game that never started leaves nothing and reports no fault. Lost and Won arrive from inside
// the frame that ended the game, before FrameDone has counted it, hence tick_ + 1. The sink is
// dropped before Close, and a failing Close marks its reason as already given so TakeFailure does
// not report it again.
bool Recorder::End(const Form1State& state, Outcome outcome, std::string& error) {
  if (sink_ == nullptr) return true;
  RecordingSink& sink = *sink_;
  if (!started_) {
    sink_ = nullptr;
    sink.Discard();
    return true;
  }
  Begin(outcome == Outcome::Closed ? tick_ : tick_ + 1, WordOf(EventKind::End));
  HashField(HashOf(state));
  Text(" ");
  Text(OutcomeText(outcome));
  Finish();
  if (!Write()) {
    TakeFailure(error);
    return false;
  }
  sink_ = nullptr;
  if (sink.Close(error)) return true;
  failed_ = failureSaid_ = true;
  return false;
}

// The result is ignored here; a failure stays in failed_ and failure_ for TakeFailure.
void Recorder::Flush() { Write(); }

// With no sink the buffer is simply emptied. A failed Append drops the sink, so no later batch
// follows, and the sink ends at its last whole batch.
bool Recorder::Write() {
  if (sink_ == nullptr || used_ == 0) {
    used_ = 0;
    return sink_ != nullptr;
  }
  const bool written = sink_->Append({buffer_.data(), used_}, failure_);
  used_ = 0;
  if (!written) {
    failed_ = true;
    sink_ = nullptr;
  }
  return written;
}

// Gives the reason only once, and never for a failure End has already reported through Close.
bool Recorder::TakeFailure(std::string& error) {
  if (!failed_ || failureSaid_) return false;
  error = failure_;
  failureSaid_ = true;
  return true;
}

// Flushes before a line starts whenever less than LineRoom is left, so a line is never split
// between two Appends.
void Recorder::Begin(int64_t tick, std::string_view word) {
  if (buffer_.size() - used_ < LineRoom) Flush();
  Number(tick);
  Text(" ");
  Text(word);
}

void Recorder::Arg(int64_t value) {
  Text(" ");
  Number(value);
}

// If the digits do not fit, nothing is written and used_ stays where it was.
void Recorder::Number(int64_t value) {
  const auto [end, ec] =
      std::to_chars(buffer_.data() + used_, buffer_.data() + buffer_.size(), value);
  if (ec == std::errc{}) used_ = static_cast<std::size_t>(end - buffer_.data());
}

// Copies only what fits in the remaining room, so the buffer can never overflow.
void Recorder::Text(std::string_view text) {
  const std::size_t n = std::min(text.size(), buffer_.size() - used_);
  std::memcpy(buffer_.data() + used_, text.data(), n);
  used_ += n;
}

// Digit i holds bits 4i to 4i+3 and is filled from the right, so 0x1f becomes "000000000000001f",
// the order Hash reads back.
void Recorder::HashField(uint64_t hash) {
  char digits[HashDigits];
  for (std::size_t i = 0; i < HashDigits; ++i) {
    digits[HashDigits - 1 - i] = "0123456789abcdef"[(hash >> (4 * i)) & 0xf];
  }
  Text(" ");
  Text({digits, HashDigits});
}

void Recorder::Finish() { Text("\n"); }

}  // namespace kestrune
