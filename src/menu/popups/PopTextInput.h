#pragma once
// The name input: a header, the drawn name field with the engine's text input over it, and the
// OK button (named after the filtered text), enabled only for an acceptable name. Enter confirms
// when OK is enabled. While the input has the keyboard, no key reaches the menu's focus
// navigation; Escape and the back key still close the pop-up.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Input.h"
#include "engine/Loop.h"
#include "menu/popups/PopUpShower.h"

class PopTextInput : public PopUpShower {
 public:
  using Confirm = std::function<void(const std::string& name)>;
  // The characters a name may hold (after lower-casing).
  static constexpr std::string_view ALLOWED =
      " 1234567890-=qwertyuiopasdfghjklzxcvbnm"
      "\u0439\u0446\u0443\u043a\u0435\u043d\u0433\u0448\u0449\u0437\u0445\u044a\u0444\u044b\u0432\u0430"
      "\u043f\u0440\u043e\u043b\u0434\u0436\u044d\u044f\u0447\u0441\u043c\u0438\u0442\u044c\u0431\u044e";
  static constexpr size_t MAXLEN = 20;  // shown at most; a name is shorter
  static constexpr size_t MINLEN = 3;

  struct Filtered {
    std::string text;  // lower case, allowed characters only, at most MAXLEN characters
    bool ok = false;   // MINLEN <= length < MAXLEN, not in use and not a reserved device name
  };
  // The filter, on any typed text.
  static Filtered Filter(std::string_view typed, const std::vector<std::string>& inUse);
  // Names the file system refuses as file names ("con", "nul", "aux", "prn", "com1".."com9",
  // "lpt1".."lpt9").
  static bool ReservedName(std::string_view name);

  PopTextInput(Confirm confirm, std::vector<std::string> inUse = {}, std::string first = "",
               std::string header = "");
  ~PopTextInput() override;
  static std::shared_ptr<PopTextInput> Create(Confirm confirm, std::vector<std::string> inUse = {},
                                              const std::string& first = "", const std::string& header = "") {
    return Make<PopTextInput>(std::move(confirm), std::move(inUse), first, header);
  }

  // The text the input holds (before the filter writes it back), the field and OK.
  const std::string& InputText() const { return input_; }
  engine::TextField* Field() const { return field_.get(); }
  ButtonGUI* Ok() const { return ok_.get(); }
  bool HasInput() const { return inputLive_; }
  bool InputFocused() const { return inputLive_ && focused_; }
  // Gives the input the keyboard (a touch on the field) or takes it away (a touch elsewhere).
  void FocusInput(bool on);

 protected:
  void AfterRegistration() override;

 private:
  void RunFilter();
  void OnKey(const engine::KeyEvent& e);
  void OnText(const engine::TextEvent& e);
  void RemoveInput();
  void BlinkFrame();

  Confirm confirm_;
  std::vector<std::string> inUse_;
  std::string first_, header_;
  std::string input_;
  bool inputLive_ = false, focused_ = false;
  int blink_ = 0;
  std::shared_ptr<engine::TextField> field_, headerText_;
  std::shared_ptr<ButtonGUI> ok_;
  std::shared_ptr<engine::Quad> inputArea_;
  engine::InputHandle<engine::KeyEvent> keyListener_;
  engine::InputHandle<engine::TextEvent> textListener_;
  engine::FrameHandle frameListener_;
  std::shared_ptr<bool> typingToken_;
};
