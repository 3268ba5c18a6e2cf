#pragma once

namespace fl {

// COM on the calling thread, from the first time the thread asks: an apartment
// of the thread's own, or the one the thread already has, of either kind.
// Kept, since setting COM up and down again costs milliseconds a picture.
// False when COM cannot be used on this thread.
bool ComReadyOnThisThread();

// Gives back what ComReadyOnThisThread took, at the platform's shutdown: not
// later, when the process ends and COM must not be called any more. A thread
// that ends without it leaves its apartment to the system.
void ReleaseComOnThisThread();

}  // namespace fl
