/*
 * Builds the menu's pop-ups on one common panel. Each opening function makes a Panel, stacks its
 * content downwards by moving the panel's top, and hands it to Show, which puts it on the stage
 * and makes it the current pop-up that Close later finds. Choices mostly go back through the
 * caller's functions. The name input also listens to the engine's text and key events while it is
 * open, and passes each change through one filter before it decides whether OK may be pressed.
 */
#include "menu/heroes/MenuAsk.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/Input.h"
#include "game/bodys/BodyMaker.h"
#include "menu/GUI.h"
#include "menu/PopUpBase.h"
#include "menu/StGUI.h"
#include "menu/controls/ButtonGUI.h"
#include "menu/controls/OnOffSwitcher.h"
#include "menu/controls/Slider.h"
#include "shell/GMS.h"
#include "shell/Lang.h"
#include "shell/PlayerData.h"
#include "shell/TextUtil.h"

namespace ask {
namespace {

// Screen pixels per menu unit. Panels are measured in pixels, while buttons and texts are built in
// units and scaled by this.
float Unit() {
  return static_cast<float>(GMS::GUI_SCALE);
}

// The dimmed screen, the panel in its middle and a close button at the panel's top right.
class Panel : public PopUpBase {
 public:
  explicit Panel(const std::string& kind) {
    name = kind;
    const float u = Unit();
    const float sw = static_cast<float>(GMS::screenX), sh = static_cast<float>(GMS::screenY);
    auto shade = engine::Quad::Create(sw, sh, 0x520E00);
    shade->alpha = 0.8f;
    AddChild(shade);
    // On a screen of 1000 x 600 the panel is 700 x 420 and stands at 150, 90.
    panel = engine::Quad::Create(std::trunc(sw * 0.7f), std::trunc(sh * 0.7f), 0xAA1C00);
    panel->x = std::trunc((sw - panel->Width()) / 2);
    panel->y = std::trunc((sh - panel->Height()) / 2);
    AddChild(panel);
    auto close = ButtonGUI::Create("closeme", "", "button-close_00", "OFF", 0,
                                   [this](const std::string& n) { OnClose(n); });
    // Scaled before it is placed, because the position uses the scaled width.
    close->scaleX = close->scaleY = u;
    close->x = panel->x + panel->Width() - close->Width() - u;
    close->y = panel->y + u;
    AddChild(close);
    // From here on top is where the next piece of content goes; whoever adds some below a text
    // reads it, and moves it on if more follows.
    top = close->y + close->Height() + u;
  }
  // Where content goes: one unit in from the panel's left, below the close button.
  float Left() const { return panel->x + Unit(); }
  // In screen pixels, with one unit left free on each side.
  float Width() const { return panel->Width() - 2 * Unit(); }
  std::shared_ptr<engine::Quad> panel;
  float top = 0;
};

// Without a stage the pop-up is neither shown nor made current.
void Show(const std::shared_ptr<PopUpBase>& pop) {
  if (!StGUI::STAGE) return;
  StGUI::STAGE->AddChild(pop);
  GUI::SetCurrentPopUp(pop);
}

std::shared_ptr<engine::TextField> TextIn(Panel& p, const std::string& text, float height) {
  const float u = Unit();
  // The field is built in units and then scaled up: a usable width of 696 pixels at a unit of 2
  // makes a field of 348.
  auto field = engine::TextField::Create(p.Width() / u, height, text, "pixo", 8, 0xFFFFFF);
  field->scaleX = field->scaleY = u;
  field->x = p.Left();
  field->y = p.top;
  p.AddChild(field);
  // Moving top down by the scaled height and one unit is what keeps successive texts from
  // overlapping.
  p.top += field->Height() + u;
  return field;
}

// One UTF-8 string that FilterName searches for each character's bytes. Its Latin letters are
// lower case only, so text has to be lowered before the search.
const std::string kNameSet =
    " 1234567890-=qwertyuiopasdfghjklzxcvbnm"
    "\xD0\xB9\xD1\x86\xD1\x83\xD0\xBA\xD0\xB5\xD0\xBD\xD0\xB3\xD1\x88\xD1\x89\xD0\xB7\xD1\x85\xD1\x8A"
    "\xD1\x84\xD1\x8B\xD0\xB2\xD0\xB0\xD0\xBF\xD1\x80\xD0\xBE\xD0\xBB\xD0\xB4\xD0\xB6\xD1\x8D\xD1\x8F"
    "\xD1\x87\xD1\x81\xD0\xBC\xD0\xB8\xD1\x82\xD1\x8C\xD0\xB1\xD1\x8E";

// One UTF-8 character at `i` (a broken byte alone).
size_t CharLength(const std::string& s, size_t i) {
  const unsigned char c = static_cast<unsigned char>(s[i]);
  // The lead byte tells the length: 0xD0 shifted right by 5 is 6, so two bytes. The limit below
  // keeps a character cut off at the end inside the string; i itself must be inside it.
  size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 1;
  return std::min(n, s.size() - i);
}

class NameInput : public Panel {
 public:
  NameInput(const std::string& header, const std::string& first, std::vector<std::string> refused,
            std::function<void(const std::string&)> confirm, std::function<bool(const std::string&)> refuse)
      : Panel("nameinput"),
        refused_(std::move(refused)),
        confirm_(std::move(confirm)),
        refuse_(std::move(refuse)) {
    const float u = Unit();
    TextIn(*this, Lang::GS(header), 12);
    field_ = TextIn(*this, "", 12);
    field_->name = "namefield";
    ok_ = ButtonGUI::Create("ok", "", "button-ok_00", "OFF", 0, [this](const std::string&) { Confirm(); });
    ok_->scaleX = ok_->scaleY = u;
    ok_->x = Left();
    ok_->y = top;
    AddChild(ok_);
    // Without an installed engine the pop-up gets no typed input, but Type and the OK button still
    // work.
    if (engine::Installed()) {
      engine::Engine& e = engine::Get();
      // New input is joined to the whole text and filtered again, so the length limit holds for
      // pasted or multi-character events too.
      text_ = e.input.text.Add([this](const engine::TextEvent& t) { Type(text + t.text); });
      keys_ = e.input.keys.Add([this](const engine::KeyEvent& k) {
        if (!k.down) return;
        if (k.code == engine::key::Backspace && !text.empty()) {
          // Steps back over continuation bytes so that a whole character goes. For "a" followed by
          // a two-byte letter, cut moves from 2 to 1 and "a" is left.
          size_t cut = text.size() - 1;
          while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
          Type(text.substr(0, cut));
        } else if (k.code == engine::key::Enter && ok_->enabled) {
          Confirm();
        }
      });
      if (e.platform) e.platform->SetTextInput(true);
    }
    // Both handlers hold a bare this and must be gone once the pop-up leaves the stage. Text input
    // is switched off there as well, whichever way the pop-up was closed.
    AddEventListener(engine::EventType::RemovedFromStage, [this](engine::Event&) {
      text_.Reset();
      keys_.Reset();
      if (engine::Installed() && engine::Get().platform) engine::Get().platform->SetTextInput(false);
    }).Detach();
    // Runs after field and button exist, and puts the suggested name through the same filter and
    // checks as typed text.
    Type(first);
  }
  // Every change of the text goes through here, which keeps field, button name and button state in
  // step with it.
  void Type(const std::string& t) {
    text = FilterName(t);
    field_->SetText(text);
    ok_->name = text;
    ok_->enabled = Accepted();
    ok_->alpha = ok_->enabled ? 1 : 0.5f;
  }
  // The caller's own test is asked only for names that already pass the length and list checks.
  bool Accepted() const { return NameAccepted(text, refused_) && !(refuse_ && refuse_(text)); }
  void Confirm() {
    if (!Accepted()) return;
    // Function and name are copied first, because confirm may close this pop-up and with it the
    // members they came from.
    auto fn = confirm_;
    const std::string name = text;
    fn(name);
  }
  std::string text;

 private:
  std::vector<std::string> refused_;
  std::function<void(const std::string&)> confirm_;
  std::function<bool(const std::string&)> refuse_;
  std::shared_ptr<engine::TextField> field_;
  std::shared_ptr<ButtonGUI> ok_;
  engine::InputHandle<engine::TextEvent> text_;
  engine::InputHandle<engine::KeyEvent> keys_;
};

}  // namespace

std::string FilterName(const std::string& text) {
  const std::string lower = shell::ToLower(text);
  std::string out;
  size_t count = 0;
  // The limit counts kept characters, not bytes or skipped ones: "Big Bob!" becomes "big bob" with
  // a count of 7.
  for (size_t i = 0; i < lower.size() && count < 20;) {
    const size_t n = CharLength(lower, i);
    const std::string c = lower.substr(i, n);
    // Moves on before the test, or a refused character would be read again without end.
    i += n;
    if (kNameSet.find(c) == std::string::npos) continue;
    out += c;
    ++count;
  }
  return out;
}

bool NameAccepted(const std::string& name, const std::vector<std::string>& refused) {
  // Counts characters, so a two-byte letter is one. The refused names are compared exactly and
  // therefore have to be in the filtered, lower-case form.
  const size_t n = shell::Utf8Length(name);
  return n >= 3 && n < 20 && std::find(refused.begin(), refused.end(), name) == refused.end();
}

void Text(const std::string& key) {
  auto pop = std::make_shared<Panel>("poptext");
  // The text takes 60 percent of the panel's height, turned back into units: 420 pixels at a unit
  // of 2 give 126.
  TextIn(*pop, Lang::GS(key), pop->panel->Height() / Unit() * 0.6f)->name = "text";
  Show(pop);
}

void Button(const std::string& textKey, const std::string& buttonKey) {
  auto pop = std::make_shared<Panel>("popbutton");
  TextIn(*pop, Lang::GS(textKey), 30)->name = "text";
  // The handler is looked up at the moment of the press, and without one the press does nothing.
  auto button = ButtonGUI::Create(buttonKey, "XXX", "", "", 0, [](const std::string& action) {
    if (GUI::CLIKKER) GUI::CLIKKER->Special(action);
  });
  button->scaleX = button->scaleY = Unit();
  button->x = std::trunc(pop->panel->x + (pop->panel->Width() - button->Width()) / 2);
  button->y = pop->top;
  pop->AddChild(button);
  Show(pop);
}

void Switch(std::function<void(const std::string&)> pick) {
  auto pop = std::make_shared<Panel>("popswitch");
  const float u = Unit();
  TextIn(*pop, Lang::GS("hero.switch"), 30)->name = "text";
  float x = pop->Left();
  // A copy of the team as it is on opening; with no list there are simply no faces.
  const auto team = PlayerData::GAME_quickheroes ? *PlayerData::GAME_quickheroes : HeroList{};
  for (const std::string& hero : team) {
    auto face = ButtonGUI::Create(hero, "", "button-herbut_00", "OFF", 0, [pick](const std::string& n) {
      // The pick may close the pop-up and destroy this button, so it is called from a local copy.
      auto fn = pick;
      fn(n);
    });
    // The picture is optional: a hero without one still gets a working button.
    if (engine::TexturePtr art =
            StGUI::bodys ? StGUI::bodys->GetTexture("bighead-" + hero + "_00") : nullptr) {
      auto image = engine::Image::Create(art);
      // Lets touches through to the button that carries the picture.
      image->touchable = false;
      face->AddChild(image);
    }
    face->scaleX = face->scaleY = u;
    face->x = x;
    face->y = pop->top;
    x += face->Width() + u;
    pop->AddChild(face);
  }
  Show(pop);
}

void Name(const std::string& headerKey, const std::string& first, std::vector<std::string> refused,
          std::function<void(const std::string&)> confirm, std::function<bool(const std::string&)> refuse) {
  Show(std::make_shared<NameInput>(headerKey, first, std::move(refused), std::move(confirm),
                                   std::move(refuse)));
}

void HeroCustoms(const game::BodyPtr& hero, std::function<void(double, const std::string&)> change) {
  auto pop = std::make_shared<Panel>("popherocustoms");
  const float u = Unit();
  const float width = pop->Width();
  // The same word makes the text key, the slider's name and the second argument of change.
  for (const char* what : {"speed", "jump"}) {
    TextIn(*pop, Lang::GS(std::string("hcs.") + what), 10);
    auto slider = std::make_shared<Slider>(
        [change, w = std::string(what)](double f) {
          auto fn = change;
          // The lower limit holds whatever the slider reports: 0 is passed on as 0.1.
          fn(std::clamp(f, 0.1, 1.0), w);
        },
        width);
    slider->name = what;
    slider->SetTo(std::string(what) == "speed" ? hero->mySpeedLimit : hero->myJumpLimit);
    slider->x = pop->Left();
    slider->y = pop->top;
    pop->AddChild(slider);
    pop->top += slider->Height() + u;
  }
  // Unlike the sliders, the switch writes straight into the hero, so change is not called for it.
  auto fly = std::make_shared<OnOffSwitcher>(
      width / u, "hcs.fly", [target = hero](bool on) { target->myCanFly = on ? 1 : 0; }, hero->myCanFly != 0);
  fly->name = "fly";
  fly->scaleX = fly->scaleY = u;
  fly->x = pop->Left();
  fly->y = pop->top;
  pop->AddChild(fly);
  Show(pop);
}

void Close() {
  // CurrentPop does not own the pop-up. Locking it tells whether one still exists and keeps it
  // alive through OnClose.
  if (auto pop = GUI::CurrentPop.lock()) pop->OnClose("");
}

}  // namespace ask
