#pragma once
// Work on big meshes and files split into contiguous bands, one thread each, as many as the hardware
// offers up to MaxBands: the loaders wait on memory more than they compute, and every thread keeps
// more reads in flight (on a 15-core machine sixteen bands load a file about 2.5 times as fast as
// four). Band 0 runs on the calling thread; a band whose thread cannot be started runs there too.
// An exception in any band (bad_alloc) is passed on to the caller once all bands have ended.

#include <algorithm>
#include <cstddef>
#include <exception>
#include <system_error>
#include <thread>
#include <vector>

namespace viewer {

constexpr unsigned MaxBands = 16;

// The bands for work over items: as many as the hardware offers, at most MaxBands, but none smaller
// than minimum items. requested, when not 0, is the number to use (no more than the items).
inline unsigned BandsFor(size_t items, size_t minimum, unsigned requested = 0) {
  if (requested != 0) return static_cast<unsigned>(std::clamp<size_t>(items, 1, requested));
  unsigned most = std::min(MaxBands, std::max(1u, std::thread::hardware_concurrency()));
  size_t byItems = minimum == 0 ? most : std::max<size_t>(1, items / minimum);
  return static_cast<unsigned>(std::min<size_t>(most, byItems));
}

// The first item of band b when count items are split into bands equal parts.
inline size_t BandStart(size_t count, unsigned bands, unsigned b) {
  return count / bands * b + count % bands * b / bands;
}

// Runs work(b) for b = 0 .. bands - 1 at the same time and waits for all of them.
template <typename Work>
void RunBands(unsigned bands, const Work& work) {
  if (bands <= 1) {
    work(0u);
    return;
  }
  std::vector<std::exception_ptr> errors(bands);
  auto guarded = [&](unsigned b) {
    try {
      work(b);
    } catch (...) {
      errors[b] = std::current_exception();
    }
  };
  std::vector<std::thread> threads;
  threads.reserve(bands - 1);
  unsigned started = 1;
  try {
    for (; started < bands; ++started) threads.emplace_back(guarded, started);
  } catch (const std::system_error&) {
    // No more threads to be had: the bands not started run here.
  }
  guarded(0);
  for (unsigned b = started; b < bands; ++b) guarded(b);
  for (std::thread& thread : threads) thread.join();
  for (const std::exception_ptr& error : errors) {
    if (error) std::rethrow_exception(error);
  }
}

// Runs side on a thread of its own while main runs on the calling thread (both on the calling
// thread, one after the other, when no thread can be started), and waits for both.
template <typename Side, typename Main>
void RunAlongside(const Side& side, const Main& main) {
  std::exception_ptr sideError;
  auto guardedSide = [&] {
    try {
      side();
    } catch (...) {
      sideError = std::current_exception();
    }
  };
  std::thread thread;
  try {
    thread = std::thread(guardedSide);
  } catch (const std::system_error&) {
    guardedSide();
  }
  std::exception_ptr mainError;
  try {
    main();
  } catch (...) {
    mainError = std::current_exception();
  }
  if (thread.joinable()) thread.join();
  if (mainError) std::rethrow_exception(mainError);
  if (sideError) std::rethrow_exception(sideError);
}

}  // namespace viewer
