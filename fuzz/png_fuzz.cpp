// PNG decoding; a picture that decodes is written again and must read back the same.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "FuzzSupport.h"
#include "engine/Picture.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzsupport::QuietTrace();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  engine::Picture picture;
  std::string error;
  if (!engine::DecodePng(fuzzsupport::Text(data, size), picture, &error)) return 0;
  if (picture.Empty()) std::abort();
  engine::Picture back;
  if (!engine::DecodePng(engine::EncodePng(picture), back, &error) || !(back == picture)) std::abort();
  return 0;
}
