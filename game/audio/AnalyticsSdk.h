#pragma once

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

/// The default client: appends each event as one JSON line {"time": ..., "event": ...} to a file.
/// A failure to write is logged once and never stops the game.
class JsonLinesAnalyticsSdk : public IAnalyticsSdk {
public:
    explicit JsonLinesAnalyticsSdk(std::string path) : path_(std::move(path)) {}
    void NewDesignEvent(const std::string& eventName) override;
    /// The file the events go to.
    const std::string& path() const { return path_; }

private:
    std::string path_;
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
};
