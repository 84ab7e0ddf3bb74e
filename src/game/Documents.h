#pragma once
// Parsed data files as the catalogues take them: a list of documents in reading order, or
// documents keyed by name. The loaders own their documents (maps of owning pointers); the two
// helpers give the catalogues a view of them.
#include <map>
#include <pugixml.hpp>
#include <string>
#include <vector>

namespace game {

using DocumentList = std::vector<const pugi::xml_document*>;
using KeyedDocuments = std::map<std::string, const pugi::xml_document*, std::less<>>;

// In key order.
template <class Owning>
DocumentList ListOf(const Owning& documents) {
  DocumentList out;
  for (const auto& [key, doc] : documents) out.push_back(&*doc);
  return out;
}

template <class Owning>
KeyedDocuments KeyedOf(const Owning& documents) {
  KeyedDocuments out;
  for (const auto& [key, doc] : documents) out.emplace(key, &*doc);
  return out;
}

}  // namespace game
