#pragma once
// The body catalogue: one template Body per body name, built from the body files, the model
// files and the custom hero files, and the factory of every body in play.
#include <cstdint>
#include <limits>
#include <map>
#include <pugixml.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "game/Body.h"
#include "game/Documents.h"

namespace game {

class BodyMaker {
 public:
  using BodyDocuments = DocumentList;
  using ModelDocuments = KeyedDocuments;

  // The body that stands in for any name the catalogue lacks.
  static inline const std::string BASICBODY = "goose";

  static inline std::map<std::string, BodyPtr, std::less<>> list;
  // The fields GetBody copies from a template; belongs to the last fill.
  static inline std::vector<std::string> atrList;
  // The highest hero stats met since start-up, for the hero cards' bars; never lowered.
  static inline int32_t MAXHEALTH = std::numeric_limits<int32_t>::min();
  static inline double MAXSPEED = 0;
  static inline double MAXJUMP = 0;

  // Rebuilds the catalogue from the body documents (shipped files and custom heroes, read in the
  // order given: a later body of a name replaces an earlier one) and the model documents keyed by
  // model name. With `filter` (the game), only the bodies of `useList` stay, with the bodies their
  // deaths and fury forms bring in.
  static void SetBodysXML(const BodyDocuments& bodys, const ModelDocuments& models, bool filter = false,
                          const std::vector<std::string>& useList = {});
  // A new body copied from the template of that name, or of BASICBODY when the name is missing.
  // `ingame` also arms it with its weapon and sets its coin value.
  static BodyPtr GetBody(std::string_view name, bool ingame = true);
  // Drops the catalogue and its copy list (the maxima stay).
  static void Clean();

  // Clean, and the maxima back to their start values.
  static void Reset();
};

}  // namespace game
