#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/Ref.h"
#include "platform/scene/Routine.h"

namespace tk {

class Component;

/// Resumes a scene's routines and makes its delayed calls. Components reach it through their own methods.
class Scheduler {
public:
    RoutineHandle Start(Component& owner, Routine routine);
    void CallAfter(Component& owner, std::string name, float seconds, std::function<void()> call);
    /// An empty name stands for every call of the owner.
    void Cancel(const Component& owner, std::string_view name);
    bool IsPending(const Component& owner, std::string_view name) const;

    void RunTimed();
    void ResumeAll(Wait::Kind waitingFor);
    /// Frees what has ended. Never called while a routine or call is on the stack.
    void Sweep();

private:
    struct DelayedCall {
        Ref<Component> owner;  ///< emptied once the call is made or cancelled
        std::string name;
        double due;
        std::function<void()> call;
    };

    static void Resume(RunningRoutine& running);

    std::vector<std::shared_ptr<RunningRoutine>> routines;
    std::vector<DelayedCall> calls;
};

}  // namespace tk
