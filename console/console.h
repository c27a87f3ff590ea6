// The text console: 25 rows by 80 columns of code page 437 characters in the
// 16 text colours, one cursor, one pair of current colours and a border;
// strings and numbers written at the cursor in fixed formats; a key read that
// never waits; pauses counted in passes; and events for the four cursor keys.
//
// Positions are 1-based (row, column). Every row, column and colour argument
// is a float, as the program computes them, converted by rounding to nearest
// with ties to even. A value outside the console's ranges throws
// IllegalFunctionCall; the program ends with that message.
//
// Cursor-key events. A press of an armed key only sets a mark (KeyInput). An
// event check turns the marks into pending events, in the fixed order Up,
// Left, Right, Down, queues the armed ones and runs the first queued handler
// to completion. Only the checks made before a cursor positioning, a key read
// and each pass of a pause may start a handler, and never inside a running
// handler: so a handler never lands between a positioning and the write that
// follows it, and never runs inside another handler. A handler is never
// re-entered; presses of its own key made while it ran give it exactly one
// more run afterwards.
//
// Narration. The stages say in words what they show (Announce); the pieces
// said since the last time the program waited are joined into one
// announcement, which goes to the back end when the program next waits: at
// a key wait (before it blocks, or as it returns a key already typed) and
// at each pass of a pause that the back end waits through. So a key brings
// one announcement, and a pause one more for what was shown before it.
// Narration never changes a cell, the cursor or the timing.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "console/backend.h"
#include "console/cursor_key.h"
#include "console/frame.h"

namespace vorlix {

// A row, column or colour out of range.
class IllegalFunctionCall : public std::runtime_error {
 public:
  IllegalFunctionCall() : std::runtime_error("Illegal function call") {}
};

class Console {
 public:
  // Takes over the screen as the back end shows it: current colours 7 on 0,
  // no handlers, every event off.
  explicit Console(ConsoleBackend& backend);

  Console(const Console&) = delete;
  Console& operator=(const Console&) = delete;

  void SetTextMode();
  void SetColour(float foreground, float background);
  void SetColour(float foreground, float background, float border);
  void SetCursor(float row, float column);
  // Positions at a place that a handler may move, the marker's: the row and
  // column are read after the event check that comes before the
  // positioning, so the cursor goes where the handler of that check left
  // them.
  void SetCursorLive(const float& row, const float& column);
  void WriteText(std::string_view text);
  void WriteLine(std::string_view text);
  void WriteNumber(float value);
  static std::string NumberText(float value);
  void ClearScreen();
  void SoundBell();
  std::string ReadKey();
  void SetCursorKeyHandler(CursorKey key, std::function<void()> handler);
  void ArmCursorKey(CursorKey key);
  void PollEvents() { Check(true); }
  void Pause(float passes);

  // A key wait: ReadKey repeated until it gives a key, blocking in the back
  // end between tries. Pending events are handled while it waits.
  std::string WaitKey();

  // Shows the screen now if it changed since it was last shown.
  void Present();

  // Adds a piece to the next announcement. Pieces are joined with a blank;
  // one that does not end in a punctuation mark gets a full stop first, so
  // that each reads as a sentence. An empty piece adds nothing.
  void Announce(std::string_view text);
  // What is waiting to be said, for tests.
  const std::string& pendingAnnouncement() const { return announcement_; }
  // Hands what is waiting to be said to the back end now, as a wait would:
  // for a last screen that the program leaves to the back end without
  // waiting on it (the page's end page).
  void SayNow() { Say(); }

  // For inspection by tests and back ends.
  const Frame& frame() const { return frame_; }
  int cursorRow() const { return row_; }
  int cursorColumn() const { return column_; }
  int foreground() const { return foreground_; }
  int background() const { return background_; }

 private:
  struct Event {
    std::function<void()> handler;
    bool held = false;
    bool pending = false;
    bool queued = false;
  };

  // An event check. Cheap when nothing is pending: a test of the marks and
  // of the queue.
  void Check(bool mayStartHandler) {
    if (input_.PeekMarks() == 0 && (!mayStartHandler || queueSize_ == 0)) return;
    CheckSlow(mayStartHandler);
  }
  void CheckSlow(bool mayStartHandler);
  void EventsMayBeDone();
  void Enqueue(CursorKey key);
  Event& EventFor(CursorKey key) { return events_[static_cast<std::size_t>(key) - 11]; }

  // Hands what was announced since the last wait to the back end.
  void Say();

  void Write(std::string_view text);
  void PutChar(unsigned char ch);
  void LineEnd();
  void ScrollUp();
  void ClearRows(int firstRow, int lastRow);
  Cell CurrentBlank() const;

  ConsoleBackend& backend_;
  KeyInput& input_;
  Frame frame_;
  bool dirty_ = true;
  bool textMode_ = false;
  int row_ = 1;
  int column_ = 1;  // 81 means past the end of the row
  int foreground_ = 7;
  int background_ = 0;
  std::array<Event, 4> events_{};
  // The event queue, oldest first. An event is in it at most once, so four
  // places are enough.
  std::array<CursorKey, 4> queue_{};
  std::uint8_t queueHead_ = 0;
  std::uint8_t queueSize_ = 0;
  bool inHandler_ = false;
  std::string announcement_;
};

}  // namespace vorlix
