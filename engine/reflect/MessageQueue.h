#pragma once

// Module-only: the queue behind MessageToNamed, driven by the reflect module's frame hook.

namespace engine::detail {

// Delivers the messages queued before the current frame.
void DeliverQueuedMessages();
void ClearQueuedMessages();

}  // namespace engine::detail
