#include "platform/freed_memory.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace {

long ResidentKb() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0)
            return std::stol(line.substr(6));
    }
    return -1;
}

} // namespace

// A thread (a render) fills 20 MiB of blocks small enough to come from its heap, keeps one block
// above them and frees the rest, then ends: the freed pages stay resident until given back.
TEST(ReturnFreedMemory, GivesBackWhatAnEndedThreadFreedBelowABlockInUse) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "the sanitizers keep freed memory in a heap of their own";
#endif
    constexpr size_t kBlockBytes = 64 * 1024;
    constexpr int kBlocks = 320;
    void* pin = nullptr;
    std::thread([&] {
        std::vector<void*> blocks;
        blocks.reserve(kBlocks); // no freed buffer of a growing vector for the pin to fill
        for (int i = 0; i < kBlocks; ++i) {
            blocks.push_back(std::malloc(kBlockBytes));
            // Every page written, through volatile so that no write is left out as dead.
            auto* bytes = static_cast<volatile char*>(blocks.back());
            for (size_t at = 0; at < kBlockBytes; at += 1024)
                bytes[at] = 1;
        }
        pin = std::malloc(64);
        for (void* block : blocks)
            std::free(block);
    }).join();
    const long before = ResidentKb();

    platform::ReturnFreedMemory();

    const long after = ResidentKb();
    std::free(pin);
    EXPECT_GT(before - after, 15 * 1024) << "resident " << before << " KB, then " << after << " KB";
}

// A thread (a render) uses and frees two 24 MiB pictures three times, then ends: nothing of them
// stays resident. Without the fixed bound the first free raises it, the later pictures come from
// the thread's heap, and its top keeps 48 MiB. (Larger than any block the test above leaves
// free, which a picture would otherwise reuse.)
TEST(GiveLargeBlocksBackWhenFreed, NothingOfAnEndedThreadsPicturesStaysResident) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "the sanitizers keep freed memory in a heap of their own";
#endif
    platform::GiveLargeBlocksBackWhenFreed();
    constexpr size_t kPictureBytes = 24 * 1024 * 1024;
    const auto touched = [](size_t bytes) {
        auto* block = static_cast<volatile char*>(std::malloc(bytes));
        for (size_t at = 0; at < bytes; at += 1024)
            block[at] = 1;
        return const_cast<char*>(block);
    };
    const long before = ResidentKb();
    std::thread([&] {
        for (int round = 0; round < 3; ++round) {
            char* first = touched(kPictureBytes);
            char* second = touched(kPictureBytes);
            std::free(first);
            std::free(second);
        }
    }).join();
    const long after = ResidentKb();
    EXPECT_LT(after - before, 4 * 1024) << "resident " << before << " KB, then " << after << " KB";
}
