/*
 * Tracks loading as steps done out of a total and tells listeners after every change. Begin sets
 * the total, Step advances and Finish jumps to the end; the state is shared by the whole process.
 */
#include "game/framework/LoadingProgress.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace {

// The start-up's loading comes before any engine run and outlives it, so its state is the
// process's own.
struct State {
    int steps = 0;
    int done = 0;
    std::string current;
    int nextToken = 0;
    std::vector<std::pair<int, LoadingProgress::Listener>> listeners;
};

State& S() {
    // Built on first use, so it is ready however early a loader calls in.
    static State state;
    return state;
}

void Tell() {
    const float fraction = LoadingProgress::Fraction();
    // Iterating over the copy keeps the loop valid; a listener removed during the round is still
    // called in it.
    const auto snapshot = S().listeners; // a listener may add or remove others
    for (const auto& [token, listener] : snapshot)
        listener(fraction, S().current);
}

} // namespace

void LoadingProgress::Begin(int steps) {
    S().steps = std::max(0, steps);
    S().done = 0;
    S().current.clear();
    Tell();
}

void LoadingProgress::Step(std::string_view what) {
    State& s = S();
    // Capped at the total, so extra steps cannot push the fraction above 1.
    s.done = std::min(s.done + 1, s.steps);
    s.current = std::string(what);
    Tell();
}

void LoadingProgress::Finish() {
    S().done = S().steps;
    Tell();
}

float LoadingProgress::Fraction() {
    const State& s = S();
    // After Begin(6) and five steps this gives 5/6, about 0.83; a total of 0 counts as done and
    // avoids the division.
    return s.steps <= 0 ? 1.0f : static_cast<float>(s.done) / static_cast<float>(s.steps);
}

const std::string& LoadingProgress::Current() {
    return S().current;
}

int LoadingProgress::AddListener(Listener listener) {
    // Tokens start at 1 and are not reused after removal.
    const int token = ++S().nextToken;
    S().listeners.emplace_back(token, std::move(listener));
    return token;
}

void LoadingProgress::RemoveListener(int token) {
    auto& all = S().listeners;
    all.erase(std::remove_if(all.begin(), all.end(), [token](const auto& e) { return e.first == token; }),
              all.end());
}
