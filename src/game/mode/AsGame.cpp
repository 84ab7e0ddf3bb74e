/*
 * Takes one level from loading to closing. RunGameMain settles map, heroes and definitions and
 * starts the load, onFilesLoad builds the atlas, stage and root, RunGame starts play, GameFrame
 * drives each frame and StopGame takes it all down and books the results. These steps share static
 * state: `load` lives until RunGame, `stage` marks a level that got past loading, FOCUS is the
 * view's centre in pixels and RECTANGLE the window around it in map cells of 16 pixels. OpenFrame
 * moves the window after the focus, and CallRedraw draws or deletes the cells that this brings in
 * or leaves behind.
 */
#include "game/mode/AsGame.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "engine/Engine.h"
#include "engine/FrameClip.h"
#include "engine/Trace.h"
#include "game/Controller.h"
#include "game/Documents.h"
#include "game/Fx.h"
#include "game/Weapon.h"
#include "game/ai/AiLogic.h"
#include "game/ai/bosses/BossNotes.h"
#include "game/atlas/FlashSprite.h"
#include "game/bodys/BodyMaker.h"
#include "game/fx/FxChipper.h"
#include "game/fx/FxHooks.h"
#include "game/fzx/Fzx.h"
#include "game/gui/GameGui.h"
#include "game/hooks/OnBodyFunctions.h"
#include "game/logic/GameHooks.h"
#include "game/logic/LevelScripts.h"
#include "game/logic/Logic.h"
#include "game/logic/LogicBodys.h"
#include "game/logic/LogicBullets.h"
#include "game/logic/LogicPlayer.h"
#include "game/logic/Mover.h"
#include "game/stage/StGame.h"
#include "game/weapons/WeaponSpecial.h"
#include "shell/GMS.h"
#include "shell/KBControl.h"
#include "shell/Main.h"
#include "shell/PlayerData.h"
#include "shell/Rnd.h"
#include "shell/SeasonInformer.h"
#include "shell/Stereo.h"
#include "shell/iSeason.h"
#include "world/Bits.h"
#include "world/BitsAtlas.h"
#include "world/Map.h"
#include "world/MapBitsReader.h"
#include "world/MapBodyAnalyser.h"
#include "world/MapFillGroups.h"
#include "world/MapReader.h"
#include "world/MapSettings.h"
#include "world/MapXML.h"
#include "world/Mapper.h"

namespace game {
namespace {

using world::Map;
using world::MapSettings;

// The shortest text that reads back as the same number ("2", "0.5", "12.016666666666667").
std::string Number(double v) {
  // The shortest form of a double needs at most 24 characters, so the buffer has room to spare.
  char buf[32];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
  return ec == std::errc() ? std::string(buf, end) : std::to_string(v);
}

// Strict comparisons: rectangles that merely share an edge do not intersect.
bool Intersects(const Rectangle& a, const Rectangle& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

bool Inside(const Rectangle& r, double x, double y) {
  return x >= r.x && x < r.x + r.width && y >= r.y && y < r.y + r.height;
}

// The map file of a season's episode as the loader takes it (without ".xml"); "" when the season
// has no such episode (the loader then notes the missing file and the level starts empty).
std::string EpisodeFile(const std::string& seasonName, int episode) {
  std::shared_ptr<iSeason> season = SeasonInformer::GetSeason(seasonName);
  // The current season may be one that GetSeason does not find, so it is tried by name before
  // giving up.
  if (!season && SeasonInformer::currentSeason && SeasonInformer::currentSeason->name == seasonName)
    season = SeasonInformer::currentSeason;
  if (!season) return "";
  std::string path = season->EpisodePath(episode);
  // The ending is cut in any letter case, so "maps/e1.XML" gives "maps/e1"; a path of four
  // characters or fewer stays as it is.
  if (path.size() > 4) {
    std::string ext = path.substr(path.size() - 4);
    for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (ext == ".xml") path.resize(path.size() - 4);
  }
  return path;
}

// One line a body: "[BODY frame name x y vx vy health]", the player's tagged PLAYER. A body that
// thinks adds what its behaviour leaves: its pad (up, down, left, right, jump, fire, each its
// letter when held and "-" when not), facing, `iq` and `fn_timer`.
void TraceBodies() {
  auto line = [](const BodyPtr& b) {
    // A body without physics is traced with zero speed.
    double vx = 0, vy = 0;
    if (b->fzx) {
      const cpVect v = cpBodyGetVelocity(b->fzx);
      vx = v.x;
      vy = v.y;
    }
    // Snprintf cuts a number too long for its room (a body fallen for hours) short, safely.
    char numbers[160];
    std::snprintf(numbers, sizeof numbers, " %.2f %.2f %.2f %.2f %d", b->x, b->y, vx, vy,
                  static_cast<int>(b->health));
    std::string text = std::string(b == Logic::PLAYER ? "[PLAYER " : "[BODY ") + std::to_string(Logic::TIME) +
                       " " + b->name + numbers;
    if (b->ai && b->iq > 0 && !b->machine) {
      const char pad[7] = {b->move_up ? 'U' : '-',
                           b->move_down ? 'D' : '-',
                           b->move_left ? 'L' : '-',
                           b->move_rigth ? 'R' : '-',
                           b->jumpButtonDown ? 'J' : '-',
                           b->fireButtonDown ? 'F' : '-',
                           0};
      char more[64];
      std::snprintf(more, sizeof more, " %s %d %d %d", pad, static_cast<int>(b->frame_scale),
                    static_cast<int>(b->iq), static_cast<int>(b->fn_timer));
      text += more;
    }
    engine::Trace(text + "]");
  };
  // A player outside BODYS would be missed by the loop below; a listed one is left to it, so he is
  // not traced twice.
  if (Logic::PLAYER && !LogicBodys::Listed(Logic::PLAYER)) line(Logic::PLAYER);
  for (const BodyPtr& b : Logic::BODYS) line(b);
}

}  // namespace

// Runs twice for a level, from onFilesLoad and again from RunGame, so everything here must bear
// being installed again. The lambdas put in the slots capture nothing and read the static state
// when called, so they follow a replaced FOCUS or `load`.
void AsGame::ConnectHooks() {
  GameHooks::window = [] { return RECTANGLE; };
  GameHooks::setFocus = [](const BodyPtr& b) {
    if (FOCUS && b) FOCUS->SetFocus(b->x, b->y, false);
  };
  GameHooks::callRedraw = [](int x, int y) { CallRedraw(x, y); };
  GameHooks::drawBody = [](const BodyPtr& b) { StGame::DrawBody(b); };
  GameHooks::deleteBodySprite = [](const BodyPtr& b) { StGame::RemoveBody(b); };
  GameHooks::placeBody = [](const BodyPtr& b) {
    if (!b || !b->mc) return;
    b->mc->x = static_cast<float>(b->x);
    b->mc->y = static_cast<float>(b->y);
    b->mc->scaleX = static_cast<float>(b->frame_scale);
    b->mc->rotation = static_cast<float>(b->rotation);
  };
  // The one-shot clip gives the body its frames back itself when it ends or goes; without a stage
  // the body gets them back at once.
  GameHooks::kickAnimation = [](const BodyPtr& b, std::function<void()> done) {
    if (StGame::Layer(StGame::_LAYER_BODYS)) {
      StGame::AnimationWait(b);
    } else if (done) {
      done();
    }
  };
  GameHooks::drawBullet = [](Bullet& b) {
    if (!b.weapon) return;
    // The clip is turned to the direction of flight, the angle of the force vector. It may come
    // back null; `mc` is then null too and placeBullet leaves the bullet alone.
    auto clip = StGame::DrawBullet(*b.weapon, b.sx, std::atan2(b.force.y(), b.force.x()));
    if (clip) {
      clip->x = static_cast<float>(b.x);
      clip->y = static_cast<float>(b.y);
    }
    b.mc = clip;
  };
  GameHooks::placeBullet = [](Bullet& b) {
    if (!b.mc) return;
    b.mc->x = static_cast<float>(b.x);
    b.mc->y = static_cast<float>(b.y);
  };
  GameHooks::deleteBullet = [](Bullet& b) {
    // The local pointer keeps the clip alive while the bullet lets go of it, so DeleteBullet gets
    // a clip that the bullet no longer refers to.
    auto clip = std::dynamic_pointer_cast<engine::FrameClip>(b.mc);
    b.mc = nullptr;
    if (clip) StGame::DeleteBullet(clip);
  };
  GameHooks::pauseGame = [] { PauseGame(); };
  GameHooks::stopGame = [] { StopGame(); };
  GameHooks::soundFrame = [] { Stereo::SoundFrame(); };
  Stereo::liveZone = [](double x, double y) {
    const Rectangle& r = Logic::live_rec;
    return x >= r.x && x < r.x + r.width && y >= r.y && y < r.y + r.height;
  };
  Stereo::focus = [] { return FOCUS ? std::pair{FOCUS->x, FOCUS->y} : std::pair{0.0, 0.0}; };
  InstallFxHooks();
  Mover::Install();
  AiLogic::Install();
  LogicBullets::Install();
  LevelScripts::Install();
  OnBodyFunctions::Install();
  WeaponSpecial::Install();
  ResetBossNotes();
  Controller::gameRoot = [] { return static_cast<engine::Sprite*>(StGame::THIS); };
  GameGui::Install();
  StGame::hooks.onTouch = [](engine::TouchEvent& e) { Controller::OnTouch(e); };
  StGame::hooks.runGame = [] { RunGame(); };
  StGame::hooks.releaseContent = [] {
    // RunGame drops `load` when play starts, so it may be gone by the time this is called.
    if (load) load->CleanData();
  };
  StGame::hooks.isInPlay = [](const Body& body) {
    // Compared by address, and the player apart, since he need not be in BODYS.
    if (Logic::PLAYER.get() == &body) return true;
    return std::any_of(Logic::BODYS.begin(), Logic::BODYS.end(),
                       [&](const BodyPtr& b) { return b.get() == &body; });
  };
}

void AsGame::RunGameMain(const std::string& season, int episode) {
  // A level still running (a restart from its own window) ends first.
  if (load || stage || Running()) StopGame();
  const bool random = ::GMS::GAME_MODE == "random";

  Stereo::InitGameSound();
  // The atlas of this level registers its particle pictures anew: the last level's counts must
  // not add up with them (a picture set counted twice names pictures that do not exist).
  FxChipper::Set();
  MapSettings::PRESETTEDHEROES.reset();
  // The controls, touch or regular by the profile, start fresh.
  controller = std::make_unique<Controller>();

  // A random level passes no season, episode or file, because its map document is built below. The
  // callback leads on to onFilesLoad.
  load = std::make_unique<world::Load>([] { onFilesLoad(); }, random ? "" : season, random ? 0 : episode,
                                       random ? "" : EpisodeFile(season, episode));
  world::Bits::GetAllBits(load->allbits);

  if (random) {
    // Each generator setting wins over the profile's value on its own, so a fixed size can go with
    // the profile's world and difficulty.
    const std::string worldName = generator.world.value_or(PlayerData::MG_world);
    const int size = generator.size.value_or(PlayerData::MG_size);
    const int difficulty = generator.difficulty.value_or(PlayerData::MG_diff);
    world::RandomSource source;
    if (generator.seed) {
      // The generator is shared by the copies of the source, so all of them draw on from one
      // sequence and a seed gives repeatable numbers. Without a seed the source stays empty.
      auto chance = std::make_shared<world::MapperRandom>(*generator.seed);
      source = [chance] { return chance->Next(); };
    }
    engine::Trace("[RANDOM LEVEL " + worldName + " size " + std::to_string(size) + " difficulty " +
                  std::to_string(difficulty) + "]");
    MapSettings::SetLayers();
    {
      world::Mapper mapper(worldName, size, difficulty, source);
      // The document is built from the mapper's own bodies, so it must be taken before the mapper
      // is cleaned. The map is then cleared as well, and the level is read from the document like
      // any other.
      load->_mapXML = world::MapXML::GetMapXML(mapper.wbodys);
      mapper.Clean();
    }
    Map::Clean();
    SeasonInformer::currentSeason = std::make_shared<iSeason>(std::nullopt, true);
  }
  // Without a map an empty document takes its place, so the readers below need no check and the
  // level starts empty.
  if (!load->_mapXML) load->_mapXML = std::make_unique<pugi::xml_document>();
  const pugi::xml_document& map = *load->_mapXML;
  MapSettings::ReadMapSettings(map);

  // Heroes set by the map win over the profile's. The reset further up keeps those of the last
  // level from counting here, and an empty list is treated like none.
  if (MapSettings::PRESETTEDHEROES && !MapSettings::PRESETTEDHEROES->empty()) {
    PlayerData::GAME_quickheroes = std::make_shared<HeroList>(*MapSettings::PRESETTEDHEROES);
  } else {
    PlayerData::FillHeroes();
  }
  const std::vector<std::string> team = PlayerData::GAME_quickheroes
                                            ? std::vector<std::string>(PlayerData::GAME_quickheroes->begin(),
                                                                       PlayerData::GAME_quickheroes->end())
                                            : std::vector<std::string>{};
  world::MapBitsReader::GetAllMapBits(map);
  // The heroes must be settled before this, as the use list covers the team as well as the map;
  // SetBodysXML below receives that list.
  world::MapBodyAnalyser::FillBodyUseList(map, team, BodyMaker::BASICBODY);

  Weapon::SetWeapon(ListOf(load->OXLGun));
  if (load->_FxXML) Fx::SetFx(*load->_FxXML);
  BodyMaker::SetBodysXML(ListOf(load->OXLbodys), KeyedOf(load->OXLmodels), true,
                         world::MapBodyAnalyser::BodyUseList);
  // Comes last, after the definitions and the use list have been set up from the loaded documents.
  load->BitmapLoad();
}

// Screen pixels become cells, plus the margin on both sides, rounded up to an even number: 1000
// pixels at 32 a cell give 31, which without a margin becomes 32. The even size lets PlaceWindow
// halve it exactly. The position stays 0,0 until then.
void AsGame::SizeWindow(double screenW, double screenH) {
  const int bit = std::max(1, ::GMS::REAL_BIT_SIZE);
  int w = static_cast<int>(screenW / bit) + 2 * mapSafeZone;
  int h = static_cast<int>(screenH / bit) + 2 * mapSafeZone;
  if (w % 2) ++w;
  if (h % 2) ++h;
  RECTANGLE = {0, 0, static_cast<double>(w), static_cast<double>(h)};
}

void AsGame::onFilesLoad() {
  // StopGame may have dropped the load in the meantime.
  if (!load) return;
  StGame::flashAtlas = std::make_unique<FlashSprite>(true, AtlasSources::From(*load));
  MapSettings::SetLayers();
  if (load->_mapXML) world::MapReader::ReadMapData(*load->_mapXML);
  SizeWindow(::GMS::screenX, ::GMS::screenY);

  stage =
      engine::Stage::Create(static_cast<float>(::GMS::screenX), static_cast<float>(::GMS::screenY), 0x000000);
  stage->name = "game";
  stage->multitouch = true;
  // Comes before the root is created and started, so that its hooks are in place by then.
  ConnectHooks();
  root_ = StGame::Create();
  stage->AddChild(root_);
  if (Main::STAGE) Main::STAGE->AddGpuStage(stage);
  // The handle is kept so that StopGame and Reset can call off a start that is still pending.
  startTimer_ = engine::Get().loop.SetTimeout(200, [] {
    if (root_) root_->Start();
  });
}

void AsGame::RunGame() {
  if (!stage) return;
  // The focus is made first because OpenFrame and PlaceWindow do nothing without it.
  FOCUS = std::make_unique<Focus>();
  ConnectHooks();
  Logic::SetLogic();
  LogicBodys::CreatePlayer(false, true, true);

  // The map was already read in onFilesLoad, so the loaded documents can go.
  load.reset();
  world::BitsAtlas::CleanAtlas();

  // The load pass reaches no drawing or physics.
  Map::screen_draw = Map::screen_delete = Map::fx_destroy = Map::fzx_destroy = Map::fallblock = nullptr;
  LevelScripts::FlushMap();
  if (hooks.afterLoadPass) hooks.afterLoadPass();

  // The view jumps to the player before the window is placed, so the first fill below is drawn
  // around him.
  if (Logic::PLAYER) FOCUS->Frame(Logic::PLAYER->x, Logic::PLAYER->y);
  PlaceWindow();

  // From here on changes to the map's cells reach the stage, the effects and the physics.
  Map::screen_draw = [](const world::MapBitPtr& cell) { StGame::DrawMapBit(cell); };
  Map::screen_delete = [](const world::MapBitPtr& cell) { StGame::DeleteMapBit(cell); };
  Map::fx_destroy = [](const world::MapBitPtr& cell) {
    GameHooks::Call(GameHooks::bitDeathFx, "bitDeathFx", cell);
  };
  Map::fzx_destroy = [](const world::MapBitPtr& cell) { Fzx::RemoveMb(cell); };
  Map::fallblock = [](const world::MapBitPtr& cell) { LogicBodys::MakeFallingBlock(cell); };

  // The whole window is drawn once, since DrawNewRec later handles only the cells by which two
  // windows differ.
  const Rectangle w = RECTANGLE;
  for (int y = static_cast<int>(w.y); y < static_cast<int>(w.y + w.height); ++y)
    for (int x = static_cast<int>(w.x); x < static_cast<int>(w.x + w.width); ++x) CallRedraw(x, y);
  OpenFrame();

  LogicBodys::ReadMapBodys(world::MapReader::bodys);
  // The frame listener is attached after the player, the window and the map's bodies are there, as
  // GameFrame works on them.
  AttachFrame();
  KBControl::active = true;
  GroupFill();
  Fzx::Init();

  ::GMS::CleanMemory();
  ::GMS::LoadScreen(false);
  engine::Trace("[GAME RUN " + std::to_string(Logic::BODYS.size()) + " bodies]");
}

void AsGame::AttachFrame() {
  // An active listener is kept; a second one would run the game twice a frame.
  if (frameListener_.Active() || !engine::Installed()) return;
  frameListener_ = engine::Get().loop.AddFrameListener([] { GameFrame(); });
}

void AsGame::DetachFrame() {
  frameListener_.Reset();
}

void AsGame::GameFrame() {
  // The window moves first, from where the last frame left the player. The stage is scrolled after
  // the logic, to whole pixels, so that the picture does not sit between two.
  OpenFrame();
  Logic::Frame();
  if (FOCUS)
    StGame::FrameUpdate(std::trunc(FOCUS->x * ::GMS::GAME_SCALE), std::trunc(FOCUS->y * ::GMS::GAME_SCALE));
  // The test for more than 0 also guards the modulo against a zero divisor.
  if (traceBodiesEvery > 0 && Logic::TIME % traceBodiesEvery == 0) TraceBodies();
}

// Centres the window on the focus in whole cells: focus x 500 is in cell 31, so a width of 40
// starts at 11. With floor a focus at -8 falls in cell -1; truncation would put it in cell 0.
void AsGame::PlaceWindow() {
  if (!FOCUS) return;
  RECTANGLE.x = std::floor(FOCUS->x / 16) - std::floor(RECTANGLE.width / 2);
  RECTANGLE.y = std::floor(FOCUS->y / 16) - std::floor(RECTANGLE.height / 2);
}

void AsGame::OpenFrame() {
  if (!FOCUS) return;
  if (const BodyPtr& p = Logic::PLAYER) {
    // The view aims 16 pixels above the player's position. Holding down brings it to that
    // position, holding up to 32 above, and both together cancel out. On a ladder, in a machine or
    // in flight the keys do not shift it.
    double ty = p->y - 16;
    if (!p->land_ladder && !p->machine && p->fzx_gmode != "fly") {
      if (p->move_down) ty += 16;
      if (p->move_up) ty -= 16;
    }
    FOCUS->Frame(p->x, ty);
  }
  const double oldX = RECTANGLE.x, oldY = RECTANGLE.y;
  PlaceWindow();
  // Most of the cost is skipped while the focus stays within one cell, as the window then has not
  // moved.
  if (RECTANGLE.x != oldX || RECTANGLE.y != oldY) DrawNewRec(oldX, oldY);
}

// RECTANGLE must already be the new window, because CallRedraw decides by it. When a window 40
// wide moves from x 10 to 11, the first walk visits column 10 and deletes, the second visits
// column 50 and draws.
void AsGame::DrawNewRec(double oldX, double oldY) {
  const Rectangle now = RECTANGLE;
  const Rectangle old{oldX, oldY, now.width, now.height};
  // The cells of each window that the other does not hold: the band that left and the one that
  // came in, however far the window jumped.
  auto walk = [](const Rectangle& from, const Rectangle& other) {
    for (double y = from.y; y < from.y + from.height; ++y)
      for (double x = from.x; x < from.x + from.width; ++x)
        if (!Inside(other, x, y)) CallRedraw(static_cast<int>(x), static_cast<int>(y));
  };
  walk(old, now);
  walk(now, old);
}

void AsGame::CallRedraw(int x, int y) {
  for (int z : Map::Layers()) {
    const world::MapBitPtr& cell = Map::GetMapBit(x, y, z);
    if (!cell) continue;
    // The test uses the piece's whole size, with 0 counted as 1, so a large piece stays drawn as
    // long as part of it is in the window.
    const Rectangle r{static_cast<double>(cell->x), static_cast<double>(cell->y),
                      static_cast<double>(std::max(1, cell->w)), static_cast<double>(std::max(1, cell->h))};
    const bool logic = cell->bit && cell->bit->logic;
    if (Intersects(r, RECTANGLE)) {
      // `active` keeps a piece from being drawn twice when several of its cells are visited.
      // Pieces with `logic` are neither drawn nor deleted here.
      if (!cell->active && !logic) StGame::DrawMapBit(cell);
    } else if (!logic && cell->active) {
      StGame::DeleteMapBit(cell);
    }
  }
}

void AsGame::GroupFill() {
  world::MapFillGroups group(MapSettings::GROUP_FILL);
  if (group.fillArray.empty()) return;
  const int z = MapSettings::CHEK_LAYER;
  const int n = static_cast<int>(group.fillArray.size());
  for (const world::MapBitPtr& cell : Map::LayerCells(z)) {
    // Bodies go only on solid ground with the two cells above it free in the same layer.
    if (cell->IsLink() || !cell->bit || !cell->bit->solid) continue;
    if (Map::GetMapBit(cell->x, cell->y - 1, z) || Map::GetMapBit(cell->x, cell->y - 2, z)) continue;
    if (shell::Rnd() >= group.chance) continue;
    // With three entries a draw of 0.5 picks number 1; the min keeps the index in range. The body
    // stands in the middle of the cell's width and one cell up: cell 4,10 gives 72,144.
    const int pick = std::min(n - 1, static_cast<int>(shell::Rnd() * n));
    LogicBodys::CreateBody(group.fillArray[static_cast<size_t>(pick)], cell->x * 16.0 + 8,
                           (cell->y - 1) * 16.0);
  }
}

void AsGame::StopGame() {
  // The frame and the pending start are stopped first, so neither can run on a level that is half
  // taken down.
  DetachFrame();
  startTimer_.Reset();
  LevelScripts::Stop();
  // Noted before the stage is dropped: a load broken off earlier has no stage and books no
  // results.
  const bool played = stage != nullptr;
  if (root_) root_->Clean();
  if (stage) {
    if (Main::STAGE) Main::STAGE->RemoveGpuStage(stage.get());
    stage->Dispose();
  }
  root_.reset();
  stage.reset();
  if (load) load->CleanData();
  load.reset();
  StGame::hooks = {};

  Logic::StopLevel();
  BodyMaker::Clean();

  if (played) {
    PlayerData::INGAME_PLAYEDMAPS += 1;
    // At 60 frames a second, play time drops the started second while fury rounds it up: 119
    // frames of play count 1, 61 of rage count 2. The counters are read after Logic::StopLevel,
    // which must therefore leave them standing.
    PlayerData::INGAME_TIME += Logic::TIME / 60;
    PlayerData::INGAME_FURY += static_cast<int>(std::ceil(LogicPlayer::RageTime / 60.0));
    PlayerData::INGAME_KILLS += LogicPlayer::Kills;
    PlayerData::INGAME_SHOOTS += LogicPlayer::Shoots;
    PlayerData::FUSBOOL.Add(LogicPlayer::Kills);
    PlayerData::Save();
  }
  // Cleared before Map::Clean, so that emptying the map cannot call into the stage or physics just
  // taken down.
  Map::screen_draw = Map::screen_delete = Map::fx_destroy = Map::fzx_destroy = Map::fallblock = nullptr;
  Map::Clean();
  FOCUS.reset();
  KBControl::active = false;
  ::GMS::CleanMemory();
  engine::Trace("[GAME CLOSED RAGETIME IN SECS/KILLS: " + Number(LogicPlayer::RageTime / 60.0) + "/" +
                std::to_string(LogicPlayer::Kills) + "] [KILLS " + std::to_string(LogicPlayer::Kills) + "]");
}

void AsGame::PauseGame() {
  // Works as a toggle: running logic opens the pause window, and a second call closes whatever is
  // open.
  if (Logic::active) {
    GameHooks::Call(hooks.openPause, "openPause");
    return;
  }
  // The win window is left only through its buttons.
  if (hooks.winOpen && hooks.winOpen()) return;
  // Without a hook of its own the pop-up is closed through the controller.
  if (hooks.closePopUp)
    hooks.closePopUp();
  else
    Controller::ClosePopUp();
}

// Drops the state without booking results or saving the profile, unlike StopGame. It also clears
// what outlasts a level: the controls, the hooks, the generator settings and the body trace.
void AsGame::Reset() {
  DetachFrame();
  startTimer_.Reset();
  if (root_) root_->Clean();
  root_.reset();
  if (stage) stage->Dispose();
  stage.reset();
  load.reset();
  controller.reset();
  RECTANGLE = {};
  FOCUS.reset();
  hooks = {};
  generator = {};
  traceBodiesEvery = 0;
}

}  // namespace game
