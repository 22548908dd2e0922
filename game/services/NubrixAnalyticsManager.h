#pragma once
#include <string>

/// The analytics side of the outside service. This build keeps every event locally: one JSON line
/// per event appended to "analytics.jsonl" in the data directory, e.g.
///   {"time":"2026-06-15 12:00:00","kind":"publisher","sort":"Ad","type":"click","position":"Revive","extra":""}
///   {"time":...,"kind":"token","token":"bbev15"}
///   {"time":...,"kind":"event","logType":"...","eventName":"...","label":"..."}
///   {"time":...,"kind":"design","name":"enter_level","value":1.0}
///   {"time":...,"kind":"ad","format":"rewarded","placement":"...","place":"Revive","status":"SUCCESS"}
class NubrixAnalyticsManager {
public:
    static constexpr const char* FileName = "analytics.jsonl";

    static NubrixAnalyticsManager* Instance();

    /// Reads the service settings (application key) and starts the session.
    void Init();
    bool IsInit() const { return inited_; }

    /// A publisher event of four texts, such as ("Ad", "click", "Revive", "").
    void LogEventByNubrix(const std::string& sort, const std::string& type, const std::string& position,
                          const std::string& extra);
    /// An attribution event by its configured token.
    void LogEventToken(const std::string& token);
    void LogEvent(const std::string& logType, const std::string& eventName, const std::string& label);
    /// A design event of one name and a value (the game always sends 1.0).
    void LogDesignEvent(const std::string& eventName, double value = 1.0);
    /// What the ad side did (shows and statuses), for the same log.
    void LogAdStatus(const std::string& format, const std::string& placement, const std::string& place,
                     const std::string& status);

    /// The file the events go to.
    static std::string FilePath();
    static void Reset();

private:
    template <class J>
    void Write(J&& line);
    bool inited_ = false;
    bool writeFailed_ = false;
};
