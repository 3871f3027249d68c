#pragma once

// Keeps large blocks that the program frees for its next allocations instead of handing them
// back to the system at once. Call first thing in main().
void tuneMemoryAllocator();
