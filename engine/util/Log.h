#pragma once
#include <spdlog/spdlog.h>

#include <string>

namespace eng {

/// Logging: spdlog to stderr, and to "<data dir>/bowblade.log" once InitFileLog ran.
class Log {
public:
    /// Adds the log file sink (creates the directory). Safe to call more than once.
    static void InitFileLog(const std::string& dataDir);
    static std::shared_ptr<spdlog::logger> Get();
    /// Log lines are also kept in memory (last 256) so tests can see what was said.
    static const std::vector<std::string>& Recent();
    static void ClearRecent();
    static bool Contains(const std::string& fragment);
};

}  // namespace eng

#define BB_LOG_INFO(...) ::eng::Log::Get()->info(__VA_ARGS__)
#define BB_LOG_WARN(...) ::eng::Log::Get()->warn(__VA_ARGS__)
#define BB_LOG_ERROR(...) ::eng::Log::Get()->error(__VA_ARGS__)
#define BB_LOG_DEBUG(...) ::eng::Log::Get()->debug(__VA_ARGS__)
