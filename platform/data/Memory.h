#pragma once

/// Hands the pages of freed heap memory back to the system. A closed scheme or a read document leaves
/// its memory free but resident in the allocator; the next large allocation would otherwise be added
/// on top of it, and the workstation's resident memory would only ever grow.
void returnFreedMemory();
