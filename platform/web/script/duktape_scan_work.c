/* What the engine's text searches, its sort and its array built-ins report of their work. They
 * compare texts and read elements in loops that neither call a function nor take memory, so
 * neither of the engine's other check points comes while they run: a search of a long text for a
 * long pattern compares the pattern at every position, for hours. Every so much work they ask
 * the page host the question of a call; once the script must end, the built-in fails there, and
 * a catch block it reaches ends at its first instruction. */

#include "duktape.h"

/* The page host's question at a call (script_engine.cpp): nonzero once the script must end. */
int vetra_web_script_call_check(void);

/* Work (bytes compared, elements read at 16 each) between questions: microseconds of it. */
enum { kVetraScanBytesPerCheck = 64 * 1024 };
/* What a comparison costs besides its bytes, so that many short ones are counted too. */
enum { kVetraScanCompareCost = 32 };

static _Thread_local size_t vetra_scan_work_done = 0;

void vetra_duk_scan_work(void *thr, size_t bytes) {
	vetra_scan_work_done += bytes + kVetraScanCompareCost;
	if (vetra_scan_work_done < kVetraScanBytesPerCheck) {
		return;
	}
	vetra_scan_work_done = 0;
	if (vetra_web_script_call_check() != 0) {
		duk_error((duk_context *) thr, DUK_ERR_RANGE_ERROR, "execution timeout");
	}
}
