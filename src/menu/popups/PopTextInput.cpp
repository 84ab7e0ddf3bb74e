/*
 * Collects typed text from the engine's key and text listeners and passes each change through one
 * filter, which rewrites the input, the visible field and the OK button together. The listeners,
 * the keyboard focus and the touch area live from AfterRegistration until RemoveInput, which runs
 * on Enter with an acceptable name, on leaving the stage or on destruction. While the name is not
 * acceptable and the input has the focus, a frame listener blinks the field's colour.
 */
#include "menu/popups/PopTextInput.h"

#include <algorithm>
#include <array>

#include "engine/Engine.h"
#include "engine/Trace.h"
#include "engine/Utf8.h"
#include "menu/GUI.h"
#include "menu/controls/ButtonGUI.h"
#include "shell/GMS.h"
#include "shell/Lang.h"
#include "shell/TextUtil.h"

namespace {

// Encodes one code point in one to four bytes: the lead byte carries the length and the top bits,
// and each following byte carries six more. For example, 0x439 becomes 0xD0 0xB9.
void AppendUtf8(std::string& out, uint32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// Decoded and sorted once, on first use, because Filter looks characters up by binary search.
const std::vector<uint32_t>& Allowed() {
  static const std::vector<uint32_t> set = [] {
    std::vector<uint32_t> s = engine::DecodeUtf8(PopTextInput::ALLOWED);
    std::sort(s.begin(), s.end());
    return s;
  }();
  return set;
}

}  // namespace

// Compares exactly, so the name must already be in lower case, as Filter passes it. "com1" is
// reserved, while "com0" and "com10" are not.
bool PopTextInput::ReservedName(std::string_view name) {
  static const std::array<std::string_view, 4> plain = {"con", "nul", "aux", "prn"};
  if (std::find(plain.begin(), plain.end(), name) != plain.end()) return true;
  return name.size() == 4 && (name.substr(0, 3) == "com" || name.substr(0, 3) == "lpt") && name[3] >= '1' &&
         name[3] <= '9';
}

// Drops characters that are not allowed instead of rejecting the text, so "Ab!c" becomes "abc" and
// is acceptable unless in use. Length counts code points, not bytes, since the Cyrillic letters
// take two bytes each.
PopTextInput::Filtered PopTextInput::Filter(std::string_view typed, const std::vector<std::string>& inUse) {
  Filtered out;
  size_t length = 0;
  for (uint32_t c : engine::DecodeUtf8(shell::ToLower(typed))) {
    if (!std::binary_search(Allowed().begin(), Allowed().end(), c)) continue;
    if (length == MAXLEN) break;
    AppendUtf8(out.text, c);
    ++length;
  }
  // A text cut at MAXLEN is still shown but is not acceptable: 19 characters can pass, 20 cannot.
  out.ok = length >= MINLEN && length < MAXLEN &&
           std::find(inUse.begin(), inUse.end(), out.text) == inUse.end() && !ReservedName(out.text);
  return out;
}

PopTextInput::PopTextInput(Confirm confirm, std::vector<std::string> inUse, std::string first,
                           std::string header)
    : confirm_(std::move(confirm)),
      inUse_(std::move(inUse)),
      first_(std::move(first)),
      header_(std::move(header)) {}

// Covers a pop-up that is destroyed with its input still live; after an earlier removal the call
// does nothing.
PopTextInput::~PopTextInput() {
  RemoveInput();
}

void PopTextInput::AfterRegistration() {
  const float unit = static_cast<float>(GMS::GUI_SCALE);
  headerText_ =
      engine::TextField::Create(saverec.width, saverec.height * 0.4f,
                                header_.empty() ? "" : Lang::GS(header_), "pixo", 8 * unit, GUI::DEFCOLOR);
  headerText_->x = saverec.x;
  headerText_->y = saverec.y;
  AddChild(headerText_);

  const float fw = saverec.width - 4 * unit, fh = 14 * unit;
  const float fx = saverec.x + 2 * unit, fy = saverec.y + saverec.height * 0.4f;
  auto frame = engine::Quad::Create(fw, fh, GUI::DEFCOLOR);
  frame->x = fx;
  frame->y = fy;
  AddChild(frame);
  // Drawn one unit inside the frame, which leaves a border one unit wide.
  auto inner = engine::Quad::Create(fw - 2 * unit, fh - 2 * unit, GUI::BACKCOLOR);
  inner->x = fx + unit;
  inner->y = fy + unit;
  AddChild(inner);
  field_ = engine::TextField::Create(fw, fh, "", "pixo", 8 * unit, GUI::DEFCOLOR);
  field_->x = fx;
  field_->y = fy;
  field_->touchable = false;
  AddChild(field_);

  ok_ = ButtonGUI::Create("", "", "button-ok_00", "OFF", 0, [this](const std::string& name) {
    if (ok_ && ok_->enabled && confirm_) confirm_(name);
  });
  ok_->scaleX = ok_->scaleY = unit;
  ok_->x = panelRect.x + panelRect.width / 2 - ok_->Width() / 2;
  ok_->y = fy + fh + unit;
  ok_->enabled = false;
  AddChild(ok_);

  // The typing goes to the engine's text input; this invisible area over the field gives it the
  // keyboard again after a touch elsewhere took it away.
  inputArea_ = engine::Quad::Create(fw, fh, 0);
  inputArea_->x = fx;
  inputArea_->y = fy;
  inputArea_->alpha = 0;
  inputArea_->name = "nameinput";
  AddChild(inputArea_);
  inputArea_
      ->OnTouch([this](engine::TouchEvent& e) {
        if (e.phase == engine::TouchPhase::Began) FocusInput(true);
      })
      .Detach();
  // BuildPanel gave these two quads their names; a touch that begins on either takes the keyboard
  // from the input.
  for (const char* away : {"popdim", "poppanel"})
    if (engine::DisplayObject* o = GetChildByName(away))
      o->OnTouch([this](engine::TouchEvent& e) {
         if (e.phase == engine::TouchPhase::Began) FocusInput(false);
       }).Detach();

  // The first text, in lower case, as the input's own text.
  input_ = shell::ToLower(first_);
  inputLive_ = true;
  // Without an installed engine the field and the filter still work, but no typing arrives.
  if (engine::Installed()) {
    engine::Engine& en = engine::Get();
    keyListener_ = en.input.keys.Add([this](const engine::KeyEvent& e) { OnKey(e); });
    textListener_ = en.input.text.Add([this](const engine::TextEvent& e) { OnText(e); });
    frameListener_ = en.loop.AddFrameListener([this] { BlinkFrame(); });
  }
  AddEventListener(engine::EventType::RemovedFromStage, [this](engine::Event& e) {
    // Reacts to the pop-up's own removal, not to that of another target such as a child.
    if (e.target != this || !inputLive_) return;
    RemoveInput();
    engine::Trace("[INPUT POP CLEAN]");
  }).Detach();
  FocusInput(true);  // runs the filter
}

void PopTextInput::FocusInput(bool on) {
  if (!inputLive_) return;
  focused_ = on;
  if (on) {
    // One token is kept for as long as the focus lasts, so touching the field again does not
    // replace it. Losing the focus drops the pop-up's reference to it.
    if (!typingToken_) typingToken_ = std::make_shared<bool>(true);
    GUI::TYPING = typingToken_;
  } else {
    typingToken_.reset();
  }
  if (engine::Installed() && engine::Get().platform) {
    engine::Platform& p = *engine::Get().platform;
    if (on) {
      engine::Rect area = inputArea_->Bounds(nullptr);
      // During construction there is no parent yet, because the opener adds the pop-up after Show;
      // the area then goes to the platform as measured.
      if (Parent()) {
        engine::Point tl = Parent()->LocalToGlobal({area.x, area.y});
        area.x = tl.x;
        area.y = tl.y;
      }
      p.SetTextInputArea(area);
    }
    p.SetTextInput(on);
  }
  RunFilter();
}

// Writes the filtered text back into the input, so refused characters do not pile up there. The OK
// button's name must follow the text, because Enter confirms with that name.
void PopTextInput::RunFilter() {
  if (!field_ || !ok_) return;
  Filtered f = Filter(input_, inUse_);
  input_ = f.text;
  field_->SetText(f.text);
  ok_->name = f.text;
  ok_->enabled = f.ok;
  // The blinking may have stopped on the bad colour, so an acceptable text restores the normal
  // one.
  if (f.ok) field_->color = GUI::DEFCOLOR;
}

void PopTextInput::OnKey(const engine::KeyEvent& e) {
  if (!inputLive_ || !focused_) return;
  if (e.down && e.code == engine::key::Backspace) {
    // Decoding first removes a whole character; cutting one byte would break a two-byte letter.
    std::vector<uint32_t> chars = engine::DecodeUtf8(input_);
    if (!chars.empty()) chars.pop_back();
    input_.clear();
    for (uint32_t c : chars) AppendUtf8(input_, c);
  }
  RunFilter();
  if (e.down && e.code == engine::key::Enter && ok_->enabled) {
    std::shared_ptr<engine::DisplayObject> keep = shared_from_this();  // the confirm may leave the screen
    // The input is shut down before the confirm function runs, so the listeners and the keyboard
    // are already given up when it acts.
    RemoveInput();
    if (confirm_) confirm_(ok_->name);
  }
}

void PopTextInput::OnText(const engine::TextEvent& e) {
  if (!inputLive_ || !focused_) return;
  // Appended as typed; the filter then lower-cases, cleans and shortens the whole text.
  input_ += e.text;
  RunFilter();
}

void PopTextInput::BlinkFrame() {
  if (!field_ || !ok_) return;
  --blink_;
  if (!ok_->enabled && focused_ && blink_ < 0) {
    // Counting from 11 to below zero changes the colour every 12 frames. The counter also falls
    // while the name is acceptable, so the first change can follow at once when it stops being so.
    blink_ = 11;
    field_->color = field_->color == GUI::DEFCOLOR ? GUI::BADCOLOR : GUI::DEFCOLOR;
  }
}

void PopTextInput::RemoveInput() {
  if (!inputLive_) return;
  // Cleared first, so that a later call, from the stage event or the destructor, returns at once.
  inputLive_ = false;
  keyListener_.Reset();
  textListener_.Reset();
  frameListener_.Reset();
  // The platform's text input is switched off just when this pop-up still holds the focus.
  if (focused_ && engine::Installed() && engine::Get().platform) engine::Get().platform->SetTextInput(false);
  focused_ = false;
  typingToken_.reset();
  if (inputArea_) inputArea_->RemoveFromParent(true);
}
