#pragma once
// The outcome every share caller receives; Shared counts toward the daily share task.
enum class ShareResult { Unknown = 0, Shared = 1, NotShared = 2, Sharing = 3 };
