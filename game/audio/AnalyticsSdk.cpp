/*
 * Holds the installed analytics client and implements the one that writes JSON lines. Current and
 * Install share the single pointer in Slot, which starts with a client that drops events. The file
 * client stamps each event with the UTC time from IsoUtc and the ids from its session, and passes
 * its text values through JsonEscape.
 */
#include "game/audio/AnalyticsSdk.h"

#include "engine/core/Clock.h"
#include "engine/core/Debug.h"
#include "engine/core/Guid.h"
#include "engine/core/PlayerPrefs.h"

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>

namespace {
class DroppingSdk : public IAnalyticsSdk {
public:
    void NewDesignEvent(const std::string&) override {}
};

// The static is built on first use, so Current has a client to return even before any Install.
std::shared_ptr<IAnalyticsSdk>& Slot() {
    static std::shared_ptr<IAnalyticsSdk> sdk = std::make_shared<DroppingSdk>();
    return sdk;
}
} // namespace

IAnalyticsSdk& AnalyticsSdk::Current() {
    return *Slot();
}

void AnalyticsSdk::Install(std::shared_ptr<IAnalyticsSdk> sdk) {
    // Replacing the pointer gives up the old client, so a reference taken from Current earlier is
    // valid only while something else still owns that client.
    Slot() = sdk ? std::move(sdk) : std::make_shared<DroppingSdk>();
}

std::string AnalyticsSdk::JsonEscape(const std::string& s) {
    std::string out;
    for (char c : s) {
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            // The cast matters where char is signed: a UTF-8 byte such as 0xC3 would be negative,
            // pass as below 0x20 and be escaped instead of copied.
            if (static_cast<unsigned char>(c) < 0x20) {
                char buf[8];
                std::snprintf(buf, sizeof buf, "\\u%04x", c);
                out += buf;
            } else {
                out += c;
            }
        }
    }
    return out;
}

std::string AnalyticsSdk::IsoUtc(const engine::DateTime& local) {
    // The local wall-clock fields, read in this machine's time zone, give the moment.
    std::tm fields{};
    // std::tm counts years from 1900 and months from 0, so December 2026 becomes 126 and 11.
    fields.tm_year = local.Year() - 1900;
    fields.tm_mon = local.Month() - 1;
    fields.tm_mday = local.Day();
    fields.tm_hour = local.Hour();
    fields.tm_min = local.Minute();
    fields.tm_sec = local.Second();
    // A negative value lets mktime work out whether daylight saving applies on that date.
    fields.tm_isdst = -1;
    const std::time_t moment = std::mktime(&fields);
    std::tm utc{};
    char buf[96];
    if (moment == static_cast<std::time_t>(-1) || !gmtime_r(&moment, &utc)) {
        std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", local.Year(), local.Month(),
                      local.Day(), local.Hour(), local.Minute(), local.Second(), local.Millisecond());
    } else {
        // std::tm has no milliseconds, so they are carried over from the local time.
        std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", utc.tm_year + 1900,
                      utc.tm_mon + 1, utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec, local.Millisecond());
    }
    return buf;
}

AnalyticsSession AnalyticsSession::ForThisRun() {
    AnalyticsSession s;
    const char* key = "AnalyticsInstallId";
    s.installId = engine::PlayerPrefs::GetString(key, "");
    // Only a run that finds no stored id makes one; later runs read it back, which ties their
    // events to one installation.
    if (s.installId.empty()) {
        s.installId = engine::Guid::NewGuid().ToString();
        engine::PlayerPrefs::SetString(key, s.installId);
    }
    s.sessionId = engine::Guid::NewGuid().ToString();
#ifdef HB_VERSION
    s.version = HB_VERSION;
#endif
    return s;
}

void JsonLinesAnalyticsSdk::NewDesignEvent(const std::string& eventName) {
    std::error_code ec;
    auto parent = std::filesystem::path(path_).parent_path();
    // The error_code overload does not throw; if the directory cannot be made, opening the file
    // fails and is handled below.
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);
    std::ofstream out(path_, std::ios::app);
    if (out) {
        // AnalyticsReport reads these lines back by the exact key text and the outer braces, so
        // the format must change in both places. seq_ rises only once the file is open.
        out << "{\"time\":\"" << AnalyticsSdk::IsoUtc(engine::Clock::Now()) << "\",\"install\":\""
            << AnalyticsSdk::JsonEscape(session_.installId) << "\",\"session\":\""
            << AnalyticsSdk::JsonEscape(session_.sessionId) << "\",\"seq\":" << ++seq_ << ",\"version\":\""
            << AnalyticsSdk::JsonEscape(session_.version) << "\",\"event\":\""
            << AnalyticsSdk::JsonEscape(eventName) << "\"}\n";
        // Flushing brings a write error into the stream state before the check below.
        out.flush();
    }
    if ((!out || out.fail()) && !reportedFailure_) {
        reportedFailure_ = true;
        engine::Debug::LogWarning("Analytics events cannot be written to " + path_ + "; they are dropped");
    }
}
