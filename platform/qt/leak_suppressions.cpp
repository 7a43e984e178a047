// LeakSanitizer's suppressions for the system libraries under the toolkit,
// built into every program and test of a sanitizer build (and into nothing
// else), so that a program run directly exits as cleanly as under the tests.
//
// - libdbus: the toolkit's platform integration connects to the session bus
//   once and keeps what the connection allocates until exit.
// - libfontconfig: the patterns of the fallback fonts the toolkit resolves for
//   characters the requested family lacks (emoji, for one) stay in caches it
//   never frees before exit.
//
// Only allocations made inside those libraries are covered; leaks in our code
// or in the toolkit's own stay reported.

extern "C" const char* __lsan_default_suppressions() {
  return "leak:libdbus-1.so\n"
         "leak:libfontconfig.so\n";
}
