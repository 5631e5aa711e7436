/*
 * Checks tick arithmetic across the 32-bit wrap, and that a timer is active just while it has a
 * handler, a non-zero interval and is enabled.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>

#include "platform/Clock.h"
#include "platform/Timer.h"

TEST(Clock, DifferencesSurviveTheWrap) {
  // From 0xFFFFFFF0 there are 16 ticks to the wrap and 16 more to 0x10, together 0x20.
  EXPECT_EQ(kalvoran::platform::TicksBetween(0xFFFFFFF0u, 0x10u), 0x20u);
  EXPECT_EQ(kalvoran::platform::TicksBetween(100u, 350u), 250u);
  const std::uint32_t a = kalvoran::platform::GetTickCount();
  const std::uint32_t b = kalvoran::platform::GetTickCount();
  EXPECT_LT(kalvoran::platform::TicksBetween(a, b), 1000u);
}

TEST(Timer, TicksOnlyWithHandlerIntervalAndEnabled) {
  QObject owner;
  auto* timer = new kalvoran::platform::Timer(&owner);  // freed with its owner
  EXPECT_EQ(timer->Interval(), 1000);
  EXPECT_TRUE(timer->Enabled());
  EXPECT_FALSE(timer->Active());
  int ticks = 0;
  QObject* sender = nullptr;
  timer->SetOnTimer([&](QObject* s) {
    ++ticks;
    sender = s;
  });
  EXPECT_TRUE(timer->Active());
  timer->SetInterval(0);
  EXPECT_FALSE(timer->Active());
  timer->SetInterval(5);
  timer->SetEnabled(false);
  EXPECT_FALSE(timer->Active());
  timer->SetEnabled(true);
  EXPECT_TRUE(timer->Active());

  // The handler runs from the event loop, so the test pumps it; the time limit turns a silent
  // timer into a failure.
  QElapsedTimer waited;
  waited.start();
  while (ticks == 0 && waited.elapsed() < 5000) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
  EXPECT_GT(ticks, 0);
  EXPECT_EQ(sender, timer);
}
