/*
 * Holds process-wide settings and opens web links through xdg-open. OpenURL checks the text first,
 * then either logs it in a headless run or starts the opener as a child process.
 */
#include "engine/core/Application.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cctype>
#include <thread>

#include "engine/util/Log.h"

extern char** environ;

namespace eng {
namespace {
int g_fps = 60;
bool g_headless = true;
}  // namespace

void Application::SetTargetFrameRate(int fps) { g_fps = fps; }
int Application::targetFrameRate() { return g_fps; }
const std::string& Application::version() {
    static const std::string v = "0.1.0";
    return v;
}
std::string Application::platformName() { return "Linux"; }
void Application::SetHeadless(bool h) { g_headless = h; }
bool Application::isHeadless() { return g_headless; }

bool Application::OpenURL(const std::string& url) {
    auto starts = [&](const char* p) {
        size_t n = std::char_traits<char>::length(p);
        if (url.size() <= n) return false;
        for (size_t i = 0; i < n; ++i)
            if (std::tolower(static_cast<unsigned char>(url[i])) != p[i]) return false;
        return true;
    };
    bool clean = true;
    // Read as unsigned, bytes from 0x80 up are not mistaken for negative values and pass.
    for (unsigned char c : url)
        if (c < 0x21 || c == 0x7f) clean = false;  // no spaces or control characters
    if (!(starts("https://") || starts("http://")) || !clean) {
        BB_LOG_WARN("OpenURL: refused '{}' (only http and https links open)", url);
        return false;
    }
    if (g_headless) {
        BB_LOG_INFO("OpenURL (headless, not opened): {}", url);
        return true;
    }
    // the link is one argument to xdg-open: no shell ever sees it
    pid_t pid = 0;
    char* argv[] = {const_cast<char*>("xdg-open"), const_cast<char*>(url.c_str()), nullptr};
    // A zero result means only that the child was started, not that a page opened.
    int rc = posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ);
    if (rc != 0) {
        BB_LOG_WARN("OpenURL: could not start xdg-open for '{}'", url);
        return false;
    }
    // An ended child stays a zombie until it is waited for; a detached thread does this so the
    // caller does not block.
    std::thread([pid] { waitpid(pid, nullptr, 0); }).detach();  // reap it whenever it ends
    return true;
}

}  // namespace eng
