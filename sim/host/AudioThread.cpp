/*
 * Runs work on one dedicated thread, either a single job that its caller waits for or a block
 * repeated until stopped. Everything the two sides share is guarded by mutex_: callers leave work
 * and signal wake_, and the thread reports back through done_. Work itself runs with the mutex
 * released, and its exceptions are carried over to the waiting side.
 */
#include "sim/host/AudioThread.h"

#include <stdexcept>
#include <utility>

#include "platform/win32/win32.h"

namespace sim {

namespace {

thread_local const AudioThread* currentAudioThread = nullptr;

}  // namespace

AudioThread::AudioThread() {
  bool started = false;
  thread_ = std::thread([this, &started] {
    currentAudioThread = this;
    {
      std::lock_guard lock(mutex_);
      threadId_ = GetCurrentThreadId();
      started = true;
    }
    done_.notify_all();
    loop();
  });
  std::unique_lock lock(mutex_);
  // `started` lives on this stack and the thread writes to it, so the constructor must not return
  // earlier. It also makes threadId_ valid from the start.
  done_.wait(lock, [&] { return started; });
}

AudioThread::~AudioThread() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  thread_.join();
}

bool AudioThread::isCurrentThread() const { return currentAudioThread == this; }

bool AudioThread::onAnyAudioThread() { return currentAudioThread != nullptr; }

void AudioThread::run(const std::function<void()>& work) {
  if (isCurrentThread()) {
    work();
    return;
  }
  // Held until the job is done, so a second caller cannot overwrite job_ or take the first one's
  // result.
  std::lock_guard callerLock(callerMutex_);
  std::unique_lock lock(mutex_);
  job_ = &work;
  finished_ = false;
  error_ = nullptr;
  wake_.notify_all();
  done_.wait(lock, [this] { return finished_; });
  if (error_) std::rethrow_exception(std::exchange(error_, nullptr));
}

void AudioThread::runFreely(std::function<void()> block) {
  if (isCurrentThread()) throw std::logic_error("the audio thread cannot start running freely from itself");
  {
    std::lock_guard lock(mutex_);
    if (freeBlock_) throw std::logic_error("the audio thread is running freely already");
    freeBlock_ = std::move(block);
    freeBlocks_ = 0;
    freeError_ = nullptr;
  }
  wake_.notify_all();
}

uint64_t AudioThread::stopRunningFreely() {
  std::unique_lock lock(mutex_);
  freeBlock_ = nullptr;
  // The block under way holds a copy; the loop reports back when it is done.
  done_.wait(lock, [this] { return !freeRunning_; });
  if (freeError_) std::rethrow_exception(std::exchange(freeError_, nullptr));
  return freeBlocks_;
}

bool AudioThread::isRunningFreely() const {
  std::lock_guard lock(mutex_);
  return static_cast<bool>(freeBlock_);
}

void AudioThread::runFreeBlock(std::unique_lock<std::mutex>& lock) {
  // A copy, because stopRunningFreely() may clear freeBlock_ while the block runs.
  std::function<void()> block = freeBlock_;
  freeRunning_ = true;
  lock.unlock();
  std::exception_ptr error;
  try {
    block();
  } catch (...) {
    error = std::current_exception();
  }
  lock.lock();
  freeRunning_ = false;
  ++freeBlocks_;
  if (error) {
    freeError_ = error;
    // Ends the run. The failed block is counted too, though stopRunningFreely() throws instead of
    // giving the count.
    freeBlock_ = nullptr;
  }
  done_.notify_all();
}

void AudioThread::loop() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stopping_ || job_ != nullptr || freeBlock_; });
    if (stopping_) return;
    // A waiting job goes before the next free block.
    if (!job_) {
      runFreeBlock(lock);
      continue;
    }
    // Cleared so that the job runs once. The pointer stays good because run() waits for finished_.
    const std::function<void()>* job = std::exchange(job_, nullptr);
    lock.unlock();
    std::exception_ptr error;
    try {
      (*job)();
    } catch (...) {
      error = std::current_exception();
    }
    lock.lock();
    error_ = error;
    finished_ = true;
    done_.notify_all();
  }
}

}  // namespace sim
