// Linked into the sanitizer builds of the program and the test programs. The graphics and sound
// drivers and the desktop bus keep a few hundred bytes to the end and are unloaded before LeakSanitizer
// looks, which leaves their allocations without a module and beyond any suppression. Loading them here, never
// to be unloaded, keeps their frames attributable, so only they are excused and every leak of
// our own still fails the run.

#include <dlfcn.h>

namespace {

// The Mesa drivers are one file under many names; the first that loads is enough.
constexpr const char* kGraphicsDrivers[] = {TARNWELL_DRI_DIR "/swrast_dri.so", "libEGL_mesa.so.0",
                                            "libGLX_mesa.so.0"};

__attribute__((constructor)) void KeepDriversLoaded() {
    for (const char* driver : kGraphicsDrivers) dlopen(driver, RTLD_NOW | RTLD_GLOBAL | RTLD_NODELETE);
}

}  // namespace

extern "C" const char* __lsan_default_suppressions() {
    return "leak:_dri.so\n"
           "leak:libEGL_mesa.so\n"
           "leak:libGLX_mesa.so\n"
           "leak:libopenal.so\n"
           "leak:libasound.so\n"
           "leak:libdbus-1.so\n";  // the desktop bus that SDL asks about the screen saver
}

// The leak check's tracking of __tls_get_addr misreads the thread-local blocks that this glibc
// places for modules loaded at run time (the drivers), and the check then crashes at exit in
// some runs. Without the interception those blocks are simply not scanned; our own code is
// linked in, not loaded, so no leak of ours goes unseen.
extern "C" const char* __asan_default_options() {
    return "intercept_tls_get_addr=0";
}
