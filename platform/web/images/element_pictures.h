#pragma once
// The pictures a page names, so they can be fetched with it: the SRC of IMG and of INPUT
// type=image, the BACKGROUND attribute, and url() in style attributes and STYLE elements
// (style sheets that other sheets import are not pictures). Addresses are as the page writes
// them (UTF-8), to be read against the page's address.

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "platform/web/document/dom.h"

namespace vetra::web {

// The most pictures of different addresses one page fetches: far more than a page shows, and few
// enough that a page cannot make the viewer open connections without end.
inline constexpr std::size_t kMaxPagePictures = 500;

// Gathers the pictures of a page element by element, in document order: each address once, as
// `resolve` makes it whole from what the page writes; past kMaxPagePictures the rest are left out.
class PagePictureCollector {
public:
  using Resolver = std::function<std::string(const std::string& written)>;
  explicit PagePictureCollector(Resolver resolve) : m_resolve(std::move(resolve)) {}
  // The addresses `element` adds to the page's pictures.
  std::vector<std::string> Add(const Node& element);
  bool LeftOut() const { return m_leftOut; }  // the page named more

private:
  Resolver m_resolve;
  std::unordered_set<std::string> m_seen;
  bool m_leftOut = false;
};

// The pictures one element names, in the order it names them.
std::vector<std::string> PicturesOfElement(const Node& element);

// The url() addresses of style text that name pictures (not those of @import).
std::vector<std::string> PicturesOfStyle(std::string_view css);

}  // namespace vetra::web
