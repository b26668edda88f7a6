#pragma once
// The boundary to libpng for reading: any PNG as red, green, blue and alpha bytes a pixel, rows
// top-down, with libpng's failures turned into no picture.

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace vetra::image {

struct RgbaPicture {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;  // width * 4 bytes a row, rows top-down
};

// Nothing when the bytes are no whole PNG libpng accepts, or its picture has more than
// `maxPixels` pixels (refused before anything of that size is made).
std::optional<RgbaPicture> DecodePngRgba(std::span<const std::uint8_t> bytes, std::int64_t maxPixels);

}  // namespace vetra::image
