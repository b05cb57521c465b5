/*
 * Checks the parts of an update that need no server: how a background task reports errors,
 * progress and cancellation, how long a download may take, and the exact form of digests, signed
 * texts, addresses and keys.
 */
#include "editor/features/online_update.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>

#include "editor/features/background_task.h"
#include "editor/features/update_signature.h"

namespace editor {
namespace {

TEST(BackgroundTask, AnEscapedExceptionIsReportedAndDestructionCancelsAndWaits) {
  BackgroundTask failing([](BackgroundTask&) { throw std::runtime_error("no memory for the reply"); });
  failing.Wait();
  EXPECT_TRUE(failing.Finished());
  EXPECT_EQ(failing.Error(), "no memory for the reply");

  // Declared outside the block because it is read after the destructor of endless has run. The
  // task loops until cancelled, so only a destructor that cancels and then waits gets past the
  // block with this set.
  std::atomic<bool> returned{false};
  {
    BackgroundTask endless([&](BackgroundTask& self) {
      self.SetPercent(250);
      while (!self.Cancelled()) std::this_thread::yield();
      returned = true;
    });
    while (endless.Percent() == 0) std::this_thread::yield();
    EXPECT_EQ(endless.Percent(), 100);
  }
  EXPECT_TRUE(returned);
}

TEST(DownloadTimeLimit, GraceTimePlusTheSizeAtTheLeastRateAtMostTenMinutes) {
  const UpdateRequest defaults;
  struct {
    uint64_t size;
    int64_t ms;
  } cases[] = {
      {0, 10000},
      {256 * 1024, 11000},
      {20 * 256 * 1024 + 128 * 1024, 30500},
      {kMaxUpdateSize, 600000},
  };
  // 20.5 times the least rate adds 20500 ms to the grace time; 256 MiB would need 1024 s, so the
  // limit applies.
  for (const auto& c : cases) EXPECT_EQ(DownloadTimeLimit(defaults, c.size).count(), c.ms) << c.size;
}

TEST(UpdateSignature, MessageAndDigestForms) {
  EXPECT_EQ(Sha256Hex("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
  EXPECT_EQ(UpdateSignedText("roomvale", "1.23", "ab"), "roomvale 1.23 ab");
  EXPECT_EQ(UpdateAddress("h:81", "RoomVale", ".ver"), "http://h:81/files/roomvale.ver");
  EXPECT_FALSE(ParseUpdatePublicKey(std::string(63, 'a')));
  EXPECT_TRUE(ParseUpdatePublicKey(" " + std::string(64, 'A') + "\n"));
}

}  // namespace
}  // namespace editor
