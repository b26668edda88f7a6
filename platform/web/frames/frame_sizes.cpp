#include "platform/web/frames/frame_sizes.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <numeric>
#include <string>

namespace vetra::web {
namespace {

enum class Kind { pixels, percent, relative };

struct Part {
  Kind kind = Kind::relative;
  double value = 1;
};

std::vector<Part> ReadParts(std::string_view sizes)
{
  std::vector<Part> parts;
  std::size_t start = 0;
  while (start <= sizes.size()) {
    const std::size_t comma = std::min(sizes.find(',', start), sizes.size());
    std::string item(sizes.substr(start, comma - start));
    std::erase_if(item, [](unsigned char c) { return std::isspace(c) != 0; });
    start = comma + 1;
    if (item.empty()) {
      if (comma == sizes.size()) break;
      continue;
    }
    Part part;
    const double number = std::strtod(item.c_str(), nullptr);
    if (item.back() == '*') {
      part.kind = Kind::relative;
      part.value = item.size() == 1 ? 1 : std::max(number, 0.0);
    } else if (item.back() == '%') {
      part.kind = Kind::percent;
      part.value = std::max(number, 0.0);
    } else {
      part.kind = Kind::pixels;
      part.value = std::max(number, 0.0);
    }
    parts.push_back(part);
  }
  return parts;
}

// Whole pixels for shares that add up to `total`, the rounding's rest given to the last ones.
std::vector<int> Fit(const std::vector<double>& wanted, int total)
{
  std::vector<int> out(wanted.size(), 0);
  const double sum = std::accumulate(wanted.begin(), wanted.end(), 0.0);
  if (wanted.empty()) return out;
  int given = 0;
  double running = 0;
  for (std::size_t i = 0; i < wanted.size(); ++i) {
    // Each edge at the rounded place of the running sum, so the rest is spread, not piled up.
    running += sum > 0 ? wanted[i] * total / sum : static_cast<double>(total) / static_cast<double>(wanted.size());
    const int edge = i + 1 == wanted.size() ? total : static_cast<int>(running + 0.5);
    out[i] = std::max(edge - given, 0);
    given += out[i];
  }
  return out;
}

}  // namespace

std::vector<int> DivideFrameLengths(std::string_view sizes, int total)
{
  total = std::max(total, 0);
  std::vector<Part> parts = ReadParts(sizes);
  if (parts.empty()) return {total};

  std::vector<double> length(parts.size(), 0);
  double fixed = 0;
  double weights = 0;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    switch (parts[i].kind) {
      case Kind::pixels: length[i] = parts[i].value; break;
      case Kind::percent: length[i] = parts[i].value * total / 100.0; break;
      case Kind::relative: weights += parts[i].value; break;
    }
    if (parts[i].kind != Kind::relative) fixed += length[i];
  }
  const bool anyRelative = std::any_of(parts.begin(), parts.end(), [](const Part& p) { return p.kind == Kind::relative; });
  if (anyRelative && fixed <= total) {
    // What the fixed parts leave goes to the relative ones by their weights (all equal when
    // every weight is 0).
    const double rest = total - fixed;
    std::size_t relatives = 0;
    for (const Part& p : parts) relatives += p.kind == Kind::relative ? 1 : 0;
    for (std::size_t i = 0; i < parts.size(); ++i) {
      if (parts[i].kind != Kind::relative) continue;
      length[i] = weights > 0 ? rest * parts[i].value / weights : rest / static_cast<double>(relatives);
    }
    return Fit(length, total);
  }
  // Fixed parts that ask for more than there is (the relative ones then get nothing), or that
  // leave some over with nothing relative to take it: all scaled to the whole.
  return Fit(length, total);
}

}  // namespace vetra::web
