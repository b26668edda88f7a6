#pragma once
// The dialog that asks the user's name and password for a server that wants a login (HTTP
// Basic authentication in the page viewer). Tests answer it from a queue. Headless it shows to a
// session script as it shows on screen, and takes the script's typing; with no script (nobody to
// ask) and no answer it is cancelled.

#include <string>
#include <vector>

#include "platform/ui/cwnd.h"

namespace vetra::ui {

struct LoginAnswer {
  bool ok = true;
  std::string user{};  // code page 949
  std::string password{};
};
void QueueLoginDialogAnswer(LoginAnswer answer);
void ClearLoginDialogAnswers();

// What each login dialog so far asked about (system text), oldest first.
struct LoginDialogRecord {
  std::string server;
  std::string realm;
};
const std::vector<LoginDialogRecord>& LoginDialogLog();

// Asks for a login to `realm` on `server`. False when cancelled.
bool AskLogin(win::CWnd* owner, const std::string& server, const std::string& realm, std::string& user,
              std::string& password);

}  // namespace vetra::ui
