/*
 * Checks that one folder's lock has a single holder at a time, both within a process and across a
 * fork, and that dropping the holder frees it.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include "engine/InstanceLock.h"
#include "support/TempFolder.h"

using engine::InstanceLock;

TEST(InstanceLock, OneHolderPerFolderUntilItLetsGo) {
    TempFolder dir;
    std::unique_ptr<InstanceLock> first, second, elsewhere;
    ASSERT_EQ(InstanceLock::Acquire(dir.path(), first), InstanceLock::Result::Acquired);
    EXPECT_EQ(InstanceLock::Acquire(dir.path(), second), InstanceLock::Result::HeldElsewhere);
    EXPECT_FALSE(second);

    // Another process is refused too: the lock belongs to the open file, not the thread.
    const pid_t child = fork();
    // The child reports its result as its exit status and leaves through _exit, so the destructors
    // and the test runner it inherited from the parent do not run a second time.
    if (child == 0) {
        std::unique_ptr<InstanceLock> mine;
        _exit(InstanceLock::Acquire(dir.path(), mine) == InstanceLock::Result::HeldElsewhere ? 0 : 1);
    }
    int status = -1;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

    // Another folder is another game's data.
    TempFolder other;
    EXPECT_EQ(InstanceLock::Acquire(other.path(), elsewhere), InstanceLock::Result::Acquired);

    first.reset();
    EXPECT_EQ(InstanceLock::Acquire(dir.path(), second), InstanceLock::Result::Acquired);
}
