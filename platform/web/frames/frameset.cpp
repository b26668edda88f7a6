/*
 * Lays out a frameset tree inside a rectangle. Reader walks each FRAMESET, cuts its area into
 * row-major cells after taking the borders off, and recurses into nested framesets. It gathers
 * into one FramesetLayout the frames, the dividers between parts, and each frameset's row and
 * column lengths keyed by its node. The stored lengths have the same keys as FramesetDrags, so
 * lengths the user dragged can be passed back in and take the place of the rows and cols
 * attributes. DragDivider moves one divider within such a list.
 */
#include "platform/web/frames/frameset.h"

#include <algorithm>
#include <cstdlib>

#include "platform/base/text.h"
#include "platform/web/frames/frame_sizes.h"

namespace vetra::web {
namespace {

// True only for an attribute that is present and reads "0" or "no" in any case. A missing
// attribute gives false.
bool SaysNo(const std::string* value)
{
  return value != nullptr && (*value == "0" || EqualsNoCase(*value, "no"));
}

// One Reader serves the whole recursion. out collects results from every level, and maxFrames
// counts frames across all of them.
struct Reader {
  std::size_t maxFrames;
  const FramesetDrags& drags;
  FramesetLayout out;

  // The border between a frameset's parts: its BORDER (or FRAMESPACING), else none when it says
  // frameborder=no, else the parent's.
  static int BorderOf(const Node& frameset, int inherited)
  {
    // The first of border or framespacing that is present wins, even when it is not a number: atoi
    // then gives 0. The result is clamped to 0..100.
    for (const char* name : {"border", "framespacing"})
      if (const std::string* value = frameset.Attribute(name)) return std::clamp(std::atoi(value->c_str()), 0, 100);
    if (SaysNo(frameset.Attribute("frameborder"))) return 0;
    return inherited;
  }

  // Dragged lengths are written back as "a,b," pixel parts with nothing relative, so
  // DivideFrameLengths scales them to the current length. For example, {100,300} in 800 pixels
  // gives 200 and 600.
  static std::vector<int> Lengths(const std::string* sizes, int total, const std::vector<int>* dragged)
  {
    if (dragged != nullptr && !dragged->empty()) {
      // The user's lengths, scaled to the frameset's length now.
      std::string asText;
      for (int length : *dragged) asText += std::to_string(length) + ",";
      return DivideFrameLengths(asText, total);
    }
    return DivideFrameLengths(sizes != nullptr ? *sizes : std::string(), total);
  }

  void Read(const Node& frameset, FrameRect area, int border, bool frameBorder, int depth)
  {
    border = BorderOf(frameset, border);
    if (const std::string* fb = frameset.Attribute("frameborder")) frameBorder = !SaysNo(fb);
    const std::string* rowSizes = frameset.Attribute("rows");
    const std::string* colSizes = frameset.Attribute("cols");
    const auto dragged = [&](const std::map<const Node*, std::vector<int>>& map) {
      const auto found = map.find(&frameset);
      return found == map.end() ? nullptr : &found->second;
    };
    // The parts' count first, so that the borders come off the length before it is divided.
    const std::size_t rowCount = DivideFrameLengths(rowSizes ? *rowSizes : std::string(), 1000).size();
    const std::size_t colCount = DivideFrameLengths(colSizes ? *colSizes : std::string(), 1000).size();
    const int rowGaps = border * static_cast<int>(rowCount - 1);
    const int colGaps = border * static_cast<int>(colCount - 1);
    const std::vector<int> rows = Lengths(rowSizes, std::max(area.Height() - rowGaps, 0), dragged(drags.rows));
    const std::vector<int> cols = Lengths(colSizes, std::max(area.Width() - colGaps, 0), dragged(drags.cols));

    // Stored whether or not they came from a drag, so the next drag starts from what is shown.
    out.lengths.rows[&frameset] = rows;
    out.lengths.cols[&frameset] = cols;
    std::vector<const Node*> parts;
    for (const auto& child : frameset.children)
      if (child->IsElement("frame") || child->IsElement("frameset")) parts.push_back(child.get());

    // Cells run row by row, and each next cell starts one border past the last. Part i takes cell
    // i, and parts beyond the cells get no place.
    std::vector<FrameRect> cells;
    int y = area.top;
    for (std::size_t r = 0; r < rows.size(); ++r) {
      int x = area.left;
      for (std::size_t c = 0; c < cols.size(); ++c) {
        cells.push_back({x, y, x + cols[c], y + rows[r]});
        x += cols[c] + border;
      }
      y += rows[r] + border;
    }

    // Which parts may move: a divider moves unless a frame beside it says noresize.
    std::vector<bool> fixed(parts.size(), false);
    for (std::size_t i = 0; i < parts.size() && i < cells.size(); ++i)
      fixed[i] = parts[i]->IsElement("frame") && parts[i]->Attribute("noresize") != nullptr;
    // A cell with no part behind it counts as movable. Nested framesets are never fixed here.
    const auto partFixed = [&](std::size_t r, std::size_t c) {
      const std::size_t i = r * cols.size() + c;
      return i < fixed.size() && fixed[i];
    };
    // With no border there are no dividers to grab. A row divider spans the whole width and moves
    // only if no frame above or below it, in any column, says noresize.
    if (border > 0) {
      y = area.top;
      for (std::size_t r = 0; r + 1 < rows.size(); ++r) {
        y += rows[r];
        bool resizable = true;
        for (std::size_t c = 0; c < cols.size(); ++c) resizable = resizable && !partFixed(r, c) && !partFixed(r + 1, c);
        out.dividers.push_back({{area.left, y, area.right, y + border}, false, resizable, &frameset, r});
        y += border;
      }
      int x = area.left;
      for (std::size_t c = 0; c + 1 < cols.size(); ++c) {
        x += cols[c];
        bool resizable = true;
        for (std::size_t r = 0; r < rows.size(); ++r) resizable = resizable && !partFixed(r, c) && !partFixed(r, c + 1);
        out.dividers.push_back({{x, area.top, x + border, area.bottom}, true, resizable, &frameset, c});
        x += border;
      }
    }

    if (parts.size() > cells.size()) out.leftOut = true;  // more parts than the frameset has places
    for (std::size_t i = 0; i < parts.size() && i < cells.size(); ++i) {
      const Node& part = *parts[i];
      if (part.IsElement("frameset")) {
        // A frameset at kMaxFrameDepth is dropped and marked as left out, not laid out.
        if (depth + 1 >= kMaxFrameDepth) {
          out.leftOut = true;
          continue;
        }
        // A nested frameset inherits this one's border and frameborder unless it sets its own.
        Read(part, cells[i], border, frameBorder, depth + 1);
        continue;
      }
      if (out.frames.size() >= maxFrames) {
        out.leftOut = true;
        continue;
      }
      FrameInfo frame;
      frame.source = part.AttributeOr("src");
      frame.name = part.AttributeOr("name");
      frame.place = cells[i];
      const std::string scrolling = ToLowerAscii(part.AttributeOr("scrolling"));
      // Read without case. Any value other than no or yes is automatic.
      frame.scrolling = scrolling == "no" ? FrameScrolling::no : scrolling == "yes" ? FrameScrolling::yes : FrameScrolling::automatic;
      frame.noResize = part.Attribute("noresize") != nullptr;
      frame.border = part.Attribute("frameborder") ? !SaysNo(part.Attribute("frameborder")) : frameBorder;
      // Margins are set only when the attribute is present, clamped to 0..1000.
      if (const std::string* m = part.Attribute("marginwidth")) frame.marginWidth = std::clamp(std::atoi(m->c_str()), 0, 1000);
      if (const std::string* m = part.Attribute("marginheight")) frame.marginHeight = std::clamp(std::atoi(m->c_str()), 0, 1000);
      out.frames.push_back(std::move(frame));
    }
  }
};

}  // namespace

// Takes the last HTML child of the root, then the first FRAMESET directly under it. Anything
// deeper is not seen.
const Node* TopFrameset(const Document& page)
{
  const Node* html = nullptr;
  for (const auto& child : page.Root().children)
    if (child->IsElement("html")) html = child.get();
  if (html == nullptr) return nullptr;
  for (const auto& child : html->children)
    if (child->IsElement("frameset")) return child.get();
  return nullptr;
}

FramesetLayout LayOutFrameset(const Node& frameset, FrameRect area, std::size_t maxFrames, const FramesetDrags& drags)
{
  Reader reader{maxFrames, drags, {}};
  // The top frameset starts with the default border, frame borders on, and depth 0.
  reader.Read(frameset, area, kDefaultFrameBorder, true, 0);
  return std::move(reader.out);
}

// Moves the edge between parts index and index + 1 while keeping their sum. For example, {100,200}
// with a delta of 300 is clamped to 200, giving {300,0}. An index with no part after it returns
// the list unchanged.
std::vector<int> DragDivider(std::vector<int> lengths, std::size_t index, int delta)
{
  if (index + 1 >= lengths.size()) return lengths;
  delta = std::clamp(delta, -lengths[index], lengths[index + 1]);
  lengths[index] += delta;
  lengths[index + 1] -= delta;
  return lengths;
}

}  // namespace vetra::web
