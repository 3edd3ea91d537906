#include "data/Memory.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define VOR_FOREIGN_ALLOCATOR
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define VOR_FOREIGN_ALLOCATOR
#endif

#if defined(__GLIBC__) && !defined(VOR_FOREIGN_ALLOCATOR)
#include <malloc.h>
#endif

void returnFreedMemory()
{
    // Under a sanitizer the sanitizer allocates, and glibc's own heap, never set up, is nothing to trim:
    // the first trims, from two threads at once, would set it up and walk it together.
#if defined(__GLIBC__) && !defined(VOR_FOREIGN_ALLOCATOR)
    malloc_trim(0);
#endif
}
