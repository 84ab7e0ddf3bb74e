#pragma once
// The region list of a run-time atlas, written as text:
//   <TextureAtlas>
//   <SubTexture name='N' x='X'  y='Y' width='W' height='H' />
//   </TextureAtlas>
// one line per region, single quotes, two blanks before y. Names are escaped as XML attribute
// text, so a name with "&" or "'" still reads back.
#include <string>

#include "engine/Geometry.h"

namespace shell {

class RegionList {
 public:
  void Add(const std::string& name, const engine::IntRect& r);
  // The text so far: the opening line and one line per region.
  const std::string& Lines() const { return text_; }
  // The whole list, closed.
  std::string Text() const { return text_ + "</TextureAtlas>"; }
  int Count() const { return count_; }

 private:
  std::string text_ = "<TextureAtlas>\n";
  int count_ = 0;
};

// &, <, >, ' and " as entities.
std::string EscapeXmlAttribute(const std::string& s);

}  // namespace shell
