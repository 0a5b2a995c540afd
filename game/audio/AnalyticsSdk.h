#pragma once

#include "engine/core/Clock.h"

#include <memory>
#include <string>
#include <vector>

/// The analytics service's client: sends a design event with a name and nothing else.
class IAnalyticsSdk {
public:
    virtual ~IAnalyticsSdk() = default;
    /// Sends one design event (fire and forget).
    virtual void NewDesignEvent(const std::string& eventName) = 0;
};

/// Who sends the events: the same install id for every run on one save file, a fresh session id
/// per run, and the game's version.
struct AnalyticsSession {
    /// Stays the same across the runs of one installation (kept in the stored settings).
    std::string installId;
    /// New for every run of the game.
    std::string sessionId;
    /// The game's version.
    std::string version;

    /// The install id stored under "AnalyticsInstallId" (made and stored on the first run), a new
    /// session id and the build's version.
    static AnalyticsSession ForThisRun();
};

/// The default client: appends each event as one JSON line to a file, e.g.
/// {"time":"2026-12-24T09:54:23.123Z","install":"…","session":"…","seq":1,"version":"0.9.0",
///  "event":"Progression:Mailroom:0_start"}
/// "time" is the game clock's moment in UTC; "seq" counts the session's events from 1. A failure to
/// write is logged once and never stops the game.
class JsonLinesAnalyticsSdk : public IAnalyticsSdk {
public:
    explicit JsonLinesAnalyticsSdk(std::string path, AnalyticsSession session = {})
        : path_(std::move(path)), session_(std::move(session)) {}
    void NewDesignEvent(const std::string& eventName) override;
    /// The file the events go to.
    const std::string& path() const { return path_; }

private:
    std::string path_;
    AnalyticsSession session_;
    long long seq_ = 0;
    bool reportedFailure_ = false;
};

/// A client for tests: keeps every event name in memory.
class CapturingAnalyticsSdk : public IAnalyticsSdk {
public:
    void NewDesignEvent(const std::string& eventName) override { events.push_back(eventName); }
    /// Every event sent so far, oldest first.
    std::vector<std::string> events;
};

/// The client the game sends through (the default one writes analytics.jsonl beside the stored
/// settings; tests install a capturing one). Never null.
class AnalyticsSdk {
public:
    /// The installed client.
    static IAnalyticsSdk& Current();
    /// Installs a client (nullptr puts back one that drops every event).
    static void Install(std::shared_ptr<IAnalyticsSdk> sdk);
    /// Escapes text for a JSON string.
    static std::string JsonEscape(const std::string& s);
    /// A local moment of the game clock as ISO 8601 UTC with milliseconds ("2026-12-24T09:54:23.123Z").
    static std::string IsoUtc(const engine::DateTime& local);
};
