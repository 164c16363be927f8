/*
 * Checks a lock that one thread may take repeatedly and that carries a queue of tasks. A task
 * given to deferOrRun by the thread holding the lock waits for the outermost release; from another
 * thread it runs at once. The tasks write to counters, strings and thread ids, from which the
 * tests read when, where and in what order they ran. Two promises fix the order of the threads
 * where that matters.
 */
#include "kit/PluginLock.h"

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <memory>
#include <string>
#include <thread>
#include <vector>

TEST(PluginLock, TaskDeferredByTheHolderRunsAtTheOutermostReleaseWithTheLockFree) {
  PluginLock lock;
  int runs = 0;
  // Starts at a value other than 0, so the 0 expected below must have been written by the task.
  DWORD ownerSeenByTask = 12345;
  lock.acquire();
  lock.acquire();
  lock.deferOrRun([&] {
    ++runs;
    ownerSeenByTask = lock.ownerThreadId();
  });
  // Brings the count from 2 to 1, which is not yet the outermost release, so the task has to wait.
  lock.release();
  EXPECT_EQ(runs, 0);
  EXPECT_TRUE(lock.isHeldByCurrentThread());
  EXPECT_EQ(lock.lockCount(), 1);

  lock.release();
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(ownerSeenByTask, 0u);
  EXPECT_EQ(lock.lockCount(), 0);
}

TEST(PluginLock, DeferredTasksRunOnceEachInTheOrderDeferred) {
  PluginLock lock;
  std::string order;
  {
    PluginLockGuard guard(lock);
    for (char c : std::string("abc")) lock.deferOrRun([&order, c] { order += c; });
  }
  EXPECT_EQ(order, "abc");
  PluginLockGuard again(lock);  // nothing left over to run twice
  EXPECT_EQ(order, "abc");
}

TEST(PluginLock, ThreadThatDoesNotHoldTheLockRunsItsTaskAtOnceEvenWhileAnotherHoldsIt) {
  PluginLock lock;
  std::promise<void> held, done;
  std::thread holder([&] {
    lock.acquire();
    held.set_value();
    done.get_future().wait();
    lock.release();
  });
  // Waits until the other thread really has the lock; otherwise the task could run at once simply
  // because the lock was free.
  held.get_future().wait();

  std::thread::id ranOn;
  bool ran = false;
  // If this waited for the lock the test would hang, because the holder lets go only after done is
  // set further down.
  lock.deferOrRun([&] {
    ran = true;
    ranOn = std::this_thread::get_id();
  });
  EXPECT_TRUE(ran);
  EXPECT_EQ(ranOn, std::this_thread::get_id());

  done.set_value();
  holder.join();
}

TEST(PluginLock, TasksRunOnTheReleasingThread) {
  PluginLock lock;
  std::thread::id ranOn;
  std::thread worker([&] {
    PluginLockGuard guard(lock);
    lock.deferOrRun([&] { ranOn = std::this_thread::get_id(); });
  });
  // Read before join, after which the thread object no longer has the id.
  const std::thread::id workerId = worker.get_id();
  worker.join();
  EXPECT_EQ(ranOn, workerId);
}

TEST(PluginLock, TaskThatDefersAnotherRunsItBeforeTheRestOfItsBatch) {
  PluginLock lock;
  std::string order;
  lock.acquire();
  // Tasks run with the lock free, so the acquire and release in here form an outermost pair of
  // their own. That inner release runs "1a" before "-" is added, and "2" follows when the first
  // task is finished.
  lock.deferOrRun([&] {
    order += "1";
    lock.acquire();
    lock.deferOrRun([&] { order += "1a"; });
    lock.release();
    order += "-";
  });
  lock.deferOrRun([&] { order += "2"; });
  lock.release();
  EXPECT_EQ(order, "11a-2");
}

TEST(PluginLock, DestroyedLockDropsItsQueuedTasksWithoutRunningThem) {
  bool ran = false;
  auto token = std::make_shared<int>(0);
  std::weak_ptr<int> watch = token;
  auto lock = std::make_unique<PluginLock>();
  lock->acquire();
  // Held twice and never released, so nothing but the destructor can deal with the queue.
  lock->acquire();
  lock->deferOrRun([token, &ran] { ran = true; });
  // Leaves the queued task as the token's sole owner, so the weak pointer expires exactly when the
  // task is destroyed.
  token.reset();
  lock.reset();
  EXPECT_FALSE(ran);
  EXPECT_TRUE(watch.expired());  // the task itself was destroyed
}

TEST(PluginLock, KeepsThreadsOutWhileHeld) {
  PluginLock lock;
  int counter = 0;  // guarded only by the lock
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([&] {
      for (int i = 0; i < 10000; ++i) {
        PluginLockGuard outer(lock);
        // The same thread takes the lock again, which must count up and not block. Without the
        // lock, increments from the four threads could be lost and the total fall short of 4 *
        // 10000.
        PluginLockGuard inner(lock);
        ++counter;
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(counter, 40000);
  EXPECT_EQ(lock.lockCount(), 0);
}

TEST(PluginLock, NullGuardDoesNothing) {
  PluginLockGuard guard(static_cast<PluginLock*>(nullptr));
  SUCCEED();
}
