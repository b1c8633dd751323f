// A preloaded malloc that fails chosen allocations of libjpeg, for tests of a program running
// short of memory (LD_PRELOAD; under AddressSanitizer with ASAN_OPTIONS=verify_asan_link_order=0,
// so that this malloc comes before the sanitizer's and hands every other call on to it). Qt is
// not made to fail so: it is not exception-safe inside (a std::bad_alloc thrown under one of its
// own locks leaves the lock taken); the render's own handling of std::bad_alloc is tested
// through a hook instead.
//
//   VO_FAIL_JPEG_SIZES=16384,32768  every allocation of one of these sizes that libjpeg asks
//                                   for fails
//   VO_FAIL_JPEG_AT=N               the Nth allocation libjpeg asks for fails, and only that one
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <link.h>
#include <mutex>

namespace {

void* (*g_real)(size_t);

// The address range of a loaded library's code.
struct Range {
    uintptr_t start, end;
};
Range g_jpeg;
std::atomic<bool> g_found;

int Find(dl_phdr_info* info, size_t, void*) {
    Range* range = strstr(info->dlpi_name, "libjpeg.so") ? &g_jpeg : nullptr;
    if (!range)
        return 0;
    for (int i = 0; i < info->dlpi_phnum; ++i) {
        const ElfW(Phdr)* header = &info->dlpi_phdr[i];
        if (header->p_type == PT_LOAD && (header->p_flags & PF_X)) {
            range->start = info->dlpi_addr + header->p_vaddr;
            range->end = range->start + header->p_memsz;
        }
    }
    return 0;
}

bool In(const Range* range, uintptr_t address) {
    return address >= range->start && address < range->end;
}

size_t g_sizes[8];
int g_sizeCount = -1;
long g_jpegAt = -1;
std::atomic<long> g_jpegCount;

void ReadSettings() {
    g_sizeCount = 0;
    const char* sizes = getenv("VO_FAIL_JPEG_SIZES");
    while (sizes && *sizes && g_sizeCount < 8) {
        char* end = nullptr;
        g_sizes[g_sizeCount++] = strtoul(sizes, &end, 10);
        sizes = *end == ',' ? end + 1 : end + strlen(end);
    }
    const char* jpegAt = getenv("VO_FAIL_JPEG_AT");
    g_jpegAt = jpegAt ? strtol(jpegAt, nullptr, 10) : -1;
}

bool Fails(size_t size, uintptr_t caller) {
    if (!g_found) {
        dl_iterate_phdr(Find, nullptr);
        if (g_jpeg.end)
            g_found = true;
    }
    if (In(&g_jpeg, caller)) {
        // Read at libjpeg's first call, not the process's: the sanitizer's runtime allocates
        // before the environment can be read.
        static std::once_flag read;
        std::call_once(read, ReadSettings);
        if (g_jpegAt > 0 && ++g_jpegCount == g_jpegAt)
            return true;
        for (int i = 0; i < g_sizeCount; ++i)
            if (g_sizes[i] == size)
                return true;
        return false;
    }
    return false;
}

} // namespace

extern "C" void* malloc(size_t size) {
    if (!g_real)
        g_real = reinterpret_cast<void* (*)(size_t)>(dlsym(RTLD_NEXT, "malloc"));
    if (Fails(size, (uintptr_t)__builtin_return_address(0)))
        return nullptr;
    return g_real(size);
}
