#pragma once
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "app/common/Sha256.h"

namespace app {

/// The game's events as they are raised, one JSON line each: {"frame":N,"event":"Name","args":[...]}.
/// It listens to every event of the PlayerSystem and MonsterSystem hubs from the moment it is made
/// until it goes; frames count from 0 at that moment. Objects appear by name, table rows by id,
/// numbers exactly (floats to nine digits, enough to tell any two apart), so two runs that agree
/// give byte-identical logs and a fingerprint (SHA-256 of the lines) to compare.
class EventLog {
public:
    /// `path`: where the lines go ("" keeps only the fingerprint). Check ok() for an unwritable file.
    explicit EventLog(const std::string& path = {});
    ~EventLog();
    EventLog(const EventLog&) = delete;
    EventLog& operator=(const EventLog&) = delete;

    bool ok() const { return error_.empty(); }
    const std::string& error() const { return error_; }
    /// Lines so far.
    long lines() const { return lines_; }
    /// The fingerprint of the lines so far.
    std::string Sha256Hex() const;
    /// Writes what is buffered to the file.
    void Flush();

    /// Appends one line (the hubs' handlers call it); `args` is the inside of a JSON array.
    void Write(const char* event, const std::string& args);

private:
    std::FILE* file_ = nullptr;
    std::string error_;
    Sha256 hash_;
    long lines_ = 0;
    int64_t frame0_ = 0;
    std::string line_;
    std::vector<std::function<void()>> unhook_;
};

}  // namespace app
