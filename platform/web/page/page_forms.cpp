// The page host's forms: sending a form and putting it back (page_host.h).

#include "platform/base/text.h"
#include "platform/base/trace.h"
#include "platform/web/forms/form_fields.h"
#include "platform/web/page_host.h"
#include "platform/web/script/script_engine.h"

namespace vetra::web {

bool PageHost::SubmitForm(Node& form, const Node* submitter, std::optional<ClickPoint> imageClick, bool askPage)
{
  if (askPage && !FireEvent(form, DomEvent{"submit"})) return false;
  const FormRequest request = BuildFormRequest(form, submitter, imageClick, m_address, m_charset);
  if (request.address.size() >= 11 && EqualsNoCase(std::string_view(request.address).substr(0, 11), "javascript:")) {
    if (m_engine && m_engine->Running()) {
      win::OutputDebugStringA("A form whose action is a script cannot be sent by script: " + request.address + "\r\n");
      return false;
    }
    RunScriptAddress(request.address);
    return true;
  }
  const std::string* target = form.Attribute("target");
  if (!request.post) {
    // A form sent by GET goes where a link of the page would: the window its target names (its
    // own, or the page's <base target>), a frame of this window, or a window of its own.
    return FollowLink(request.address, target != nullptr ? Cp949(*target) : std::string());
  }
  if (!PageMayGoTo(request.address)) return false;
  // A POST goes to the frame of this window its target names, as a link would, body and all.
  const std::string window = TargetWindow(target != nullptr ? Cp949(*target) : std::string());
  if (OpenInFrame(request.address, window, request.body)) return true;
  // A window of its own is a viewer of its own, which is handed an address and no body: the
  // answer shows in the form's own window, where the user sees it, rather than nowhere.
  if (IsWindowOfItsOwn(window))
    win::OutputDebugStringA("A form's answer cannot go to a window of its own (" + window + "); it shows here\r\n");
  m_pendingPost.emplace(request.address, request.body);
  return Navigate(request.address);
}

bool PageHost::ResetForm(Node& form)
{
  if (!FireEvent(form, DomEvent{"reset"})) return false;
  vetra::web::ResetForm(form);
  return true;
}

}  // namespace vetra::web
