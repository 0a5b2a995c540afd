#pragma once

#include <functional>
#include <string>
#include <string_view>

/// How far the game's loading has come, shown by the loading screen's bar. A loader says how many
/// steps it will take (`Begin`) and reports each one as it is done (`Step`); listeners hear every
/// change, so a loader that runs before the first frame can have a frame drawn in between. Nothing
/// loading counts as done (fraction 1).
class LoadingProgress {
public:
    /// Called with the fraction done (0..1) and what was done last.
    using Listener = std::function<void(float fraction, const std::string& what)>;

    /// A load of `steps` steps begins (fraction 0).
    static void Begin(int steps);
    /// One step is done; `what` says what it was, for the screen.
    static void Step(std::string_view what);
    /// The load is over, whatever steps were left (fraction 1).
    static void Finish();

    /// Fraction done, 0..1 (1 when nothing is loading).
    static float Fraction();
    /// What was done last ("" before the first step).
    static const std::string& Current();

    /// Adds a listener; returns its token.
    static int AddListener(Listener listener);
    /// Removes the listener of a token.
    static void RemoveListener(int token);
};
