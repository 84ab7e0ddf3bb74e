/*
 * Brings the menu up in steps and then builds its screens. Start loads the body pictures,
 * OnBodysLoad makes their atlas and asks for the fonts, OnFontsLoaded loads the menu movie and has
 * Atlaser pack it with the glyphs, and OnAtlasMaked opens the first screen. The steps share the
 * static root, atlases and fonts, and each waiting completion is tied to a chain number, so
 * raising that number ends a start. After that, BuildScreen looks up a route and swaps the screen
 * under the root.
 */
#include "menu/StGUI.h"

#include "engine/Engine.h"
#include "engine/Files.h"
#include "engine/Trace.h"
#include "menu/Atlaser.h"
#include "menu/GUI.h"
#include "menu/GUIKeyboardInput.h"
#include "menu/heroes/EditMyHeroPage.h"
#include "menu/heroes/HeroChoiseScreen.h"
#include "menu/ownmaps/MapEditor.h"
#include "menu/screens/AboutGame.h"
#include "menu/screens/BigLangSelectScreen.h"
#include "menu/screens/BigSetGameGui.h"
#include "menu/screens/Developers.h"
#include "menu/screens/Disclaimer.h"
#include "menu/screens/KeySetter.h"
#include "menu/screens/MainMenu.h"
#include "menu/screens/MapGenerator.h"
#include "menu/screens/MiniGames.h"
#include "menu/screens/OnlineScreens.h"
#include "menu/screens/Play.h"
#include "menu/screens/Seasons.h"
#include "menu/screens/SettingsScreens.h"
#include "shell/GMS.h"
#include "shell/KBControl.h"
#include "shell/PlayerData.h"
#include "world/FontLoader.h"

namespace {

// Each menu start (and each tear-down) begins a new chain; completions of an older one are dropped.
int g_chain = 0;

// Wraps a completion with the chain number of the moment it is made and compares it when the
// completion runs. One made in chain 4 does nothing once the number is 5, even if a new menu is
// already up. It also does nothing without a STAGE.
template <class Fn>
auto InChain(Fn fn) {
  return [chain = g_chain, fn = std::move(fn)](auto&&... args) {
    if (chain != g_chain || !StGUI::STAGE) return;
    fn(std::forward<decltype(args)>(args)...);
  };
}

std::string Size(int w, int h) {
  return std::to_string(w) + " x " + std::to_string(h);
}

// Doubles from 1 until n is reached: 1000 gives 1024, 1024 stays as it is, and 0 gives 1.
int PowerOfTwoSide(int n) {
  int p = 1;
  while (p < n) p *= 2;
  return p;
}

// The sheet in a picture of power-of-two sides: a texel's place is then exact in texture
// coordinates, so the renderer's copy of a small region (a glyph) never slips by a column.
engine::Picture PowerOfTwo(engine::Picture sheet) {
  const int w = PowerOfTwoSide(sheet.Width()), h = PowerOfTwoSide(sheet.Height());
  if (w == sheet.Width() && h == sheet.Height()) return sheet;
  engine::Picture out(w, h);
  // The sheet goes to the top left corner, so the pixel places in the region list and the font
  // descriptions stay valid.
  out.Copy(sheet, {0, 0, sheet.Width(), sheet.Height()}, 0, 0);
  return out;
}

// Checked at the sides the texture will have.
bool FitsTexture(const engine::Picture& picture) {
  // A sheet of 1500 x 900 is judged as 2048 x 1024, so a limit of 2000 refuses it although its own
  // sides would fit.
  const int w = PowerOfTwoSide(picture.Width()), h = PowerOfTwoSide(picture.Height());
  // With no renderer there is no limit to compare with, and below a limit of 0 or less counts as
  // none.
  if (!engine::Installed() || !engine::Get().renderer) return true;
  const engine::Renderer& r = *engine::Get().renderer;
  return (r.MaxTextureWidth() <= 0 || w <= r.MaxTextureWidth()) &&
         (r.MaxTextureHeight() <= 0 || h <= r.MaxTextureHeight());
}

// Uses the renderer without testing for it, so call this only after FitsTexture returned false,
// which it does only with a renderer present. The size it names is the sheet's own, before
// rounding up.
std::string TooLarge(const std::string& file, const engine::Picture& p) {
  const engine::Renderer& r = *engine::Get().renderer;
  return file + " makes an atlas of " + Size(p.Width(), p.Height()) + ", larger than the largest texture (" +
         Size(r.MaxTextureWidth(), r.MaxTextureHeight()) + ")";
}

}  // namespace

// The table is made on the first call and handed out by reference, so changes a caller makes to it
// last. A maker runs anew for each navigation; only "menu.edithero" and "settings.gamegui" use the
// value.
std::map<std::string, StGUI::ScreenMaker>& StGUI::Routes() {
  static std::map<std::string, ScreenMaker> routes = [] {
    std::map<std::string, ScreenMaker> r;
    r["menu.team"] = [](const std::string&) { return HeroChoiseScreen::Create(); };
    r["menu.edithero"] = [](const std::string& hero) { return EditMyHeroPage::Create(hero); };
    r["menu.mapeditor"] = [](const std::string&) { return std::make_shared<MapEditor>(); };
    r["disclaimer"] = [](const std::string&) { return std::make_shared<Disclaimer>(); };
    r["menu.main"] = [](const std::string&) { return std::make_shared<MainMenu>(); };
    r["menu.play"] = [](const std::string&) { return std::make_shared<Play>(); };
    r["menu.seasons"] = [](const std::string&) { return Seasons::Create(); };
    r["menu.generate"] = [](const std::string&) { return std::make_shared<MapGenerator>(); };
    r["menu.aboutgame"] = [](const std::string&) { return std::make_shared<AboutGame>(); };
    r["dev.mainscreen"] = [](const std::string&) { return std::make_shared<DeepDevScreen>(); };
    r["settings.lang"] = [](const std::string&) { return BigLangSelectScreen::Create(); };
    r["menu.settings"] = [](const std::string&) { return std::make_shared<Settings>(); };
    r["settings.game"] = [](const std::string&) { return std::make_shared<GameSettings>(); };
    r["settings.cntrl"] = [](const std::string&) { return std::make_shared<Control>(); };
    r["settings.cntkeys"] = [](const std::string&) { return std::make_shared<KeySetter>(); };
    r["settings.gamepadinput"] = [](const std::string&) { return std::make_shared<GamePadKeySetter>(); };
    r["settings.gamegui"] = [](const std::string& value) { return std::make_shared<BigSetGameGui>(value); };
    r["menu.minigames"] = [](const std::string&) { return MiniGames::Create(); };
    r["menu.developers"] = [](const std::string&) { return Developers::Create(); };
    r["gp.login"] = [](const std::string&) { return std::make_shared<LoginScreen>(); };
    r["gp.lobby"] = [](const std::string&) { return std::make_shared<LocalScore>(); };
    return r;
  }();
  return routes;
}

void StGUI::BuildScreen(const std::string& route, const std::string& value) {
  if (!STAGE) return;
  // Runs from the last child down, because a removal shifts the indexes of the children after it.
  // The red light is left to the constructor of GUIScreenBasic, which keeps or removes it to suit
  // the new screen.
  for (int i = STAGE->NumChildren() - 1; i >= 0; --i)
    if (STAGE->GetChildAt(i)->name != "redlight") STAGE->RemoveChildAt(i, true);
  auto it = Routes().find(route);
  // The old screen is already gone at this point, so an unknown route leaves the root empty except
  // for a red light.
  if (it == Routes().end()) return;
  // The maker is copied: a screen may change the table while it is built.
  ScreenMaker make = it->second;
  if (engine::DisplayPtr screen = make(value)) STAGE->AddChild(screen);
}

void StGUI::CleanScreen(bool full) {
  // The focus list is dropped before the controls it points to, and even when there is no root.
  if (GUI::KEYER) GUI::KEYER->SWITCH_SCREEN();
  if (!STAGE) return;
  for (int i = STAGE->NumChildren() - 1; i >= 0; --i)
    if (full || STAGE->GetChildAt(i)->name != "redlight") STAGE->RemoveChildAt(i, true);
}

void StGUI::StopChain() {
  // No load is cancelled here; its completion still arrives, finds a different number and returns.
  ++g_chain;
}

void StGUI::DropArt() {
  // The registered names go first, then the fonts, and last the atlases, since both fonts draw
  // from the texture of the menu atlas. Either atlas may still be null when a start stopped
  // half-way.
  engine::UnregisterBitmapFont("pixo");
  engine::UnregisterBitmapFont("gorb");
  pixoma.reset();
  gorb.reset();
  if (atlas) atlas->Dispose();
  if (bodys) bodys->Dispose();
  atlas.reset();
  bodys.reset();
}

void StGUI::Start(const std::shared_ptr<StGUI>& root) {
  // Raised before the load is asked for, so that the completion wrapped below belongs to this
  // start.
  ++g_chain;
  STAGE = root;
  root->touchable = true;
  shell::MagicMc(engine::AppFolder() + "Menu/redbodys", InChain(&StGUI::OnBodysLoad));
}

void StGUI::OnBodysLoad(shell::MagicMc::Result result) {
  if (!result.ok) {
    GUI::FailStart("Menu/redbodys cannot be read: " + result.error);
    return;
  }
  if (!FitsTexture(result.sheet)) {
    GUI::FailStart(TooLarge("Menu/redbodys", result.sheet));
    return;
  }
  // Read now, because the sheet is moved away in the next step and the trace still needs its size.
  const int w = result.sheet.Width(), h = result.sheet.Height();
  std::string error;
  bodys = engine::TextureAtlas::FromXml(engine::Texture::FromPicture(PowerOfTwo(std::move(result.sheet))),
                                        result.regionList, &error);
  if (!bodys) {
    GUI::FailStart("Menu/redbodys: " + error);
    return;
  }
  engine::Trace("[BODY ATLAS " + Size(w, h) + "]");
  if (GUI::stage) GUI::stage->color = 0x000000;
  // A font clip that fails shows its own error screen and ends the chain there.
  world::FontLoader::Load(InChain(&StGUI::OnFontsLoaded));
}

void StGUI::OnFontsLoaded() {
  engine::Trace("[FONTS LOADED]");
  engine::LoadMovie(engine::AppFolder() + "Menu/redmenu",
                    InChain([](std::shared_ptr<engine::Movie> movie, const std::string& error) {
                      if (!movie) {
                        GUI::FailStart("Menu/redmenu cannot be read: " + error);
                        return;
                      }
                      engine::Trace("[menu atlas loaded]");
                      auto& fonts = world::FontLoader::fontmc;
                      // This runs after one more load, so the clips are looked for again before
                      // at() relies on them.
                      if (!fonts || !fonts->count("pixomamoder") || !fonts->count("gorb")) {
                        GUI::FailStart("the font clips are gone");
                        return;
                      }
                      Atlaser::Result built =
                          Atlaser::Build(*movie, *fonts->at("pixomamoder"), *fonts->at("gorb"));
                      // Build has already drawn everything it needs into the sheet, so this hold
                      // on the movie ends before the texture is made.
                      movie.reset();
                      if (!FitsTexture(built.sheet)) {
                        GUI::FailStart(TooLarge("Menu/redmenu", built.sheet));
                        return;
                      }
                      engine::Trace("[menu atlas " + Size(built.sheet.Width(), built.sheet.Height()) + "]");
                      atlas = engine::TextureAtlas::FromXml(
                          engine::Texture::FromPicture(PowerOfTwo(std::move(built.sheet))), built.regionList);
                      // Both fonts share the atlas texture: their descriptions give each glyph's
                      // place on the common sheet, not on a sheet of its own.
                      pixoma = engine::BitmapFont::FromXml(atlas->Texture(), built.pixoXml);
                      gorb = engine::BitmapFont::FromXml(atlas->Texture(), built.gorbXml);
                      if (!pixoma || !gorb) {
                        GUI::FailStart("the menu fonts cannot be made");
                        return;
                      }
                      // Screens ask for a font by name, as FullScreenText does with "pixo", so
                      // both must be registered before OnAtlasMaked builds the first screen.
                      engine::RegisterBitmapFont("pixo", pixoma);
                      engine::RegisterBitmapFont("gorb", gorb);
                      OnAtlasMaked();
                    }));
}

void StGUI::OnAtlasMaked() {
  GMS::CleanMemory();
  GMS::LoadScreen(false);
  KBControl::active = true;
  KBControl::SetBasic(false);
  // GUI::screen still holds the route chosen in GUI::Run, and a first run puts the language choice
  // in its place. NavigateTo then keeps the chosen route in cameFrom, for example "disclaimer"
  // while "settings.lang" is on show.
  GUI::NavigateTo(PlayerData::FIRSTRUN ? "settings.lang" : GUI::screen);
}
