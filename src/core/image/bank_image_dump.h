#pragma once
#include <string>

#include <vector>

#include "core/common/difference.h"
#include "core/image/bank_image_decoder.h"

namespace quillon::image {

// A decoded image as dump-image prints it: readable lines, or one JSON document (valid UTF-8
// whatever the image holds).
std::string imageDumpText(const DecodedImage& d);
std::string imageDumpJson(const DecodedImage& d);

// The fields of the JSON dump that differ between two images, each named by its place in the
// document ("block.name_of_station", "connections[1].num_input") with both values (a string as
// itself, a number or list as JSON); a connection in one image only is one Entry (its fields
// as JSON).
std::vector<common::Difference> imageDifferences(const DecodedImage& a, const DecodedImage& b);

}  // namespace quillon::image
