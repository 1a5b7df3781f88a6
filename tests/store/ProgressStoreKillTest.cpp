/*
 * Kills a process in the middle of play and checks what its progress file still holds. The child
 * writes a value every frame on a simulated clock and sends its last frame number through a pipe;
 * the parent then kills it, reaps it and opens the same file.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "TempDir.h"
#include "platform/engine/Log.h"
#include "platform/store/ProgressStore.h"

namespace {

constexpr int Fps = 60;
constexpr int Frames = 150;  // 2.5 s of play

// The child plays frames on a simulated clock, writing every frame, then reports the last frame
// to the parent and waits to be killed. It never returns into the test runner.
[[noreturn]] void PlayUntilKilled(const std::string& path, int reportFd) {
  eng::ProgressStore store;
  if (!store.Open(path)) _exit(2);
  store.SetInt("A", 1);
  int frame = 0;
  for (; frame <= Frames; ++frame) {
    store.SetInt("Frame", frame);
    store.FlushIfDue(static_cast<double>(frame) / Fps);
  }
  // The loop ends with frame at 151, so step back to 150, the last frame written.
  --frame;
  store.SetString("B", "written just before the kill");
  store.FlushIfDue(static_cast<double>(frame) / Fps);
  if (write(reportFd, &frame, sizeof frame) != sizeof frame) _exit(3);
  for (;;) pause();
}

TEST(ProgressStoreKill, AKilledProcessLosesNothingOlderThanASecond) {
  TempDir dir;
  const std::string path = dir.File("progress.db");
  int report[2];
  ASSERT_EQ(pipe(report), 0);

  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    close(report[0]);
    PlayUntilKilled(path, report[1]);
  }
  // With the parent's copy of the write end open, read would never see end of file if the child
  // died early.
  close(report[1]);
  int lastFrame = -1;
  const ssize_t got = read(report[0], &lastFrame, sizeof lastFrame);
  close(report[0]);
  kill(child, SIGKILL);
  int status = 0;
  // Reaped before got is checked, so a failed report can still show the child's status.
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_EQ(got, static_cast<ssize_t>(sizeof lastFrame)) << "child exited with " << status;
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

  eng::Log::ClearCapture();
  eng::ProgressStore store;
  ASSERT_TRUE(store.Open(path));
  EXPECT_EQ(eng::Log::Captured().size(), 0u) << eng::Log::Captured().front().text;
  EXPECT_EQ(store.GetInt("A"), 1);
  // With 150 as the last frame, the file must hold frame 90 or later.
  EXPECT_GE(store.GetInt("Frame", -1), lastFrame - Fps);
  // B was still pending at the kill; finding it would mean the child had saved at the end.
  EXPECT_FALSE(store.HasKey("B"));
}

}  // namespace
