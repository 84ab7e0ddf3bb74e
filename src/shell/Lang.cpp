#include "shell/Lang.h"

#include <pugixml.hpp>

#include "engine/Files.h"
#include "engine/Trace.h"
#include "shell/GMS.h"
#include "shell/PlayerData.h"
#include "shell/TextUtil.h"

namespace {

// All the text below an element, markup inside it left out; line breaks are kept. The walk
// keeps no stack of its own, since a pack may nest elements deeper than the stack goes.
void CollectText(pugi::xml_node node, std::string& out) {
  struct Collector : pugi::xml_tree_walker {
    std::string& text;
    explicit Collector(std::string& t) : text(t) {}
    bool for_each(pugi::xml_node& n) override {
      if (n.type() == pugi::node_pcdata || n.type() == pugi::node_cdata) text += n.value();
      return true;
    }
  } collector(out);
  node.traverse(collector);
}

}  // namespace

void Lang::SetLang(const std::string& lang) {
  dictionary_.clear();
  std::string folder = engine::AppFolder() + "Lang/";
  for (const std::string& file : engine::ListFiles(folder)) {
    if (shell::ToLower(file).find("developers") != std::string::npos) continue;  // the credits
    constexpr size_t kLangPackCap = 16 << 20;  // the shipped packs hold a few KiB
    auto text = engine::ReadFile(folder + file, kLangPackCap);
    pugi::xml_document doc;
    if (!text || !doc.load_buffer(text->data(), text->size(), pugi::parse_default, pugi::encoding_utf8)) {
      engine::Trace("[LANG PACK UNREADABLE] " + file);
      continue;
    }
    for (pugi::xml_node entry : doc.document_element().children()) {
      if (entry.type() != pugi::node_element) continue;
      std::string content;
      if (pugi::xml_node own = lang.empty() ? pugi::xml_node() : entry.child(lang.c_str()))
        CollectText(own, content);
      dictionary_[shell::ToLower(entry.attribute("name").value())] = shell::ToLower(content);
    }
  }
  PlayerData::LANGUAGE = lang;
  PlayerData::Save();
  GMS::CleanMemory();
}

std::string Lang::GS(const std::string& key) {
  std::string k = shell::ToLower(key);
  auto it = dictionary_.find(k);
  if (it != dictionary_.end() && !it->second.empty()) return it->second;
  return k;
}

void Lang::Reset() {
  dictionary_.clear();
}
