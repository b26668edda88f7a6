/* The script engine, built from Duktape's single source, with one addition of ours: the page
 * host asks for the engine's instruction check before the next instruction. The engine makes that
 * check only every so many instructions; when the host has decided, inside a built-in function or
 * an allocation, that the running script must end, it ends at the next instruction instead of
 * running on until the count is up. The same is done by the engine itself for its debugger. */

#include "duktape.c"

void vetra_duk_interrupt_now(duk_context *ctx) {
	duk_hthread *thr = (duk_hthread *) ctx;
	duk_hthread *running = thr->heap->curr_thread;
	if (running == NULL) {
		return;
	}
	running->interrupt_init -= running->interrupt_counter;
	running->interrupt_counter = 0;
}
