#pragma once

#include "engine/core/Result.h"

#include <map>
#include <string>
#include <vector>

/// What a file of analytics events says about how players fare, chapter by chapter: the funnel a
/// designer reads.
struct AnalyticsReport {
    /// One chapter's figures (plain progression events only; the once-per-install copies are not
    /// counted again).
    struct Chapter {
        /// Levels started.
        int starts = 0;
        /// Levels won.
        int wins = 0;
        /// Levels lost, by the floor (1-based) the fighter died on.
        std::map<int, int> lossesByFloor;
        /// All levels lost.
        int Losses() const;
        /// Wins of the finished levels (0 when none finished).
        double WinRate() const;
    };
    /// Chapters by name, in the order their first event came.
    std::vector<std::pair<std::string, Chapter>> chapters;
    /// Talent entries bought.
    int talentPurchases = 0;
    /// Lines read as events.
    int events = 0;
    /// Lines that were not an analytics event (counted, never fatal).
    int unreadableLines = 0;

    /// Reads a JSON-lines analytics file; a failure names the file when it cannot be read.
    static engine::Result<AnalyticsReport> FromFile(const std::string& path);
    /// Reads the lines of such a file from text.
    static AnalyticsReport FromText(const std::string& text);
    /// Adds one design event by its name.
    void Add(const std::string& eventName);
    /// The report as a table for a terminal.
    std::string ToText() const;
};
