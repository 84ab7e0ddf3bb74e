/*
 * Turns body and model documents into finished templates and hands out copies of them. SetBodysXML
 * has to run first: it lays each body's own fields over those of its model, works out custom hero
 * stats and hero prices, and can trim the result to one level. Meanwhile it gathers in atrList the
 * field names that GetBody copies, so a template field whose name is not gathered never reaches a
 * body in play. The catalogue, the name list and the maxima are static, shared by all callers.
 */
#include "game/bodys/BodyMaker.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <unordered_set>

#include "engine/Trace.h"
#include "game/Weapon.h"
#include "game/bodys/herowear/GroupCombo.h"
#include "game/bodys/herowear/HeroWear.h"
#include "shell/Rnd.h"

namespace game {
namespace {

// The fields every fill copies. "model" is listed twice, as it always has been.
const std::vector<std::string>& BaseCopyList() {
  static const std::vector<std::string> names{"name",
                                              "model",
                                              "frames",
                                              "health",
                                              "sprite",
                                              "model",
                                              "iq",
                                              "jump_power",
                                              "smodel",
                                              "mframe",
                                              "jetpacktime",
                                              "fn_ondeath",
                                              "fn_onhit",
                                              "fn_onfire",
                                              "fn_onframe",
                                              "machine",
                                              "shokproof",
                                              "fireproof",
                                              "kinetickproof",
                                              "frame_wide",
                                              "frame_hight",
                                              "weapon_is_gun",
                                              "myHead",
                                              "my",
                                              "myBody",
                                              "myWeapon",
                                              "myLegs",
                                              "mySkin",
                                              "frame_CSN",
                                              "fzx_shape",
                                              "fzx_ar",
                                              "fzx_gmode",
                                              "mass",
                                              "friction",
                                              "bouncy",
                                              "fzx_callback",
                                              "fzx_csvector",
                                              "dismove",
                                              "boss",
                                              "static_additional",
                                              "fzx_kinematic",
                                              "myCanFly",
                                              "ragebody",
                                              "weapon_rotor"};
  return names;
}

// Fields that the catalogue itself (custom hero stats, set bonuses) and the atlas builder write
// into templates. They must reach every copy whether or not some data file happens to name them;
// otherwise, say, a bought jet pack vanished from every copy of a custom hero.
const std::vector<std::string>& WrittenByCode() {
  static const std::vector<std::string> names{"canfly", "weapon_name", "speed",       "fps",         "fx_hit",
                                              "width",  "height",      "firePointX",  "firePointY",  "myHadd",
                                              "mySadd", "myJadd",      "myJumpLimit", "mySpeedLimit"};
  return names;
}

// Appends a name only on its first appearance, so the list keeps its order and gains no repeats
// however many files set the same field.
void AddName(std::vector<std::string>& names, std::unordered_set<std::string>& seen,
             const std::string& name) {
  if (seen.insert(name).second) names.push_back(name);
}

// A factor can only lower a stat: 0.8 stays 0.8, while 0, a negative number, 1.5 or NaN becomes 1,
// which means no limit.
double Limit(double factor) {
  return factor > 0 && factor <= 1 ? factor : 1;
}

// Drops the fraction towards zero, so 2.9 gives 2 and -2.9 gives -2. The clamp comes before the
// cast because casting a double outside the int range is undefined.
int32_t Cut(double v) {
  if (!std::isfinite(v)) return 0;
  v = std::clamp(std::trunc(v), double(std::numeric_limits<int32_t>::min()),
                 double(std::numeric_limits<int32_t>::max()));
  return static_cast<int32_t>(v);
}

// A sum stored into an int wraps, as every int field the files set does.
int32_t WrapAdd(int32_t a, int32_t b) {
  // The addition is done unsigned because signed overflow is undefined in C++.
  return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}

// The stats of a custom hero follow from its items and boosts.
void SetWears(Body& t) {
  WearPtr head = HeroWear::Get(t.myHead);
  WearPtr legs = HeroWear::Get(t.myLegs);
  WearPtr body = HeroWear::Get(t.myBody);
  WearPtr weapon = HeroWear::Get(t.myWeapon);
  // The base values are assigned, not added, so health, jump power and speed read from the files
  // are replaced here. With no boosts and no items a hero has health 500, jump power 3 and speed
  // 2.
  t.health = WrapAdd(500, t.myHadd);
  t.jump_power = 3 + t.myJadd;
  t.speed = 2 + t.mySadd;
  t.my = true;
  if (weapon) t.weapon_name = weapon->name;
  const std::pair<const WearPtr*, const std::string*> worn[] = {
      {&head, &t.myHead}, {&legs, &t.myLegs}, {&body, &t.myBody}, {&weapon, &t.myWeapon}};
  for (const auto& [item, name] : worn) {
    // An empty slot is skipped silently; a name that finds no item leaves a trace line and adds
    // nothing.
    if (!*item) {
      if (!name->empty()) engine::Trace("[WEAR DNE " + *name + " on " + t.name + "]");
      continue;
    }
    const Wear& w = **item;
    t.health = WrapAdd(t.health, w.health);
    t.jump_power += w.jump;
    t.speed += w.speed;
    t.model = "player";
    if (w.addfire) t.fireproof = true;
    if (w.addfly) t.canfly = true;
    if (w.addshok) t.shokproof = true;
  }
  // The limits apply after all items are summed, so they scale the total: speed 2 plus an item's
  // 1, limited to 0.5, gives 1.5.
  t.myJumpLimit = Limit(t.myJumpLimit);
  t.mySpeedLimit = Limit(t.mySpeedLimit);
  t.jump_power *= t.myJumpLimit;
  t.speed *= t.mySpeedLimit;
  auto group = [](const WearPtr& w) { return w ? w->group : std::string(); };
  // A set needs the same group on head, body and legs; the weapon does not count. Three empty
  // groups also match, which clears the frame hook.
  if (group(head) == group(body) && group(body) == group(legs)) GroupCombo(t, group(head));
  // This stays after the items and GroupCombo, since both can grant flight and a myCanFly of 0
  // overrides them.
  if (t.myCanFly == 0) t.canfly = false;
  // Follows the limited speed: 1.5 gives 30 frames a second, and from speed 2 upwards it stays at
  // 40.
  t.fps = std::min(20 * t.speed, 40.0);
}

void FixPrice(Body& t) {
  // Only a price of 0 is worked out; a price from the files stands. Health 500, jump power 3 and
  // speed 2 give 3000, and two traits raise it to 4500 and then 6750, cut to a whole number each
  // time.
  if (t.price == 0) {
    t.price = Cut(t.health * t.jump_power * t.speed);
    for (bool trait : {t.fireproof, t.shokproof, t.canfly})
      if (trait) t.price = Cut(t.price * 1.5);
  }
  // The maxima rise for heroes with a price from the files too, and before LevelFilter runs, so
  // heroes that the level drops still count.
  BodyMaker::MAXHEALTH = std::max(BodyMaker::MAXHEALTH, t.health);
  BodyMaker::MAXSPEED = std::max(BodyMaker::MAXSPEED, t.speed);
  BodyMaker::MAXJUMP = std::max(BodyMaker::MAXJUMP, t.jump_power);
}

// Keeps the bodies the level needs: the ones named, and every body that their deaths and fury
// forms bring in, however deep the chain goes (a wreck that leaves scrap, a fury form's wreck),
// so that no goose pops out where a wreck should be.
void LevelFilter(const std::vector<std::string>& useList) {
  std::set<std::string, std::less<>> keep(useList.begin(), useList.end());
  keep.insert(BodyMaker::BASICBODY);  // whatever else goes, the stand-in stays
  std::vector<std::string> open(keep.begin(), keep.end());
  // A name is queued only when it is new to keep, so two bodies that name each other cannot loop
  // for ever. Names without a template are passed over.
  while (!open.empty()) {
    std::string name = std::move(open.back());
    open.pop_back();
    auto it = BodyMaker::list.find(name);
    if (it == BodyMaker::list.end()) continue;
    for (const std::string* next : {&it->second->dead_body, &it->second->ragebody})
      if (!next->empty() && keep.insert(*next).second) open.push_back(*next);
  }
  std::erase_if(BodyMaker::list, [&](const auto& entry) { return !keep.contains(entry.first); });
  for (auto& [name, t] : BodyMaker::list) {
    if (t->weapon_name.empty()) continue;
    WeaponPtr w = Weapon::GetWeapon(t->weapon_name);
    if (!w) {
      engine::Trace("[WEAPON DNE " + t->weapon_name + " of " + name + "]");
      continue;
    }
    // Set only on a filtered fill. A body without a weapon, or with an unknown one, keeps the
    // value it already has.
    t->weapon_is_gun = w->type != "kick" && w->type != "kickextra";
  }
}

}  // namespace

void BodyMaker::SetBodysXML(const BodyDocuments& bodys, const ModelDocuments& models, bool filter,
                            const std::vector<std::string>& useList) {
  list.clear();
  atrList = BaseCopyList();
  // The set is seeded from the base list, so later additions skip those names while the repeated
  // "model" stays.
  std::unordered_set<std::string> seen(atrList.begin(), atrList.end());
  for (const std::string& name : WrittenByCode()) AddName(atrList, seen, name);
  std::vector<std::string> setNames;
  // A model's fields are read once into a body of that model; every body of it starts as a copy.
  struct ModelStart {
    Body body;
    bool setsName = false;
  };
  std::map<std::string, ModelStart, std::less<>> starts;
  // Returns the cached start for a model, reading its document on first use. An unknown model
  // still gets a start that holds just its name. The reference stays valid as starts grows,
  // because std::map does not move its elements.
  auto startOf = [&](const std::string& modelName) -> const ModelStart& {
    auto it = starts.find(modelName);
    if (it != starts.end()) return it->second;
    ModelStart& start = starts[modelName];
    start.body.model = modelName;
    auto model = models.find(modelName);
    if (model != models.end() && model->second) {
      world::ReadFields(start.body, model->second->document_element(), BodyFields(), &setNames);
      for (const std::string& n : setNames) {
        AddName(atrList, seen, n);
        start.setsName = start.setsName || n == "name";
      }
      // Emptied after use, since a "name" left over from one read could mark another model as
      // setting the name itself.
      setNames.clear();
    }
    return start;
  };

  for (const pugi::xml_document* doc : bodys) {
    if (!doc) continue;
    for (pugi::xml_node element : doc->document_element().children()) {
      if (element.type() != pugi::node_element) continue;
      const ModelStart& start = startOf(element.attribute("model").value());
      auto t = std::make_shared<Body>(start.body);
      // The lists a body owns are its own, not the model's.
      t->frames = std::make_shared<std::vector<std::string>>(*start.body.frames);
      t->static_additional = std::make_shared<StaticAdditional>(*start.body.static_additional);
      // The attribute gives the name unless the model sets one; the body's own fields are read
      // next and can replace either. The final name is the catalogue key.
      if (!start.setsName) t->name = element.attribute("name").value();
      world::ReadFields(*t, element, BodyFields(), &setNames);
      for (const std::string& n : setNames) AddName(atrList, seen, n);
      setNames.clear();
      // SetWears comes before FixPrice because the price is a product of the stats it sets.
      if (t->my) SetWears(*t);
      if (t->hero) FixPrice(*t);
      list[t->name] = std::move(t);
    }
  }

  if (filter) LevelFilter(useList);

  // Runs after the hero step, which can still supply the model "player", and after the filter, so
  // a body without a model can still lead to its wreck.
  std::erase_if(list, [](const auto& entry) { return entry.second->model.empty(); });
  // The sprite name is built from model and key, replacing any value from the files: model
  // "chiken" and name "goose" give "b-chiken-goose".
  for (auto& [name, t] : list) t->sprite = "b-" + t->model + "-" + name;
}

BodyPtr BodyMaker::GetBody(std::string_view name, bool ingame) {
  // Drawn before the lookup, so this function takes two draws whichever body is asked for. The one
  // value serves iq, speed and fps alike.
  double r = shell::Rnd();
  auto copy = std::make_shared<Body>();
  auto it = list.find(name);
  if (it == list.end()) it = list.find(BASICBODY);
  if (it != list.end()) {
    world::CopyFields(*copy, *it->second, BodyFields(), atrList);
  } else {
    // Not even the basic body: only before a fill or after Clean.
    copy->name = BASICBODY;
  }
  // An iq of exactly 1 asks for a random one: r = 0 gives 1, r = 0.5 gives 50.
  if (copy->iq == 1) copy->iq = 1 + static_cast<int32_t>(std::round(r * 98));
  if (copy->model == "chiken" || copy->model == "zombie") {
    // Speed and fps shrink by the same share, so the animation keeps pace with the walk: r = 0.5
    // leaves 95 percent of both, and speed 2 becomes 1.9.
    copy->speed = copy->speed * 0.9 + r * copy->speed * 0.1;
    copy->fps = copy->fps * 0.9 + r * copy->fps * 0.1;
  }
  copy->frame_scale = shell::Rnd() < 0.5 ? 1 : -1;
  if (ingame) {
    copy->weapon = copy->weapon_name.empty() ? nullptr : Weapon::GetWeapon(copy->weapon_name);
    // In play the price is the body's health, whatever price the template had.
    copy->price = copy->health;
  }
  copy->additional = std::make_shared<AdditionalBodyData>();
  return copy;
}

// Until the next SetBodysXML, GetBody finds no template and returns a body with little more than
// the basic name.
void BodyMaker::Clean() {
  list.clear();
  atrList.clear();
}

void BodyMaker::Reset() {
  Clean();
  // Starting at the lowest int lets the first hero set the maximum whatever its health.
  MAXHEALTH = std::numeric_limits<int32_t>::min();
  MAXSPEED = 0;
  MAXJUMP = 0;
}

}  // namespace game
