// The window's smoke test: renders the "Test" scene under xvfb-run, then looks for each thing
// in its place on the screenshot. Not a gtest (platform_tests globs *.cpp; this has its own main).
//
//   window_smoke_check --run BOWBLADE --out PNG   render (exit 77 when there is no xvfb-run) and check
//   window_smoke_check --check PNG                check a screenshot made earlier
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "app/window/TestScene.h"

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#include <stb_image.h>
#pragma GCC diagnostic pop

// Finds the display wrapper on the search path, spawns the program under it with a throwaway data
// folder, and decodes the PNG it leaves into packed RGB. Each region of the scene is then scaled
// to pixels and judged by counting colours or strokes against wide thresholds instead of comparing
// with a reference image. The region checks report through one shared failure counter, which
// decides the exit status after all of them have run. Checking an existing picture enters at the
// decoding step and spawns nothing.
extern char** environ;

namespace {

// Kept apart from 0 for a pass, 1 for a failure and 2 for bad usage, so a caller can tell a skip
// from a result.
constexpr int kSkipped = 77;

std::string FindInPath(const std::string& name) {
    const char* path = std::getenv("PATH");
    std::string p = path ? path : "/usr/local/bin:/usr/bin:/bin";
    size_t start = 0;
    // With "/a:/b" (size 5) start goes 0, 3, 6 and the loop ends. A trailing colon gives one last
    // empty entry, which is skipped like any other empty one.
    while (start <= p.size()) {
        size_t end = p.find(':', start);
        if (end == std::string::npos) end = p.size();
        std::string dir = p.substr(start, end - start);
        if (!dir.empty()) {
            std::string full = dir + "/" + name;
            if (access(full.c_str(), X_OK) == 0) return full;
        }
        start = end + 1;
    }
    return {};
}

/// Runs a program with arguments (no shell in between) and its exit status; -1 when it cannot start.
int Run(const std::vector<std::string>& args) {
    // The pointers borrow from args, which must outlive the spawn; the null entry ends the list.
    std::vector<char*> argv;
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    setenv("SDL_AUDIODRIVER", "dummy", 1);  // the machine may have no sound card
    pid_t pid = 0;
    // posix_spawn does not search PATH, so args[0] has to be a path already. It returns an error
    // number, not -1, hence the test against 0.
    if (posix_spawn(&pid, args[0].c_str(), nullptr, nullptr, argv.data(), environ) != 0) return -1;
    int status = 0;
    if (waitpid(pid, &status, 0) < 0) return -1;
    // Death by signal follows the shell's convention: signal 11 gives 139, which cannot pass for a
    // clean exit.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
}

struct Picture {
    int w = 0, h = 0;
    std::vector<unsigned char> rgb;
    // No bounds check: x must be below w and y below h. In a picture 200 wide, (5, 2) starts at
    // byte (2 * 200 + 5) * 3 = 1215.
    const unsigned char* At(int x, int y) const { return &rgb[(static_cast<size_t>(y) * w + x) * 3]; }
};

struct Box {
    int x0, y0, x1, y1;
};
// Regions are fractions of the picture, so one set fits any size: 0.25 of a width of 540 is column
// 135. The loops stop before x1 and y1, so a region ending at 1.0 stays inside the picture.
Box ToBox(const testscene::Region& r, const Picture& p) {
    return {static_cast<int>(r.x0 * p.w), static_cast<int>(r.y0 * p.h), static_cast<int>(r.x1 * p.w),
            static_cast<int>(r.y1 * p.h)};
}

int Fails = 0;
// Counts a failure and carries on, so one run reports on every region.
void Expect(bool ok, const testscene::Region& r, const std::string& what) {
    std::printf("%s %-15s %s\n", ok ? "ok  " : "FAIL", r.what, what.c_str());
    if (!ok) ++Fails;
}

float Luma(const unsigned char* c) { return 0.299f * c[0] + 0.587f * c[1] + 0.114f * c[2]; }

/// A lit mesh: a good part of the region is the red sphere, and its shading spans a range of brightness.
void CheckMesh(const Picture& p) {
    Box b = ToBox(testscene::kMesh, p);
    int red = 0, total = 0;
    // Starting reversed means that with no red pixel hi - lo is -255, which fails the range test
    // too.
    float lo = 255, hi = 0;
    for (int y = b.y0; y < b.y1; ++y)
        for (int x = b.x0; x < b.x1; ++x, ++total) {
            const unsigned char* c = p.At(x, y);
            // The ratio picks hue at any brightness, so shaded parts still count: (120, 60, 60)
            // passes as 120 > 108, (120, 70, 60) does not. The floor of 60 drops near-black
            // pixels.
            if (c[0] > 60 && c[0] > c[1] * 1.8f && c[0] > c[2] * 1.8f) {
                ++red;
                lo = std::min(lo, static_cast<float>(c[0]));
                hi = std::max(hi, static_cast<float>(c[0]));
            }
        }
    float share = total ? static_cast<float>(red) / total : 0;
    char msg[160];
    std::snprintf(msg, sizeof msg, "red surface %.0f%% of the region (want >= 25%%), shading %0.f..%0.f (want a range >= 80)",
                  share * 100, lo, hi);
    Expect(share >= 0.25f && hi - lo >= 80, testscene::kMesh, msg);
}

/// The burst: many separate warm sparks.
void CheckParticles(const Picture& p) {
    Box b = ToBox(testscene::kParticles, p);
    int warm = 0, total = 0;
    for (int y = b.y0; y < b.y1; ++y)
        for (int x = b.x0; x < b.x1; ++x, ++total) {
            const unsigned char* c = p.At(x, y);
            // The blue limit keeps white out: for (255, 255, 255) it would need 255 < 204.
            if (c[0] > 170 && c[1] > 90 && c[2] < c[1] * 0.8f) ++warm;
        }
    float share = total ? static_cast<float>(warm) / total : 0;
    char msg[160];
    std::snprintf(msg, sizeof msg, "warm spark pixels %.1f%% of the region (want 3%%..80%%)", share * 100);
    // The upper bound rejects a region flooded with one warm colour.
    Expect(share >= 0.03f && share <= 0.80f, testscene::kParticles, msg);
}

/// The image: a block of its teal colour with the white frame drawn into the sprite.
void CheckImage(const Picture& p) {
    Box b = ToBox(testscene::kImage, p);
    int teal = 0, white = 0, total = 0;
    for (int y = b.y0; y < b.y1; ++y)
        for (int x = b.x0; x < b.x1; ++x, ++total) {
            const unsigned char* c = p.At(x, y);
            if (c[1] > 120 && c[2] > 100 && c[0] < 90) ++teal;
            if (c[0] > 220 && c[1] > 220 && c[2] > 220) ++white;
        }
    float ts = total ? static_cast<float>(teal) / total : 0, ws = total ? static_cast<float>(white) / total : 0;
    char msg[160];
    std::snprintf(msg, sizeof msg, "teal %.0f%% (want >= 35%%), white frame %.1f%% (want >= 2%%)", ts * 100, ws * 100);
    Expect(ts >= 0.35f && ws >= 0.02f, testscene::kImage, msg);
}

/// A line of text: light ink on the dark band, in many separate strokes from left to right
/// (a filled box or a smear would be one).
void CheckText(const Picture& p, const testscene::Region& r, int minRuns) {
    Box b = ToBox(r, p);
    int ink = 0, total = 0, runs = 0;
    bool inRun = false;
    // Columns are the outer loop because a stroke is a run of neighbouring columns holding ink.
    // Columns of ink 0 1 1 0 1 make two runs; a solid box makes one.
    for (int x = b.x0; x < b.x1; ++x) {
        bool column = false;
        for (int y = b.y0; y < b.y1; ++y, ++total) {
            if (Luma(p.At(x, y)) > 200) {
                ++ink;
                column = true;
            }
        }
        if (column && !inRun) ++runs;
        inRun = column;
    }
    float share = total ? static_cast<float>(ink) / total : 0;
    char msg[160];
    std::snprintf(msg, sizeof msg, "ink %.1f%% (want 2%%..45%%) in %d strokes across (want >= %d)", share * 100, runs, minRuns);
    Expect(share >= 0.02f && share <= 0.45f && runs >= minRuns, r, msg);
}

int Check(const std::string& png) {
    Picture p;
    int n = 0;
    // Asking for 3 channels drops any alpha, which the three-byte stride of the picture relies on;
    // n only receives the file's own channel count.
    unsigned char* data = stbi_load(png.c_str(), &p.w, &p.h, &n, 3);
    if (!data) {
        std::printf("FAIL cannot read %s: %s\n", png.c_str(), stbi_failure_reason());
        return 1;
    }
    p.rgb.assign(data, data + static_cast<size_t>(p.w) * p.h * 3);
    stbi_image_free(data);
    std::printf("%s: %dx%d\n", png.c_str(), p.w, p.h);
    if (p.w < 200 || p.h < 300) {
        std::printf("FAIL the picture is too small to look at\n");
        return 1;
    }
    CheckMesh(p);
    CheckParticles(p);
    CheckImage(p);
    CheckText(p, testscene::kEnglish, 12);
    CheckText(p, testscene::kChinese, 6);
    std::printf(Fails ? "%d check(s) failed\n" : "all regions have their content\n", Fails);
    return Fails ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::string run, out, check;
    for (int i = 1; i + 1 < argc; i += 2) {
        std::string a = argv[i];
        if (a == "--run") run = argv[i + 1];
        else if (a == "--out") out = argv[i + 1];
        else if (a == "--check") check = argv[i + 1];
    }
    // Comes before the other options are looked at, so --check wins when --run is given as well.
    if (!check.empty()) return Check(check);
    if (run.empty() || out.empty()) {
        std::fprintf(stderr, "usage: window_smoke_check --run BOWBLADE --out PNG | --check PNG\n");
        return 2;
    }
    std::string xvfb = FindInPath("xvfb-run");
    if (xvfb.empty()) {
        std::printf("SKIPPED: no xvfb-run (install xvfb and xauth to run the window smoke test)\n");
        return kSkipped;
    }
    // A writable array, because mkdtemp replaces the X's in place with the name it made.
    char dataDir[] = "/tmp/bowblade-smoke-XXXXXX";
    if (!mkdtemp(dataDir)) {
        std::printf("FAIL cannot make a data folder\n");
        return 1;
    }
    // Without this, a run that exits 0 but writes nothing would be judged on an older screenshot.
    std::remove(out.c_str());
    // For xvfb-run, -a picks a free display number and -s passes the screen setup to the server;
    // the rest is the command. Frame count and seed are fixed to keep runs comparable.
    std::vector<std::string> args = {xvfb, "-a", "-s", "-screen 0 1280x1024x24", run, "--scene", "Test",
                                      "--screenshot", out, "--frames", "10", "--data-dir", dataDir, "--seed", "1"};
    std::printf("running:");
    for (const auto& a : args) std::printf(" %s", a.c_str());
    std::printf("\n");
    // Flushed so that this line comes before the child's output when stdout is a pipe or file.
    std::fflush(stdout);
    int rc = Run(args);
    // The folder goes before rc is looked at, so failed runs clean up too; with ec a failed
    // removal does not throw.
    std::error_code ec;
    std::filesystem::remove_all(dataDir, ec);
    if (rc != 0) {
        std::printf("FAIL bowblade exited with %d\n", rc);
        return 1;
    }
    return Check(out);
}
