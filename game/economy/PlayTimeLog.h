#pragma once

#include "engine/core/Component.h"

#include <string>

/// Keeps the play time the level's GameTimeManager measures, so that it can be reported after the
/// level is gone: the levels of a run add up.
class PlayTimeLog : public engine::Component {
public:
    /// Seconds of play measured in this run so far (finished levels and the one running).
    static double Seconds() { return _finished + _current; }
    /// "play time 123.4 s".
    static std::string Line();
    /// Forgets the time measured (start of a run or of a test).
    static void Reset() { _finished = _current = 0; }

    void LateUpdate() override;
    void OnDestroy() override;

private:
    static inline double _finished = 0;
    static inline double _current = 0;
};
