#include "game/audio/AnalyticsSdk.h"

#include "engine/core/Clock.h"
#include "engine/core/Debug.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

namespace {
class DroppingSdk : public IAnalyticsSdk {
public:
    void NewDesignEvent(const std::string&) override {}
};

std::shared_ptr<IAnalyticsSdk>& Slot() {
    static std::shared_ptr<IAnalyticsSdk> sdk = std::make_shared<DroppingSdk>();
    return sdk;
}
} // namespace

IAnalyticsSdk& AnalyticsSdk::Current() {
    return *Slot();
}

void AnalyticsSdk::Install(std::shared_ptr<IAnalyticsSdk> sdk) {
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

void JsonLinesAnalyticsSdk::NewDesignEvent(const std::string& eventName) {
    std::error_code ec;
    auto parent = std::filesystem::path(path_).parent_path();
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);
    std::ofstream out(path_, std::ios::app);
    if (out) {
        out << "{\"time\":\"" << AnalyticsSdk::JsonEscape(engine::Clock::Now().ToString())
            << "\",\"event\":\"" << AnalyticsSdk::JsonEscape(eventName) << "\"}\n";
        out.flush();
    }
    if ((!out || out.fail()) && !reportedFailure_) {
        reportedFailure_ = true;
        engine::Debug::LogWarning("Analytics events cannot be written to " + path_ + "; they are dropped");
    }
}
