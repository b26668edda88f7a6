#pragma once
// The style sheets a page links and imports, read as the layout is to read them.
//
// The page host asks, while the page's files arrive, which further ones its sheets name (sheets
// they import, pictures their rules show), and once all are in, for the page as the layout reads
// it: each sheet a LINK gives stands in the LINK's place as a STYLE element, each @import is
// replaced by the sheet it names, and the MEDIA of a LINK or STYLE and the media of an @import
// become an @media block round their sheet (the layout reads no MEDIA attribute); every url() of a
// linked or imported sheet is read against that sheet's own address, and the "<!--" and "-->"
// round a page's style are taken out. The layout is
// so given every sheet it reads in the page itself, and the pre-check counts them as it counts
// the page's own STYLE elements: a sheet cannot take the layout past what the page may.
//
// Imports nest at most kMaxImportDepth deep, a sheet never imports one it is inside of, and a page
// reads at most kMaxSheetReadings sheets: past these an import is left out, as browsers of the
// pages' time stopped at a few levels and a few dozen sheets.

#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/web/document/dom.h"
#include "platform/web/loading/fetch.h"
#include "platform/web/style/sheet_charset.h"

namespace vetra::web {

inline constexpr int kMaxImportDepth = 4;
inline constexpr std::size_t kMaxSheetReadings = 128;
// The pictures of linked and imported sheets that are fetched with the page.
inline constexpr std::size_t kMaxSheetPictures = 1000;

class PageStyleSheets {
public:
  // What an address holds: nullopt while it has not arrived (an http file on its way, or not yet
  // asked for); a file the page may not read is a failed FetchedPage.
  using Lookup = std::function<std::optional<FetchedPage>(const std::string& address)>;

  // A new page, at `pageAddress` (system text), whose own charset is `pageCharset` ("" for the
  // system's code page 949).
  void Start(std::string pageAddress, std::string pageCharset);

  // The addresses (system text) the page's sheets name that have not arrived: the sheets they
  // import, and the http pictures their rules show.
  std::vector<std::string> Wanted(const Document& page, const Lookup& lookup);
  // Whether `address` is a sheet Wanted asked for: once it arrives, it may name further ones.
  bool Awaits(const std::string& address) const { return m_asked.contains(address); }

  // Once the page's files are in (what has not arrived is left out): `layoutSource` becomes the
  // page as the layout reads it with its sheets, where they change it. False, with `why`, when the
  // sheets take the page past `limits`: more style than a page may hold, or more matching.
  bool Apply(const Document& page, const Lookup& lookup, const PageLimits& limits, std::string& layoutSource,
             std::string& why);

private:
  struct Composition;
  Composition Compose(const Document& page, const Lookup& lookup, std::size_t byteBudget, bool trace);
  const SheetText* Load(const std::string& address, const std::string& referrerCharset, const Lookup& lookup,
                        Composition& composition);
  std::string Flatten(const std::string& sheet, const std::string& address, const std::string& charset, int depth,
                      bool resolveUrls, const Lookup& lookup, Composition& composition);

  std::string m_pageAddress;
  std::string m_pageCharset;
  // Sheets read so far (by address and the charset they fall back on): nullopt for one that failed.
  std::map<std::string, std::optional<SheetText>> m_read;
  std::set<std::string> m_asked;
};

}  // namespace vetra::web
