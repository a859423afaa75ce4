#pragma once
#include <string>

#include "core/image/bank_image_decoder.h"

namespace quillon::image {

// A decoded image as dump-image prints it: readable lines, or one JSON document (valid UTF-8
// whatever the image holds).
std::string imageDumpText(const DecodedImage& d);
std::string imageDumpJson(const DecodedImage& d);

}  // namespace quillon::image
