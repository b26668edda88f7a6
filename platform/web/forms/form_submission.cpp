/*
 * Turns a form into what it sends. SuccessfulFields picks the name and value pairs from the live
 * field state. EncodeFormPairs writes them in the urlencoded form. BuildFormRequest resolves the
 * action against the page, runs both steps and places the result in the query for GET or in the
 * body for POST. Each pair passes through line-break normalising, then charset conversion, then
 * percent escaping, in that order, so the CR LF bytes and the code page 949 bytes are the ones
 * that get escaped.
 */
#include "platform/web/forms/form_submission.h"

#include <cstdint>

#include "platform/base/text.h"
#include "platform/web/forms/form_fields.h"
#include "platform/web/loading/address.h"

namespace vetra::web {
namespace {

// The length of the UTF-8 character that starts with `lead` (1 for a stray byte).
std::size_t CharLength(unsigned char lead)
{
  // Lead bytes F8 to FF fall through to the next test and get 1, so they are copied as single
  // bytes.
  if (lead >= 0xF0 && lead < 0xF8) return 4;
  if (lead >= 0xE0) return lead < 0xF0 ? 3 : 1;
  if (lead >= 0xC0) return 2;
  return 1;
}

// Decodes one UTF-8 character already cut by CharLength. For example, 😀 is F0 9F 98 80, which
// gives (0x1F << 12) | (0x18 << 6) = 0x1F600 = 128512.
std::uint32_t CodePoint(std::string_view character)
{
  const auto byte = [&](std::size_t i) { return static_cast<std::uint32_t>(static_cast<unsigned char>(character[i])); };
  switch (character.size()) {
    case 2: return ((byte(0) & 0x1F) << 6) | (byte(1) & 0x3F);
    case 3: return ((byte(0) & 0x0F) << 12) | ((byte(1) & 0x3F) << 6) | (byte(2) & 0x3F);
    case 4: return ((byte(0) & 0x07) << 18) | ((byte(1) & 0x3F) << 12) | ((byte(2) & 0x3F) << 6) | (byte(3) & 0x3F);
    default: return byte(0);
  }
}

// The text in the form's charset: code page 949 keeps what it can hold, the rest as references.
std::string InCharset(std::string_view utf8, bool toUtf8)
{
  if (toUtf8) return std::string(utf8);
  std::string out;
  for (std::size_t i = 0; i < utf8.size();) {
    // Clamped to the bytes left, so a sequence cut off at the end is taken as it stands rather
    // than reading past the view.
    const std::size_t length = std::min(CharLength(static_cast<unsigned char>(utf8[i])), utf8.size() - i);
    const std::string_view character = utf8.substr(i, length);
    i += length;
    // ASCII and stray bytes go through unchanged, with no lookup.
    if (character.size() == 1) {
      out += character;
      continue;
    }
    // A character that Cp949Exactly gives bytes for uses them. Any other goes as a decimal
    // reference, such as &#128512; for 😀, which Escaped later turns into %26%23128512%3B.
    if (const std::optional<std::string> cp949 = Cp949Exactly(character)) out += *cp949;
    else out += "&#" + std::to_string(CodePoint(character)) + ";";
  }
  return out;
}

// CR, LF and CR LF each become one CR LF, so "a\rb", "a\nb" and "a\r\nb" all give "a\r\nb".
std::string NormalizedLineBreaks(std::string_view text)
{
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r') {
      out += "\r\n";
      if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else if (text[i] == '\n') {
      out += "\r\n";
    } else {
      out += text[i];
    }
  }
  return out;
}

// Only letters, digits and *-._ stay as they are. A blank becomes '+', and every other byte
// becomes uppercase %XX, so '~' goes as %7E and '&' as %26.
std::string Escaped(std::string_view bytes)
{
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (const char c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    if ((byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') || (byte >= '0' && byte <= '9') || byte == '*' ||
        byte == '-' || byte == '.' || byte == '_') {
      out += c;
    } else if (byte == ' ') {
      out += '+';
    } else {
      out += '%';
      out += kHex[byte >> 4];
      out += kHex[byte & 15];
    }
  }
  return out;
}

}  // namespace

FormPairs SuccessfulFields(Node& form, const Node* submitter, std::optional<ClickPoint> imageClick)
{
  FormPairs pairs;
  std::vector<Node*> fields = FormElements(form);
  // The image button that sent the form is not among the elements, but sends its click.
  if (submitter != nullptr && FieldType(*submitter) == "image") {
    std::vector<Node*> all;
    for (Node* field : PageFields(form))
      if (field == submitter || FieldType(*field) != "image") all.push_back(field);
    fields = std::move(all);
  }
  for (Node* field : fields) {
    if (IsDisabled(*field)) continue;
    const std::string type = FieldType(*field);
    const std::string name = field->AttributeOr("name");
    if (type == "image") {
      if (field != submitter) continue;
      // With no click given, the point is 0,0.
      const ClickPoint at = imageClick.value_or(ClickPoint{});
      // An unnamed image button sends bare "x" and "y".
      const std::string prefix = name.empty() ? std::string() : name + ".";
      pairs.emplace_back(prefix + "x", std::to_string(at.x));
      pairs.emplace_back(prefix + "y", std::to_string(at.y));
      continue;
    }
    // Apart from the image button's click, a field without a name sends nothing.
    if (name.empty()) continue;
    if (IsButtonField(*field)) {
      // Of all the buttons, only the one that sent the form, and only when it reads as "submit",
      // adds its value.
      if (field == submitter && type == "submit") pairs.emplace_back(name, Value(*field));
      continue;
    }
    if (type == "file") continue;  // no file is sent: the viewer offers no file field
    if ((type == "checkbox" || type == "radio") && !Checked(*field)) continue;
    if (field->tag == "select") {
      for (Node* option : Options(*field))
        if (OptionSelected(*option) && !IsDisabled(*option)) pairs.emplace_back(name, OptionValue(*option));
      continue;
    }
    pairs.emplace_back(name, Value(*field));
  }
  return pairs;
}

std::string EncodeFormPairs(const FormPairs& pairs, const std::string& charset)
{
  // Only "utf-8" and "utf8", in any case, keep UTF-8. Any other charset, including an empty one,
  // takes the code page 949 path.
  const bool utf8 = EqualsNoCase(charset, "utf-8") || EqualsNoCase(charset, "utf8");
  std::string out;
  for (const auto& [name, value] : pairs) {
    if (!out.empty()) out += '&';
    out += Escaped(InCharset(NormalizedLineBreaks(name), utf8));
    out += '=';
    out += Escaped(InCharset(NormalizedLineBreaks(value), utf8));
  }
  return out;
}

FormRequest BuildFormRequest(Node& form, const Node* submitter, std::optional<ClickPoint> imageClick,
                             const std::string& pageAddress, const std::string& charset)
{
  FormRequest request;
  // The action is taken as system text, like pageAddress.
  const std::string action = Cp949(form.AttributeOr("action"));
  std::string_view trimmed = action;
  while (!trimmed.empty() && (trimmed.front() == ' ' || trimmed.front() == '\t')) trimmed.remove_prefix(1);
  // Leading blanks and tabs are already stripped, so " JavaScript:..." also matches. Such an
  // action returns with no body and post false, for the page to run.
  if (trimmed.size() >= 11 && EqualsNoCase(trimmed.substr(0, 11), "javascript:")) {
    request.address = std::string(trimmed);
    return request;
  }
  // An empty action sends the form back to the page's own address.
  std::string target = trimmed.empty() ? pageAddress : CombineAddress(pageAddress, trimmed);
  // The fragment is dropped, so "answer?old=1#top" becomes "answer?old=1".
  target = target.substr(0, target.find('#'));
  const std::string body = EncodeFormPairs(SuccessfulFields(form, submitter, imageClick), charset);
  // Only "post", in any case, sends a POST. Any other or missing method is GET.
  request.post = EqualsNoCase(form.AttributeOr("method"), "post");
  if (request.post) {
    request.address = target;
    request.body = body;
  } else {
    // GET replaces the action's own query with the pairs, giving "answer?user=...". The '?' is
    // there even when no field is sent. POST keeps "?old=1" in its address.
    request.address = target.substr(0, target.find('?')) + "?" + body;
  }
  return request;
}

}  // namespace vetra::web
