#include "shell/PlayerData.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <ctime>
#include <optional>
#include <pugixml.hpp>

#include "engine/Engine.h"
#include "engine/Files.h"
#include "engine/Strings.h"
#include "engine/Trace.h"
#include "shell/GMS.h"
#include "shell/PHPcode.h"
#include "shell/PlayerOwnHeroes.h"
#include "shell/Rnd.h"
#include "shell/SecretStuff.h"
#include "shell/TextUtil.h"
#include "shell/UserFiles.h"

namespace {

constexpr const char* kProfileFile = "md5.dat";
constexpr const char* kAccessTokenKey = "blastmire.gtoken";
constexpr const char* kRefreshTokenKey = "blastmire.grtoken";
// What the gcode element always holds; the real code never reaches the file.
constexpr const char* kCodeDecoy = "HXKP UGUZ 92 UQGTF";

std::string ProfilePath() {
  return GMS::FILEPATH + kProfileFile;
}

engine::SecretStore* Secrets() {
  return engine::Installed() && engine::Get().secrets ? engine::Get().secrets.get() : nullptr;
}

std::string Bool(bool v) {
  return v ? "true" : "false";
}

template <class T>
std::string JoinNumbers(const std::vector<T>& values) {
  std::string out;
  for (size_t i = 0; i < values.size(); ++i) {
    if (i) out.push_back(',');
    out += std::to_string(values[i]);
  }
  return out;
}

int ClampScore(int64_t v) {
  return static_cast<int>(std::clamp<int64_t>(v, 0, PlayerData::MAX_SCORE));
}

// The profile record: seven fields, each followed by "*".
std::string Record() {
  return PlayerData::PKEY + "*" + std::to_string(PlayerData::SCORE) + "*" +
         std::to_string(PlayerData::INGAME_PLAYEDMAPS) + "*" + std::to_string(PlayerData::INGAME_WINS) + "*" +
         std::to_string(PlayerData::INGAME_TIME) + "*" + PlayerData::NICK + "*" +
         std::to_string(PlayerData::FUSBOOL.Output()) + "*";
}

void ReadRecord(const std::string& record) {
  auto parts = engine::Split(record, '*');
  auto field = [&](size_t i) { return i < parts.size() ? parts[i] : std::string(); };
  PlayerData::PKEY = field(0);
  PlayerData::SCORE = ClampScore(engine::ClampToInt64(field(1)));
  PlayerData::INGAME_PLAYEDMAPS = engine::ClampToInt32(field(2));
  PlayerData::INGAME_WINS = engine::ClampToInt32(field(3));
  PlayerData::INGAME_TIME = engine::ClampToInt32(field(4));
  PlayerData::NICK = field(5);
  // Each field ends with "*", so the text after the last one is no field: a record of six
  // fields leaves the kill counter as it is.
  bool killsPresent = parts.size() > 7 || (parts.size() == 7 && !parts[6].empty());
  if (killsPresent) PlayerData::FUSBOOL.ReadSave(engine::ClampToInt32(parts[6]));
  size_t nickLength = shell::Utf8Length(PlayerData::NICK);
  if (nickLength < 2 || nickLength > 16) PlayerData::NICK = "nn";
}

// A parsed profile, or nothing when the text is not one.
bool ParseProfile(const std::string& text, pugi::xml_document& doc) {
  pugi::xml_parse_result ok =
      doc.load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_utf8);
  return ok && doc.document_element() && std::string(doc.document_element().name()) == "player";
}

std::optional<std::string> StoredToken(const char* key) {
  engine::SecretStore* store = Secrets();
  return store ? store->Get(key) : std::nullopt;
}

// One element of md5.dat: its name, whether a line break follows it, how its text is written
// from the fields and how it is read back into them. The file holds the elements in the
// table's order; reading takes them in the same order.
struct ProfileField {
  const char* element;
  bool lineBreak;
  std::string (*write)();
  void (*read)(const std::string& text);
};

using P = PlayerData;

const ProfileField kProfileFields[] = {
    {"runseed", true, [] { return Bool(P::FIRSTRUN); },
     [](const std::string& t) { P::FIRSTRUN = shell::ToLower(t) != "false"; }},
    {"language", true, [] { return P::LANGUAGE; }, [](const std::string& t) { P::LANGUAGE = t; }},
    {"fs", true, [] { return std::to_string(P::FS); },
     [](const std::string& t) { P::FS = engine::ClampToInt32(t); }},
    {"controller_type", true, [] { return P::CONTROLLER_TYPE; },
     [](const std::string& t) { P::CONTROLLER_TYPE = t == "regular" || t == "touch" ? t : "regular"; }},
    // The zoom in use is written; the stored one is read (an empty element reads as 0).
    {"GUI", true, [] { return engine::ShortestNumber(GMS::GAMEGUI_SCALE); },
     [](const std::string& t) { P::GUI = engine::ParseReal(t); }},
    {"Keys", true, [] { return JoinNumbers(P::KeyBoardInput); },
     [](const std::string& t) {
       P::KeyBoardInput.clear();
       auto keys = engine::Split(t, ',');
       if (keys.size() == 7)
         for (auto& k : keys) P::KeyBoardInput.push_back(static_cast<uint32_t>(engine::ClampToInt64(k)));
     }},
    // Read as stored; the touch-screen rule then decides (ApplyTouchScreenRule).
    {"touchscreen", true, [] { return Bool(P::TOUCHSCREEN); },
     [](const std::string& t) { P::TOUCHSCREEN = t == "true"; }},
    {"lastheroes", true, [] { return shell::Join(P::GAME_heroes ? *P::GAME_heroes : HeroList{}, ','); },
     [](const std::string& t) {
       P::GAME_heroes =
           std::make_shared<HeroList>(shell::Utf8Length(t) > 2 ? engine::Split(t, ',') : HeroList{});
     }},
    {"grafics", true, [] { return std::to_string(P::GRAFICS); },
     [](const std::string& t) { P::GRAFICS = engine::ClampToInt32(t); }},
    {"sound", true, [] { return Bool(P::SOUND); }, [](const std::string& t) { P::SOUND = t == "true"; }},
    {"lastseason", true, [] { return P::GAME_season; },
     [](const std::string& t) { P::GAME_season = t.empty() ? "herocon" : t; }},
    {"padkeys", true, [] { return shell::Join(P::PADKEYS, ','); },
     [](const std::string& t) {
       auto parts = engine::Split(t, ',');
       P::PADKEYS = shell::Utf8Length(t) > 10 && parts.size() == 8 ? parts : P::DefaultPadKeys();
     }},
    {"md5", false, [] { return PHPcode().InCode(Record()); },
     [](const std::string& t) { ReadRecord(PHPcode().OutCode(t)); }},
    {"edtr_lb", true, [] { return shell::Join(P::EDTR_lastbits, ','); },
     [](const std::string& t) { P::EDTR_lastbits = engine::Split(t, ','); }},
    {"mg_world", true, [] { return P::MG_world; }, [](const std::string& t) { P::MG_world = t; }},
    {"mg_size", true, [] { return std::to_string(P::MG_size); },
     [](const std::string& t) { P::MG_size = engine::ClampToInt32(t); }},
    {"mg_dif", true, [] { return std::to_string(P::MG_diff); },
     [](const std::string& t) { P::MG_diff = engine::ClampToInt32(t); }},
    // Tokens live in the protected store and are written empty. Those of an older profile are
    // taken only when the store has none; the Save at the end of Load moves them there.
    {"gtoken", false, [] { return std::string(); },
     [](const std::string& t) { P::GTOKEN = StoredToken(kAccessTokenKey).value_or(t); }},
    {"grtoken", false, [] { return std::string(); },
     [](const std::string& t) { P::GRTOKEN = StoredToken(kRefreshTokenKey).value_or(t); }},
    {"gtime", false, [] { return std::to_string(P::GTIMEEXP); },
     [](const std::string& t) { P::GTIMEEXP = engine::ClampToInt64(t); }},
    {"gach", false, [] { return shell::Join(P::GACH, ','); },
     [](const std::string& t) {
       auto ach = engine::Split(t, ',');
       P::GACH = ach.front().empty() ? std::vector<std::string>{} : ach;
     }},
    {"gcode", false, [] { return std::string(kCodeDecoy); }, [](const std::string& t) { P::GCODE = t; }},
    {"onlinename", false, [] { return P::ONLINENAME; }, [](const std::string& t) { P::ONLINENAME = t; }},
    {"switchafterdeath", false, [] { return Bool(P::SWITCH_AFTER_DEATH); },
     [](const std::string& t) { P::SWITCH_AFTER_DEATH = t != "false"; }},
    {"bonusweapon", false, [] { return Bool(P::BONUS_WEAPON); },
     [](const std::string& t) { P::BONUS_WEAPON = t != "false"; }},
    {"promo_steam", false, [] { return std::to_string(P::PROMO_STEAM); },
     [](const std::string& t) { P::PROMO_STEAM = t == "1" ? 1 : 0; }},
    {"promo_training", false, [] { return std::to_string(P::PROMO_TRAINING); },
     [](const std::string& t) { P::PROMO_TRAINING = t == "1" ? 1 : 0; }},
    {"ingame_kills", false, [] { return std::to_string(P::INGAME_KILLS); },
     [](const std::string& t) { P::INGAME_KILLS = engine::ClampToInt32(t); }},
    {"ingame_shoots", false, [] { return std::to_string(P::INGAME_SHOOTS); },
     [](const std::string& t) { P::INGAME_SHOOTS = engine::ClampToInt32(t); }},
    {"ingame_fury", false, [] { return std::to_string(P::INGAME_FURY); },
     [](const std::string& t) { P::INGAME_FURY = engine::ClampToInt32(t); }},
    {"guiplacer", false, [] { return JoinNumbers(P::GUIPLACE); },
     [](const std::string& t) {
       auto place = engine::Split(t, ',');
       P::GUIPLACE.clear();
       if (place.size() >= 8)
         for (auto& p : place) P::GUIPLACE.push_back(engine::ClampToInt32(p));
       else
         P::GUIPLACE.assign(8, 0);
     }},
    {"guifree", false, [] { return Bool(P::GUIFREE); },
     [](const std::string& t) { P::GUIFREE = shell::ToLower(t) == "true"; }},
};

void ReadFields(const pugi::xml_node& root) {
  for (const ProfileField& f : kProfileFields) f.read(root.child(f.element).text().get());
}

// The profile text with the texts of its token elements emptied, for a copy that is kept on disk:
// a damaged profile is never parsed, so the elements are found by their tags. A text runs to its
// end tag, or (in a cut-off file) to the next tag or the end. The tokens of complete elements
// holding no markup come back in `found` (access first, then refresh).
std::string WithoutTokens(std::string text, std::string found[2] = nullptr) {
  const char* names[] = {"gtoken", "grtoken"};
  for (int i = 0; i < 2; ++i) {
    std::string open = std::string("<") + names[i];
    std::string close = std::string("</") + names[i];
    for (size_t at = text.find(open); at != std::string::npos; at = text.find(open, at + 1)) {
      size_t after = at + open.size();
      if (after < text.size() && text[after] != '>' && text[after] != '/' &&
          !std::isspace(static_cast<unsigned char>(text[after])))
        continue;  // another element whose name starts the same way
      size_t tagEnd = text.find('>', after);
      if (tagEnd == std::string::npos || text[tagEnd - 1] == '/') continue;  // cut off in the tag, or empty
      size_t start = tagEnd + 1;
      size_t end = text.find(close, start);
      bool complete = end != std::string::npos;
      if (!complete) {
        end = text.compare(start, 9, "<![CDATA[") == 0 ? text.find("]]>", start) : text.find('<', start);
        end = end == std::string::npos ? text.size() : end + (text[end] == ']' ? 3 : 0);
      }
      std::string value = text.substr(start, end - start);
      if (found && complete && !value.empty() && value.find_first_of("<&") == std::string::npos)
        found[i] = value;
      text.erase(start, end - start);
    }
  }
  return text;
}

// Copies of damaged profiles kept by earlier runs lose any token text they still hold.
void ScrubKeptCopies() {
  for (const std::string& name : engine::ListFiles(GMS::FILEPATH)) {
    if (name.rfind(std::string(kProfileFile) + ".bad", 0) != 0) continue;
    std::string path = GMS::FILEPATH + name;
    auto text = engine::ReadFile(path);
    if (!text) continue;
    std::string scrubbed = WithoutTokens(*text);
    std::string error;
    if (scrubbed != *text && !engine::WriteFileAtomic(path, scrubbed, &error))
      engine::Trace("[SAVE FAILED] " + error);
  }
}

void ApplyTouchScreenRule(bool storedTouch) {
  if (GMS::PLATFORM != "pc") {
    PlayerData::TOUCHSCREEN = true;
    return;
  }
  bool finger = engine::Installed() && engine::Get().platform &&
                engine::Get().platform->TouchScreen() == engine::TouchScreenType::Finger;
  PlayerData::TOUCHSCREEN = finger && (storedTouch || !PlayerData::FIRSTRUN);
}

void ApplyLanguageRule() {
  std::string& lang = PlayerData::LANGUAGE;
  if (lang == "ru" || lang == "en") return;
  std::string system =
      engine::Installed() && engine::Get().platform ? engine::Get().platform->SystemLanguage() : "";
  lang = system == "ru" || system == "en" ? system : "en";
}

void StoreTokens() {
  engine::SecretStore* store = Secrets();
  if (!store) return;  // no store at all: the tokens live in memory for this run only
  auto keep = [&](const char* key, const std::string& value) {
    if (value.empty())
      store->Remove(key);
    else if (!store->Set(key, value))
      engine::Trace("[SIGN-IN KEPT IN MEMORY ONLY]");
  };
  keep(kAccessTokenKey, PlayerData::GTOKEN);
  keep(kRefreshTokenKey, PlayerData::GRTOKEN);
}

}  // namespace

void PlayerData::ForgetStoredTokens() {
  GTOKEN.clear();
  GRTOKEN.clear();
  GTIMEEXP = 0;
  if (engine::SecretStore* store = Secrets()) {
    store->Remove(kAccessTokenKey);
    store->Remove(kRefreshTokenKey);
  }
}

const std::vector<std::string>& PlayerData::DefaultPadKeys() {
  static const std::vector<std::string> keys = {"button_16", "button_17", "button_18", "button_19",
                                                "button_4",  "button_5",  "button_6",  "button_7"};
  return keys;
}

std::string PlayerData::MakePlayerKey() {
  auto now = clock ? clock() : std::chrono::system_clock::now();
  auto sinceEpoch = now.time_since_epoch();
  auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(sinceEpoch).count();
  std::time_t seconds =
      static_cast<std::time_t>(std::chrono::duration_cast<std::chrono::seconds>(sinceEpoch).count());
  std::tm utc{};
  gmtime_r(&seconds, &utc);
  int random = static_cast<int>(std::floor(shell::Rnd() * 100));
  return std::to_string(random) + std::to_string(utc.tm_mon) + std::to_string(utc.tm_year + 1900) +
         std::to_string(utc.tm_mday) + std::to_string(utc.tm_sec) +
         std::to_string(((ms % 1000) + 1000) % 1000) + std::to_string(utc.tm_hour) +
         std::to_string(utc.tm_min);
}

std::string PlayerData::ProfileText() {
  std::string o = "<player>\n";
  for (const ProfileField& f : kProfileFields) {
    o += "<";
    o += f.element;
    o += ">";
    // Only valid UTF-8 reaches the file: a text taken from outside (the online name) may hold
    // bytes that are not.
    o += shell::EscapeXml(shell::ValidUtf8(f.write()));
    o += "</";
    o += f.element;
    o += ">";
    if (f.lineBreak) o += "\n";
  }
  o += "</player>";
  return o;
}

bool PlayerData::Save() {
  if (frozen) return false;
  if (GMS::FILEPATH.empty()) {
    engine::Trace("[SAVE SKIPPED] the user folder is not known yet");
    return false;
  }
  SCORE = ClampScore(SCORE);
  // A profile held back (an unreadable one that could not be kept as a copy) is not saved: say so.
  bool ok = profileWritable_;
  if (profileWritable_) {
    std::string error;
    if (!engine::WriteFileAtomic(ProfilePath(), ProfileText(), &error)) {
      engine::Trace("[SAVE FAILED] " + error);
      ok = false;
    }
  }
  if (!SecretStuff::Write()) ok = false;
  StoreTokens();
  return ok;
}

bool PlayerData::ReplaceBrokenProfile(const std::string& why) {
  engine::Trace("[PLAYER DATA UNREADABLE] " + why);
  // The copy keeps no sign-in: tokens found whole move to the protected store (when it has
  // none), the rest are dropped.
  std::string found[2];
  auto copy = shell::KeepBrokenCopy(ProfilePath(),
                                    [&](std::string text) { return WithoutTokens(std::move(text), found); });
  if (!copy) {
    engine::Trace("[PLAYER DATA LEFT AS IT IS] the profile is not saved until the next start");
    profileWritable_ = false;
    return false;
  }
  engine::Trace("[PLAYER DATA KEPT AS " + copy->substr(copy->rfind('/') + 1) + "]");
  ResetFields();
  PKEY = MakePlayerKey();
  // The sign-in lives in the protected store, not in the damaged file: keep it.
  GTOKEN = StoredToken(kAccessTokenKey).value_or(found[0]);
  GRTOKEN = StoredToken(kRefreshTokenKey).value_or(found[1]);
  return Save();
}

void PlayerData::Load() {
  engine::Trace("[READ PLAYER DATA]");
  SecretStuff::Read();
  ScrubKeptCopies();

  std::string path = ProfilePath();
  if (!engine::FileExists(path)) {
    PKEY = MakePlayerKey();
    Save();
  }

  pugi::xml_document doc;
  auto read = [&] {
    auto text = engine::ReadFile(path);
    return text && ParseProfile(*text, doc);
  };
  if (!read()) {
    // A profile that cannot be parsed is kept beside a fresh one; a fresh one that could not
    // be written (a full disk) leaves the game running on the defaults.
    bool replaced = engine::FileExists(path) && ReplaceBrokenProfile("md5.dat is not a readable profile");
    if (!replaced || !read()) {
      PADKEYS = DefaultPadKeys();
      ApplyTouchScreenRule(false);
      ApplyLanguageRule();
      return;
    }
  }
  pugi::xml_node root = doc.document_element();

  std::string scrambled = root.child("md5").text().get();
  std::string record = PHPcode().OutCode(scrambled);
  if (record == "0") {
    // The record is lost (coins and statistics start from zero), but the old file is kept.
    engine::Trace("[PLAYER RECORD UNREADABLE]");
    if (!shell::KeepBrokenCopy(path, [](std::string text) { return WithoutTokens(std::move(text)); }))
      profileWritable_ = false;
  }
  ReadFields(root);  // the record among them
  if (GMS::DEBUG && GMS::PLATFORM == "android") PKEY = MakePlayerKey();
  ApplyTouchScreenRule(TOUCHSCREEN);
  ApplyLanguageRule();
  Save();
}

void PlayerData::FillHeroes() {
  HeroList& team = *GAME_heroes;
  if (team.size() < 3) {
    HeroList owned = PlayerOwnHeroes::Read();
    auto inTeam = [&](const std::string& name) {
      return std::find(team.begin(), team.end(), name) != team.end();
    };
    auto missing = [&] {
      return std::any_of(owned.begin(), owned.end(), [&](const std::string& n) { return !inTeam(n); });
    };
    // Random picks as long as they make progress; a hand-edited list with too few distinct
    // names (or an unlucky run of draws) ends with the first names still missing, in order.
    for (int draws = 0; team.size() < 3 && draws < 1000 && missing(); ++draws) {
      const std::string& pick = owned[static_cast<size_t>(std::floor(owned.size() * shell::Rnd()))];
      if (!inTeam(pick)) team.push_back(pick);
    }
    for (const std::string& name : owned)
      if (team.size() < 3 && !inTeam(name)) team.push_back(name);
  }
  GAME_quickheroes = GAME_heroes;
  if (!team.empty()) GAME_currentBody = team.front();
}

void PlayerData::Reset() {
  ResetFields();
  frozen = false;
  profileWritable_ = true;
  SecretStuff::Reset();
}

void PlayerData::ResetFields() {
  SCORE = 50000;
  INGAME_PLAYEDMAPS = INGAME_WINS = INGAME_TIME = INGAME_KILLS = INGAME_FURY = INGAME_SHOOTS = 0;
  FUSBOOL = SensInt();
  NICK = "nn";
  PKEY.clear();
  ONLINENAME = "anonimus";
  LANGUAGE = "auto";
  FS = 0;
  SOUND = true;
  GRAFICS = 1;
  CONTROLLER_TYPE = "regular";
  TOUCHSCREEN = false;
  GUI = 0;
  GUIPLACE.assign(9, 0);
  GUIFREE = false;
  FIRSTRUN = true;
  SWITCH_AFTER_DEATH = true;
  BONUS_WEAPON = true;
  GAME_heroes = std::make_shared<HeroList>();
  GAME_quickheroes.reset();
  GAME_currentBody = "solder";
  GAME_episode = 1;
  GAME_season = "herocon";
  MG_world = "dcity";
  MG_size = 5;
  MG_diff = 2;
  GTOKEN.clear();
  GRTOKEN.clear();
  GTIMEEXP = 0;
  GCODE.clear();
  GACH.clear();
  PROMO_STEAM = PROMO_TRAINING = 0;
  PADKEYS.clear();
  KeyBoardInput.clear();
  EDTR_lastbits.clear();
}
