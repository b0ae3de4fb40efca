#pragma once
// Carries a task row's tap to the task screen: value true claims the row's reward, false
// goes to where the task is done.
#include "core/containers/MulticastEvent.h"

class TaskItem;

class DailyTaskUtils {
public:
    static inline MulticastEvent<TaskItem*, bool> OnItemClick;

    static void AddOnItemClick(const void* owner, MulticastEvent<TaskItem*, bool>::Callback callback) {
        OnItemClick.Add(owner, std::move(callback));
    }
    template <typename T>
    static void AddOnItemClick(T* owner, void (T::*method)(TaskItem*, bool)) {
        OnItemClick.Add(owner, method);
    }
    static void RemoveOnItemClick(const void* owner) { OnItemClick.Remove(owner); }
    static void InvokeOnItemClick(TaskItem* item, bool value) {
        if (!OnItemClick.Empty()) OnItemClick.Raise(item, value);
    }
};
