#pragma once
// What a form sends: its successful fields as name=value pairs (HTML 4.01's rules: fields with a
// name, not disabled, checked boxes only, the chosen options, the button that sent it, an image
// button's click as name.x and name.y), encoded as application/x-www-form-urlencoded in the
// page's charset, and the request that carries them: GET with the pairs as the action's query,
// or POST with them as the body.

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/web/document/dom.h"

namespace vetra::web {

using FormPairs = std::vector<std::pair<std::string, std::string>>;  // UTF-8

// Where an image button was clicked, in its own pixels.
struct ClickPoint {
  int x = 0;
  int y = 0;
};

FormPairs SuccessfulFields(Node& form, const Node* submitter, std::optional<ClickPoint> imageClick = {});

// The pairs as a form sends them: each name and value in `charset` (code page 949 unless the page
// is UTF-8; a character code page 949 lacks goes as its &#number; reference, as browsers send
// it), bytes other than letters, digits and *-._ as %XX, blanks as +, line breaks as CR LF.
std::string EncodeFormPairs(const FormPairs& pairs, const std::string& charset);

struct FormRequest {
  std::string address;  // system text
  bool post = false;
  std::string body;     // the encoded pairs for a POST
};

// The request for the form's action against the page's address (system text): a javascript:
// action is returned as it stands, for the page to run.
FormRequest BuildFormRequest(Node& form, const Node* submitter, std::optional<ClickPoint> imageClick,
                             const std::string& pageAddress, const std::string& charset);

}  // namespace vetra::web
