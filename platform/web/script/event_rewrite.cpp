/*
 * Copies a script's text one character at a time and replaces each "function ID::NAME" head with
 * "function __event$ID$NAME", recording the element id, event name and new name for each one.
 * String literals and comments are passed through whole, so a head written inside them is left
 * alone. Bytes at or above 0x80 count as identifier characters, so multibyte names stay one word.
 * Everything after a rewritten head, such as its parameters and body, is copied unchanged.
 */
#include "platform/web/script/event_rewrite.h"

namespace vetra::web {
namespace {

bool IsIdentifierChar(char c)
{
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
         c == '$' || static_cast<unsigned char>(c) >= 0x80;
}

std::size_t SkipBlanks(std::string_view code, std::size_t i)
{
  while (i < code.size() && (code[i] == ' ' || code[i] == '\t' || code[i] == '\r' || code[i] == '\n')) ++i;
  return i;
}

std::size_t IdentifierEnd(std::string_view code, std::size_t i)
{
  while (i < code.size() && IsIdentifierChar(code[i])) ++i;
  return i;
}

}  // namespace

RewrittenScript RewriteEventHandlers(std::string_view code)
{
  RewrittenScript result;
  std::string& out = result.code;
  std::size_t i = 0;
  while (i < code.size()) {
    const char c = code[i];
    if (c == '"' || c == '\'') {
      const std::size_t start = i++;
      while (i < code.size() && code[i] != c && code[i] != '\n') i += code[i] == '\\' ? 2 : 1;
      // Steps past the closing quote. min keeps the end in range when the literal runs to the end
      // of the text, or when an escape stepped past it.
      i = std::min(i + 1, code.size());
      out.append(code.substr(start, i - start));
      continue;
    }
    if (code.substr(i, 2) == "//") {
      // find gives npos when the last line has no newline, and min turns that into the end of the
      // text.
      const std::size_t end = std::min(code.find('\n', i), code.size());
      out.append(code.substr(i, end - i));
      i = end;
      continue;
    }
    if (code.substr(i, 2) == "/*") {
      const std::size_t close = code.find("*/", i + 2);
      const std::size_t end = close == std::string_view::npos ? code.size() : close + 2;
      out.append(code.substr(i, end - i));
      i = end;
      continue;
    }
    // Requiring a non-identifier character before the keyword keeps names such as myfunction from
    // matching.
    const bool wordStart = i == 0 || !IsIdentifierChar(code[i - 1]);
    if (wordStart && code.substr(i, 8) == "function" && i + 8 < code.size() && !IsIdentifierChar(code[i + 8])) {
      const std::size_t idStart = SkipBlanks(code, i + 8);
      const std::size_t idEnd = IdentifierEnd(code, idStart);
      const std::size_t colons = SkipBlanks(code, idEnd);
      // Without an identifier followed by "::", this is an ordinary function head, and the
      // fallback below copies it character by character.
      if (idEnd > idStart && code.substr(colons, 2) == "::") {
        const std::size_t nameStart = SkipBlanks(code, colons + 2);
        const std::size_t nameEnd = IdentifierEnd(code, nameStart);
        if (nameEnd > nameStart) {
          NamedEventHandler handler{std::string(code.substr(idStart, idEnd - idStart)),
                                    std::string(code.substr(nameStart, nameEnd - nameStart)), {}};
          // Example: "function btnOk::onclick(e)" gives id "btnOk" and event "onclick", writes
          // "function __event$btnOk$onclick", and resumes at "(e)".
          handler.functionName = "__event$" + handler.elementId + "$" + handler.eventName;
          out += "function " + handler.functionName;
          result.handlers.push_back(std::move(handler));
          i = nameEnd;
          continue;
        }
      }
    }
    out.push_back(c);
    ++i;
  }
  return result;
}

}  // namespace vetra::web
