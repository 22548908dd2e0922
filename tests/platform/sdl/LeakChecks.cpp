// LeakSanitizer (the asan preset) and the libraries under the window: fontconfig keeps its
// configuration for the life of the process on purpose, and the GL driver's allocations are
// made by code it unloads before the leak check runs, so no stack can be blamed. The first is
// suppressed by name; GL tests switch leak tracking off while their window lives (WindowFixture.h).
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n"
           "leak:libexpat.so\n";
}
