/*
 * Finds the parts of a style sheet that name other files, and rewrites them. WithoutCommentMarks
 * drops the markup comment marks that stand outside strings. LeadingImports walks the opening
 * statements with NextStatement and AtRuleEnd, and reads each @import with ReadImport.
 * ResolveSheetUrls rewrites every url() outside strings as a quoted, combined address. Each scan
 * steps over quoted strings the same way, a backslash skipping the character after it, so a quote
 * or mark inside a string never starts or ends anything. The positions LeadingImports gives hold
 * only for the very text it was passed.
 */
#include "platform/web/style/sheet_imports.h"

#include <algorithm>

#include "platform/base/text.h"
#include "platform/web/loading/address.h"

namespace vetra::web {
namespace {

constexpr std::size_t npos = std::string_view::npos;
constexpr std::string_view kBlanks = " \t\r\n\f";

std::string_view Trimmed(std::string_view text)
{
  const auto first = text.find_first_not_of(kBlanks);
  if (first == npos) return {};
  // first was found, so the last non-blank exists too, at or after first.
  return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix)
{
  return text.size() >= prefix.size() && EqualsNoCase(text.substr(0, prefix.size()), prefix);
}

// Where the statement after `at` starts, past blanks and the markup comment delimiters.
std::size_t NextStatement(std::string_view sheet, std::size_t at)
{
  while (true) {
    at = sheet.find_first_not_of(kBlanks, at);
    if (at == npos) return npos;
    // Each mark is stepped over whole and the blanks after it skipped again, so "<!-- @import ..."
    // still finds the rule.
    if (sheet.substr(at).starts_with("<!--")) at += 4;
    else if (sheet.substr(at).starts_with("-->")) at += 3;
    else return at;
  }
}

// The end of an at-rule starting at `at`, as the layout reads it: its ";", or its block's closing
// brace; npos when it runs to the sheet's end.
std::size_t AtRuleEnd(std::string_view sheet, std::size_t at)
{
  const std::size_t end = sheet.find_first_of("{;", at);
  if (end == npos || sheet[end] == ';') return end;
  // Counts from the block's own brace: "@media x { a { } }" goes to depth 1, 2, 1, 0 and ends at
  // its last brace; braces left unclosed run to npos.
  int depth = 0;
  for (std::size_t i = end; i < sheet.size(); ++i) {
    if (sheet[i] == '{') ++depth;
    else if (sheet[i] == '}' && --depth == 0) return i;
  }
  return npos;
}

// The address and media of an @import rule's text after its keyword.
void ReadImport(std::string_view body, SheetImport& rule)
{
  body = Trimmed(body);
  // LeadingImports keeps the ";" in the rule's text; it is dropped here so it is not read as
  // media.
  if (body.ends_with(';')) body = Trimmed(body.substr(0, body.size() - 1));
  std::string_view rest;
  if (StartsWithNoCase(body, "url(")) {
    const std::size_t close = body.find(')');
    if (close == npos) return;
    // For example "url( 'a.css' ) print" gives the url a.css and the media print.
    std::string_view inner = Trimmed(body.substr(4, close - 4));
    if (inner.size() >= 2 && (inner.front() == '"' || inner.front() == '\'') && inner.back() == inner.front())
      inner = inner.substr(1, inner.size() - 2);
    rule.url = std::string(inner);
    rest = body.substr(close + 1);
  } else if (!body.empty() && (body.front() == '"' || body.front() == '\'')) {
    const std::size_t close = body.find(body.front(), 1);
    if (close == npos) return;
    rule.url = std::string(body.substr(1, close - 1));
    rest = body.substr(close + 1);
  } else {
    // Neither form, like an unclosed bracket or quote above, leaves url and media empty.
    return;
  }
  rule.media = std::string(Trimmed(rest));
}

bool IsNameChar(char c)
{
  // Bytes of 0x80 and up count as name characters, so a "url(" right after a UTF-8 letter is read
  // as the end of a longer name and left alone.
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
         (static_cast<unsigned char>(c) & 0x80) != 0;
}

// The layout finds a url()'s end at its first ")" and splits declarations at ";"; quotes, braces,
// "<" (a STYLE element's end) and comment marks would cut the sheet elsewhere than it means.
bool ReadsBackWhole(std::string_view address)
{
  for (char c : address) {
    if (static_cast<unsigned char>(c) < 0x20 || c == '"' || c == '\'' || c == '(' || c == ')' || c == ';' ||
        c == '{' || c == '}' || c == '<')
      return false;
  }
  return address.find("/*") == npos && address.find("*/") == npos;
}

}  // namespace

std::string WithoutCommentMarks(std::string_view sheet)
{
  std::string out;
  out.reserve(sheet.size());
  for (std::size_t i = 0; i < sheet.size(); ++i) {
    const char c = sheet[i];
    if (c == '"' || c == '\'') {
      std::size_t close = i + 1;
      while (close < sheet.size() && sheet[close] != c) close += sheet[close] == '\\' ? 2 : 1;
      // An unclosed string, or a backslash as its last character, runs to the sheet's end and is
      // copied whole.
      close = std::min(close, sheet.size() - 1);
      out.append(sheet, i, close - i + 1);
      i = close;
    } else if (sheet.substr(i).starts_with("<!--")) {
      // With the loop's own increment this passes all 4 bytes of "<!--"; the 2 below pass the 3 of
      // "-->".
      i += 3;
    } else if (sheet.substr(i).starts_with("-->")) {
      i += 2;
    } else {
      out += c;
    }
  }
  return out;
}

std::vector<SheetImport> LeadingImports(std::string_view sheet)
{
  std::vector<SheetImport> imports;
  std::size_t at = NextStatement(sheet, 0);
  // Only statements starting with '@' can come before the imports; the first other rule ends the
  // scan.
  while (at != npos && sheet[at] == '@') {
    const std::size_t end = AtRuleEnd(sheet, at);
    // An at-rule that runs to the end takes the rest of the sheet; otherwise ruleEnd is just past
    // its ";" or closing brace.
    const std::size_t ruleEnd = end == npos ? sheet.size() : end + 1;
    const std::string_view rule = sheet.substr(at, ruleEnd - at);
    if (StartsWithNoCase(rule, "@import")) {
      SheetImport import{at, ruleEnd, {}, {}};
      // 7 is the length of "@import".
      ReadImport(rule.substr(7), import);
      imports.push_back(std::move(import));
    } else if (!StartsWithNoCase(rule, "@charset")) {
      // An @charset is passed over; any other at-rule ends the list.
      break;
    }
    at = NextStatement(sheet, ruleEnd);
  }
  return imports;
}

std::string ResolveSheetUrls(std::string_view sheet, const std::string& sheetAddress,
                             std::vector<std::string>* addresses)
{
  std::string out;
  std::size_t copied = 0;
  for (std::size_t i = 0; i < sheet.size(); ++i) {
    const char c = sheet[i];
    if (c == '"' || c == '\'') {
      // A string's text is no url(), whatever it holds.
      std::size_t close = i + 1;
      while (close < sheet.size() && sheet[close] != c) close += sheet[close] == '\\' ? 2 : 1;
      i = close;
      continue;
    }
    // Matches "url(" in any case, but not where a name character stands before it.
    if ((c != 'u' && c != 'U') || !StartsWithNoCase(sheet.substr(i), "url(") || (i > 0 && IsNameChar(sheet[i - 1])))
      continue;
    std::size_t argument = sheet.find_first_not_of(kBlanks, i + 4);
    if (argument == npos) break;
    std::string_view url;
    std::size_t close = npos;
    if (sheet[argument] == '"' || sheet[argument] == '\'') {
      const std::size_t quote = sheet.find(sheet[argument], argument + 1);
      if (quote == npos) break;
      url = sheet.substr(argument + 1, quote - argument - 1);
      // Anything between the closing quote and ")" is dropped with the old text.
      close = sheet.find(')', quote + 1);
    } else {
      close = sheet.find(')', argument);
      if (close != npos) url = Trimmed(sheet.substr(argument, close - argument));
    }
    if (close == npos) break;
    // The UTF-8 url is turned into system text to be combined with the sheet's address, then back
    // into UTF-8 to be written; an empty url() stays empty.
    const std::string address = url.empty() ? std::string() : CombineAddress(sheetAddress, Cp949(url));
    const std::string written = Utf8(address);
    const bool whole = ReadsBackWhole(written);
    // Only addresses that are written into the sheet are reported.
    if (whole && !address.empty() && addresses != nullptr) addresses->push_back(address);
    // The text since the last url() is copied as it stands, and the scan goes on past this url()'s
    // ")".
    out.append(sheet, copied, i - copied);
    out += "url(\"";
    if (whole) out += written;
    out += "\")";
    copied = close + 1;
    i = close;
  }
  out.append(sheet, copied);
  return out;
}

}  // namespace vetra::web
