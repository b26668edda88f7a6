#include "platform/web/style/page_style_sheets.h"

#include <algorithm>
#include <cstdint>
#include <set>

#include "platform/base/text.h"
#include "platform/base/trace.h"
#include "platform/web/document/html_writer.h"
#include "platform/web/loading/address.h"
#include "platform/web/style/sheet_imports.h"
#include "platform/web/style/sheet_link.h"
#include "platform/web/style/style_cost.h"

namespace vetra::web {
namespace {

void Trace(const std::string& utf8)
{
  win::OutputDebugStringA(Cp949(utf8 + "\r\n"));
}

// An imported sheet's blocks left open end with it, as they would at the end of a sheet of its
// own, so they do not take in the rules of the sheet that imports it. Braces are counted as the
// layout counts them.
void CloseBlocks(std::string& sheet)
{
  std::size_t open = 0;
  for (char c : sheet) {
    if (c == '{') ++open;
    else if (c == '}' && open > 0) --open;
  }
  sheet.append(open, '}');
}

bool IsBlank(const std::string& text)
{
  return text.find_first_not_of(" \t\r\n\f") == std::string::npos;
}

// A sheet's text without its comments and comment marks, as it is put together.
std::string SheetAsRead(std::string_view sheet)
{
  return WithoutCommentMarks(StyleWithoutComments(sheet));
}

// The sheet inside an @media block of `media` (a media list as a MEDIA attribute or an @import
// writes it), or as it is for all media. A brace or ";" in the list would end the block early.
std::string ForMedia(std::string media, std::string sheet)
{
  std::erase_if(media, [](char c) { return c == '{' || c == '}' || c == ';'; });
  if (IsBlank(media)) return sheet;
  CloseBlocks(sheet);
  return "@media " + media + " {\n" + sheet + "\n}\n";
}

}  // namespace

struct PageStyleSheets::Composition {
  std::size_t byteBudget = 0;
  bool trace = false;  // left-out imports are said (once, when the page is put together)
  // The sheets the layout reads in place of these STYLE and LINK elements.
  std::map<const Node*, std::string> sheets;
  std::vector<std::string> chain;  // the sheets being read, the outermost first
  std::vector<std::string> missing;
  std::vector<std::string> pictures;
  std::size_t readings = 0;
  std::size_t bytesRead = 0;
  bool overBudget = false;
};

void PageStyleSheets::Start(std::string pageAddress, std::string pageCharset)
{
  m_pageAddress = std::move(pageAddress);
  m_pageCharset = std::move(pageCharset);
  m_read.clear();
  m_asked.clear();
}

const SheetText* PageStyleSheets::Load(const std::string& address, const std::string& referrerCharset,
                                       const Lookup& lookup, Composition& composition)
{
  const std::string key = address + '\n' + referrerCharset;
  auto found = m_read.find(key);
  if (found == m_read.end()) {
    std::optional<FetchedPage> fetched = lookup(address);
    if (!fetched) {
      composition.missing.push_back(address);
      return nullptr;
    }
    if (!fetched->ok) {
      Trace("Cannot read the style sheet " + Utf8(address) + ": " + fetched->error);
      m_read[key] = std::nullopt;
      return nullptr;
    }
    found = m_read.emplace(key, SheetTextToUtf8(fetched->bytes, fetched->contentType, referrerCharset)).first;
  }
  if (!found->second) return nullptr;
  // What is read counts before it is put together, so that a sheet read many times is stopped
  // before it takes the memory it asks for.
  composition.bytesRead += found->second->utf8.size();
  if (composition.bytesRead > composition.byteBudget) {
    composition.overBudget = true;
    return nullptr;
  }
  return &*found->second;
}

std::string PageStyleSheets::Flatten(const std::string& sheet, const std::string& address, const std::string& charset,
                                     int depth, bool resolveUrls, const Lookup& lookup, Composition& composition)
{
  const std::vector<SheetImport> imports = LeadingImports(sheet);
  std::string out;
  for (const SheetImport& import : imports) {
    if (composition.overBudget) return out;
    if (import.url.empty()) continue;
    const std::string target = CombineAddress(address, Cp949(import.url));
    const auto leaveOut = [&](const std::string& reason) {
      if (composition.trace) Trace("The style sheet " + Utf8(target) + " is left out: " + reason);
    };
    if (depth >= kMaxImportDepth) {
      leaveOut("imports nest more than " + std::to_string(kMaxImportDepth) + " deep");
      continue;
    }
    if (std::find(composition.chain.begin(), composition.chain.end(), target) != composition.chain.end()) {
      leaveOut("it imports itself");
      continue;
    }
    if (composition.readings >= kMaxSheetReadings) {
      leaveOut("the page reads more than " + std::to_string(kMaxSheetReadings) + " style sheets");
      continue;
    }
    ++composition.readings;
    const SheetText* imported = Load(target, charset, lookup, composition);
    if (imported == nullptr) continue;
    composition.chain.push_back(target);
    std::string inner = Flatten(SheetAsRead(imported->utf8), target, imported->charset, depth + 1, true, lookup,
                                composition);
    composition.chain.pop_back();
    CloseBlocks(inner);
    out += ForMedia(import.media, std::move(inner)) + "\n";
  }
  const std::string_view rest = std::string_view(sheet).substr(imports.empty() ? 0 : imports.back().end);
  out += resolveUrls ? ResolveSheetUrls(rest, address, &composition.pictures) : std::string(rest);
  return out;
}

PageStyleSheets::Composition PageStyleSheets::Compose(const Document& page, const Lookup& lookup,
                                                     std::size_t byteBudget, bool trace)
{
  Composition composition;
  composition.byteBudget = byteBudget;
  composition.trace = trace;
  page.ForEachElement([&](const Node& element) {
    if (composition.overBudget) return;
    if (element.IsElement("style") && !element.foreign) {
      const std::string written = StyleWithoutComments(element.TextContent());
      const std::string own = WithoutCommentMarks(written);
      const std::string media = element.AttributeOr("media");
      if (own == written && LeadingImports(own).empty() && IsBlank(media)) return;  // read as written
      // The layout reads a MEDIA attribute on no element: the sheet says it itself.
      composition.sheets[&element] =
          ForMedia(media, Flatten(own, m_pageAddress, m_pageCharset, 0, false, lookup, composition));
      return;
    }
    if (!element.IsElement("link") || !IsStyleSheetLink(element.AttributeOr("rel"), element.AttributeOr("type")))
      return;
    const std::string href = element.AttributeOr("href");
    if (IsBlank(href)) return;
    const std::string address = CombineAddress(m_pageAddress, Cp949(href));
    if (composition.readings >= kMaxSheetReadings) {
      if (composition.trace)
        Trace("The style sheet " + Utf8(address) + " is left out: the page reads more than " +
              std::to_string(kMaxSheetReadings) + " style sheets");
      return;
    }
    ++composition.readings;
    const SheetText* sheet = Load(address, m_pageCharset, lookup, composition);
    if (sheet == nullptr) return;
    composition.chain = {address};
    composition.sheets[&element] = ForMedia(
        element.AttributeOr("media"),
        Flatten(SheetAsRead(sheet->utf8), address, sheet->charset, 0, true, lookup, composition));
    composition.chain.clear();
  });
  return composition;
}

std::vector<std::string> PageStyleSheets::Wanted(const Document& page, const Lookup& lookup)
{
  Composition composition = Compose(page, lookup, kPageLimits.styleBytes, false);
  std::vector<std::string> wanted = std::move(composition.missing);
  m_asked.insert(wanted.begin(), wanted.end());
  std::set<std::string> pictures;
  for (std::string& picture : composition.pictures) {
    if (pictures.size() >= kMaxSheetPictures) break;
    if (ClassifyAddress(picture).kind == AddressKind::Http && pictures.insert(picture).second)
      wanted.push_back(std::move(picture));
  }
  return wanted;
}

bool PageStyleSheets::Apply(const Document& page, const Lookup& lookup, const PageLimits& limits,
                            std::string& layoutSource, std::string& why)
{
  const std::string tooMuchStyle = "more than " + std::to_string(limits.styleBytes / 1024) + " KB of style";
  Composition composition = Compose(page, lookup, limits.styleBytes, true);
  if (composition.overBudget) {
    why = tooMuchStyle;
    return false;
  }
  if (composition.sheets.empty()) return true;

  const SheetTexts sheetOf = [&](const Node& element) -> const std::string* {
    const auto found = composition.sheets.find(&element);
    return found != composition.sheets.end() ? &found->second : nullptr;
  };
  // The page's style as the layout reads it: its style attributes and every sheet in its place.
  std::size_t bytes = 0;
  page.ForEachElement([&](const Node& element) {
    if (const std::string* attribute = element.Attribute("style")) bytes += attribute->size();
    if (const std::string* sheet = sheetOf(element)) bytes += sheet->size();
    else if (element.IsElement("style")) bytes += element.TextContent().size();
  });
  if (bytes > limits.styleBytes) {
    why = tooMuchStyle;
    return false;
  }
  const StyleCost cost =
      StyleMatchingCost(page, {limits.styleCompoundsAtElements, limits.styleMatches, limits.styleTests}, sheetOf);
  if (cost.compoundsAtElements > limits.styleCompoundsAtElements) {
    why = "more than " + std::to_string(limits.styleCompoundsAtElements) + " style selector compounds at elements";
    return false;
  }
  if (cost.matches > limits.styleMatches) {
    why = "more than " + std::to_string(limits.styleMatches) + " style selectors matching elements";
    return false;
  }
  if (cost.tests > limits.styleTests) {
    why = "style that takes more than " + std::to_string(static_cast<std::uint64_t>(limits.styleTests)) +
          " selector tests";
    return false;
  }
  layoutSource = WriteHtml(page, sheetOf);
  return true;
}

}  // namespace vetra::web
