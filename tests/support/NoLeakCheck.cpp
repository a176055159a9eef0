// Linked into test programs that open a GL context: Mesa's driver is unloaded before the leak
// check runs, so its few kilobytes show up as leaks nobody can attribute. Other programs keep
// the leak check.
extern "C" const char* __asan_default_options() {
    return "detect_leaks=0";
}
