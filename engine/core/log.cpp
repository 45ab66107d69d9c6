/*
 * Delivers each message to stderr and to the buffer of each live capture, under one mutex that
 * guards the state they share. A LogCapture holds only an integer id; its entries sit in the
 * shared map from construction to destruction. Its searches and counts run on a copy from
 * entries(), so the lock is not held while they scan.
 */
#include "engine/core/log.h"

#include <cstdio>
#include <map>
#include <mutex>

namespace engine {
namespace {

struct LogState {
    std::mutex mutex;
    bool console = true;
    int nextId = 1;
    std::map<int, std::vector<LogEntry>> captures;
};

// Built on first use, so a static object in another translation unit can log before main.
LogState& State() {
    static LogState state;
    return state;
}

const char* Prefix(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "[info] ";
        case LogLevel::Warning: return "[warning] ";
        case LogLevel::Error: return "[error] ";
    }
    return "";
}

}  // namespace

void Log::Write(LogLevel level, std::string_view message) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    // The explicit length is needed because a string_view may lack a terminating null.
    if (s.console) std::fprintf(stderr, "%s%.*s\n", Prefix(level), int(message.size()), message.data());
    for (auto& [id, entries] : s.captures) entries.push_back({level, std::string(message)});
}

void Log::Info(std::string_view message) { Write(LogLevel::Info, message); }
void Log::Warning(std::string_view message) { Write(LogLevel::Warning, message); }
void Log::Error(std::string_view message) { Write(LogLevel::Error, message); }

void Log::SetConsoleEnabled(bool enabled) {
    std::lock_guard lock(State().mutex);
    State().console = enabled;
}

LogCapture::LogCapture() {
    std::lock_guard lock(State().mutex);
    id_ = State().nextId++;
    // Indexing inserts an empty list. Write only visits ids already in the map, so without this
    // the capture would receive nothing.
    State().captures[id_];
}

LogCapture::~LogCapture() {
    std::lock_guard lock(State().mutex);
    State().captures.erase(id_);
}

std::vector<LogEntry> LogCapture::entries() const {
    std::lock_guard lock(State().mutex);
    // The copy is complete before the guard releases the mutex, so a concurrent Write cannot
    // change it midway.
    return State().captures[id_];
}

bool LogCapture::Contains(std::string_view text, LogLevel level) const {
    // entries() takes the non-recursive mutex itself, so it must not be called with the lock held.
    for (const LogEntry& e : entries())
        if (e.level == level && e.message.find(text) != std::string::npos) return true;
    return false;
}

bool LogCapture::Contains(std::string_view text) const {
    for (const LogEntry& e : entries())
        if (e.message.find(text) != std::string::npos) return true;
    return false;
}

size_t LogCapture::Count(LogLevel level) const {
    size_t n = 0;
    for (const LogEntry& e : entries()) n += e.level == level;
    return n;
}

void LogCapture::Clear() {
    std::lock_guard lock(State().mutex);
    State().captures[id_].clear();
}

}  // namespace engine
