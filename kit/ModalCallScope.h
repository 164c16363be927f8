// Counts a menu, message box or dialog of the window as open for as long as
// the object lives (see IGraphics::IsModalCallOpen).
#pragma once

class ModalCallScope {
 public:
  explicit ModalCallScope(int& openCalls) : openCalls_(openCalls) { ++openCalls_; }
  ~ModalCallScope() { --openCalls_; }
  ModalCallScope(const ModalCallScope&) = delete;
  ModalCallScope& operator=(const ModalCallScope&) = delete;

 private:
  int& openCalls_;
};
