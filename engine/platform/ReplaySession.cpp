/*
 * Turns a live run into replay entries and feeds such entries back, through two hooks: the loop's
 * frame-time callback and the input arrival callback. On both sides the first hook notes the frame
 * number and the second relies on it, so within a frame the time callback has to come before the
 * input poll. The recorder appends entries as they happen, while the player walks the parsed ones
 * with a single cursor. Both hooks capture `this`, so Stop removes them before the object goes
 * away, and a loop still hooked must be alive at that point.
 */
#include "engine/platform/ReplaySession.h"

#include "engine/platform/GameLoop.h"

namespace engine {

ReplayRecorder::~ReplayRecorder() {
    Stop();
}

Result<void> ReplayRecorder::Start(const std::string& path, const ReplayHeader& header, GameLoop& loop) {
    out_.open(path, std::ios::binary | std::ios::trunc);
    if (!out_) return Result<void>::Fail("--record " + path + " cannot be written");
    path_ = path;
    fixedStep_ = header.fixedStep;
    out_ << ReplayHeaderLine(header) << '\n';
    out_.flush();
    // Set only once the file is open: after a failed first start, ClockJump, Finish and Stop see
    // null and do nothing.
    loop_ = &loop;
    loop.SetFrameTime([this](long long frame, float measured) {
        frame_ = frame;
        if (!fixedStep_) {
            ReplayEntry e;
            e.kind = ReplayEntry::Kind::FrameTime;
            e.frame = frame;
            e.frameTime = measured;
            Write(e);
        }
        // Handed on unchanged, so recording does not alter the run's timing.
        return measured;
    });
    Input::SetArrivalHook([this](std::vector<InputEvent>& arrived) {
        stepped_ = frame_ + 1; // every frame the game steps polls its input
        for (const InputEvent& input : arrived) {
            ReplayEntry e;
            e.kind = ReplayEntry::Kind::Input;
            e.frame = frame_;
            e.input = input;
            Write(e);
        }
    });
    return Result<void>::Ok();
}

void ReplayRecorder::ClockJump(double seconds) {
    if (!loop_) return;
    ReplayEntry e;
    e.kind = ReplayEntry::Kind::ClockJump;
    e.frame = frame_;
    e.clockSeconds = seconds;
    Write(e);
}

Result<void> ReplayRecorder::Finish() {
    if (!loop_) return Result<void>::Ok();
    ReplayEntry e;
    e.kind = ReplayEntry::Kind::End;
    e.frame = stepped_; // a frame cut short by closing the window is not counted
    e.save = PlayerPrefs::Snapshot();
    Write(e);
    // Closing can still fail on buffered data, so the stream is checked once more; failed_ holds
    // failures from earlier writes.
    out_.close();
    const bool failed = failed_ || out_.fail();
    Stop();
    if (failed) return Result<void>::Fail("--record " + path_ + ": the replay could not be written in full");
    return Result<void>::Ok();
}

void ReplayRecorder::Write(const ReplayEntry& entry) {
    // Flushed at once: a run that crashes still leaves the frames that led there.
    out_ << ReplayEntryLine(entry) << '\n';
    out_.flush();
    if (!out_) failed_ = true;
}

void ReplayRecorder::Stop() {
    if (!loop_) return;
    loop_->SetFrameTime({});
    Input::SetArrivalHook({});
    loop_ = nullptr;
}

ReplayPlayer::~ReplayPlayer() {
    Stop();
}

void ReplayPlayer::Start(Replay replay, GameLoop& loop, std::function<void(double seconds)> clockJump) {
    replay_ = std::move(replay);
    clockJump_ = std::move(clockJump);
    loop_ = &loop;
    next_ = 0;
    loop.SetFrameTime([this](long long frame, float measured) {
        frame_ = frame;
        float dt = replay_.header.fixedStep ? GameLoop::kFixedStep : measured;
        // Entries of frames already passed are skipped (none, in a file this game wrote).
        while (next_ < replay_.entries.size() && replay_.entries[next_].frame < frame)
            ++next_;
        // Looks ahead with its own index and leaves next_ alone, because the input hook still has
        // to deliver this frame's other entries.
        for (std::size_t i = next_; i < replay_.entries.size() && replay_.entries[i].frame == frame; ++i)
            if (replay_.entries[i].kind == ReplayEntry::Kind::FrameTime) dt = replay_.entries[i].frameTime;
        return dt;
    });
    // Live input (a window's mouse and keys) is dropped: the frame gets what the run got.
    Input::SetArrivalHook([this](std::vector<InputEvent>& arrived) {
        arrived.clear();
        // Consumes the frame's entries in file order, so clock jumps run here, before the
        // collected input is applied. FrameTime and End entries are only stepped over.
        for (; next_ < replay_.entries.size() && replay_.entries[next_].frame <= frame_; ++next_) {
            const ReplayEntry& e = replay_.entries[next_];
            if (e.frame < frame_) continue;
            if (e.kind == ReplayEntry::Kind::Input) arrived.push_back(e.input);
            if (e.kind == ReplayEntry::Kind::ClockJump && clockJump_) clockJump_(e.clockSeconds);
        }
    });
}

long long ReplayPlayer::FramesOf(const Replay& replay) {
    // The end entry's frame is already a count: after polled frames 0 to 9 it is 10. Without an
    // end entry, the last entry's frame is an index, so one is added.
    if (const ReplayEntry* end = replay.End()) return end->frame;
    return replay.entries.empty() ? 0 : replay.entries.back().frame + 1;
}

Result<void> ReplayPlayer::CheckEnd() const {
    const ReplayEntry* end = replay_.End();
    if (!end)
        return Result<void>::Fail(
            "the replay has no end line (the run did not finish), so its end is unknown");
    const std::string difference = FirstSaveDifference(end->save, PlayerPrefs::Snapshot());
    if (!difference.empty())
        return Result<void>::Fail("the stored settings differ from the recorded run's: " + difference);
    return Result<void>::Ok();
}

void ReplayPlayer::Stop() {
    if (!loop_) return;
    loop_->SetFrameTime({});
    Input::SetArrivalHook({});
    loop_ = nullptr;
}

} // namespace engine
