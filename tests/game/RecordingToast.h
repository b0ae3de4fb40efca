#pragma once
// A message banner that keeps what it was asked to show, for tests of its callers.
#include <string>
#include <vector>

#include "core/ui/Toast.h"
#include "platform/engine/GameObject.h"

class RecordingToast : public Toast {
public:
    std::vector<std::string> shown;

    static RecordingToast* Make() { return engine::GameObject::CreateUI("Toast")->AddComponent<RecordingToast>(); }

protected:
    void Present(const AToast& item) override { shown.push_back(item.msg); }
    void Conceal() override {}
};
