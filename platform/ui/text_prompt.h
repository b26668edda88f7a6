#pragma once
// A small modal dialog that asks for one line of text: the question above an edit field that
// holds the proposed text, with OK and Cancel (a page's prompt). Tests and session scripts queue
// the answers; headless it shows to a session script that drives the program, as on screen, and
// with no script (nobody to ask) and none queued it is cancelled.

#include <optional>
#include <string>

#include "platform/ui/cwnd.h"

namespace win {

// The text typed (system text), or none when cancelled.
std::optional<std::string> PromptForText(CWnd* owner, const std::string& caption, const std::string& question,
                                         const std::string& proposed);

}  // namespace win

namespace vetra::ui {

// The next prompt's answer: the text, or none for Cancel.
void QueueTextPromptAnswer(std::optional<std::string> answer);
bool HasTextPromptAnswer();
void ClearTextPromptAnswers();
// The questions asked so far (system text), oldest first.
const std::vector<std::string>& TextPromptLog();

}  // namespace vetra::ui
