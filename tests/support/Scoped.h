#pragma once
// Guards for the global overrides tests make: each sets its override for the life of the object
// and takes it back when the scope ends, also when an ASSERT leaves the test early.
#include <memory>
#include <string>
#include <utility>

#include "engine/Engine.h"
#include "engine/Files.h"
#include "engine/Trace.h"
#include "engine/headless/HeadlessEngine.h"

namespace testsupport {

// Any variable (a static hook, a clock, a setting): the new value now, the old one back after.
template <class T>
class ScopedValue {
 public:
  ScopedValue(T& variable, T value) : variable_(variable), old_(std::move(variable)) {
    variable_ = std::move(value);
  }
  ~ScopedValue() { variable_ = std::move(old_); }
  ScopedValue(const ScopedValue&) = delete;
  ScopedValue& operator=(const ScopedValue&) = delete;

 private:
  T& variable_;
  T old_;
};
template <class T, class V>
ScopedValue(T&, V) -> ScopedValue<T>;

// Trace lines are captured (engine::TakeTraceLines) while the object lives.
class ScopedTraceCapture {
 public:
  ScopedTraceCapture() { engine::EnableTraceCapture(true); }
  ~ScopedTraceCapture() {
    engine::TakeTraceLines();
    engine::EnableTraceCapture(false);
  }
  ScopedTraceCapture(const ScopedTraceCapture&) = delete;
  ScopedTraceCapture& operator=(const ScopedTraceCapture&) = delete;
};

// The application's data tree or the documents folder points here; the default lookup after.
class ScopedAppFolder {
 public:
  explicit ScopedAppFolder(const std::string& path) { engine::SetAppFolder(path); }
  ~ScopedAppFolder() { engine::SetAppFolder(""); }
  ScopedAppFolder(const ScopedAppFolder&) = delete;
  ScopedAppFolder& operator=(const ScopedAppFolder&) = delete;
};
class ScopedDocumentsFolder {
 public:
  explicit ScopedDocumentsFolder(const std::string& path) { engine::SetDocumentsFolder(path); }
  ~ScopedDocumentsFolder() { engine::SetDocumentsFolder(""); }
  ScopedDocumentsFolder(const ScopedDocumentsFolder&) = delete;
  ScopedDocumentsFolder& operator=(const ScopedDocumentsFolder&) = delete;
};

// The next atomic write (or the one after `writesBefore` others) fails after this many bytes;
// writes work again after.
class ScopedWriteFailure {
 public:
  explicit ScopedWriteFailure(long bytes, int writesBefore = 0) {
    engine::FailNextWriteAfter(bytes, writesBefore);
  }
  ~ScopedWriteFailure() { engine::FailNextWriteAfter(-1); }
  ScopedWriteFailure(const ScopedWriteFailure&) = delete;
  ScopedWriteFailure& operator=(const ScopedWriteFailure&) = delete;
};

// An installed engine (the headless one unless given), uninstalled at the end.
class ScopedEngine {
 public:
  explicit ScopedEngine(std::unique_ptr<engine::Engine> e = engine::CreateHeadlessEngine()) {
    engine::Install(std::move(e));
  }
  ~ScopedEngine() { engine::Uninstall(); }
  ScopedEngine(const ScopedEngine&) = delete;
  ScopedEngine& operator=(const ScopedEngine&) = delete;
};

}  // namespace testsupport
