#include "sim/host/AudioThread.h"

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
  std::lock_guard callerLock(callerMutex_);
  std::unique_lock lock(mutex_);
  job_ = &work;
  finished_ = false;
  error_ = nullptr;
  wake_.notify_all();
  done_.wait(lock, [this] { return finished_; });
  if (error_) std::rethrow_exception(std::exchange(error_, nullptr));
}

void AudioThread::loop() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stopping_ || job_ != nullptr; });
    if (stopping_) return;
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
