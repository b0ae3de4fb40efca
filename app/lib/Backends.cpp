#include "app/lib/Backends.h"

#include "platform/engine/render/RenderBackend.h"

std::unique_ptr<engine::RenderBackend> MakeHeadlessBackend(int, int) { return nullptr; }

std::unique_ptr<Window> MakeWindow(int, int, std::string& why) {
    why = "the window backend is not available";
    return nullptr;
}
