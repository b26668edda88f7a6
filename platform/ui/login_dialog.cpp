/*
 * Asks for a user name and password for a server realm and returns whether the login was
 * confirmed. AskLogin first records the request in a log. It then answers from a queue of
 * LoginAnswers, oldest first. When the queue is empty and NobodyToAsk holds, it cancels without
 * showing anything. Otherwise it runs LoginDialog modally from a template built in memory.
 * ClearLoginDialogAnswers empties both the queue and the log.
 */
#include "platform/ui/login_dialog.h"

#include <deque>

#include "platform/base/text.h"
#include "platform/ui/dialog.h"
#include "platform/ui/dialog_template.h"
#include "platform/ui/script.h"
#include "platform/ui/styles.h"

namespace vetra::ui {
namespace {

using namespace win;

// Control ids of the two edit boxes: LoginTemplate gives them to the EDIT items, and OnInitDialog
// and OnOK find the fields by the same numbers.
constexpr int kUser = 1001;
constexpr int kPassword = 1002;

std::deque<LoginAnswer>& Answers()
{
  static std::deque<LoginAnswer> answers;
  return answers;
}

std::vector<LoginDialogRecord>& Log()
{
  static std::vector<LoginDialogRecord> log;
  return log;
}

// The server name appears in the caption and in the explanatory text; the realm appears only in
// the text.
DialogTemplate LoginTemplate(const std::string& server, const std::string& realm)
{
  DialogTemplate t;
  t.caption = server + Cp949("에 연결");
  t.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_CENTER;
  t.cx = 220;
  t.cy = 104;
  t.fontFace = Cp949("굴림");
  t.fontPoints = 9;
  const DWORD visible = WS_VISIBLE;
  t.items = {
      {"STATIC", Cp949("서버 ") + server + Cp949("의 \"") + realm + Cp949("\"에 사용자 이름과 암호가 필요합니다."), -1,
       visible, 10, 8, 200, 24},
      {"STATIC", Cp949("사용자 이름:"), -1, visible, 10, 38, 56, 10},
      {"EDIT", "", kUser, visible | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, 70, 36, 140, 12},
      {"STATIC", Cp949("암호:"), -1, visible, 10, 56, 56, 10},
      {"EDIT", "", kPassword, visible | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL | ES_PASSWORD, 70, 54, 140, 12},
      {"BUTTON", Cp949("확인"), IDOK, visible | WS_TABSTOP | WS_GROUP | BS_DEFPUSHBUTTON, 106, 80, 50, 14},
      {"BUTTON", Cp949("취소"), IDCANCEL, visible | WS_TABSTOP | BS_PUSHBUTTON, 160, 80, 50, 14},
  };
  return t;
}

class LoginDialog : public CDialog {
public:
  LoginDialog(const std::string& server, const std::string& realm, CWnd* owner)
      : CDialog(LoginTemplate(server, realm), owner)
  {
  }
  std::string user, password;

  BOOL OnInitDialog() override
  {
    CDialog::OnInitDialog();
    if (CWnd* field = GetDlgItem(kUser)) GotoDlgCtrl(field);
    return FALSE;  // the focus is where it was put
  }

  // Both fields are copied into members before the dialog ends, because AskLogin reads them only
  // after DoModal has returned.
  void OnOK() override
  {
    GetDlgItemText(kUser, user);
    GetDlgItemText(kPassword, password);
    EndDialog(IDOK);
  }
};

}  // namespace

void QueueLoginDialogAnswer(LoginAnswer answer) { Answers().push_back(std::move(answer)); }

void ClearLoginDialogAnswers()
{
  Answers().clear();
  Log().clear();
}

const std::vector<LoginDialogRecord>& LoginDialogLog() { return Log(); }

bool AskLogin(CWnd* owner, const std::string& server, const std::string& realm, std::string& user, std::string& password)
{
  // The request is logged before it is answered, so queued and cancelled prompts appear in
  // LoginDialogLog too.
  Log().push_back({server, realm});
  if (!Answers().empty()) {
    // A queued answer with ok false still writes its user and password, and then returns false.
    const LoginAnswer answer = Answers().front();
    Answers().pop_front();
    user = answer.user;
    password = answer.password;
    return answer.ok;
  }
  // With no answer and nobody to ask, the login is cancelled at once and user and password are
  // left as they were.
  if (NobodyToAsk()) return false;
  LoginDialog dialog(server, realm, owner);
  // Any result other than IDOK, including closing the dialog, counts as cancelled.
  if (dialog.DoModal() != IDOK) return false;
  user = dialog.user;
  password = dialog.password;
  return true;
}

}  // namespace vetra::ui
