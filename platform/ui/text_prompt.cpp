/*
 * Asks for one line of text. A queued answer, if there is one, is returned first. Otherwise, with
 * nobody to ask, the prompt is cancelled; else a modal dialog built from a template shows the
 * question over an edit field and returns its text on OK. Every question is logged, whichever path
 * answers it.
 */
#include "platform/ui/text_prompt.h"

#include <deque>
#include <vector>

#include "platform/base/text.h"
#include "platform/ui/dialog.h"
#include "platform/ui/script.h"

namespace vetra::ui {
namespace {

// Answers are taken oldest first; a queued empty optional answers as Cancel.
std::deque<std::optional<std::string>>& Answers()
{
  static std::deque<std::optional<std::string>> answers;
  return answers;
}

std::vector<std::string>& Log()
{
  static std::vector<std::string> log;
  return log;
}

}  // namespace

void QueueTextPromptAnswer(std::optional<std::string> answer) { Answers().push_back(std::move(answer)); }
bool HasTextPromptAnswer() { return !Answers().empty(); }

// The log is cleared as well, so a test starts with no queued answers and no questions asked.
void ClearTextPromptAnswers()
{
  Answers().clear();
  Log().clear();
}

const std::vector<std::string>& TextPromptLog() { return Log(); }

}  // namespace vetra::ui

namespace win {
namespace {

constexpr int kTextField = 1001;

DialogTemplate PromptTemplate(const std::string& caption, const std::string& question, const std::string& proposed)
{
  DialogTemplate t;
  t.caption = caption;
  t.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_CENTER;
  t.cx = 220;
  t.cy = 70;
  t.fontFace = vetra::Cp949("굴림");
  t.fontPoints = 9;
  t.items = {
      {"STATIC", question, -1, WS_VISIBLE | SS_LEFT, 7, 7, 206, 20},
      {"EDIT", proposed, kTextField, WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, 7, 30, 206, 12},
      {"BUTTON", vetra::Cp949("확인"), IDOK, WS_VISIBLE | WS_TABSTOP | WS_GROUP | BS_DEFPUSHBUTTON, 109, 50, 50, 14},
      {"BUTTON", vetra::Cp949("취소"), IDCANCEL, WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 163, 50, 50, 14},
  };
  return t;
}

class PromptDialog : public CDialog {
public:
  PromptDialog(const DialogTemplate& t, CWnd* owner, std::string proposed) : CDialog(t, owner), m_text(std::move(proposed)) {}
  const std::string& Text() const { return m_text; }

  // As in MFC, DDX_Text fills the field from m_text when the dialog opens and reads it back on OK,
  // so Text() holds the edited line after IDOK.
  void DoDataExchange(CDataExchange* dx) override { DDX_Text(dx, kTextField, m_text); }

private:
  std::string m_text;
};

}  // namespace

std::optional<std::string> PromptForText(CWnd* owner, const std::string& caption, const std::string& question,
                                         const std::string& proposed)
{
  // The question is logged before any answer is chosen, so queued and cancelled prompts appear in
  // the log too.
  vetra::ui::Log().push_back(question);
  auto& answers = vetra::ui::Answers();
  if (!answers.empty()) {
    std::optional<std::string> answer = std::move(answers.front());
    answers.pop_front();
    return answer;
  }
  if (vetra::ui::NobodyToAsk()) return std::nullopt;
  PromptDialog dialog(PromptTemplate(caption, question, proposed), owner, proposed);
  // Any other close, such as Esc or Cancel, gives no text.
  if (dialog.DoModal() != IDOK) return std::nullopt;
  return dialog.Text();
}

}  // namespace win
