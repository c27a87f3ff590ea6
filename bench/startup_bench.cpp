// Start to the first complete frame, and the memory held then, for the real
// program beside two peers drawing the same title page in the same kind of
// pseudo-terminal (TERM=xterm, a UTF-8 locale): ncurses (bench/peers/
// curses_title_main.cpp), and a raw floor that writes our renderer's bytes
// for that frame in one go (bench/peers/raw_title_main.cpp). The three take
// turns, in an order that rotates, so that all meet the same machine.
//
// The peers read the picture and the bytes from files this benchmark writes
// first; the time runs from just before the child is started to the moment
// the emulator shows every cell's glyph and background.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/label.h"
#include "bench/peers/title_picture.h"
#include "bench/process_stats.h"
#include "bench/title_frame.h"
#include "console/cp437.h"
#include "terminal/escape.h"
#include "terminal/screen_renderer.h"
#include "tests/e2e/pty_session.h"

namespace vorlix {
namespace {

using bench::Fixed;
using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;
namespace fs = std::filesystem;

bool WriteFile(const fs::path& path, const void* data, std::size_t size) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
  return static_cast<bool>(file);
}

// The title page for the ncurses peer, and our renderer's bytes for it (as
// the program sends them with TERM=xterm) for the floor.
bool WritePeerFiles(const Frame& title, const fs::path& picturePath, const fs::path& bytesPath) {
  std::vector<bench::PictureCell> picture;
  for (const Cell& cell : title.cells) {
    const char32_t cp = cp437::kCodePoints[cell.ch];
    picture.push_back({cp == 0 ? U' ' : cp, kTerminalColours[cell.fg].ansi,
                       kTerminalColours[cell.bg].ansi, static_cast<std::uint8_t>(cell.blink), 0});
  }
  if (picture.size() != bench::kPictureCells) return false;
  std::string bytes;
  ScreenRenderer({ColourMode::Ansi16, true, true}).Render(title, bytes);
  return WriteFile(picturePath, picture.data(), picture.size() * sizeof picture[0]) &&
         WriteFile(bytesPath, bytes.data(), bytes.size());
}

struct Contender {
  const char* name;
  std::string binary;
  std::vector<std::string> args;
  std::vector<double> ms;
  std::vector<double> peakKb;
};

// One start of `who`: milliseconds to the whole title page, or 0 when it
// never showed; the memory peak so far goes into `who` as well.
double StartOnce(Contender& who, const Frame& title) {
  e2e::PtyOptions options = e2e::Sized(kRows, kColumns);
  options.term = "xterm";
  options.args = who.args;
  const auto started = Clock::now();
  e2e::PtySession run(options, who.binary);
  if (run.process().pid() <= 0) return 0;
  if (!run.WaitFor([&] { return TitleFrameComplete(run.screen(), title, ColourMode::Ansi16); },
                   5s)) {
    return 0;
  }
  const std::chrono::duration<double, std::milli> took = Clock::now() - started;
  who.peakKb.push_back(static_cast<double>(bench::StatusKb(run.process().pid(), "VmHWM:")));
  return took.count();
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

void BM_StartUpSideBySide(benchmark::State& state) {
  constexpr int kRounds = 30;
  const Frame title = TitleFrame();
  const fs::path dir = fs::temp_directory_path() / ("vorlix-startup-" + std::to_string(getpid()));
  fs::create_directories(dir);
  const fs::path picturePath = dir / "title.cells", bytesPath = dir / "title.bytes";
  if (!WritePeerFiles(title, picturePath, bytesPath)) {
    fs::remove_all(dir);
    return state.SkipWithError("could not write the peers' files");
  }
  std::array<Contender, 3> all = {{
      {"vorlix", VORLIX_BINARY, {}, {}, {}},
      {"ncurses", VORLIX_CURSES_TITLE, {picturePath.string()}, {}, {}},
      {"floor", VORLIX_RAW_TITLE, {bytesPath.string()}, {}, {}},
  }};
  for (auto _ : state) {
    for (Contender& who : all) who.ms.clear(), who.peakKb.clear();
    for (int round = 0; round < kRounds; ++round) {
      for (std::size_t turn = 0; turn < all.size(); ++turn) {
        Contender& who = all[(turn + static_cast<std::size_t>(round)) % all.size()];
        const double ms = StartOnce(who, title);
        if (ms == 0) {
          fs::remove_all(dir);
          return state.SkipWithError((std::string(who.name) + " showed no title page").c_str());
        }
        who.ms.push_back(ms);
      }
    }
    state.SetIterationTime(Median(all[0].ms) / 1e3);
  }
  fs::remove_all(dir);
  const double ours = Median(all[0].ms), curses = Median(all[1].ms), floor = Median(all[2].ms);
  state.counters["median_ms"] = ours;
  state.counters["ncurses_median_ms"] = curses;
  state.counters["floor_median_ms"] = floor;
  state.counters["over_ncurses"] = ours / curses;
  state.counters["over_floor"] = ours / floor;
  state.counters["peak_kB"] = Median(all[0].peakKb);
  state.counters["ncurses_peak_kB"] = Median(all[1].peakKb);
  state.counters["floor_peak_kB"] = Median(all[2].peakKb);
  state.SetLabel("medians of " + std::to_string(kRounds) + ": vorlix " + Fixed(ours, 2) +
                 " ms, ncurses " + Fixed(curses, 2) + " ms, floor " + Fixed(floor, 2) +
                 " ms; vorlix over ncurses " + Fixed(ours / curses, 2) + ", over the floor " +
                 Fixed(ours / floor, 2) + "; peak at the frame " + Fixed(Median(all[0].peakKb), 0) +
                 " / " + Fixed(Median(all[1].peakKb), 0) + " / " + Fixed(Median(all[2].peakKb), 0) +
                 " kB");
}
BENCHMARK(BM_StartUpSideBySide)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vorlix
