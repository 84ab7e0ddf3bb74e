#pragma once
// "settings.cntkeys" and "settings.gamepadinput": the action rows with their bindings, and a
// capture that binds every action anew in a fixed order, one input each, an input taken in the
// same capture refused. Only a whole capture changes the bindings; it is saved at once.
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/Display.h"
#include "engine/Input.h"
#include "engine/Loop.h"
#include "menu/GUIScreenBasic.h"

class ButtonGUI;

// A row: the action's label on the left (right aligned), its binding on the right; the row
// waiting for input blinks.
class BindRow : public engine::Sprite {
 public:
  BindRow(const std::string& action, float labelWidth, const std::string& binding);
  // Starts blinking: the opacity goes between 1 and 0.5 every 100 ms.
  void Blinker();
  // Stops blinking at full opacity.
  void CleanBlink();
  // Shows a binding and stops blinking.
  void SetText(const std::string& text);
  const std::string& Binding() const;
  bool Blinking() const { return blink_.Active(); }

 private:
  std::shared_ptr<engine::TextField> binding_;
  engine::TimerHandle blink_;
};

class KeyPart : public BindRow {
 public:
  explicit KeyPart(const std::string& action);
  // The name a key code shows: its table name through the language, "?" for a code outside it.
  static std::string KeyName(uint32_t code);
};

class PadKey : public BindRow {
 public:
  PadKey(const std::string& action, const std::string& id);
};

class KeySetter : public GUIScreenBasic {
 public:
  // The capture order, as the names of KBControl's action keys.
  static const std::vector<std::string>& Order();

  KeySetter();
  void Clean() override;

  bool Capturing() const { return capturing_; }
  KeyPart* Row(size_t i) const { return i < rows_.size() ? rows_[i].get() : nullptr; }

 private:
  void StartCapture();
  void OnKey(const engine::KeyEvent& e);
  void Finish();
  void ShowButtons(bool show);
  void MutePad();

  std::vector<std::shared_ptr<KeyPart>> rows_;
  std::vector<std::shared_ptr<ButtonGUI>> buttons_;
  bool capturing_ = false;
  std::vector<uint32_t> taken_;
  std::set<uint32_t> pressed_;  // keys that went down since the capture began
  engine::InputHandle<engine::KeyEvent> keys_;
  engine::FrameHandle frame_;
};

class GamePadKeySetter : public GUIScreenBasic {
 public:
  // The frames a stick is left alone after it bound an action.
  static constexpr int kRearmFrames = 30;

  GamePadKeySetter();
  void Clean() override;

  // Every controller change while the screen is shown (name without direction).
  void OnPad(const std::string& id, double value, bool isAxis);
  void Frame();

  bool Capturing() const { return capturing_; }
  bool Rearming() const { return rearming_; }
  const std::vector<std::string>& Captured() const { return list_; }
  PadKey* Row(size_t i) const { return i < rows_.size() ? rows_[i].get() : nullptr; }

 private:
  void StartCapture();

  std::vector<std::shared_ptr<PadKey>> rows_;
  std::shared_ptr<engine::TextField> monitor_;
  std::shared_ptr<engine::Quad> bar_;
  bool capturing_ = false, rearming_ = false;
  int counter_ = 0;
  std::vector<std::string> list_;
  engine::FrameHandle frame_;
};
