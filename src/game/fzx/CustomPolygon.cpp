/*
 * Turns a body's drawn outline into convex shape definitions, the only polygons the engine takes.
 * CP starts with the inert box, then appends what Pieces makes of the outline; Pieces cleans the
 * points, closes the line and lets Chipmunk's decomposition cut it. An unusable outline leaves the
 * box alone, so the body keeps its mass but touches nothing.
 */
#include "game/fzx/CustomPolygon.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/Trace.h"
#include "game/fzx/Fzx.h"

extern "C" {
#include <chipmunk/cpPolyline.h>
}

namespace game {

std::vector<std::vector<cpVect>> CustomPolygon::Pieces(const std::vector<Point>& outline) {
  std::vector<cpVect> pts;
  for (const Point& p : outline) {
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) return {};
    cpVect v = cpv(p.x, p.y);
    if (pts.empty() || !cpveql(pts.back(), v)) pts.push_back(v);
  }
  // An outline may come already closed: a square given as five points is cut to four here and gets
  // its closing point back below, so `n` is 5.
  if (pts.size() > 1 && cpveql(pts.front(), pts.back())) pts.pop_back();
  if (pts.size() < 3 || pts.size() > kMaxPoints) return {};
  double area = cpAreaForPoly(static_cast<int>(pts.size()), pts.data(), 0);
  if (std::fabs(area) < 1e-6) return {};
  // The decomposition wants the engine's winding and a closed line.
  if (area < 0) std::reverse(pts.begin(), pts.end());
  const size_t n = pts.size() + 1;
  auto* line = static_cast<cpPolyline*>(std::calloc(1, sizeof(cpPolyline) + n * sizeof(cpVect)));
  line->count = line->capacity = static_cast<int>(n);
  for (size_t i = 0; i < pts.size(); ++i) line->verts[i] = pts[i];
  line->verts[pts.size()] = pts.front();
  cpPolylineSet* set = cpPolylineConvexDecomposition(line, 0.1);
  std::vector<std::vector<cpVect>> pieces;
  for (int i = 0; set && i < set->count; ++i) {
    const cpPolyline* piece = set->lines[i];
    std::vector<cpVect> corners(piece->verts, piece->verts + piece->count);
    // Pieces come back closed, while a polygon shape wants each corner once.
    if (corners.size() > 1 && cpveql(corners.front(), corners.back())) corners.pop_back();
    if (corners.size() >= 3) pieces.push_back(std::move(corners));
  }
  // True frees the lines along with the set; their corners were copied above.
  if (set) cpPolylineSetFree(set, true);
  cpPolylineFree(line);
  return pieces;
}

std::vector<ShapeDef> CustomPolygon::CP(const Body& body, double w, double h) {
  const double e = Fzx::Safe(body.bouncy), f = Fzx::Safe(body.friction), d = Fzx::Safe(body.mass, 1);
  std::vector<ShapeDef> defs;
  ShapeDef filler;
  filler.kind = ShapeDef::Kind::Poly;
  filler.points = {cpv(-w / 2, -h / 2), cpv(w / 2, -h / 2), cpv(w / 2, h / 2), cpv(-w / 2, h / 2)};
  filler.elasticity = e;
  filler.friction = f;
  filler.density = d;
  filler.inert = true;
  defs.push_back(filler);
  if (!body.fzx_csvector) return defs;
  auto pieces = Pieces(*body.fzx_csvector);
  // An outline without points is passed over silently; one with points but no pieces is named in
  // the trace.
  if (pieces.empty() && !body.fzx_csvector->empty())
    engine::Trace("[FZX OUTLINE " + body.name + " NOT USABLE]");
  for (auto& corners : pieces) {
    ShapeDef s;
    s.kind = ShapeDef::Kind::Poly;
    s.points = std::move(corners);
    s.elasticity = e;
    s.friction = f;
    s.density = d;
    defs.push_back(std::move(s));
  }
  return defs;
}

}  // namespace game
