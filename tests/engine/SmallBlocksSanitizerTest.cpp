// The small-block pool steps aside for a sanitizer that a build turns on by hand, without the
// project's own setting: a probe is built with clang (which names no sanitizer in a macro of
// its own) under the address and the thread sanitizer, and must find every block served by
// the system allocator.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <string>

#include "TempDir.h"

#if defined(KW_CLANGXX) && defined(KW_ENGINE_DIR)

namespace {

const char* const kProbe = R"(#include "SmallBlocks.h"
int main()
{
    void* block = engine::SmallBlocks::allocate(32);
    engine::SmallBlocks::Usage usage = engine::SmallBlocks::usage();
    engine::SmallBlocks::deallocate(block, 32);
    return usage.inUse == 0 && usage.slabs == 0 ? 0 : 3;
}
)";

// The probe's exit status: 0 when the system allocator served the block, 3 when the pool did.
int probeUnder(const std::string& sanitizer, const kwtest::TempDir& dir)
{
    dir.write("probe.cpp", kProbe);
    const std::string program = dir.file("probe-" + sanitizer);
    // The probe is built without the project's flags: only the compiler can tell.
    const std::string build = std::string("'") + KW_CLANGXX + "' -std=c++17 -fsanitize=" + sanitizer + " -I'" +
                              KW_ENGINE_DIR + "' '" + dir.file("probe.cpp") + "' '" + KW_ENGINE_DIR +
                              "/SmallBlocks.cpp' -o '" + program + "' > '" + dir.file("build.log") + "' 2>&1";
    if (std::system(build.c_str()) != 0) {
        ADD_FAILURE() << "the probe did not build:\n" << dir.read("build.log");
        return -1;
    }
    const int status = std::system(("'" + program + "' > /dev/null 2>&1").c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

} // namespace

TEST(SmallBlocksUnderASanitizer, AClangBuildWithASanitizerByHandTakesEveryBlockFromTheSystem)
{
    kwtest::TempDir dir;
    for (const char* sanitizer : {"address", "thread"}) {
        SCOPED_TRACE(sanitizer);
        EXPECT_EQ(0, probeUnder(sanitizer, dir)) << "the pool served a block the sanitizer must see";
    }
}

#endif
