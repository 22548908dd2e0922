#include "engine/util/Log.h"

#include <spdlog/cfg/env.h>
#include <spdlog/pattern_formatter.h>
#include <spdlog/sinks/base_sink.h>
#include <spdlog/sinks/dist_sink.h>
#include <spdlog/sinks/rotating_file_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>

#include <deque>
#include <filesystem>
#include <mutex>
#include <system_error>
#include <vector>

namespace eng {
namespace {

constexpr size_t kRecentLines = 256;

/// The message with control characters written as escapes: text from outside (a URL, a name, a file's
/// content) can never start a forged line of its own or move the terminal's cursor.
class EscapedMessage final : public spdlog::custom_flag_formatter {
public:
    void format(const spdlog::details::log_msg& msg, const std::tm&, spdlog::memory_buf_t& dest) override {
        static constexpr char kHex[] = "0123456789abcdef";
        for (char ch : msg.payload) {
            const auto c = static_cast<unsigned char>(ch);
            if (c >= 0x20 && c != 0x7f) {
                dest.push_back(ch);
                continue;
            }
            const char* named = c == '\n' ? "\\n" : c == '\r' ? "\\r" : c == '\t' ? "\\t" : nullptr;
            if (named) {
                dest.append(named, named + 2);
            } else {
                const char hex[4] = {'\\', 'x', kHex[c >> 4], kHex[c & 15]};
                dest.append(hex, hex + 4);
            }
        }
    }
    std::unique_ptr<custom_flag_formatter> clone() const override { return std::make_unique<EscapedMessage>(); }
};

/// A sink's pattern, with %* for the escaped message.
std::unique_ptr<spdlog::formatter> Pattern(const char* pattern) {
    auto f = std::make_unique<spdlog::pattern_formatter>();
    f->add_flag<EscapedMessage>('*').set_pattern(pattern);
    return f;
}
// The log file is kept across runs; rotation stops it growing without bound.
constexpr size_t kLogFileBytes = 4 * 1024 * 1024;
constexpr size_t kLogFileBackups = 2;

/// Keeps the last lines in memory so tests (and a crash report) can see what was said.
class RingSink final : public spdlog::sinks::base_sink<std::mutex> {
public:
    std::vector<std::string> Snapshot() {
        std::lock_guard lock(mutex_);
        return {lines_.begin(), lines_.end()};
    }
    void Clear() {
        std::lock_guard lock(mutex_);
        lines_.clear();
    }
    bool Contains(const std::string& fragment) {
        std::lock_guard lock(mutex_);
        for (const auto& l : lines_)
            if (l.find(fragment) != std::string::npos) return true;
        return false;
    }

protected:
    void sink_it_(const spdlog::details::log_msg& msg) override {
        spdlog::memory_buf_t buf;
        formatter_->format(msg, buf);
        std::string line(buf.data(), buf.size());
        while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
        if (lines_.size() == kRecentLines) lines_.pop_front();
        lines_.push_back(std::move(line));
    }
    void flush_() override {}

private:
    std::deque<std::string> lines_;
};

struct State {
    std::shared_ptr<spdlog::logger> logger;
    std::shared_ptr<RingSink> ring;
    // The file sink sits inside a dist sink so it can be swapped while other threads log.
    std::shared_ptr<spdlog::sinks::dist_sink_mt> fileSlot;
    std::string filePath;
    std::mutex fileMutex;
};

State& S() {
    static State* s = [] {
        auto* st = new State;  // never destroyed: objects logging from their destructors at exit still work
        st->ring = std::make_shared<RingSink>();
        st->ring->set_formatter(Pattern("[%l] %*"));
        st->fileSlot = std::make_shared<spdlog::sinks::dist_sink_mt>();
        auto err = std::make_shared<spdlog::sinks::stderr_color_sink_mt>();
        err->set_formatter(Pattern("[%H:%M:%S.%e] [%^%l%$] %*"));
        st->logger = std::make_shared<spdlog::logger>("bowblade", spdlog::sinks_init_list{err, st->ring, st->fileSlot});
        st->logger->set_level(spdlog::level::info);
        // Every line reaches the file at once, so the last words before a crash are kept.
        st->logger->flush_on(spdlog::level::trace);
        spdlog::register_logger(st->logger);
        spdlog::cfg::load_env_levels();  // SPDLOG_LEVEL=debug shows the developer lines
        return st;
    }();
    return *s;
}

}  // namespace

std::shared_ptr<spdlog::logger> Log::Get() { return S().logger; }

void Log::InitFileLog(const std::string& dataDir) {
    State& s = S();
    const std::string path = (std::filesystem::path(dataDir) / "bowblade.log").string();
    std::lock_guard lock(s.fileMutex);
    if (path == s.filePath) return;
    std::error_code ec;
    std::filesystem::create_directories(dataDir, ec);
    try {
        auto file = std::make_shared<spdlog::sinks::rotating_file_sink_mt>(path, kLogFileBytes, kLogFileBackups);
        file->set_formatter(Pattern("[%Y-%m-%d %H:%M:%S.%e] [%l] %*"));
        s.fileSlot->set_sinks({file});
        s.filePath = path;
    } catch (const spdlog::spdlog_ex& e) {
        // Not fatal: the game runs on with stderr and the in-memory lines.
        s.logger->error("cannot open the log file {}: {}", path, e.what());
    }
}

const std::vector<std::string>& Log::Recent() {
    // A per-thread copy: the caller may hold the reference while other threads log.
    thread_local std::vector<std::string> copy;
    copy = S().ring->Snapshot();
    return copy;
}

void Log::ClearRecent() { S().ring->Clear(); }

bool Log::Contains(const std::string& fragment) { return S().ring->Contains(fragment); }

}  // namespace eng
