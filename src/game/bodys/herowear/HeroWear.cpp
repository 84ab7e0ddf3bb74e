/*
 * Builds the four slot lists from wear XML files and answers name look-ups in them. Read parses
 * the files into documents and hands pointers to ReadDocuments, which empties the lists, turns
 * each element into a Wear, raises its cost, files it by type and finally sorts each slot. The
 * lists are shared static state, so a new read replaces the earlier catalogue. Get finds nothing
 * until a read has filled them.
 */
#include "game/bodys/herowear/HeroWear.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>
#include <memory>

#include "engine/Files.h"
#include "engine/Trace.h"
#include "world/XmlFiles.h"

namespace game {
namespace {

// Cost steps are whole coins: each addition is cut toward zero.
int32_t AddCut(int32_t cost, double add) {
  double v = std::trunc(static_cast<double>(cost) + add);
  // A NaN or infinite sum leaves the cost as it was, and the clamp keeps the conversion to int32_t
  // in range.
  if (!std::isfinite(v)) return cost;
  v = std::clamp(v, double(std::numeric_limits<int32_t>::min()), double(std::numeric_limits<int32_t>::max()));
  return static_cast<int32_t>(v);
}

// The steps stay separate because each one is cut. Cost 100 with addfly, jump 0.5 and health 20
// goes 10100, 12600, 12800.
void RaiseCost(Wear& w) {
  if (w.addfire) w.cost = AddCut(w.cost, 5000);
  if (w.addfly) w.cost = AddCut(w.cost, 10000);
  if (w.addshok) w.cost = AddCut(w.cost, 2000);
  w.cost = AddCut(w.cost, w.jump * 5000);
  w.cost = AddCut(w.cost, w.speed * 10000);
  w.cost = AddCut(w.cost, w.health * 10.0);
}

std::vector<WearPtr>* SlotList(const std::string& type) {
  if (type == "head") return &HeroWear::head;
  if (type == "body") return &HeroWear::body;
  if (type == "leg") return &HeroWear::leg;
  if (type == "weapon") return &HeroWear::weapon;
  return nullptr;
}

bool IsWearFile(const std::string& fileName) {
  std::string lower = fileName;
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower.size() > 1 && lower.find(".xml", 1) != std::string::npos;
}

}  // namespace

void HeroWear::Read() {
  std::string folder = engine::AppFolder() + "Data/Wear/";
  std::vector<world::XmlDocument> docs;
  for (const std::string& file : engine::ListFiles(folder)) {
    if (!IsWearFile(file)) continue;
    // A file that is missing or does not parse is skipped with a trace line.
    if (world::XmlDocument doc = world::ReadXmlFile(folder + file)) docs.push_back(std::move(doc));
  }
  // The view holds bare pointers into docs, which owns the documents and must live until
  // ReadDocuments returns.
  DocumentList view;
  for (const auto& d : docs) view.push_back(d.get());
  ReadDocuments(view);
}

void HeroWear::ReadDocuments(const DocumentList& documents) {
  Reset();
  for (const pugi::xml_document* doc : documents) {
    if (!doc) continue;
    for (pugi::xml_node element : doc->document_element().children()) {
      if (element.type() != pugi::node_element) continue;
      auto item = std::make_shared<Wear>();
      item->name = element.attribute("name").value();
      item->type = element.attribute("type").value();
      // Absent attributes read as empty strings, so an element with neither name nor type is
      // dropped here too.
      if (item->name == item->type) continue;
      world::ReadFields(*item, element, WearFields());
      RaiseCost(*item);
      // An item whose type is none of the four slots is dropped without a trace line.
      if (std::vector<WearPtr>* slot = SlotList(item->type)) slot->push_back(std::move(item));
    }
  }
  // Items of equal cost keep their file order.
  for (std::vector<WearPtr>* slot : {&head, &body, &leg, &weapon})
    std::stable_sort(slot->begin(), slot->end(),
                     [](const WearPtr& a, const WearPtr& b) { return a->cost < b->cost; });
}

WearPtr HeroWear::Get(std::string_view name) {
  for (const std::vector<WearPtr>* slot : {&head, &body, &leg, &weapon})
    for (const WearPtr& item : *slot)
      if (item->name == name) return item;
  return nullptr;
}

void HeroWear::Reset() {
  head.clear();
  body.clear();
  leg.clear();
  weapon.clear();
}

}  // namespace game
