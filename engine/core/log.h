#pragma once
// Logging at three levels. Every message goes to the console (stderr) and to any attached sinks;
// tests attach a LogCapture to read what was logged. Main thread and the save writer may both
// log, so delivery is serialised.

#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

struct LogEntry {
    LogLevel level;
    std::string message;
};

namespace Log {
void Info(std::string_view message);
void Warning(std::string_view message);
void Error(std::string_view message);
void Write(LogLevel level, std::string_view message);

// Console output can be silenced (tests, benchmarks); sinks still receive everything.
void SetConsoleEnabled(bool enabled);
}  // namespace Log

// Collects every message logged while it lives.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<LogEntry> entries() const;
    // True when some message of that level contains the text.
    bool Contains(std::string_view text, LogLevel level) const;
    bool Contains(std::string_view text) const;
    size_t Count(LogLevel level) const;
    void Clear();

private:
    int id_;
};

}  // namespace engine
