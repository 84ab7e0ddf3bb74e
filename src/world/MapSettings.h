#pragma once
// The settings of the current map and the layer numbers the cell rules use.
#include <functional>
#include <optional>
#include <pugixml.hpp>
#include <string>
#include <vector>

namespace world {

// A point with real coordinates (pixels or cells, as each user says).
struct RealPoint {
  double x = 0, y = 0;
  bool operator==(const RealPoint&) const = default;
};

class MapSettings {
 public:
  // Layer numbers; every user of the store sets them first (0 until set).
  static int CHEK_LAYER;        // 3: solid and active tiles, queries and collapse rules
  static int BACKGROUND_LAYER;  // 1: background tiles and automatic backgrounds
  static int OVERBODYLAYER;     // 5: decorations over bodies, never written to a map file
  // The numbers the game and the editor use.
  static void SetLayers() {
    CHEK_LAYER = 3;
    BACKGROUND_LAYER = 1;
    OVERBODYLAYER = 5;
  }

  static std::string BACKGROUND;  // Data/Textures/Backgrounds/<name>.png; "" until read
  static double GRAVITY;          // 0 until read
  static std::string BACKGROUND_TYPE;
  static std::optional<std::vector<std::string>> PRESETTEDHEROES;
  static std::string GROUP_FILL;
  static RealPoint POINT_PLAYER;  // pixels

  // The largest landing coordinate (pixels) and gravity a map may give; beyond them, and for
  // what is no number, the reader takes the value of a missing setting and traces the problem.
  static constexpr double kMaxLanding = (1 << 24) * 16.0;
  static constexpr double kMaxGravity = 1000;
  using Problem = std::function<void(const std::string&)>;

  // Sets the settings from the `infos` of a map document; the layer numbers stay. A background
  // name that the file-name check refuses reads as "bluecity". Problems go to the trace.
  static void ReadMapSettings(const pugi::xml_document& doc);
  // The same problems, one line each, without setting anything (the map check).
  static void CheckMapSettings(const pugi::xml_document& doc, const Problem& problem);
  // "color", "onelayerpattern" or "normal" for a background name.
  static std::string BackgroundType(const std::string& background);

  static void Reset();
};

}  // namespace world
