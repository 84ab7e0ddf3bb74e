/*
 * Builds the sign-in page, the lobby and its leaderboard cards, and works out which achievements
 * are open. Sign-in goes from the page's answer to a code, from the code to a token, and back to
 * the lobby once the reply is accepted. The lobby lays out its local parts first and then starts a
 * LobbyChain, whose hooks write the status text and pass the entries to ShowCards, which makes a
 * PlayerFacer for each. The callbacks of both screens capture a bare this, so pending work has to
 * be cancelled before a screen goes.
 */
#include "menu/screens/OnlineScreens.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "engine/Display.h"
#include "menu/GUI.h"
#include "menu/StGUI.h"
#include "menu/controls/ButtonGUI.h"
#include "menu/controls/MultiSlider.h"
#include "menu/popups/PopUpTextSimple.h"
#include "shell/GMS.h"
#include "shell/Lang.h"
#include "shell/PlayerData.h"
#include "shell/SeasonInformer.h"

namespace {

float Unit() {
  return static_cast<float>(GMS::GUI_SCALE);
}

// Null while the menu atlas is not there, so callers test the result before making an image.
engine::TexturePtr Picture(const std::string& name) {
  return StGUI::atlas ? StGUI::atlas->GetTexture(name) : nullptr;
}

std::string Lower(std::string s) {
  // The lambda takes an unsigned char because tolower is undefined for negative values, which
  // bytes above 127 can be in a plain char. The text is changed byte by byte, not letter by
  // letter.
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
  return s;
}

// Without a "MyMaps" season the count is 0, which keeps the engineer achievement shut.
int OwnMaps() {
  auto season = SeasonInformer::GetSeason("MyMaps");
  return season ? season->epTotal : 0;
}

// An achievement's description in a text pop-up over the lobby; the back action closes it.
void ShowNote(const std::string& achievement) {
  if (!StGUI::STAGE) return;
  StGUI::STAGE->AddChild(PopUpTextSimple::Create(achievement));
}

}  // namespace

// ---------------------------------------------------------------- achievements

const std::vector<std::string> AchivmentSender::ACH = {"achievement_the_first", "achievement_recruit",
                                                       "achievement_badguyminator", "achievement_engineer",
                                                       "achievement_maximal_gorb"};

// The profile is read once, here; later progress shows only in a new object. The bars are
// inclusive: 1000 kills open badguyminator and 999 do not, 3600 of INGAME_TIME opens recruit and
// 3599 does not. The first achievement has no condition.
AchivmentSender::AchivmentSender() {
  const int64_t kills = PlayerData::FUSBOOL.Output();
  ACH_OPEN.push_back("achievement_the_first");
  if (PlayerData::INGAME_PLAYEDMAPS >= 1000) ACH_OPEN.push_back("achievement_maximal_gorb");
  if (kills >= 1000) ACH_OPEN.push_back("achievement_badguyminator");
  // The description says more than 5; the bar is 10 maps.
  if (OwnMaps() >= 10) ACH_OPEN.push_back("achievement_engineer");
  if (PlayerData::INGAME_TIME >= 3600) ACH_OPEN.push_back("achievement_recruit");
}

bool AchivmentSender::Open(const std::string& name) const {
  return std::find(ACH_OPEN.begin(), ACH_OPEN.end(), name) != ACH_OPEN.end();
}

// Hands over the whole open list; nothing is filtered at this point.
int AchivmentSender::UploadAchivments(GooglePlay& client) const {
  return client.UnlockAchievements(ACH_OPEN);
}

// ---------------------------------------------------------------- player card

PlayerFacer::PlayerFacer(const ProfileGP& entry) {
  name = "card";
  const float u = Unit();
  // The entry marked `my` swaps the colours: BADCOLOR becomes its background, and its score and
  // name are drawn in BACKCOLOR, so it stands out in the row.
  const engine::Rgb back = entry.my ? GUI::BADCOLOR : GUI::BACKCOLOR;
  const engine::Rgb text = entry.my ? GUI::BACKCOLOR : GUI::DEFCOLOR;
  const engine::Rgb nameColour = entry.my ? GUI::BACKCOLOR : GUI::BADCOLOR;
  const engine::Rgb tint = entry.my ? GUI::DEFCOLOR : GUI::BADCOLOR;
  auto bg = engine::Quad::Create(50 * u, 72 * u, back);
  bg->name = "cardback";
  AddChild(bg);
  // Stays 0 when the atlas has no placeholder photo, and the score and name then move up to the
  // card's top.
  float y = 0;
  if (engine::TexturePtr t = Picture("achvs-NOFOTO_00")) {
    photo_ = engine::Image::Create(t);
    photo_->name = "photo";
    photo_->scaleX = photo_->scaleY = u;
    photo_->color = tint;
    AddChild(photo_);
    y = photo_->Height();
  }
  auto score =
      engine::TextField::Create(50 * u, 10 * u, online::KillText(entry.score, true), "pixo", 8 * u, text);
  score->name = "score";
  score->y = y;
  AddChild(score);
  auto who = engine::TextField::Create(50 * u, 8 * u, Lower(entry.name), "pixo", 6 * u, nameColour);
  who->name = "name";
  who->y = y + 10 * u;
  AddChild(who);
  // No placeholder means no fetch either: the arriving picture takes its size and its place from
  // photo_.
  if (photo_ && online::AvatarFetch::ShouldFetch(entry.avatar)) {
    // The fetch dies with the card, so no arrival outlives it.
    fetch_ = std::make_unique<online::AvatarFetch>(entry.avatar, [this](engine::Picture picture) {
      // An empty picture leaves the placeholder standing, and the divisions below never see a zero
      // size.
      if (!photo_ || picture.Width() <= 0 || picture.Height() <= 0) return;
      // The placeholder's size as shown, scale included, is what the new picture must fill. Each
      // axis is fitted by itself: a placeholder 100 wide and a picture 50 wide give scaleX 2,
      // whatever scaleY becomes, so a picture of another shape is stretched.
      const float w = photo_->Width(), h = photo_->Height();
      auto got = engine::Image::Create(engine::Texture::FromPicture(std::move(picture)));
      got->name = "photo";
      got->scaleX = w / got->Width();
      got->scaleY = h / got->Height();
      // The index is read before the removal so the new picture goes in at the same depth; a
      // negative index puts it on top instead.
      int at = GetChildIndex(photo_.get());
      RemoveChild(photo_.get(), true);
      photo_ = got;
      AddChildAt(got, at < 0 ? NumChildren() : at);
    });
  }
}

PlayerFacer::~PlayerFacer() {
  // Ends the fetch while the photo and the sprite are still whole, since its callback works on
  // both.
  fetch_.reset();
}

// ---------------------------------------------------------------- sign-in

LoginScreen::LoginScreen() : GUIScreenBasic(true), client_(GMS::GOOGLE_PLAY) {
  name = "gp.login";
  GUI::backscreen = "gp.lobby";
  const float u = Unit();
  auto back = ButtonGUI::Create("menu.back", "", "button-left_00");
  back->scaleX = back->scaleY = u;
  back->x = u;
  back->y = u;
  AddChild(back);
  // The status text and the sign-in page share one rectangle below the back button, a unit away
  // from the left, right and lower edges. With u = 2 and a screen 320 wide, w is 316. The lower
  // limit of 1 keeps the size positive on a very small screen.
  const float top = back->y + back->Height() + u;
  const float w = std::max(1.0f, static_cast<float>(GMS::screenX) - 2 * u);
  const float h = std::max(1.0f, static_cast<float>(GMS::screenY) - top - u);
  auto status = engine::TextField::Create(w, h, Lang::GS("ggl.loading"), "pixo", 8 * u, GUI::DEFCOLOR);
  status->name = "status";
  status->x = u;
  status->y = top;
  // A bare pointer for later text changes; the child list keeps the field alive.
  status_ = status.get();
  AddChild(status);
  // Leaving cancels the page and any token request; their answers never run afterwards.
  ListernerX([client = client_] {
    if (client) client->CleanSWW();
  });
  // Tested only after the back button and the status exist, so a screen without a client still
  // shows the error and a way out.
  if (!client_) {
    status_->SetText(Lang::GS("ggl.error"));
    return;
  }
  client_->StageLogin({u, top, w, h},
                      [this](const std::string& act, const std::string& value) { Answer(act, value); });
}

void LoginScreen::Answer(const std::string& act, const std::string& value) {
  // Comes before the token request on purpose: CleanSWW also cancels token requests, so calling it
  // after CodeToToken would end the one just begun. From here the value counts as a code only when
  // act is "doneReadyForToken".
  client_->CleanSWW();
  if (act != "doneReadyForToken") {
    status_->SetText(Lang::GS("ggl.error"));
    return;
  }
  client_->CodeToToken(value, [this](const std::string& text) { TokenReply(text); });
}

void LoginScreen::TokenReply(const std::string& text) {
  // A plain text search for the three field names, so an error reply or a cut-off one is turned
  // down before ReadNewToken sees it.
  const bool complete = text.find("access_token") != std::string::npos &&
                        text.find("token_type") != std::string::npos &&
                        text.find("id_token") != std::string::npos;
  if (complete && client_->ReadNewToken(text)) {
    // Goes to the lobby, which the constructor set as the back screen. Nothing of this screen is
    // touched after the call, as it may be gone by then.
    GUI::BackScreen();
    return;
  }
  status_->SetText(Lang::GS("ggl.error"));
}

// ---------------------------------------------------------------- lobby

LocalScore::LocalScore() : GUIScreenBasic(true), client_(GMS::GOOGLE_PLAY) {
  name = "gp.lobby";
  GUI::backscreen = "menu.main";
  const float u = Unit();
  const float sw = static_cast<float>(GMS::screenX), sh = static_cast<float>(GMS::screenY);

  auto kills = engine::TextField::Create(sw, 24 * u, online::KillText(PlayerData::FUSBOOL.Output(), false),
                                         "gorb", 18 * u, 0xFFFFFF);
  kills->name = "kills";
  AddChild(kills);

  auto back = ButtonGUI::Create("menu.back", "", "button-left_00");
  back->scaleX = back->scaleY = u;
  back->x = u;
  back->y = u;
  AddChild(back);
  auto login = ButtonGUI::Create("gp.login", "", "button-gLogin_00", "CLICK", 0xFFFFFF);
  login->Smooth();
  // Brings the button to the back button's height. Height includes the present scale, hence the
  // product: at scale 1, with a height of 40 against 20, the new scale is 0.5. A height of 0 is
  // skipped to avoid the division.
  if (login->Height() > 0) login->scaleX = login->scaleY = login->scaleY * back->Height() / login->Height();
  login->x = sw - login->Width() - u;
  login->y = u;
  AddChild(login);
  const bool signedIn = GooglePlay::SignedIn();
  if (signedIn) {
    auto logout = ButtonGUI::Create("logout", "", "button-logout_00", "", 0, [](const std::string&) {
      GooglePlay::Logout();
      // Opening the lobby again rebuilds it, this time without the logout button.
      GUI::NavigateTo("gp.lobby");
    });
    logout->scaleX = logout->scaleY = u;
    // Counted from the login button's left edge, so that button must have its final scale and x by
    // now.
    logout->x = login->x - logout->Width() - u;
    logout->y = u;
    AddChild(logout);
  }

  // The achievement row, a carousel at the left.
  const AchivmentSender sender;
  std::vector<engine::DisplayPtr> badges;
  // A unit of 3 gives 1, a unit of 4 gives 2; a unit of 1 would floor to 0, and the lower limit
  // makes it 1.
  const float medal = std::max(1.0f, std::floor(u / 2));  // half the zoom, whole pixels
  for (const std::string& ach : AchivmentSender::ACH) {
    auto b = ButtonGUI::Create(ach, "", "achvs-" + ach + "_00", "CLICK", 0,
                               [](const std::string& n) { ShowNote(n); });
    b->scaleX = b->scaleY = medal;
    // A locked badge is only dimmed; it can still be pressed for its description.
    b->alpha = sender.Open(ach) ? 1.0f : 0.2f;
    badges.push_back(b);
  }
  auto row = MultiSlider::Create(badges);
  row->name = "achievements";
  row->x = u;
  row->y = 26 * u;
  AddChild(row);

  auto status = engine::TextField::Create(sw, std::max(1.0f, sh - 26 * u), Lang::GS("ggl.loginneed"), "pixo",
                                          8 * u, GUI::BADCOLOR);
  status->name = "status";
  status->y = 26 * u;
  status->touchable = false;  // it lies over the achievement row
  status_ = status.get();
  AddChild(status);

  // Where the carousel of the cards goes, once they have come.
  cards_ = engine::Sprite::Create();
  cards_->name = "cards";
  cards_->y = 40 * u;
  AddChild(cards_);

  // Leaving ends the chain, which cancels the client's running request.
  ListernerX([this] { chain_.reset(); });
  chain_ = std::make_unique<online::LobbyChain>(
      client_, sender.ACH_OPEN,
      online::LobbyChain::Hooks{
          [this](const std::string& key) { status_->SetText(key.empty() ? "" : Lang::GS(key)); },
          [this](const std::vector<ProfileGP>& entries) { ShowCards(entries); }});
  // Started last, because the hooks write to status_ and cards_, which must both be set, and
  // chain_ must already own the chain if an answer comes at once.
  chain_->Start();
}

LocalScore::~LocalScore() {
  // Members are destroyed in reverse order, so cards_ would go before chain_; ending the chain
  // here keeps its hooks from meeting a screen half taken apart.
  chain_.reset();
}

void LocalScore::ShowCards(const std::vector<ProfileGP>& entries) {
  // Old cards go first, so a new answer replaces the row and an empty one leaves it blank.
  cards_->RemoveChildren(true);
  if (entries.empty()) return;
  // Highest score first, as the entries come; each card named apart so the keys reach each.
  std::vector<engine::DisplayPtr> cards;
  for (const ProfileGP& e : entries) {
    auto card = std::make_shared<PlayerFacer>(e);
    // Replaces the name "card" that each PlayerFacer gives itself: the first becomes "card0", the
    // next "card1".
    card->name = "card" + std::to_string(cards.size());
    cards.push_back(card);
  }
  auto row = MultiSlider::Create(cards);
  row->name = "cardrow";
  cards_->AddChild(row);
  row->Focus();
}
