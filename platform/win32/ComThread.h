#pragma once

namespace fl {

// Initialises COM on the calling thread the first time that thread asks (an
// apartment of the thread's own; one made earlier by someone else, of either
// kind, is used as it is) and uninitialises it when the thread ends. False
// when COM cannot be used on this thread.
bool ComReadyOnThisThread();

}  // namespace fl
